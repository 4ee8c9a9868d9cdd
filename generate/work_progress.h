#pragma once

#include <QString>
#include <functional>

namespace sumwick {

// Told now and then during long work (a class set, the pages of a document) how much of it is
// done; returning false cancels the work, which then stops without a result.
using WorkProgress = std::function<bool(int done, int total)>;

// Whether the work goes on: asks `progress` when there is one.
inline bool GoOn(const WorkProgress& progress, int done, int total) {
  return !progress || progress(done, total);
}

// The failure of work that was cancelled.
inline QString CancelledMessage() { return QStringLiteral("已取消。"); }

}  // namespace sumwick
