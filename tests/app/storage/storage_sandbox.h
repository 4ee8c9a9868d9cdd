#pragma once

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QTemporaryDir>
#include <memory>

#include "database.h"
#include "history.h"
#include "outcome_assertions.h"

namespace sumwick::test {

// A folder of its own for one test's database.
struct StorageSandbox {
  QTemporaryDir dir;
  QString file() const { return dir.filePath(QStringLiteral("sumwick.db")); }
  // The files in the folder, by name.
  QStringList Files() const {
    return QDir(dir.path())
        .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
  }
  std::unique_ptr<Database> Open() const {
    OpenedDatabase opened = OpenDatabase(file(), QDateTime::currentDateTime());
    EXPECT_TRUE(opened.notice.isEmpty()) << opened.notice.toStdString();
    return std::move(opened.database);
  }
};

// A history entry of `sheets` sheets with codes "<prefix>1", "<prefix>2", …
inline HistoryEntry SampleEntry(const QString& prefix, int sheets, const QString& type = {},
                                QDateTime when = QDateTime::fromSecsSinceEpoch(1'700'000'000)) {
  HistoryEntry entry;
  entry.madeAt = when;
  entry.title = QStringLiteral("口算练习");
  entry.typePreset = type;
  entry.recipe = QStringLiteral("type=%1;count=20;perColumn=10").arg(type);
  entry.action = SheetAction::Printed;
  for (int i = 1; i <= sheets; ++i) {
    entry.sheets.push_back(
        {prefix + QString::number(i), std::uint64_t(1000 + i), QStringLiteral("学生%1").arg(i)});
  }
  return entry;
}

}  // namespace sumwick::test
