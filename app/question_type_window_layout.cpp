#include "question_type_window_layout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <algorithm>

#include "split_generator.h"

namespace sumwick {

using namespace ui;

namespace {

const QStringList kCounts = NumberItems(10, 100, 10);
const QStringList kSplitPerColumn = {"10", "15", "20", "25", "30", "35", "40"};
const QStringList kArithmeticPerColumn = {"10", "15", "20", "25", "30", "35", "40", "50"};

// The type tab control of a grade's page: 高级选择夹1 for grade one, 高级选择夹2 for grade two, ...
QString TypeTabsOfGrade(int grade) { return QStringLiteral("高级选择夹%1").arg(grade); }

// The suffix of a type page's controls: grade and row, "_2_6" for grade two's 连加（竖式）.
QString TypePageSuffix(const QuestionTypeRule& type) {
  return QStringLiteral("_%1_%2").arg(type.grade).arg(type.gradeRow);
}

// The pages of a grade's type tabs: one a row of its list, up to its last row (a row whose type
// is not in the catalogue yet keeps an empty page); grade one's has always had eight.
int TypePageCount(int grade) {
  int rows = 0;
  for (const QuestionTypeRule* type : TypesOfGrade(grade)) rows = std::max(rows, type->gradeRow);
  return grade == 1 ? std::max(rows, 8) : rows;
}

// The position of `value` among `items`, the item selected at first.
int ItemIndex(const QStringList& items, int value) {
  return static_cast<int>(items.indexOf(QString::number(value)));
}

// The number-split page, opening on the split defaults.
QList<ControlRow> SplitPage(const QuestionTypeRule& type, SplitPageControls& c) {
  const ParentRef page = Page(TypeTabsOfGrade(type.grade), type.gradeRow - 1);
  const SplitDefaults& d = kSplitDefaults;
  const auto mode = [](SplitBlankMode m) { return kSplitDefaults.blank == m; };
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
      Button("按钮_保存到题库_1_1", page, {96, 344, 112, 32}, "保存到题库(&B)").Into(c.saveToBank),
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
  QStringList choiceLabels = {};  // a label for each of the type's own choices
};

QList<ControlRow> OutputPage(const OutputPageNames& n, OutputPageControls& c,
                             std::span<const TypeChoice> choices = {}) {
  const ParentRef page = Page(n.tabs, n.page);
  // The type's own choices take a row each below the lists.
  const int choiceRows = static_cast<int>(choices.size());
  QList<ControlRow> rows = {
      Label(n.titleLabel, page, {16, 40, n.noRepeatsBox ? 240 : 80, 24}, n.title),
      GroupBox(n.groupBox, page, {8, 72, 760, 56 + 32 * choiceRows}, "输出设置"),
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
  c.choices.assign(choices.size(), nullptr);
  for (int i = 0; i < choiceRows; ++i) {
    const TypeChoice& choice = choices[static_cast<size_t>(i)];
    const QString label = QString::fromUtf8(choice.label);
    QStringList items;
    for (const char* item : choice.items) items << QString::fromUtf8(item);
    const int y = 56 + 32 * i;
    rows << Label(n.choiceLabels.value(i), In(n.groupBox), {16, y, 112, 24}, label)
         << Combo("组合框_" + label + n.suffix, In(n.groupBox), {128, y + 3, 200, 20}, items,
                  choice.initial)
                .Into(c.choices[static_cast<size_t>(i)]);
  }
  rows << Button("按钮_出题" + n.suffix, page, {8, 136 + 32 * choiceRows, 80, 32}, "出题")
              .Into(c.generate)
       << Button("按钮_保存到题库" + n.suffix, page, {96, 136 + 32 * choiceRows, 112, 32},
                 "保存到题库(&B)")
              .Into(c.saveToBank);
  return rows;
}

// The two preset pages of grade one, with the names their controls have always had.
QList<ControlRow> PresetPage(const QuestionTypeRule& type, QuestionTypeWindowControls& c) {
  const bool addition = QLatin1StringView(type.preset) == QLatin1StringView("add10");
  OutputPageNames n{TypeTabsOfGrade(type.grade),
                    type.gradeRow - 1,
                    QString::fromUtf8(type.title),
                    addition ? QStringLiteral("标签4") : QStringLiteral("标签8"),
                    addition ? QStringLiteral("分组框4") : QStringLiteral("分组框3"),
                    addition ? QStringLiteral("标签7") : QStringLiteral("标签10"),
                    addition ? QStringLiteral("标签6") : QStringLiteral("标签9"),
                    TypePageSuffix(type)};
  return OutputPage(n, addition ? c.addition : c.subtraction);
}

// The pages of the types with a rule of their own, in the catalogue's order. Their labels and
// group boxes are named by their role and their page ("标签_标题_2_6", "分组框_输出设置_2_6"), so a
// new type names nothing of another's.
QList<ControlRow> TypedPages(std::map<const QuestionTypeRule*, OutputPageControls>& c) {
  QList<ControlRow> rows;
  for (const QuestionTypeRule& type : QuestionCatalogue()) {
    if (type.page != TypePage::Output) continue;
    OutputPageNames names;
    names.suffix = TypePageSuffix(type);
    names.tabs = TypeTabsOfGrade(type.grade);
    names.page = type.gradeRow - 1;
    names.title = QString::fromUtf8(type.title);
    names.titleLabel = QStringLiteral("标签_标题") + names.suffix;
    names.groupBox = QStringLiteral("分组框_输出设置") + names.suffix;
    names.countLabel = QStringLiteral("标签_出题数量") + names.suffix;
    names.perColumnLabel = QStringLiteral("标签_每列显示") + names.suffix;
    names.noRepeatsBox = true;
    for (const TypeChoice& choice : type.choices)
      names.choiceLabels << QStringLiteral("标签_") + QString::fromUtf8(choice.label) + names.suffix;
    rows += OutputPage(names, c[&type], type.choices);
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
      Tabs(grades, Window(), {8, 8, 880, 760}, GradeNames()).Into(c.gradeTabs),
  };
  for (int grade = 0; grade < kGradeCount; ++grade) {
    if (TypePageCount(grade) == 0) continue;
    layout.controls << Tabs(TypeTabsOfGrade(grade), Page(grades, grade), {8, 32, 864, 720},
                            NumberItems(1, TypePageCount(grade), 1))
                           .Into(c.typeTabs[grade]);
  }
  for (const QuestionTypeRule& type : QuestionCatalogue()) {
    if (type.page == TypePage::Split) layout.controls += SplitPage(type, c.split);
    if (type.page == TypePage::Preset) layout.controls += PresetPage(type, c);
  }
  layout.controls += TypedPages(c.typed);
  return layout;
}

}  // namespace sumwick
