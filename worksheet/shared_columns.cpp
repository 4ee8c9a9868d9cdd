/*
 * Merges several parts' column edges into one shared list, then maps each part's edges onto shared
 * columns and copies its cells across with scaled fonts. SharedColumnAt expects the list
 * SharedColumnEdges returns.
 */
#include "shared_columns.h"

#include <algorithm>

namespace sumwick {

std::vector<double> SharedColumnEdges(const std::vector<std::vector<double>>& edgeLists) {
  std::vector<double> all;
  for (const std::vector<double>& list : edgeLists) all.insert(all.end(), list.begin(), list.end());
  std::ranges::sort(all);
  std::vector<double> edges;
  // Each edge is compared with the last edge kept, not the previous one: 0, 40.2, 40.6, 41.0 keeps
  // 0, 40.2, 41.0.
  for (double x : all)
    if (edges.empty() || x - edges.back() > kSameColumnEdge) edges.push_back(x);
  // No edges give {0, 1}; one edge x gives {x, x + 1}.
  if (edges.size() < 2) edges.push_back(edges.empty() ? 0.0 : edges.back() + 1.0);
  return edges;
}

int SharedColumnAt(const std::vector<double>& edges, double x) {
  // An edge up to 0.5 below x still counts. With edges {0, 40.2, 80}, x = 40.5 finds 40.2, which
  // is column 2.
  const auto it = std::ranges::lower_bound(edges, x - kSameColumnEdge);
  return static_cast<int>(it - edges.begin()) + 1;
}

void CopyCellOnto(const ReportGrid& from, const ReportGrid::Cell& cell, double scale,
                  ReportGrid& to, int column, int row) {
  if (cell.HasText()) to.SetCellText(column, row, from.TextOf(cell));
  // A size of zero or less means the source grid's default size.
  const double points = cell.fontSize > 0 ? cell.fontSize : from.DefaultFontSize();
  to.SetCellFontSize(column, row, points * scale);
  to.SetCellFontStyle(column, row, cell.bold);
  to.SetCellAlignment(column, row, cell.Alignment());
  to.SetCellAttribute(column, row, cell.attribute);
  to.SetCellPointMark(column, row, cell.Point());
  to.SetCellStacksFractions(column, row, cell.stacksFractions);
  if (cell.HasBorder())
    to.DrawCellBorders(column, row, column, row, cell.borderStyle,
                       QColor::fromRgba(cell.borderColour));
}

}  // namespace sumwick
