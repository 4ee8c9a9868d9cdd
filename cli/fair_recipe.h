#pragma once

#include <QString>
#include <optional>

#include "outcome.h"
#include "paper_recipe.h"

namespace sumwick {

// What the history records for the sheets of a fair set (难度一致): the recipe of their settings
// marked fair, so that a code alone brings back the fair sheet, not the plain one of its seed.
//   {"sumwick":"fair","version":1,"of":{the paper's recipe}}
QString FairRecipeText(const QString& recipe);
// None when the text is not a fair set's recipe; else its paper's recipe or why it cannot be read.
std::optional<Outcome<PaperRecipe>> ReadFairRecipe(const QString& text);

}  // namespace sumwick
