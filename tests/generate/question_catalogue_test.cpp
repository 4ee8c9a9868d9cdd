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
      {3, 5, "g3-mul1-vertical", TypePage::Output, WorksheetKind::VerticalMultiplication},
      {3, 6, "g3-div1", TypePage::Output, WorksheetKind::Arithmetic},
      {3, 7, "g3-div1-vertical", TypePage::Output, WorksheetKind::LongDivision},
      {3, 8, "g3-mul2", TypePage::Output, WorksheetKind::Arithmetic},
      {3, 9, "g3-mul2-vertical", TypePage::Output, WorksheetKind::VerticalMultiplication},
      {3, 10, "g3-dec1", TypePage::Output, WorksheetKind::Arithmetic},
      {3, 11, "g3-frac", TypePage::Output, WorksheetKind::Arithmetic},
      {4, 1, "g4-mul", TypePage::Output, WorksheetKind::Arithmetic},
      {4, 2, "g4-mul3x2-vertical", TypePage::Output, WorksheetKind::VerticalMultiplication},
      {4, 3, "g4-div", TypePage::Output, WorksheetKind::Arithmetic},
      {4, 4, "g4-div2-vertical", TypePage::Output, WorksheetKind::LongDivision},
      {4, 5, "g4-mixed", TypePage::Output, WorksheetKind::StepByStep},
      {4, 6, "g4-smart", TypePage::Output, WorksheetKind::StepByStep},
      {4, 7, "g4-dec2", TypePage::Output, WorksheetKind::Arithmetic},
      {4, 8, "g4-dec-shift", TypePage::Output, WorksheetKind::Arithmetic},
      {5, 1, "g5-decmul", TypePage::Output, WorksheetKind::Arithmetic},
      {5, 2, "g5-decmul-vertical", TypePage::Output, WorksheetKind::VerticalMultiplication},
      {5, 3, "g5-decdiv-vertical", TypePage::Output, WorksheetKind::LongDivision},
      {5, 4, "g5-equation", TypePage::Output, WorksheetKind::StepByStep},
      {5, 5, "g5-reduce", TypePage::Output, WorksheetKind::Arithmetic},
      {5, 6, "g5-common", TypePage::Output, WorksheetKind::Arithmetic},
      {5, 7, "g5-fracadd", TypePage::Output, WorksheetKind::Arithmetic},
      {6, 1, "g6-fracmul", TypePage::Output, WorksheetKind::Arithmetic},
      {6, 2, "g6-fracdiv", TypePage::Output, WorksheetKind::Arithmetic},
      {6, 3, "g6-fracmixed", TypePage::Output, WorksheetKind::StepByStep},
      {6, 4, "g6-ratio", TypePage::Output, WorksheetKind::Arithmetic},
      {6, 5, "g6-percent", TypePage::Output, WorksheetKind::Arithmetic},
      {6, 6, "g6-proportion", TypePage::Output, WorksheetKind::StepByStep},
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
  EXPECT_EQ(TypesOfGrade(3).size(), 11u);
  EXPECT_EQ(TypesOfGrade(4).size(), 8u);
  EXPECT_EQ(TypesOfGrade(5).size(), 7u);
  EXPECT_EQ(TypesOfGrade(6).size(), 6u);
}

// The choice 口算 / 竖式 prints the same questions in a line or vertically; types without it keep
// their layout whatever their choices.
TEST(QuestionCatalogue, TheCalculationFormChoiceChoosesTheLayout) {
  const struct {
    const char* preset;
    std::vector<int> choices;
    WorksheetKind layout;
  } cases[] = {
      {"g3-dec1", {}, WorksheetKind::Arithmetic},
      {"g3-dec1", {0}, WorksheetKind::Arithmetic},
      {"g3-dec1", {1}, WorksheetKind::Vertical},
      {"g4-dec2", {1}, WorksheetKind::Vertical},
      {"g5-decdiv-vertical", {1}, WorksheetKind::LongDivision},
      {"g2-mixed", {1}, WorksheetKind::StepByStep},
  };
  for (const auto& c : cases)
    EXPECT_EQ(QuestionTypeOf(QString::fromLatin1(c.preset)).LayoutFor(c.choices), c.layout)
        << c.preset;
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

// One question planted in the checker's input: its type, whether the checker should find a fault
// in it, and what names it when the checker errs. The k-th is on sheet k.
struct PlantedTag {
  std::string type;
  bool fault;
  std::string what;
};

void ExpectCheckerFaults(const std::vector<PlantedTag>& tags, const QByteArray& input) {
  const QStringList lines = RunChecker(input);
  ASSERT_FALSE(lines.isEmpty());
  for (size_t k = 0; k < tags.size(); ++k) {
    const QString tag =
        QStringLiteral("%1 sheet %2: ").arg(QString::fromStdString(tags[k].type)).arg(k + 1);
    bool found = false;
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) found = found || lines[i].startsWith(tag);
    EXPECT_EQ(found, tags[k].fault) << "case " << k + 1 << ": " << tags[k].type << " "
                                    << tags[k].what << "\n" << lines.join(u'\n').toStdString();
  }
}

