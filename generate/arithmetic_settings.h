#pragma once

#include <QString>
#include <QStringView>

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

// A number box of a window as the user sees it: the caption the window shows for it and the
// numbers the program takes there.
struct NumberBox {
  QString caption;
  int low;
  int high;
};

// The box's number by the integer reading rule; refused, naming the box's caption and its range,
// when it is too large for 32 bits or outside the range.
Outcome<int> ReadNumberBox(QStringView text, const NumberBox& box);
// The boxes "出题数量" and "每列显示" of every page that makes a worksheet.
NumberBox QuestionCountBox();
NumberBox QuestionsPerColumnBox();

// Reads the numbers by the integer reading rule; a number too large for 32 bits is refused,
// naming the first box that holds one as the main window shows it, and the numbers that box takes.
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
