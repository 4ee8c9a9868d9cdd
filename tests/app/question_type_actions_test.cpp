// From the grade-one list to a worksheet: the double-click, the two presets, number splitting, and
// the three nested windows.

#include "question_type_actions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>

#include "fake_printers.h"
#include "test_support.h"
#include "ui/controls.h"

namespace sumwick::test {
namespace {

// What the print setup window was opened on.
struct SheetSeen {
  std::vector<QuestionRecord> records;
  int perColumn = 0;
  WorksheetKind kind = WorksheetKind::Arithmetic;
  bool hideAnswers = false;
  bool alignCenter = false;
  bool alignLeft = false;
  int clippedRows = 0;  // question rows lower than their text needs
  QString parentTitle;              // the window it was opened over
  QWidget* grandparent = nullptr;   // and that window's parent
  // The window's class set of two different sheets starts with this sheet.
  bool firstOfItsSet = false;
};

// Whether the window can make more sheets of the shown one's settings, the shown one first.
bool ShownSheetStartsItsSet(PrintSetupWindow& window) {
  window.controls().classSet.differentSheets->setChecked(true);
  window.controls().copies->setText(QStringLiteral("2"));
  const auto set = window.RequestedSheets();
  window.controls().classSet.differentSheets->setChecked(false);
  window.controls().copies->setText(QStringLiteral("1"));
  const auto records = [](const Worksheet& sheet) {
    return std::vector<QuestionRecord>(sheet.questions.begin(), sheet.questions.end());
  };
  return set.ok() && set.value().size() == 2 &&
         records(set.value()[0].worksheet) == records(window.worksheet()) &&
         records(set.value()[1].worksheet) != records(window.worksheet()) &&
         set.value()[0].worksheet.kind == window.worksheet().kind;
}

// What the question-type window showed.
struct TypeWindowSeen {
  int gradePage = -1;
  int typePage = -1;
  QWidget* parent = nullptr;
};

class QuestionTypeActionsTest : public testing::Test {
 protected:
  void SetUp() override {
    EnsureDataFolder(sandbox_.location());
    main_ = sandbox_.Open();
    main_->controls().tabs->setCurrentIndex(2);  // "一年级"
    main_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main_.get()));
    ConnectGradeListActions(*main_, app_, [this](QuestionTypeWindow& window) {
      const int grade = window.controls().gradeTabs->currentIndex();
      const auto types = window.controls().typeTabs.find(grade);
      const int typePage =
          types == window.controls().typeTabs.end() ? -1 : types->second->currentIndex();
      seen_ = TypeWindowSeen{grade, typePage, window.parentWidget()};
      window.show();
      EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
      if (act_) act_(window);
      window.close();
      return 0;
    });
  }
  void TearDown() override { main_->close(); }

  // The print setup window's opening has laid the list out; look at it, then close the window.
  int LookAtWorksheet(PrintSetupWindow& window) {
    SheetSeen sheet;
    sheet.records.assign(window.worksheet().questions.begin(), window.worksheet().questions.end());
    sheet.perColumn = window.worksheet().perColumn;
    sheet.kind = window.worksheet().kind;
    sheet.hideAnswers = window.controls().hideAnswers->isChecked();
    sheet.alignCenter = window.controls().alignCenter->isChecked();
    sheet.alignLeft = window.controls().alignLeft->isChecked();
    const ReportGrid& grid = window.grid();
    for (int row : window.worksheetGeometry().questionRows) {
      const int r = row + window.worksheetGeometry().headerRows;
      if (grid.RowHeight(r) < grid.GetFitRowHeight(r)) ++sheet.clippedRows;
    }
    sheet.firstOfItsSet = ShownSheetStartsItsSet(window);
    if (QWidget* parent = window.parentWidget()) {
      sheet.parentTitle = parent->windowTitle();
      sheet.grandparent = parent->parentWidget();
    }
    sheets_.push_back(sheet);
    window.reject();  // as Esc or the close button
    return 0;
  }

  // Double-clicks row `row` (1 to 3) of the grade-one list as a user does; `act` runs while the
  // question-type window is open.
  void DoubleClickRow(int row, std::function<void(QuestionTypeWindow&)> act = {}) {
    act_ = std::move(act);
    ui::ListView* list = main_->controls().gradeOne;
    list->scrollToItem(list->topLevelItem(row - 1));
    QApplication::processEvents();
    DoubleClick(list->visualItemRect(list->topLevelItem(row - 1)).center());
  }

  // The same on the page "二年级" and its list.
  void DoubleClickGradeTwoRow(int row, std::function<void(QuestionTypeWindow&)> act = {}) {
    act_ = std::move(act);
    main_->controls().tabs->setCurrentIndex(3);
    ui::ListView* list = main_->controls().gradeTwo;
    list->scrollToItem(list->topLevelItem(row - 1));
    QApplication::processEvents();
    DoubleClick(list->visualItemRect(list->topLevelItem(row - 1)).center(), list);
  }

  // The same on the page "三年级": the list's `position`-th row (from 1), whatever its 序号.
  void DoubleClickGradeThreeRow(int position, std::function<void(QuestionTypeWindow&)> act = {}) {
    DoubleClickListRow(3, position, std::move(act));
  }

