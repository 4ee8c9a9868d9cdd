#pragma once

#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

#include "database.h"
#include "history.h"

namespace sumwick {

// A history entry that can be marked pupil by pupil: several sheets, or sheets with names.
struct ClassSetSummary {
  qint64 id = 0;  // the history entry's
  QDateTime madeAt;
  QString title;
  int sheets = 0;
  int marked = 0;  // sheets with marks saved
};

// The class sets of the history, newest first, `limit` at most.
Outcome<std::vector<ClassSetSummary>> ListClassSets(Database& database, int limit);

// The history entry of `id` with its sheets; none when there is no such entry.
Outcome<std::optional<HistoryEntry>> HistoryEntryOf(Database& database, qint64 id);

// The marks of one sheet of a class set: which questions the pupil got wrong.
struct SheetMarks {
  int position = 0;        // the sheet's place in its history entry, from 0
  std::vector<int> wrong;  // the numbers of the questions marked wrong, from 1, ascending
  QDateTime markedAt;

  bool operator==(const SheetMarks&) const = default;
};

// Saves (or replaces) the marks of one sheet of the entry `historyId`, in one transaction.
Outcome<void> SaveMarks(Database& database, qint64 historyId, const SheetMarks& marks);

// The saved marks of the entry's sheets, by position; sheets never marked are not in it.
Outcome<std::vector<SheetMarks>> MarksOfSet(Database& database, qint64 historyId);

}  // namespace sumwick
