/*
 * Tests the drawn question forms of a worksheet: long-division working, step-by-step lines,
 * counted dots and comparison circles. Place lays one question into a small grid and reads the
 * block back as row texts and row marks, which the form tests compare with expected layouts for
 * the pupil's sheet and for the key. The sheet tests build whole worksheets with BuildWorksheet
 * and check sizes on paper, page counts and the number of drawn marks against what the questions
 * call for. A few sheets are painted at 300 dpi and their dark shapes counted, and the answer-key
 * test finds each serial number and checks the worked block beside it.
 */
#include <QDir>
#include <QImage>
#include <QPainter>

#include "answer_key.h"
#include "count_compare_forms.h"
#include "drawn_form.h"
#include "drawn_form_questions.h"
#include "drawn_marks.h"
#include "form_sheet_layout.h"
#include "grid_geometry.h"
#include "long_division_form.h"
#include "page_painter.h"
#include "step_form.h"
#include "worksheet_document.h"
#include "worksheet_test_support.h"

namespace sumwick {
namespace {

using namespace testing::form_questions;

// One fixed time for every build, so a sheet's header does not depend on the clock.
const QDateTime kTime(QDate(2020, 1, 5), QTime(9, 3, 7));
// The locale LayOutAnswerKey gets in the answer-key test.
const QLocale kChinese(QLocale::Chinese, QLocale::China);

// One placed form: the grid it was laid into, the shape of its block, and the block read back row
// by row as texts and as marks.
struct PlacedBlock {
  ReportGrid grid{A4PaperSizeUnits()};
  FormShape shape;
  QStringList rows, marks;
};

// One question laid into a block at (2, 3) of an empty grid.
PlacedBlock Place(WorksheetKind kind, const QuestionRecord& record, bool worked) {
  PlacedBlock placed;
  // The form is made for a list holding only this record, so its shape is sized by this one
  // working; a longer list takes the room of its longest.
  const QuestionList list = ListOf({record});
  const std::unique_ptr<DrawnForm> form = DrawnFormFor(kind, list);
  placed.shape = form->Shape();
  // Three spare columns and four spare rows keep the block at column 2, row 3 inside the grid with
  // room to spare: a shape of 4 x 6 gives a grid of 7 x 10, the block covering columns 2 to 5 and
  // rows 3 to 8.
  placed.grid.SetColumnCount(placed.shape.Columns() + 3);
  placed.grid.SetRowCount(placed.shape.Rows() + 4);
  // `worked` picks the key's block, with the working filled in, over the pupil's, with room to
  // write.
  form->Place(placed.grid, 2, 3, record, worked);
  placed.rows = BlockRows(placed.grid, 2, 3, placed.shape);
  placed.marks = BlockMarks(placed.grid, 2, 3, placed.shape);
  return placed;
}

// --- the grid's least sizes ---

TEST(GridLeastSizes, HoldThroughEveryResizeAndMoveWithInsertedRows) {
  ReportGrid grid(A4PaperSizeUnits());
  grid.SetColumnCount(3);
  grid.SetRowCount(3);
  grid.SetColumnMinimumWidth(2, 30);
  grid.SetRowMinimumHeight(2, 40);
  // Asking for less than the least size gives the least: 5 becomes 30 wide and 40 high.
  grid.SetColumnWidth(2, 5);
  grid.SetRowHeight(2, 5);
  EXPECT_EQ(grid.GetColumnWidth(2), 30);
  EXPECT_EQ(grid.RowHeight(2), 40);
  grid.SetColumnWidth(2, 55);  // more is always allowed
  EXPECT_EQ(grid.GetColumnWidth(2), 55);
  grid.InsertRows(1, 1);  // a header row: the least height moves down with its row
  // After the insert, the old row 2 is row 3: the new row 2 has no least height and takes 5, row 3
  // keeps 40.
  grid.SetRowHeight(2, 5);
  grid.SetRowHeight(3, 5);
  EXPECT_EQ(grid.RowHeight(2), 5);
  EXPECT_EQ(grid.RowHeight(3), 40);
  grid.SetCellText(2, 3, QStringLiteral("7"));
  // Fitting to the one-digit text shrinks column 2 from 55, but not below its least width of 30.
  FitColumnWidths(grid, 0);
  FitRowHeights(grid, 0);
  EXPECT_EQ(grid.GetColumnWidth(2), 30);
  EXPECT_EQ(grid.RowHeight(3), 40);
}

// --- long division ---

TEST(WorkDivision, WritesEachStepAsAChildDoes) {
  using Line = WorkedDivision::Line;
  // A division `a` ÷ `b`, the quotient's text and the working's lines.
  struct Case {
    qint64 a, b;
    const char* quotient;
    std::vector<Line> lines;
  };
  // Each line is its digits, the dividend's place (0 at the left) under which its last digit
  // stands, and whether it is a product under a rule or what is left. For 75 ÷ 6: 6 under place 0,
  // 15 ending at place 1 once the 5 comes down, then 12 and 3 left, quotient 12.
  const Case cases[] = {
      // a zero in the quotient: the 1 brought down is too little and takes no line of its own
      {618, 3, "206", {{"6", 0, true}, {"18", 2, false}, {"18", 2, true}, {"0", 2, false}}},
      // the dividend smaller than the divisor
      {7, 9, "0", {{"0", 0, true}, {"7", 0, false}}},
      // the first digit too small: the quotient starts over the second
      {45, 9, "5", {{"45", 1, true}, {"0", 1, false}}},
      {75, 6, "12", {{"6", 0, true}, {"15", 1, false}, {"12", 1, true}, {"3", 1, false}}},
      // nothing left and only zeros remaining: the working stops, the quotient takes the zeros
      {630, 3, "210", {{"6", 0, true}, {"3", 1, false}, {"3", 1, true}, {"0", 1, false}}},
      // zeros in the quotient up to the remainder on the last place
      {601, 3, "200", {{"6", 0, true}, {"1", 2, false}}},
      {156, 12, "13", {{"12", 1, true}, {"36", 2, false}, {"36", 2, true}, {"0", 2, false}}},
  };
  for (const Case& c : cases) {
    const WorkedDivision worked = WorkDivision(c.a, c.b);
    EXPECT_EQ(worked.quotient, QString::fromLatin1(c.quotient)) << c.a << "÷" << c.b;
    EXPECT_EQ(worked.lines, c.lines) << c.a << "÷" << c.b;
  }
}

// Checks the rules of the working for every dividend 0 to 2000 and divisor 1 to 25, so no case is
// left to the table above.
TEST(WorkDivision, AddsUpForEveryDividendAndDivisor) {
  for (qint64 b = 1; b <= 25; ++b) {
    for (qint64 a = 0; a <= 2000; ++a) {
      const WorkedDivision worked = WorkDivision(a, b);
      const int digits = static_cast<int>(QString::number(a).size());
      // The quotient's first digit always stands over a place of the dividend.
      ASSERT_GE(worked.FirstQuotientPlace(digits), 0) << a << "÷" << b;
      ASSERT_EQ(worked.quotient.toLongLong(), a / b) << a << "÷" << b;
      // Lines come in pairs, a product and then what is left, so their number is even.
      ASSERT_EQ(worked.lines.size() % 2, 0u) << a << "÷" << b;
      // The last line is always the remainder.
      ASSERT_EQ(worked.lines.back().digits.toLongLong(), a % b) << a << "÷" << b;
      for (size_t k = 0; k < worked.lines.size(); ++k) {
        const WorkedDivision::Line& line = worked.lines[k];
        ASSERT_EQ(line.product, k % 2 == 0) << a << "÷" << b;
        // A line's digits all fit at or to the right of place 0: lastPlace + 1 is at least its
        // digit count.
        ASSERT_GE(line.lastPlace + 1, static_cast<int>(line.digits.size())) << a << "÷" << b;
        ASSERT_LT(line.lastPlace, digits) << a << "÷" << b;
        // A product is the quotient's digit over its last place times the divisor.
        if (line.product) {
          // The quotient's digit over the line's last place: for 45 ÷ 9 the quotient "5" starts
          // over place 1, so the line {"45", 1} reads quotient[0] = 5, and 5 x 9 = 45.
          const int q = worked.quotient[line.lastPlace - worked.FirstQuotientPlace(digits)]
                            .digitValue();
          ASSERT_EQ(line.digits.toLongLong(), q * b) << a << "÷" << b;
        }
      }
    }
  }
}

TEST(LongDivisionForm, PupilGetsTheBracketAndRoomAndTheKeyTheWorking) {
  // The pupil's block holds the divisor and dividend under the bracket and rules for each step,
  // but no digits of the working.
  const PlacedBlock sheet = Place(WorksheetKind::LongDivision, Division(618, 3), false);
  // Room for both steps of the working: a product with its rule and what is left, twice.
  EXPECT_EQ(sheet.rows, QStringList({"....", "3618", "....", "....", "....", "...."}));
  EXPECT_EQ(sheet.marks, QStringList({"....", ".[--", ".___", "....", ".___", "...."}));

  // The key fills the same rows: the quotient above the bracket, then the products and what is
  // left, each ending under its place.
  const PlacedBlock key = Place(WorksheetKind::LongDivision, Division(618, 3), true);
  EXPECT_EQ(key.rows, QStringList({".206", "3618", ".6..", "..18", "..18", "...0"}));
  EXPECT_EQ(key.marks, QStringList({"....", ".[--", "._..", "....", "..__", "...."}));

  // 7 ÷ 9 has a single step, so its block is two columns and four rows.
  const PlacedBlock small = Place(WorksheetKind::LongDivision, Division(7, 9), true);
  EXPECT_EQ(small.rows, QStringList({".0", "97", ".0", ".7"}));
  EXPECT_EQ(small.marks, QStringList({"..", ".[", "._", ".."}));
}

TEST(LongDivisionForm, BlocksOfAListShareTheRoomOfItsLongestWorking) {
  // 17 ÷ 5 and 7 ÷ 9 each take one step, 618 ÷ 3 two: the shape must come from 618 ÷ 3.
  const QuestionList list = ListOf({Division(17, 5), Division(618, 3), Division(7, 9)});
  const FormShape shape = DrawnFormFor(WorksheetKind::LongDivision, list)->Shape();
  EXPECT_EQ(shape.Columns(), 4);  // the divisor and three digits
  EXPECT_EQ(shape.Rows(), 6);     // the quotient, the dividend, two steps of two lines
}

// --- step by step ---

TEST(StepForm, OneUnderlinedLineAStepFilledOnlyInTheKey) {
  // An expression and two steps of working.
  const QuestionRecord record = Steps(QStringLiteral("45-(12+18)="), {"45-30", "15"});
  const PlacedBlock sheet = Place(WorksheetKind::StepByStep, record, false);
  EXPECT_EQ(sheet.rows, QStringList({".45-(12+18)", "=.", "=."}));
  EXPECT_EQ(sheet.marks, QStringList({"..", "._", "._"}));
  const PlacedBlock key = Place(WorksheetKind::StepByStep, record, true);
  EXPECT_EQ(key.rows, QStringList({".45-(12+18)", "=45-30", "=15"}));
  // Column 1, where each step is written, keeps at least 30 mm on paper even at the smallest scale
  // a form sheet may take.
  EXPECT_GE(sheet.shape.columnWidths[1] * kFormSmallestScale, 30 * kUnitsPerMm);
}

// An equation's working is equations, one a line, the first marked "解：": a line beginning with
// "=" would read as 3x+5=20=3x=20-5.
TEST(StepForm, AnEquationsStepsAreEquationsUnderASolutionMark) {
  QuestionRecord record = Steps(QStringLiteral("3x+5=20"), {"3x=20-5", "3x=15", "x=5"});
  // Marking the question as an equation switches the layout from lines beginning with "=" to lines
  // of equations.
  record.parts.shape = QuestionShape::Equation;
  const PlacedBlock sheet = Place(WorksheetKind::StepByStep, record, false);
  // The first line to write in carries "解："; the others are empty with a rule.
  EXPECT_EQ(sheet.rows, QStringList({".3x+5=20", "解：.", "..", ".."}));
  EXPECT_EQ(sheet.marks, QStringList({"..", "._", "._", "._"}));
  const PlacedBlock key = Place(WorksheetKind::StepByStep, record, true);
  EXPECT_EQ(key.rows, QStringList({".3x+5=20", "解：3x=20-5", ".3x=15", ".x=5"}));
}

// --- dots and comparisons ---

TEST(DotsForm, DrawsTheCountInRowsOfFiveBesideABox) {
  // A count and the marks of its rows: a D for each dot, at most five a row, and the box B at the
  // end of the last row; 7 gives a row of five and a row of two.
  struct Case {
    int n;
    QStringList marks;
  };
  const Case cases[] = {
      {3, {"DDD...B"}},
      {5, {"DDDDD.B"}},
      {7, {"DDDDD..", "DD....B"}},
      {10, {"DDDDD..", "DDDDD.B"}},
  };
  for (const Case& c : cases) {
    const PlacedBlock sheet = Place(WorksheetKind::Dots, Dots(c.n), false);
    EXPECT_EQ(sheet.marks, c.marks) << c.n;
    EXPECT_FALSE(sheet.rows.join(QString()).contains(QChar(0x25CF))) << "dots are drawn, not text";
    // The count is written only in the key, at the end of the last row next to the box.
    EXPECT_FALSE(sheet.rows.last().endsWith(QString::number(c.n))) << c.n;
    const PlacedBlock key = Place(WorksheetKind::Dots, Dots(c.n), true);
    EXPECT_TRUE(key.rows.last().endsWith(QString::number(c.n))) << c.n;
  }
}

TEST(CompareForm, TheCircleStandsBetweenTheSidesAndTheKeyWritesInIt) {
  struct Case {
    QuestionRecord record;
    QString sheet, key;
  };
  const Case cases[] = {
      {Comparison("45", 45, "54", 54), "45.54", "45<54"},
      {Comparison("30+5", 35, "36", 36), "30+5.36", "30+5<36"},
      {Comparison("7", 7, "3+4", 7), "7.3+4", "7=3+4"},
  };
  for (const Case& c : cases) {
    // The sides stand in the cells either side of the circle's cell; the pupil's circle is empty.
    const PlacedBlock sheet = Place(WorksheetKind::Compare, c.record, false);
    EXPECT_EQ(sheet.rows.join(QString()), c.sheet);
    EXPECT_EQ(sheet.marks, QStringList({".O."}));
    // The key writes the relation in the circle: 30+5 is 35, less than 36, so "<".
    EXPECT_EQ(Place(WorksheetKind::Compare, c.record, true).rows.join(QString()), c.key);
  }
}

// --- whole sheets ---

int CountMarks(const ReportGrid& grid, CellAttribute attribute) {
  // Counts every cell of the grid, columns and rows from 1, whose attribute is `attribute`.
  int count = 0;
  for (int c = 1; c <= grid.GetColumnCount(); ++c)
    for (int r = 1; r <= grid.GetRowCount(); ++r) count += grid.CellAt(c, r)->attribute == attribute;
  return count;
}

// The marks a sheet of these questions draws, one kind of mark each: nothing more.
int ExpectedMarks(WorksheetKind kind, const QuestionList& list, CellAttribute& attribute) {
  // For each record: one bracket start for a division, one rule for each step, one dot for each
  // unit of the first number, otherwise one circle. `attribute` is set anew for each record, so on
  // an empty list it stays as passed and the count is 0.
  int count = 0;
  for (const QuestionRecord& record : list) {
    switch (kind) {
      case WorksheetKind::LongDivision:
        attribute = CellAttribute::BracketStart;
        ++count;
        break;
      case WorksheetKind::StepByStep:
        attribute = CellAttribute::RuleUnder;
        count += static_cast<int>(record.parts.steps.size());
        break;
      case WorksheetKind::Dots:
        attribute = CellAttribute::Dot;
        count += static_cast<int>(record.parts.numbers.front());
        break;
      default:
        attribute = CellAttribute::Circle;
        ++count;
        break;
    }
  }
  return count;
}

// Every form kind, with 6 and with 100 questions, in both orientations.
TEST(FormSheet, LegibleOnPaperWhateverTheLengthOrOrientation) {
  for (const WorksheetKind kind : kFormKinds) {
    for (const int count : {6, 100}) {
      for (const bool landscape : {true, false}) {
        SCOPED_TRACE(::testing::Message() << "kind " << static_cast<int>(kind) << ", " << count
                                          << (landscape ? " landscape" : " portrait"));
        ReportGrid grid(A4PaperSizeUnits());
        WorksheetGeometry geometry;
        WorksheetStyle style;
        style.landscape = landscape;
        const QuestionList list = FormList(kind, count);
        ASSERT_TRUE(BuildWorksheet(grid, geometry, Worksheet{list, 20, kind}, style, kTime).ok());
        const double scale = grid.Page().scale;
        // The fitted scale never goes below the smallest a form sheet may take; 1e-9 allows for
        // rounding.
        EXPECT_GE(scale, kFormSmallestScale - 1e-9);
        const int pages = Paginate(grid).PageCount();
        // Six questions fit one page; a hundred must spill onto more.
        if (count == 6) {
          EXPECT_EQ(pages, 1);
        } else {
          EXPECT_GT(pages, 1);
        }
        // Every text of a form at least 14 pt on paper; every row to write in at least 10 mm;
        // every column of a drawn mark at least 7 mm, the circles at least 8 mm.
        const std::vector<int>& answers = geometry.answerColumns;
        for (int r : geometry.questionRows) {
          // questionRows count from below the header, so the header's rows are added to reach the
          // grid's row.
          const int row = r + geometry.headerRows;
          EXPECT_GE(grid.RowHeight(row) * scale, 10 * kUnitsPerMm) << "row " << row;
          for (int c = 1; c <= grid.GetColumnCount(); ++c) {
            const ReportGrid::Cell* cell = grid.CellAt(c, row);
            // A form's question rows carry no grid lines at all.
            if (cell->HasBorder()) ADD_FAILURE() << "a grid line at " << c << "," << row;
            const bool answer = std::find(answers.begin(), answers.end(), c) != answers.end();
            // Serial numbers and the answer columns are left out of the 14 pt rule.
            if (cell->HasText() && cell->attribute != CellAttribute::SerialNumber && !answer) {
              EXPECT_GE(CellFont(grid, cell).pointSizeF() * scale, 14.0) << c << "," << row;
            }
            if (cell->HasDrawnMark()) {
              EXPECT_GE(grid.GetColumnWidth(c) * scale, 7 * kUnitsPerMm) << "column " << c;
            }
            if (cell->attribute == CellAttribute::Circle) {
              // The circle drawn in a cell of this column's width and this row's height.
              const QRectF circle =
                  CircleRect(QRectF(0, 0, grid.GetColumnWidth(c), grid.RowHeight(row)));
              EXPECT_GE(circle.width() * scale, 8 * kUnitsPerMm);
            }
          }
        }
        // Nothing where no question stands.
        CellAttribute attribute = CellAttribute::None;
        // Counting only the one kind of mark the questions draw: a count above what they need
        // means marks on cells where no question stands.
        const int expected = ExpectedMarks(kind, list, attribute);
        EXPECT_EQ(CountMarks(grid, attribute), expected);
      }
    }
  }
}

TEST(FormSheet, KeepsItsSizesThroughTheStyleOptions) {
  ReportGrid grid(A4PaperSizeUnits());
  WorksheetGeometry geometry;
  const QuestionList list = FormList(WorksheetKind::LongDivision, 30);
  WorksheetStyle style;
  // Sizes far below a form's least, so each refit below has to hold the forms up to their least.
  style.fontSize = 6;  // refits every row and column
  style.rowHeight = 5;
  ASSERT_TRUE(
      BuildWorksheet(grid, geometry, Worksheet{list, 20, WorksheetKind::LongDivision}, style, kTime)
          .ok());
  style.bold = true;
  // Bold, row height and font size applied again after the build, each refitting the grid.
  ApplyBoldAndRefit(grid, geometry, style);
  ApplyQuestionRowHeight(grid, geometry, 5);
  ApplyQuestionFontSize(grid, geometry, 6);
  for (int c = 1; c <= grid.GetColumnCount(); ++c) {
    for (int r = 1; r <= grid.GetRowCount(); ++r) {
      const CellAttribute a = grid.CellAt(c, r)->attribute;
      if (a != CellAttribute::BracketStart && a != CellAttribute::BracketBar) continue;
      EXPECT_GE(grid.GetColumnWidth(c), kFormColumnWidth - 1e-9) << c;
      EXPECT_GE(grid.RowHeight(r), kFormRowHeight - 1e-9) << r;
      // The row below a bracket's row is held too, as the room for the first line of the working.
      EXPECT_GE(grid.RowHeight(r + 1), kFormRowHeight - 1e-9) << r + 1;
    }
  }
}

// The first page painted at 300 dpi.
QImage PaintFirstPage(const ReportGrid& grid) {
  // Page sizes are in units of 96 to the inch, so x 300 / 96 gives pixels at 300 dpi: A4's 793.7
  // units become 2480 pixels.
  const QSizeF page = grid.PageSize();
  QImage image(qRound(page.width() * 300 / 96), qRound(page.height() * 300 / 96),
               QImage::Format_Grayscale8);
  // 300 dots an inch is 300 / 0.0254, about 11811, dots a metre.
  image.setDotsPerMeterX(qRound(300 / 0.0254));
  image.setDotsPerMeterY(qRound(300 / 0.0254));
  // A new QImage's pixels are not set, so the page starts white before painting.
  image.fill(Qt::white);
  QPainter painter(&image);
  // Paints page 0 of the grid's own pagination.
  PagePainter(grid).PaintPage(painter, Paginate(grid), 0);
  painter.end();
  return image;
}

// The dark shapes of an image below `top` (pixels): their number and the box round them all.
struct DarkShapes {
  int count = 0;
  QRect bounds;
};
// Counts the shapes of dark pixels (grey below 128) at or below `top` by filling each from its
// first pixel met, with a stack of pixels still to visit and `seen` marking every pixel taken.
// Neighbours are the four sides only, so pixels touching at a corner are two shapes; `bounds` is
// the union of all shapes, not one.
DarkShapes FindDarkShapes(const QImage& image, int top) {
  DarkShapes shapes;
  std::vector<char> seen(static_cast<size_t>(image.width() * image.height()), 0);
  const auto dark = [&](int x, int y) { return qGray(image.pixel(x, y)) < 128; };
  for (int y = top; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (seen[static_cast<size_t>(y * image.width() + x)] || !dark(x, y)) continue;
      ++shapes.count;
      std::vector<QPoint> stack{{x, y}};
      seen[static_cast<size_t>(y * image.width() + x)] = 1;
      while (!stack.empty()) {
        const QPoint p = stack.back();
        stack.pop_back();
        shapes.bounds |= QRect(p, QSize(1, 1));
        for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
          const QPoint q = p + d;
          // The fill never crosses above `top`, so a shape cut by it counts only its lower part.
          if (q.x() < 0 || q.y() < top || q.x() >= image.width() || q.y() >= image.height()) continue;
          char& s = seen[static_cast<size_t>(q.y() * image.width() + q.x())];
          if (!s && dark(q.x(), q.y())) {
            s = 1;
            stack.push_back(q);
          }
        }
      }
    }
  }
  return shapes;
}

