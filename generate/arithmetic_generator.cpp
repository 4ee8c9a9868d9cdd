#include "arithmetic_generator.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>

#include "distinct_questions.h"
#include "effort_watch.h"
#include "expression_evaluator.h"
#include "random_source.h"
#include "script_number.h"

namespace sumwick {
namespace {

// A subtracted term: a binary "-" (it follows a digit) and the whole product or quotient after it.
const QString kSubtractedTerm = QStringLiteral(R"((?<=\d)-(?:-?\d+)(?:[*/]-?\d+)*)");

constexpr int kMaxOperands = 9;

// Writes the question's numbers and drawn operators into `out`; returns its length.
int BuildExpression(const int* numbers, int count, const QString& operators, RandomSource& random,
                    char16_t* out) {
  int length = 0;
  for (int i = 0; i < count; ++i) {
    if (i > 0) {
      const int k = random.RandomInRange(1, static_cast<int>(operators.size()));
      out[length++] = operators[k - 1].unicode();
    }
    char digits[16];
    const int n = FormatScriptNumber(numbers[i], digits);
    for (int d = 0; d < n; ++d) out[length++] = static_cast<char16_t>(digits[d]);
  }
  return length;
}

bool IsAccepted(const Evaluation& evaluation, int maxAnswer) {
  const double v = evaluation.value;
  return evaluation.valid && std::isfinite(v) && v == std::floor(v) && v >= 0 && v <= maxAnswer;
}

// Accepted answers are whole numbers from 0 to the largest answer, an int.
QuestionRecord MakeRecord(QString expression, double value, const QString& result) {
  QuestionRecord record;
  record.prompt = ToDisplayForm(expression) + u'=';
  record.answer = result;
  record.parts = ExpressionParts(expression, -1, static_cast<qint64>(value));
  record.expression = std::move(expression);
  return record;
}

// An accepted candidate as it will be printed (its subtractions moved last when asked), or an
// empty text when the carry rule turns it down. The rule judges the question as printed.
QString FinalExpression(QStringView expression, const GenerationOptions& options,
                        PatternMatcher& matcher) {
  QString accepted = expression.toString();
  if (options.subtractionsLast) accepted = MoveSubtractionsLast(accepted, matcher);
  if (!MeetsCarryRule(accepted, options.carry)) return {};
  return accepted;
}

// The question in the form "填空" asks for; false when it asks for a missing number and no number
// of this question can be the one blank.
bool MakeQuestion(QString expression, double value, MissingPart missing, RandomSource& random,
                  QuestionRecord& out) {
  const QString result = FormatScriptNumber(value);
  if (missing == MissingPart::Result) {
    out = MakeRecord(std::move(expression), value, result);
    return true;
  }
  const bool blank = missing == MissingPart::Number || random.RandomInRange(0, 1) == 1;
  const std::vector<int> blankable = blank ? BlankableNumbers(expression) : std::vector<int>{};
  if (blankable.empty()) {
    if (missing == MissingPart::Number) return false;
    out = MakeRecord(std::move(expression), value, result);
    return true;
  }
  const int index = blankable[static_cast<size_t>(
      random.RandomInRange(0, static_cast<int>(blankable.size()) - 1))];
  out = MakeMissingNumberRecord(expression, result, index);
  return true;
}

// How many different number-and-operator candidates the settings draw from (a double, as it
// may be astronomically large).
double CandidateCount(const ArithmeticSettings& s) {
  const double values = double{1} * s.maxValue - s.minValue + 1;
  double count = 1;
  for (int i = 0; i < s.operandCount; ++i) count *= values - i;
  for (int i = 1; i < s.operandCount; ++i) count *= static_cast<double>(s.operators.size());
  return count;
}

// Every candidate, in turn: each sequence of different numbers with each choice of operators.
class CandidateWalk {
 public:
  CandidateWalk(const ArithmeticSettings& settings, std::function<void(QStringView)> visit)
      : s_(settings), visit_(std::move(visit)) {}

  void Run() { Place(0, 0); }

 private:
  void Place(int index, int length) {
    if (index == s_.operandCount) {
      visit_(QStringView(text_, length));
      return;
    }
    for (std::int64_t n = s_.minValue; n <= s_.maxValue; ++n) {
      const int number = static_cast<int>(n);
      if (std::find(numbers_, numbers_ + index, number) != numbers_ + index) continue;
      numbers_[index] = number;
      for (qsizetype op = 0; op < (index == 0 ? 1 : s_.operators.size()); ++op) {
        int end = length;
        if (index > 0) text_[end++] = s_.operators[op].unicode();
        char digits[16];
        const int n = FormatScriptNumber(number, digits);
        for (int d = 0; d < n; ++d) text_[end++] = static_cast<char16_t>(digits[d]);
        Place(index + 1, end);
      }
    }
  }

