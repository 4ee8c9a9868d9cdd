#pragma once

#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <memory>

#include "outcome.h"

class QDateTime;
class QSqlError;

namespace sumwick {

// The program's database: the saved papers and the history of the sheets printed, in one SQLite
// file beside the settings file (QSQLITE driver of Qt SQL).
//
// It keeps SQLite's default rollback journal (one file at rest, "<file>-journal" only while a
// write is under way) with synchronous writes: a write is one short transaction when a sheet is
// printed or a paper saved, so WAL's faster writes buy nothing, while a single file is simple to
// keep aside, copy to another computer, and read from the command line without write access.
class Database {
 public:
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  const QString& path() const { return path_; }
  // The connection, for the tables' queries.
  QSqlDatabase connection() const;

  // Runs `work` in one transaction: committed when it succeeds, rolled back otherwise (nothing
  // of it stays). A failure says why, for the user.
  Outcome<void> Write(const std::function<Outcome<void>()>& work);

 private:
  friend struct DatabaseOpener;
  explicit Database(QString path);
  QString path_;
  QString connectionName_;
};

// What opening the database gave: the database (none when it could not be had at all) and what
// to tell the user about it (empty when all went well).
struct OpenedDatabase {
  std::unique_ptr<Database> database;
  QString notice;
};

// Opens the database at `path`, making it (and its tables) when it is missing or empty, bringing
// an older schema up to date. A file that cannot be opened or read as this program's database
// (not a database, another program's, a newer schema, a folder of that name) is renamed
// AsideName(path, "unreadable", now), never overwritten, and a new one made in its place; the
// notice names both. Without the SQLite driver nothing is touched and no database is given.
OpenedDatabase OpenDatabase(const QString& path, const QDateTime& now);

// Opens an existing database for reading only (the command line): nothing is made, moved or
// written. Fails, saying why, when it is missing or cannot be read.
Outcome<std::unique_ptr<Database>> OpenDatabaseToRead(const QString& path);

// The database file beside a settings file: "sumwick.db" in the same folder.
QString DatabaseFileBeside(const QString& settingsFile);

// Why a step failed, for the user: what SQLite said, in plain words where it is a known case
// (a full disk, a file that cannot be written, a database in use), SQLite's own words after it.
QString StorageProblem(const QSqlError& error);

// Text to bind to a NOT NULL column: Qt binds a null QString as NULL.
inline QString StoredText(const QString& text) { return text.isNull() ? QStringLiteral("") : text; }

}  // namespace sumwick
