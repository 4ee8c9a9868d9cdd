/*
 * Turns a history sheet's code and the numbers of its wrongly answered questions into follow-up
 * sheets, and records how to remake them. FollowUpOfCode recalls the sheet, reads its recipe,
 * checks the numbers and builds a RetryRecipe. RetrySource remakes the original from that recipe
 * and seed through SourcesOfRecipe, then hands the original, its sections and the wrong numbers to
 * FollowUpSheetSource. RetryRecipeText and ReadRetryRecipe carry the recipe to and from the
 * history's JSON text. MakeFollowUpSet runs FollowUpOfCode for each marked pupil and draws each
 * sheet from seeds stepped from one start.
 */
#include "follow_up_set.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "follow_up_sheet.h"
#include "history.h"
#include "options_source.h"
#include "question_numbers.h"
#include "recalled_sheet.h"
#include "sheet_code.h"

namespace sumwick {

namespace {

// ReadRetryRecipe refuses text that carries any other version.
constexpr int kRetryRecipeVersion = 1;

// Marked Failed, not Refused, so the tool exits with status 1 rather than the bad-request status.
Failure Unreadable(const QString& why) {
  return Failure{QStringLiteral("错题重练的配方读不了：") + why, FailureKind::Failed};
}

}  // namespace

QByteArray RetryRecipeText(const RetryRecipe& recipe) {
  QJsonArray wrong;
  for (const int number : recipe.wrong) wrong.append(number);
  const QJsonObject json{
      {QStringLiteral("sumwick"), QStringLiteral("retry")},
      {QStringLiteral("version"), kRetryRecipeVersion},
      {QStringLiteral("of"), QJsonDocument::fromJson(RecipeText(recipe.original)).object()},
      // As text: a seed may use all 64 bits, more than a JSON number keeps.
      {QStringLiteral("seed"), QString::number(recipe.originalSeed)},
      {QStringLiteral("wrong"), wrong},
      {QStringLiteral("per"), recipe.perMistake},
  };
  return QJsonDocument(json).toJson(QJsonDocument::Compact);
}

std::optional<Outcome<RetryRecipe>> ReadRetryRecipe(const QByteArray& text) {
  const QJsonObject json = QJsonDocument::fromJson(text).object();
  if (json.value(QStringLiteral("sumwick")).toString() != QStringLiteral("retry"))
    return std::nullopt;
  // A missing version reads as 0 and lands here.
  if (json.value(QStringLiteral("version")).toInt() != kRetryRecipeVersion)
    return Unreadable(QStringLiteral("版本不对。"));
  RetryRecipe recipe;
  const Outcome<PaperRecipe> original =
      ReadRecipe(QJsonDocument(json.value(QStringLiteral("of")).toObject()).toJson());
  if (!original) return Unreadable(original.error());
  recipe.original = original.value();
  bool ok = false;
  // Seed comes back from decimal text; ok stays false when it is missing or not a number.
  recipe.originalSeed = json.value(QStringLiteral("seed")).toString().toULongLong(&ok);
  recipe.perMistake = json.value(QStringLiteral("per")).toInt();
  // Entries that are not integers become 0. Ranges against the sheet are checked later, in
  // RetrySource, once the original is remade.
  for (const QJsonValue& number : json.value(QStringLiteral("wrong")).toArray())
    recipe.wrong.push_back(number.toInt());
  // Checked after everything is read, under one message. A missing "per" reads as 0 and fails
  // here.
  if (!ok || recipe.wrong.empty() || recipe.perMistake < 1 ||
      recipe.perMistake > kMostPerMistake)
    return Unreadable(QStringLiteral("种子、错题题号或每题题数不对。"));
  return recipe;
}

// A recipe counts as a single sheet when it has one section that parses and turning that section's
// options back into a recipe gives the same recipe. Such a recipe is made from the sheet's
// options, and its only section is the whole source.
Outcome<RecipeSources> SourcesOfRecipe(const PaperRecipe& recipe) {
  // A single sheet's recipe is the one-section paper of its settings; it is made as that sheet,
  // not as a paper with a heading.
  const SheetCommand first = ParseSectionArguments(recipe.sections.front());
  const bool single = recipe.sections.size() == 1 && first.error.isEmpty() &&
                      RecipeOfSheet(first.options) == recipe;
  RecipeSources sources;
  sources.typeName = first.options.typeName;
  Outcome<SheetSource> whole = single ? SheetSourceOf(first.options) : RecipeSource(recipe);
  if (!whole) return whole.failure();
  sources.whole = std::move(whole).value();
  if (single) {
    sources.sections.push_back(sources.whole);
    return sources;
  }
  for (const QStringList& section : recipe.sections) {
    const SheetCommand command = ParseSectionArguments(section);
    // The first section that does not parse or cannot be made stops the whole recipe.
    if (!command.error.isEmpty()) return Failure{command.error};
    Outcome<SheetSource> source = SheetSourceOf(command.options);
    if (!source) return source.failure();
    sources.sections.push_back(std::move(source).value());
  }
  return sources;
}

// The original is remade from its own seed, so the wrong numbers point at the same questions. For
// a 20-question original, a wrong number of 21 is refused. The source's fingerprint is "retry:"
// plus the recipe text, so each sheet code belongs to this exact follow-up.
Outcome<SheetSource> RetrySource(const RetryRecipe& recipe) {
  const Outcome<RecipeSources> sources = SourcesOfRecipe(recipe.original);
  if (!sources) return sources.failure();
  Outcome<Worksheet> original = sources.value().whole.Make(recipe.originalSeed);
  if (!original) return original.failure();
  const int count = original.value().questions.Size();
  for (const int number : recipe.wrong)
    if (number < 1 || number > count) return Unreadable(QStringLiteral("错题题号超出范围。"));
  return FollowUpSheetSource(
      MarkedOriginal{std::move(original).value(), sources.value().sections, recipe.wrong},
      recipe.perMistake, QStringLiteral("retry:") + QString::fromUtf8(RetryRecipeText(recipe)));
}

Outcome<FollowUp> FollowUpOfCode(Database& database, const QString& code,
                                 const QString& wrongNumbers, int perMistake) {
  // Checked before the database is touched, so a bad count never costs a lookup.
  if (perMistake < 1 || perMistake > kMostPerMistake) {
    return Failure{QStringLiteral("每道错题出的新题数应为 1 到 ") +
                   QString::number(kMostPerMistake) + QStringLiteral(" 道。")};
  }
  const Outcome<RecalledSheet> recalled = RecallSheet(database, code);
  // As --code alone: a sheet the history cannot give is a failure, not a bad request.
  if (!recalled) return Failure{recalled.error(), FailureKind::Failed};
  // Any answer from ReadRetryRecipe, even a failure, means the recalled sheet is itself a
  // follow-up, and that is refused.
  if (ReadRetryRecipe(recalled.value().recipe.toUtf8())) {
    return Failure{QStringLiteral("编号 ") + recalled.value().sheet.code +
                   QStringLiteral(" 是一份错题重练，请用原来那份试卷的编号。")};
  }
  const Outcome<PaperRecipe> original = ReadRecipe(recalled.value().recipe.toUtf8());
  if (!original) return original.failure();
  // Question numbers are read against the recalled sheet's own size, which gives the range.
  const int count = recalled.value().sheet.worksheet.questions.Size();
  const Outcome<std::vector<int>> wrong = ReadQuestionNumbers(wrongNumbers, count);
  if (!wrong) return wrong.failure();
  // An empty list is refused, and the message shows the valid range, such as 1～20.
  if (wrong.value().empty()) {
    return Failure{QStringLiteral("没有给出错题的题号：请写出答错的题号，如 3,7,12（这张试卷的题号是 1～") +
                   QString::number(count) + QStringLiteral("）。")};
  }
  // The follow-up is tied to the seed the recalled sheet was made with.
  const RetryRecipe recipe{original.value(), recalled.value().sheet.worksheet.seed, wrong.value(),
                           perMistake};
  Outcome<SheetSource> source = RetrySource(recipe);
  if (!source) return source.failure();
  return FollowUp{std::move(source).value(), recalled.value().sheet.name,
                  recalled.value().typeName, recalled.value().typePreset,
                  QString::fromUtf8(RetryRecipeText(recipe))};
}

Outcome<FollowUpSet> MakeFollowUpSet(Database& database, const std::vector<MarkedCode>& marked,
                                     int perMistake, std::uint64_t firstSeed) {
  FollowUpSet set;
  // An odd step, so that the pupils' seeds stay apart (as a class set's do).
  constexpr std::uint64_t kSeedStep = 0x9E3779B;
  // Seeds are kept within what a sheet code can hold.
  std::uint64_t seed = firstSeed & kSheetSeedMask;
  for (const MarkedCode& sheet : marked) {
    // Pupils with nothing wrong are skipped and use no seed. If the first pupil has no mistakes,
    // the second is drawn with firstSeed itself.
    if (sheet.wrong.empty()) continue;
    QStringList numbers;
    // Numbers are passed as typed text, space-separated, so they go through the same parsing as a
    // teacher's input.
    for (const int number : sheet.wrong) numbers << QString::number(number);
    const Outcome<FollowUp> followUp =
        FollowUpOfCode(database, sheet.code, numbers.join(u' '), perMistake);
    if (!followUp) return followUp.failure();
    Outcome<Worksheet> made = followUp.value().source.Make(seed);
    if (!made) {
      // The code is named in the message and the failure keeps its kind.
      return Failure{QStringLiteral("编号 ") + sheet.code + QStringLiteral(" 的") + made.error(),
                     made.kind()};
    }
    set.sheets.push_back(ClassSheet{MakeSheetCode(seed, followUp.value().source.fingerprint),
                                    followUp.value().name, std::move(made).value()});
    set.recipes.push_back(followUp.value().recipe);
    set.typeNames.push_back(followUp.value().typeName);
    // Steps to the next seed, wrapping within the mask.
    seed = (seed + kSeedStep) & kSheetSeedMask;
  }
  return set;
}

}  // namespace sumwick
