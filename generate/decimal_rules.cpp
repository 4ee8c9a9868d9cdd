// The rules of the decimal types of grades three to five: adding and subtracting decimals, moving
// the point by ×/÷ 10, 100, 1000, multiplying in the head and long division by a whole number or
// a decimal. Every number is kept exact as units and places.
#include <array>

#include "decimal_numbers.h"
#include "rule_records.h"

namespace sumwick::rules {
namespace {

// A number of exactly `places` places (its last digit not 0) from `lowest` to `highest` units.
std::optional<Decimal> DrawPlaces(RandomSource& random, int places, int lowest, int highest) {
  const int units = random.RandomInRange(lowest, highest);
  if (places > 0 && units % 10 == 0) return std::nullopt;
  return Decimal{units, places};
}

// a±b written to the places of the longer; the result at least 0.
std::optional<QuestionRecord> AddOrSubtract(RandomSource& random, Decimal a, Decimal b,
                                            qint64 mostSum) {
  const bool add = random.RandomInRange(0, 1) == 0;
  const int places = std::max(a.places, b.places);
  const qint64 x = UnitsAt(a, places), y = UnitsAt(b, places);
  if (add && x + y > mostSum) return std::nullopt;
  if (!add && x < y) return std::nullopt;
  const Decimal result = Trimmed(Decimal{add ? x + y : x - y, places});
  return DecimalExpressionRecord(std::array{a, b}, add ? u"+" : u"-", result);
}

}  // namespace

// a±b, a and b 0.1 to 99.9 with one place (3.5, not 3 or 3.0), the sum at most 99.9, the
// difference at least 0.
std::optional<QuestionRecord> OnePlaceDecimalsPlusMinus(RuleDraw& d) {
  const std::optional<Decimal> a = DrawPlaces(d.random, 1, 1, 999);
  const std::optional<Decimal> b = DrawPlaces(d.random, 1, 1, 999);
  if (!a || !b) return std::nullopt;
  return AddOrSubtract(d.random, *a, *b, 999);
}

// a±b, one number with one place and the other with two (12.5-3.78, 4.06+2.3), each below 100,
// the difference at least 0.
std::optional<QuestionRecord> DecimalsOfDifferentPlacesPlusMinus(RuleDraw& d) {
  const std::optional<Decimal> one = DrawPlaces(d.random, 1, 1, 999);
  const std::optional<Decimal> two = DrawPlaces(d.random, 2, 1, 9999);
  if (!one || !two) return std::nullopt;
  const bool oneFirst = d.random.RandomInRange(0, 1) == 0;
  return AddOrSubtract(d.random, oneFirst ? *one : *two, oneFirst ? *two : *one, 19998);
}

// a×10, 100, 1000 or a÷10, 100, 1000: a a whole number 1 to 999 or a number with one to three
// places below 1,000 (4 significant digits at most).
std::optional<QuestionRecord> DecimalPointShift(RuleDraw& d) {
  const int places = d.random.RandomInRange(0, 3);
  const std::optional<Decimal> a = DrawPlaces(d.random, places, 1, places == 0 ? 999 : 9999);
  if (!a) return std::nullopt;
  const int shift = d.random.RandomInRange(1, 3);
  const bool times = d.random.RandomInRange(0, 1) == 0;
  const Decimal power{PowerOfTen(shift), 0};
  const Decimal result =
      times ? (a->places >= shift ? Decimal{a->units, a->places - shift}
                                  : Decimal{a->units * PowerOfTen(shift - a->places), 0})
            : Decimal{a->units, a->places + shift};
  return DecimalExpressionRecord(std::array{*a, power}, times ? u"*" : u"/", Trimmed(result));
}

// a×b in the head: a 0.1 to 9.9 with one place, b a whole number 2 to 9 (0.3×4), 整十 20 to 90
// (1.5×20) or 0.2 to 0.9 (0.2×0.4); a's digits times b's digit at most 100.
std::optional<QuestionRecord> DecimalTimesMental(RuleDraw& d) {
  const std::optional<Decimal> a = DrawPlaces(d.random, 1, 1, 99);
  if (!a) return std::nullopt;
  const int sort = d.random.RandomInRange(0, 2);
  const int digit = d.random.RandomInRange(2, 9);  // ×10 and ×0.1 move the point: another type
  if (a->units * digit > 100) return std::nullopt;
  const Decimal b = sort == 0   ? Decimal{digit, 0}
                    : sort == 1 ? Decimal{10 * digit, 0}
                                : Decimal{digit, 1};
  const Decimal product = Trimmed(Decimal{a->units * b.units, a->places + b.places});
  return DecimalExpressionRecord(std::array{*a, b}, u"*", product);
}

// a×b worked in columns (竖式): a with two or three digits from its first not 0 and one or two
// places (4.8, 0.56, 12.5, 1.25), b with one or two places and 2 to 99 without its point (0.4,
// 0.04, 2.6, 0.24); every number of each as likely as the next. Its steps are the working the key
// shows: the partial products when b has two such digits, then the product with its point
// counted off and the zeros after it kept ("500", "250", "3.000" for 12.5×0.24).
std::optional<QuestionRecord> DecimalTimesInColumns(RuleDraw& d) {
  const std::optional<Decimal> a = DrawPlaces(d.random, d.random.RandomInRange(1, 2), 10, 999);
  const std::optional<Decimal> b = DrawPlaces(d.random, d.random.RandomInRange(1, 2), 2, 99);
  if (!a || !b) return std::nullopt;
  const Decimal product{a->units * b->units, a->places + b->places};
  QuestionRecord record = DecimalExpressionRecord(std::array{*a, *b}, u"*", Trimmed(product));
  if (b->units >= 10) {
    record.parts.steps << QString::number(a->units * (b->units % 10))
                       << QString::number(a->units * (b->units / 10));
  }
  QString counted = QString::number(product.units).rightJustified(product.places + 1, u'0');
  counted.insert(counted.size() - product.places, u'.');
  record.parts.steps << counted;
  return record;
}

// a÷b in long division. b is a whole number 2 to 99 or a decimal of one or two places that
// moving its point makes 2 to 99 (0.24, 1.5); a a decimal of one or two places below 100, every
// one as likely as the next. Choice 0: 除得尽 (the quotient has at most three places and three
// digits: 9.14, 0.481, 30) or 保留两位小数 (a quotient below 10 with more than two places: the
// answer rounded half up to two places, kept to two, and at least 0.01). So that a block keeps to
// half a page, the working has at most four quotient digits.
std::optional<QuestionRecord> DecimalLongDivision(RuleDraw& d) {
  const bool rounded = ChoiceOf(d, 0, 2) == 1;
  const std::optional<Decimal> b = DrawPlaces(d.random, d.random.RandomInRange(0, 2), 2, 99);
  const int hundredthsOfA = d.random.RandomInRange(1, 9999);
  if (!b || hundredthsOfA % 100 == 0) return std::nullopt;
  const Decimal a = Trimmed(Decimal{hundredthsOfA, 2});
  // a÷b = (a.units * 10^b.places) / (b.units * 10^a.places).
  const qint64 numerator = a.units * PowerOfTen(b->places);
  const qint64 denominator = b->units * PowerOfTen(a.places);
  if (numerator >= 100 * denominator) return std::nullopt;
  if (!rounded) {
    if (numerator * 1000 % denominator != 0) return std::nullopt;
    const Decimal q = Trimmed(Decimal{numerator * 1000 / denominator, 3});
    if (q.units >= 1000) return std::nullopt;  // at most three digits to work out
    return DecimalExpressionRecord(std::array{a, *b}, u"/", q);
  }
  if (numerator >= 10 * denominator) return std::nullopt;  // worked to the third place: 4 digits
  if (numerator * 100 % denominator == 0) return std::nullopt;  // no rounding needed
  const qint64 thousandths = numerator * 1000 / denominator;
  const qint64 hundredths = (thousandths + 5) / 10;  // 四舍五入 at the third place
  if (hundredths == 0) return std::nullopt;
  return DecimalExpressionRecord(std::array{a, *b}, u"/", Decimal{hundredths, 2}, u'≈');
}

}  // namespace sumwick::rules
