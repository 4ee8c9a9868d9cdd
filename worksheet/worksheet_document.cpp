/*
 * Turns a worksheet into printable pages. BuildWorksheet lays out the grid, breaks the header,
 * sets orientation and margins, and then chooses the print scale; the painting functions paginate
 * each grid and draw its pages through one QPainter onto a PDF writer or a printer.
 * ChoosePrintScale measures by paginating, so it runs after every change to row heights, margins
 * and orientation. DocumentPages keeps the painter and the current page layout from grid to grid,
 * so that several grids make one document, which Finish ends. The PDF writers wrap a file or an
 * open device and report write errors found on closing.
 */
#include "worksheet_document.h"

#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

#include <cmath>
#include <vector>

#include "answer_qr.h"
#include "grid_geometry.h"
#include "page_painter.h"
#include "practice_layout.h"
#include "worksheet_header.h"
#include "worksheet_kinds.h"

namespace sumwick {

// A font size of 0 or less stands for the initial size. At 10 points the floor is 9 / 10 = 0.9; at
// 12 points it is 0.75.
double SmallestFitScale(int fontSize) {
  const int points = fontSize > 0 ? fontSize : kInitialQuestionFontSize;
  return kSmallestLegiblePoints / points;
}

double SmallestFitScale(const WorksheetStyle& style) { return SmallestFitScale(style.fontSize); }

double SmallestFitScale(const ReportGrid& grid, const WorksheetStyle& style) {
  const double smallest = SmallestFitScale(style);
  // The grid's legiblePoints raise the floor in proportion: a 10-point font with legiblePoints 12
  // gives 0.9 × 12 / 9 = 1.2. A legiblePoints below 9 never lowers the floor below the style's
  // own.
  return std::max(smallest, smallest * grid.Page().legiblePoints / kSmallestLegiblePoints);
}

void ChoosePrintScale(ReportGrid& grid, const WorksheetStyle& style) {
  // Every path below sets the scale again; 2.0 is only what the grid holds while the print range
  // is computed.
  grid.SetPrintScale(2.0);
  if (style.fitToOnePage) {
    const double smallest = std::max(SmallestFitScale(grid, style), grid.Page().smallestScale);
    const PrintRange range = ComputePrintRange(grid);
    std::vector<double> scales;  // 1.9, 1.8, ... while legible
    // Candidates go down in tenths and stop at the first one below the floor. A floor of 0.75
    // gives 1.9 down to 0.8, twelve scales. The 1e-9 keeps a floor computed as 9.0 / 10 from
    // losing the 0.9 candidate to rounding.
    for (int i = 1; i <= 19 && (20 - i) / 10.0 >= smallest - 1e-9; ++i)
      scales.push_back((20 - i) / 10.0);
    // The largest of the scales at which `good` holds, left set on the grid. A smaller scale
    // fits more on a page, so `good` only turns from false to true as the scale falls, and
    // halving finds where it turns in a handful of paginations.
    const auto tries = [&](auto&& good) {
      // This is a lower-bound search over scales ordered from large to small, finding the first
      // index where `good` holds; twelve candidates take at most four paginations.
      size_t low = 0, high = scales.size();
      while (low < high) {
        const size_t middle = (low + high) / 2;
        grid.SetPrintScale(scales[middle]);
        if (good())
          high = middle;
        else
          low = middle + 1;
      }
      // `good` held nowhere, and the grid keeps the last scale tried; both callers overwrite it
      // afterwards.
      if (low == scales.size()) return false;
      grid.SetPrintScale(scales[low]);
      return true;
    };
    // First choice: the largest scale that gives exactly one page with everything inside the
    // printable area.
    if (tries([&] {
          const Pagination p = Paginate(grid, range);
          return p.PageCount() == 1 && PagesFitTheArea(grid, p);
        }))
      return;
    // At the floor the sheet has the fewest pages down and across that any candidate can reach;
    // the second search keeps the largest scale that needs no more than that.
    grid.SetPrintScale(smallest);
    const Pagination least = Paginate(grid, range);
    if (tries([&] {
          const Pagination p = Paginate(grid, range);
          return p.columnBands.size() <= least.columnBands.size() &&
                 p.rowBands.size() <= least.rowBands.size() && PagesFitTheArea(grid, p);
        }))
      return;
    // No candidate matched, for example when the list is empty because the floor is above 1.9; the
    // floor itself is used.
    grid.SetPrintScale(smallest);
  } else {
    // A percentage of 100 gives 1.0, and no legibility floor applies here.
    grid.SetPrintScale(style.scalePercent / 100.0);
  }
}

void FitHeaderToPage(ReportGrid& grid, const WorksheetGeometry& geometry,
                     const WorksheetStyle& style) {
  // Only a sheet whose header row's first cell holds text is changed.
  if (geometry.headerRows < 1) return;
  const ReportGrid::Cell* cell = grid.CellAt(1, 1);
  if (!cell || !cell->HasText()) return;
  // At natural size unless the sheet may print larger: a header line as long as the sheet is
  // wide keeps the sheet from growing.
  const double scale = style.fitToOnePage ? std::max(1.0, SmallestFitScale(grid, style))
                                          : std::max(style.scalePercent, 1) / 100.0;
  // The printable width in grid units at that scale is the paper width less both margins, divided
  // by the scale, less the cell's padding on both sides. In landscape the paper's sides are
  // swapped first.
  QSizeF page = grid.PaperSize();
  if (style.landscape) page.transpose();
  const double width = (page.width() - style.marginLeft - style.marginRight) / scale -
                       2 * kCellPaddingX;
  const QFont font = CellFont(grid, cell);
  // Breaks already in the text become spaces, so a header broken by an earlier call is measured
  // again as one line and rebuilt.
  const QString line = QString(grid.TextOf(*cell)).replace(u'\n', u' ');
  if (TextSizeUnits(font, line).width() <= width) return;
  // Lines broken before "年级" and "日期", as many parts to a line as fit.
  QStringList parts;
  const qsizetype grade = line.indexOf(QStringLiteral("年级："));
  const qsizetype date = line.indexOf(QStringLiteral("日期："));
  // Unless both labels are present, the grade before the date, the line is left as it is, even
  // when too wide.
  if (grade < 0 || date < grade) return;
  // The three parts are what comes before the grade, the grade up to the date, and the date to the
  // end.
  parts << line.left(grade).trimmed() << line.mid(grade, date - grade).trimmed() << line.mid(date);
  QStringList lines{parts.front()};
  // Parts are packed greedily: each joins the line before it, three spaces apart, while the joined
  // text fits; otherwise it starts a new line. A part wider than the page on its own still gets a
  // line of its own.
  for (qsizetype i = 1; i < parts.size(); ++i) {
    const QString joined = lines.back() + QStringLiteral("   ") + parts[i];
    if (TextSizeUnits(font, joined).width() <= width) {
      lines.back() = joined;
    } else {
      lines << parts[i];
    }
  }
  grid.SetCellText(1, 1, lines.join(u'\n'));
  // The row only grows to hold the added lines; it never shrinks below its height.
  grid.SetRowHeight(1, std::max(grid.RowHeight(1), grid.GetFitRowHeight(1)));
}

namespace {

// BuildWorksheet's layout of the sheet, without the answer QR code.
Outcome<void> LayOutSheet(ReportGrid& grid, WorksheetGeometry& geometry,
                          const Worksheet& worksheet, const WorksheetStyle& style,
                          const QDateTime& time, const SheetLabels& labels,
                          const QLocale& locale) {
  if (style.layout == SheetLayout::Practice) {
    geometry.Clear();  // the table's style procedures have nothing to act on
    LayOutPracticeSheet(grid, worksheet, style, time, labels);
    return {};
  }
  // Each layout starts from the initial grid size and from a copy of the style with the kind's
  // forced options, so the caller's style stays unchanged.
  grid.SetRowCount(kInitialGridRows);
  grid.SetColumnCount(kInitialGridColumns);
  const WorksheetKindLayout& kind = KindLayout(worksheet.kind);
  WorksheetStyle effective = style;
  kind.forceOptions(effective);
  kind.layOut(grid, geometry, worksheet, effective, time, labels.pupilName);
  // Answer columns are paired with serial columns by position, and only when both lists have the
  // same length; otherwise nothing is paired.
  if (geometry.answerColumns.size() == geometry.serialColumns.size())
    for (size_t k = 0; k < geometry.answerColumns.size(); ++k)
      grid.SetAnswersOf(geometry.answerColumns[k], geometry.serialColumns[k]);
  // The chosen font size and row height, as if picked in the window after the layout; a row
  // height too low for the font is raised to fit it.
  if (effective.fontSize > 0 && effective.fontSize != kInitialQuestionFontSize)
    ApplyQuestionFontSize(grid, geometry, effective.fontSize);
  if (effective.rowHeight > 0) ApplyRestoredRowHeight(grid, geometry, effective.rowHeight);
  // The header is broken before the scale is chosen, so the fit search paginates with the header's
  // final row height.
  FitHeaderToPage(grid, geometry, effective);
  // The preview handler's steps.
  ApplyPrintOrientation(grid, effective);
  ApplyPrintMargins(grid, effective);
  grid.SetPrintOption(PrintOption::GridLines, false);
  ChoosePrintScale(grid, effective);
  grid.SetSheetName(PrintName(time, locale));
  // A sheet without a code gets no footer.
  if (!labels.code.isEmpty()) grid.SetPageFooter(SheetCodeFooter(labels.code));
  return {};
}

}  // namespace

Outcome<void> BuildWorksheet(ReportGrid& grid, WorksheetGeometry& geometry,
                             const Worksheet& worksheet, const WorksheetStyle& style,
                             const QDateTime& time, const QLocale& locale) {
  return BuildWorksheet(grid, geometry, worksheet, style, time, SheetLabels{}, locale);
}

Outcome<void> BuildWorksheet(ReportGrid& grid, WorksheetGeometry& geometry,
                             const Worksheet& worksheet, const WorksheetStyle& style,
                             const QDateTime& time, const SheetLabels& labels,
                             const QLocale& locale) {
  // The count is refused before the grid is touched, so the grid is left as it was.
  if (worksheet.perColumn < 1)
    return Failure{QStringLiteral("每列显示题目数量至少为 1，现在是 ") +
                   QString::number(worksheet.perColumn) + QStringLiteral("。")};
  if (!style.answerQr) return LayOutSheet(grid, geometry, worksheet, style, time, labels, locale);
  // The code's room at the foot is kept from the start, so that the fit search and the
  // pagination place whole questions above it.
  Outcome<QrSymbol> qr = MakeAnswerQr(labels.answers.isEmpty()
                                          ? SheetAnswersText(labels.code, worksheet)
                                          : labels.answers);
  // A code that cannot be made fails the whole build before any layout.
  if (!qr) return qr.failure();
  WorksheetStyle clear = style;
  // The bottom margin becomes the code's reserve rounded up to whole units, and never falls below
  // the style's own: a margin of 40 with a reserve of 55.2 gives 56.
  clear.marginBottom = std::max<int>(style.marginBottom,
                                     static_cast<int>(std::ceil(QrFootReserve(qr.value()))));
  const auto setQr = [&] {
    PageSetup page = grid.Page();
    page.answerQr = qr.value();
    grid.SetPage(page);
  };
  // The code is set before the layout, so that pagination and the fit search see it, and again
  // after, so the grid ends with the code whatever page setup the layout left on it.
  setQr();
  const Outcome<void> built = LayOutSheet(grid, geometry, worksheet, clear, time, labels, locale);
  setQr();
  return built;
}


namespace {

QPageLayout GridPageLayout(const ReportGrid& grid) {
  const QSizeF paper = grid.PaperSize();
  // Units are converted at 72 points to 96 units, so 794 units become 595.5 points. FuzzyMatch
  // lets a size close to a standard one be taken as that standard size. The margins are zero
  // because the painter draws the grid's own.
  const QPageSize pageSize(QSizeF(paper.width() * 72.0 / 96.0, paper.height() * 72.0 / 96.0),
                           QPageSize::Point, QString(), QPageSize::FuzzyMatch);
  return QPageLayout(pageSize,
                     grid.Page().landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                     QMarginsF(0, 0, 0, 0));
}

}  // namespace

Outcome<void> PaintGridPages(const ReportGrid& grid, QPagedPaintDevice& device) {
  return PaintDocumentPages({&grid}, device);
}

DocumentPages::DocumentPages(QPagedPaintDevice& device) : device_(device) {}

DocumentPages::~DocumentPages() {
  // This ends a document that Finish never ended, for example after a failed Add or a cancel, so
  // the painter is not destroyed while active.
  if (painter_ && painter_->isActive()) painter_->end();
}

Outcome<void> DocumentPages::Add(const ReportGrid& grid) {
  // On the first Add the page layout is set before begin(), since the painter opens the device
  // with it. Later grids change the layout only before their first page.
  bool firstPage = !painter_;
  if (firstPage) {
    layout_ = GridPageLayout(grid);
    if (!device_.setPageLayout(layout_))
      return Failure{QStringLiteral("打印机或文件不支持这种纸张大小。"), FailureKind::Failed};
    auto painter = std::make_unique<QPainter>();
    if (!painter->begin(&device_))
      return Failure{QStringLiteral("无法开始输出试卷页面。"), FailureKind::Failed};
    painter_ = std::move(painter);
  }
  const Pagination pagination = Paginate(grid);
  const PagePainter pagePainter(grid);
  const int pages = std::max(pagination.PageCount(), 1);  // an empty sheet still gives a page
  for (int page = 0; page < pages; ++page) {
    if (!firstPage) {
      // The layout is compared only at a grid's first page, and newPage then starts that page in
      // the grid's own size and orientation.
      if (page == 0 && !GridPageLayout(grid).isEquivalentTo(layout_)) {
        layout_ = GridPageLayout(grid);
        device_.setPageLayout(layout_);
      }
      device_.newPage();
    }
    firstPage = false;
    pagePainter.PaintPage(*painter_, pagination, page);
  }
  return {};
}

Outcome<void> DocumentPages::Finish() {
  // Finish without any Add fails instead of producing an empty document.
  if (!painter_) return Failure{QStringLiteral("没有要打印的试卷。")};
  if (!painter_->end()) return Failure{QStringLiteral("无法写完试卷页面。"), FailureKind::Failed};
  return {};
}

Outcome<void> PaintDocumentPages(const std::vector<const ReportGrid*>& grids,
                                 QPagedPaintDevice& device, const WorkProgress& progress) {
  if (grids.empty()) return Failure{QStringLiteral("没有要打印的试卷。")};
  DocumentPages pages(device);
  const int total = static_cast<int>(grids.size());
  int done = 0;
  for (const ReportGrid* grid : grids) {
    if (Outcome<void> added = pages.Add(*grid); !added.ok()) return added;
    // A cancel, even after the last grid, returns before Finish; the destructor then ends the
    // painter.
    if (!GoOn(progress, ++done, total)) return Failure{CancelledMessage(), FailureKind::Cancelled};
  }
  return pages.Finish();
}

void SetUpPdfWriter(QPdfWriter& writer) {
  writer.setResolution(1200);
  writer.setCreator(QStringLiteral("Sumwick"));
}

void StampPdfCreationDate(QByteArray& pdf, const QDateTime& time) {
  static const QByteArray key = "/CreationDate (D:";
  const qsizetype at = pdf.indexOf(key);
  const QByteArray date = time.toUTC().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() + "Z)";
  // The new date is 14 digits and "Z)", 16 bytes. It replaces only a writer date that has "Z)" in
  // the same place, so the file's length and every offset in it stay the same. A year outside four
  // digits fails the size check, and the PDF is left as it was.
  if (at < 0 || date.size() != 16 || pdf.mid(at + key.size() + 14, 2) != "Z)") return;
  pdf.replace(at + key.size(), date.size(), date);
}

Outcome<void> WriteGridPdf(const ReportGrid& grid, QIODevice& out) {
  return WriteDocumentPdf({&grid}, out);
}

Outcome<void> WriteDocumentPdf(const std::vector<const ReportGrid*>& grids, QIODevice& out) {
  QPdfWriter writer(&out);
  SetUpPdfWriter(writer);
  // The title comes from the first grid; with no grids, PaintDocumentPages fails.
  if (!grids.empty()) writer.setTitle(grids.front()->Page().documentName);
  return PaintDocumentPages(grids, writer);
}

namespace {

// The path as typed, never read as a pattern.
Failure CannotWrite(const QString& path, const QFile& file) {
  return {QStringLiteral("无法写入“") + path + QStringLiteral("”：") + file.errorString(),
          FailureKind::Failed};
}

}  // namespace

Outcome<void> WriteGridPdf(const ReportGrid& grid, const QString& path) {
  QFile file(path);
  // Truncate keeps the old bytes of a longer file from remaining past the end of the new PDF.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
    return CannotWrite(path, file);
  const Outcome<void> outcome = WriteGridPdf(grid, file);
  file.close();
  // Closing flushes the file, so a write error found only then turns a successful painting into a
  // failure; a painting failure is returned as it is.
  if (outcome.ok() && file.error() != QFileDevice::NoError) return CannotWrite(path, file);
  return outcome;
}

namespace {

// The whole road to a PDF, into a file path or an open device.
template <typename Target>
Outcome<void> BuildAndWritePdf(const Worksheet& worksheet, const WorksheetStyle& style,
                               const QDateTime& time, Target& target, QSizeF paper,
                               const QLocale& locale) {
  // Each export builds a fresh grid on `paper`, given in portrait units.
  ReportGrid grid(paper);
  WorksheetGeometry geometry;
  if (Outcome<void> built = BuildWorksheet(grid, geometry, worksheet, style, time, locale);
      !built.ok())
    return built;
  return WriteGridPdf(grid, target);
}

}  // namespace

Outcome<void> ExportWorksheetPdf(const Worksheet& worksheet, const WorksheetStyle& style,
                                 const QDateTime& time, const QString& path, QSizeF paper,
                                 const QLocale& locale) {
  return BuildAndWritePdf(worksheet, style, time, path, paper, locale);
}

Outcome<void> ExportWorksheetPdf(const Worksheet& worksheet, const WorksheetStyle& style,
                                 const QDateTime& time, QIODevice& out, QSizeF paper,
                                 const QLocale& locale) {
  return BuildAndWritePdf(worksheet, style, time, out, paper, locale);
}

}  // namespace sumwick
