/*
 * Tests the main window's arithmetic-worksheet action: ReadArithmeticRequest turns the page's
 * controls into a request, and GenerateArithmeticWorksheet either opens the print setup window or
 * answers with a message and a Refused or GaveUp outcome. The fixture opens a window in a sandbox
 * and replaces two hooks of the app context. The modal runner records what the print setup window
 * received and asks it for a two-sheet class set. The message sink collects each text and title.
 * Tests either click the generate button after ConnectMainWindowActions or call the action
 * directly, then check the outcome, the messages and whether the window was shown.
 */
#include "worksheet_actions.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QTimer>

#include "fake_printers.h"
#include "outcome_assertions.h"
#include "test_support.h"

namespace sumwick::test {
namespace {

class GenerateArithmeticWorksheetTest : public testing::Test {
 protected:
  // The hooks are installed before any test can trigger generation; runModal returns 0 at once, so
  // no test waits on a user.
  void SetUp() override {
    window_ = sandbox_.Open();
    app_.runModal = [this](PrintSetupWindow& window) {
      shown_ = true;
      headerShown_ = window.grid().CellText(1, 1);
      sheetShown_ = window.worksheet();
      // Both options must be set before RequestedSheets reads them; with "2" copies of different
      // sheets, setShown_ holds the two sheets checked in TheButtonShowsTheWorksheet.
      window.controls().classSet.differentSheets->setChecked(true);
      window.controls().copies->setText(QStringLiteral("2"));
      setShown_ = window.RequestedSheets();
      window.show();
      window.close();
      return 0;
    };
    // Titles are kept apart from texts so a test can check that every refusal carries the same
    // title.
    app_.messages = MessageSink([this](const Message& message) {
      messages_ << message.text;
      titles_ << message.title;
    });
  }

