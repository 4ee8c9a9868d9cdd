// The rule of two-step mixed operations, worked step by step (递等式).
#include <array>
#include <optional>

#include "rule_records.h"
#include "two_step_shape.h"

namespace sumwick::rules {
namespace {

using Shape = TwoStepShape;
using enum Bracket;
constexpr Shape kSameLevel[] = {{'+', '-'}, {'-', '+'}, {'*', '/'}, {'/', '*'}};
constexpr Shape kTwoLevels[] = {{'*', '+'}, {'*', '-'}, {'/', '+'}, {'/', '-'},
                                {'+', '*'}, {'-', '*'}, {'+', '/'}, {'-', '/'}};
// Only brackets that change the order of the steps.
constexpr Shape kBrackets[] = {{'-', '+', Right}, {'-', '-', Right}, {'*', '+', Right},
                               {'*', '-', Right}, {'/', '+', Right}, {'/', '-', Right},
                               {'+', '*', Left},  {'-', '*', Left},  {'+', '/', Left},
                               {'-', '/', Left}};

// One step in the textbook's ranges: sums to 100, differences from 0, products and quotients
// within the times tables (divisors 2 to 9); nothing when the step leaves them.
std::optional<int> Step(char op, int x, int y) {
  switch (op) {
    case '+':
      if (x + y <= 100) return x + y;
      break;
    case '-':
      if (x >= y) return x - y;
      break;
    case '*':
      if (x >= 1 && x <= 9 && y >= 1 && y <= 9) return x * y;
      break;
    case '/':
      if (y >= 2 && y <= 9 && x % y == 0 && x / y >= 1 && x / y <= 9) return x / y;
      break;
  }
  return std::nullopt;
}

struct Range {
  int lo, hi;
};
constexpr Range kFactor{2, 9};     // a factor or a divisor as written
constexpr Range kInFactor{1, 9};   // a number in brackets whose result is one
constexpr Range kOther{1, 99};

// Whether an operand on this side (0 left, 1 right) of `op` is a factor or a divisor.
bool Multiplies(char op, int side) { return op == '*' || (op == '/' && side == 1); }
Range Written(char op, int side) { return Multiplies(op, side) ? kFactor : kOther; }

// The range each of the three numbers is drawn from.
std::array<Range, 3> RangesOf(const Shape& s) {
  if (LeftPairFirst(s)) {
    const bool pairMultiplies = s.bracket == Left && Multiplies(s.second, 0);
    return {pairMultiplies ? kInFactor : Written(s.first, 0),
            pairMultiplies ? kInFactor : Written(s.first, 1), Written(s.second, 1)};
  }
  const bool pairMultiplies = s.bracket == Right && Multiplies(s.first, 1);
  return {Written(s.first, 0), pairMultiplies ? kInFactor : Written(s.second, 0),
          pairMultiplies ? kInFactor : Written(s.second, 1)};
}

QString Number(int n) { return QString::number(n); }
QString Op(char op) { return QString(QChar::fromLatin1(op)); }

QuestionRecord Worked(const Shape& s, const std::array<int, 3>& n, int firstResult, int value) {
  const QString a = Number(n[0]), b = Number(n[1]), c = Number(n[2]);
  const QString op1 = Op(s.first), op2 = Op(s.second);
  const QString expression = TwoStepText(s, a, op1, b, op2, c);
  const QString afterFirst =
      LeftPairFirst(s) ? Number(firstResult) + op2 + c : a + op1 + Number(firstResult);
  QuestionRecord record;
  record.expression = expression;
  record.prompt = PrintedExpression(expression) + u'=';
  record.answer = Number(value);
  record.parts.numbers = {n[0], n[1], n[2]};
  record.parts.operators = op1 + op2;
  record.parts.answer = qint64{value};
  record.parts.steps = {PrintedExpression(afterFirst), record.answer};
  return record;
}

// Draws numbers for the shape until they keep every step in range. The shape is not drawn again,
// so that each shape of the form is as likely as the others; each of its questions is as likely
// as the others too.
std::optional<QuestionRecord> DrawNumbers(RandomSource& random, const Shape& s) {
  const std::array<Range, 3> ranges = RangesOf(s);
  for (int attempt = 0; attempt < 2000; ++attempt) {
    std::array<int, 3> n{};
    for (int i = 0; i < 3; ++i) n[i] = random.RandomInRange(ranges[i].lo, ranges[i].hi);
    const bool leftFirst = LeftPairFirst(s);
    const std::optional<int> first =
        leftFirst ? Step(s.first, n[0], n[1]) : Step(s.second, n[1], n[2]);
    if (!first) continue;
    const std::optional<int> value =
        leftFirst ? Step(s.second, *first, n[2]) : Step(s.first, n[0], *first);
    if (value) return Worked(s, n, *first, *value);
  }
  return std::nullopt;
}

}  // namespace

// Two steps, each result a whole number from 0 to 100, of the chosen form: the same level
// (a+b-c, a×b÷c), two levels without brackets (a×b+c, a-b÷c), with brackets (a-(b+c),
// (a-b)×c, (a+b)÷c), or any of them (choice 3).
std::optional<QuestionRecord> TwoStepMixed(RuleDraw& d) {
  static const std::array<std::span<const Shape>, 3> kForms{kSameLevel, kTwoLevels, kBrackets};
  const int form = ChoiceOf(d, 0, 4);
  std::span<const Shape> shapes;
  int pick = 0;
  if (form < 3) {
    shapes = kForms[static_cast<size_t>(form)];
    pick = d.random.RandomInRange(0, static_cast<int>(shapes.size()) - 1);
  } else {
    // Any shape of the three forms, each as likely.
    pick = d.random.RandomInRange(0, static_cast<int>(std::size(kSameLevel) + std::size(kTwoLevels) +
                                                      std::size(kBrackets)) - 1);
    for (const std::span<const Shape> f : kForms) {
      if (pick < static_cast<int>(f.size())) {
        shapes = f;
        break;
      }
      pick -= static_cast<int>(f.size());
    }
  }
  return DrawNumbers(d.random, shapes[static_cast<size_t>(pick)]);
}

}  // namespace sumwick::rules
