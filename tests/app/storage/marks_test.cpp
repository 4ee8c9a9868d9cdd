/*
 * Checks the marks kept for a recorded history entry's sheets and the listing built on them. Each
 * test opens its own database through StorageSandbox and records SampleEntry entries, whose ids
 * from RecordHistory are passed to SaveMarks, MarksOfSet, ListClassSets and HistoryEntryOf. The
 * last test strips a database back to a schema without marks. It then checks that a read-only open
 * still finds its history and that a normal open makes marks work again.
 */
#include "marks.h"

#include <gtest/gtest.h>

#include <QSqlQuery>

#include "storage_sandbox.h"

namespace sumwick::test {
namespace {

// One fixed time, so saved marks compare exactly; the repeat save adds 60 seconds to tell the
// replacement from the first marks.
const QDateTime kMarkedAt = QDateTime::fromSecsSinceEpoch(1'700'100'000);

TEST(Marks, ASheetsMarksAreSavedReplacedAndReadBackByPosition) {
  StorageSandbox sandbox;
  std::unique_ptr<Database> database = sandbox.Open();
  ASSERT_NE(database, nullptr);
  const Outcome<qint64> set = RecordHistory(*database, SampleEntry(QStringLiteral("M"), 3));
  const Outcome<qint64> other = RecordHistory(*database, SampleEntry(QStringLiteral("N"), 3));
  ASSERT_TRUE(Succeeded(set));
  ASSERT_TRUE(Succeeded(other));

  ASSERT_TRUE(Succeeded(SaveMarks(*database, set.value(), {2, {3, 7, 12}, kMarkedAt})));
  ASSERT_TRUE(Succeeded(SaveMarks(*database, set.value(), {0, {1}, kMarkedAt})));
  // Marks of the other entry at the same position 0 must not show up among this entry's marks.
  ASSERT_TRUE(Succeeded(SaveMarks(*database, other.value(), {0, {5}, kMarkedAt})));
  // Marked again: the new marks replace the old; every question right is kept as such.
  ASSERT_TRUE(Succeeded(SaveMarks(*database, set.value(), {0, {}, kMarkedAt.addSecs(60)})));

  const Outcome<std::vector<SheetMarks>> marks = MarksOfSet(*database, set.value());
  ASSERT_TRUE(Succeeded(marks));
  // Position 0 holds only its later marks with an empty list, and the sheets come back ordered by
  // position although 2 was saved first.
  const std::vector<SheetMarks> expected{{0, {}, kMarkedAt.addSecs(60)}, {2, {3, 7, 12}, kMarkedAt}};
  EXPECT_EQ(marks.value(), expected);
}

TEST(Marks, ClassSetsAreTheEntriesOfSeveralOrNamedSheetsWithTheirMarkedCount) {
  StorageSandbox sandbox;
  std::unique_ptr<Database> database = sandbox.Open();
  ASSERT_NE(database, nullptr);
  // An entry of one sheet whose name is cleared is left out of the class sets, while one named
  // sheet (P) is listed; the 40-sheet entry, recorded last, comes first.
  HistoryEntry single = SampleEntry(QStringLiteral("S"), 1);
  single.sheets[0].name.clear();
  HistoryEntry named = SampleEntry(QStringLiteral("P"), 1);
  HistoryEntry set = SampleEntry(QStringLiteral("C"), 40);
  set.title = QStringLiteral("三年级一班");
  const Outcome<qint64> singleId = RecordHistory(*database, single);
  const Outcome<qint64> namedId = RecordHistory(*database, named);
  const Outcome<qint64> setId = RecordHistory(*database, set);
  ASSERT_TRUE(Succeeded(singleId) && Succeeded(namedId) && Succeeded(setId));
  // Marking positions 4 and 9 gives the set its marked count of 2.
  for (int position : {4, 9}) {
    ASSERT_TRUE(Succeeded(SaveMarks(*database, setId.value(), {position, {1}, kMarkedAt})));
  }

  const Outcome<std::vector<ClassSetSummary>> sets = ListClassSets(*database, 10);
  ASSERT_TRUE(Succeeded(sets));
  ASSERT_EQ(sets.value().size(), 2u);
  EXPECT_EQ(sets.value()[0].id, setId.value());
  EXPECT_EQ(sets.value()[0].title, QStringLiteral("三年级一班"));
  EXPECT_EQ(sets.value()[0].madeAt, set.madeAt);
  EXPECT_EQ(sets.value()[0].sheets, 40);
  EXPECT_EQ(sets.value()[0].marked, 2);
  EXPECT_EQ(sets.value()[1].id, namedId.value());
  EXPECT_EQ(sets.value()[1].marked, 0);

  const Outcome<std::optional<HistoryEntry>> entry = HistoryEntryOf(*database, setId.value());
  ASSERT_TRUE(Succeeded(entry));
  ASSERT_TRUE(entry.value().has_value());
  EXPECT_EQ(entry.value()->sheets, set.sheets);
  EXPECT_EQ(entry.value()->recipe, set.recipe);
  // An id that no entry has succeeds with an empty optional rather than failing.
  const Outcome<std::optional<HistoryEntry>> none = HistoryEntryOf(*database, 9999);
  ASSERT_TRUE(Succeeded(none));
  EXPECT_FALSE(none.value().has_value());
}

TEST(Marks, ADatabaseMadeBeforeMarksGetsTheirTableAndKeepsItsHistory) {
  StorageSandbox sandbox;
  {
    std::unique_ptr<Database> database = sandbox.Open();
    ASSERT_NE(database, nullptr);
    ASSERT_TRUE(Succeeded(RecordHistory(*database, SampleEntry(QStringLiteral("OLD"), 2))));
    // As the version before marks left it.
    QSqlQuery query(database->connection());
    ASSERT_TRUE(query.exec(QStringLiteral("DROP TABLE marks")));
    ASSERT_TRUE(query.exec(QStringLiteral("PRAGMA user_version = 1")));
  }
  // The command line reads it as it is, changing nothing.
  {
    Outcome<std::unique_ptr<Database>> reader = OpenDatabaseToRead(sandbox.file());
    ASSERT_TRUE(Succeeded(reader));
    // OLD2 is the second sheet's code, since SampleEntry names codes by prefix and number.
    const Outcome<std::optional<CodeRecord>> found =
        FindByCode(*reader.value(), QStringLiteral("OLD2"));
    ASSERT_TRUE(Succeeded(found));
    EXPECT_TRUE(found.value().has_value());
  }
  // Opening normally again must bring back the marks table: SaveMarks and MarksOfSet below succeed
  // on the old entry.
  std::unique_ptr<Database> database = sandbox.Open();
  ASSERT_NE(database, nullptr);
  const Outcome<std::vector<ClassSetSummary>> sets = ListClassSets(*database, 10);
  ASSERT_TRUE(Succeeded(sets));
  ASSERT_EQ(sets.value().size(), 1u);
  ASSERT_TRUE(Succeeded(SaveMarks(*database, sets.value()[0].id, {1, {2}, kMarkedAt})));
  const Outcome<std::vector<SheetMarks>> marks = MarksOfSet(*database, sets.value()[0].id);
  ASSERT_TRUE(Succeeded(marks));
  EXPECT_EQ(marks.value().size(), 1u);
}

}  // namespace
}  // namespace sumwick::test
