#include "question_catalogue.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <cmath>
#include <map>
#include <set>

namespace sumwick {
namespace {

GenerationReport Generate(const char* preset, int count, bool unique, std::uint64_t seed,
                          QuestionList& list) {
  GenerationOptions options;
  options.seed = seed;
  options.unique = unique;
  return GenerateTypedQuestions(QuestionTypeOf(QString::fromLatin1(preset)), count, options, list);
}

// The types with a rule of their own: the ones the checker judges.
std::vector<const QuestionTypeRule*> RuleTypes() {
  std::vector<const QuestionTypeRule*> types;
  for (const QuestionTypeRule& type : QuestionCatalogue())
    if (type.rule != nullptr) types.push_back(&type);
  return types;
}

TEST(QuestionCatalogue, HoldsEveryTypeOnceInItsGradeListsOrder) {
  struct Row {
    int grade, row;
    const char* preset;
    TypePage page;
    WorksheetKind layout;
  };
  const Row rows[] = {
      {0, 1, "pre-count", TypePage::Output, WorksheetKind::Dots},
      {0, 2, "pre-neighbors", TypePage::Output, WorksheetKind::Arithmetic},
      {0, 3, "pre-compare", TypePage::Output, WorksheetKind::Compare},
      {0, 4, "pre-within5", TypePage::Output, WorksheetKind::Arithmetic},
      {1, 1, "split", TypePage::Split, WorksheetKind::Split},
      {1, 2, "add10", TypePage::Preset, WorksheetKind::Arithmetic},
      {1, 3, "sub10", TypePage::Preset, WorksheetKind::Arithmetic},
      {1, 4, "mix10", TypePage::Output, WorksheetKind::Arithmetic},
      {1, 5, "g1-teen", TypePage::Output, WorksheetKind::Arithmetic},
      {1, 6, "g1-add20", TypePage::Output, WorksheetKind::Arithmetic},
      {1, 7, "g1-sub20", TypePage::Output, WorksheetKind::Arithmetic},
      {1, 8, "g1-tens", TypePage::Output, WorksheetKind::Arithmetic},
      {1, 9, "g1-2d1d", TypePage::Output, WorksheetKind::Arithmetic},
      {1, 10, "g1-compare", TypePage::Output, WorksheetKind::Compare},
      {2, 1, "add2", TypePage::Output, WorksheetKind::Arithmetic},
      {2, 2, "add2-carry", TypePage::Output, WorksheetKind::Arithmetic},
      {2, 3, "sub2", TypePage::Output, WorksheetKind::Arithmetic},
      {2, 4, "sub2-borrow", TypePage::Output, WorksheetKind::Arithmetic},
      {2, 5, "add3", TypePage::Output, WorksheetKind::Arithmetic},
      {2, 6, "add3-vertical", TypePage::Output, WorksheetKind::Vertical},
      {2, 7, "sub3", TypePage::Output, WorksheetKind::Arithmetic},
      {2, 8, "addsub3", TypePage::Output, WorksheetKind::Arithmetic},
      {2, 9, "addsub-vertical", TypePage::Output, WorksheetKind::Vertical},
      {2, 10, "g2-times", TypePage::Output, WorksheetKind::Arithmetic},
      {2, 11, "g2-muladd", TypePage::Output, WorksheetKind::Arithmetic},
      {2, 12, "g2-div", TypePage::Output, WorksheetKind::Arithmetic},
      {2, 13, "g2-divrem", TypePage::Output, WorksheetKind::Arithmetic},
      {2, 14, "g2-divrem-vertical", TypePage::Output, WorksheetKind::LongDivision},
      {2, 15, "g2-mixed", TypePage::Output, WorksheetKind::StepByStep},
      {2, 16, "g2-hundreds", TypePage::Output, WorksheetKind::Arithmetic},
      {3, 1, "g3-2d", TypePage::Output, WorksheetKind::Arithmetic},
      {3, 2, "g3-tens", TypePage::Output, WorksheetKind::Arithmetic},
      {3, 3, "g3-3d-vertical", TypePage::Output, WorksheetKind::Vertical},
      {3, 4, "g3-mul1", TypePage::Output, WorksheetKind::Arithmetic},
      {3, 6, "g3-div1", TypePage::Output, WorksheetKind::Arithmetic},
      {3, 7, "g3-div1-vertical", TypePage::Output, WorksheetKind::LongDivision},
      {3, 8, "g3-mul2", TypePage::Output, WorksheetKind::Arithmetic},
      {3, 11, "g3-frac", TypePage::Output, WorksheetKind::Arithmetic},
      {4, 1, "g4-mul", TypePage::Output, WorksheetKind::Arithmetic},
      {4, 3, "g4-div", TypePage::Output, WorksheetKind::Arithmetic},
      {4, 4, "g4-div2-vertical", TypePage::Output, WorksheetKind::LongDivision},
      {5, 5, "g5-reduce", TypePage::Output, WorksheetKind::Arithmetic},
      {5, 6, "g5-common", TypePage::Output, WorksheetKind::Arithmetic},
      {5, 7, "g5-fracadd", TypePage::Output, WorksheetKind::Arithmetic},
      {6, 1, "g6-fracmul", TypePage::Output, WorksheetKind::Arithmetic},
      {6, 2, "g6-fracdiv", TypePage::Output, WorksheetKind::Arithmetic},
      {6, 3, "g6-fracmixed", TypePage::Output, WorksheetKind::StepByStep},
  };
  ASSERT_EQ(QuestionCatalogue().size(), std::size(rows));
  for (size_t i = 0; i < std::size(rows); ++i) {
    const QuestionTypeRule& type = QuestionCatalogue()[i];
    SCOPED_TRACE(type.preset);
    EXPECT_STREQ(type.preset, rows[i].preset);
    EXPECT_EQ(type.grade, rows[i].grade);
    EXPECT_EQ(type.gradeRow, rows[i].row);
    EXPECT_EQ(type.page, rows[i].page);
    EXPECT_EQ(type.layout, rows[i].layout);
    EXPECT_EQ(type.rule != nullptr, type.page == TypePage::Output);
    EXPECT_EQ(FindQuestionType(QString::fromLatin1(rows[i].preset)), &type);
  }
  EXPECT_EQ(FindQuestionType(u"add11"), nullptr);
  EXPECT_STREQ(QuestionTypeOf(u"sub3").title, "连减");
  EXPECT_EQ(QuestionTypeOf(u"sub10").PictureName(), QStringLiteral("10以内的减法"));
  EXPECT_EQ(TypesOfGrade(0).size(), 4u);
  EXPECT_EQ(TypesOfGrade(2).size(), 16u);
  EXPECT_EQ(TypesOfGrade(3).size(), 8u);
  EXPECT_EQ(TypesOfGrade(4).size(), 3u);
  EXPECT_EQ(TypesOfGrade(5).size(), 3u);
  EXPECT_EQ(TypesOfGrade(6).size(), 3u);
}

TEST(GenerateTypedQuestions, TheSameSeedGivesTheSameSheet) {
  QuestionList first, second, other;
  Generate("addsub3", 50, true, 99, first);
  Generate("addsub3", 50, true, 99, second);
  Generate("addsub3", 50, true, 100, other);
  EXPECT_TRUE(std::equal(first.begin(), first.end(), second.begin(), second.end()));
  EXPECT_FALSE(std::equal(first.begin(), first.end(), other.begin(), other.end()));
}

TEST(GenerateTypedQuestions, GivesUpWithAMessageWhenTooFewDifferentQuestionsExist) {
  // 两位数减两位数（不退位） has 1,980 different questions at most, far fewer than asked.
  QuestionList list;
  GenerationOptions options;
  options.seed = 5;
  options.effortLimit = std::chrono::milliseconds(200);
  options.unique = true;
  const GenerationReport report =
      GenerateTypedQuestions(QuestionTypeOf(u"sub2"), 5000, options, list);
  EXPECT_EQ(report.status, GenerationStatus::GaveUp);
  EXPECT_LT(report.found, 5000);
  EXPECT_EQ(list.Size(), report.found);
  EXPECT_TRUE(report.message.contains(QString::number(report.found)))
      << report.message.toStdString();
  EXPECT_TRUE(report.message.contains(QStringLiteral("不出重复题")));
}

// A sheet of the preschool types (数一数 has 5 or 10 questions) asks for 100 different questions by
// default: the run once tried for its whole effort limit before it said so. It stops as soon as
// the draws only repeat, and says how many there are.
TEST(GenerateTypedQuestions, SaysAtOnceHowManyDifferentQuestionsTheChoicesHold) {
  const struct {
    const char* preset;
    int choice;
    int distinct;
  } cases[] = {
      {"pre-count", 0, 5}, {"pre-neighbors", 1, 19}, {"g1-add20", 0, 8},
      {"g2-times", 0, 16}, {"g2-div", 0, 45},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.preset);
    QuestionList list;
    GenerationOptions options;
    options.seed = 11;
    options.unique = true;
    options.effortLimit = std::chrono::seconds(5);
    const int choices[] = {c.choice};
    const GenerationReport report = GenerateTypedQuestions(
        QuestionTypeOf(QString::fromLatin1(c.preset)), 100, options, list, choices);
    EXPECT_EQ(report.status, GenerationStatus::GaveUp);
    EXPECT_EQ(report.found, c.distinct);
    EXPECT_EQ(list.Size(), c.distinct);
    EXPECT_TRUE(report.message.contains(QStringLiteral("只能出 %1 道").arg(c.distinct)))
        << report.message.toStdString();
    // Running to the effort limit would take millions of draws.
    EXPECT_LT(report.attempts, 100000);
  }
}

TEST(GenerateTypedQuestions, RepeatsAreAllowedWithoutTheNoRepeatsOption) {
  // 10以内加减混合 has a few hundred questions: 2,000 of them must repeat, and do not give up.
  QuestionList list;
  const GenerationReport report = Generate("mix10", 2000, false, 3, list);
  ASSERT_TRUE(report.Succeeded());
  std::set<QString> prompts;
  for (const QuestionRecord& r : list) prompts.insert(r.prompt);
  EXPECT_LT(prompts.size(), 2000u);
}

// 10以内加减混合 once gave a quarter of its questions as ones that undo a step ("5+5-5=",
// "8-8+7="): a number added and taken away again next to it, the first number counting as added.
TEST(GenerateTypedQuestions, MixedWithinTenNeverTakesAwayTheNumberItJustAdded) {
  int questions = 0;
  for (std::uint64_t seed = 1; seed <= 300; ++seed) {
    QuestionList list;
    ASSERT_TRUE(Generate("mix10", 100, seed % 2 == 0, seed, list).Succeeded());
    for (const QuestionRecord& r : list) {
      // "a±b∓c": the numbers are single digits, at places 0, 2 and 4.
      const QString& e = r.expression;
      ASSERT_EQ(e.size(), 5) << e.toStdString();
      const bool firstTakenAway = e[1] == u'-' && e[0] == e[2];
      const bool secondUndone = e[2] == e[4];  // the two operators always differ
      EXPECT_FALSE(firstTakenAway || secondUndone) << "seed " << seed << ": " << e.toStdString();
      ++questions;
    }
  }
  EXPECT_EQ(questions, 30000);
}

QString CheckerPath() {
  return QStringLiteral(SUMWICK_TEST_SOURCE_DIR "/question_type_checker.js");
}

// The checker's fault lines for `input`, its summary line last; empty when node is missing.
QStringList RunChecker(const QByteArray& input) {
  const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
  if (node.isEmpty()) return {};
  QProcess process;
  process.start(node, {CheckerPath()});
  if (!process.waitForStarted()) return {QStringLiteral("node did not start")};
  process.write(input);
  process.closeWriteChannel();
  if (!process.waitForFinished(120000) || process.exitCode() != 0)
    return {QString::fromUtf8(process.readAllStandardError())};
  return QString::fromUtf8(process.readAllStandardOutput()).trimmed().split(u'\n');
}

// The checker is a judge only if it catches what it is meant to: questions planted in its input.
TEST(QuestionTypeChecker, CatchesMixedQuestionsThatUndoAStep) {
  if (QStandardPaths::findExecutable(QStringLiteral("node")).isEmpty())
    GTEST_SKIP() << "node is not installed";
  const struct {
    const char* expression;
    bool fault;
  } cases[] = {
      {"5+5-5", true},   // added, then taken away
      {"9-4+4", true},   // taken away, then added back
      {"8-8+7", true},   // the first number taken away
      {"6+3-6", false},  // the same number, but not next to it
      {"5+3-2", false},
      {"7-2+2", true},
      {"2+7-7", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expression);
    const QString expression = QString::fromLatin1(c.expression);
    int value = expression[0].digitValue();
    for (int i = 1; i + 1 < expression.size(); i += 2) {
      value += (expression[i] == u'+' ? 1 : -1) * expression[i + 1].digitValue();
    }
    const QString prompt = expression + u'=';
    const QJsonObject record{{"type", "mix10"},           {"sheet", 1},
                             {"unique", false},           {"expression", expression},
                             {"prompt", prompt},          {"answer", QString::number(value)},
                             {"fullText", prompt + QString::number(value)}};
    const QStringList lines =
        RunChecker(QJsonDocument(record).toJson(QJsonDocument::Compact) + '\n');
    ASSERT_FALSE(lines.isEmpty());
    const QJsonObject summary = QJsonDocument::fromJson(lines.back().toUtf8()).object();
    EXPECT_EQ(summary["faults"].toInt(), c.fault ? 1 : 0) << lines.join(u'\n').toStdString();
  }
}

// Questions planted in the checker's input, each with one fault or none: every sort of text the
// types print, a step, a remainder, a relation, a range and a form.
TEST(QuestionTypeChecker, CatchesWrongAnswersStepsAndRanges) {
  if (QStandardPaths::findExecutable(QStringLiteral("node")).isEmpty())
    GTEST_SKIP() << "node is not installed";
  const struct {
    const char* type;
    int choice;  // -1: none
    const char* expression;
    const char* prompt;
    const char* answer;
    const char* fullText;
    QStringList steps;
    bool fault;
  } cases[] = {
      {"pre-count", 1, "●●●●●●●", "●●●●●●●", "7", "●●●●●●●=7", {}, false},
      {"pre-count", 1, "●●●●●●●", "●●●●●●●", "6", "●●●●●●●=6", {}, true},
      {"pre-count", 0, "●●●●●●", "●●●●●●", "6", "●●●●●●=6", {}, true},  // beyond 5
      {"pre-neighbors", 0, "(    ),7,(    )", "(    ),7,(    )", "6,8", "6,7,8", {}, false},
      {"pre-neighbors", 0, "(    ),7,(    )", "(    ),7,(    )", "6, 8", "6,7,8", {}, true},
      {"pre-neighbors", 0, "(    ),12,(    )", "(    ),12,(    )", "11,13", "11,12,13", {}, true},
      {"pre-compare", -1, "3○9", "3○9", "<", "3<9", {}, false},
      {"pre-compare", -1, "3○9", "3○9", ">", "3>9", {}, true},
      {"pre-compare", -1, "12○9", "12○9", ">", "12>9", {}, true},
      {"g1-compare", -1, "30+5○36", "30+5○36", "<", "30+5<36", {}, false},
      {"g1-compare", -1, "30+5○36", "30+5○36", "=", "30+5=36", {}, true},
      {"g1-compare", -1, "30+5○56", "30+5○56", "<", "30+5<56", {}, true},  // 21 apart
      {"pre-within5", -1, "4+2", "4+2=", "6", "4+2=6", {}, true},
      {"g2-times", 0, "6*3", "6×3=", "18", "6×3=18", {}, true},  // beyond 2 to 5
      {"g2-times", 1, "6*3", "6×3=", "18", "6×3=18", {}, false},
      {"g2-times", 1, "6*3", "6*3=", "18", "6*3=18", {}, true},  // not the printed sign
      {"g2-muladd", -1, "9*9+20", "9×9+20=", "101", "9×9+20=101", {}, true},
      {"g2-div", 1, "56/8", "56÷8=", "7", "56÷8=7", {}, false},
      {"g2-div", 1, "25/6", "25÷6=", "4", "25÷6=4", {}, true},
      {"g2-div", 0, "56/8", "56÷8=", "7", "56÷8=7", {}, true},  // divisor beyond 6
      {"g2-divrem", -1, "17/5", "17÷5=", "3……2", "17÷5=3……2", {}, false},
      {"g2-divrem", -1, "17/5", "17÷5=", "2……7", "17÷5=2……7", {}, true},
      {"g2-divrem", -1, "15/5", "15÷5=", "3……0", "15÷5=3……0", {}, true},
      {"g2-divrem", -1, "95/9", "95÷9=", "10……5", "95÷9=10……5", {}, true},
      {"g2-hundreds", -1, "5400+4700", "5400+4700=", "10100", "5400+4700=10100", {}, true},
      {"g2-mixed", 3, "45-(12+18)", "45-(12+18)=", "15", "45-(12+18)=15", {"45-30", "15"}, false},
      {"g2-mixed", 3, "45-(12+18)", "45-(12+18)=", "15", "45-(12+18)=15", {"33+18", "15"}, true},
      {"g2-mixed", 3, "45-(12+18)", "45-(12+18)=", "15", "45-(12+18)=15", {"15"}, true},
      {"g2-mixed", 0, "45-(12+18)", "45-(12+18)=", "15", "45-(12+18)=15", {"45-30", "15"}, true},
      {"g2-mixed", 3, "(6*3)+5", "(6×3)+5=", "23", "(6×3)+5=23", {"18+5", "23"}, true},
      {"g2-mixed", 3, "8*6/4", "8×6÷4=", "12", "8×6÷4=12", {"48÷4", "12"}, true},
      {"g2-mixed", 1, "60-36/4", "60-36÷4=", "51", "60-36÷4=51", {"60-9", "51"}, false},
      {"g3-2d", 1, "35+47", "35+47=", "82", "35+47=82", {}, true},  // carries
      {"g3-2d", 2, "35+47", "35+47=", "82", "35+47=82", {}, false},
      {"g3-2d", 0, "23-45", "23-45=", "-22", "23-45=-22", {}, true},
      {"g3-tens", -1, "350+270", "350+270=", "620", "350+270=620", {}, false},
      {"g3-tens", -1, "300+270", "300+270=", "570", "300+270=570", {}, true},  // 整百
      // 三位数加减三位数: 0 none, 1 one column, 2 neighbouring columns, 3 a zero borrowed across.
      {"g3-3d-vertical", 1, "352+467", "352+467=", "819", "352+467=819", {}, false},
      {"g3-3d-vertical", 1, "508+605", "508+605=", "1113", "508+605=1113", {}, true},
      {"g3-3d-vertical", 2, "508+605", "508+605=", "1113", "508+605=1113", {}, true},  // apart
      {"g3-3d-vertical", 2, "358+267", "358+267=", "625", "358+267=625", {}, false},
      // the carry passed on makes the tens carry, and the hundreds
      {"g3-3d-vertical", 1, "451+549", "451+549=", "1000", "451+549=1000", {}, true},
      {"g3-3d-vertical", 2, "500-101", "500-101=", "399", "500-101=399", {}, false},
      {"g3-3d-vertical", 0, "532-297", "532-297=", "235", "532-297=235", {}, true},
      {"g3-3d-vertical", 3, "403-178", "403-178=", "225", "403-178=225", {}, false},
      {"g3-3d-vertical", 3, "413-178", "413-178=", "235", "413-178=235", {}, true},
      {"g3-3d-vertical", 3, "405-102", "405-102=", "303", "405-102=303", {}, true},
      {"g3-3d-vertical", 3, "403+178", "403+178=", "581", "403+178=581", {}, true},
      {"g3-3d-vertical", 4, "403-178", "403-178=", "235", "403-178=235", {}, true},  // answer
      {"g3-mul1", -1, "300*4", "300×4=", "1200", "300×4=1200", {}, false},
      {"g3-mul1", -1, "12*3", "12×3=", "36", "12×3=36", {}, false},
      {"g3-mul1", -1, "16*3", "16×3=", "48", "16×3=48", {}, true},  // carries
      {"g3-mul1", -1, "20*1", "20×1=", "20", "20×1=20", {}, true},
      {"g3-div1", -1, "1200/4", "1200÷4=", "300", "1200÷4=300", {}, false},
      {"g3-div1", -1, "420/7", "420÷7=", "60", "420÷7=60", {}, false},
      {"g3-div1", -1, "48/4", "48÷4=", "12", "48÷4=12", {}, false},
      {"g3-div1", -1, "52/4", "52÷4=", "13", "52÷4=13", {}, true},     // 5 tens
      {"g3-div1", -1, "840/4", "840÷4=", "210", "840÷4=210", {}, true},  // 21 tens
      {"g3-div1", -1, "430/7", "430÷7=", "61", "430÷7=61", {}, true},
      {"g3-mul2", -1, "14*20", "14×20=", "280", "14×20=280", {}, false},
      {"g3-mul2", -1, "20*30", "20×30=", "600", "20×30=600", {}, false},
      {"g3-mul2", -1, "14*23", "14×23=", "322", "14×23=322", {}, true},  // not 整十
      {"g3-mul2", -1, "100*30", "100×30=", "3000", "100×30=3000", {}, true},
      {"g4-mul", -1, "15*30", "15×30=", "450", "15×30=450", {}, false},
      {"g4-mul", -1, "120*4", "120×4=", "480", "120×4=480", {}, false},
      {"g4-mul", -1, "300*20", "300×20=", "6000", "300×20=6000", {}, false},
      {"g4-mul", -1, "35*40", "35×40=", "1400", "35×40=1400", {}, true},   // 35×4 beyond 100
      {"g4-mul", -1, "130*8", "130×8=", "1040", "130×8=1040", {}, true},   // 13×8 beyond 100
      {"g4-mul", -1, "300*4", "300×4=", "1200", "300×4=1200", {}, true},
      {"g4-div", 0, "800/40", "800÷40=", "20", "800÷40=20", {}, false},
      {"g4-div", 0, "240/60", "240÷60=", "4", "240÷60=4", {}, false},
      {"g4-div", 0, "840/40", "840÷40=", "21", "840÷40=21", {}, true},
      {"g4-div", 0, "250/25", "250÷25=", "10", "250÷25=10", {}, true},  // not 整十
      {"g4-div", 0, "83/20", "83÷20=", "4……3", "83÷20=4……3", {}, true},
      {"g4-div", 1, "83/20", "83÷20=", "4……3", "83÷20=4……3", {}, false},
      {"g4-div", 1, "83/20", "83÷20=", "4", "83÷20=4", {}, true},
      {"g4-div", 1, "200/20", "200÷20=", "10", "200÷20=10", {}, true},
  };
  QByteArray input;
  int sheet = 0;
  for (const auto& c : cases) {
    QJsonArray choices;
    if (c.choice >= 0) choices.append(c.choice);
    const QJsonObject record{{"type", c.type},
                             {"choices", choices},
                             {"sheet", ++sheet},
                             {"unique", false},
                             {"expression", QString::fromUtf8(c.expression)},
                             {"prompt", QString::fromUtf8(c.prompt)},
                             {"answer", QString::fromUtf8(c.answer)},
                             {"fullText", QString::fromUtf8(c.fullText)},
                             {"steps", QJsonArray::fromStringList(c.steps)}};
    input += QJsonDocument(record).toJson(QJsonDocument::Compact) + '\n';
  }
  const QStringList lines = RunChecker(input);
  ASSERT_FALSE(lines.isEmpty());
  // Each fault line names its question's sheet.
  sheet = 0;
  for (const auto& c : cases) {
    const QString tag = QStringLiteral("%1 sheet %2: ").arg(QString::fromLatin1(c.type)).arg(++sheet);
    bool found = false;
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) found = found || lines[i].startsWith(tag);
    EXPECT_EQ(found, c.fault) << c.type << " " << c.prompt << "\n" << lines.join(u'\n').toStdString();
  }
}

