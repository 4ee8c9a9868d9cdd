// The main window: frame, every control, input rules, spinners, lists, the page "关于".

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QEnterEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

#include "expected_controls.h"
#include "main_window_layout.h"
#include "test_support.h"
#include "type_pictures.h"
#include "ui/controls.h"

namespace sumwick {
namespace {

using test::CaptionOf;
using test::ExpectedControl;
using test::KindOf;

using test::Sandbox;

// Each test opens a fresh window from its own Sandbox and waits until the window is exposed, so
// geometry and visibility checks see a laid-out window. TearDown closes the window, and the
// unique_ptr then destroys it.
class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window = sandbox.Open();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  }
  void TearDown() override {
    if (window) window->close();
  }
  // A control that the window's code never uses, by its name.
  template <typename T>
  T* Get(const char* name) {
    // findChild searches all descendants by object name. A missing control records a nonfatal
    // failure naming it and yields nullptr.
    T* control = window->findChild<T*>(QString::fromUtf8(name));
    EXPECT_NE(control, nullptr) << name;
    return control;
  }

  // Declared before window, so the window is destroyed before the sandbox it was opened from.
  Sandbox sandbox;
  std::unique_ptr<MainWindow> window;
};

TEST_F(MainWindowTest, HasItsTitleFixedOuterSizeIconAndOpensCentred) {
  // The title must match exactly, version text included.
  EXPECT_EQ(window->windowTitle(), "SumwickV1.5");
  // Offscreen there is no frame: the outer size is the client size.
  EXPECT_EQ(window->frameGeometry().size(), QSize(800, 600));
  // Equal minimum and maximum sizes fix the window at 800 by 600. Together with the absent
  // maximize hint, this means the window cannot be resized.
  EXPECT_EQ(window->minimumSize(), window->maximumSize());
  const Qt::WindowFlags flags = window->windowFlags();
  EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
  EXPECT_TRUE(flags & Qt::WindowSystemMenuHint);
  const QIcon icon = window->windowIcon();
  QList<QSize> sizes = icon.availableSizes();
  // availableSizes gives no promised order, so the sizes are sorted by width before being compared
  // with the four square sizes.
  std::sort(sizes.begin(), sizes.end(), [](QSize a, QSize b) { return a.width() < b.width(); });
  EXPECT_EQ(sizes, (QList<QSize>{{16, 16}, {32, 32}, {48, 48}, {64, 64}}));
  const QRect screen = window->screen()->availableGeometry();
  // The centre may be off by a Manhattan distance of 2 pixels, to allow for rounding when centring
  // on the available area.
  EXPECT_LE((window->frameGeometry().center() - screen.center()).manhattanLength(), 2);
}

TEST_F(MainWindowTest, TheTabControlHasTenPagesAndShowsPageZero) {
  auto* tabs = window->controls().tabs;
  ASSERT_NE(tabs, nullptr);
  EXPECT_EQ(tabs->objectName(), QString::fromUtf8("高级选择夹"));
  EXPECT_EQ(tabs->parentWidget(), window.get());
  // The tab control's rectangle is relative to the window, because the window is its direct
  // parent.
  EXPECT_EQ(tabs->geometry(), QRect(8, 8, 776, 560));
  const QStringList captions = {"四则运算", "学龄前", "一年级", "二年级", "三年级",
                                "四年级",   "五年级", "六年级", "题库",   "关于"};
  ASSERT_EQ(tabs->count(), 10);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(tabs->tabText(i), captions[i]);
  // Page 0, 四则运算, is the page shown first.
  EXPECT_EQ(tabs->currentIndex(), 0);
}