  const ArithmeticSettings& s_;
  std::function<void(QStringView)> visit_;
  int numbers_[kMaxOperands] = {};
  char16_t text_[kMaxOperands * 12] = {};
};

// Settings of no more candidates than this are counted before generating; it takes well under
// a millisecond.
constexpr double kCountBeforeGenerating = 4096;
// Settings of up to this many candidates are counted once a run stalls (about 2 µs each).
constexpr double kCountWhenStalled = 100000;
// Attempts in a row without a new question after which a run counts as stalled.
constexpr std::int64_t kStallAttempts = 20000;

// Why a run with `possible` different questions cannot give `wanted`; empty when it can.
QString ShortOfQuestions(int possible, int wanted, bool unique) {
  if (possible == 0) {
    return QStringLiteral(
        "按这些设置一道题也出不了，请放宽答案范围、数值范围、运算种类或进位退位的要求后再试。");
  }
  if (unique && possible < wanted) {
    return QStringLiteral(
               "按这些设置只能出 %1 道不同的题，不够 %2 道。"
               "请减少出题数量、放宽设置，或取消“不出重复题”后再试。")
        .arg(possible)
        .arg(wanted);
  }
  return {};
}

}  // namespace

std::optional<int> CountDistinctQuestions(const ArithmeticSettings& settings,
                                          const GenerationOptions& options, double limit) {
  if (!CheckArithmeticSettings(settings)) return 0;
  if (CandidateCount(settings) > limit) return std::nullopt;
  ExpressionEvaluator evaluator;
  PatternMatcher matcher;
  DistinctQuestions distinct;
  CandidateWalk walk(settings, [&](QStringView candidate) {
    const Evaluation evaluation = evaluator.Evaluate(candidate);
    if (!IsAccepted(evaluation, settings.maxAnswer)) return;
    const QString expression = FinalExpression(candidate, options, matcher);
    if (expression.isEmpty()) return;
    const QString result = FormatScriptNumber(evaluation.value);
    if (options.missing != MissingPart::Number) distinct.Admit(ToDisplayForm(expression) + u'=');
    if (options.missing == MissingPart::Result) return;
    for (int index : BlankableNumbers(expression)) {
      distinct.Admit(MissingNumberPrompt(expression, result, index));
    }
  });
  walk.Run();
  return distinct.Size();
}

GenerationReport GenerateArithmeticQuestions(const ArithmeticSettings& settings,
                                             const GenerationOptions& options, QuestionList& list) {
  GenerationReport report;
  report.seed = options.seed;
  report.wanted = settings.questionCount;
  report.message = CheckArithmeticSettings(settings).error();
  const double candidates = report.message.isEmpty() ? CandidateCount(settings) : 0;
  if (report.message.isEmpty() && candidates <= kCountBeforeGenerating) {
    const int possible = CountDistinctQuestions(settings, options, kCountBeforeGenerating).value();
    report.message = ShortOfQuestions(possible, settings.questionCount, options.unique);
  }
  if (!report.message.isEmpty()) {
    report.status = GenerationStatus::Refused;
    return report;
  }

  list.Clear();
  list.Reserve(settings.questionCount);
  RandomSource random(options.seed);
  ExpressionEvaluator evaluator;
  PatternMatcher matcher;
  DistinctQuestions distinct;
  if (options.unique) distinct.Reserve(settings.questionCount);
  bool counted = candidates <= kCountBeforeGenerating;
  std::int64_t lastFound = 0;  // the attempt that found the latest question

  EffortWatch effort(options);

  int numbers[kMaxOperands];
  char16_t text[kMaxOperands * 12];
  QuestionRecord question;
  while (report.found < settings.questionCount) {
    ++report.attempts;
    random.DrawDistinct(settings.operandCount, settings.minValue, settings.maxValue, numbers);
    const int length =
        BuildExpression(numbers, settings.operandCount, settings.operators, random, text);
    const QStringView candidate(text, length);
    const Evaluation evaluation = evaluator.Evaluate(candidate);
    if (IsAccepted(evaluation, settings.maxAnswer)) {
      QString expression = FinalExpression(candidate, options, matcher);
      if (!expression.isEmpty() &&
          MakeQuestion(std::move(expression), evaluation.value, options.missing, random,
                       question) &&
          (!options.unique || distinct.Admit(question))) {
        list.Append(std::move(question));
        ++report.found;
        lastFound = report.attempts;
      }
    }

    if (!counted && report.attempts - lastFound >= kStallAttempts &&
        candidates <= kCountWhenStalled) {
      counted = true;
      const int possible = CountDistinctQuestions(settings, options, kCountWhenStalled).value();
      report.message = ShortOfQuestions(possible, settings.questionCount, options.unique);
      if (!report.message.isEmpty()) {
        list.Clear();
        report.status = GenerationStatus::Refused;
        return report;
      }
    }

    if (effort.ShouldStop(report)) {
      if (report.status == GenerationStatus::GaveUp)
        report.message =
            QStringLiteral(
                "这些设置很难出到题：尝试了 %1 次，只找到 %2 道符合条件的%3题目（需要 %4 道）。"
                "请放宽答案范围、数值范围或运算种类后再试。")
                .arg(report.attempts)
                .arg(report.found)
                .arg(options.unique ? QStringLiteral("不同") : QString())
                .arg(report.wanted);
      return report;
    }
  }
  return report;
}

QString MoveSubtractionsLast(const QString& expression, PatternMatcher& matcher) {
  matcher.Execute(kSubtractedTerm, expression);
  const int count = matcher.Count();
  QString rest = matcher.Replace(QString());
  for (int k = 1; k <= count; ++k) rest += matcher.MatchText(k);
  return rest;
}

QString MoveSubtractionsLast(const QString& expression) {
  PatternMatcher matcher;
  return MoveSubtractionsLast(expression, matcher);
}

QString ToDisplayForm(QStringView expression) {
  QString display;
  display.reserve(expression.size() + 4);
  bool afterOperator = false;
  bool inNegativeNumber = false;
  for (const QChar c : expression) {
    const bool digit = c.isDigit();
    if (inNegativeNumber && !digit) {
      display += u')';
      inNegativeNumber = false;
    }
    if (c == u'-' && afterOperator) {
      display += QStringLiteral("(-");
      inNegativeNumber = true;
      afterOperator = false;
      continue;
    }
    if (c == u'*') {
      display += u'×';
    } else if (c == u'/') {
      display += u'÷';
    } else {
      display += c;
    }
    afterOperator = !digit;
  }
  if (inNegativeNumber) display += u')';
  return display;
}

}  // namespace sumwick
