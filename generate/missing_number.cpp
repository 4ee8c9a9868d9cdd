#include "missing_number.h"

#include <QSet>

#include "arithmetic_generator.h"

namespace sumwick {
namespace {

bool IsOperator(QChar c) { return c == u'+' || c == u'-' || c == u'*' || c == u'/'; }

// The operators, sharing the text of earlier questions with the same ones: a class set keeps
// tens of thousands of questions that have only a few different strings of operators.
QString SharedOperators(const QString& operators) {
  thread_local QSet<QString> seen;
  if (const auto it = seen.constFind(operators); it != seen.constEnd()) return *it;
  if (seen.size() < 4096) seen.insert(operators);
  return operators;
}

}  // namespace

std::vector<NumberPlace> NumbersOf(QStringView expression) {
  std::vector<NumberPlace> numbers;
  qsizetype i = 0;
  while (i < expression.size()) {
    // A "-" at the start or right after an operator is the number's sign.
    const qsizetype start = i;
    if (expression[i] == u'-') ++i;
    while (i < expression.size() && expression[i].isDigit()) ++i;
    numbers.push_back(NumberPlace{start, i - start});
    if (i < expression.size() && IsOperator(expression[i])) ++i;
    if (i == start) break;  // not of the generators' form; stop rather than loop
  }
  return numbers;
}

QuestionParts ExpressionParts(QStringView expression, int blank, qint64 answer) {
  QuestionParts parts;
  QString operators;
  for (const NumberPlace& place : NumbersOf(expression)) {
    if (place.start > 0) operators += expression[place.start - 1];
    parts.numbers.push_back(expression.sliced(place.start, place.length).toLongLong());
  }
  parts.operators = SharedOperators(operators);
  parts.blank = blank;
  parts.answer = answer;
  return parts;
}

std::vector<int> BlankableNumbers(QStringView expression) {
  const std::vector<NumberPlace> numbers = NumbersOf(expression);
  // The term each number belongs to: a new term starts after a "+" or a "-" operator.
  std::vector<int> termOf(numbers.size());
  std::vector<int> zerosInTerm;
  for (size_t k = 0; k < numbers.size(); ++k) {
    const bool newTerm = k == 0 || expression[numbers[k].start - 1] == u'+' ||
                         expression[numbers[k].start - 1] == u'-';
    if (newTerm) zerosInTerm.push_back(0);
    termOf[k] = static_cast<int>(zerosInTerm.size()) - 1;
    const QStringView text = expression.sliced(numbers[k].start, numbers[k].length);
    if (text.toLongLong() == 0) ++zerosInTerm[static_cast<size_t>(termOf[k])];
  }
  std::vector<int> blankable;
  for (size_t k = 0; k < numbers.size(); ++k) {
    const QStringView text = expression.sliced(numbers[k].start, numbers[k].length);
    const int ownZero = text.toLongLong() == 0 ? 1 : 0;
    if (zerosInTerm[static_cast<size_t>(termOf[k])] - ownZero == 0) {
      blankable.push_back(static_cast<int>(k));
    }
  }
  return blankable;
}

QString MissingNumberPrompt(QStringView expression, QStringView result, int index) {
  const NumberPlace place = NumbersOf(expression).at(static_cast<size_t>(index));
  QString prompt = ToDisplayForm(expression.first(place.start)) + kBlank +
                   ToDisplayForm(expression.sliced(place.start + place.length)) + u'=';
  return prompt.append(result);
}

QuestionRecord MakeMissingNumberRecord(const QString& expression, const QString& result,
                                       int index) {
  const NumberPlace place = NumbersOf(expression).at(static_cast<size_t>(index));
  QuestionRecord record;
  record.prompt = MissingNumberPrompt(expression, result, index);
  record.answer = expression.sliced(place.start, place.length);
  record.ownFullText = ToDisplayForm(expression) + u'=' + result;
  record.expression = expression;
  record.parts = ExpressionParts(expression, index, record.answer.toLongLong());
  return record;
}

}  // namespace sumwick
