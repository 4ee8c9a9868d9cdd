/*
 * Stores the print history in SQLite through Qt SQL and reads it back. RecordHistory writes one
 * history row, then one history_sheets row per sheet, keyed by the new row's id and the sheet's
 * index; RecentHistory, FindByCode and LastUsedByType read those rows. Sheet codes pass through
 * NormalCode both when written and when looked up. Seeds cross SQLite's signed integer by a
 * bit-preserving cast each way. The action is stored as its SheetActionText text and mapped back
 * by comparing against each action's text.
 */
#include "history.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace sumwick {
namespace {

// Every SQL failure in this file is reported as FailureKind::Failed, with the message
// StorageProblem builds from the query's last error.
Failure Problem(const QSqlQuery& query) {
  return {StorageProblem(query.lastError()), FailureKind::Failed};
}

const SheetAction kActions[] = {SheetAction::Printed, SheetAction::Previewed,
                                SheetAction::SavedToFile};

// Tries each action in kActions against the stored text; text that matches none of them comes back
// as Printed.
SheetAction ActionOfText(const QString& text) {
  for (SheetAction action : kActions) {
    if (SheetActionText(action) == text) return action;
  }
  return SheetAction::Printed;
}

// Seeds are unsigned 64-bit numbers; SQLite keeps signed ones of the same bits.
qint64 StoredSeed(std::uint64_t seed) { return static_cast<qint64>(seed); }
// Reverses StoredSeed bit for bit: a seed of 2^64 − 1 is stored as −1, and toLongLong followed by
// the cast gives 2^64 − 1 again.
std::uint64_t SeedOf(const QVariant& stored) {
  return static_cast<std::uint64_t>(stored.toLongLong());
}

// The writer and FindByCode both apply this, so " ab12 " is stored and looked up as "AB12".
QString NormalCode(const QString& code) { return code.trimmed().toUpper(); }

}  // namespace

QString SheetActionText(SheetAction action) {
  switch (action) {
    case SheetAction::Printed:
      return QStringLiteral("打印");
    case SheetAction::Previewed:
      return QStringLiteral("预览");
    case SheetAction::SavedToFile:
      return QStringLiteral("保存文件");
  }
  return {};
}

Outcome<qint64> RecordHistory(Database& database, const HistoryEntry& entry) {
  qint64 id = 0;
  // The inserts run inside database.Write. id is captured by reference, set once the history row
  // exists, and read only after Write succeeds. The lambda returns at the first failing statement,
  // so that failure is what Write receives.
  const Outcome<void> written = database.Write([&]() -> Outcome<void> {
    QSqlQuery row(database.connection());
    row.prepare(QStringLiteral(
        "INSERT INTO history (made_at, title, type, recipe, action) VALUES (?, ?, ?, ?, ?)"));
    row.addBindValue(entry.madeAt.toSecsSinceEpoch());
    row.addBindValue(StoredText(entry.title));
    row.addBindValue(StoredText(entry.typePreset));
    row.addBindValue(StoredText(entry.recipe));
    row.addBindValue(SheetActionText(entry.action));
    if (!row.exec()) return Problem(row);
    id = row.lastInsertId().toLongLong();
    QSqlQuery sheet(database.connection());
    sheet.prepare(
        QStringLiteral("INSERT INTO history_sheets (history_id, position, code, seed, name) VALUES "
                       "(?, ?, ?, ?, ?)"));
    // One prepared statement is rebound and run for each sheet; position is the sheet's index in
    // entry.sheets, which the readers sort by to restore the order.
    for (size_t i = 0; i < entry.sheets.size(); ++i) {
      const RecordedSheet& recorded = entry.sheets[i];
      sheet.bindValue(0, id);
      sheet.bindValue(1, static_cast<qint64>(i));
      sheet.bindValue(2, StoredText(NormalCode(recorded.code)));
      sheet.bindValue(3, StoredSeed(recorded.seed));
      sheet.bindValue(4, StoredText(recorded.name));
      if (!sheet.exec()) return Problem(sheet);
    }
    return {};
  });
  if (!written) return written.failure();
  return id;
}

