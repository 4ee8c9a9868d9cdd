#pragma once

#include <QDateTime>
#include <QLocale>
#include <QPageLayout>
#include <QSizeF>
#include <QString>
#include <memory>
#include <vector>

#include "outcome.h"
#include "report_grid.h"
#include "work_progress.h"
#include "worksheet.h"
#include "worksheet_header.h"
#include "worksheet_layout.h"

class QIODevice;
class QPagedPaintDevice;
class QPainter;
class QPdfWriter;

namespace sumwick {

// The smallest scale the fit search takes: the one at which the questions' text is 9 points on
// paper (0.9 at the initial 10 points). Below it a child cannot read the sheet comfortably.
inline constexpr double kSmallestLegiblePoints = 9.0;
double SmallestFitScale(const WorksheetStyle& style);
double SmallestFitScale(int fontSize);
// The larger of SmallestFitScale(style) and the scale that keeps the questions at the grid's own
// legiblePoints.
double SmallestFitScale(const ReportGrid& grid, const WorksheetStyle& style);

// ChoosePrintScale: with the fit search on, tries 1.9, 1.8, ... down to SmallestFitScale (or the
// scale of the grid's own legiblePoints, or the grid's page setup's smallestScale, when larger)
// and keeps the first scale that gives one page on which everything fits; when none does, the
// largest of those scales that gives no more pages down and across than the smallest one (the
// layouts make their strips and columns fit the page there). Otherwise scalePercent / 100 (the
// scale box keeps its full range).
void ChoosePrintScale(ReportGrid& grid, const WorksheetStyle& style);

// Breaks the header line (before "年级" and "日期") when it is wider than the page at natural size
// (at the chosen scale when the fit search is off), so that no page cuts it.
void FitHeaderToPage(ReportGrid& grid, const WorksheetGeometry& geometry,
                     const WorksheetStyle& style);

// What the print setup window does when it opens, followed by the preparation of its preview:
// the grid created with 60 x 101 cells; the options the worksheet's kind forces (KindLayout); the
// kind's layout with its styles and the header at `time` (its count is the list's size);
// the font size and row height options where they differ from the grid's; orientation, margins,
// the print option and ChoosePrintScale; the sheet named PrintName(time, locale).
// A per-column count below 1 is refused here, before it reaches the layout.
Outcome<void> BuildWorksheet(ReportGrid& grid, WorksheetGeometry& geometry,
                             const Worksheet& worksheet, const WorksheetStyle& style,
                             const QDateTime& time, const QLocale& locale = QLocale());
// The same for a sheet with labels: the pupil's name in its header (the print scale fits the
// longer line), SheetCodeFooter(code) at the foot of its pages when it has a code.
Outcome<void> BuildWorksheet(ReportGrid& grid, WorksheetGeometry& geometry,
                             const Worksheet& worksheet, const WorksheetStyle& style,
                             const QDateTime& time, const SheetLabels& labels,
                             const QLocale& locale = QLocale());

// Draws every page of the grid onto a paged device (a QPdfWriter or a QPrinter) through the one
// pagination and the one page painter. The device's page is set to the grid's page size and
// orientation with no margins of its own: the grid's margins are drawn by the painter.
Outcome<void> PaintGridPages(const ReportGrid& grid, QPagedPaintDevice& device);
// The same for several grids, one after the other, as one document through one painter.
// `progress` is told after each grid's pages (done and total in grids); cancelled, the painting
// stops where it is and fails with CancelledMessage().
Outcome<void> PaintDocumentPages(const std::vector<const ReportGrid*>& grids,
                                 QPagedPaintDevice& device, const WorkProgress& progress = {});

// Paints grids onto a paged device one after another through one painter, as one document, so
// that a long document needs in memory only the grid being painted. The first grid's page layout
// starts the document; a grid of another page size or orientation starts its pages with its own.
class DocumentPages {
 public:
  explicit DocumentPages(QPagedPaintDevice& device);
  ~DocumentPages();
  DocumentPages(const DocumentPages&) = delete;
  DocumentPages& operator=(const DocumentPages&) = delete;

  bool Started() const { return painter_ != nullptr; }
  Outcome<void> Add(const ReportGrid& grid);
  // Ends the document; fails when no grid was added.
  Outcome<void> Finish();

 private:
  QPagedPaintDevice& device_;
  std::unique_ptr<QPainter> painter_;
  QPageLayout layout_;  // the layout of the pages being painted
};

// Sets the resolution and creator every PDF of the program is written with.
void SetUpPdfWriter(QPdfWriter& writer);

// Writes the grid's pages to a PDF file: real, searchable text with its fonts embedded.
Outcome<void> WriteGridPdf(const ReportGrid& grid, const QString& path);
Outcome<void> WriteGridPdf(const ReportGrid& grid, QIODevice& out);
// Writes `time` (in UTC) as the creation date of a PDF that WriteGridPdf or WriteDocumentPdf made,
// in place of the moment it was written: the same worksheet at the same time then gives the same
// bytes. The date keeps its length, so nothing else of the file moves.
void StampPdfCreationDate(QByteArray& pdf, const QDateTime& time);

// The pages of several grids as one PDF.
Outcome<void> WriteDocumentPdf(const std::vector<const ReportGrid*>& grids, QIODevice& out);

// The whole road from a worksheet to a PDF file, as the print setup window does it with the
// options of `style`: BuildWorksheet, then WriteGridPdf. `paper` is the paper size in units
// (portrait).
Outcome<void> ExportWorksheetPdf(const Worksheet& worksheet, const WorksheetStyle& style,
                                 const QDateTime& time, const QString& path, QSizeF paper,
                                 const QLocale& locale = QLocale());
// The same, writing the PDF to an open device.
Outcome<void> ExportWorksheetPdf(const Worksheet& worksheet, const WorksheetStyle& style,
                                 const QDateTime& time, QIODevice& out, QSizeF paper,
                                 const QLocale& locale = QLocale());

}  // namespace sumwick
