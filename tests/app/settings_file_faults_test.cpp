// A settings file that exists but cannot be read is told about and never saved over; what killed
// saves leave beside the file is removed at the start.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QStringDecoder>
#include <functional>

#include "fake_printers.h"
#include "gbk.h"
#include "immutable_path.h"
#include "platform/ini_file.h"
#include "print_setup_window.h"
#include "settings/settings_store.h"
#include "test_support.h"
#include "worksheet_layout.h"

namespace sumwick {
namespace {

using test::FakePrinters;
using test::ReadBytes;
using test::Sandbox;
using test::WriteBytes;

// Entries the windows would take, followed by empty lines up to one byte past the limit.
QByteArray OversizedFile() {
  QByteArray bytes = EncodeGbk(QStringLiteral(
      "[编辑框]\r\n编辑框_最大值=99\r\n编辑框_页边距上=7\r\n[其他程序]\r\n保留=这一行\r\n"));
  bytes.append(IniFile::kMaxFileBytes + 1 - bytes.size(), '\n');
  return bytes;
}

struct UnreadableCase {
  const char* name;
  std::function<bool(const QString& path)> make;
};
void PrintTo(const UnreadableCase& c, std::ostream* os) { *os << c.name; }

const UnreadableCase kUnreadableFiles[] = {
    {"Oversized", [](const QString& path) { return WriteBytes(path, OversizedFile()); }},
    // A read that fails with an I/O error: the memory file of a process, at offset 0.
    {"ReadError",
     [](const QString& path) { return QFile::link(QStringLiteral("/proc/self/mem"), path); }},
    {"Folder", [](const QString& path) { return QDir().mkdir(path); }},
    // Opening a pipe for reading would wait for a writer: the start-up must not.
    {"Pipe",
     [](const QString& path) { return mkfifo(QFile::encodeName(path).constData(), 0600) == 0; }},
};

// What stands at path, to see that nothing replaced it.
QString Describe(const QString& path) {
  const QFileInfo info(path);
  if (info.isSymLink()) return QStringLiteral("link to ") + info.symLinkTarget();
  if (info.isDir()) return QStringLiteral("folder");
  if (!info.isFile()) return QStringLiteral("special file");
  return QStringLiteral("file of %1 bytes, hash %2").arg(info.size()).arg(qHash(ReadBytes(path)));
}

class UnreadableSettingsTest : public testing::TestWithParam<UnreadableCase> {
 protected:
  void SetUp() override {
    EnsureDataFolder(sandbox_.location());
    ASSERT_TRUE(GetParam().make(sandbox_.configFile()));
    before_ = Describe(sandbox_.configFile());
  }

