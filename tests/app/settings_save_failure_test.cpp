// A save of the settings that fails (a folder or file that cannot be written, a full disk) is told
// to the user, where and why, and leaves the old file as it was, with no temporary file beside it.

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <csignal>
#include <functional>
#include <memory>

#include "fake_printers.h"
#include "gbk.h"
#include "immutable_path.h"
#include "platform/ini_file.h"
#include "print_setup_window.h"
#include "settings/settings_store.h"
#include "test_support.h"

namespace sumwick {
namespace {

using test::FakePrinters;
using test::Immutable;
using test::ReadBytes;
using test::Sandbox;
using test::WriteBytes;

// Limits the size of files this process writes, as a full disk would stop a write part-way.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    previous_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved_;
    small.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &small);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previous_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  void (*previous_)(int) = SIG_DFL;
};

// What stands in a folder: names and the bytes of each file.
QString FolderContents(const QString& folder) {
  QString contents;
  const QDir dir(folder);
  for (const QString& name :
       dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name)) {
    contents += name + QLatin1Char(':') + QString::number(qHash(ReadBytes(dir.filePath(name)))) +
                QLatin1Char('\n');
  }
  return contents;
}

struct SaveFailureCase {
  const char* name;
  // Makes the next save fail, once the window has read the file; the guard undoes it. A null
  // guard: this machine cannot make that failure.
  std::function<std::shared_ptr<void>(const Sandbox&)> breakSaving;
  bool dataFolderIsAFile = false;
};
void PrintTo(const SaveFailureCase& c, std::ostream* os) { *os << c.name; }

const SaveFailureCase kSaveFailures[] = {
    // (The folder decides where the settings live only at the opening: an installed program
    // whose data folder cannot be written keeps its settings per user.)
    {"FolderCannotBeWritten",
     [](const Sandbox& s) -> std::shared_ptr<void> {
       auto guard = std::make_shared<Immutable>(s.location().dataFolder);
       return guard->ok() ? guard : nullptr;
     }},
    // The temporary file is written, but cannot be renamed over the old one.
    {"FileCannotBeReplaced",
     [](const Sandbox& s) -> std::shared_ptr<void> {
       auto guard = std::make_shared<Immutable>(s.configFile());
       return guard->ok() ? guard : nullptr;
     }},
    {"DiskFull",
     [](const Sandbox&) -> std::shared_ptr<void> { return std::make_shared<FileSizeLimit>(64); }},
    // A file named "data" where the data folder should be.
    {"FolderIsAFile", [](const Sandbox&) { return std::make_shared<int>(0); }, true},
};

class SettingsSaveFailureTest : public testing::TestWithParam<SaveFailureCase> {
 protected:
  void SetUp() override {
    if (GetParam().dataFolderIsAFile) {
      ASSERT_TRUE(WriteBytes(sandbox_.location().dataFolder, "not a folder"));
    } else {
      ASSERT_TRUE(
          sandbox_.WriteConfig(EncodeGbk(QStringLiteral("[编辑框]\r\n编辑框_最大值=77\r\n"))));
    }
  }

  // Breaks the saving; false (the test is skipped) when this machine cannot.
  bool BreakSaving() {
    guard_ = GetParam().breakSaving(sandbox_);
    return guard_ != nullptr;
  }
  void ExpectToldWhereAndWhy() const {
    ASSERT_EQ(messages_.size(), 1);
    const Message& told = messages_.front();
    EXPECT_EQ(told.kind, MessageKind::Error);
    const QString where = QDir::toNativeSeparators(sandbox_.configFile());
    EXPECT_TRUE(
        told.text.contains(QStringLiteral("设置没有保存到“") + where + QStringLiteral("”：")))
        << told.text.toStdString();
    // The reason follows the place, in the user's words.
    const QString why = told.text.mid(told.text.indexOf(QStringLiteral("”：")) + 2);
    EXPECT_GT(why.indexOf(QStringLiteral("。")), 2) << told.text.toStdString();
    EXPECT_TRUE(told.text.contains(QStringLiteral("原来的设置文件没有改动")));
  }

  Sandbox sandbox_;
  QList<Message> messages_;
  MessageSink sink_{[this](const Message& m) { messages_.append(m); }};
  std::shared_ptr<void> guard_;
};

TEST_P(SettingsSaveFailureTest, TheMainWindowSaysWhereAndWhyAndTheOldFileStays) {
  MainWindow window(sandbox_.location(), nullptr, sink_);
  EXPECT_TRUE(window.settingsProblem().isEmpty());
  window.controls().maxValue->setText("88");
  const QString before =
      FolderContents(sandbox_.dir.path()) + FolderContents(sandbox_.location().dataFolder);
  if (!BreakSaving()) GTEST_SKIP() << "this file system cannot make that failure";
  window.close();
  guard_.reset();
  ExpectToldWhereAndWhy();
  EXPECT_EQ(FolderContents(sandbox_.dir.path()) + FolderContents(sandbox_.location().dataFolder),
            before);
}

TEST_P(SettingsSaveFailureTest, ThePrintSetupWindowSaysWhereAndWhyAndTheOldFileStays) {
  FakePrinters printers;
  const QString before =
      FolderContents(sandbox_.dir.path()) + FolderContents(sandbox_.location().dataFolder);
  {
    PrintSetupWindow window(Worksheet{}, sandbox_.location(), printers, nullptr, {}, sink_);
    messages_.clear();  // what the opening said of the empty worksheet
    window.controls().marginTop->setText("70");
    if (!BreakSaving()) GTEST_SKIP() << "this file system cannot make that failure";
    window.done(0);
    guard_.reset();
  }
  ExpectToldWhereAndWhy();
  EXPECT_EQ(FolderContents(sandbox_.dir.path()) + FolderContents(sandbox_.location().dataFolder),
            before);
}

INSTANTIATE_TEST_SUITE_P(Causes, SettingsSaveFailureTest, testing::ValuesIn(kSaveFailures),
                         [](const auto& info) { return std::string(info.param.name); });

// A file replaced by a folder while the window was open cannot be read again for the save.
TEST(SettingsSaveFailure, AFileThatBecameAFolderIsToldAndLeftAlone) {
  Sandbox sandbox;
  ASSERT_TRUE(sandbox.WriteConfig(EncodeGbk(QStringLiteral("[编辑框]\r\n编辑框_最大值=77\r\n"))));
  QList<Message> messages;
  MainWindow window(sandbox.location(), nullptr,
                    MessageSink([&messages](const Message& m) { messages.append(m); }));
  ASSERT_TRUE(QFile::remove(sandbox.configFile()));
  ASSERT_TRUE(QDir().mkdir(sandbox.configFile()));
  window.close();
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages.front().text.contains(QDir::toNativeSeparators(sandbox.configFile())));
  EXPECT_TRUE(messages.front().text.contains(QStringLiteral("无法读取")));
  EXPECT_TRUE(QFileInfo(sandbox.configFile()).isDir());
}

// A save that works says nothing.
TEST(SettingsSaveFailure, ASaveThatWorksSaysNothing) {
  Sandbox sandbox;
  QList<Message> messages;
  MainWindow window(sandbox.location(), nullptr,
                    MessageSink([&messages](const Message& m) { messages.append(m); }));
  window.close();
  EXPECT_TRUE(messages.isEmpty());
  EXPECT_EQ(ReadBytes(sandbox.configFile()), test::InitialValuesFileBytes());
}

}  // namespace
}  // namespace sumwick
