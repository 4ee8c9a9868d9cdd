// The rules of grade three's addition and subtraction within ten thousand: two-digit numbers in
// the head, 几百几十, and three-digit numbers written vertically.
#include <array>
#include <bit>

#include "rule_records.h"

namespace sumwick::rules {
namespace {

// The columns (bit 0 the ones) that carry, in a+b, or borrow, in a-b with a >= b, worked column
// by column from the ones with the carry or borrow passed on to the next column.
unsigned RegroupingColumns(int a, char op, int b) {
  unsigned columns = 0;
  int passed = 0;
  for (unsigned column = 0; a != 0 || b != 0; ++column, a /= 10, b /= 10) {
    const int top = a % 10, bottom = b % 10;
    passed = op == '+' ? (top + bottom + passed >= 10) : (top - passed < bottom);
    if (passed != 0) columns |= 1u << column;
  }
  return columns;
}

char RandomSign(RandomSource& random) { return random.RandomInRange(0, 1) == 0 ? '+' : '-'; }

std::optional<QuestionRecord> Sum(int a, char op, int b) {
  return ExpressionRecord(std::array{a, b}, op == '+' ? u"+" : u"-",
                          qint64{op == '+' ? a + b : a - b});
}

}  // namespace

// a±b, a and b 10 to 99, the difference at least 0. Choice 0 keeps every question, 1 those where
// no column carries or borrows, 2 those where one does.
std::optional<QuestionRecord> TwoDigitPlusMinusTwoDigit(RuleDraw& d) {
  const char op = RandomSign(d.random);
  const int a = d.random.RandomInRange(10, 99), b = d.random.RandomInRange(10, 99);
  if (op == '-' && a < b) return std::nullopt;
  const int choice = ChoiceOf(d, 0, 3);
  const bool regroups = RegroupingColumns(a, op, b) != 0;
  if (choice != 0 && regroups != (choice == 2)) return std::nullopt;
  return Sum(a, op, b);
}

// a±b, a and b 几百几十: multiples of ten from 110 to 990 that are not multiples of a hundred;
// the difference at least 0.
std::optional<QuestionRecord> HundredsAndTensPlusMinus(RuleDraw& d) {
  const char op = RandomSign(d.random);
  const int a = 10 * d.random.RandomInRange(11, 99), b = 10 * d.random.RandomInRange(11, 99);
  if (a % 100 == 0 || b % 100 == 0 || (op == '-' && a < b)) return std::nullopt;
  return Sum(a, op, b);
}

// a±b, a and b 100 to 999, the difference at least 0, by the choice: 0 no column carries or
// borrows, 1 exactly one column does, 2 two neighbouring columns do (连续进位退位: 358+267,
// 523-287), 3 a subtraction whose first number has 0 tens and whose ones borrow, so that the
// borrow crosses the 0 (被减数中间有0: 403-178), 4 any.
std::optional<QuestionRecord> ThreeDigitPlusMinusThreeDigit(RuleDraw& d) {
  const int choice = ChoiceOf(d, 0, 5);
  if (choice == 3) {
    const int a = 100 * d.random.RandomInRange(1, 9) + d.random.RandomInRange(0, 9);
    const int b = d.random.RandomInRange(100, 999);
    if (a < b || a % 10 >= b % 10) return std::nullopt;
    return Sum(a, '-', b);
  }
  const char op = RandomSign(d.random);
  const int a = d.random.RandomInRange(100, 999), b = d.random.RandomInRange(100, 999);
  if (op == '-' && a < b) return std::nullopt;
  const unsigned columns = RegroupingColumns(a, op, b);
  const bool kept = choice == 0   ? columns == 0
                    : choice == 1 ? std::popcount(columns) == 1
                    : choice == 2 ? (columns & (columns >> 1)) != 0
                                  : true;
  if (!kept) return std::nullopt;
  return Sum(a, op, b);
}

}  // namespace sumwick::rules