// One question of a sheet without serials, painted: the dark shapes below its header.
DarkShapes PaintedMarks(WorksheetKind kind, const QuestionRecord& record) {
  ReportGrid grid(A4PaperSizeUnits());
  WorksheetGeometry geometry;
  WorksheetStyle style;
  // Without serials and at natural size, the only dark shapes below the header are the question's
  // own.
  style.hideSerials = true;
  style.fitToOnePage = false;  // natural size
  EXPECT_TRUE(BuildWorksheet(grid, geometry, Worksheet{ListOf({record}), 20, kind}, style, kTime).ok());
  // The page's top margin plus the header row, in pixels at 300 dpi, rounded up so no part of the
  // header is counted.
  const int top = qCeil((grid.Page().margins.top + grid.RowHeight(1)) * 300 / 96);
  return FindDarkShapes(PaintFirstPage(grid), top);
}

TEST(FormSheet, ThePainterDrawsTheDotsAndTheCircleOnPaper) {
  // Seven dots and the box beside them, whatever fonts the machine has.
  EXPECT_EQ(PaintedMarks(WorksheetKind::Dots, Dots(7)).count, 8);
  // A comparison without sides leaves the circle alone on the page: at least 8 mm across.
  const DarkShapes circle = PaintedMarks(WorksheetKind::Compare, Comparison("", 1, "", 2));
  EXPECT_EQ(circle.count, 1);
  // Pixels at 300 dpi back to millimetres: width x 25.4 / 300.
  EXPECT_GE(circle.bounds.width() * 25.4 / 300, 8.0);
  // The circle is round: its box is as wide as it is high, to within two pixels.
  EXPECT_NEAR(circle.bounds.width(), circle.bounds.height(), 2);
}

