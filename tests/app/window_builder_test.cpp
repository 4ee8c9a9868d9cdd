// The window builder on its own, with the kinds and nestings that the print setup window and the
// question-type window will need: a modal dialog, a tab control inside a tab page, radio groups, a
// picture box, a shape box, digits boxes with spinners.

#include <QDialog>
#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "test_support.h"
#include "ui/controls.h"
#include "ui/window_builder.h"

namespace sumwick {
namespace {

using namespace ui;

// The layout shared by most tests below: an outer tab control on the window, and a second tab
// control on the outer's page 1 with a label and a radio group box on its page 0. A group box on
// the window holds a digits edit whose spinner runs 0 to 10 and two overlapping check boxes. Each
// rectangle is measured from the control given as its parent.
WindowLayout DialogLayout() {
  WindowLayout layout;
  layout.title = QString::fromUtf8("题型设置");
  layout.outerSize = QSize(900, 800);
  layout.controls = {
      Tabs("高级选择夹", Window(), {8, 8, 880, 760}, {"学龄前", "一年级", "二年级"}),
      Tabs("高级选择夹1", Page("高级选择夹", 1), {8, 32, 864, 720}, {"1", "2", "3"}),
      Label("标签2", Page("高级选择夹1", 0), {16, 40, 80, 24}, "分成题型"),
      GroupBox("分组框1", Page("高级选择夹1", 0), {8, 176, 472, 160}, "分成方式"),
      Radio("单选框_左下", In("分组框1"), {8, 24, 48, 24}, "左下", false),
      Radio("单选框_右下", In("分组框1"), {8, 48, 48, 24}, "右下", true),
      PictureBox("图片框1", In("分组框1"), {144, 16, 312, 128}, ":/pictures/split_diagram.png").Bordered(),
      GroupBox("分组框6", Window(), {544, 136, 344, 56}, "操作"),
      Edit("编辑框_打印数量", In("分组框6"), {248, 24, 32, 20}, InputRule::Digits, "1").Spinner(0, 10),
      CheckBox("选择框_左对齐", In("分组框6"), {8, 24, 72, 24}, "左对齐", false),
      CheckBox("选择框_居中对齐", In("分组框6"), {64, 24, 72, 24}, "居中对齐", false),
      ShapeBox("外形框1", Window(), {8, 200, 880, 568}),
  };
  return layout;
}

// Counts its close events, so a test can tell that Esc closed the dialog through closeEvent
// exactly once.
class ClosingDialog : public QDialog {
 public:
  int closeEvents = 0;

 protected:
  void closeEvent(QCloseEvent* event) override {
    ++closeEvents;
    QDialog::closeEvent(event);
  }
};

TEST(WindowBuilder, PlacesControlsOnNestedTabPagesRelativeToTheirTabControl) {
  ClosingDialog dialog;
  const Controls controls = BuildWindow(&dialog, DialogLayout());
  auto* outer = controls.Get<TabControl>("高级选择夹");
  auto* inner = controls.Get<TabControl>("高级选择夹1");
  ASSERT_TRUE(outer && inner);
  // The inner tab control sits on the outer's page 1, so that page is made current before showing.
  outer->setCurrentIndex(1);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("题型设置"));
  EXPECT_EQ(dialog.frameGeometry().size(), QSize(900, 800)) << "outer size, frame included";
  // Mapped to the outer tab control, not to its page, the inner control's rectangle is the
  // layout's {8, 32, 864, 720}.
  EXPECT_EQ(QRect(inner->mapTo(outer, QPoint()), inner->size()), QRect(8, 32, 864, 720));
  QWidget* label = controls.Find("标签2");
  EXPECT_EQ(label->parentWidget(), inner->widget(0));
  EXPECT_EQ(QRect(label->mapTo(inner, QPoint()), label->size()), QRect(16, 40, 80, 24));
  EXPECT_EQ(controls.Find("单选框_右下")->geometry(), QRect(8, 48, 48, 24));
  EXPECT_EQ(controls.Find("外形框1")->geometry(), QRect(8, 200, 880, 568));
  // The two check boxes overlap as the layout gives them.
  EXPECT_TRUE(controls.Find("选择框_左对齐")->geometry().intersects(controls.Find("选择框_居中对齐")->geometry()));

