#include "question_type_window_layout.h"

#include "split_generator.h"

namespace sumwick {

using namespace ui;

namespace {

const QStringList kCounts = NumberItems(10, 100, 10);
const QStringList kSplitPerColumn = {"10", "15", "20", "25", "30", "35", "40"};
const QStringList kArithmeticPerColumn = {"10", "15", "20", "25", "30", "35", "40", "50"};

// The position of `value` among `items`, the item selected at first.
int ItemIndex(const QStringList& items, int value) {
  return static_cast<int>(items.indexOf(QString::number(value)));
}

// Page 0 of the type tabs: number splitting, opening on the split defaults.
QList<ControlRow> SplitPage() {
  const ParentRef page = Page("高级选择夹1", 0);
  const SplitDefaults& d = kSplitDefaults;
  const auto mode = [&d](SplitBlankMode m) { return d.blank == m; };
  return {
      Label("标签2", page, {16, 40, 80, 24}, "分成题型"),
      GroupBox("分组框2", page, {8, 72, 472, 100}, "设置"),
      Label("标签1", In("分组框2"), {8, 24, 392, 24}, "分成范围设置            以内  (最小值为5)"),
      Edit("编辑框_分成范围_1_1", In("分组框2"), {88, 24, 40, 20}, InputRule::Digits,
           QString::number(d.range))
          .Spinner(5, 100),
      Label("标签3", In("分组框2"), {8, 56, 120, 24}, "出题数量         题"),
      Combo("组合框_出题数量_1_1", In("分组框2"), {56, 56, 48, 20}, kCounts,
            ItemIndex(kCounts, d.questionCount)),
      Label("标签5", In("分组框2"), {136, 56, 176, 24}, "每列显示         题"),
      Combo("组合框_每列显示题目数量_1_1", In("分组框2"), {184, 56, 48, 20}, kSplitPerColumn,
            ItemIndex(kSplitPerColumn, d.perColumn)),
      GroupBox("分组框1", page, {8, 176, 472, 160}, "分成方式"),
      Radio("单选框_左下", In("分组框1"), {8, 24, 48, 24}, "左下", mode(SplitBlankMode::Left)),
      Radio("单选框_右下", In("分组框1"), {8, 48, 48, 24}, "右下", mode(SplitBlankMode::Right)),
      Radio("单选框_上", In("分组框1"), {8, 72, 48, 24}, "上", mode(SplitBlankMode::Whole)),
      Radio("单选框_左下右下随机", In("分组框1"), {8, 96, 96, 24}, "左下右下随机",
            mode(SplitBlankMode::LeftOrRight)),
      Radio("单选框_上左下右下随机", In("分组框1"), {8, 120, 136, 24}, "上 左下 右上 随机",
            mode(SplitBlankMode::Any)),
      PictureBox("图片框1", In("分组框1"), {144, 16, 312, 128}, kSplitDiagramPicture).Bordered(),
      Button("按钮_出题_1_1", page, {8, 344, 80, 32}, "出题"),
  };
}

// A page that makes one kind of question in the preset pages' style: its title, a group box
// "输出设置" with the count and per-column lists, and the generate button. Grade one's addition and
// subtraction pages; the typed pages add "不出重复题" beside the lists and a wider title.
struct OutputPageNames {
  QString tabs;
  int page;
  QString title;
  QString titleLabel;
  QString groupBox;
  QString countLabel;
  QString perColumnLabel;
  QString suffix;
  bool noRepeatsBox = false;
};

QList<ControlRow> OutputPage(const OutputPageNames& n) {
  const ParentRef page = Page(n.tabs, n.page);
  QList<ControlRow> rows = {
      Label(n.titleLabel, page, {16, 40, n.noRepeatsBox ? 240 : 80, 24}, n.title),
      GroupBox(n.groupBox, page, {8, 72, 760, 56}, "输出设置"),
      Label(n.countLabel, In(n.groupBox), {16, 24, 120, 24}, "出题数量         题"),
      Combo("组合框_出题数量" + n.suffix, In(n.groupBox), {68, 27, 48, 20}, kCounts, 9),
      Label(n.perColumnLabel, In(n.groupBox), {152, 24, 120, 24}, "每列显示         题"),
      Combo("组合框_每列显示题目数量" + n.suffix, In(n.groupBox), {200, 27, 48, 20},
            kArithmeticPerColumn, 3),
  };
  if (n.noRepeatsBox) {
    rows << CheckBox("选择框_不出重复题" + n.suffix, In(n.groupBox), {288, 24, 96, 24}, "不出重复题",
                     true);
  }
  rows << Button("按钮_出题" + n.suffix, page, {8, 136, 80, 32}, "出题");
  return rows;
}

QList<ControlRow> PresetPage(int page, const char* title, const char* titleLabel,
                             const char* groupBox, const char* countLabel,
                             const char* perColumnLabel, const char* suffix) {
  return OutputPage({QStringLiteral("高级选择夹1"), page, QString::fromUtf8(title),
                     QString::fromUtf8(titleLabel), QString::fromUtf8(groupBox),
                     QString::fromUtf8(countLabel), QString::fromUtf8(perColumnLabel),
                     QString::fromUtf8(suffix)});
}

// The pages of the typed questions, in the order of the rule table; their labels and group boxes
// are numbered on from the grade-one pages' (标签11, 分组框5, ...).
QList<ControlRow> TypedPages() {
  QList<ControlRow> rows;
  int label = 11, group = 5;
  for (const QuestionTypeRule& rule : QuestionTypeRules()) {
    const auto nextLabel = [&] { return QStringLiteral("标签%1").arg(label++); };
    OutputPageNames names;
    names.tabs = TypeTabsOfGrade(rule.grade);
    names.page = rule.gradeRow - 1;
    names.title = QString::fromUtf8(rule.title);
    names.titleLabel = nextLabel();
    names.groupBox = QStringLiteral("分组框%1").arg(group++);
    names.countLabel = nextLabel();
    names.perColumnLabel = nextLabel();
    names.suffix = TypePageSuffix(rule);
    names.noRepeatsBox = true;
    rows += OutputPage(names);
  }
  return rows;
}

WindowLayout MakeQuestionTypeWindowLayout() {
  WindowLayout layout;
  layout.title = QStringLiteral("题型设置");
  layout.outerSize = QSize(900, 800);
  layout.controls = {
      Tabs("高级选择夹", Window(), {8, 8, 880, 760},
           {"学龄前", "一年级", "二年级", "三年级", "四年级", "五年级", "六年级"}),
      Tabs("高级选择夹1", Page("高级选择夹", 1), {8, 32, 864, 720}, NumberItems(1, 8, 1)),
      Tabs("高级选择夹2", Page("高级选择夹", 2), {8, 32, 864, 720}, NumberItems(1, 9, 1)),
  };
  layout.controls += SplitPage();
  layout.controls += PresetPage(1, "10以内加法", "标签4", "分组框4", "标签7", "标签6", "_1_2");
  layout.controls += PresetPage(2, "10以内减法", "标签8", "分组框3", "标签10", "标签9", "_1_3");
  layout.controls += TypedPages();
  // Nothing of this window is saved, so it has no control order.
  return layout;
}

}  // namespace

QString TypeTabsOfGrade(int grade) { return QStringLiteral("高级选择夹%1").arg(grade); }

QString TypePageSuffix(const QuestionTypeRule& rule) {
  return QStringLiteral("_%1_%2").arg(rule.grade).arg(rule.gradeRow);
}

const WindowLayout& QuestionTypeWindowLayout() {
  static const WindowLayout layout = MakeQuestionTypeWindowLayout();
  return layout;
}

}  // namespace sumwick
