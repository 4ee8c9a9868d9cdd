#include "block_geometry.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace sumwick
