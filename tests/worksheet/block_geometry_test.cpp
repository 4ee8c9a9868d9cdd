#include "block_geometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "block_lines.h"
#include "worksheet_test_support.h"

namespace sumwick {
namespace {

// A block measured from the grid alone: its cell edges and where a merged cell lies on it.
class BlockGeometryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    grid.SetColumnCount(6);
    grid.SetRowCount(4);
    for (int c = 1; c <= 6; ++c) grid.SetColumnWidth(c, 10 * c);
    for (int r = 1; r <= 4; ++r) grid.SetRowHeight(r, 5 * r);
    grid.HideColumns(2, 2);
  }
  ReportGrid grid = testing::A4Grid();
};

TEST_F(BlockGeometryTest, EdgesAddUpTheVisibleWidthsAndHeights) {
  const BlockGeometry block = MeasureBlock(grid, {3, 4}, {2, 3}, 0);
  EXPECT_EQ(block.xs, (std::vector<double>{0, 30, 70}));
  EXPECT_EQ(block.ys, (std::vector<double>{0, 10, 25}));
  EXPECT_EQ(block.CellRect(1, 1), QRectF(30, 10, 40, 15));
}

TEST_F(BlockGeometryTest, AMergedCellStartingBeforeTheBlockReachesBackOverVisibleColumnsOnly) {
  grid.MergeCells(1, 1, 4, 1);
  const BlockGeometry block = MeasureBlock(grid, {3, 4, 5}, {1, 2}, 0);
  ASSERT_EQ(block.merged.size(), 1u);
  // Column 1 (10) lies before the block, column 2 is hidden; columns 3 and 4 are on it.
  EXPECT_EQ(block.merged[0].rect, QRectF(-10, 0, 80, 5));
}

TEST_F(BlockGeometryTest, PastTheBlocksRightEdgeAMergedCellReachesOnlyAsFarAsItsTextMayRun) {
  grid.MergeCells(3, 1, 6, 1);
  const BlockGeometry block = MeasureBlock(grid, {3, 4}, {1}, 15);
  ASSERT_EQ(block.merged.size(), 1u);
  EXPECT_EQ(block.merged[0].rect, QRectF(0, 0, 85, 5));
  EXPECT_TRUE(MeasureBlock(grid, {1}, {1}, 0).merged.empty());  // not on that block
}

TEST_F(BlockGeometryTest, CellsAreDrawnMergedFirstThenRowByRowLeavingOutWhatDrawsNothing) {
  grid.MergeCells(3, 1, 4, 2);
  grid.SetCellText(3, 1, "merged");
  grid.SetCellText(4, 2, "covered");  // under the merged cell: never drawn
  grid.SetCellText(5, 2, "text");
  grid.DrawCellBorders(3, 3, 4, 3, BorderStyle::Thin);
  grid.SetCellAttribute(5, 3, CellAttribute::RuleUnder);
  const BlockGeometry block = MeasureBlock(grid, {3, 4, 5}, {1, 2, 3}, 0);
  const std::vector<PlacedCell> cells = PlaceCells(grid, block);
  struct Expected {
    int column, row;
    QRectF rect;
    bool merged;
  };
  const Expected expected[] = {{3, 1, QRectF(0, 0, 70, 15), true},
                               {5, 2, QRectF(70, 5, 50, 10), false},
                               {3, 3, QRectF(0, 15, 30, 15), false},
                               {4, 3, QRectF(30, 15, 40, 15), false},
                               {5, 3, QRectF(70, 15, 50, 15), false}};
  ASSERT_EQ(cells.size(), std::size(expected));
  for (size_t i = 0; i < cells.size(); ++i) {
    EXPECT_EQ(cells[i].cell, grid.CellAt(expected[i].column, expected[i].row)) << i;
    EXPECT_EQ(cells[i].rect, expected[i].rect) << i;
    EXPECT_EQ(cells[i].merged, expected[i].merged) << i;
  }
}