// Every control of the main window, written out here independently of the window's own table.
const ExpectedControl kControls[] = {
    {"group", "分组框1", "page 0", {8, 32, 760, 56}, "难度设置"},
    {"edit", "编辑框_n元运算", "分组框1", {16, 24, 32, 20}, "4"},
    {"label", "标签1", "分组框1", {72, 24, 40, 24}, "元运算"},
    {"group", "分组框2", "page 0", {8, 96, 760, 56}, "运算符设置"},
    {"check", "选择框_加", "分组框2", {16, 24, 40, 24}, "+"},
    {"check", "选择框_减", "分组框2", {56, 24, 40, 24}, "-"},
    {"check", "选择框_乘", "分组框2", {96, 24, 40, 24}, "×"},
    {"check", "选择框_除", "分组框2", {136, 24, 40, 24}, "÷"},
    {"group", "分组框3", "page 0", {8, 160, 760, 56}, "数字范围设置"},
    {"label",
     "标签2",
     "分组框3",
     {16, 24, 328, 24},
     "数字范围         到             答案范围         以内"},
    {"edit", "编辑框_最小值", "分组框3", {72, 24, 40, 20}, "5"},
    {"edit", "编辑框_最大值", "分组框3", {136, 24, 40, 20}, "20"},
    {"edit", "编辑框_答案范围", "分组框3", {264, 24, 40, 20}, "1000"},
    {"group", "分组框4", "page 0", {8, 224, 760, 56}, "输出设置"},
    {"label", "标签3", "分组框4", {16, 24, 120, 24}, "出题数量         题"},
    {"combo", "组合框_出题数量", "分组框4", {68, 27, 48, 20}, "100"},
    {"label", "标签5", "分组框4", {152, 24, 120, 24}, "每列显示         题"},
    {"combo", "组合框_每列显示题目数量", "分组框4", {200, 27, 48, 20}, "25"},
    {"group", "分组框5", "page 0", {8, 288, 760, 192}, "附加设置"},
    {"check",
     "选择框_排除小数减大数",
     "分组框5",
     {16, 16, 216, 24},
     "排除小数减大数(只适用于加减运算)"},
    {"check", "选择框_不出重复题", "分组框5", {16, 48, 216, 24}, "不出重复题"},
    {"label", "标签6", "分组框5", {16, 80, 56, 24}, "进位退位"},
    {"combo", "组合框_进位退位", "分组框5", {72, 83, 112, 20}, "不限"},
    {"label", "标签7", "分组框5", {16, 112, 56, 24}, "填空"},
    {"combo", "组合框_填空", "分组框5", {72, 115, 112, 20}, "填得数"},
    {"button", "按钮_出题", "page 0", {8, 488, 80, 32}, "出题"},
    {"list", "超级列表框_学龄前", "page 1", {8, 32, 760, 440}, ""},
    {"list", "超级列表框_一年级", "page 2", {8, 32, 760, 440}, ""},
    {"list", "超级列表框_二年级", "page 3", {8, 32, 760, 440}, ""},
    {"list", "超级列表框_三年级", "page 4", {8, 32, 760, 440}, ""},
    {"list", "超级列表框_四年级", "page 5", {8, 32, 760, 440}, ""},
    {"list", "超级列表框_五年级", "page 6", {8, 32, 760, 440}, ""},
    {"list", "超级列表框_六年级", "page 7", {8, 32, 760, 440}, ""},
    {"list", "超级列表框1", "page 8", {8, 32, 440, 296}, ""},
    {"button", "按钮_新建试卷", "page 8", {464, 32, 112, 32}, "新建试卷(&N)…"},
    {"button", "按钮_试卷出题", "page 8", {464, 72, 112, 32}, "出题(&G)"},
    {"button", "按钮_修改试卷", "page 8", {464, 112, 112, 32}, "修改(&E)…"},
    {"button", "按钮_删除试卷", "page 8", {464, 152, 112, 32}, "删除(&D)"},
    {"button", "按钮_导入试卷", "page 8", {464, 192, 112, 32}, "导入(&I)…"},
    {"button", "按钮_导出试卷", "page 8", {464, 232, 112, 32}, "导出(&X)…"},
    {"button", "按钮_批改", "page 8", {464, 288, 112, 32}, "批改(&M)…"},
    {"label",
     "标签4",
     "page 9",
     {24, 32, 544, 96},
     "欢迎大家在论坛回帖或PM短消息积极反馈要添加的功能以及bug\r\n能力范围尽量添加各种不同功能\r\n"
     "让小学生有个愉快的假期\r\n本软件根据反馈，长期更新！\r\n如果觉得好用就点个赞！"},
    {"link",
     "超级链接框1",
     "page 9",
     {24, 128, 336, 24},
     "版本 " SUMWICK_VERSION "　使用手册：man sumwick-sheet"},
    {"button", "按钮_恢复默认设置", "page 9", {24, 168, 112, 32}, "恢复默认设置"},
};

