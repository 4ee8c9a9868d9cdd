/*
 * Describes the main window as a table that a window builder turns into widgets, and sets the
 * order in which its settings are kept. MainWindowLayout lists each control with its object name,
 * its parent (the window, a page of 高级选择夹, or a group box found by name through In), its geometry,
 * caption and initial value. Each Into call records the built widget in the matching
 * MainWindowControls field. SettingsOrder then reads those fields to give the settings store its
 * visiting order. The other functions supply the combo box items and the link on the 关于 page.
 */
#include "main_window_layout.h"

#include <QCheckBox>
#include <QComboBox>

#include "platform/paths.h"

namespace sumwick {

using namespace ui;

// Only fills the table; the MainWindowControls pointers stay null until the builder runs and
// honours each Into. page0 is shared by every parent reference to the page "四则运算".
WindowLayout MainWindowLayout(MainWindowControls& c) {
  // The tab control is addressed by this name, and Page(tabs, n) addresses its pages counted from
  // 0 in caption order, so Page(tabs, 8) is 题库 and Page(tabs, 9) is 关于.
  const QString tabs = QStringLiteral("高级选择夹");
  const ParentRef page0 = Page(tabs, 0);
  WindowLayout layout;
  layout.title = QStringLiteral("SumwickV1.5");
  layout.outerSize = QSize(800, 600);
  // Several icon sizes from the Qt resources, so the platform can choose the size it needs for
  // each place it shows the icon.
  layout.iconFiles = {QStringLiteral(":/icons/sumwick-16.png"), QStringLiteral(":/icons/sumwick-32.png"),
                    QStringLiteral(":/icons/sumwick-48.png"), QStringLiteral(":/icons/sumwick-64.png")};
  // Combo initial values are item indices: 组合框_每列显示题目数量 starts at index 3, "25", and 组合框_出题数量
  // starts at the tenth item of NumberItems(10, 100, 10). 编辑框_n元运算 is read-only, so its value
  // changes only through its spinner, limited to 2 to 9. The gaps in 标签2's caption leave room for
  // the three edit boxes laid over it. Every grade list gives its first column width 0, and only
  // 一年级 has the column 最近出题时间, which ShowLastUses fills.
  layout.controls = {
      Tabs(tabs, Window(), {8, 8, 776, 560},
           {"四则运算", "学龄前", "一年级", "二年级", "三年级", "四年级", "五年级", "六年级", "题库",
            "关于"})
          .Into(c.tabs),

      // Page 0 "四则运算".
      GroupBox("分组框1", page0, {8, 32, 760, 56}, "难度设置"),
      Edit("编辑框_n元运算", In("分组框1"), {16, 24, 32, 20}, InputRule::ReadOnly, "4")
          .Spinner(2, 9)
          .Bold()
          .Into(c.operandCount),
      Label("标签1", In("分组框1"), {72, 24, 40, 24}, "元运算"),

      GroupBox("分组框2", page0, {8, 96, 760, 56}, "运算符设置"),
      CheckBox("选择框_加", In("分组框2"), {16, 24, 40, 24}, "+", true).Into(c.add),
      CheckBox("选择框_减", In("分组框2"), {56, 24, 40, 24}, "-", true).Into(c.subtract),
      CheckBox("选择框_乘", In("分组框2"), {96, 24, 40, 24}, "×", false).Into(c.multiply),
      CheckBox("选择框_除", In("分组框2"), {136, 24, 40, 24}, "÷", false).Into(c.divide),

      GroupBox("分组框3", page0, {8, 160, 760, 56}, "数字范围设置"),
      Label("标签2", In("分组框3"), {16, 24, 328, 24},
            "数字范围         到             答案范围         以内"),
      Edit("编辑框_最小值", In("分组框3"), {72, 24, 40, 20}, InputRule::Digits, "5")
          .Into(c.minValue),
      Edit("编辑框_最大值", In("分组框3"), {136, 24, 40, 20}, InputRule::Digits, "20")
          .Into(c.maxValue),
      Edit("编辑框_答案范围", In("分组框3"), {264, 24, 40, 20}, InputRule::Free, "1000")
          .Into(c.maxAnswer),

      GroupBox("分组框4", page0, {8, 224, 760, 56}, "输出设置"),
      Label("标签3", In("分组框4"), {16, 24, 120, 24}, "出题数量         题"),
      Combo("组合框_出题数量", In("分组框4"), {68, 27, 48, 20}, NumberItems(10, 100, 10), 9)
          .Into(c.questionCount),
      Label("标签5", In("分组框4"), {152, 24, 120, 24}, "每列显示         题"),
      Combo("组合框_每列显示题目数量", In("分组框4"), {200, 27, 48, 20},
            {"10", "15", "20", "25", "30", "35", "40", "50"}, 3)
          .Into(c.questionsPerColumn),

      GroupBox("分组框5", page0, {8, 288, 760, 192}, "附加设置"),
      CheckBox("选择框_排除小数减大数", In("分组框5"), {16, 16, 216, 24},
               "排除小数减大数(只适用于加减运算)", false)
          .Into(c.subtractionsLast),
      CheckBox("选择框_不出重复题", In("分组框5"), {16, 48, 216, 24}, "不出重复题", false)
          .Into(c.unique),
      Label("标签6", In("分组框5"), {16, 80, 56, 24}, "进位退位"),
      Combo("组合框_进位退位", In("分组框5"), {72, 83, 112, 20}, CarryRuleItems(), 0)
          .Into(c.carry),
      Label("标签7", In("分组框5"), {16, 112, 56, 24}, "填空"),
      Combo("组合框_填空", In("分组框5"), {72, 115, 112, 20}, MissingPartItems(), 0)
          .Into(c.missing),

      Button("按钮_出题", page0, {8, 488, 80, 32}, "出题").Into(c.generate),

      // Page 1 "学龄前".
      List("超级列表框_学龄前", Page(tabs, 1), {8, 32, 760, 440},
           {{"", 0}, {"序号", 50}, {"学期", 50}, {"题型", 170}, {"举个栗子", 350}})
          .PictureRows()
          .Into(c.preschool),

      // Page 2 "一年级".
      List("超级列表框_一年级", Page(tabs, 2), {8, 32, 760, 440},
           {{"", 0}, {"序号", 50}, {"学期", 50}, {"题型 举个栗子", 350}, {"最近出题时间", 200}})
          .PictureRows()
          .Into(c.gradeOne),

      // Page 3 "二年级".
      List("超级列表框_二年级", Page(tabs, 3), {8, 32, 760, 440},
           {{"", 0}, {"序号", 50}, {"学期", 50}, {"题型", 170}, {"举个栗子", 350}})
          .PictureRows()
          .Into(c.gradeTwo),

      // Page 4 "三年级".
      List("超级列表框_三年级", Page(tabs, 4), {8, 32, 760, 440},
           {{"", 0}, {"序号", 50}, {"学期", 50}, {"题型", 170}, {"举个栗子", 350}})
          .PictureRows()
          .Into(c.gradeThree),

      // Page 5 "四年级".
      List("超级列表框_四年级", Page(tabs, 5), {8, 32, 760, 440},
           {{"", 0}, {"序号", 50}, {"学期", 50}, {"题型", 170}, {"举个栗子", 350}})
          .PictureRows()
          .Into(c.gradeFour),

      // Page 6 "五年级".
      List("超级列表框_五年级", Page(tabs, 6), {8, 32, 760, 440},
           {{"", 0}, {"序号", 50}, {"学期", 50}, {"题型", 170}, {"举个栗子", 350}})
          .PictureRows()
          .Into(c.gradeFive),

      // Page 7 "六年级".
      List("超级列表框_六年级", Page(tabs, 7), {8, 32, 760, 440},
           {{"", 0}, {"序号", 50}, {"学期", 50}, {"题型", 170}, {"举个栗子", 350}})
          .PictureRows()
          .Into(c.gradeSix),

      // Page 8 "题库".
      List("超级列表框1", Page(tabs, 8), {8, 32, 440, 296}, {{"序号", 50}, {"年级", 50}, {"题型", 150}})
          .Into(c.questionBank),
      Button("按钮_新建试卷", Page(tabs, 8), {464, 32, 112, 32}, "新建试卷(&N)…").Into(c.newPaper),
      Button("按钮_试卷出题", Page(tabs, 8), {464, 72, 112, 32}, "出题(&G)").Into(c.printPaper),
      Button("按钮_修改试卷", Page(tabs, 8), {464, 112, 112, 32}, "修改(&E)…").Into(c.editPaper),
      Button("按钮_删除试卷", Page(tabs, 8), {464, 152, 112, 32}, "删除(&D)").Into(c.deletePaper),
      Button("按钮_导入试卷", Page(tabs, 8), {464, 192, 112, 32}, "导入(&I)…").Into(c.importPaper),
      Button("按钮_导出试卷", Page(tabs, 8), {464, 232, 112, 32}, "导出(&X)…").Into(c.exportPaper),
      Button("按钮_批改", Page(tabs, 8), {464, 288, 112, 32}, "批改(&M)…").Into(c.marking),

      // Page 9 "关于".
      Label("标签4", Page(tabs, 9), {24, 32, 544, 96},
            "欢迎大家在论坛回帖或PM短消息积极反馈要添加的功能以及bug\r\n"
            "能力范围尽量添加各种不同功能\r\n"
            "让小学生有个愉快的假期\r\n"
            "本软件根据反馈，长期更新！\r\n"
            "如果觉得好用就点个赞！")
          .Font(14)
          .Wrapped()
          .Into(c.about),
      Hyperlink("超级链接框1", Page(tabs, 9), {24, 128, 336, 24}, AboutLinkCaption(),
                ManualUrl(ManualPage()).toString())
          .Into(c.manualLink),
      Button("按钮_恢复默认设置", Page(tabs, 9), {24, 168, 112, 32}, "恢复默认设置")
          .Into(c.restoreDefaults),
  };
  return layout;
}

// The store reads and writes the controls in exactly this sequence, so moving an entry, or
// inserting one before others, changes which saved value reaches which control.
ControlOrder SettingsOrder(const MainWindowControls& c) {
  return {
      c.subtractionsLast, c.divide, c.multiply, c.subtract, c.add,
      c.minValue, c.maxValue, c.maxAnswer, c.operandCount,
      c.questionsPerColumn, c.questionCount,
      // Added later: saved after the entries above, so that older files keep every byte of theirs.
      c.unique, c.carry, c.missing,
  };
}

// %1 becomes the build's SUMWICK_VERSION text, read as Latin-1.
QString AboutLinkCaption() {
  return QStringLiteral("版本 %1　使用手册：man sumwick-sheet").arg(QLatin1String(SUMWICK_VERSION));
}

// An empty manual path yields an empty QUrl, so the link label is given no address at all.
QUrl ManualUrl(const QString& manualPage) {
  return manualPage.isEmpty() ? QUrl() : QUrl::fromLocalFile(manualPage);
}

// Built once on the first call and returned by reference. Item positions follow CarryRule's order,
// so only appending keeps each existing index tied to the same rule.
const QStringList& CarryRuleItems() {
  static const QStringList items{QStringLiteral("不限"), QStringLiteral("不进位不退位"),
                                 QStringLiteral("有进位或退位"), QStringLiteral("每步都进位退位")};
  return items;
}

// Built once, like CarryRuleItems; the positions follow MissingPart's order.
const QStringList& MissingPartItems() {
  static const QStringList items{QStringLiteral("填得数"), QStringLiteral("填数字"),
                                 QStringLiteral("随机")};
  return items;
}

}  // namespace sumwick