// What a planted record holds when it is not made from its expression as an arithmetic
// question's is: another relation, a prompt and full text of its own, its numbers' terms.
struct RecordTexts {
  QString relation = QStringLiteral("=");  // after the printed expression: "≈" when rounded
  QString prompt = {};                     // empty: the printed expression and the relation
  QString fullText = {};                   // empty: the prompt and the answer
  QStringList terms = {};
};

// A question (generator signs "*" "/" in its expression) with its choices and its working as the
// checker reads them.
QByteArray StepRecord(const char* type, const std::vector<int>& choices, int sheet,
                      const QString& expression, const QString& answer, const QStringList& steps,
                      const RecordTexts& texts = {}) {
  QString prompt = texts.prompt;
  if (prompt.isEmpty()) {
    prompt = expression;
    prompt.replace(u'*', u'×').replace(u'/', u'÷');
    prompt += texts.relation;
  }
  QJsonArray choiceValues;
  for (int value : choices) choiceValues.append(value);
  QJsonObject record{{"type", type},
                     {"choices", choiceValues},
                     {"sheet", sheet},
                     {"unique", false},
                     {"expression", expression},
                     {"prompt", prompt},
                     {"answer", answer},
                     {"fullText", texts.fullText.isEmpty() ? prompt + answer : texts.fullText},
                     {"steps", QJsonArray::fromStringList(steps)}};
  if (!texts.terms.isEmpty()) record["terms"] = QJsonArray::fromStringList(texts.terms);
  return QJsonDocument(record).toJson(QJsonDocument::Compact) + '\n';
}

// Decimal questions planted in the checker's input: each worked out exactly again, the rounding
// of 保留两位小数 half up and kept to two places, every range and place count of the rule.
TEST(QuestionTypeChecker, CatchesDecimalQuestionsOfTheWrongKind) {
  if (QStandardPaths::findExecutable(QStringLiteral("node")).isEmpty())
    GTEST_SKIP() << "node is not installed";
  const struct {
    const char* type;
    int choice;
    const char* expression;
    const char* relation;
    const char* answer;
    bool fault;
  } cases[] = {
      {"g3-dec1", 0, "3.5+2.4", "=", "5.9", false},
      {"g3-dec1", 1, "8.2-4.7", "=", "3.5", false},
      {"g3-dec1", 0, "3.5+1.5", "=", "5", false},
      {"g3-dec1", 0, "3.5+1.5", "=", "5.0", true},  // a trailing zero
      {"g3-dec1", 0, "0.1+0.2", "=", "0.30000000000000004", true},  // floating point
      {"g3-dec1", 0, "4.7-8.2", "=", "-3.5", true},
      {"g3-dec1", 0, "3+2.4", "=", "5.4", true},
      {"g3-dec1", 0, "60.5+40.5", "=", "101", true},
      {"g4-dec2", 0, "12.5-3.78", "=", "8.72", false},
      {"g4-dec2", 1, "4.06+2.3", "=", "6.36", false},
      {"g4-dec2", 0, "4.6+2.3", "=", "6.9", true},   // the same places
      {"g4-dec2", 0, "3.78-12.5", "=", "-8.72", true},
      {"g4-dec-shift", 0, "3.25*100", "=", "325", false},
      {"g4-dec-shift", 0, "45.6/1000", "=", "0.0456", false},
      {"g4-dec-shift", 0, "45.6/1000", "=", "0.456", true},
      {"g4-dec-shift", 0, "1.2345*10", "=", "12.345", true},  // four places
      {"g4-dec-shift", 0, "3.2*20", "=", "64", true},
      {"g5-decmul", 0, "0.3*4", "=", "1.2", false},
      {"g5-decmul", 0, "0.2*0.4", "=", "0.08", false},
      {"g5-decmul", 0, "1.5*20", "=", "30", false},
      {"g5-decmul", 0, "0.2*0.4", "=", "0.8", true},
      {"g5-decmul", 0, "0.25*4", "=", "1", true},   // two places
      {"g5-decmul", 0, "5.5*20", "=", "110", true},  // past 100 in the head
      {"g5-decmul", 0, "7.5*0.1", "=", "0.75", true},  // moves the point
      {"g5-decdiv-vertical", 0, "7.2/0.24", "=", "30", false},
      {"g5-decdiv-vertical", 0, "0.72/9", "=", "0.08", false},
      {"g5-decdiv-vertical", 0, "0.7/8", "=", "0.0875", true},  // four places
      {"g5-decdiv-vertical", 0, "72/0.24", "=", "300", true},   // a whole dividend
      {"g5-decdiv-vertical", 0, "64.47/0.84", "=", "76.75", true},  // four digits to work
      {"g5-decdiv-vertical", 1, "60.03/0.71", "≈", "84.55", true},   // past 10
      {"g5-decdiv-vertical", 1, "5.2/3", "≈", "1.73", false},
      {"g5-decdiv-vertical", 1, "2.9/3", "≈", "0.97", false},
      {"g5-decdiv-vertical", 1, "9.5/3", "≈", "3.17", false},  // 3.166…: up at the third place
      {"g5-decdiv-vertical", 1, "9.5/3", "≈", "3.16", true},
      {"g5-decdiv-vertical", 1, "9.3/3", "≈", "3.10", true},   // exact: nothing to round
      {"g5-decdiv-vertical", 1, "9.31/3", "≈", "3.1", true},   // two places kept: 3.10
      {"g5-decdiv-vertical", 1, "9.31/3", "≈", "3.10", false},
      {"g5-decdiv-vertical", 1, "9.31/3", "=", "3.10", true},
  };
  QByteArray input;
  std::vector<PlantedTag> tags;
  for (const auto& c : cases) {
    tags.push_back({c.type, c.fault, c.expression});
    input += StepRecord(c.type, {c.choice}, static_cast<int>(tags.size()),
                        QString::fromLatin1(c.expression), QString::fromUtf8(c.answer), {},
                        {.relation = QString::fromUtf8(c.relation)});
  }
  ExpectCheckerFaults(tags, input);
}

