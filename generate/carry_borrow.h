#pragma once

#include <QStringView>
#include <cstdint>

namespace sumwick {

// The choice "进位退位": which questions a worksheet keeps by their carrying and borrowing.
enum class CarryRule {
  Any,    // "不限": every question
  None,   // "不进位不退位": no step carries or borrows
  Some,   // "有进位或退位": at least one step carries or borrows
  Every,  // "每步都进位退位": the question has steps, and every one carries or borrows
};

// Column by column (ones, tens, …): true when some column's digits add up to 10 or more.
bool AdditionCarries(std::uint64_t a, std::uint64_t b);
// Column by column: true when some column of `a` holds a smaller digit than the same column of
// `b`, so that it has to borrow. Requires a >= b.
bool SubtractionBorrows(std::uint64_t a, std::uint64_t b);

// The "+" and "-" steps of a question's evaluation, left to right, each on the running total and
// the next term (products and quotients computed first): 12+7*3-5 has the steps 12+21 and 33-5.
struct CarrySteps {
  // Every step is on whole numbers from 0 up (exact in a double) and has such a result: no
  // fraction and no negative running total. A question that cannot be evaluated is not.
  bool wholeNumbers = true;
  int steps = 0;
  int carrying = 0;  // steps that carry or borrow
};

CarrySteps ClassifyCarrySteps(QStringView expression);

// Whether a question with these steps is kept under `rule`. Under every rule but Any, a question
// with a step on numbers that are not whole and at least 0 is never kept.
bool MeetsCarryRule(const CarrySteps& steps, CarryRule rule);
bool MeetsCarryRule(QStringView expression, CarryRule rule);

}  // namespace sumwick