// Each row is found by name and checked for kind and caption. A row whose parent is "page N" must
// sit on the tab control's page N, with its position measured from the tab control's origin
// through mapTo. Any other row compares its parent's object name and its own geometry directly.
TEST_F(MainWindowTest, EveryControlHasItsKindParentGeometryAndCaption) {
  auto* tabs = window->controls().tabs;
  for (const ExpectedControl& row : kControls) {
    SCOPED_TRACE(row.name);
    QWidget* w = window->findChild<QWidget*>(QString::fromUtf8(row.name));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(KindOf(w), row.kind);
    EXPECT_EQ(CaptionOf(w), QString::fromUtf8(row.caption));
    const QString parent = QString::fromUtf8(row.parent);
    if (parent.startsWith("page ")) {
      // "page 9" minus its five-character prefix leaves "9", which converts to page index 9.
      const int page = parent.mid(5).toInt();
      EXPECT_EQ(w->parentWidget(), tabs->widget(page));
      // Positions on a page are relative to the tab control itself.
      EXPECT_EQ(QRect(w->mapTo(tabs, QPoint(0, 0)), w->size()), row.geometry);
    } else {
      ASSERT_NE(w->parentWidget(), nullptr);
      EXPECT_EQ(w->parentWidget()->objectName(), parent);
      EXPECT_EQ(w->geometry(), row.geometry);
    }
    // Every listed control must start enabled.
    EXPECT_TRUE(w->isEnabled());
  }
  // And no named control that the table does not list (spinner arrows are part of their box).
  QStringList expected;
  // The allowed names are the table's plus the tab control's own.
  for (const ExpectedControl& row : kControls) expected << QString::fromUtf8(row.name);
  expected << QString::fromUtf8("高级选择夹");
  const QStringList named = test::NamedControls(window.get());
  // Each named control found must be in the allowed list, and the counts must match, so an extra
  // named control fails the test.
  for (const QString& name : named) EXPECT_TRUE(expected.contains(name)) << name.toStdString();
  EXPECT_EQ(named.size(), expected.size());
}

TEST_F(MainWindowTest, InitialStatesOfCheckBoxesAndCombos) {
  EXPECT_TRUE(window->controls().add->isChecked());
  EXPECT_TRUE(window->controls().subtract->isChecked());
  EXPECT_FALSE(window->controls().multiply->isChecked());
  EXPECT_FALSE(window->controls().divide->isChecked());
  EXPECT_FALSE(window->controls().subtractionsLast->isChecked());
  EXPECT_FALSE(window->controls().unique->isChecked());

  // A pointer to a member of MainWindowControls lets one loop reach each combo through
  // window->controls().
  struct ComboRow {
    QComboBox* MainWindowControls::*combo;
    QStringList items;
    int selected;
  } combos[] = {
      {&MainWindowControls::questionCount, {"10", "20", "30", "40", "50", "60", "70", "80", "90", "100"}, 9},
      {&MainWindowControls::questionsPerColumn, {"10", "15", "20", "25", "30", "35", "40", "50"}, 3},
      {&MainWindowControls::carry, {"不限", "不进位不退位", "有进位或退位", "每步都进位退位"}, 0},
      {&MainWindowControls::missing, {"填得数", "填数字", "随机"}, 0},
  };
  for (const ComboRow& row : combos) {
    const QComboBox* combo = window->controls().*row.combo;
    SCOPED_TRACE(combo->objectName().toStdString());
    EXPECT_FALSE(combo->isEditable());
    ASSERT_EQ(combo->count(), row.items.size());
    for (int i = 0; i < combo->count(); ++i) {
      EXPECT_EQ(combo->itemText(i), row.items[i]);
      // Every item's data must be the integer 0.
      EXPECT_EQ(combo->itemData(i), QVariant(0)) << "the integer value of every item is 0";
    }
    // Index 9 is "100" and index 3 is "25", which agrees with the captions in kControls.
    EXPECT_EQ(combo->currentIndex(), row.selected);
  }
}

