#pragma once

#include <QList>
#include <QRegularExpression>
#include <QString>

namespace sumwick {

// Runs a regular expression over a subject and keeps the matches for the calls that follow.
// Count, MatchText and Replace always refer to the last Execute.
class PatternMatcher {
 public:
  // Finds every match of `pattern` in `subject`, left to right without overlap. False when the
  // pattern is not a valid regular expression.
  bool Execute(const QString& pattern, const QString& subject);

  int Count() const { return static_cast<int>(matches_.size()); }
  // k runs from 1 to Count(); an empty text outside that range.
  QString MatchText(int k) const;
  // The last subject with every match replaced.
  QString Replace(const QString& replacement) const;

 private:
  QRegularExpression expression_;
  QString subject_;
  QList<QRegularExpressionMatch> matches_;
  bool valid_ = false;
};

}  // namespace sumwick