  // The same on the page of grade three or four.
  void DoubleClickListRow(int grade, int position, std::function<void(QuestionTypeWindow&)> act) {
    act_ = std::move(act);
    main_->controls().tabs->setCurrentIndex(grade + 1);
    ui::ListView* list = grade == 3 ? main_->controls().gradeThree : main_->controls().gradeFour;
    list->scrollToItem(list->topLevelItem(position - 1));
    QApplication::processEvents();
    DoubleClick(list->visualItemRect(list->topLevelItem(position - 1)).center(), list);
  }

  // A double-click at `point` of a grade list (grade one's unless given), routed through the main
  // window.
  void DoubleClick(QPoint point, const ui::ListView* list = nullptr) {
    const QWidget* viewport = (list ? list : main_->controls().gradeOne)->viewport();
    QTest::mouseDClick(main_->windowHandle(), Qt::LeftButton, {}, viewport->mapTo(main_.get(), point));
  }

  Sandbox sandbox_;
  FakePrinters printers_;
  QStringList messages_;
  std::vector<SheetSeen> sheets_;
  std::optional<TypeWindowSeen> seen_;
  std::function<void(QuestionTypeWindow&)> act_;
  AppContext app_{sandbox_.location(), printers_,
                  [this](PrintSetupWindow& window) { return LookAtWorksheet(window); },
                  MessageSink([this](const Message& message) { messages_ << message.text; }),
                  [] { return QDateTime(QDate(2020, 9, 1), QTime(8, 0)); }};
  std::unique_ptr<MainWindow> main_;
};

// ---------------------------------------------------------------------------------------------
// The double-click

TEST_F(QuestionTypeActionsTest, ADoubleClickOpensTheRowsTypePageOverTheMainWindow) {
  for (int row = 1; row <= 3; ++row) {
    SCOPED_TRACE(row);
    seen_.reset();
    DoubleClickRow(row);
    ASSERT_TRUE(seen_.has_value());
    EXPECT_EQ(seen_->gradePage, 1);
    EXPECT_EQ(seen_->typePage, row - 1);
    EXPECT_EQ(seen_->parent, main_.get());
  }
}

TEST_F(QuestionTypeActionsTest, GradeTwoRowsAndGradeOnesFourthOpenTheirTypePages) {
  for (int row = 1; row <= 9; ++row) {
    SCOPED_TRACE(row);
    seen_.reset();
    DoubleClickGradeTwoRow(row);
    ASSERT_TRUE(seen_.has_value());
    EXPECT_EQ(seen_->gradePage, 2);
    EXPECT_EQ(seen_->typePage, row - 1);
    EXPECT_EQ(seen_->parent, main_.get());
  }
  main_->controls().tabs->setCurrentIndex(2);
  seen_.reset();
  DoubleClickRow(4);
  ASSERT_TRUE(seen_.has_value());
  EXPECT_EQ(seen_->gradePage, 1);
  EXPECT_EQ(seen_->typePage, 3);
}

// Every row of 学龄前's list opens its type's page on the page "学龄前", by double-click, Enter or
// Space; and so does every row of grade three's and four's on the page "三年级" or "四年级", at the
// page of its 序号 (their lists skip the numbers of the rows printed in forms of their own).
TEST_F(QuestionTypeActionsTest, PreschoolAndGradeThreeAndFourRowsOpenTheirTypePages) {
  const struct {
    int grade;
    ui::ListView* list;
  } lists[] = {{0, main_->controls().preschool},
               {3, main_->controls().gradeThree},
               {4, main_->controls().gradeFour},
               {5, main_->controls().gradeFive},
               {6, main_->controls().gradeSix}};
  for (const auto& [grade, list] : lists) {
    main_->controls().tabs->setCurrentIndex(grade + 1);
    const std::vector<const QuestionTypeRule*> types = TypesOfGrade(grade);
    ASSERT_EQ(list->topLevelItemCount(), static_cast<int>(types.size()));
    for (int row = 1; row <= list->topLevelItemCount(); ++row) {
      SCOPED_TRACE(types[static_cast<size_t>(row - 1)]->preset);
      const int typePage = types[static_cast<size_t>(row - 1)]->gradeRow - 1;
      seen_.reset();
      list->scrollToItem(list->topLevelItem(row - 1));
      QApplication::processEvents();
      DoubleClick(list->visualItemRect(list->topLevelItem(row - 1)).center(), list);
      ASSERT_TRUE(seen_.has_value());
      EXPECT_EQ(seen_->gradePage, grade);
      EXPECT_EQ(seen_->typePage, typePage);
      EXPECT_EQ(seen_->parent, main_.get());
      for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Space}) {
        seen_.reset();
        list->setFocus();
        list->setCurrentItem(list->topLevelItem(row - 1));
        QTest::keyClick(list, key);
        ASSERT_TRUE(seen_.has_value());
        EXPECT_EQ(seen_->gradePage, grade);
        EXPECT_EQ(seen_->typePage, typePage);
      }
    }
  }
  EXPECT_EQ(TypesOfGrade(3).back()->gradeRow, 11);  // 同分母分数加减
  EXPECT_EQ(TypesOfGrade(4).back()->gradeRow, 8);   // 小数点移动
  EXPECT_EQ(TypesOfGrade(5).back()->gradeRow, 7);   // 分数加减
  EXPECT_EQ(TypesOfGrade(6).back()->gradeRow, 6);   // 解比例
}

