/*
 * Keeps saved papers in the papers table. SavePaper inserts a paper and returns the id SQLite
 * assigns; UpdatePaper and DeletePaper address a paper by that id; ListPapers reads every paper in
 * id order. Writes run inside database.Write, while reads query the connection directly. A failing
 * statement gives a Failed outcome, and an id that matches no paper gives a Refused one from
 * NoSuchPaper.
 */
#include "papers.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace sumwick {
namespace {

Failure Problem(const QSqlQuery& query) {
  return {StorageProblem(query.lastError()), FailureKind::Failed};
}

Failure NoSuchPaper(qint64 id) {
  return {QStringLiteral("题库中没有编号为 %1 的试卷").arg(id), FailureKind::Refused};
}

}  // namespace

Outcome<qint64> SavePaper(Database& database, const SavedPaper& paper) {
  qint64 id = 0;
  const Outcome<void> written = database.Write([&]() -> Outcome<void> {
    QSqlQuery query(database.connection());
    query.prepare(
        QStringLiteral("INSERT INTO papers (title, grade, recipe, saved_at) VALUES (?, ?, ?, ?)"));
    query.addBindValue(StoredText(paper.title));
    query.addBindValue(paper.grade);
    query.addBindValue(StoredText(paper.recipe));
    query.addBindValue(paper.savedAt.toSecsSinceEpoch());
    if (!query.exec()) return Problem(query);
    // id is captured by the lambda and returned only when Write succeeds.
    id = query.lastInsertId().toLongLong();
    return {};
  });
  if (!written) return written.failure();
  return id;
}

Outcome<void> UpdatePaper(Database& database, const SavedPaper& paper) {
  return database.Write([&]() -> Outcome<void> {
    QSqlQuery query(database.connection());
    query.prepare(QStringLiteral(
        "UPDATE papers SET title = ?, grade = ?, recipe = ?, saved_at = ? WHERE id = ?"));
    query.addBindValue(StoredText(paper.title));
    query.addBindValue(paper.grade);
    query.addBindValue(StoredText(paper.recipe));
    query.addBindValue(paper.savedAt.toSecsSinceEpoch());
    query.addBindValue(paper.id);
    if (!query.exec()) return Problem(query);
    // An unknown id runs without error but changes no row, so the affected-row count is what
    // detects it.
    if (query.numRowsAffected() != 1) return NoSuchPaper(paper.id);
    return {};
  });
}

Outcome<void> DeletePaper(Database& database, qint64 id) {
  return database.Write([&]() -> Outcome<void> {
    QSqlQuery query(database.connection());
    query.prepare(QStringLiteral("DELETE FROM papers WHERE id = ?"));
    query.addBindValue(id);
    if (!query.exec()) return Problem(query);
    if (query.numRowsAffected() != 1) return NoSuchPaper(id);
    return {};
  });
}

// ORDER BY id gives the order of first saving, since an update keeps a paper's id.
Outcome<std::vector<SavedPaper>> ListPapers(Database& database) {
  QSqlQuery query(database.connection());
  query.setForwardOnly(true);
  if (!query.exec(
          QStringLiteral("SELECT id, title, grade, recipe, saved_at FROM papers ORDER BY id"))) {
    return Problem(query);
  }
  std::vector<SavedPaper> papers;
  while (query.next()) {
    papers.push_back({query.value(0).toLongLong(), query.value(1).toString(),
                      query.value(2).toInt(), query.value(3).toString(),
                      QDateTime::fromSecsSinceEpoch(query.value(4).toLongLong())});
  }
  if (query.lastError().isValid()) return Problem(query);
  return papers;
}

}  // namespace sumwick
