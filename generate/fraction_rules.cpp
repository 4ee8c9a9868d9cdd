// The rules of the fraction types, grades three to six: fractions are written "3/4", mixed
// numbers "2 3/4", and every result is exact.
#include <array>
#include <numeric>
#include <optional>
#include <vector>

#include "rule_records.h"
#include "two_step_shape.h"

namespace sumwick::rules {
namespace {

QString Term(Rational r) { return RationalText(r); }
bool Lowest(qint64 n, qint64 d) { return std::gcd(n, d) == 1; }

// A proper fraction in lowest terms with a denominator up to `most`, each of them as likely;
// nothing when the numbers drawn make none.
std::optional<Rational> ProperFraction(RandomSource& random, int most) {
  const int n = random.RandomInRange(1, most - 1), d = random.RandomInRange(2, most);
  if (n >= d || !Lowest(n, d)) return std::nullopt;
  return Rational{n, d};
}

// As ProperFraction, drawn again until it makes one.
Rational DrawProperFraction(RandomSource& random, int most) {
  for (;;)
    if (const std::optional<Rational> r = ProperFraction(random, most)) return *r;
}

Rational Apply(char op, Rational a, Rational b) {
  switch (op) {
    case '+':
      return a + b;
    case '-':
      return a - b;
    case '*':
      return a * b;
    default:
      return a / b;
  }
}

}  // namespace

// a/n ± b/n, n 2 to 10, the result from 0 to 1, not reduced (the child adds the numerators):
// written 0 or 1 when it is whole.
std::optional<QuestionRecord> SameDenominatorFractions(RuleDraw& d) {
  const int n = d.random.RandomInRange(2, 10);
  const int a = d.random.RandomInRange(1, 9), b = d.random.RandomInRange(1, 9);
  if (a >= n || b >= n) return std::nullopt;
  const bool add = d.random.RandomInRange(0, 1) == 0;
  const int result = add ? a + b : a - b;
  if (result < 0 || result > n) return std::nullopt;
  const Answer answer =
      result == 0 || result == n ? Answer{qint64{result / n}} : Answer{Fraction{result, n}};
  return TermsRecord({FractionText(a, n), FractionText(b, n)}, add ? u"+" : u"-", answer);
}

// a/b, b 2 to 100, a proper fraction not in lowest terms, to its lowest terms.
std::optional<QuestionRecord> ReduceFraction(RuleDraw& d) {
  const int b = d.random.RandomInRange(2, 100), a = d.random.RandomInRange(1, 99);
  if (a >= b || Lowest(a, b)) return std::nullopt;
  QuestionRecord record = TermsRecord({FractionText(a, b)}, u"", RationalAnswer({a, b}));
  return record;
}

// Two proper fractions in lowest terms with different denominators 2 to 20, to their least
// common denominator, at most 100: "3/4和5/6", answer "9/12,10/12".
std::optional<QuestionRecord> CommonDenominator(RuleDraw& d) {
  const std::optional<Rational> x = ProperFraction(d.random, 20);
  const std::optional<Rational> y = ProperFraction(d.random, 20);
  if (!x || !y || x->d == y->d) return std::nullopt;
  const qint64 b1 = x->d, b2 = y->d;
  const qint64 common = std::lcm(b1, b2);
  if (common > 100) return std::nullopt;
  const QString first = Term(*x), second = Term(*y);
  const Answer answer = WrittenAnswer{FractionText(x->n * (common / b1), common) + u',' +
                                      FractionText(y->n * (common / b2), common)};
  QuestionRecord record;
  record.prompt = first + QStringLiteral("和") + second;
  record.expression = record.prompt;
  record.answer = AnswerText(answer);
  record.ownFullText = record.prompt + u'→' + record.answer;
  record.parts.terms = {first, second};
  record.parts.answer = answer;
  return record;
}

// a/b ± c/d, proper fractions in lowest terms, denominators 2 to 12: the same denominator
// (choice 0), different ones (1) or any (2, every pair as likely); a result above 0 in lowest
// terms, an improper fraction (choice 0) or a mixed number (1) when it is more than 1.
std::optional<QuestionRecord> AddSubtractFractions(RuleDraw& d) {
  const int kind = ChoiceOf(d, 0, 3);
  const bool mixed = ChoiceOf(d, 1, 2) == 1;
  const std::optional<Rational> x = ProperFraction(d.random, 12);
  const std::optional<Rational> y = ProperFraction(d.random, 12);
  if (!x || !y || (kind != 2 && (x->d == y->d) != (kind == 0))) return std::nullopt;
  const bool add = d.random.RandomInRange(0, 1) == 0;
  const Rational result = add ? *x + *y : *x - *y;
  if (result.n <= 0) return std::nullopt;
  return TermsRecord({Term(*x), Term(*y)}, add ? u"+" : u"-", RationalAnswer(result, mixed));
}

// Half a sheet each: a proper fraction (denominator 2 to 12, lowest terms) × a whole number 2 to
// 12, and × another such fraction; the product in lowest terms, a whole number when it is one.
std::optional<QuestionRecord> MultiplyFractions(RuleDraw& d) {
  const Rational x = DrawProperFraction(d.random, 12);
  if (d.random.RandomInRange(0, 1) == 0) {
    const Rational whole{d.random.RandomInRange(2, 12), 1};
    return TermsRecord({Term(x), Term(whole)}, u"*", RationalAnswer(x * whole));
  }
  const Rational y = DrawProperFraction(d.random, 12);
  return TermsRecord({Term(x), Term(y)}, u"*", RationalAnswer(x * y));
}

// Half a sheet each: a proper fraction ÷ a whole number 2 to 12, and ÷ another proper fraction
// (denominators 2 to 12, lowest terms); the quotient in lowest terms, whole when it is.
std::optional<QuestionRecord> DivideFractions(RuleDraw& d) {
  const Rational x = DrawProperFraction(d.random, 12);
  if (d.random.RandomInRange(0, 1) == 0) {
    const Rational whole{d.random.RandomInRange(2, 12), 1};
    return TermsRecord({Term(x), Term(whole)}, u"/", RationalAnswer(x / whole));
  }
  const Rational y = DrawProperFraction(d.random, 12);
  return TermsRecord({Term(x), Term(y)}, u"/", RationalAnswer(x / y));
}

namespace {

using Shape = TwoStepShape;
using enum Bracket;
// Two levels without brackets, then brackets that change the order of the steps.
constexpr Shape kShapes[] = {
    {'*', '+'},        {'*', '-'},        {'/', '+'},       {'/', '-'},       {'+', '*'},
    {'-', '*'},        {'+', '/'},        {'-', '/'},       {'*', '/'},       {'/', '*'},
    {'+', '*', Left},  {'-', '*', Left},  {'+', '/', Left}, {'-', '/', Left}, {'*', '+', Right},
    {'*', '-', Right}, {'/', '+', Right}, {'/', '-', Right}};

// A number of a mixed question, each as likely: a proper fraction in lowest terms with a
// denominator up to 10, or a whole number 2 to 10.
Rational Operand(RandomSource& random) {
  static const std::vector<Rational> kOperands = [] {
    std::vector<Rational> operands;
    for (int n = 2; n <= 10; ++n) operands.push_back({n, 1});
    for (int d = 2; d <= 10; ++d)
      for (int n = 1; n < d; ++n)
        if (Lowest(n, d)) operands.push_back({n, d});
    return operands;
  }();
  const int last = static_cast<int>(kOperands.size()) - 1;
  return kOperands[static_cast<size_t>(random.RandomInRange(0, last))];
}

// A step's result a child can work with: above 0, its denominator at most 60 and its value at
// most 50.
bool Friendly(Rational r) { return r.n > 0 && r.d <= 60 && r.n <= 50 * r.d; }

}  // namespace

// Two steps with fractions and whole numbers (at least two fractions), worked step by step:
// "1/2+3/4×2", then "1/2+3/2", then "2". Every step's result is above 0, in lowest terms.
std::optional<QuestionRecord> MixedFractionSteps(RuleDraw& d) {
  const Shape s = kShapes[d.random.RandomInRange(0, static_cast<int>(std::size(kShapes)) - 1)];
  std::array<Rational, 3> n{};
  int fractions = 0;
  for (Rational& r : n) {
    r = Operand(d.random);
    fractions += r.Whole() ? 0 : 1;
  }
  if (fractions < 2) return std::nullopt;
  const bool leftFirst = LeftPairFirst(s);
  const Rational first = leftFirst ? Apply(s.first, n[0], n[1]) : Apply(s.second, n[1], n[2]);
  if (!Friendly(first)) return std::nullopt;
  const Rational value = leftFirst ? Apply(s.second, first, n[2]) : Apply(s.first, n[0], first);
  if (!Friendly(value)) return std::nullopt;

  const QString a = Term(n[0]), b = Term(n[1]), c = Term(n[2]);
  const QString op1 = PrintedExpression(QString(QChar::fromLatin1(s.first)));
  const QString op2 = PrintedExpression(QString(QChar::fromLatin1(s.second)));
  const QString expression = TwoStepText(s, a, op1, b, op2, c);
  const Answer answer = RationalAnswer(value);
  QuestionRecord record;
  record.expression = expression;
  record.prompt = expression + u'=';
  record.answer = AnswerText(answer);
  record.parts.terms = {a, b, c};
  record.parts.operators = QString(QChar::fromLatin1(s.first)) + QChar::fromLatin1(s.second);
  record.parts.answer = answer;
  record.parts.steps = {leftFirst ? Term(first) + op2 + c : a + op1 + Term(first), record.answer};
  return record;
}

}  // namespace sumwick::rules
