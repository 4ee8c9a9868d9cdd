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

// a op b for the sign drawn first and then numbers a and b from lo to hi (each a multiple of
// `step`), drawn again until `keep` takes them (a subtraction's a is at least its b): additions
// and subtractions share a sheet half and half however few of either the choice keeps.
template <typename Keep>
std::optional<QuestionRecord> SignedQuestion(RandomSource& random, int lo, int hi, int step,
                                            Keep keep) {
  const char op = RandomSign(random);
  constexpr int kDraws = 10000;  // far more than any choice needs
  for (int draw = 0; draw < kDraws; ++draw) {
    const int a = step * random.RandomInRange(lo / step, hi / step);
    const int b = step * random.RandomInRange(lo / step, hi / step);
    if ((op == '+' || a >= b) && keep(a, op, b))
      return ExpressionRecord(std::array{a, b}, op == '+' ? u"+" : u"-",
                              qint64{op == '+' ? a + b : a - b});
  }
  return std::nullopt;
}

}  // namespace

// a±b, a and b 10 to 99, the difference at least 0. Choice 0 keeps every question, 1 those where
// no column carries or borrows, 2 those where one does.
std::optional<QuestionRecord> TwoDigitPlusMinusTwoDigit(RuleDraw& d) {
  const int choice = ChoiceOf(d, 0, 3);
  return SignedQuestion(d.random, 10, 99, 1, [choice](int a, char op, int b) {
    return choice == 0 || (RegroupingColumns(a, op, b) != 0) == (choice == 2);
  });
}

// a±b, a and b 几百几十: multiples of ten from 110 to 990 that are not multiples of a hundred;
// the difference at least 0.
std::optional<QuestionRecord> HundredsAndTensPlusMinus(RuleDraw& d) {
  return SignedQuestion(d.random, 110, 990, 10,
                        [](int a, char, int b) { return a % 100 != 0 && b % 100 != 0; });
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
    return ExpressionRecord(std::array{a, b}, u"-", qint64{a - b});
  }
  return SignedQuestion(d.random, 100, 999, 1, [choice](int a, char op, int b) {
    const unsigned columns = RegroupingColumns(a, op, b);
    return choice == 0   ? columns == 0
           : choice == 1 ? std::popcount(columns) == 1
           : choice == 2 ? (columns & (columns >> 1)) != 0
                         : true;
  });
}

}  // namespace sumwick::rules