  auto* picture = controls.Get<QLabel>("图片框1");
  EXPECT_TRUE(picture->hasScaledContents());
  // The pixmap is 440 x 221 while the box is 312 x 128: scaled contents draw it stretched to the
  // box.
  EXPECT_EQ(picture->pixmap().size(), QSize(440, 221)) << "the split diagram, stretched to the box";
  EXPECT_EQ(picture->frameShape(), QFrame::Box);
  EXPECT_EQ(picture->focusPolicy(), Qt::NoFocus);
}

TEST(WindowBuilder, RowsWithAFieldHandTheirWidgetToIt) {
  struct {
    TabControl* tabs = nullptr;
    QRadioButton* radio = nullptr;
    EditBox* edit = nullptr;
  } fields;
  WindowLayout layout;
  layout.outerSize = QSize(400, 300);
  layout.controls = {
      Tabs("高级选择夹", Window(), {8, 8, 380, 280}, {"1", "2"}).Into(fields.tabs),
      Radio("单选框_左下", Page("高级选择夹", 1), {8, 40, 48, 24}, "左下", true).Into(fields.radio),
      Edit("编辑框_打印数量", Page("高级选择夹", 1), {8, 80, 32, 20}, InputRule::Digits, "1"),
  };
  QDialog dialog;
  const Controls controls = BuildWindow(&dialog, layout);
  EXPECT_EQ(fields.tabs, controls.Find("高级选择夹"));
  EXPECT_EQ(fields.radio, controls.Find("单选框_左下"));
  // The radio given Page("高级选择夹", 1) as parent lands on that tab page's widget.
  EXPECT_EQ(fields.radio->parentWidget(), fields.tabs->widget(1));
  EXPECT_EQ(fields.edit, nullptr) << "a row without a field hands its widget to none";
}

TEST(WindowBuilder, RadioButtonsOfOneGroupBoxFormOneGroup) {
  QDialog dialog;
  const Controls controls = BuildWindow(&dialog, DialogLayout());
  auto* left = controls.Get<QRadioButton>("单选框_左下");
  auto* right = controls.Get<QRadioButton>("单选框_右下");
  EXPECT_FALSE(left->isChecked());
  EXPECT_TRUE(right->isChecked());
  // Both radios share 分组框1, so clicking the unchecked one unchecks the other.
  left->click();
  EXPECT_TRUE(left->isChecked());
  EXPECT_FALSE(right->isChecked());
}

TEST(WindowBuilder, ADigitsSpinnerWrapsAtItsBounds) {
  QDialog dialog;
  const Controls controls = BuildWindow(&dialog, DialogLayout());
  auto* edit = controls.Get<EditBox>("编辑框_打印数量");
  ASSERT_NE(edit, nullptr);
  edit->setText("10");
  // At 10, the spinner's top, Up wraps to 0, and Down at 0 wraps back to 10.
  edit->spinner()->ClickUp();
  EXPECT_EQ(edit->text(), "0");
  edit->spinner()->ClickDown();
  EXPECT_EQ(edit->text(), "10");
  edit->setText(QString::fromUtf8("５"));  // full-width digits read as their ASCII forms
  edit->spinner()->ClickUp();
  EXPECT_EQ(edit->text(), "6");
}

TEST(WindowBuilder, EscClosesAModalDialogThroughItsCloseEvent) {
  ClosingDialog dialog;
  const Controls controls = BuildWindow(&dialog, DialogLayout());
  // The zero-delay timer fires only once exec's event loop runs, so the key press reaches the
  // shown modal dialog instead of happening before exec blocks.
  QTimer::singleShot(0, &dialog, [&] {
    QTest::keyClick(controls.Find("编辑框_打印数量"), Qt::Key_Escape);
  });
  controls.Find("编辑框_打印数量")->setFocus();
  dialog.exec();
  EXPECT_EQ(dialog.closeEvents, 1);
  EXPECT_FALSE(dialog.isVisible());
}

TEST(WindowBuilder, GroupBoxChildrenArePlacedFromTheBoxsTopLeftCorner) {
  QDialog dialog;
  const Controls controls = BuildWindow(&dialog, DialogLayout());
  QWidget* edit = controls.Find("编辑框_打印数量");
  // Placed from the group box's top-left corner: 544 + 248 = 792 and 136 + 24 = 160 in the dialog,
  // with no offset for the box's title.
  EXPECT_EQ(edit->mapTo(&dialog, QPoint()), QPoint(544 + 248, 136 + 24));
}

TEST(WindowBuilder, AWindowOpensCentredAndNeverWithItsTitleBarOffTheScreen) {
  struct Case {
    const char* what;
    QRect area;
    QSize outer;
    QPoint corner;
  };
  const Case cases[] = {
      {"room to spare", {0, 0, 1280, 1024}, {900, 800}, {190, 112}},
      {"a panel at the top", {0, 30, 1280, 994}, {800, 600}, {240, 227}},
      {"a 1366x768 laptop", {0, 0, 1366, 740}, {900, 800}, {233, 0}},
      {"a second screen, smaller than the window", {1280, 24, 800, 576}, {900, 800}, {1280, 24}},
  };
  // Centred in the area and clamped to its top-left. With room to spare, (1280 - 900) / 2 = 190
  // and (1024 - 800) / 2 = 112. With the panel, the top is 30 + (994 - 600) / 2 = 227. On the
  // laptop, (740 - 800) / 2 = -30 is clamped to 0. A window wider and taller than the second
  // screen takes the area's corner (1280, 24).
  for (const Case& c : cases)
    EXPECT_EQ(OpeningCorner(c.area, c.outer), c.corner) << c.what;
}

}  // namespace
}  // namespace sumwick
