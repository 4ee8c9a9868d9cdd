#include <gtest/gtest.h>

#include "drawn_form_questions.h"
#include "grid_geometry.h"
#include "practice_layout.h"
#include "vertical_multiplication_form.h"
#include "worksheet_document.h"
#include "worksheet_test_support.h"

namespace sumwick {
namespace {

using namespace testing::form_questions;
using Line = WorkedMultiplication::Line;

const QDateTime kTime(QDate(2020, 1, 5), QTime(9, 3, 7));

TEST(WorkMultiplication, WritesEachLineInItsColumnsAsAChildDoes) {
  struct Case {
    const char *a, *b;
    Line first, firstZeros, second, secondZeros;
    std::vector<Line> partials;
    Line product;
  };
  const Case cases[] = {
      // a one-digit factor: no partial products
      {"24", "3", {"24", 0}, {}, {"3", 0}, {}, {}, {"72", 0}},
      // a zero in the middle stays in its column
      {"203", "4", {"203", 0}, {}, {"4", 0}, {}, {}, {"812", 0}},
      // a zero at the end is written outside: 34 over 6, the product 204 and its 0
      {"340", "6", {"34", 1}, {"0", 0}, {"6", 1}, {}, {}, {"2040", 0}},
      // the second partial product shifted by its place
      {"47", "23", {"47", 0}, {}, {"23", 0}, {}, {{"141", 0}, {"94", 1}}, {"1081", 0}},
      {"305", "23", {"305", 0}, {}, {"23", 0}, {}, {{"915", 0}, {"610", 1}}, {"7015", 0}},
      // both factors end in zeros: 15 over 4, each zero to their right, the product gets both
      {"150", "40", {"15", 2}, {"0", 1}, {"4", 2}, {"0", 1}, {}, {"6000", 0}},
      {"230", "12", {"23", 1}, {"0", 0}, {"12", 1}, {}, {{"46", 1}, {"23", 2}}, {"2760", 0}},
      {"500", "30", {"5", 3}, {"00", 1}, {"3", 3}, {"0", 2}, {}, {"15000", 0}},
      // a zero digit of the second factor takes no line
      {"12", "105", {"12", 0}, {}, {"105", 0}, {}, {{"60", 0}, {"12", 2}}, {"1260", 0}},
      {"0", "7", {"0", 0}, {}, {"7", 0}, {}, {}, {"0", 0}},
      // decimals stand on their last digits, worked as whole numbers; the product's point
      // counted off, the zeros after it struck out
      {"3.8", "2.6", {"38", 0, 1}, {}, {"26", 0, 1}, {}, {{"228", 0}, {"76", 1}}, {"988", 0, 2}},
      {"1.25", "0.4", {"125", 0, 2}, {}, {"04", 0, 1}, {}, {}, {"0500", 0, 3, 2}},
      {"2.5", "0.4", {"25", 0, 1}, {}, {"04", 0, 1}, {}, {}, {"100", 0, 2, 2}},
      // the zeros before a decimal's first digit take no partial product
      {"0.56", "0.04", {"056", 0, 2}, {}, {"004", 0, 2}, {}, {}, {"00224", 0, 4}},
      {"12.5", "0.24", {"125", 0, 1}, {}, {"024", 0, 2}, {}, {{"500", 0}, {"250", 1}},
       {"3000", 0, 3, 3}},
      // a decimal keeps its zeros in its columns; a whole factor's go outside
      {"20.5", "30", {"205", 1, 1}, {}, {"3", 1}, {"0", 0}, {}, {"6150", 0, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.a << "×" << c.b);
    const WorkedMultiplication worked =
        WorkMultiplication(QString::fromLatin1(c.a), QString::fromLatin1(c.b));
    EXPECT_EQ(worked.first, c.first);
    EXPECT_EQ(worked.firstZeros, c.firstZeros);
    EXPECT_EQ(worked.second, c.second);
    EXPECT_EQ(worked.secondZeros, c.secondZeros);
    EXPECT_EQ(worked.partials, c.partials);
    EXPECT_EQ(worked.product, c.product);
  }
}

// Read back from its columns, every line holds what it should: the factors with their zeros, the
// partial products add up to the product, and every line fits the form.
TEST(WorkMultiplication, AddsUpForEveryFactor) {
  const auto value = [](const Line& line) {
    return line.digits.toLongLong() * static_cast<qint64>(std::pow(10, line.rightColumn));
  };
  for (qint64 a = 1; a <= 1000; ++a) {
    for (qint64 b = 1; b <= 120; ++b) {
      const WorkedMultiplication w = WorkMultiplication(QString::number(a), QString::number(b));
      ASSERT_EQ((w.first.digits + w.firstZeros.digits).toLongLong(), a) << a << "×" << b;
      ASSERT_EQ((w.second.digits + w.secondZeros.digits).toLongLong(), b) << a << "×" << b;
      ASSERT_EQ(w.product.digits.toLongLong(), a * b) << a << "×" << b;
      ASSERT_EQ(w.first.rightColumn, w.second.rightColumn) << a << "×" << b;
      // the zeros stand right next to their factor's digits
      if (!w.firstZeros.digits.isEmpty()) {
        ASSERT_EQ(w.firstZeros.Reach(), w.first.rightColumn) << a << "×" << b;
      }
      if (w.second.digits.size() > 1) {
        qint64 sum = 0;
        for (const Line& line : w.partials) sum += value(line);
        ASSERT_EQ(sum, a * b) << a << "×" << b;
      } else {
        ASSERT_TRUE(w.partials.empty()) << a << "×" << b;
      }
      ASSERT_GE(w.Columns(), w.product.Reach());
    }
  }
}

struct PlacedBlock {
  ReportGrid grid{A4PaperSizeUnits()};
  FormShape shape;
  QStringList rows, marks;
};

// `record` laid into a block at (2, 3) of an empty grid, the form made for `list`.
PlacedBlock Place(const QuestionList& list, const QuestionRecord& record, bool worked) {
  PlacedBlock placed;
  const std::unique_ptr<DrawnForm> form =
      DrawnFormFor(WorksheetKind::VerticalMultiplication, list);
  placed.shape = form->Shape();
  placed.grid.SetColumnCount(placed.shape.Columns() + 3);
  placed.grid.SetRowCount(placed.shape.Rows() + 4);
  form->Place(placed.grid, 2, 3, record, worked);
  placed.rows = BlockRows(placed.grid, 2, 3, placed.shape);
  placed.marks = BlockMarks(placed.grid, 2, 3, placed.shape);
  return placed;
}

TEST(VerticalMultiplicationForm, PupilGetsTheFactorsAndRoomAndTheKeyTheWorking) {
  const QuestionRecord q = Multiplication(47, 23);
  const QuestionList list = ListOf({q});
  const PlacedBlock sheet = Place(list, q, false);
  // the factors, the gap closed by the rule, two partial products, the gap and rule, the product
  EXPECT_EQ(sheet.rows,
            QStringList({"...47", "×..23", ".....", ".....", ".....", ".....", "....."}));
  EXPECT_EQ(sheet.marks,
            QStringList({".....", ".....", "_____", ".....", ".....", "_____", "....."}));
  const PlacedBlock key = Place(list, q, true);
  EXPECT_EQ(key.rows,
            QStringList({"...47", "×..23", ".....", "..141", "..94.", ".....", ".1081"}));
  EXPECT_EQ(key.marks, sheet.marks);
  EXPECT_EQ(key.shape.rowHeights[2], VerticalMultiplicationForm::kCarryGapHeight);
  EXPECT_EQ(key.shape.rowHeights[5], VerticalMultiplicationForm::kCarryGapHeight);
}

TEST(VerticalMultiplicationForm, ZerosAtTheEndStandOutsideAndTheProductTakesThemBack) {
  const QuestionRecord q = Multiplication(150, 40);
  const QuestionList list = ListOf({q});
  const PlacedBlock sheet = Place(list, q, false);
  // 15 over 4, each zero to their right; one digit left of the second factor's zeros: one
  // rule, the product under it, 60 under 15 and 4 and the two zeros after it
  EXPECT_EQ(sheet.rows, QStringList({".150.", "×.40.", ".....", "....."}));
  EXPECT_EQ(sheet.marks, QStringList({".....", ".....", "_____", "....."}));
  EXPECT_EQ(Place(list, q, true).rows, QStringList({".150.", "×.40.", ".....", ".6000"}));

  const QuestionRecord six = Multiplication(340, 6);
  EXPECT_EQ(Place(ListOf({six}), six, true).rows,
            QStringList({"..340", "×..6.", ".....", ".2040"}));
}

TEST(VerticalMultiplicationForm, BlocksOfAListShareItsWidestLinesAndItsPartialProducts) {
  const QuestionRecord plain = Multiplication(24, 3), tens = Multiplication(150, 40),
                       two = Multiplication(47, 23);
  const QuestionList list = ListOf({plain, tens, two});
  const FormShape shape = DrawnFormFor(WorksheetKind::VerticalMultiplication, list)->Shape();
  EXPECT_EQ(shape.Columns(), 5);  // the sign and four digits
  EXPECT_EQ(shape.Rows(), 7);
  // without partial products of its own, the product stands under the first rule
  const PlacedBlock key = Place(list, plain, true);
  EXPECT_EQ(key.rows,
            QStringList({"...24", "×...3", ".....", "...72", ".....", ".....", "....."}));
  EXPECT_EQ(key.marks,
            QStringList({".....", ".....", "_____", ".....", ".....", ".....", "....."}));
  EXPECT_EQ(Place(list, two, true).rows.last(), QStringLiteral(".1081"));

  const FormShape one =
      DrawnFormFor(WorksheetKind::VerticalMultiplication, ListOf({plain}))->Shape();
  EXPECT_EQ(one.Columns(), 3);  // at least two digit columns
  EXPECT_EQ(one.Rows(), 4);
}

QuestionRecord DecimalMultiplication(const char* a, const char* b, Decimal product) {
  QuestionRecord record;
  record.expression = QString::fromLatin1(a) + u'*' + QString::fromLatin1(b);
  record.prompt = record.expression + u'=';
  record.answer = AnswerText(product);
  record.parts.terms = {QString::fromLatin1(a), QString::fromLatin1(b)};
  record.parts.operators = QStringLiteral("*");
  record.parts.answer = product;
  return record;
}

// The block's decimal points, one character a cell: p a point, x a struck one, "." none.
QStringList PointRows(const PlacedBlock& placed) {
  QStringList rows;
  for (int r = 0; r < placed.shape.Rows(); ++r) {
    QString line;
    for (int c = 0; c < placed.shape.Columns(); ++c) {
      const PointMark mark = placed.grid.CellAt(2 + c, 3 + r)->Point();
      line += mark == PointMark::Point ? u'p' : mark == PointMark::Struck ? u'x' : u'.';
    }
    rows << line;
  }
  return rows;
}

// 12.5×0.24 and 1.25×0.4 as the textbook writes them: the factors on their last digits, their
// points drawn after their digits, the product's point counted off and its zeros struck out.
TEST(VerticalMultiplicationForm, DecimalsStandOnTheirLastDigitsAndTheProductCountsThePlaces) {
  const QuestionRecord two = DecimalMultiplication("12.5", "0.24", {3, 0});
  const QuestionRecord one = DecimalMultiplication("1.25", "0.4", {5, 1});
  const QuestionList list = ListOf({two, one});
  const PlacedBlock sheet = Place(list, two, false);
  EXPECT_EQ(sheet.rows,
            QStringList({"..125", "×.024", ".....", ".....", ".....", ".....", "....."}));
  EXPECT_EQ(PointRows(sheet),
            QStringList({"...p.", "..p..", ".....", ".....", ".....", ".....", "....."}));
  const PlacedBlock key = Place(list, two, true);
  EXPECT_EQ(key.rows,
            QStringList({"..125", "×.024", ".....", "..500", ".250.", ".....", ".3000"}));
  // 3.000: every place struck, its point too
  EXPECT_EQ(PointRows(key),
            QStringList({"...p.", "..p..", ".....", ".....", ".....", ".....", ".x..."}));
  EXPECT_EQ(key.marks,
            QStringList({".....", ".....", "_____", ".....", ".....", "_____", "..///"}));

  // 0.500: the product under the first rule, the point kept before its 5
  const PlacedBlock single = Place(list, one, true);
  EXPECT_EQ(single.rows,
            QStringList({"..125", "×..04", ".....", ".0500", ".....", ".....", "....."}));
  EXPECT_EQ(PointRows(single),
            QStringList({"..p..", "...p.", ".....", ".p...", ".....", ".....", "....."}));
  EXPECT_EQ(single.marks,
            QStringList({".....", ".....", "_____", "...//", ".....", ".....", "....."}));
}

QuestionList Multiplications(int count) {
  QuestionList list;
  for (int i = 1; i <= count; ++i) list.Append(Multiplication(100 + 37 * i % 900, 11 + i % 89));
  return list;
}

// On both layouts, at any length and either way round: digits of at least 14 pt in columns of
// at least 7 mm, rows of digits at least 10 mm high and gaps for carries at least 4 mm.
TEST(VerticalMultiplicationSheet, LegibleOnPaperOnBothLayouts) {
  for (const bool practice : {false, true}) {
    for (const int count : {6, 100}) {
      for (const bool landscape : {false, true}) {
        SCOPED_TRACE(::testing::Message() << (practice ? "practice " : "grid ") << count
                                          << (landscape ? " landscape" : " portrait"));
        const QuestionList list = Multiplications(count);
        ReportGrid grid(A4PaperSizeUnits());
        WorksheetGeometry geometry;
        WorksheetStyle style;
        style.layout = practice ? SheetLayout::Practice : SheetLayout::Grid;
        style.landscape = landscape;
        style.hideAnswers = false;
        ASSERT_TRUE(BuildWorksheet(grid, geometry,
                                   Worksheet{list, 20, WorksheetKind::VerticalMultiplication,
                                             1, QStringLiteral("三位数乘两位数（竖式）"), 4},
                                   style, kTime)
                        .ok());
        const double scale = grid.Page().scale;
        int digits = 0, gaps = 0;
        for (int r = 1; r <= grid.GetRowCount(); ++r) {
          if (grid.IsRowHidden(r)) continue;
          bool rule = false;
          for (int c = 1; c <= grid.GetColumnCount(); ++c) {
            const ReportGrid::Cell* cell = grid.CellAt(c, r);
            rule = rule || cell->attribute == CellAttribute::RuleUnder;
            const QString text = grid.CellText(c, r);
            if (text.size() != 1 || !text[0].isDigit() || cell->fontSize < 14) continue;
            ++digits;
            EXPECT_GE(CellFont(grid, cell).pointSizeF() * scale, 14.0) << c << "," << r;
            EXPECT_GE(grid.GetColumnWidth(c) * scale, 7 * kUnitsPerMm) << c << "," << r;
            EXPECT_GE(grid.RowHeight(r) * scale, 10 * kUnitsPerMm) << c << "," << r;
          }
          if (rule) {
            ++gaps;
            EXPECT_GE(grid.RowHeight(r) * scale, 4 * kUnitsPerMm) << "gap row " << r;
          }
        }
        EXPECT_GE(gaps, 2);
        EXPECT_GE(digits, 5 * count);
      }
    }
  }
}

}  // namespace
}  // namespace sumwick
