/*
 * Tests the history store through its public calls: recording entries, finding a sheet by its
 * code, listing recent entries, finding each type's latest use, and the query plan behind that
 * last search. Each test opens a new database in its own StorageSandbox and records SampleEntry
 * values. A sheet's code is the entry code followed by the sheet's number, so sheet 2 of "A0GCXHG"
 * is "A0GCXHG2".
 */
#include "history.h"

#include <gtest/gtest.h>

#include <QSqlQuery>

#include "storage_sandbox.h"

namespace sumwick::test {
namespace {

TEST(History, ACodeBringsBackItsSheetsRecipeSeedNameAndDate) {
  StorageSandbox sandbox;
  std::unique_ptr<Database> database = sandbox.Open();
  ASSERT_NE(database, nullptr);
  HistoryEntry set = SampleEntry(QStringLiteral("A0GCXHG"), 3, QStringLiteral("add20"));
  set.action = SheetAction::SavedToFile;
  ASSERT_TRUE(Succeeded(RecordHistory(*database, set)));
  // A seed above 2^63 keeps its bits.
  HistoryEntry single =
      SampleEntry(QStringLiteral("ZZ"), 1, {}, QDateTime::fromSecsSinceEpoch(1'700'000'100));
  single.sheets[0].seed = 0xFEDCBA9876543210u;
  // The name is cleared to show that a sheet without a name can still be recorded and looked up.
  single.sheets[0].name.clear();
  ASSERT_TRUE(Succeeded(RecordHistory(*database, single)));

  // The lookup trims surrounding spaces and ignores letter case; this finds the entry's second
  // sheet.
  const Outcome<std::optional<CodeRecord>> found =
      FindByCode(*database, QStringLiteral(" a0gcxhg2 "));
  ASSERT_TRUE(Succeeded(found));
  ASSERT_TRUE(found.value().has_value());
  const CodeRecord& record = *found.value();
  EXPECT_EQ(record.code, QStringLiteral("A0GCXHG2"));
  EXPECT_EQ(record.recipe, set.recipe);
  // Seed 1002 and the name ending in 2 are the values SampleEntry gives sheet 2.
  EXPECT_EQ(record.seed, 1002u);
  EXPECT_EQ(record.name, QStringLiteral("学生2"));
  EXPECT_EQ(record.madeAt, set.madeAt);
  EXPECT_EQ(record.title, set.title);
  EXPECT_EQ(record.typePreset, QStringLiteral("add20"));

  const Outcome<std::optional<CodeRecord>> big = FindByCode(*database, QStringLiteral("ZZ1"));
  ASSERT_TRUE(Succeeded(big));
  ASSERT_TRUE(big.value().has_value());
  EXPECT_EQ(big.value()->seed, 0xFEDCBA9876543210u);

  // An unknown code is still a success, with an empty result rather than a failure.
  const Outcome<std::optional<CodeRecord>> unknown = FindByCode(*database, QStringLiteral("NOPE"));
  ASSERT_TRUE(Succeeded(unknown));
  EXPECT_FALSE(unknown.value().has_value());
}

TEST(History, RecentEntriesComeNewestFirstWithTheirSheetsInOrder) {
  StorageSandbox sandbox;
  std::unique_ptr<Database> database = sandbox.Open();
  ASSERT_NE(database, nullptr);
  // Odd rounds are printed and even ones previewed, so with a limit of 2 the newest two are round
  // 4, previewed, then round 3, printed.
  for (int i = 1; i <= 4; ++i) {
    HistoryEntry entry = SampleEntry(QStringLiteral("E%1S").arg(i), i);
    entry.title = QStringLiteral("第%1次").arg(i);
    entry.action = i % 2 ? SheetAction::Printed : SheetAction::Previewed;
    ASSERT_TRUE(Succeeded(RecordHistory(*database, entry)));
  }
  const Outcome<std::vector<HistoryEntry>> recent = RecentHistory(*database, 2);
  ASSERT_TRUE(Succeeded(recent));
  ASSERT_EQ(recent.value().size(), 2u);
  EXPECT_EQ(recent.value()[0].title, QStringLiteral("第4次"));
  EXPECT_EQ(recent.value()[0].action, SheetAction::Previewed);
  EXPECT_EQ(recent.value()[0].sheets, SampleEntry(QStringLiteral("E4S"), 4).sheets);
  EXPECT_EQ(recent.value()[1].title, QStringLiteral("第3次"));
  EXPECT_EQ(recent.value()[1].action, SheetAction::Printed);
}

TEST(History, EachTypeShowsItsLatestUseAndUnusedTypesNone) {
  StorageSandbox sandbox;
  std::unique_ptr<Database> database = sandbox.Open();
  ASSERT_NE(database, nullptr);
  const auto at = [](qint64 seconds) { return QDateTime::fromSecsSinceEpoch(seconds); };
  // Recorded out of time order: the latest time counts, not the latest row.
  for (const auto& [type, when] : {std::pair{"add10", 300},
                                   {"add10", 500},
                                   {"add10", 400},
                                   std::pair{"split", 100},
                                   {"", 900}}) {
    ASSERT_TRUE(Succeeded(
        RecordHistory(*database, SampleEntry("C", 1, QString::fromUtf8(type), at(when)))));
  }
  const Outcome<QHash<QString, QDateTime>> used = LastUsedByType(
      *database, {QStringLiteral("add10"), QStringLiteral("split"), QStringLiteral("sub10")});
  ASSERT_TRUE(Succeeded(used));
  const QHash<QString, QDateTime> expected{{QStringLiteral("add10"), at(500)},
                                           {QStringLiteral("split"), at(100)}};
  EXPECT_EQ(used.value(), expected);
}

TEST(History, TheLastUseOfATypeIsFoundThroughTheIndexNotByReadingTheHistory) {
  StorageSandbox sandbox;
  std::unique_ptr<Database> database = sandbox.Open();
  ASSERT_NE(database, nullptr);
  // Column 3 of each EXPLAIN QUERY PLAN row is SQLite's text description of that step.
  QSqlQuery plan(database->connection());
  ASSERT_TRUE(plan.exec(
      QStringLiteral("EXPLAIN QUERY PLAN SELECT max(made_at) FROM history WHERE type = 'add10'")));
  QString steps;
  while (plan.next()) steps += plan.value(3).toString() + QLatin1Char('\n');
  // A covering index answers max(made_at) for one type from the index alone, without reading the
  // history rows.
  EXPECT_TRUE(steps.contains(QStringLiteral("USING COVERING INDEX history_by_type_and_time")))
      << steps.toStdString();
}

}  // namespace
}  // namespace sumwick::test
