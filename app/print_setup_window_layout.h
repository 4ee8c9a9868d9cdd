#pragma once

#include "settings/settings_store.h"
#include "ui/window_builder.h"
#include "worksheet_layout.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QRadioButton;

namespace sumwick {

// The group "全班试卷" of the print setup window.
struct ClassSetControls {
  QGroupBox* group = nullptr;
  QCheckBox* differentSheets = nullptr;
  QPushButton* chooseNames = nullptr;
  ui::EditBox* namesFile = nullptr;
  QLabel* namesCount = nullptr;
  QPushButton* clearNames = nullptr;
  QCheckBox* answerKey = nullptr;
  QCheckBox* fair = nullptr;  // 难度一致: every sheet of the set with one profile
  QCheckBox* scoreSheet = nullptr;  // 登分表
};

// The print setup window's controls that its code reads, writes and connects.
struct PrintSetupControls {
  // "其他设置"
  QComboBox* fontSize = nullptr;
  QComboBox* rowHeight = nullptr;
  QComboBox* scale = nullptr;
  QCheckBox* bold = nullptr;
  QCheckBox* fitToOnePage = nullptr;
  QComboBox* layout = nullptr;  // 版式: the table or the practice sheet
  QCheckBox* answerQr = nullptr;  // 答案二维码: the sheet's answers as a QR code at its foot
  // "页边距设置"
  ui::EditBox* marginTop = nullptr;
  ui::EditBox* marginLeft = nullptr;
  ui::EditBox* marginRight = nullptr;
  ui::EditBox* marginBottom = nullptr;
  // "打印机设置"
  QComboBox* printer = nullptr;
  QPushButton* makeDefaultPrinter = nullptr;
  QPushButton* reprintByCode = nullptr;  // 按编号重印…: a sheet of the history again
  // "表格行列设置"
  QCheckBox* hideGrid = nullptr;
  QCheckBox* hideSerials = nullptr;
  QCheckBox* hideAnswers = nullptr;
  QCheckBox* alignLeft = nullptr;
  QCheckBox* alignCenter = nullptr;
  // "打印方向"
  QRadioButton* portrait = nullptr;
  QRadioButton* landscape = nullptr;
  // "操作"
  QPushButton* preview = nullptr;
  QPushButton* print = nullptr;
  ui::EditBox* copies = nullptr;
  QPushButton* save = nullptr;
  // Where the worksheet shows.
  QFrame* sheetArea = nullptr;
  ClassSetControls classSet;
};

// The copies that "直接打印" sends and a class set is made of (打印数量; its spinner also offers 0).
inline constexpr OptionRange kCopiesRange{1, 10};

// The print setup window's layout table: every control with its place, caption and initial value.
// The build puts the controls into `controls`.
ui::WindowLayout PrintSetupWindowLayout(PrintSetupControls& controls);

// The order in which the settings store visits the print setup window's controls.
ControlOrder SettingsOrder(const PrintSetupControls& controls);

}  // namespace sumwick
