#pragma once

#include <QDateTime>
#include <QString>
#include <functional>
#include <vector>

#include "message_sink.h"
#include "sheet_source.h"
#include "storage/history.h"
#include "worksheet.h"

class QWidget;

namespace sumwick {

// Where the sheets that a window prints, previews or saves are recorded.
struct SheetRecording {
  Database* database = nullptr;    // none: nothing is recorded
  QString typePreset;              // the grade list's type of the sheets; empty for none
  QString recipe;                  // the recipe text that remakes the sheets from their seeds
  std::function<void()> recorded;  // told after each recording (the grade lists follow it)
};

// The history entry of sheets printed, previewed or saved at `when`: a class set's sheets, or,
// when `sheets` is empty, the shown sheet alone with the code of its seed. `recipe` (the source's
// fingerprint when empty) with a sheet's seed remakes that sheet.
HistoryEntry SheetsEntry(const Worksheet& shown, const SheetSource& source, const QString& recipe,
                         const std::vector<ClassSheet>& sheets, SheetAction action,
                         const QDateTime& when, const QString& typePreset);

// Records the entry; a failure is told over `parent` (the sheets themselves were done).
void RecordSheets(const SheetRecording& recording, QWidget* parent, const MessageSink& messages,
                  const HistoryEntry& entry);

}  // namespace sumwick
