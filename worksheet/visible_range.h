#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <vector>

#include "report_grid.h"

namespace sumwick {

// The columns and rows of the printed range (ComputePrintRange: hidden ones left out) that meet
// a window onto the sheet, as the painter draws them. Units are grid units from the top-left
// corner of the printed range.
struct VisibleBlock {
  std::vector<int> columns, rows;
  QPointF origin;            // the top-left corner of the first visible column and row
  double overflowRight = 0;  // how far text of merged cells runs on past the last visible column
};

// The visible block of `window`. A window right of the last column but within the header's text
// that runs on past it still shows that column, so the text is drawn.
VisibleBlock VisibleBlockIn(const ReportGrid& grid, const QRectF& window);

// The size of the printed range: its columns with the header's overflow, and its rows.
QSizeF PrintedSize(const ReportGrid& grid);

}  // namespace sumwick