// Long divisions planted in the checker's input with all their choices: the remainder, the zeros
// of the quotient and the trial quotient, each worked out again digit by digit.
TEST(QuestionTypeChecker, CatchesLongDivisionsOfTheWrongKind) {
  if (QStandardPaths::findExecutable(QStringLiteral("node")).isEmpty())
    GTEST_SKIP() << "node is not installed";
  const struct {
    const char* type;
    std::vector<int> choices;
    int dividend, divisor;
    const char* answer;
    bool fault;
  } cases[] = {
      // 余数 没有余数/有余数/不限; 商中的0 一般/商中间有0/商末尾有0/不限
      {"g3-div1-vertical", {0, 1}, 618, 6, "103", false},
      {"g3-div1-vertical", {0, 0}, 618, 6, "103", true},
      {"g3-div1-vertical", {1, 1}, 618, 6, "103", true},
      {"g3-div1-vertical", {1, 1}, 619, 6, "103……1", false},
      {"g3-div1-vertical", {0, 2}, 450, 3, "150", false},
      {"g3-div1-vertical", {0, 1}, 450, 3, "150", true},
      {"g3-div1-vertical", {0, 1}, 600, 3, "200", false},
      {"g3-div1-vertical", {0, 2}, 240, 8, "30", false},
      {"g3-div1-vertical", {1, 0}, 87, 4, "21……3", false},
      {"g3-div1-vertical", {2, 3}, 87, 4, "21", true},
      {"g3-div1-vertical", {2, 3}, 84, 4, "21……0", true},
      {"g3-div1-vertical", {2, 3}, 8, 2, "4", true},
      {"g3-div1-vertical", {2, 3}, 1005, 5, "201", true},
      // 商的位数 一位/两位/不限; 余数; 试商 要调商/不用调商/不限
      {"g4-div2-vertical", {0, 0, 0}, 196, 28, "7", false},  // 28 as 30: 6, then 7
      {"g4-div2-vertical", {0, 0, 1}, 196, 28, "7", true},
      {"g4-div2-vertical", {1, 2, 2}, 196, 28, "7", true},
      {"g4-div2-vertical", {1, 0, 0}, 936, 36, "26", false},  // the second step: 5, then 6
      {"g4-div2-vertical", {1, 0, 1}, 840, 21, "40", false},
      {"g4-div2-vertical", {0, 1, 1}, 209, 21, "9……20", false},  // a trial of 10 is tried as 9
      {"g4-div2-vertical", {0, 1, 0}, 209, 21, "9……20", true},
      {"g4-div2-vertical", {2, 0, 2}, 9999, 11, "909", false},
      {"g4-div2-vertical", {2, 2, 2}, 99, 11, "9", true},
      {"g4-div2-vertical", {2, 2, 2}, 1000, 10, "100", true},
  };
  QByteArray input;
  int sheet = 0;
  for (const auto& c : cases) {
    const QString expression = QStringLiteral("%1/%2").arg(c.dividend).arg(c.divisor);
    const QString prompt = QStringLiteral("%1÷%2=").arg(c.dividend).arg(c.divisor);
    QJsonArray choices;
    for (int value : c.choices) choices.append(value);
    const QJsonObject record{{"type", c.type},
                             {"choices", choices},
                             {"sheet", ++sheet},
                             {"unique", false},
                             {"expression", expression},
                             {"prompt", prompt},
                             {"answer", QString::fromUtf8(c.answer)},
                             {"fullText", prompt + QString::fromUtf8(c.answer)}};
    input += QJsonDocument(record).toJson(QJsonDocument::Compact) + '\n';
  }
  const QStringList lines = RunChecker(input);
  ASSERT_FALSE(lines.isEmpty());
  sheet = 0;
  for (const auto& c : cases) {
    const QString tag = QStringLiteral("%1 sheet %2: ").arg(QString::fromLatin1(c.type)).arg(++sheet);
    bool found = false;
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) found = found || lines[i].startsWith(tag);
    EXPECT_EQ(found, c.fault) << c.type << " " << c.dividend << "÷" << c.divisor << "\n"
                              << lines.join(u'\n').toStdString();
  }
}

