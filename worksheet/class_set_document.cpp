/*
 * Builds a class set, meaning every pupil's sheet followed by the optional answer pages and score
 * sheet, either kept in a ClassSetDocument or streamed into a PDF. Both paths go through
 * LayOutSheets, which lays out one sheet at a time and hands its grids to a callback.
 * BuildClassSet stores the grids with a count per sheet so that PrintOrder can repeat each sheet's
 * run. ExportClassSetPdf instead paints every copy at once and then forgets the measured texts.
 * Answer pages come from EachKeyPage in both paths, so the footer rule is shared.
 */
#include "class_set_document.h"

#include <QPdfWriter>

#include <functional>

#include "grid_geometry.h"
#include "paper_document.h"
#include "score_sheet.h"
#include "worksheet_header.h"

namespace sumwick {

// Walks sheets in runs of gridsOfSheet[s] grids and repeats each run copiesEach times before the
// next run. A count below 1, or a sheet past the end of gridsOfSheet, takes one grid, so `first`
// always advances and the loop ends. The bound g < sheets.size() cuts a run that overruns.
// Example: gridsOfSheet {2,1} with copiesEach 2 gives the grids 0,1,0,1,2,2.
std::vector<const ReportGrid*> ClassSetDocument::PrintOrder() const {
  std::vector<const ReportGrid*> order;
  order.reserve(sheets.size() * static_cast<size_t>(std::max(copiesEach, 1)) + keyPages.size() +
                scorePages.size());
  // Index in `sheets` of the current sheet's first grid.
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
  // Answers are hidden only when the set prints answer pages; otherwise the style is used
  // unchanged.
  if (options.answerKey) sheetStyle.hideAnswers = true;
  return sheetStyle;
}

SheetLabels ClassSheetLabels(const ClassSheet& sheet) {
  return SheetLabels{sheet.name, sheet.code};
}

namespace {

// Lays out the set's sheets one at a time, handing each sheet's grids to `laidOut` before the
// next sheet is laid out; tells the options' progress after each sheet.
Outcome<void> LayOutSheets(const std::vector<ClassSheet>& sheets, const WorksheetStyle& style,
                           const ClassSetOptions& options, const QDateTime& time, QSizeF paper,
                           const QLocale& locale,
                           const std::function<Outcome<void>(std::vector<ReportGrid>&)>& laidOut) {
  const WorksheetStyle sheetStyle = ClassSheetStyle(style, options);
  const int total = static_cast<int>(sheets.size());
  int done = 0;
  for (const ClassSheet& sheet : sheets) {
    std::vector<ReportGrid> grids;
    if (Outcome<void> built = BuildSheetGrids(grids, sheet.worksheet, sheetStyle, time,
                                              ClassSheetLabels(sheet), paper, locale);
        !built.ok())
      return built;
    // A failing callback, such as a PDF page that cannot be added, stops the loop with its own
    // failure.
    if (Outcome<void> taken = laidOut(grids); !taken.ok()) return taken;
    // Progress is told only after the callback has taken the sheet, so a cancel reported on the
    // last sheet still fails the whole set.
    if (!GoOn(options.progress, ++done, total))
      return Failure{CancelledMessage(), FailureKind::Cancelled};
  }
  return {};
}

// The answer pages, with the options' footer, handed to `page` one at a time.
Outcome<void> EachKeyPage(const std::vector<ClassSheet>& sheets, const WorksheetStyle& style,
                          const ClassSetOptions& options, QSizeF paper, const QDateTime& time,
                          const QLocale& locale, const PageSink& page) {
  // Without answerKey no page is laid out and the outcome is success.
  if (!options.answerKey) return {};
  return LayOutAnswerPages(sheets, style, paper, time, locale, [&](ReportGrid& grid) {
    // An empty keyFooter leaves the grid's footer as LayOutAnswerPages set it.
    if (!options.keyFooter.isEmpty()) grid.SetPageFooter(options.keyFooter);
    return page(grid);
  });
}

std::vector<ReportGrid> KeyPages(const std::vector<ClassSheet>& sheets,
                                 const WorksheetStyle& style, const ClassSetOptions& options,
                                 QSizeF paper, const QDateTime& time, const QLocale& locale) {
  std::vector<ReportGrid> pages;
  (void)EachKeyPage(sheets, style, options, paper, time, locale, [&pages](ReportGrid& page) {
    pages.push_back(std::move(page));
    return Outcome<void>{};
  });
  return pages;
}

}  // namespace

Outcome<void> BuildClassSet(ClassSetDocument& document, const std::vector<ClassSheet>& sheets,
                            const WorksheetStyle& style, const ClassSetOptions& options,
                            const QDateTime& time, QSizeF paper, const QLocale& locale) {
  if (paper.isEmpty()) paper = A4PaperSizeUnits();
  // Resetting first means a reused document never keeps grids or counts from an earlier set.
  document = ClassSetDocument{};
  document.copiesEach = std::max(options.copiesEach, 1);
  document.sheets.reserve(sheets.size());
  document.gridsOfSheet.reserve(sheets.size());
  const Outcome<void> laidOut =
      LayOutSheets(sheets, style, options, time, paper, locale, [&](std::vector<ReportGrid>& grids) {
        for (ReportGrid& grid : grids) document.sheets.push_back(std::move(grid));
        document.gridsOfSheet.push_back(static_cast<int>(grids.size()));
        return Outcome<void>{};
      });
  if (!laidOut.ok()) {
    // Only a cancel empties the document; other failures leave the sheets laid out so far.
    if (laidOut.kind() == FailureKind::Cancelled) document = ClassSetDocument{};
    return laidOut;
  }
  document.keyPages = KeyPages(sheets, style, options, paper, time, locale);
  if (options.scoreSheet) document.scorePages = LayOutScoreSheet(sheets, style, paper, time);
  return {};
}

Outcome<void> ExportClassSetPdf(const std::vector<ClassSheet>& sheets, const WorksheetStyle& style,
                                const ClassSetOptions& options, const QDateTime& time,
                                QIODevice& out, QSizeF paper, const QLocale& locale) {
  if (paper.isEmpty()) paper = A4PaperSizeUnits();
  QPdfWriter writer(&out);
  SetUpPdfWriter(writer);
  DocumentPages pages(writer);
  // The PDF title comes from the first grid added, before its page is started.
  const auto add = [&](const ReportGrid& grid) {
    if (!pages.Started()) writer.setTitle(grid.Page().documentName);
    return pages.Add(grid);
  };
  const int copies = std::max(options.copiesEach, 1);
  // Each sheet is painted and let go before the next is laid out.
  const Outcome<void> laidOut =
      LayOutSheets(sheets, style, options, time, paper, locale, [&](std::vector<ReportGrid>& grids) {
        // A sheet's copies are written back to back, matching the order PrintOrder gives for a
        // built document.
        for (int copy = 0; copy < copies; ++copy)
          for (const ReportGrid& grid : grids)
            if (Outcome<void> added = add(grid); !added.ok()) return added;
        // Another sheet's questions are other texts: what was measured for this one is let go
        // with its painted grids, so the measurements do not grow with the class.
        ForgetMeasuredTexts();
        return Outcome<void>{};
      });
  if (!laidOut.ok()) return laidOut;
  if (Outcome<void> keyed = EachKeyPage(sheets, style, options, paper, time, locale, add);
      !keyed.ok())
    return keyed;
  // The score sheet is laid out only once every sheet and answer page has been written.
  if (options.scoreSheet)
    for (const ReportGrid& page : LayOutScoreSheet(sheets, style, paper, time))
      if (Outcome<void> added = add(page); !added.ok()) return added;
  return pages.Finish();
}

}  // namespace sumwick