// Reads the newest history rows by descending id, then fills each entry's sheets with one further
// query per entry, rebinding the same prepared statement each time.
Outcome<std::vector<HistoryEntry>> RecentHistory(Database& database, int limit) {
  QSqlQuery rows(database.connection());
  rows.setForwardOnly(true);
  rows.prepare(QStringLiteral(
      "SELECT id, made_at, title, type, recipe, action FROM history ORDER BY id DESC LIMIT ?"));
  rows.addBindValue(limit);
  if (!rows.exec()) return Problem(rows);
  std::vector<HistoryEntry> entries;
  while (rows.next()) {
    HistoryEntry entry;
    entry.id = rows.value(0).toLongLong();
    entry.madeAt = QDateTime::fromSecsSinceEpoch(rows.value(1).toLongLong());
    entry.title = rows.value(2).toString();
    entry.typePreset = rows.value(3).toString();
    entry.recipe = rows.value(4).toString();
    entry.action = ActionOfText(rows.value(5).toString());
    entries.push_back(std::move(entry));
  }
  // next() returning false can mean either the end of the rows or an error; only lastError tells
  // them apart.
  if (rows.lastError().isValid()) return Problem(rows);
  QSqlQuery sheets(database.connection());
  sheets.setForwardOnly(true);
  sheets.prepare(QStringLiteral(
      "SELECT code, seed, name FROM history_sheets WHERE history_id = ? ORDER BY position"));
  for (HistoryEntry& entry : entries) {
    sheets.bindValue(0, entry.id);
    if (!sheets.exec()) return Problem(sheets);
    while (sheets.next()) {
      entry.sheets.push_back(
          {sheets.value(0).toString(), SeedOf(sheets.value(1)), sheets.value(2).toString()});
    }
  }
  return entries;
}

// When one code was recorded in several entries, ordering the join by descending history id with
// LIMIT 1 keeps the latest of them.
Outcome<std::optional<CodeRecord>> FindByCode(Database& database, const QString& code) {
  QSqlQuery query(database.connection());
  query.setForwardOnly(true);
  query.prepare(
      QStringLiteral("SELECT s.code, h.recipe, s.seed, s.name, h.made_at, h.title, h.type"
                     " FROM history_sheets s JOIN history h ON h.id = s.history_id"
                     " WHERE s.code = ? ORDER BY h.id DESC LIMIT 1"));
  query.addBindValue(NormalCode(code));
  if (!query.exec()) return Problem(query);
  // No row is a normal answer, an empty optional, unless lastError shows that reading failed.
  if (!query.next()) {
    if (query.lastError().isValid()) return Problem(query);
    return std::optional<CodeRecord>();
  }
  return std::optional<CodeRecord>(CodeRecord{
      query.value(0).toString(), query.value(1).toString(), SeedOf(query.value(2)),
      query.value(3).toString(), QDateTime::fromSecsSinceEpoch(query.value(4).toLongLong()),
      query.value(5).toString(), query.value(6).toString()});
}

Outcome<QHash<QString, QDateTime>> LastUsedByType(Database& database, const QStringList& presets) {
  QHash<QString, QDateTime> lastUsed;
  // An empty list returns at once, since a VALUES clause with no rows would not be valid SQL.
  if (presets.isEmpty()) return lastUsed;
  // One query; for each type the index on (type, made_at) gives its latest time in one seek,
  // where grouping the whole history would read every row.
  QStringList values;
  // One placeholder row per preset, so three presets give "VALUES (?),(?),(?)", bound in the same
  // order below.
  for (qsizetype i = 0; i < presets.size(); ++i) values << QStringLiteral("(?)");
  QSqlQuery query(database.connection());
  query.setForwardOnly(true);
  query.prepare(QStringLiteral("WITH types(type) AS (VALUES %1)"
                               " SELECT type, (SELECT max(made_at) FROM history h"
                               " WHERE h.type = types.type) FROM types")
                    .arg(values.join(u',')));
  for (const QString& preset : presets) query.addBindValue(preset);
  if (!query.exec()) return Problem(query);
  while (query.next()) {
    // A type with no history rows gets a null max(made_at) and is left out of the hash.
    if (!query.value(1).isNull()) {
      lastUsed.insert(query.value(0).toString(),
                      QDateTime::fromSecsSinceEpoch(query.value(1).toLongLong()));
    }
  }
  if (query.lastError().isValid()) return Problem(query);
  return lastUsed;
}

}  // namespace sumwick
