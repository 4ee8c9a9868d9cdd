#pragma once

#include <QList>
#include <QString>

#include "outcome.h"
#include "storage/aside_name.h"

class QDateTime;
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

// Each fails, saying why, when the file could not be written, or exists but could not be read; it
// is then left as it was.
Outcome<void> SaveCheckBoxes(QWidget* window, const ControlOrder& order, const QString& file,
                             const QString& exclusions);
Outcome<void> SaveEditBoxes(QWidget* window, const ControlOrder& order, const QString& file,
                            const QString& exclusions);
Outcome<void> SaveComboBoxes(QWidget* window, const ControlOrder& order, const QString& file,
                             const QString& exclusions);

// Restores the window's check boxes, edit boxes and combo boxes in this order, from one reading of
// the file. Returns why the file could not be read when it exists but cannot be (see IniFile::Load);
// the controls then keep their states, and the window must not save over the file. Empty when the
// file was read or is missing.
// A combo box whose saved list lacks one of the items it holds before the restore (a damaged
// file) gets its own list back, keeping the saved selection where it is one of those items.
QString RestoreWindowStates(QWidget* window, const ControlOrder& order, const QString& file);

// What SaveCheckBoxes, SaveEditBoxes, SaveComboBoxes in this order write, in one atomic write of
// the file. comboExclusions goes to the combo boxes only (the print setup window excludes its
// printer box); check boxes and edit boxes exclude nothing. Fails, saying why, when the file could
// not be written (it is then left as it was).
Outcome<void> SaveWindowStates(QWidget* window, const ControlOrder& order, const QString& file,
                               const QString& comboExclusions = {});

// RestoreWindowStates and SaveWindowStates for the listed controls only, whatever window holds
// them (a window that keeps some of its controls between runs and not others). Each kind is
// visited in the order listed.
QString RestoreListedStates(const ControlOrder& controls, const QString& file);
Outcome<void> SaveListedStates(const ControlOrder& controls, const QString& file);

// What a window tells the user, once, when its settings file could not be read.
QString UnreadableSettingsMessage(const QString& file, const QString& problem);

// What a window tells the user when a save of its settings failed: where and why (the failure's
// message), and that the old file is unchanged.
QString SettingsNotSavedMessage(const QString& file, const QString& why);

// A settings file in another encoding (IniFile::EncodingProblem: an editor saved it as UTF-8)
// would be read as empty and then half rewritten. Such a file is renamed aside
// (AsideName(file, "unreadable", now)), so the window starts from its initial values and saves a
// file of its own; returns what to tell the user, naming both places. Empty when the file is
// missing, readable as it is, or could not be moved (reading it then fails, and it is never saved
// over).
QString SetAsideMisencodedSettings(const QString& file, const QDateTime& now);

// Removes the temporary files that saves of `file` killed half-way left beside it.
void RemoveStaleTemporaryFiles(const QString& file);

// Value encodings of the file, exposed for tests.
QString EncodeEditText(const QString& text);
QString DecodeEditText(const QString& value);
// The leading decimal number of a text, truncated to an integer; 0 when there is none.
int LeadingNumber(const QString& text);

}  // namespace sumwick
