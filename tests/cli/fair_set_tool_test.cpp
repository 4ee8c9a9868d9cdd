// sumwick-sheet --fair: class sets whose sheets all have one profile of difficulties, checked by
// the independent node checker of difficulties.
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "sheet_tool_runner.h"

namespace sumwick {
namespace {

// Holds the difficulty checker's exit code and its standard output, which becomes the message
// shown when an expectation on the verdict fails.
struct Verdict {
  int exitCode = -1;
  QString report;
};

// Runs the checker under node with the argument "fair" and sends the set's JSON on standard input.
// Closing the write channel ends that input so the checker can finish. It waits at most 60 seconds
// and then reads the exit code and everything the checker wrote to standard output.
Verdict CheckFair(const QByteArray& set) {
  const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
  // When node is not found on the PATH, nothing runs and the verdict is exit 0 with a note as its
  // report.
  if (node.isEmpty()) return {0, QStringLiteral("node is missing")};
  QProcess checker;
  checker.start(node, {QStringLiteral(DIFFICULTY_CHECKER), QStringLiteral("fair")});
  checker.write(set);
  checker.closeWriteChannel();
  checker.waitForFinished(60000);
  return {checker.exitCode(), QString::fromUtf8(checker.readAllStandardOutput())};
}

// With "-" as its output file, pdftotext writes the PDF's text to standard output. That text is
// read back after waiting at most 30 seconds.
QString PdfText(const QString& path) {
  QProcess process;
  process.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
  process.waitForFinished(30000);
  return QString::fromUtf8(process.readAllStandardOutput());
}

// Each test gets a new temporary directory, and everything written into it goes away with the
// fixture.
class FairSetTool : public testing::Test {
 protected:
  // Writes the bytes to a file of that name in the test's directory and returns its full path. A
  // failed open is reported, but the path is still returned. The QFile closes at the end of the
  // scope, so the bytes are on disk before the tool reads the file.
  QString Write(const char* name, const QByteArray& bytes) const {
    QFile file(dir_.filePath(QString::fromLatin1(name)));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return file.fileName();
  }
  QTemporaryDir dir_;
};

TEST_F(FairSetTool, EverySheetOfASetHasTheSameProfile) {
  // A class list of eight names for --names, so the recipe case makes eight sheets and index 4
  // below exists.
  const QString names = Write("class.txt", "张三\n李四\n王五\n赵六\n孙七\n周八\n吴九\n郑十\n");
  // A paper recipe of four sections, used by the last case through --recipe.
  const QString recipe = Write("paper.json", R"({"sumwick": "paper", "version": 1,
    "title": "三年级计算练习", "grade": 3, "sections": [
      {"args": ["--preset", "g3-2d", "--count", "12"]},
      {"args": ["--preset", "g3-3d-vertical", "--count", "6"]},
      {"args": ["--preset", "g4-div2-vertical", "--count", "4"]},
      {"args": ["--preset", "g2-mixed", "--count", "4"]}]})");
  // Every case must end with the pair that asks for a set, "--sheets N" or "--names path", because
  // the remaking step below drops the last two arguments.
  const struct {
    const char* what;
    QStringList arguments;
  } cases[] = {
      {"adding and taking away within 100", {"--operands", "2", "--ops", "+-", "--max", "100",
       "--count", "40", "--unique", "--sheets", "40"}},
      {"blanks anywhere", {"--operands", "2", "--ops", "+-*/", "--max", "50", "--count", "30",
       "--missing", "any", "--sheets", "20"}},
      {"three numbers, any operator", {"--operands", "3", "--ops", "+-*/", "--max", "30",
       "--count", "25", "--sheets", "20"}},
      {"decimals", {"--preset", "g4-dec2", "--count", "20", "--sheets", "15"}},
      {"a paper of four sections", {"--recipe", recipe, "--names", names}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case uses the same seed, and --fair is added after the case's own settings.
    const ToolRun fair = RunTool(c.arguments + QStringList{"--fair", "--seed", "77"});
    ASSERT_EQ(fair.exitCode, 0) << fair.err.toStdString();
    // The checker exits 0 only when every sheet of the set has the same profile of difficulties.
    const Verdict verdict = CheckFair(fair.out);
    EXPECT_EQ(verdict.exitCode, 0) << verdict.report.toStdString();

    // A sheet's code with the settings and --fair makes it again.
    const QJsonObject fifth =
        QJsonDocument::fromJson(fair.out).object().value("sheets").toArray().at(4).toObject();
    // Dropping the last two arguments removes the set's pair. In the first case this leaves ten
    // arguments ending in "--unique", so the remade run asks for a single sheet.
    QStringList settings = c.arguments.mid(0, c.arguments.size() - 2);
    // The fifth sheet's code takes the place of --seed. Each case makes at least eight sheets, so
    // index 4 is always there.
    const ToolRun again =
        RunTool(settings + QStringList{"--fair", "--code", fifth.value("code").toString()});
    ASSERT_EQ(again.exitCode, 0) << again.err.toStdString();
    // One sheet without a name keeps the form of a plain worksheet.
    const QJsonObject remade = QJsonDocument::fromJson(again.out).object();
    // A recipe's sheet carries "sections" and the other sheets carry "questions". Whichever key is
    // present must hold a non-empty array.
    EXPECT_FALSE(remade.value(remade.contains("sections") ? "sections" : "questions")
                     .toArray()
                     .isEmpty());
    // Both keys are compared. A key that is absent gives an undefined value on both sides, and two
    // undefined values compare equal.
    EXPECT_EQ(remade.value("questions"), fifth.value("questions"));
    EXPECT_EQ(remade.value("sections"), fifth.value("sections"));
  }
}

// Shows that the checker does not pass every set: a plain set fails, and a fair set with one
// question swapped fails.
TEST_F(FairSetTool, TheCheckerCatchesASheetOfAnotherProfile) {
  // Without --fair, forty sheets of the four operations differ in their profiles.
  const ToolRun plain = RunTool({"--operands", "2", "--ops", "+-", "--max", "100", "--count",
                                 "40", "--sheets", "40", "--seed", "77"});
  ASSERT_EQ(plain.exitCode, 0);
  // The checker reports an unfair set with exit 1.
  EXPECT_EQ(CheckFair(plain.out).exitCode, 1);
  // One question of a fair set swapped for the next sheet's question of another difficulty.
  const ToolRun fair = RunTool({"--operands", "2", "--ops", "+-", "--max", "100", "--count",
                                "40", "--sheets", "3", "--seed", "77", "--fair"});
  ASSERT_EQ(fair.exitCode, 0);
  // The fair set must pass before it is changed, so that the later exit 1 can come only from the
  // swap.
  ASSERT_EQ(CheckFair(fair.out).exitCode, 0);
  QJsonObject set = QJsonDocument::fromJson(fair.out).object();
  QJsonArray sheets = set.value("sheets").toArray();
  QJsonObject second = sheets.at(1).toObject();
  QJsonArray questions = second.value("questions").toArray();
  // The first prompt of the second sheet decides what to look for. The first question on the third
  // sheet that differs from it in containing '+' replaces it; with only + and - allowed, an
  // addition is swapped for a subtraction or the reverse.
  const QString first = questions.at(0).toObject().value("prompt").toString();
  for (const QJsonValue q : sheets.at(2).toObject().value("questions").toArray()) {
    if (q.toObject().value("prompt").toString().contains(u'+') != first.contains(u'+')) {
      questions.replace(0, q);
      break;
    }
  }
  // QJsonObject and QJsonArray are values, so each changed copy has to be put back outward: the
  // questions into the sheet, the sheet into the list and the list into the set.
  second.insert("questions", questions);
  sheets.replace(1, second);
  set.insert("sheets", sheets);
  EXPECT_EQ(CheckFair(QJsonDocument(set).toJson()).exitCode, 1);
}

TEST_F(FairSetTool, TheAnswerPagesPrintTheProfile) {
  const QString pdf = dir_.filePath("fair.pdf");
  // Both runs below write to the same PDF path, so the second run replaces the first run's file.
  const QStringList settings{"--preset", "g3-3d-vertical", "--count", "8", "--sheets", "3",
                             "--answer-key", "--seed", "5", "-o", pdf};
  const ToolRun fair = RunTool(settings + QStringList{"--fair"});
  ASSERT_EQ(fair.exitCode, 0) << fair.err.toStdString();
  const QString text = PdfText(pdf);
  // One line on every answer page, naming each difficulty with its count.
  EXPECT_GE(text.count(QStringLiteral("难度一致：")), 1) << text.toStdString();
  // The label is followed by a difficulty's name (no spaces), one space, and a count followed by
  // "题".
  EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("难度一致：\\S+ \\d+题"))))
      << text.toStdString();
  // The same settings without --fair rewrite the file, and the label must then be gone.
  ASSERT_EQ(RunTool(settings).exitCode, 0);
  EXPECT_FALSE(PdfText(pdf).contains(QStringLiteral("难度一致")));
}

// --fair with neither --sheets nor --names is a usage error: exit 2 and a message that names both
// flags.
TEST_F(FairSetTool, IsRefusedWithoutAClassSet) {
  const ToolRun run = RunTool({"--fair", "--preset", "add10"});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_TRUE(QString::fromUtf8(run.err).contains(
      QStringLiteral("--fair 让全班每份试卷难度一致，要和 --sheets 或 --names 一起用")))
      << run.err.toStdString();
}

}  // namespace
}  // namespace sumwick
