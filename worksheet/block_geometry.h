#pragma once

#include <QRectF>
#include <vector>

#include "report_grid.h"

namespace sumwick {

// Where the cells of a block of visible columns and rows lie, in grid units from the block's
// top-left corner. Worked out from the grid alone, before anything is painted.
struct BlockGeometry {
  // A merged range that meets the block: its rectangle over visible columns and rows, reaching
  // left or up past the block when it starts before it, and right no further than its text may
  // run (`overflowRight` past the block).
  struct MergedCell {
    ReportGrid::Range range;
    QRectF rect;
  };

  std::vector<int> columns, rows;
  std::vector<double> xs, ys;  // cell edges: columns[i] runs from xs[i] to xs[i + 1]
  double overflowRight = 0;
  std::vector<MergedCell> merged;

  double Right() const { return xs.back(); }
  double Bottom() const { return ys.back(); }
  // What the block may draw on: its cells and the text that runs on past its right edge.
  QRectF Area() const { return QRectF(0, 0, Right() + overflowRight, Bottom()); }
  QRectF CellRect(size_t columnIndex, size_t rowIndex) const {
    return QRectF(xs[columnIndex], ys[rowIndex], xs[columnIndex + 1] - xs[columnIndex],
                  ys[rowIndex + 1] - ys[rowIndex]);
  }
};

BlockGeometry MeasureBlock(const ReportGrid& grid, const std::vector<int>& columns,
                           const std::vector<int>& rows, double overflowRight);

// A cell of the block with the rectangle it is drawn in. A merged cell is drawn once, by its
// top-left cell, over the rectangle of its whole range.
struct PlacedCell {
  const ReportGrid::Cell* cell;
  QRectF rect;
  bool merged;
};
// The cells that may draw something on the block, in the order they are drawn: the merged ones
// first (their rectangles may start outside the block), then the others that paint, row by row.
std::vector<PlacedCell> PlaceCells(const ReportGrid& grid, const BlockGeometry& block);

}  // namespace sumwick
