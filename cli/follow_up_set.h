#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "database.h"
#include "outcome.h"
#include "paper_recipe.h"
#include "sheet_source.h"

namespace sumwick {

// What remakes a follow-up sheet (错题重练) from its seed: the original sheet's recipe and seed,
// the numbers of the questions answered wrongly and how many new questions each gets. Its text is
// what the history records as the follow-up's recipe, so that its code alone brings it back.
struct RetryRecipe {
  PaperRecipe original;
  std::uint64_t originalSeed = 0;
  std::vector<int> wrong;
  int perMistake = 3;

  friend bool operator==(const RetryRecipe&, const RetryRecipe&) = default;
};

// {"sumwick":"retry","version":1,"of":{the paper's recipe},"seed":"…","wrong":[3,7,12],"per":3}
QByteArray RetryRecipeText(const RetryRecipe& recipe);
// None when the text is not a follow-up's recipe; else the recipe or why it cannot be read.
std::optional<Outcome<RetryRecipe>> ReadRetryRecipe(const QByteArray& text);

// A recorded recipe made again: where its sheets come from, and each section's source (the
// sheet's own for a single sheet), as the history brings them back.
struct RecipeSources {
  SheetSource whole;
  std::vector<SheetSource> sections;
  QString typeName;  // a single sheet's questions' type as the JSON names it
};
Outcome<RecipeSources> SourcesOfRecipe(const PaperRecipe& recipe);

// Where the follow-ups of the recipe come from; its fingerprint is the recipe's text.
Outcome<SheetSource> RetrySource(const RetryRecipe& recipe);

// A follow-up of a sheet of the history, as its code and the wrong numbers ask for it.
struct FollowUp {
  SheetSource source;  // the follow-ups of the marked sheet, one a seed
  QString name;        // the original's pupil
  QString typeName;    // a single sheet's questions' type as the JSON names it
  QString typePreset;  // the grade list's type; empty for none
  QString recipe;      // RetryRecipeText, for the history
};

// The follow-up of the history's sheet of `code`, `wrongNumbers` being typed as a teacher types
// them ("3,7,12"). Refused with a message when the code is not in the history, no number or a
// number out of the sheet's range is given, or perMistake is not 1 to kMostPerMistake.
Outcome<FollowUp> FollowUpOfCode(Database& database, const QString& code,
                                 const QString& wrongNumbers, int perMistake);

// A sheet of a class marked: its code and the numbers answered wrongly (none: nothing to redo).
struct MarkedCode {
  QString code;
  std::vector<int> wrong;
};

// The follow-up sheets of a marked class, one per pupil with something wrong, in order, each
// with its pupil's name and a code of its own; lay them out with answer pages
// (ClassSetOptions{1, true}). `recipes` holds each sheet's recipe for the history. The k-th
// sheet is drawn with a seed that follows from `firstSeed`. Fails on the first sheet that cannot
// be made, naming its code.
struct FollowUpSet {
  std::vector<ClassSheet> sheets;
  std::vector<QString> recipes;
  std::vector<QString> typeNames;
};
Outcome<FollowUpSet> MakeFollowUpSet(Database& database, const std::vector<MarkedCode>& marked,
                                     int perMistake, std::uint64_t firstSeed);

}  // namespace sumwick
