// The question-type window: its controls, the page of the selected type with the page headers
// switched off, Esc.

#include "question_type_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include "expected_controls.h"
#include "test_support.h"
#include "ui/controls.h"
#include "gbk.h"
#include "platform/paths.h"

namespace sumwick {
namespace {

using test::CaptionOf;
using test::ExpectedControl;
using test::KindOf;

GradeSelection GradeOneRow(int k) {
  return {QString::number(k), QStringLiteral("一年级")};
}

GradeSelection GradeTwoRow(int k) {
  return {QString::number(k), QStringLiteral("二年级")};
}

GradeSelection GradeThreeRow(int k) {
  return {QString::number(k), QStringLiteral("三年级")};
}

GradeSelection GradeFourRow(int k) {
  return {QString::number(k), QStringLiteral("四年级")};
}
GradeSelection GradeFiveRow(int k) {
  return {QString::number(k), QStringLiteral("五年级")};
}

// The selection of a grade list's row numbered `k`, 学龄前's shown as grade one's first row (its
// pages are reached by choosing their tabs).
GradeSelection RowOf(int grade, int k) {
  switch (grade) {
    case 2: return GradeTwoRow(k);
    case 3: return GradeThreeRow(k);
    case 4: return GradeFourRow(k);
    case 5: return GradeFiveRow(k);
    case 6: return {QString::number(k), QStringLiteral("六年级")};
    case 1: return GradeOneRow(k);
    default: return GradeOneRow(1);
  }
}

// The typed pages in the catalogue's order: grade one's fourth to ninth on 高级选择夹1 and grade
// two's nine on 高级选择夹2, each a title, a group "输出设置" with the two lists, "不出重复题" and
// the type's own choice (a label and a combo box a row below the lists, the group one row
// taller), and the generate button; their labels and group boxes are named by role and page.
struct TypedPage {
  int grade, row;
  const char* title;
  const char* choice = nullptr;       // the label of the type's own choice, if it has one
  const char* initialItem = nullptr;  // and the item it opens on
  // the labels and initial items of its further choices, a row each below the first
  std::vector<std::pair<const char*, const char*>> moreChoices = {};
};

// Every own choice of a page, its label and initial item, in their rows' order.
std::vector<std::pair<const char*, const char*>> ChoicesOf(const TypedPage& page) {
  std::vector<std::pair<const char*, const char*>> choices;
  if (page.choice != nullptr) choices.emplace_back(page.choice, page.initialItem);
  choices.insert(choices.end(), page.moreChoices.begin(), page.moreChoices.end());
  return choices;
}
const TypedPage kTypedPages[] = {
    {0, 1, "数一数", "数的范围", "10以内"},
    {0, 2, "相邻数", "数的范围", "10以内"},
    {0, 3, "比大小"},
    {0, 4, "5以内加减"},
    {1, 4, "10以内加减混合"},
    {1, 5, "十几加几、十几减几"},
    {1, 6, "20以内进位加法", "加数", "不限"},
    {1, 7, "20以内退位减法", "减数", "不限"},
    {1, 8, "整十数加减"},
    {1, 9, "两位数加减一位数和整十数", "进位退位", "不限"},
    {1, 10, "比大小（100以内）"},
    {2, 1, "两位数加两位数（不进位）"},
    {2, 2, "两位数加两位数（进位）"},
    {2, 3, "两位数减两位数（不退位）"},
    {2, 4, "两位数减两位数（退位）"},
    {2, 5, "连加"},
    {2, 6, "连加（竖式）"},
    {2, 7, "连减"},
    {2, 8, "加减混合"},
    {2, 9, "加减法竖式"},
    {2, 10, "表内乘法", "乘法口诀", "2～9的乘法口诀"},
    {2, 11, "乘加、乘减"},
    {2, 12, "表内除法", "除数", "2～9"},
    {2, 13, "有余数的除法"},
    {2, 14, "有余数的除法（竖式）"},
    {2, 15, "混合运算", "运算顺序", "不限"},
    {2, 16, "整百、整千数加减"},
    {3, 1, "两位数加减两位数（口算）", "进位退位", "不限"},
    {3, 2, "几百几十加减几百几十"},
    {3, 3, "三位数加减三位数（竖式）", "进位退位", "不限"},
    {3, 4, "多位数乘一位数（口算）"},
    {3, 5, "多位数乘一位数（竖式）", "因数中的0", "不限"},
    {3, 6, "除数是一位数的除法（口算）"},
    {3, 7, "除数是一位数的除法（竖式）", "余数", "不限", {{"商中的0", "不限"}}},
    {3, 8, "两位数乘两位数（口算）"},
    {3, 9, "两位数乘两位数（竖式）", "进位", "不限"},
    {3, 10, "一位小数加减", "计算方式", "口算"},
    {3, 11, "同分母分数加减"},
    {4, 1, "口算乘法"},
    {4, 2, "三位数乘两位数（竖式）", "因数中的0", "不限"},
    {4, 3, "口算除法", "余数", "没有余数"},
    {4, 4, "除数是两位数的除法（竖式）", "商的位数", "不限", {{"余数", "不限"}, {"试商", "不限"}}},
    {4, 5, "四则运算", "括号", "不限"},
    {4, 6, "简便计算", "运算定律", "不限"},
    {4, 7, "小数加减", "计算方式", "口算"},
    {4, 8, "小数点移动"},
    {5, 1, "小数乘法（口算）"},
    {5, 2, "小数乘法（竖式）"},
    {5, 3, "小数除法（竖式）", "商", "除得尽"},
    {5, 4, "解简易方程", "方程", "不限", {{"数", "不限"}}},
    {5, 5, "约分"},
    {5, 6, "通分"},
    {5, 7, "分数加减", "分母", "不限", {{"结果", "假分数"}}},
    {6, 1, "分数乘法"},
    {6, 2, "分数除法"},
    {6, 3, "分数四则混合运算"},
    {6, 4, "比", "题目", "化简比", {{"比的前项和后项", "不限"}}},
    {6, 5, "百分数", "互化", "不限"},
    {6, 6, "解比例"},
};
constexpr int kControlsPerTypedPage = 9;  // and the two list labels

QString Suffix(const TypedPage& page) { return QStringLiteral("_%1_%2").arg(page.grade).arg(page.row); }

// The window's controls of a typed page.
const OutputPageControls& ControlsOf(const QuestionTypeWindow& window, const TypedPage& page) {
  for (const QuestionTypeRule& rule : QuestionCatalogue()) {
    if (rule.grade == page.grade && rule.gradeRow == page.row) return window.controls().typed.at(&rule);
  }
  throw std::logic_error("no such typed page");
}

// Every control on the type pages, written out here independently of the window's own table.
const ExpectedControl kControls[] = {
    {"label", "标签2", "page 0", {16, 40, 80, 24}, "分成题型"},
    {"group", "分组框2", "page 0", {8, 72, 472, 100}, "设置"},
    {"label", "标签1", "分组框2", {8, 24, 392, 24}, "分成范围设置            以内  (最小值为5)"},
    {"edit", "编辑框_分成范围_1_1", "分组框2", {88, 24, 40, 20}, "10"},
    {"label", "标签3", "分组框2", {8, 56, 120, 24}, "出题数量         题"},
    {"combo", "组合框_出题数量_1_1", "分组框2", {56, 56, 48, 20}, "50"},
    {"label", "标签5", "分组框2", {136, 56, 176, 24}, "每列显示         题"},
    {"combo", "组合框_每列显示题目数量_1_1", "分组框2", {184, 56, 48, 20}, "10"},
    {"group", "分组框1", "page 0", {8, 176, 472, 160}, "分成方式"},
    {"radio", "单选框_左下", "分组框1", {8, 24, 48, 24}, "左下"},
    {"radio", "单选框_右下", "分组框1", {8, 48, 48, 24}, "右下"},
    {"radio", "单选框_上", "分组框1", {8, 72, 48, 24}, "上"},
    {"radio", "单选框_左下右下随机", "分组框1", {8, 96, 96, 24}, "左下右下随机"},
    {"radio", "单选框_上左下右下随机", "分组框1", {8, 120, 136, 24}, "上 左下 右上 随机"},
    {"picture", "图片框1", "分组框1", {144, 16, 312, 128}, ""},
    {"button", "按钮_出题_1_1", "page 0", {8, 344, 80, 32}, "出题"},
    {"button", "按钮_保存到题库_1_1", "page 0", {96, 344, 112, 32}, "保存到题库(&B)"},
    {"label", "标签4", "page 1", {16, 40, 80, 24}, "10以内加法"},
    {"group", "分组框4", "page 1", {8, 72, 760, 56}, "输出设置"},
    {"label", "标签7", "分组框4", {16, 24, 120, 24}, "出题数量         题"},
    {"combo", "组合框_出题数量_1_2", "分组框4", {68, 27, 48, 20}, "100"},
    {"label", "标签6", "分组框4", {152, 24, 120, 24}, "每列显示         题"},
    {"combo", "组合框_每列显示题目数量_1_2", "分组框4", {200, 27, 48, 20}, "25"},
    {"button", "按钮_出题_1_2", "page 1", {8, 136, 80, 32}, "出题"},
    {"button", "按钮_保存到题库_1_2", "page 1", {96, 136, 112, 32}, "保存到题库(&B)"},
    {"label", "标签8", "page 2", {16, 40, 80, 24}, "10以内减法"},
    {"group", "分组框3", "page 2", {8, 72, 760, 56}, "输出设置"},
    {"label", "标签10", "分组框3", {16, 24, 120, 24}, "出题数量         题"},
    {"combo", "组合框_出题数量_1_3", "分组框3", {68, 27, 48, 20}, "100"},
    {"label", "标签9", "分组框3", {152, 24, 120, 24}, "每列显示         题"},
    {"combo", "组合框_每列显示题目数量_1_3", "分组框3", {200, 27, 48, 20}, "25"},
    {"button", "按钮_出题_1_3", "page 2", {8, 136, 80, 32}, "出题"},
    {"button", "按钮_保存到题库_1_3", "page 2", {96, 136, 112, 32}, "保存到题库(&B)"},
};

QStringList ItemsOf(const QComboBox* box) {
  QStringList items;
  for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
  return items;
}

// True when the strip of the tab control's page headers and the lines of its frame show nothing
// but the window's background.
bool HeadersAndFrameBlank(QWidget& window, const ui::TabControl* tabs) {
  const QImage image = window.grab().toImage();
  const QRgb background = image.pixel(2, 2);  // outside every control
  const QRect area(tabs->mapTo(&window, QPoint(0, 0)), tabs->size());
  const int strip = tabs->PageOffset().y();
  for (int y = area.top(); y <= area.bottom(); ++y) {
    const bool inStrip = y < area.top() + strip;
    const bool edgeRow = y <= area.top() + strip + 1 || y >= area.bottom() - 1;
    for (int x = area.left(); x <= area.right(); ++x) {
      const bool edgeColumn = x <= area.left() + 1 || x >= area.right() - 1;
      if ((inStrip || edgeRow || edgeColumn) && image.pixel(x, y) != background) return false;
    }
  }
  return true;
}

// A left click at `point` of the tab control, routed through the window as a user's click is.
void ClickThroughWindow(QWidget& window, const QWidget* target, QPoint point) {
  QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, target->mapTo(&window, point));
}

class QuestionTypeWindowTest : public testing::Test {
 protected:
  std::unique_ptr<QuestionTypeWindow> Open(const GradeSelection& selection) {
    auto window = std::make_unique<QuestionTypeWindow>(selection);
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    return window;
  }
};

TEST_F(QuestionTypeWindowTest, HasItsTitleSizeAndTwoTabControls) {
  auto window = Open({});
  EXPECT_EQ(window->windowTitle(), "题型设置");
  EXPECT_EQ(window->frameGeometry().size(), QSize(900, 800));  // frame and title bar included
  EXPECT_EQ(window->minimumSize(), window->maximumSize());
  auto* grades = window->controls().gradeTabs;
  auto* types = window->controls().typeTabs.at(1);
  ASSERT_NE(grades, nullptr);
  ASSERT_NE(types, nullptr);
  EXPECT_EQ(grades->geometry(), QRect(8, 8, 880, 760));
  const QStringList gradeCaptions = {"学龄前", "一年级", "二年级", "三年级",
                                     "四年级", "五年级", "六年级"};
  ASSERT_EQ(grades->count(), 7);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(grades->tabText(i), gradeCaptions[i]);
  ASSERT_EQ(types->count(), 10);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(types->tabText(i), QString::number(i + 1));
  EXPECT_EQ(types->parentWidget(), grades->widget(1));
  EXPECT_EQ(QRect(types->mapTo(grades, QPoint(0, 0)), types->size()), QRect(8, 32, 864, 720));
  for (int page = 0; page < 10; ++page) {
    EXPECT_FALSE(types->widget(page)->children().isEmpty()) << "page " << page << " holds its type";
  }
  // Grade two's type tabs: sixteen pages on the grade page "二年级".
  auto* gradeTwo = window->controls().typeTabs.at(2);
  ASSERT_NE(gradeTwo, nullptr);
  EXPECT_EQ(gradeTwo->parentWidget(), grades->widget(2));
  EXPECT_EQ(QRect(gradeTwo->mapTo(grades, QPoint(0, 0)), gradeTwo->size()), QRect(8, 32, 864, 720));
  ASSERT_EQ(gradeTwo->count(), 16);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(gradeTwo->tabText(i), QString::number(i + 1));
  // Grades three to six: a page for each row number of their lists up to the last.
  for (const auto& [grade, pages] :
       {std::pair{3, 11}, std::pair{4, 8}, std::pair{5, 7}, std::pair{6, 6}}) {
    SCOPED_TRACE(grade);
    auto* typeTabs = window->controls().typeTabs.at(grade);
    ASSERT_NE(typeTabs, nullptr);
    EXPECT_EQ(typeTabs->parentWidget(), grades->widget(grade));
    ASSERT_EQ(typeTabs->count(), pages);
    for (int i = 0; i < pages; ++i) EXPECT_EQ(typeTabs->tabText(i), QString::number(i + 1));
  }
  // Without a grade-one selection nothing is switched: page 0 of both, headers on.
  EXPECT_EQ(grades->currentIndex(), 0);
  EXPECT_EQ(types->currentIndex(), 0);
  EXPECT_TRUE(grades->headersShown());
  EXPECT_FALSE(HeadersAndFrameBlank(*window, grades));
}

TEST_F(QuestionTypeWindowTest, EveryControlHasItsKindParentGeometryAndCaption) {
  // Opened on a type page, with the headers off: the controls stay where the table puts them.
  auto window = Open(GradeOneRow(1));
  auto* types = window->controls().typeTabs.at(1);
  for (const ExpectedControl& row : kControls) {
    SCOPED_TRACE(row.name);
    QWidget* w = window->findChild<QWidget*>(QString::fromUtf8(row.name));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(KindOf(w), row.kind);
    EXPECT_EQ(CaptionOf(w), QString::fromUtf8(row.caption));
    const QString parent = QString::fromUtf8(row.parent);
    if (parent.startsWith("page ")) {
      EXPECT_EQ(w->parentWidget(), types->widget(parent.mid(5).toInt()));
      EXPECT_EQ(QRect(w->mapTo(types, QPoint(0, 0)), w->size()), row.geometry);
    } else {
      ASSERT_NE(w->parentWidget(), nullptr);
      EXPECT_EQ(w->parentWidget()->objectName(), parent);
      EXPECT_EQ(w->geometry(), row.geometry);
    }
    EXPECT_TRUE(w->isEnabled());
  }
  // and the eight tab controls (the grades, and the types of 学龄前 and 一年级 to 六年级)
  size_t choiceControls = 0;  // a label and a combo box each
  for (const TypedPage& page : kTypedPages) choiceControls += 2 * ChoicesOf(page).size();
  EXPECT_EQ(test::NamedControls(window.get()).size(),
            std::size(kControls) + std::size(kTypedPages) * kControlsPerTypedPage +
                choiceControls + 8);
}

TEST_F(QuestionTypeWindowTest, TypedPagesFollowThePresetPagesStyle) {
  for (const TypedPage& page : kTypedPages) {
    SCOPED_TRACE(page.title);
    // Opened on the page, as a double-click opens it: the controls stay where the table puts them.
    // (学龄前's pages are shown by choosing their tabs in a window opened on grade one's first row.)
    auto window = Open(RowOf(page.grade, page.row));
    auto* tabs = window->controls().typeTabs.at(page.grade);
    if (page.grade == 0) {
      window->controls().gradeTabs->setCurrentIndex(0);
      tabs->setCurrentIndex(page.row - 1);
      QApplication::processEvents();
    }
    const QString suffix = Suffix(page);
    const QString group = QStringLiteral("分组框_输出设置") + suffix;
    const int extra = 32 * static_cast<int>(ChoicesOf(page).size());
    struct Row {
      const char* kind;
      QString name;
      QString parent;
      QRect geometry;
      QString caption;
    };
    QList<Row> rows = {
        {"label", QStringLiteral("标签_标题") + suffix, "", {16, 40, 240, 24},
         QString::fromUtf8(page.title)},
        {"group", group, "", {8, 72, 760, 56 + extra}, "输出设置"},
        {"combo", "组合框_出题数量" + suffix, group, {68, 27, 48, 20}, "100"},
        {"combo", "组合框_每列显示题目数量" + suffix, group, {200, 27, 48, 20}, "25"},
        {"check", "选择框_不出重复题" + suffix, group, {288, 24, 96, 24}, "不出重复题"},
        {"button", "按钮_出题" + suffix, "", {8, 136 + extra, 80, 32}, "出题"},
        {"button", "按钮_保存到题库" + suffix, "", {96, 136 + extra, 112, 32}, "保存到题库(&B)"},
    };
    int y = 56;
    for (const auto& [label, initialItem] : ChoicesOf(page)) {
      const QString choice = QString::fromUtf8(label);
      rows.append({"label", "标签_" + choice + suffix, group, {16, y, 112, 24}, choice});
      rows.append({"combo", "组合框_" + choice + suffix, group, {128, y + 3, 200, 20},
                   QString::fromUtf8(initialItem)});
      y += 32;
    }
    for (const auto& row : rows) {
      SCOPED_TRACE(row.name.toStdString());
      QWidget* w = window->findChild<QWidget*>(row.name);
      ASSERT_NE(w, nullptr);
      EXPECT_EQ(KindOf(w), row.kind);
      EXPECT_EQ(CaptionOf(w), row.caption);
      if (row.parent.isEmpty()) {
        EXPECT_EQ(w->parentWidget(), tabs->widget(page.row - 1));
        EXPECT_EQ(QRect(w->mapTo(tabs, QPoint(0, 0)), w->size()), row.geometry);
      } else {
        EXPECT_EQ(w->parentWidget()->objectName(), row.parent);
        EXPECT_EQ(w->geometry(), row.geometry);
      }
    }
    const OutputPageControls& controls = ControlsOf(*window, page);
    EXPECT_EQ(controls.questionCount->objectName(), "组合框_出题数量" + suffix);
    EXPECT_EQ(controls.generate->objectName(), "按钮_出题" + suffix);
    EXPECT_TRUE(controls.unique->isChecked());
    // The same lists as the main window's, so the same as grade one's preset pages.
    EXPECT_EQ(ItemsOf(controls.questionCount), ItemsOf(window->controls().addition.questionCount));
    EXPECT_EQ(ItemsOf(controls.questionsPerColumn),
              ItemsOf(window->controls().addition.questionsPerColumn));
  }
}

TEST_F(QuestionTypeWindowTest, ReadsATypedPage) {
  auto window = Open(GradeTwoRow(6));
  auto* unique = window->controls().typed.at(&QuestionTypeOf(u"add3-vertical")).unique;
  QTest::mouseClick(unique, Qt::LeftButton, {}, QPoint(6, 12));
  window->controls().typed.at(&QuestionTypeOf(u"add3-vertical")).questionCount->setCurrentIndex(2);
  window->controls().typed.at(&QuestionTypeOf(u"add3-vertical")).questionsPerColumn->setCurrentIndex(0);
  const TypedChoice choice = window->ReadTypedChoice(QuestionTypeOf(u"add3-vertical"));
  EXPECT_EQ(choice.type, &QuestionTypeOf(u"add3-vertical"));
  EXPECT_EQ(choice.questionCount, "30");
  EXPECT_EQ(choice.questionsPerColumn, "10");
  EXPECT_FALSE(choice.unique);
  // Another page's controls are its own.
  EXPECT_TRUE(window->ReadTypedChoice(QuestionTypeOf(u"add3")).unique);
  EXPECT_EQ(window->ReadTypedChoice(QuestionTypeOf(u"add3")).questionCount, "100");
}

TEST_F(QuestionTypeWindowTest, InitialStatesOfTheSplitPage) {
  auto window = Open(GradeOneRow(1));
  // The radio buttons in the order of their modes, 1 to 5.
  const struct {
    const char* name;
    bool checked;
  } modes[] = {{"单选框_左下", false},
               {"单选框_右下", false},
               {"单选框_上", false},
               {"单选框_左下右下随机", true},
               {"单选框_上左下右下随机", false}};
  for (int k = 0; k < 5; ++k) {
    const QRadioButton* radio = window->controls().split.modes[k];
    EXPECT_EQ(radio->objectName(), QString::fromUtf8(modes[k].name));
    EXPECT_EQ(radio->isChecked(), modes[k].checked) << modes[k].name;
  }

  auto* range = window->controls().split.range;
  EXPECT_EQ(range->inputRule(), ui::InputRule::Digits);
  ASSERT_NE(range->spinner(), nullptr);
  range->setText(QStringLiteral("100"));
  range->spinner()->ClickUp();
  EXPECT_EQ(range->text(), "5");  // the spinner's range is 5 to 100

  auto* count = window->controls().split.questionCount;
  EXPECT_EQ(ItemsOf(count), (QStringList{"10", "20", "30", "40", "50", "60", "70", "80", "90", "100"}));
  EXPECT_EQ(count->currentIndex(), 4);
  auto* perColumn = window->controls().split.questionsPerColumn;
  EXPECT_EQ(ItemsOf(perColumn), (QStringList{"10", "15", "20", "25", "30", "35", "40"}));
  EXPECT_EQ(perColumn->currentIndex(), 0);

  auto* picture = window->controls().split.diagram;
  EXPECT_EQ(picture->pixmap().size(), QSize(440, 221));
  EXPECT_TRUE(picture->hasScaledContents());
}

TEST_F(QuestionTypeWindowTest, PresetListsHoldTheMainWindowsItems) {
  // A preset carries its choice over by position, so the items must be the same.
  test::Sandbox sandbox;
  auto main = sandbox.Open();
  auto window = Open(GradeOneRow(2));
  const QuestionTypeWindowControls& c = window->controls();
  EXPECT_EQ(c.Preset(PresetOperator::Addition).generate->objectName(), "按钮_出题_1_2");
  EXPECT_EQ(c.Preset(PresetOperator::Subtraction).generate->objectName(), "按钮_出题_1_3");
  for (const OutputPageControls* page : {&c.addition, &c.subtraction}) {
    SCOPED_TRACE(page->generate->objectName().toStdString());
    EXPECT_EQ(ItemsOf(page->questionCount), ItemsOf(main->controls().questionCount));
    EXPECT_EQ(ItemsOf(page->questionsPerColumn), ItemsOf(main->controls().questionsPerColumn));
  }
}

struct TypePageCase {
  int grade;           // 1 to 4
  int row;             // the row of the grade's list
  const char* title;   // the title label of its page
};

class TypePageTest : public QuestionTypeWindowTest,
                     public testing::WithParamInterface<TypePageCase> {};

TEST_P(TypePageTest, ShowsOnlyThatTypeWithoutPageHeaders) {
  const TypePageCase& c = GetParam();
  auto window = Open(RowOf(c.grade, c.row));
  auto* grades = window->controls().gradeTabs;
  auto* types = window->controls().typeTabs.at(c.grade);
  EXPECT_EQ(grades->currentIndex(), c.grade);
  EXPECT_EQ(types->currentIndex(), GetParam().row - 1);
  EXPECT_FALSE(grades->headersShown());
  EXPECT_FALSE(types->headersShown());
  const auto* title = window->findChild<QLabel*>(QString::fromUtf8(GetParam().title));
  ASSERT_NE(title, nullptr);
  EXPECT_TRUE(title->isVisible());
  EXPECT_TRUE(HeadersAndFrameBlank(*window, grades));
  EXPECT_TRUE(HeadersAndFrameBlank(*window, types));

  // Clicks where the headers were reach no page.
  for (auto* tabs : {grades, types}) {
    const int current = tabs->currentIndex();
    const int other = current == 0 ? 1 : 0;
    ClickThroughWindow(*window, tabs->tabBar(), tabs->tabBar()->tabRect(other).center());
    EXPECT_EQ(tabs->currentIndex(), current);
  }
  // Nor does the keyboard.
  QWidget* focus = window->focusWidget();
  ASSERT_NE(focus, nullptr);
  QTest::keyClick(focus, Qt::Key_Tab, Qt::ControlModifier);
  QTest::keyClick(focus, Qt::Key_PageDown, Qt::ControlModifier);
  EXPECT_EQ(types->currentIndex(), GetParam().row - 1);
  EXPECT_EQ(grades->currentIndex(), c.grade);
}

INSTANTIATE_TEST_SUITE_P(GradeOneRows, TypePageTest,
                         testing::Values(TypePageCase{1, 1, "标签2"}, TypePageCase{1, 2, "标签4"},
                                         TypePageCase{1, 3, "标签8"}, TypePageCase{1, 4, "标签_标题_1_4"},
                                         TypePageCase{1, 5, "标签_标题_1_5"}));
INSTANTIATE_TEST_SUITE_P(GradeTwoRows, TypePageTest,
                         testing::Values(TypePageCase{2, 1, "标签_标题_2_1"},
                                         TypePageCase{2, 2, "标签_标题_2_2"},
                                         TypePageCase{2, 5, "标签_标题_2_5"},
                                         TypePageCase{2, 6, "标签_标题_2_6"},
                                         TypePageCase{2, 9, "标签_标题_2_9"}));
INSTANTIATE_TEST_SUITE_P(GradeThreeRows, TypePageTest,
                         testing::Values(TypePageCase{3, 1, "标签_标题_3_1"},
                                         TypePageCase{3, 6, "标签_标题_3_6"},
                                         TypePageCase{3, 8, "标签_标题_3_8"},
                                         TypePageCase{3, 9, "标签_标题_3_9"}));
INSTANTIATE_TEST_SUITE_P(GradeFourRows, TypePageTest,
                         testing::Values(TypePageCase{4, 1, "标签_标题_4_1"},
                                         TypePageCase{4, 2, "标签_标题_4_2"},
                                         TypePageCase{4, 4, "标签_标题_4_4"},
                                         TypePageCase{4, 5, "标签_标题_4_5"},
                                         TypePageCase{4, 6, "标签_标题_4_6"}));

TEST_F(QuestionTypeWindowTest, HeaderClicksStillSwitchPagesWhileHeadersAreOn) {
  // The counterpart of the test above: the same click does switch a tab control with headers.
  auto window = Open({});
  auto* grades = window->controls().gradeTabs;
  ClickThroughWindow(*window, grades->tabBar(), grades->tabBar()->tabRect(1).center());
  EXPECT_EQ(grades->currentIndex(), 1);
}

TEST_F(QuestionTypeWindowTest, EscClosesIt) {
  auto window = Open(GradeOneRow(1));
  auto* range = window->controls().split.range;
  range->setFocus();
  QTest::keyClick(range, Qt::Key_Escape);
  EXPECT_FALSE(window->isVisible());
}

TEST_F(QuestionTypeWindowTest, ReadsTheSplitPage) {
  auto window = Open(GradeOneRow(1));
  QTest::mouseClick(window->controls().split.modes[2], Qt::LeftButton, {},
                    QPoint(6, 12));
  auto* range = window->controls().split.range;
  range->selectAll();
  QTest::keyClicks(range, "7x");
  window->controls().split.questionCount->setCurrentIndex(0);
  window->controls().split.questionsPerColumn->setCurrentIndex(6);
  const SplitRequest request = window->ReadSplitRequest();
  EXPECT_EQ(request.mode, SplitBlankMode::Whole);
  EXPECT_EQ(request.range, "7");  // the digits rule dropped the letter
  EXPECT_EQ(request.questionCount, "10");
  EXPECT_EQ(request.questionsPerColumn, "40");
}


// ---------------------------------------------------------------------------------------------
// The typed pages' choices, kept in the settings file

// Each kept control's name and state, in the order kept.
QStringList KeptStates(const QuestionTypeWindow& window) {
  QStringList states;
  for (const QWidget* control : window.KeptControls()) {
    QString state;
    if (const auto* box = qobject_cast<const QComboBox*>(control)) {
      QStringList items;
      for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
      state = items.join(u',') + u'@' + box->currentText();
    } else if (const auto* check = qobject_cast<const QCheckBox*>(control)) {
      state = check->isChecked() ? QStringLiteral("checked") : QStringLiteral("unchecked");
    }
    states << control->objectName() + u'=' + state;
  }
  return states;
}

class KeptChoicesTest : public testing::Test {
 protected:
  std::unique_ptr<QuestionTypeWindow> Open(const GradeSelection& row) {
    return std::make_unique<QuestionTypeWindow>(
        row, nullptr, sandbox_.configFile(),
        MessageSink([this](const Message& message) { messages_ << message.text; }));
  }

