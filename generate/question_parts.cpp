/*
 * Turns an Answer into the text a key prints, with one visitor case for each alternative of the
 * variant. Decimals and relations are formatted by the two helpers.
 */
#include "question_parts.h"

#include <QStringList>

namespace sumwick {

namespace {

QString DecimalText(const Decimal& d) {
  // A `places` of zero or less prints the units as a plain whole number.
  if (d.places <= 0) return QString::number(d.units);
  const bool negative = d.units < 0;
  QString digits = QString::number(negative ? -d.units : d.units);
  // Pads with zeros so at least one digit stays before the point. Units 5 at 2 places become
  // "005", then "0.05"; -125 at 1 place prints "-12.5".
  if (digits.size() <= d.places) digits.prepend(QString(d.places - digits.size() + 1, u'0'));
  digits.insert(digits.size() - d.places, u'.');
  return negative ? u'-' + digits : digits;
}

QString RelationText(Relation relation) {
  switch (relation) {
    case Relation::Less:
      return QStringLiteral("<");
    case Relation::Equal:
      return QStringLiteral("=");
    case Relation::Greater:
      return QStringLiteral(">");
  }
  // Reached only for a value outside the three enumerators, and answers empty.
  return {};
}

}  // namespace

QString AnswerText(const Answer& answer) {
  struct Text {
    QString operator()(std::monostate) const { return {}; }
    QString operator()(qint64 n) const { return QString::number(n); }
    QString operator()(const QuotientRemainder& q) const {
      return QString::number(q.quotient) + QStringLiteral("……") + QString::number(q.remainder);
    }
    QString operator()(const Decimal& d) const { return DecimalText(d); }
    QString operator()(const Fraction& f) const {
      return QString::number(f.numerator) + u'/' + QString::number(f.denominator);
    }
    QString operator()(Relation r) const { return RelationText(r); }
    QString operator()(const Blanks& b) const {
      QStringList texts;
      for (const qint64 n : b.values) texts << QString::number(n);
      // Values are joined with a bare comma, as in "6,8"; an empty Blanks prints as empty text.
      return texts.join(u',');
    }
    QString operator()(const WrittenAnswer& w) const { return w.text; }
  };
  return std::visit(Text{}, answer);
}

}  // namespace sumwick
