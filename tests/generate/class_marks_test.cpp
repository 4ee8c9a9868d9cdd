/*
 * Tests the marking summary of a class. SummariseMarks takes one MarkedSheet per pupil: a
 * worksheet plus the 1-based numbers of the questions that pupil got wrong. From these it builds
 * mistake rates per difficulty and per section title, and a count of pupils in each of kScoreBands
 * score bands. ScorePercent and ScoreBand are also tested alone, and MarksTableCsv on the exported
 * table.
 */
#include "class_marks.h"

#include <gtest/gtest.h>

namespace sumwick {
namespace {

// Only the expression and its parts are filled in; the prompt and answer stay empty.
QuestionRecord Question(QString expression, qint64 a, qint64 b, QChar op) {
  QuestionRecord q;
  q.expression = std::move(expression);
  q.parts.numbers = {a, b};
  q.parts.operators = QString(op);
  return q;
}

Worksheet Section(QString title, const std::vector<QuestionRecord>& questions) {
  Worksheet section;
  section.title = std::move(title);
  for (const QuestionRecord& q : questions) section.questions.Append(q);
  return section;
}

// A paper of ten questions in two sections, each question's difficulties known:
//  1 38+47 进位   2 32+47 不进位   3 52-17 退位   4 403-178 退位, 隔0   5 26+59 进位
//  6 61-28 退位   7 300-127 退位, 隔0   8 45+32 不进位   9 17÷5 有余数   10 618÷6 除法, 商中间有0
Worksheet TenQuestionPaper() {
  Worksheet paper;
  paper.sections = {
      Section("加减法", {Question("38+47", 38, 47, u'+'), Question("32+47", 32, 47, u'+'),
                         Question("52-17", 52, 17, u'-'), Question("403-178", 403, 178, u'-'),
                         Question("26+59", 26, 59, u'+'), Question("61-28", 61, 28, u'-'),
                         Question("300-127", 300, 127, u'-'), Question("45+32", 45, 32, u'+')}),
      Section("除法", {Question("17/5", 17, 5, u'/'), Question("618/6", 618, 6, u'/')}),
  };
  // The sections are copied into the paper's own list in order, so question numbers run from 1 to
  // 10 across both sections.
  for (const Worksheet& section : paper.sections) {
    for (const QuestionRecord& q : section.questions) paper.questions.Append(q);
  }
  return paper;
}

// A class of 40: ten with 3 and 4 wrong (80%), ten all right, ten with 1, 4, 7, 9 wrong (60%),
// five with 3, 4, 6, 7, 9, 10 wrong (40%), three with 7 wrong (90%), two with 2, 5, 8 (70%).
std::vector<MarkedSheet> ClassOfForty() {
  std::vector<MarkedSheet> sheets;
  const auto add = [&sheets](int pupils, std::vector<int> wrong) {
    for (int i = 0; i < pupils; ++i) sheets.push_back({TenQuestionPaper(), wrong});
  };
  add(10, {3, 4});
  add(10, {});
  add(10, {1, 4, 7, 9});
  add(5, {3, 4, 6, 7, 9, 10});
  add(3, {7});
  add(2, {2, 5, 8});
  return sheets;
}

TEST(ClassMarks, ErrorRatesByDifficultyAndTypeAndScoreBandsOfAClassOfForty) {
  const ClassMarks marks = SummariseMarks(ClassOfForty());
  // Carrying addition covers questions 1 and 5, wrong 10+2 = 12 times out of 2×40 = 80. The
  // add-and-subtract section has 8×40 = 320 answers with 79 wrong.
  EXPECT_EQ(marks.pupils, 40);
  // Question by question wrong: 10, 2, 15, 25, 2, 5, 18, 2, 15, 5 of 40 each.
  const std::vector<MistakeRate> features{
      {"不进位加法", 4, 80},  {"进位加法", 12, 80}, {"退位减法", 63, 160},
      {"隔0退位", 43, 80},    {"除法", 5, 40},      {"有余数除法", 15, 40},
      {"商中间有0", 5, 40},
  };
  EXPECT_EQ(marks.byFeature, features);
  const std::vector<MistakeRate> types{{"加减法", 79, 320}, {"除法", 20, 80}};
  EXPECT_EQ(marks.byType, types);
  // Band counts: 5 pupils at 40%, 10 at 60%, 2 at 70%, 10 at 80%, and 10 at 100% plus 3 at 90%
  // gives 13.
  EXPECT_EQ(marks.bands, (std::array<int, kScoreBands>{5, 10, 2, 10, 13}));

  // Rounded half up: 63/160 = 39.4%, 43/80 = 53.75%, 5/40 = 12.5%, 15/40 = 37.5%.
  QStringList labels;
  for (const MistakeRate& row : marks.byFeature) labels << row.Label();
  EXPECT_EQ(labels, (QStringList{"不进位加法 5%", "进位加法 15%", "退位减法 39%", "隔0退位 54%",
                                 "除法 13%", "有余数除法 38%", "商中间有0 13%"}));
}

// Both sheets have the same title, so there is nothing to compare by type.
TEST(ClassMarks, ASheetOfOneTypeHasNoRowsByType) {
  Worksheet sheet = TenQuestionPaper().sections[0];
  sheet.title = "加减法";
  // The first pupil misses question 1, 38+47, a carrying addition. That gives 1 wrong out of 2
  // such questions × 2 pupils = 4.
  const ClassMarks marks = SummariseMarks({{sheet, {1}}, {sheet, {}}});
  EXPECT_TRUE(marks.byType.empty());
  EXPECT_EQ(marks.byFeature[1], (MistakeRate{"进位加法", 1, 4}));
  EXPECT_EQ(marks.bands, (std::array<int, kScoreBands>{0, 0, 0, 1, 1}));  // 88% and 100%
}

// The bands match the CSV rows: 0–59 is band 0, then one band per ten points, and 90–100 is the
// last.
TEST(ClassMarks, ScoresFallInTheBandOfTheirRoundedPercentage) {
  const struct {
    int right, questions, percent, band;
  } cases[] = {
      {0, 20, 0, 0},    {11, 20, 55, 0},  {59, 100, 59, 0}, {119, 200, 60, 1},  // 59.5 rounds up
      {7, 10, 70, 2},   {17, 20, 85, 3},  {179, 200, 90, 4}, {20, 20, 100, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.right << "/" << c.questions);
    EXPECT_EQ(ScorePercent(c.right, c.questions), c.percent);
    EXPECT_EQ(ScoreBand(c.percent), c.band);
  }
}

TEST(ClassMarks, TheTableIsUtf8WithAByteOrderMarkForSpreadsheets) {
  const QByteArray csv = MarksTableCsv(SummariseMarks(ClassOfForty()));
  // These are the UTF-8 byte order mark bytes. The rest is checked as text after skipping those
  // three bytes.
  ASSERT_TRUE(csv.startsWith("\xEF\xBB\xBF"));
  // The rows end in CRLF, and a blank row separates the mistake rates from the score bands. The
  // shares are rounded too: 5/40 = 12.5% gives 13%, and 13/40 = 32.5% gives 33%.
  EXPECT_EQ(QString::fromUtf8(csv.mid(3)),
            QStringLiteral("分类,项目,做错,题数,错误率\r\n"
                           "难点,不进位加法,4,80,5%\r\n"
                           "难点,进位加法,12,80,15%\r\n"
                           "难点,退位减法,63,160,39%\r\n"
                           "难点,隔0退位,43,80,54%\r\n"
                           "难点,除法,5,40,13%\r\n"
                           "难点,有余数除法,15,40,38%\r\n"
                           "难点,商中间有0,5,40,13%\r\n"
                           "题型,加减法,79,320,25%\r\n"
                           "题型,除法,20,80,25%\r\n"
                           "\r\n"
                           "得分,人数,占比\r\n"
                           "0–59,5,13%\r\n"
                           "60–69,10,25%\r\n"
                           "70–79,2,5%\r\n"
                           "80–89,10,25%\r\n"
                           "90–100,13,33%\r\n"));
}

}  // namespace
}  // namespace sumwick