// Enter, the keypad's Enter and Space on a grade list's current row open it as a double-click does.
TEST_F(QuestionTypeActionsTest, EnterOrSpaceOnARowOpensItsTypePage) {
  const struct {
    const char* what;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
  } keys[] = {{"Return", Qt::Key_Return, {}},
              {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier},
              {"Space", Qt::Key_Space, {}}};
  ui::ListView* list = main_->controls().gradeOne;
  for (const auto& key : keys) {
    for (int row = 1; row <= 3; ++row) {
      SCOPED_TRACE(std::string(key.what) + " on row " + std::to_string(row));
      seen_.reset();
      list->setFocus();
      list->setCurrentItem(list->topLevelItem(0));
      for (int k = 1; k < row; ++k) QTest::keyClick(list, Qt::Key_Down);
      QTest::keyClick(list, key.key, key.modifiers);
      ASSERT_TRUE(seen_.has_value());
      EXPECT_EQ(seen_->gradePage, 1);
      EXPECT_EQ(seen_->typePage, row - 1);
    }
  }
  // Grade two's list too.
  main_->controls().tabs->setCurrentIndex(3);
  ui::ListView* gradeTwo = main_->controls().gradeTwo;
  gradeTwo->setFocus();
  gradeTwo->setCurrentItem(gradeTwo->topLevelItem(4));
  seen_.reset();
  QTest::keyClick(gradeTwo, Qt::Key_Return);
  ASSERT_TRUE(seen_.has_value());
  EXPECT_EQ(seen_->gradePage, 2);
  EXPECT_EQ(seen_->typePage, 4);
}

TEST_F(QuestionTypeActionsTest, NothingOpensWithoutASelectedRow) {
  ui::ListView* list = main_->controls().gradeOne;
  list->clearSelection();
  EXPECT_FALSE(OpenQuestionType(*main_, *main_->controls().gradeOne, app_, [](QuestionTypeWindow&) { return 0; }));
  // A double-click below the last row selects nothing and opens nothing.
  const QRect last = list->visualItemRect(list->topLevelItem(list->topLevelItemCount() - 1));
  DoubleClick(QPoint(last.center().x(), last.bottom() + 20));
  EXPECT_FALSE(seen_.has_value());
}

TEST_F(QuestionTypeActionsTest, ThreeModalWindowsNestAsTheProgramRunsThem) {
  // No window runner replaced: the program's own wiring and modal loops, driven by a timer that
  // acts on whichever window is modal.
  AppContext app{sandbox_.location(), printers_, {}, app_.messages, app_.clock};
  MainWindow window(sandbox_.location());
  ConnectMainWindowActions(window, app);
  window.controls().tabs->setCurrentIndex(2);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

  QStringList steps;
  int worksheetRows = 0;
  QTimer driver;
  QObject::connect(&driver, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* types = qobject_cast<QuestionTypeWindow*>(modal)) {
      if (steps.isEmpty()) {
        steps << "question type";
        types->controls().split.questionCount->setCurrentIndex(0);
        // Clicked from outside the driver's own slot, so that the driver keeps running while
        // the click's modal loop does.
        QTimer::singleShot(0, types->controls().split.generate, &QPushButton::click);
      } else if (steps.size() == 2) {
        steps << "back";
        types->close();
      }
    } else if (auto* print = qobject_cast<PrintSetupWindow*>(modal)) {
      if (steps.size() == 1) {
        steps << "print setup";
        worksheetRows = static_cast<int>(print->worksheetGeometry().questionRows.size());
        print->reject();
      }
    }
  });
  driver.start(10);
  QTimer safetyNet;  // never hang the test run
  safetyNet.setSingleShot(true);
  QObject::connect(&safetyNet, &QTimer::timeout, [] {
    while (QWidget* modal = QApplication::activeModalWidget()) modal->close();
  });
  safetyNet.start(10000);
  ui::ListView* list = window.controls().gradeOne;
  const QPoint row = list->visualItemRect(list->topLevelItem(0)).center();
  QTest::mouseDClick(window.windowHandle(), Qt::LeftButton, {},
                     list->viewport()->mapTo(&window, row));
  driver.stop();

  EXPECT_EQ(steps, (QStringList{"question type", "print setup", "back"}));
  EXPECT_EQ(worksheetRows, 10);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_TRUE(messages_.isEmpty());
  window.close();
}

// ---------------------------------------------------------------------------------------------
// The typed pages

struct TypedCase {
  int grade, row;
  const char* preset;
  WorksheetKind kind;
  int operands;  // numbers in each question
};

class TypedPageTest : public QuestionTypeActionsTest,
                      public testing::WithParamInterface<TypedCase> {};

