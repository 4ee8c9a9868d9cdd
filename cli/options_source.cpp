/*
 * Turns a parsed SheetOptions into the SheetSource its sheets come from. SheetSourceOf first
 * checks the per-column count, then one set of settings: number splitting, a typed preset's
 * question count, or the four-operations settings. The first failure is returned as it stands.
 * Only then does it build the split, typed or arithmetic source, in that same order of precedence;
 * the typed and arithmetic sources take the generation flags that GenerationOptionsOf copies.
 */
#include "options_source.h"

namespace sumwick {

namespace {

// The generation options the flags ask for (each sheet brings its seed).
GenerationOptions GenerationOptionsOf(const SheetOptions& o) {
  GenerationOptions generation;
  generation.unique = o.unique;
  generation.subtractionsLast = o.subtractionsLast;
  generation.carry = o.carry;
  generation.missing = o.missing;
  return generation;
}

// Refuses number-split settings that cannot be met, as the four-operations checks do.
Outcome<void> CheckSplit(const SheetOptions& o) {
  const Outcome<void> checked = CheckSplitSettings(o.splitRange, o.arithmetic.questionCount);
  // Without --unique, passing CheckSplitSettings is enough; the check that the sheet can hold that
  // many different questions runs only when uniqueness is asked.
  if (!checked || !o.unique) return checked;
  return CheckDistinctSplitQuestions(o.splitRange, o.arithmetic.questionCount, o.splitBlank);
}

}  // namespace

Outcome<SheetSource> SheetSourceOf(const SheetOptions& o) {
  Outcome<void> checked = CheckQuestionsPerColumn(o.questionsPerColumn);
  if (checked) {
    checked = o.split              ? CheckSplit(o)
              : o.typed != nullptr ? CheckQuestionCount(o.arithmetic.questionCount)
                                   : CheckArithmeticSettings(o.arithmetic);
  }
  if (!checked) return checked.failure();
  const GenerationOptions generation = GenerationOptionsOf(o);
  if (o.split) {
    return SplitSheetSource(o.splitRange, o.arithmetic.questionCount, o.splitBlank,
                            o.questionsPerColumn, o.unique);
  }
  if (o.typed != nullptr) {
    return TypedSheetSource(*o.typed, o.arithmetic.questionCount, generation,
                            o.questionsPerColumn, o.typeChoices);
  }
  return ArithmeticSheetSource(o.arithmetic, generation, o.questionsPerColumn);
}

}  // namespace sumwick
