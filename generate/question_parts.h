#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <variant>
#include <vector>

namespace sumwick {

// A quotient with its remainder: 17÷5 = 3……2.
struct QuotientRemainder {
  qint64 quotient = 0;
  qint64 remainder = 0;
  friend bool operator==(const QuotientRemainder&, const QuotientRemainder&) = default;
};

// An exact decimal, units / 10^places: 12.5 is {125, 1}, 3.40 kept to two places {340, 2}.
struct Decimal {
  qint64 units = 0;
  int places = 0;
  friend bool operator==(const Decimal&, const Decimal&) = default;
};

// A fraction as the type writes it (in lowest terms unless the type keeps it otherwise).
struct Fraction {
  qint64 numerator = 0;
  qint64 denominator = 1;
  friend bool operator==(const Fraction&, const Fraction&) = default;
};

// The answer of a comparison: 3+4 ○ 8.
enum class Relation { Less, Equal, Greater };

// Several numbers to fill in, in reading order.
struct Blanks {
  std::vector<qint64> values;
  friend bool operator==(const Blanks&, const Blanks&) = default;
};

// An answer in a written form of its own, as the key prints it: a mixed number "2 3/4", a ratio
// "2:3", a percentage "35%", an equation's "x=5", fractions to a common denominator "9/12,10/12".
struct WrittenAnswer {
  QString text;
  friend bool operator==(const WrittenAnswer&, const WrittenAnswer&) = default;
};

// What the child writes: nothing yet (an empty answer), a whole number, a quotient with a
// remainder, a decimal, a fraction, a relation, several blanks or a written form.
using Answer = std::variant<std::monostate, qint64, QuotientRemainder, Decimal, Fraction, Relation,
                            Blanks, WrittenAnswer>;

// The answer as a key prints it: "28", "3……2", "12.5", "3/4", ">", "6,8", "2:3"; empty for none.
QString AnswerText(const Answer& answer);

// How a question is made up.
enum class QuestionShape {
  Expression,  // numbers joined by operators, the result or one number to fill in
  Split,       // a whole above two parts that add up to it, one of the three to fill in
  Count,       // n dots to count: `numbers` is {n}
  Neighbours,  // "(    ),7,(    )": `numbers` is {7}, the answer the numbers before and after it
  Comparison,  // two sides and a circle between them for >, < or =; the left side may be an
               // expression ("30+5○36"): `numbers` are the left side's then the right one
  Equation,    // an equation in x to solve ("3x+5=20"): `terms` are its numbers in reading order,
               // its steps whole equations ("3x=20-5"), the answer "x=5"
};

// What a question is made of; its printed texts, answer key, vertical form and JSON are views of
// it. An expression's `numbers` are read left to right with an operator of `operators` ("+-*/",
// the generators' form) between each pair; a split's `numbers` are the whole, the left part and
// the right part.
struct QuestionParts {
  QuestionShape shape = QuestionShape::Expression;
  std::vector<qint64> numbers;
  QString operators;
  int blank = -1;  // the index in `numbers` of the one to fill in; -1 when it is the result
  Answer answer;
  // A step-by-step question's working after its first line, one line a step without its leading
  // "=" ("45-30", "15"); the last is the answer. Empty for the others.
  QStringList steps;
  // The written forms of the numbers when a type's numbers are not all whole: decimals "12.5",
  // fractions "3/4", mixed numbers "2 3/4", percentages "35%". Read left to right with `operators`
  // between each pair, as `numbers` are; `numbers` is then empty. Empty for whole numbers.
  QStringList terms = {};

  friend bool operator==(const QuestionParts&, const QuestionParts&) = default;
};

}  // namespace sumwick