// Decimal multiplications worked in columns planted in the checker's input: the ranges of the
// factors, and a working whose partial products, product and point the checker works out again.
TEST(QuestionTypeChecker, CatchesDecimalColumnMultiplicationsWorkedWrong) {
  if (QStandardPaths::findExecutable(QStringLiteral("node")).isEmpty())
    GTEST_SKIP() << "node is not installed";
  const struct {
    const char* expression;
    const char* answer;
    QStringList working;
    bool fault;
  } cases[] = {
      {"12.5*0.24", "3", {"500", "250", "3.000"}, false},
      {"3.8*2.6", "9.88", {"228", "76", "9.88"}, false},
      {"1.25*0.4", "0.5", {"0.500"}, false},
      {"0.56*0.04", "0.0224", {"0.0224"}, false},
      {"2.5*0.4", "1", {"1.00"}, false},
      {"2.5*0.4", "1.00", {"1.00"}, true},             // the zeros kept in the answer
      {"2.5*0.4", "1", {"1"}, true},                   // the point not counted off
      {"1.25*0.4", "0.5", {"5.00"}, true},             // counted from the left
      {"0.56*0.04", "0.0224", {"224"}, true},
      {"3.8*2.6", "9.88", {"228", "760", "9.88"}, true},  // the partial product's zero written
      {"3.8*2.6", "9.88", {"76", "228", "9.88"}, true},
      {"3.8*2.6", "9.88", {"9.88"}, true},             // no partial products
      {"3.8*2.6", "9.88", {"228", "76", "9.98"}, true},
      {"0.5*0.4", "0.2", {"0.20"}, true},              // one digit
      {"1.25*4", "5", {"5.00"}, true},                 // a whole factor
      {"1.25*0.01", "0.0125", {"0.0125"}, true},       // only moves the point
      {"1.234*0.4", "0.4936", {"0.4936"}, true},       // three places
      {"12.5*1.25", "15.625", {"625", "250", "125", "15.625"}, true},  // three digits
  };
  QByteArray input;
  std::vector<PlantedTag> tags;
  for (const auto& c : cases) {
    tags.push_back({"g5-decmul-vertical", c.fault, c.expression});
    input += StepRecord("g5-decmul-vertical", {}, static_cast<int>(tags.size()),
                        QString::fromLatin1(c.expression), QString::fromLatin1(c.answer),
                        c.working);
  }
  ExpectCheckerFaults(tags, input);
}

