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

// The reference sheet, its questions' signatures and how often it repeats a question at most.
struct Reference {
  Outcome<Worksheet> sheet = Failure{};
  std::vector<QString> signatures;
  int mostRepeats = 1;
};

Reference MakeReference(const SheetSource& source) {
  Reference reference;
  reference.sheet = source.Make(ReferenceSeed(source.fingerprint));
  if (!reference.sheet) return reference;
  std::unordered_map<QString, int> seen;
  for (const QuestionRecord& question : reference.sheet.value().questions) {
    reference.signatures.push_back(QuestionSignature(question));
    reference.mostRepeats = std::max(reference.mostRepeats, ++seen[question.prompt]);
  }
  return reference;
}

// "进位加法 2题、隔0退位 1题": what a sheet still lacks.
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
    const int count = model.questions.Size();
    // The empty places of each signature, in order.
    std::unordered_map<QString, std::deque<int>> open;
    for (int i = 0; i < count; ++i) open[ref.signatures[static_cast<size_t>(i)]].push_back(i);
    std::vector<std::optional<QuestionRecord>> places(static_cast<size_t>(count));
    std::unordered_map<QString, int> uses;
    int filled = 0;
    for (int n = 0; filled < count && n < kFairCandidateSheets; ++n) {
      Outcome<Worksheet> candidate =
          source.Make(n == 0 ? seed : CandidateSeed(seed, static_cast<std::uint64_t>(n)), progress);
      if (!candidate) return candidate;
      for (const QuestionRecord& question : candidate.value().questions) {
        const auto place = open.find(QuestionSignature(question));
        if (place == open.end() || place->second.empty() ||
            uses[question.prompt] >= ref.mostRepeats)
          continue;
        ++uses[question.prompt];
        places[static_cast<size_t>(place->second.front())] = question;
        place->second.pop_front();
        ++filled;
      }
    }
    if (filled < count) {
      std::vector<const QuestionRecord*> lacking;
      for (int i = 0; i < count; ++i)
        if (!places[static_cast<size_t>(i)]) lacking.push_back(&model.questions.At(i + 1));
      return Outcome<Worksheet>(Failure{
          QStringLiteral("难度一致：按这些设置凑不齐和其他各份难度相同的试卷（还缺 ") +
              Missing(lacking) +
              QStringLiteral("）。请放宽出题设置、减少题数或份数，或不用“难度一致”。"),
          FailureKind::GaveUp});
    }
    Worksheet sheet = model;
    sheet.seed = seed;
    sheet.questions.Clear();
    for (std::optional<QuestionRecord>& question : places) sheet.questions.Append(std::move(*question));
    return Outcome<Worksheet>(std::move(sheet));
  };
  return fair;
}

}  // namespace sumwick
