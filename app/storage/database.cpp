#include "database.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <atomic>
#include <utility>

#include "aside_name.h"
#include "schema.h"

namespace sumwick {
namespace {

const QString kDriver = QStringLiteral("QSQLITE");

// SQLite's primary result codes that the messages name.
enum SqliteCode {
  kBusy = 5,
  kLocked = 6,
  kReadOnly = 8,
  kIoError = 10,
  kCorrupt = 11,
  kFull = 13,
  kCantOpen = 14,
  kNotADatabase = 26
};

int PrimaryCode(const QSqlError& error) {
  bool ok = false;
  const int code = error.nativeErrorCode().toInt(&ok);
  return ok ? (code & 0xff) : -1;
}

// The files SQLite keeps beside the database while it writes; they go aside with it.
const char* const kCompanionSuffixes[] = {"-journal", "-wal", "-shm"};

QString UnreadableMessage(const QString& path, const QString& problem) {
  return QStringLiteral("出题记录数据库“") + QDir::toNativeSeparators(path) +
         QStringLiteral("”无法读取：") + problem + QStringLiteral("。");
}

}  // namespace

// The opening steps, which reach the database's private constructor.
struct DatabaseOpener {
  // A connection to `path`; empty `problem` when it opened.
  static std::unique_ptr<Database> Connect(const QString& path, bool readOnly, QString* problem) {
    std::unique_ptr<Database> database(new Database(path));
    QSqlDatabase db = QSqlDatabase::addDatabase(kDriver, database->connectionName_);
    db.setDatabaseName(path);
    // Another program (the command line) reading at the same moment is waited for.
    db.setConnectOptions(readOnly
                             ? QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000;QSQLITE_OPEN_READONLY")
                             : QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    if (!db.open()) *problem = StorageProblem(db.lastError());
    return database;
  }
};

namespace {

struct Header {
  int applicationId = 0;
  int version = 0;
  int tables = 0;
};

Outcome<int> ReadNumber(QSqlDatabase& db, const QString& sql) {
  QSqlQuery query(db);
  if (!query.exec(sql) || !query.next()) {
    return Failure{StorageProblem(query.lastError()), FailureKind::Failed};
  }
  return query.value(0).toInt();
}

// Reads what the file says it is; fails on a file that is not a database.
Outcome<Header> ReadHeader(QSqlDatabase& db) {
  Header header;
  for (auto [field, sql] : {std::pair{&header.applicationId, "PRAGMA application_id"},
                            std::pair{&header.version, "PRAGMA user_version"},
                            std::pair{&header.tables, "SELECT count(*) FROM sqlite_master"}}) {
    const Outcome<int> value = ReadNumber(db, QString::fromUtf8(sql));
    if (!value) return value.failure();
    *field = value.value();
  }
  return header;
}

// Makes the tables of an empty file, brings an older schema up to date and checks it; says what
// is wrong with a file that is not this program's database.
Outcome<void> Prepare(Database& database, bool readOnly) {
  QSqlDatabase db = database.connection();
  const Outcome<Header> read = ReadHeader(db);
  if (!read) return read.failure();
  const Header& header = read.value();
  const bool empty = header.applicationId == 0 && header.version == 0 && header.tables == 0;
  if (!empty && header.applicationId != kApplicationId) {
    return Failure{QStringLiteral("这不是本程序的数据库"), FailureKind::Refused};
  }
  if (header.version > kSchemaVersion) {
    return Failure{QStringLiteral("它由较新版本的程序建立（数据库版本 %1，本程序只认识到版本 %2）")
                       .arg(QString::number(header.version), QString::number(kSchemaVersion)),
                   FailureKind::Refused};
  }
  // A reader leaves an older database as it is and reads the tables it has.
  int version = header.version;
  if (header.version < kSchemaVersion) {
    if (readOnly && empty) return Failure{QStringLiteral("还没有出题记录"), FailureKind::Refused};
    if (!readOnly) {
      const Outcome<void> upgraded =
          database.Write([&db, &header] { return UpgradeSchema(db, header.version); });
      if (!upgraded) return upgraded;
      version = kSchemaVersion;
    }
  }
  if (const Outcome<void> checked = CheckSchema(db, version); !checked) return checked;
  QSqlQuery(db).exec(QStringLiteral("PRAGMA foreign_keys = ON"));
  return {};
}

// Renames the file and what SQLite keeps beside it to `aside`, so that a journal of the old file
// never meets the new one.
bool MoveAside(const QString& path, const QString& aside) {
  if (!QDir().rename(path, aside)) return false;
  for (const char* suffix : kCompanionSuffixes) {
    const QString companion = path + QLatin1String(suffix);
    if (QFileInfo::exists(companion)) QDir().rename(companion, aside + QLatin1String(suffix));
  }
  return true;
}

// A database that is only in use by another program now is left where it is.
bool InUse(const QString& problem) {
  return problem.startsWith(QStringLiteral("数据库正被另一个程序使用"));
}

}  // namespace

Database::Database(QString path) : path_(std::move(path)) {
  static std::atomic<int> connections{0};
  connectionName_ = QStringLiteral("sumwick-database-%1").arg(++connections);
}

Database::~Database() {
  {
    QSqlDatabase db = QSqlDatabase::database(connectionName_, false);
    if (db.isOpen()) db.close();
  }
  QSqlDatabase::removeDatabase(connectionName_);
}

QSqlDatabase Database::connection() const { return QSqlDatabase::database(connectionName_, false); }

Outcome<void> Database::Write(const std::function<Outcome<void>()>& work) {
  QSqlDatabase db = connection();
  if (!db.transaction()) return Failure{StorageProblem(db.lastError()), FailureKind::Failed};
  const Outcome<void> done = work();
  if (!done) {
    db.rollback();
    return done;
  }
  if (!db.commit()) {
    const Failure failed{StorageProblem(db.lastError()), FailureKind::Failed};
    db.rollback();
    return failed;
  }
  return {};
}

OpenedDatabase OpenDatabase(const QString& path, const QDateTime& now) {
  if (!QSqlDatabase::isDriverAvailable(kDriver)) {
    return {nullptr, QStringLiteral("无法使用出题记录数据库：缺少 Qt 的 SQLite 驱动"
                                    "（Debian 软件包 libqt6sql6-sqlite）。这次不记录出题历史。")};
  }
  QString problem;
  const QFileInfo info(path);
  if (info.exists() && !info.isFile()) {
    problem = info.isDir() ? QStringLiteral("这是一个文件夹，不是文件")
                           : QStringLiteral("这不是普通文件");
  } else {
    std::unique_ptr<Database> database = DatabaseOpener::Connect(path, false, &problem);
    if (problem.isEmpty()) {
      const Outcome<void> prepared = Prepare(*database, false);
      if (prepared) return {std::move(database), {}};
      problem = prepared.error();
    }
  }
  if (InUse(problem)) {
    return {nullptr, UnreadableMessage(path, problem) + QStringLiteral("\n\n这次不记录出题历史。")};
  }
  const QString aside = AsideName(path, QStringLiteral("unreadable"), now);
  if (!MoveAside(path, aside)) {
    return {nullptr, UnreadableMessage(path, problem) +
                         QStringLiteral("\n\n它也无法改名保留，这次不记录出题历史。")};
  }
  const QString kept = QStringLiteral("\n\n它已改名为“") + QDir::toNativeSeparators(aside) +
                       QStringLiteral("”，没有删除；");
  QString again;
  std::unique_ptr<Database> fresh = DatabaseOpener::Connect(path, false, &again);
  if (again.isEmpty()) {
    const Outcome<void> prepared = Prepare(*fresh, false);
    if (prepared) {
      return {std::move(fresh),
              UnreadableMessage(path, problem) + kept + QStringLiteral("程序新建了一个数据库。")};
    }
    again = prepared.error();
  }
  return {nullptr, UnreadableMessage(path, problem) + kept +
                       QStringLiteral("新的数据库也无法建立（") + again +
                       QStringLiteral("），这次不记录出题历史。")};
}

Outcome<std::unique_ptr<Database>> OpenDatabaseToRead(const QString& path) {
  const auto refused = [&path](const QString& why) {
    return Failure{UnreadableMessage(path, why), FailureKind::Failed};
  };
  if (!QSqlDatabase::isDriverAvailable(kDriver)) {
    return refused(QStringLiteral("缺少 Qt 的 SQLite 驱动（Debian 软件包 libqt6sql6-sqlite）"));
  }
  const QFileInfo info(path);
  if (!info.exists()) return refused(QStringLiteral("还没有出题记录"));
  if (!info.isFile()) return refused(QStringLiteral("这不是普通文件"));
  QString problem;
  std::unique_ptr<Database> database = DatabaseOpener::Connect(path, true, &problem);
  if (!problem.isEmpty()) return refused(problem);
  const Outcome<void> prepared = Prepare(*database, true);
  if (!prepared) return refused(prepared.error());
  return database;
}

QString DatabaseFileBeside(const QString& settingsFile) {
  return QFileInfo(settingsFile).dir().filePath(QStringLiteral("sumwick.db"));
}

QString StorageProblem(const QSqlError& error) {
  // SQLite's words for the cases a user can act on, in plain words.
  static const std::pair<int, const char*> kPlainWords[] = {
      {kFull, "磁盘已满"},
      {kReadOnly, "数据库文件不能写入"},
      {kBusy, "数据库正被另一个程序使用"},
      {kLocked, "数据库正被另一个程序使用"},
      {kIoError, "读写文件出错"},
      {kCorrupt, "数据库文件已损坏"},
      {kCantOpen, "无法打开数据库文件"},
      {kNotADatabase, "这不是数据库文件"},
  };
  QString plain = QStringLiteral("数据库出错");
  for (const auto& [code, words] : kPlainWords) {
    if (code == PrimaryCode(error)) plain = QString::fromUtf8(words);
  }
  const QString own = error.databaseText().isEmpty() ? error.text() : error.databaseText();
  return own.trimmed().isEmpty() ? plain
                                 : plain + QStringLiteral("（") + own + QStringLiteral("）");
}

}  // namespace sumwick