// Grade four's mixed operations planted in the checker's input: the form of their brackets, the
// ranges of their steps, and a working that does one operation a line in the order of operations.
TEST(QuestionTypeChecker, CatchesMixedOperationsOutOfRangeOrWorkedOutOfOrder) {
  if (QStandardPaths::findExecutable(QStringLiteral("node")).isEmpty())
    GTEST_SKIP() << "node is not installed";
  const struct {
    int choice;  // 0 不带括号, 1 小括号, 2 中括号, 3 不限
    const char* expression;
    const char* answer;
    QStringList steps;
    bool fault;
  } cases[] = {
      {2, "720/[(18-9)*8]", "10", {"720÷[9×8]", "720÷72", "10"}, false},
      {3, "720/[(18-9)*8]", "10", {"720÷[9×8]", "720÷72", "10"}, false},
      {1, "720/[(18-9)*8]", "10", {"720÷[9×8]", "720÷72", "10"}, true},   // not its form
      {2, "720/[(18-9)*8]", "10", {"720÷[9×8]", "10"}, true},             // two steps a line
      {2, "720/[(18-9)*8]", "10", {"720÷(9×8)", "720÷72", "10"}, true},   // the bracket changed
      {2, "720/[(18-9)*8]", "10", {"720÷[9×8]", "720÷72", "11"}, true},
      {2, "720/(18-9)*8", "640", {"720÷9×8", "80×8", "640"}, true},        // no bracket inside
      {2, "720/[9*8]+1", "11", {"720÷72+1", "10+1", "11"}, true},          // nothing inside
      {0, "50-20+3*4", "42", {"50-20+12", "30+12", "42"}, false},
      {0, "50-20+3*4", "42", {"30+3×4", "30+12", "42"}, true},            // subtracts first
      {0, "36*4-120/6", "124", {"144-120÷6", "144-20", "124"}, false},
      {0, "36*4-120/6", "124", {"36×4-20", "144-20", "124"}, false},      // either first
      {1, "(36*4)-120/6", "124", {"144-120÷6", "144-20", "124"}, true},   // a bracket for nothing
      {1, "7+(963-410)/7", "86", {"7+553÷7", "7+79", "86"}, false},
      {1, "7+(963-410)/7", "86", {"7+(553)÷7", "7+79", "86"}, true},
      {0, "1+2+3-4", "2", {"3+3-4", "6-4", "2"}, true},                   // one level only
      {0, "1000+2*3-4", "1002", {"1000+6-4", "1006-4", "1002"}, true},    // 1000 written
      {0, "200*50+5-5", "10000", {"10000+5-5", "10005-5", "10000"}, true},  // 10,005
      {0, "200*50-5+5", "10000", {"10000-5+5", "9995+5", "10000"}, false},
      {0, "100*100-5+5", "10000", {"10000-5+5", "9995+5", "10000"}, true},  // no factor to 99
      {0, "100/3*3+1", "101", {"33×3+1", "99+1", "100"}, true},           // a remainder
      {0, "5-9+8*2", "12", {"5-9+16", "-4+16", "12"}, true},               // below 0
      {1, "450/(9*2)+1", "26", {"450÷18+1", "25+1", "26"}, false},
  };
  QByteArray input;
  std::vector<PlantedTag> tags;
  for (const auto& c : cases) {
    tags.push_back({"g4-mixed", c.fault, c.expression});
    input += StepRecord("g4-mixed", {c.choice}, static_cast<int>(tags.size()),
                        QString::fromLatin1(c.expression), QString::fromLatin1(c.answer), c.steps);
  }
  ExpectCheckerFaults(tags, input);
}

