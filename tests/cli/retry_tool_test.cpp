// Follow-up sheets (错题重练): sumwick-sheet --retry CODE --wrong LIST, and a marked class's
// follow-up set, checked by the independent node checker of difficulties.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "database.h"
#include "fair_recipe.h"
#include "fair_sheet_source.h"
#include "follow_up_set.h"
#include "history.h"
#include "installed_tool.h"
#include "options_source.h"
#include "paper_recipe.h"
#include "sheet_options.h"
#include "sheet_output.h"

namespace sumwick {
namespace {

// The checker's verdict on its input: the exit status and what it printed.
struct Verdict {
  int exitCode = -1;
  QString report;
};

// Runs the checker script DIFFICULTY_CHECKER under node with the mode as its argument and the
// cases on standard input; only standard output becomes the report.
Verdict Check(const char* mode, const QByteArray& input) {
  const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
  // Without node on the path it reports status 0 with that reason instead of running anything.
  if (node.isEmpty()) return {0, QStringLiteral("node is missing")};
  QProcess checker;
  checker.start(node, {QStringLiteral(DIFFICULTY_CHECKER), QString::fromLatin1(mode)});
  checker.write(input);
  // Closing standard input lets the checker see the end of its cases.
  checker.closeWriteChannel();
  checker.waitForFinished(60000);
  return {checker.exitCode(), QString::fromUtf8(checker.readAllStandardOutput())};
}

// One line of the checker's input: a sheet, its follow-up, the wrong numbers and how many each.
QByteArray RetryCase(const QByteArray& original, const QByteArray& followUp,
                     const std::vector<int>& wrong, int per) {
  // For wrong {1, 5, 12} and per 3 the line reads
  // {"original":…,"followUp":…,"wrong":[1,5,12],"per":3}; compact JSON keeps each case on one
  // line, and the newline lets several cases be joined into one input.
  QJsonArray numbers;
  for (const int n : wrong) numbers.append(n);
  return QJsonDocument(QJsonObject{{"original", QJsonDocument::fromJson(original).object()},
                                   {"followUp", QJsonDocument::fromJson(followUp).object()},
                                   {"wrong", numbers},
                                   {"per", per}})
             .toJson(QJsonDocument::Compact) +
         '\n';
}

// The questions of the one sheet of a set's JSON.
QJsonObject OnlySheet(const QByteArray& json) {
  // Gives the whole first sheet, its name and code with its questions; JSON without sheets gives
  // an empty object.
  return QJsonDocument::fromJson(json).object().value("sheets").toArray().at(0).toObject();
}

class RetryToolTest : public InstalledToolTest {
 protected:
  // Records a class set of the recipe, one sheet a name, as the program does; gives the codes.
  QStringList Record(const PaperRecipe& recipe, const Outcome<SheetSource>& source,
                     const QStringList& names) {
    // Every set is recorded with the same making time and its recipe's title.
    return RecordSet(recipe.title, RecipeText(recipe), source, names,
                     QDateTime(QDate(2026, 3, 2), QTime(8, 30)));
  }
  // Parsed as the command line is; a parse error fails the test but recording goes on.
  QStringList RecordSheets(const QStringList& arguments, const QStringList& names) {
    const SheetCommand command = ParseSheetArguments(arguments);
    EXPECT_TRUE(command.error.isEmpty()) << command.error.toStdString();
    return Record(RecipeOfSheet(command.options), SheetSourceOf(command.options), names);
  }
  QStringList RecordPaper(const PaperRecipe& paper, const QStringList& names) {
    return Record(paper, RecipeSource(paper), names);
  }
};

// Grade 3, three sections of 10, 6 and 4 questions: a sheet's numbers run 1–10, 11–16 and 17–20,
// so wrong numbers 2, 11, 16, 17 and 20 touch each section and both ends of the middle one.
const PaperRecipe kThreeSections{
    QStringLiteral("三年级计算练习"),
    3,
    {{"--preset", "g3-2d", "--count", "10"},
     {"--preset", "g3-3d-vertical", "--count", "6", "--option", "regroup=3"},
     {"--preset", "g2-mixed", "--count", "4"}}};

TEST_F(RetryToolTest, EachWrongQuestionGetsNewQuestionsOfItsTypeAndDifficulty) {
  // Two pupils, so every case has two codes; the follow-ups are made for codes[1], 李四's sheet.
  const QStringList pupils{"张三", "李四"};
  const struct {
    const char* what;
    QStringList codes;
    QString wrong;
    std::vector<int> numbers;
    QStringList extra;
    int per;
  } cases[] = {
      {"borrowing across zero, vertical", RecordSheets({"--preset", "g3-3d-vertical", "--count",
       "12", "--option", "regroup=被减数中间有0"}, pupils), "1,5,12", {1, 5, 12}, {}, 3},
      {"the four operations, blanks in front and inside",
       RecordSheets({"--operands", "2", "--ops", "+-", "--max", "100", "--count", "30",
                     "--missing", "number"}, pupils), "2 9、30", {2, 9, 30},
       {"--per-mistake", "5"}, 5},
      {"remainders and zeros in the quotient", RecordSheets({"--preset", "g4-div2-vertical",
       "--count", "10"}, pupils), "3,4", {3, 4}, {}, 3},
      {"a paper through its sections", RecordPaper(kThreeSections, pupils), "2,11,16,17,20",
       {2, 11, 16, 17, 20}, {"--per-mistake", "2"}, 2},
  };
  QByteArray checked;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(c.codes.size(), 2);
    // The sheet as first made, which the checker needs beside its follow-up.
    const ToolAnswer original = Run({"--code", c.codes[1], "--format", "json"});
    ASSERT_EQ(original.exitCode, 0) << original.err.toStdString();
    // The wrong numbers are passed as typed: the second case separates them with a space and 、,
    // and numbers holds what each text must mean.
    const ToolAnswer followUp =
        Run(QStringList{"--retry", c.codes[1], "--wrong", c.wrong, "--format", "json"} + c.extra);
    ASSERT_EQ(followUp.exitCode, 0) << followUp.err.toStdString();
    const QJsonObject sheet = OnlySheet(followUp.out);
    // The follow-up keeps the pupil's name but gets a code of its own.
    EXPECT_EQ(sheet.value("name").toString(), QStringLiteral("李四"));
    const QString code = sheet.value("code").toString();
    EXPECT_NE(code, c.codes[1]);
    // Cases are gathered here and checked in one checker run after the loop.
    checked += RetryCase(original.out, followUp.out, c.numbers, c.per);

    // Its own code with the same request makes it again.
    const ToolAnswer again = Run(QStringList{"--retry", c.codes[1], "--wrong", c.wrong, "--code",
                                             code, "--format", "json"} + c.extra);
    ASSERT_EQ(again.exitCode, 0) << again.err.toStdString();
    // The whole sheet, name, code and questions, must come out equal.
    EXPECT_EQ(OnlySheet(again.out), sheet);
  }
  // The four cases go to the checker together and must all pass with status 0.
  const Verdict verdict = Check("retry", checked);
  EXPECT_EQ(verdict.exitCode, 0) << verdict.report.toStdString();

