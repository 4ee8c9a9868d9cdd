/*
 * Builds the history entry for sheets that were printed, previewed or saved, and records it in the
 * database. SheetsEntry makes the entry, and RecordSheets stores it, warning over the window when
 * that fails.
 */
#include "sheet_recording.h"

#include "sheet_code.h"

namespace sumwick {

HistoryEntry SheetsEntry(const Worksheet& shown, const SheetSource& source, const QString& recipe,
                         const std::vector<ClassSheet>& sheets, SheetAction action,
                         const QDateTime& when, const QString& typePreset) {
  HistoryEntry entry;
  entry.madeAt = when;
  // A four-operations sheet has no type name; it is named as its page.
  entry.title = shown.title.isEmpty() ? QStringLiteral("四则运算") : shown.title;
  entry.typePreset = typePreset;
  // An empty recipe falls back to the source's fingerprint.
  entry.recipe = recipe.isEmpty() ? source.fingerprint : recipe;
  entry.action = action;
  // Without class sheets the entry holds the shown sheet alone. Its code is empty when the source
  // tests false.
  if (sheets.empty()) {
    const QString code = source ? MakeSheetCode(shown.seed, source.fingerprint) : QString();
    entry.sheets.push_back({code, shown.seed, {}});
  }
  for (const ClassSheet& sheet : sheets) {
    entry.sheets.push_back({sheet.code, sheet.worksheet.seed, sheet.name});
  }
  return entry;
}

void RecordSheets(const SheetRecording& recording, QWidget* parent, const MessageSink& messages,
                  const HistoryEntry& entry) {
  // Without a database nothing is recorded, and `recorded` is not called.
  if (recording.database == nullptr) return;
  const Outcome<qint64> recorded = RecordHistory(*recording.database, entry);
  if (!recorded) {
    messages.Tell(
        parent, {MessageKind::Warning,
                 QStringLiteral("这次") + SheetActionText(entry.action) +
                     QStringLiteral("没有记入出题记录：") + recorded.error() + QStringLiteral("。"),
                 QStringLiteral("已有的出题记录没有改动。")});
    return;
  }
  // The callback runs only after a successful record, so listeners never see a failed one.
  if (recording.recorded) recording.recorded();
}

}  // namespace sumwick
