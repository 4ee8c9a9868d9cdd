// Start-up and closing: the data folder, where the settings live (beside the program, or per user
// for an installed program), the opening and closing steps, Esc.

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/paths.h"
#include "test_support.h"
#include "ui/controls.h"

namespace sumwick {
namespace {

using test::ReadBytes;
using test::Sandbox;
using test::WriteBytes;

// Passes only for a folder that exists; a missing path and a plain file both fail.
TEST(IsExistingFolder, IsTrueForADirectoryOnly) {
  QTemporaryDir dir;
  EXPECT_TRUE(IsExistingFolder(dir.path()));
  EXPECT_FALSE(IsExistingFolder(dir.filePath("missing")));
  ASSERT_TRUE(WriteBytes(dir.filePath("file"), "x"));
  EXPECT_FALSE(IsExistingFolder(dir.filePath("file")));
}

TEST(SettingsLocation, IsTheDataFolderBesideTheProgramWhereThatCanBeWritten) {
  QTemporaryDir dir;
  const SettingsLocation location = ResolveSettingsLocation(dir.path(), "/user/config");
  EXPECT_EQ(location.dataFolder, dir.filePath("data"));
  EXPECT_EQ(location.configFile, dir.filePath("data/config.abc"));
  EXPECT_FALSE(location.perUser);
}

TEST(SettingsLocation, IsThePerUserFolderWhereTheProgramsFolderCannotBeWritten) {
  QTemporaryDir dir;
  // The third argument answers whether a folder can be written; this one says no for every folder
  // under dir, which plays the read-only program folder.
  auto readOnly = [&dir](const QString& folder) { return !folder.startsWith(dir.path()); };
  SettingsLocation location = ResolveSettingsLocation(dir.path(), "/user/config", readOnly);
  EXPECT_EQ(location.configFile, "/user/config/config.abc");
  EXPECT_TRUE(location.perUser);

  // An existing data folder that cannot be written sends the settings to the per-user folder too;
  // one that can be written is used even in a read-only program folder.
  ASSERT_TRUE(QDir(dir.path()).mkdir("data"));
  // With the data folder present but still unwritable, the settings still go to the per-user
  // folder.
  location = ResolveSettingsLocation(dir.path(), "/user/config", readOnly);
  EXPECT_TRUE(location.perUser);
  // Only the data folder itself can be written, yet it is enough for the settings to stay beside
  // the program.
  auto onlyDataWritable = [&dir](const QString& folder) { return folder == dir.filePath("data"); };
  location = ResolveSettingsLocation(dir.path(), "/user/config", onlyDataWritable);
  EXPECT_EQ(location.configFile, dir.filePath("data/config.abc"));
}

TEST(SettingsLocation, AReadOnlyProgramFolderOnDisk) {
  // Root ignores permission bits, so the folder would stay writable and the check below would
  // fail.
  if (geteuid() == 0) GTEST_SKIP() << "root can write every folder";
  QTemporaryDir dir;
  QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
  const SettingsLocation location = ResolveSettingsLocation(dir.path(), "/user/config");
  // Write permission is restored before the temporary folder is removed, so its clean-up is not
  // blocked.
  QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  EXPECT_TRUE(location.perUser);
}

TEST(Startup, AnInstalledProgramKeepsItsSettingsInThePerUserFolder) {
  QTemporaryDir program;
  QTemporaryDir home;
  const QString userFolder = home.filePath(".config/sumwick");
  auto readOnlyProgram = [&program](const QString& folder) { return !folder.startsWith(program.path()); };
  const SettingsLocation location =
      ResolveSettingsLocation(program.path(), userFolder, readOnlyProgram);
  {
    MainWindow window(location);
    // The home folder starts empty, so the window has to create the whole per-user path.
    EXPECT_TRUE(IsExistingFolder(userFolder)) << "made with its parents";
    EXPECT_FALSE(QFile::exists(program.filePath("data")));
    window.controls().minValue->setText("8");
    // Closing saves the file; the window is destroyed at the end of the block, before a second one
    // reads the file.
    window.close();
  }
  EXPECT_EQ(ReadBytes(userFolder + "/config.abc").size() > 0, true);
  MainWindow again(location);
  EXPECT_EQ(again.controls().minValue->text(), "8");
}

TEST(Startup, FirstStartMakesTheDataFolderAndClosingWritesTheFile) {
  Sandbox sandbox;
  ASSERT_FALSE(QFile::exists(sandbox.dir.filePath("data")));
  auto window = sandbox.Open();
  EXPECT_TRUE(IsExistingFolder(sandbox.dir.filePath("data")));
  // Opening creates only the folder; the file first appears when the window closes, holding the
  // initial values.
  EXPECT_FALSE(QFile::exists(sandbox.configFile())) << "the file is made by the first save";
  EXPECT_EQ(window->controls().minValue->text(), "5");
  window->close();
  EXPECT_EQ(ReadBytes(sandbox.configFile()), test::InitialValuesFileBytes());
}

TEST(Startup, ASavedConfigurationOpensWithItsStatesAndTheGradeRows) {
  Sandbox sandbox;
  {
    auto window = sandbox.Open();
    // Index 0 of this list shows "10", which the reopened window must show.
    window->controls().questionCount->setCurrentIndex(0);
    window->close();
  }
  auto window = sandbox.Open();
  EXPECT_EQ(window->controls().questionCount->currentText(), "10");
  EXPECT_EQ(window->controls().gradeOne->topLevelItemCount(), 10);
  EXPECT_EQ(window->controls().gradeTwo->topLevelItemCount(), 16);
  EXPECT_EQ(window->controls().gradeThree->topLevelItemCount(), 11);
  EXPECT_EQ(window->controls().gradeFour->topLevelItemCount(), 8);
  EXPECT_EQ(window->controls().gradeFive->topLevelItemCount(), 7);
  EXPECT_EQ(window->controls().gradeSix->topLevelItemCount(), 6);
}

TEST(Startup, AFileNamedDataGivesInitialValuesAndNothingIsSaved) {
  Sandbox sandbox;
  // A plain file named "data" blocks the data folder, so the settings can neither be loaded nor
  // saved.
  ASSERT_TRUE(WriteBytes(sandbox.dir.filePath("data"), "not a folder"));
  QList<Message> messages;
  auto window = std::make_unique<MainWindow>(
      sandbox.location(), nullptr,
      MessageSink([&messages](const Message& m) { messages.append(m); }));
  EXPECT_EQ(window->controls().maxValue->text(), "20");
  window->controls().maxValue->setText("99");
  window->close();
  // The closing steps run once even though the save fails.
  EXPECT_EQ(window->closingStepsRun(), 1);
  // The save that cannot be made is told, with the place.
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages.front().text.contains(QDir::toNativeSeparators(sandbox.configFile())));
  // The file is left as it was, and the Hidden flag makes sure no hidden file was created beside
  // it.
  EXPECT_EQ(ReadBytes(sandbox.dir.filePath("data")), QByteArray("not a folder"));
  EXPECT_EQ(QDir(sandbox.dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList{"data"});
}

TEST(Startup, TheClosingStepsRunOnce) {
  Sandbox sandbox;
  auto window = sandbox.Open();
  window->show();
  window->close();
  // Changes made after the first close must not be saved; a second close does not run the closing
  // steps again.
  window->controls().minValue->setText("77");
  window->close();
  EXPECT_EQ(window->closingStepsRun(), 1);
  EXPECT_EQ(ReadBytes(sandbox.configFile()), test::InitialValuesFileBytes());
}

// Esc and the close button save exactly the same file, with the focus on any kind of control.
using FocusField = QWidget* (*)(const MainWindowControls&);

// Changes a check box, a line edit and a combo box, then closes with Esc or close() with focus on
// the given control, and returns the saved file's bytes for comparison.
QByteArray CloseAfterChanges(bool withEsc, FocusField focusOn) {
  Sandbox sandbox;
  auto window = sandbox.Open();
  window->show();
  // Focus and key clicks only reach a window that is shown on screen.
  EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  window->controls().multiply->setChecked(true);
  window->controls().maxAnswer->setText("500");
  window->controls().questionsPerColumn->setCurrentIndex(0);
  QWidget* focus = focusOn(window->controls());
  // The name is copied now to label any failure after closing.
  const std::string focusName = focus->objectName().toStdString();
  // The gradeOne control is on the tab at index 2, so that tab is shown first; a hidden widget
  // cannot take focus.
  if (focus == window->controls().gradeOne) window->controls().tabs->setCurrentIndex(2);
  focus->setFocus();
  if (withEsc) {
    QTest::keyClick(focus, Qt::Key_Escape);
  } else {
    window->close();  // what the close button, the system menu and Alt+F4 do
  }
  EXPECT_FALSE(window->isVisible()) << focusName;
  EXPECT_EQ(window->closingStepsRun(), 1) << focusName;
  return ReadBytes(sandbox.configFile());
}

TEST(Startup, EscClosesAndSavesExactlyAsTheCloseButton) {
  const FocusField minValue = [](const MainWindowControls& c) -> QWidget* { return c.minValue; };
  const QByteArray byButton = CloseAfterChanges(false, minValue);
  // The baseline must be a non-empty saved file, so that equal bytes below mean equal saved
  // settings.
  ASSERT_FALSE(byButton.isEmpty());
  const FocusField focusOn[] = {
      minValue,
      [](const MainWindowControls& c) -> QWidget* { return c.operandCount; },
      [](const MainWindowControls& c) -> QWidget* { return c.add; },
      [](const MainWindowControls& c) -> QWidget* { return c.questionCount; },
      [](const MainWindowControls& c) -> QWidget* { return c.generate; },
      [](const MainWindowControls& c) -> QWidget* { return c.gradeOne; },
  };
  // Each run uses a new sandbox, so every Esc close must write the same bytes as the button close.
  for (const FocusField field : focusOn) EXPECT_EQ(CloseAfterChanges(true, field), byButton);
}

}  // namespace
}  // namespace sumwick
