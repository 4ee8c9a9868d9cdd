/*
 * Turns the values the windows read from their controls into SheetOptions, one builder per kind of
 * page, and writes a single sheet's recipe from them. The typed and four-operations builders share
 * the copy of the generation options; the split builder leaves those options at their SheetOptions
 * defaults.
 */
#include "window_sheet_options.h"

#include "paper_recipe.h"

namespace sumwick {

namespace {

// Copies the four generation choices one by one, so a new field of GenerationOptions is carried
// only once it is added here.
void TakeGenerationOptions(SheetOptions& o, const GenerationOptions& options) {
  o.subtractionsLast = options.subtractionsLast;
  o.unique = options.unique;
  o.carry = options.carry;
  o.missing = options.missing;
}

}  // namespace

SheetOptions ArithmeticSheetOptions(const ArithmeticSettings& settings,
                                    const GenerationOptions& options, int perColumn) {
  SheetOptions o;
  o.arithmetic = settings;
  o.questionsPerColumn = perColumn;
  TakeGenerationOptions(o, options);
  return o;
}

SheetOptions TypedSheetOptions(const QuestionTypeRule& type, int questionCount,
                               const GenerationOptions& options, int perColumn,
                               const std::vector<int>& choices) {
  SheetOptions o;
  // Only the address is kept: `type` must outlive the returned options.
  o.typed = &type;
  o.typeName = QString::fromUtf8(type.preset);
  // Given choices are kept as they are; with one given and three in the type, the second and third
  // take the type's initial values.
  o.typeChoices = choices;
  // A page that gives no choices makes its type's initial ones.
  for (size_t i = o.typeChoices.size(); i < type.choices.size(); ++i)
    o.typeChoices.push_back(type.choices[i].initial);
  o.arithmetic.questionCount = questionCount;
  o.questionsPerColumn = perColumn;
  TakeGenerationOptions(o, options);
  return o;
}

SheetOptions SplitSheetOptions(int range, int questionCount, SplitBlankMode mode, int perColumn) {
  SheetOptions o;
  o.split = true;
  o.typeName = QStringLiteral("split");
  o.splitRange = range;
  o.splitBlank = mode;
  o.arithmetic.questionCount = questionCount;
  o.questionsPerColumn = perColumn;
  return o;
}

// The sheet is recorded as a paper of one section, its recipe text converted from UTF-8.
QString SingleSheetRecipe(const SheetOptions& options) {
  return QString::fromUtf8(RecipeText(RecipeOfSheet(options)));
}

}  // namespace sumwick
