/*
 * Tests ReportGrid's cell store through resizing, row insertion, merging and reads and writes
 * outside the grid, and its page setup as one value taken whole by another grid. Paper sizes are
 * checked in units of 96 to the inch, and FitColumnWidth and FitRowHeight against text, font size
 * and line count. The cell font's family list is checked against the installed families and the
 * faces they choose. Pagination splits the printed columns and rows into bands of what fits the
 * page at the print scale, numbering the pages down a column band before moving across.
 */
#include <QFontDatabase>
#include <QGlyphRun>
#include <QPageSize>
#include <QRawFont>
#include <QTextLayout>

#include "grid_geometry.h"
#include "report_grid.h"
#include "worksheet_test_support.h"

namespace sumwick {
namespace {

using testing::A4Grid;

TEST(ReportGrid, CountsInsertAndMerge) {
  ReportGrid grid = A4Grid();
  grid.SetColumnCount(60);
  grid.SetRowCount(101);
  EXPECT_EQ(grid.GetColumnCount(), 60);
  EXPECT_EQ(grid.GetRowCount(), 101);
  grid.SetCellText(3, 1, "a");
  grid.SetRowHeight(1, 33);
  grid.HideRows(2, 2);
  // Inserting one row at 1 moves row 1's text and height and row 2's hidden state down one row;
  // the new row 1 is empty and shown.
  grid.InsertRows(1, 1);
  EXPECT_EQ(grid.GetRowCount(), 102);
  EXPECT_EQ(grid.CellText(3, 2), "a");
  EXPECT_EQ(grid.CellText(3, 1), "");
  EXPECT_EQ(grid.RowHeight(2), 33);
  EXPECT_TRUE(grid.IsRowHidden(3));
  EXPECT_FALSE(grid.IsRowHidden(1));
  // A merge across row 1: the anchor cell 1,1 is not covered, every other cell of the range is.
  grid.MergeCells(1, 1, 60, 1);
  ASSERT_EQ(grid.MergedRanges().size(), 1u);
  EXPECT_NE(grid.MergeAnchoredAt(1, 1), nullptr);
  EXPECT_TRUE(grid.IsCoveredByMerge(60, 1));
  EXPECT_FALSE(grid.IsCoveredByMerge(1, 1));
  // Growing keeps texts where they are.
  grid.SetColumnCount(80);
  EXPECT_EQ(grid.CellText(3, 2), "a");
  EXPECT_EQ(grid.GetColumnWidth(80), ReportGrid::kDefaultColumnWidth);
}

TEST(ReportGrid, InsertingManyRowsAndShrinkingKeepCellsInPlace) {
  ReportGrid grid = A4Grid();
  grid.SetColumnCount(3);
  grid.SetRowCount(2);
  for (int c = 1; c <= 3; ++c)
    for (int r = 1; r <= 2; ++r) {
      grid.SetCellText(c, r, QStringLiteral("%1,%2").arg(c).arg(r));
      grid.SetCellAlignment(c, r, c == r ? Qt::AlignRight : Qt::AlignBottom);
    }
  grid.SetRowHeight(2, 30);
  // Rows 2 to 21 are new and empty with the default height; the old row 2 is now row 22 with its
  // text, alignment and height of 30.
  grid.InsertRows(2, 20);  // more than the spare room: the store grows
  EXPECT_EQ(grid.GetRowCount(), 22);
  for (int c = 1; c <= 3; ++c) {
    EXPECT_EQ(grid.CellText(c, 1), QStringLiteral("%1,1").arg(c));
    EXPECT_EQ(grid.CellText(c, 22), QStringLiteral("%1,2").arg(c));
    EXPECT_EQ(grid.CellAt(c, 22)->Alignment(), c == 2 ? Qt::AlignRight : Qt::AlignBottom);
    for (int r = 2; r <= 21; ++r) ASSERT_FALSE(grid.CellAt(c, r)->HasText());
  }
  EXPECT_EQ(grid.RowHeight(22), 30);
  EXPECT_EQ(grid.RowHeight(2), ReportGrid::kDefaultRowHeight);
  // Shrinking to one row drops rows 2 on, so growing back to five gives empty rows, not the old
  // texts.
  grid.SetRowCount(1);
  grid.SetRowCount(5);
  EXPECT_EQ(grid.CellText(2, 1), "2,1");
  for (int r = 2; r <= 5; ++r) EXPECT_EQ(grid.CellText(2, r), "");
  grid.SetCellText(2, 1, "");
  EXPECT_FALSE(grid.CellAt(2, 1)->HasText());
  grid.SetCellText(2, 1, "again");
  EXPECT_EQ(grid.CellText(2, 1), "again");
  // A cell is held to 16 bytes.
  EXPECT_EQ(sizeof(ReportGrid::Cell), 16u);
}

// Writes outside the grid are dropped; reads give an empty text, a width of 0 or a null cell.
// Column 0 is outside, as columns count from 1.
TEST(ReportGrid, OutsideTheGridNothingHappensAndReadsGiveZero) {
  ReportGrid grid = A4Grid();
  grid.SetColumnCount(2);
  grid.SetRowCount(2);
  grid.SetCellText(3, 1, "x");
  grid.SetColumnWidth(9, 50);
  EXPECT_EQ(grid.CellText(3, 1), "");
  EXPECT_EQ(grid.GetColumnWidth(9), 0);
  EXPECT_EQ(grid.CellAt(0, 1), nullptr);
}

TEST(ReportGrid, PrintSettings) {
  ReportGrid grid = A4Grid();
  // A scale of 0 is not taken: the scale stays 1.
  grid.SetPrintScale(0.0);  // ignored
  EXPECT_DOUBLE_EQ(grid.Page().scale, 1.0);
  grid.SetPrintScale(0.7);
  EXPECT_DOUBLE_EQ(grid.Page().scale, 0.7);
  grid.SetPrintOrientation(QPageLayout::Landscape);
  EXPECT_TRUE(grid.Page().landscape);
  EXPECT_GT(grid.PageSize().width(), grid.PageSize().height());
  grid.SetPrintMargins(1, 2, 3, 4);
  EXPECT_EQ(grid.Page().margins, (ReportGrid::Margins{1, 2, 3, 4}));
  grid.SetPrintCopies(3);
  EXPECT_EQ(grid.Page().copies, 3);
  grid.SetSheetName("2019119_1459");
  EXPECT_EQ(grid.Page().documentName, "2019119_1459");
  // A4, 210 x 297 mm, at 96 units an inch: 793.7 x 1122.5 units.
  EXPECT_NEAR(A4PaperSizeUnits().width(), 793.7, 0.1);
  EXPECT_NEAR(A4PaperSizeUnits().height(), 1122.5, 0.1);
}

// The page setup travels as one value: what a grid gives is what another takes, whatever the
// cells; the setters' rules hold for a value taken whole.
TEST(ReportGrid, PageSetupIsOneValue) {
  ReportGrid grid = A4Grid();
  EXPECT_EQ(grid.Page(), PageSetup{});
  grid.SetPrintOrientation(QPageLayout::Landscape);
  grid.SetPrintMargins(10, 20, 30, 40);
  grid.SetPrintScale(0.8);
  grid.SetPrintOption(PrintOption::GridLines, true);
  grid.SetPrintCopies(2);
  grid.SetSheetName("2019119_1459");
  grid.SetPageFooter(QStringLiteral("编号：ABC"));

  ReportGrid other = A4Grid();
  other.SetColumnCount(1);
  other.SetRowCount(1);
  other.SetCellText(1, 1, "1+1=");
  // Taking the page setup changes nothing of the cells.
  other.SetPage(grid.Page());
  EXPECT_EQ(other.Page(), grid.Page());
  EXPECT_EQ(other.PageSize(), grid.PageSize());
  EXPECT_TRUE(other.PrintOptionOn(PrintOption::GridLines));
  EXPECT_EQ(other.CellText(1, 1), "1+1=");

  PageSetup odd = grid.Page();
  // A scale of 0 keeps the scale the grid had, 0.8, and negative margins become 0.
  odd.scale = 0;
  odd.margins = PageMargins{-5, 7, -1, 0};
  other.SetPage(odd);
  EXPECT_DOUBLE_EQ(other.Page().scale, 0.8);
  EXPECT_EQ(other.Page().margins, (PageMargins{0, 7, 0, 0}));
}

TEST(ReportGrid, PaperSizesInUnitsArePortrait) {
  struct Row { QPageSize size; double width, height; };
  for (const Row& r : {Row{QPageSize(QPageSize::A4), 793.70, 1122.52},
                       Row{QPageSize(QPageSize::A5), 559.37, 793.70},
                       Row{QPageSize(QPageSize::Letter), 816.0, 1056.0},
                       Row{QPageSize(QSizeF(150, 100), QPageSize::Millimeter), 377.95, 566.93}}) {
    const QSizeF units = PaperSizeUnits(r.size);
    EXPECT_NEAR(units.width(), r.width, 0.01) << r.size.name().toStdString();
    EXPECT_NEAR(units.height(), r.height, 0.01) << r.size.name().toStdString();
    EXPECT_EQ(ReportGrid(units).PaperSize(), units);
  }
}

TEST(Geometry, FitWidthGrowsWithTextAndEmptyColumnsKeepTheirWidth) {
  ReportGrid grid = A4Grid();
  grid.SetColumnCount(3);
  grid.SetRowCount(3);
  grid.SetColumnWidth(3, 40);
  grid.SetCellText(1, 1, "12+7×3-5=");
  grid.SetCellText(2, 1, "1");
  EXPECT_GT(FitColumnWidth(grid, 1), FitColumnWidth(grid, 2));
  // A column without text keeps the width it was given.
  EXPECT_EQ(FitColumnWidth(grid, 3), 40);
  const double regular = FitColumnWidth(grid, 1);
  grid.SetCellFontSize(1, 1, 20);
  // Font size 20 against the default: the text's width, less its padding, grows by at least 1.8
  // times.
  EXPECT_GT(FitColumnWidth(grid, 1), 1.8 * regular - 2 * kCellPaddingX);
  // Three lines need about three times one line.
  grid.SetCellText(2, 2, "10\r\n↙ ↘\r\n3   (    )");
  grid.SetCellText(2, 3, "1");
  // Three lines split by "\r\n" need, less padding, about three times the height of one line, to
  // within 3 units.
  EXPECT_NEAR(FitRowHeight(grid, 2) - 2 * kCellPaddingY, 3 * (FitRowHeight(grid, 3) - 2 * kCellPaddingY), 3.0);
}

// The face of every run of glyphs of `text` in `font`, with the run's glyph count.
QStringList FacesOf(const QFont& font, const QString& text) {
  // Lays the text out in one line and lists each glyph run as "family/style count".
  QTextLayout layout(text, font);
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();
  QStringList faces;
  for (const QGlyphRun& run : layout.glyphRuns())
    faces << run.rawFont().familyName() + u'/' + run.rawFont().styleName() + u' ' +
                 QString::number(run.glyphIndexes().size());
  return faces;
}

// The preview's fonts carry only the families this computer has; they choose the same face for
// every character as the cells' whole list does, rare characters that fall back included.
TEST(Geometry, InstalledFamiliesChooseTheFacesOfTheWholeFamilyList) {
  for (const QString& family : CellFontFamilies())
    EXPECT_TRUE(QFontDatabase::hasFamily(family)) << family.toStdString();
  const ReportGrid grid = A4Grid();
  for (const bool bold : {false, true}) {
    ReportGrid::Cell cell;
    cell.fontSize = 14;
    cell.bold = bold;
    const QFont whole = CellFont(grid, &cell);
    // The cells' font given the family list as its families, to compare with CellFont's own font.
    QFont font = whole;
    font.setFamilies(CellFontFamilies());
    // "☃" is not in WenQuanYi Micro Hei: the list's next family draws it, not the system's
    // fallback, where both are installed.
    for (const QString& text :
         {QStringLiteral("题目数：100 姓名：学生12 12+7×3-5=÷−√"),
          QStringLiteral("答案页 1 / 40 编号：C0000001 ½ ① Ω ㊣ 龘 𠀀 é ☃")}) {
      SCOPED_TRACE(text.toStdString());
      EXPECT_EQ(FacesOf(font, text), FacesOf(whole, text));
    }
  }
}

TEST(Geometry, MergedHeaderDoesNotWidenColumnOneButReachesIntoThePrintRange) {
  ReportGrid grid = A4Grid();
  grid.SetColumnCount(5);
  grid.SetRowCount(3);
  grid.SetCellText(
      1, 1, QStringLiteral("题目数：20 姓名：         年级：   班级：   用时：   得分：   日期："));
  grid.MergeCells(1, 1, 5, 1);
  grid.SetCellText(1, 2, "1");
  const double before = grid.GetColumnWidth(1);
  // The merged header's long text leaves column 1 exactly as wide as "1" plus padding, rounded up.
  EXPECT_EQ(FitColumnWidth(grid, 1), std::ceil(TextSizeUnits(CellFont(grid, grid.CellAt(1, 2)), "1").width() + 2 * kCellPaddingX));
  (void)before;
  grid.HideColumns(2, 5);
  const PrintRange range = ComputePrintRange(grid);
  EXPECT_EQ(range.columns, std::vector<int>{1});
  EXPECT_EQ(range.rows, (std::vector<int>{1, 2}));
  // Column 1 is all that prints, yet the range reaches over 200 units past its right edge for the
  // header's text.
  EXPECT_GT(range.overflowRight, 200);  // the header prints in full
}

// A sheet of 10 columns 100 wide and 50 rows 20 high, every cell bordered, on A4 (793.7 x 1122.5)
// with margins 50: the page holds 693.7 x 1022.5 units at scale 1.
ReportGrid BlockSheet() {
  ReportGrid grid = A4Grid();
  // Two spare columns and five spare rows stay empty, so the print range stops at the bordered 10
  // x 50.
  grid.SetColumnCount(12);
  grid.SetRowCount(55);
  for (int c = 1; c <= 12; ++c) grid.SetColumnWidth(c, 100);
  for (int r = 1; r <= 55; ++r) grid.SetRowHeight(r, 20);
  grid.DrawCellBorders(1, 1, 10, 50, BorderStyle::Thin);
  grid.SetPrintMargins(50, 50, 50, 50);
  return grid;
}

struct PageCase {
  bool landscape;
  friend void PrintTo(const PageCase& c, std::ostream* os) {
    *os << (c.landscape ? "landscape" : "portrait") << " at " << c.scale;
  }
  double scale;
  int columnBands, rowBands;
};

class PageCountTable : public ::testing::TestWithParam<PageCase> {};

TEST_P(PageCountTable, PagesAgainstScaleAndOrientation) {
  const PageCase& c = GetParam();
  ReportGrid grid = BlockSheet();
  grid.SetPrintOrientation(c.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
  grid.SetPrintScale(c.scale);
  const Pagination pagination = Paginate(grid);
  EXPECT_EQ(pagination.columnBands.size(), static_cast<size_t>(c.columnBands));
  EXPECT_EQ(pagination.rowBands.size(), static_cast<size_t>(c.rowBands));
  // Each column band is printed against each row band, so the pages are their product.
  EXPECT_EQ(grid.GetPrintPageCount(), c.columnBands * c.rowBands);
}

// At scale s the page holds 693.7 / s x 1022.5 / s: portrait at 2.0 is 346.8 wide, 3 columns of
// 100 a band, 4 bands for 10, and 511.2 high, 25 rows of 20, 2 bands for 50.
INSTANTIATE_TEST_SUITE_P(
    BlockSheet, PageCountTable,
    ::testing::Values(PageCase{false, 1.0, 2, 1},   // 6 + 4 columns, 50 rows in 1022.5
                      PageCase{true, 1.0, 1, 2},    // 10 columns in 1022.5, 34 + 16 rows
                      PageCase{false, 0.5, 1, 1},   // 1387 x 2045: all on one page
                      PageCase{true, 0.5, 1, 1},
                      PageCase{false, 2.0, 4, 2},   // 346.8 x 511.2: 3 columns, 25 rows a page
                      PageCase{true, 2.0, 2, 3},    // 511.2 x 346.8: 5 columns, 17 rows a page
                      PageCase{false, 0.1, 1, 1}));

TEST(Pagination, OnlyWhatPrintsCounts) {
  ReportGrid grid = BlockSheet();
  grid.SetPrintScale(1.0);
  // Columns 11 and 12 and rows 51 to 55 are empty: they print nothing and make no page.
  EXPECT_EQ(ComputePrintRange(grid).columns.size(), 10u);
  EXPECT_EQ(ComputePrintRange(grid).rows.size(), 50u);
  // Hidden columns do not print.
  grid.HideColumns(5, 10);
  // Columns 1 to 4 are 400 wide and 50 rows 1000 high: both fit 693.7 x 1022.5, one page.
  EXPECT_EQ(grid.GetPrintPageCount(), 1);
  // An empty sheet prints nothing.
  EXPECT_EQ(A4Grid().GetPrintPageCount(), 0);
}

TEST(Pagination, PagesRunDownThenAcross) {
  ReportGrid grid = BlockSheet();
  grid.SetPrintScale(2.0);
  const Pagination p = Paginate(grid);
  ASSERT_EQ(p.PageCount(), 8);
  EXPECT_EQ(p.PageColumns(0), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(p.PageRows(0).front(), 1);
  // Page 1 is the same column band, lower rows: pages run down before across.
  EXPECT_EQ(p.PageColumns(1), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(p.PageRows(1).front(), 26);
  EXPECT_EQ(p.PageColumns(2), (std::vector<int>{4, 5, 6}));
  // Four column bands of two pages each: pages 6 and 7 are in the last, page 5 in the third.
  EXPECT_TRUE(p.IsLastColumnBand(7));
  EXPECT_FALSE(p.IsLastColumnBand(5));
}

TEST(Pagination, TooWideColumnGetsAPageOfItsOwn) {
  // The 900-wide column cannot share a band and takes one alone.
  EXPECT_EQ(SplitIntoBands({1, 2, 3}, {50, 900, 50}, 100),
            (std::vector<std::vector<int>>{{1}, {2}, {3}}));
  // 50 + 50 fills the room of 100 exactly and fits; a third 50 starts a new band.
  EXPECT_EQ(SplitIntoBands({1, 2, 3}, {50, 50, 50}, 100),
            (std::vector<std::vector<int>>{{1, 2}, {3}}));
}

}  // namespace
}  // namespace sumwick
