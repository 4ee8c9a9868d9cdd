/*
 * Exact decimal arithmetic helpers: a Decimal is stored as integer units scaled by 10^places. They
 * trim zero places, rescale, and build question records from decimal terms.
 */
#include "decimal_numbers.h"

#include "rule_records.h"

namespace sumwick {

Decimal Trimmed(Decimal d) {
  while (d.places > 0 && d.units % 10 == 0) {
    d.units /= 10;
    --d.places;
  }
  return d;
}

qint64 PowerOfTen(int n) {
  qint64 p = 1;
  // Stops at 10^18, the largest power of ten a qint64 holds; any n above 18 still gives 10^18.
  for (int k = 0; k < n && k < 18; ++k) p *= 10;
  return p;
}

qint64 UnitsAt(const Decimal& d, int places) {
  // Asking for fewer places than `d` has returns its units unchanged, with no rounding.
  return places <= d.places ? d.units : d.units * PowerOfTen(places - d.places);
}

QString DecimalText(const Decimal& d) { return AnswerText(Answer{d}); }

QuestionRecord DecimalExpressionRecord(std::span<const Decimal> terms, QStringView operators,
                                       const Answer& answer, QChar relation) {
  QuestionRecord record;
  for (size_t i = 0; i < terms.size(); ++i) {
    // The operator before term i is operators[i-1], so `operators` needs one character fewer than
    // there are terms.
    if (i > 0) record.expression += operators[static_cast<qsizetype>(i - 1)];
    const QString text = DecimalText(terms[i]);
    record.expression += text;
    record.parts.terms << text;
  }
  record.prompt = PrintedExpression(record.expression) + relation;
  record.answer = AnswerText(answer);
  record.parts.operators = operators.toString();
  record.parts.answer = answer;
  return record;
}

}  // namespace sumwick