TEST_P(TypedPageTest, MakesItsQuestionsOnItsKindOfSheetAndStaysOpen) {
  const TypedCase& c = GetParam();
  bool stillOpen = false;
  const auto act = [&](QuestionTypeWindow& window) {
    const OutputPageControls& page = window.controls().typed.at(&QuestionTypeOf(QString::fromLatin1(c.preset)));
    page.questionCount->setCurrentIndex(2);       // 30
    page.questionsPerColumn->setCurrentIndex(0);  // 10
    QTest::mouseClick(page.generate, Qt::LeftButton);
    stillOpen = window.isVisible();
  };
  if (c.grade == 3) {
    DoubleClickGradeThreeRow(c.row, act);
  } else if (c.grade == 2) {
    DoubleClickGradeTwoRow(c.row, act);
  } else {
    DoubleClickRow(c.row, act);
  }
  EXPECT_TRUE(stillOpen);
  EXPECT_TRUE(messages_.isEmpty()) << messages_.join(u'\n').toStdString();
  ASSERT_EQ(sheets_.size(), 1u);
  const SheetSeen& sheet = sheets_.front();
  EXPECT_EQ(sheet.records.size(), 30u);
  EXPECT_EQ(sheet.perColumn, 10);
  EXPECT_EQ(sheet.kind, c.kind);
  EXPECT_TRUE(sheet.firstOfItsSet);
  // Vertical sheets open with their answers hidden; the others as the user left them.
  if (c.kind == WorksheetKind::Vertical) {
    EXPECT_TRUE(sheet.hideAnswers);
  }
  EXPECT_EQ(sheet.parentTitle, "题型设置");
  std::set<QString> prompts;
  for (const QuestionRecord& r : sheet.records) {
    EXPECT_EQ(r.expression.split(QRegularExpression(QStringLiteral("[-+]"))).size(), c.operands)
        << r.expression.toStdString();
    prompts.insert(r.prompt);
  }
  EXPECT_EQ(prompts.size(), 30u);  // "不出重复题" is checked at first
}

INSTANTIATE_TEST_SUITE_P(
    Pages, TypedPageTest,
    testing::Values(TypedCase{2, 1, "add2", WorksheetKind::Arithmetic, 2},
                    TypedCase{2, 4, "sub2-borrow", WorksheetKind::Arithmetic, 2},
                    TypedCase{2, 6, "add3-vertical", WorksheetKind::Vertical, 3},
                    TypedCase{2, 7, "sub3", WorksheetKind::Arithmetic, 3},
                    TypedCase{2, 9, "addsub-vertical", WorksheetKind::Vertical, 2},
                    TypedCase{1, 4, "mix10", WorksheetKind::Arithmetic, 3},
                    TypedCase{3, 1, "g3-2d", WorksheetKind::Arithmetic, 2},
                    TypedCase{3, 3, "g3-3d-vertical", WorksheetKind::Vertical, 2}));

// ---------------------------------------------------------------------------------------------
// The presets

struct PresetCase {
  int row;
  PresetOperator page;
  QChar op;
  int countIndex;      // chosen on the page
  const char* count;   // the item it is
  int perColumnIndex;
  const char* perColumn;
};

class PresetTest : public QuestionTypeActionsTest,
                   public testing::WithParamInterface<PresetCase> {};

