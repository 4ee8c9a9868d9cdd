#include "schema.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <span>
#include <utility>

#include "database.h"

namespace sumwick {
namespace {

// Step k brings version k to version k + 1.
const char* const kVersion1[] = {
    // Saved papers; the recipe is the paper's own text, read by whoever prints it.
    "CREATE TABLE papers ("
    " id INTEGER PRIMARY KEY,"
    " title TEXT NOT NULL,"
    " grade INTEGER NOT NULL,"
    " recipe TEXT NOT NULL,"
    " saved_at INTEGER NOT NULL)",  // seconds since 1970 (UTC)
    // One row for each time sheets were printed, previewed or saved as a file.
    "CREATE TABLE history ("
    " id INTEGER PRIMARY KEY,"
    " made_at INTEGER NOT NULL,"  // seconds since 1970 (UTC)
    " title TEXT NOT NULL,"
    " type TEXT NOT NULL DEFAULT '',"  // the question type's preset name; empty for none
    " recipe TEXT NOT NULL,"
    " action TEXT NOT NULL)",  // 打印, 预览 or 保存文件
    // The sheets of a history row, in the order they were made.
    "CREATE TABLE history_sheets ("
    " history_id INTEGER NOT NULL REFERENCES history(id) ON DELETE CASCADE,"
    " position INTEGER NOT NULL,"
    " code TEXT NOT NULL,"
    " seed INTEGER NOT NULL,"
    " name TEXT NOT NULL DEFAULT '',"
    " PRIMARY KEY (history_id, position))",
    "CREATE INDEX history_sheets_by_code ON history_sheets(code)",
    // The last use of each type is a seek in this index, however long the history grows.
    "CREATE INDEX history_by_type_and_time ON history(type, made_at)",
};

const char* const kVersion2[] = {
    // The marks of a class set's sheets: the numbers of the questions each pupil got wrong.
    "CREATE TABLE marks ("
    " history_id INTEGER NOT NULL REFERENCES history(id) ON DELETE CASCADE,"
    " position INTEGER NOT NULL,"  // the sheet's position in history_sheets
    " wrong TEXT NOT NULL DEFAULT '',"  // "3 7 12"; empty: every question right
    " marked_at INTEGER NOT NULL,"  // seconds since 1970 (UTC)
    " PRIMARY KEY (history_id, position))",
};

const std::span<const char* const> kSteps[] = {kVersion1, kVersion2};
static_assert(std::size(kSteps) == kSchemaVersion);

// The columns each table must have for this version to read it, with the version that made them.
const std::pair<int, const char*> kExpectedColumns[] = {
    {1, "SELECT id, title, grade, recipe, saved_at FROM papers LIMIT 0"},
    {1, "SELECT id, made_at, title, type, recipe, action FROM history LIMIT 0"},
    {1, "SELECT history_id, position, code, seed, name FROM history_sheets LIMIT 0"},
    {2, "SELECT history_id, position, wrong, marked_at FROM marks LIMIT 0"},
};

Outcome<void> Run(QSqlDatabase& db, const QString& sql) {
  QSqlQuery query(db);
  if (!query.exec(sql)) return Failure{StorageProblem(query.lastError()), FailureKind::Failed};
  return {};
}

}  // namespace

Outcome<void> UpgradeSchema(QSqlDatabase& db, int from) {
  for (int version = from; version < kSchemaVersion; ++version) {
    for (const char* statement : kSteps[version]) {
      if (Outcome<void> done = Run(db, QString::fromUtf8(statement)); !done) return done;
    }
  }
  if (Outcome<void> done =
          Run(db, QStringLiteral("PRAGMA application_id = %1").arg(kApplicationId));
      !done) {
    return done;
  }
  return Run(db, QStringLiteral("PRAGMA user_version = %1").arg(kSchemaVersion));
}

Outcome<void> CheckSchema(QSqlDatabase& db, int version) {
  for (const auto& [since, statement] : kExpectedColumns) {
    if (since > version) continue;
    QSqlQuery query(db);
    if (!query.exec(QString::fromUtf8(statement))) {
      return Failure{
          QStringLiteral("表的结构不是本程序的（%1）").arg(query.lastError().databaseText()),
          FailureKind::Failed};
    }
  }
  return {};
}

}  // namespace sumwick
