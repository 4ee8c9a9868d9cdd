// Decimals in the vertical forms: aligned on their points in additions and subtractions, and
// worked with their points moved in long division.
#include <gtest/gtest.h>

#include "decimal_division_form.h"
#include "drawn_form.h"
#include "grid_geometry.h"
#include "practice_layout.h"
#include "vertical_layout.h"
#include "worksheet_test_support.h"

namespace sumwick {
namespace {

// A question of decimals as the generators make it: its written numbers in `terms`.
QuestionRecord DecimalQuestion(const QString& a, QChar op, const QString& b, Decimal answer) {
  QuestionRecord record;
  record.expression = a + op + b;
  record.prompt = record.expression + u'=';
  record.answer = AnswerText(answer);
  record.parts.terms = {a, b};
  record.parts.operators = QString(op);
  record.parts.answer = answer;
  return record;
}

QuestionList ListOf(std::initializer_list<QuestionRecord> records) {
  QuestionList list;
  for (const QuestionRecord& record : records) list.Append(record);
  return list;
}

TEST(PointAligned, PadsThePlacesANumberLacks) {
  const struct {
    const char* number;
    int places;
    const char* aligned;
  } cases[] = {
      {"12.5", 2, "12.5 "}, {"3.78", 2, "3.78"}, {"8", 2, "8   "},
      {"8", 0, "8"},        {"0.5", 1, "0.5"},   {"26.2", 1, "26.2"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PointAligned(QString::fromLatin1(c.number), c.places), QString::fromLatin1(c.aligned))
        << c.number;
  // The answers count too: 0.5+0.25 has two places even if every number had one.
  EXPECT_EQ(PlacesAfterPoint(ListOf({DecimalQuestion("4.6", u'+', "2.3", {69, 1}),
                                     DecimalQuestion("12.5", u'-', "3.78", {872, 2})})),
            2);
}

// 12.5-3.78 and 4.6+2.3 on one sheet: every point of every block in one narrow column, the
// digits of each place under each other, no zero printed where 12.5 has no hundredths.
TEST(VerticalLayout, DecimalsLineUpOnTheirPoints) {
  const QuestionList list = ListOf({DecimalQuestion("12.5", u'-', "3.78", {872, 2}),
                                    DecimalQuestion("4.6", u'+', "2.3", {69, 1})});
  ReportGrid grid(QSizeF(3000, 30000));
  grid.SetColumnCount(kInitialGridColumns);
  grid.SetRowCount(kInitialGridRows);
  WorksheetGeometry geometry;
  WorksheetStyle style;
  style.landscape = false;
  LayOutVerticalWorksheet(grid, geometry, list, 10, style);
  ASSERT_EQ(geometry.serialColumns.size(), 1u);
  // The serial, the operator, then five columns: tens, ones, the point, tenths, hundredths.
  const int tens = geometry.serialColumns[0] + 2;
  const auto row = [&](int r) {
    QString text;
    for (int c = tens; c < tens + 5; ++c)
      text += grid.CellAt(c, r)->HasText() ? grid.CellText(c, r) : QStringLiteral(" ");
    return text;
  };
  QStringList rows;
  for (int r = 1; r <= geometry.lastRow; ++r) rows << row(r);
  EXPECT_EQ(rows, QStringList({"12.5 ", " 3.78", "     ", "     ",   // numbers, carries, answer
                               " 4.6 ", " 2.3 ", "     ", "     "}));
  const double point = grid.GetColumnWidth(tens + 2), digit = grid.GetColumnWidth(tens + 3);
  EXPECT_LT(point, 0.75 * digit);
  EXPECT_EQ(grid.GetColumnWidth(tens + 4), digit);
}

// A block read back as text: each cell's text (a space when empty), then its point's mark:
// "." a point, "/" one struck out, "^" where one was moved to.
QStringList BlockText(const ReportGrid& grid, int column, int row, const FormShape& shape) {
  QStringList rows;
  for (int r = 0; r < shape.Rows(); ++r) {
    QString line;
    for (int c = 0; c < shape.Columns(); ++c) {
      const ReportGrid::Cell* cell = grid.CellAt(column + c, row + r);
      line += cell->HasText() ? grid.CellText(column + c, row + r) : QStringLiteral(" ");
      switch (cell->Point()) {
        case PointMark::Point: line += u'.'; break;
        case PointMark::Struck: line += u'/'; break;
        case PointMark::Moved: line += u'^'; break;
        case PointMark::None: break;
      }
    }
    rows << line;
  }
  return rows;
}

QStringList Placed(const QuestionRecord& record, bool worked) {
  const QuestionList list = ListOf({record});
  const std::unique_ptr<DrawnForm> form = DrawnFormFor(WorksheetKind::LongDivision, list);
  const FormShape shape = form->Shape();
  ReportGrid grid(A4PaperSizeUnits());
  grid.SetColumnCount(shape.Columns() + 3);
  grid.SetRowCount(shape.Rows() + 4);
  form->Place(grid, 2, 3, record, worked);
  return BlockText(grid, 2, 3, shape);
}

TEST(DecimalDivisionForm, MovesThePointsAndWorksWithTheZerosWritten) {
  const struct {
    QuestionRecord record;
    QStringList pupil, key;
  } cases[] = {
      // 7.2÷0.24 worked as 720÷24: both points struck out, the dividend's marked two places
      // on with a zero written for its missing place; a whole quotient has no point.
      {DecimalQuestion("7.2", u'/', "0.24", {30, 0}),
       {"      ", "0.247.2 ", "      ", "      "},
       {"    30", "0/247/20^", "   72 ", "    0 "}},
      // 0.72÷9: the quotient's 0 and point above the dividend's, zeros up to its first digit.
      {DecimalQuestion("0.72", u'/', "9", {8, 2}),
       {"    ", "90.72", "    ", "    "},
       {" 0.08", "90.72", "  72", "   0"}},
      // 5.2÷3≈1.73: zeros brought down to the third place; the rounded answer above the
      // divisor, which gets the room of two digits for it.
      {DecimalQuestion("5.2", u'/', "3", {173, 2}),
       {"      ", " 35.2  ", "      ", "      ", "      ", "      ", "      ", "      ",
        "      ", "      "},
       {"≈1.73 1.733", " 35.2  ", "  3   ", "  22  ", "  21  ", "   10 ", "    9 ", "    10",
        "     9", "     1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.record.expression.toStdString());
    EXPECT_EQ(Placed(c.record, false), c.pupil) << Placed(c.record, false).join(u'|').toStdString();
    EXPECT_EQ(Placed(c.record, true), c.key) << Placed(c.record, true).join(u'|').toStdString();
  }
}

// The dividend's digits, the zeros written and the working add up to the quotient the key
// prints, for every quotient of a few hundred divisions.
TEST(WorkDecimalDivision, TheWorkingGivesTheQuotient) {
  const char* const dividends[] = {"0.72", "7.2", "5.2", "68.55", "0.06", "19.24", "99.99"};
  const char* const divisors[] = {"9", "0.24", "3", "7.5", "0.5", "40", "0.02", "13"};
  for (const char* a : dividends)
    for (const char* b : divisors) {
      const WorkedDecimalDivision w = WorkDecimalDivision(QString::fromLatin1(a), QString::fromLatin1(b));
      // Worked as whole numbers: digits ÷ the divisor's digits, the quotient over the last places.
      const qint64 dividend = w.digits.toLongLong(), divisor = w.divisorDigits.toLongLong();
      const qint64 quotient = w.quotient.toLongLong();
      const int last = w.quotientFirst + static_cast<int>(w.quotient.size()) - 1;
      EXPECT_EQ(last, static_cast<int>(w.digits.size()) - 1) << a << "÷" << b;
      EXPECT_EQ(quotient, dividend / divisor) << a << "÷" << b;
      // The points moved as far as the divisor has places.
      EXPECT_EQ(w.point - w.dividendPoint, static_cast<int>(w.divisorDigits.size()) - w.divisorPoint);
      // It stops when nothing is left, or at the third place.
      const int places = static_cast<int>(w.digits.size()) - w.point;
      EXPECT_TRUE(dividend % divisor == 0 || places == 3) << a << "÷" << b;
      EXPECT_LE(places, std::max(3, static_cast<int>(w.dividendDigits.size()) - w.dividendPoint));
    }
}

}  // namespace
}  // namespace sumwick
