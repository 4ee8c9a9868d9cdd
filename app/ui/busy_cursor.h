#pragma once

#include <QGuiApplication>

namespace sumwick::ui {

// The busy cursor over the whole application while a window works on something that may take
// longer than a moment; put back once, by Release() (before a message or a result shows) or at
// the end of its scope, whichever path the work takes.
class BusyCursor {
 public:
  BusyCursor() { QGuiApplication::setOverrideCursor(Qt::BusyCursor); }
  ~BusyCursor() { Release(); }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;

  void Release() {
    if (!held_) return;
    held_ = false;
    QGuiApplication::restoreOverrideCursor();
  }

 private:
  bool held_ = true;
};

}  // namespace sumwick::ui
