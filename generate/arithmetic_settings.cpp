/*
 * Turns the four-operations page's texts into numbers and checks them, with each failure given as
 * a message that names the box by its caption. Each field is read with ReadInteger.
 * ReadArithmeticSettings only refuses numbers too large for 32 bits, and CheckArithmeticSettings
 * then applies the range and combined rules, so a caller reads first and checks after.
 */
#include "arithmetic_settings.h"

#include <cstdint>
#include <limits>

#include "integer_reading.h"

namespace sumwick {

namespace {

constexpr int kIntMin = std::numeric_limits<int>::min();
constexpr int kIntMax = std::numeric_limits<int>::max();

// Why `reading` does not fit `box`, naming the box as the window shows it; empty when it fits.
QString OutOfRangeMessage(const IntegerReading& reading, const NumberBox& box) {
  const QString low = QString::number(box.low);
  const QString high = QString::number(box.high);
  const QString value = QString::number(reading.value);
  // Overflow is tested first because the reading's value is then 0, which could otherwise be
  // misreported as too small.
  if (reading.tooLarge) {
    return QStringLiteral("“%1”中的数字超出范围，请输入 %2 到 %3 之间的数。")
        .arg(box.caption, low, high);
  }
  if (reading.value > box.high) {
    return QStringLiteral("“%1”中的数字 %2 太大，请输入 %3 到 %4 之间的数。")
        .arg(box.caption, value, low, high);
  }
  if (reading.value < box.low) {
    // A box without an upper bound of its own is told its lower bound alone.
    if (box.high == kIntMax) {
      return QStringLiteral("“%1”中的数字至少为 %2，现在是 %3。").arg(box.caption, low, value);
    }
    return QStringLiteral("“%1”中的数字 %2 太小，请输入 %3 到 %4 之间的数。")
        .arg(box.caption, value, low, high);
  }
  return {};
}

// Reads one setting; on a number too large for 32 bits it leaves an error naming the box.
int ReadField(const QString& text, const NumberBox& box, QString& error) {
  const IntegerReading reading = ReadInteger(text);
  // Only the first overflow is kept; later fields are still read, with 0 in place of any number
  // that overflowed.
  if (reading.tooLarge && error.isEmpty()) error = OutOfRangeMessage(reading, box);
  return reading.value;
}

}  // namespace

QString OperatorList(bool add, bool subtract, bool multiply, bool divide) {
  QString operators;
  if (add) operators += u'+';
  if (subtract) operators += u'-';
  if (multiply) operators += u'*';
  if (divide) operators += u'/';
  return operators;
}

Outcome<int> ReadNumberBox(QStringView text, const NumberBox& box) {
  const IntegerReading reading = ReadInteger(text);
  // Unlike ReadField, this checks both bounds, so "0" in the question count box (1 to
  // kMaxQuestionCount) fails here.
  if (QString message = OutOfRangeMessage(reading, box); !message.isEmpty()) return Failure{message};
  return reading.value;
}

NumberBox QuestionCountBox() { return {QStringLiteral("出题数量"), 1, kMaxQuestionCount}; }
NumberBox QuestionsPerColumnBox() { return {QStringLiteral("每列显示"), 1, kMaxQuestionCount}; }

Outcome<ArithmeticSettings> ReadArithmeticSettings(const ArithmeticSettingsTexts& texts) {
  ArithmeticSettings s;
  QString error;
  // The boxes as the page "四则运算" captions them: the operand count stands before "元运算", the
  // two bounds after "数字范围" and "到".
  s.operandCount = ReadField(texts.operandCount, {QStringLiteral("元运算"), 1, 9}, error);
  s.operators = OperatorList(texts.add, texts.subtract, texts.multiply, texts.divide);
  s.minValue = ReadField(texts.minValue, {QStringLiteral("数字范围"), kIntMin, kIntMax}, error);
  s.maxValue = ReadField(texts.maxValue, {QStringLiteral("数字范围 … 到"), kIntMin, kIntMax}, error);
  // Answers are whole numbers from 0.
  s.maxAnswer = ReadField(texts.maxAnswer, {QStringLiteral("答案范围"), 0, kIntMax}, error);
  s.questionCount = ReadField(texts.questionCount, QuestionCountBox(), error);
  if (!error.isEmpty()) return Failure{error};
  return s;
}

Outcome<void> CheckArithmeticSettings(const ArithmeticSettings& s) {
  if (s.operators.isEmpty())
    return Failure{QStringLiteral("请至少选择一种运算（加、减、乘、除）。")};
  if (s.operandCount < 1 || s.operandCount > 9) {
    return Failure{
        QStringLiteral("“元运算”（每题的数字个数）必须在 1 到 9 之间，现在是 %1。")
            .arg(s.operandCount)};
  }
  if (s.minValue > s.maxValue) {
    return Failure{QStringLiteral("“数字范围”从 %1 到 %2：前一个数大于后一个数，请重新设置数字范围。")
                       .arg(s.minValue)
                       .arg(s.maxValue)};
  }
  // Computed in 64 bits because the full int range gives 2^32 values, which would overflow an int.
  // For example, 3 to 4 gives 2 values, so three operands are refused.
  const std::int64_t distinctValues = std::int64_t{s.maxValue} - s.minValue + 1;
  if (distinctValues < s.operandCount) {
    return Failure{QStringLiteral("%1 到 %2 之间只有 %3 个不同的数，不够每题 %4 个不同的数，"
                                  "请扩大数字范围或减少“元运算”的数字个数。")
                       .arg(s.minValue)
                       .arg(s.maxValue)
                       .arg(distinctValues)
                       .arg(s.operandCount)};
  }
  if (s.maxAnswer < 0) {
    return Failure{
        QStringLiteral("“答案范围” %1 小于 0，没有题目的答案能在这个范围内。").arg(s.maxAnswer)};
  }
  // The checks run in order and the first failure is returned, so a missing operator is reported
  // before a bad question count.
  return CheckQuestionCount(s.questionCount);
}

Outcome<void> CheckQuestionCount(int questionCount) {
  if (questionCount < 1) {
    return Failure{QStringLiteral("出题数量至少为 1，现在是 %1。").arg(questionCount)};
  }
  if (questionCount > kMaxQuestionCount) {
    return Failure{QStringLiteral("出题数量最多为 %1，现在是 %2。请减少出题数量。")
                       .arg(kMaxQuestionCount)
                       .arg(questionCount)};
  }
  return {};
}

Outcome<void> CheckQuestionsPerColumn(int questionsPerColumn) {
  if (questionsPerColumn < 1) {
    return Failure{QStringLiteral("每列显示题目数量至少为 1，现在是 %1。").arg(questionsPerColumn)};
  }
  return {};
}

Outcome<void> CheckSplitSettings(int range, int questionCount) {
  // A range of 2 is the least that can be split into two numbers of at least 1 (1+1); the question
  // count is checked only after that.
  if (range < 2) {
    return Failure{
        QStringLiteral("分成范围至少为 2（要分成两个不小于 1 的数），现在是 %1。").arg(range)};
  }
  return CheckQuestionCount(questionCount);
}

}  // namespace sumwick
