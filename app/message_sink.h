#pragma once

#include <QString>
#include <functional>
#include <utility>

class QWidget;

namespace sumwick {

enum class MessageKind { Information, Warning, Error };

// One message for the user. Without a title it takes the title of the window it is shown over.
struct Message {
  Message(MessageKind kind, QString text, QString detail = {})
      : kind(kind), text(std::move(text)), detail(std::move(detail)) {}

  MessageKind kind;
  QString text;
  QString detail;  // a second paragraph under the text; may be empty
  QString title;
};

// Where every window and action tells the user something: a message box over the window that
// asks, or, when a hook is given (tests give one), the hook instead.
class MessageSink {
 public:
  using Hook = std::function<void(const Message&)>;
  // Answers a question: true for yes.
  using AskHook = std::function<bool(const Message&)>;

  MessageSink() = default;
  explicit MessageSink(Hook hook, AskHook ask = {})
      : hook_(std::move(hook)), ask_(std::move(ask)) {}

  // Shows the message modally over `parent` and returns when the user has closed it.
  void Tell(QWidget* parent, Message message) const;

  // Asks a yes-or-no question modally over `parent` (the answer "no" is the default button);
  // true when the user answers yes. With a Tell hook but no ask hook the answer is no, without
  // asking.
  bool Ask(QWidget* parent, Message message) const;

 private:
  Hook hook_;
  AskHook ask_;
};

}  // namespace sumwick
