#pragma once

#include <QDateTime>
#include <QString>

#include "database.h"
#include "outcome.h"
#include "sheet_source.h"

namespace sumwick {

// A sheet brought back from this computer's history by its code alone: the same questions (its
// recipe and seed), its pupil's name and the time it was made.
struct RecalledSheet {
  ClassSheet sheet;    // its code, its pupil's name (empty without a names list) and questions
  QDateTime madeAt;    // the date in its header
  SheetSource source;  // where more sheets of its settings come from; its codes are the sheet's
  QString recipe;      // the recipe's text, as recorded
  QString typePreset;  // the grade list's type of the sheet; empty for none
  QString typeName;    // its questions' type as the JSON names it
};

// The sheet of `code` from the history. A code the history does not hold is refused with
// CodeNotInHistoryMessage; a recorded recipe that cannot be read or made any more fails with a
// message saying so.
Outcome<RecalledSheet> RecallSheet(Database& database, const QString& code);

// Where the sheets of a recorded recipe come from, and their questions' type as the JSON names it.
struct RecordedSource {
  SheetSource source;
  QString typeName;
};

// The source of the recipe's text as the history records it: a single sheet's recipe gives that
// sheet's source (no paper heading), a paper's its sections. Fails, saying why, on a recipe that
// cannot be read or made any more.
Outcome<RecordedSource> SourceOfRecordedRecipe(const QString& recipe);

// "编号 … 不在这台电脑的出题记录里…": the code cannot be brought back without its settings.
QString CodeNotInHistoryMessage(const QString& code);

}  // namespace sumwick
