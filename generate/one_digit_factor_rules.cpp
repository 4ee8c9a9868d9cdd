// The rules of grade three's multiplication and division by a one-digit number in the head.
#include <array>

#include "rule_records.h"

namespace sumwick::rules {

// The three sorts the textbook teaches, each a third of a sheet on average: 整十数 × 2 to 9
// (20×3), 整百数 × 2 to 9 (300×4), and a two-digit number × 2 to 9 where no digit's product
// carries (12×3).
std::optional<QuestionRecord> MultiplyByOneDigit(RuleDraw& d) {
  const int sort = d.random.RandomInRange(0, 2);
  const int b = d.random.RandomInRange(2, 9);
  int a = 0;
  if (sort < 2) {
    a = d.random.RandomInRange(1, 9) * (sort == 0 ? 10 : 100);
  } else {
    const int tens = d.random.RandomInRange(1, 9), ones = d.random.RandomInRange(1, 9);
    if (tens * b >= 10 || ones * b >= 10) return std::nullopt;
    a = 10 * tens + ones;
  }
  return ExpressionRecord(std::array{a, b}, u"*", qint64{a * b});
}

// Exact divisions by 2 to 9, each sort a third of a sheet on average: a quotient that is a
// multiple of ten (60÷3, 420÷7), one that is a multiple of a hundred (600÷3, 1200÷4) — the
// dividend's tens or hundreds divided by a times-table fact — and a two-digit number, not a
// multiple of ten, whose every digit the divisor divides (39÷3, 48÷4).
std::optional<QuestionRecord> DivideByOneDigit(RuleDraw& d) {
  const int sort = d.random.RandomInRange(0, 2);
  const int b = d.random.RandomInRange(2, 9);
  int quotient = 0;
  if (sort < 2) {
    quotient = d.random.RandomInRange(1, 9) * (sort == 0 ? 10 : 100);
  } else {
    const int tens = d.random.RandomInRange(1, 9), ones = d.random.RandomInRange(1, 9);
    if (tens % b != 0 || ones % b != 0) return std::nullopt;
    quotient = 10 * (tens / b) + ones / b;
  }
  return ExpressionRecord(std::array{quotient * b, b}, u"/", qint64{quotient});
}

}  // namespace sumwick::rules
