/*
 * Tests PrintSetupWindow against fake printers and a sandboxed settings folder: the layout of its
 * controls, keys and focus order, the options acting on its ReportGrid, settings saved to and
 * restored from the GBK config file, preview, direct print and saving to files. Each test builds
 * windows through the fixture's Open, which gives a worksheet of numbered sums, a fixed print
 * time, and a sink that collects every message into messages_ instead of showing it. Tests that
 * check saved settings show and then close one window, then read the file or open another window
 * to see what came back. Preview opens a modal dialog, so tests queue a timer before calling
 * Preview that inspects and closes it.
 */
#include "print_setup_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTest>
#include <QTimer>
#include <functional>

#include "expected_controls.h"
#include "fake_printers.h"
#include "grid_geometry.h"
#include "pdf_reading.h"
#include "sheet_files.h"
#include "test_support.h"
#include "ui/controls.h"
#include "worksheet_header.h"

namespace sumwick::test {
namespace {

// Question k is "k+(k+1)=" with answer 2k+1; for k = 3 that is "3+4=" and "7". Each prompt
// differs, so later checks can look for every one of them in printed text. Append gets the prompt
// without its "=", the prompt, the answer, and prompt and answer together.
QuestionList Questions(int count) {
  QuestionList list;
  for (int k = 1; k <= count; ++k) {
    const QString prompt = QStringLiteral("%1+%2=").arg(k).arg(k + 1);
    const QString answer = QString::number(2 * k + 1);
    list.Append({prompt.chopped(1), prompt, answer, prompt + answer});
  }
  return list;
}

// The first cell of a question: its prompt column, its row below the header.
std::pair<int, int> FirstQuestionCell(const PrintSetupWindow& window) {
  // The geometry's question rows count from below the header, so headerRows is added to reach the
  // grid row of the first prompt cell.
  const WorksheetGeometry& g = window.worksheetGeometry();
  return {g.questionColumns.front(), g.questionRows.front() + g.headerRows};
}

// A fixed time keeps the header line, the print job's name and the suggested file name the same on
// every run.
const QDateTime kPrintTime(QDate(2019, 11, 9), QTime(14, 5, 9));

// The window's controls as they are specified, and the group "全班试卷" below the worksheet area,
// which gave up the height of that group so that nothing else moved.
const ExpectedControl kControls[] = {
    {"group", "分组框3", "window", {8, 8, 352, 128}, "其他设置"},
    {"label", "标签2", "分组框3", {8, 24, 56, 24}, "设置字号"},
    {"combo", "组合框_自定义字号", "分组框3", {72, 24, 72, 20}, "10"},
    {"label", "标签3", "分组框3", {8, 56, 64, 24}, "设置行高"},
    {"combo", "组合框_设置行高", "分组框3", {72, 56, 72, 20}, "20"},
    {"label", "标签1", "分组框3", {8, 88, 64, 24}, "设置缩放"},
    {"combo", "组合框_设置缩放", "分组框3", {72, 88, 72, 20}, "100"},
    {"check", "选择框_题目字体加粗", "分组框3", {160, 24, 96, 24}, "题目字体加粗"},
    {"check", "选择框_寻找最佳打印缩放比例", "分组框3", {160, 88, 152, 24}, "寻找最佳打印缩放比例"},
    {"label", "标签10", "分组框3", {160, 56, 32, 24}, "版式"},
    {"combo", "组合框_版式", "分组框3", {200, 56, 72, 20}, "表格"},
    {"group", "分组框5", "window", {360, 8, 152, 128}, "页边距设置"},
    {"label", "标签4", "分组框5", {56, 16, 16, 16}, "↑"},
    {"edit", "编辑框_页边距上", "分组框5", {48, 32, 24, 20}, "50"},
    {"label", "标签6", "分组框5", {8, 56, 16, 16}, "←"},
    {"edit", "编辑框_页边距左", "分组框5", {24, 56, 24, 20}, "50"},
    {"edit", "编辑框_页边距右", "分组框5", {72, 56, 24, 20}, "50"},
    {"label", "标签7", "分组框5", {120, 56, 16, 16}, "→"},
    {"edit", "编辑框_页边距下", "分组框5", {48, 80, 24, 20}, "50"},
    {"label", "标签5", "分组框5", {56, 104, 16, 16}, "↓"},
    {"group", "分组框4", "window", {512, 8, 376, 128}, "打印机设置"},
    {"combo", "组合框_打印机", "分组框4", {16, 24, 200, 20}, "PDF"},
    {"button", "按钮_默认打印机设置", "分组框4", {16, 48, 200, 32}, "设置默认打印机"},
    {"button", "按钮_按编号重印", "分组框4", {232, 48, 128, 32}, "按编号重印(&R)…"},
    {"group", "分组框2", "window", {8, 136, 384, 56}, "表格行列设置"},
    {"check", "选择框_隐藏表格线", "分组框2", {16, 24, 80, 24}, "隐藏表格线"},
    {"check", "选择框_隐藏序号", "分组框2", {104, 24, 72, 24}, "隐藏序号"},
    {"check", "选择框_隐藏答案", "分组框2", {176, 24, 72, 24}, "隐藏答案"},
    {"check", "选择框_左对齐", "分组框2", {248, 24, 72, 24}, "左对齐"},
    {"check", "选择框_居中对齐", "分组框2", {304, 24, 72, 24}, "居中对齐"},
    {"group", "分组框1", "window", {392, 136, 152, 56}, "打印方向"},
    {"radio", "单选框_纵向", "分组框1", {16, 24, 48, 24}, "纵向"},
    {"radio", "单选框_横向", "分组框1", {64, 24, 48, 24}, "横向"},
    {"group", "分组框6", "window", {544, 136, 344, 56}, "操作"},
    {"button", "按钮_打印预览", "分组框6", {8, 16, 80, 32}, "打印预览"},
    {"button", "按钮_打印", "分组框6", {96, 16, 80, 32}, "直接打印"},
    {"label", "标签8", "分组框6", {192, 24, 64, 24}, "打印数量："},
    {"edit", "编辑框_打印数量", "分组框6", {248, 24, 32, 20}, "1"},
    {"button", "按钮_保存", "分组框6", {300, 16, 40, 32}, "保存…"},
    {"other", "外形框1", "window", {8, 200, 880, 504}, ""},
    {"group", "分组框7", "window", {8, 712, 880, 56}, "全班试卷"},
    {"check", "选择框_每份不同", "分组框7", {16, 24, 80, 24}, "每份不同"},
    {"button", "按钮_名单", "分组框7", {104, 16, 80, 32}, "名单…"},
    {"edit", "编辑框_名单", "分组框7", {192, 24, 296, 20}, ""},
    {"check", "选择框_难度一致", "分组框7", {496, 24, 80, 24}, "难度一致"},
    {"label", "标签9", "分组框7", {584, 24, 96, 24}, "未选名单"},
    {"button", "按钮_清除名单", "分组框7", {680, 16, 48, 32}, "清除"},
    {"check", "选择框_答案页", "分组框7", {744, 24, 72, 24}, "答案页"},
    {"check", "选择框_登分表", "分组框7", {816, 24, 60, 24}, "登分表"},
    {"check", "选择框_答案二维码", "分组框3", {256, 24, 92, 24}, "答案二维码"},
};

// Open builds a new window on each call; windows opened one after another in a test share the
// sandbox and the fake printers, which is how a later window sees what an earlier one saved or
// set.
class PrintSetupWindowTest : public testing::Test {
 protected:
  // The defaults give 40 questions at 10 a column; split switches the worksheet to
  // WorksheetKind::Split, whose own options the window forces.
  std::unique_ptr<PrintSetupWindow> Open(bool split = false, int count = 40, int perColumn = 10) {
    const WorksheetKind kind = split ? WorksheetKind::Split : WorksheetKind::Arithmetic;
    // The sandbox's data folder is made before the window is built.
    EnsureDataFolder(sandbox_.location());
    return std::make_unique<PrintSetupWindow>(
        Worksheet{Questions(count), perColumn, kind}, sandbox_.location(), printers_, nullptr,
        [] { return kPrintTime; },
        MessageSink([this](const Message& message) { messages_.append(message); }));
  }

