/*
 * Tests how opening the history database copes with a file it cannot use, a full disk and a writer
 * process killed mid-write. The helpers read and write raw bytes, run SQL through a separate named
 * connection as another program would, and ask the database's own connection for its integrity and
 * row count. Each unreadable case builds a bad file or folder at the sandbox path. OpenDatabase
 * must then move it aside under a name built from the time it is given, report this in a notice
 * and start a new database that later opens with no notice.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>

#include "database.h"
#include "history.h"
#include "schema.h"
#include "storage_sandbox.h"

namespace sumwick::test {
namespace {

// Gives an empty array when the file cannot be opened, so a failed read looks like an empty file
// to the caller.
QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// True only when the file opened and every byte was written; a short write counts as failure.
bool WriteAll(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Runs statements on the file through a connection of its own, as another program would.
void RunOn(const QString& path, const QStringList& statements) {
  {
    // A connection name of its own keeps this handle apart from the default connection and from
    // the one the Database object holds. The inner block ends the handle's life before
    // removeDatabase, which Qt requires.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
    db.setDatabaseName(path);
    ASSERT_TRUE(db.open());
    for (const QString& statement : statements) {
      QSqlQuery query(db);
      ASSERT_TRUE(query.exec(statement)) << statement.toStdString();
    }
    db.close();
  }
  QSqlDatabase::removeDatabase(QStringLiteral("other"));
}

// SQLite answers "ok" in the first row for a sound file; a failed query gives the "no answer"
// text, which can never equal "ok".
QString IntegrityOf(Database& database) {
  QSqlQuery query(database.connection());
  if (!query.exec(QStringLiteral("PRAGMA integrity_check")) || !query.next()) return "no answer";
  return query.value(0).toString();
}

// Returns -1 when the query fails, so a missing history table cannot pass as an empty one.
int HistoryRows(Database& database) {
  QSqlQuery query(database.connection());
  if (!query.exec(QStringLiteral("SELECT count(*) FROM history")) || !query.next()) return -1;
  return query.value(0).toInt();
}

// One way a file can be unusable. The first text labels the trace and the second must appear in
// the notice; make builds the bad file or folder at the given path.
struct UnreadableCase {
  const char* what;
  const char* problem;  // what the notice says of it
  std::function<void(const QString& path)> make;
};

// Each case is run in its own sandbox by the first test below.
const UnreadableCase kUnreadable[] = {
    {"garbage", "这不是数据库文件",
     [](const QString& path) { ASSERT_TRUE(WriteAll(path, QByteArray(5000, 'x'))); }},
    {"a database cut short after its header", "",
     [](const QString& path) {
       // A fresh database made in a second sandbox gives a real file; keeping only its first 200
       // bytes leaves the header and drops the rest. The handle is dropped at once, before the
       // bytes are read.
       StorageSandbox other;
       { ASSERT_NE(other.Open(), nullptr); }
       ASSERT_TRUE(WriteAll(path, ReadAll(other.file()).left(200)));
     }},
    {"another program's database", "这不是本程序的数据库",
     [](const QString& path) {
       // A valid SQLite file without this program's application id or tables.
       RunOn(path, {"CREATE TABLE notes (text TEXT)", "INSERT INTO notes VALUES ('mine')"});
     }},
    {"a newer schema", "由较新版本的程序建立",
     [](const QString& path) {
       // Carries the program's application id but a user_version other than its own, along with an
       // unknown table.
       RunOn(path, {QStringLiteral("PRAGMA application_id = %1").arg(kApplicationId),
                    "PRAGMA user_version = 99", "CREATE TABLE later (x)"});
     }},
    {"our mark on tables of another shape", "表的结构不是本程序的",
     [](const QString& path) {
       // The id and version are right and the table names are the expected ones, but their columns
       // are not.
       RunOn(path, {QStringLiteral("PRAGMA application_id = %1").arg(kApplicationId),
                    QStringLiteral("PRAGMA user_version = %1").arg(kSchemaVersion),
                    "CREATE TABLE papers (name TEXT)", "CREATE TABLE history (x)",
                    "CREATE TABLE history_sheets (y)"});
     }},
    {"a folder in its place", "这是一个文件夹，不是文件",
     [](const QString& path) { ASSERT_TRUE(QDir().mkpath(path + "/inside")); }},
};

TEST(DatabaseFaults, AnUnreadableDatabaseIsKeptAsideUnchangedAndANewOneStarted) {
  // A fixed time makes the aside name predictable; the occupied name below is built from it.
  const QDateTime now(QDate(2026, 3, 4), QTime(5, 6, 7));
  for (const UnreadableCase& c : kUnreadable) {
    SCOPED_TRACE(c.what);
    StorageSandbox sandbox;
    c.make(sandbox.file());
    // Noted before opening, because the rename moves the folder and only its type can be checked
    // afterwards.
    const bool folder = QFileInfo(sandbox.file()).isDir();
    const QByteArray before = ReadAll(sandbox.file());
    // A name already taken by an earlier mishap is never overwritten.
    const QString taken = sandbox.file() + ".unreadable-20260304-050607";
    ASSERT_TRUE(WriteAll(taken, "earlier"));

    OpenedDatabase opened = OpenDatabase(sandbox.file(), now);
    ASSERT_NE(opened.database, nullptr) << opened.notice.toStdString();
    const QString aside = taken + "-2";
    EXPECT_EQ(ReadAll(taken), "earlier");
    EXPECT_EQ(QFileInfo(aside).isDir(), folder);
    // A folder has no bytes to compare, so only its type was checked above.
    if (!folder) {
      EXPECT_EQ(ReadAll(aside), before);
    }
    // The notice names the unreadable path in native separators, then the case's problem, then
    // where the file was moved.
    EXPECT_TRUE(opened.notice.startsWith(QStringLiteral("出题记录数据库“%1”无法读取：")
                                             .arg(QDir::toNativeSeparators(sandbox.file()))))
        << opened.notice.toStdString();
    EXPECT_TRUE(opened.notice.contains(QString::fromUtf8(c.problem)))
        << opened.notice.toStdString();
    EXPECT_TRUE(
        opened.notice.contains(QStringLiteral("它已改名为“%1”，没有删除；程序新建了一个数据库。")
                                   .arg(QDir::toNativeSeparators(aside))))
        << opened.notice.toStdString();
    // The new one works, and is there the next time without a word.
    ASSERT_TRUE(Succeeded(RecordHistory(*opened.database, SampleEntry("NEW", 1))));
    // Closing it before reopening through the sandbox shows that the new file, with its one row,
    // opens as it is and is not moved aside.
    opened.database.reset();
    std::unique_ptr<Database> again = sandbox.Open();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(HistoryRows(*again), 1);
  }
}

// A page limit on the open connection imitates a full disk, so the failure comes from SQLite
// itself.
TEST(DatabaseFaults, AFullDiskFailsTheWriteWithAClearMessageAndLosesNothingCommitted) {
  StorageSandbox sandbox;
  std::unique_ptr<Database> database = sandbox.Open();
  ASSERT_NE(database, nullptr);
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(
        Succeeded(RecordHistory(*database, SampleEntry(QStringLiteral("OK%1S").arg(i), 2))));
  }
  // The file may not grow by a page more: as a disk with no room left.
  QSqlQuery limit(database->connection());
  ASSERT_TRUE(limit.exec(QStringLiteral("PRAGMA page_count")) && limit.next());
  const int pages = limit.value(0).toInt();
  ASSERT_TRUE(limit.exec(QStringLiteral("PRAGMA max_page_count = %1").arg(pages)));

  HistoryEntry large = SampleEntry(QStringLiteral("FULL"), 40);
  // A 200 000-character recipe cannot fit in the pages already there, so this write has to grow
  // the file.
  large.recipe = QString(200'000, QLatin1Char('r'));
  const Outcome<qint64> recorded = RecordHistory(*database, large);
  ASSERT_FALSE(recorded.ok());
  EXPECT_EQ(recorded.kind(), FailureKind::Failed);
  EXPECT_TRUE(recorded.error().startsWith(QStringLiteral("磁盘已满")))
      << recorded.error().toStdString();

  // Nothing of the failed write stays; everything before it does, also after reopening.
  database.reset();
  database = sandbox.Open();
  ASSERT_NE(database, nullptr);
  EXPECT_EQ(HistoryRows(*database), 3);
  // FULL1 is the code of the failed entry's first sheet: entry code followed by sheet number, as
  // in the history tests.
  const Outcome<std::optional<CodeRecord>> lost = FindByCode(*database, QStringLiteral("FULL1"));
  ASSERT_TRUE(Succeeded(lost));
  EXPECT_FALSE(lost.value().has_value());
  EXPECT_EQ(IntegrityOf(*database), "ok");
  EXPECT_TRUE(Succeeded(RecordHistory(*database, large)));
}

// HISTORY_WRITER is a separate program that records entries into the file and prints a running
// count of committed entries, one per line.
TEST(DatabaseFaults, AWriterKilledMidWriteLosesNothingCommittedAndTheFileOpens) {
  StorageSandbox sandbox;
  // The same file builds up across the three runs, so every run's count adds to the rows left by
  // the runs before it.
  int before = 0;  // rows in the file before each writer starts
  // Killed at a few moments, each time after the entry it last reported committed.
  for (const int after : {5, 23, 61}) {
    SCOPED_TRACE(after);
    QProcess writer;
    writer.start(QStringLiteral(HISTORY_WRITER), {sandbox.file()});
    ASSERT_TRUE(writer.waitForStarted());
    int reported = 0;
    // Reads until the writer reports the target. A 20-second wait with no output ends the loop,
    // and the assertion below then shows the writer's stderr.
    while (reported < after) {
      if (!writer.canReadLine() && !writer.waitForReadyRead(20'000)) break;
      while (writer.canReadLine()) reported = writer.readLine().trimmed().toInt();
    }
    ASSERT_GE(reported, after) << writer.readAllStandardError().toStdString();
    // The kill may hit in the middle of a transaction; only entries reported before it are
    // required to survive.
    writer.kill();  // SIGKILL: no chance to finish the write under way
    ASSERT_TRUE(writer.waitForFinished());
    while (writer.canReadLine()) reported = writer.readLine().trimmed().toInt();

    // The file opens where it is (not kept aside) and holds every entry reported committed,
    // each whole.
    std::unique_ptr<Database> database = sandbox.Open();
    ASSERT_NE(database, nullptr);
    EXPECT_EQ(IntegrityOf(*database), "ok");
    const int rows = HistoryRows(*database);
    // At least, not equal: the write cut off by the kill may have committed before it was
    // reported.
    EXPECT_GE(rows, before + reported);
    const Outcome<std::vector<HistoryEntry>> all = RecentHistory(*database, rows);
    ASSERT_TRUE(Succeeded(all));
    // A half-written entry would show fewer than three sheets or a shorter recipe.
    for (const HistoryEntry& entry : all.value()) {
      EXPECT_EQ(entry.sheets.size(), 3u) << entry.title.toStdString();
      EXPECT_EQ(entry.recipe.size(), 6000);
    }
    before = rows;
  }
  // No file was moved aside as unreadable at any point in the three runs.
  EXPECT_FALSE(sandbox.Files().join(' ').contains("unreadable"));
}

}  // namespace
}  // namespace sumwick::test
