#include "fair_sheet_source.h"

#include <QCryptographicHash>
#include <QHash>
#include <QHashFunctions>  // std::hash<QString>
#include <algorithm>
#include <deque>
#include <memory>
#include <unordered_map>

#include "question_features.h"
#include "question_profile.h"
#include "sheet_code.h"

namespace sumwick {

namespace {

// The seed of the reference sheet: from the settings alone.
std::uint64_t ReferenceSeed(const QString& fingerprint) {
  const QByteArray hash =
      QCryptographicHash::hash(fingerprint.toUtf8(), QCryptographicHash::Sha256);
  std::uint64_t seed = 0;
  for (int i = 0; i < 8; ++i) seed = (seed << 8) | static_cast<unsigned char>(hash[i]);
  return seed & kSheetSeedMask;
}

// The questions of a sheet's part: a paper's section, or the whole of a sheet.
const QuestionList& PartOf(const Worksheet& sheet, size_t part) {
  return sheet.IsPaper() ? sheet.sections[part].questions : sheet.questions;
}
size_t PartCount(const Worksheet& sheet) { return sheet.IsPaper() ? sheet.sections.size() : 1; }

// A question's place in the profile: its part and its signature.
QString PlaceKey(size_t part, const QuestionRecord& question) {
  return QString::number(part) + u'\x1e' + QuestionSignature(question);
}

// The reference sheet and how often it repeats a question at most.
struct Reference {
  Outcome<Worksheet> sheet = Failure{};
  int mostRepeats = 1;
};

Reference MakeReference(const SheetSource& source) {
  Reference reference;
  reference.sheet = source.Make(ReferenceSeed(source.fingerprint));
  if (!reference.sheet) return reference;
  std::unordered_map<QString, int> seen;
  for (const QuestionRecord& question : reference.sheet.value().questions)
    reference.mostRepeats = std::max(reference.mostRepeats, ++seen[question.prompt]);
  return reference;
}

// "进位加法 2题，隔0退位 1题": what a sheet still lacks.
QString Missing(const std::vector<const QuestionRecord*>& lacking) {
  QuestionList list;
  for (const QuestionRecord* question : lacking) list.Append(*question);
  return ProfileText(list);
}

}  // namespace

SheetSource FairSheetSource(SheetSource source) {
  SheetSource fair;
  fair.fingerprint = source.fingerprint + QStringLiteral(";fair=1");
  // Made once: the reference costs one sheet of the settings.
  auto reference = std::make_shared<const Reference>(MakeReference(source));
  fair.make = [source = std::move(source), reference](std::uint64_t seed,
                                                      const GenerationProgress& progress) {
    const Reference& ref = *reference;
    if (!ref.sheet) return ref.sheet;
    const Worksheet& model = ref.sheet.value();
    const size_t parts = PartCount(model);
    // The empty places of each part and signature, in order; a paper's sections are filled each
    // from the same section of the candidates, so that no question changes its section.
    std::unordered_map<QString, std::deque<std::pair<size_t, int>>> open;
    std::vector<std::vector<std::optional<QuestionRecord>>> places(parts);
    int wanted = 0;
    for (size_t part = 0; part < parts; ++part) {
      const QuestionList& list = PartOf(model, part);
      places[part].resize(static_cast<size_t>(list.Size()));
      for (int i = 0; i < list.Size(); ++i)
        open[PlaceKey(part, list.At(i + 1))].emplace_back(part, i);
      wanted += list.Size();
    }
    std::unordered_map<QString, int> uses;
    int filled = 0;
    for (int n = 0; filled < wanted && n < kFairCandidateSheets; ++n) {
      Outcome<Worksheet> candidate =
          source.Make(n == 0 ? seed : CandidateSeed(seed, static_cast<std::uint64_t>(n)), progress);
      if (!candidate) return candidate;
      if (PartCount(candidate.value()) != parts) continue;
      for (size_t part = 0; part < parts; ++part) {
        for (const QuestionRecord& question : PartOf(candidate.value(), part)) {
          const auto place = open.find(PlaceKey(part, question));
          if (place == open.end() || place->second.empty() ||
              uses[question.prompt] >= ref.mostRepeats)
            continue;
          ++uses[question.prompt];
          const auto [at, index] = place->second.front();
          places[at][static_cast<size_t>(index)] = question;
          place->second.pop_front();
          ++filled;
        }
      }
    }
    if (filled < wanted) {
      std::vector<const QuestionRecord*> lacking;
      for (size_t part = 0; part < parts; ++part)
        for (size_t i = 0; i < places[part].size(); ++i)
          if (!places[part][i]) lacking.push_back(&PartOf(model, part).At(static_cast<int>(i) + 1));
      return Outcome<Worksheet>(Failure{
          QStringLiteral("难度一致：按这些设置凑不齐和其他各份难度相同的试卷（还缺 ") +
              Missing(lacking) +
              QStringLiteral("）。请放宽出题设置、减少题数或份数，或不用“难度一致”。"),
          FailureKind::GaveUp});
    }
    Worksheet sheet = model;
    sheet.seed = seed;
    sheet.questions.Clear();
    for (size_t part = 0; part < parts; ++part) {
      QuestionList list;
      for (std::optional<QuestionRecord>& question : places[part]) {
        sheet.questions.Append(*question);
        list.Append(std::move(*question));
      }
      if (sheet.IsPaper()) sheet.sections[part].questions = std::move(list);
    }
    return Outcome<Worksheet>(std::move(sheet));
  };
  return fair;
}

}  // namespace sumwick