  Sandbox sandbox_;
  // Tests change names, defaultName, paper and refusal before or between actions, and read jobs
  // and defaultsSet to see what the window asked of the printers.
  FakePrinters printers_;
  QList<Message> messages_;
};

// Each control is found by its object name and must match the table in kind, caption, parent and
// exact geometry; a direct child of the window has the parent "window". The count check afterwards
// means no named control exists beyond those in the table.
TEST_F(PrintSetupWindowTest, EveryControlHasItsKindParentGeometryAndCaption) {
  auto window = Open();
  QStringList expected;
  for (const ExpectedControl& row : kControls) {
    SCOPED_TRACE(row.name);
    expected << QString::fromUtf8(row.name);
    QWidget* w = window->findChild<QWidget*>(QString::fromUtf8(row.name));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(KindOf(w), row.kind);
    EXPECT_EQ(CaptionOf(w), QString::fromUtf8(row.caption));
    ASSERT_NE(w->parentWidget(), nullptr);
    EXPECT_EQ(w->parentWidget() == window.get() ? QStringLiteral("window")
                                                : w->parentWidget()->objectName(),
              QString::fromUtf8(row.parent));
    EXPECT_EQ(w->geometry(), row.geometry);
  }
  EXPECT_EQ(test::NamedControls(window.get()).size(), expected.size());
  // The worksheet area and the group below it keep the windows' 8-pixel margins.
  const QRect area = window->controls().sheetArea->geometry();
  const QRect group = window->controls().classSet.group->geometry();
  // With the worksheet area at y 200 and 504 high, its bottom() + 1 is 704, and the group at y 712
  // leaves 712 − 704 = 8; the group's bottom() + 1 is 712 + 56 = 768.
  EXPECT_EQ(group.top() - (area.bottom() + 1), 8);
  EXPECT_EQ(group.bottom() + 1, 768);  // where the worksheet area ended before
}

TEST_F(PrintSetupWindowTest, OpensWithTheWorksheetAndItsHeader) {
  auto window = Open();
  EXPECT_EQ(window->windowTitle(), "打印设置");
  const ReportGrid& grid = window->grid();
  // Cell (1, 1) holds the header line built from the question count, 40, and the fixed print time.
  EXPECT_EQ(grid.CellText(1, 1), WorksheetHeaderLine(40, kPrintTime));
  const auto [column, row] = FirstQuestionCell(*window);
  EXPECT_EQ(grid.CellText(column, row), "1+2=");
  EXPECT_TRUE(grid.Page().landscape);
  EXPECT_EQ(grid.GetPrintPageCount(), 1);  // the fit search has chosen a scale
  EXPECT_TRUE(messages_.isEmpty());
}

// No button is the window's default: Enter in an edit box presses nothing, so it never changes
// the system's default printer; only a click on its button does.
TEST_F(PrintSetupWindowTest, EnterInAnEditBoxChangesNoPrinterAndOpensNoMessage) {
  // Two printers with 甲 as default; choosing 乙 in the box without pressing the button gives Enter
  // something it could wrongly set.
  printers_.names = {"甲", "乙"};
  printers_.defaultName = "甲";
  auto window = Open();
  window->controls().printer->setCurrentIndex(1);
  // Key events need a shown, exposed window for focus to land on an edit box.
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  const QList<QLineEdit*> edits = window->findChildren<QLineEdit*>();
  // At least five visible edit boxes must exist, so the loop below cannot pass by pressing
  // nothing.
  ASSERT_GE(edits.size(), 5);
  for (QLineEdit* edit : edits) {
    if (!edit->isVisible()) continue;  // a combo box's own editor, if any
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Return);
    // Return and keypad Enter are distinct keys, so both are pressed in every box.
    QTest::keyClick(edit, Qt::Key_Enter, Qt::KeypadModifier);
  }
  EXPECT_TRUE(printers_.defaultsSet.isEmpty());
  EXPECT_EQ(printers_.defaultName, "甲");
  EXPECT_TRUE(messages_.isEmpty());
  for (QPushButton* button : window->findChildren<QPushButton*>()) {
    EXPECT_FALSE(button->isDefault()) << button->objectName().toStdString();
    EXPECT_FALSE(button->autoDefault()) << button->objectName().toStdString();
  }
  // Enter on the focused button itself presses it.
  auto* button = window->controls().makeDefaultPrinter;
  button->setFocus();
  QTest::keyClick(button, Qt::Key_Return);
  // Polls, processing events, for up to 5000 ms, so a press that takes effect through the event
  // loop is still seen.
  QTRY_VERIFY_WITH_TIMEOUT(printers_.defaultName == "乙", 5000);
  EXPECT_EQ(printers_.defaultName, "乙");
}

// Every box with a spinner steps by keys within its range: Up and Down one, PgUp and PgDn ten.
TEST_F(PrintSetupWindowTest, EveryBoxWithASpinnerStepsByKeysWithinItsRange) {
  // Every edit box with a spinner is walked from its minimum; with a range of 0 to 100 the presses
  // give Up 1, PgUp min(11, 100) = 11, Down 10, PgDn max(0, 0) = 0, PgDn again 0 (held at the
  // bottom), and from 97 PgUp 100 (held at the top).
  auto window = Open();
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  int boxes = 0;
  for (ui::EditBox* edit : window->findChildren<ui::EditBox*>()) {
    if (!edit->spinner()) continue;
    SCOPED_TRACE(edit->objectName().toStdString());
    ++boxes;
    const int low = edit->spinnerMinimum();
    const int high = edit->spinnerMaximum();
    // A range of at least ten keeps the paging steps apart from the clamping the steps also test.
    ASSERT_GE(high - low, 10);
    const auto press = [edit](Qt::Key key) {
      QTest::keyClick(edit, key);
      return edit->text().toInt();
    };
    edit->setText(QString::number(low));
    edit->setFocus();
    const int paged = std::min(low + 11, high);
    EXPECT_EQ(press(Qt::Key_Up), low + 1);
    EXPECT_EQ(press(Qt::Key_PageUp), paged);
    EXPECT_EQ(press(Qt::Key_Down), paged - 1);
    EXPECT_EQ(press(Qt::Key_PageDown), std::max(paged - 11, low));
    EXPECT_EQ(press(Qt::Key_PageDown), low);
    edit->setText(QString::number(high - 3));
    EXPECT_EQ(press(Qt::Key_PageUp), high);
  }
  EXPECT_EQ(boxes, 5);  // the four margins and 打印数量
}

// Tab reaches the window's controls group by group, top left to bottom right, and comes round.
TEST_F(PrintSetupWindowTest, TabVisitsTheControlsInASensibleOrder) {
  // Tab is pressed from the font-size box until focus comes back to it or is lost; a focused
  // widget without an object name is recorded by its class name.
  auto window = Open();
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  QWidget* first = window->controls().fontSize;
  first->setFocus();
  QStringList visited{first->objectName()};
  // The limit of 40 bounds both the presses and the list, so a focus cycle that never returns to
  // the first box still ends.
  for (int i = 0; i < 40 && visited.size() < 40; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QWidget* now = QApplication::focusWidget();
    if (!now || now == first) break;
    visited << (now->objectName().isEmpty() ? QString::fromLatin1(now->metaObject()->className())
                                            : now->objectName());
  }
  const QStringList expected{
      "组合框_自定义字号", "组合框_设置行高", "组合框_设置缩放", "选择框_题目字体加粗",
      "组合框_版式", "选择框_寻找最佳打印缩放比例", "编辑框_页边距上", "编辑框_页边距左", "编辑框_页边距右",
      "编辑框_页边距下", "组合框_打印机", "按钮_默认打印机设置", "按钮_按编号重印", "选择框_隐藏表格线",
      "选择框_隐藏序号", "选择框_隐藏答案", "选择框_左对齐", "选择框_居中对齐"};
  // The list must hold the named stops, the orientation stop and the three operation stops, so the
  // indexing below stays within it.
  ASSERT_GE(visited.size(), expected.size() + 4);
  EXPECT_EQ(visited.mid(0, expected.size()), expected);
  // One stop for the orientation pair, then the operations, then the worksheet itself.
  EXPECT_TRUE(visited[expected.size()].startsWith(QStringLiteral("单选框_")));
  EXPECT_EQ(visited.mid(expected.size() + 1, 3),
            (QStringList{"按钮_打印预览", "按钮_打印", "编辑框_打印数量"}));
}

TEST_F(PrintSetupWindowTest, LaysTheWorksheetOutOnTheDefaultPrintersPaper) {
  // With the fake printers' own paper the grid gets the A4 size.
  EXPECT_EQ(Open()->grid().PaperSize(), A4PaperSizeUnits());
  printers_.paper = QPageSize(QPageSize::Letter);
  const auto window = Open();
  // Letter is 8.5 × 11 inches, 816 × 1056 in the grid's units, which is 96 units an inch; the page
  // size swaps the two because the worksheet opens landscape.
  EXPECT_EQ(window->grid().PaperSize(), QSizeF(816, 1056));
  EXPECT_EQ(window->grid().PageSize(), QSizeF(1056, 816));  // landscape
}

struct CheckBoxCase {
  // A pointer to a member of the controls, so one parameter reaches the matching box in each newly
  // opened window.
  QCheckBox* PrintSetupControls::*box;
  std::function<bool(const PrintSetupWindow&)> applied;  // true when the option shows on the grid
};

class OptionHandlerTest : public PrintSetupWindowTest,
                          public testing::WithParamInterface<CheckBoxCase> {};

// Each box is clicked with the mouse near its left edge, as a user would, and the grid is checked
// straight after each click without running the event loop, so the option must reach the grid at
// once.
TEST_P(OptionHandlerTest, ActsAtOnceOnTheGridAndBack) {
  auto window = Open();
  QCheckBox* box = window->controls().*GetParam().box;
  ASSERT_NE(box, nullptr);
  EXPECT_FALSE(GetParam().applied(*window));
  QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
  ASSERT_TRUE(box->isChecked());
  EXPECT_TRUE(GetParam().applied(*window));
  QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
  EXPECT_FALSE(GetParam().applied(*window));
}

// Returns false for an empty list, so a geometry with no such columns cannot pass as hidden.
bool AllHidden(const ReportGrid& grid, const std::vector<int>& columns) {
  for (int c : columns) {
    if (!grid.IsColumnHidden(c)) return false;
  }
  return !columns.empty();
}

INSTANTIATE_TEST_SUITE_P(
    CheckBoxes, OptionHandlerTest,
    testing::Values(CheckBoxCase{&PrintSetupControls::hideAnswers,
                                 [](const PrintSetupWindow& w) {
                                   return AllHidden(w.grid(), w.worksheetGeometry().answerColumns);
                                 }},
                    CheckBoxCase{&PrintSetupControls::hideSerials,
                                 [](const PrintSetupWindow& w) {
                                   return AllHidden(w.grid(), w.worksheetGeometry().serialColumns);
                                 }},
                    CheckBoxCase{
                        &PrintSetupControls::hideGrid,
                        [](const PrintSetupWindow& w) { return !w.grid().GridLinesShown(); }},
                    CheckBoxCase{&PrintSetupControls::bold,
                                 [](const PrintSetupWindow& w) {
                                   const auto [c, r] = FirstQuestionCell(w);
                                   // Bold is read from the first question cell, the same cell used
                                   // for alignment.
                                   return w.grid().CellAt(c, r)->bold;
                                 }},
                    CheckBoxCase{&PrintSetupControls::alignCenter,
                                 [](const PrintSetupWindow& w) {
                                   const auto [c, r] = FirstQuestionCell(w);
                                   return w.grid().CellAt(c, r)->Alignment() == kAlignCentre;
                                 }}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// Centre is checked first and left second, so both are checked when the cell is read.
TEST_F(PrintSetupWindowTest, LeftAlignmentWinsWhenBothAreChecked) {
  auto window = Open();
  window->controls().alignCenter->click();
  window->controls().alignLeft->click();
  const auto [c, r] = FirstQuestionCell(*window);
  EXPECT_EQ(window->grid().CellAt(c, r)->Alignment(), kAlignLeft);
}

// From the initial "10" one Down selects "12" in the font-size box, and from the initial "20" one
// Down selects "25" in the row-height box.
TEST_F(PrintSetupWindowTest, FontSizeAndRowHeightReachQuestionsOnly) {
  auto window = Open();
  auto* size = window->controls().fontSize;
  QTest::keyClick(size, Qt::Key_Down);  // "12"
  // The header height is taken after the font change and before the row-height change, so the
  // final check shows that the row height leaves the header row alone.
  const double headerHeight = window->grid().RowHeight(1);
  auto* height = window->controls().rowHeight;
  QTest::keyClick(height, Qt::Key_Down);  // "25"

  const auto [c, r] = FirstQuestionCell(*window);
  EXPECT_EQ(window->grid().CellAt(c, r)->fontSize, 12.0f);
  for (int row : window->worksheetGeometry().questionRows)
    EXPECT_EQ(window->grid().RowHeight(row + 1), 25.0);
  EXPECT_EQ(window->grid().RowHeight(1), headerHeight);
}

// The window lays the worksheet out as the command line does (fitted rows, the 40-unit header),
// then applies the restored font size and row height; no restored choice cuts a row or the header.
TEST_F(PrintSetupWindowTest, RestoredFontAndRowHeightNeverCutRowsOrTheHeader) {
  // The indices are those of the two combo boxes; a questionRowHeight of 0 means each question row
  // is expected at its fitted height.
  struct Restored {
    int fontIndex;    // 组合框_自定义字号: 0 "10", 3 "16", 7 "24"
    int heightIndex;  // 组合框_设置行高: 2 "20" (initial), 3 "25", 8 "60"
    double questionRowHeight;  // 0: fitted to the text
  };
  // Each case saves its choices through a first window, then a second window restores them. The
  // initial "20" and 25 at 24 points both give fitted rows, while 60 at 10 points gives rows of
  // exactly 60.
  for (const Restored& restored : {Restored{0, 2, 0}, Restored{3, 2, 0}, Restored{7, 3, 0},
                                   Restored{0, 8, 60}}) {
    {
      auto window = Open();
      window->controls().fontSize->setCurrentIndex(restored.fontIndex);
      window->controls().rowHeight->setCurrentIndex(restored.heightIndex);
      window->show();
      window->close();
    }
    auto window = Open();
    const ReportGrid& grid = window->grid();
    SCOPED_TRACE(window->controls().fontSize->currentText().toStdString() +
                 " pt, row " +
                 window->controls().rowHeight->currentText().toStdString());
    // The header never prints smaller than the questions: at 24 points it needs more than 40.
    EXPECT_EQ(grid.RowHeight(1), std::max(40.0, FitRowHeight(grid, 1)));
    for (int row : window->worksheetGeometry().questionRows) {
      const double fitted = FitRowHeight(grid, row + 1);
      EXPECT_EQ(grid.RowHeight(row + 1), restored.questionRowHeight > 0 ? restored.questionRowHeight : fitted);
    }
  }
}

// A number-split sheet forces its options on its own sheet. They were once saved too, and every
// arithmetic sheet after it came out with its answers hidden and its questions centred.
TEST_F(PrintSetupWindowTest, SplitOpeningForcesItsOptionsButSavesTheTeachersOwn) {
  // Each row records the teacher's own 左对齐 through an arithmetic window, opens a split sheet,
  // applies what the teacher does there, then checks the saved file and the next arithmetic
  // window.
  struct Row {
    const char* name;
    bool ownLeft;  // 左对齐 as the teacher left it before
    std::function<void(PrintSetupWindow&)>
        act;  // what the teacher does in the split sheet's window
    bool savedHidden, savedCentred, savedLeft;
  } rows[] = {
      {"untouched", false, [](PrintSetupWindow&) {}, false, false, false},
      {"left aligned before", true, [](PrintSetupWindow&) {}, false, false, true},
      // A box the teacher changes here is the teacher's choice.
      {"answers shown here", false,
       [](PrintSetupWindow& w) {
         QTest::mouseClick(w.controls().hideAnswers, Qt::LeftButton, {}, QPoint(6, 12));
       },
       false, false, false},
      {"left aligned here", false,
       [](PrintSetupWindow& w) {
         QTest::mouseClick(w.controls().alignLeft, Qt::LeftButton, {}, QPoint(6, 12));
       },
       false, false, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Removing the config file first makes each row start from no saved settings, independent of
    // the rows before it.
    QFile::remove(sandbox_.configFile());
    {
      auto arithmetic = Open();
      if (row.ownLeft) arithmetic->controls().alignLeft->click();
      arithmetic->show();
      arithmetic->close();
    }
    {
      auto window = Open(/*split=*/true);
      // The split sheet opens with answers hidden, centred and not left-aligned, whatever was
      // saved.
      EXPECT_TRUE(window->controls().hideAnswers->isChecked());
      EXPECT_TRUE(window->controls().alignCenter->isChecked());
      EXPECT_FALSE(window->controls().alignLeft->isChecked());
      window->show();
      row.act(*window);
      window->close();
    }
    // The config file is GBK-encoded and must be decoded before its Chinese entry names can be
    // searched; a saved check box reads "=真" when checked and "=假" when not.
    const QString saved = QStringDecoder("GBK").decode(ReadBytes(sandbox_.configFile()));
    const auto entry = [](const char* name, bool on) {
      return QString::fromUtf8(name) + (on ? QStringLiteral("=真") : QStringLiteral("=假"));
    };
    EXPECT_TRUE(saved.contains(entry("选择框_隐藏答案", row.savedHidden))) << saved.toStdString();
    EXPECT_TRUE(saved.contains(entry("选择框_居中对齐", row.savedCentred)));
    EXPECT_TRUE(saved.contains(entry("选择框_左对齐", row.savedLeft)));
    EXPECT_FALSE(
        saved.contains(QStringLiteral("组合框_打印机")));  // the printer box is never saved

    auto next = Open();  // the next arithmetic sheet opens with the teacher's own options
    EXPECT_EQ(next->controls().hideAnswers->isChecked(), row.savedHidden);
    EXPECT_EQ(next->controls().alignCenter->isChecked(), row.savedCentred);
    EXPECT_EQ(next->controls().alignLeft->isChecked(), row.savedLeft);
    const auto [c, r] = FirstQuestionCell(*next);
    // The alignment must reach the grid of the next window as well as its box.
    EXPECT_EQ(next->grid().CellAt(c, r)->Alignment() == kAlignCentre, row.savedCentred);
  }
}

// A forced box the teacher turns off and on again is still the teacher's choice: checked.
TEST_F(PrintSetupWindowTest, AForcedBoxClickedTwiceIsSavedChecked) {
  {
    auto window = Open(/*split=*/true);
    window->show();
    window->controls().hideAnswers->click();
    window->controls().hideAnswers->click();
    window->close();
  }
  // The arithmetic window opened afterwards shows what the split sheet's window saved.
  EXPECT_TRUE(Open()->controls().hideAnswers->isChecked());
}

// 版式 "练习纸" chosen from the keyboard: the window shows the practice sheet, portrait, at its own
// size; the choice is saved after every entry that was there before, and comes back.
TEST_F(PrintSetupWindowTest, ChoosingThePracticeSheetShowsItPortraitAndSavesTheChoiceLast) {
  {
    // The layout box starts at 表格, and one Down key in it moves to 练习纸, which rebuilds the grid at
    // once.
    auto window = Open();
    window->show();
    QComboBox* layout = window->controls().layout;
    EXPECT_EQ(layout->currentText(), "表格");
    layout->setFocus();
    QTest::keyClick(layout, Qt::Key_Down);
    EXPECT_EQ(layout->currentText(), "练习纸");
    const ReportGrid& grid = window->grid();
    EXPECT_EQ(grid.CellText(1, 1), "口算练习");
    EXPECT_FALSE(grid.Page().landscape);
    EXPECT_TRUE(window->controls().portrait->isChecked());
    EXPECT_EQ(grid.Page().scale, 1.0);
    // Options still act on it: the answers hidden, its answer pages go.
    const int withAnswers = grid.GetPrintPageCount();
    QTest::mouseClick(window->controls().hideAnswers, Qt::LeftButton, {}, QPoint(6, 12));
    // The expected count is half of the pages with answers shown.
    EXPECT_EQ(window->grid().GetPrintPageCount(), withAnswers / 2);
    window->close();
  }
  const QString saved = QStringDecoder("GBK").decode(ReadBytes(sandbox_.configFile()));
  // Takes what follows the "[组合框]" heading, whose lines end in CRLF; the last line there must
  // begin with the whole layout entry as the window writes it.
  const QString combos = saved.section(QStringLiteral("[组合框]\r\n"), 1);
  EXPECT_TRUE(combos.trimmed().section(QStringLiteral("\r\n"), -1).startsWith(
      QStringLiteral("组合框_版式=表格<|>0<||>练习纸<|>0<||>1<|>练习纸")))
      << combos.toStdString();
  auto next = Open();
  EXPECT_EQ(next->controls().layout->currentText(), "练习纸");
  EXPECT_EQ(next->grid().CellText(1, 1), "口算练习");
}

// A file saved before the window had 版式 opens with the table and, saved again, gains the entry
// at the end of its section and keeps every other byte.
TEST_F(PrintSetupWindowTest, AFileWithoutTheLayoutReadsAsTheTableAndKeepsItsBytes) {
  {
    // 隐藏序号 is changed and saved so the file holds a value the next window must read back.
    auto window = Open();
    window->controls().hideSerials->click();
    window->show();
    window->close();
  }
  const QByteArray current = ReadBytes(sandbox_.configFile());
  // The key is GBK-encoded to find its bytes in the file; the cut runs from the key through the
  // CRLF ending its line, the 2 extra bytes.
  const QByteArray entry = QStringEncoder("GBK").encode(QStringLiteral("组合框_版式="));
  const qsizetype at = current.indexOf(entry);
  // Greater than 0 both proves the entry is present and keeps it from being the file's first byte.
  ASSERT_GT(at, 0);
  QByteArray older = current;
  older.remove(at, current.indexOf("\r\n", at) + 2 - at);
  ASSERT_TRUE(sandbox_.WriteConfig(older));
  {
    auto window = Open();
    EXPECT_EQ(window->controls().layout->currentText(), "表格");
    EXPECT_TRUE(window->controls().hideSerials->isChecked());
    EXPECT_EQ(window->grid().CellText(1, 1), WorksheetHeaderLine(40, kPrintTime));
    window->show();
    window->close();
  }
  // Saving again must give back the same bytes, so the entry returns to the end of its section and
  // nothing else changes.
  EXPECT_EQ(ReadBytes(sandbox_.configFile()), current);
}

TEST_F(PrintSetupWindowTest, EscClosesTheWindow) {
  auto window = Open();
  window->show();
  QTest::keyClick(window.get(), Qt::Key_Escape);
  EXPECT_FALSE(window->isVisible());
}

TEST_F(PrintSetupWindowTest, PrinterListSelectsTheDefaultAndTheButtonSetsIt) {
  // 甲 appears at index 0 and index 2, so which match is chosen can be seen.
  printers_.names = {"甲", "乙", "甲"};
  printers_.defaultName = "甲";
  auto window = Open();
  auto* box = window->controls().printer;
  EXPECT_EQ(box->count(), 3);
  EXPECT_EQ(box->currentIndex(), 2);  // the later of two matches stays selected

  box->setCurrentIndex(1);
  // Choosing a printer in the box sets no default; only the button does.
  EXPECT_TRUE(printers_.defaultsSet.isEmpty());  // choosing alone changes nothing
  window->controls().makeDefaultPrinter->click();
  EXPECT_EQ(printers_.defaultName, "乙");
  ASSERT_EQ(messages_.size(), 1);
  EXPECT_EQ(messages_[0].text, "默认打印机设置成功！");
  EXPECT_EQ(messages_[0].title, "打印设置");  // the window's own title

  // With 乙 gone from the list, the button must fail with an Error and leave the default at 乙.
  printers_.names = {"甲"};  // 乙 has vanished meanwhile
  window->controls().makeDefaultPrinter->click();
  ASSERT_EQ(messages_.size(), 2);
  EXPECT_EQ(messages_[1].kind, MessageKind::Error);
  EXPECT_EQ(messages_[1].text, "默认打印机设置失败！");
  EXPECT_EQ(printers_.defaultName, "乙");
}

TEST_F(PrintSetupWindowTest, DirectPrintSendsThePagesWithCopiesAndThePrintTimeName) {
  auto window = Open();
  window->controls().copies->setText(QStringLiteral("3"));
  window->controls().print->click();
  // When no job arrives, the first message, if any, is printed to explain why.
  ASSERT_EQ(printers_.jobs.size(), 1)
      << (messages_.isEmpty() ? "" : messages_[0].text.toStdString());
  const auto& job = printers_.jobs[0];
  EXPECT_EQ(job.job.printer, "PDF");
  EXPECT_EQ(job.job.copies, 3);
  EXPECT_EQ(job.job.title, "2019119_1459");
  // Said once the job is sent: the printer, its pages and copies.
  ASSERT_EQ(messages_.size(), 1);
  EXPECT_EQ(messages_[0].kind, MessageKind::Information);
  // The page count in the message is read from the PDF the job carried.
  EXPECT_EQ(messages_[0].text, QStringLiteral("已发送到 PDF：%1 页 × 3 份").arg(PdfPageCount(job.pdf)));

  QProcess pdftotext;
  // pdftotext writes the PDF's text to standard output ("-"), where the header label and all 40
  // prompts are looked for.
  pdftotext.start(QStringLiteral("pdftotext"), {job.pdf, QStringLiteral("-")});
  ASSERT_TRUE(pdftotext.waitForFinished());
  const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
  EXPECT_TRUE(text.contains(QStringLiteral("题目数")));
  for (int k = 1; k <= 40; ++k)
    EXPECT_TRUE(text.contains(QStringLiteral("%1+%2=").arg(k).arg(k + 1))) << k;
}

// Typed past the spinner, 打印数量 once went to the printer as a 999-copy job, and a margin of
// 99999 previewed 702 blank pages: preview and print refuse such a number, naming the box as the
// window shows it and the numbers it takes, until it is mended.
struct TypedBoxCase {
  // The box's object name, its caption as the message shows it, and the range text the message
  // gives.
  const char* box;
  const char* caption;
  const char* range;
};

class TypedBoxTest : public PrintSetupWindowTest, public testing::WithParamInterface<TypedBoxCase> {};

TEST_P(TypedBoxTest, OutOfRangeRefusesPreviewAndPrintUntilMended) {
  const TypedBoxCase& c = GetParam();
  auto window = Open();
  auto* box = window->findChild<QLineEdit*>(QString::fromUtf8(c.box));
  ASSERT_NE(box, nullptr);
  const QString before = box->text();
  // Selecting all first makes the typed digits replace the text, going past the spinner's range.
  box->selectAll();
  QTest::keyClicks(box, "99999");
  ASSERT_EQ(box->text(), "99999");
  bool previewOpened = false;
  // A zero-time timer runs inside the modal loop if Preview opens a dialog; it records and closes
  // it so Preview can return.
  QTimer::singleShot(0, [&] {
    if (QWidget* dialog = QApplication::activeModalWidget()) {
      previewOpened = true;
      dialog->close();
    }
  });
  window->Preview();
  window->controls().print->click();
  EXPECT_FALSE(previewOpened);
  EXPECT_TRUE(printers_.jobs.isEmpty());
  // One warning for the preview and one for the print, the same text, told apart by their details.
  ASSERT_EQ(messages_.size(), 2);
  const QString expected = QStringLiteral("“%1”中的数字 99999 太大，请输入 %2 之间的数。")
                               .arg(QString::fromUtf8(c.caption), QString::fromUtf8(c.range));
  for (const Message& message : messages_) {
    EXPECT_EQ(message.kind, MessageKind::Warning);
    EXPECT_EQ(message.text, expected);
  }
  EXPECT_EQ(messages_[0].detail, "没有预览。");
  EXPECT_EQ(messages_[1].detail, "没有打印。");

  // Typing the original value back is enough for the next print to go out as a single job.
  box->selectAll();
  QTest::keyClicks(box, before);
  window->controls().print->click();
  EXPECT_EQ(printers_.jobs.size(), 1);
}

// The margin boxes' captions join the group title with the arrow label beside each box.
INSTANTIATE_TEST_SUITE_P(
    Boxes, TypedBoxTest,
    testing::Values(TypedBoxCase{"编辑框_打印数量", "打印数量", "1 到 10"},
                    TypedBoxCase{"编辑框_页边距上", "页边距设置 ↑", "0 到 300"},
                    TypedBoxCase{"编辑框_页边距左", "页边距设置 ←", "0 到 300"},
                    TypedBoxCase{"编辑框_页边距右", "页边距设置 →", "0 到 300"},
                    TypedBoxCase{"编辑框_页边距下", "页边距设置 ↓", "0 到 300"}));

// Margins up to 300 are taken as typed, as the command line takes them.
TEST_F(PrintSetupWindowTest, MarginsBeyondTheSpinnerUpToThreeHundredPreview) {
  // 300 is the top of what the margin boxes take, past their spinner, so the preview must open
  // with no warning and the grid's left margin must be 300.
  auto window = Open();
  window->controls().marginLeft->selectAll();
  QTest::keyClicks(window->controls().marginLeft, "300");
  // Closes the preview dialog from inside its modal loop so Preview returns.
  QTimer::singleShot(0, [] {
    if (QWidget* dialog = QApplication::activeModalWidget()) dialog->close();
  });
  window->Preview();
  EXPECT_TRUE(messages_.isEmpty());
  EXPECT_EQ(window->grid().Page().margins.left, 300);
}

// A number saved out of the box's range is not taken: the box keeps its initial value.
TEST_F(PrintSetupWindowTest, ARestoredCopiesOutOfRangeIsNotTaken) {
  QStringEncoder gbk("GBK");
  // Copies of 99999 is out of range and is dropped while the margin of 70 in the same section is
  // still read, so one bad entry costs only its own box.
  ASSERT_TRUE(sandbox_.WriteConfig(
      gbk.encode(QStringLiteral("[编辑框]\r\n编辑框_打印数量=99999\r\n编辑框_页边距上=70\r\n"))));
  auto window = Open();
  EXPECT_EQ(window->controls().copies->text(), "1");
  EXPECT_EQ(window->controls().marginTop->text(), "70");
}

TEST_F(PrintSetupWindowTest, DirectPrintReportsEveryFailure) {
  auto window = Open();
  auto* copies = window->controls().copies;
  auto* print = window->controls().print;

  // Three failures in a row: a copy count of 0, a printer that refuses, and no printers at all;
  // each must give exactly one message and no job.
  copies->setText(QStringLiteral("0"));  // refused rather than printed as one
  print->click();
  copies->setText(QStringLiteral("1"));
  printers_.refusal = QStringLiteral("打印机已停止");
  print->click();
  printers_.names.clear();
  print->click();

  EXPECT_TRUE(printers_.jobs.isEmpty());
  ASSERT_EQ(messages_.size(), 3);
  EXPECT_TRUE(messages_[0].text.contains(QStringLiteral("打印数量")));
  EXPECT_EQ(messages_[1].kind, MessageKind::Error);
  EXPECT_EQ(messages_[2].text, NoPrinterMessage());
}

TEST_F(PrintSetupWindowTest, PreviewAppliesThePrintOptionsAndShowsThePages) {
  auto window = Open();
  // The fit search is turned off so the chosen scale, "30", stays as 0.3 on the page.
  window->controls().fitToOnePage->setChecked(false);
  window->controls().scale->setCurrentIndex(1);  // "30"
  window->controls().marginTop->setText(QStringLiteral("80"));
  QString shown;
  QSize size;
  int zoomMode = -1;
  // Records the dialog's class, size and zoom mode from inside its modal loop, then closes it.
  QTimer::singleShot(0, [&] {
    if (QWidget* dialog = QApplication::activeModalWidget()) {
      shown = QString::fromLatin1(dialog->metaObject()->className());
      size = dialog->size();
      if (auto* preview = dialog->findChild<QPrintPreviewWidget*>()) zoomMode = preview->zoomMode();
      dialog->close();
    }
  });
  window->Preview();
  EXPECT_EQ(shown, "QPrintPreviewDialog");
  // At least as large as the print setup window, a whole page in view.
  EXPECT_GE(size.width(), window->width());
  EXPECT_GE(size.height(), window->height());
  EXPECT_EQ(zoomMode, QPrintPreviewWidget::FitInView);
  EXPECT_DOUBLE_EQ(window->grid().Page().scale, 0.3);
  EXPECT_EQ(window->grid().Page().margins.top, 80);
}

// A practice sheet previews once, and saving it opens no preview at all.
TEST_F(PrintSetupWindowTest, APracticeSheetPreviewsOnceAndSavesWithoutAPreview) {
  auto window = Open();
  window->controls().layout->setCurrentIndex(1);  // 练习纸
  int previews = 0;
  QTimer watcher;
  // A repeating 10 ms timer counts every preview dialog that opens, so a second preview, which a
  // single timer shot would miss, is seen and closed too.
  QObject::connect(&watcher, &QTimer::timeout, [&] {
    if (auto* dialog = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget())) {
      ++previews;
      dialog->close();
    }
  });
  watcher.start(10);
  window->Preview();
  EXPECT_EQ(previews, 1);

  previews = 0;
  QTemporaryDir dir;
  // The chooser returns a fixed path in a temporary folder instead of asking.
  window->SetSaveChooser([&](const QString&) { return dir.filePath(QStringLiteral("sheet.pdf")); });
  window->SaveToFile();
  watcher.stop();
  EXPECT_EQ(previews, 0);
  // The saved PDF has as many pages as the grid prints.
  EXPECT_EQ(PdfPageCount(dir.filePath(QStringLiteral("sheet.pdf"))),
            window->grid().GetPrintPageCount());
}

// "保存…" writes what preview and print show: the PDF's pages, one picture a page, or the
// document; the type follows the chosen file's ending.
TEST_F(PrintSetupWindowTest, SaveWritesThePagesAsPdfPicturesOrDocument) {
  // 200 questions at 10 a column, without the fit search and at scale 100, spread over more than
  // one page.
  auto window = Open(false, 200, 10);
  window->controls().fitToOnePage->setChecked(false);
  window->controls().scale->setCurrentIndex(8);  // "100": several pages
  QTemporaryDir dir;
  QString chosen;
  QString suggested;
  // The chooser records the name the window suggests and returns whatever chosen holds; an empty
  // name acts as a cancelled dialog.
  window->SetSaveChooser([&](const QString& name) {
    suggested = name;
    return chosen;
  });
  const auto save = [&](const QString& name) {
    chosen = name.isEmpty() ? QString() : dir.filePath(name);
    messages_.clear();
    QTest::mouseClick(window->controls().save, Qt::LeftButton);
  };
  save(QStringLiteral("sheet.pdf"));
  EXPECT_TRUE(suggested.endsWith(PrintName(kPrintTime) + QStringLiteral(".pdf")));
  const int pages = window->grid().GetPrintPageCount();
  ASSERT_GT(pages, 1);
  EXPECT_EQ(PdfPageCount(dir.filePath(QStringLiteral("sheet.pdf"))), pages);
  ASSERT_EQ(messages_.size(), 1);
  EXPECT_EQ(messages_[0].kind, MessageKind::Information);
  EXPECT_TRUE(messages_[0].text.contains(QDir::toNativeSeparators(dir.filePath("sheet.pdf"))));

  save(QStringLiteral("sheet.png"));
  for (int page = 1; page <= pages; ++page) {
    const QImage image(dir.filePath(QStringLiteral("sheet-%1.png").arg(page)));
    // Each picture is rendered at 300 per 96 units, so a page 1056 units wide gives 1056 × 300 /
    // 96 = 3300 pixels.
    EXPECT_EQ(image.width(), qRound(window->grid().PageSize().width() * 300 / 96));
  }
  // No picture exists past the last page.
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("sheet-%1.png").arg(pages + 1))));
  ASSERT_EQ(messages_.size(), 1);
  EXPECT_TRUE(messages_[0].text.contains(QString::number(pages))) << messages_[0].text.toStdString();

