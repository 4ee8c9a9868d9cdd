#pragma once

#include <QString>

#include "question_parts.h"

namespace sumwick {

// The blank a child writes into: a number-split block's missing number, a missing number of an
// arithmetic question.
inline const QString kBlank = QStringLiteral("(    )");

// One generated question: what it is made of, and its printed texts. An arithmetic question has
// expression "12+7*3-5", prompt "12+7×3-5=", answer "28" and full text "12+7×3-5=28". A
// number-split question holds its three-line block in `prompt` and leaves the other texts empty;
// its parts say which number is blank and what fills it.
struct QuestionRecord {
  QString expression;
  QString prompt;
  QString answer;
  // The full text where it is not the prompt followed by the answer (a missing number's
  // "3+7=10", a comparison's "3+4<8"); empty otherwise, so that the tens of thousands of
  // questions of a class set do not each keep their texts twice. Read it through FullText().
  QString ownFullText;
  QuestionParts parts{};

  // The question with its answer in place: "12+7×3-5=28"; empty when it has no answer text (a
  // number-split block).
  QString FullText() const {
    if (!ownFullText.isEmpty() || answer.isEmpty()) return ownFullText;
    return prompt + answer;
  }

  friend bool operator==(const QuestionRecord&, const QuestionRecord&) = default;
};

}  // namespace sumwick
