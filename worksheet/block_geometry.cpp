#include "block_geometry.h"

namespace sumwick {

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
    size_t ci = 0, ri = 0;
    while (ci < columns.size() && columns[ci] < m.firstColumn) ++ci;
    while (ri < rows.size() && rows[ri] < m.firstRow) ++ri;
    if (ci == columns.size() || columns[ci] > m.lastColumn) continue;
    if (ri == rows.size() || rows[ri] > m.lastRow) continue;
    double left = block.xs[ci], top = block.ys[ri];
    for (int c = m.firstColumn; c < columns[ci]; ++c)
      if (!grid.IsColumnHidden(c)) left -= grid.GetColumnWidth(c);
    for (int r = m.firstRow; r < rows[ri]; ++r)
      if (!grid.IsRowHidden(r)) top -= grid.RowHeight(r);
    double w = 0, h = 0;
    for (int c = m.firstColumn; c <= m.lastColumn; ++c)
      if (!grid.IsColumnHidden(c)) w += grid.GetColumnWidth(c);
    for (int r = m.firstRow; r <= m.lastRow; ++r)
      if (!grid.IsRowHidden(r)) h += grid.RowHeight(r);
    // Past the block's right edge a merged cell reaches as far as its text may run, no further:
    // on the last band that is the end of the printed columns or of the header's text.
    if (left + w > block.Right()) w = block.Right() + overflowRight - left;
    block.merged.push_back({m, QRectF(left, top, w, h)});
  }
  return block;
}

}  // namespace sumwick
