#pragma once

#include <QList>
#include <QString>

class QWidget;

namespace sumwick {

// The settings store: the states of a window's check boxes (QCheckBox), edit boxes
// (QLineEdit) and combo boxes (QComboBox), kept in one INI file in GBK, keyed by the controls'
// objectName in the sections "选择框", "编辑框" and "组合框".
//
// The store knows no control in advance: it visits every control of one kind inside the window,
// nested ones included, in the given control order, and keeps nothing in memory between calls. A
// missing file, section, key or value leaves the control as it is, and a failed save leaves the
// file as it was. A file that exists but cannot be read is never saved over: RestoreWindowStates
// says why, for the window to tell the user.
//
// exclusions: control names separated by "|"; a control whose name equals one of them exactly is
// not saved. An empty list excludes nothing.

// The order in which the store visits a window's controls of one kind, which fixes the order of
// the entries in the file: the listed controls first, in this order, then those not listed in the
// order of the widget tree.
using ControlOrder = QList<const QWidget*>;

void RestoreCheckBoxes(QWidget* window, const ControlOrder& order, const QString& file);
void RestoreEditBoxes(QWidget* window, const ControlOrder& order, const QString& file);
void RestoreComboBoxes(QWidget* window, const ControlOrder& order, const QString& file);

// Each returns false when the file could not be written, or exists but could not be read; it is
// then left as it was.
bool SaveCheckBoxes(QWidget* window, const ControlOrder& order, const QString& file,
                    const QString& exclusions);
bool SaveEditBoxes(QWidget* window, const ControlOrder& order, const QString& file,
                   const QString& exclusions);
bool SaveComboBoxes(QWidget* window, const ControlOrder& order, const QString& file,
                    const QString& exclusions);

// RestoreCheckBoxes, RestoreEditBoxes, RestoreComboBoxes in this order, from one reading of the
// file. Returns why the file could not be read when it exists but cannot be (see IniFile::Load);
// the controls then keep their states, and the window must not save over the file. Empty when the
// file was read or is missing.
QString RestoreWindowStates(QWidget* window, const ControlOrder& order, const QString& file);

// What SaveCheckBoxes, SaveEditBoxes, SaveComboBoxes in this order write, in one atomic write of the
// file. comboExclusions goes to the combo boxes only (the print setup window excludes its printer
// box); check boxes and edit boxes exclude nothing. False when the file could not be written (it
// is then left as it was).
bool SaveWindowStates(QWidget* window, const ControlOrder& order, const QString& file,
                      const QString& comboExclusions = {});

// What a window tells the user, once, when its settings file could not be read.
QString UnreadableSettingsMessage(const QString& file, const QString& problem);

// Removes the temporary files that saves of `file` killed half-way left beside it.
void RemoveStaleTemporaryFiles(const QString& file);

// Value encodings of the file, exposed for tests.
QString EncodeEditText(const QString& text);
QString DecodeEditText(const QString& value);
// The leading decimal number of a text, truncated to an integer; 0 when there is none.
int LeadingNumber(const QString& text);

}  // namespace sumwick
