#pragma once

#include <QStringList>
#include <QUrl>

#include "settings/settings_store.h"
#include "ui/window_builder.h"

class QCheckBox;
class QComboBox;

namespace sumwick {

// The main window's controls that its code reads, writes and connects.
struct MainWindowControls {
  ui::TabControl* tabs = nullptr;
  // The page "四则运算".
  ui::EditBox* operandCount = nullptr;
  QCheckBox* add = nullptr;
  QCheckBox* subtract = nullptr;
  QCheckBox* multiply = nullptr;
  QCheckBox* divide = nullptr;
  ui::EditBox* minValue = nullptr;
  ui::EditBox* maxValue = nullptr;
  ui::EditBox* maxAnswer = nullptr;
  QComboBox* questionCount = nullptr;
  QComboBox* questionsPerColumn = nullptr;
  QCheckBox* subtractionsLast = nullptr;
  QCheckBox* unique = nullptr;
  QComboBox* carry = nullptr;
  QComboBox* missing = nullptr;
  QPushButton* generate = nullptr;
  // The grade pages' lists, the question bank's list, the page "关于".
  ui::ListView* preschool = nullptr;
  ui::ListView* gradeOne = nullptr;
  ui::ListView* gradeTwo = nullptr;
  ui::ListView* gradeThree = nullptr;
  ui::ListView* gradeFour = nullptr;
  ui::ListView* gradeFive = nullptr;
  ui::ListView* gradeSix = nullptr;
  ui::ListView* questionBank = nullptr;
  // The buttons beside the question bank's list.
  QPushButton* newPaper = nullptr;
  QPushButton* printPaper = nullptr;
  QPushButton* editPaper = nullptr;
  QPushButton* deletePaper = nullptr;
  QPushButton* importPaper = nullptr;
  QPushButton* exportPaper = nullptr;
  QPushButton* marking = nullptr;  // 批改…, below the question bank's other buttons
  QLabel* about = nullptr;
  ui::HyperlinkLabel* manualLink = nullptr;
  QPushButton* restoreDefaults = nullptr;
};

// The main window's layout table: every control with its place, caption and initial value. The
// build puts the controls into `controls`.
ui::WindowLayout MainWindowLayout(MainWindowControls& controls);

// The order in which the settings store visits the main window's controls.
ControlOrder SettingsOrder(const MainWindowControls& controls);

// The items of 组合框_进位退位, in the order of CarryRule: 不限, 不进位不退位, 有进位或退位,
// 每步都进位退位.
const QStringList& CarryRuleItems();
// The items of 组合框_填空, in the order of MissingPart: 填得数, 填数字, 随机.
const QStringList& MissingPartItems();

// The hyperlink label of the page "关于": its caption (the version and the command that shows the
// manual), and its address, the manual page installed with the program (none when it is not
// there: the link never leads nowhere).
QString AboutLinkCaption();
QUrl ManualUrl(const QString& manualPage);

}  // namespace sumwick
