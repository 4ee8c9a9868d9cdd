#include "carry_borrow.h"

#include <cmath>
#include <vector>

#include "expression_evaluator.h"

namespace sumwick {
namespace {

// Whole numbers a double holds exactly: 0 to 2^53.
constexpr double kLargestExactWhole = 9007199254740992.0;

bool IsExactWhole(double value) {
  return value >= 0 && value <= kLargestExactWhole && value == std::floor(value);
}

}  // namespace

bool AdditionCarries(std::uint64_t a, std::uint64_t b) {
  // Until the first carry no column receives one, so the first column that carries is the first
  // whose own two digits reach 10.
  for (; a != 0 || b != 0; a /= 10, b /= 10) {
    if (a % 10 + b % 10 >= 10) return true;
  }
  return false;
}

bool SubtractionBorrows(std::uint64_t a, std::uint64_t b) {
  // Likewise, the first column that borrows is the first whose own top digit is the smaller.
  for (; b != 0; a /= 10, b /= 10) {
    if (a % 10 < b % 10) return true;
  }
  return false;
}

CarrySteps ClassifyCarrySteps(QStringView expression) {
  CarrySteps result;
  std::vector<AdditiveTerm> terms;
  if (!SplitIntoTerms(expression, terms) || terms.empty()) {
    result.wholeNumbers = false;
    return result;
  }
  double total = terms.front().value;
  if (!IsExactWhole(total)) result.wholeNumbers = false;
  for (size_t i = 1; i < terms.size(); ++i) {
    const AdditiveTerm& term = terms[i];
    const bool add = term.sign == u'+';
    const double next = add ? total + term.value : total - term.value;
    ++result.steps;
    if (!IsExactWhole(total) || !IsExactWhole(term.value) || !IsExactWhole(next)) {
      result.wholeNumbers = false;
    } else {
      const auto a = static_cast<std::uint64_t>(total);
      const auto b = static_cast<std::uint64_t>(term.value);
      if (add ? AdditionCarries(a, b) : SubtractionBorrows(a, b)) ++result.carrying;
    }
    total = next;
  }
  return result;
}

bool MeetsCarryRule(const CarrySteps& steps, CarryRule rule) {
  if (rule == CarryRule::Any) return true;
  if (!steps.wholeNumbers) return false;
  switch (rule) {
    case CarryRule::None:
      return steps.carrying == 0;
    case CarryRule::Some:
      return steps.carrying > 0;
    case CarryRule::Every:
      return steps.steps > 0 && steps.carrying == steps.steps;
    case CarryRule::Any:
      break;
  }
  return true;
}

bool MeetsCarryRule(QStringView expression, CarryRule rule) {
  return rule == CarryRule::Any || MeetsCarryRule(ClassifyCarrySteps(expression), rule);
}

}  // namespace sumwick
