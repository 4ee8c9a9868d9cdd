#pragma once

#include <QString>
#include <optional>

#include "arithmetic_settings.h"
#include "generation_report.h"
#include "pattern_matcher.h"
#include "question_list.h"

namespace sumwick {

// Fills `list` with settings.questionCount random questions whose answers are whole numbers from
// 0 to settings.maxAnswer, kept or turned down by the options (repeats, carrying and borrowing,
// the blank). Settings refused before generating leave the list untouched: those that can never
// be met, and those whose questions, counted where that is quick, are too few. Otherwise the list
// is cleared first. A run that stalls counts the possible questions if it can, and is refused with
// an empty list when they are too few; a run that stops otherwise holds the questions it found.
GenerationReport GenerateArithmeticQuestions(const ArithmeticSettings& settings,
                                             const GenerationOptions& options, QuestionList& list);

// How many different printed questions the settings and options allow, found by trying every
// candidate; nothing when there are more than `limit` candidates to try.
std::optional<int> CountDistinctQuestions(const ArithmeticSettings& settings,
                                          const GenerationOptions& options, double limit);

// Moves every subtracted term, whole with its "×" and "÷" factors, to the end in its order, so
// that the running total of an addition-and-subtraction question never drops below zero when its
// answer is not negative: 5-8+7-2 becomes 5+7-8-2. The value of the expression does not change.
QString MoveSubtractionsLast(const QString& expression, PatternMatcher& matcher);
QString MoveSubtractionsLast(const QString& expression);

// The printed form: "*" as "×", "/" as "÷", and a negative number after an operator in
// parentheses: 5--3 becomes 5-(-3).
QString ToDisplayForm(QStringView expression);

}  // namespace sumwick
