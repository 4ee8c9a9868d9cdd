/*
 * Snapshots every check box, line edit and combo box under a window and puts the snapshot back
 * later. Take holds each control through a QPointer, so PutBack skips any control that has been
 * destroyed since. A combo box is rebuilt item by item with its data values before its selection
 * is set.
 */
#include "control_states.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QWidget>

namespace sumwick {

ControlStates ControlStates::Take(QWidget* window) {
  ControlStates states;
  for (QCheckBox* box : window->findChildren<QCheckBox*>()) {
    states.checks_.append({box, box->isChecked()});
  }
  for (QLineEdit* box : window->findChildren<QLineEdit*>()) {
    // A combo box's own line edit belongs to the combo box.
    if (qobject_cast<QComboBox*>(box->parentWidget()) == nullptr)
      states.edits_.append({box, box->text()});
  }
  for (QComboBox* box : window->findChildren<QComboBox*>()) {
    // The current text is kept for editable combo boxes, whose edit text can differ from every
    // item.
    Combo combo{box, {}, {}, box->currentIndex(), box->currentText()};
    for (int i = 0; i < box->count(); ++i) {
      combo.texts << box->itemText(i);
      combo.values << box->itemData(i);
    }
    states.combos_.append(combo);
  }
  return states;
}

void ControlStates::PutBack() const {
  for (const Check& check : checks_) {
    if (check.box) check.box->setChecked(check.checked);
  }
  for (const Edit& edit : edits_) {
    if (edit.box) edit.box->setText(edit.text);
  }
  for (const Combo& combo : combos_) {
    if (!combo.box) continue;
    combo.box->clear();
    for (qsizetype i = 0; i < combo.texts.size(); ++i)
      combo.box->addItem(combo.texts[i], combo.values[i]);
    // The index is set first because setting it replaces the edit text; the saved text is then
    // written over it.
    combo.box->setCurrentIndex(combo.currentIndex);
    if (combo.box->isEditable()) combo.box->setEditText(combo.currentText);
  }
}

}  // namespace sumwick
