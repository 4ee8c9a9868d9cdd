#pragma once

#include <QString>

// The shape of a two-step question "a○b○c": its operators and its brackets, shared by the
// rules that work such questions step by step (whole numbers and fractions).
namespace sumwick::rules {

enum class Bracket { None, Left, Right };  // "(a+b)×c", "a-(b+c)"

// The operators in reading order ("+-*/") and where the brackets are.
struct TwoStepShape {
  char first, second;
  Bracket bracket = Bracket::None;
};

inline bool SecondLevel(char op) { return op == '*' || op == '/'; }

// Whether the first step joins the first two numbers (else the last two).
inline bool LeftPairFirst(const TwoStepShape& s) {
  if (s.bracket != Bracket::None) return s.bracket == Bracket::Left;
  return !(SecondLevel(s.second) && !SecondLevel(s.first));
}

// The question's text from its numbers' and operators' texts, with its brackets.
inline QString TwoStepText(const TwoStepShape& s, const QString& a, const QString& op1,
                           const QString& b, const QString& op2, const QString& c) {
  switch (s.bracket) {
    case Bracket::Left:
      return u'(' + a + op1 + b + u')' + op2 + c;
    case Bracket::Right:
      return a + op1 + u'(' + b + op2 + c + u')';
    case Bracket::None:
      break;
  }
  return a + op1 + b + op2 + c;
}

}  // namespace sumwick::rules
