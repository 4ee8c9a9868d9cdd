/*
 * Lists the class sets in the history and saves and reads each pupil's wrong answers.
 * ListClassSets picks the history entries worth marking, and HistoryEntryOf loads one of them with
 * its sheets. SaveMarks and MarksOfSet write and read marks rows keyed by the entry's id and the
 * sheet's position. A sheet's wrong question numbers are stored as one space-separated text, built
 * by WrongText and parsed back by WrongNumbers.
 */
#include "marks.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

namespace sumwick {
namespace {

Failure Problem(const QSqlQuery& query) {
  return {StorageProblem(query.lastError()), FailureKind::Failed};
}

// {3, 7, 12} becomes "3 7 12"; an empty list gives empty text, which the marks table reads as
// every question right.
QString WrongText(const std::vector<int>& wrong) {
  QStringList numbers;
  for (int number : wrong) numbers << QString::number(number);
  return numbers.join(u' ');
}

// Parts that are not whole numbers, and numbers that are zero or negative, are dropped, so "3 x 0
// 7" gives {3, 7}; the numbers keep the order of the text and are not sorted.
std::vector<int> WrongNumbers(const QString& text) {
  std::vector<int> wrong;
  for (const QString& part : text.split(u' ', Qt::SkipEmptyParts)) {
    bool ok = false;
    const int number = part.toInt(&ok);
    if (ok && number > 0) wrong.push_back(number);
  }
  return wrong;
}

}  // namespace

// The inner join counts each entry's sheets and drops entries that have none. HAVING keeps entries
// with more than one sheet or with any named sheet, because max(s.name <> '') is 1 once any name
// is non-empty. The correlated subquery counts the entry's saved marks rows.
Outcome<std::vector<ClassSetSummary>> ListClassSets(Database& database, int limit) {
  QSqlQuery rows(database.connection());
  rows.setForwardOnly(true);
  rows.prepare(QStringLiteral(
      "SELECT h.id, h.made_at, h.title, count(*),"
      " (SELECT count(*) FROM marks m WHERE m.history_id = h.id)"
      " FROM history h JOIN history_sheets s ON s.history_id = h.id"
      " GROUP BY h.id HAVING count(*) > 1 OR max(s.name <> '')"
      " ORDER BY h.id DESC LIMIT ?"));
  rows.addBindValue(limit);
  if (!rows.exec()) return Problem(rows);
  std::vector<ClassSetSummary> sets;
  while (rows.next()) {
    sets.push_back({rows.value(0).toLongLong(),
                    QDateTime::fromSecsSinceEpoch(rows.value(1).toLongLong()),
                    rows.value(2).toString(), rows.value(3).toInt(), rows.value(4).toInt()});
  }
  if (rows.lastError().isValid()) return Problem(rows);
  return sets;
}

Outcome<std::optional<HistoryEntry>> HistoryEntryOf(Database& database, qint64 id) {
  QSqlQuery row(database.connection());
  row.setForwardOnly(true);
  row.prepare(QStringLiteral(
      "SELECT made_at, title, type, recipe, action FROM history WHERE id = ?"));
  row.addBindValue(id);
  if (!row.exec()) return Problem(row);
  if (!row.next()) {
    if (row.lastError().isValid()) return Problem(row);
    return std::optional<HistoryEntry>();
  }
  HistoryEntry entry;
  entry.id = id;
  entry.madeAt = QDateTime::fromSecsSinceEpoch(row.value(0).toLongLong());
  entry.title = row.value(1).toString();
  entry.typePreset = row.value(2).toString();
  entry.recipe = row.value(3).toString();
  const QString action = row.value(4).toString();
  // Action text that matches no action leaves the default, Printed.
  for (SheetAction a : {SheetAction::Printed, SheetAction::Previewed, SheetAction::SavedToFile}) {
    if (SheetActionText(a) == action) entry.action = a;
  }
  QSqlQuery sheets(database.connection());
  sheets.setForwardOnly(true);
  sheets.prepare(QStringLiteral(
      "SELECT code, seed, name FROM history_sheets WHERE history_id = ? ORDER BY position"));
  sheets.addBindValue(id);
  if (!sheets.exec()) return Problem(sheets);
  while (sheets.next()) {
    entry.sheets.push_back({sheets.value(0).toString(),
                            static_cast<std::uint64_t>(sheets.value(1).toLongLong()),
                            sheets.value(2).toString()});
  }
  if (sheets.lastError().isValid()) return Problem(sheets);
  return std::optional<HistoryEntry>(std::move(entry));
}

// INSERT OR REPLACE on the (history_id, position) key means saving a sheet again overwrites its
// earlier marks instead of failing.
Outcome<void> SaveMarks(Database& database, qint64 historyId, const SheetMarks& marks) {
  return database.Write([&]() -> Outcome<void> {
    QSqlQuery row(database.connection());
    row.prepare(QStringLiteral(
        "INSERT OR REPLACE INTO marks (history_id, position, wrong, marked_at) VALUES (?, ?, ?, ?)"));
    row.addBindValue(historyId);
    row.addBindValue(marks.position);
    row.addBindValue(StoredText(WrongText(marks.wrong)));
    row.addBindValue(marks.markedAt.toSecsSinceEpoch());
    if (!row.exec()) return Problem(row);
    return {};
  });
}

// Only sheets that have a marks row appear, ordered by position, so an index into the result is
// not a sheet's position.
Outcome<std::vector<SheetMarks>> MarksOfSet(Database& database, qint64 historyId) {
  QSqlQuery rows(database.connection());
  rows.setForwardOnly(true);
  rows.prepare(QStringLiteral(
      "SELECT position, wrong, marked_at FROM marks WHERE history_id = ? ORDER BY position"));
  rows.addBindValue(historyId);
  if (!rows.exec()) return Problem(rows);
  std::vector<SheetMarks> marks;
  while (rows.next()) {
    marks.push_back({rows.value(0).toInt(), WrongNumbers(rows.value(1).toString()),
                     QDateTime::fromSecsSinceEpoch(rows.value(2).toLongLong())});
  }
  if (rows.lastError().isValid()) return Problem(rows);
  return marks;
}

}  // namespace sumwick
