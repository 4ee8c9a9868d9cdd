#pragma once

#include <QHashFunctions>  // std::hash<QString>
#include <QString>
#include <unordered_set>

#include "question_record.h"

namespace sumwick {

// Keeps a worksheet free of repeats: remembers the printed questions seen so far and admits each
// printed question once. Two questions are the same when they print the same, whatever their
// answers or how they were made ("4+3=" twice is a repeat; "3+4=" after "4+3=" is not).
class DistinctQuestions {
 public:
  // True, and remembered, when no earlier question printed as `printed`.
  bool Admit(const QString& printed) { return seen_.insert(printed).second; }
  bool Admit(const QuestionRecord& question) { return Admit(question.prompt); }

  bool Contains(const QString& printed) const { return seen_.count(printed) != 0; }
  int Size() const { return static_cast<int>(seen_.size()); }
  void Reserve(int count) { seen_.reserve(count > 0 ? static_cast<size_t>(count) : 0); }

 private:
  // A standard set: QSet<QString> takes several times as long to fill in Qt 6.4.
  std::unordered_set<QString> seen_;
};

}  // namespace sumwick