// Every choice value of a type, one at a time, the others at their initial values; a type
// without choices runs once with none.
std::vector<std::vector<int>> ChoiceRuns(const QuestionTypeRule& type) {
  std::vector<int> initial;
  for (const TypeChoice& choice : type.choices) initial.push_back(choice.initial);
  if (type.choices.empty()) return {initial};
  std::vector<std::vector<int>> runs;
  for (size_t k = 0; k < type.choices.size(); ++k)
    for (int item = 0; item < static_cast<int>(type.choices[k].items.size()); ++item) {
      std::vector<int> run = initial;
      run[k] = item;
      if (k == 0 || item != initial[k]) runs.push_back(run);
    }
  return runs;
}

// How many different questions the small types and choices allow, counted by hand from the
// textbook's tables: a sheet without repeats asks for all of them, so that running out is never
// what ends the run. The others ask for 89 or 90 (至多 90: what 十几加几、十几减几 and 整十数加减
// have).
int DistinctQuestions(const std::string& variant) {
  static const std::map<std::string, int> kSmall = {
      {"g1-add20/0", 8},  {"g1-add20/1", 18}, {"g1-add20/2", 10}, {"g1-add20/3", 36},
      {"g1-sub20/0", 8},  {"g1-sub20/1", 18}, {"g1-sub20/2", 10}, {"g1-sub20/3", 36},
      {"pre-count/0", 5}, {"pre-count/1", 10}, {"pre-neighbors/0", 9}, {"pre-neighbors/1", 19},
      {"pre-within5", 42},  // 21 sums up to 5 and 21 differences of 0 to 5
      {"g2-times/0", 16}, {"g2-times/1", 64}, {"g2-times/2", 81},
      {"g2-div/0", 45},   {"g2-div/1", 72},
  };
  const auto found = kSmall.find(variant);
  return found == kSmall.end() ? 90 : found->second;
}