TEST_F(BlockGeometryTest, BordersGatherPerPenInTheOrderThePensAppearAndRulesRunUnderTheirCells) {
  grid.DrawCellBorders(3, 1, 3, 1, BorderStyle::Thick);
  grid.DrawCellBorders(4, 1, 4, 1, BorderStyle::Thin, Qt::red);
  grid.DrawCellBorders(5, 1, 5, 1, BorderStyle::Thick);
  grid.SetCellAttribute(4, 2, CellAttribute::RuleUnder);
  const BlockGeometry block = MeasureBlock(grid, {3, 4, 5}, {1, 2}, 0);
  const CellLines lines = CollectCellLines(PlaceCells(grid, block));
  ASSERT_EQ(lines.borders.size(), 2u);
  EXPECT_EQ(lines.borders[0].style, BorderStyle::Thick);
  EXPECT_EQ(lines.borders[0].lines.size(), 8u);  // columns 3 and 5
  EXPECT_EQ(lines.borders[1].colour, QColor(Qt::red).rgb());
  EXPECT_EQ(lines.borders[1].lines.size(), 4u);
  EXPECT_EQ(lines.rules, (std::vector<QLineF>{QLineF(30, 15, 70, 15)}));
}

// Each edge of a table is drawn once, as a whole line across or down it: neighbours share their
// edges, and a cell without borders leaves a gap.
TEST_F(BlockGeometryTest, BordersOfNeighboursAreDrawnAsWholeLines) {
  grid.DrawCellBorders(3, 1, 4, 1, BorderStyle::Thin);
  grid.DrawCellBorders(3, 2, 5, 2, BorderStyle::Thin);
  const BlockGeometry block = MeasureBlock(grid, {3, 4, 5}, {1, 2}, 0);
  const CellLines lines = CollectCellLines(PlaceCells(grid, block));
  ASSERT_EQ(lines.borders.size(), 1u);
  const auto key = [](const QLineF& l) {
    return std::tuple(std::min(l.x1(), l.x2()), std::min(l.y1(), l.y2()), std::max(l.x1(), l.x2()),
                      std::max(l.y1(), l.y2()));
  };
  std::vector<std::tuple<double, double, double, double>> drawn;
  for (const QLineF& l : lines.borders[0].lines) drawn.push_back(key(l));
  std::sort(drawn.begin(), drawn.end());
  // Columns 3, 4, 5 are 30, 40 and 50 wide, rows 1 and 2 are 5 and 10 high.
  const std::vector<std::tuple<double, double, double, double>> expected{
      {0, 0, 0, 15},   {0, 0, 70, 0},  {0, 5, 120, 5},   {0, 15, 120, 15},
      {30, 0, 30, 15}, {70, 0, 70, 15}, {120, 5, 120, 15}};
  EXPECT_EQ(drawn, expected);
}

TEST_F(BlockGeometryTest, NoScreenGridLineCrossesAMergedCell) {
  grid.MergeCells(1, 1, 4, 1);  // starts before the block: no left edge on it
  const BlockGeometry block = MeasureBlock(grid, {3, 4, 5}, {1, 2}, 0);
  const std::vector<QLineF> lines = ScreenGridLines(grid, block);
  const auto verticalAt = [&](double x, double y) {
    return std::any_of(lines.begin(), lines.end(), [&](const QLineF& l) {
      return l.x1() == x && l.x2() == x && std::min(l.y1(), l.y2()) <= y &&
             std::max(l.y1(), l.y2()) >= y;
    });
  };
  EXPECT_FALSE(verticalAt(0, 2));   // the merged cell's left edge lies off the block
  EXPECT_FALSE(verticalAt(30, 2));  // between columns 3 and 4, inside the merged cell
  EXPECT_TRUE(verticalAt(70, 2));   // its right edge
  EXPECT_TRUE(verticalAt(0, 7));    // the cells below it have their own lines
  EXPECT_TRUE(verticalAt(30, 7));
  EXPECT_TRUE(verticalAt(120, 7));
}

}  // namespace
}  // namespace sumwick
