#include "stacked_fractions.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "grid_geometry.h"
#include "page_painter.h"
#include "question_catalogue.h"
#include "worksheet_document.h"
#include "worksheet_test_support.h"

namespace sumwick {
namespace {

// A text's pieces written back: plain text as it is, a fraction as [whole|numerator/denominator]
// with a blank number as its digits in braces.
QString Pieces(const QString& text) {
  QString out;
  for (const MathsPiece& p : MathsPieces(text)) {
    if (!p.fraction) {
      out += p.text;
      continue;
    }
    const auto number = [](const QString& digits, bool blank) {
      return blank ? u'{' + digits + u'}' : digits;
    };
    out += u'[' + (p.whole.isEmpty() ? QString() : p.whole + u'|') +
           number(p.numerator, p.numeratorBlank) + u'/' +
           number(p.denominator, p.denominatorBlank) + u']';
  }
  return out;
}

TEST(StackedFractions, FindsFractionsMixedNumbersAndBlanksOnlyWhereTheyStand) {
  const struct {
    const char* text;
    const char* pieces;
  } cases[] = {
      {"3/4+1/4=", "[3/4]+[1/4]="},
      {"2 3/4", "[2|3/4]"},
      {"1 1/2×3=", "[1|1/2]×3="},
      {"12) 2 3/4", "12) [2|3/4]"},  // an answer key's entry: the serial is no whole part
      {"9/12,10/12", "[9/12],[10/12]"},
      {"3/4:5/6", "[3/4]:[5/6]"},
      {"3/4=(    )%", "[3/4]=(    )%"},
      {"(    )/(    )", "[{}/{}]"},
      {"6=(\u3000\u3000)/(\u3000\u3000)", "6=[{}/{}]"},
      {"( 3 )/( 4 )", "[{3}/{4}]"},
      // Not fractions: a date, a decimal before the bar, a bar with nothing after it.
      {"2026/12/13", "2026/12/13"},
      {"3.5/2", "3.5/2"},
      {"3/", "3/"},
      {"45÷9=", "45÷9="},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Pieces(QString::fromUtf8(c.text)), QString::fromUtf8(c.pieces)) << c.text;
}

QFont Font(double points) {
  ReportGrid::Cell cell;
  cell.fontSize = static_cast<float>(points);
  return CellFont(testing::A4Grid(), &cell);
}

TEST(StackedFractions, AStackedFractionIsNarrowerThanItsTextAndTallerThanALine) {
  const QFont font = Font(12);
  const QSizeF plain = TextSizeUnits(font, QStringLiteral("11/12"));
  const QSizeF stacked = MathsTextSize(font, QStringLiteral("11/12"));
  EXPECT_LT(stacked.width(), plain.width());
  // Two lines of digits and the bar: taller than a line, which is what the rows grow to.
  EXPECT_GT(stacked.height(), 1.3 * plain.height());
  // Text without fractions measures as it always has.
  EXPECT_EQ(MathsTextSize(font, QStringLiteral("2026/12/13")),
            TextSizeUnits(font, QStringLiteral("2026/12/13")));
}

// One cell holding `text`, painted four times the unit size; the rows of the picture that hold a
// dark run at least `run` pixels long.
struct Picture {
  QImage image;
  int LongRuns(int run) const {
    int rows = 0;
    for (int y = 0; y < image.height(); ++y) {
      int length = 0, longest = 0;
      for (int x = 0; x < image.width(); ++x) {
        length = qGray(image.pixel(x, y)) < 128 ? length + 1 : 0;
        longest = std::max(longest, length);
      }
      rows += longest >= run ? 1 : 0;
    }
    return rows;
  }
  // The first and last rows with ink.
  std::pair<int, int> InkRows() const {
    int first = -1, last = -1;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (qGray(image.pixel(x, y)) < 128) {
          if (first < 0) first = y;
          last = y;
        }
    return {first, last};
  }
};

Picture Paint(const QString& text, bool stacks) {
  ReportGrid grid = testing::A4Grid();
  grid.SetColumnCount(1);
  grid.SetRowCount(1);
  grid.SetCellText(1, 1, text);
  grid.SetCellFontSize(1, 1, 12);
  grid.SetCellStacksFractions(1, 1, stacks);
  grid.SetColumnWidth(1, 120);
  grid.SetRowHeight(1, FitRowHeight(grid, 1));
  constexpr int kZoom = 4;
  Picture picture{QImage(120 * kZoom, qCeil(grid.RowHeight(1)) * kZoom, QImage::Format_RGB32)};
  picture.image.setDotsPerMeterX(3780);
  picture.image.setDotsPerMeterY(3780);
  picture.image.fill(Qt::white);
  QPainter painter(&picture.image);
  painter.scale(kZoom, kZoom);
  PagePainter(grid).PaintBlock(painter, {1}, {1}, 0, {});
  return picture;
}

TEST(StackedFractions, AQuestionsFractionPrintsWithABarAndOtherTextsAsWritten) {
  const Picture stacked = Paint(QStringLiteral("3/4+1/4="), true);
  const Picture written = Paint(QStringLiteral("3/4+1/4="), false);
  // The bar: a run at least a digit wide (a digit and some: 40 pixels here), where the
  // written "3/4" has only the slant of its "/".
  EXPECT_GE(Paint(QStringLiteral("3/4"), true).LongRuns(40), 2);
  EXPECT_EQ(Paint(QStringLiteral("3/4"), false).LongRuns(40), 0);
  const auto [top, bottom] = stacked.InkRows();
  const auto [writtenTop, writtenBottom] = written.InkRows();
  EXPECT_GT(bottom - top, 1.6 * (writtenBottom - writtenTop));
  // Nothing is cut: the row was fitted to the stacked text.
  EXPECT_GT(top, 0);
  EXPECT_LT(bottom, stacked.image.height() - 1);
}

TEST(StackedFractions, ABlankFractionIsTwoBoxesWithABar) {
  const Picture blank = Paint(QStringLiteral("6=(    )/(    )"), true);
  // Each box's top and bottom edge and the bar: at least five long rows, the boxes' sides are
  // short.
  EXPECT_GE(blank.LongRuns(40), 5);
  const Picture filled = Paint(QStringLiteral("6=( 24 )/( 4 )"), true);
  EXPECT_GE(filled.LongRuns(40), 5);
}

}  // namespace
}  // namespace sumwick

