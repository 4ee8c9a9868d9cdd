// What a child gets on paper, checked on the laid-out pages of every kind of grid sheet, on A4 and
// A5, either way round, from 10 to 10,000 questions: the smallest text, the room for answers, the
// page count, nothing outside the printable area, and the questions and answers in their order.
#include <gtest/gtest.h>

#include <QPageSize>
#include <algorithm>
#include <map>
#include <tuple>

#include "grid_geometry.h"
#include "missing_number.h"
#include "vertical_layout.h"
#include "worksheet_document.h"
#include "worksheet_test_support.h"

namespace sumwick {
namespace {

using testing::ArithmeticList;
using testing::SplitList;

const QDateTime kTime(QDate(2020, 1, 5), QTime(9, 3, 7));
constexpr double kMm = 96 / 25.4;  // units

enum class Kind { Arithmetic, MissingNumber, Split, Vertical };

// "i+(    )=<1000 + i>": the blank is one of the numbers, so the answer is i + 1000 - i... written
// as the number that fills the blank.
QuestionList MissingNumberList(int count) {
  QuestionList list;
  for (int i = 1; i <= count; ++i) {
    const QString expression = QStringLiteral("%1+%2").arg(i).arg(1000);
    const QString prompt = QStringLiteral("%1+(    )=%2").arg(i).arg(1000 + i);
    list.Append(QuestionRecord{expression, prompt, QStringLiteral("1000"), expression,
                               ExpressionParts(expression, 1, 1000)});
  }
  return list;
}

// Question i is (10 + i % 80) + (20 + i % 70), its answer their sum.
QuestionList VerticalList(int count) {
  QuestionList list;
  for (int i = 1; i <= count; ++i) {
    const int a = 10 + i % 80, b = 20 + i % 70;
    const QString expression = QStringLiteral("%1+%2").arg(a).arg(b);
    list.Append(QuestionRecord{expression, expression + u'=', QString::number(a + b),
                               expression + u'=' + QString::number(a + b),
                               ExpressionParts(expression, -1, a + b)});
  }
  return list;
}

Worksheet SheetOf(Kind kind, int count) {
  switch (kind) {
    case Kind::Arithmetic:
      return {ArithmeticList(count), 20, WorksheetKind::Arithmetic};
    case Kind::MissingNumber:
      return {MissingNumberList(count), 20, WorksheetKind::Arithmetic};
    case Kind::Split:
      return {SplitList(count), 10, WorksheetKind::Split};
    case Kind::Vertical:
      return {VerticalList(count), 25, WorksheetKind::Vertical};
  }
  return {};
}

const char* NameOf(Kind kind) {
  switch (kind) {
    case Kind::Arithmetic: return "Arithmetic";
    case Kind::MissingNumber: return "MissingNumber";
    case Kind::Split: return "Split";
    case Kind::Vertical: return "Vertical";
  }
  return "";
}

using PageCase = std::tuple<Kind, QPageSize::PageSizeId, bool /*landscape*/, int /*count*/>;

class PageCheck : public ::testing::TestWithParam<PageCase> {};

TEST_P(PageCheck, PagesAreLegibleWholeAndInOrder) {
  const auto [kind, paper, landscape, count] = GetParam();
  const Worksheet worksheet = SheetOf(kind, count);
  WorksheetStyle style;
  style.landscape = landscape;
  style.hideAnswers = false;  // the answers print beside their questions, where a kind lets them
  ReportGrid grid(PaperSizeUnits(QPageSize(paper)));
  WorksheetGeometry geometry;
  ASSERT_TRUE(BuildWorksheet(grid, geometry, worksheet, style, kTime).ok());
  const double scale = grid.Page().scale;
  const Pagination pagination = Paginate(grid);
  const QSizeF area = ContentAreaUnits(grid);  // in sheet units at the scale
  const int h = geometry.headerRows;
  const bool vertical = kind == Kind::Vertical;

  // Answer space: the widest answer plus 6 mm and at least 12 mm on paper.
  if (kind == Kind::Arithmetic) {
    const ReportGrid::Cell* prompt = grid.CellAt(geometry.questionColumns.front(), 1 + h);
    const double digits =
        TextSizeUnits(CellFont(grid, prompt), worksheet.questions.At(count).answer).width();
    for (int column : geometry.blankColumns) {
      ASSERT_GE(grid.GetColumnWidth(column) * scale, 12 * kMm - 1e-6);
      ASSERT_GE(grid.GetColumnWidth(column), digits + 6 * kMm - 1e-6);
    }
  }

  // Questions (serial cells) in reading order, page by page; answers beside their questions.
  std::vector<int> serials;
  std::map<int, int> slotOfSerialColumn;
  for (size_t k = 0; k < geometry.serialColumns.size(); ++k)
    slotOfSerialColumn[geometry.serialColumns[k]] = static_cast<int>(k);
  ASSERT_GE(pagination.PageCount(), 1);
  for (int page = 0; page < pagination.PageCount(); ++page) {
    SCOPED_TRACE(page);
    const std::vector<int>& columns = pagination.PageColumns(page);
    const std::vector<int>& rows = pagination.PageRows(page);
    // Nothing outside the printable area.
    double width = pagination.IsLastColumnBand(page) ? pagination.overflowRight : 0, height = 0;
    for (int column : columns) width += grid.GetColumnWidth(column);
    for (int row : rows) height += grid.RowHeight(row);
    ASSERT_LE(width, area.width() + 1e-6);
    ASSERT_LE(height, area.height() + 1e-6);
    // Every page carries the header.
    ASSERT_EQ(rows.front(), 1);
    std::vector<std::tuple<int, int, int>> onPage;  // (strip, column, row) of each serial cell
    for (int column : columns) {
      for (int row : rows) {
        const ReportGrid::Cell* cell = grid.CellAt(column, row);
        if (!cell->HasText()) continue;
        // No text smaller than 9 points on paper; a vertical form's digits 14.
        const double points = CellFont(grid, cell).pointSizeF() * scale;
        ASSERT_GE(points, 9 - 1e-6) << column << "," << row;
        const bool isDigits = vertical && row > h && std::count(geometry.questionColumns.begin(),
                                                                 geometry.questionColumns.end(),
                                                                 column) > 0;
        if (isDigits) {
          ASSERT_GE(points, kVerticalDigitPoints - 1e-6) << column << "," << row;
        }
        if (row <= h || !slotOfSerialColumn.contains(column)) continue;
        if (grid.CellText(column, row).isEmpty()) continue;
        onPage.emplace_back(vertical ? 0 : grid.RowGroup(row), column, row);
        // The answer of a one-line question stands on its row, on this page.
        if (vertical || kind == Kind::Split) continue;
        const int serial = grid.CellText(column, row).toInt();
        const int answerColumn =
            geometry.answerColumns[static_cast<size_t>(slotOfSerialColumn[column])];
        ASSERT_TRUE(std::count(columns.begin(), columns.end(), answerColumn)) << serial;
        ASSERT_EQ(grid.CellText(answerColumn, row), worksheet.questions.At(serial).answer);
      }
    }
    ASSERT_FALSE(onPage.empty()) << "a page without questions";
    if (vertical) {
      ASSERT_LE(onPage.size(), 30u) << "forms on one page";
    }
    std::sort(onPage.begin(), onPage.end());
    for (const auto& [strip, column, row] : onPage)
      serials.push_back(grid.CellText(column, row).toInt());
  }
  std::vector<int> expected(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) expected[static_cast<size_t>(i)] = i + 1;
  ASSERT_EQ(serials, expected) << "questions down the columns, page after page";

  // Whole strips: one band across, so no page holds answers of another page's questions.
  if (!vertical) {
    EXPECT_EQ(pagination.columnBands.size(), 1u);
  }
}

std::string CaseName(const ::testing::TestParamInfo<PageCase>& info) {
  const auto& [kind, paper, landscape, count] = info.param;
  return std::string(NameOf(kind)) + (paper == QPageSize::A4 ? "A4" : "A5") +
         (landscape ? "Landscape" : "Portrait") + std::to_string(count);
}

INSTANTIATE_TEST_SUITE_P(
    Sheets, PageCheck,
    ::testing::Combine(::testing::Values(Kind::Arithmetic, Kind::MissingNumber, Kind::Split,
                                         Kind::Vertical),
                       ::testing::Values(QPageSize::A4, QPageSize::A5), ::testing::Bool(),
                       ::testing::Values(10, 30, 100, 200, 1000, 10000)),
    CaseName);

// The page counts a teacher sees: the initial sheet on one page at about its usual size, and a
// longer one on pages of whole columns shared out evenly.
TEST(PageCount, LongSheetsTakeEvenPagesOfWholeColumns) {
  struct Case {
    int count, perColumn;
    int pages;
    int questionsOnFirstPage;
  };
  for (const Case& c : {Case{100, 20, 1, 100}, Case{200, 20, 2, 100}, Case{100, 5, 1, 100},
                        Case{1000, 20, 10, 100}}) {
    SCOPED_TRACE(c.count);
    ReportGrid grid = testing::A4Grid();
    WorksheetGeometry geometry;
    ASSERT_TRUE(BuildWorksheet(grid, geometry,
                               Worksheet{ArithmeticList(c.count), c.perColumn,
                                         WorksheetKind::Arithmetic},
                               WorksheetStyle{}, kTime)
                    .ok());
    const Pagination pagination = Paginate(grid);
    EXPECT_EQ(pagination.PageCount(), c.pages);
    int first = 0;
    for (int column : pagination.PageColumns(0))
      for (int row : pagination.PageRows(0))
        if (grid.CellAt(column, row)->attribute == CellAttribute::SerialNumber) ++first;
    EXPECT_EQ(first, c.questionsOnFirstPage);
    if (c.count == 100 && c.perColumn == 20) {
      EXPECT_GE(grid.Page().scale, 1.0);
    }
  }
}

}  // namespace
}  // namespace sumwick
