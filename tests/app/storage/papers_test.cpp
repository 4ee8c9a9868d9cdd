/*
 * Checks the paper store: papers saved, changed and deleted through SavePaper, UpdatePaper and
 * DeletePaper, then read back by ListPapers after the database is closed and opened again. It also
 * checks the failure when an id has no paper. Paper builds a SavedPaper with id 0 and one fixed
 * saved time, and SavePaper returns the id it stored it under.
 */
#include "papers.h"

#include <gtest/gtest.h>

#include "storage_sandbox.h"

namespace sumwick::test {
namespace {

SavedPaper Paper(const QString& title, int grade, const QString& recipe) {
  return {0, title, grade, recipe, QDateTime::fromSecsSinceEpoch(1'700'000'000)};
}

QStringList Titles(Database& database) {
  const Outcome<std::vector<SavedPaper>> papers = ListPapers(database);
  EXPECT_TRUE(Succeeded(papers));
  QStringList titles;
  // On failure the expectation above has already reported it; the list is returned empty instead
  // of reading a missing value.
  if (papers) {
    for (const SavedPaper& paper : papers.value()) titles << paper.title;
  }
  return titles;
}

TEST(Papers, SavedUpdatedAndDeletedPapersStayThatWayAfterReopening) {
  StorageSandbox sandbox;
  // A recipe is kept byte for byte: lines, quotes and Chinese text.
  const QString recipe =
      QStringLiteral("一、口算\n--preset add20 --count 20\n\"二\"\t--preset g2-mixed\n");
  qint64 first = 0;
  {
    std::unique_ptr<Database> database = sandbox.Open();
    ASSERT_NE(database, nullptr);
    const Outcome<qint64> a = SavePaper(*database, Paper(QStringLiteral("第一单元"), 1, recipe));
    const Outcome<qint64> b = SavePaper(*database, Paper(QStringLiteral("第二单元"), 2, "x"));
    ASSERT_TRUE(Succeeded(a));
    ASSERT_TRUE(Succeeded(b));
    EXPECT_NE(a.value(), b.value());
    first = a.value();
    SavedPaper changed = Paper(QStringLiteral("第一单元（改）"), 3, recipe + "三、脱式\n");
    // The update is aimed at the first paper by its returned id, changing title, grade and recipe.
    changed.id = first;
    EXPECT_TRUE(Succeeded(UpdatePaper(*database, changed)));
    EXPECT_TRUE(Succeeded(DeletePaper(*database, b.value())));
  }
  std::unique_ptr<Database> database = sandbox.Open();
  ASSERT_NE(database, nullptr);
  const Outcome<std::vector<SavedPaper>> papers = ListPapers(*database);
  ASSERT_TRUE(Succeeded(papers));
  ASSERT_EQ(papers.value().size(), 1u);
  const SavedPaper& kept = papers.value()[0];
  EXPECT_EQ(kept.id, first);
  EXPECT_EQ(kept.title, QStringLiteral("第一单元（改）"));
  EXPECT_EQ(kept.grade, 3);
  EXPECT_EQ(kept.recipe, recipe + "三、脱式\n");
  // The saved time is the fixed one Paper gives, unchanged through the update.
  EXPECT_EQ(kept.savedAt, QDateTime::fromSecsSinceEpoch(1'700'000'000));
}

TEST(Papers, ChangingOrDeletingAPaperThatIsNotThereFailsAndChangesNothing) {
  StorageSandbox sandbox;
  std::unique_ptr<Database> database = sandbox.Open();
  ASSERT_NE(database, nullptr);
  ASSERT_TRUE(Succeeded(SavePaper(*database, Paper(QStringLiteral("保留"), 1, "r"))));
  SavedPaper missing = Paper(QStringLiteral("不存在"), 1, "r");
  // Only one paper was saved here, so 999 is taken to be no paper's id.
  missing.id = 999;
  const Outcome<void> updated = UpdatePaper(*database, missing);
  const Outcome<void> deleted = DeletePaper(*database, 999);
  EXPECT_FALSE(updated.ok());
  EXPECT_FALSE(deleted.ok());
  // The failure's message names the missing id.
  EXPECT_EQ(updated.error(), QStringLiteral("题库中没有编号为 999 的试卷"));
  // Neither failed call touched the one saved paper.
  EXPECT_EQ(Titles(*database), QStringList{QStringLiteral("保留")});
}

}  // namespace
}  // namespace sumwick::test
