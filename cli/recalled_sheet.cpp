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

Outcome<RecalledSheet> RecallSheet(Database& database, const QString& code) {
  const Outcome<std::optional<CodeRecord>> found = FindByCode(database, code);
  if (!found) return found.failure();
  if (!found.value()) return Failure{CodeNotInHistoryMessage(code)};
  const CodeRecord& record = *found.value();

  RecalledSheet recalled;
  // A follow-up (错题重练) is remade from its original's recipe and the wrong numbers.
  if (std::optional<Outcome<RetryRecipe>> retry = ReadRetryRecipe(record.recipe.toUtf8())) {
    if (!*retry) return Damaged(record.code, retry->error());
    Outcome<SheetSource> source = RetrySource(retry->value());
    if (!source) return Damaged(record.code, source.error());
    recalled.source = std::move(source).value();
    const Outcome<RecipeSources> original = SourcesOfRecipe(retry->value().original);
    if (original) recalled.typeName = original.value().typeName;
  } else {
    // A fair set's sheet is remade with its settings' one profile.
    const std::optional<Outcome<PaperRecipe>> fair = ReadFairRecipe(record.recipe);
    const Outcome<PaperRecipe> recipe = fair ? *fair : ReadRecipe(record.recipe.toUtf8());
    if (!recipe) return Damaged(record.code, recipe.error());
    Outcome<RecipeSources> sources = SourcesOfRecipe(recipe.value());
    if (!sources) return Damaged(record.code, sources.error());
    recalled.source = fair ? FairSheetSource(std::move(sources.value().whole))
                           : std::move(sources.value().whole);
    recalled.typeName = sources.value().typeName;
  }
  Outcome<Worksheet> made = recalled.source.Make(record.seed);
  if (!made) return Damaged(record.code, made.error());
  recalled.sheet = ClassSheet{record.code, record.name, std::move(made).value()};
  recalled.madeAt = record.madeAt;
  recalled.recipe = record.recipe;
  recalled.typePreset = record.typePreset;
  return recalled;
}

}  // namespace sumwick