  test::Sandbox sandbox_;
  QStringList messages_;
};

// Changed as a teacher changes them (keys on the lists, Space on the box), kept at the closing and
// restored at the next opening, on every page of the types with a rule of their own.
TEST_F(KeptChoicesTest, ChangesAreRestoredWhenTheWindowOpensAgain) {
  EnsureDataFolder(sandbox_.location());
  QStringList changed;
  {
    auto window = Open(GradeOneRow(6));
    const QStringList initial = KeptStates(*window);
    for (const char* preset : {"g1-add20", "add3-vertical"}) {
      const OutputPageControls& page =
          window->controls().typed.at(&QuestionTypeOf(QString::fromUtf8(preset)));
      QTest::keyClick(page.questionCount, Qt::Key_Up);        // 100 to 90
      QTest::keyClick(page.questionsPerColumn, Qt::Key_Down);  // 25 to 30
      QTest::keyClick(page.unique, Qt::Key_Space);
      for (QComboBox* choice : page.choices) QTest::keyClick(choice, Qt::Key_Down);
    }
    changed = KeptStates(*window);
    EXPECT_NE(changed, initial);
    window->reject();  // Esc or the close button
  }
  const QString file = DecodeGbkStrict(test::ReadBytes(sandbox_.configFile())).value_or(QString());
  EXPECT_TRUE(file.contains(QStringLiteral("选择框_不出重复题_1_6=假")));
  auto again = Open(GradeTwoRow(1));
  EXPECT_EQ(KeptStates(*again), changed);
  EXPECT_TRUE(messages_.isEmpty());
}

// A file of an earlier version, without these entries, opens every page on its initial values;
// the closing adds the new entries and leaves every byte of the old ones as it was.
TEST_F(KeptChoicesTest, AnOlderFileOpensOnTheInitialValuesAndKeepsItsEntries) {
  const QByteArray old =
      test::ReadBytes(QStringLiteral(SUMWICK_APP_FIXTURES "/config-before-class-set.abc"));
  ASSERT_FALSE(old.isEmpty());
  ASSERT_TRUE(sandbox_.WriteConfig(old));
  const QStringList initial = KeptStates(QuestionTypeWindow(GradeOneRow(1)));
  auto window = Open(GradeOneRow(6));
  EXPECT_EQ(KeptStates(*window), initial);
  window->reject();

  const QList<QByteArray> oldLines = old.split('\n');
  QList<QByteArray> kept;
  int added = 0;
  for (const QByteArray& line : test::ReadBytes(sandbox_.configFile()).split('\n')) {
    if (oldLines.contains(line)) {
      kept << line;
    } else {
      ++added;
    }
  }
  EXPECT_EQ(kept.join('\n'), old);
  EXPECT_EQ(added, window->KeptControls().size());
}

// A list saved by another version (more items, a choice past the type's own) cannot give the
// type a choice it does not know: the page's own items come back, the saved choice kept where it
// is one of them.
TEST_F(KeptChoicesTest, ASavedListWithOtherItemsGivesWayToThePagesOwn) {
  EnsureDataFolder(sandbox_.location());
  const QuestionTypeRule& type = QuestionTypeOf(u"g1-add20");
  const QuestionTypeWindow fresh(GradeOneRow(6));
  const QComboBox* own = fresh.controls().typed.at(&type).choices.at(0);
  QStringList ownItems;
  for (int i = 0; i < own->count(); ++i) ownItems << own->itemText(i);
  struct Case {
    QStringList saved;
    int savedIndex;
    int shownIndex;
  };
  const Case cases[] = {
      {ownItems + QStringList{"甲"}, static_cast<int>(ownItems.size()), own->currentIndex()},
      {QStringList{"甲"} + ownItems, 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.saved.join(u',').toStdString());
    QString value;
    for (const QString& item : c.saved) value += item + QStringLiteral("<|>0<||>");
    value += QString::number(c.savedIndex) + QStringLiteral("<|>") + c.saved[c.savedIndex];
    ASSERT_TRUE(sandbox_.WriteConfig(
        EncodeGbk(QStringLiteral("[组合框]\r\n") + own->objectName() + u'=' + value + QStringLiteral("\r\n"))));
    auto window = Open(GradeOneRow(6));
    const QComboBox* restored = window->controls().typed.at(&type).choices.at(0);
    QStringList items;
    for (int i = 0; i < restored->count(); ++i) items << restored->itemText(i);
    EXPECT_EQ(items, ownItems);
    EXPECT_EQ(restored->currentIndex(), c.shownIndex);
  }
}

}  // namespace
}  // namespace sumwick
