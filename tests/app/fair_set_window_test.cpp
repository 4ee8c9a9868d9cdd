// 难度一致 in the group "全班试卷" of the print setup window: every sheet of the set with one
// profile, the shown sheet the set's first, the answer pages printing the profile; the option
// saved after the earlier entries.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

#include "fake_printers.h"
#include "print_setup_window.h"
#include "question_profile.h"
#include "test_support.h"

namespace sumwick::test {
namespace {

const QDateTime kTime(QDate(2026, 3, 2), QTime(8, 30, 0));
constexpr std::uint64_t kSeed = 0x1234567;

std::vector<QuestionRecord> Records(const QuestionList& list) { return {list.begin(), list.end()}; }

ArithmeticSettings WithinHundred() {
  ArithmeticSettings settings;
  settings.operandCount = 2;
  settings.operators = QStringLiteral("+-");
  settings.minValue = 0;
  settings.maxValue = 100;
  settings.questionCount = 40;
  return settings;
}

class FairSetWindowTest : public testing::Test {
 protected:
  FairSetWindowTest() : source_(ArithmeticSheetSource(WithinHundred(), {}, 20)) {}

  std::unique_ptr<PrintSetupWindow> Open() {
    EnsureDataFolder(sandbox_.location());
    auto window = std::make_unique<PrintSetupWindow>(
        source_.Make(kSeed).value(), sandbox_.location(), printers_, nullptr, [] { return kTime; },
        MessageSink([this](const Message& message) { messages_.append(message.text); }));
    window->SetSheetSource(source_);
    return window;
  }
  // Ticks a check box as a user does with the keyboard: focus, then the space bar.
  static void Tick(QCheckBox* box) {
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Space);
  }

  Sandbox sandbox_;
  FakePrinters printers_;
  SheetSource source_;
  QStringList messages_;
};

TEST_F(FairSetWindowTest, EverySheetOfTheSetHasTheProfileOfTheShownOne) {
  auto window = Open();
  window->show();
  Tick(window->controls().classSet.differentSheets);
  window->controls().copies->setText(QStringLiteral("10"));
  const auto plain = window->RequestedSheets();
  ASSERT_TRUE(plain.ok()) << plain.error().toStdString();
  QStringList profiles;
  for (const ClassSheet& sheet : plain.value()) profiles << ProfileText(sheet.worksheet.questions);
  profiles.removeDuplicates();
  EXPECT_GT(profiles.size(), 1);  // without it, some pupils get an easier sheet

  Tick(window->controls().classSet.fair);
  ASSERT_TRUE(window->controls().classSet.fair->isChecked());
  const auto fair = window->RequestedSheets();
  ASSERT_TRUE(fair.ok()) << fair.error().toStdString();
  ASSERT_EQ(fair.value().size(), 10u);
  const QString profile = ProfileText(fair.value().front().worksheet.questions);
  QSet<QString> codes;
  for (const ClassSheet& sheet : fair.value()) {
    EXPECT_EQ(ProfileText(sheet.worksheet.questions), profile) << sheet.code.toStdString();
    codes << sheet.code;
  }
  EXPECT_EQ(codes.size(), 10);
  // The shown sheet is the one the set begins with, its code at its foot.
  EXPECT_EQ(window->grid().Page().footer, QStringLiteral("编号：") + fair.value().front().code);
  EXPECT_NE(fair.value().front().code, plain.value().front().code);
  EXPECT_TRUE(messages_.isEmpty()) << messages_.join(u'\n').toStdString();

  // Unticked, the set is the plain one again.
  Tick(window->controls().classSet.fair);
  const auto again = window->RequestedSheets();
  ASSERT_TRUE(again.ok());
  EXPECT_EQ(Records(again.value().front().worksheet.questions),
            Records(plain.value().front().worksheet.questions));
}

TEST_F(FairSetWindowTest, TheOptionIsSavedAfterTheEarlierEntries) {
  {
    auto window = Open();
    window->show();
    Tick(window->controls().classSet.fair);
    window->close();
  }
  const QString saved = QStringDecoder("GBK").decode(ReadBytes(sandbox_.configFile()));
  const qsizetype fair = saved.indexOf(QStringLiteral("\r\n选择框_难度一致=真\r\n"));
  ASSERT_GE(fair, 0) << saved.toStdString();
  EXPECT_GT(fair, saved.indexOf(QStringLiteral("\r\n选择框_答案页=")));
  auto window = Open();
  EXPECT_TRUE(window->controls().classSet.fair->isChecked());
}

}  // namespace
}  // namespace sumwick::test