TEST_P(PresetTest, WritesThePresetAndMakesQuestionsOfItsOperatorOnly) {
  const PresetCase& c = GetParam();
  // Settings the preset must replace, and one it must leave alone.
  main_->controls().operandCount->setText("5");
  main_->controls().add->setChecked(c.op != u'+');
  main_->controls().subtract->setChecked(c.op != u'-');
  main_->controls().multiply->setChecked(true);
  main_->controls().divide->setChecked(true);
  main_->controls().subtractionsLast->setChecked(true);
  // The page's additions, left set by an earlier sheet: they once refused the preset ("只能出 24
  // 道不同的题…", about a box not in view) or left its numbers blank.
  main_->controls().unique->setChecked(true);
  main_->controls().carry->setCurrentIndex(3);    // 每步都进位退位
  main_->controls().missing->setCurrentIndex(1);  // 填数字

  bool stillOpen = false;
  DoubleClickRow(c.row, [&](QuestionTypeWindow& window) {
    const OutputPageControls& page = window.controls().Preset(c.page);
    page.questionCount->setCurrentIndex(c.countIndex);
    page.questionsPerColumn->setCurrentIndex(c.perColumnIndex);
    QTest::mouseClick(page.generate, Qt::LeftButton);
    stillOpen = window.isVisible();
  });

  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(main_->controls().operandCount->text(), "2");
  EXPECT_EQ(main_->controls().add->isChecked(), c.op == u'+');
  EXPECT_EQ(main_->controls().subtract->isChecked(), c.op == u'-');
  EXPECT_FALSE(main_->controls().multiply->isChecked());
  EXPECT_FALSE(main_->controls().divide->isChecked());
  EXPECT_TRUE(main_->controls().subtractionsLast->isChecked());
  EXPECT_FALSE(main_->controls().unique->isChecked());
  EXPECT_EQ(main_->controls().carry->currentText(), "不限");
  EXPECT_EQ(main_->controls().missing->currentText(), "填得数");
  EXPECT_EQ(main_->controls().minValue->text(), "1");
  EXPECT_EQ(main_->controls().maxValue->text(), "9");
  EXPECT_EQ(main_->controls().maxAnswer->text(), "10");
  EXPECT_EQ(main_->controls().questionCount->currentText(), QString::fromUtf8(c.count));
  EXPECT_EQ(main_->controls().questionsPerColumn->currentText(),
            QString::fromUtf8(c.perColumn));

  ASSERT_EQ(sheets_.size(), 1u);
  const SheetSeen& sheet = sheets_.front();
  const int count = QString::fromUtf8(c.count).toInt();
  EXPECT_EQ(static_cast<int>(sheet.records.size()), count);
  EXPECT_EQ(sheet.perColumn, QString::fromUtf8(c.perColumn).toInt());
  EXPECT_EQ(sheet.kind, WorksheetKind::Arithmetic);
  const QRegularExpression form(QStringLiteral("^([1-9])([-+])([1-9])$"));
  for (const QuestionRecord& record : sheet.records) {
    const QRegularExpressionMatch m = form.match(record.expression);
    ASSERT_TRUE(m.hasMatch()) << record.expression.toStdString();
    const int a = m.captured(1).toInt();
    const int b = m.captured(3).toInt();
    EXPECT_EQ(m.captured(2), QString(c.op));
    EXPECT_NE(a, b);
    const int answer = c.op == u'+' ? a + b : a - b;
    EXPECT_EQ(record.answer, QString::number(answer));
    EXPECT_GE(answer, c.op == u'+' ? 3 : 1);
    EXPECT_LE(answer, c.op == u'+' ? 10 : 8);
  }
  // Three windows nested: the worksheet over the question-type window over the main window.
  EXPECT_EQ(sheet.parentTitle, "题型设置");
  EXPECT_EQ(sheet.grandparent, main_.get());
  EXPECT_TRUE(messages_.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    GradeOne, PresetTest,
    testing::Values(PresetCase{2, PresetOperator::Addition, u'+', 2, "30", 2, "20"},
                    PresetCase{3, PresetOperator::Subtraction, u'-', 9, "100", 7, "50"},
                    PresetCase{3, PresetOperator::Subtraction, u'-', 0, "10", 0, "10"}));

// ---------------------------------------------------------------------------------------------
// Number splitting

// One three-line block, read back; a blank number is nullopt.
struct SplitBlock {
  std::optional<int> whole, left, right;
};

std::optional<SplitBlock> ReadBlock(const QString& prompt) {
  static const QRegularExpression form(QStringLiteral(
      "^(\\d+|\\(    \\))\r\n↙ ↘\r\n(\\d+|\\(    \\))   (\\d+|\\(    \\))$"));
  const QRegularExpressionMatch m = form.match(prompt);
  if (!m.hasMatch()) return std::nullopt;
  const auto number = [&](int k) -> std::optional<int> {
    const QString text = m.captured(k);
    if (text == QStringLiteral("(    )")) return std::nullopt;
    return text.toInt();
  };
  return SplitBlock{number(1), number(2), number(3)};
}

// Checks that `record` is a sound split question of wholes from 2 to `range`; returns its block.
SplitBlock CheckSplitRecord(const QuestionRecord& record, int range) {
  EXPECT_TRUE(record.expression.isEmpty());
  EXPECT_TRUE(record.answer.isEmpty());
  EXPECT_TRUE(record.FullText().isEmpty());
  const std::optional<SplitBlock> block = ReadBlock(record.prompt);
  EXPECT_TRUE(block.has_value()) << record.prompt.toStdString();
  if (!block) return {};
  const int blanks = !block->whole + !block->left + !block->right;
  EXPECT_EQ(blanks, 1) << record.prompt.toStdString();
  if (blanks != 1) return *block;
  const int whole = block->whole ? *block->whole : *block->left + *block->right;
  const int left = block->left ? *block->left : whole - *block->right;
  const int right = block->right ? *block->right : whole - *block->left;
  EXPECT_GE(whole, 2);
  EXPECT_LE(whole, range);
  EXPECT_GE(left, 1);
  EXPECT_GE(right, 1);
  EXPECT_EQ(left + right, whole);
  return *block;
}

class SplitTest : public QuestionTypeActionsTest {
 protected:
  // Opens the number-split page, sets it as given and presses its "出题".
  void Generate(const char* range, SplitBlankMode mode = SplitBlankMode::LeftOrRight,
                int countIndex = 9, int perColumnIndex = 0) {
    DoubleClickRow(1, [&](QuestionTypeWindow& window) {
      QTest::mouseClick(window.controls().split.modes[static_cast<int>(mode) - 1], Qt::LeftButton,
                        {}, QPoint(6, 12));
      auto* box = window.controls().split.range;
      box->selectAll();
      QTest::keyClick(box, Qt::Key_Delete);
      QTest::keyClicks(box, range);
      window.controls().split.questionCount->setCurrentIndex(countIndex);
      window.controls().split.questionsPerColumn
          ->setCurrentIndex(perColumnIndex);
      QTest::mouseClick(window.controls().split.generate, Qt::LeftButton);
      stillOpenAfterwards_ = window.isVisible();
    });
  }
  bool stillOpenAfterwards_ = false;
};

struct ModeCase {
  SplitBlankMode mode;
  // Which positions the blank may take, and which it must take at least once in 100 questions.
  bool whole, left, right;
};

class SplitModeTest : public SplitTest, public testing::WithParamInterface<ModeCase> {};

TEST_P(SplitModeTest, BlanksThePositionsOfTheMode) {
  const ModeCase& c = GetParam();
  Generate("10", c.mode);
  ASSERT_EQ(sheets_.size(), 1u);
  const SheetSeen& sheet = sheets_.front();
  ASSERT_EQ(sheet.records.size(), 100u);
  bool seenWhole = false, seenLeft = false, seenRight = false;
  for (const QuestionRecord& record : sheet.records) {
    const SplitBlock block = CheckSplitRecord(record, 10);
    seenWhole |= !block.whole;
    seenLeft |= !block.left;
    seenRight |= !block.right;
  }
  EXPECT_EQ(seenWhole, c.whole);
  EXPECT_EQ(seenLeft, c.left);
  EXPECT_EQ(seenRight, c.right);
}

INSTANTIATE_TEST_SUITE_P(
    FiveModes, SplitModeTest,
    testing::Values(ModeCase{SplitBlankMode::Left, false, true, false},
                    ModeCase{SplitBlankMode::Right, false, false, true},
                    ModeCase{SplitBlankMode::Whole, true, false, false},
                    ModeCase{SplitBlankMode::LeftOrRight, false, true, true},
                    ModeCase{SplitBlankMode::Any, true, true, true}));

TEST_F(SplitTest, OpensANumberSplitWorksheetAndLeavesTheWindowOpen) {
  Generate("10", SplitBlankMode::LeftOrRight, /*count "10"*/ 0, /*per column "10"*/ 0);
  ASSERT_EQ(sheets_.size(), 1u);
  const SheetSeen& sheet = sheets_.front();
  EXPECT_EQ(sheet.records.size(), 10u);
  EXPECT_EQ(sheet.perColumn, 10);
  EXPECT_EQ(sheet.kind, WorksheetKind::Split);
  EXPECT_TRUE(sheet.firstOfItsSet);
  // The number-split opening forces its options, and its rows are as tall as the three lines
  // of a block need, whatever row height the options hold.
  EXPECT_TRUE(sheet.hideAnswers);
  EXPECT_TRUE(sheet.alignCenter);
  EXPECT_FALSE(sheet.alignLeft);
  EXPECT_EQ(sheet.clippedRows, 0);
  EXPECT_EQ(sheet.parentTitle, "题型设置");
  EXPECT_EQ(sheet.grandparent, main_.get());
  // After the worksheet has closed the question-type window is still open.
  EXPECT_TRUE(stillOpenAfterwards_);
  EXPECT_TRUE(messages_.isEmpty());
}

TEST_F(SplitTest, SmallRangesFromTwoUpWork) {
  // The spinner stops at 5, but typed ranges of 2 to 4 make questions as any other.
  Generate("2", SplitBlankMode::Left);
  ASSERT_EQ(sheets_.size(), 1u);
  for (const QuestionRecord& record : sheets_.back().records) {
    EXPECT_EQ(record.prompt, QStringLiteral("2\r\n↙ ↘\r\n(    )   1"));
  }
  for (const char* range : {"3", "4"}) {
    Generate(range, SplitBlankMode::Any);
    ASSERT_FALSE(sheets_.empty());
    EXPECT_EQ(sheets_.back().records.size(), 100u);
    for (const QuestionRecord& record : sheets_.back().records) {
      CheckSplitRecord(record, QString::fromUtf8(range).toInt());
    }
  }
  EXPECT_EQ(sheets_.size(), 3u);
  EXPECT_TRUE(messages_.isEmpty());
}

TEST_F(SplitTest, ARangeThatCannotSplitIsRefusedWithAMessage) {
  for (const char* range : {"1", "0", "-3", "", "99999999999"}) {
    SCOPED_TRACE(range);
    messages_.clear();
    bool stillOpen = false;
    DoubleClickRow(1, [&](QuestionTypeWindow& window) {
      auto* box = window.controls().split.range;
      box->clear();
      QTest::keyClicks(box, range);
      QTest::mouseClick(window.controls().split.generate, Qt::LeftButton);
      stillOpen = window.isVisible();
    });
    ASSERT_EQ(messages_.size(), 1);
    EXPECT_TRUE(messages_.front().contains("分成范围")) << messages_.front().toStdString();
    EXPECT_TRUE(stillOpen);
    EXPECT_TRUE(sheets_.empty());
  }
}

// A restored list whose chosen item is out of range is told by the box's caption and the range
// that applies, not read as 0 ("出题数量至少为 1，现在是 0") or as any 32-bit number.
// A type's own choice, picked with the keyboard, reaches the questions of its sheet: 9加几 (the
// first item of 20以内进位加法's 加数) makes only 9 plus something, 十几减9 only something minus 9.
TEST_F(QuestionTypeActionsTest, ATypesOwnChoiceReachesItsQuestions) {
  const struct {
    int row;
    const char* preset;
    const char* sign;
  } cases[] = {{6, "g1-add20", "9+"}, {7, "g1-sub20", "-9"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.preset);
    sheets_.clear();
    DoubleClickRow(c.row, [&c](QuestionTypeWindow& window) {
      const OutputPageControls& page = window.controls().typed.at(&QuestionTypeOf(
          QString::fromLatin1(c.preset)));
      // 100 questions: more than the item has different ones, so repeats are allowed.
      QTest::mouseClick(page.unique, Qt::LeftButton, {}, QPoint(6, 12));
      QComboBox* choice = page.choices.at(0);
      choice->setFocus();
      QTest::keyClick(choice, Qt::Key_Home);
      EXPECT_EQ(choice->currentIndex(), 0);
      QTest::mouseClick(page.generate, Qt::LeftButton);
    });
    ASSERT_EQ(sheets_.size(), 1u) << messages_.join(u'\n').toStdString();
    ASSERT_EQ(sheets_.front().records.size(), 100u);
    for (const QuestionRecord& r : sheets_.front().records) {
      EXPECT_TRUE(c.sign[0] == '9' ? r.expression.startsWith(QLatin1String(c.sign))
                                   : r.expression.endsWith(QLatin1String(c.sign)))
          << r.expression.toStdString();
    }
  }
}

// 三位数加减三位数（竖式） with "被减数中间有0" picked with the keyboard: every question a
// subtraction whose first number has 0 tens and whose ones borrow across it, on a vertical sheet.
TEST_F(QuestionTypeActionsTest, TheMiddleZeroChoiceMakesSubtractionsThatBorrowAcrossTheZero) {
  DoubleClickGradeThreeRow(3, [](QuestionTypeWindow& window) {
    const OutputPageControls& page = window.controls().typed.at(&QuestionTypeOf(u"g3-3d-vertical"));
    QComboBox* choice = page.choices.at(0);
    EXPECT_EQ(choice->currentText(), "不限");
    choice->setFocus();
    QTest::keyClick(choice, Qt::Key_Home);
    for (int k = 0; k < 3; ++k) QTest::keyClick(choice, Qt::Key_Down);
    EXPECT_EQ(choice->currentText(), "被减数中间有0");
    page.questionCount->setCurrentIndex(2);  // 30
    QTest::mouseClick(page.generate, Qt::LeftButton);
  });
  ASSERT_EQ(sheets_.size(), 1u) << messages_.join(u'\n').toStdString();
  EXPECT_EQ(sheets_.front().kind, WorksheetKind::Vertical);
  ASSERT_EQ(sheets_.front().records.size(), 30u);
  for (const QuestionRecord& r : sheets_.front().records) {
    SCOPED_TRACE(r.expression.toStdString());
    const QStringList numbers = r.expression.split(u'-');
    ASSERT_EQ(numbers.size(), 2);
    const int a = numbers[0].toInt(), b = numbers[1].toInt();
    EXPECT_EQ(a / 10 % 10, 0);
    EXPECT_LT(a % 10, b % 10);
    EXPECT_GE(a, b);
  }
}

// 除数是两位数的除法（竖式） with "要调商" and "没有余数" picked with the keyboard: every question
// a long division without remainder where some step's trial quotient, from the divisor rounded to
// tens, is wrong (196÷28: 30 gives 6, the digit is 7).
TEST_F(QuestionTypeActionsTest, TheAdjustedTrialChoiceMakesLongDivisionsWhoseTrialIsWrong) {
  DoubleClickListRow(4, 3, [](QuestionTypeWindow& window) {
    const OutputPageControls& page =
        window.controls().typed.at(&QuestionTypeOf(u"g4-div2-vertical"));
    ASSERT_EQ(page.choices.size(), 3u);
    for (QComboBox* choice : {page.choices[1], page.choices[2]}) {
      EXPECT_EQ(choice->currentText(), "不限");
      choice->setFocus();
      QTest::keyClick(choice, Qt::Key_Home);
    }
    EXPECT_EQ(page.choices[1]->currentText(), "没有余数");
    EXPECT_EQ(page.choices[2]->currentText(), "要调商");
    page.questionCount->setCurrentIndex(2);  // 30
    QTest::mouseClick(page.generate, Qt::LeftButton);
  });
  ASSERT_EQ(sheets_.size(), 1u) << messages_.join(u'\n').toStdString();
  EXPECT_EQ(sheets_.front().kind, WorksheetKind::LongDivision);
  ASSERT_EQ(sheets_.front().records.size(), 30u);
  for (const QuestionRecord& r : sheets_.front().records) {
    SCOPED_TRACE(r.expression.toStdString());
    const QStringList numbers = r.expression.split(u'/');
    ASSERT_EQ(numbers.size(), 2);
    const int a = numbers[0].toInt(), b = numbers[1].toInt();
    EXPECT_EQ(a % b, 0);
    EXPECT_EQ(r.answer, QString::number(a / b));
    const int rounded = b % 10 >= 5 ? b - b % 10 + 10 : b - b % 10;
    bool wrongTrial = false;
    int partial = 0;
    for (const QChar digit : numbers[0]) {
      partial = partial * 10 + digit.digitValue();
      if (partial < b) continue;
      wrongTrial = wrongTrial || std::min(partial / rounded, 9) != partial / b;
      partial %= b;
    }
    EXPECT_TRUE(wrongTrial);
  }
}

// 四则运算 with "中括号" picked with the keyboard: a step-by-step sheet whose every question has a
// square bracket around a round one, worked in three lines down to its answer.
TEST_F(QuestionTypeActionsTest, TheSquareBracketChoiceMakesNestedBracketsWorkedInThreeLines) {
  DoubleClickListRow(4, 4, [](QuestionTypeWindow& window) {
    const OutputPageControls& page = window.controls().typed.at(&QuestionTypeOf(u"g4-mixed"));
    ASSERT_EQ(page.choices.size(), 1u);
    EXPECT_EQ(page.choices[0]->currentText(), "不限");
    page.choices[0]->setFocus();
    QTest::keyClick(page.choices[0], Qt::Key_Up);
    EXPECT_EQ(page.choices[0]->currentText(), "中括号");
    page.questionCount->setCurrentIndex(2);  // 30
    QTest::mouseClick(page.generate, Qt::LeftButton);
  });
  ASSERT_EQ(sheets_.size(), 1u) << messages_.join(u'\n').toStdString();
  EXPECT_EQ(sheets_.front().kind, WorksheetKind::StepByStep);
  ASSERT_EQ(sheets_.front().records.size(), 30u);
  for (const QuestionRecord& r : sheets_.front().records) {
    SCOPED_TRACE(r.prompt.toStdString());
    const qsizetype square = r.prompt.indexOf(u'['), round = r.prompt.indexOf(u'(');
    EXPECT_TRUE(square >= 0 && round > square && r.prompt.indexOf(u')') < r.prompt.indexOf(u']'));
    ASSERT_EQ(r.parts.steps.size(), 3);
    EXPECT_EQ(r.parts.steps.back(), r.answer);
  }
}

// 简便计算 with "乘法分配律" picked with the keyboard: every question worked through a whole
// hundred times a number (99×36+36 = (99+1)×36 = 100×36), ending in its answer.
TEST_F(QuestionTypeActionsTest, TheDistributiveLawChoiceWorksEveryQuestionThroughAWholeHundred) {
  DoubleClickListRow(4, 5, [](QuestionTypeWindow& window) {
    const OutputPageControls& page = window.controls().typed.at(&QuestionTypeOf(u"g4-smart"));
    ASSERT_EQ(page.choices.size(), 1u);
    EXPECT_EQ(page.choices[0]->currentText(), "不限");
    page.choices[0]->setFocus();
    for (int i = 0; i < 3; ++i) QTest::keyClick(page.choices[0], Qt::Key_Up);
    EXPECT_EQ(page.choices[0]->currentText(), "乘法分配律");
    page.questionCount->setCurrentIndex(2);  // 30
    QTest::mouseClick(page.generate, Qt::LeftButton);
  });
  ASSERT_EQ(sheets_.size(), 1u) << messages_.join(u'\n').toStdString();
  EXPECT_EQ(sheets_.front().kind, WorksheetKind::StepByStep);
  ASSERT_EQ(sheets_.front().records.size(), 30u);
  const QRegularExpression hundredTimes(QStringLiteral("[1-9]00×|×[1-9]00(\\D|$)"));
  for (const QuestionRecord& r : sheets_.front().records) {
    SCOPED_TRACE(r.prompt.toStdString());
    EXPECT_TRUE(r.prompt.contains(u'×'));
    ASSERT_GE(r.parts.steps.size(), 2);
    EXPECT_EQ(r.parts.steps.back(), r.answer);
    bool throughHundred = false;
    for (const QString& step : r.parts.steps) throughHundred |= hundredTimes.match(step).hasMatch();
    EXPECT_TRUE(throughHundred);
  }
}

TEST_F(QuestionTypeActionsTest, ListsOutOfRangeAreToldByTheirCaptionAndRange) {
  struct Case {
    const char* where;
    int row;  // of the grade-one list
    std::function<QComboBox*(QuestionTypeWindow&)> box;
    std::function<QPushButton*(QuestionTypeWindow&)> generate;
    const char* item;
    const char* expected;
  };
  const auto split = [](QuestionTypeWindow& w) { return w.controls().split.generate; };
  const auto mix = [](QuestionTypeWindow& w) {
    return w.controls().typed.at(&QuestionTypeOf(u"mix10")).generate;
  };
  const Case cases[] = {
      {"split count", 1, [](QuestionTypeWindow& w) { return w.controls().split.questionCount; },
       split, "99999999999999999999", "“出题数量”中的数字超出范围，请输入 1 到 10000 之间的数。"},
      {"split per column", 1,
       [](QuestionTypeWindow& w) { return w.controls().split.questionsPerColumn; }, split, "0",
       "“每列显示”中的数字 0 太小，请输入 1 到 10000 之间的数。"},
      {"typed count", 4,
       [](QuestionTypeWindow& w) { return w.controls().typed.at(&QuestionTypeOf(u"mix10")).questionCount; },
       mix, "99999999999999999999", "“出题数量”中的数字超出范围，请输入 1 到 10000 之间的数。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    messages_.clear();
    DoubleClickRow(c.row, [&](QuestionTypeWindow& window) {
      QComboBox* box = c.box(window);
      box->setItemText(box->currentIndex(), QString::fromUtf8(c.item));
      QTest::mouseClick(c.generate(window), Qt::LeftButton);
    });
    ASSERT_EQ(messages_.size(), 1);
    EXPECT_EQ(messages_.front(), QString::fromUtf8(c.expected));
    EXPECT_TRUE(sheets_.empty());
  }
}

}  // namespace
}  // namespace sumwick::test
