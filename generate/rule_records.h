#pragma once

#include <QString>
#include <QStringView>
#include <algorithm>
#include <span>

#include "question_record.h"
#include "type_rules.h"

namespace sumwick {

// What the rules of the question types share: reading their choices and writing their questions.

// The value of a type's choice `k` (0 when the caller passes none), clamped to its `items`.
inline int ChoiceOf(const RuleDraw& d, size_t k, int items) {
  const int value = k < d.choices.size() ? d.choices[k] : 0;
  return std::clamp(value, 0, items - 1);
}

// A generator's expression as the sheet prints it: "*" as "×", "/" as "÷".
QString PrintedExpression(QStringView expression);

// "a op b op c" from numbers and operators ("+-*/") in reading order.
QString JoinedExpression(std::span<const int> numbers, QStringView operators);

// A question "expression=" and its answer, its parts the numbers and operators in reading order.
QuestionRecord ExpressionRecord(std::span<const int> numbers, QStringView operators,
                                const Answer& answer);

// "left○right" (the ○ is where a child writes >, < or =); `left` is a number or an expression of
// `numbers` and `operators`, worth `leftValue`.
QuestionRecord ComparisonRecord(std::span<const int> leftNumbers, QStringView operators,
                                int leftValue, int right);

// A number of `places` decimal places written without trailing zeros: (350, 2) "3.5", (40, 1) "4".
QString WrittenDecimal(qint64 units, int places);
// The same number as an answer, its places trimmed the same way.
Decimal ShortDecimal(qint64 units, int places);
// The greatest common divisor of two positive numbers.
qint64 CommonDivisor(qint64 a, qint64 b);

// An equation in x to solve step by step: the equation and the steps in the generators' form
// ("3x+5=20", {"3x=20-5", "3x=15", "x=5"}, "/" for "÷"), the last step the answer; `terms` the
// equation's numbers as written, in reading order.
QuestionRecord EquationRecord(QStringView equation, const QStringList& terms,
                              const QStringList& steps);

// The circle of a comparison, U+25CB.
inline constexpr char16_t kCompareCircle = u'○';

}  // namespace sumwick

namespace sumwick {

// A fraction n/d (d > 0) kept exact; Reduced() is in lowest terms.
struct Rational {
  qint64 n = 0, d = 1;
  Rational Reduced() const;
  bool Whole() const { return n % d == 0; }
};
Rational operator+(Rational a, Rational b);
Rational operator-(Rational a, Rational b);
Rational operator*(Rational a, Rational b);
Rational operator/(Rational a, Rational b);  // b not 0

// A fraction as written, "3/4", not reduced.
QString FractionText(qint64 numerator, qint64 denominator);
// A number as a fraction type writes it, in lowest terms: whole "3", a fraction "7/4", or with
// `mixed` a mixed number "1 3/4" when it is more than 1.
QString RationalText(Rational r, bool mixed = false);
// The answer of a fraction type: in lowest terms, a whole number when it is one, a mixed number
// (a written answer) with `mixed` when it is more than 1.
Answer RationalAnswer(Rational r, bool mixed = false);

// A question "t1 op t2 …=" of written terms ("3/4", "2") with operators ("+-*/") between them,
// printed with × and ÷.
QuestionRecord TermsRecord(const QStringList& terms, QStringView operators, const Answer& answer);

}  // namespace sumwick