  Sandbox sandbox_;
  QString before_;
};

TEST_P(UnreadableSettingsTest, TheReaderSaysWhyAndGivesAnEmptyDocument) {
  QString problem;
  const IniFile ini = IniFile::Load(sandbox_.configFile(), &problem);
  EXPECT_FALSE(problem.isEmpty());
  EXPECT_TRUE(ini.ToBytes().isEmpty());
}

// Such a file was once replaced by the window's defaults at the first save: every other entry
// and every line the program does not own was lost.
TEST_P(UnreadableSettingsTest, TheMainWindowStartsFromItsInitialValuesAndNeverSavesOverIt) {
  auto window = sandbox_.Open();
  EXPECT_FALSE(window->settingsProblem().isEmpty());
  EXPECT_EQ(window->controls().maxValue->text(), "20");
  window->controls().maxValue->setText("55");
  window->close();
  EXPECT_EQ(Describe(sandbox_.configFile()), before_);
  EXPECT_FALSE(SaveWindowStates(window.get(), SettingsOrder(window->controls()), sandbox_.configFile()));
  EXPECT_FALSE(SaveCheckBoxes(window.get(), SettingsOrder(window->controls()), sandbox_.configFile(), {}));
  EXPECT_EQ(Describe(sandbox_.configFile()), before_);
}

TEST_P(UnreadableSettingsTest, ThePrintSetupWindowNeverSavesOverIt) {
  FakePrinters printers;
  {
    PrintSetupWindow window(Worksheet{}, sandbox_.location(), printers, nullptr, {},
                            MessageSink([](const Message&) {}));
    EXPECT_EQ(window.controls().marginTop->text(), "50");
    window.controls().hideAnswers->setChecked(true);
    window.done(0);
  }
  EXPECT_EQ(Describe(sandbox_.configFile()), before_);
}

INSTANTIATE_TEST_SUITE_P(Files, UnreadableSettingsTest, testing::ValuesIn(kUnreadableFiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UnreadableSettings, TheMessageNamesTheFileAndWhyAndThatNothingIsSaved) {
  const QString text = UnreadableSettingsMessage(QStringLiteral("/x/data/config.abc"),
                                                 QStringLiteral("Input/output error"));
  EXPECT_TRUE(text.contains(QStringLiteral("/x/data/config.abc")));
  EXPECT_TRUE(text.contains(QStringLiteral("Input/output error")));
  EXPECT_TRUE(text.contains(QStringLiteral("不会保存")));
}

TEST(UnreadableSettings, AFileAtTheLimitIsStillRead) {
  Sandbox sandbox;
  EnsureDataFolder(sandbox.location());
  QByteArray bytes = OversizedFile();
  bytes.chop(1);
  ASSERT_TRUE(WriteBytes(sandbox.configFile(), bytes));
  auto window = sandbox.Open();
  EXPECT_TRUE(window->settingsProblem().isEmpty());
  EXPECT_EQ(window->controls().maxValue->text(), "99");
}

// A file that an editor saved in another encoding was once read as empty and then half rewritten:
// its own lines stayed, unreadable, with the program's GBK sections added after them.
QByteArray OlderFileText() {
  return ReadBytes(QStringLiteral(SUMWICK_APP_FIXTURES "/config-before-question-options.abc"));
}
QString OlderFileAsText() { return QStringDecoder("GBK").decode(OlderFileText()); }

struct MisencodedCase {
  const char* name;
  std::function<QByteArray()> bytes;
};
void PrintTo(const MisencodedCase& c, std::ostream* os) { *os << c.name; }

QByteArray Utf16(const QString& text) {
  return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

const MisencodedCase kMisencodedFiles[] = {
    {"Utf8", [] { return OlderFileAsText().toUtf8(); }},
    {"Utf8WithMark", [] { return "\xEF\xBB\xBF" + OlderFileAsText().toUtf8(); }},
    {"Utf16WithMark", [] { return "\xFF\xFE" + Utf16(OlderFileAsText()); }},
    {"Utf16WithoutMark", [] { return Utf16(OlderFileAsText()); }},
};

class MisencodedSettingsTest : public testing::TestWithParam<MisencodedCase> {};

TEST_P(MisencodedSettingsTest, IsMovedAsideAndToldAndTheWindowStartsAfresh) {
  Sandbox sandbox;
  const QByteArray bytes = GetParam().bytes();
  ASSERT_TRUE(sandbox.WriteConfig(bytes));
  QList<Message> messages;
  MainWindow window(sandbox.location(), nullptr,
                    MessageSink([&messages](const Message& m) { messages.append(m); }));
  EXPECT_TRUE(window.settingsProblem().isEmpty());
  EXPECT_EQ(window.controls().maxValue->text(), "20");

  const QDir data(sandbox.location().dataFolder);
  const QStringList aside =
      data.entryList({QStringLiteral("config.abc.unreadable-*")}, QDir::Files);
  ASSERT_EQ(aside.size(), 1);
  EXPECT_EQ(ReadBytes(data.filePath(aside.front())), bytes);
  EXPECT_FALSE(QFile::exists(sandbox.configFile()));

  window.TellOpeningProblems();
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages.front().text.contains(QDir::toNativeSeparators(sandbox.configFile())));
  EXPECT_TRUE(
      messages.front().text.contains(QDir::toNativeSeparators(data.filePath(aside.front()))));
  EXPECT_TRUE(messages.front().text.contains(QStringLiteral("初始设置")));

  window.close();
  EXPECT_EQ(ReadBytes(sandbox.configFile()), test::InitialValuesFileBytes());
}

INSTANTIATE_TEST_SUITE_P(Encodings, MisencodedSettingsTest, testing::ValuesIn(kMisencodedFiles),
                         [](const auto& info) { return std::string(info.param.name); });

// Where the file cannot be moved aside it is not read, and never saved over.
TEST(MisencodedSettings, AFileThatCannotBeMovedIsToldAsUnreadableAndKept) {
  Sandbox sandbox;
  const QByteArray bytes = OlderFileAsText().toUtf8();
  ASSERT_TRUE(sandbox.WriteConfig(bytes));
  const test::Immutable fixed(sandbox.configFile());
  if (!fixed.ok()) GTEST_SKIP() << "this file system cannot make a file immutable";
  auto window = sandbox.Open();
  EXPECT_TRUE(window->settingsProblem().contains(QStringLiteral("UTF-8")));
  EXPECT_EQ(window->controls().maxValue->text(), "20");
  window->close();
  EXPECT_EQ(ReadBytes(sandbox.configFile()), bytes);
  EXPECT_EQ(QDir(sandbox.location().dataFolder).entryList({"config.abc*"}, QDir::Files),
            QStringList{"config.abc"});
}

// Files that the program wrote, older ones included, and plain ASCII files read as they are.
TEST(MisencodedSettings, FilesInTheProgramsEncodingStayWhereTheyAre) {
  const QByteArray files[] = {
      OlderFileText(),
      ReadBytes(QStringLiteral(SUMWICK_APP_FIXTURES "/config-before-class-set.abc")),
      test::InitialValuesFileBytes(),
      "[Other]\r\nkey=value\r\n",
  };
  for (const QByteArray& bytes : files) {
    Sandbox sandbox;
    ASSERT_FALSE(bytes.isEmpty());
    ASSERT_TRUE(sandbox.WriteConfig(bytes));
    QList<Message> messages;
    MainWindow window(sandbox.location(), nullptr,
                      MessageSink([&messages](const Message& m) { messages.append(m); }));
    window.TellOpeningProblems();
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(QDir(sandbox.location().dataFolder).entryList({"config.abc*"}, QDir::Files),
              QStringList{"config.abc"});
    EXPECT_EQ(ReadBytes(sandbox.configFile()), bytes);
  }
}

struct RestoredOptionCase {
  const char* name;
  const char* line;      // the entry in the settings file
  const char* control;   // the control it restores
  const char* expected;  // the control's selected text or edit text after the opening
  int items;             // the combo box's item count after the opening (0: an edit box)
};
void PrintTo(const RestoredOptionCase& c, std::ostream* os) { *os << c.name; }

class RestoredPrintOptionTest : public testing::TestWithParam<RestoredOptionCase> {};

// Such values were once taken as they were: a font size of 2^31 - 1 overflowed the text measuring
// and left the question columns blank; a row that tall made the sheet useless.
TEST_P(RestoredPrintOptionTest, ValuesOutOfTheirRangeLeaveTheInitialValue) {
  const RestoredOptionCase& c = GetParam();
  Sandbox sandbox;
  const char* section =
      QByteArray(c.control).startsWith("编辑框") ? "[编辑框]\r\n" : "[组合框]\r\n";
  ASSERT_TRUE(
      sandbox.WriteConfig(EncodeGbk(QString::fromUtf8(section) + QString::fromUtf8(c.line))));
  FakePrinters printers;
  QuestionList questions;
  for (int k = 0; k < 12; ++k) questions.Append({"1+2", "1+2=", "3", "1+2=3"});
  PrintSetupWindow window(Worksheet{questions, 10, WorksheetKind::Arithmetic}, sandbox.location(),
                          printers, nullptr, {}, MessageSink([](const Message&) {}));
  const QString name = QString::fromUtf8(c.control);
  if (c.items == 0) {
    EXPECT_EQ(window.findChild<QLineEdit*>(name)->text(), QString::fromUtf8(c.expected));
  } else {
    const auto* combo = window.findChild<QComboBox*>(name);
    EXPECT_EQ(combo->currentText(), QString::fromUtf8(c.expected));
    EXPECT_EQ(combo->count(), c.items);
  }
  const WorksheetStyle style = window.ReadStyle();
  EXPECT_TRUE(kFontSizeRange.Contains(style.fontSize));
  EXPECT_TRUE(kRowHeightRange.Contains(style.rowHeight));
}

INSTANTIATE_TEST_SUITE_P(
    Entries, RestoredPrintOptionTest,
    testing::Values(
        RestoredOptionCase{"HugeFontSize", "组合框_自定义字号=2147483647<|>0<||>0<|>2147483647",
                           "组合框_自定义字号", "10", 8},
        // The list lacks the program's items: they come back, without the huge one, and the
        // selection, one of them, stays.
        RestoredOptionCase{"HugeFontSizeAmongTheItems",
                           "组合框_自定义字号=12<|>0<||>2147483647<|>0<||>0<|>12",
                           "组合框_自定义字号", "12", 8},
        RestoredOptionCase{"NoFontSizeSelected", "组合框_自定义字号=12<|>0<||>-1<|>",
                           "组合框_自定义字号", "10", 8},
        RestoredOptionCase{
            "FontSizeAtTheTop",
            "组合框_自定义字号=10<|>0<||>12<|>0<||>14<|>0<||>16<|>0<||>18<|>0<||>20<|>0<||>"
            "22<|>0<||>24<|>0<||>72<|>0<||>8<|>72",
            "组合框_自定义字号", "72", 9},
        // A damaged list lacking items of the program's gets them back (the scale once stuck at
        // 20 to 140), keeping its selection where that is one of them.
        RestoredOptionCase{
            "ShortenedScale",
            "组合框_设置缩放=20<|>0<||>30<|>0<||>40<|>0<||>50<|>0<||>60<|>0<||>70<|>0<||>"
            "80<|>0<||>90<|>0<||>100<|>0<||>110<|>0<||>120<|>0<||>130<|>0<||>140<|>0<||>5<|>70",
            "组合框_设置缩放", "70", 18},
        RestoredOptionCase{"ShortenedFontSizeWithAnotherSelection",
                           "组合框_自定义字号=12<|>0<||>72<|>0<||>1<|>72", "组合框_自定义字号",
                           "10", 8},
        RestoredOptionCase{"HugeRowHeight", "组合框_设置行高=2147483647<|>0<||>0<|>2147483647",
                           "组合框_设置行高", "20", 13},
        RestoredOptionCase{"RowHeightTooSmall", "组合框_设置行高=4<|>0<||>0<|>4", "组合框_设置行高",
                           "20", 13},
        RestoredOptionCase{"ScaleTooLarge", "组合框_设置缩放=401<|>0<||>0<|>401", "组合框_设置缩放",
                           "100", 18},
        RestoredOptionCase{"MarginTooLarge", "编辑框_页边距上=301", "编辑框_页边距上", "50", 0},
        RestoredOptionCase{"NegativeMargin", "编辑框_页边距左=-1", "编辑框_页边距左", "50", 0},
        RestoredOptionCase{"MarginPast32Bits", "编辑框_页边距下=99999999999", "编辑框_页边距下",
                           "50", 0},
        RestoredOptionCase{"MarginAtTheTop", "编辑框_页边距右=300", "编辑框_页边距右", "300", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Three in 650 saves killed with SIGKILL once left "config.abc.XXXXXX" files for good.
TEST(StaleTemporaryFiles, TheStartRemovesWhatKilledSavesLeftAndNothingElse) {
  Sandbox sandbox;
  EnsureDataFolder(sandbox.location());
  const QDir data(sandbox.location().dataFolder);
  const QStringList leftovers{"config.abc.aB3xYz", "config.abc.000000"};
  const QStringList others{"config.abc", "config.abc.bak", "config.abc.aB3xYz7",
                           "config.abc.a-3xYz", "notes.abc.aB3xYz"};
  for (const QString& name : leftovers + others) {
    ASSERT_TRUE(WriteBytes(data.filePath(name), "x"));
  }
  auto window = sandbox.Open();
  QStringList expected = others + QStringList{"sumwick.db"};  // and the history the start opens
  expected.sort();
  EXPECT_EQ(data.entryList(QDir::Files | QDir::Hidden, QDir::Name), expected);
}

}  // namespace
}  // namespace sumwick
