/*
 * Describes the "打印设置" dialog as data: PrintSetupWindowLayout lists every group, label, box and
 * button with its parent, place and size, and binds each to its field of PrintSetupControls
 * through Into, which is the struct the window keeps as controls_. SettingsOrder gives the
 * sequence in which those same controls' values are saved and restored. The two functions share
 * only the PrintSetupControls fields; positions in one list do not depend on the other.
 */
#include "print_setup_window_layout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>

namespace sumwick {

using namespace ui;

// Places are {x, y, width, height} relative to the parent that In names, or to the window for
// Window(). The trailing number of each Combo is the starting index: the row-height list starts on
// its third item, "20", and the printer list starts empty with -1, so nothing is chosen until it
// is filled.
WindowLayout PrintSetupWindowLayout(PrintSetupControls& c) {
  WindowLayout layout;
  layout.title = QStringLiteral("打印设置");
  // The widest groups end at x 888 (512 + 376 and 8 + 880) and the lowest, "全班试卷", ends at y 768
  // (712 + 56), which leaves a small margin inside 900 × 800.
  layout.outerSize = QSize(900, 800);
  // Margin boxes spin from 0 to 200 with "50" to start. 打印数量 spins from 0 to kCopiesRange.high, so
  // typing or spinning alone does not keep it in range. The window's CheckNumberBoxes is what
  // refuses values outside a box's range. The sheet area ends at y 704, 8 above the class-set
  // group. "答案二维码" is listed last but sits in "其他设置" at x 256, right where the bold box (160 + 96)
  // ends.
  layout.controls = {
      GroupBox("分组框3", Window(), {8, 8, 352, 128}, "其他设置"),
      Label("标签2", In("分组框3"), {8, 24, 56, 24}, "设置字号"),
      Combo("组合框_自定义字号", In("分组框3"), {72, 24, 72, 20}, NumberItems(10, 24, 2), 0)
          .Into(c.fontSize),
      Label("标签3", In("分组框3"), {8, 56, 64, 24}, "设置行高"),
      Combo("组合框_设置行高", In("分组框3"), {72, 56, 72, 20},
            {"10", "15", "20", "25", "30", "35", "40", "50", "60", "70", "80", "90", "100"}, 2)
          .Into(c.rowHeight),
      Label("标签1", In("分组框3"), {8, 88, 64, 24}, "设置缩放"),
      Combo("组合框_设置缩放", In("分组框3"), {72, 88, 72, 20}, NumberItems(20, 190, 10), 8)
          .Into(c.scale),
      CheckBox("选择框_题目字体加粗", In("分组框3"), {160, 24, 96, 24}, "题目字体加粗", false)
          .Into(c.bold),
      Label("标签10", In("分组框3"), {160, 56, 32, 24}, "版式"),
      Combo("组合框_版式", In("分组框3"), {200, 56, 72, 20}, {"表格", "练习纸"}, 0)
          .Into(c.layout),
      CheckBox("选择框_寻找最佳打印缩放比例", In("分组框3"), {160, 88, 152, 24},
               "寻找最佳打印缩放比例", true)
          .Into(c.fitToOnePage),

      GroupBox("分组框5", Window(), {360, 8, 152, 128}, "页边距设置"),
      Label("标签4", In("分组框5"), {56, 16, 16, 16}, "↑"),
      Edit("编辑框_页边距上", In("分组框5"), {48, 32, 24, 20}, InputRule::Digits, "50")
          .Spinner(0, 200)
          .Into(c.marginTop),
      Label("标签6", In("分组框5"), {8, 56, 16, 16}, "←"),
      Edit("编辑框_页边距左", In("分组框5"), {24, 56, 24, 20}, InputRule::Digits, "50")
          .Spinner(0, 200)
          .Into(c.marginLeft),
      Edit("编辑框_页边距右", In("分组框5"), {72, 56, 24, 20}, InputRule::Digits, "50")
          .Spinner(0, 200)
          .Into(c.marginRight),
      Label("标签7", In("分组框5"), {120, 56, 16, 16}, "→"),
      Edit("编辑框_页边距下", In("分组框5"), {48, 80, 24, 20}, InputRule::Digits, "50")
          .Spinner(0, 200)
          .Into(c.marginBottom),
      Label("标签5", In("分组框5"), {56, 104, 16, 16}, "↓"),

      GroupBox("分组框4", Window(), {512, 8, 376, 128}, "打印机设置"),
      Combo("组合框_打印机", In("分组框4"), {16, 24, 200, 20}, {}, -1).Into(c.printer),
      Button("按钮_默认打印机设置", In("分组框4"), {16, 48, 200, 32}, "设置默认打印机")
          .Into(c.makeDefaultPrinter),
      Button("按钮_按编号重印", In("分组框4"), {232, 48, 128, 32}, "按编号重印(&R)…")
          .Into(c.reprintByCode),

      GroupBox("分组框2", Window(), {8, 136, 384, 56}, "表格行列设置"),
      CheckBox("选择框_隐藏表格线", In("分组框2"), {16, 24, 80, 24}, "隐藏表格线", false)
          .Into(c.hideGrid),
      CheckBox("选择框_隐藏序号", In("分组框2"), {104, 24, 72, 24}, "隐藏序号", false)
          .Into(c.hideSerials),
      CheckBox("选择框_隐藏答案", In("分组框2"), {176, 24, 72, 24}, "隐藏答案", false)
          .Into(c.hideAnswers),
      CheckBox("选择框_左对齐", In("分组框2"), {248, 24, 72, 24}, "左对齐", false)
          .Into(c.alignLeft),
      CheckBox("选择框_居中对齐", In("分组框2"), {304, 24, 72, 24}, "居中对齐", false)
          .Into(c.alignCenter),

      GroupBox("分组框1", Window(), {392, 136, 152, 56}, "打印方向"),
      Radio("单选框_纵向", In("分组框1"), {16, 24, 48, 24}, "纵向", false).Into(c.portrait),
      Radio("单选框_横向", In("分组框1"), {64, 24, 48, 24}, "横向", true).Into(c.landscape),

      GroupBox("分组框6", Window(), {544, 136, 344, 56}, "操作"),
      Button("按钮_打印预览", In("分组框6"), {8, 16, 80, 32}, "打印预览").Into(c.preview),
      Button("按钮_打印", In("分组框6"), {96, 16, 80, 32}, "直接打印").Into(c.print),
      Label("标签8", In("分组框6"), {192, 24, 64, 24}, "打印数量："),
      Edit("编辑框_打印数量", In("分组框6"), {248, 24, 32, 20}, InputRule::Digits, "1")
          .Spinner(0, kCopiesRange.high)
          .Into(c.copies),
      Button("按钮_保存", In("分组框6"), {300, 16, 40, 32}, "保存…").Into(c.save),

      // The worksheet area gives up one row of controls' height (and its margin) to the group
      // below it; everything above keeps its place.
      ShapeBox("外形框1", Window(), {8, 200, 880, 504}).Into(c.sheetArea),

      GroupBox("分组框7", Window(), {8, 712, 880, 56}, "全班试卷").Into(c.classSet.group),
      CheckBox("选择框_每份不同", In("分组框7"), {16, 24, 80, 24}, "每份不同", false)
          .Into(c.classSet.differentSheets),
      Button("按钮_名单", In("分组框7"), {104, 16, 80, 32}, "名单…").Into(c.classSet.chooseNames),
      Edit("编辑框_名单", In("分组框7"), {192, 24, 296, 20}, InputRule::ReadOnly, "")
          .Into(c.classSet.namesFile),
      CheckBox("选择框_难度一致", In("分组框7"), {496, 24, 80, 24}, "难度一致", false)
          .Into(c.classSet.fair),
      Label("标签9", In("分组框7"), {584, 24, 96, 24}, "未选名单").Into(c.classSet.namesCount),
      Button("按钮_清除名单", In("分组框7"), {680, 16, 48, 32}, "清除").Into(c.classSet.clearNames),
      CheckBox("选择框_答案页", In("分组框7"), {744, 24, 72, 24}, "答案页", false)
          .Into(c.classSet.answerKey),
      CheckBox("选择框_登分表", In("分组框7"), {816, 24, 60, 24}, "登分表", false)
          .Into(c.classSet.scoreSheet),
      CheckBox("选择框_答案二维码", In("分组框3"), {256, 24, 92, 24}, "答案二维码", false)
          .Into(c.answerQr),
  };
  return layout;
}

// Each entry's position in this list is what identifies its saved value. Moving an entry or
// inserting one among the others changes which control a stored value is read into. That is why
// the later controls are all appended after c.fontSize rather than placed beside their neighbours
// in the window.
ControlOrder SettingsOrder(const PrintSetupControls& c) {
  return {
      c.alignCenter,
      c.bold,
      c.fitToOnePage,
      c.alignLeft,
      c.hideAnswers,
      c.hideSerials,
      c.hideGrid,
      c.copies,
      c.marginBottom,
      c.marginRight,
      c.marginLeft,
      c.marginTop,
      c.printer,
      c.scale,
      c.rowHeight,
      c.fontSize,
      // Added later: saved after the entries above, so that older files keep every byte of theirs.
      c.classSet.differentSheets,
      c.classSet.answerKey,
      c.classSet.namesFile,
      c.layout,
      c.classSet.fair,
      c.classSet.scoreSheet,
      c.answerQr,
  };
}

}  // namespace sumwick