  Sandbox sandbox_;
  FakePrinters printers_;
  // Built from sandbox_ and printers_, which are declared above it and so are constructed first.
  AppContext app_{sandbox_.location(), printers_, {}, {}, {}};
  std::unique_ptr<MainWindow> window_;
  QStringList messages_;
  QStringList titles_;
  // Stays false unless runModal ran, which is how refusal tests prove nothing was shown.
  bool shown_ = false;
  QString headerShown_;
  Worksheet sheetShown_;
  // Two different sheets of the shown one's settings.
  Outcome<std::vector<ClassSheet>> setShown_ = Failure{QStringLiteral("no window was shown")};
};

// Copies the questions into a vector so two sheets compare with == and != as whole ordered lists.
std::vector<QuestionRecord> Records(const Worksheet& sheet) {
  return {sheet.questions.begin(), sheet.questions.end()};
}

TEST_F(GenerateArithmeticWorksheetTest, TheButtonShowsTheWorksheet) {
  // Wires the generate button to the action; the click below relies on it.
  ConnectMainWindowActions(*window_, app_);
  window_->controls().generate->click();
  // On failure, any collected messages explain why the window never opened.
  ASSERT_TRUE(shown_) << messages_.join(u'\n').toStdString();
  EXPECT_TRUE(headerShown_.startsWith(QStringLiteral("题目数：100")));
  EXPECT_EQ(sheetShown_.questions.Size(), 100);
  EXPECT_EQ(sheetShown_.perColumn, 25);
  EXPECT_EQ(sheetShown_.kind, WorksheetKind::Arithmetic);
  EXPECT_TRUE(messages_.isEmpty());
  // The window can make more sheets of these settings, the shown one first.
  ASSERT_TRUE(Succeeded(setShown_));
  ASSERT_EQ(setShown_.value().size(), 2u);
  EXPECT_EQ(Records(setShown_.value()[0].worksheet), Records(sheetShown_));
  EXPECT_NE(Records(setShown_.value()[1].worksheet), Records(sheetShown_));
}

// Each step repairs the previous bad box before breaking the next one, so each message has exactly
// one cause: min 30 above the default max 20, then no operation checked, then a max answer beyond
// 2147483647.
TEST_F(GenerateArithmeticWorksheetTest, RefusedSettingsShowAMessageAndChangeNothing) {
  window_->controls().minValue->setText(QStringLiteral("30"));
  EXPECT_EQ(GenerateArithmeticWorksheet(window_.get(), app_, ReadArithmeticRequest(*window_)),
            ActionOutcome::Refused);
  window_->controls().minValue->setText(QStringLiteral("5"));
  window_->controls().add->setChecked(false);
  window_->controls().subtract->setChecked(false);
  EXPECT_EQ(GenerateArithmeticWorksheet(window_.get(), app_, ReadArithmeticRequest(*window_)),
            ActionOutcome::Refused);
  window_->controls().add->setChecked(true);
  window_->controls().maxAnswer
      ->setText(QStringLiteral("99999999999"));
  EXPECT_EQ(GenerateArithmeticWorksheet(window_.get(), app_, ReadArithmeticRequest(*window_)),
            ActionOutcome::Refused);

  // One message per refusal, so three in all.
  ASSERT_EQ(messages_.size(), 3);
  EXPECT_EQ(titles_, QStringList(3, QStringLiteral("出题")));
  // Named as the window shows the boxes: "数字范围 … 到 …".
  EXPECT_TRUE(messages_[0].contains(QStringLiteral("“数字范围”"))) << messages_[0].toStdString();
  EXPECT_TRUE(messages_[1].contains(QStringLiteral("运算")));
  EXPECT_TRUE(messages_[2].contains(QStringLiteral("答案范围")));
  EXPECT_FALSE(shown_);
}

// Such a file once aborted the program (bad_alloc) at every press of "出题" until it was deleted.
TEST_F(GenerateArithmeticWorksheetTest, AHugeRestoredQuestionCountIsRefusedWithAMessage) {
  // The config is written GBK-encoded with CRLF line ends, and its stored question-count list
  // includes 2147483647, far past the 10000 limit.
  QStringEncoder gbk("GBK");
  ASSERT_TRUE(sandbox_.WriteConfig(gbk.encode(QStringLiteral(
      "[组合框]\r\n组合框_出题数量=10<|>0<||>20<|>0<||>30<|>0<||>40<|>0<||>50<|>0<||>"
      "60<|>0<||>70<|>0<||>80<|>0<||>90<|>0<||>100<|>0<||>2147483647<|>0<||>"
      "10<|>2147483647\r\n"))));
  // Reopened so the new window loads the config written above; the window from SetUp was opened
  // before that config existed.
  window_ = sandbox_.Open();
  EXPECT_EQ(GenerateArithmeticWorksheet(window_.get(), app_, ReadArithmeticRequest(*window_)),
            ActionOutcome::Refused);
  ASSERT_EQ(messages_.size(), 1);
  EXPECT_TRUE(messages_[0].contains(QStringLiteral("出题数量最多为 10000")))
      << messages_[0].toStdString();
  EXPECT_FALSE(shown_);
}

TEST_F(GenerateArithmeticWorksheetTest, HopelessSettingsShowProgressThenGiveUpWithTheCount) {
  // Nine numbers joined by "÷" alone almost never divide out to a whole answer.
  ArithmeticRequest request = ReadArithmeticRequest(*window_);
  request.texts.operandCount = QStringLiteral("9");
  request.texts.add = request.texts.subtract = false;
  request.texts.divide = true;
  request.texts.minValue = QStringLiteral("1");
  request.texts.maxValue = QStringLiteral("50");
  request.texts.maxAnswer = QStringLiteral("100");
  QString progressShown;
  // Scheduled before the blocking call, the timer fires while generation runs and records the
  // class of whatever modal widget is up at 1.5 s.
  QTimer::singleShot(1500, [&] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      progressShown = QString::fromLatin1(modal->metaObject()->className());
    }
  });
  EXPECT_EQ(GenerateArithmeticWorksheet(window_.get(), app_, request), ActionOutcome::GaveUp);
  EXPECT_EQ(progressShown, "QProgressDialog");
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);  // gone before anything else opens
  ASSERT_EQ(messages_.size(), 1);
  // 100 is the default question count the generator could not reach.
  EXPECT_TRUE(messages_[0].contains(QStringLiteral("需要 100 道")));
  EXPECT_FALSE(shown_);
}

