/*
 * Checks that QuestionFeatures gives each question record the difficulty names expected for it.
 * The records come from a helper that fills in the expression, numbers, operators and blank
 * position. A table of named cases covers carries, borrows, remainders, quotient zeros, blanks,
 * operator mixes, decimals, fractions, equations and splits. Each result must match exactly and in
 * order, and every name returned must appear in QuestionFeatureNames. A second test pins the order
 * of QuestionFeatureNames so that names added later sit after the earlier ones.
 */
#include "question_features.h"

#include <gtest/gtest.h>

namespace sumwick {
namespace {

// The blank defaults to -1. The blank-first case passes 0, and there the numbers (3, 5) need not
// match the expression text "x+5".
QuestionRecord Expression(QString expression, std::vector<qint64> numbers, QString operators,
                          int blank = -1) {
  QuestionRecord q;
  q.expression = std::move(expression);
  q.parts.numbers = std::move(numbers);
  q.parts.operators = std::move(operators);
  q.parts.blank = blank;
  return q;
}

struct FeatureCase {
  const char* name;
  QuestionRecord question;
  QStringList features;
};

TEST(QuestionFeatures, NameTheDifficultiesAQuestionIsMadeOf) {
  // The decimal and fraction records give their operands only as text terms, with an empty numbers
  // list.
  QuestionRecord decimal = Expression("12.5-3.78", {}, "-");
  decimal.parts.terms = {"12.5", "3.78"};
  QuestionRecord fraction = Expression("3/4+1/4", {}, "+");
  fraction.parts.terms = {"3/4", "1/4"};
  const auto decimal_sum = [](const QString& a, const QString& b) {
    QuestionRecord sum = Expression(a + u'+' + b, {}, "+");
    sum.parts.terms = {a, b};
    return sum;
  };
  // The equation and split records set only the shape, plus the numbers for the split, and the
  // split case expects no feature at all.
  QuestionRecord equation;
  equation.parts.shape = QuestionShape::Equation;
  QuestionRecord split;
  split.parts.shape = QuestionShape::Split;
  split.parts.numbers = {7, 3, 4};

  // In 403-178 the ones digit 3 is below 8 and the tens digit is 0, so the across-zero name is
  // expected next to the borrow name. In 405-102 no digit borrows, so only the no-borrow name is
  // expected.
  const FeatureCase cases[] = {
      {"carry", Expression("38+47", {38, 47}, "+"), {"进位加法"}},
      {"no carry", Expression("32+47", {32, 47}, "+"), {"不进位加法"}},
      {"borrow", Expression("52-17", {52, 17}, "-"), {"退位减法"}},
      {"no borrow", Expression("57-12", {57, 12}, "-"), {"不退位减法"}},
      {"borrow across zero", Expression("403-178", {403, 178}, "-"), {"退位减法", "隔0退位"}},
      {"zero not borrowed through", Expression("405-102", {405, 102}, "-"), {"不退位减法"}},
      {"ones borrow, tens not zero", Expression("40-5", {40, 5}, "-"), {"退位减法"}},
      {"remainder", Expression("17/5", {17, 5}, "/"), {"有余数除法"}},
      {"zero inside the quotient", Expression("618/6", {618, 6}, "/"), {"除法", "商中间有0"}},
      {"zero ending the quotient", Expression("450/3", {450, 3}, "/"), {"除法", "商末尾有0"}},
      {"product", Expression("12*3", {12, 3}, "*"), {"乘法"}},
      {"blank first", Expression("x+5", {3, 5}, "+", 0), {"不进位加法", "填空在前"}},
      {"order of operations", Expression("12+7*3", {12, 7, 3}, "+*"), {"混合运算"}},
      {"same level", Expression("12+7-3", {12, 7, 3}, "+-"), {"同级运算"}},
      {"brackets", Expression("(12+7)*3", {12, 7, 3}, "+*"), {"混合运算", "带括号"}},
      {"decimals borrowing", decimal, {"小数", "小数退位"}},
      {"fractions", fraction, {"分数"}},
      {"equation", equation, {"方程"}},
      {"product carrying", Expression("27*3", {27, 3}, "*"), {"乘法", "进位乘法"}},
      // 2×4 = 8 and 3×4 = 12: the tens' product carries into the hundreds.
      {"product carrying from the last digit", Expression("32*4", {32, 4}, "*"),
       {"乘法", "进位乘法"}},
      {"two-digit factor, no digit product carries", Expression("21*13", {21, 13}, "*"), {"乘法"}},
      {"decimals carrying", decimal_sum(QStringLiteral("2.75"), QStringLiteral("1.5")),
       {"小数", "小数进位"}},
      {"decimals lined up on the point, no carry", decimal_sum(QStringLiteral("2.4"),
       QStringLiteral("1.35")), {"小数"}},
      {"split", split, {}},
  };
  for (const FeatureCase& c : cases) {
    SCOPED_TRACE(c.name);
    const QStringList features = QuestionFeatures(c.question);
    // Comparing QStringLists also compares order, so each expected list fixes the order the
    // features come out in, not just the set.
    EXPECT_EQ(features, c.features);
    for (const QString& f : features) EXPECT_TRUE(QuestionFeatureNames().contains(f)) << f.toStdString();
  }
}

TEST(QuestionFeatures, NamesAddedLaterComeAfterTheEarlierOnes) {
  // A chart or a saved mark keeps its rows when names are added.
  const QStringList earlier{"不进位加法", "进位加法", "不退位减法", "退位减法", "隔0退位", "乘法",
                            "除法", "有余数除法", "商中间有0", "商末尾有0", "同级运算", "混合运算",
                            "带括号", "填空在前", "填空在中间", "小数", "分数", "方程"};
  // mid(0, n) checks the earlier names as an exact prefix, and mid(n) requires exactly the three
  // later names after them, in that order.
  EXPECT_EQ(QuestionFeatureNames().mid(0, earlier.size()), earlier);
  EXPECT_EQ(QuestionFeatureNames().mid(earlier.size()),
            (QStringList{"进位乘法", "小数进位", "小数退位"}));
}

}  // namespace
}  // namespace sumwick
