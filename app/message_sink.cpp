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

}  // namespace sumwick
