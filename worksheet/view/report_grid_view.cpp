#include "report_grid_view.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScrollBar>
#include <functional>
#include <utility>

#include "page_painter.h"
#include "visible_range.h"
#include "worksheet_document.h"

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

// The dialog draws its pages the first time it is made visible. They are drawn here before it
// shows (visible, but not on the screen), so that a drawing cancelled half way never shows.
// `paint` answers false when it was cancelled.
bool ShowPreview(const QString& documentName, QWidget* parent,
                 const std::function<bool(QPrinter*)>& paint) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setFullPage(true);
  printer.setDocName(documentName);
  QPrintPreviewDialog dialog(&printer, parent);
  bool cancelled = false;
  QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                   [&](QPrinter* target) { cancelled = !paint(target); });
  // The drawing of a long sheet takes a while: the busy cursor shows meanwhile, not on the dialog.
  QGuiApplication::setOverrideCursor(Qt::BusyCursor);
  dialog.setAttribute(Qt::WA_DontShowOnScreen, true);
  dialog.setVisible(true);
  dialog.setVisible(false);
  dialog.setAttribute(Qt::WA_DontShowOnScreen, false);
  QGuiApplication::restoreOverrideCursor();
  if (cancelled) return false;
  // At least as large as the window it comes from, with a whole page in view.
  if (parent) dialog.resize(dialog.size().expandedTo(parent->window()->size()));
  if (auto* preview = dialog.findChild<QPrintPreviewWidget*>()) preview->fitInView();
  dialog.exec();
  return true;
}

}  // namespace

void PrintPreview(const ReportGrid& grid, QWidget* parent) {
  ShowPreview(grid.Page().documentName, parent, [&grid](QPrinter* target) {
    // Printed from the dialog: the grid's copies and name go with it.
    target->setFullPage(true);
    target->setCopyCount(std::max(grid.Page().copies, 1));
    target->setDocName(grid.Page().documentName);
    // The preview dialog shows what was drawn; it has no place for a message.
    static_cast<void>(PaintGridPages(grid, *target));
    return true;
  });
}

bool PrintPreview(const std::vector<const ReportGrid*>& grids, QWidget* parent,
                  WorkProgress progress) {
  if (grids.empty()) return true;
  const QString& name = grids.front()->Page().documentName;
  return ShowPreview(name, parent, [&grids, &progress](QPrinter* target) {
    // Only the first drawing is told: a later one (the dialog's own page setup) is the user's.
    const WorkProgress told = std::exchange(progress, WorkProgress());
    bool goOn = true;
    static_cast<void>(PaintDocumentPages(grids, *target, [&](int done, int total) {
      return goOn = GoOn(told, done, total);
    }));
    return goOn;
  });
}

}  // namespace sumwick
