#include "worksheet_document.h"

#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

#include "grid_geometry.h"
#include "page_painter.h"
#include "practice_layout.h"
#include "worksheet_header.h"
#include "worksheet_kinds.h"

namespace sumwick {

double SmallestFitScale(const WorksheetStyle& style) {
  const int points = style.fontSize > 0 ? style.fontSize : kInitialQuestionFontSize;
  return kSmallestLegiblePoints / points;
}

void ChoosePrintScale(ReportGrid& grid, const WorksheetStyle& style) {
  grid.SetPrintScale(2.0);
  if (style.fitToOnePage) {
    const double smallest = std::max(SmallestFitScale(style), grid.Page().smallestScale);
    for (int i = 1; i <= 19; ++i) {  // 1.9, 1.8, ... while legible
      const double scale = (20 - i) / 10.0;
      if (scale < smallest - 1e-9) break;
      grid.SetPrintScale(scale);
      if (grid.GetPrintPageCount() == 1) return;
    }
    grid.SetPrintScale(smallest);
  } else {
    grid.SetPrintScale(style.scalePercent / 100.0);
  }
}

Outcome<void> BuildWorksheet(ReportGrid& grid, WorksheetGeometry& geometry,
                             const Worksheet& worksheet, const WorksheetStyle& style,
                             const QDateTime& time, const QLocale& locale) {
  return BuildWorksheet(grid, geometry, worksheet, style, time, SheetLabels{}, locale);
}

Outcome<void> BuildWorksheet(ReportGrid& grid, WorksheetGeometry& geometry,
                             const Worksheet& worksheet, const WorksheetStyle& style,
                             const QDateTime& time, const SheetLabels& labels,
                             const QLocale& locale) {
  if (worksheet.perColumn < 1)
    return Failure{QStringLiteral("每列显示题目数量至少为 1，现在是 ") +
                   QString::number(worksheet.perColumn) + QStringLiteral("。")};
  if (style.layout == SheetLayout::Practice) {
    geometry.Clear();  // the table's style procedures have nothing to act on
    LayOutPracticeSheet(grid, worksheet, style, time, labels);
    return {};
  }
  grid.SetRowCount(kInitialGridRows);
  grid.SetColumnCount(kInitialGridColumns);
  const WorksheetKindLayout& kind = KindLayout(worksheet.kind);
  WorksheetStyle effective = style;
  kind.forceOptions(effective);
  kind.layOut(grid, geometry, worksheet, effective, time, labels.pupilName);
  // The chosen font size and row height, as if picked in the window after the layout; a row
  // height too low for the font is raised to fit it.
  if (effective.fontSize > 0 && effective.fontSize != kInitialQuestionFontSize)
    ApplyQuestionFontSize(grid, geometry, effective.fontSize);
  if (effective.rowHeight > 0) ApplyRestoredRowHeight(grid, geometry, effective.rowHeight);
  // The preview handler's steps.
  ApplyPrintOrientation(grid, effective);
  ApplyPrintMargins(grid, effective);
  grid.SetPrintOption(PrintOption::GridLines, false);
  ChoosePrintScale(grid, effective);
  grid.SetSheetName(PrintName(time, locale));
  if (!labels.code.isEmpty()) grid.SetPageFooter(SheetCodeFooter(labels.code));
  return {};
}

namespace {

QPageLayout GridPageLayout(const ReportGrid& grid) {
  const QSizeF paper = grid.PaperSize();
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

Outcome<void> PaintDocumentPages(const std::vector<const ReportGrid*>& grids,
                                 QPagedPaintDevice& device, const WorkProgress& progress) {
  if (grids.empty()) return Failure{QStringLiteral("没有要打印的试卷。")};
  QPageLayout layout = GridPageLayout(*grids.front());
  if (!device.setPageLayout(layout))
    return Failure{QStringLiteral("打印机或文件不支持这种纸张大小。"), FailureKind::Failed};
  QPainter painter;
  if (!painter.begin(&device))
    return Failure{QStringLiteral("无法开始输出试卷页面。"), FailureKind::Failed};
  bool firstPage = true;
  const int total = static_cast<int>(grids.size());
  int done = 0;
  for (const ReportGrid* grid : grids) {
    const Pagination pagination = Paginate(*grid);
    const PagePainter pagePainter(*grid);
    const int pages = std::max(pagination.PageCount(), 1);  // an empty sheet still gives a page
    for (int page = 0; page < pages; ++page) {
      if (!firstPage) {
        // A grid of another page size or orientation starts its pages with its own layout.
        if (page == 0 && !GridPageLayout(*grid).isEquivalentTo(layout)) {
          layout = GridPageLayout(*grid);
          device.setPageLayout(layout);
        }
        device.newPage();
      }
      firstPage = false;
      pagePainter.PaintPage(painter, pagination, page);
    }
    if (!GoOn(progress, ++done, total)) {
      painter.end();
      return Failure{CancelledMessage(), FailureKind::Cancelled};
    }
  }
  if (!painter.end()) return Failure{QStringLiteral("无法写完试卷页面。"), FailureKind::Failed};
  return {};
}

void StampPdfCreationDate(QByteArray& pdf, const QDateTime& time) {
  static const QByteArray key = "/CreationDate (D:";
  const qsizetype at = pdf.indexOf(key);
  const QByteArray date = time.toUTC().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() + "Z)";
  if (at < 0 || date.size() != 16 || pdf.mid(at + key.size() + 14, 2) != "Z)") return;
  pdf.replace(at + key.size(), date.size(), date);
}

Outcome<void> WriteGridPdf(const ReportGrid& grid, QIODevice& out) {
  return WriteDocumentPdf({&grid}, out);
}

Outcome<void> WriteDocumentPdf(const std::vector<const ReportGrid*>& grids, QIODevice& out) {
  QPdfWriter writer(&out);
  writer.setResolution(1200);
  writer.setCreator(QStringLiteral("Sumwick"));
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
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
    return CannotWrite(path, file);
  const Outcome<void> outcome = WriteGridPdf(grid, file);
  file.close();
  if (outcome.ok() && file.error() != QFileDevice::NoError) return CannotWrite(path, file);
  return outcome;
}

namespace {

// The whole road to a PDF, into a file path or an open device.
template <typename Target>
Outcome<void> BuildAndWritePdf(const Worksheet& worksheet, const WorksheetStyle& style,
                               const QDateTime& time, Target& target, QSizeF paper,
                               const QLocale& locale) {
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
