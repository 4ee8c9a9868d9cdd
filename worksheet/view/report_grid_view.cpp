#include "report_grid_view.h"

#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScrollBar>
#include <functional>

#include "grid_print.h"
#include "page_painter.h"
#include "visible_range.h"

namespace sumwick {

ReportGridView::ReportGridView(QWidget* parent) : QAbstractScrollArea(parent) {
  viewport()->setBackgroundRole(QPalette::Base);
  viewport()->setAutoFillBackground(true);
}

void ReportGridView::SetGrid(const ReportGrid* grid) {
  grid_ = grid;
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
  const QSizeF sheet = grid_ ? PrintedSize(*grid_) : QSizeF(0, 0);
  const QSize view = viewport()->size();
  horizontalScrollBar()->setRange(0, std::max(0, qCeil(sheet.width()) - view.width()));
  verticalScrollBar()->setRange(0, std::max(0, qCeil(sheet.height()) - view.height()));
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
  // right of the worksheet or below it.
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  PagePainter::Options options;
  options.screenGridLines = grid_->GridLinesShown();
  const QRectF window(horizontalScrollBar()->value(), verticalScrollBar()->value(),
                      viewport()->width(), viewport()->height());
  PagePainter(*grid_).PaintWindow(painter, window, options);
}

namespace {

void ShowPreview(const QString& documentName, QWidget* parent,
                 const std::function<void(QPrinter*)>& paint) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setFullPage(true);
  printer.setDocName(documentName);
  QPrintPreviewDialog dialog(&printer, parent);
  QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, paint);
  // At least as large as the window it comes from, with a whole page in view.
  if (parent) dialog.resize(dialog.size().expandedTo(parent->window()->size()));
  if (auto* preview = dialog.findChild<QPrintPreviewWidget*>()) preview->fitInView();
  dialog.exec();
}

}  // namespace

void PrintPreview(const ReportGrid& grid, QWidget* parent) {
  ShowPreview(grid.SheetName(), parent, [&grid](QPrinter* target) {
    // The preview dialog shows what was drawn; it has no place for a message.
    static_cast<void>(PrintSheet(grid, target));
  });
}

void PrintPreview(const std::vector<const ReportGrid*>& grids, QWidget* parent) {
  if (grids.empty()) return;
  ShowPreview(grids.front()->SheetName(), parent, [&grids](QPrinter* target) {
    static_cast<void>(PaintDocumentPages(grids, *target));
  });
}

}  // namespace sumwick
