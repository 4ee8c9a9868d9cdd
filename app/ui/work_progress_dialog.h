#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QProgressDialog>
#include <QString>
#include <memory>
#include <optional>

#include "busy_cursor.h"
#include "work_progress.h"

namespace sumwick::ui {

// The progress of long work in a window (a class set, the pages of a long preview): a dialog
// with "取消" that appears once the work has taken about a second. The work goes in steps; each
// step's progress moves the bar through its share. Until the dialog shows, only events other
// than input are handled, so nothing can start the work a second time meanwhile. The dialog
// is made when it shows and lasts until Close() or the last step's end. The busy cursor
// shows from the start of the work (or progress told after a Close()) until then.
class WorkProgressDialog {
 public:
  static constexpr int kShowAfterMs = 1000;

  WorkProgressDialog(QWidget* parent, QString title, int steps);

  // The progress of step `step` (from 0) under `label`: false once 取消 was pressed.
  WorkProgress Step(int step, const QString& label);
  bool cancelled() const { return cancelled_; }
  // Closes the dialog and puts the cursor back before the window says something or shows a result.
  void Close() {
    dialog_.reset();
    busy_.reset();
    sinceFirst_.invalidate();
    sinceEvents_.invalidate();
  }

 private:
  bool Update(int step, const QString& label, int done, int total);

  static constexpr int kStepRange = 1000;
  static constexpr int kEventsEveryMs = 25;
  QElapsedTimer sinceFirst_;   // since the first progress told (after a Close())
  QElapsedTimer sinceEvents_;  // since events were last handled
  QPointer<QWidget> parent_;
  QString title_;
  int steps_;
  bool cancelled_ = false;
  std::unique_ptr<QProgressDialog> dialog_;
  std::optional<BusyCursor> busy_;
};

}  // namespace sumwick::ui
