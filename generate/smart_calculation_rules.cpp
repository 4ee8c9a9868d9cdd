// The rule of grade four's smart calculation (简便计算): questions made to be simplified by one
// law, with the working as the textbook writes it (25×17×4 = 25×4×17 = 100×17 = 1700).
#include <array>
#include <algorithm>
#include <initializer_list>

#include "rule_records.h"

namespace sumwick::rules {
namespace {

QString N(int n) { return QString::number(n); }

// A question "expression=" worked through `steps` (generator signs "*" "/"), the last the answer.
QuestionRecord SmartRecord(const QString& expression, std::initializer_list<QString> steps,
                           int answer) {
  QuestionRecord record;
  record.expression = expression;
  record.prompt = PrintedExpression(expression) + u'=';
  record.answer = N(answer);
  // A value of -1 means no digits are pending. Each digit extends the number (for example "125"
  // gives 1, 12, 125), and the first non-digit stores it. Brackets end a number but are not
  // recorded as operators, so "7*(125*8)" gives the numbers {7, 125, 8} and the operators "**".
  qint64 number = -1;
  for (const QChar c : expression) {
    if (c.isDigit()) {
      number = (number < 0 ? 0 : number * 10) + c.digitValue();
      continue;
    }
    if (number >= 0) record.parts.numbers.push_back(number);
    number = -1;
    if (c == u'+' || c == u'-' || c == u'*' || c == u'/') record.parts.operators += c;
  }
  // Stores the final number, because the expression ends on a digit and no sign follows to flush
  // it.
  if (number >= 0) record.parts.numbers.push_back(number);
  record.parts.answer = qint64{answer};
  for (const QString& step : steps) record.parts.steps.append(PrintedExpression(step));
  // The answer is appended as the last step, after the printed intermediate lines.
  record.parts.steps.append(record.answer);
  return record;
}

// Two numbers, neither a whole hundred, that add up to a whole hundred from 100 to 900.
std::pair<int, int> PairToHundreds(RandomSource& random) {
  // Because the sum is a whole hundred, the second number is a whole hundred exactly when the
  // first one is. Redrawing the first number therefore keeps both off whole hundreds: a sum of 300
  // with a first number of 137 gives 163.
  const int sum = 100 * random.RandomInRange(1, 9);
  int first = random.RandomInRange(1, sum - 1);
  while (first % 100 == 0) first = random.RandomInRange(1, sum - 1);
  return {first, sum - first};
}

// Factors whose product is a whole hundred or thousand: 25×4 = 100, 125×8 = 1000.
struct RoundPair {
  int a, b;
};
constexpr RoundPair kRoundProducts[] = {{25, 4}, {25, 8}, {125, 8}, {125, 4},
                                        {50, 2}, {20, 5}, {250, 4}};

RoundPair DrawRoundPair(RandomSource& random) {
  // Picks one of the seven pairs uniformly.
  RoundPair p = kRoundProducts[random.RandomInRange(0, static_cast<int>(std::size(kRoundProducts)) - 1)];
  // The coin flip lets either factor come first, so 4×25 appears as well as 25×4.
  if (random.RandomInRange(0, 1) == 1) std::swap(p.a, p.b);
  return p;
}

// 加法交换律、结合律: 38+56+62 = 38+62+56 = 100+56; 163+78+22 = 163+(78+22) = 163+100;
// 46+25+54+75 = (46+54)+(25+75) = 100+100.
QuestionRecord Addition(RandomSource& random) {
  const auto [a, c] = PairToHundreds(random);
  // The middle addend is unrestricted. The answer stays below 10,000 since it is at most 999 +
  // 900.
  const int b = random.RandomInRange(1, 999);
  switch (random.RandomInRange(0, 2)) {
    case 0:
      return SmartRecord(N(a) + '+' + N(b) + '+' + N(c),
                         {N(a) + '+' + N(c) + '+' + N(b), N(a + c) + '+' + N(b)}, a + b + c);
    case 1:
      return SmartRecord(N(b) + '+' + N(a) + '+' + N(c),
                         {N(b) + "+(" + N(a) + '+' + N(c) + ')', N(b) + '+' + N(a + c)},
                         a + b + c);
    default: {
      // The fourth form uses two independent pairs, each summing to a whole hundred, so the total
      // is at most 1800.
      const auto [d, e] = PairToHundreds(random);
      return SmartRecord(N(a) + '+' + N(d) + '+' + N(c) + '+' + N(e),
                         {'(' + N(a) + '+' + N(c) + ")+(" + N(d) + '+' + N(e) + ')',
                          N(a + c) + '+' + N(d + e)},
                         a + c + d + e);
    }
  }
}

// 乘法交换律、结合律: 25×17×4 = 25×4×17 = 100×17; 7×125×8 = 7×(125×8) = 7×1000.
QuestionRecord Multiplication(RandomSource& random) {
  const auto [p, q] = DrawRoundPair(random);
  const int product = p * q;
  // Bounding m by 10000/product keeps product×m at or below 10,000. For 125×8 = 1000 that limit is
  // 10, and multiples of ten are redrawn, so m falls in 3 to 9. The smallest limit, 10, still
  // leaves that range non-empty.
  int m = random.RandomInRange(3, std::min(99, 10000 / product));
  while (m % 10 == 0) m = random.RandomInRange(3, std::min(99, 10000 / product));
  if (random.RandomInRange(0, 1) == 0)
    return SmartRecord(N(p) + '*' + N(m) + '*' + N(q),
                       {N(p) + '*' + N(q) + '*' + N(m), N(product) + '*' + N(m)}, product * m);
  return SmartRecord(N(m) + '*' + N(p) + '*' + N(q),
                     {N(m) + "*(" + N(p) + '*' + N(q) + ')', N(m) + '*' + N(product)},
                     product * m);
}

// 乘法分配律: 36×25+64×25 = (36+64)×25; 99×36+36 = (99+1)×36; 102×45 = (100+2)×45 =
// 100×45+2×45; 38×101 = 38×(100+1) = 38×100+38.
QuestionRecord Distribution(RandomSource& random) {
  switch (random.RandomInRange(0, 2)) {
    case 0: {  // two products with a common factor
      const int hundreds = random.RandomInRange(1, 4);
      const int round = 100 * hundreds;
      // The bound keeps round×c within 10,000; with 400, c runs from 2 to 25.
      const int c = random.RandomInRange(2, std::min(99, 10000 / round));
      const bool subtract = random.RandomInRange(0, 1) == 1;
      int a = 0, b = 0;
      // With subtraction a = round + b, so a - b is exactly round, for example 136×25 - 36×25 =
      // 100×25.
      if (subtract) {
        b = random.RandomInRange(1, 99);
        a = round + b;
      } else {
        // The same rule as PairToHundreds applies: a avoids whole hundreds, so b = round - a does
        // too.
        do a = random.RandomInRange(1, round - 1);
        while (a % 100 == 0);
        b = round - a;
      }
      const char op = subtract ? '-' : '+';
      if (random.RandomInRange(0, 1) == 0)
        return SmartRecord(N(a) + '*' + N(c) + op + N(b) + '*' + N(c),
                           {'(' + N(a) + op + N(b) + ")*" + N(c), N(round) + '*' + N(c)},
                           round * c);
      return SmartRecord(N(c) + '*' + N(a) + op + N(c) + '*' + N(b),
                         {N(c) + "*(" + N(a) + op + N(b) + ')', N(c) + '*' + N(round)},
                         round * c);
    }
    case 1: {  // a product and its factor once more: 99×36+36, 101×36-36
      const int round = 100 * random.RandomInRange(1, 3);
      const bool subtract = random.RandomInRange(0, 1) == 1;
      // Writing a as round ± 1 makes a×c ± c equal round×c, as in 99×36 + 36 = 100×36.
      const int a = subtract ? round + 1 : round - 1;
      // Dividing by round + 1 keeps a×c within 10,000. For 300 the upper bound is 10000/301 = 33,
      // so c is 11 to 33.
      const int c = random.RandomInRange(11, std::min(99, 10000 / (round + 1)));
      const QString op = subtract ? QStringLiteral("-") : QStringLiteral("+");
      return SmartRecord(N(a) + '*' + N(c) + op + N(c),
                         {'(' + N(a) + op + "1)*" + N(c), N(round) + '*' + N(c)}, round * c);
    }
    default: {  // a factor near a hundred: 102×45, 38×101, 98×25
      const int k = random.RandomInRange(1, 5);
      const bool above = random.RandomInRange(0, 1) == 1;
      const int near = above ? 100 + k : 100 - k;
      const int m = random.RandomInRange(11, 89);  // not itself near a hundred
      const char op = above ? '+' : '-';
      // The worked split is near×m = 100×m ± k×m. For example, 102×45 gives 4500 + 90 = 4590.
      const int hundred = 100 * m, rest = k * m;
      const int answer = near * m;
      if (random.RandomInRange(0, 1) == 0) {
        // When k is 1 the rest is written as m alone, giving "38×100+38" rather than
        // "38×100+1×38".
        const QString restText = k == 1 ? N(m) : N(k) + '*' + N(m);
        return SmartRecord(N(near) + '*' + N(m),
                           {"(100" + QString(op) + N(k) + ")*" + N(m),
                            "100*" + N(m) + op + restText, N(hundred) + op + N(rest)},
                           answer);
      }
      const QString restText = k == 1 ? N(m) : N(m) + '*' + N(k);
      return SmartRecord(N(m) + '*' + N(near),
                         {N(m) + "*(100" + QString(op) + N(k) + ')',
                          N(m) + "*100" + op + restText, N(hundred) + op + N(rest)},
                         answer);
    }
  }
}

// 减法的性质: 476-76-24 = 476-(76+24) = 476-100; 476-(76+85) = 476-76-85 = 400-85.
QuestionRecord Subtraction(RandomSource& random) {
  if (random.RandomInRange(0, 1) == 0) {
    const auto [b, c] = PairToHundreds(random);
    const int round = b + c;
    // Since a exceeds round, which is at most 900, the answer is at least 1 and the draw range is
    // never empty.
    const int a = random.RandomInRange(round + 1, 999);
    return SmartRecord(N(a) + '-' + N(b) + '-' + N(c),
                       {N(a) + "-(" + N(b) + '+' + N(c) + ')', N(a) + '-' + N(round)},
                       a - round);
  }
  const int round = 100 * random.RandomInRange(1, 8);
  const int b = random.RandomInRange(1, 99);
  // Building a as round + b makes a - b the whole hundred; for example 476 - 76 = 400.
  const int a = round + b;
  // c stays below round, so round - c is from 1 to round - 1.
  const int c = random.RandomInRange(1, round - 1);
  return SmartRecord(N(a) + "-(" + N(b) + '+' + N(c) + ')',
                     {N(a) + '-' + N(b) + '-' + N(c), N(round) + '-' + N(c)}, round - c);
}

// 除法的性质: 3200÷25÷4 = 3200÷(25×4) = 3200÷100; 1600÷(16×25) = 1600÷16÷25 = 100÷25.
QuestionRecord Division(RandomSource& random) {
  if (random.RandomInRange(0, 1) == 0) {
    const auto [b, c] = DrawRoundPair(random);
    const int product = b * c;
    // Since a = product×q is at most 10,000, the quotient q itself is the answer; for 125×8 it is
    // 2 to 10.
    const int q = random.RandomInRange(2, 10000 / product);
    const int a = product * q;
    return SmartRecord(N(a) + '/' + N(b) + '/' + N(c),
                       {N(a) + "/(" + N(b) + '*' + N(c) + ')', N(a) + '/' + N(product)}, q);
  }
  const int round = 100 * random.RandomInRange(1, 4);
  // The bound on b keeps the dividend b×round within 10,000.
  const int b = random.RandomInRange(2, std::min(99, 10000 / round));
  // The divisors of the whole hundred from 2 to 99 (its quotient at least 2).
  std::array<int, 99> divisors{};
  int count = 0;
  // The list is never empty, because 2 divides every whole hundred and leaves a quotient of at
  // least 50. For 100 it holds 2, 4, 5, 10, 20, 25 and 50.
  for (int d = 2; d <= 99; ++d)
    if (round % d == 0 && round / d >= 2) divisors[static_cast<size_t>(count++)] = d;
  // c is chosen among the divisors only, so round/c is a whole number of at least 2.
  const int c = divisors[static_cast<size_t>(random.RandomInRange(0, count - 1))];
  // Making a = b×round ensures that dividing by b first leaves the whole hundred.
  const int a = b * round;
  return SmartRecord(N(a) + "/(" + N(b) + '*' + N(c) + ')',
                     {N(a) + '/' + N(b) + '/' + N(c), N(round) + '/' + N(c)}, round / c);
}

}  // namespace

// A question built to be simplified by the chosen law (加法交换律、结合律, 乘法交换律、结合律,
// 乘法分配律, 减法的性质, 除法的性质, or any of them: choice 5), every result a whole number up
// to 10,000; its steps are the simplifying working.
std::optional<QuestionRecord> SmartCalculation(RuleDraw& d) {
  int law = ChoiceOf(d, 0, 6);
  // Choice 5 draws one of the five laws uniformly for each question.
  if (law == 5) law = d.random.RandomInRange(0, 4);
  switch (law) {
    case 0: return Addition(d.random);
    case 1: return Multiplication(d.random);
    case 2: return Distribution(d.random);
    case 3: return Subtraction(d.random);
    // Law 4, and any value the cases above do not name, produces a division question.
    default: return Division(d.random);
  }
}

}  // namespace sumwick::rules
