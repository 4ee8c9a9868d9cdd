#include "rule_records.h"

namespace sumwick {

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
  record.expression = JoinedExpression(numbers, operators);
  record.prompt = PrintedExpression(record.expression) + u'=';
  record.answer = AnswerText(answer);
  record.fullText = record.prompt + record.answer;
  record.parts.numbers.assign(numbers.begin(), numbers.end());
  record.parts.operators = operators.toString();
  record.parts.answer = answer;
  return record;
}

QuestionRecord ComparisonRecord(std::span<const int> leftNumbers, QStringView operators,
                                int leftValue, int right) {
  const Relation relation = leftValue < right    ? Relation::Less
                            : leftValue == right ? Relation::Equal
                                                 : Relation::Greater;
  const QString left = PrintedExpression(JoinedExpression(leftNumbers, operators));
  QuestionRecord record;
  record.prompt = left + kCompareCircle + QString::number(right);
  record.expression = record.prompt;
  record.answer = AnswerText(relation);
  record.fullText = left + record.answer + QString::number(right);
  record.parts.shape = QuestionShape::Comparison;
  record.parts.numbers.assign(leftNumbers.begin(), leftNumbers.end());
  record.parts.numbers.push_back(right);
  record.parts.operators = operators.toString();
  record.parts.answer = relation;
  return record;
}

Decimal ShortDecimal(qint64 units, int places) {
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
  record.answer = PrintedExpression(steps.back());
  record.fullText = record.prompt + QStringLiteral("，") + record.answer;
  record.parts.shape = QuestionShape::Equation;
  record.parts.terms = terms;
  record.parts.answer = WrittenAnswer{record.answer};
  for (const QString& step : steps) record.parts.steps << PrintedExpression(step);
  return record;
}

}  // namespace sumwick
