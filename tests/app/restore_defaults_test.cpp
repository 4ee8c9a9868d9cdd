// The button "恢复默认设置" of the page "关于": it asks first, keeps the settings file aside as a
// backup, and puts every control of the main window, and the print setup window's saved options,
// back to their initial values.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "fake_printers.h"
#include "gbk.h"
#include "immutable_path.h"
#include "main_window.h"
#include "print_setup_window.h"
#include "test_support.h"

namespace sumwick {
namespace {

using test::ReadBytes;
using test::Sandbox;

// Every check box, edit box and combo box of a window with its state (a combo box's items too).
QStringList States(const QWidget* window) {
  QStringList states;
  for (const QCheckBox* box : window->findChildren<QCheckBox*>()) {
    states << box->objectName() + (box->isChecked() ? "=1" : "=0");
  }
  for (const QLineEdit* edit : window->findChildren<QLineEdit*>()) {
    states << edit->objectName() + QLatin1Char('=') + edit->text();
  }
  for (const QComboBox* combo : window->findChildren<QComboBox*>()) {
    QString state = combo->objectName() + QLatin1Char('=');
    for (int i = 0; i < combo->count(); ++i) state += combo->itemText(i) + QLatin1Char('|');
    states << state + QString::number(combo->currentIndex());
  }
  return states;
}

// Settings of both windows, among them a shortened list and values far from the initial ones.
QByteArray EarlierSettings() {
  return EncodeGbk(
      QStringLiteral("[选择框]\r\n选择框_乘=真\r\n选择框_加=假\r\n选择框_隐藏序号=真\r\n"
                     "[编辑框]\r\n编辑框_最大值=99\r\n编辑框_n元运算=3\r\n编辑框_页边距上=60\r\n"
                     "[组合框]\r\n组合框_每列显示题目数量=10<|>0<||>15<|>0<||>1<|>15\r\n"
                     "组合框_设置缩放=20<|>0<||>30<|>0<||>1<|>30\r\n"));
}

class RestoreDefaultsTest : public testing::Test {
 protected:
  void Open() {
    window_ =
        std::make_unique<MainWindow>(sandbox_.location(), nullptr,
                                     MessageSink([this](const Message& m) { told_.append(m); },
                                                 [this](const Message& m) {
                                                   asked_.append(m);
                                                   return answer_;
                                                 }));
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
  }
  // Clicks the button on its page.
  void Click() {
    window_->controls().tabs->setCurrentIndex(9);
    QApplication::processEvents();
    QTest::mouseClick(window_->controls().restoreDefaults, Qt::LeftButton);
  }
  QStringList Backups() const {
    return QDir(sandbox_.location().dataFolder)
        .entryList({QStringLiteral("config.abc.bak-*")}, QDir::AllEntries | QDir::Hidden);
  }
  QStringList InitialStates() const {
    Sandbox empty;
    MainWindow fresh(empty.location());
    return States(&fresh);
  }

  Sandbox sandbox_;
  std::unique_ptr<MainWindow> window_;
  QList<Message> told_;
  QList<Message> asked_;
  bool answer_ = true;
};

TEST_F(RestoreDefaultsTest, AnsweringNoChangesNothing) {
  ASSERT_TRUE(sandbox_.WriteConfig(EarlierSettings()));
  Open();
  const QStringList before = States(window_.get());
  answer_ = false;
  Click();
  ASSERT_EQ(asked_.size(), 1);
  EXPECT_TRUE(asked_.front().text.contains(QStringLiteral("恢复为初始值")));
  EXPECT_TRUE(told_.isEmpty());
  EXPECT_EQ(States(window_.get()), before);
  EXPECT_EQ(ReadBytes(sandbox_.configFile()), EarlierSettings());
  EXPECT_TRUE(Backups().isEmpty());
}

TEST_F(RestoreDefaultsTest, KeepsTheFileAsABackupAndPutsEveryControlOfBothWindowsBack) {
  ASSERT_TRUE(sandbox_.WriteConfig(EarlierSettings()));
  Open();
  // Changes made in this run go too.
  window_->controls().minValue->setFocus();
  QTest::keyClicks(window_->controls().minValue, "7");
  window_->controls().unique->click();
  ASSERT_NE(States(window_.get()), InitialStates());

  Click();
  ASSERT_EQ(asked_.size(), 1);
  const QStringList backups = Backups();
  ASSERT_EQ(backups.size(), 1);
  const QString backup =
      QDir::toNativeSeparators(QDir(sandbox_.location().dataFolder).filePath(backups.front()));
  EXPECT_TRUE(asked_.front().detail.contains(backup)) << "the question says where the file goes";
  EXPECT_EQ(ReadBytes(QDir(sandbox_.location().dataFolder).filePath(backups.front())),
            EarlierSettings());
  EXPECT_EQ(States(window_.get()), InitialStates());
  ASSERT_EQ(told_.size(), 1);
  EXPECT_EQ(told_.front().kind, MessageKind::Information);
  EXPECT_TRUE(told_.front().detail.contains(backup));

  window_->close();
  EXPECT_EQ(ReadBytes(sandbox_.configFile()), test::InitialValuesFileBytes());
  test::FakePrinters printers;
  PrintSetupWindow print(Worksheet{}, sandbox_.location(), printers, nullptr, {},
                         MessageSink([](const Message&) {}));
  EXPECT_EQ(print.controls().marginTop->text(), "50");
  EXPECT_FALSE(print.controls().hideSerials->isChecked());
  EXPECT_EQ(print.controls().scale->count(), 18);
}

// A file that could not be read at the opening is never saved over; once it is aside as a
// backup, the settings are saved again.
TEST_F(RestoreDefaultsTest, AnUnreadableFileGoesAsideAndSavingResumes) {
  EnsureDataFolder(sandbox_.location());
  ASSERT_TRUE(QDir().mkdir(sandbox_.configFile()));
  Open();
  ASSERT_FALSE(window_->settingsProblem().isEmpty());
  Click();
  EXPECT_EQ(Backups().size(), 1);
  EXPECT_TRUE(window_->settingsProblem().isEmpty());
  window_->close();
  EXPECT_EQ(ReadBytes(sandbox_.configFile()), test::InitialValuesFileBytes());
}

TEST_F(RestoreDefaultsTest, WithoutAFileThereIsNothingToKeep) {
  Open();
  window_->controls().add->click();
  Click();
  ASSERT_EQ(asked_.size(), 1);
  EXPECT_TRUE(asked_.front().detail.isEmpty());
  EXPECT_TRUE(Backups().isEmpty());
  EXPECT_TRUE(window_->controls().add->isChecked());
}

TEST_F(RestoreDefaultsTest, ABackupThatCannotBeMadeChangesNothing) {
  ASSERT_TRUE(sandbox_.WriteConfig(EarlierSettings()));
  Open();
  const QStringList before = States(window_.get());
  // A file nobody, root included, can rename.
  const test::Immutable fixed(sandbox_.configFile());
  if (!fixed.ok()) GTEST_SKIP() << "this file system cannot make a file immutable";
  Click();
  ASSERT_EQ(told_.size(), 1);
  EXPECT_EQ(told_.front().kind, MessageKind::Error);
  EXPECT_TRUE(told_.front().text.contains(QDir::toNativeSeparators(sandbox_.configFile())));
  EXPECT_EQ(States(window_.get()), before);
  EXPECT_EQ(ReadBytes(sandbox_.configFile()), EarlierSettings());
}

}  // namespace
}  // namespace sumwick
