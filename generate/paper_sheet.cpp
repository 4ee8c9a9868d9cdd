/*
 * Builds a paper out of several question sources and names its sections. PaperSheetSource's make
 * function runs each part with a seed derived from the paper's seed. It stamps each section with
 * the paper's title and grade and a heading from SectionHeading, and gathers every section's
 * questions into the paper. SectionSheets later splits each paper back into one sheet per section.
 */
#include "paper_sheet.h"

#include <memory>

#include "question_record.h"

namespace sumwick {

namespace {

// 一 to 九十九, as Chinese headings count.
QString ChineseNumber(int n) {
  // Indexed by digit value. Traced: 7 gives 七; 12 gives 十二, since a tens digit of 1 is dropped; 20
  // gives 二十; 35 gives 三十五.
  static const QString kDigits = QStringLiteral("零一二三四五六七八九");
  if (n < 10) return kDigits[n];
  const QString tens = n / 10 == 1 ? QString() : QString(kDigits[n / 10]);
  return tens + QStringLiteral("十") + (n % 10 == 0 ? QString() : QString(kDigits[n % 10]));
}

// Whether every question has its blank inside (3+(    )=10).
bool AllFilledIn(const QuestionList& questions) {
  // An empty list counts as not filled in, so an empty Arithmetic section is headed 口算.
  if (questions.Size() == 0) return false;
  for (const QuestionRecord& question : questions)
    if (!question.prompt.contains(kBlank)) return false;
  return true;
}

bool AllEquations(const QuestionList& questions) {
  // Also false when empty, so an empty step-by-step section is headed 脱式计算.
  if (questions.Size() == 0) return false;
  for (const QuestionRecord& question : questions)
    if (question.parts.shape != QuestionShape::Equation) return false;
  return true;
}

// Odd and large, so that the sections' seeds of one paper stay apart.
constexpr std::uint64_t kSectionSeedStep = 0x9E3779B97F4A7C15ULL;

}  // namespace

QString SectionWay(const Worksheet& section) {
  switch (section.kind) {
    case WorksheetKind::Vertical:
    case WorksheetKind::VerticalMultiplication:
    case WorksheetKind::LongDivision:
      return QStringLiteral("用竖式计算");
    case WorksheetKind::StepByStep:
      // Only when every question is an equation. A colon in the prompt of questions.At(1) then
      // separates ratio equations such as x:10=3:5 from plain ones.
      if (AllEquations(section.questions)) {
        return section.questions.At(1).prompt.contains(u':')
                   ? QStringLiteral("解比例")
                   : QStringLiteral("解方程");
      }
      return QStringLiteral("脱式计算");
    case WorksheetKind::Split:
      return QStringLiteral("填空");
    case WorksheetKind::Dots:
      return QStringLiteral("数一数");
    case WorksheetKind::Compare:
      return QStringLiteral("比一比");
    case WorksheetKind::Arithmetic:
      break;
  }
  // Arithmetic breaks out of the switch to here: 填空 when every prompt holds the blank, otherwise
  // 口算.
  return AllFilledIn(section.questions) ? QStringLiteral("填空") : QStringLiteral("口算");
}

QString SectionHeading(int index, const Worksheet& section) {
  return ChineseNumber(index + 1) + QStringLiteral("、") + SectionWay(section) +
         QStringLiteral("（") + QString::number(section.questions.Size()) +
         QStringLiteral("题）");
}

SheetSource PaperSheetSource(const QString& title, int grade, std::vector<PaperPart> parts,
                             const QString& fingerprint) {
  SheetSource source;
  source.fingerprint = fingerprint;
  // The parts move into one shared const vector, so copies of the make function share them instead
  // of copying every part's source.
  source.make = [title, grade, parts = std::make_shared<const std::vector<PaperPart>>(
                                   std::move(parts))](std::uint64_t seed,
                                                      const GenerationProgress& progress) {
    Worksheet paper;
    paper.seed = seed;
    paper.title = title;
    paper.grade = grade;
    for (size_t i = 0; i < parts->size(); ++i) {
      const PaperPart& part = (*parts)[i];
      // Part i uses seed + i × kSectionSeedStep, wrapping modulo 2^64. Part 0 gets the paper's
      // seed itself, so one paper seed reproduces every section.
      Outcome<Worksheet> made = part.source.Make(seed + i * kSectionSeedStep, progress);
      // The first failing part ends the whole paper with that part's message and kind.
      if (!made) return made;
      Worksheet section = std::move(made).value();
      section.title = title;
      section.grade = grade;
      section.typeName = part.typeName;
      section.heading = SectionHeading(static_cast<int>(i), section);
      for (const QuestionRecord& question : section.questions) paper.questions.Append(question);
      // The paper's own kind and column count follow its first section.
      if (i == 0) {
        paper.kind = section.kind;
        paper.perColumn = section.perColumn;
      }
      paper.sections.push_back(std::move(section));
    }
    return Outcome<Worksheet>(std::move(paper));
  };
  return source;
}

std::vector<ClassSheet> SectionSheets(const std::vector<ClassSheet>& sheets) {
  std::vector<ClassSheet> opened;
  opened.reserve(sheets.size());
  for (const ClassSheet& sheet : sheets) {
    // Non-paper sheets pass through unchanged. Each paper is replaced in place by its sections, so
    // the order is kept.
    if (!sheet.worksheet.IsPaper()) {
      opened.push_back(sheet);
      continue;
    }
    for (const Worksheet& section : sheet.worksheet.sections)
      opened.push_back(ClassSheet{sheet.code, sheet.name, section});
  }
  return opened;
}

}  // namespace sumwick