TEST_F(MainWindowTest, FontsOfTheControlsWithTheirOwnFont) {
  // operandCount is bold at 9 points, while the about label is 14 points and wraps its text.
  const QFont bold = window->controls().operandCount->font();
  EXPECT_TRUE(bold.bold());
  EXPECT_EQ(bold.pointSize(), 9);
  EXPECT_EQ(window->controls().about->font().pointSize(), 14);
  EXPECT_EQ(Get<QLabel>("标签1")->font().pointSize(), 9);
  EXPECT_FALSE(Get<QLabel>("标签1")->font().bold());
  EXPECT_TRUE(window->controls().about->wordWrap());
  EXPECT_EQ(window->controls().about->alignment(), Qt::AlignLeft | Qt::AlignTop);
  EXPECT_EQ(Get<QLabel>("标签2")->alignment(), Qt::AlignLeft | Qt::AlignVCenter);
  EXPECT_EQ(window->controls().minValue->alignment(), Qt::AlignCenter);
}

// Input controls can take focus, and labels, group boxes and the about text cannot.
TEST_F(MainWindowTest, FocusIsTakenByInputControlsOnly) {
  const MainWindowControls& c = window->controls();
  for (const QWidget* w : std::initializer_list<const QWidget*>{c.minValue, c.add, c.questionCount,
                                                                c.generate, c.gradeOne}) {
    EXPECT_NE(w->focusPolicy(), Qt::NoFocus) << w->objectName().toStdString();
  }
  for (const QWidget* w :
       std::initializer_list<const QWidget*>{Get<QWidget>("标签1"), Get<QWidget>("分组框1"), c.about}) {
    EXPECT_EQ(w->focusPolicy(), Qt::NoFocus) << w->objectName().toStdString();
  }
  // Neither the tab control nor its tab bar takes focus.
  EXPECT_EQ(window->controls().tabs->focusPolicy(), Qt::NoFocus);
  EXPECT_EQ(window->controls().tabs->tabBar()->focusPolicy(), Qt::NoFocus);
}

// ------------------------------------------------------------------------------------------------
// Input rules, by typing real keys.

TEST_F(MainWindowTest, ADigitsBoxIgnoresEverythingButDigitsAndMinus) {
  // The cursor is moved to the end so typed characters append. "a" and every character of "x.+ Z"
  // are refused, "-7" is taken, and Backspace removes the 7. After Home, "9" is inserted in front,
  // giving "95-".
  auto* edit = window->controls().minValue;
  edit->setFocus();
  edit->setCursorPosition(edit->text().size());
  QTest::keyClicks(edit, "a");
  EXPECT_EQ(edit->text(), "5") << "a letter leaves the text unchanged";
  QTest::keyClicks(edit, "x.+ Z");
  EXPECT_EQ(edit->text(), "5");
  QTest::keyClicks(edit, "-7");
  EXPECT_EQ(edit->text(), "5-7");
  QTest::keyClick(edit, Qt::Key_Backspace);
  EXPECT_EQ(edit->text(), "5-") << "editing keys still work";
  QTest::keyClick(edit, Qt::Key_Home);
  QTest::keyClicks(edit, "9");
  EXPECT_EQ(edit->text(), "95-");
  // Text the program put there (a hand-edited settings file) can still be edited away.
  edit->setText(QStringLiteral("5a"));
  edit->setCursorPosition(2);
  QTest::keyClick(edit, Qt::Key_Backspace);
  EXPECT_EQ(edit->text(), "5");
  QTest::keyClicks(edit, "b");
  EXPECT_EQ(edit->text(), "5");
}

TEST_F(MainWindowTest, AFreeBoxTakesAnyText) {
  // maxAnswer has no filter: letters, a minus, a dot and a space all go in.
  auto* edit = window->controls().maxAnswer;
  edit->setFocus();
  edit->selectAll();
  QTest::keyClicks(edit, "abc-1.5 x");
  EXPECT_EQ(edit->text(), "abc-1.5 x");
}

TEST_F(MainWindowTest, TheReadOnlyBoxCannotBeTypedInto) {
  // The box is read-only: neither typing nor Backspace or Delete changes "4".
  auto* edit = window->controls().operandCount;
  edit->setFocus();
  QTest::keyClicks(edit, "7a");
  QTest::keyClick(edit, Qt::Key_Backspace);
  QTest::keyClick(edit, Qt::Key_Delete);
  EXPECT_EQ(edit->text(), "4");
}

// ------------------------------------------------------------------------------------------------
// Spinners.

