// The rules of the multiplications written in columns (竖式乘法) in grades three and four: by a
// one-digit factor, two digits by two digits with or without carrying, and three digits by two
// digits with zeros in the middle or at the end of a factor.
#include <array>
#include <vector>

#include "rule_records.h"

namespace sumwick::rules {
namespace {

bool HasZeroDigit(int n) {
  for (; n != 0; n /= 10)
    if (n % 10 == 0) return true;
  return false;
}

// A three-digit number whose tens digit is 0 and whose ones digit is not (203, 608).
bool ZeroInTheMiddle(int n) { return n >= 100 && n <= 999 && n / 10 % 10 == 0 && n % 10 != 0; }

// A number of `count` digits, each 1 to 9.
int DigitsWithoutZero(RandomSource& random, int count) {
  int n = 0;
  for (int k = 0; k < count; ++k) n = 10 * n + random.RandomInRange(1, 9);
  return n;
}

// Whether a × b, worked in columns, carries: some digit of a times a digit of b reaches ten while
// a partial product is written, or some column reaches ten when the partial products are added.
// Until the first carry there is none to pass on, so each digit's product and each column's sum
// is looked at alone.
bool CarriesInColumns(int a, int b) {
  std::vector<int> sums;  // the partial products' digits added column by column, from the ones
  for (int place = 0; b != 0; b /= 10, ++place) {
    int column = place;
    for (int rest = a; rest != 0; rest /= 10, ++column) {
      const int value = rest % 10 * (b % 10);
      if (value >= 10) return true;
      if (static_cast<int>(sums.size()) <= column) sums.resize(static_cast<size_t>(column) + 1);
      sums[static_cast<size_t>(column)] += value;
    }
  }
  for (const int sum : sums)
    if (sum >= 10) return true;
  return false;
}

// The two-digit × two-digit questions that never carry, the second factor no multiple of ten: few
// enough (14×12, 23×31, …) to draw from a list rather than by rejection.
const std::vector<std::array<int, 2>>& TwoDigitProductsWithoutCarrying() {
  static const std::vector<std::array<int, 2>> kQuestions = [] {
    std::vector<std::array<int, 2>> questions;
    for (int a = 11; a <= 99; ++a)
      for (int b = 11; b <= 99; ++b)
        if (b % 10 != 0 && !CarriesInColumns(a, b)) questions.push_back({a, b});
    return questions;
  }();
  return kQuestions;
}

QuestionRecord ProductRecord(int a, int b) {
  return ExpressionRecord(std::array{a, b}, u"*", qint64{a} * b);
}

}  // namespace

// a×b, a 12 to 999, b 2 to 9. The choice, the zeros of a: 一般 (none), 中间有0 (a three-digit
// number with 0 tens and ones not 0: 203×4), 末尾有0 (a ends in 0: 340×6, 50×6), 不限.
std::optional<QuestionRecord> MultiplyByOneDigitInColumns(RuleDraw& d) {
  const int zeros = ChoiceOf(d, 0, 4);
  const int b = d.random.RandomInRange(2, 9);
  int a = 0;
  switch (zeros) {
    case 1: a = 100 * d.random.RandomInRange(1, 9) + d.random.RandomInRange(1, 9); break;
    case 2: a = 10 * d.random.RandomInRange(2, 99); break;
    default: a = d.random.RandomInRange(12, 999); break;
  }
  if (zeros == 0 && HasZeroDigit(a)) return std::nullopt;
  return ProductRecord(a, b);
}

// a×b, a and b 11 to 99, b no multiple of ten. The choice: 不进位 (no digit product nor column
// of the partial products' sum carries: 14×12), 进位 (some does: 47×23), 不限.
std::optional<QuestionRecord> TwoDigitTimesTwoDigitInColumns(RuleDraw& d) {
  const int carry = ChoiceOf(d, 0, 3);
  if (carry == 0) {
    const auto& questions = TwoDigitProductsWithoutCarrying();
    const int last = static_cast<int>(questions.size()) - 1;
    const auto& [a, b] = questions[static_cast<size_t>(d.random.RandomInRange(0, last))];
    return ProductRecord(a, b);
  }
  const int a = d.random.RandomInRange(11, 99), b = d.random.RandomInRange(11, 99);
  if (b % 10 == 0) return std::nullopt;
  if (carry == 1 && !CarriesInColumns(a, b)) return std::nullopt;
  return ProductRecord(a, b);
}

// a×b, a 100 to 999, b 11 to 99. The choice, the zeros of the factors: 一般 (no digit 0 in
// either), 因数中间有0 (a's tens 0, its ones not, b without 0: 305×23), 因数末尾有0 (a or b
// ends in 0 and a has no 0 in the middle: 150×40, 230×12), 不限.
std::optional<QuestionRecord> ThreeDigitTimesTwoDigitInColumns(RuleDraw& d) {
  const int zeros = ChoiceOf(d, 0, 4);
  switch (zeros) {
    case 0:
      return ProductRecord(DigitsWithoutZero(d.random, 3), DigitsWithoutZero(d.random, 2));
    case 1:
      return ProductRecord(100 * d.random.RandomInRange(1, 9) + d.random.RandomInRange(1, 9),
                           DigitsWithoutZero(d.random, 2));
    default:
      break;
  }
  const int a = d.random.RandomInRange(100, 999), b = d.random.RandomInRange(11, 99);
  if (zeros == 2 && ((a % 10 != 0 && b % 10 != 0) || ZeroInTheMiddle(a))) return std::nullopt;
  return ProductRecord(a, b);
}

}  // namespace sumwick::rules
