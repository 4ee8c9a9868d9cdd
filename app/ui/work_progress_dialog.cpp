#include "work_progress_dialog.h"

#include <QCoreApplication>
#include <algorithm>

namespace sumwick::ui {

WorkProgressDialog::WorkProgressDialog(QWidget* parent, QString title, int steps)
    : parent_(parent), title_(std::move(title)), steps_(std::max(steps, 1)) {
  busy_.emplace();
}

WorkProgress WorkProgressDialog::Step(int step, const QString& label) {
  return [this, step, label](int done, int total) { return Update(step, label, done, total); };
}

bool WorkProgressDialog::Update(int step, const QString& label, int done, int total) {
  if (cancelled_) return false;
  if (!busy_) busy_.emplace();
  if (!sinceFirst_.isValid()) sinceFirst_.start();
  const bool last = step >= steps_ - 1 && done >= total;
  // Handling events costs about a tenth of a millisecond, as much as a page of work: the bar
  // moves and 取消 is looked at every kEventsEveryMs, not at every step told.
  if (sinceEvents_.isValid() && sinceEvents_.elapsed() < kEventsEveryMs) {
    if (last) Close();
    return true;
  }
  sinceEvents_.start();
  // The dialog is made only when it is to show: most work ends before it would.
  if (!dialog_ && sinceFirst_.elapsed() >= kShowAfterMs) {
    dialog_ = std::make_unique<QProgressDialog>(label, QStringLiteral("取消"), 0,
                                                steps_ * kStepRange, parent_.data());
    dialog_->setWindowTitle(title_);
    dialog_->setWindowModality(Qt::ApplicationModal);
    dialog_->setMinimumDuration(0);
    dialog_->setAutoReset(false);
    dialog_->setAutoClose(false);
    dialog_->setValue(0);
    dialog_->show();
  }
  if (dialog_) {
    if (dialog_->labelText() != label) dialog_->setLabelText(label);
    const int share = total > 0 ? static_cast<int>(static_cast<long long>(kStepRange) *
                                                   std::clamp(done, 0, total) / total)
                                : kStepRange;
    const int value = std::clamp(step, 0, steps_ - 1) * kStepRange + share;
    // Never the whole range: the bar stays as it is until the dialog closes.
    if (value > dialog_->value()) dialog_->setValue(std::min(value, dialog_->maximum() - 1));
  }
  QCoreApplication::processEvents(dialog_ && dialog_->isVisible()
                                      ? QEventLoop::AllEvents
                                      : QEventLoop::ExcludeUserInputEvents);
  if (dialog_ && dialog_->wasCanceled()) {
    cancelled_ = true;
    Close();
    return false;
  }
  if (last) Close();
  return true;
}

}  // namespace sumwick::ui
