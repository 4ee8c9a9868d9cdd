#include "class_set_document.h"

#include "paper_document.h"
#include "score_sheet.h"
#include "worksheet_header.h"

namespace sumwick {

std::vector<const ReportGrid*> ClassSetDocument::PrintOrder() const {
  std::vector<const ReportGrid*> order;
  order.reserve(sheets.size() * static_cast<size_t>(std::max(copiesEach, 1)) + keyPages.size() +
                scorePages.size());
  size_t first = 0;
  for (size_t s = 0; first < sheets.size(); ++s) {
    const size_t count =
        s < gridsOfSheet.size() ? static_cast<size_t>(std::max(gridsOfSheet[s], 1)) : 1;
    for (int copy = 0; copy < std::max(copiesEach, 1); ++copy)
      for (size_t g = first; g < first + count && g < sheets.size(); ++g)
        order.push_back(&sheets[g]);
    first += count;
  }
  for (const ReportGrid& page : keyPages) order.push_back(&page);
  for (const ReportGrid& page : scorePages) order.push_back(&page);
  return order;
}

WorksheetStyle ClassSheetStyle(const WorksheetStyle& style, const ClassSetOptions& options) {
  WorksheetStyle sheetStyle = style;
  if (options.answerKey) sheetStyle.hideAnswers = true;
  return sheetStyle;
}

SheetLabels ClassSheetLabels(const ClassSheet& sheet) {
  return SheetLabels{sheet.name, sheet.code};
}

Outcome<void> BuildClassSet(ClassSetDocument& document, const std::vector<ClassSheet>& sheets,
                            const WorksheetStyle& style, const ClassSetOptions& options,
                            const QDateTime& time, QSizeF paper, const QLocale& locale) {
  if (paper.isEmpty()) paper = A4PaperSizeUnits();
  document = ClassSetDocument{};
  document.copiesEach = std::max(options.copiesEach, 1);
  const WorksheetStyle sheetStyle = ClassSheetStyle(style, options);
  document.sheets.reserve(sheets.size());
  const int total = static_cast<int>(sheets.size());
  document.gridsOfSheet.reserve(sheets.size());
  for (const ClassSheet& sheet : sheets) {
    const size_t before = document.sheets.size();
    const Outcome<void> built = BuildSheetGrids(document.sheets, sheet.worksheet, sheetStyle,
                                                time, ClassSheetLabels(sheet), paper, locale);
    if (!built.ok()) return built;
    document.gridsOfSheet.push_back(static_cast<int>(document.sheets.size() - before));
    if (!GoOn(options.progress, static_cast<int>(document.gridsOfSheet.size()), total)) {
      document = ClassSetDocument{};
      return Failure{CancelledMessage(), FailureKind::Cancelled};
    }
  }
  if (options.answerKey) {
    document.keyPages = LayOutAnswerPages(sheets, style, paper, time, locale);
    if (!options.keyFooter.isEmpty())
      for (ReportGrid& page : document.keyPages) page.SetPageFooter(options.keyFooter);
  }
  if (options.scoreSheet) document.scorePages = LayOutScoreSheet(sheets, style, paper, time);
  return {};
}

Outcome<void> ExportClassSetPdf(const std::vector<ClassSheet>& sheets, const WorksheetStyle& style,
                                const ClassSetOptions& options, const QDateTime& time,
                                QIODevice& out, QSizeF paper, const QLocale& locale) {
  ClassSetDocument document;
  if (Outcome<void> built = BuildClassSet(document, sheets, style, options, time, paper, locale);
      !built.ok())
    return built;
  return WriteDocumentPdf(document.PrintOrder(), out);
}

}  // namespace sumwick
