// Writing the output: a failure never passes for success, never costs the old file, and says why.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include "sheet_tool_runner.h"

namespace sumwick {
namespace {

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs the tool with its files limited to `maxFileBytes` (as `ulimit -f` does): a disk that fills
// up after that many bytes.
ToolRun RunToolWithFileSizeLimit(const QStringList& arguments, rlim_t maxFileBytes) {
  QProcess process;
  process.setChildProcessModifier([maxFileBytes] {
    const rlimit limit{maxFileBytes, maxFileBytes};
    setrlimit(RLIMIT_FSIZE, &limit);
  });
  process.start(QStringLiteral(SHEET_TOOL), arguments);
  process.waitForFinished(60000);
  EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
  return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

class SheetOutputTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    QFile old(target_);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write(kOldSheet);
  }

  // Nothing but the target itself is left in the folder (no temporary file).
  void ExpectOnlyTheTargetInTheFolder() const {
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("sheet")});
  }

  static constexpr char kOldSheet[] = "the sheet of yesterday\n";
  QTemporaryDir dir_;
  QString target_ = dir_.filePath(QStringLiteral("sheet"));
};

struct FormatCase {
  const char* name;
  QStringList arguments;
};
void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }

class DiskFullTest : public SheetOutputTest, public testing::WithParamInterface<FormatCase> {};

// A buffered save once wrote the first 16 KiB at its commit, missed the failure, renamed the cut
// file into place and exited with 0.
TEST_P(DiskFullTest, KeepsTheOldFileAndSaysTheDiskIsFull) {
  const ToolRun run =
      RunToolWithFileSizeLimit(GetParam().arguments + QStringList{"-o", target_}, 1000);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(QString::fromUtf8(run.err).contains(QStringLiteral("无法写入 ") + target_)) << run.err.toStdString();
  EXPECT_TRUE(QString::fromUtf8(run.err).contains(QStringLiteral("文件超过了允许的最大大小"))) << run.err.toStdString();
  EXPECT_EQ(ReadAll(target_), kOldSheet);
  ExpectOnlyTheTargetInTheFolder();
}

TEST_P(DiskFullTest, FailsOnAFullDevice) {
  const ToolRun run = RunTool(GetParam().arguments + QStringList{"-o", "/dev/full"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(QString::fromUtf8(run.err).contains(QStringLiteral("设备上没有剩余空间"))) << run.err.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Formats, DiskFullTest,
                         testing::Values(FormatCase{"Text", {"--format", "text"}},
                                         FormatCase{"Json", {"--format", "json"}},
                                         FormatCase{"Pdf", {"--count", "10", "--format", "pdf"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SheetOutputTest, ReplacesTheOldFileWhenTheWriteSucceeds) {
  const ToolRun run =
      RunToolWithFileSizeLimit({"--count", "5", "--format", "text", "-o", target_}, 1000);
  EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_EQ(ReadAll(target_).count('\n'), 5);
  ExpectOnlyTheTargetInTheFolder();
}

TEST_F(SheetOutputTest, SaysWhenNoTemporaryFileCanBeMadeBesideTheTarget) {
  const ToolRun run = RunTool({"--format", "text", "-o", "/proc/version"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(QString::fromUtf8(run.err).contains(QStringLiteral("无法在 /proc 中建立临时文件")))
      << run.err.toStdString();
}

TEST_F(SheetOutputTest, SaysWhenTheReaderOfAPipeHasGone) {
  const QString fifo = dir_.filePath(QStringLiteral("pipe"));
  ASSERT_EQ(QProcess::execute(QStringLiteral("mkfifo"), {fifo}), 0);
  QProcess reader;  // reads one byte, then closes the pipe
  reader.start(QStringLiteral("head"), {"-c", "1", fifo});
  ASSERT_TRUE(reader.waitForStarted());
  // Far more than a pipe holds, so the writer meets the closed end.
  const ToolRun run = RunTool({"--count", "10000", "--format", "json", "-o", fifo});
  reader.waitForFinished(10000);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(QString::fromUtf8(run.err).contains(QStringLiteral("读取的一方已关闭管道"))) << run.err.toStdString();
}

// A file or a pipe whose close fails (a network file system reports a lost write only then): the
// run once ended with status 0. A replaced file keeps its old content.
TEST_F(SheetOutputTest, FailsWhenClosingTheOutputFails) {
  const QString fifo = dir_.filePath(QStringLiteral("pipe"));
  ASSERT_EQ(QProcess::execute(QStringLiteral("mkfifo"), {fifo}), 0);
  QProcess reader;
  reader.start(QStringLiteral("cat"), {fifo});
  ASSERT_TRUE(reader.waitForStarted());
  // The new file is written unnamed (O_TMPFILE) or under a temporary name in the folder: the
  // folder is what its path starts with.
  const std::pair<QString, QString> cases[] = {{target_, dir_.path() + u'/'}, {fifo, fifo}};
  for (const auto& [path, failing] : cases) {
    SCOPED_TRACE(path.toStdString());
    QProcessEnvironment env;
    env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(FAILING_CLOSE));
    env.insert(QStringLiteral("FAILING_CLOSE_PREFIX"), failing);
    // A sanitizer build wants its runtime first; the preloaded close() is no harm to it.
    env.insert(QStringLiteral("ASAN_OPTIONS"),
               qEnvironmentVariable("ASAN_OPTIONS") + QStringLiteral(":verify_asan_link_order=0"));
    const ToolRun run = RunTool({"--count", "3", "--format", "text", "-o", path}, env);
    EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
    EXPECT_TRUE(QString::fromUtf8(run.err).contains(QStringLiteral("无法写入 ") + path +
                                                    QStringLiteral("：设备输入输出错误")))
        << run.err.toStdString();
  }
  reader.waitForFinished(10000);
  EXPECT_EQ(ReadAll(target_), kOldSheet);
  ExpectOnlyTheTargetInTheFolder();
}

// Standard output on a full disk. (Its close cannot be made to fail from outside: the C library
// closes it through an internal call that a preloaded close() does not replace.)
TEST_F(SheetOutputTest, FailsWhenStandardOutputIsFull) {
  QProcess process;
  process.setStandardOutputFile(QStringLiteral("/dev/full"));
  process.start(QStringLiteral(SHEET_TOOL), {"--count", "3", "--format", "text"});
  ASSERT_TRUE(process.waitForFinished(60000));
  EXPECT_EQ(process.exitCode(), 1);
  EXPECT_EQ(QString::fromUtf8(process.readAllStandardError()),
            QStringLiteral("sumwick-sheet: 无法写入标准输出：设备上没有剩余空间\n"));
}

// Such a name was once written as another one (with U+FFFD in it) and reported as success.
TEST_F(SheetOutputTest, RefusesAFileNameThatIsNotUtf8) {
  QProcess shell;
  shell.setWorkingDirectory(dir_.path());
  shell.start(QStringLiteral("sh"),
              {"-c", "exec \"$0\" --count 3 --format text -o \"$(printf 'bad\\377name')\"",
               QStringLiteral(SHEET_TOOL)});
  ASSERT_TRUE(shell.waitForFinished(60000));
  EXPECT_EQ(shell.exitCode(), 2);
  EXPECT_TRUE(QString::fromUtf8(shell.readAllStandardError()).contains(QStringLiteral("不是 UTF-8 文字")));
  ExpectOnlyTheTargetInTheFolder();
}

}  // namespace
}  // namespace sumwick
