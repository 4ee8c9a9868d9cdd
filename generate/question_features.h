#pragma once

#include <QStringList>

#include "question_record.h"

namespace sumwick {

// The kinds of difficulty a teacher counts mistakes by, read from what a question is made of (not
// from the settings that made it): "进位加法", "退位减法", "隔0退位", "有余数除法", "商中间有0",
// "填空在前", "混合运算", "带括号", …  In a fixed order, so that two questions with the same
// difficulties have equal lists. A question none of them describes has an empty list.
QStringList QuestionFeatures(const QuestionRecord& question);

// Every name QuestionFeatures can answer, in its order: the rows of a chart of mistakes.
const QStringList& QuestionFeatureNames();

}  // namespace sumwick
