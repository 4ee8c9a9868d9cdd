/*
 * Resolves where the settings file and its data folder live, creates that folder, and finds the
 * manual page. Each of these takes the program folder as an argument, and the process-level
 * wrappers only supply the executable's folder and the per-user folder.
 */
#include "paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace sumwick {

bool IsExistingFolder(const QString& path) {
  const QFileInfo info(path);
  return info.exists() && info.isDir();
}

SettingsLocation ResolveSettingsLocation(const QString& programFolder,
                                         const QString& userConfigFolder,
                                         const std::function<bool(const QString&)>& isWritable) {
  // A caller's isWritable replaces the file system's check; an empty std::function falls back to
  // QFileInfo::isWritable.
  auto writable = [&isWritable](const QString& folder) {
    return isWritable ? isWritable(folder) : QFileInfo(folder).isWritable();
  };
  const QString dataFolder = QDir(programFolder).filePath(QStringLiteral("data"));
  // An existing data folder decides by itself; otherwise (missing, or a file of that name) the
  // program's folder does.
  const bool besideProgram =
      IsExistingFolder(dataFolder) ? writable(dataFolder) : writable(programFolder);
  // Example: a read-only program folder with no data folder gives the per-user folder with perUser
  // true.
  if (besideProgram) {
    return {dataFolder, QDir(dataFolder).filePath(QStringLiteral("config.abc")), false};
  }
  return {userConfigFolder, QDir(userConfigFolder).filePath(QStringLiteral("config.abc")), true};
}

SettingsLocation DefaultSettingsLocation() {
  return ResolveSettingsLocation(
      QCoreApplication::applicationDirPath(),
      QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
}

void EnsureDataFolder(const SettingsLocation& location) {
  if (IsExistingFolder(location.dataFolder)) return;
  // mkpath also makes the per-user folder's missing parents; beside the program only one level is
  // made. Neither result is checked.
  if (location.perUser) {
    QDir().mkpath(location.dataFolder);
  } else {
    QDir().mkdir(location.dataFolder);
  }
}

QString FindManualPage(const QString& programFolder) {
  // Both paths are relative to the program's folder; the build fills them in.
  for (const char* relative : {SUMWICK_MANUAL_INSTALLED, SUMWICK_MANUAL_BUILT}) {
    const QString path = QDir::cleanPath(QDir(programFolder).filePath(QString::fromUtf8(relative)));
    if (QFileInfo(path).isFile()) return path;
  }
  return {};
}

QString ManualPage() { return FindManualPage(QCoreApplication::applicationDirPath()); }

}  // namespace sumwick
