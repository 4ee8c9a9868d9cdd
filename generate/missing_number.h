#pragma once

#include <QString>
#include <QStringView>
#include <vector>

#include "question_record.h"

namespace sumwick {

// The choice "填空": what the child fills in.
enum class MissingPart {
  Result,  // "填得数": "3+7=" with the result to fill in
  Number,  // "填数字": one of the numbers is blank, "3+(    )=10"
  Either,  // "随机": one or the other, at random for each question
};

// One number of an expression: where its text (with its sign, if it has one) stands.
struct NumberPlace {
  qsizetype start = 0;
  qsizetype length = 0;
};

// The numbers of an expression of the generators' form, left to right.
std::vector<NumberPlace> NumbersOf(QStringView expression);

// The parts of an expression of the generators' form: its numbers and operators, the number
// `blank` to fill in (-1 when it is the result) and the answer that fills it.
QuestionParts ExpressionParts(QStringView expression, int blank, qint64 answer);

// The indexes of the numbers that can be left blank: those for which exactly one number makes the
// question true. That is every number whose own product or quotient holds no other 0 ("(    )×0=0"
// fits every number; "6×(    )=42" only 7).
std::vector<int> BlankableNumbers(QStringView expression);

// The printed question with its number `index` blank: "3+(    )=10".
QString MissingNumberPrompt(QStringView expression, QStringView result, int index);

// The question with its number `index` blank: prompt "3+(    )=10", answer the missing number
// "7", its full text the whole question "3+7=10", expression the whole expression "3+7".
QuestionRecord MakeMissingNumberRecord(const QString& expression, const QString& result, int index);

}  // namespace sumwick
