/*
 * Tests column-by-column carry and borrow detection. AdditionCarries and SubtractionBorrows are
 * checked on hand-picked pairs and, for every pair below 1000, against reference versions written
 * here. ClassifyCarrySteps is checked on how many left-to-right steps of an evaluated expression
 * carry or borrow. MeetsCarryRule is checked on which CarryRule choices keep each expression.
 */
#include "carry_borrow.h"

#include <gtest/gtest.h>

#include <QString>

namespace sumwick {
namespace {

struct PairCase {
  std::uint64_t a, b;
  bool expected;
};

// Each pair is checked in both orders, because a carry does not depend on the order of the
// addends.
TEST(AdditionCarries, ColumnByColumn) {
  // The twelve- and thirteen-digit pairs exercise values beyond 32 bits.
  // 1000000000000+8999999999999 has only one nonzero column, 1+8.
  const PairCase cases[] = {
      {3, 4, false},
      {5, 5, true},
      {4, 6, true},
      {23, 45, false},
      {28, 45, true},
      {45, 72, true},  // tens 4+7 carry, ones do not
      {0, 0, false},
      {0, 9, false},
      {9, 1, true},
      {91, 9, true},
      {100, 900, true},
      {101, 898, false},  // no column reaches 10
      {999999999999, 1, true},
      {1000000000000, 8999999999999, false},
  };
  for (const PairCase& c : cases) {
    EXPECT_EQ(AdditionCarries(c.a, c.b), c.expected) << c.a << "+" << c.b;
    EXPECT_EQ(AdditionCarries(c.b, c.a), c.expected) << c.b << "+" << c.a;
  }
}

// These cases are only checked in one order, and always with a >= b; 10-0 has no borrow because
// its ones column is 0-0.
TEST(SubtractionBorrows, ColumnByColumn) {
  const PairCase cases[] = {
      {9, 4, false},    {10, 1, true},     {10, 0, false},    {45, 23, false}, {42, 27, true},
      {100, 1, true},   {100, 100, false}, {7, 7, false},     {0, 0, false},   {95, 67, true},
      {99, 87, false},  {520, 410, false}, {1000, 999, true},  // every column borrows
      {4050, 60, true},                                        // only the tens
  };
  for (const PairCase& c : cases)
    EXPECT_EQ(SubtractionBorrows(c.a, c.b), c.expected) << c.a << "-" << c.b;
}

// The written method, carry and borrow passed from column to column, on every pair below 1000.
bool WrittenAdditionCarries(std::uint64_t a, std::uint64_t b) {
  int carry = 0;
  bool any = false;
  // The carry condition gives one more turn after both numbers run out. That turn's column is only
  // the carry, so it can never set "any" again.
  for (; a != 0 || b != 0 || carry != 0; a /= 10, b /= 10) {
    const int column = static_cast<int>(a % 10 + b % 10) + carry;
    // A column is at most 9+9+1 = 19, so the carry is always 0 or 1.
    carry = column >= 10 ? 1 : 0;
    any = any || carry != 0;
  }
  return any;
}

// This assumes a >= b, so no borrow is left when the digits run out. For example, 1000-999 borrows
// in the ones, tens and hundreds, and the thousands give 1-0-1 = 0.
bool WrittenSubtractionBorrows(std::uint64_t a, std::uint64_t b) {
  int borrow = 0;
  bool any = false;
  for (; a != 0 || b != 0; a /= 10, b /= 10) {
    const int column = static_cast<int>(a % 10) - static_cast<int>(b % 10) - borrow;
    borrow = column < 0 ? 1 : 0;
    any = any || borrow != 0;
  }
  return any;
}

// There are a million pairs, so ASSERT stops at the first mismatch instead of flooding the log.
// Subtraction is only compared where a >= b, matching the reference's precondition.
TEST(CarryAndBorrow, AgreeWithTheWrittenMethod) {
  for (std::uint64_t a = 0; a < 1000; ++a) {
    for (std::uint64_t b = 0; b < 1000; ++b) {
      ASSERT_EQ(AdditionCarries(a, b), WrittenAdditionCarries(a, b)) << a << "+" << b;
      if (a >= b) {
        ASSERT_EQ(SubtractionBorrows(a, b), WrittenSubtractionBorrows(a, b)) << a << "-" << b;
      }
    }
  }
}

// Products and quotients are folded into their terms. Steps counts the additions and subtractions
// between those terms, and carrying counts how many of those steps carry or borrow.
struct StepsCase {
  const char16_t* expression;
  bool wholeNumbers;
  int steps;
  int carrying;
};

TEST(ClassifyCarrySteps, StepsOfTheEvaluationLeftToRight) {
  const StepsCase cases[] = {
      {u"7", true, 0, 0},        {u"3+4", true, 1, 0},
      {u"8+5", true, 1, 1},      {u"12+7*3-5", true, 2, 1},  // 12+21 does not carry, 33-5 borrows
      {u"25+36+18", true, 2, 1},                             // 25+36 carries, 61+18 does not
      {u"25+34+18", true, 2, 1},                             // 25+34 does not, 59+18 carries
      {u"93-45-26", true, 2, 1},                             // 93-45 borrows, 48-26 does not
      {u"68+27-59", true, 2, 2},                             // 68+27 carries, 95-59 borrows
      {u"6*7", true, 0, 0},                                  // a product alone has no step
      {u"6*7+8", true, 1, 1},                                // 42+8 carries
      {u"45/9+4", true, 1, 0},                               // 5+4
      {u"3-5+7", false, 2, 0},                               // a negative running total
      {u"7/2+1/2", false, 1, 0},                             // fractions
      {u"5+-3", false, 1, 0},                                // a negative term
      {u"5+", false, 0, 0},                                  // cannot be evaluated
  };
  for (const StepsCase& c : cases) {
    const QString expression = QString::fromUtf16(c.expression);
    SCOPED_TRACE(expression.toStdString());
    const CarrySteps steps = ClassifyCarrySteps(expression);
    EXPECT_EQ(steps.wholeNumbers, c.wholeNumbers);
    EXPECT_EQ(steps.steps, c.steps);
    // Carrying is only compared when wholeNumbers is true. A negative total or term, a fraction,
    // or unparsable text all give false.
    if (c.wholeNumbers) {
      EXPECT_EQ(steps.carrying, c.carrying);
    }
  }
}

struct RuleCase {
  const char16_t* expression;
  bool any, none, some, every;
};

// Any keeps everything. None needs whole numbers and no carrying step, Some needs at least one,
// and Every needs at least one step with all of them carrying.
TEST(MeetsCarryRule, KeepsExactlyTheChosenQuestions) {
  const RuleCase cases[] = {
      {u"3+4", true, true, false, false},
      {u"8+5", true, false, true, true},
      {u"25+34+18", true, false, true, false},
      {u"68+27-59", true, false, true, true},
      {u"9-4", true, true, false, false},
      {u"7", true, true, false, false},        // no step: never "every step"
      {u"3-5+7", true, false, false, false},   // not whole numbers: only 不限
      {u"9/2*2-5", true, true, false, false},  // the term 9, not the fraction inside it
  };
  for (const RuleCase& c : cases) {
    const QString expression = QString::fromUtf16(c.expression);
    SCOPED_TRACE(expression.toStdString());
    EXPECT_EQ(MeetsCarryRule(expression, CarryRule::Any), c.any);
    EXPECT_EQ(MeetsCarryRule(expression, CarryRule::None), c.none);
    EXPECT_EQ(MeetsCarryRule(expression, CarryRule::Some), c.some);
    EXPECT_EQ(MeetsCarryRule(expression, CarryRule::Every), c.every);
  }
}

}  // namespace
}  // namespace sumwick
