#pragma once

#include <optional>
#include <span>

#include "generation_report.h"
#include "question_list.h"
#include "random_source.h"

namespace sumwick {

// What a type's rule draws one question with.
struct RuleDraw {
  RandomSource& random;
  // Whether this question is one of the half of a sheet that the type plans apart (for the types
  // whose sheets mix two sorts half and half): the ones that carry or borrow, or the comparisons
  // with an expression.
  bool regroup = false;
  // The values of the type's own choices (the positions of their items), in the catalogue's order.
  std::span<const int> choices;
};

// A type's rule: draws one candidate question uniformly from the type's number ranges and keeps
// it when it obeys the rule; nothing when it does not (the caller draws again). Rejecting the
// others leaves every allowed question equally likely.
using QuestionRule = std::optional<QuestionRecord> (*)(RuleDraw& draw);

// The rules of the grade lists' types.
namespace rules {
// 学龄前
std::optional<QuestionRecord> CountDots(RuleDraw& draw);         // 数一数
std::optional<QuestionRecord> NeighbourNumbers(RuleDraw& draw);  // 相邻数
std::optional<QuestionRecord> CompareWithinTen(RuleDraw& draw);  // 比大小
std::optional<QuestionRecord> WithinFive(RuleDraw& draw);        // 5以内加减
// 一年级、二年级
std::optional<QuestionRecord> TwoDigitAddition(RuleDraw& draw);        // 两位数加两位数（不进位）
std::optional<QuestionRecord> TwoDigitAdditionCarry(RuleDraw& draw);   // 两位数加两位数（进位）
std::optional<QuestionRecord> TwoDigitSubtraction(RuleDraw& draw);     // 两位数减两位数（不退位）
std::optional<QuestionRecord> TwoDigitSubtractionBorrow(RuleDraw& draw);  // （退位）
std::optional<QuestionRecord> ThreeAdditions(RuleDraw& draw);          // 连加
std::optional<QuestionRecord> ThreeSubtractions(RuleDraw& draw);       // 连减
std::optional<QuestionRecord> AdditionThenSubtraction(RuleDraw& draw);  // 加减混合
std::optional<QuestionRecord> HalfRegrouping(RuleDraw& draw);          // 加减法竖式
std::optional<QuestionRecord> MixedWithinTen(RuleDraw& draw);          // 10以内加减混合
std::optional<QuestionRecord> TeenPlusMinusOnes(RuleDraw& draw);       // 十几加几、十几减几
std::optional<QuestionRecord> AdditionCarryWithin20(RuleDraw& draw);   // 20以内进位加法
std::optional<QuestionRecord> SubtractionBorrowWithin20(RuleDraw& draw);  // 20以内退位减法
std::optional<QuestionRecord> TensPlusMinusTens(RuleDraw& draw);       // 整十数加减
std::optional<QuestionRecord> TwoDigitPlusMinusOnesOrTens(RuleDraw& draw);  // 两位数加减一位数和整十数
std::optional<QuestionRecord> CompareWithinHundred(RuleDraw& draw);    // 比大小（100以内）
std::optional<QuestionRecord> TimesTable(RuleDraw& draw);              // 表内乘法
std::optional<QuestionRecord> MultiplyThenAddOrSubtract(RuleDraw& draw);  // 乘加、乘减
std::optional<QuestionRecord> DivisionInTables(RuleDraw& draw);        // 表内除法
std::optional<QuestionRecord> DivisionWithRemainder(RuleDraw& draw);   // 有余数的除法
std::optional<QuestionRecord> TwoStepMixed(RuleDraw& draw);            // 混合运算
std::optional<QuestionRecord> HundredsPlusMinusHundreds(RuleDraw& draw);  // 整百、整千数加减
// 三年级
std::optional<QuestionRecord> TwoDigitPlusMinusTwoDigit(RuleDraw& draw);  // 两位数加减两位数（口算）
std::optional<QuestionRecord> HundredsAndTensPlusMinus(RuleDraw& draw);   // 几百几十加减几百几十
std::optional<QuestionRecord> ThreeDigitPlusMinusThreeDigit(RuleDraw& draw);  // 三位数加减三位数
std::optional<QuestionRecord> MultiplyByOneDigit(RuleDraw& draw);  // 多位数乘一位数（口算）
std::optional<QuestionRecord> MultiplyByOneDigitInColumns(RuleDraw& draw);  // 多位数乘一位数（竖式）
std::optional<QuestionRecord> DivideByOneDigit(RuleDraw& draw);    // 除数是一位数的除法（口算）
std::optional<QuestionRecord> DivideByOneDigitInColumns(RuleDraw& draw);  // 除数是一位数的除法（竖式）
std::optional<QuestionRecord> TwoDigitTimesTens(RuleDraw& draw);  // 两位数乘两位数（口算）
std::optional<QuestionRecord> TwoDigitTimesTwoDigitInColumns(RuleDraw& draw);  // 两位数乘两位数（竖式）
// 四年级
std::optional<QuestionRecord> MentalMultiplication(RuleDraw& draw);  // 口算乘法
std::optional<QuestionRecord> ThreeDigitTimesTwoDigitInColumns(RuleDraw& draw);  // 三位数乘两位数（竖式）
std::optional<QuestionRecord> DivisionByTens(RuleDraw& draw);        // 口算除法
std::optional<QuestionRecord> DivideByTwoDigitsInColumns(RuleDraw& draw);  // 除数是两位数的除法（竖式）
std::optional<QuestionRecord> ThreeStepMixed(RuleDraw& draw);       // 四则运算
std::optional<QuestionRecord> SmartCalculation(RuleDraw& draw);     // 简便计算
// 五年级、六年级
std::optional<QuestionRecord> SimpleEquation(RuleDraw& draw);  // 解简易方程
std::optional<QuestionRecord> Ratio(RuleDraw& draw);           // 比
std::optional<QuestionRecord> Percent(RuleDraw& draw);         // 百分数
std::optional<QuestionRecord> Proportion(RuleDraw& draw);      // 解比例
// Decimals (三年级 to 五年级)
std::optional<QuestionRecord> OnePlaceDecimalsPlusMinus(RuleDraw& draw);  // 一位小数加减
std::optional<QuestionRecord> DecimalsOfDifferentPlacesPlusMinus(RuleDraw& draw);  // 小数加减
std::optional<QuestionRecord> DecimalPointShift(RuleDraw& draw);   // 小数点移动
std::optional<QuestionRecord> DecimalTimesMental(RuleDraw& draw);  // 小数乘法（口算）
std::optional<QuestionRecord> DecimalTimesInColumns(RuleDraw& draw);  // 小数乘法（竖式）
std::optional<QuestionRecord> DecimalLongDivision(RuleDraw& draw);  // 小数除法（竖式）
// 分数
std::optional<QuestionRecord> SameDenominatorFractions(RuleDraw& draw);  // 同分母分数加减
std::optional<QuestionRecord> ReduceFraction(RuleDraw& draw);            // 约分
std::optional<QuestionRecord> CommonDenominator(RuleDraw& draw);         // 通分
std::optional<QuestionRecord> AddSubtractFractions(RuleDraw& draw);      // 分数加减
std::optional<QuestionRecord> MultiplyFractions(RuleDraw& draw);         // 分数乘法
std::optional<QuestionRecord> DivideFractions(RuleDraw& draw);           // 分数除法
std::optional<QuestionRecord> MixedFractionSteps(RuleDraw& draw);        // 分数四则混合运算
}  // namespace rules

// How a sheet of a type plans which of its questions carry or borrow.
enum class RegroupPlan {
  None,  // the rule alone decides
  Half,  // half of them (rounded down), at random places, are of the planned sort (they carry or
         // borrow, or compare an expression); the rest are not
};

// Fills `list` with `count` questions of `rule`. With options.unique no two questions print
// alike; the other options' seed, effort limit and progress act as for the four-operations
// generator. The list is cleared first; unless the run completes it holds the questions found
// before it stopped (a count beyond what the type can give uniquely gives up with a message that
// says how many there are, as soon as the draws only repeat the questions found).
GenerationReport GenerateRuleQuestions(QuestionRule rule, RegroupPlan plan, int count,
                                       std::span<const int> choices,
                                       const GenerationOptions& options, QuestionList& list);

}  // namespace sumwick
