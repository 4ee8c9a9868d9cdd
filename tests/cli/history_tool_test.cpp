// sumwick-sheet --history: the program's recent sheets, read from its database.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "database.h"
#include "history.h"

namespace sumwick {
namespace {

// Exit code of the tool's run, with standard output and standard error both decoded as UTF-8.
struct ToolAnswer {
  int exitCode;
  QString out;
  QString err;
};

// A copy of the tool in a folder of its own, as an installed program's folder with its data folder
// beside it: what it reads there is the test's alone.
class HistoryToolTest : public testing::Test {
 protected:
  // The directory is new for each test, so the copy never meets an existing file. Its database
  // path is bin/data/sumwick.db.
  void SetUp() override {
    ASSERT_TRUE(QDir().mkpath(dir_.filePath("bin/data")));
    ASSERT_TRUE(QFile::copy(QStringLiteral(SHEET_TOOL), Tool()));
  }
  QString Tool() const { return dir_.filePath("bin/sumwick-sheet"); }
  QString DatabaseFile() const { return dir_.filePath("bin/data/sumwick.db"); }
  // Runs the copy with --history alone and HOME pointing into the test's directory, waiting at
  // most 60 seconds.
  ToolAnswer History() const {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), dir_.filePath("home"));  // no per-user settings either
    process.setProcessEnvironment(env);
    process.start(Tool(), {QStringLiteral("--history")});
    process.waitForFinished(60000);
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
  }
  // The whole database file as bytes, or empty when it cannot be opened. It is compared before and
  // after a run to show that the run changed nothing.
  QByteArray Bytes() const {
    QFile file(DatabaseFile());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  QTemporaryDir dir_;
};

// Twenty-two entries are recorded and only the twenty latest are listed.
TEST_F(HistoryToolTest, ListsTheLatestTwentyOldestFirstWithDateTitleActionAndCodes) {
  {
    // The enclosing block destroys the opened database before the tool runs, so the tool reads a
    // database that the test no longer holds open.
    OpenedDatabase opened = OpenDatabase(DatabaseFile(), QDateTime::currentDateTime());
    ASSERT_NE(opened.database, nullptr) << opened.notice.toStdString();
    // Entry i falls on day i of one month at the same time. Entry 22 is a preview with three
    // sheets; every other entry is a print with one sheet. Sheet k of entry i has the code
    // "C<i>X<k>" and the seed k.
    for (int i = 1; i <= 22; ++i) {
      HistoryEntry entry;
      entry.madeAt = QDateTime(QDate(2026, 3, i), QTime(8, 30));
      entry.title = QStringLiteral("第%1次").arg(i);
      entry.recipe = QStringLiteral("type=add10");
      entry.action = i == 22 ? SheetAction::Previewed : SheetAction::Printed;
      const int sheets = i == 22 ? 3 : 1;
      for (int k = 1; k <= sheets; ++k) {
        entry.sheets.push_back({QStringLiteral("C%1X%2").arg(i).arg(k), std::uint64_t(k), {}});
      }
      ASSERT_TRUE(RecordHistory(*opened.database, entry).ok());
    }
  }
  const QByteArray before = Bytes();
  const ToolAnswer run = History();
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  const QStringList lines = run.out.split(u'\n', Qt::SkipEmptyParts);
  // Of the twenty-two entries, the latest twenty are entries 3 to 22.
  ASSERT_EQ(lines.size(), 20) << run.out.toStdString();
  // Fields are separated by tabs: time, title, the action's word, then the codes.
  EXPECT_EQ(lines.first(), QStringLiteral("2026-03-03 08:30\t第3次\t打印\tC3X1"));
  // The newest entry comes last, and its three codes are joined by spaces.
  EXPECT_EQ(lines.last(), QStringLiteral("2026-03-22 08:30\t第22次\t预览\tC22X1 C22X2 C22X3"));
  EXPECT_EQ(Bytes(), before);  // read, never written
}

TEST_F(HistoryToolTest, WithoutAHistoryItSaysSoAndMakesNoDatabase) {
  const auto saysNone = [](const ToolAnswer& run) {
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_EQ(run.err.trimmed(), QStringLiteral("这台电脑上还没有出题记录。"));
  };
  // With no database file, the tool reports that there is no history, exits 0 and does not create
  // the file.
  saysNone(History());
  EXPECT_FALSE(QFile::exists(DatabaseFile()));
  // A database that the program has made but holds nothing yet.
  { ASSERT_NE(OpenDatabase(DatabaseFile(), QDateTime::currentDateTime()).database, nullptr); }
  // A database that exists but holds no entries gets the same answer.
  saysNone(History());
}

// 3000 bytes of 'x' cannot be read as a database.
TEST_F(HistoryToolTest, AnUnreadableDatabaseIsToldAndLeftAsItIsForTheProgram) {
  QFile file(DatabaseFile());
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(QByteArray(3000, 'x'));
  file.close();
  const ToolAnswer run = History();
  // An unreadable database gives exit 1 and a message, unlike an empty history, which gives exit
  // 0.
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(run.err.contains(QStringLiteral("无法读取：这不是数据库文件")))
      << run.err.toStdString();
  // The file is left byte for byte as it was, and no other file appears beside it in the data
  // folder.
  EXPECT_EQ(Bytes(), QByteArray(3000, 'x'));
  EXPECT_EQ(QDir(dir_.filePath("bin/data")).entryList(QDir::Files), QStringList{"sumwick.db"});
}

}  // namespace
}  // namespace sumwick
