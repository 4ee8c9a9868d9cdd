// The practice sheet: sizes on paper, whole pages, answers on pages of their own.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>
#include <cmath>

#include "class_set_document.h"
#include "grid_geometry.h"
#include "practice_layout.h"
#include "stacked_fractions.h"
#include "vertical_layout.h"
#include "worksheet_document.h"
#include "worksheet_test_support.h"

namespace sumwick {
namespace {

using testing::ArithmeticList;
using testing::SplitList;

// A fixed time keeps the info line's date the same on every run; the title test checks that the
// line ends with that date and holds no time of day.
const QDateTime kTime(QDate(2026, 12, 13), QTime(9, 30, 15));

// Portrait practice sheets with answers hidden. Tests that want answer pages turn hideAnswers off
// on their own copy.
WorksheetStyle PracticeStyle() {
  WorksheetStyle style;
  style.layout = SheetLayout::Practice;
  style.landscape = false;
  style.hideAnswers = true;
  return style;
}

// A failed build is recorded with EXPECT rather than ASSERT, so the grid still comes back and
// later checks show what went wrong. Empty labels leave the name blank as underscores.
ReportGrid Build(const Worksheet& sheet, const WorksheetStyle& style,
                 const SheetLabels& labels = {}) {
  ReportGrid grid = testing::A4Grid();
  WorksheetGeometry geometry;
  EXPECT_TRUE(BuildWorksheet(grid, geometry, sheet, style, kTime, labels).ok());
  return grid;
}

// Sums of three whole numbers written vertically (25+36+18).
QuestionList VerticalList(int count) {
  QuestionList list;
  for (int i = 1; i <= count; ++i) {
    // Term a runs from 10 to 89, b from 20 to 89 and c from 5 to 13. For example, i = 1 gives
    // 11+21+6 with answer 38.
    const qint64 a = 10 + i % 80, b = 20 + i % 70, c = 5 + i % 9;
    // The parts hold the three terms, the two operators, -1 for no blank, and the sum as the
    // answer value.
    QuestionParts parts{QuestionShape::Expression, {a, b, c}, QStringLiteral("++"), -1,
                        qint64{a + b + c}, {}};
    const QString expression = QStringLiteral("%1+%2+%3").arg(a).arg(b).arg(c);
    list.Append(QuestionRecord{expression, expression + u'=', QString::number(a + b + c),
                               expression + u'=' + QString::number(a + b + c), parts});
  }
  return list;
}

// The grid columns and rows that one printed page shows, as Paginate reports them.
struct Page {
  std::vector<int> columns, rows;
};

// Flattens the pagination into a list, so tests can index pages and use their count as the total
// for the page numbers.
std::vector<Page> Pages(const ReportGrid& grid) {
  const Pagination pagination = Paginate(grid);
  std::vector<Page> pages;
  for (int p = 0; p < pagination.PageCount(); ++p)
    pages.push_back({pagination.PageColumns(p), pagination.PageRows(p)});
  return pages;
}

// Texts of one page, read row by row and left to right within a row. Null cells and cells without
// text are skipped.
QStringList PageTexts(const ReportGrid& grid, const Page& page) {
  QStringList texts;
  for (int r : page.rows)
    for (int c : page.columns)
      if (const ReportGrid::Cell* cell = grid.CellAt(c, r); cell && cell->HasText())
        texts << grid.TextOf(*cell);
  return texts;
}

// A fontSize of zero or less means the cell takes the grid's default. This is a size in the grid,
// and it equals the size on paper only while the page scale is 1.
double PointsOf(const ReportGrid& grid, const ReportGrid::Cell& cell) {
  return cell.fontSize > 0 ? cell.fontSize : grid.DefaultFontSize();
}

// The cell holding `text`, first found down the rows.
const ReportGrid::Cell* FindCell(const ReportGrid& grid, const QString& text, int* row = nullptr) {
  // Rows are the outer loop, so the first match is the topmost one. Absent text returns null and
  // leaves *row unchanged.
  for (int r = 1; r <= grid.GetRowCount(); ++r)
    for (int c = 1; c <= grid.GetColumnCount(); ++c)
      if (grid.CellText(c, r) == text) {
        if (row) *row = r;
        return grid.CellAt(c, r);
      }
  return nullptr;
}

TEST(PracticeSheet, PrintsQuestionsAtTheGradesSizeInTallRowsWithLongUnderlines) {
  struct Case {
    int grade;
    int fontSize;
    double points;
  };
  // Grades 0 to 2 print questions at 16 pt, 3 and 4 at 14, and 5 and 6 at 12. The last two cases
  // show that fontSize takes effect only when it is above the grade's size.
  const Case cases[] = {
      {0, 10, 16}, {1, 10, 16}, {2, 10, 16}, {3, 10, 14},
      {4, 10, 14}, {5, 10, 12}, {6, 10, 12},
      {6, 20, 20},  // 设置字号 raises the grade's size
      {1, 12, 16},  // but never lowers it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "grade " << c.grade << ", font size " << c.fontSize);
    Worksheet sheet{ArithmeticList(60), 20, WorksheetKind::Arithmetic};
    sheet.grade = c.grade;
    WorksheetStyle style = PracticeStyle();
    style.fontSize = c.fontSize;
    const ReportGrid grid = Build(sheet, style);
    ASSERT_EQ(grid.Page().scale, 1.0);  // units in the grid are units on paper
    int row = 0;
    // One known prompt is looked up, and its row is used for both the height check and the
    // underline checks.
    const ReportGrid::Cell* question = FindCell(grid, QStringLiteral("7+107="), &row);
    ASSERT_NE(question, nullptr);
    EXPECT_DOUBLE_EQ(PointsOf(grid, *question), c.points);
    EXPECT_GE(grid.RowHeight(row), Mm(9));
    // The underline follows the question in the next cell.
    int underlined = 0;
    // Every underlined cell on that row must be at least 15 mm wide, have no border, and stand
    // right after a cell whose text ends in '='.
    for (int col = 1; col <= grid.GetColumnCount(); ++col) {
      const ReportGrid::Cell* cell = grid.CellAt(col, row);
      if (!cell->HasRuleUnder()) continue;
      ++underlined;
      EXPECT_GE(grid.GetColumnWidth(col), Mm(15));
      EXPECT_FALSE(cell->HasBorder());
      EXPECT_EQ(grid.CellText(col - 1, row).endsWith(u'='), true);
    }
    EXPECT_GE(underlined, 3);  // one a column, 3 or 4 columns
  }
}

TEST(PracticeSheet, TitleAndInfoLineHaveTheirSizesAndBlanks) {
  Worksheet typed{ArithmeticList(10), 20, WorksheetKind::Arithmetic};
  typed.title = QStringLiteral("两位数加两位数（进位）");
  const ReportGrid grid = Build(typed, PracticeStyle());
  // The title sits in the first cell, bold, at 16 to 18 pt.
  const ReportGrid::Cell* title = grid.CellAt(1, 1);
  EXPECT_EQ(grid.TextOf(*title), typed.title);
  EXPECT_TRUE(title->bold);
  EXPECT_GE(PointsOf(grid, *title), 16);
  EXPECT_LE(PointsOf(grid, *title), 18);

  const ReportGrid::Cell* info = grid.CellAt(1, 2);
  const QString line = grid.TextOf(*info);
  const QFont font = CellFont(grid, info);
  // Each label's blank of underscores, measured in the font it prints in.
  const struct {
    const char* label;
    double least;
  } blanks[] = {{"姓名", Mm(30)}, {"班级", Mm(15)}, {"用时", Mm(20)}, {"得分", Mm(15)}};
  // Each label must be followed by underscores whose width in the info line's own font reaches its
  // least width. Counting characters alone would pass a blank printed too small to write in.
  for (const auto& blank : blanks) {
    const QRegularExpressionMatch m =
        QRegularExpression(QString::fromUtf8(blank.label) + QStringLiteral("(_+)")).match(line);
    ASSERT_TRUE(m.hasMatch()) << line.toStdString();
    EXPECT_GE(TextSizeUnits(font, m.captured(1)).width(), blank.least) << blank.label;
  }
  EXPECT_TRUE(line.endsWith(QStringLiteral("2026年12月13日 星期日"))) << line.toStdString();
  EXPECT_FALSE(line.contains(u':'));  // no time of day
  // At scale 1 the sum of all column widths is the printed width, and the whole info line must fit
  // within it.
  double width = 0;
  for (int c = 1; c <= grid.GetColumnCount(); ++c) width += grid.GetColumnWidth(c);
  EXPECT_LE(TextSizeUnits(font, line).width(), width);  // the line fits the page

  // A four-operations sheet has no type name.
  const ReportGrid plain = Build(Worksheet{ArithmeticList(10), 20}, PracticeStyle());
  // With no kind or title given, the sheet gets the plain default title.
  EXPECT_EQ(plain.CellText(1, 1), QStringLiteral("口算练习"));
  // A pupil's name takes the place of its blank.
  const ReportGrid named =
      Build(Worksheet{ArithmeticList(10), 20}, PracticeStyle(), {QStringLiteral("王小明"), "AB12"});
  // A supplied name replaces that label's underscores.
  EXPECT_TRUE(named.CellText(1, 2).startsWith(QStringLiteral("姓名 王小明 ")));
}

TEST(PracticeSheet, FillsWholePagesEachWithHeaderAndPageNumber) {
  struct Case {
    WorksheetKind kind;
    int count;
    bool landscape;
  };
  const Case cases[] = {
      {WorksheetKind::Arithmetic, 10, false},   {WorksheetKind::Arithmetic, 100, false},
      {WorksheetKind::Arithmetic, 250, false},  {WorksheetKind::Arithmetic, 1000, true},
      {WorksheetKind::Vertical, 30, false},     {WorksheetKind::Vertical, 100, false},
      {WorksheetKind::Vertical, 100, true},     {WorksheetKind::Split, 45, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "kind " << static_cast<int>(c.kind) << ", " << c.count
                                    << " questions, landscape " << c.landscape);
    // Vertical and split sheets get their own question lists; every other kind uses plain
    // arithmetic.
    const QuestionList list = c.kind == WorksheetKind::Vertical ? VerticalList(c.count)
                              : c.kind == WorksheetKind::Split  ? SplitList(c.count)
                                                                : ArithmeticList(c.count);
    WorksheetStyle style = PracticeStyle();
    style.landscape = c.landscape;
    const ReportGrid grid = Build(Worksheet{list, 20, c.kind}, style);
    const std::vector<Page> pages = Pages(grid);
    ASSERT_FALSE(pages.empty());
    EXPECT_EQ(Paginate(grid).columnBands.size(), 1u);  // never a page of columns cut off
    std::vector<int> serialsPerPage;
    for (size_t p = 0; p < pages.size(); ++p) {
      const QStringList texts = PageTexts(grid, pages[p]);
      // Each page repeats the sheet title in its first row and shows "page p of n" among its
      // texts.
      EXPECT_EQ(grid.CellText(1, pages[p].rows.front()), PracticeTitle(Worksheet{list, 20, c.kind}));
      EXPECT_TRUE(texts.contains(
          QStringLiteral("第 %1 / %2 页").arg(p + 1).arg(pages.size())));
      int serials = 0;
      for (const QString& text : texts)
        if (QRegularExpression(QStringLiteral("^\\d+\\.$")).match(text).hasMatch()) ++serials;
      serialsPerPage.push_back(serials);
    }
    int total = 0;
    // Every page before the last holds as many questions as the first, the last holds no more, and
    // the total equals the count. If a page held 80, for instance, 250 questions would go 80, 80,
    // 80, 10.
    for (size_t p = 0; p < pages.size(); ++p) {
      total += serialsPerPage[p];
      if (p + 1 < pages.size()) {
        EXPECT_EQ(serialsPerPage[p], serialsPerPage.front());
      }
    }
    EXPECT_EQ(total, c.count);
    EXPECT_LE(serialsPerPage.back(), serialsPerPage.front());
    // Vertical forms are capped at 30 a page. A multi-page arithmetic sheet must fill its first
    // page with at least 60 questions.
    if (c.kind == WorksheetKind::Vertical) {
      EXPECT_LE(serialsPerPage.front(), 30);
    }
    if (c.kind == WorksheetKind::Arithmetic && pages.size() > 1) {
      EXPECT_GE(serialsPerPage.front(), 60);  // a full page of short questions, 3 or 4 columns
    }
  }
}

// Nine three-digit numbers at 设置字号 24 are wider than a portrait page: the size gives way
// towards the grade's, rather than the underlines going onto pages of their own.
TEST(PracticeSheet, LongQuestionsAtALargeFontKeepTheirUnderlinesOnTheirPage) {
  QuestionList list;
  for (int i = 1; i <= 30; ++i) {
    // Nine copies of 100+i joined by eight '+' signs. For i = 1 that is nine 101s, with answer
    // 909.
    QuestionParts parts{QuestionShape::Expression, std::vector<qint64>(9, 100 + i),
                        QString(8, u'+'), -1, qint64{9 * (100 + i)}, {}};
    const QString expression = QStringList(9, QString::number(100 + i)).join(u'+');
    list.Append(QuestionRecord{expression, expression + u'=', QString::number(9 * (100 + i)),
                               QString(), parts});
  }
  WorksheetStyle style = PracticeStyle();
  style.fontSize = 24;
  const ReportGrid grid = Build(Worksheet{list, 20}, style);
  EXPECT_EQ(Paginate(grid).columnBands.size(), 1u);
  int row = 0;
  const ReportGrid::Cell* question = FindCell(grid, list.At(1).prompt, &row);
  ASSERT_NE(question, nullptr);
  // At 24 pt the sheet still keeps a single column band, and the question never drops below 16 pt.
  EXPECT_GE(PointsOf(grid, *question), 16);
}

TEST(PracticeSheet, VerticalFormsHaveDigitColumnsCarryRoomAndOneRule) {
  const Worksheet sheet{VerticalList(30), 20, WorksheetKind::Vertical};
  const ReportGrid grid = Build(sheet, PracticeStyle());
  // The first row holding a rule under a cell is taken as the first form's rule row. The checks
  // below look at the two rows under it.
  int ruleRow = 0;
  int rules = 0;
  for (int r = 1; r <= grid.GetRowCount(); ++r)
    for (int c = 1; c <= grid.GetColumnCount(); ++c) {
      const ReportGrid::Cell* cell = grid.CellAt(c, r);
      EXPECT_FALSE(cell->HasBorder());  // no inner grid lines
      if (cell->HasRuleUnder()) {
        ++rules;
        if (!ruleRow) ruleRow = r;
      }
      // Single-digit cells are the form's digits. They need at least 14 pt and columns at least 7
      // mm wide.
      if (cell->HasText() && QRegularExpression(QStringLiteral("^\\d$"))
                                 .match(grid.TextOf(*cell)).hasMatch()) {
        EXPECT_GE(PointsOf(grid, *cell), 14);
        EXPECT_GE(grid.GetColumnWidth(c), Mm(7));
      }
    }
  ASSERT_GT(ruleRow, 0);
  EXPECT_GT(rules, 0);
  // Under the rule: room for carry marks, then the empty answer row.
  EXPECT_GE(grid.RowHeight(ruleRow + 1), Mm(4));
  EXPECT_GE(grid.RowHeight(ruleRow + 2), Mm(10));
  for (int c = 1; c <= grid.GetColumnCount(); ++c) {
    EXPECT_TRUE(grid.CellText(c, ruleRow + 1).isEmpty());
    EXPECT_TRUE(grid.CellText(c, ruleRow + 2).isEmpty());
  }
}

TEST(PracticeSheet, AnswersOnlyOnAnswerPagesLaidOutLikeTheSheet) {
  const QuestionList list = ArithmeticList(150);
  QSet<QString> answers;
  for (const QuestionRecord& q : list) answers.insert(q.answer);
  // Any page text equal to some answer must be on a page whose first-row text ends with the answer
  // marker. When answers are wanted, there must be as many answer pages as question pages, and
  // every distinct answer must appear.
  const auto check = [&](const ReportGrid& grid, bool answerPagesWanted) {
    int questionPages = 0, answerPages = 0;
    QSet<QString> keyed;
    for (const Page& page : Pages(grid)) {
      const bool answerPage = grid.CellText(1, page.rows.front()).endsWith(QStringLiteral("（答案）"));
      for (const QString& text : PageTexts(grid, page)) {
        if (!answers.contains(text)) continue;
        EXPECT_TRUE(answerPage) << "answer " << text.toStdString() << " on a pupil's page";
        keyed.insert(text);
      }
      // Each page is counted as an answer page or a question page, whichever its first row shows.
      ++(answerPage ? answerPages : questionPages);
    }
    EXPECT_EQ(answerPages, answerPagesWanted ? questionPages : 0);
    EXPECT_EQ(keyed.size(), answerPagesWanted ? answers.size() : 0);
  };
  WorksheetStyle style = PracticeStyle();
  // With hideAnswers left true, there must be no answer pages and no answer text anywhere.
  check(Build(Worksheet{list, 20}, style), false);
  style.hideAnswers = false;
  const ReportGrid withKey = Build(Worksheet{list, 20}, style);
  check(withKey, true);
  // Question 7's answer stands where its underline is on the sheet: the same cell a page on.
  int questionRow = 0, answerRow = 0;
  // The question's row and a known answer's row are found and compared, because the answer pages
  // repeat the sheet's row heights.
  ASSERT_NE(FindCell(withKey, QStringLiteral("7+107="), &questionRow), nullptr);
  ASSERT_NE(FindCell(withKey, QStringLiteral("5114"), &answerRow), nullptr);
  EXPECT_EQ(withKey.RowHeight(answerRow), withKey.RowHeight(questionRow));

  // A class set: the sheets without answers, then each sheet's answer pages with its code.
  const std::vector<ClassSheet> sheets{{"CODE0001", QStringLiteral("李雷"), Worksheet{list, 20}},
                                       {"CODE0002", QStringLiteral("韩梅梅"), Worksheet{list, 20}}};
  ClassSetDocument set;
  // Both pupil sheets must print without answers. Each key page carries its sheet's code and name
  // in bold in its second row.
  ASSERT_TRUE(BuildClassSet(set, sheets, PracticeStyle(), ClassSetOptions{1, true}, kTime).ok());
  for (const ReportGrid& sheet : set.sheets) check(sheet, false);
  ASSERT_EQ(set.keyPages.size(), 2u);
  const ReportGrid::Cell* code = set.keyPages[1].CellAt(1, 2);
  EXPECT_EQ(set.keyPages[1].TextOf(*code), QStringLiteral("编号：CODE0002    姓名：韩梅梅"));
  EXPECT_TRUE(code->bold);
  EXPECT_TRUE(set.sheets[0].CellText(1, 2).contains(QStringLiteral("李雷")));
}

// A question answered inside its blank is widest on the sheet, where the blank is room to write,
// though its answer-page text has more characters ("59/100=(    )%" against "67.5%=( 27/40 )"):
// its column once took the width of the longest texts by count and the sheet's ran into the
// serial numbers.
TEST(PracticeSheet, QuestionsWithBlanksFitTheirColumnOnTheSheetAndTheAnswerPage) {
  QuestionList list;
  const auto blankQuestion = [&list](const QString& given, const QString& after,
                                     const Answer& answer) {
    QuestionParts parts;
    // The second term is the answer text followed by the suffix. The prompt puts kBlank in its
    // place, and the answer-page form writes the answer there.
    parts.terms = {given, AnswerText(answer) + after};
    parts.operators = QStringLiteral("=");
    parts.blank = 1;
    parts.answer = answer;
    const QString prompt = given + u'=' + kBlank + after;
    list.Append(QuestionRecord{prompt, prompt, AnswerText(answer),
                               given + u'=' + AnswerText(answer) + after, parts});
  };
  // Six pairs make 12 questions, so at least 12 cells containing "=(" must be checked on each
  // pass.
  for (int i = 0; i < 6; ++i) {
    blankQuestion(QStringLiteral("59/100"), QStringLiteral("%"), qint64{59});
    blankQuestion(QStringLiteral("67.5%"), {}, Fraction{27, 40});
  }
  for (const bool hide : {true, false}) {
    SCOPED_TRACE(hide);
    WorksheetStyle style = PracticeStyle();
    style.hideAnswers = hide;
    Worksheet sheet{list, 20};
    sheet.grade = 6;  // 12 pt: the blank is three ideographic spaces
    const ReportGrid grid = Build(sheet, style);
    int checked = 0;
    for (int c = 1; c <= grid.GetColumnCount(); ++c)
      for (int r = 1; r <= grid.GetRowCount(); ++r) {
        const QString text = grid.CellText(c, r);
        if (!text.contains(QStringLiteral("=("))) continue;
        // Measured as printed: its fractions stacked.
        const double width = MathsTextSize(CellFont(grid, grid.CellAt(c, r)), text).width();
        EXPECT_LE(width, grid.GetColumnWidth(c)) << text.toStdString();
        ++checked;
      }
    EXPECT_GE(checked, 12);
  }
}

TEST(PracticeSheet, MissingNumbersAndNeighboursGetRoomInsideTheQuestionAndNoUnderline) {
  QuestionList list;
  // A missing-number question with its blank in term 1 and answer 7.
  list.Append(QuestionRecord{"3+7", QStringLiteral("3+") + kBlank + QStringLiteral("=10"), "7",
                             "3+7=10",
                             QuestionParts{QuestionShape::Expression, {3, 7}, QStringLiteral("+"), 1,
                                           qint64{7}, {}}});
  // A neighbours question: blanks on both sides of 7, with 6 and 8 as the answers.
  list.Append(QuestionRecord{"7", kBlank + QStringLiteral(",7,") + kBlank, "6,8", "6,7,8",
                             QuestionParts{QuestionShape::Neighbours, {7}, {}, -1,
                                           Blanks{{6, 8}}, {}}});
  const WorksheetStyle style = PracticeStyle();
  const ReportGrid grid = Build(Worksheet{list, 20}, style);
  const struct {
    QString start;
    int blanks;
  } cases[] = {{QStringLiteral("3+("), 1}, {QStringLiteral("("), 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.start.toStdString());
    int row = 0, column = 0;
    // Both loops stop at the first cell that has the expected start and number of '(' characters.
    for (int col = 1; col <= grid.GetColumnCount() && !row; ++col)
      for (int r = 1; r <= grid.GetRowCount() && !row; ++r)
        if (grid.CellText(col, r).startsWith(c.start) &&
            grid.CellText(col, r).count(u'(') == c.blanks) {
          row = r;
          column = col;
        }
    ASSERT_GT(row, 0);
    const QString prompt = grid.CellText(column, row);
    const QFont font = CellFont(grid, grid.CellAt(column, row));
    // Each '(' is measured through its ')' and must be at least 12 mm wide. The next cell carries
    // no underline, because the answer is written inside the question.
    for (qsizetype open = prompt.indexOf(u'('); open >= 0; open = prompt.indexOf(u'(', open + 1))
      EXPECT_GE(TextSizeUnits(font, prompt.mid(open, prompt.indexOf(u')', open) - open + 1)).width(),
                Mm(12));
    EXPECT_FALSE(grid.CellAt(column + 1, row)->HasRuleUnder());
  }
  // The answer page fills the neighbours' blanks in reading order.
  WorksheetStyle keyed = style;
  keyed.hideAnswers = false;
  const ReportGrid withKey = Build(Worksheet{list, 20}, keyed);
  bool filled = false;
  for (int col = 1; col <= withKey.GetColumnCount(); ++col)
    for (int r = 1; r <= withKey.GetRowCount(); ++r)
      filled = filled || withKey.CellText(col, r) == QStringLiteral("( 6 ),7,( 8 )");
  EXPECT_TRUE(filled);
}

}  // namespace
}  // namespace sumwick
