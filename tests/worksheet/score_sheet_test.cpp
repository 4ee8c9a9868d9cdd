// The score sheet of a class set: one ruled row a pupil, as many pages as the class needs.
#include "score_sheet.h"

#include <gtest/gtest.h>

#include "class_set_document.h"
#include "grid_geometry.h"
#include "paper_sheet.h"
#include "worksheet_test_support.h"

namespace sumwick {
namespace {

using testing::ArithmeticList;

const QDateTime kTime(QDate(2026, 9, 7), QTime(8, 30));

Worksheet Sheet(int count) { return Worksheet{ArithmeticList(count), 10, WorksheetKind::Arithmetic, 1}; }

// A paper of `sections` sections of arithmetic under their headings.
Worksheet Paper(int sections) {
  Worksheet paper;
  paper.title = QStringLiteral("三年级计算练习");
  for (int i = 0; i < sections; ++i) {
    Worksheet& section = paper.sections.emplace_back(Sheet(4 + i));
    section.title = paper.title;
    section.heading = SectionHeading(i, section);
    for (const QuestionRecord& q : section.questions) paper.questions.Append(q);
  }
  return paper;
}

std::vector<ClassSheet> Class(int pupils, const Worksheet& worksheet) {
  std::vector<ClassSheet> sheets;
  for (int i = 1; i <= pupils; ++i)
    sheets.push_back({QStringLiteral("C%1").arg(i, 7, 10, QLatin1Char('0')),
                      QStringLiteral("学生%1号").arg(i), worksheet});
  return sheets;
}

QString Unbroken(QString text) { return text.remove(u'\n'); }

// What a teacher needs to write on: every page with the title and the column heads, the rows in
// the class's order, each row at least 8 mm with text of at least 11 pt, and nothing outside
// the printable area nor over another cell (the columns and rows add up inside the page).
void ExpectWritableScoreSheet(const std::vector<ReportGrid>& pages,
                              const std::vector<ClassSheet>& sheets, const QStringList& heads) {
  int next = 1;
  for (size_t p = 0; p < pages.size(); ++p) {
    SCOPED_TRACE("page " + std::to_string(p + 1));
    const ReportGrid& grid = pages[p];
    ASSERT_EQ(grid.GetColumnCount(), heads.size());
    EXPECT_TRUE(grid.CellText(1, 1).contains(QStringLiteral("登分表")));
    EXPECT_TRUE(grid.CellText(1, 1).contains(QStringLiteral("2026年9月7日")));
    EXPECT_TRUE(grid.CellText(1, 1).contains(QStringLiteral("班级")));
    for (int c = 1; c <= heads.size(); ++c) EXPECT_EQ(Unbroken(grid.CellText(c, 2)), heads[c - 1]);
    for (int r = 3; r <= grid.GetRowCount(); ++r, ++next) {
      const ClassSheet& sheet = sheets[static_cast<size_t>(next - 1)];
      EXPECT_EQ(grid.CellText(1, r), QString::number(next));
      EXPECT_EQ(grid.CellText(2, r), sheet.name);
      EXPECT_EQ(grid.CellText(3, r), sheet.code);
      EXPECT_GE(grid.RowHeight(r), 8 * kUnitsPerMm);
      for (int c = 4; c <= grid.GetColumnCount(); ++c) EXPECT_TRUE(grid.CellText(c, r).isEmpty());
    }
    for (int r = 2; r <= grid.GetRowCount(); ++r)
      for (int c = 1; c <= grid.GetColumnCount(); ++c) {
        EXPECT_GE(CellFont(grid, grid.CellAt(c, r)).pointSizeF(), 11.0);
        EXPECT_TRUE(grid.CellAt(c, r)->HasBorder());
      }
    double width = 0, height = 0;
    for (int c = 1; c <= grid.GetColumnCount(); ++c) {
      width += grid.GetColumnWidth(c);
      // What the cell holds fits its column.
      for (int r = 2; r <= grid.GetRowCount(); ++r)
        EXPECT_LE(TextSizeUnits(CellFont(grid, grid.CellAt(c, r)), grid.CellText(c, r)).width(),
                  grid.GetColumnWidth(c) - 2 * kCellPaddingX + 0.01)
            << grid.CellText(c, r).toStdString();
    }
    for (int r = 1; r <= grid.GetRowCount(); ++r) height += grid.RowHeight(r);
    EXPECT_LE(width, ContentAreaUnits(grid).width());
    EXPECT_LE(height, ContentAreaUnits(grid).height());
    EXPECT_LE(TextSizeUnits(CellFont(grid, grid.CellAt(1, 1)), grid.CellText(1, 1)).width(), width);
    const Pagination pagination = Paginate(grid);
    EXPECT_EQ(pagination.PageCount(), 1);
    EXPECT_TRUE(PagesFitTheArea(grid, pagination));
    EXPECT_DOUBLE_EQ(grid.Page().scale, 1.0);
  }
  EXPECT_EQ(next, static_cast<int>(sheets.size()) + 1);
}

TEST(ScoreSheet, AClassOfFortyTakesTwoPortraitA4PagesWithTheHeadsOnEach) {
  const std::vector<ClassSheet> sheets = Class(40, Sheet(20));
  const std::vector<ReportGrid> pages =
      LayOutScoreSheet(sheets, WorksheetStyle{}, A4PaperSizeUnits(), kTime);
  ASSERT_EQ(pages.size(), 2u);
  const QStringList heads{"序号", "姓名", "编号", "得分", "用时"};
  ExpectWritableScoreSheet(pages, sheets, heads);
  for (const ReportGrid& page : pages) EXPECT_FALSE(page.Page().landscape);
  // The first page is full: one more row would not fit it.
  double used = 0;
  for (int r = 1; r <= pages[0].GetRowCount(); ++r) used += pages[0].RowHeight(r);
  EXPECT_GT(used + kScoreRowHeight, ContentAreaUnits(pages[0]).height());
  EXPECT_TRUE(pages[0].CellText(1, 1).contains(QStringLiteral("第 1 / 2 页")));
}

// A paper gets one column a section under its heading; so many sections that portrait is too
// narrow turn the page, and the heads break into lines inside their columns.
TEST(ScoreSheet, APaperHasAColumnForEachSectionUnderItsHeading) {
  for (const int sections : {3, 12, 20}) {
    SCOPED_TRACE(sections);
    const Worksheet paper = Paper(sections);
    const std::vector<ClassSheet> sheets = Class(7, paper);
    const std::vector<ReportGrid> pages =
        LayOutScoreSheet(sheets, WorksheetStyle{}, A4PaperSizeUnits(), kTime);
    ASSERT_EQ(pages.size(), 1u);
    QStringList heads{"序号", "姓名", "编号", "得分", "用时"};
    for (const Worksheet& section : paper.sections) heads << section.heading;
    EXPECT_EQ(ScoreSheetHeads(paper), heads);
    ExpectWritableScoreSheet(pages, sheets, heads);
    EXPECT_EQ(pages[0].Page().landscape, sections > 3);
    EXPECT_TRUE(pages[0].CellText(1, 1).startsWith(QStringLiteral("三年级计算练习")));
  }
}

// Without names the name column stays blank to write in; the class set prints the score sheet
// last, after the answer pages.
TEST(ScoreSheet, ComesAfterTheAnswerPagesOfAClassSet) {
  std::vector<ClassSheet> sheets = Class(3, Sheet(12));
  for (ClassSheet& sheet : sheets) sheet.name.clear();
  ClassSetOptions options;
  options.answerKey = true;
  options.scoreSheet = true;
  ClassSetDocument document;
  ASSERT_TRUE(BuildClassSet(document, sheets, WorksheetStyle{}, options, kTime).ok());
  ASSERT_EQ(document.scorePages.size(), 1u);
  const std::vector<const ReportGrid*> order = document.PrintOrder();
  ASSERT_EQ(order.size(), document.sheets.size() + document.keyPages.size() + 1);
  EXPECT_EQ(order.back(), &document.scorePages.front());
  EXPECT_EQ(order[order.size() - 2], &document.keyPages.back());
  ExpectWritableScoreSheet(document.scorePages, sheets, {"序号", "姓名", "编号", "得分", "用时"});

  options.scoreSheet = false;
  ASSERT_TRUE(BuildClassSet(document, sheets, WorksheetStyle{}, options, kTime).ok());
  EXPECT_TRUE(document.scorePages.empty());
}

}  // namespace
}  // namespace sumwick
