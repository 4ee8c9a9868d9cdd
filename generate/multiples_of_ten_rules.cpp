// The rules of multiplying and dividing by 整十 and 整百 numbers in the head, grades three and
// four: the product or quotient of the digits before the zeros, with the zeros written after.
#include <array>

#include "rule_records.h"

namespace sumwick::rules {

// Half of a sheet on average each: 整十数 × 整十数 (20×30) and a two-digit number, not 整十,
// times 整十数 (14×20: 14×2, then ten times as much). The product is at most 8,910.
std::optional<QuestionRecord> TwoDigitTimesTens(RuleDraw& d) {
  const bool tens = d.random.RandomInRange(0, 1) == 0;
  const int a = tens ? 10 * d.random.RandomInRange(1, 9) : d.random.RandomInRange(11, 99);
  const int b = 10 * d.random.RandomInRange(1, 9);
  if (!tens && a % 10 == 0) return std::nullopt;
  return ExpressionRecord(std::array{a, b}, u"*", qint64{a * b});
}

// A third of a sheet on average each: a two-digit number (not 整十) × 整十数 (15×30), 几百几十
// × 2 to 9 (120×4) and 整百数 × 整十数 (300×20). The first two rest on a two-digit times a
// one-digit number of at most 100 (15×3, 12×4), as the textbook's mental work does.
std::optional<QuestionRecord> MentalMultiplication(RuleDraw& d) {
  const int sort = d.random.RandomInRange(0, 2);
  if (sort == 2) {
    const int a = 100 * d.random.RandomInRange(1, 9), b = 10 * d.random.RandomInRange(1, 9);
    return ExpressionRecord(std::array{a, b}, u"*", qint64{a * b});
  }
  const int twoDigit = d.random.RandomInRange(11, 99), oneDigit = d.random.RandomInRange(2, 9);
  if (twoDigit % 10 == 0 || twoDigit * oneDigit > 100) return std::nullopt;
  const int a = sort == 0 ? twoDigit : 10 * twoDigit, b = sort == 0 ? 10 * oneDigit : oneDigit;
  return ExpressionRecord(std::array{a, b}, u"*", qint64{a * b});
}

// a÷b, b 整十 from 10 to 90. Choice 0 没有余数, half of them a quotient 1 to 9 (240÷60) and
// half 整百数 ÷ 整十数 with a quotient 整十 (800÷40); choice 1 有余数: a quotient 1 to 9 and a
// remainder 1 to b-1 (83÷20=4……3).
std::optional<QuestionRecord> DivisionByTens(RuleDraw& d) {
  const int b = 10 * d.random.RandomInRange(1, 9), q = d.random.RandomInRange(1, 9);
  if (ChoiceOf(d, 0, 2) == 1) {
    const int r = d.random.RandomInRange(1, 89);
    if (r >= b) return std::nullopt;
    return ExpressionRecord(std::array{b * q + r, b}, u"/", QuotientRemainder{q, r});
  }
  const int quotient = d.random.RandomInRange(0, 1) == 0 ? q : 10 * q;
  return ExpressionRecord(std::array{b * quotient, b}, u"/", qint64{quotient});
}

}  // namespace sumwick::rules
