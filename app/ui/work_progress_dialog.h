#pragma once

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
// exists only from the first progress told until Close() or the last step's end. The busy cursor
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
  }

 private:
  bool Update(int step, const QString& label, int done, int total);

  static constexpr int kStepRange = 1000;
  QPointer<QWidget> parent_;
  QString title_;
  int steps_;
  bool cancelled_ = false;
  std::unique_ptr<QProgressDialog> dialog_;
  std::optional<BusyCursor> busy_;
};

}  // namespace sumwick::ui
