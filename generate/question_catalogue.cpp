/*
 * Holds the fixed table of ready-made question types and the lookups over it. Each row ties
 * together a grade, its place in the grade's list, a term, the texts for the list, a preset name,
 * the page kind and a print layout. It also carries an optional generating rule with its regroup
 * plan, and its own drop-down choices built from the item lists above the table.
 * GenerateTypedQuestions pads the caller's choice positions with initial items and passes the
 * row's rule on to GenerateRuleQuestions. LayoutFor lets one choice switch a sheet to vertical
 * printing.
 */
#include "question_catalogue.h"

#include <array>

namespace sumwick {
namespace {

using enum Term;
using enum TypePage;
// ColumnProduct is only a shorter name for VerticalMultiplication. The only kind LayoutFor ever
// switches a sheet to is Vertical.
constexpr WorksheetKind Arithmetic = WorksheetKind::Arithmetic;
constexpr WorksheetKind Vertical = WorksheetKind::Vertical;
constexpr WorksheetKind ColumnProduct = WorksheetKind::VerticalMultiplication;

// Each item list is indexed by the position N of --option KEY=N and of the values span, so
// reordering items changes what every given position means.
constexpr const char* kAddendGroups[] = {"9加几", "8、7、6加几", "5、4、3、2加几", "不限"};
// The last field is the initial item's position in the list: 3 here starts the drop-down at 不限.
constexpr TypeChoice kAddendChoice[] = {{"addend", "加数", kAddendGroups, 3}};
constexpr const char* kSubtrahendGroups[] = {"十几减9", "十几减8、7、6", "十几减5、4、3、2", "不限"};
constexpr TypeChoice kSubtrahendChoice[] = {{"subtrahend", "减数", kSubtrahendGroups, 3}};
constexpr const char* kCountRanges[] = {"5以内", "10以内"};
// Starts at 10以内, position 1. The neighbour choice below starts at its own first item, position 0.
constexpr TypeChoice kCountChoice[] = {{"range", "数的范围", kCountRanges, 1}};
constexpr const char* kNeighbourRanges[] = {"10以内", "20以内"};
constexpr TypeChoice kNeighbourChoice[] = {{"range", "数的范围", kNeighbourRanges, 0}};
constexpr const char* kTables[] = {"2～5的乘法口诀", "2～9的乘法口诀", "1～9的乘法口诀"};
// Initial 1 makes 2～9的乘法口诀 the default rather than the first item.
constexpr TypeChoice kTableChoice[] = {{"table", "乘法口诀", kTables, 1}};
constexpr const char* kDivisors[] = {"2～6", "2～9"};
constexpr TypeChoice kDivisorChoice[] = {{"divisor", "除数", kDivisors, 1}};
constexpr const char* kMixedForms[] = {"同级运算", "两级运算", "带小括号", "不限"};
// Starts at 不限, the fourth item.
constexpr TypeChoice kMixedChoice[] = {{"form", "运算顺序", kMixedForms, 3}};
constexpr const char* kRegroupKinds[] = {"不限", "不进位不退位", "进位退位"};
constexpr TypeChoice kRegroupChoice[] = {{"regroup", "进位退位", kRegroupKinds, 0}};
// Two regroup lists with different items: the mental one starts at its first item 不限, the column
// one at its last item 不限, position 4.
constexpr const char* kColumnRegroupKinds[] = {"不进位不退位", "一次进位退位", "连续进位退位",
                                               "被减数中间有0", "不限"};
constexpr TypeChoice kColumnRegroupChoice[] = {{"regroup", "进位退位", kColumnRegroupKinds, 4}};
// Shared by the one-digit and two-digit long-division choices; both start at 不限, position 2.
constexpr const char* kRemainderKinds[] = {"没有余数", "有余数", "不限"};
constexpr const char* kQuotientZeros[] = {"一般", "商中间有0", "商末尾有0", "不限"};
// The order of the choices here is the order of positions in the values that
// GenerateTypedQuestions and LayoutFor read: remainder first, zero second.
constexpr TypeChoice kOneDigitDivisionChoices[] = {{"remainder", "余数", kRemainderKinds, 2},
                                                   {"zero", "商中的0", kQuotientZeros, 3}};
// Unlike kRemainderKinds, this list has no 不限, so the choice is one of two and starts at 没有余数.
constexpr const char* kRemainderOrNot[] = {"没有余数", "有余数"};
constexpr TypeChoice kRemainderChoice[] = {{"remainder", "余数", kRemainderOrNot, 0}};
constexpr const char* kQuotientDigits[] = {"商是一位数", "商是两位数", "不限"};
constexpr const char* kTrialKinds[] = {"要调商", "不用调商", "不限"};
constexpr const char* kOneDigitFactorZeros[] = {"一般", "中间有0", "末尾有0", "不限"};
// The one-digit multiplication row's zero choice. The three-digit-by-two-digit row uses
// kFactorZeroChoice instead, whose items name the factor.
constexpr TypeChoice kOneDigitFactorZeroChoice[] = {{"zero", "因数中的0", kOneDigitFactorZeros, 3}};
constexpr const char* kMultiplicationCarries[] = {"不进位", "进位", "不限"};
constexpr TypeChoice kMultiplicationCarryChoice[] = {{"carry", "进位", kMultiplicationCarries, 2}};
constexpr const char* kFactorZeros[] = {"一般", "因数中间有0", "因数末尾有0", "不限"};
constexpr TypeChoice kFactorZeroChoice[] = {{"zero", "因数中的0", kFactorZeros, 3}};
// Three choices (quotient digits, remainder, trial quotient), each starting at its last item, 不限.
constexpr TypeChoice kTwoDigitDivisionChoices[] = {{"quotient", "商的位数", kQuotientDigits, 2},
                                                   {"remainder", "余数", kRemainderKinds, 2},
                                                   {"trial", "试商", kTrialKinds, 2}};
constexpr const char* kBracketForms[] = {"不带括号", "小括号", "中括号", "不限"};
// Starts at 不限, position 3, after the three bracket kinds.
constexpr TypeChoice kBracketChoice[] = {{"bracket", "括号", kBracketForms, 3}};
constexpr const char* kLaws[] = {"加法交换律、结合律", "乘法交换律、结合律", "乘法分配律",
                                 "减法的性质", "除法的性质", "不限"};
// Six items; initial 5 is the last, 不限.
constexpr TypeChoice kLawChoice[] = {{"law", "运算定律", kLaws, 5}};
constexpr const char* kEquationSteps[] = {"一步方程", "两步方程", "不限"};
constexpr const char* kEquationNumbers[] = {"整数", "小数", "不限"};
// Equation steps and number kind, both starting at 不限, position 2.
constexpr TypeChoice kEquationChoices[] = {{"steps", "方程", kEquationSteps, 2},
                                           {"numbers", "数", kEquationNumbers, 2}};
constexpr const char* kRatioTasks[] = {"化简比", "求比值"};
constexpr const char* kRatioTerms[] = {"整数", "小数", "分数", "不限"};
// The task starts at 化简比; the terms choice starts at 不限, position 3.
constexpr TypeChoice kRatioChoices[] = {{"task", "题目", kRatioTasks, 0},
                                        {"terms", "比的前项和后项", kRatioTerms, 3}};
constexpr const char* kPercentDirections[] = {"小数化成百分数", "分数化成百分数",
                                              "百分数化成分数", "不限"};
// Three directions plus 不限, which is the initial item.
constexpr TypeChoice kPercentChoice[] = {{"direction", "互化", kPercentDirections, 3}};

constexpr const char* kCalculationForms[] = {"口算", "竖式"};
// The choice that the g3-dec1 and g4-dec2 rows name through verticalChoice 0. Position 1, 竖式,
// makes LayoutFor print their sheets as Vertical instead of Arithmetic. 口算, position 0, is the
// initial item.
constexpr TypeChoice kCalculationFormChoice[] = {{"form", "计算方式", kCalculationForms, 0}};
constexpr const char* kDivisionEnds[] = {"除得尽", "保留两位小数"};
// Two items and no 不限; starts at 除得尽.
constexpr TypeChoice kDivisionEndChoice[] = {{"quotient", "商", kDivisionEnds, 0}};
constexpr const char* kDenominatorKinds[] = {"同分母", "异分母", "不限"};
constexpr const char* kFractionForms[] = {"假分数", "带分数"};
// The denominator kind starts at 不限, position 2; the result form has only two items and starts at
// 假分数, position 0.
constexpr TypeChoice kFractionAddChoices[] = {{"denominators", "分母", kDenominatorKinds, 2},
                                              {"form", "结果", kFractionForms, 0}};

// The catalogue: one row a type. A type that reuses a rule and a layout is one row here.
const std::array kCatalogue{
    // 学龄前
    QuestionTypeRule{0, 1, First, "数一数", "●●●●●●●、●●●●", "pre-count", Output,
                     WorksheetKind::Dots, &rules::CountDots, RegroupPlan::None, kCountChoice},
    QuestionTypeRule{0, 2, First, "相邻数", "(    ),7,(    )", "pre-neighbors", Output, Arithmetic,
                     &rules::NeighbourNumbers, RegroupPlan::None, kNeighbourChoice},
    QuestionTypeRule{0, 3, Second, "比大小", "3○5、7○7、9○6", "pre-compare", Output,
                     WorksheetKind::Compare, &rules::CompareWithinTen},
    QuestionTypeRule{0, 4, Second, "5以内加减", "2+3、5-1", "pre-within5", Output, Arithmetic,
                     &rules::WithinFive},
    // 一年级
    QuestionTypeRule{1, 1, First, "分成题型", "", "split", Split, WorksheetKind::Split},
    QuestionTypeRule{1, 2, First, "10以内加法", "2+5、8+2", "add10", Preset, Arithmetic},
    QuestionTypeRule{1, 3, First, "10以内减法", "10-1、8-3", "sub10", Preset, Arithmetic, nullptr,
                     RegroupPlan::None, {}, "10以内的减法"},
    QuestionTypeRule{1, 4, First, "10以内加减混合", "7+3-5、9-4+2", "mix10", Output, Arithmetic,
                     &rules::MixedWithinTen},
    QuestionTypeRule{1, 5, First, "十几加几、十几减几", "13+4、18-5", "g1-teen", Output, Arithmetic,
                     &rules::TeenPlusMinusOnes},
    QuestionTypeRule{1, 6, First, "20以内进位加法", "9+4、7+5、3+8", "g1-add20", Output, Arithmetic,
                     &rules::AdditionCarryWithin20, RegroupPlan::None, kAddendChoice},
    QuestionTypeRule{1, 7, Second, "20以内退位减法", "15-9、13-6、12-5", "g1-sub20", Output,
                     Arithmetic, &rules::SubtractionBorrowWithin20, RegroupPlan::None,
                     kSubtrahendChoice},
    QuestionTypeRule{1, 8, Second, "整十数加减", "30+40、90-60", "g1-tens", Output, Arithmetic,
                     &rules::TensPlusMinusTens},
    QuestionTypeRule{1, 9, Second, "两位数加减一位数和整十数", "34+5、56-8、42+30", "g1-2d1d",
                     Output, Arithmetic, &rules::TwoDigitPlusMinusOnesOrTens, RegroupPlan::None,
                     kRegroupChoice},
    // Half of a sheet compares an expression with a number.
    QuestionTypeRule{1, 10, Second, "比大小（100以内）", "45○54、30+5○36", "g1-compare", Output,
                     WorksheetKind::Compare, &rules::CompareWithinHundred, RegroupPlan::Half},
    // 二年级
    QuestionTypeRule{2, 1, First, "两位数加两位数（不进位）", "45+54", "add2", Output, Arithmetic,
                     &rules::TwoDigitAddition},
    QuestionTypeRule{2, 2, First, "两位数加两位数（进位）", "57+38", "add2-carry", Output,
                     Arithmetic, &rules::TwoDigitAdditionCarry},
    QuestionTypeRule{2, 3, First, "两位数减两位数（不退位）", "99-87", "sub2", Output, Arithmetic,
                     &rules::TwoDigitSubtraction},
    QuestionTypeRule{2, 4, First, "两位数减两位数（退位）", "95-67", "sub2-borrow", Output,
                     Arithmetic, &rules::TwoDigitSubtractionBorrow},
    QuestionTypeRule{2, 5, First, "连加", "25+36+18", "add3", Output, Arithmetic,
                     &rules::ThreeAdditions},
    QuestionTypeRule{2, 6, First, "连加（竖式）", "25+36+18", "add3-vertical", Output, Vertical,
                     &rules::ThreeAdditions},
    QuestionTypeRule{2, 7, First, "连减", "93-45-26", "sub3", Output, Arithmetic,
                     &rules::ThreeSubtractions},
    QuestionTypeRule{2, 8, First, "加减混合", "68+27-59", "addsub3", Output, Arithmetic,
                     &rules::AdditionThenSubtraction},
    QuestionTypeRule{2, 9, First, "加减法竖式", "57+38、95-67", "addsub-vertical", Output, Vertical,
                     &rules::HalfRegrouping, RegroupPlan::Half},
    QuestionTypeRule{2, 10, First, "表内乘法", "3×4、7×8", "g2-times", Output, Arithmetic,
                     &rules::TimesTable, RegroupPlan::None, kTableChoice},
    QuestionTypeRule{2, 11, First, "乘加、乘减", "3×4+5、6×7-8", "g2-muladd", Output, Arithmetic,
                     &rules::MultiplyThenAddOrSubtract},
    QuestionTypeRule{2, 12, Second, "表内除法", "24÷6、63÷9", "g2-div", Output, Arithmetic,
                     &rules::DivisionInTables, RegroupPlan::None, kDivisorChoice},
    QuestionTypeRule{2, 13, Second, "有余数的除法", "17÷5、30÷4", "g2-divrem", Output, Arithmetic,
                     &rules::DivisionWithRemainder},
    QuestionTypeRule{2, 14, Second, "有余数的除法（竖式）", "38÷7、53÷6", "g2-divrem-vertical",
                     Output, WorksheetKind::LongDivision, &rules::DivisionWithRemainder},
    QuestionTypeRule{2, 15, Second, "混合运算", "45-(12+18)、36÷4×3", "g2-mixed", Output,
                     WorksheetKind::StepByStep, &rules::TwoStepMixed, RegroupPlan::None,
                     kMixedChoice},
    QuestionTypeRule{2, 16, Second, "整百、整千数加减", "300+500、2000-800", "g2-hundreds", Output,
                     Arithmetic, &rules::HundredsPlusMinusHundreds},
    // 三年级
    QuestionTypeRule{3, 1, First, "两位数加减两位数（口算）", "35+47、83-26", "g3-2d", Output,
                     Arithmetic, &rules::TwoDigitPlusMinusTwoDigit, RegroupPlan::None,
                     kRegroupChoice},
    QuestionTypeRule{3, 2, First, "几百几十加减几百几十", "350+270、620-480", "g3-tens", Output,
                     Arithmetic, &rules::HundredsAndTensPlusMinus},
    QuestionTypeRule{3, 3, First, "三位数加减三位数（竖式）", "358+267、403-178", "g3-3d-vertical",
                     Output, Vertical, &rules::ThreeDigitPlusMinusThreeDigit, RegroupPlan::None,
                     kColumnRegroupChoice},
    QuestionTypeRule{3, 4, First, "多位数乘一位数（口算）", "20×3、300×4、12×3", "g3-mul1", Output,
                     Arithmetic, &rules::MultiplyByOneDigit},
    QuestionTypeRule{3, 5, First, "多位数乘一位数（竖式）", "203×4、340×6", "g3-mul1-vertical",
                     Output, ColumnProduct, &rules::MultiplyByOneDigitInColumns,
                     RegroupPlan::None, kOneDigitFactorZeroChoice},
    QuestionTypeRule{3, 6, Second, "除数是一位数的除法（口算）", "60÷3、420÷7、39÷3", "g3-div1",
                     Output, Arithmetic, &rules::DivideByOneDigit},
    QuestionTypeRule{3, 7, Second, "除数是一位数的除法（竖式）", "618÷6、450÷3、87÷4",
                     "g3-div1-vertical", Output, WorksheetKind::LongDivision,
                     &rules::DivideByOneDigitInColumns, RegroupPlan::None,
                     kOneDigitDivisionChoices},
    QuestionTypeRule{3, 8, Second, "两位数乘两位数（口算）", "20×30、14×20", "g3-mul2", Output,
                     Arithmetic, &rules::TwoDigitTimesTens},
    QuestionTypeRule{3, 9, Second, "两位数乘两位数（竖式）", "14×12、47×23", "g3-mul2-vertical",
                     Output, ColumnProduct, &rules::TwoDigitTimesTwoDigitInColumns,
                     RegroupPlan::None, kMultiplicationCarryChoice},
    QuestionTypeRule{3, 10, Second, "一位小数加减", "3.5+2.4、8.2-4.7", "g3-dec1", Output,
                     Arithmetic, &rules::OnePlaceDecimalsPlusMinus, RegroupPlan::None,
                     kCalculationFormChoice, nullptr, 0},
    QuestionTypeRule{3, 11, First, "同分母分数加减", "1/5+2/5、7/8-3/8", "g3-frac", Output,
                     Arithmetic, &rules::SameDenominatorFractions},
    // 四年级
    QuestionTypeRule{4, 1, First, "口算乘法", "15×30、120×4、300×20", "g4-mul", Output,
                     Arithmetic, &rules::MentalMultiplication},
    QuestionTypeRule{4, 2, First, "三位数乘两位数（竖式）", "305×23、150×40", "g4-mul3x2-vertical",
                     Output, ColumnProduct, &rules::ThreeDigitTimesTwoDigitInColumns,
                     RegroupPlan::None, kFactorZeroChoice},
    QuestionTypeRule{4, 3, First, "口算除法", "240÷60、800÷40、83÷20", "g4-div", Output,
                     Arithmetic, &rules::DivisionByTens, RegroupPlan::None, kRemainderChoice},
    QuestionTypeRule{4, 4, First, "除数是两位数的除法（竖式）", "196÷28、936÷36、850÷34",
                     "g4-div2-vertical", Output, WorksheetKind::LongDivision,
                     &rules::DivideByTwoDigitsInColumns, RegroupPlan::None,
                     kTwoDigitDivisionChoices},
    QuestionTypeRule{4, 5, Second, "四则运算", "720÷[(18-9)×8]、36×4-120÷6", "g4-mixed", Output,
                     WorksheetKind::StepByStep, &rules::ThreeStepMixed, RegroupPlan::None,
                     kBracketChoice},
    QuestionTypeRule{4, 6, Second, "简便计算", "25×17×4、99×36+36", "g4-smart", Output,
                     WorksheetKind::StepByStep, &rules::SmartCalculation, RegroupPlan::None,
                     kLawChoice},
    QuestionTypeRule{4, 7, Second, "小数加减", "12.5-3.78、4.06+2.3", "g4-dec2", Output,
                     Arithmetic, &rules::DecimalsOfDifferentPlacesPlusMinus, RegroupPlan::None,
                     kCalculationFormChoice, nullptr, 0},
    QuestionTypeRule{4, 8, Second, "小数点移动", "3.25×100、45.6÷1000", "g4-dec-shift", Output,
                     Arithmetic, &rules::DecimalPointShift},
    // 五年级
    QuestionTypeRule{5, 1, First, "小数乘法（口算）", "0.3×4、0.2×0.4、1.5×20", "g5-decmul",
                     Output, Arithmetic, &rules::DecimalTimesMental},
    QuestionTypeRule{5, 2, First, "小数乘法（竖式）", "1.25×0.4、3.8×2.6", "g5-decmul-vertical",
                     Output, ColumnProduct, &rules::DecimalTimesInColumns},
    QuestionTypeRule{5, 3, First, "小数除法（竖式）", "7.2÷0.24、5.2÷3", "g5-decdiv-vertical",
                     Output, WorksheetKind::LongDivision, &rules::DecimalLongDivision,
                     RegroupPlan::None, kDivisionEndChoice},
    QuestionTypeRule{5, 4, First, "解简易方程", "3x+5=20、x÷4=2.5", "g5-equation", Output,
                     WorksheetKind::StepByStep, &rules::SimpleEquation, RegroupPlan::None,
                     kEquationChoices},
    QuestionTypeRule{5, 5, Second, "约分", "6/8、12/18", "g5-reduce", Output, Arithmetic,
                     &rules::ReduceFraction},
    QuestionTypeRule{5, 6, Second, "通分", "3/4和5/6", "g5-common", Output, Arithmetic,
                     &rules::CommonDenominator},
    QuestionTypeRule{5, 7, Second, "分数加减", "1/4+2/3、5/6-1/2", "g5-fracadd", Output,
                     Arithmetic, &rules::AddSubtractFractions, RegroupPlan::None,
                     kFractionAddChoices},
    // 六年级
    QuestionTypeRule{6, 1, First, "分数乘法", "3/4×8、2/3×9/10", "g6-fracmul", Output, Arithmetic,
                     &rules::MultiplyFractions},
    QuestionTypeRule{6, 2, First, "分数除法", "3/4÷3、2/3÷4/9", "g6-fracdiv", Output, Arithmetic,
                     &rules::DivideFractions},
    QuestionTypeRule{6, 3, First, "分数四则混合运算", "1/2+3/4×2", "g6-fracmixed", Output,
                     WorksheetKind::StepByStep, &rules::MixedFractionSteps},
    QuestionTypeRule{6, 4, First, "比", "12:18、0.6:0.9、3/4:5/6", "g6-ratio", Output, Arithmetic,
                     &rules::Ratio, RegroupPlan::None, kRatioChoices},
    QuestionTypeRule{6, 5, First, "百分数", "0.35=(  )%、45%=(  )", "g6-percent", Output,
                     Arithmetic, &rules::Percent, RegroupPlan::None, kPercentChoice},
    QuestionTypeRule{6, 6, Second, "解比例", "x:10=3:5、4:x=6:15", "g6-proportion", Output,
                     WorksheetKind::StepByStep, &rules::Proportion},
};

}  // namespace

QString TermText(Term term) {
  // Any term other than First reads 下册.
  return term == Term::First ? QStringLiteral("上册") : QStringLiteral("下册");
}

QStringList GradeNames() {
  // Indexed by grade from 0 to 6, one entry for each of kGradeCount. The list is rebuilt on every
  // call.
  return {"学龄前", "一年级", "二年级", "三年级", "四年级", "五年级", "六年级"};
}

// QStringList::value gives an empty string for a grade outside 0 to 6; for example, GradeName(7)
// is empty.
QString GradeName(int grade) { return GradeNames().value(grade); }

WorksheetKind QuestionTypeRule::LayoutFor(std::span<const int> values) const {
  // A row whose verticalChoice is -1 or past its choices keeps its own layout.
  if (verticalChoice < 0 || static_cast<size_t>(verticalChoice) >= choices.size()) return layout;
  const size_t k = static_cast<size_t>(verticalChoice);
  // A missing value falls back to the choice's initial item. Traced for g3-dec1: values {1} gives
  // Vertical; empty values read initial 0 and keep Arithmetic.
  const int value = k < values.size() ? values[k] : choices[k].initial;
  // Only position 1 switches; any other value, in range or not, keeps the row's layout.
  return value == 1 ? WorksheetKind::Vertical : layout;
}

// The span covers the static table itself, so pointers into it stay valid for the program's whole
// run.
std::span<const QuestionTypeRule> QuestionCatalogue() { return kCatalogue; }

// Keeps the table's order, which runs by gradeRow and not by term. In grade 3, g3-frac (row 11,
// First) comes after the Second rows 6 to 10. A grade with no rows, such as 7, gives an empty
// list.
std::vector<const QuestionTypeRule*> TypesOfGrade(int grade) {
  std::vector<const QuestionTypeRule*> types;
  for (const QuestionTypeRule& type : kCatalogue)
    if (type.grade == grade) types.push_back(&type);
  return types;
}

// A linear search for the first row whose preset equals the name exactly, letter case included.
// The table's preset names are all distinct.
const QuestionTypeRule* FindQuestionType(QStringView preset) {
  for (const QuestionTypeRule& type : kCatalogue)
    if (preset == QLatin1StringView(type.preset)) return &type;
  return nullptr;
}

const QuestionTypeRule& QuestionTypeOf(QStringView preset) {
  // For names known to exist. A miss trips the assertion in debug builds and otherwise yields the
  // first row, pre-count.
  const QuestionTypeRule* type = FindQuestionType(preset);
  Q_ASSERT(type != nullptr);
  return type != nullptr ? *type : kCatalogue.front();
}

GenerationReport GenerateTypedQuestions(const QuestionTypeRule& type, int count,
                                        const GenerationOptions& options, QuestionList& list,
                                        std::span<const int> choices) {
  // Positions are read in the order of the row's choices. Any the caller leaves out take that
  // choice's initial item, and extra ones are dropped.
  std::vector<int> values;
  for (size_t i = 0; i < type.choices.size(); ++i)
    values.push_back(i < choices.size() ? choices[i] : type.choices[i].initial);
  // Rows without a rule (the Split row and the Preset rows add10 and sub10) are refused with a
  // message, and `list` is left as it was.
  if (type.rule == nullptr) {
    GenerationReport report;
    report.status = GenerationStatus::Refused;
    report.message = QStringLiteral("这个题型没有自己的出题规则。");
    return report;
  }
  // The row's regroup plan goes along too, such as Half for g1-compare and addsub-vertical.
  return GenerateRuleQuestions(type.rule, type.regroup, count, values, options, list);
}

}  // namespace sumwick
