#pragma once

#include <QString>

#include "outcome.h"

namespace sumwick {

// The most questions one worksheet may hold. The windows offer at most 100; ten thousand is a
// hundred of those lists, a PDF of a few hundred pages that is made in about a second. Every
// request is held to it before any memory is reserved for the questions: a count near 2^31 would
// otherwise exhaust memory, or run for hours.
inline constexpr int kMaxQuestionCount = 10000;

// What one four-operations generation run needs. The main window reads it from its controls,
// the command-line tool from its flags.
struct ArithmeticSettings {
  int operandCount = 4;
  QString operators = QStringLiteral("+-");  // a subset of "+-*/", always in that order
  int minValue = 5;
  int maxValue = 20;
  int maxAnswer = 1000;
  int questionCount = 100;
};

// The settings as the main window's controls hold them.
struct ArithmeticSettingsTexts {
  QString operandCount;
  bool add = false;
  bool subtract = false;
  bool multiply = false;
  bool divide = false;
  QString minValue;
  QString maxValue;
  QString maxAnswer;
  QString questionCount;
};

// Reads the numbers by the integer reading rule; a number too large for 32 bits is refused,
// naming the first field that holds one.
Outcome<ArithmeticSettings> ReadArithmeticSettings(const ArithmeticSettingsTexts& texts);

// The operator list for the chosen operators, in the fixed order "+", "-", "*", "/".
QString OperatorList(bool add, bool subtract, bool multiply, bool divide);

// Refuses, in words for the user, settings with which generation could never finish.
Outcome<void> CheckArithmeticSettings(const ArithmeticSettings& settings);
Outcome<void> CheckQuestionsPerColumn(int questionsPerColumn);
// Refuses a number of questions below 1 or above kMaxQuestionCount.
Outcome<void> CheckQuestionCount(int questionCount);

// Refuses a number-split worksheet with this range and count when it cannot be made.
Outcome<void> CheckSplitSettings(int range, int questionCount);

}  // namespace sumwick
