#include "sheet_source.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QHashFunctions>  // std::hash<QByteArray>
#include <algorithm>
#include <unordered_set>

#include "arithmetic_generator.h"
#include "sheet_code.h"

namespace sumwick {

namespace {

// The options that change which questions a seed gives.
QString OptionsFingerprint(const GenerationOptions& options) {
  return QStringLiteral(";subtractionsLast=%1;unique=%2;carry=%3;missing=%4")
      .arg(options.subtractionsLast ? 1 : 0)
      .arg(options.unique ? 1 : 0)
      .arg(static_cast<int>(options.carry))
      .arg(static_cast<int>(options.missing));
}

// The kind of failure of a run that did not complete.
FailureKind FailureOf(const GenerationReport& report) {
  switch (report.status) {
    case GenerationStatus::Refused:
    case GenerationStatus::Complete:
      break;
    case GenerationStatus::GaveUp:
      return FailureKind::GaveUp;
    case GenerationStatus::Cancelled:
      return FailureKind::Cancelled;
  }
  return FailureKind::Refused;
}

// A source whose sheets `generate` fills with the options and a sheet's seed.
SheetSource GeneratedSheetSource(
    QString fingerprint, GenerationOptions options, int perColumn, WorksheetKind kind,
    QString title, int grade,
    std::function<GenerationReport(const GenerationOptions&, QuestionList&)> generate) {
  options.progress = nullptr;
  SheetSource source;
  source.fingerprint = std::move(fingerprint) + OptionsFingerprint(options);
  source.make = [options, perColumn, kind, title = std::move(title), grade,
                 generate = std::move(generate)](std::uint64_t seed,
                                                 const GenerationProgress& progress) {
    Worksheet sheet{{}, perColumn, kind, seed, title, grade};
    GenerationOptions seeded = options;
    seeded.seed = seed;
    seeded.progress = progress;
    const GenerationReport report = generate(seeded, sheet.questions);
    if (!report.Succeeded()) return Outcome<Worksheet>(Failure{report.message, FailureOf(report)});
    return Outcome<Worksheet>(std::move(sheet));
  };
  return source;
}

// The name of the number-split type in the grade lists.
QString SplitTitle() {
  for (const QuestionTypeRule& type : QuestionCatalogue())
    if (type.page == TypePage::Split) return QString::fromUtf8(type.title);
  return QString();
}

}  // namespace

SheetSource ArithmeticSheetSource(const ArithmeticSettings& settings,
                                  const GenerationOptions& options, int perColumn) {
  return GeneratedSheetSource(
      QStringLiteral("arithmetic;operands=%1;operators=%2;min=%3;max=%4;maxAnswer=%5;count=%6;"
                     "perColumn=%7")
          .arg(QString::number(settings.operandCount), settings.operators,
               QString::number(settings.minValue), QString::number(settings.maxValue),
               QString::number(settings.maxAnswer), QString::number(settings.questionCount),
               QString::number(perColumn)),
      // The four-operations page is for the second grade's arithmetic; its sheet has no type name.
      options, perColumn, WorksheetKind::Arithmetic, QString(), 2,
      [settings](const GenerationOptions& seeded, QuestionList& list) {
        return GenerateArithmeticQuestions(settings, seeded, list);
      });
}

SheetSource TypedSheetSource(const QuestionTypeRule& type, int questionCount,
                             const GenerationOptions& options, int perColumn,
                             std::vector<int> choices) {
  QString fingerprint = QStringLiteral("type=%1;count=%2;perColumn=%3")
                            .arg(QString::fromUtf8(type.preset))
                            .arg(questionCount)
                            .arg(perColumn);
  // Only types with choices of their own name them, so that the codes of the others stay.
  if (!type.choices.empty()) {
    QStringList values;
    for (size_t i = 0; i < type.choices.size(); ++i)
      values << QString::number(i < choices.size() ? choices[i] : type.choices[i].initial);
    fingerprint += QStringLiteral(";choices=") + values.join(u',');
  }
  const WorksheetKind layout = type.LayoutFor(choices);
  return GeneratedSheetSource(
      std::move(fingerprint), options, perColumn, layout, QString::fromUtf8(type.title),
      type.grade,
      [&type, questionCount, choices = std::move(choices)](const GenerationOptions& seeded,
                                                         QuestionList& list) {
        return GenerateTypedQuestions(type, questionCount, seeded, list, choices);
      });
}

SheetSource SplitSheetSource(int range, int questionCount, SplitBlankMode mode, int perColumn,
                             bool unique) {
  SheetSource source;
  source.fingerprint = QStringLiteral("split;range=%1;blank=%2;count=%3;perColumn=%4")
                           .arg(range)
                           .arg(static_cast<int>(mode))
                           .arg(questionCount)
                           .arg(perColumn);
  // Only sheets without repeats say so, so that the codes of the others stay as they were.
  if (unique) source.fingerprint += QStringLiteral(";unique=1");
  // Number-split sheets are made at once: they tell no progress.
  source.make = [range, questionCount, mode, perColumn, unique](std::uint64_t seed,
                                                                const GenerationProgress&) {
    Worksheet sheet{{}, perColumn, WorksheetKind::Split, seed, SplitTitle(), 1};
    RandomSource random(seed);
    sheet.questions = GenerateSplitQuestions(range, questionCount, mode, random, unique);
    return Outcome<Worksheet>(std::move(sheet));
  };
  return source;
}

QString KeyAnswer(const Worksheet& worksheet, int k) {
  return AnswerText(worksheet.questions.At(k).parts.answer);
}

namespace {

// A question list's digest: two lists are the same sheet when they print the same questions.
// A class set keeps one for each sheet, so it keeps the digest rather than the list's text.
QByteArray ListDigest(const QuestionList& list) {
  QCryptographicHash digest(QCryptographicHash::Sha256);
  for (const QuestionRecord& question : list) {
    digest.addData(QByteArrayView(reinterpret_cast<const char*>(question.prompt.constData()),
                                  question.prompt.size() * qsizetype(sizeof(QChar))));
    digest.addData(QByteArrayView("\x1f\0", 2));  // a separator no question holds
  }
  return digest.result();
}

// An odd step, so that the seeds first + k * step (modulo 2^28) never repeat within a set.
constexpr std::uint64_t kSeedStep = 0x9E3779B;

}  // namespace

Outcome<std::vector<ClassSheet>> MakeClassSet(const SheetSource& source, int count,
                                              const QStringList& names, std::uint64_t firstSeed,
                                              const WorkProgress& progress) {
  std::vector<ClassSheet> sheets;
  const int wanted = names.isEmpty() ? std::max(count, 0) : static_cast<int>(names.size());
  if (wanted > kMaxClassSetSheets) {
    return Failure{QStringLiteral("全班试卷最多 %1 份，现在要 %2 份。")
                       .arg(QString::number(kMaxClassSetSheets), QString::number(wanted))};
  }
  sheets.reserve(static_cast<size_t>(wanted));
  // The lists made so far, by their digest: each new list is looked up once, not compared with
  // every earlier one.
  std::unordered_set<QByteArray> lists;
  lists.reserve(static_cast<size_t>(wanted));
  // Settings that allow only a few different lists give up looking for new ones after a few tries
  // and repeat some.
  const int patience = 8;
  std::uint64_t seed = firstSeed & kSheetSeedMask;
  int tries = 0;
  while (static_cast<int>(sheets.size()) < wanted) {
    Outcome<Worksheet> made = source.Make(seed);
    if (!made) return made.failure();
    const bool repeat = !lists.insert(ListDigest(made.value().questions)).second;
    if (!repeat || ++tries > patience) {
      tries = 0;
      const size_t index = sheets.size();
      sheets.push_back(
          ClassSheet{MakeSheetCode(seed, source.fingerprint),
                     names.isEmpty() ? QString() : names[static_cast<qsizetype>(index)],
                     std::move(made).value()});
      if (!GoOn(progress, static_cast<int>(sheets.size()), wanted))
        return Failure{CancelledMessage(), FailureKind::Cancelled};
    }
    seed = (seed + kSeedStep) & kSheetSeedMask;
  }
  return sheets;
}

ClassSheet FirstClassSheet(const SheetSource& source, const QStringList& names, Worksheet first) {
  return ClassSheet{MakeSheetCode(first.seed & kSheetSeedMask, source.fingerprint),
                    names.isEmpty() ? QString() : names.front(), std::move(first)};
}

Outcome<Worksheet> MakeSheetOfCode(const SheetSource& source, const QString& code) {
  const Outcome<std::uint64_t> seed = ReadSheetCode(code, source.fingerprint);
  if (!seed) return seed.failure();
  return source.Make(seed.value());
}

}  // namespace sumwick
