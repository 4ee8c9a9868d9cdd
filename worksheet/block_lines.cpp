#include "block_lines.h"

#include <algorithm>

namespace sumwick {

namespace {

void AddCellGridLines(const ReportGrid& grid, const BlockGeometry& block,
                      std::vector<QLineF>& lines) {
  const size_t columnCount = block.columns.size(), rowCount = block.rows.size();
  for (size_t ri = 0; ri < rowCount; ++ri) {
    for (size_t ci = 0; ci < columnCount; ++ci) {
      const int column = block.columns[ci], row = block.rows[ri];
      if (grid.MergeAnchoredAt(column, row) || grid.IsCoveredByMerge(column, row)) continue;
      // From the edges themselves: a rectangle's right is its left plus a width, which may round.
      const double x0 = block.xs[ci], x1 = block.xs[ci + 1];
      const double y0 = block.ys[ri], y1 = block.ys[ri + 1];
      lines.emplace_back(x0, y0, x1, y0);
      lines.emplace_back(x0, y0, x0, y1);
      if (ci + 1 == columnCount) lines.emplace_back(x1, y0, x1, y1);
      if (ri + 1 == rowCount) lines.emplace_back(x0, y1, x1, y1);
    }
  }
}

void AddMergedOutlines(const BlockGeometry& block, std::vector<QLineF>& lines) {
  for (const BlockGeometry::MergedCell& merged : block.merged) {
    // A merged cell that starts before the block has no left edge on it.
    const bool leftEdge = merged.rect.left() >= -0.01;
    const QRectF rect = merged.rect.intersected(block.Area());
    if (rect.isEmpty()) continue;
    lines.emplace_back(rect.topLeft(), rect.topRight());
    lines.emplace_back(rect.bottomLeft(), rect.bottomRight());
    if (leftEdge) lines.emplace_back(rect.topLeft(), rect.bottomLeft());
    lines.emplace_back(rect.topRight(), rect.bottomRight());
  }
}

void AddOutline(const QRectF& r, std::vector<QLineF>& lines) {
  lines.emplace_back(r.topLeft(), r.topRight());
  lines.emplace_back(r.bottomLeft(), r.bottomRight());
  lines.emplace_back(r.topLeft(), r.bottomLeft());
  lines.emplace_back(r.topRight(), r.bottomRight());
}

std::vector<QLineF>& BordersOf(const ReportGrid::Cell& cell, CellLines& lines) {
  auto it = std::find_if(lines.borders.begin(), lines.borders.end(), [&](const auto& b) {
    return b.style == cell.borderStyle && b.colour == cell.borderColour;
  });
  if (it != lines.borders.end()) return it->lines;
  lines.borders.push_back({cell.borderStyle, cell.borderColour, {}});
  return lines.borders.back().lines;
}

}  // namespace

std::vector<QLineF> ScreenGridLines(const ReportGrid& grid, const BlockGeometry& block) {
  std::vector<QLineF> lines;
  AddCellGridLines(grid, block, lines);
  AddMergedOutlines(block, lines);
  return lines;
}

CellLines CollectCellLines(const std::vector<PlacedCell>& cells) {
  CellLines lines;
  for (const PlacedCell& placed : cells) {
    if (placed.cell->HasBorder()) AddOutline(placed.rect, BordersOf(*placed.cell, lines));
    if (placed.cell->HasRuleUnder())
      lines.rules.emplace_back(placed.rect.bottomLeft(), placed.rect.bottomRight());
  }
  return lines;
}

}  // namespace sumwick