TEST_F(MainWindowTest, TheSpinnerStepsAndWraps) {
  // operandCount must be an EditBox with spinner arrows. The arrows sit in the same parent right
  // after the box, at right() + 1, because QRect::right is left + width - 1.
  auto* edit = qobject_cast<ui::EditBox*>(window->controls().operandCount);
  ASSERT_NE(edit, nullptr);
  ui::SpinnerArrows* spinner = edit->spinner();
  ASSERT_NE(spinner, nullptr);
  EXPECT_EQ(spinner->parentWidget(), edit->parentWidget());
  EXPECT_EQ(spinner->geometry().left(), edit->geometry().right() + 1);

  // A click 2 pixels below the top hits the up arrow; one 3 pixels above the bottom hits the down
  // arrow.
  const QPoint up(spinner->width() / 2, 2);
  const QPoint down(spinner->width() / 2, spinner->height() - 3);
  struct Step {
    const char* before;
    bool up;
    const char* after;
  } steps[] = {
      {"4", true, "5"},  {"9", true, "2"},  {"2", false, "9"}, {"5", false, "4"},
      {"abc", true, "2"},   // 0 + 1 is below the range: a step up gives the lower bound
      {"abc", false, "9"},  // 0 - 1: a step down gives the upper bound
      {"12x", false, "9"},  // 11 is above the range: a step down gives the upper bound
      {"12x", true, "2"},   // 13: a step up gives the lower bound
      {"-3", true, "2"},
  };
  // The rows show a range of 2 to 9. Text that is not a number counts as 0 and "12x" as 12. A step
  // that leaves the range gives the bound opposite its direction: "-3" up is -2, below the range,
  // so it gives 2.
  for (const Step& step : steps) {
    SCOPED_TRACE(std::string(step.before) + (step.up ? " up" : " down"));
    edit->setText(step.before);
    // Focus is first moved to the generate button, so each click has to give the box focus and
    // select its whole text.
    window->controls().generate->setFocus();
    QTest::mouseClick(spinner, Qt::LeftButton, {}, step.up ? up : down);
    EXPECT_EQ(edit->text(), step.after);
    EXPECT_EQ(edit->selectedText(), edit->text()) << "the whole text is selected";
    EXPECT_TRUE(edit->hasFocus());
  }
}

// The keys step the box as its arrows do: Up and Down one step, wrapping at the bounds; PgUp and
// PgDn ten steps, stopping at the bounds.
TEST_F(MainWindowTest, TheSpinnerBoxStepsByKeys) {
  auto* edit = qobject_cast<ui::EditBox*>(window->controls().operandCount);
  ASSERT_NE(edit, nullptr);
  struct Press {
    const char* before;
    Qt::Key key;
    const char* after;
  } presses[] = {
      {"4", Qt::Key_Up, "5"},     {"9", Qt::Key_Up, "2"},       {"2", Qt::Key_Down, "9"},
      {"5", Qt::Key_Down, "4"},   {"3", Qt::Key_PageUp, "9"},   {"9", Qt::Key_PageUp, "9"},
      {"8", Qt::Key_PageDown, "2"}, {"2", Qt::Key_PageDown, "2"}, {"abc", Qt::Key_PageUp, "9"},
  };
  // PgUp from 3 would be 13, which stops at 9. PgDn from 8 would be -2, which stops at 2. "abc"
  // counts as 0, so PgUp gives 10, which stops at 9.
  for (const Press& press : presses) {
    SCOPED_TRACE(std::string(press.before) + " key " + std::to_string(press.key));
    edit->setText(press.before);
    edit->setFocus();
    QTest::keyClick(edit, press.key);
    EXPECT_EQ(edit->text(), press.after);
    EXPECT_TRUE(edit->hasFocus());
  }
}

// ------------------------------------------------------------------------------------------------
// The lists and their pictures.

void ExpectColumns(const ui::ListView* list, const QList<std::pair<QString, int>>& columns) {
  // The column count, header texts and widths are compared in order. An ASSERT here returns only
  // from this helper, not from the calling test.
  ASSERT_EQ(list->columnCount(), columns.size());
  for (int i = 0; i < columns.size(); ++i) {
    EXPECT_EQ(list->headerItem()->text(i), columns[i].first) << i;
    EXPECT_EQ(list->columnWidth(i), columns[i].second) << i;
  }
}

