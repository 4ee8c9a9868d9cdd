#pragma once

#include <QString>
#include <vector>

#include "history.h"

namespace sumwick {

// The program's folder, seen from sumwick-sheet's: the same folder when the program is there (both
// installed), else the build's program folder when the tool runs from the build, else the tool's
// own folder.
QString ProgramFolderFromTool(const QString& toolFolder);

// The database that the program beside the tool keeps its history in: beside its settings file,
// found as the program finds it.
QString ProgramDatabaseFile(const QString& toolFolder);

// How many entries --history lists.
inline constexpr int kHistoryLines = 20;

// The lines of --history: one an entry, oldest first, its date and time, title, what was done and
// the codes of its sheets, separated by tabs.
QString HistoryListing(const std::vector<HistoryEntry>& newestFirst);

}  // namespace sumwick
