#pragma once

#include <QColor>
#include <QLineF>
#include <vector>

#include "block_geometry.h"
#include "report_grid.h"

namespace sumwick {

// The lines of a block, worked out from its geometry before any is drawn.

// The light on-screen lines: round every cell, a merged cell as one cell (no line crosses it)
// whose outline reaches as far as its text may run.
std::vector<QLineF> ScreenGridLines(const ReportGrid& grid, const BlockGeometry& block);

// The cells' borders, gathered per pen so that each pen draws its lines at once (the edges that
// neighbours share, and lines that touch end to end, joined into one), and the rules
// under the last numbers of vertical forms (joined likewise).
struct CellLines {
  struct Borders {
    BorderStyle style;
    QRgb colour;
    std::vector<QLineF> lines;
  };
  std::vector<Borders> borders;  // in the order their pens first appear
  std::vector<QLineF> rules;
};
CellLines CollectCellLines(const std::vector<PlacedCell>& cells);

}  // namespace sumwick