TEST_F(MainWindowTest, TheGradeOneListHasItsColumnsAndItsTypes) {
  auto* list = window->controls().gradeOne;
  // Column 0 has an empty header and zero width. Grade one shows its sample picture in column 3,
  // beside the title.
  ExpectColumns(list, {{"", 0}, {"序号", 50}, {"学期", 50}, {"题型 举个栗子", 350}, {"最近出题时间", 200}});
  // 10以内加减混合, 十几加几、十几减几 and 20以内进位加法 in the first term, the rest in the second
  ASSERT_EQ(list->topLevelItemCount(), 10);
  for (int k = 1; k <= 10; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(list->CellText(k - 1, 1), QString::number(k));
    EXPECT_EQ(list->CellText(k - 1, 2), QString::fromUtf8(k <= 6 ? "上册" : "下册"));
    // The type and time cells hold no text; the type cell's content is the picture kept under
    // kPictureRole.
    EXPECT_EQ(list->CellText(k - 1, 3), "");
    EXPECT_EQ(list->CellText(k - 1, 4), "");
    const QPixmap picture = list->topLevelItem(k - 1)->data(3, ui::ListView::kPictureRole).value<QPixmap>();
    EXPECT_EQ(picture.size(), QSize(350, 80));
    const QImage drawn = TypePicture(*TypesOfGrade(1)[static_cast<size_t>(k - 1)]);
    // The drawn image is converted to the pixmap's format so that pixels are compared, not
    // formats.
    EXPECT_EQ(picture.toImage(), drawn.convertToFormat(picture.toImage().format()));
  }
  // Showing page 2 and processing events lays out the list, so the row height can be checked
  // against the 80-pixel picture.
  window->controls().tabs->setCurrentIndex(2);
  QApplication::processEvents();
  EXPECT_EQ(list->visualItemRect(list->topLevelItem(0)).height(), 80);
}

TEST_F(MainWindowTest, TheGradeTwoListHasItsSixteenTypes) {
  auto* gradeTwo = window->controls().gradeTwo;
  // Grade two moves the picture to column 4 and puts the type title in column 3.
  ExpectColumns(gradeTwo, {{"", 0}, {"序号", 50}, {"学期", 50}, {"题型", 170}, {"举个栗子", 350}});
  EXPECT_TRUE(gradeTwo->HasPictureRows());
  const char* const types[] = {"两位数加两位数（不进位）", "两位数加两位数（进位）",
                               "两位数减两位数（不退位）", "两位数减两位数（退位）",
                               "连加", "连加（竖式）", "连减", "加减混合", "加减法竖式",
                               "表内乘法", "乘加、乘减", "表内除法", "有余数的除法",
                               "有余数的除法（竖式）", "混合运算", "整百、整千数加减"};
  ASSERT_EQ(gradeTwo->topLevelItemCount(), 16);
  for (int k = 1; k <= 16; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(gradeTwo->CellText(k - 1, 1), QString::number(k));
    // Rows 1 to 11 are the first term and the other five are the second.
    EXPECT_EQ(gradeTwo->CellText(k - 1, 2), QString::fromUtf8(k <= 11 ? "上册" : "下册"));
    EXPECT_EQ(gradeTwo->CellText(k - 1, 3), QString::fromUtf8(types[k - 1]));
    const QPixmap picture =
        gradeTwo->topLevelItem(k - 1)->data(4, ui::ListView::kPictureRole).value<QPixmap>();
    const QImage drawn = TypePicture(*TypesOfGrade(2)[static_cast<size_t>(k - 1)]);
    EXPECT_EQ(picture.toImage(), drawn.convertToFormat(picture.toImage().format()));
  }
}

