#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

#include "outcome.h"
#include "sheet_options.h"
#include "sheet_source.h"

namespace sumwick {

// A paper (试卷): a title, a grade and its sections in order, each section the arguments of
// sumwick-sheet that make it alone ("--preset g3-3d-vertical --count 6 --option zeros=1").
// A single sheet is a paper of one section.
struct PaperRecipe {
  QString title;
  int grade = 2;  // 0 学龄前 to 6 六年级
  std::vector<QStringList> sections;

  friend bool operator==(const PaperRecipe&, const PaperRecipe&) = default;
};

inline constexpr int kRecipeVersion = 1;
inline constexpr int kMostRecipeSections = 20;
inline constexpr int kMostRecipeTitleLength = 40;
// A recipe file is a few hundred bytes; anything this large is not one.
inline constexpr qsizetype kMostRecipeFileBytes = 256 * 1024;

// The recipe file's text, UTF-8 JSON, one section a line:
//   {"sumwick": "paper", "version": 1, "title": …, "grade": …, "sections": [{"args": [...]}, …]}
QByteArray RecipeText(const PaperRecipe& recipe);

// Reads a recipe file's text. A text that is not UTF-8 JSON, not a paper's recipe, of a newer
// version, or whose title, grade or sections are out of range, or a section that could never be
// made, is refused with a message naming what is wrong. The sections read are written the one way
// SectionArguments writes them, so that the same paper has the same text.
Outcome<PaperRecipe> ReadRecipe(const QByteArray& text);
// The same from a file.
Outcome<PaperRecipe> ReadRecipeFile(const QString& path);

// The paper of one section that the question flags of `options` make, titled with its type.
PaperRecipe RecipeOfSheet(const SheetOptions& options);

// Where the recipe's sheets come from; its fingerprint is the recipe's text with its sections
// written the one way, so that a sheet's code belongs to its paper however it was typed.
Outcome<SheetSource> RecipeSource(const PaperRecipe& recipe);

}  // namespace sumwick
