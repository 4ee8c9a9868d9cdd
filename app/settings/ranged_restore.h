#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "worksheet_layout.h"

class QWidget;

namespace sumwick {

struct PrintSetupControls;

// A control whose numbers must lie in a range: an edit box's text, or every item and the
// selection of a combo box (a combo box without a selection reads as 0).
struct RangedControl {
  QWidget* control = nullptr;  // a QLineEdit or a QComboBox
  OptionRange range;
};

// The print setup window's numeric options with the ranges the command line accepts.
std::vector<RangedControl> PrintOptionRanges(const PrintSetupControls& controls);

// Guards a restore from the settings file: made before it, it keeps the states of the ranged
// controls; PutBackOutOfRange, after it, gives every control whose restored state holds a number
// outside its range the state it had before (its initial value at the window's opening).
class RangedRestoreGuard {
 public:
  explicit RangedRestoreGuard(std::vector<RangedControl> controls);
  // The names of the controls that were put back.
  QStringList PutBackOutOfRange() const;

 private:
  struct Kept {
    RangedControl control;
    QStringList items;  // combo box items (their texts and values)
    QList<int> itemValues;
    int currentIndex = -1;
    QString text;  // edit box text
  };
  std::vector<Kept> kept_;
};

}  // namespace sumwick
