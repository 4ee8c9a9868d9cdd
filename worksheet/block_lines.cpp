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

// Edges worked out for neighbouring cells may differ in the last bits.
constexpr double kSameEdge = 1e-6;

// Appends the segments of one straight line (each as {from, to} along it, from <= to) joined
// where they touch or overlap; `make` turns a joined {from, to} back into a line.
template <typename Make>
void AppendJoined(std::vector<std::pair<double, double>>& spans, std::vector<QLineF>& out,
                  Make make) {
  std::sort(spans.begin(), spans.end());
  std::pair<double, double> run = spans.front();
  for (size_t i = 1; i < spans.size(); ++i) {
    if (spans[i].first <= run.second + kSameEdge) {
      run.second = std::max(run.second, spans[i].second);
    } else {
      out.push_back(make(run));
      run = spans[i];
    }
  }
  out.push_back(make(run));
}

// The same lines with the shared and touching parts of horizontal and vertical ones drawn once:
// a table's edges become whole lines across and down it, half the segments of four edges a cell.
std::vector<QLineF> JoinedLines(const std::vector<QLineF>& lines) {
  struct Segment {
    double at, from, to;  // y (or x) of the line, and where it runs along it
  };
  std::vector<Segment> across, down;
  std::vector<QLineF> joined;
  for (const QLineF& l : lines) {
    if (l.y1() == l.y2()) {
      across.push_back({l.y1(), std::min(l.x1(), l.x2()), std::max(l.x1(), l.x2())});
    } else if (l.x1() == l.x2()) {
      down.push_back({l.x1(), std::min(l.y1(), l.y2()), std::max(l.y1(), l.y2())});
    } else {
      joined.push_back(l);
    }
  }
  const auto join = [&joined](std::vector<Segment>& segments, bool horizontal) {
    std::sort(segments.begin(), segments.end(),
              [](const Segment& a, const Segment& b) { return a.at < b.at; });
    std::vector<std::pair<double, double>> spans;
    for (size_t first = 0; first < segments.size();) {
      const double at = segments[first].at;
      size_t end = first;
      spans.clear();
      for (; end < segments.size() && segments[end].at <= at + kSameEdge; ++end)
        spans.emplace_back(segments[end].from, segments[end].to);
      AppendJoined(spans, joined, [&](const std::pair<double, double>& s) {
        return horizontal ? QLineF(s.first, at, s.second, at) : QLineF(at, s.first, at, s.second);
      });
      first = end;
    }
  };
  join(across, true);
  join(down, false);
  return joined;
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
  for (CellLines::Borders& set : lines.borders) set.lines = JoinedLines(set.lines);
  // A rule under a run of cells (a vertical form's bar) is one line, not one a cell.
  lines.rules = JoinedLines(lines.rules);
  return lines;
}

}  // namespace sumwick