namespace sumwick {
namespace {

// Sheets of fraction questions on both layouts, one-line and step by step, answers shown: every
// question's and answer's row is tall enough for its stacked fractions (rows grow rather than
// the digits shrink), and the header keeps its text as written.
TEST(StackedFractions, RowsOfEitherLayoutHoldTheirStackedFractions) {
  const QDateTime time(QDate(2026, 12, 13), QTime(9, 30, 15));
  for (const char* preset : {"g5-fracadd", "g6-fracmixed", "g5-common"}) {
    for (const SheetLayout layout : {SheetLayout::Grid, SheetLayout::Practice}) {
      SCOPED_TRACE(std::string(preset) + (layout == SheetLayout::Grid ? " grid" : " practice"));
      const QuestionTypeRule& type = QuestionTypeOf(QString::fromLatin1(preset));
      QuestionList list;
      GenerationOptions options;
      options.seed = 7;
      ASSERT_TRUE(GenerateTypedQuestions(type, 40, options, list).Succeeded());
      WorksheetStyle style;
      style.layout = layout;
      ReportGrid grid = testing::A4Grid();
      WorksheetGeometry geometry;
      ASSERT_TRUE(
          BuildWorksheet(grid, geometry, Worksheet{list, 10, type.layout}, style, time).ok());
      int stacked = 0;
      for (int column = 1; column <= grid.GetColumnCount(); ++column) {
        for (int row = 1; row <= grid.GetRowCount(); ++row) {
          const ReportGrid::Cell* cell = grid.CellAt(column, row);
          if (!cell->HasText() || !HoldsFraction(grid.TextOf(*cell))) continue;
          ASSERT_TRUE(cell->stacksFractions) << grid.TextOf(*cell).toStdString();
          ++stacked;
          const double needs = MathsTextSize(CellFont(grid, cell), grid.TextOf(*cell)).height();
          EXPECT_GE(grid.RowHeight(row) + 0.01, needs) << grid.TextOf(*cell).toStdString();
        }
      }
      EXPECT_GE(stacked, 40);
    }
  }
}

}  // namespace
}  // namespace sumwick