// Besides the three controls changed here, the expectations below are the page's defaults; index 1
// of the count list reads as "20".
TEST_F(GenerateArithmeticWorksheetTest, ReadsThePageAsTheWindowHoldsIt) {
  window_->controls().divide->setChecked(true);
  window_->controls().subtractionsLast->setChecked(true);
  window_->controls().questionCount->setCurrentIndex(1);
  const ArithmeticRequest request = ReadArithmeticRequest(*window_);
  EXPECT_EQ(request.texts.operandCount, "4");
  EXPECT_TRUE(request.texts.add && request.texts.subtract && !request.texts.multiply &&
              request.texts.divide);
  EXPECT_EQ(request.texts.minValue, "5");
  EXPECT_EQ(request.texts.maxValue, "20");
  EXPECT_EQ(request.texts.maxAnswer, "1000");
  EXPECT_EQ(request.texts.questionCount, "20");
  EXPECT_EQ(request.questionsPerColumn, "25");
  EXPECT_TRUE(request.subtractionsLast);
  EXPECT_FALSE(request.unique);
  EXPECT_EQ(request.carry, CarryRule::Any);
  EXPECT_EQ(request.missing, MissingPart::Result);
}

TEST_F(GenerateArithmeticWorksheetTest, ReadsTheQuestionOptionsByTheirItems) {
  struct Case {
    int carryIndex, missingIndex;
    CarryRule carry;
    MissingPart missing;
  };
  // Index -1 leaves no item selected, and reading falls back to Any and Result.
  const Case cases[] = {
      {1, 1, CarryRule::None, MissingPart::Number},
      {2, 2, CarryRule::Some, MissingPart::Either},
      {3, 0, CarryRule::Every, MissingPart::Result},
      {-1, -1, CarryRule::Any, MissingPart::Result},  // nothing selected: the initial choice
  };
  window_->controls().unique->setChecked(true);
  for (const Case& c : cases) {
    window_->controls().carry->setCurrentIndex(c.carryIndex);
    window_->controls().missing->setCurrentIndex(c.missingIndex);
    const ArithmeticRequest request = ReadArithmeticRequest(*window_);
    EXPECT_TRUE(request.unique);
    EXPECT_EQ(request.carry, c.carry);
    EXPECT_EQ(request.missing, c.missing);
  }
  // A list restored from a file in another order still means what its items say.
  auto* carry = window_->controls().carry;
  // After the reorder, index 0 is the "every step" item, so the read gives Every even though Every
  // sits at index 3 in the default order: reading goes by item text, not position.
  carry->clear();
  carry->addItems({QStringLiteral("每步都进位退位"), QStringLiteral("不限")});
  carry->setCurrentIndex(0);
  EXPECT_EQ(ReadArithmeticRequest(*window_).carry, CarryRule::Every);
}

// A number out of range in any box of the page is told by the box's caption as the page shows
// it and the numbers that box takes (once "“最大值”…-2147483648 到 2147483647", a box named
// nowhere in the window and the range of a 32-bit integer).
struct OutOfRangeBox {
  const char* box;      // the control's name
  const char* value;    // typed, or a restored item for the lists and the read-only box
  const char* caption;  // as the page shows it
  // The accepted range the message must state, as printed in it.
  const char* range;
};

// Reuses the parent's hooks, so messages_ and shown_ work as in the other tests.
class OutOfRangeBoxTest : public GenerateArithmeticWorksheetTest,
                          public testing::WithParamInterface<OutOfRangeBox> {};

