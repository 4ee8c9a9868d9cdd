/*
 * Delivers each Message to a test hook when one is given, otherwise as a modal QMessageBox over
 * the parent window. Both paths first take an empty title from the parent's window title, so a
 * hook sees the same title a box would show.
 */
#include "message_sink.h"

#include <QMessageBox>

namespace sumwick {

void MessageSink::Tell(QWidget* parent, Message message) const {
  if (message.title.isEmpty() && parent != nullptr) message.title = parent->windowTitle();
  if (hook_) {
    hook_(message);
    return;
  }
  QMessageBox box(message.kind == MessageKind::Information ? QMessageBox::Information
                  : message.kind == MessageKind::Warning   ? QMessageBox::Warning
                                                           : QMessageBox::Critical,
                  message.title, message.text, QMessageBox::Ok, parent);
  box.setInformativeText(message.detail);
  box.exec();
}

bool MessageSink::Ask(QWidget* parent, Message message) const {
  if (message.title.isEmpty() && parent != nullptr) message.title = parent->windowTitle();
  if (ask_) return ask_(message);
  // A Tell hook without an ask hook means no box may be shown, so the answer is no without asking.
  if (hook_) return false;
  QMessageBox box(QMessageBox::Question, message.title, message.text,
                  QMessageBox::Yes | QMessageBox::No, parent);
  box.setDefaultButton(QMessageBox::No);
  box.setInformativeText(message.detail);
  return box.exec() == QMessageBox::Yes;
}

}  // namespace sumwick
