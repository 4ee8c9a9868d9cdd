// The rules of the divisions written as long division in grades three and four: by a one-digit
// divisor, with or without zeros in the quotient, and by a two-digit divisor, where the trial
// quotient may need adjusting.
#include <array>

#include "rule_records.h"

namespace sumwick::rules {
namespace {

// Whether no digit of `quotient` is 0.
bool HasNoZero(int quotient) {
  for (; quotient != 0; quotient /= 10)
    if (quotient % 10 == 0) return false;
  return true;
}

// The remainder, 0 to divisor-1, as the choice 没有余数 (0), 有余数 (1) or 不限 (2) allows; drawn
// from 0 to `most` and refused when it reaches the divisor, so that every divisor's remainders are
// as likely as another's and each question of the choice as likely as the next.
std::optional<int> DrawRemainder(RandomSource& random, int choice, int divisor, int most) {
  if (choice == 0) return 0;
  const int r = random.RandomInRange(choice == 1 ? 1 : 0, most);
  if (r >= divisor) return std::nullopt;
  return r;
}

QuestionRecord DivisionRecord(int dividend, int divisor) {
  const int q = dividend / divisor, r = dividend % divisor;
  const Answer answer = r == 0 ? Answer{qint64{q}} : Answer{QuotientRemainder{q, r}};
  return ExpressionRecord(std::array{dividend, divisor}, u"/", answer);
}

// Whether some step of dividend ÷ divisor (a two-digit divisor) takes a trial quotient, from the
// divisor rounded to tens (28 as 30, 21 as 20), that is wrong and must be adjusted. The steps are
// those where what is taken reaches the divisor; a trial above 9 is tried as 9.
bool TrialNeedsAdjusting(int dividend, int divisor) {
  const int rounded = (divisor + 5) / 10 * 10;
  int digitsPlace = 1;
  while (digitsPlace * 10 <= dividend) digitsPlace *= 10;
  int partial = 0;
  for (; digitsPlace != 0; digitsPlace /= 10) {
    partial = partial * 10 + dividend / digitsPlace % 10;
    if (partial < divisor) continue;
    const int digit = partial / divisor;
    if (std::min(partial / rounded, 9) != digit) return true;
    partial -= digit * divisor;
  }
  return false;
}

}  // namespace

// a÷b, a 10 to 999, b 2 to 9. Choice 0, the remainder: 没有余数, 有余数, 不限. Choice 1, zeros
// in the quotient: 一般 (none), 商中间有0 (618÷6=103), 商末尾有0 (450÷3=150), 不限. The quotient
// is drawn among those of the zero choice (below 500: a middle 0 is a 0 of the tens) and the
// dividend made from it, the remainder and the divisor.
std::optional<QuestionRecord> DivideByOneDigitInColumns(RuleDraw& d) {
  const int remainderChoice = ChoiceOf(d, 0, 3), zeros = ChoiceOf(d, 1, 4);
  const int b = d.random.RandomInRange(2, 9);
  const std::optional<int> r = DrawRemainder(d.random, remainderChoice, b, 8);
  if (!r) return std::nullopt;
  int q = 0;
  switch (zeros) {
    case 1: q = 100 * d.random.RandomInRange(1, 4) + d.random.RandomInRange(0, 9); break;
    case 2: q = 10 * d.random.RandomInRange(1, 49); break;
    default: q = d.random.RandomInRange(1, 499); break;
  }
  if (zeros == 0 && !HasNoZero(q)) return std::nullopt;
  const int a = b * q + *r;
  if (a < 10 || a > 999) return std::nullopt;
  return DivisionRecord(a, b);
}

// a÷b, a 100 to 9,999, b 11 to 99. Choice 0, the quotient: one digit, two digits, 不限. Choice
// 1, the remainder: 没有余数, 有余数, 不限. Choice 2, the trial quotient: 要调商 (some step's
// trial from the rounded divisor is wrong), 不用调商, 不限.
std::optional<QuestionRecord> DivideByTwoDigitsInColumns(RuleDraw& d) {
  const int digits = ChoiceOf(d, 0, 3), remainderChoice = ChoiceOf(d, 1, 3);
  const int trial = ChoiceOf(d, 2, 3);
  const int b = d.random.RandomInRange(11, 99);
  const std::optional<int> r = DrawRemainder(d.random, remainderChoice, b, 98);
  if (!r) return std::nullopt;
  static constexpr int kLowest[] = {1, 10, 1}, kHighest[] = {9, 99, 9999 / 11};
  const int q = d.random.RandomInRange(kLowest[digits], kHighest[digits]);
  const int a = b * q + *r;
  if (a < 100 || a > 9999) return std::nullopt;
  if (trial != 2 && TrialNeedsAdjusting(a, b) != (trial == 0)) return std::nullopt;
  return DivisionRecord(a, b);
}

}  // namespace sumwick::rules
