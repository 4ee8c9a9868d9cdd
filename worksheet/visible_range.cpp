#include "visible_range.h"

#include <functional>

#include "grid_geometry.h"

namespace sumwick {

namespace {

// Items laid end to end from 0, each `sizeOf(item)` long: those that meet [low, high), where the
// first of them starts and the last ends, and where the last item of all ends.
struct Walk {
  std::vector<int> items;
  double start = 0, end = 0, total = 0;
};
Walk ItemsMeeting(const std::vector<int>& items, const std::function<double(int)>& sizeOf,
                  double low, double high) {
  Walk walk;
  for (int item : items) {
    const double size = sizeOf(item);
    if (walk.total + size > low && walk.total < high) {
      if (walk.items.empty()) walk.start = walk.total;
      walk.items.push_back(item);
      walk.end = walk.total + size;
    }
    walk.total += size;
  }
  return walk;
}

}  // namespace

VisibleBlock VisibleBlockIn(const ReportGrid& grid, const QRectF& window) {
  const PrintRange range = ComputePrintRange(grid);
  const Walk columns = ItemsMeeting(
      range.columns, [&](int c) { return grid.GetColumnWidth(c); }, window.left(), window.right());
  const Walk rows = ItemsMeeting(
      range.rows, [&](int r) { return grid.RowHeight(r); }, window.top(), window.bottom());
  VisibleBlock block{columns.items, rows.items, QPointF(columns.start, rows.start), 0};
  double end = columns.end;
  if (block.columns.empty() && !range.columns.empty() &&
      window.left() < columns.total + range.overflowRight) {
    // Within the header's overflow: the last column still carries it.
    block.columns.push_back(range.columns.back());
    block.origin.setX(columns.total - grid.GetColumnWidth(range.columns.back()));
    end = columns.total;
  }
  // Text of merged cells runs on to where it ends on the whole sheet.
  block.overflowRight = (columns.total - end) + range.overflowRight;
  return block;
}

QSizeF PrintedSize(const ReportGrid& grid) {
  const PrintRange range = ComputePrintRange(grid);
  double width = 0, height = 0;
  for (int c : range.columns) width += grid.GetColumnWidth(c);
  for (int r : range.rows) height += grid.RowHeight(r);
  return QSizeF(width + range.overflowRight, height);
}

}  // namespace sumwick