  save(QStringLiteral("sheet.odt"));
  QFile odt(dir.filePath(QStringLiteral("sheet.odt")));
  ASSERT_TRUE(odt.open(QIODevice::ReadOnly));
  // The document is recognised by the OpenDocument text media type inside the file.
  EXPECT_TRUE(odt.readAll().contains("application/vnd.oasis.opendocument.text"));
  ASSERT_EQ(messages_.size(), 1);
  EXPECT_EQ(messages_[0].kind, MessageKind::Information);

  // Cancelled: nothing happens.
  save(QString());
  EXPECT_TRUE(messages_.isEmpty());
}

TEST_F(PrintSetupWindowTest, ASaveThatFailsNamesTheFileAndWhy) {
  auto window = Open();
  QTemporaryDir dir;
  // Each name lies in a folder that does not exist, so every kind of save fails.
  for (const char* name : {"missing/sheet.pdf", "missing/sheet.png", "missing/sheet.odt"}) {
    SCOPED_TRACE(name);
    const QString path = dir.filePath(QString::fromUtf8(name));
    window->SetSaveChooser([&](const QString&) { return path; });
    messages_.clear();
    window->SaveToFile();
    ASSERT_EQ(messages_.size(), 1);
    EXPECT_EQ(messages_[0].kind, MessageKind::Error);
    // The detail names the missing folder with the platform's separators.
    EXPECT_TRUE(messages_[0].detail.contains(QDir::toNativeSeparators(dir.filePath("missing"))))
        << messages_[0].detail.toStdString();
  }
  // The temporary folder stays empty: a failed save leaves neither a file nor the missing folder
  // behind.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
}

// The file dialog's type chooses the ending of a name typed without one.
TEST(SaveFileNames, TheChosenTypeGivesTheEndingOfANameWithoutOne) {
  // The filter string is split on ";;" into three filters, in the order PDF, PNG, ODT that the
  // cases use.
  const QStringList filters = SaveFileFilters().split(QStringLiteral(";;"));
  ASSERT_EQ(filters.size(), 3);
  struct Case {
    const char* typed;
    int filter;
    const char* saved;
  };
  // A name without an ending takes the chosen filter's; an ending of one of the three types stays,
  // in any case and under any filter; any other ending gets the filter's appended, as "a.txt"
  // becomes "a.txt.png".
  for (const Case& c : {Case{"a", 0, "a.pdf"}, Case{"a", 1, "a.png"}, Case{"a", 2, "a.odt"},
                        Case{"a.PNG", 0, "a.PNG"}, Case{"a.odt", 1, "a.odt"},
                        Case{"a.txt", 1, "a.txt.png"}}) {
    EXPECT_EQ(NameWithEnding(QString::fromUtf8(c.typed), filters[c.filter]),
              QString::fromUtf8(c.saved));
  }
}

}  // namespace
}  // namespace sumwick::test