TEST(WorkedAnswerKey, ShowsEachSheetsBlocksWorked) {
  const QuestionList list = ListOf({Division(618, 3), Division(7, 9), Division(75, 6)});
  const std::vector<ClassSheet> sheets{
      {QStringLiteral("K7Q2"), QStringLiteral("张三"), Worksheet{list, 20, WorksheetKind::LongDivision}},
      {QStringLiteral("M3X9"), QString(), Worksheet{list, 20, WorksheetKind::LongDivision}}};
  // Two sheets of the same list give two pages of answers, one a sheet.
  const std::vector<ReportGrid> pages = LayOutAnswerKey(sheets, WorksheetStyle{}, A4PaperSizeUnits(), kTime, kChinese);
  ASSERT_EQ(pages.size(), 2u);
  const FormShape shape = DrawnFormFor(WorksheetKind::LongDivision, list)->Shape();
  // The worked blocks of 618 ÷ 3, 7 ÷ 9 and 75 ÷ 6, each in the list's shared shape of 4 x 6, so
  // the shorter workings leave empty columns and rows.
  const QStringList worked[] = {{".206", "3618", ".6..", "..18", "..18", "...0"},
                                {".0..", "97..", ".0..", ".7..", "....", "...."},
                                {".12.", "675.", ".6..", ".15.", ".12.", "..3."}};
  for (size_t s = 0; s < pages.size(); ++s) {
    const ReportGrid& grid = pages[s];
    // The title sits in the first cell and is bold.
    EXPECT_TRUE(grid.CellText(1, 1).contains(QStringLiteral("答案"))) << s;
    EXPECT_TRUE(grid.CellText(1, 1).contains(AnswerKeyTitle(sheets[s]))) << s;
    EXPECT_TRUE(grid.CellAt(1, 1)->bold);
    for (int k = 1; k <= list.Size(); ++k) {
      bool found = false;
      for (int c = 1; c <= grid.GetColumnCount() && !found; ++c) {
        // Rows from 2 down, past the title, until the serial k is found; each block starts one
        // column right of its serial.
        for (int r = 2; r <= grid.GetRowCount() && !found; ++r) {
          if (grid.CellAt(c, r)->attribute != CellAttribute::SerialNumber ||
              grid.CellText(c, r) != QString::number(k))
            continue;
          found = true;
          EXPECT_EQ(BlockRows(grid, c + 1, r, shape), worked[k - 1]) << k;
        }
      }
      EXPECT_TRUE(found) << k;
    }
  }
}

}  // namespace
}  // namespace sumwick
