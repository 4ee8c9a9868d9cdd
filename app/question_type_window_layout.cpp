#include "question_type_window_layout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>

#include "split_generator.h"

namespace sumwick {

using namespace ui;

namespace {

const QStringList kCounts = NumberItems(10, 100, 10);
const QStringList kSplitPerColumn = {"10", "15", "20", "25", "30", "35", "40"};
const QStringList kArithmeticPerColumn = {"10", "15", "20", "25", "30", "35", "40", "50"};

// The type tab control of a grade's page: 高级选择夹1 for grade one, 高级选择夹2 for grade two.
QString TypeTabsOfGrade(int grade) { return QStringLiteral("高级选择夹%1").arg(grade); }

// The suffix of a typed page's controls: grade and row, "_2_6" for grade two's 连加（竖式）.
QString TypePageSuffix(const QuestionTypeRule& rule) {
  return QStringLiteral("_%1_%2").arg(rule.grade).arg(rule.gradeRow);
}

// The position of `value` among `items`, the item selected at first.
int ItemIndex(const QStringList& items, int value) {
  return static_cast<int>(items.indexOf(QString::number(value)));
}

// Page 0 of the type tabs: number splitting, opening on the split defaults.
QList<ControlRow> SplitPage(SplitPageControls& c) {
  const ParentRef page = Page(TypeTabsOfGrade(1), 0);
  const SplitDefaults& d = kSplitDefaults;
  const auto mode = [&d](SplitBlankMode m) { return d.blank == m; };
  return {
      Label("标签2", page, {16, 40, 80, 24}, "分成题型"),
      GroupBox("分组框2", page, {8, 72, 472, 100}, "设置"),
      Label("标签1", In("分组框2"), {8, 24, 392, 24}, "分成范围设置            以内  (最小值为5)"),
      Edit("编辑框_分成范围_1_1", In("分组框2"), {88, 24, 40, 20}, InputRule::Digits,
           QString::number(d.range))
          .Spinner(5, 100)
          .Into(c.range),
      Label("标签3", In("分组框2"), {8, 56, 120, 24}, "出题数量         题"),
      Combo("组合框_出题数量_1_1", In("分组框2"), {56, 56, 48, 20}, kCounts,
            ItemIndex(kCounts, d.questionCount))
          .Into(c.questionCount),
      Label("标签5", In("分组框2"), {136, 56, 176, 24}, "每列显示         题"),
      Combo("组合框_每列显示题目数量_1_1", In("分组框2"), {184, 56, 48, 20}, kSplitPerColumn,
            ItemIndex(kSplitPerColumn, d.perColumn))
          .Into(c.questionsPerColumn),
      GroupBox("分组框1", page, {8, 176, 472, 160}, "分成方式"),
      Radio("单选框_左下", In("分组框1"), {8, 24, 48, 24}, "左下", mode(SplitBlankMode::Left))
          .Into(c.modes[0]),
      Radio("单选框_右下", In("分组框1"), {8, 48, 48, 24}, "右下", mode(SplitBlankMode::Right))
          .Into(c.modes[1]),
      Radio("单选框_上", In("分组框1"), {8, 72, 48, 24}, "上", mode(SplitBlankMode::Whole))
          .Into(c.modes[2]),
      Radio("单选框_左下右下随机", In("分组框1"), {8, 96, 96, 24}, "左下右下随机",
            mode(SplitBlankMode::LeftOrRight))
          .Into(c.modes[3]),
      Radio("单选框_上左下右下随机", In("分组框1"), {8, 120, 136, 24}, "上 左下 右上 随机",
            mode(SplitBlankMode::Any))
          .Into(c.modes[4]),
      PictureBox("图片框1", In("分组框1"), {144, 16, 312, 128}, kSplitDiagramPicture)
          .Bordered()
          .Into(c.diagram),
      Button("按钮_出题_1_1", page, {8, 344, 80, 32}, "出题").Into(c.generate),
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

QList<ControlRow> OutputPage(const OutputPageNames& n, OutputPageControls& c) {
  const ParentRef page = Page(n.tabs, n.page);
  QList<ControlRow> rows = {
      Label(n.titleLabel, page, {16, 40, n.noRepeatsBox ? 240 : 80, 24}, n.title),
      GroupBox(n.groupBox, page, {8, 72, 760, 56}, "输出设置"),
      Label(n.countLabel, In(n.groupBox), {16, 24, 120, 24}, "出题数量         题"),
      Combo("组合框_出题数量" + n.suffix, In(n.groupBox), {68, 27, 48, 20}, kCounts, 9)
          .Into(c.questionCount),
      Label(n.perColumnLabel, In(n.groupBox), {152, 24, 120, 24}, "每列显示         题"),
      Combo("组合框_每列显示题目数量" + n.suffix, In(n.groupBox), {200, 27, 48, 20},
            kArithmeticPerColumn, 3)
          .Into(c.questionsPerColumn),
  };
  if (n.noRepeatsBox) {
    rows << CheckBox("选择框_不出重复题" + n.suffix, In(n.groupBox), {288, 24, 96, 24}, "不出重复题",
                     true)
                .Into(c.unique);
  }
  rows << Button("按钮_出题" + n.suffix, page, {8, 136, 80, 32}, "出题").Into(c.generate);
  return rows;
}

QList<ControlRow> PresetPage(int page, const char* title, const char* titleLabel,
                             const char* groupBox, const char* countLabel,
                             const char* perColumnLabel, const char* suffix,
                             OutputPageControls& c) {
  return OutputPage({TypeTabsOfGrade(1), page, QString::fromUtf8(title),
                     QString::fromUtf8(titleLabel), QString::fromUtf8(groupBox),
                     QString::fromUtf8(countLabel), QString::fromUtf8(perColumnLabel),
                     QString::fromUtf8(suffix)},
                    c);
}

// The pages of the typed questions, in the order of the rule table; their labels and group boxes
// are numbered on from the grade-one pages' (标签11, 分组框5, ...).
QList<ControlRow> TypedPages(std::map<QuestionType, OutputPageControls>& c) {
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
    rows += OutputPage(names, c[rule.type]);
  }
  return rows;
}

}  // namespace

WindowLayout QuestionTypeWindowLayout(QuestionTypeWindowControls& c) {
  WindowLayout layout;
  layout.title = QStringLiteral("题型设置");
  layout.outerSize = QSize(900, 800);
  const QString grades = QStringLiteral("高级选择夹");
  layout.controls = {
      Tabs(grades, Window(), {8, 8, 880, 760},
           {"学龄前", "一年级", "二年级", "三年级", "四年级", "五年级", "六年级"})
          .Into(c.gradeTabs),
      Tabs(TypeTabsOfGrade(1), Page(grades, 1), {8, 32, 864, 720}, NumberItems(1, 8, 1))
          .Into(c.gradeOneTypes),
      Tabs(TypeTabsOfGrade(2), Page(grades, 2), {8, 32, 864, 720}, NumberItems(1, 9, 1))
          .Into(c.gradeTwoTypes),
  };
  layout.controls += SplitPage(c.split);
  layout.controls +=
      PresetPage(1, "10以内加法", "标签4", "分组框4", "标签7", "标签6", "_1_2", c.addition);
  layout.controls +=
      PresetPage(2, "10以内减法", "标签8", "分组框3", "标签10", "标签9", "_1_3", c.subtraction);
  layout.controls += TypedPages(c.typed);
  return layout;
}

}  // namespace sumwick
