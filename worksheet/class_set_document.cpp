#include "class_set_document.h"

#include "answer_key.h"
#include "practice_layout.h"
#include "worksheet_header.h"

namespace sumwick {

std::vector<const ReportGrid*> ClassSetDocument::PrintOrder() const {
  std::vector<const ReportGrid*> order;
  order.reserve(sheets.size() * static_cast<size_t>(std::max(copiesEach, 1)) + keyPages.size());
  for (const ReportGrid& sheet : sheets) {
    for (int copy = 0; copy < std::max(copiesEach, 1); ++copy) order.push_back(&sheet);
  }
  for (const ReportGrid& page : keyPages) order.push_back(&page);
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
  for (const ClassSheet& sheet : sheets) {
    ReportGrid& grid = document.sheets.emplace_back(paper);
    WorksheetGeometry geometry;
    const Outcome<void> built = BuildWorksheet(grid, geometry, sheet.worksheet, sheetStyle, time,
                                               ClassSheetLabels(sheet), locale);
    if (!built.ok()) return built;
    if (!GoOn(options.progress, static_cast<int>(document.sheets.size()), total)) {
      document = ClassSetDocument{};
      return Failure{CancelledMessage(), FailureKind::Cancelled};
    }
  }
  if (options.answerKey) {
    document.keyPages = style.layout == SheetLayout::Practice
                            ? LayOutPracticeAnswerKey(sheets, style, paper, time)
                            : LayOutAnswerKey(sheets, style, paper, time, locale);
  }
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
