#pragma once

#include <QString>

#include "question_parts.h"

namespace sumwick {

// The blank a child writes into: a number-split block's missing number, a missing number of an
// arithmetic question.
inline const QString kBlank = QStringLiteral("(    )");

// One generated question: what it is made of, and its printed texts. An arithmetic question fills
// all four texts, for example expression "12+7*3-5", prompt "12+7×3-5=", answer "28", fullText
// "12+7×3-5=28". A number-split question holds its three-line block in `prompt` and leaves the
// other texts empty; its parts say which number is blank and what fills it.
struct QuestionRecord {
  QString expression;
  QString prompt;
  QString answer;
  QString fullText;
  QuestionParts parts{};

  friend bool operator==(const QuestionRecord&, const QuestionRecord&) = default;
};

}  // namespace sumwick
