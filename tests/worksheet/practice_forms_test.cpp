// The drawn forms (dots, comparisons, long divisions, step by step) on the practice sheet.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <map>
#include <set>

#include "class_set_document.h"
#include "drawn_form.h"
#include "drawn_form_questions.h"
#include "drawn_marks.h"
#include "grid_geometry.h"
#include "practice_layout.h"
#include "worksheet_document.h"
#include "worksheet_test_support.h"

namespace sumwick {
namespace {

using namespace testing::form_questions;

const QDateTime kTime(QDate(2026, 12, 13), QTime(9, 30, 15));

WorksheetStyle PracticeStyle() {
  WorksheetStyle style;
  style.layout = SheetLayout::Practice;
  style.landscape = false;
  return style;
}

// A block as it prints: its texts and marks, one character a cell (BlockRows, BlockMarks).
struct BlockPicture {
  QStringList rows, marks;
  friend bool operator==(const BlockPicture&, const BlockPicture&) = default;
};

// Question `record` of `list` placed alone, for the pupil or worked.
BlockPicture PlacedAlone(WorksheetKind kind, const QuestionList& list,
                         const QuestionRecord& record, bool worked) {
  const std::unique_ptr<DrawnForm> form = DrawnFormFor(kind, list);
  const FormShape shape = form->Shape();
  ReportGrid grid = testing::A4Grid();
  grid.SetColumnCount(shape.Columns());
  grid.SetRowCount(shape.Rows());
  form->Place(grid, 1, 1, record, worked);
  return {BlockRows(grid, 1, 1, shape), BlockMarks(grid, 1, 1, shape)};
}

int MarksIn(const BlockPicture& block) {
  int marks = 0;
  for (const QString& row : block.marks) marks += static_cast<int>(row.size() - row.count(u'.'));
  return marks;
}

// Whether a cell of the page holds a text containing `text`.
bool PageTextsContain(const ReportGrid& grid, const std::vector<int>& columns,
                      const std::vector<int>& rows, const QString& text) {
  for (int r : rows)
    for (int c : columns)
      if (grid.CellText(c, r).contains(text)) return true;
  return false;
}

// Comparisons with a sum on the left, wider than a number ("37+50○89").
QuestionList SumComparisons(int count) {
  QuestionList list;
  for (int i = 1; i <= count; ++i) {
    const int a = 10 + i % 80, b = 10 * (1 + i % 5), c = (i * 37) % 100;
    list.Append(Comparison(QStringLiteral("%1+%2").arg(a).arg(b), a + b, QString::number(c), c));
  }
  return list;
}

bool IsSerial(const QString& text) {
  static const QRegularExpression serial(QStringLiteral("^\\d+\\.$"));
  return serial.match(text).hasMatch();
}

// Every block of a practice sheet is the question of its serial, for the pupil on the question
// pages and worked on the answer pages; its texts are at least 14 pt and fit their columns, its
// marks have room on paper; the sheet draws no mark outside its blocks; whole pages, 2 to 4
// blocks across.
TEST(PracticeForms, EachKindPrintsItsBlocksOnWholePagesWorkedOnlyOnAnswerPages) {
  struct Case {
    WorksheetKind kind;
    int count;
    bool landscape;
    int questionPages;
    bool sums = false;  // comparisons with a sum on one side
  };
  const Case cases[] = {
      {WorksheetKind::LongDivision, 6, false, 1}, {WorksheetKind::LongDivision, 60, false, 10},
      {WorksheetKind::StepByStep, 6, false, 1},   {WorksheetKind::StepByStep, 60, false, 4},
      {WorksheetKind::Dots, 6, false, 1},         {WorksheetKind::Dots, 60, false, 4},
      {WorksheetKind::Compare, 6, false, 1},      {WorksheetKind::Compare, 60, false, 2},
      {WorksheetKind::LongDivision, 60, true, 15},
      {WorksheetKind::Compare, 60, false, 2, true},  // sides wider than the form's least
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "kind " << static_cast<int>(c.kind) << ", " << c.count
                                      << " questions" << (c.landscape ? ", landscape" : "")
                                      << (c.sums ? ", sums" : ""));
    const QuestionList list = c.sums ? SumComparisons(c.count) : FormList(c.kind, c.count);
    const Worksheet sheet{list, 20, c.kind};
    WorksheetStyle style = PracticeStyle();
    style.landscape = c.landscape;
    style.hideAnswers = false;
    ReportGrid grid = testing::A4Grid();
    WorksheetGeometry geometry;
    ASSERT_TRUE(BuildWorksheet(grid, geometry, sheet, style, kTime).ok());
    ASSERT_EQ(grid.Page().scale, 1.0);  // units in the grid are units on paper
    EXPECT_EQ(grid.Page().landscape, c.landscape);
    const Pagination pagination = Paginate(grid);
    ASSERT_EQ(pagination.columnBands.size(), 1u);  // no block cut off at the page's side

    const FormShape shape = DrawnFormFor(c.kind, list)->Shape();
    std::map<bool, std::vector<int>> serialsPerPage;  // by answer page or not
    std::map<bool, std::set<int>> serialsSeen;
    int marksInBlocks = 0;
    for (int p = 0; p < pagination.PageCount(); ++p) {
      const std::vector<int> columns = pagination.PageColumns(p);
      const std::vector<int> rows = pagination.PageRows(p);
      const bool answers = grid.CellText(1, rows.front()).endsWith(QStringLiteral("（答案）"));
      std::set<int> blockColumns;
      int serials = 0;
      for (int r : rows) {
        for (int col : columns) {
          const QString text = grid.CellText(col, r);
          if (!IsSerial(text)) continue;
          const int k = text.chopped(1).toInt();
          ++serials;
          blockColumns.insert(col);
          EXPECT_TRUE(serialsSeen[answers].insert(k).second) << "question " << k << " twice";
          const BlockPicture printed{BlockRows(grid, col + 1, r, shape),
                                     BlockMarks(grid, col + 1, r, shape)};
          const BlockPicture expected = PlacedAlone(c.kind, list, list.At(k), answers);
          EXPECT_EQ(printed, expected) << "question " << k << (answers ? " worked" : "");
          marksInBlocks += MarksIn(expected);
          // Sizes on paper.
          for (int dr = 0; dr < shape.Rows(); ++dr) {
            for (int dc = 0; dc < shape.Columns(); ++dc) {
              const ReportGrid::Cell* cell = grid.CellAt(col + 1 + dc, r + dr);
              const double width = grid.GetColumnWidth(col + 1 + dc);
              const double height = grid.RowHeight(r + dr);
              if (cell->HasText()) {
                const QFont font = CellFont(grid, cell);
                EXPECT_GE(font.pointSizeF(), 14.0);
                EXPECT_LE(TextSizeUnits(font, grid.TextOf(*cell)).width() + 2 * kCellPaddingX,
                          width + 0.5)
                    << grid.TextOf(*cell).toStdString() << " is wider than its column";
              }
              if (cell->HasDrawnMark()) {
                EXPECT_GE(width, Mm(7));
                EXPECT_GE(height, Mm(10));
              }
              if (cell->attribute == CellAttribute::Circle) {
                EXPECT_GE(CircleRect(QRectF(0, 0, width, height)).width(), Mm(8));
              }
            }
          }
        }
      }
      serialsPerPage[answers].push_back(serials);
      EXPECT_GE(blockColumns.size(), std::min<size_t>(2, static_cast<size_t>(c.count)));
      EXPECT_LE(blockColumns.size(), 4u);
      EXPECT_TRUE(
          PageTextsContain(grid, columns, rows,
                           QStringLiteral("第 %1 / %2 页").arg(serialsPerPage[answers].size())
                               .arg(c.questionPages)));
    }
    for (const bool answers : {false, true}) {
      SCOPED_TRACE(answers ? "answer pages" : "question pages");
      const std::vector<int>& perPage = serialsPerPage[answers];
      EXPECT_EQ(static_cast<int>(perPage.size()), c.questionPages);
      // Whole pages: every page but the last as full as the first.
      for (size_t p = 0; p + 1 < perPage.size(); ++p) EXPECT_EQ(perPage[p], perPage.front());
      EXPECT_EQ(static_cast<int>(serialsSeen[answers].size()), c.count);
    }
    // Nothing drawn where no question stands; no borders anywhere.
    int marks = 0;
    for (int col = 1; col <= grid.GetColumnCount(); ++col)
      for (int r = 1; r <= grid.GetRowCount(); ++r) {
        const ReportGrid::Cell* cell = grid.CellAt(col, r);
        marks += cell->HasDrawnMark() || cell->HasRuleUnder();
        EXPECT_FALSE(cell->HasBorder()) << col << "," << r;
      }
    EXPECT_EQ(marks, marksInBlocks);
  }
}

// The blocks of every page of `grid` by question, read back (blocks without their serial are not
// found: the serials are on).
std::map<int, BlockPicture> BlocksOf(const ReportGrid& grid, const FormShape& shape) {
  std::map<int, BlockPicture> blocks;
  for (int r = 1; r <= grid.GetRowCount(); ++r)
    for (int c = 1; c <= grid.GetColumnCount(); ++c)
      if (const QString text = grid.CellText(c, r); IsSerial(text))
        blocks[text.chopped(1).toInt()] = {BlockRows(grid, c + 1, r, shape),
                                           BlockMarks(grid, c + 1, r, shape)};
  return blocks;
}

// A class set on practice sheets: each pupil's sheet has the blocks to fill in, each sheet's
// answer pages its own blocks worked, under its code and name.
TEST(PracticeForms, ClassSetAnswerPagesShowEachSheetsBlocksWorked) {
  const QuestionList first = ListOf({Division(618, 3), Division(75, 6), Division(7, 9)});
  const QuestionList second = ListOf({Division(96, 4), Division(53, 8), Division(100, 7)});
  const std::vector<ClassSheet> sheets{
      {"CODE0001", QStringLiteral("李雷"), Worksheet{first, 20, WorksheetKind::LongDivision}},
      {"CODE0002", QStringLiteral("韩梅梅"), Worksheet{second, 20, WorksheetKind::LongDivision}}};
  ClassSetDocument set;
  ASSERT_TRUE(BuildClassSet(set, sheets, PracticeStyle(), ClassSetOptions{1, true}, kTime).ok());
  ASSERT_EQ(set.sheets.size(), 2u);
  ASSERT_EQ(set.keyPages.size(), 2u);
  for (size_t s = 0; s < sheets.size(); ++s) {
    const QuestionList& list = sheets[s].worksheet.questions;
    const FormShape shape = DrawnFormFor(WorksheetKind::LongDivision, list)->Shape();
    const std::map<int, BlockPicture> pupil = BlocksOf(set.sheets[s], shape);
    const std::map<int, BlockPicture> key = BlocksOf(set.keyPages[s], shape);
    ASSERT_EQ(pupil.size(), 3u);
    ASSERT_EQ(key.size(), 3u);
    for (int k = 1; k <= 3; ++k) {
      EXPECT_EQ(pupil.at(k), PlacedAlone(WorksheetKind::LongDivision, list, list.At(k), false))
          << "sheet " << s << ", question " << k;
      EXPECT_EQ(key.at(k), PlacedAlone(WorksheetKind::LongDivision, list, list.At(k), true))
          << "sheet " << s << ", question " << k;
    }
    const ReportGrid::Cell* code = set.keyPages[s].CellAt(1, 2);
    EXPECT_TRUE(set.keyPages[s].TextOf(*code).startsWith(QStringLiteral("编号：") + sheets[s].code));
    EXPECT_TRUE(code->bold);
  }
  // 618 ÷ 3 worked as a child writes it.
  EXPECT_EQ(BlocksOf(set.keyPages[0], DrawnFormFor(WorksheetKind::LongDivision, first)->Shape())
                .at(1)
                .rows,
            QStringList({".206", "3618", ".6..", "..18", "..18", "...0"}));
}

}  // namespace
}  // namespace sumwick
