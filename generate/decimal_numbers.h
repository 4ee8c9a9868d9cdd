#pragma once

#include <QString>
#include <QStringView>
#include <span>

#include "question_record.h"

namespace sumwick {

// Numbers that are not whole, kept exact as Decimal (units / 10^places), and the questions made
// of them.

// `d` without trailing zeros of its places: 3.40 as 3.4, 5.0 as 5.
Decimal Trimmed(Decimal d);
// 10^n, n from 0 to 18.
qint64 PowerOfTen(int n);
// `d` written to `places` places (at least its own): its units scaled up.
qint64 UnitsAt(const Decimal& d, int places);
// The written form: "12.5", "0.08", "3.40" (a fixed number of places keeps its zeros).
QString DecimalText(const Decimal& d);

// A question of decimals joined by operators ("+-*/" in reading order): its expression
// "12.5-3.78", prompt "12.5-3.78=" (with `relation` "≈" for a rounded answer) and answer; its
// parts hold the numbers' written forms in `terms`.
QuestionRecord DecimalExpressionRecord(std::span<const Decimal> terms, QStringView operators,
                                       const Answer& answer, QChar relation = u'=');

}  // namespace sumwick