TEST_P(OutOfRangeBoxTest, IsToldByItsCaptionAndTheRangeThatApplies) {
  const OutOfRangeBox& c = GetParam();
  QWidget* box = window_->findChild<QWidget*>(QString::fromUtf8(c.box));
  ASSERT_NE(box, nullptr);
  // A list gets its current item's text replaced, as a restored item would; a read-only edit
  // cannot be typed into, so it is set directly.
  if (auto* combo = qobject_cast<QComboBox*>(box)) {
    combo->setItemText(combo->currentIndex(), QString::fromUtf8(c.value));
  } else if (auto* edit = qobject_cast<QLineEdit*>(box); edit->isReadOnly()) {
    edit->setText(QString::fromUtf8(c.value));
  } else {
    // Typed as a user would; the assertion proves the box kept every character, so the action sees
    // the value in full.
    edit->selectAll();
    QTest::keyClicks(edit, QString::fromUtf8(c.value));
    ASSERT_EQ(edit->text(), QString::fromUtf8(c.value));
  }
  ConnectMainWindowActions(*window_, app_);
  window_->controls().generate->click();
  EXPECT_FALSE(shown_);
  ASSERT_EQ(messages_.size(), 1);
  EXPECT_TRUE(messages_[0].contains(QStringLiteral("“%1”").arg(QString::fromUtf8(c.caption))))
      << messages_[0].toStdString();
  EXPECT_TRUE(messages_[0].contains(QString::fromUtf8(c.range))) << messages_[0].toStdString();
}

// Per-column gets two cases, one too large and zero, so both ends of "1 到 10000" are exercised;
// the max box's caption is the page's "数字范围 … 到" text.
INSTANTIATE_TEST_SUITE_P(
    FourOperationsPage, OutOfRangeBoxTest,
    testing::Values(
        OutOfRangeBox{"编辑框_n元运算", "99999999999", "元运算", "1 到 9"},
        OutOfRangeBox{"编辑框_最小值", "99999999999", "数字范围", "-2147483648 到 2147483647"},
        OutOfRangeBox{"编辑框_最大值", "99999999999", "数字范围 … 到",
                      "-2147483648 到 2147483647"},
        OutOfRangeBox{"编辑框_答案范围", "99999999999", "答案范围", "0 到 2147483647"},
        OutOfRangeBox{"组合框_出题数量", "99999999999999999999", "出题数量", "1 到 10000"},
        OutOfRangeBox{"组合框_每列显示题目数量", "99999999999999999999", "每列显示",
                      "1 到 10000"},
        OutOfRangeBox{"组合框_每列显示题目数量", "0", "每列显示", "1 到 10000"}));

// The grade-one preset with "不出重复题": 40 different sums within 10, so 100 are refused.
TEST_F(GenerateArithmeticWorksheetTest, UniqueSumsWithinTenAreRefusedWithTheNumberPossible) {
  window_->controls().operandCount->setText(QStringLiteral("2"));
  window_->controls().subtract->setChecked(false);
  window_->controls().minValue->setText(QStringLiteral("1"));
  window_->controls().maxValue->setText(QStringLiteral("9"));
  window_->controls().maxAnswer->setText(QStringLiteral("10"));
  window_->controls().unique->setChecked(true);
  EXPECT_EQ(GenerateArithmeticWorksheet(window_.get(), app_, ReadArithmeticRequest(*window_)),
            ActionOutcome::Refused);
  ASSERT_EQ(messages_.size(), 1);
  EXPECT_TRUE(messages_[0].contains(QStringLiteral("只能出 40 道不同的题")))
      << messages_[0].toStdString();
  EXPECT_FALSE(shown_);

  // Forty of them, each a blank to fill in, come out different.
  window_->controls().questionCount->setCurrentIndex(3);
  // Index 1 is MissingPart::Number, per the cases in ReadsTheQuestionOptionsByTheirItems, so each
  // prompt has a blank "(    )".
  window_->controls().missing->setCurrentIndex(1);
  EXPECT_EQ(GenerateArithmeticWorksheet(window_.get(), app_, ReadArithmeticRequest(*window_)),
            ActionOutcome::Shown);
  ASSERT_EQ(sheetShown_.questions.Size(), 40);
  QSet<QString> prompts;
  for (const QuestionRecord& q : sheetShown_.questions) {
    EXPECT_TRUE(q.prompt.contains(QStringLiteral("(    )"))) << q.prompt.toStdString();
    prompts.insert(q.prompt);
  }
  // Forty distinct prompts in a set of size 40 proves no question repeats.
  EXPECT_EQ(prompts.size(), 40);
}

}  // namespace
}  // namespace sumwick::test
