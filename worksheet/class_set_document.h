#pragma once

#include <QDateTime>
#include <QLocale>
#include <QSizeF>
#include <vector>

#include "report_grid.h"
#include "sheet_source.h"
#include "work_progress.h"
#include "worksheet_document.h"

class QIODevice;

namespace sumwick {

struct ClassSetOptions {
  int copiesEach = 1;      // each sheet's pages this many times in a row
  bool answerKey = false;  // answer pages after the sheets; the sheets then hide their answers
  WorkProgress progress = {};  // told after each sheet laid out; cancelled, the set fails
  QString keyFooter = {};  // printed at the foot of every answer page (a fair set's profile)
  bool scoreSheet = false;     // the score sheet (score_sheet.h) after the answer pages
};

// The style a class set's sheets are laid out with: `style`, its answers hidden when the set has
// answer pages.
WorksheetStyle ClassSheetStyle(const WorksheetStyle& style, const ClassSetOptions& options);

// The labels of a class set's sheet: its pupil's name and its code.
SheetLabels ClassSheetLabels(const ClassSheet& sheet);

// A class set laid out for printing: the grid of every sheet, then the answer pages. Printed,
// previewed or written as a PDF, it is one document.
struct ClassSetDocument {
  std::vector<ReportGrid> sheets;  // the grids of every sheet, in order
  std::vector<int> gridsOfSheet;   // how many of them each sheet has (a paper one a section)
  std::vector<ReportGrid> keyPages;
  std::vector<ReportGrid> scorePages;
  int copiesEach = 1;

  // Every grid in print order: each sheet's grids copiesEach times, then the answer pages, then
  // the score sheet.
  std::vector<const ReportGrid*> PrintOrder() const;
};

// Lays out every sheet as the print setup window lays out one (BuildWorksheet with `style`), with
// the pupil's name in its header and "编号：<code>" at the foot of its pages; then the answer
// pages (answer_key.h) and the score sheet when asked for. `paper` is in units (portrait); empty: A4. Cancelled
// through the options' progress, it fails with CancelledMessage() and leaves the document empty.
Outcome<void> BuildClassSet(ClassSetDocument& document, const std::vector<ClassSheet>& sheets,
                            const WorksheetStyle& style, const ClassSetOptions& options,
                            const QDateTime& time, QSizeF paper = QSizeF(),
                            const QLocale& locale = QLocale());

// The whole set as one PDF, as BuildClassSet lays it out and in its print order; each sheet is
// painted and let go before the next is laid out, so memory stays flat however large the set.
Outcome<void> ExportClassSetPdf(const std::vector<ClassSheet>& sheets, const WorksheetStyle& style,
                                const ClassSetOptions& options, const QDateTime& time,
                                QIODevice& out, QSizeF paper = QSizeF(),
                                const QLocale& locale = QLocale());

}  // namespace sumwick
