/*
 * Tests how worksheets are laid out on a ReportGrid and how each style procedure changes that
 * model. Parameterised tables check the columns and rows that LayOutArithmeticWorksheet and
 * LayOutSplitWorksheet choose for serials, prompts, blanks, the separator and the answer block.
 * The "Mends" tests cover grid growth, the event loop, the fit-to-page scale search, pagination
 * and bad input. StyleTest lays out 40 questions once and then calls each Apply procedure on that
 * model. OpeningRowHeights and the split tests check the state BuildWorksheet leaves. Geometry
 * holds row numbers from before the header; once WriteWorksheetHeader runs, grid rows are one
 * higher.
 */
#include <QCoreApplication>
#include <QMetaObject>

#include <numeric>

#include "grid_geometry.h"
#include "worksheet_document.h"
#include "worksheet_header.h"
#include "worksheet_layout.h"
#include "worksheet_test_support.h"

namespace sumwick {
namespace {

using testing::A4Grid;
using testing::ArithmeticList;
using testing::SplitList;

// Builds an inclusive arithmetic range: Seq(1, 28, 3) gives 1, 4, …, 28, ten values. It is empty
// when first > last.
std::vector<int> Seq(int first, int last, int step = 1) {
  std::vector<int> v;
  for (int i = first; i <= last; i += step) v.push_back(i);
  return v;
}

// ---- Geometry tables of the layout's cases (row numbers before the header) ----

struct GeometryCase {
  // Lets gtest print the case name instead of the struct's raw bytes when a parameterised case
  // fails.
  friend void PrintTo(const GeometryCase& c, std::ostream* os) { *os << c.name; }
  const char* name;
  int count;
  int perColumn;
  bool split;
  // Each vector has one entry per question group (three columns each), except questionRows, which
  // lists the question rows of the first group.
  std::vector<int> serialColumns, questionColumns, blankColumns, questionRows, answerColumns;
  int separatorColumn;
  int lastRow;
};

class GeometryTable : public ::testing::TestWithParam<GeometryCase> {};

TEST_P(GeometryTable, PlacesColumnsAndRowsOfEachCase) {
  const GeometryCase& c = GetParam();
  ReportGrid grid = A4Grid();
  grid.SetRowCount(101);
  grid.SetColumnCount(60);
  WorksheetGeometry geometry;
  const QuestionList list = c.split ? SplitList(c.count) : ArithmeticList(c.count);
  WorksheetStyle style;
  if (c.split) {
    style.hideAnswers = true;
    style.alignCenter = true;
    LayOutSplitWorksheet(grid, geometry, list, c.perColumn, style);
  } else {
    LayOutArithmeticWorksheet(grid, geometry, list, c.perColumn, style);
  }
  EXPECT_EQ(geometry.serialColumns, c.serialColumns);
  EXPECT_EQ(geometry.questionColumns, c.questionColumns);
  EXPECT_EQ(geometry.blankColumns, c.blankColumns);
  EXPECT_EQ(geometry.questionRows, c.questionRows);
  EXPECT_EQ(geometry.answerColumns, c.answerColumns);
  EXPECT_EQ(geometry.separatorColumn, c.separatorColumn);
  EXPECT_EQ(geometry.lastRow, c.lastRow);

  // Every question in its place: question k*a + r in row r of group k.
  for (int i = 1; i <= c.count; ++i) {
    // Worked example for 20 at 15: question 16 gives k = 1 and r = 1, so its serial is in column
    // 4, its prompt in 5, its blank in 6 and its answer in column answerColumns.front() + 1 = 9.
    const int k = (i - 1) / c.perColumn, r = (i - 1) % c.perColumn + 1;
    EXPECT_EQ(grid.CellText(3 * k + 1, r), QString::number(i)) << "serial " << i;
    EXPECT_EQ(grid.CellText(3 * k + 2, r), list.At(i).prompt) << "prompt " << i;
    EXPECT_EQ(grid.CellText(3 * k + 3, r), QString()) << "blank " << i;
    EXPECT_EQ(grid.CellText(c.answerColumns.front() + k, r), list.At(i).answer) << "answer " << i;
    // Serial cells of a split worksheet carry no attribute; arithmetic serials are marked
    // SerialNumber.
    EXPECT_EQ(grid.CellAt(3 * k + 1, r)->attribute,
              c.split ? CellAttribute::None : CellAttribute::SerialNumber);
  }
  // Hidden: right of the answer block up to C - 1, below the last row up to R - 1.
  const int b = c.answerColumns.back();
  for (int col = 1; col <= grid.GetColumnCount(); ++col) {
    const bool answerBlock = col >= c.separatorColumn && col <= b;
    const bool tail = col > b && col < grid.GetColumnCount();
    EXPECT_EQ(grid.IsColumnHidden(col), tail || (c.split && answerBlock)) << "column " << col;
  }
  // Rows after lastRow are hidden, except the grid's final row, which stays visible just like its
  // final column.
  for (int row = 1; row <= grid.GetRowCount(); ++row) {
    EXPECT_EQ(grid.IsRowHidden(row), row > c.lastRow && row < grid.GetRowCount()) << "row " << row;
  }
}

// With n = ceil(count / perColumn) groups, the groups fill columns 1 to 3n, the separator sits at
// 3n + 1 and the answers at 3n + 2 to 4n + 1. For example, 100 at 10 gives 10 groups, separator 31
// and answers 32 to 41. questionRows run to min(count, perColumn), which is why 7 at 10 has 7
// rows.
INSTANTIATE_TEST_SUITE_P(
    Worksheets, GeometryTable,
    ::testing::Values(
        GeometryCase{"7at10", 7, 10, false, {1}, {2}, {3}, Seq(1, 7), {5}, 4, 7},
        GeometryCase{"20at15", 20, 15, false, {1, 4}, {2, 5}, {3, 6}, Seq(1, 15), {8, 9}, 7, 15},
        GeometryCase{"40at10", 40, 10, false, {1, 4, 7, 10}, {2, 5, 8, 11}, {3, 6, 9, 12},
                     Seq(1, 10), {14, 15, 16, 17}, 13, 10},
        GeometryCase{"100at10", 100, 10, false, Seq(1, 28, 3), Seq(2, 29, 3), Seq(3, 30, 3),
                     Seq(1, 10), Seq(32, 41), 31, 10},
        GeometryCase{"split10at10", 10, 10, true, {1}, {2}, {3}, Seq(1, 10), {5}, 4, 10},
        // One a column: every question starts a group and ends it.
        GeometryCase{"3at1", 3, 1, false, {1, 4, 7}, {2, 5, 8}, {3, 6, 9}, {1}, {11, 12, 13}, 10, 1}),
    [](const ::testing::TestParamInfo<GeometryCase>& info) { return std::string(info.param.name); });

// Question 20 is row 5 of the second group: its prompt is in column 5 and its answer in column 9.
// Row 6 of column 9 is empty because that group holds only five questions.
TEST(ArithmeticLayout, TwentyAtFifteenPutsQuestionSixteenAtTheTopOfTheSecondGroup) {
  ReportGrid grid = A4Grid();
  WorksheetGeometry geometry;
  const QuestionList list = ArithmeticList(20);
  LayOutArithmeticWorksheet(grid, geometry, list, 15, WorksheetStyle{});
  EXPECT_EQ(grid.CellText(4, 1), "16");
  EXPECT_EQ(grid.CellText(5, 5), list.At(20).prompt);
  EXPECT_EQ(grid.CellText(8, 15), list.At(15).answer);
  EXPECT_EQ(grid.CellText(9, 5), list.At(20).answer);
  EXPECT_EQ(grid.CellText(9, 6), QString());
}

// Serials are QString::number of the question index, with no padding, prefix or attribute text.
TEST(ArithmeticLayout, SerialNumbersArePlainDecimals) {
  ReportGrid grid = A4Grid();
  WorksheetGeometry geometry;
  LayOutArithmeticWorksheet(grid, geometry, ArithmeticList(40), 10, WorksheetStyle{});
  for (int i = 1; i <= 40; ++i) {
    EXPECT_EQ(grid.CellText(3 * ((i - 1) / 10) + 1, (i - 1) % 10 + 1), QString::number(i));
  }
}

TEST(ArithmeticLayout, WidthsAreFittedButBlankAndSeparatorColumnsKeepTheirs) {
  ReportGrid grid = A4Grid();
  WorksheetGeometry geometry;
  // Here there is one group: blank column 3 and separator 4, with the answer in column 5.
  LayOutArithmeticWorksheet(grid, geometry, ArithmeticList(7), 10, WorksheetStyle{});
  // blank: the pupil's space keeps its width, room for the widest answer and 12 mm on paper at the
  // smallest scale the fit search takes (0.9)
  EXPECT_EQ(grid.GetColumnWidth(3), geometry.answerSpace);
  EXPECT_GE(geometry.answerSpace * 0.9, 12 * 96 / 25.4);
  EXPECT_EQ(grid.GetColumnWidth(4), 20);  // separator
  // The prompt column fits its widest prompt.
  EXPECT_EQ(grid.GetColumnWidth(2), FitColumnWidth(grid, 2));
  EXPECT_GT(grid.GetColumnWidth(2), 30);
  EXPECT_LT(grid.GetColumnWidth(2), 100);
  // Rows fit one line of the default font.
  EXPECT_GT(grid.RowHeight(1), 14);
  EXPECT_LT(grid.RowHeight(1), 40);
}

// ---- Mends ----

// Mend 1: nothing yields. An event queued before the layout has not run when the layout ends.
TEST(Mends, LayoutNeverProcessesPendingEvents) {
  // The lambda runs only when the event loop dispatches queued calls. If the layout, the header or
  // the scale search called processEvents, ran would already be true at the first check. qApp must
  // point at a live application object.
  bool ran = false;
  QMetaObject::invokeMethod(qApp, [&ran] { ran = true; }, Qt::QueuedConnection);
  ReportGrid grid = A4Grid();
  WorksheetGeometry geometry;
  WorksheetStyle style;
  LayOutArithmeticWorksheet(grid, geometry, ArithmeticList(1000), 10, style);
  WriteWorksheetHeader(grid, geometry, 1000, QDateTime(QDate(2020, 1, 5), QTime(9, 3, 7)));
  ChoosePrintScale(grid, style);
  EXPECT_FALSE(ran);
  QCoreApplication::processEvents();
  EXPECT_TRUE(ran);
}

// Mend 2: the grid grows; 1,000 questions at 10 a column need 401 columns; nothing is cut off and
// the borders cover the whole worksheet.
TEST(Mends, GridGrowsToTheWholeWorksheet) {
  // 1000 at 10 gives 100 groups in 300 columns, the separator at 301 and answers 302 to 401, so a
  // 60-column grid must grow to at least 402, keeping one column past the answer block. Question
  // 1000 has k = 99 and r = 10: serial 298, prompt 299, answer 302 + 99 = 401.
  ReportGrid grid = A4Grid();
  grid.SetRowCount(101);
  grid.SetColumnCount(60);
  WorksheetGeometry geometry;
  const QuestionList list = ArithmeticList(1000);
  LayOutArithmeticWorksheet(grid, geometry, list, 10, WorksheetStyle{});
  EXPECT_EQ(geometry.answerColumns.back(), 401);
  EXPECT_EQ(geometry.separatorColumn, 301);
  EXPECT_GE(grid.GetColumnCount(), 402);
  EXPECT_EQ(grid.CellText(298, 10), "1000");
  EXPECT_EQ(grid.CellText(299, 10), list.At(1000).prompt);
  EXPECT_EQ(grid.CellText(401, 10), list.At(1000).answer);
  // Every cell of the 401 by 10 worksheet block gets a thin border; column 402 and row 11, just
  // outside it, get none.
  for (int col = 1; col <= 401; ++col) {
    EXPECT_FALSE(grid.IsColumnHidden(col)) << col;
    for (int row = 1; row <= 10; ++row)
      ASSERT_EQ(grid.CellAt(col, row)->borderStyle, BorderStyle::Thin) << col << "," << row;
  }
  EXPECT_EQ(grid.CellAt(402, 1)->borderStyle, BorderStyle::None);
  EXPECT_EQ(grid.CellAt(1, 11)->borderStyle, BorderStyle::None);
  // Every column prints: the pagination covers columns 1 to 401.
  grid.SetPrintScale(1.0);
  const Pagination pagination = Paginate(grid);
  std::vector<int> printed;
  for (const auto& band : pagination.columnBands) printed.insert(printed.end(), band.begin(), band.end());
  EXPECT_EQ(printed, Seq(1, 401));
}

TEST(Mends, ManyRowsPerColumnGrowTheRows) {
  ReportGrid grid = A4Grid();
  grid.SetRowCount(101);
  grid.SetColumnCount(60);
  WorksheetGeometry geometry;
  // 150 questions in a single column exceed the initial 101 rows, so the grid grows to at least
  // 151 and row 150 stays visible.
  const QuestionList list = ArithmeticList(150);
  LayOutArithmeticWorksheet(grid, geometry, list, 150, WorksheetStyle{});
  EXPECT_EQ(geometry.lastRow, 150);
  EXPECT_GE(grid.GetRowCount(), 151);
  EXPECT_EQ(grid.CellText(2, 150), list.At(150).prompt);
  EXPECT_FALSE(grid.IsRowHidden(150));
}

// Mend 3: the fit search tries 1.9 first and never sets 0.
TEST(Mends, FitSearchStartsAtOnePointNine) {
  // Seven questions fit one page at the search's first scale, so 1.9 is kept.
  ReportGrid grid = A4Grid();
  WorksheetGeometry geometry;
  WorksheetStyle style;
  LayOutArithmeticWorksheet(grid, geometry, ArithmeticList(7), 10, style);
  WriteWorksheetHeader(grid, geometry, 7, QDateTime(QDate(2020, 1, 5), QTime(9, 3, 7)));
  ChoosePrintScale(grid, style);
  EXPECT_DOUBLE_EQ(grid.Page().scale, 1.9);
  EXPECT_EQ(grid.GetPrintPageCount(), 1);
}

// 100 at 25 does not fit at 1.9. The chosen scale lies between 0.9 and 1.9, and chosen + 0.1 gives
// more than one page, so the search stopped at the first scale that fits while stepping down.
TEST(Mends, FitSearchStopsAtTheFirstScaleGivingOnePage) {
  ReportGrid grid = A4Grid();
  WorksheetGeometry geometry;
  WorksheetStyle style;
  LayOutArithmeticWorksheet(grid, geometry, ArithmeticList(100), 25, style);
  WriteWorksheetHeader(grid, geometry, 100, QDateTime(QDate(2020, 1, 5), QTime(9, 3, 7)));
  ChoosePrintScale(grid, style);
  const double chosen = grid.Page().scale;
  EXPECT_EQ(grid.GetPrintPageCount(), 1);
  EXPECT_LT(chosen, 1.9);
  EXPECT_GE(chosen, 0.9);
  grid.SetPrintScale(chosen + 0.1);  // the try before gave more than one page
  EXPECT_GT(grid.GetPrintPageCount(), 1);
}

// The fit search never goes below the scale at which the questions' text is 9 points on paper; a
// worksheet that does not fit one page there prints on as many pages as it needs, each page the
// whole width of a strip of columns with their answers, and no page cuts a question in two (its
// serial number, prompt and answer space stay together).
struct FitFloorCase {
  const char* name;
  int count;
  int perColumn;
  // Question font size in points; the search's lowest scale is 9 divided by this, so 10 points
  // allows 0.9 and 24 points allows 0.375.
  int fontSize;
  bool hideSerials;
};
void PrintTo(const FitFloorCase& c, std::ostream* os) { *os << c.name; }

class FitSearchFloor : public ::testing::TestWithParam<FitFloorCase> {};

TEST_P(FitSearchFloor, PrintsLegiblyOnSeveralPagesWithoutCuttingAQuestion) {
  const FitFloorCase& c = GetParam();
  ReportGrid grid = A4Grid();
  WorksheetGeometry geometry;
  WorksheetStyle style;
  style.fontSize = c.fontSize;
  style.hideSerials = c.hideSerials;
  ASSERT_TRUE(
      BuildWorksheet(grid, geometry,
                     Worksheet{ArithmeticList(c.count), c.perColumn, WorksheetKind::Arithmetic},
                     style, QDateTime(QDate(2020, 1, 5), QTime(9, 3, 7)))
          .ok());
  // The 1e-9 tolerance absorbs floating-point rounding in scale times size when the search stops
  // exactly at the floor.
  EXPECT_GE(grid.Page().scale * c.fontSize, 9.0 - 1e-9);
  const Pagination pagination = Paginate(grid);
  EXPECT_GT(pagination.PageCount(), 1);
  // A single column band means pages are split only by rows, so answers never land on pages apart
  // from their questions.
  EXPECT_EQ(pagination.columnBands.size(), 1u);  // never answers on a page of their own
  for (const std::vector<int>& band : pagination.columnBands) {
    // For each question's serial, prompt and blank columns, the visible ones must all be in this
    // band or none of them. Hidden columns are skipped, so the hideSerials case checks only the
    // prompt and the blank.
    for (int serial : geometry.serialColumns) {
      int inBand = 0, printed = 0;
      for (int column = serial; column <= serial + 2; ++column) {
        if (grid.IsColumnHidden(column)) continue;
        ++printed;
        inBand += std::count(band.begin(), band.end(), column) > 0 ? 1 : 0;
      }
      ASSERT_TRUE(inBand == 0 || inBand == printed) << "question of column " << serial + 1;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Mends, FitSearchFloor,
    ::testing::Values(FitFloorCase{"Thousand", 1000, 50, 10, false},
                      FitFloorCase{"ThousandSerialsHidden", 1000, 50, 10, true},
                      FitFloorCase{"ThousandAt12Points", 1000, 50, 12, false},
                      FitFloorCase{"ThreeThousandAt10AColumn", 3000, 10, 10, false},
                      FitFloorCase{"ThousandAt24Points", 1000, 50, 24, false}),
    [](const auto& info) { return std::string(info.param.name); });

// With fitToOnePage off there is no search: scalePercent 30 becomes scale 0.3 directly, even
// though that is below the floor the search keeps.
TEST(Mends, ScaleSearchOffUsesTheScaleBox) {
  ReportGrid grid = A4Grid();
  WorksheetGeometry geometry;
  WorksheetStyle style;
  style.fitToOnePage = false;
  style.scalePercent = 30;
  LayOutArithmeticWorksheet(grid, geometry, ArithmeticList(7), 10, style);
  ChoosePrintScale(grid, style);
  EXPECT_DOUBLE_EQ(grid.Page().scale, 0.3);
}

// Mend 4: a per-column count below 1 never reaches the layout; an empty list gives the header.
TEST(Mends, PerColumnBelowOneIsRefusedBeforeTheLayout) {
  // Both zero and a negative count are refused with a non-empty message. The same grid and
  // geometry are then reused for a direct layout call.
  for (int perColumn : {0, -3}) {
    ReportGrid grid = A4Grid();
    WorksheetGeometry geometry;
    const Worksheet sheet{ArithmeticList(10), perColumn, WorksheetKind::Arithmetic};
    const Outcome<void> outcome =
        BuildWorksheet(grid, geometry, sheet, WorksheetStyle{}, QDateTime::currentDateTime());
    EXPECT_FALSE(outcome.ok());
    EXPECT_FALSE(outcome.error().isEmpty());
    // And the layout itself, called directly, places nothing rather than dividing by it.
    LayOutArithmeticWorksheet(grid, geometry, ArithmeticList(10), perColumn, WorksheetStyle{});
    EXPECT_TRUE(geometry.questionColumns.empty());
  }
}

// An empty list still succeeds: the header shows a count of 0, column 1 is visible, the sheet
// prints on one page, and the pagination has a single row band holding only row 1.
TEST(Mends, EmptyListGivesTheHeaderAndNoQuestions) {
  ReportGrid grid = A4Grid();
  WorksheetGeometry geometry;
  const Outcome<void> outcome =
      BuildWorksheet(grid, geometry, Worksheet{QuestionList{}, 10, WorksheetKind::Arithmetic},
                     WorksheetStyle{}, QDateTime(QDate(2020, 1, 5), QTime(9, 3, 7)));
  ASSERT_TRUE(outcome.ok());
  EXPECT_TRUE(geometry.questionColumns.empty());
  EXPECT_TRUE(grid.CellText(1, 1).startsWith(QStringLiteral("题目数：0 姓名：")));
  EXPECT_FALSE(grid.IsColumnHidden(1));
  EXPECT_EQ(grid.GetPrintPageCount(), 1);
  const Pagination pagination = Paginate(grid);
  EXPECT_EQ(pagination.rowBands, (std::vector<std::vector<int>>{{1}}));
}

// ---- Each style procedure's effect on the model ----

class StyleTest : public ::testing::Test {
 protected:
  // 40 at 10 on a 101 by 60 grid gives serials 1, 4, 7 and 10; prompts 2, 5, 8 and 11; blanks 3,
  // 6, 9 and 12; separator 13; answers 14 to 17; and rows 1 to 10. Tests change style and call one
  // Apply procedure at a time on this model.
  void SetUp() override {
    grid.SetRowCount(101);
    grid.SetColumnCount(60);
    LayOutArithmeticWorksheet(grid, geometry, ArithmeticList(40), 10, style);
  }
  ReportGrid grid = A4Grid();
  WorksheetGeometry geometry;
  WorksheetStyle style;
};

// Bold reaches every row of the prompt columns only; serial column 1 and answer column 14 stay
// regular, and clearing the flag removes it again.
TEST_F(StyleTest, BoldActsOnQuestionColumnsOnly) {
  style.bold = true;
  ApplyQuestionBold(grid, geometry, style);
  for (int col : {2, 5, 8, 11})
    for (int row = 1; row <= grid.GetRowCount(); ++row) ASSERT_TRUE(grid.CellAt(col, row)->bold);
  EXPECT_FALSE(grid.CellAt(1, 1)->bold);
  EXPECT_FALSE(grid.CellAt(14, 1)->bold);
  style.bold = false;
  ApplyQuestionBold(grid, geometry, style);
  EXPECT_FALSE(grid.CellAt(2, 1)->bold);
}

TEST_F(StyleTest, Alignments) {
  struct Row {
    bool left, centre;
    Qt::Alignment alignment;
  };
  // With neither box checked the prompts align right.
  for (const Row r : {Row{false, false, Qt::AlignRight}, Row{true, false, Qt::AlignLeft},
                      Row{false, true, Qt::AlignCenter},
                      Row{true, true, Qt::AlignLeft}}) {  // left wins when both are checked
    style.alignLeft = r.left;
    style.alignCenter = r.centre;
    ApplyQuestionAlignment(grid, geometry, style);
    for (int col : geometry.questionColumns)
      for (int row = 1; row <= grid.GetRowCount(); ++row)
        ASSERT_EQ(grid.CellAt(col, row)->Alignment(), r.alignment);
    EXPECT_EQ(grid.CellAt(1, 1)->Alignment(), Qt::Alignment());  // serial numbers keep the default
  }
  style.alignLeft = true;
  // The optional fourth argument overrides the alignment the style would choose.
  ApplyQuestionAlignment(grid, geometry, style, Qt::AlignCenter);  // the extra pass wins
  EXPECT_EQ(grid.CellAt(2, 1)->Alignment(), Qt::AlignCenter);
}

// The first serial column decides: if it is not 25 wide, every serial column is set to 25; if it
// already is, the others are left untouched. Hiding is toggled independently of width.
TEST_F(StyleTest, SerialColumnsGetWidth25UnlessTheFirstHasItAlready) {
  for (int col : geometry.serialColumns) grid.SetColumnWidth(col, 31);
  ApplySerialColumns(grid, geometry, style);
  for (int col : geometry.serialColumns) EXPECT_EQ(grid.GetColumnWidth(col), 25);
  grid.SetColumnWidth(4, 30);  // the first is 25: the others are left as they are
  ApplySerialColumns(grid, geometry, style);
  EXPECT_EQ(grid.GetColumnWidth(4), 30);
  style.hideSerials = true;
  ApplySerialColumns(grid, geometry, style);
  for (int col : geometry.serialColumns) EXPECT_TRUE(grid.IsColumnHidden(col));
  style.hideSerials = false;
  ApplySerialColumns(grid, geometry, style);
  for (int col : geometry.serialColumns) EXPECT_FALSE(grid.IsColumnHidden(col));
}

// The separator (13) and answers (14 to 17) hide together, while the blank columns stay visible
// for the pupil to write in.
TEST_F(StyleTest, HidingAnswersHidesTheBlockAndSeparatorButNotTheBlanks) {
  style.hideAnswers = true;
  ApplyAnswerVisibility(grid, geometry, style);
  for (int col = 13; col <= 17; ++col) EXPECT_TRUE(grid.IsColumnHidden(col)) << col;
  for (int col : geometry.blankColumns) EXPECT_FALSE(grid.IsColumnHidden(col)) << col;
  style.hideAnswers = false;
  ApplyAnswerVisibility(grid, geometry, style);
  for (int col = 13; col <= 17; ++col) EXPECT_FALSE(grid.IsColumnHidden(col)) << col;
}

// Hiding the grid turns off grid lines and leaves every cell of the 17 by 10 block below Thin,
// which relies on the enum ordering None before Thin. Showing it again restores thin borders.
TEST_F(StyleTest, GridLinesAndBorders) {
  EXPECT_TRUE(grid.GridLinesShown());
  EXPECT_EQ(grid.CellAt(17, 10)->borderStyle, BorderStyle::Thin);
  style.hideGrid = true;
  ApplyGridLines(grid, geometry, style);
  EXPECT_FALSE(grid.GridLinesShown());
  for (int col = 1; col <= 17; ++col)
    for (int row = 1; row <= 10; ++row)
      ASSERT_LT(grid.CellAt(col, row)->borderStyle, BorderStyle::Thin);
  style.hideGrid = false;
  ApplyGridLines(grid, geometry, style);
  EXPECT_TRUE(grid.GridLinesShown());
  EXPECT_EQ(grid.CellAt(1, 1)->borderStyle, BorderStyle::Thin);
}

// After the header, borders go on grid rows 2 to 11, the question rows plus headerRows, and the
// merged header cell gets none.
TEST_F(StyleTest, GridLinesAfterTheHeaderCoverTheQuestionRowsNotTheHeader) {
  WriteWorksheetHeader(grid, geometry, 40, QDateTime(QDate(2020, 1, 5), QTime(9, 3, 7)));
  style.hideGrid = true;
  ApplyGridLines(grid, geometry, style);
  style.hideGrid = false;
  ApplyGridLines(grid, geometry, style);
  EXPECT_EQ(grid.CellAt(1, 1)->borderStyle, BorderStyle::None);
  EXPECT_EQ(grid.CellAt(17, 11)->borderStyle, BorderStyle::Thin);
  EXPECT_EQ(grid.CellAt(17, 2)->borderStyle, BorderStyle::Thin);
}

// The layout's tail hiding leaves the grid's last column (60) and last row (101) visible.
TEST_F(StyleTest, HideWorksheetTailHidesEachColumnAndRowUpToTheLastButOne) {
  EXPECT_FALSE(grid.IsColumnHidden(17));
  for (int col = 18; col <= 59; ++col) EXPECT_TRUE(grid.IsColumnHidden(col)) << col;
  EXPECT_FALSE(grid.IsColumnHidden(60));
  for (int row = 11; row <= 100; ++row) EXPECT_TRUE(grid.IsRowHidden(row)) << row;
  EXPECT_FALSE(grid.IsRowHidden(101));
}

// A4Grid starts in landscape with margins of 50 each. The assignments below show the Margins
// order: top, left, bottom, right.
TEST_F(StyleTest, OrientationAndMargins) {
  EXPECT_TRUE(grid.Page().landscape);
  EXPECT_EQ(grid.Page().margins, (ReportGrid::Margins{50, 50, 50, 50}));
  style.landscape = false;
  style.marginTop = 10;
  style.marginLeft = 20;
  style.marginBottom = 30;
  style.marginRight = 40;
  ApplyPrintOrientation(grid, style);
  ApplyPrintMargins(grid, style);
  EXPECT_FALSE(grid.Page().landscape);
  EXPECT_EQ(grid.Page().margins, (ReportGrid::Margins{10, 20, 30, 40}));
}

// Size 20 reaches both prompts and serials, widens the prompt column by more than half, and raises
// the rows, but column 1 keeps the width set by hand.
TEST_F(StyleTest, FontSizeHandlerRefitsAndKeepsColumnOne) {
  WriteWorksheetHeader(grid, geometry, 40, QDateTime(QDate(2020, 1, 5), QTime(9, 3, 7)));
  grid.SetColumnWidth(1, 33);
  const double before = grid.GetColumnWidth(2);
  const double rowBefore = grid.RowHeight(2);
  ApplyQuestionFontSize(grid, geometry, 20);
  EXPECT_EQ(grid.CellAt(2, 2)->fontSize, 20);
  EXPECT_EQ(grid.CellAt(1, 2)->fontSize, 20);  // serial numbers never smaller than the questions
  EXPECT_GT(grid.GetColumnWidth(2), before * 1.5);
  EXPECT_GT(grid.RowHeight(2), rowBefore);
  EXPECT_EQ(grid.GetColumnWidth(1), 33);
}

// After the header the question rows are grid rows 2 to 11; the header keeps 40 and row 12, a tail
// row, is untouched.
TEST_F(StyleTest, RowHeightHandlerSkipsTheHeaderRow) {
  WriteWorksheetHeader(grid, geometry, 40, QDateTime(QDate(2020, 1, 5), QTime(9, 3, 7)));
  ApplyQuestionRowHeight(grid, geometry, 60);
  EXPECT_EQ(grid.RowHeight(1), 40);
  for (int row = 2; row <= 11; ++row) EXPECT_EQ(grid.RowHeight(row), 60);
  EXPECT_NE(grid.RowHeight(12), 60);
}

// Bold text is never narrower, so the refit keeps or widens the prompt column, while column 1
// keeps its hand-set width.
TEST_F(StyleTest, BoldHandlerWidensPromptsAndKeepsColumnOne) {
  grid.SetColumnWidth(1, 33);
  const double before = grid.GetColumnWidth(2);
  style.bold = true;
  ApplyBoldAndRefit(grid, geometry, style);
  EXPECT_GE(grid.GetColumnWidth(2), before);
  EXPECT_EQ(grid.GetColumnWidth(1), 33);
}

// The second argument is padding added to each fitted height: row 4 becomes its fitted height plus
// 2. Listed rows and columns keep their heights and widths.
TEST_F(StyleTest, FitHelpersHonourExclusions) {
  grid.SetRowHeight(3, 77);
  grid.SetRowHeight(5, 78);
  const int rows[] = {3, 5};
  FitRowHeights(grid, 2, rows);
  EXPECT_EQ(grid.RowHeight(3), 77);
  EXPECT_EQ(grid.RowHeight(5), 78);
  EXPECT_EQ(grid.RowHeight(4), FitRowHeight(grid, 4) + 2);
  grid.SetColumnWidth(2, 99);
  const int columns[] = {2};
  FitColumnWidths(grid, 0, columns);
  EXPECT_EQ(grid.GetColumnWidth(2), 99);
}

// Each helper writes its setting into every row of the given column, hidden rows included.
TEST_F(StyleTest, ColumnHelpersSetEveryRow) {
  AlignColumnCells(grid, 3, Qt::AlignHCenter);
  SetColumnFontSize(grid, 3, 14);
  SetColumnFontStyle(grid, 3, true);
  for (int row = 1; row <= grid.GetRowCount(); ++row) {
    ASSERT_EQ(grid.CellAt(3, row)->Alignment(), Qt::AlignHCenter);
    ASSERT_EQ(grid.CellAt(3, row)->fontSize, 14);
    ASSERT_TRUE(grid.CellAt(3, row)->bold);
  }
}

// The worksheet as it opens: laid out with fitted rows and the 40-unit header, then the chosen
// font size and row height as if picked; a row height lower than the text needs is raised to fit.
struct OpeningCase {
  const char* name;
  bool split;
  int fontSize;
  int rowHeight;  // 0: none chosen
  bool rowsFitted;  // every question row exactly fits its text (else: exactly rowHeight)
};
void PrintTo(const OpeningCase& c, std::ostream* os) { *os << c.name; }

class OpeningRowHeights : public ::testing::TestWithParam<OpeningCase> {};

TEST_P(OpeningRowHeights, HeaderKeepsFortyAndNoRowIsCut) {
  const OpeningCase& c = GetParam();
  ReportGrid grid = A4Grid();
  WorksheetGeometry geometry;
  WorksheetStyle style;
  style.fontSize = c.fontSize;
  style.rowHeight = c.rowHeight;
  const Worksheet sheet = c.split ? Worksheet{SplitList(30), 15, WorksheetKind::Split}
                                  : Worksheet{ArithmeticList(30), 15, WorksheetKind::Arithmetic};
  ASSERT_TRUE(
      BuildWorksheet(grid, geometry, sheet, style, QDateTime(QDate(2020, 1, 5), QTime(9, 3, 7)))
          .ok());
  // Only split worksheets add air to their fitted rows.
  EXPECT_EQ(geometry.rowAir > 0, c.split);
  // The header grows only when its text, never smaller than the questions, needs it.
  EXPECT_EQ(grid.RowHeight(1), std::max(40.0, FitRowHeight(grid, 1)));
  // In these cases the header grows past 40 only at 24 points.
  EXPECT_EQ(grid.RowHeight(1) == 40, c.fontSize <= 16);
  const ReportGrid::Cell* prompt = grid.CellAt(geometry.questionColumns.front(), 2);
  // Size 10 is stored as 0, the default, and any other size is stored as given.
  EXPECT_EQ(prompt->fontSize, c.fontSize == 10 ? 0.0f : float(c.fontSize));
  // Geometry rows come from before the header, hence the + 1 when reading grid rows.
  for (int row : geometry.questionRows) {
    const double fitted = FitRowHeight(grid, row + 1);
    // A split's rows keep some air between its brackets and the borders.
    EXPECT_EQ(grid.RowHeight(row + 1), c.rowsFitted ? fitted + geometry.rowAir : c.rowHeight)
        << "row " << row;
    EXPECT_GE(grid.RowHeight(row + 1), fitted) << "row " << row;
  }
}

// A row height below what the text needs, such as 20 at 24 points or 25 for three split lines, is
// raised to the fitted height; a larger one, such as 50, 60 or 100, is kept exactly.
INSTANTIATE_TEST_SUITE_P(
    Restored, OpeningRowHeights,
    ::testing::Values(OpeningCase{"Initial", false, 10, 0, true},
                      OpeningCase{"Font16", false, 16, 0, true},
                      OpeningCase{"Font24Row20IsRaised", false, 24, 20, true},
                      OpeningCase{"Row50", false, 10, 50, false},
                      OpeningCase{"Font16Row60", false, 16, 60, false},
                      OpeningCase{"SplitRow25IsRaised", true, 10, 25, true},
                      OpeningCase{"SplitRow100", true, 10, 100, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The header follows the font: it grows at 24 points and returns to 40 at 10. Bold does not move
// it, and a height of 10 picked after opening is applied even when it is below the fitted height.
TEST_F(StyleTest, FontAndBoldHandlersKeepTheHeaderRowAtForty) {
  WriteWorksheetHeader(grid, geometry, 40, QDateTime(QDate(2020, 1, 5), QTime(9, 3, 7)));
  for (int size : {24, 16, 10}) {
    ApplyQuestionFontSize(grid, geometry, size);
    // A header as large as 24-point questions needs more than 40.
    EXPECT_EQ(grid.RowHeight(1), std::max(40.0, FitRowHeight(grid, 1))) << size;
  }
  EXPECT_EQ(grid.RowHeight(1), 40);
  style.bold = true;
  ApplyBoldAndRefit(grid, geometry, style);
  EXPECT_EQ(grid.RowHeight(1), 40);
  ApplyQuestionRowHeight(grid, geometry, 10);  // a height picked now is applied as picked
  EXPECT_EQ(grid.RowHeight(2), 10);
  EXPECT_EQ(grid.RowHeight(1), 40);
}

// ---- Number-split worksheet ----

TEST(SplitLayout, OpeningForcesHiddenAnswersAndCentredPrompts) {
  // Opening a split worksheet overrides the left alignment and the shown answers: separator 4 and
  // answer column 5 are hidden, blank 3 stays visible, and the prompts are centred.
  ReportGrid grid = A4Grid();
  WorksheetGeometry geometry;
  WorksheetStyle style;
  style.alignLeft = true;  // whatever the boxes held before
  style.hideAnswers = false;
  const QuestionList list = SplitList(10);
  ASSERT_TRUE(BuildWorksheet(grid, geometry, Worksheet{list, 10, WorksheetKind::Split}, style,
                             QDateTime(QDate(2020, 1, 5), QTime(9, 3, 7)))
                  .ok());
  EXPECT_TRUE(grid.IsColumnHidden(4));
  EXPECT_TRUE(grid.IsColumnHidden(5));
  EXPECT_FALSE(grid.IsColumnHidden(3));
  for (int row = 2; row <= 11; ++row) {
    EXPECT_EQ(grid.CellAt(2, row)->Alignment(), Qt::AlignCenter);
    EXPECT_EQ(grid.CellText(2, row), list.At(row - 1).prompt);  // three lines in one cell
    EXPECT_EQ(grid.CellText(1, row), QString::number(row - 1));
    EXPECT_EQ(grid.CellAt(1, row)->attribute, CellAttribute::None);
  }
  // The rows grow to fit three lines.
  ReportGrid one = A4Grid();
  WorksheetGeometry oneGeometry;
  LayOutArithmeticWorksheet(one, oneGeometry, testing::ArithmeticList(3), 10, WorksheetStyle{});
  EXPECT_GE(grid.RowHeight(2), 3 * (one.RowHeight(1) - 2 * kCellPaddingY));
}

// Showing the answers again makes the separator and answer columns visible, but column 5 holds no
// text in any row.
TEST(SplitLayout, UncheckingHideAnswersShowsAnEmptyAnswerBlock) {
  ReportGrid grid = A4Grid();
  WorksheetGeometry geometry;
  ASSERT_TRUE(BuildWorksheet(grid, geometry, Worksheet{SplitList(10), 10, WorksheetKind::Split},
                             WorksheetStyle{}, QDateTime::currentDateTime())
                  .ok());
  WorksheetStyle style;
  style.hideAnswers = false;
  ApplyAnswerVisibility(grid, geometry, style);
  EXPECT_FALSE(grid.IsColumnHidden(4));
  EXPECT_FALSE(grid.IsColumnHidden(5));
  for (int row = 1; row <= grid.GetRowCount(); ++row) EXPECT_EQ(grid.CellText(5, row), QString());
}

// An alignment applied after opening replaces the centring forced at open.
TEST(SplitLayout, LeftAlignmentAfterwardsAlignsLeft) {
  ReportGrid grid = A4Grid();
  WorksheetGeometry geometry;
  ASSERT_TRUE(BuildWorksheet(grid, geometry, Worksheet{SplitList(10), 10, WorksheetKind::Split},
                             WorksheetStyle{}, QDateTime::currentDateTime())
                  .ok());
  WorksheetStyle style;
  style.alignLeft = true;
  ApplyQuestionAlignment(grid, geometry, style);
  EXPECT_EQ(grid.CellAt(2, 3)->Alignment(), Qt::AlignLeft);
}

}  // namespace
}  // namespace sumwick
