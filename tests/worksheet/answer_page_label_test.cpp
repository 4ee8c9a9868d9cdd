// A page that holds answers and none of their questions says whose answers they are.
#include "answer_page_label.h"

#include <gtest/gtest.h>

#include <QPageSize>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "worksheet_document.h"
#include "worksheet_test_support.h"

namespace sumwick {
namespace {

using testing::ArithmeticList;
using testing::PdfText;

// Two groups of ten questions under a header row: serials in columns 1 and 3 (questions 1–10 and
// 11–20 on rows 2–11), their answers in columns 6 and 7.
ReportGrid TwoGroups() {
  ReportGrid grid(A4PaperSizeUnits());
  grid.SetColumnCount(8);
  grid.SetRowCount(12);
  PageSetup page = grid.Page();
  page.repeatedRows = 1;
  grid.SetPage(page);
  grid.SetCellText(1, 1, QStringLiteral("题目数：20"));
  for (int i = 1; i <= 20; ++i) {
    const int serialColumn = i <= 10 ? 1 : 3, row = (i - 1) % 10 + 2;
    grid.SetCellText(serialColumn, row, QString::number(i));
    grid.SetCellText(serialColumn + 1, row, QStringLiteral("1+1="));
    grid.SetCellText(i <= 10 ? 6 : 7, row, QStringLiteral("2"));
  }
  grid.SetAnswersOf(6, 1);
  grid.SetAnswersOf(7, 3);
  return grid;
}

TEST(AnswerPageLabel, NamesTheQuestionsOfAPageOfAnswersAlone) {
  struct Case {
    const char* what;
    std::vector<int> columns, rows;
    const char* label;
  };
  const Case cases[] = {
      {"one answer column", {5, 6}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, "答案（第 1–10 题）"},
      {"part of a column", {6}, {1, 5, 6, 7}, "答案（第 4–6 题）"},
      {"two columns, runs apart", {6, 7}, {1, 2, 3}, "答案（第 1–2、11–12 题）"},
      {"a single question", {7}, {1, 11}, "答案（第 20 题）"},
      {"questions beside their answers", {1, 2, 6}, {1, 2, 3}, ""},
      {"questions of the other group beside", {3, 4, 6}, {1, 2, 3}, ""},
      {"questions alone", {1, 2}, {1, 2, 3}, ""},
      {"the header alone", {6}, {1}, ""},
      {"a column that answers nothing", {5}, {1, 2, 3}, ""},
  };
  const ReportGrid grid = TwoGroups();
  for (const Case& c : cases)
    EXPECT_EQ(AnswerPageLabel(grid, c.columns, c.rows), QString::fromUtf8(c.label)) << c.what;
}

// Printed at 300 % on A5 without the fit search, a group of questions is as wide as the page and
// the answers go onto pages of their own: those pages, and no other, say whose answers they hold,
// and they hold exactly those answers, in place of the header.
TEST(AnswerPageLabel, PagesOfAnswersAloneSaySoInTheirPdf) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("large.pdf"));
  const QuestionList list = ArithmeticList(40);
  WorksheetStyle style;
  style.landscape = false;
  style.fitToOnePage = false;
  style.scalePercent = 300;
  ASSERT_TRUE(ExportWorksheetPdf(Worksheet{list, 20, WorksheetKind::Arithmetic}, style,
                                 QDateTime(QDate(2020, 1, 5), QTime(9, 3, 7)), path,
                                 PaperSizeUnits(QPageSize(QPageSize::A5)))
                  .ok());
  QStringList pages = PdfText(path).split(u'\f');
  while (!pages.isEmpty() && pages.back().trimmed().isEmpty()) pages.removeLast();
  const QRegularExpression label(QStringLiteral("答案（第 (\\d+)–(\\d+) 题）"));
  int answerPages = 0, next = 1;
  for (qsizetype p = 0; p < pages.size(); ++p) {
    SCOPED_TRACE(p + 1);
    const QString& page = pages[p];
    if (page.contains(u'=')) {
      EXPECT_FALSE(page.contains(QStringLiteral("答案"))) << page.toStdString();
      EXPECT_TRUE(page.contains(QStringLiteral("题目数"))) << page.toStdString();
      continue;
    }
    ++answerPages;
    const QRegularExpressionMatch match = label.match(page);
    ASSERT_TRUE(match.hasMatch()) << page.toStdString();
    EXPECT_FALSE(page.contains(QStringLiteral("题目数"))) << page.toStdString();
    const int first = match.captured(1).toInt(), last = match.captured(2).toInt();
    EXPECT_EQ(first, next);
    next = last + 1;
    // The answers below the label, in order, are those of the questions it names.
    QStringList below = testing::Tokens(page.mid(match.capturedEnd()));
    while (!below.isEmpty() && below.back().contains(u'页')) below.removeLast();
    QStringList expected;
    for (int i = first; i <= last; ++i) expected << list.At(i).answer;
    EXPECT_TRUE(below.join(u' ').startsWith(expected.join(u' '))) << page.toStdString();
  }
  EXPECT_GT(answerPages, 0);
  EXPECT_EQ(next, 41) << "every answer on a labelled page";
}

}  // namespace
}  // namespace sumwick
