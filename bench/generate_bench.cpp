#include <benchmark/benchmark.h>

#include <chrono>

#include "arithmetic_generator.h"
#include "expression_evaluator.h"
#include "question_catalogue.h"
#include "sheet_source.h"

namespace sumwick {
namespace {

void BM_EvalFourNumbers(benchmark::State& state) {
  ExpressionEvaluator evaluator;
  const QString expressions[] = {QStringLiteral("12+7*3-5"), QStringLiteral("16-13+14+11"),
                                 QStringLiteral("18/4+9*2"), QStringLiteral("20-6-19+7")};
  size_t i = 0;
  for (auto _ : state) {
    QString text = evaluator.Eval(expressions[i++ & 3]);
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_EvalFourNumbers);

void BM_EvaluateFourNumbersValueOnly(benchmark::State& state) {
  ExpressionEvaluator evaluator;
  const QString expressions[] = {QStringLiteral("12+7*3-5"), QStringLiteral("16-13+14+11"),
                                 QStringLiteral("18/4+9*2"), QStringLiteral("20-6-19+7")};
  size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(evaluator.Evaluate(expressions[i++ & 3]));
}
BENCHMARK(BM_EvaluateFourNumbersValueOnly);

void RunGeneration(benchmark::State& state, const ArithmeticSettings& settings,
                   GenerationOptions options = {}) {
  std::uint64_t seed = 1;
  std::int64_t attempts = 0, accepted = 0;
  for (auto _ : state) {
    QuestionList list;
    options.seed = seed++;
    const GenerationReport report = GenerateArithmeticQuestions(settings, options, list);
    attempts += report.attempts;
    accepted += report.found;
    benchmark::DoNotOptimize(list);
  }
  state.counters["attempts_per_question"] =
      static_cast<double>(attempts) / static_cast<double>(accepted);
}

void BM_Generate100Defaults(benchmark::State& state) { RunGeneration(state, ArithmeticSettings{}); }
BENCHMARK(BM_Generate100Defaults)->Unit(benchmark::kMicrosecond);

void BM_Generate100NineNumbersAllOperators(benchmark::State& state) {
  RunGeneration(state, ArithmeticSettings{9, QStringLiteral("+-*/"), 1, 50, 100, 100});
}
BENCHMARK(BM_Generate100NineNumbersAllOperators)->Unit(benchmark::kMillisecond);

void BM_Generate100SubtractionsLast(benchmark::State& state) {
  GenerationOptions options;
  options.subtractionsLast = true;
  RunGeneration(state, ArithmeticSettings{}, options);
}
BENCHMARK(BM_Generate100SubtractionsLast)->Unit(benchmark::kMicrosecond);

// Target: at most 1 ms for 100 different two-digit additions that carry.
void BM_Generate100TwoDigitCarryingAdditionsUnique(benchmark::State& state) {
  GenerationOptions options;
  options.unique = true;
  options.carry = CarryRule::Some;
  RunGeneration(state, ArithmeticSettings{2, QStringLiteral("+"), 10, 99, 198, 100}, options);
}
BENCHMARK(BM_Generate100TwoDigitCarryingAdditionsUnique)->Unit(benchmark::kMicrosecond);

// The same as blanks to fill in: "27+(    )=63".
void BM_Generate100TwoDigitCarryingMissingNumbersUnique(benchmark::State& state) {
  GenerationOptions options;
  options.unique = true;
  options.carry = CarryRule::Some;
  options.missing = MissingPart::Number;
  RunGeneration(state, ArithmeticSettings{2, QStringLiteral("+"), 10, 99, 198, 100}, options);
}
BENCHMARK(BM_Generate100TwoDigitCarryingMissingNumbersUnique)->Unit(benchmark::kMicrosecond);

// Counting every different question of three numbers 1-30 with "+" and "-" (23,490 candidates):
// what a run that stalls spends before it says how many there are.
void BM_CountThreeNumbersWithinThirty(benchmark::State& state) {
  GenerationOptions options;
  options.unique = true;
  for (auto _ : state) {
    benchmark::DoNotOptimize(CountDistinctQuestions(
        ArithmeticSettings{3, QStringLiteral("+-"), 1, 30, 100, 100}, options, 1e6));
  }
}
BENCHMARK(BM_CountThreeNumbersWithinThirty)->Unit(benchmark::kMillisecond);

// 100 questions of each grade list's type with a rule of its own, without repeats, as the type
// pages make them by default; a type with fewer than 100 different questions (9加几 has 8) makes
// its 100 with repeats, since a run without them could only give up.
void BM_Generate100OfType(benchmark::State& state) {
  const QuestionTypeRule& rule = QuestionCatalogue()[static_cast<size_t>(state.range(0))];
  if (rule.rule == nullptr) {
    state.SkipWithError("not a type with a rule of its own");
    return;
  }
  QuestionList probe;
  GenerationOptions probing;
  probing.unique = true;
  probing.effortLimit = std::chrono::milliseconds(200);
  const bool unique = GenerateTypedQuestions(rule, 100, probing, probe).Succeeded();
  state.SetLabel(QString::fromLatin1(rule.preset).toStdString() +
                 (unique ? "" : " (repeats allowed)"));
  std::uint64_t seed = 1;
  for (auto _ : state) {
    QuestionList list;
    GenerationOptions options;
    options.seed = seed++;
    options.unique = unique;
    benchmark::DoNotOptimize(GenerateTypedQuestions(rule, 100, options, list));
  }
}
// Every row of the catalogue; the rows without a rule (number splitting, the two presets) say so.
BENCHMARK(BM_Generate100OfType)
    ->DenseRange(0, static_cast<int>(QuestionCatalogue().size()) - 1)
    ->Unit(benchmark::kMicrosecond);

// A class set of N sheets: each new sheet is looked up among the earlier ones once, so the time
// per sheet stays flat as N grows (the complexity line reads O(N)). The sheets are a split source
// so that making them costs little beside the check.
void BM_ClassSetSheets(benchmark::State& state) {
  const SheetSource source = SplitSheetSource(100, 100, SplitBlankMode::Any, 25);
  const int sheets = static_cast<int>(state.range(0));
  for (auto _ : state) {
    auto set = MakeClassSet(source, sheets, {}, 1);
    benchmark::DoNotOptimize(set);
  }
  state.SetComplexityN(sheets);
}
BENCHMARK(BM_ClassSetSheets)
    ->RangeMultiplier(2)
    ->Range(25, kMaxClassSetSheets)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sumwick
