// The rules of the times tables and of division within them.
#include <array>

#include "rule_records.h"

namespace sumwick::rules {

// a×b, both factors from the chosen table range: 2 to 5, 2 to 9 or 1 to 9.
std::optional<QuestionRecord> TimesTable(RuleDraw& d) {
  static constexpr int kLowest[] = {2, 2, 1}, kHighest[] = {5, 9, 9};
  const int range = ChoiceOf(d, 0, 3);
  const int a = d.random.RandomInRange(kLowest[range], kHighest[range]);
  const int b = d.random.RandomInRange(kLowest[range], kHighest[range]);
  return ExpressionRecord(std::array{a, b}, u"*", qint64{a * b});
}

// a×b+c or a×b-c, a and b 2 to 9, c 1 to 20, the result 0 to 100.
std::optional<QuestionRecord> MultiplyThenAddOrSubtract(RuleDraw& d) {
  const bool plus = d.random.RandomInRange(0, 1) == 0;
  const int a = d.random.RandomInRange(2, 9), b = d.random.RandomInRange(2, 9);
  const int c = d.random.RandomInRange(1, 20);
  const int value = plus ? a * b + c : a * b - c;
  if (value < 0 || value > 100) return std::nullopt;
  return ExpressionRecord(std::array{a, b, c}, plus ? u"*+" : u"*-", qint64{value});
}

// a÷b=c, the divisor from 2 to 6 or to 9 as chosen, the quotient 1 to 9.
std::optional<QuestionRecord> DivisionInTables(RuleDraw& d) {
  const int b = d.random.RandomInRange(2, ChoiceOf(d, 0, 2) == 0 ? 6 : 9);
  const int c = d.random.RandomInRange(1, 9);
  return ExpressionRecord(std::array{b * c, b}, u"/", qint64{c});
}

// a÷b with a remainder: the divisor 2 to 9, the quotient 1 to 9, the remainder 1 to b-1.
std::optional<QuestionRecord> DivisionWithRemainder(RuleDraw& d) {
  const int b = d.random.RandomInRange(2, 9), q = d.random.RandomInRange(1, 9);
  const int r = d.random.RandomInRange(1, 8);
  if (r >= b) return std::nullopt;
  return ExpressionRecord(std::array{b * q + r, b}, u"/", QuotientRemainder{q, r});
}

}  // namespace sumwick::rules
