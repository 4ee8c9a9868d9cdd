/*
 * Tests the arithmetic question generator. For each settings case and twenty seeds, every
 * generated question is parsed back into its numbers and operators. Each one is then checked
 * against the settings, the evaluator and its display form. Further tests cover repeatability by
 * seed, shared operator text, zero divisors, the answer cap, settings refused before any work, the
 * question limit, giving up, and cancelling through the progress callback. The last suites check
 * MoveSubtractionsLast and ToDisplayForm on fixed expressions. When GenerateArithmeticQuestions
 * succeeds, the list it is given ends up holding only the new questions.
 */
#include "arithmetic_generator.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "expression_evaluator.h"

namespace sumwick {
namespace {

// Only the seed and subtractionsLast are set here; every other option keeps its GenerationOptions
// default.
GenerationOptions Options(std::uint64_t seed, bool subtractionsLast = false) {
  GenerationOptions options;
  options.seed = seed;
  options.subtractionsLast = subtractionsLast;
  return options;
}

// The numbers of an expression in order, a "-" after an operator (or first) being a sign.
std::vector<int> Literals(const QString& expression, QString* operators) {
  std::vector<int> numbers;
  qsizetype i = 0;
  while (i < expression.size()) {
    qsizetype start = i;
    // Each turn of the loop starts at the beginning or just after an operator, so a minus found
    // here is the number's sign. For example, "5--3" yields 5 and -3, with the operator string
    // "-".
    if (expression[i] == u'-') ++i;
    while (i < expression.size() && expression[i].isDigit()) ++i;
    numbers.push_back(expression.sliced(start, i - start).toInt());
    // The character after each number is taken as an operator and skipped, so the operator string
    // always has one character fewer than there are numbers.
    if (i < expression.size()) *operators += expression[i++];
  }
  return numbers;
}

// The name becomes the test's suffix through the lambda in the instantiation, and subtractionsLast
// is passed through Options.
struct PropertyCase {
  const char* name;
  ArithmeticSettings settings;
  bool subtractionsLast;
};

class GeneratedQuestionsTest : public testing::TestWithParam<PropertyCase> {};

TEST_P(GeneratedQuestionsTest, EveryQuestionKeepsTheRules) {
  const ArithmeticSettings& s = GetParam().settings;
  ExpressionEvaluator evaluator;
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    QuestionList list;
    // A stale record is added first. The size check below then proves the generator drops earlier
    // contents instead of appending to them.
    list.Append(QuestionRecord{"old", "old", "old", "old"});
    const GenerationReport report =
        GenerateArithmeticQuestions(s, Options(seed, GetParam().subtractionsLast), list);
    ASSERT_TRUE(report.Succeeded()) << report.message.toStdString();
    ASSERT_EQ(list.Size(), s.questionCount);
    EXPECT_EQ(report.found, s.questionCount);
    for (const QuestionRecord& q : list) {
      SCOPED_TRACE(q.FullText().toStdString());
      QString operators;
      const std::vector<int> numbers = Literals(q.expression, &operators);
      ASSERT_EQ(static_cast<int>(numbers.size()), s.operandCount);
      // The numbers within one question must be pairwise distinct; if any repeated, the set would
      // be smaller than the vector.
      EXPECT_EQ(std::set<int>(numbers.begin(), numbers.end()).size(), numbers.size());
      for (int n : numbers) EXPECT_TRUE(n >= s.minValue && n <= s.maxValue);
      for (QChar op : operators) EXPECT_TRUE(s.operators.contains(op));

      bool ok = false;
      const int answer = q.answer.toInt(&ok);
      ASSERT_TRUE(ok);
      // The answer must lie between 0 and the cap even for NegativeRange, where the operands
      // themselves may be negative.
      EXPECT_TRUE(answer >= 0 && answer <= s.maxAnswer);
      EXPECT_EQ(evaluator.Eval(q.expression),
                q.answer);  // the printed question is worth its answer
      EXPECT_EQ(q.prompt, ToDisplayForm(q.expression) + u'=');
      EXPECT_EQ(q.FullText(), q.prompt + q.answer);
      EXPECT_TRUE(q.ownFullText.isEmpty());  // a class set's questions do not keep it twice
      EXPECT_EQ(q.parts.operators, operators);
      // The display form turns * and / into × and ÷ (see the ToDisplayForm cases), so neither
      // ASCII sign may reach the prompt.
      EXPECT_FALSE(q.prompt.contains(u'*') || q.prompt.contains(u'/'));
    }
  }
}

// The arguments follow the aggregate order of ArithmeticSettings: operand count, operator
// characters, smallest and largest number, answer cap, question count.
ArithmeticSettings Settings(int operands, const char* ops, int min, int max, int maxAnswer,
                            int count) {
  return ArithmeticSettings{operands, QString::fromLatin1(ops), min, max, maxAnswer, count};
}

// In AnswerCapReached only 1+2 and 2+1 have distinct numbers and an answer of at most 3, so its
// five questions must repeat these two. OneNumber never prints an operator at all.
INSTANTIATE_TEST_SUITE_P(
    Settings, GeneratedQuestionsTest,
    testing::Values(PropertyCase{"Defaults", ArithmeticSettings{}, false},
                    PropertyCase{"AdditionWithinTen", Settings(2, "+", 1, 9, 10, 50), false},
                    PropertyCase{"SubtractionOnly", Settings(3, "-", 1, 20, 100, 50), false},
                    PropertyCase{"SubtractionsLast", Settings(4, "+-", 5, 20, 1000, 100), true},
                    PropertyCase{"MixedSubtractionsLast", Settings(4, "+-*/", 1, 12, 100, 50),
                                 true},
                    PropertyCase{"DivisionOnly", Settings(2, "/", 1, 30, 30, 50), false},
                    PropertyCase{"AllOperatorsNine", Settings(9, "+-*/", 1, 50, 100, 20), false},
                    PropertyCase{"NegativeRange", Settings(3, "+-*", -10, 10, 50, 50), false},
                    PropertyCase{"ZeroDivisors", Settings(2, "/", 0, 5, 10, 30), false},
                    PropertyCase{"OneNumber", Settings(1, "+", 1, 9, 10, 9), false},
                    PropertyCase{"AnswerCapReached", Settings(2, "+", 1, 9, 3, 5), false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GenerateArithmeticQuestions, SameSeedSameQuestions) {
  QuestionList a, b, c;
  GenerateArithmeticQuestions(ArithmeticSettings{}, Options(99), a);
  GenerateArithmeticQuestions(ArithmeticSettings{}, Options(99), b);
  GenerateArithmeticQuestions(ArithmeticSettings{}, Options(100), c);
  // The default settings ask for 100 questions.
  ASSERT_EQ(a.Size(), 100);
  EXPECT_TRUE(std::equal(a.begin(), a.end(), b.begin()));
  // A different seed must change at least one of the questions.
  EXPECT_FALSE(std::equal(a.begin(), a.end(), c.begin()));
}

// A class set holds tens of thousands of questions with a few different strings of operators.
TEST(GenerateArithmeticQuestions, QuestionsWithTheSameOperatorsShareTheirText) {
  // For each operator string, the map keeps the buffer address of the first question that had it.
  // Every later question with that string, across three separate generations, must point at the
  // same buffer.
  std::map<QString, const QChar*> textOf;
  for (std::uint64_t seed = 1; seed <= 3; ++seed) {
    QuestionList list;
    GenerateArithmeticQuestions(Settings(4, "+-", 5, 20, 1000, 100), Options(seed), list);
    for (const QuestionRecord& q : list) {
      const QChar* text = textOf.try_emplace(q.parts.operators, q.parts.operators.constData())
                              .first->second;
      EXPECT_EQ(q.parts.operators.constData(), text) << q.parts.operators.toStdString();
    }
  }
  EXPECT_GE(textOf.size(), 4u);  // "+++", "++-", "+-+" and others
}

TEST(GenerateArithmeticQuestions, DivisionByZeroIsNeverAccepted) {
  QuestionList list;
  // The only operator is "/" and 0 is in range, so "/0" could appear if zero divisors were
  // accepted. A non-empty answer shows that each question was evaluated.
  GenerateArithmeticQuestions(Settings(3, "/", 0, 3, 100, 200), Options(5), list);
  for (const QuestionRecord& q : list) {
    EXPECT_FALSE(q.expression.contains(QStringLiteral("/0"))) << q.expression.toStdString();
    EXPECT_FALSE(q.answer.isEmpty());
  }
}

TEST(GenerateArithmeticQuestions, AnswersAtTheCapAreKeptAndAboveDropped) {
  QuestionList list;
  // Distinct numbers from 1 to 9 give 40 ordered pairs with a sum of at most 10. Drawing 500
  // questions should hit both the smallest sum, 1+2=3, and the cap of 10, and nothing above it.
  GenerateArithmeticQuestions(Settings(2, "+", 1, 9, 10, 500), Options(8), list);
  std::set<int> answers;
  for (const QuestionRecord& q : list) answers.insert(q.answer.toInt());
  EXPECT_EQ(*answers.begin(), 3);
  EXPECT_EQ(*answers.rbegin(), 10);
}

struct RefusalCase {
  const char* name;
  ArithmeticSettings settings;
};

class RefusedSettingsTest : public testing::TestWithParam<RefusalCase> {};

// A refusal reports zero attempts and leaves the existing one-question list untouched, so the
// settings are checked before the list is changed.
TEST_P(RefusedSettingsTest, RefusesBeforeGeneratingAndKeepsTheList) {
  QuestionList list;
  list.Append(QuestionRecord{"1+1", "1+1=", "2", "1+1=2"});
  const GenerationReport report =
      GenerateArithmeticQuestions(GetParam().settings, Options(1), list);
  EXPECT_EQ(report.status, GenerationStatus::Refused);
  EXPECT_FALSE(report.message.isEmpty());
  EXPECT_EQ(report.attempts, 0);
  EXPECT_EQ(list.Size(), 1);
}

// TooFewValues needs four distinct numbers but only 1 to 3 are allowed. TenNumbers is refused
// while nine operands are accepted (AllOperatorsNine). The last two cases sit at and far above
// kMaxQuestionCount.
INSTANTIATE_TEST_SUITE_P(
    Settings, RefusedSettingsTest,
    testing::Values(RefusalCase{"NoOperator", Settings(2, "", 1, 9, 10, 10)},
                    RefusalCase{"MinAboveMax", Settings(2, "+", 10, 9, 10, 10)},
                    RefusalCase{"TooFewValues", Settings(4, "+", 1, 3, 10, 10)},
                    RefusalCase{"NoQuestions", Settings(2, "+", 1, 9, 10, 0)},
                    RefusalCase{"NegativeCount", Settings(2, "+", 1, 9, 10, -3)},
                    RefusalCase{"NoNumbers", Settings(0, "+", 1, 9, 10, 10)},
                    RefusalCase{"TenNumbers", Settings(10, "+", 1, 90, 1000, 10)},
                    RefusalCase{"NegativeAnswerCap", Settings(2, "+", 1, 9, -1, 10)},
                    // Once aborted the program with bad_alloc while reserving the list.
                    RefusalCase{"HugeCount", Settings(2, "+", 1, 9, 10, 2147483647)},
                    RefusalCase{"OneAboveTheLimit",
                                Settings(2, "+", 1, 9, 10, kMaxQuestionCount + 1)}),
    [](const auto& info) { return std::string(info.param.name); });

// The limit itself is accepted and filled, unlike kMaxQuestionCount + 1 in the refusals.
TEST(GenerateArithmeticQuestions, MakesAsManyQuestionsAsTheLimitAllows) {
  QuestionList list;
  const GenerationReport report =
      GenerateArithmeticQuestions(Settings(2, "+", 1, 9, 10, kMaxQuestionCount), Options(5), list);
  EXPECT_EQ(report.status, GenerationStatus::Complete);
  EXPECT_EQ(list.Size(), kMaxQuestionCount);
}

TEST(GenerateArithmeticQuestions, GivesUpOnNearlyImpossibleSettings) {
  QuestionList list;
  GenerationOptions options = Options(3);
  // Nine distinct numbers divided in turn rarely give an answer within the cap. The 200 ms limit
  // makes the generator stop with GaveUp, keep exactly the questions it found, and quote that
  // count in its message.
  options.effortLimit = std::chrono::milliseconds(200);
  const GenerationReport report =
      GenerateArithmeticQuestions(Settings(9, "/", 1, 50, 100, 100), options, list);
  EXPECT_EQ(report.status, GenerationStatus::GaveUp);
  EXPECT_LT(report.found, 100);
  EXPECT_EQ(list.Size(), report.found);
  EXPECT_TRUE(report.message.contains(QString::number(report.found)));
}

TEST(GenerateArithmeticQuestions, ProgressCanCancel) {
  QuestionList list;
  int calls = 0;
  GenerationOptions options = Options(3);
  options.progressInterval = std::chrono::milliseconds(1);
  // The callback returns true on its first two calls and false on the third (++calls < 3 is then 3
  // < 3). The run must be Cancelled with no fourth call.
  options.progress = [&](int, int wanted) {
    EXPECT_EQ(wanted, 100);
    return ++calls < 3;
  };
  const GenerationReport report =
      GenerateArithmeticQuestions(Settings(9, "/", 1, 50, 100, 100), options, list);
  EXPECT_EQ(report.status, GenerationStatus::Cancelled);
  EXPECT_EQ(calls, 3);
}

struct MoveCase {
  const char* expression;
  const char* moved;
};

class MoveSubtractionsLastTest : public testing::TestWithParam<MoveCase> {};

// Besides the exact text, the evaluator must give the same value before and after the move, so
// reordering keeps the meaning.
TEST_P(MoveSubtractionsLastTest, MovesWholeTermsAndKeepsTheValue) {
  const QString expression = QString::fromLatin1(GetParam().expression);
  const QString moved = MoveSubtractionsLast(expression);
  EXPECT_EQ(moved, QString::fromLatin1(GetParam().moved));
  ExpressionEvaluator evaluator;
  EXPECT_EQ(evaluator.Eval(moved), evaluator.Eval(expression));
}

// Terms after "+" move ahead of terms after "-", and each group keeps its own order. The first
// term stays first, for example "-5-1+9" becomes "-5+9-1".
INSTANTIATE_TEST_SUITE_P(
    Expressions, MoveSubtractionsLastTest,
    testing::Values(MoveCase{"5-8+7-2", "5+7-8-2"}, MoveCase{"5-8+7", "5+7-8"},
                    MoveCase{"5+7", "5+7"}, MoveCase{"7", "7"}, MoveCase{"20-3-4", "20-3-4"},
                    // a product or quotient moves whole: 15-2*3 is not turned into 15*3-2
                    MoveCase{"15-2*3", "15-2*3"}, MoveCase{"5-2*3+10", "5+10-2*3"},
                    MoveCase{"4-12/3+2*5", "4+2*5-12/3"},
                    // signed numbers stay with their operator
                    MoveCase{"5--3+2", "5+2--3"}, MoveCase{"5*-3+20", "5*-3+20"},
                    MoveCase{"-5+9-1", "-5+9-1"}, MoveCase{"-5-1+9", "-5+9-1"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

struct DisplayCase {
  const char* expression;
  const char16_t* display;
};

class ToDisplayFormTest : public testing::TestWithParam<DisplayCase> {};

TEST_P(ToDisplayFormTest, ShowsSignsAndNegativeNumbers) {
  EXPECT_EQ(ToDisplayForm(QString::fromLatin1(GetParam().expression)),
            QString::fromUtf16(GetParam().display));
}

// A negative number after an operator is wrapped in parentheses, while a leading negative number
// is not.
INSTANTIATE_TEST_SUITE_P(Expressions, ToDisplayFormTest,
                         testing::Values(DisplayCase{"12+7*3-5", u"12+7×3-5"},
                                         DisplayCase{"8/4", u"8÷4"}, DisplayCase{"5--3", u"5-(-3)"},
                                         DisplayCase{"5*-3/-1", u"5×(-3)÷(-1)"},
                                         DisplayCase{"-5+3", u"-5+3"}, DisplayCase{"7", u"7"}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

}  // namespace
}  // namespace sumwick
