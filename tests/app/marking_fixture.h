#pragma once

// A class of 40 in a fresh database: a paper of ten questions in three sections printed with a
// names list, recorded in the history as the program records it, and the marks a teacher gives.
#include <QDateTime>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "paper_recipe.h"
#include "storage/database.h"
#include "storage/history.h"

namespace sumwick::test {

inline PaperRecipe TenQuestionRecipe() {
  return PaperRecipe{QStringLiteral("三年级一班 口算"),
                     2,
                     {{"--preset", "g1-add20", "--count", "6"},
                      {"--preset", "g1-sub20", "--count", "2"},
                      {"--preset", "g2-divrem", "--count", "2"}}};
}

// The numbers each pupil got wrong: ten with 3 and 4 (80%), ten none, ten with 1, 4, 7, 9 (60%),
// five with 3, 4, 6, 7, 9, 10 (40%), three with 7 (90%), two with 2, 5, 8 (70%).
inline std::vector<std::vector<int>> FortyPupilsMarks() {
  std::vector<std::vector<int>> marks;
  const auto add = [&marks](int pupils, std::vector<int> wrong) {
    marks.insert(marks.end(), pupils, wrong);
  };
  add(10, {3, 4});
  add(10, {});
  add(10, {1, 4, 7, 9});
  add(5, {3, 4, 6, 7, 9, 10});
  add(3, {7});
  add(2, {2, 5, 8});
  return marks;
}

inline QStringList FortyNames() {
  QStringList names;
  for (int i = 1; i <= 40; ++i) names << QStringLiteral("学生%1").arg(i, 2, 10, QLatin1Char('0'));
  return names;
}

// Records the class set in the database; gives its history id (0 when it could not).
inline qint64 RecordClassOfForty(Database& database) {
  const PaperRecipe recipe = TenQuestionRecipe();
  const Outcome<SheetSource> source = RecipeSource(recipe);
  if (!source) return 0;
  const Outcome<std::vector<ClassSheet>> set =
      MakeClassSet(source.value(), 0, FortyNames(), 0x5eed);
  if (!set) return 0;
  HistoryEntry entry;
  entry.madeAt = QDateTime(QDate(2026, 11, 2), QTime(8, 30));
  entry.title = recipe.title;
  entry.recipe = QString::fromUtf8(RecipeText(recipe));
  entry.action = SheetAction::Printed;
  for (const ClassSheet& sheet : set.value()) {
    entry.sheets.push_back({sheet.code, sheet.worksheet.seed, sheet.name});
  }
  const Outcome<qint64> id = RecordHistory(database, entry);
  return id ? id.value() : 0;
}

}  // namespace sumwick::test