// Smart calculations planted in the checker's input: each law looked for in the question's
// shape, and a working that keeps its value and passes through the round number the law makes.
TEST(QuestionTypeChecker, CatchesSmartCalculationsThatDoNotSimplifyByTheirLaw) {
  if (QStandardPaths::findExecutable(QStringLiteral("node")).isEmpty())
    GTEST_SKIP() << "node is not installed";
  const struct {
    int law;  // 0 加法, 1 乘法交换律、结合律, 2 乘法分配律, 3 减法的性质, 4 除法的性质, 5 不限
    const char* expression;
    const char* answer;
    QStringList steps;
    bool fault;
  } cases[] = {
      {0, "38+56+62", "156", {"38+62+56", "100+56", "156"}, false},
      {5, "38+56+62", "156", {"38+62+56", "100+56", "156"}, false},
      {1, "38+56+62", "156", {"38+62+56", "100+56", "156"}, true},    // another law
      {0, "38+62+56", "156", {"100+56", "156"}, true},                // the first two anyway
      {0, "38+56+61", "155", {"38+61+56", "99+56", "155"}, true},     // no whole hundred
      {0, "38+56+62", "156", {"156"}, true},                          // no working
      {0, "38+56+62", "156", {"94+62", "156"}, true},                 // worked from the left
      {1, "25*17*4", "1700", {"25×4×17", "100×17", "1700"}, false},
      {1, "7*125*8", "7000", {"7×(125×8)", "7×1000", "7000"}, false},
      {1, "25*4*17", "1700", {"100×17", "1700"}, true},
      {1, "25*17*4", "1700", {"25×4×17", "100×17", "1600"}, true},
      {2, "99*36+36", "3600", {"(99+1)×36", "100×36", "3600"}, false},
      {2, "99*36+35", "3599", {"(99+1)×36-1", "100×36-1", "3599"}, true},  // no common factor
      {2, "36*25+64*25", "2500", {"(36+64)×25", "100×25", "2500"}, false},
      {2, "25*136-25*36", "2500", {"25×(136-36)", "25×100", "2500"}, false},
      {2, "36*25+64*24", "2436", {"(36+64)×25-64", "100×25-64", "2436"}, true},
      {2, "102*45", "4590", {"(100+2)×45", "100×45+2×45", "4500+90", "4590"}, false},
      {2, "38*101", "3838", {"38×(100+1)", "38×100+38", "3800+38", "3838"}, false},
      {2, "38*101", "3838", {"38×(100+1)", "38×100+38", "3800+38", "3839"}, true},
      {2, "112*45", "5040", {"(100+12)×45", "100×45+12×45", "4500+540", "5040"}, true},
      {2, "99*136+136", "13600", {"(99+1)×136", "100×136", "13600"}, true},  // beyond 10,000
      {3, "476-76-24", "376", {"476-(76+24)", "476-100", "376"}, false},
      {3, "476-(76+85)", "315", {"476-76-85", "400-85", "315"}, false},
      {3, "476-(75+85)", "316", {"476-75-85", "401-85", "316"}, true},
      {3, "476-(76+85)", "315", {"476-76+85", "400-85", "315"}, true},   // a line worth more
      {4, "3200/25/4", "32", {"3200÷(25×4)", "3200÷100", "32"}, false},
      {4, "1600/(16*25)", "4", {"1600÷16÷25", "100÷25", "4"}, false},
      {4, "1600/(16*25)", "4", {"1600÷400", "4"}, true},               // not through 1600÷16
      {4, "3200/25/3", "42", {"3200÷(25×3)", "3200÷75", "42"}, true},  // a remainder
  };
  QByteArray input;
  std::vector<PlantedTag> tags;
  for (const auto& c : cases) {
    tags.push_back({"g4-smart", c.fault, c.expression});
    input += StepRecord("g4-smart", {c.law}, static_cast<int>(tags.size()),
                        QString::fromLatin1(c.expression), QString::fromLatin1(c.answer), c.steps);
  }
  ExpectCheckerFaults(tags, input);
}

