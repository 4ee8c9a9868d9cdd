#pragma once

#include <QDateTime>
#include <QString>
#include <vector>

#include "database.h"

namespace sumwick {

// A saved paper. Its recipe is kept as the text it is given.
struct SavedPaper {
  qint64 id = 0;  // given by SavePaper
  QString title;
  int grade = 0;
  QString recipe;
  QDateTime savedAt;
};

// Saves a new paper; gives its id.
Outcome<qint64> SavePaper(Database& database, const SavedPaper& paper);
// Replaces the paper of paper.id; fails when there is none.
Outcome<void> UpdatePaper(Database& database, const SavedPaper& paper);
// Deletes the paper of `id`; fails when there is none.
Outcome<void> DeletePaper(Database& database, qint64 id);
// Every saved paper, in the order they were first saved.
Outcome<std::vector<SavedPaper>> ListPapers(Database& database);

}  // namespace sumwick