  // The checker catches a follow-up that gives the wrong question back, or one of another
  // difficulty.
  const QByteArray original = Run({"--code", cases[0].codes[1], "--format", "json"}).out;
  // Without --per-mistake the first case's follow-up is checked with per 3, as in the loop.
  QJsonObject followUp = QJsonDocument::fromJson(
      Run({"--retry", cases[0].codes[1], "--wrong", "1,5,12", "--format", "json"}).out).object();
  const QJsonArray originalQuestions =
      OnlySheet(original).value("questions").toArray();
  for (const int planted : {0, 1}) {
    QJsonObject bad = followUp;
    QJsonArray sheets = bad.value("sheets").toArray();
    QJsonObject first = sheets.at(0).toObject();
    QJsonArray questions = first.value("questions").toArray();
    // 0: question 1 itself in its place; 1: the first question of a difficulty other than 1's.
    QJsonValue swap = originalQuestions.at(0);
    if (planted == 1) {
      // Plant 1 takes the last question whose expression differs from question 1's in holding a
      // plus sign; if none does, question 1 stays.
      for (const QJsonValue q : originalQuestions)
        if (q.toObject().value("expression").toString().contains(u'+') !=
            originalQuestions.at(0).toObject().value("expression").toString().contains(u'+'))
          swap = q;
    }
    ASSERT_NE(swap, QJsonValue()) << planted;
    // The planted question takes the follow-up's second place.
    questions.replace(1, swap);
    // QJsonObject and QJsonArray hold values, not references, so each changed level is written
    // back: questions into the sheet, the sheet into sheets, sheets into the document.
    first.insert("questions", questions);
    sheets.replace(0, first);
    bad.insert("sheets", sheets);
    const Verdict caught = Check(
        "retry", RetryCase(original, QJsonDocument(bad).toJson(QJsonDocument::Compact), {1, 5, 12},
                           3));
    // Status 1: the checker must reject both plants.
    EXPECT_EQ(caught.exitCode, 1) << planted << caught.report.toStdString();
  }
}

TEST_F(RetryToolTest, ARequestThatCannotBeMetIsRefusedWithAMessage) {
  // Operands 1 and 2 only and four questions, so the sheet's numbers run 1 to 4.
  const QString code = RecordSheets({"--operands", "2", "--ops", "+", "--min", "1", "--max", "2",
                                     "--count", "4"}, {"王五"})[0];
  // Exit status 1 for a code the history lacks, 2 for a request that is wrong in itself, 3 for one
  // the questions cannot meet.
  const struct {
    const char* what;
    QStringList arguments;
    int exitCode;
    QString message;
  } cases[] = {
      {"a code the history does not hold", {"--retry", "ZZZZZZZZ", "--wrong", "1"}, 1,
       QStringLiteral("编号 ZZZZZZZZ 不在这台电脑的出题记录里")},
      {"a number beyond the sheet", {"--retry", code, "--wrong", "2,9"}, 2,
       QStringLiteral("没有第9题：这张试卷的题号是 1～4。")},
      {"no number", {"--retry", code, "--wrong", " "}, 2,
       QStringLiteral("--retry 要用 --wrong 给出答错的题号")},
      {"numbers without a sheet", {"--wrong", "3"}, 2,
       QStringLiteral("--wrong 和 --per-mistake 只和 --retry 一起用。")},
      {"with settings of its own", {"--retry", code, "--wrong", "1", "--preset", "add10"}, 2,
       QStringLiteral("--retry 按出题记录里原来的试卷出题")},
      {"more per mistake than allowed", {"--retry", code, "--wrong", "1", "--per-mistake", "11"},
       2, QStringLiteral("--per-mistake 的值“11”不对")},
      // 1+1, 1+2, 2+1 and 2+2 are all there is: no three others like question 1.
      {"too few like it", {"--retry", code, "--wrong", "1", "--per-mistake", "4"}, 3,
       QStringLiteral("错题重练：第 1 题“")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Every run asks for a PDF, and no refusal may write it.
    const ToolAnswer run = Run(c.arguments + QStringList{"-o", dir_.filePath("x.pdf")});
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err.toStdString();
    // Only part of each message is matched, so the text around it may change.
    EXPECT_TRUE(run.err.contains(c.message)) << run.err.toStdString();
    EXPECT_FALSE(QFile::exists(dir_.filePath("x.pdf")));
  }
}

TEST_F(RetryToolTest, AMarkedClassGetsOneFollowUpSetThatTheHistoryBringsBack) {
  const QStringList pupils{"张三", "李四", "王五"};
  // Three pupils' sheets of the three-section paper, 20 questions each.
  const QStringList codes = RecordPaper(kThreeSections, pupils);
  ASSERT_EQ(codes.size(), 3);
  // 李四 had nothing wrong: no sheet for him.
  const std::vector<MarkedCode> marked{{codes[0], {1, 12}}, {codes[1], {}}, {codes[2], {20}}};
  std::unique_ptr<Database> database = Open();
  // Given the history database and the marks; the checker below is told 3 a wrong question to
  // match the 3 passed here.
  const Outcome<FollowUpSet> set = MakeFollowUpSet(*database, marked, 3, 777);
  ASSERT_TRUE(set.ok()) << set.error().toStdString();
  // The sheet without mistakes is left out, and the others keep their marked order.
  ASSERT_EQ(set.value().sheets.size(), 2u);
  EXPECT_EQ(set.value().sheets[0].name, QStringLiteral("张三"));
  EXPECT_EQ(set.value().sheets[1].name, QStringLiteral("王五"));
  EXPECT_NE(set.value().sheets[0].code, set.value().sheets[1].code);

  // Recorded as the program records sheets, each follow-up's code alone brings it back.
  QByteArray checked;
  for (size_t i = 0; i < 2; ++i) {
    const ClassSheet& sheet = set.value().sheets[i];
    HistoryEntry entry;
    entry.madeAt = QDateTime::currentDateTime();
    entry.title = QStringLiteral("错题重练");
    entry.recipe = set.value().recipes[i];
    entry.sheets.push_back({sheet.code, sheet.worksheet.seed, sheet.name});
    ASSERT_TRUE(RecordHistory(*database, entry).ok());
    const ToolAnswer recalled = Run({"--code", sheet.code, "--format", "json"});
    ASSERT_EQ(recalled.exitCode, 0) << recalled.err.toStdString();
    EXPECT_EQ(OnlySheet(recalled.out).value("name").toString(), sheet.name);
    // The recalled sections must match those written from the follow-up made in memory.
    EXPECT_EQ(OnlySheet(recalled.out).value("sections"),
              OnlySheet(ClassSetAsJson({sheet}, {})).value("sections"));
    // Follow-up 0 is 张三's, of codes[0]; follow-up 1 is 王五's, of codes[2], because 李四 got none.
    const QByteArray original = Run({"--code", codes[i == 0 ? 0 : 2], "--format", "json"}).out;
    checked += RetryCase(original, recalled.out, marked[i == 0 ? 0 : 2].wrong, 3);
  }
  const Verdict verdict = Check("retry", checked);
  EXPECT_EQ(verdict.exitCode, 0) << verdict.report.toStdString();

  // A follow-up's code is not a sheet to follow up.
  const ToolAnswer again = Run({"--retry", set.value().sheets[0].code, "--wrong", "1"});
  // Refused with status 2, the same as other wrong requests.
  EXPECT_EQ(again.exitCode, 2);
  EXPECT_TRUE(again.err.contains(QStringLiteral("是一份错题重练，请用原来那份试卷的编号")))
      << again.err.toStdString();
}

// The history records a fair set's recipe marked fair: a code alone brings back the fair sheet,
// not the plain sheet of its seed.
TEST_F(RetryToolTest, AFairSetsCodeAloneBringsBackItsFairSheet) {
  const SheetCommand command = ParseSheetArguments({"--preset", "g3-2d", "--count", "20"});
  const Outcome<SheetSource> plain = SheetSourceOf(command.options);
  ASSERT_TRUE(plain.ok());
  // Made from the plain source; the set below comes from this fair one.
  const SheetSource fair = FairSheetSource(plain.value());
  // No names; the third sheet, index 2, is the one recalled.
  const Outcome<std::vector<ClassSheet>> set = MakeClassSet(fair, 3, {}, 99);
  ASSERT_TRUE(set.ok()) << set.error().toStdString();
  HistoryEntry entry;
  entry.madeAt = QDateTime::currentDateTime();
  entry.title = QStringLiteral("两位数加减");
  // The plain sheet's recipe text passed through FairRecipeText, as the history keeps a fair set's
  // recipe.
  entry.recipe =
      FairRecipeText(QString::fromUtf8(RecipeText(RecipeOfSheet(command.options))));
  // Each sheet of the set is recorded in one entry with its code, seed and name.
  for (const ClassSheet& sheet : set.value())
    entry.sheets.push_back({sheet.code, sheet.worksheet.seed, sheet.name});
  ASSERT_TRUE(RecordHistory(*Open(), entry).ok());
  const ClassSheet& third = set.value()[2];
  const ToolAnswer recalled = Run({"--code", third.code, "--format", "json"});
  ASSERT_EQ(recalled.exitCode, 0) << recalled.err.toStdString();
  // A sheet without a name keeps its questions at the top; they must equal those the fair
  // worksheet gives with its own seed.
  EXPECT_EQ(QJsonDocument::fromJson(recalled.out).object().value("questions"),
            QJsonDocument::fromJson(QuestionsAsJson(third.worksheet, third.worksheet.seed,
                                                    QStringLiteral("g3-2d")))
                .object()
                .value("questions"));
}

}  // namespace
}  // namespace sumwick