std::string VariantName(const char* preset, const std::vector<int>& choices) {
  std::string name = preset;
  for (int value : choices) name += "/" + std::to_string(value);
  return name;
}

// Every type with every choice value, many seeds, with and without repeats, checked question by
// question and sheet by sheet by the node checker, which also counts how much of each rule's
// questions the runs cover.
TEST(GenerateTypedQuestions, KeepEveryRuleAsTheNodeCheckerWorksItOut) {
  const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
  if (node.isEmpty()) GTEST_SKIP() << "node is not installed; the independent check is skipped";

  QByteArray input;
  std::map<std::string, int> drawn;
  for (const QuestionTypeRule* type : RuleTypes()) {
    const QuestionTypeRule& rule = *type;
    for (const std::vector<int>& choices : ChoiceRuns(rule)) {
      const std::string variant = VariantName(rule.preset, choices);
      const int distinct = DistinctQuestions(variant);
      for (std::uint64_t seed = 1; seed <= 60; ++seed) {
        const bool unique = seed % 2 == 0;
        // Odd counts too (half is rounded down).
        const int most = unique ? distinct : 90;
        const int count = seed % 3 == 0 ? most - 1 : most;
        GenerationOptions options;
        options.seed = seed;
        options.unique = unique;
        QuestionList list;
        const GenerationReport report =
            GenerateTypedQuestions(rule, count, options, list, choices);
        ASSERT_TRUE(report.Succeeded()) << variant << " seed " << seed;
        ASSERT_EQ(list.Size(), count);
        drawn[variant] += count;
        QJsonArray choiceValues;
        for (int value : choices) choiceValues.append(value);
        for (const QuestionRecord& r : list) {
          QJsonObject record{{"type", rule.preset},     {"choices", choiceValues},
                             {"sheet", static_cast<int>(seed)},
                             {"unique", unique},        {"expression", r.expression},
                             {"prompt", r.prompt},      {"answer", r.answer},
                             {"fullText", r.fullText},
                             {"steps", QJsonArray::fromStringList(r.parts.steps)}};
          input += QJsonDocument(record).toJson(QJsonDocument::Compact) + '\n';
        }
      }
    }
  }

  QProcess process;
  process.start(node, {CheckerPath()});
  ASSERT_TRUE(process.waitForStarted());
  process.write(input);
  process.closeWriteChannel();
  ASSERT_TRUE(process.waitForFinished(120000));
  ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
  const QStringList lines =
      QString::fromUtf8(process.readAllStandardOutput()).trimmed().split(u'\n');
  for (qsizetype i = 0; i + 1 < lines.size(); ++i) ADD_FAILURE() << lines[i].toStdString();
  const QJsonObject summary = QJsonDocument::fromJson(lines.back().toUtf8()).object();
  EXPECT_EQ(summary["faults"].toInt(), 0);
  // The coverage of each type and choice, split by the checker into the sorts of question that
  // the rule draws alike ("g2-mixed/3#a-(b+c)", "g1-compare#expression-equal").
  const QJsonObject coverage = summary["coverage"].toObject();
  std::map<std::string, int> counted;
  for (auto entry = coverage.begin(); entry != coverage.end(); ++entry) {
    const std::string name = entry.key().toStdString();
    const QJsonObject c = entry.value().toObject();
    const double allowed = c["allowed"].toDouble(), seen = c["seen"].toDouble();
    const double questions = c["questions"].toDouble();
    counted[name.substr(0, name.find('#'))] += static_cast<int>(questions);
    // Uniform draws over the allowed questions reach this share of them on average.
    const double expected = allowed * (1 - std::exp(-questions / allowed));
    EXPECT_GE(seen, 0.9 * expected) << name << ": " << seen << " of " << allowed << " seen";
  }
  EXPECT_EQ(counted, drawn);
}

}  // namespace
}  // namespace sumwick
