#include "block_geometry.h"

#include <optional>

namespace sumwick {

namespace {

// `x` moved over the visible columns first..last, one after the other: right for a `direction`
// of 1, left for -1.
double AcrossColumns(const ReportGrid& grid, double x, int first, int last, double direction) {
  for (int c = first; c <= last; ++c)
    if (!grid.IsColumnHidden(c)) x += direction * grid.GetColumnWidth(c);
  return x;
}

double AcrossRows(const ReportGrid& grid, double y, int first, int last, double direction) {
  for (int r = first; r <= last; ++r)
    if (!grid.IsRowHidden(r)) y += direction * grid.RowHeight(r);
  return y;
}

// The first index of a sorted list whose item is not below `value`.
size_t FirstNotBelow(const std::vector<int>& items, int value) {
  size_t i = 0;
  while (i < items.size() && items[i] < value) ++i;
  return i;
}

// Where a merged range lies on the block, if it meets it.
std::optional<QRectF> MergedRect(const ReportGrid& grid, const BlockGeometry& block,
                                 const ReportGrid::Range& m) {
  const size_t ci = FirstNotBelow(block.columns, m.firstColumn);
  const size_t ri = FirstNotBelow(block.rows, m.firstRow);
  if (ci == block.columns.size() || block.columns[ci] > m.lastColumn) return std::nullopt;
  if (ri == block.rows.size() || block.rows[ri] > m.lastRow) return std::nullopt;
  const double left = AcrossColumns(grid, block.xs[ci], m.firstColumn, block.columns[ci] - 1, -1);
  const double top = AcrossRows(grid, block.ys[ri], m.firstRow, block.rows[ri] - 1, -1);
  double w = AcrossColumns(grid, 0, m.firstColumn, m.lastColumn, 1);
  const double h = AcrossRows(grid, 0, m.firstRow, m.lastRow, 1);
  // Past the block's right edge a merged cell reaches as far as its text may run, no further:
  // on the last band that is the end of the printed columns or of the header's text.
  if (left + w > block.Right()) w = block.Right() + block.overflowRight - left;
  return QRectF(left, top, w, h);
}

}  // namespace

BlockGeometry MeasureBlock(const ReportGrid& grid, const std::vector<int>& columns,
                           const std::vector<int>& rows, double overflowRight) {
  BlockGeometry block{columns,
                      rows,
                      std::vector<double>(columns.size() + 1, 0.0),
                      std::vector<double>(rows.size() + 1, 0.0),
                      overflowRight,
                      {}};
  for (size_t i = 0; i < columns.size(); ++i)
    block.xs[i + 1] = block.xs[i] + grid.GetColumnWidth(columns[i]);
  for (size_t i = 0; i < rows.size(); ++i) block.ys[i + 1] = block.ys[i] + grid.RowHeight(rows[i]);
  if (columns.empty() || rows.empty()) return block;
  for (const ReportGrid::Range& m : grid.MergedRanges()) {
    if (const std::optional<QRectF> rect = MergedRect(grid, block, m))
      block.merged.push_back({m, *rect});
  }
  return block;
}

std::vector<PlacedCell> PlaceCells(const ReportGrid& grid, const BlockGeometry& block) {
  std::vector<PlacedCell> cells;
  for (const BlockGeometry::MergedCell& merged : block.merged) {
    const ReportGrid::Cell* cell = grid.CellAt(merged.range.firstColumn, merged.range.firstRow);
    if (cell) cells.push_back({cell, merged.rect, true});
  }
  for (size_t ri = 0; ri < block.rows.size(); ++ri) {
    for (size_t ci = 0; ci < block.columns.size(); ++ci) {
      const int column = block.columns[ci], row = block.rows[ri];
      const ReportGrid::Cell* cell = grid.CellAt(column, row);
      if (!cell || !cell->Paints()) continue;
      if (grid.MergeAnchoredAt(column, row) || grid.IsCoveredByMerge(column, row)) continue;
      cells.push_back({cell, block.CellRect(ci, ri), false});
    }
  }
  return cells;
}

}  // namespace sumwick
