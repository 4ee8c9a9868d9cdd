// How a paper of several sections fills its pages: sections follow one another, a heading stays
// with its first questions, page breaks fall only between whole questions.
#include <gtest/gtest.h>

#include <map>
#include <numeric>

#include "drawn_form_questions.h"
#include "grid_geometry.h"
#include "paper_document.h"
#include "paper_sheet.h"
#include "worksheet_test_support.h"

namespace sumwick {
namespace {

using testing::ArithmeticList;
using testing::form_questions::FormList;

const QDateTime kTime(QDate(2026, 3, 2), QTime(8, 0, 0));

// 一、口算（20题） 二、用竖式计算（6题） 三、脱式计算（4题）
Worksheet ThreeSectionPaper() {
  Worksheet paper;
  paper.title = QStringLiteral("三年级练习");
  paper.sections.push_back(Worksheet{ArithmeticList(20), 20, WorksheetKind::Arithmetic, 1});
  paper.sections.push_back(Worksheet{ArithmeticList(6), 3, WorksheetKind::Vertical, 1});
  paper.sections.push_back(
      Worksheet{FormList(WorksheetKind::StepByStep, 4), 2, WorksheetKind::StepByStep, 1});
  for (size_t i = 0; i < paper.sections.size(); ++i) {
    Worksheet& section = paper.sections[i];
    section.title = paper.title;
    section.heading = SectionHeading(static_cast<int>(i), section);
    for (const QuestionRecord& q : section.questions) paper.questions.Append(q);
  }
  paper.kind = WorksheetKind::Arithmetic;
  paper.perColumn = 20;
  return paper;
}

std::vector<ReportGrid> Build(const Worksheet& paper, const WorksheetStyle& style) {
  std::vector<ReportGrid> grids;
  EXPECT_TRUE(BuildSheetGrids(grids, paper, style, kTime, SheetLabels{QStringLiteral("李雷"), "CODE1234"},
                              A4PaperSizeUnits())
                  .ok());
  return grids;
}

// The page (from 0) of each printed row.
std::map<int, int> PageOfRows(const Pagination& pagination) {
  std::map<int, int> page;
  for (int p = 0; p < pagination.PageCount(); ++p)
    for (int row : pagination.PageRows(p))
      if (row > 1) page[row] = p;  // row 1, the header, is on every page
  return page;
}

int RowHolding(const ReportGrid& grid, const QString& text) {
  for (int r = 1; r <= grid.GetRowCount(); ++r)
    for (int c = 1; c <= grid.GetColumnCount(); ++c)
      if (grid.CellText(c, r) == text) return r;
  return 0;
}

TEST(PaperPages, SectionsShareThePagesWithHeadingsKeptWithTheirQuestions) {
  const Worksheet paper = ThreeSectionPaper();
  for (const bool landscape : {true, false}) {
    SCOPED_TRACE(landscape);
    WorksheetStyle style;
    style.landscape = landscape;
    const std::vector<ReportGrid> grids = Build(paper, style);
    ASSERT_EQ(grids.size(), 1u);
    const ReportGrid& grid = grids.front();
    const Pagination pagination = Paginate(grid);
    ASSERT_EQ(pagination.columnBands.size(), 1u);
    EXPECT_TRUE(PagesFitTheArea(grid, pagination));
    // Alone, each section begins a page of its own: together they take fewer.
    int alone = 0;
    for (const Worksheet& section : paper.sections) {
      std::vector<ReportGrid> own = Build(section, style);
      alone += own.front().GetPrintPageCount();
    }
    EXPECT_LT(pagination.PageCount(), alone);
    // The second section begins on the first page, under the first.
    const std::map<int, int> page = PageOfRows(pagination);
    const int second = RowHolding(grid, paper.sections[1].heading);
    ASSERT_GT(second, 0);
    EXPECT_EQ(page.at(second), 0);
    for (const Worksheet& section : paper.sections) {
      const int heading = RowHolding(grid, section.heading);
      ASSERT_GT(heading, 0) << section.heading.toStdString();
      // Never a heading alone at a page's foot: the row after it prints on its page.
      EXPECT_EQ(page.at(heading), page.at(heading + 1)) << section.heading.toStdString();
    }
    // Rows kept together (a vertical form, a step-by-step question) never split.
    for (const auto& [row, onPage] : page) {
      if (page.count(row + 1) && grid.RowGroup(row) != 0 &&
          grid.RowGroup(row) == grid.RowGroup(row + 1)) {
        EXPECT_EQ(page.at(row + 1), onPage) << row;
      }
    }
    // Every page carries the paper's header; the foot numbers them and has the code.
    EXPECT_TRUE(grid.CellText(1, 1).startsWith(QStringLiteral("三年级练习\n题目数：30 姓名：李雷")));
    EXPECT_EQ(grid.Page().repeatedRows, 1);
    EXPECT_EQ(grid.Page().footer, QStringLiteral("编号：CODE1234"));
  }
}

TEST(PaperPages, EachQuestionPrintsOnceInItsSectionsOrder) {
  const Worksheet paper = ThreeSectionPaper();
  const ReportGrid grid = Build(paper, WorksheetStyle{}).front();
  const Pagination pagination = Paginate(grid);
  QStringList printed;
  for (int p = 0; p < pagination.PageCount(); ++p)
    for (int row : pagination.PageRows(p))
      for (int c : pagination.PageColumns(p))
        if (row > 1 && !grid.CellText(c, row).isEmpty()) printed << grid.CellText(c, row);
  for (const QString& heading : {paper.sections[0].heading, paper.sections[1].heading,
                                 paper.sections[2].heading})
    EXPECT_EQ(printed.count(heading), 1);
  EXPECT_LT(printed.indexOf(paper.sections[0].heading), printed.indexOf(paper.sections[1].heading));
  EXPECT_LT(printed.indexOf(paper.sections[1].heading), printed.indexOf(paper.sections[2].heading));
  // The 口算 questions, each once, between the first heading and the second.
  const int first = static_cast<int>(printed.indexOf(paper.sections[0].heading));
  const int second = static_cast<int>(printed.indexOf(paper.sections[1].heading));
  for (const QuestionRecord& q : paper.sections[0].questions) {
    const auto at = printed.indexOf(q.prompt);
    EXPECT_GT(at, first) << q.prompt.toStdString();
    EXPECT_LT(at, second) << q.prompt.toStdString();
  }
}

// A section of vertical forms or drawn forms that runs over a page break reads in order page by
// page: the first page holds its first questions, the next page the ones that follow.
TEST(PaperPages, ASectionSplitOverPagesReadsInOrderPageByPage) {
  Worksheet paper;
  paper.title = QStringLiteral("三年级练习");
  paper.sections.push_back(Worksheet{ArithmeticList(20), 20, WorksheetKind::Arithmetic, 1});
  paper.sections.push_back(Worksheet{ArithmeticList(12), 3, WorksheetKind::Vertical, 1});
  paper.sections.push_back(
      Worksheet{FormList(WorksheetKind::StepByStep, 12), 3, WorksheetKind::StepByStep, 1});
  for (size_t i = 0; i < paper.sections.size(); ++i) {
    Worksheet& section = paper.sections[i];
    section.heading = SectionHeading(static_cast<int>(i), section);
    for (const QuestionRecord& q : section.questions) paper.questions.Append(q);
  }
  paper.perColumn = 20;
  const std::vector<ReportGrid> grids = Build(paper, WorksheetStyle{});
  ASSERT_EQ(grids.size(), 1u);
  const ReportGrid& grid = grids.front();
  const Pagination pagination = Paginate(grid);
  // Each section's serial numbers, page by page, as the page prints them.
  std::map<size_t, std::vector<std::vector<int>>> serials;
  size_t section = 0;
  for (int p = 0; p < pagination.PageCount(); ++p) {
    for (auto& [s, pages] : serials) pages.emplace_back();
    for (int row : pagination.PageRows(p)) {
      for (int c : pagination.PageColumns(p)) {
        const QString text = grid.CellText(c, row);
        for (size_t s = 0; s < paper.sections.size(); ++s)
          if (text == paper.sections[s].heading) {
            section = s;
            serials[s].resize(static_cast<size_t>(p) + 1);
          }
        const ReportGrid::Cell* cell = grid.CellAt(c, row);
        if (cell && cell->attribute == CellAttribute::SerialNumber && !text.isEmpty() &&
            section > 0)
          serials[section].back().push_back(text.toInt());
      }
    }
  }
  for (size_t s = 1; s < paper.sections.size(); ++s) {
    SCOPED_TRACE(s);
    std::vector<int> read;
    int pagesHolding = 0;
    for (std::vector<int> page : serials[s]) {
      std::ranges::sort(page);
      if (!page.empty()) ++pagesHolding;
      read.insert(read.end(), page.begin(), page.end());
    }
    std::vector<int> expected(static_cast<size_t>(paper.sections[s].questions.Size()));
    std::iota(expected.begin(), expected.end(), 1);
    EXPECT_EQ(read, expected);
    EXPECT_GE(pagesHolding, s == 2 ? 2 : 1);  // the 脱式 run over a page break
  }
}

TEST(PaperPages, TheSamePaperLaysOutTheSame) {
  const Worksheet paper = ThreeSectionPaper();
  const ReportGrid a = Build(paper, WorksheetStyle{}).front();
  const ReportGrid b = Build(paper, WorksheetStyle{}).front();
  const Pagination pa = Paginate(a), pb = Paginate(b);
  EXPECT_EQ(pa.rowBands, pb.rowBands);
  ASSERT_EQ(a.GetRowCount(), b.GetRowCount());
  for (int r = 1; r <= a.GetRowCount(); ++r)
    for (int c = 1; c <= a.GetColumnCount(); ++c) EXPECT_EQ(a.CellText(c, r), b.CellText(c, r));
}

}  // namespace
}  // namespace sumwick
