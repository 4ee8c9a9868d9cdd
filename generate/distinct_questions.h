#pragma once

#include <QSet>
#include <QString>

#include "question_record.h"

namespace sumwick {

// Keeps a worksheet free of repeats: remembers the printed questions seen so far and admits each
// printed question once. Two questions are the same when they print the same, whatever their
// answers or how they were made ("4+3=" twice is a repeat; "3+4=" after "4+3=" is not).
class DistinctQuestions {
 public:
  // True, and remembered, when no earlier question printed as `printed`.
  bool Admit(const QString& printed) {
    const qsizetype before = seen_.size();
    seen_.insert(printed);
    return seen_.size() != before;
  }
  bool Admit(const QuestionRecord& question) { return Admit(question.prompt); }

  bool Contains(const QString& printed) const { return seen_.contains(printed); }
  int Size() const { return static_cast<int>(seen_.size()); }
  void Reserve(int count) { seen_.reserve(count); }

 private:
  QSet<QString> seen_;
};

}  // namespace sumwick
