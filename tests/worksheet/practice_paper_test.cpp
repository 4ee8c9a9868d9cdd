// A paper of several sections on practice sheets: the sections share their pages under one title
// and info line, page breaks fall between whole rows of questions, headings stay with their
// questions, and the answer pages follow the same way.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <map>
#include <set>

#include "class_set_document.h"
#include "drawn_form_questions.h"
#include "grid_geometry.h"
#include "paper_document.h"
#include "paper_sheet.h"
#include "practice_layout.h"
#include "worksheet_test_support.h"

namespace sumwick {
namespace {

using testing::ArithmeticList;
using testing::form_questions::FormList;

const QDateTime kTime(QDate(2026, 3, 2), QTime(8, 0, 0));
const QString kTitle = QStringLiteral("三年级计算练习");

// A grade-three paper: 口算, 用竖式计算 and 脱式计算 with these counts.
Worksheet Paper(int oneLine, int vertical, int steps) {
  Worksheet paper;
  paper.title = kTitle;
  paper.grade = 3;
  paper.sections.push_back(Worksheet{ArithmeticList(oneLine), 20, WorksheetKind::Arithmetic, 1});
  paper.sections.push_back(Worksheet{ArithmeticList(vertical), 3, WorksheetKind::Vertical, 1});
  paper.sections.push_back(
      Worksheet{FormList(WorksheetKind::StepByStep, steps), 2, WorksheetKind::StepByStep, 1});
  for (size_t i = 0; i < paper.sections.size(); ++i) {
    Worksheet& section = paper.sections[i];
    section.title = paper.title;
    section.grade = paper.grade;
    section.heading = SectionHeading(static_cast<int>(i), section);
    for (const QuestionRecord& q : section.questions) paper.questions.Append(q);
  }
  paper.perColumn = 20;
  return paper;
}

WorksheetStyle PracticeStyle() {
  WorksheetStyle style;
  style.layout = SheetLayout::Practice;
  style.landscape = false;
  style.hideAnswers = true;
  return style;
}

const SheetLabels kLabels{QStringLiteral("李雷"), QStringLiteral("CODE1234")};

ReportGrid PupilsPaper(const Worksheet& paper) {
  std::vector<ReportGrid> grids;
  EXPECT_TRUE(
      BuildSheetGrids(grids, paper, PracticeStyle(), kTime, kLabels, A4PaperSizeUnits()).ok());
  EXPECT_EQ(grids.size(), 1u);
  return grids.empty() ? ReportGrid(A4PaperSizeUnits()) : grids.front();
}

ReportGrid AnswerPages(const Worksheet& paper) {
  const std::vector<ReportGrid> grids =
      LayOutAnswerPages({ClassSheet{kLabels.code, kLabels.pupilName, paper}}, PracticeStyle(),
                        A4PaperSizeUnits(), kTime);
  EXPECT_EQ(grids.size(), 1u);
  return grids.empty() ? ReportGrid(A4PaperSizeUnits()) : grids.front();
}

// What each printed page holds, read row by row: each section's serial numbers (section index
// from 0), the headings, the first row with text, and the other texts.
struct PageContents {
  std::map<int, std::vector<int>> serials;
  std::vector<int> headings;
  QStringList texts;
  bool opensWithHeadingOrQuestion = false;
};

std::vector<PageContents> ReadPages(const ReportGrid& grid, const Worksheet& paper) {
  static const QRegularExpression serial(QStringLiteral("^(\\d+)\\.$"));
  const Pagination pagination = Paginate(grid);
  std::vector<PageContents> pages(static_cast<size_t>(pagination.PageCount()));
  int section = -1;
  for (int p = 0; p < pagination.PageCount(); ++p) {
    PageContents& page = pages[static_cast<size_t>(p)];
    bool first = true;
    for (int row : pagination.PageRows(p)) {
      bool opening = false;
      bool any = false;
      for (int c : pagination.PageColumns(p)) {
        const QString text = grid.CellText(c, row);
        if (text.isEmpty()) continue;
        any = true;
        page.texts << text;
        for (int s = 0; s < static_cast<int>(paper.sections.size()); ++s)
          if (text == paper.sections[static_cast<size_t>(s)].heading) {
            section = s;
            page.headings.push_back(s);
            opening = true;
          }
        if (const QRegularExpressionMatch m = serial.match(text); m.hasMatch() && section >= 0) {
          page.serials[section].push_back(m.captured(1).toInt());
          opening = true;
        }
      }
      if (any && first) page.opensWithHeadingOrQuestion = opening;
      first = first && !any;
    }
  }
  return pages;
}

// All the text of a grid's cells.
QString GridText(const ReportGrid& grid) {
  QString text;
  for (int r = 1; r <= grid.GetRowCount(); ++r)
    for (int c = 1; c <= grid.GetColumnCount(); ++c) text += grid.CellText(c, r) + u'\n';
  return text;
}

std::vector<int> Range(int first, int last) {
  std::vector<int> range;
  for (int k = first; k <= last; ++k) range.push_back(k);
  return range;
}

// What every run of a paper's pages keeps: the title once at the top, each page ending between
// whole rows of questions (every later page opens with a heading or a row of questions), each
// heading on the page of its first questions, each question once, a section's questions page by
// page in order, and "第 n / m 页" with the code at every page's foot.
void ExpectWholePages(const ReportGrid& grid, const Worksheet& paper, const QString& title,
                      const QString& footStart) {
  const Pagination pagination = Paginate(grid);
  EXPECT_TRUE(PagesFitTheArea(grid, pagination));
  EXPECT_EQ(pagination.columnBands.size(), 1u);
  const std::vector<PageContents> pages = ReadPages(grid, paper);
  const int count = static_cast<int>(pages.size());
  std::map<int, std::vector<int>> read;  // each section's serials across the pages
  for (int p = 0; p < count; ++p) {
    SCOPED_TRACE(p);
    const PageContents& page = pages[static_cast<size_t>(p)];
    EXPECT_EQ(page.texts.count(title), p == 0 ? 1 : 0);
    EXPECT_TRUE(p == 0 || page.opensWithHeadingOrQuestion);
    for (int s : page.headings) {
      EXPECT_TRUE(page.serials.count(s)) << "a heading alone at the page's foot";
      EXPECT_TRUE(read[s].empty()) << "a heading printed again";
    }
    for (const auto& [s, serials] : page.serials) {
      std::vector<int> sorted = serials;
      std::ranges::sort(sorted);
      read[s].insert(read[s].end(), sorted.begin(), sorted.end());
    }
    const QString foot =
        footStart + QStringLiteral("第 %1 / %2 页      编号：CODE1234").arg(p + 1).arg(count);
    EXPECT_EQ(page.texts.count(foot), 1) << foot.toStdString();
  }
  for (size_t s = 0; s < paper.sections.size(); ++s)
    EXPECT_EQ(read[static_cast<int>(s)], Range(1, paper.sections[s].questions.Size())) << s;
}

TEST(PracticePaper, SectionsFollowOneAnotherOnWholePages) {
  // A long paper: 口算 runs over a page break, down the columns of each page.
  for (const Worksheet& paper :
       {Paper(20, 6, 4), Paper(20, 6, 2), Paper(68, 6, 2), Paper(100, 12, 6)}) {
    SCOPED_TRACE(paper.questions.Size());
    ExpectWholePages(PupilsPaper(paper), paper, kTitle, QString());
    ExpectWholePages(AnswerPages(paper), paper, kTitle + QStringLiteral("（答案）"),
                     QStringLiteral("答案  "));
  }
}

// Sections of 20, 6 and 4 questions at the grade's sizes are taller than the room of one A4
// page: the last row of 脱式 (three to a row here) goes to page 2, nothing is shrunk to fit.
// With two 脱式 questions the paper fits one page.
TEST(PracticePaper, QuestionsLandOnThePagesTheyFit) {
  using Pages = std::vector<std::map<int, std::vector<int>>>;
  struct Case {
    Worksheet paper;
    Pages pages;
  };
  const Case cases[] = {
      {Paper(20, 6, 4), {{{0, Range(1, 20)}, {1, Range(1, 6)}, {2, Range(1, 3)}}, {{2, {4}}}}},
      {Paper(20, 6, 2), {{{0, Range(1, 20)}, {1, Range(1, 6)}, {2, {1, 2}}}}},
      // Under 17 rows of 口算 there is room for a heading but not for a row of 竖式: the heading
      // goes with its forms to page 2.
      {Paper(68, 6, 2), {{{0, Range(1, 68)}}, {{1, Range(1, 6)}, {2, {1, 2}}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.paper.questions.Size());
    for (const ReportGrid& grid : {PupilsPaper(c.paper), AnswerPages(c.paper)}) {
      const std::vector<PageContents> pages = ReadPages(grid, c.paper);
      ASSERT_EQ(pages.size(), c.pages.size());
      for (size_t p = 0; p < pages.size(); ++p) {
        std::map<int, std::vector<int>> sorted = pages[p].serials;
        for (auto& [s, serials] : sorted) std::ranges::sort(serials);
        EXPECT_EQ(sorted, c.pages[p]) << p;
      }
    }
  }
}

TEST(PracticePaper, PupilsPageHasNoAnswersAndTheAnswerPagesHaveAll) {
  const Worksheet paper = Paper(20, 6, 4);
  const QString pupils = GridText(PupilsPaper(paper));
  const QString answers = GridText(AnswerPages(paper));
  for (const QuestionRecord& q : paper.sections[0].questions) {
    EXPECT_FALSE(pupils.contains(q.answer)) << q.answer.toStdString();
    EXPECT_TRUE(answers.contains(q.answer)) << q.answer.toStdString();
  }
  EXPECT_TRUE(pupils.contains(QStringLiteral("李雷")));
  EXPECT_TRUE(answers.contains(QStringLiteral("编号：CODE1234")));
  // The worked forms' steps on the answer pages only.
  const QString step = paper.sections[2].questions.At(1).answer;
  EXPECT_TRUE(answers.contains(step)) << step.toStdString();
}

TEST(PracticePaper, AClassSetGivesEachPupilsPaperItsOwnPagesAndItsAnswers) {
  const Worksheet paper = Paper(20, 6, 4);
  const std::vector<ClassSheet> sheets{ClassSheet{"AAAA1111", QStringLiteral("张小明"), paper},
                                       ClassSheet{"BBBB2222", QStringLiteral("王小红"), paper}};
  ClassSetDocument document;
  ASSERT_TRUE(BuildClassSet(document, sheets, PracticeStyle(), ClassSetOptions{2, true}, kTime,
                            A4PaperSizeUnits())
                  .ok());
  ASSERT_EQ(document.sheets.size(), 2u);
  ASSERT_EQ(document.keyPages.size(), 2u);
  EXPECT_EQ(document.gridsOfSheet, (std::vector<int>{1, 1}));
  int pages = 0;
  for (const ReportGrid* grid : document.PrintOrder()) pages += Paginate(*grid).PageCount();
  EXPECT_EQ(pages, 2 * 2 * 2 + 2 * 2);  // two copies of each two-page paper, then two keys
  EXPECT_TRUE(GridText(document.sheets[1]).contains(QStringLiteral("王小红")));
  EXPECT_TRUE(GridText(document.sheets[1]).contains(QStringLiteral("编号：BBBB2222")));
  EXPECT_TRUE(GridText(document.keyPages[1]).contains(QStringLiteral("BBBB2222")));
  EXPECT_TRUE(GridText(document.keyPages[1]).contains(QStringLiteral("王小红")));
}

}  // namespace
}  // namespace sumwick
