#pragma once

// A copy of sumwick-sheet in a folder of its own with its data folder beside it, as an installed
// program's: the history it reads is the test's alone.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <memory>

#include "database.h"
#include "history.h"
#include "sheet_source.h"

namespace sumwick {

struct ToolAnswer {
  int exitCode;
  QByteArray out;
  QString err;
};

class InstalledToolTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(QDir().mkpath(dir_.filePath("bin/data")));
    ASSERT_TRUE(QFile::copy(QStringLiteral(SHEET_TOOL), dir_.filePath("bin/sumwick-sheet")));
  }
  // Runs the copy with the arguments; the date in its sheets is now's.
  ToolAnswer Run(const QStringList& arguments) const {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), dir_.filePath("home"));
    env.remove(QStringLiteral("SOURCE_DATE_EPOCH"));
    process.setProcessEnvironment(env);
    process.start(dir_.filePath("bin/sumwick-sheet"), arguments);
    process.waitForFinished(60000);
    return {process.exitCode(), process.readAllStandardOutput(),
            QString::fromUtf8(process.readAllStandardError())};
  }
  std::unique_ptr<Database> Open() const {
    OpenedDatabase opened =
        OpenDatabase(dir_.filePath("bin/data/sumwick.db"), QDateTime::currentDateTime());
    EXPECT_NE(opened.database, nullptr) << opened.notice.toStdString();
    return std::move(opened.database);
  }
  void Record(const HistoryEntry& entry) const {
    const std::unique_ptr<Database> database = Open();
    ASSERT_NE(database, nullptr);
    ASSERT_TRUE(RecordHistory(*database, entry).ok());
  }
  // Records a set of the source, one sheet alone without names, else one a name, as the program
  // does; gives the codes.
  QStringList RecordSet(const QString& title, const QByteArray& recipe,
                        const Outcome<SheetSource>& source, const QStringList& names,
                        const QDateTime& when) const {
    EXPECT_TRUE(source.ok()) << source.error().toStdString();
    if (!source) return {};
    HistoryEntry entry;
    entry.madeAt = when;
    entry.title = title;
    entry.recipe = QString::fromUtf8(recipe);
    const Outcome<std::vector<ClassSheet>> set = MakeClassSet(source.value(), 1, names, 4242);
    EXPECT_TRUE(set.ok());
    if (!set) return {};
    QStringList codes;
    for (const ClassSheet& sheet : set.value()) {
      entry.sheets.push_back({sheet.code, sheet.worksheet.seed, sheet.name});
      codes << sheet.code;
    }
    Record(entry);
    return codes;
  }

  QTemporaryDir dir_;
};

}  // namespace sumwick
