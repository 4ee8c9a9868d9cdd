#pragma once

#include <QStringView>
#include <vector>

#include "outcome.h"

namespace sumwick {

// The numbers of questions a teacher marks wrong, typed as the sheet prints them: "3 7 12",
// "3,7,12", "3、7、12" or "3，7，12". Numbers count the sheet's questions from 1 in print order
// (through every section of a paper). Answers them sorted without repeats; empty text is no
// question. Refuses a number outside 1–`count` or anything that is not a number, naming it.
Outcome<std::vector<int>> ReadQuestionNumbers(QStringView text, int count);

}  // namespace sumwick
