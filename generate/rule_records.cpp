/*
 * Turns a generator's numbers, operators, terms and equation steps into question records, each
 * with a prompt, an answer text and the parts of the question. Expressions are kept as generators
 * write them ("*" and "/"), and PrintedExpression turns them into the sheet's × and ÷ for prompts.
 * Decimal and gcd helpers serve the rules that work with exact integers. Rational keeps fractions
 * exact, and RationalText and RationalAnswer choose between a whole number, a fraction and a mixed
 * number.
 */
#include "rule_records.h"

#include <numeric>

namespace sumwick {

// Only '*' and '/' change; every other character is copied, so a fraction's bar must not pass
// through here.
QString PrintedExpression(QStringView expression) {
  QString printed;
  printed.reserve(expression.size());
  for (const QChar c : expression) {
    if (c == u'*') {
      printed += u'×';
    } else if (c == u'/') {
      printed += u'÷';
    } else {
      printed += c;
    }
  }
  return printed;
}

// numbers must not be empty, and operators needs at least one character fewer than numbers: {3, 4,
// 5} with "+*" gives "3+4*5".
QString JoinedExpression(std::span<const int> numbers, QStringView operators) {
  QString text = QString::number(numbers.front());
  for (size_t i = 1; i < numbers.size(); ++i) {
    text += operators[static_cast<qsizetype>(i - 1)];
    text += QString::number(numbers[i]);
  }
  return text;
}

QuestionRecord ExpressionRecord(std::span<const int> numbers, QStringView operators,
                                const Answer& answer) {
  QuestionRecord record;
  // The expression keeps the generator's form, and only the prompt is printed with × and ÷.
  record.expression = JoinedExpression(numbers, operators);
  record.prompt = PrintedExpression(record.expression) + u'=';
  record.answer = AnswerText(answer);
  record.parts.numbers.assign(numbers.begin(), numbers.end());
  record.parts.operators = operators.toString();
  record.parts.answer = answer;
  return record;
}

QuestionRecord ComparisonRecord(std::span<const int> leftNumbers, QStringView operators,
                                int leftValue, int right) {
  // With leftValue 7 and right 9 this gives Less.
  const Relation relation = leftValue < right    ? Relation::Less
                            : leftValue == right ? Relation::Equal
                                                 : Relation::Greater;
  const QString left = PrintedExpression(JoinedExpression(leftNumbers, operators));
  QuestionRecord record;
  record.prompt = left + kCompareCircle + QString::number(right);
  record.expression = record.prompt;
  record.answer = AnswerText(relation);
  // The full text puts the relation's sign where the prompt has the circle.
  record.ownFullText = left + record.answer + QString::number(right);
  record.parts.shape = QuestionShape::Comparison;
  record.parts.numbers.assign(leftNumbers.begin(), leftNumbers.end());
  // The right number follows the left side's numbers, so the parts hold every number in reading
  // order.
  record.parts.numbers.push_back(right);
  record.parts.operators = operators.toString();
  record.parts.answer = relation;
  return record;
}

Decimal ShortDecimal(qint64 units, int places) {
  // Trailing zeros are dropped while places remain: (350, 2) becomes (35, 1), and (40, 1) becomes
  // (4, 0).
  while (places > 0 && units % 10 == 0) {
    units /= 10;
    --places;
  }
  return Decimal{units, places};
}

QString WrittenDecimal(qint64 units, int places) {
  return AnswerText(ShortDecimal(units, places));
}

qint64 CommonDivisor(qint64 a, qint64 b) {
  // Euclid's remainders: (12, 18) goes to (18, 12), then (12, 6), then (6, 0), which gives 6.
  while (b != 0) {
    const qint64 r = a % b;
    a = b;
    b = r;
  }
  return a;
}

QuestionRecord EquationRecord(QStringView equation, const QStringList& terms,
                              const QStringList& steps) {
  QuestionRecord record;
  record.expression = equation.toString();
  record.prompt = PrintedExpression(equation);
  // steps must not be empty, since its last step is the answer.
  record.answer = PrintedExpression(steps.back());
  record.ownFullText = record.prompt + QStringLiteral("，") + record.answer;
  record.parts.shape = QuestionShape::Equation;
  record.parts.terms = terms;
  record.parts.answer = WrittenAnswer{record.answer};
  for (const QString& step : steps) record.parts.steps << PrintedExpression(step);
  return record;
}

}  // namespace sumwick

namespace sumwick {

Rational Rational::Reduced() const {
  // std::gcd is never negative, and it is 0 only when both terms are 0. That case becomes 0/1, and
  // the sign moves to the numerator: {6, -4} becomes {-3, 2}.
  const qint64 g = std::gcd(n, d);
  const qint64 sign = d < 0 ? -1 : 1;
  return g == 0 ? Rational{0, 1} : Rational{sign * n / g, sign * d / g};
}
Rational operator+(Rational a, Rational b) {
  // The sum is cross-multiplied first and then reduced: 1/6 + 1/4 gives 10/24, which becomes 5/12.
  return Rational{a.n * b.d + b.n * a.d, a.d * b.d}.Reduced();
}
Rational operator-(Rational a, Rational b) {
  return Rational{a.n * b.d - b.n * a.d, a.d * b.d}.Reduced();
}
Rational operator*(Rational a, Rational b) { return Rational{a.n * b.n, a.d * b.d}.Reduced(); }
Rational operator/(Rational a, Rational b) { return Rational{a.n * b.d, a.d * b.n}.Reduced(); }

QString FractionText(qint64 numerator, qint64 denominator) {
  return QString::number(numerator) + u'/' + QString::number(denominator);
}

QString RationalText(Rational r, bool mixed) {
  r = r.Reduced();
  if (r.Whole()) return QString::number(r.n / r.d);
  // 7/4 gives "1 3/4". Negative values fail n > d and stay plain fractions.
  if (mixed && r.n > r.d) return QString::number(r.n / r.d) + u' ' + FractionText(r.n % r.d, r.d);
  return FractionText(r.n, r.d);
}

Answer RationalAnswer(Rational r, bool mixed) {
  r = r.Reduced();
  if (r.Whole()) return qint64{r.n / r.d};
  if (mixed && r.n > r.d) return WrittenAnswer{RationalText(r, true)};
  return Fraction{r.n, r.d};
}

QuestionRecord TermsRecord(const QStringList& terms, QStringView operators, const Answer& answer) {
  // "/" is a fraction's bar here: the expression is written as it prints, with × and ÷.
  QString expression = terms.front();
  // Only the operators are printed, so a "/" inside a term stays a fraction bar.
  for (qsizetype i = 1; i < terms.size(); ++i)
    expression += PrintedExpression(operators.sliced(i - 1, 1)) + terms[i];
  QuestionRecord record;
  record.expression = expression;
  record.prompt = record.expression + u'=';
  record.answer = AnswerText(answer);
  record.parts.operators = operators.toString();
  record.parts.terms = terms;
  record.parts.answer = answer;
  return record;
}

}  // namespace sumwick
