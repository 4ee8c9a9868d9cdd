#include "report_grid_view.h"

#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScrollBar>

#include "grid_geometry.h"
#include "grid_print.h"
#include "page_painter.h"

namespace sumwick {

ReportGridView::ReportGridView(QWidget* parent) : QAbstractScrollArea(parent) {
  viewport()->setBackgroundRole(QPalette::Base);
  viewport()->setAutoFillBackground(true);
}

void ReportGridView::SetGrid(const ReportGrid* grid) {
  grid_ = grid;
  Refresh();
}

void ReportGridView::SetZoom(double zoom) {
  zoom_ = zoom > 0 ? zoom : 1.0;
  Refresh();
}

void ReportGridView::Refresh() {
  UpdateScrollBars();
  viewport()->update();
}

void ReportGridView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  UpdateScrollBars();
}

void ReportGridView::UpdateScrollBars() {
  double width = 0, height = 0;
  if (grid_) {
    const PrintRange range = ComputePrintRange(*grid_);
    for (int c : range.columns) width += grid_->GetColumnWidth(c);
    for (int r : range.rows) height += grid_->RowHeight(r);
    width += range.overflowRight;
  }
  const QSize view = viewport()->size();
  horizontalScrollBar()->setRange(0, std::max(0, qCeil(width * zoom_) - view.width()));
  verticalScrollBar()->setRange(0, std::max(0, qCeil(height * zoom_) - view.height()));
  horizontalScrollBar()->setPageStep(view.width());
  verticalScrollBar()->setPageStep(view.height());
  horizontalScrollBar()->setSingleStep(20);
  verticalScrollBar()->setSingleStep(20);
}

void ReportGridView::paintEvent(QPaintEvent*) {
  QPainter painter(viewport());
  painter.fillRect(viewport()->rect(), Qt::white);
  if (!grid_) return;
  // The screen shows what prints: the printed range, with the header's text in full; nothing
  // right of the worksheet or below it. Of that range, the columns and rows that meet the viewport.
  const PrintRange range = ComputePrintRange(*grid_);
  const double left = horizontalScrollBar()->value() / zoom_;
  const double top = verticalScrollBar()->value() / zoom_;
  const double right = left + viewport()->width() / zoom_;
  const double bottom = top + viewport()->height() / zoom_;
  std::vector<int> columns, rows;
  double x = 0, firstX = 0, lastX = 0, y = 0, firstY = 0;
  for (int c : range.columns) {
    const double w = grid_->GetColumnWidth(c);
    if (x + w > left && x < right) {
      if (columns.empty()) firstX = x;
      columns.push_back(c);
      lastX = x + w;
    }
    x += w;
  }
  for (int r : range.rows) {
    if (y >= bottom) break;
    const double h = grid_->RowHeight(r);
    if (y + h > top) {
      if (rows.empty()) firstY = y;
      rows.push_back(r);
    }
    y += h;
  }
  if (columns.empty() && !range.columns.empty() && left < x + range.overflowRight) {
    // Scrolled into the header's overflow: the last column still carries it.
    columns.push_back(range.columns.back());
    firstX = x - grid_->GetColumnWidth(range.columns.back());
    lastX = x;
  }
  // Text of merged cells runs on to where it ends on the whole sheet.
  const double overflow = (x - lastX) + range.overflowRight;
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  painter.scale(zoom_, zoom_);
  painter.translate(firstX - left, firstY - top);
  PagePainter::Options options;
  options.screenGridLines = grid_->GridLinesShown();
  PagePainter(*grid_).PaintBlock(painter, columns, rows, overflow, options);
}

void PrintPreview(const ReportGrid& grid, QWidget* parent) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setFullPage(true);
  printer.setDocName(grid.SheetName());
  QPrintPreviewDialog dialog(&printer, parent);
  QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                   [&grid](QPrinter* target) {
                     // The preview dialog shows what was drawn; it has no place for a message.
                     static_cast<void>(PrintSheet(grid, target));
                   });
  // At least as large as the window it comes from, with a whole page in view.
  if (parent) dialog.resize(dialog.size().expandedTo(parent->window()->size()));
  if (auto* preview = dialog.findChild<QPrintPreviewWidget*>()) preview->fitInView();
  dialog.exec();
}

}  // namespace sumwick
