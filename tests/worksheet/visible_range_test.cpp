#include "visible_range.h"

#include <gtest/gtest.h>

#include "grid_geometry.h"
#include "worksheet_test_support.h"

namespace sumwick {
namespace {

// A sheet of five columns 10, 20, 30, 40 and 50 wide, the second hidden, and five rows of 10, the
// fourth hidden: the printed columns 1, 3, 4, 5 have their left edges at 0, 10, 40 and 80 and
// end at 130.
class VisibleRangeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    grid.SetColumnCount(5);
    grid.SetRowCount(5);
    for (int c = 1; c <= 5; ++c) grid.SetColumnWidth(c, 10 * c);
    for (int r = 1; r <= 5; ++r) grid.SetRowHeight(r, 10);
    grid.HideColumns(2, 2);
    grid.HideRows(4, 4);
    grid.DrawCellBorders(1, 2, 5, 5, BorderStyle::Thin);
  }
  // A header across the first three columns whose text runs on past the last column.
  double AddLongHeader() {
    grid.MergeCells(1, 1, 3, 1);
    grid.SetCellText(1, 1, QString(40, u'8'));
    return ComputePrintRange(grid).overflowRight;
  }
  ReportGrid grid = testing::A4Grid();
};

TEST_F(VisibleRangeTest, ColumnsThatMeetTheWindowFromTheFirstOnesLeftEdge) {
  struct Case {
    double left, width;
    std::vector<int> columns;
    double originX, overflowRight;
  };
  const Case cases[] = {
      {0, 5, {1}, 0, 120},
      {15, 30, {3, 4}, 10, 50},      // the hidden column is skipped
      {40, 40, {4}, 40, 50},         // edges that only touch the window do not meet it
      {39.5, 41, {3, 4, 5}, 10, 0},  // nor half a unit in
      {100, 500, {5}, 80, 0},
      {130, 10, {}, 0, 0},  // right of the sheet, where nothing runs on
  };
  for (const Case& c : cases) {
    const VisibleBlock block = VisibleBlockIn(grid, QRectF(c.left, 0, c.width, 100));
    EXPECT_EQ(block.columns, c.columns) << c.left;
    EXPECT_EQ(block.origin.x(), c.originX) << c.left;
    if (!c.columns.empty()) {
      EXPECT_EQ(block.overflowRight, c.overflowRight) << c.left;
    }
  }
}

TEST_F(VisibleRangeTest, RowsThatMeetTheWindowSkipTheHiddenOnes) {
  VisibleBlock block = VisibleBlockIn(grid, QRectF(0, 15, 10, 5));
  EXPECT_EQ(block.rows, (std::vector<int>{2}));  // row 3 begins where the window ends
  EXPECT_EQ(block.origin.y(), 10);
  block = VisibleBlockIn(grid, QRectF(0, 25, 10, 10));
  EXPECT_EQ(block.rows, (std::vector<int>{3, 5}));
  EXPECT_EQ(block.origin.y(), 20);
  EXPECT_TRUE(VisibleBlockIn(grid, QRectF(0, 40, 10, 10)).rows.empty());
}

TEST_F(VisibleRangeTest, TheHeadersOverflowKeepsTheLastColumnInView) {
  const double overflow = AddLongHeader();
  ASSERT_GT(overflow, 20);
  const VisibleBlock block = VisibleBlockIn(grid, QRectF(135, 0, 100, 100));
  EXPECT_EQ(block.columns, (std::vector<int>{5}));
  EXPECT_EQ(block.origin.x(), 80);
  EXPECT_EQ(block.overflowRight, overflow);
  EXPECT_EQ(VisibleBlockIn(grid, QRectF(15, 0, 10, 10)).overflowRight, 90 + overflow);
  EXPECT_TRUE(VisibleBlockIn(grid, QRectF(130 + overflow, 0, 100, 100)).columns.empty());
}

TEST_F(VisibleRangeTest, PrintedSizeIsTheVisibleRangeAndTheHeadersOverflow) {
  EXPECT_EQ(PrintedSize(grid), QSizeF(130, 40));
  const double overflow = AddLongHeader();
  EXPECT_EQ(PrintedSize(grid), QSizeF(130 + overflow, 40));
}

}  // namespace
}  // namespace sumwick
