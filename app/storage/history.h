#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

#include "database.h"

namespace sumwick {

// What was done with the sheets.
enum class SheetAction { Printed, Previewed, SavedToFile };
// "打印", "预览", "保存文件".
QString SheetActionText(SheetAction action);

// One sheet of a history entry: its code, the seed it was drawn with, its pupil's name (empty
// without a names list).
struct RecordedSheet {
  QString code;
  std::uint64_t seed = 0;
  QString name;

  bool operator==(const RecordedSheet&) const = default;
};

// One time that sheets were printed, previewed or saved as a file.
struct HistoryEntry {
  qint64 id = 0;  // given by RecordHistory
  QDateTime madeAt;
  QString title;
  QString typePreset;  // the question type's preset name; empty for none
  QString recipe;      // what remakes the sheets from their seeds, as text
  SheetAction action = SheetAction::Printed;
  std::vector<RecordedSheet> sheets;
};

// Records the entry and its sheets in one transaction; gives its id.
Outcome<qint64> RecordHistory(Database& database, const HistoryEntry& entry);

// The latest entries, newest first, `limit` at most.
Outcome<std::vector<HistoryEntry>> RecentHistory(Database& database, int limit);

// What a sheet code brings back: the sheet's recipe, seed and name, and when it was made (the
// latest time when the code was recorded more than once).
struct CodeRecord {
  QString code;
  QString recipe;
  std::uint64_t seed = 0;
  QString name;
  QDateTime madeAt;
  QString title;
  QString typePreset;
};

// The record of a sheet code; none when the history does not hold it. Codes are compared without
// regard to case and surrounding spaces, as they are typed.
Outcome<std::optional<CodeRecord>> FindByCode(Database& database, const QString& code);

// When each of the given question types (preset names) was last used; types never used are not in
// the answer.
Outcome<QHash<QString, QDateTime>> LastUsedByType(Database& database, const QStringList& presets);

}  // namespace sumwick
