#include "paper_document.h"

#include "answer_key.h"
#include "answer_qr.h"
#include "form_sheet_layout.h"
#include "paper_sheet.h"
#include "practice_layout.h"
#include "worksheet_document.h"
#include "worksheet_kinds.h"

namespace sumwick {

namespace {

// Writes the section's heading into the header row of its table (BuildWorksheet's grid): the
// first section's with the paper's title and header line, the others' alone, then chooses the
// print scale again for the taller header.
void HeadSection(ReportGrid& grid, const WorksheetGeometry& geometry, const Worksheet& paper,
                 const Worksheet& section, bool first, const WorksheetStyle& style,
                 const QDateTime& time, const SheetLabels& labels) {
  if (geometry.headerRows < 1) return;
  WorksheetStyle effective = style;
  KindLayout(section.kind).forceOptions(effective);
  QString header = section.heading;
  if (first) {
    grid.SetCellText(1, 1, WorksheetHeaderLine(paper.questions.Size(), time, labels.pupilName));
    FitHeaderToPage(grid, geometry, effective);
    header = paper.title + u'\n' + grid.TextOf(*grid.CellAt(1, 1)) + u'\n' + section.heading;
  }
  grid.SetCellText(1, 1, header);
  grid.SetRowHeight(1, std::max(grid.RowHeight(1), grid.GetFitRowHeight(1)));
  ChoosePrintScale(grid, effective);
}

}  // namespace

Outcome<void> BuildSheetGrids(std::vector<ReportGrid>& grids, const Worksheet& worksheet,
                              const WorksheetStyle& style, const QDateTime& time,
                              const SheetLabels& labels, QSizeF paper, const QLocale& locale) {
  if (!worksheet.IsPaper()) {
    WorksheetGeometry geometry;
    return BuildWorksheet(grids.emplace_back(paper), geometry, worksheet, style, time, labels,
                          locale);
  }
  SheetLabels sectionLabels = labels;
  if (style.answerQr && sectionLabels.answers.isEmpty())
    sectionLabels.answers = SheetAnswersText(labels.code, worksheet);
  for (size_t i = 0; i < worksheet.sections.size(); ++i) {
    const Worksheet& section = worksheet.sections[i];
    ReportGrid& grid = grids.emplace_back(paper);
    WorksheetGeometry geometry;
    if (Outcome<void> built =
            BuildWorksheet(grid, geometry, section, style, time, sectionLabels, locale);
        !built)
      return built;
    if (style.layout == SheetLayout::Grid)
      HeadSection(grid, geometry, worksheet, section, i == 0, style, time, labels);
  }
  return {};
}

std::vector<ReportGrid> LayOutAnswerPages(const std::vector<ClassSheet>& sheets,
                                          const WorksheetStyle& style, QSizeF paper,
                                          const QDateTime& time, const QLocale& locale) {
  const std::vector<ClassSheet> opened = SectionSheets(sheets);
  if (style.layout == SheetLayout::Practice)
    return LayOutPracticeAnswerKey(opened, style, paper, time);
  // The listed answers and the worked forms each take runs of sheets of their own way.
  std::vector<ReportGrid> pages;
  size_t first = 0;
  while (first < opened.size()) {
    const bool worked = IsDrawnFormKind(opened[first].worksheet.kind);
    size_t end = first + 1;
    while (end < opened.size() && IsDrawnFormKind(opened[end].worksheet.kind) == worked) ++end;
    const std::vector<ClassSheet> run(opened.begin() + static_cast<std::ptrdiff_t>(first),
                                      opened.begin() + static_cast<std::ptrdiff_t>(end));
    for (ReportGrid& page : LayOutAnswerKey(run, style, paper, time, locale))
      pages.push_back(std::move(page));
    first = end;
  }
  return pages;
}

}  // namespace sumwick
