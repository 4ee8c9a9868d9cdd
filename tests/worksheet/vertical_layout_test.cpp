#include "vertical_layout.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPageSize>
#include <QPainter>

#include "grid_geometry.h"
#include "missing_number.h"
#include "page_painter.h"
#include "question_catalogue.h"
#include "worksheet_document.h"
#include "worksheet_test_support.h"

namespace sumwick {
namespace {

using testing::PdfText;
using testing::Tokens;

const QDateTime kTime(QDate(2020, 1, 5), QTime(9, 3, 7));
const QLocale kChinese(QLocale::Chinese, QLocale::China);
const QChar kFigureSpace(0x2007);

QuestionRecord Record(const QString& expression, int answer) {
  return QuestionRecord{expression, expression + u'=', QString::number(answer),
                        expression + u'=' + QString::number(answer),
                        ExpressionParts(expression, -1, answer)};
}

// Question i is (10 + i) + (20 + i) + (3 + i % 5), so that every number says which question it
// belongs to.
QuestionList ThreeNumberList(int count) {
  QuestionList list;
  for (int i = 1; i <= count; ++i) {
    const int a = 10 + i, b = 20 + i, c = 3 + i % 5;
    list.Append(Record(QStringLiteral("%1+%2+%3").arg(a).arg(b).arg(c), a + b + c));
  }
  return list;
}

QuestionList TwoNumberList(int count) {
  QuestionList list;
  for (int i = 1; i <= count; ++i) {
    const int a = 50 + i % 40, b = 10 + i % 30;
    if (i % 2 == 0) {
      list.Append(Record(QStringLiteral("%1-%2").arg(a).arg(b), a - b));
    } else {
      list.Append(Record(QStringLiteral("%1+%2").arg(a).arg(b), a + b));
    }
  }
  return list;
}

// The number written in columns `first` to `last` of a row, digit after digit.
QString Number(const ReportGrid& grid, int first, int last, int row) {
  QString number;
  for (int column = first; column <= last; ++column) number += grid.CellText(column, row);
  return number;
}

// A grid on paper so tall that columns of every length the tests ask for fit best: the layout
// then keeps the asked number of blocks per column (VerticalBlocksPerColumn).
ReportGrid TallGrid() {
  ReportGrid grid(QSizeF(3000, 30000));
  grid.SetColumnCount(kInitialGridColumns);  // as the print setup window creates it
  grid.SetRowCount(kInitialGridRows);
  return grid;
}

WorksheetStyle Portrait() {
  WorksheetStyle style;
  style.landscape = false;
  return style;
}

TEST(VerticalForm, ShowsAnOperatorOnlyWhereItIsNeeded) {
  struct Case {
    const char* expression;
    QStringList numbers;
    QStringList shown;  // the operator shown before numbers 2, 3, ...
  };
  const Case cases[] = {
      {"45+54", {"45", "54"}, {"+"}},
      {"95-67", {"95", "67"}, {"−"}},
      {"25+36+18", {"25", "36", "18"}, {"", "+"}},  // 连加: the sign once, on the last number
      {"93-45-26", {"93", "45", "26"}, {"", "−"}},
      {"68+27-59", {"68", "27", "59"}, {"+", "−"}},  // mixed: every sign
      {"7", {"7"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expression);
    const VerticalForm form =
        VerticalFormOf(ExpressionParts(QString::fromLatin1(c.expression), -1, 0));
    EXPECT_EQ(form.numbers, c.numbers);
    QStringList shown;
    for (int k = 1; k < form.numbers.size(); ++k) shown << form.OperatorShownBefore(k);
    EXPECT_EQ(shown, c.shown);
  }
}

struct GeometryCase {
  const char* name;
  int count, perColumn;
  bool threeNumbers;
  std::vector<int> serial, question, blank, answer;
  int separator, lastRow;
};

class VerticalGeometry : public ::testing::TestWithParam<GeometryCase> {};

TEST_P(VerticalGeometry, PlacesGroupsOfColumnsAndBlocksOfRows) {
  const GeometryCase& c = GetParam();
  ReportGrid grid = TallGrid();
  WorksheetGeometry geometry;
  const QuestionList list = c.threeNumbers ? ThreeNumberList(c.count) : TwoNumberList(c.count);
  LayOutVerticalWorksheet(grid, geometry, list, c.perColumn, Portrait());
  EXPECT_EQ(geometry.serialColumns, c.serial);
  EXPECT_EQ(geometry.questionColumns, c.question);
  EXPECT_EQ(geometry.blankColumns, c.blank);
  EXPECT_EQ(geometry.answerColumns, c.answer);
  EXPECT_EQ(geometry.separatorColumn, c.separator);
  EXPECT_EQ(geometry.lastRow, c.lastRow);
  ASSERT_EQ(geometry.questionRows.size(), static_cast<size_t>(c.lastRow));
  EXPECT_EQ(geometry.questionRows.front(), 1);
  EXPECT_EQ(geometry.questionRows.back(), c.lastRow);
  // Everything right of the answers and below the last block is hidden; the blocks are not.
  EXPECT_TRUE(grid.IsColumnHidden(c.answer.back() + 1));
  EXPECT_TRUE(grid.IsRowHidden(c.lastRow + 1));
  EXPECT_FALSE(grid.IsRowHidden(c.lastRow));
  EXPECT_GE(grid.GetColumnCount(), c.answer.back() + 2);
  EXPECT_GE(grid.GetRowCount(), c.lastRow + 2);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VerticalGeometry,
    ::testing::Values(
        // three numbers of two digits: blocks of five rows (the numbers, the gap, the answer),
        // groups of the serial, the operator, two digit columns and the blank
        GeometryCase{"SevenAtTen", 7, 10, true, {1}, {2, 3, 4}, {5}, {7}, 6, 35},
        // two numbers: blocks of four rows; question 16 opens the second group
        GeometryCase{"TwentyAtFifteen",
                     20,
                     15,
                     false,
                     {1, 6},
                     {2, 3, 4, 7, 8, 9},
                     {5, 10},
                     {12, 13},
                     11,
                     60},
        // numbers of three digits: three digit columns
        GeometryCase{"HundredAtTwentyFive",
                     100,
                     25,
                     true,
                     {1, 7, 13, 19},
                     {2, 3, 4, 5, 8, 9, 10, 11, 14, 15, 16, 17, 20, 21, 22, 23},
                     {6, 12, 18, 24},
                     {26, 27, 28, 29},
                     25,
                     125},
        // more blocks than the initial grid has rows: the grid grows; an answer of three digits
        // (60+70+3) gives the numbers of two a third column
        GeometryCase{"FiftyAtFifty", 50, 50, true, {1}, {2, 3, 4, 5}, {6}, {8}, 7, 250}),
    [](const ::testing::TestParamInfo<GeometryCase>& info) { return info.param.name; });

TEST(VerticalLayout, EachBlockHasItsSerialNumbersOperatorRuleAndAnswer) {
  ReportGrid grid = TallGrid();
  WorksheetGeometry geometry;
  QuestionList list = TwoNumberList(15);
  list.Append(Record(QStringLiteral("57+38"), 95));     // question 16: top of the second group
  list.Append(Record(QStringLiteral("68+27-59"), 36));  // question 17: three numbers
  LayOutVerticalWorksheet(grid, geometry, list, 15, Portrait());
  // Three numbers make every block five rows high (the numbers, the gap for carry marks, the
  // answer row); two-number blocks sit low in theirs. The second group: serial 6, operator 7,
  // tens 8, ones 9.
  EXPECT_EQ(geometry.lastRow, 75);
  EXPECT_EQ(grid.CellText(6, 1), QStringLiteral("16"));
  EXPECT_EQ(grid.CellAt(6, 1)->attribute, CellAttribute::SerialNumber);
  EXPECT_EQ(Number(grid, 8, 9, 1), QString());
  EXPECT_EQ(Number(grid, 8, 9, 2), QStringLiteral("57"));
  EXPECT_EQ(grid.CellText(7, 2), QString());
  EXPECT_EQ(Number(grid, 8, 9, 3), QStringLiteral("38"));
  EXPECT_EQ(grid.CellText(7, 3), QStringLiteral("+"));
  EXPECT_EQ(Number(grid, 7, 9, 4), QString());            // the gap for carry marks
  EXPECT_EQ(Number(grid, 7, 9, 5), QString());            // the pupil's answer row
  EXPECT_EQ(grid.CellText(13, 5), QStringLiteral("95"));  // the answer block, on that row
  for (int column : {7, 8, 9}) {
    EXPECT_TRUE(grid.CellAt(column, 4)->HasRuleUnder()) << column;
    for (int row : {2, 3, 5}) EXPECT_FALSE(grid.CellAt(column, row)->HasRuleUnder()) << column;
  }
  // Question 17: every sign shown, the rule under the gap below its third number.
  EXPECT_EQ(grid.CellText(6, 6), QStringLiteral("17"));
  EXPECT_EQ(Number(grid, 8, 9, 6), QStringLiteral("68"));
  EXPECT_EQ(grid.CellText(7, 7), QStringLiteral("+"));
  EXPECT_EQ(grid.CellText(7, 8), QStringLiteral("−"));
  EXPECT_EQ(Number(grid, 8, 9, 8), QStringLiteral("59"));
  EXPECT_TRUE(grid.CellAt(9, 9)->HasRuleUnder());
  EXPECT_FALSE(grid.CellAt(9, 8)->HasRuleUnder());
  EXPECT_EQ(grid.CellText(13, 10), QStringLiteral("36"));
}

// Every digit stands alone in the column of its place, the ones in the last digit column of the
// group; there are as many digit columns as the widest number or answer has digits.
TEST(VerticalLayout, EachDigitStandsInTheColumnOfItsPlace) {
  struct Case {
    QuestionList list;
    int width;
  };
  QuestionList hundred;
  hundred.Append(Record(QStringLiteral("45+55"), 100));
  hundred.Append(Record(QStringLiteral("8+9"), 17));
  QuestionList small;
  small.Append(Record(QStringLiteral("4+3-5"), 2));
  for (const Case& c : {Case{hundred, 3}, Case{ThreeNumberList(30), 2}, Case{small, 1}}) {
    ReportGrid grid = TallGrid();
    WorksheetGeometry geometry;
    LayOutVerticalWorksheet(grid, geometry, c.list, 10, Portrait());
    const size_t groups = geometry.serialColumns.size();
    ASSERT_EQ(geometry.questionColumns.size(), groups * static_cast<size_t>(c.width + 1));
    int numbers = 0;
    for (size_t g = 0; g < groups; ++g) {
      const int ones = geometry.serialColumns[g] + 1 + c.width;
      for (int row : geometry.questionRows) {
        const QString number = Number(grid, ones - c.width + 1, ones, row);
        if (number.isEmpty()) continue;
        ++numbers;
        EXPECT_TRUE(grid.CellAt(ones, row)->HasText()) << number.toStdString();
        for (int column = ones - c.width + 1; column <= ones; ++column)
          EXPECT_LE(grid.CellText(column, row).size(), 1) << number.toStdString();
      }
    }
    EXPECT_GE(numbers, 2 * c.list.Size());
  }
}

// The grid's font draws every digit and the figure space equally wide: padded numbers then line
// up digit under digit at any alignment, in every size and weight the options give.
TEST(VerticalLayout, TheGridFontHasTabularDigits) {
  ReportGrid grid = testing::A4Grid();
  for (const double size : {9.0, 10.0, 16.0, 28.0}) {
    for (const bool bold : {false, true}) {
      ReportGrid::Cell cell;
      cell.fontSize = static_cast<float>(size);
      cell.bold = bold;
      const QFont font = CellFont(grid, &cell);
      const double width = TextSizeUnits(font, QString(kFigureSpace)).width();
      EXPECT_GT(width, 0);
      for (char digit = '0'; digit <= '9'; ++digit)
        EXPECT_NEAR(TextSizeUnits(font, QString(QChar::fromLatin1(digit))).width(), width, 0.01)
            << size << " pt, digit " << digit;
    }
  }
}

TEST(VerticalBlocksPerColumn, ShortensColumnsOnlyWhenThatFitsALargerSheet) {
  struct Case {
    int count, perColumn;
    QSizeF block, area;
    int expected;
  };
  const Case cases[] = {
      // A4 landscape-like area, blocks 100 x 92: 25 a column would shrink the sheet to 0.2;
      // 10 a column (10 columns) reaches 0.7, as far as any length does.
      {100, 25, {100, 92}, {1000, 650}, 10},
      {100, 10, {100, 92}, {1000, 650}, 10},
      // a tall area: the asked 25 a column is already best
      {100, 25, {100, 92}, {1000, 20000}, 25},
      // fewer questions than a column holds: one column of them, no longer
      {7, 10, {100, 92}, {1000, 20000}, 7},
      // a wide, low area: one block a column
      {5, 5, {100, 92}, {100000, 100}, 1},
      // degenerate sizes keep the asked count
      {30, 10, {0, 0}, {1000, 650}, 10},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(VerticalBlocksPerColumn(c.count, c.perColumn, c.block, c.area), c.expected)
        << c.count << " at " << c.perColumn;
  }
}

// The type pages start at 100 questions, 25 a column: a child writes into these forms, so their
// digits print at 14 points or more, at most 30 forms to an A4 page, a gap of at least 4 mm for
// carry marks above each answer row of at least 10 mm; the sheet takes more pages instead.
TEST(VerticalLayout, AHundredBlocksPrintLargeOnSeveralPages) {
  for (const bool landscape : {true, false}) {
    SCOPED_TRACE(landscape);
    ReportGrid grid(A4PaperSizeUnits());
    WorksheetGeometry geometry;
    GenerationOptions options;
    options.seed = 4;
    options.unique = true;
    QuestionList list;
    ASSERT_TRUE(
        GenerateTypedQuestions(QuestionTypeOf(u"add3-vertical"), 100, options, list).Succeeded());
    WorksheetStyle style;
    style.landscape = landscape;
    ASSERT_TRUE(
        BuildWorksheet(grid, geometry, Worksheet{list, 25, WorksheetKind::Vertical}, style, kTime,
                       kChinese)
            .ok());
    EXPECT_GE(grid.Page().scale * style.fontSize, kVerticalDigitPoints - 1e-9);
    // The header, three numbers, the gap, the answer row.
    EXPECT_GE(grid.RowHeight(5) * grid.Page().scale, kVerticalCarryGapMm * 96 / 25.4 - 1e-6);
    EXPECT_GE(grid.RowHeight(6) * grid.Page().scale, kVerticalAnswerRowMm * 96 / 25.4 - 1e-6);
    const Pagination pagination = Paginate(grid);
    int forms = 0;
    for (int page = 0; page < pagination.PageCount(); ++page) {
      int onPage = 0;
      for (int column : pagination.PageColumns(page))
        for (int row : pagination.PageRows(page))
          if (grid.CellAt(column, row)->attribute == CellAttribute::SerialNumber) ++onPage;
      EXPECT_GT(onPage, 0) << "page " << page;
      EXPECT_LE(onPage, 30) << "page " << page;
      forms += onPage;
    }
    EXPECT_EQ(forms, 100);
  }
}

// A sheet too large for one page at the legible floor prints on several pages; no page break
// falls inside a question's block, across its rows or between its serial and its numbers.
TEST(VerticalLayout, APageBreakNeverCutsABlock) {
  ReportGrid grid(A4PaperSizeUnits());
  WorksheetGeometry geometry;
  // A column is planned no taller than a page; rows made taller than planned make it taller.
  WorksheetStyle large;
  large.landscape = false;
  large.fitToOnePage = false;
  large.scalePercent = 200;
  large.rowHeight = 60;
  ASSERT_TRUE(BuildWorksheet(grid, geometry,
                             Worksheet{ThreeNumberList(1000), 25, WorksheetKind::Vertical}, large,
                             kTime, kChinese)
                  .ok());
  const Pagination pagination = Paginate(grid);
  ASSERT_GT(pagination.rowBands.size(), 1u);
  ASSERT_GT(pagination.columnBands.size(), 1u);
  // The header row sits above the blocks; a block spans the rows of its numbers, its gap and its
  // answer; a group the serial, operator and digit columns.
  const int blockRows = 5;
  const int digits =
      static_cast<int>(geometry.questionColumns.size() / geometry.serialColumns.size()) - 1;
  for (const std::vector<int>& band : pagination.rowBands) {
    for (int top = 2; top + blockRows - 1 <= geometry.lastRow + 1; top += blockRows) {
      const auto inBand = std::count_if(
          band.begin(), band.end(), [&](int row) { return row >= top && row < top + blockRows; });
      ASSERT_TRUE(inBand == 0 || inBand == blockRows) << "block from row " << top;
    }
  }
  for (const std::vector<int>& band : pagination.columnBands) {
    for (int serial : geometry.serialColumns) {
      const auto inBand = std::count_if(band.begin(), band.end(), [&](int column) {
        return column >= serial && column <= serial + 1 + digits;
      });
      ASSERT_TRUE(inBand == 0 || inBand == 2 + digits) << "block of column " << serial;
    }
  }
}

class VerticalStyle : public ::testing::Test {
 protected:
  void SetUp() override { LayOutVerticalWorksheet(grid, geometry, ThreeNumberList(30), 10, style); }
  ReportGrid grid = TallGrid();
  WorksheetGeometry geometry;
  WorksheetStyle style = Portrait();
};

TEST_F(VerticalStyle, BoldFontSizeAndAlignmentReachOperatorsAndNumbersAlike) {
  style.bold = true;
  style.alignCenter = true;
  ApplyQuestionBold(grid, geometry, style);
  ApplyQuestionAlignment(grid, geometry, style);
  ApplyQuestionFontSize(grid, geometry, 16);
  // Groups of five columns: serial, operator, tens, ones, blank.
  for (int column : {2, 3, 4, 7, 8, 9, 12, 13, 14}) {
    for (int row : {1, 3, 43}) {
      EXPECT_TRUE(grid.CellAt(column, row)->bold) << column << "," << row;
      EXPECT_EQ(grid.CellAt(column, row)->Alignment(), kAlignCentre) << column << "," << row;
      EXPECT_EQ(grid.CellAt(column, row)->fontSize, 16.0f) << column << "," << row;
    }
  }
  EXPECT_FALSE(grid.CellAt(1, 1)->bold);  // serials and answers keep the default style
  EXPECT_FALSE(grid.CellAt(17, 5)->bold);
}

TEST_F(VerticalStyle, HidingActsOnSerialsAnswersAndGridLines) {
  EXPECT_FALSE(grid.IsColumnHidden(17));
  style.hideAnswers = true;
  style.hideSerials = true;
  style.hideGrid = true;
  ApplyAnswerVisibility(grid, geometry, style);
  ApplySerialColumns(grid, geometry, style);
  ApplyGridLines(grid, geometry, style);
  for (int column : {16, 17, 18, 19}) EXPECT_TRUE(grid.IsColumnHidden(column)) << column;
  for (int column : {1, 6, 11}) EXPECT_TRUE(grid.IsColumnHidden(column)) << column;
  for (int column : {2, 3, 4, 5, 7}) EXPECT_FALSE(grid.IsColumnHidden(column)) << column;
  EXPECT_EQ(grid.CellAt(19, 50)->borderStyle, BorderStyle::None);
  // The rules stay when the grid lines go.
  EXPECT_TRUE(grid.CellAt(3, 4)->HasRuleUnder());
  // Shown again, the grid lines still leave the forms alone: their rule is their only line.
  style.hideGrid = false;
  ApplyGridLines(grid, geometry, style);
  for (int column = 1; column <= 19; ++column)
    for (int row = 1; row <= 50; ++row)
      ASSERT_FALSE(grid.CellAt(column, row)->HasBorder()) << column << "," << row;
  EXPECT_TRUE(grid.CellAt(3, 4)->HasRuleUnder());
}

// The answer rows and the gaps above them keep the room a child needs to write in: a lower row
// height stops there.
TEST_F(VerticalStyle, RowHeightReachesEveryRowOfTheBlocks) {
  ASSERT_GT(geometry.answerSpace, 20);
  ApplyQuestionRowHeight(grid, geometry, 5);
  const double gap = grid.RowHeight(4);
  EXPECT_GE(gap * kVerticalDigitPoints / 10, kVerticalCarryGapMm * 96 / 25.4 - 1e-6);
  for (int row = 1; row <= 50; ++row) {
    const double expected = row % 5 == 0 ? geometry.answerSpace : row % 5 == 4 ? gap : 5;
    EXPECT_EQ(grid.RowHeight(row), expected) << row;
  }
  ApplyQuestionRowHeight(grid, geometry, 90);
  for (int row = 1; row <= 50; ++row) EXPECT_EQ(grid.RowHeight(row), 90) << row;
}

// Renders page 1 at 96 dpi with the grid lines hidden.
QImage RenderFirstPage(const ReportGrid& grid) {
  const QSizeF page = grid.PageSize();
  QImage image(qCeil(page.width()), qCeil(page.height()), QImage::Format_RGB32);
  image.setDotsPerMeterX(3780);
  image.setDotsPerMeterY(3780);
  image.fill(Qt::white);
  QPainter painter(&image);
  PagePainter(grid).PaintPage(painter, Paginate(grid), 0);
  return image;
}

// Where column `column` and row `row` of the grid lie on the rendered page, in pixels.
QRectF CellOnPage(const ReportGrid& grid, int column, int row) {
  const double s = grid.Page().scale;
  const ReportGrid::Margins& m = grid.Page().margins;
  double x = 0, y = 0;
  for (int c = 1; c < column; ++c)
    if (!grid.IsColumnHidden(c)) x += grid.GetColumnWidth(c);
  for (int r = 1; r < row; ++r)
    if (!grid.IsRowHidden(r)) y += grid.RowHeight(r);
  return QRectF(m.left + s * x, m.top + s * y, s * grid.GetColumnWidth(column),
                s * grid.RowHeight(row));
}

int DarkInRow(const QImage& image, int y, double x0, double x1) {
  int dark = 0;
  for (int x = qCeil(x0); x <= qFloor(x1); ++x)
    if (qGray(image.pixel(x, y)) < 128) ++dark;
  return dark;
}

TEST(VerticalRendering, TheRuleIsDrawnUnderTheLastNumberAndDigitsLineUp) {
  ReportGrid grid(A4PaperSizeUnits());
  WorksheetGeometry geometry;
  WorksheetStyle style;
  style.hideGrid = true;
  style.alignCenter = true;  // centred: each digit in the middle of its place's column
  // Numbers of one, two and three digits ending in the same digit, so that their ink ends alike.
  QuestionList list;
  list.Append(Record(QStringLiteral("8+18+78"), 104));
  list.Append(Record(QStringLiteral("18+8+78"), 104));
  ASSERT_TRUE(BuildWorksheet(grid, geometry, Worksheet{list, 10, WorksheetKind::Vertical}, style,
                             kTime, kChinese)
                  .ok());
  const QImage image = RenderFirstPage(grid);
  // Question 1 fills rows 2 to 6 (the header is row 1): its numbers rows 2 to 4, the gap for
  // carry marks row 5, whose bottom is the rule across the operator and the three digit columns;
  // no line runs under the other rows.
  const QRectF op = CellOnPage(grid, 2, 5), number = CellOnPage(grid, 5, 5);
  const int ruleY = qRound(number.bottom());
  int ruleDark = 0;
  for (int y = ruleY - 1; y <= ruleY + 1; ++y)
    ruleDark = std::max(ruleDark, DarkInRow(image, y, op.left() + 1, number.right() - 1));
  EXPECT_GT(ruleDark, 0.9 * (number.right() - op.left() - 2));
  for (int row : {4, 6}) {
    const QRectF cell = CellOnPage(grid, 5, row);
    EXPECT_EQ(DarkInRow(image, qRound(cell.bottom()), op.left() + 1, number.right() - 1), 0)
        << row;
  }

  // The right edge of the ink of each number in the ones column is the same: the ones line up.
  std::vector<int> rightEdges;
  for (int row = 2; row <= 4; ++row) {
    const QRectF cell = CellOnPage(grid, 5, row);
    int right = -1;
    for (int y = qCeil(cell.top()) + 1; y < qFloor(cell.bottom()) - 1; ++y)
      for (int x = qCeil(cell.left()); x < qFloor(cell.right()); ++x)
        if (qGray(image.pixel(x, y)) < 128) right = std::max(right, x);
    rightEdges.push_back(right);
  }
  ASSERT_GT(rightEdges[0], 0);
  for (int edge : rightEdges) EXPECT_NEAR(edge, rightEdges[0], 1);
}

// What a child writes in, measured on paper: each digit place a column at least 7 mm wide,
// digits of 14 points, one rule of at least a point under the last number, a gap of 4 mm for
// carry marks above an answer row of 10 mm; on A4 either way round and A5, for two and three
// numbers, and at a large font, which prints the sheet smaller.
TEST(VerticalRendering, SizesOnPaperHoldOnEveryPaper) {
  struct Case {
    QPageSize::PageSizeId paper;
    bool landscape;
    bool threeNumbers;
    int fontSize;
  };
  const Case cases[] = {
      {QPageSize::A4, true, false, 10},  {QPageSize::A4, true, true, 10},
      {QPageSize::A4, false, false, 10}, {QPageSize::A4, false, true, 10},
      {QPageSize::A5, true, false, 10},  {QPageSize::A5, true, true, 10},
      {QPageSize::A5, false, true, 10},  {QPageSize::A4, true, true, 28},
  };
  constexpr double kMm = 96 / 25.4;  // units
  constexpr double kDpi = 300;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << (c.paper == QPageSize::A4 ? "A4" : "A5")
                                    << (c.landscape ? " landscape " : " portrait ")
                                    << (c.threeNumbers ? 3 : 2) << " numbers, " << c.fontSize
                                    << " pt");
    ReportGrid grid(PaperSizeUnits(QPageSize(c.paper)));
    WorksheetGeometry geometry;
    WorksheetStyle style;
    style.landscape = c.landscape;
    style.fontSize = c.fontSize;
    const QuestionList list = c.threeNumbers ? ThreeNumberList(40) : TwoNumberList(40);
    ASSERT_TRUE(BuildWorksheet(grid, geometry, Worksheet{list, 25, WorksheetKind::Vertical}, style,
                               kTime, kChinese)
                    .ok());
    const double scale = grid.Page().scale;
    const int h = geometry.headerRows, terms = c.threeNumbers ? 3 : 2;
    // Sums up to 128 and 113: three places.
    const int digits = 3;
    ASSERT_EQ(geometry.questionColumns.size(),
              geometry.serialColumns.size() * static_cast<size_t>(digits + 1));
    const int ones = geometry.serialColumns.front() + 1 + digits;
    for (int column = ones - digits + 1; column <= ones; ++column)
      EXPECT_GE(grid.GetColumnWidth(column) * scale, 7 * kMm - 1e-6) << "digit column " << column;
    for (int row = 1 + h; row <= terms + h; ++row) {
      const ReportGrid::Cell* digit = grid.CellAt(ones, row);
      ASSERT_TRUE(digit->HasText()) << row;
      EXPECT_GE(CellFont(grid, digit).pointSizeF() * scale, 14 - 1e-6) << row;
    }
    const int gapRow = terms + 1 + h, answerRow = terms + 2 + h;
    EXPECT_GE(grid.RowHeight(gapRow) * scale, 4 * kMm - 1e-6);
    EXPECT_GE(grid.RowHeight(answerRow) * scale, 10 * kMm - 1e-6);

    // The rule, at the foot of the gap: dark pixels down the middle of the ones column.
    const QSizeF page = grid.PageSize();
    QImage image(qCeil(page.width() * kDpi / 96), qCeil(page.height() * kDpi / 96),
                 QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(kDpi / 0.0254));
    image.setDotsPerMeterY(qRound(kDpi / 0.0254));
    image.fill(Qt::white);
    {
      QPainter painter(&image);
      PagePainter(grid).PaintPage(painter, Paginate(grid), 0);
    }
    const QRectF gap = CellOnPage(grid, ones, gapRow);
    const int x = qRound(gap.center().x() * kDpi / 96), y = qRound(gap.bottom() * kDpi / 96);
    int dark = 0;
    for (int dy = -12; dy <= 12; ++dy)
      if (qGray(image.pixel(x, y + dy)) < 128) ++dark;
    EXPECT_GE(dark, qFloor(kDpi / 72)) << "the rule is thinner than a point";
    EXPECT_LE(dark, 12) << "no rule here";
  }
}

TEST(VerticalPdf, ReadsBackAsBlocksWithHiddenAnswers) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("vertical.pdf"));
  QuestionList list;
  list.Append(Record(QStringLiteral("25+36+18"), 79));
  list.Append(Record(QStringLiteral("93-45-26"), 22));
  list.Append(Record(QStringLiteral("68+27-59"), 36));
  const Worksheet sheet{list, 10, WorksheetKind::Vertical};
  ASSERT_TRUE(
      ExportWorksheetPdf(sheet, WorksheetStyle{}, kTime, path, A4PaperSizeUnits(), kChinese).ok());
  const QString text = PdfText(path);
  ASSERT_FALSE(text.isEmpty());
  EXPECT_TRUE(text.contains(QStringLiteral("题目数：3")));
  QStringList tokens = Tokens(QString(text).replace(kFigureSpace, u' '));
  const qsizetype start = tokens.indexOf(QStringLiteral("1"));
  ASSERT_GE(start, 0) << text.toStdString();
  tokens = tokens.mid(start);
  // Row by row: the serial and first number, then the numbers below with their operators, each
  // digit in its own column; the blocks run down their columns, two to a column at the legible
  // size.
  const QStringList expected = {"1", "2", "5", "3", "6", "8", "3", "6", "+", "2", "7", "+", "1",
                                "8", "−", "5", "9", "2", "9", "3", "4", "5", "−", "2", "6"};
  EXPECT_EQ(tokens, expected) << text.toStdString();

  // Shown answers print in the answer block.
  WorksheetStyle shown;
  shown.hideAnswers = false;
  ReportGrid grid(A4PaperSizeUnits());
  WorksheetGeometry geometry;
  ASSERT_TRUE(BuildWorksheet(grid, geometry, sheet, shown, kTime, kChinese).ok());
  // Vertical sheets open with the answers hidden, whatever was restored.
  EXPECT_TRUE(grid.IsColumnHidden(geometry.answerColumns.front()));
  ApplyAnswerVisibility(grid, geometry, shown);
  const QString shownPath = dir.filePath(QStringLiteral("answers.pdf"));
  ASSERT_TRUE(WriteGridPdf(grid, shownPath).ok());
  const QStringList withAnswers = Tokens(PdfText(shownPath));
  for (const char* answer : {"79", "22", "36"})
    EXPECT_TRUE(withAnswers.contains(QString::fromLatin1(answer))) << answer;
}

}  // namespace
}  // namespace sumwick
