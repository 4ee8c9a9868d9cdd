#pragma once

#include <QString>
#include <vector>

#include "arithmetic_settings.h"
#include "generation_report.h"
#include "question_catalogue.h"
#include "sheet_options.h"
#include "split_generator.h"

namespace sumwick {

// The command line's options that make the same questions as the windows' settings, from the
// values the windows read their controls into: what a sheet's recipe is written from.

// The four-operations page (also as a preset page writes it).
SheetOptions ArithmeticSheetOptions(const ArithmeticSettings& settings,
                                    const GenerationOptions& options, int perColumn);
// A grade list's type with its page's choices.
SheetOptions TypedSheetOptions(const QuestionTypeRule& type, int questionCount,
                               const GenerationOptions& options, int perColumn,
                               const std::vector<int>& choices);
// Number splitting.
SheetOptions SplitSheetOptions(int range, int questionCount, SplitBlankMode mode, int perColumn);

// The recipe text of a single sheet of these options (a paper of one section), as the history
// keeps it.
QString SingleSheetRecipe(const SheetOptions& options);

}  // namespace sumwick