// Multiplications planted in the checker's input with every choice: the zeros of the factors and
// carrying, worked out again column by column with the partial products.
TEST(QuestionTypeChecker, CatchesColumnMultiplicationsOfTheWrongKind) {
  if (QStandardPaths::findExecutable(QStringLiteral("node")).isEmpty())
    GTEST_SKIP() << "node is not installed";
  const struct {
    const char* type;
    int choice;
    int a, b;
    const char* answer;
    bool fault;
  } cases[] = {
      // 一般 / 中间有0 / 末尾有0 / 不限
      {"g3-mul1-vertical", 0, 124, 3, "372", false},
      {"g3-mul1-vertical", 0, 203, 4, "812", true},
      {"g3-mul1-vertical", 1, 203, 4, "812", false},
      {"g3-mul1-vertical", 1, 230, 4, "920", true},  // the 0 is at the end
      {"g3-mul1-vertical", 2, 340, 6, "2040", false},
      {"g3-mul1-vertical", 2, 50, 6, "300", false},
      {"g3-mul1-vertical", 2, 304, 6, "1824", true},
      {"g3-mul1-vertical", 3, 11, 6, "66", true},   // below 12
      {"g3-mul1-vertical", 3, 124, 1, "124", true},  // a factor of 1
      {"g3-mul1-vertical", 3, 340, 6, "204", true},  // the zero not put back
      // 不进位 / 进位 / 不限
      {"g3-mul2-vertical", 0, 14, 12, "168", false},
      {"g3-mul2-vertical", 0, 47, 23, "1081", true},
      {"g3-mul2-vertical", 1, 47, 23, "1081", false},
      // no digit's product carries, but adding 86 and 430 does in the tens
      {"g3-mul2-vertical", 0, 43, 12, "516", true},
      {"g3-mul2-vertical", 1, 43, 12, "516", false},
      {"g3-mul2-vertical", 0, 22, 13, "286", false},
      {"g3-mul2-vertical", 0, 12, 34, "408", true},  // 48 + 360: the tens reach ten
      {"g3-mul2-vertical", 0, 33, 33, "1089", true},  // 99 + 990 carries
      {"g3-mul2-vertical", 0, 25, 12, "300", true},   // 5×2 carries
      {"g3-mul2-vertical", 2, 14, 20, "280", true},   // a multiple of ten
      {"g3-mul2-vertical", 2, 47, 23, "1071", true},
      // 一般 / 因数中间有0 / 因数末尾有0 / 不限
      {"g4-mul3x2-vertical", 0, 124, 32, "3968", false},
      {"g4-mul3x2-vertical", 0, 124, 30, "3720", true},
      {"g4-mul3x2-vertical", 1, 305, 23, "7015", false},
      {"g4-mul3x2-vertical", 1, 305, 20, "6100", true},
      {"g4-mul3x2-vertical", 1, 350, 23, "8050", true},
      {"g4-mul3x2-vertical", 2, 150, 40, "6000", false},
      {"g4-mul3x2-vertical", 2, 230, 12, "2760", false},
      {"g4-mul3x2-vertical", 2, 124, 30, "3720", false},
      {"g4-mul3x2-vertical", 2, 500, 30, "15000", false},
      {"g4-mul3x2-vertical", 2, 305, 20, "6100", true},  // a 0 in the middle as well
      {"g4-mul3x2-vertical", 2, 124, 32, "3968", true},
      {"g4-mul3x2-vertical", 3, 150, 40, "600", true},
      {"g4-mul3x2-vertical", 3, 999, 99, "98901", false},
      {"g4-mul3x2-vertical", 3, 999, 10, "9990", true},
  };
  QByteArray input;
  std::vector<PlantedTag> tags;
  for (const auto& c : cases) {
    const QString expression = QStringLiteral("%1*%2").arg(c.a).arg(c.b);
    tags.push_back({c.type, c.fault, expression.toStdString()});
    input += StepRecord(c.type, {c.choice}, static_cast<int>(tags.size()), expression,
                        QString::fromUtf8(c.answer), {});
  }
  ExpectCheckerFaults(tags, input);
}

