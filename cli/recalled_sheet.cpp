/*
 * Brings a sheet back from this computer's history by its code alone. RecallSheet looks the code
 * up and turns the recorded recipe into a source with SourceOfRecordedRecipe. It then remakes the
 * sheet from the recorded seed and copies the name, time, recipe and preset from the record. The
 * recipe text is tried first as a follow-up recipe, then as a fair set's, and last as a plain
 * paper recipe.
 */
#include "recalled_sheet.h"

#include "fair_recipe.h"
#include "fair_sheet_source.h"
#include "follow_up_set.h"
#include "history.h"
#include "options_source.h"
#include "paper_recipe.h"

namespace sumwick {

namespace {

Failure Damaged(const QString& code, const QString& why) {
  // Every failure after the code is found is reported as a damaged record with
  // FailureKind::Failed, whether reading the recipe or making the sheet went wrong.
  return Failure{QStringLiteral("出题记录里编号 ") + code +
                     QStringLiteral(" 的出题设置已损坏，无法重出这份试卷：") + why,
                 FailureKind::Failed};
}

}  // namespace

QString CodeNotInHistoryMessage(const QString& code) {
  return QStringLiteral("编号 ") + code.trimmed() +
         QStringLiteral(" 不在这台电脑的出题记录里。请连同出这份试卷时的设置一起给出编号"
                        "（在出题的那台电脑上，只凭编号就能重出）。");
}

Outcome<RecordedSource> SourceOfRecordedRecipe(const QString& recipe) {
  // A follow-up (错题重练) is remade from its original's recipe and the wrong numbers.
  if (std::optional<Outcome<RetryRecipe>> retry = ReadRetryRecipe(recipe.toUtf8())) {
    // A text recognised as a follow-up recipe but unreadable fails here; it is not tried as
    // another kind.
    if (!*retry) return retry->failure();
    Outcome<SheetSource> source = RetrySource(retry->value());
    if (!source) return source.failure();
    const Outcome<RecipeSources> original = SourcesOfRecipe(retry->value().original);
    // The type name comes from the original's recipe. When that recipe cannot be read, the type is
    // left empty but the follow-up source is still returned.
    return RecordedSource{std::move(source).value(),
                          original ? original.value().typeName : QString()};
  }
  // A fair set's sheet is remade with its settings' one profile. A single sheet's recipe is the
  // one-section paper of its settings; it comes back as that sheet, not as a paper with a heading.
  const std::optional<Outcome<PaperRecipe>> fair = ReadFairRecipe(recipe);
  const Outcome<PaperRecipe> read = fair ? *fair : ReadRecipe(recipe.toUtf8());
  if (!read) return read.failure();
  Outcome<RecipeSources> sources = SourcesOfRecipe(read.value());
  if (!sources) return sources.failure();
  SheetSource whole = std::move(sources.value().whole);
  // Only a fair set's sheet is wrapped in FairSheetSource; any other recipe's source is returned
  // as SourcesOfRecipe gave it.
  return RecordedSource{fair ? FairSheetSource(std::move(whole)) : std::move(whole),
                        sources.value().typeName};
}

Outcome<RecalledSheet> RecallSheet(Database& database, const QString& code) {
  const Outcome<std::optional<CodeRecord>> found = FindByCode(database, code);
  if (!found) return found.failure();
  if (!found.value()) return Failure{CodeNotInHistoryMessage(code)};
  const CodeRecord& record = *found.value();

  Outcome<RecordedSource> source = SourceOfRecordedRecipe(record.recipe);
  if (!source) return Damaged(record.code, source.error());
  RecalledSheet recalled;
  recalled.source = std::move(source.value().source);
  recalled.typeName = source.value().typeName;
  // The recorded recipe and seed together give the questions the sheet was first made with.
  Outcome<Worksheet> made = recalled.source.Make(record.seed);
  if (!made) return Damaged(record.code, made.error());
  recalled.sheet = ClassSheet{record.code, record.name, std::move(made).value()};
  recalled.madeAt = record.madeAt;
  recalled.recipe = record.recipe;
  recalled.typePreset = record.typePreset;
  return recalled;
}

}  // namespace sumwick
