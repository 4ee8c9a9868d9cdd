/*
 * Finds the program's history database from the command-line tool's folder, and formats history
 * entries as tab-separated lines. ProgramDatabaseFile locates the program's folder through
 * ProgramFolderFromTool and resolves settings as the program would. The database is then the file
 * beside the settings file. HistoryListing prints entries that arrive newest first in oldest-first
 * order.
 */
#include "history_listing.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

#include "platform/paths.h"

namespace sumwick {
namespace {

// Each platform has its own file name for the program's executable.
bool HoldsProgram(const QString& folder) {
#ifdef Q_OS_WIN
  return QFileInfo(QDir(folder).filePath(QStringLiteral("sumwick.exe"))).isFile();
#else
  return QFileInfo(QDir(folder).filePath(QStringLiteral("sumwick"))).isFile();
#endif
}

}  // namespace

QString ProgramFolderFromTool(const QString& toolFolder) {
  if (HoldsProgram(toolFolder)) return toolFolder;
  // The build location is joined onto the tool's folder and cleaned. It is used only when the
  // program is actually found there.
  const QString built =
      QDir::cleanPath(QDir(toolFolder).filePath(QString::fromUtf8(SUMWICK_PROGRAM_BUILT)));
  if (HoldsProgram(built)) return built;
  return toolFolder;
}

QString ProgramDatabaseFile(const QString& toolFolder) {
  // The program's per-user folder is its AppConfigLocation, named after the program, not the tool.
  const QString userFolder =
      QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
          .filePath(QStringLiteral("sumwick"));
  const SettingsLocation settings =
      ResolveSettingsLocation(ProgramFolderFromTool(toolFolder), userFolder);
  return DatabaseFileBeside(settings.configFile);
}

QString HistoryListing(const std::vector<HistoryEntry>& newestFirst) {
  QString listing;
  // Reverse iteration turns the newest-first input into oldest-first lines.
  for (auto entry = newestFirst.rbegin(); entry != newestFirst.rend(); ++entry) {
    QStringList codes;
    for (const RecordedSheet& sheet : entry->sheets) codes << sheet.code;
    // Each line has four fields separated by tabs. Within the last field the codes are separated
    // by spaces, so three sheets give "A B C".
    listing += QStringList{entry->madeAt.toString(QStringLiteral("yyyy-MM-dd HH:mm")), entry->title,
                           SheetActionText(entry->action), codes.join(u' ')}
                   .join(u'\t') +
               u'\n';
  }
  return listing;
}

}  // namespace sumwick
