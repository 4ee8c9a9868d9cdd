#include "paper_document.h"

#include <algorithm>
#include <optional>

#include "answer_key.h"
#include "grid_geometry.h"
#include "answer_qr.h"
#include "form_sheet_layout.h"
#include "paper_sheet.h"
#include "practice_layout.h"
#include "stacked_sections.h"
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

// The style the paper's pages are chosen with: the first section's kind's, the fit search on
// when any section's kind asks for it.
WorksheetStyle PaperStyle(const Worksheet& paper, const WorksheetStyle& style) {
  WorksheetStyle effective = style;
  KindLayout(paper.sections.front().kind).forceOptions(effective);
  for (const Worksheet& section : paper.sections) {
    WorksheetStyle forced = style;
    KindLayout(section.kind).forceOptions(forced);
    effective.fitToOnePage = effective.fitToOnePage || forced.fitToOnePage;
  }
  return effective;
}

// The size a section prints at among the others: its own scale when the scale is chosen by hand;
// else natural size, or larger when its kind promises larger print, never larger than it
// prints alone nor wider than `width` while it stays legible. 0: it cannot fit `width`.
double SectionScale(const ReportGrid& grid, const Worksheet& section, const WorksheetStyle& style,
                    bool fit, double width) {
  WorksheetStyle forced = style;
  KindLayout(section.kind).forceOptions(forced);
  double scale = grid.Page().scale;
  double least = scale;
  if (fit) {
    least = std::max(SmallestFitScale(grid, forced), grid.Page().smallestScale);
    scale = std::min(scale, std::max(1.0, least));
  }
  double natural = 0;
  for (int column : ComputePrintRange(grid).columns) natural += grid.GetColumnWidth(column);
  if (natural * scale > width) scale = width / std::max(natural, 1.0);
  return scale + 1e-9 < least ? 0.0 : scale;
}

// The sections' grids one after the other on shared pages, under one header: the paper's title
// and header line. Empty when a section is too wide for the page at a legible size.
std::optional<ReportGrid> StackedPaper(const std::vector<ReportGrid>& sectionGrids,
                                       const Worksheet& paper, const WorksheetStyle& style,
                                       const QDateTime& time, const SheetLabels& labels) {
  WorksheetStyle effective = PaperStyle(paper, style);
  const ReportGrid& first = sectionGrids.front();
  const PageMargins& margins = first.Page().margins;
  const double width = first.PageSize().width() - margins.left - margins.right;
  std::vector<StackedSection> sections;
  for (size_t i = 0; i < sectionGrids.size(); ++i) {
    const double scale = SectionScale(sectionGrids[i], paper.sections[i], style,
                                      effective.fitToOnePage, width);
    if (scale <= 0) return std::nullopt;
    sections.push_back({&sectionGrids[i], paper.sections[i].heading, scale});
  }
  const QString line = WorksheetHeaderLine(paper.questions.Size(), time, labels.pupilName);
  ReportGrid stacked = StackSections(sections, line);
  // The header line breaks for the page at the scale it prints at, 1.
  effective.fitToOnePage = false;
  effective.scalePercent = 100;
  WorksheetGeometry header;
  header.headerRows = 1;
  FitHeaderToPage(stacked, header, effective);
  stacked.SetCellText(1, 1, paper.title + u'\n' + stacked.TextOf(*stacked.CellAt(1, 1)));
  stacked.SetRowHeight(1, std::max(stacked.RowHeight(1), stacked.GetFitRowHeight(1)));
  return stacked;
}

}  // namespace

Outcome<void> BuildSheetGrids(std::vector<ReportGrid>& grids, const Worksheet& worksheet,
                              const WorksheetStyle& style, const QDateTime& time,
                              const SheetLabels& labels, QSizeF paper, const QLocale& locale) {
  if (!worksheet.IsPaper() || style.layout == SheetLayout::Practice) {
    WorksheetGeometry geometry;
    return BuildWorksheet(grids.emplace_back(paper), geometry, worksheet, style, time, labels,
                          locale);
  }
  SheetLabels sectionLabels = labels;
  if (style.answerQr && sectionLabels.answers.isEmpty())
    sectionLabels.answers = SheetAnswersText(labels.code, worksheet);
  std::vector<ReportGrid> sectionGrids;
  std::vector<WorksheetGeometry> geometries(worksheet.sections.size());
  sectionGrids.reserve(worksheet.sections.size());
  for (size_t i = 0; i < worksheet.sections.size(); ++i) {
    if (Outcome<void> built = BuildWorksheet(sectionGrids.emplace_back(paper), geometries[i],
                                             worksheet.sections[i], style, time, sectionLabels,
                                             locale);
        !built)
      return built;
  }
  if (style.layout == SheetLayout::Grid) {
    if (std::optional<ReportGrid> stacked =
            StackedPaper(sectionGrids, worksheet, style, time, labels)) {
      grids.push_back(std::move(*stacked));
      return {};
    }
    // Too wide to share pages: each section on pages of its own, under its heading.
    for (size_t i = 0; i < sectionGrids.size(); ++i)
      HeadSection(sectionGrids[i], geometries[i], worksheet, worksheet.sections[i], i == 0, style,
                  time, labels);
  }
  for (ReportGrid& grid : sectionGrids) grids.push_back(std::move(grid));
  return {};
}

std::vector<ReportGrid> LayOutAnswerPages(const std::vector<ClassSheet>& sheets,
                                          const WorksheetStyle& style, QSizeF paper,
                                          const QDateTime& time, const QLocale& locale) {
  std::vector<ReportGrid> pages;
  (void)LayOutAnswerPages(sheets, style, paper, time, locale, [&pages](ReportGrid& page) {
    pages.push_back(std::move(page));
    return Outcome<void>{};
  });
  return pages;
}

Outcome<void> LayOutAnswerPages(const std::vector<ClassSheet>& sheets, const WorksheetStyle& style,
                                QSizeF paper, const QDateTime& time, const QLocale& locale,
                                const PageSink& page) {
  if (style.layout == SheetLayout::Practice) {
    for (ReportGrid& grid : LayOutPracticeAnswerKey(sheets, style, paper, time))
      if (Outcome<void> taken = page(grid); !taken.ok()) return taken;
    return {};
  }
  // The sheets are copied only where papers open into their sections or the kinds take turns.
  const bool anyPaper = std::any_of(sheets.begin(), sheets.end(), [](const ClassSheet& sheet) {
    return sheet.worksheet.IsPaper();
  });
  const std::vector<ClassSheet> sections = anyPaper ? SectionSheets(sheets) : std::vector<ClassSheet>();
  const std::vector<ClassSheet>& opened = anyPaper ? sections : sheets;
  // The listed answers and the worked forms each take runs of sheets of their own way.
  size_t first = 0;
  while (first < opened.size()) {
    const bool worked = IsDrawnFormKind(opened[first].worksheet.kind);
    size_t end = first + 1;
    while (end < opened.size() && IsDrawnFormKind(opened[end].worksheet.kind) == worked) ++end;
    const bool whole = first == 0 && end == opened.size();
    const std::vector<ClassSheet> part =
        whole ? std::vector<ClassSheet>()
              : std::vector<ClassSheet>(opened.begin() + static_cast<std::ptrdiff_t>(first),
                                        opened.begin() + static_cast<std::ptrdiff_t>(end));
    if (Outcome<void> laidOut =
            LayOutAnswerKey(whole ? opened : part, style, paper, time, locale, page);
        !laidOut.ok())
      return laidOut;
    first = end;
  }
  return {};
}

}  // namespace sumwick