// 学龄前's, 三年级's and 四年级's lists, in grade two's style: a row a type of the catalogue's
// grade, its 序号 the type's row number (grades three and four skip the rows printed in forms of
// their own), its picture drawn from its samples.
TEST_F(MainWindowTest, ThePreschoolGradeThreeAndFourListsHaveARowForEachOfTheirTypes) {
  // Each entry pairs a grade with its list and its expected 序号 texts.
  const struct {
    int grade;
    ui::ListView* list;
    QStringList numbers;
  } lists[] = {{0, window->controls().preschool, {"1", "2", "3", "4"}},
               {3, window->controls().gradeThree,
                {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"}},
               {4, window->controls().gradeFour, {"1", "2", "3", "4", "5", "6", "7", "8"}},
               {5, window->controls().gradeFive, {"1", "2", "3", "4", "5", "6", "7"}},
               {6, window->controls().gradeSix, {"1", "2", "3", "4", "5", "6"}}};
  for (const auto& [grade, list, numbers] : lists) {
    SCOPED_TRACE(grade);
    ExpectColumns(list, {{"", 0}, {"序号", 50}, {"学期", 50}, {"题型", 170}, {"举个栗子", 350}});
    EXPECT_TRUE(list->HasPictureRows());
    const std::vector<const QuestionTypeRule*> types = TypesOfGrade(grade);
    // The row count must equal both the catalogue's type count for that grade and the number of 序号
    // texts given.
    ASSERT_EQ(list->topLevelItemCount(), static_cast<int>(types.size()));
    ASSERT_EQ(list->topLevelItemCount(), numbers.size());
    for (int k = 1; k <= list->topLevelItemCount(); ++k) {
      SCOPED_TRACE(k);
      const QuestionTypeRule& type = *types[static_cast<size_t>(k - 1)];
      EXPECT_EQ(list->CellText(k - 1, 1), numbers[k - 1]);
      // The term text comes from TermText and the title from the catalogue entry.
      EXPECT_EQ(list->CellText(k - 1, 2), TermText(type.term));
      EXPECT_EQ(list->CellText(k - 1, 3), QString::fromUtf8(type.title));
      const QPixmap picture =
          list->topLevelItem(k - 1)->data(4, ui::ListView::kPictureRole).value<QPixmap>();
      EXPECT_EQ(picture.toImage(), TypePicture(type).convertToFormat(picture.toImage().format()));
    }
  }
  // Grade three's first term ends with 多位数乘一位数（竖式）.
  EXPECT_EQ(window->controls().gradeThree->CellText(4, 2), "上册");
  // Index 5 is the first row of the second term.
  EXPECT_EQ(window->controls().gradeThree->CellText(5, 2), "下册");
}

TEST_F(MainWindowTest, TheQuestionBankListHasItsColumnsAndNoRows) {
  auto* bank = window->controls().questionBank;
  // The bank list has three columns, with no zero-width first column.
  ExpectColumns(bank, {{"序号", 50}, {"年级", 50}, {"题型", 150}});
  EXPECT_EQ(bank->topLevelItemCount(), 0);
  // The bank list holds no rows and has no picture rows.
  EXPECT_FALSE(bank->HasPictureRows());
}

// The pictures are drawn from the catalogue: each is 350 by 80 and no two types look alike.
TEST_F(MainWindowTest, EveryTypeHasAPictureOfItsOwn) {
  // Each new picture is compared with every earlier one, so any two alike fail.
  std::vector<QImage> pictures;
  for (const QuestionTypeRule& type : QuestionCatalogue()) {
    SCOPED_TRACE(type.preset);
    const QImage picture = TypePicture(type);
    EXPECT_EQ(picture.size(), QSize(350, 80));
    for (const QImage& other : pictures) EXPECT_NE(picture, other);
    pictures.push_back(picture);
  }
}

// ------------------------------------------------------------------------------------------------
// The page "关于".

class UrlCatcher : public QObject {
  Q_OBJECT
 public:
  // Collects the URLs that QDesktopServices hands over instead of opening them.
  QList<QUrl> urls;
 public slots:
  // setUrlHandler calls this method by its name, "open", so it must stay a slot with that name.
  void open(const QUrl& url) { urls << url; }
};

// The link once led to a made-up web address. It leads to the manual installed with the program,
// or nowhere when that is not there; never to the web.
TEST_F(MainWindowTest, TheHyperlinkHasItsThreeColoursAndOpensTheManual) {
  // Page 9 is shown so the link is visible and receives events.
  window->controls().tabs->setCurrentIndex(9);
  QApplication::processEvents();
  auto* link = window->controls().manualLink;
  const QUrl url = link->url();
  // When no manual is found, ManualUrl gives an empty URL; otherwise the URL must point to an
  // existing local file.
  EXPECT_EQ(url, ManualUrl(ManualPage()));
  if (!url.isEmpty()) {
    EXPECT_TRUE(url.isLocalFile());
    EXPECT_TRUE(QFileInfo(url.toLocalFile()).isFile());
  }
  EXPECT_TRUE(link->alignment() & Qt::AlignHCenter);
  // The normal colour is #0000FF, and entering the link switches to #3399FF.
  EXPECT_EQ(link->palette().color(QPalette::WindowText), QColor("#0000FF"));

  QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
  QApplication::sendEvent(link, &enter);
  EXPECT_EQ(link->palette().color(QPalette::WindowText), QColor("#3399FF"));

  UrlCatcher catcher;
  // With file, http and https handled by the catcher, the click opens nothing outside the test,
  // and a web URL would be recorded too. The handlers are removed right after the click.
  for (const char* scheme : {"file", "http", "https"})
    QDesktopServices::setUrlHandler(scheme, &catcher, "open");
  QTest::mouseClick(link, Qt::LeftButton);
  for (const char* scheme : {"file", "http", "https"}) QDesktopServices::unsetUrlHandler(scheme);
  // An empty URL opens nothing; otherwise exactly the manual's URL is opened, once.
  EXPECT_EQ(catcher.urls, url.isEmpty() ? QList<QUrl>{} : QList<QUrl>{url});

  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(link, &leave);
  // After a click that opened the manual, leaving shows #800000; with nothing opened, the colour
  // returns to #0000FF.
  EXPECT_EQ(link->palette().color(QPalette::WindowText),
            url.isEmpty() ? QColor("#0000FF") : QColor("#800000"));
}

// FindManualPage takes the executable's folder. In an installed layout it finds the page under
// share/man/man1 beside bin; in a build tree it finds it in cli beside app. It returns "" until
// the file exists.
TEST(ManualPage, IsFoundWhereTheInstallationOrTheBuildPutsIt) {
  QTemporaryDir installed;
  const QDir prefix(installed.path());
  ASSERT_TRUE(prefix.mkpath("bin") && prefix.mkpath("share/man/man1"));
  EXPECT_EQ(FindManualPage(prefix.filePath("bin")), "") << "nothing there yet";
  ASSERT_TRUE(test::WriteBytes(prefix.filePath("share/man/man1/sumwick-sheet.1.gz"), "manual"));
  EXPECT_EQ(FindManualPage(prefix.filePath("bin")),
            prefix.filePath("share/man/man1/sumwick-sheet.1.gz"));

  QTemporaryDir built;
  const QDir build(built.path());
  ASSERT_TRUE(build.mkpath("app") && build.mkpath("cli"));
  EXPECT_EQ(FindManualPage(build.filePath("app")), "");
  ASSERT_TRUE(test::WriteBytes(build.filePath("cli/sumwick-sheet.1.gz"), "manual"));
  EXPECT_EQ(FindManualPage(build.filePath("app")), build.filePath("cli/sumwick-sheet.1.gz"));

  EXPECT_EQ(ManualUrl(build.filePath("cli/sumwick-sheet.1.gz")),
            QUrl::fromLocalFile(build.filePath("cli/sumwick-sheet.1.gz")));
  // An empty path gives an empty URL, which is the case the link test treats as "no manual".
  EXPECT_TRUE(ManualUrl({}).isEmpty());
}

// Choosing page 9 shows its three controls, and choosing page 1 hides them again while page 1
// becomes visible.
TEST_F(MainWindowTest, ChoosingAPageShowsIt) {
  window->controls().tabs->setCurrentIndex(9);
  QApplication::processEvents();
  EXPECT_TRUE(window->controls().about->isVisible());
  EXPECT_TRUE(window->controls().manualLink->isVisible());
  EXPECT_TRUE(window->controls().restoreDefaults->isVisible());
  window->controls().tabs->setCurrentIndex(1);
  QApplication::processEvents();
  EXPECT_FALSE(window->controls().about->isVisible());
  EXPECT_TRUE(window->controls().tabs->widget(1)->isVisible());
}

TEST_F(MainWindowTest, TheButtonOfPageZeroIsThere) {
  // The button must exist and read 出题.
  ASSERT_NE(window->controls().generate, nullptr);
  EXPECT_EQ(window->controls().generate->text(), QString::fromUtf8("出题"));
}

}  // namespace
}  // namespace sumwick

#include "main_window_test.moc"
