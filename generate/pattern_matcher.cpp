/*
 * Wraps QRegularExpression. Execute recompiles only when the pattern changes and stores the
 * subject and all global matches. Replace rebuilds the stored subject from the stretches between
 * those matches.
 */
#include "pattern_matcher.h"

namespace sumwick {

bool PatternMatcher::Execute(const QString& pattern, const QString& subject) {
  // A matcher often runs the same pattern many times in one generation: compile it once.
  if (expression_.pattern() != pattern) expression_ = QRegularExpression(pattern);
  subject_ = subject;
  matches_.clear();
  valid_ = expression_.isValid();
  if (!valid_) return false;
  for (auto it = expression_.globalMatch(subject_); it.hasNext();) matches_.append(it.next());
  return true;
}

QString PatternMatcher::MatchText(int k) const {
  if (k < 1 || k > Count()) return {};
  return matches_[k - 1].captured(0);
}

QString PatternMatcher::Replace(const QString& replacement) const {
  if (!valid_) return {};
  QString result;
  qsizetype copied = 0;
  for (const auto& match : matches_) {
    // The replacement goes in literally: \d+ over "3+12" with "#" gives "#+#".
    result += QStringView(subject_).sliced(copied, match.capturedStart(0) - copied);
    result += replacement;
    copied = match.capturedEnd(0);
  }
  result += QStringView(subject_).sliced(copied);
  return result;
}

}  // namespace sumwick