// Equations, proportions, ratios and percentages planted in the checker's input, each with one
// fault or none: an x that does not fit, a step that is not equivalent or begins with "=", a
// ratio not in its simplest form, a percentage with two decimal places, a choice not kept.
TEST(QuestionTypeChecker, CatchesWrongEquationsRatiosAndPercentages) {
  if (QStandardPaths::findExecutable(QStringLiteral("node")).isEmpty())
    GTEST_SKIP() << "node is not installed";
  const struct {
    const char* type;
    std::vector<int> choices;
    const char* prompt;
    const char* answer;
    const char* fullText;  // nullptr: the prompt and the answer as the type joins them
    QStringList steps;
    QStringList terms;
    bool fault;
  } cases[] = {
      // 解简易方程: 方程 一步/两步/不限, 数 整数/小数/不限
      {"g5-equation", {2, 2}, "3x+5=20", "x=5", nullptr, {"3x=20-5", "3x=15", "x=5"}, {"3", "5", "20"}, false},
      {"g5-equation", {2, 2}, "3x+5=20", "x=6", nullptr, {"3x=20-5", "3x=15", "x=6"}, {"3", "5", "20"}, true},
      {"g5-equation", {2, 2}, "3x+5=20", "x=5", nullptr, {"3x=20+5", "3x=15", "x=5"}, {"3", "5", "20"}, true},
      {"g5-equation", {2, 2}, "3x+5=20", "x=5", nullptr, {"=20-5", "3x=15", "x=5"}, {"3", "5", "20"}, true},
      {"g5-equation", {2, 2}, "3x+5=20", "x=5", nullptr, {"3x=15", "x=5"}, {"3", "5", "20"}, true},
      {"g5-equation", {2, 2}, "x÷4=2.5", "x=10", nullptr, {"x=2.5×4", "x=10"}, {"4", "2.5"}, false},
      {"g5-equation", {0, 1}, "0.8x=6.4", "x=8", nullptr, {"x=6.4÷0.8", "x=8"}, {"0.8", "6.4"}, false},
      {"g5-equation", {0, 0}, "0.8x=6.4", "x=8", nullptr, {"x=6.4÷0.8", "x=8"}, {"0.8", "6.4"}, true},
      {"g5-equation", {1, 2}, "4(x+1.5)=10", "x=1", nullptr, {"x+1.5=10÷4", "x+1.5=2.5", "x=1"}, {"4", "1.5", "10"}, false},
      {"g5-equation", {0, 2}, "4(x+1.5)=10", "x=1", nullptr, {"x+1.5=10÷4", "x+1.5=2.5", "x=1"}, {"4", "1.5", "10"}, true},
      {"g5-equation", {2, 2}, "x-3=5.25", "x=8.25", nullptr, {"x=5.25+3", "x=8.25"}, {"3", "5.25"}, true},
      {"g5-equation", {2, 2}, "1x+5=20", "x=15", nullptr, {"1x=20-5", "1x=15", "x=15"}, {"1", "5", "20"}, true},
      {"g5-equation", {2, 2}, "x+2.5=3.5", "x=1.0", nullptr, {"x=3.5-2.5", "x=1.0"}, {"2.5", "3.5"}, true},
      {"g5-equation", {2, 2}, "2x-5=3", "x=4", nullptr, {"2x=3+5", "2x=8", "x=4"}, {"2", "5", "3"}, false},
      {"g5-equation", {2, 2}, "9x-30=20", "x=5.6", nullptr, {"9x=20+30", "9x=50", "x=5.6"}, {"9", "30", "20"}, true},
      {"g5-equation", {2, 2}, "2x-5=3", "x=4", "2x-5=3=4", {"2x=3+5", "2x=8", "x=4"}, {"2", "5", "3"}, true},
      // 解比例
      {"g6-proportion", {}, "x:10=3:5", "x=6", nullptr, {"5x=10×3", "5x=30", "x=6"}, {"10", "3", "5"}, false},
      {"g6-proportion", {}, "4:x=6:15", "x=10", nullptr, {"6x=4×15", "6x=60", "x=10"}, {"4", "6", "15"}, false},
      {"g6-proportion", {}, "x:10=3:8", "x=3.75", nullptr, {"8x=10×3", "8x=30", "x=3.75"}, {"10", "3", "8"}, false},
      {"g6-proportion", {}, "x:7=1:3", "x=2.33", nullptr, {"3x=7×1", "3x=7", "x=2.33"}, {"7", "1", "3"}, true},
      {"g6-proportion", {}, "x:10=3:5", "x=6", nullptr, {"5x=10×3", "5x=35", "x=6"}, {"10", "3", "5"}, true},
      {"g6-proportion", {}, "x:23=41:2", "x=471.5", nullptr, {"2x=23×41", "2x=943", "x=471.5"}, {"23", "41", "2"}, true},
      {"g6-proportion", {}, "x:26=40:26", "x=40", nullptr, {"26x=26×40", "26x=1040", "x=40"}, {"26", "40", "26"}, true},
      {"g6-proportion", {}, "x:35=6:6", "x=35", nullptr, {"6x=35×6", "6x=210", "x=35"}, {"35", "6", "6"}, true},
      // 比: 题目 化简比/求比值, 比的前项和后项 整数/小数/分数/不限
      {"g6-ratio", {0, 3}, "12:18=", "2:3", nullptr, {}, {"12", "18"}, false},
      {"g6-ratio", {0, 3}, "12:18=", "4:6", nullptr, {}, {"12", "18"}, true},
      {"g6-ratio", {0, 3}, "2:3=", "2:3", nullptr, {}, {"2", "3"}, true},
      {"g6-ratio", {0, 3}, "0.6:0.9=", "2:3", nullptr, {}, {"0.6", "0.9"}, false},
      {"g6-ratio", {0, 3}, "3/4:5/6=", "9:10", nullptr, {}, {"3/4", "5/6"}, false},
      {"g6-ratio", {1, 3}, "3/4:5/6=", "9/10", nullptr, {}, {"3/4", "5/6"}, false},
      {"g6-ratio", {1, 3}, "12:18=", "12/18", nullptr, {}, {"12", "18"}, true},
      {"g6-ratio", {1, 3}, "18:6=", "3", nullptr, {}, {"18", "6"}, false},
      {"g6-ratio", {1, 0}, "0.6:0.9=", "2/3", nullptr, {}, {"0.6", "0.9"}, true},
      {"g6-ratio", {0, 3}, "3/4:6/8=", "1:1", nullptr, {}, {"3/4", "6/8"}, true},
      {"g6-ratio", {0, 3}, "11/12:7/11=", "121:84", nullptr, {}, {"11/12", "7/11"}, true},
      // 百分数: 小数化成百分数/分数化成百分数/百分数化成分数/不限
      {"g6-percent", {3}, "0.35=(    )%", "35", "0.35=35%", {}, {"0.35", "35%"}, false},
      {"g6-percent", {3}, "0.355=(    )%", "35.5", "0.355=35.5%", {}, {"0.355", "35.5%"}, false},
      {"g6-percent", {3}, "1.602=(    )%", "160.2", "1.602=160.2%", {}, {"1.602", "160.2%"}, true},
      {"g6-percent", {3}, "1.25=(    )%", "125", "1.25=125%", {}, {"1.25", "125%"}, false},
      {"g6-percent", {3}, "0.3555=(    )%", "35.55", "0.3555=35.55%", {}, {"0.3555", "35.55%"}, true},
      {"g6-percent", {3}, "3/4=(    )%", "75", "3/4=75%", {}, {"3/4", "75%"}, false},
      {"g6-percent", {3}, "1/3=(    )%", "33.3", "1/3=33.3%", {}, {"1/3", "33.3%"}, true},
      {"g6-percent", {3}, "45%=(    )", "9/20", "45%=9/20", {}, {"45%", "9/20"}, false},
      {"g6-percent", {3}, "45%=(    )", "45/100", "45%=45/100", {}, {"45%", "45/100"}, true},
      {"g6-percent", {0}, "45%=(    )", "9/20", "45%=9/20", {}, {"45%", "9/20"}, true},
      {"g6-percent", {3}, "12.5%=(    )", "1/8", "12.5%=1/8", {}, {"12.5%", "1/8"}, false},
      {"g6-percent", {3}, "0.35=(    )%", "35", "0.35=35%", {}, {"0.35", "35"}, true},
  };
  QByteArray input;
  std::vector<PlantedTag> tags;
  for (const auto& c : cases) {
    const QString prompt = QString::fromUtf8(c.prompt);
    QString expression = prompt;
    expression.replace(u'×', u'*').replace(u'÷', u'/');
    if (expression.endsWith(u'=')) expression.chop(1);
    const QString answer = QString::fromUtf8(c.answer);
    const bool stepwise = !c.steps.isEmpty();
    const QString fullText = c.fullText != nullptr ? QString::fromUtf8(c.fullText)
                             : stepwise            ? prompt + QStringLiteral("，") + answer
                                                   : prompt + answer;
    tags.push_back({c.type, c.fault, std::string(c.prompt) + " " + c.answer});
    input += StepRecord(c.type, c.choices, static_cast<int>(tags.size()), expression, answer,
                        c.steps, {.prompt = prompt, .fullText = fullText, .terms = c.terms});
  }
  ExpectCheckerFaults(tags, input);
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
// questions the runs cover. A grade at a time, so that the grades are checked side by side.
class GenerateTypedQuestionsOfGrade : public testing::TestWithParam<int> {};

TEST_P(GenerateTypedQuestionsOfGrade, KeepEveryRuleAsTheNodeCheckerWorksItOut) {
  const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
  if (node.isEmpty()) GTEST_SKIP() << "node is not installed; the independent check is skipped";

  QByteArray input;
  std::map<std::string, int> drawn;
  for (const QuestionTypeRule* type : RuleTypes()) {
    const QuestionTypeRule& rule = *type;
    if (rule.grade != GetParam()) continue;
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
                             {"fullText", r.FullText()},
                             {"steps", QJsonArray::fromStringList(r.parts.steps)},
                             {"terms", QJsonArray::fromStringList(r.parts.terms)}};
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
    // The checker does not walk the questions of the types that have too many.
    if (c["allowed"].isNull()) continue;
    // Uniform draws over the allowed questions reach this share of them on average.
    const double expected = allowed * (1 - std::exp(-questions / allowed));
    EXPECT_GE(seen, 0.9 * expected) << name << ": " << seen << " of " << allowed << " seen";
  }
  EXPECT_EQ(counted, drawn);
}

INSTANTIATE_TEST_SUITE_P(EveryGrade, GenerateTypedQuestionsOfGrade, testing::Range(0, 7),
                         [](const testing::TestParamInfo<int>& grade) {
                           return "Grade" + std::to_string(grade.param);
                         });

}  // namespace
}  // namespace sumwick
