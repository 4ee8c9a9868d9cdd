#pragma once

#include <QAbstractScrollArea>
#include <vector>

#include "report_grid.h"
#include "work_progress.h"

namespace sumwick {

// The on-screen view of a report grid: a scroll area that paints the visible part of the sheet
// through the same PagePainter as the printer, at 1 grid unit = 1 pixel.
// It shows the grid; it does not own or change it. Call viewport()->update() or Refresh() after
// the grid has changed.
class ReportGridView : public QAbstractScrollArea {
  Q_OBJECT
 public:
  explicit ReportGridView(QWidget* parent = nullptr);

  void SetGrid(const ReportGrid* grid);
  const ReportGrid* Grid() const { return grid_; }
  // Recomputes the scroll ranges and repaints.
  void Refresh();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void UpdateScrollBars();

  const ReportGrid* grid_ = nullptr;
};

// PrintPreview: shows the grid's pages in Qt's print preview dialog, drawn by the same
// pagination and painter as every other device; printing from the dialog prints them. The dialog opens at
// least as large as `parent`'s window, a whole page in view.
void PrintPreview(const ReportGrid& grid, QWidget* parent = nullptr);
// The same for several grids shown as one document, one after the other (a class set).
// `progress` is told while the pages are first drawn, before the dialog shows; cancelled, the
// dialog never shows and the answer is false.
bool PrintPreview(const std::vector<const ReportGrid*>& grids, QWidget* parent = nullptr,
                  WorkProgress progress = {});

}  // namespace sumwick
