#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QWidget;

namespace sumwick {

// The states of a window's check boxes, edit boxes and combo boxes (the controls the settings
// store keeps), taken at one moment so that they can be put back later: taken when the window is
// built, they are its initial values.
class ControlStates {
 public:
  static ControlStates Take(QWidget* window);
  // Gives every control the state it had when taken (its items too, for a combo box).
  void PutBack() const;

 private:
  struct Check {
    QPointer<QCheckBox> box;
    bool checked = false;
  };
  struct Edit {
    QPointer<QLineEdit> box;
    QString text;
  };
  struct Combo {
    QPointer<QComboBox> box;
    QStringList texts;
    QList<QVariant> values;
    int currentIndex = -1;
    QString currentText;
  };
  QList<Check> checks_;
  QList<Edit> edits_;
  QList<Combo> combos_;
};

}  // namespace sumwick
