/*
 * Drives the sumwick-sheet command-line tool end to end through RunTool, and its argument parser
 * directly through ParseSheetArguments, checking exit statuses, JSON and text output, writing to a
 * file and to a pipe, and the exact wording of refusals. Each tool test starts a fresh process and
 * reads its standard output back as a JSON object whose "questions" array holds one record per
 * question, with fields such as type, expression, prompt, answer and fullText, and steps or terms
 * for some types. Many tests fix --seed so the same questions come back on every run. Most tests
 * match patterns rather than exact values, so they hold for whatever question the generator picks.
 * Parser tests read SheetCommand's error, options and showHelp fields without starting a process.
 */
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

#include "sheet_options.h"
#include "sheet_tool_runner.h"

namespace sumwick {
namespace {

// One row of the parameterised exit test. The name generator at the end of
// INSTANTIATE_TEST_SUITE_P turns name into the test's suffix, so each name must be unique and made
// only of letters, digits and underscores.
struct ExitCase {
  const char* name;
  QStringList arguments;
  int exitCode;
};

class SheetToolExitTest : public testing::TestWithParam<ExitCase> {};

// A zero status gets no output check here. Any nonzero status must leave standard output empty and
// put exactly one newline character on standard error, so every refusal or give-up message is a
// single line.
TEST_P(SheetToolExitTest, ExitsWithTheRightStatusAndOneLineMessage) {
  const ToolRun run = RunTool(GetParam().arguments);
  // Streaming the tool's standard error on failure shows its own message next to the wrong status.
  EXPECT_EQ(run.exitCode, GetParam().exitCode) << run.err.toStdString();
  if (run.exitCode != 0) {
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
  }
}

// Expected statuses: 0 for accepted runs, 2 for arguments refused before any question is made, and
// 3 for accepted arguments where too few questions are found, as in the commented case below and
// the next test. CountAtTheLimit and CountAboveTheLimit pin both sides of the 10000 upper bound
// that the range test also states.
INSTANTIATE_TEST_SUITE_P(
    Arguments, SheetToolExitTest,
    testing::Values(
        ExitCase{"Defaults", {}, 0}, ExitCase{"Help", {"--help"}, 0},
        ExitCase{"Version", {"--version"}, 0}, ExitCase{"UnknownFlag", {"--colour"}, 2},
        ExitCase{"MissingValue", {"--count"}, 2}, ExitCase{"NotANumber", {"--min", "ten"}, 2},
        ExitCase{"TooLargeForInt", {"--max", "4294967297"}, 2},
        ExitCase{"BadOperator", {"--ops", "+%"}, 2}, ExitCase{"NoOperator", {"--ops", ""}, 2},
        ExitCase{"MinAboveMax", {"--min", "30"}, 2}, ExitCase{"ZeroCount", {"--count", "0"}, 2},
        ExitCase{"ZeroPerColumn", {"--per-column", "0"}, 2},
        ExitCase{"TooManyNumbers", {"--operands", "10"}, 2},
        ExitCase{"SplitRangeOne", {"--split", "--range", "1"}, 2},
        ExitCase{"BadBlank", {"--split", "--blank", "middle"}, 2},
        ExitCase{"BadPreset", {"--preset", "add20"}, 2},
        ExitCase{"SplitWithPreset", {"--split", "--preset", "add10"}, 2},
        ExitCase{"SplitWithTypedPreset", {"--split", "--preset", "add2"}, 2},
        ExitCase{"TypedPresetZeroCount", {"--preset", "sub3", "--count", "0"}, 2},
        // more than the type has different questions: gives up within the effort limit
        ExitCase{"TypedPresetTooManyUnique",
                 {"--preset", "mix10", "--unique", "--count", "5000", "--format", "text"}, 3},
        ExitCase{"BadFormat", {"--format", "xml"}, 2},
        ExitCase{"BadCarry", {"--carry", "most"}, 2},
        ExitCase{"BadMissing", {"--missing", "middle"}, 2},
        ExitCase{"CarryWithTypedPreset", {"--preset", "add2", "--carry", "none"}, 2},
        ExitCase{"MissingWithSplit", {"--split", "--missing", "number"}, 2},
        // 40 different sums within 10: 100 cannot all differ
        ExitCase{"UniquePresetTooMany", {"--preset", "add10", "--unique"}, 2},
        ExitCase{"NoCarryBelowFive",
                 {"--operands", "2", "--ops", "+", "--min", "1", "--max", "4", "--carry", "some"},
                 2},
        // These two once ran out of memory (an abort, or gigabytes and no end).
        ExitCase{"HugeCount", {"--count", "2147483647"}, 2},
        ExitCase{"HugeSplitCount", {"--split", "--count", "2147483647"}, 2},
        ExitCase{"CountAboveTheLimit", {"--count", "10001", "--format", "text"}, 2},
        ExitCase{"CountAtTheLimit", {"--count", "10000", "--format", "text"}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Nine numbers from 1 to 50 joined only by division, each answer capped at 100, are asked for ten
// times. The tool must stop with status 3, print nothing on standard output, and name the
// requested count of 10 in its message.
TEST(SheetTool, GivesUpWithStatusThreeAndSaysHowManyItFound) {
  const ToolRun run = RunTool({"--operands", "9", "--ops", "/", "--min", "1", "--max", "50",
                               "--max-answer", "100", "--count", "10"});
  EXPECT_EQ(run.exitCode, 3);
  EXPECT_TRUE(run.out.isEmpty());
  EXPECT_TRUE(QString::fromUtf8(run.err).contains(QStringLiteral("需要 10 道")));
}

// The prompt must be exactly the text before the answer, because fullText is prompt followed by
// answer. The seed reported by the first run, passed back with --seed, must reproduce the output
// byte for byte, so nothing else in the JSON may change between two runs with the same seed.
TEST(SheetTool, JsonNamesItsSeedSoARunCanBeRepeated) {
  const ToolRun first =
      RunTool({"--count", "30", "--per-column", "10", "--ops", "+-*/", "--subtract-last"});
  ASSERT_EQ(first.exitCode, 0);
  const QJsonObject sheet = QJsonDocument::fromJson(first.out).object();
  EXPECT_EQ(sheet["questionCount"].toInt(), 30);
  EXPECT_EQ(sheet["questionsPerColumn"].toInt(), 10);
  const QJsonArray questions = sheet["questions"].toArray();
  ASSERT_EQ(questions.size(), 30);
  for (const auto& q : questions) {
    const QJsonObject o = q.toObject();
    EXPECT_EQ(o["fullText"].toString(), o["prompt"].toString() + o["answer"].toString());
  }
  // toInteger reads the seed as a 64-bit value, so a seed outside int range is not read as toInt's
  // default of 0.
  const QString seed = QString::number(sheet["seed"].toInteger());
  const ToolRun again = RunTool(
      {"--count", "30", "--per-column", "10", "--ops", "+-*/", "--subtract-last", "--seed", seed});
  EXPECT_EQ(again.out, first.out);
}

// A preset with --unique and blanks: forty different questions, each record holding the whole
// expression, the printed question with its blank, the missing number and the filled-in question.
TEST(SheetTool, BlankNumberQuestionsAsJson) {
  // With the default count, add10 with --unique and --missing number is refused with status 2, and
  // the message must give 80 as the most different questions it can make.
  const ToolRun refused = RunTool({"--preset", "add10", "--unique", "--missing", "number"});
  EXPECT_EQ(refused.exitCode, 2);
  EXPECT_TRUE(QString::fromUtf8(refused.err).contains(QStringLiteral("只能出 80 道不同的题")))
      << refused.err.toStdString();

  // Adding --carry none makes the pool smaller, so even the 80 that fit without it are refused.
  const ToolRun run = RunTool({"--preset", "add10", "--unique", "--count", "80", "--missing",
                               "number", "--carry", "none"});
  EXPECT_EQ(run.exitCode, 2) << "the sums to 10 carry, so fewer are left";
  // With seed 12 and exactly 80 questions, each prompt holds one blank "(    )". Putting the
  // answer into the blank must give fullText, and fullText must begin with the expression and '='.
  // For instance, an expression "3+4" with fullText "3+4=7" could have the prompt "3+(    )=7" and
  // the answer "4".
  const ToolRun all = RunTool({"--preset", "add10", "--unique", "--count", "80", "--missing",
                               "number", "--seed", "12"});
  ASSERT_EQ(all.exitCode, 0) << all.err.toStdString();
  QSet<QString> prompts;
  for (const auto& q : QJsonDocument::fromJson(all.out).object()["questions"].toArray()) {
    const QJsonObject o = q.toObject();
    const QString prompt = o["prompt"].toString();
    SCOPED_TRACE(prompt.toStdString());
    EXPECT_EQ(prompt.count(QStringLiteral("(    )")), 1);
    EXPECT_EQ(QString(prompt).replace(QStringLiteral("(    )"), o["answer"].toString()),
              o["fullText"].toString());
    EXPECT_TRUE(o["fullText"].toString().startsWith(o["expression"].toString() + u'='));
    prompts.insert(prompt);
  }
  // Eighty different prompts among eighty questions show that --unique also holds for the printed
  // question with its blank.
  EXPECT_EQ(prompts.size(), 80);
}

// Every type of the grade lists, by its preset name: the sheet's layout, the count, and no repeats
// with --unique. (Each type's rule is checked question by question in the generator's tests.)
TEST(SheetTool, TypedPresetsSayTheirLayoutAndKeepTheirCount) {
  // Each row gives a preset, the layout its JSON must report, and how many numbers each expression
  // holds. The count is taken as the number of '+' and '-' signs plus one, so "12+5-3" gives 3.
  // The check assumes no other '+' or '-' appears in an expression.
  const struct {
    const char* preset;
    const char* layout;
    int numbers;
  } cases[] = {{"add2", "grid", 2},           {"add2-carry", "grid", 2},
               {"sub2", "grid", 2},           {"sub2-borrow", "grid", 2},
               {"add3", "grid", 3},           {"add3-vertical", "vertical", 3},
               {"sub3", "grid", 3},           {"addsub3", "grid", 3},
               {"addsub-vertical", "vertical", 2}, {"mix10", "grid", 3},
               {"g1-tens", "grid", 2},        {"g1-2d1d", "grid", 2},
               {"g3-2d", "grid", 2},          {"g3-tens", "grid", 2},
               {"g3-3d-vertical", "vertical", 2}};
  const ToolRun help = RunTool({"--help"});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.preset);
    // The name must appear in --help after four spaces and before a space. "    add2 " does not
    // match the "    add2-carry" entry, so a name that is the start of another is only found as
    // its own entry.
    EXPECT_TRUE(help.out.contains(QByteArray("    ") + c.preset + ' ')) << "listed in --help";
    // Sixty unique questions in columns of 15 means each preset here must have at least 60
    // different prompts.
    const ToolRun run =
        RunTool({"--preset", c.preset, "--unique", "--count", "60", "--per-column", "15"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QJsonObject sheet = QJsonDocument::fromJson(run.out).object();
    EXPECT_EQ(sheet["layout"].toString(), c.layout);
    EXPECT_EQ(sheet["questionCount"].toInt(), 60);
    EXPECT_EQ(sheet["questionsPerColumn"].toInt(), 15);
    QSet<QString> prompts;
    for (const auto& q : sheet["questions"].toArray()) {
      const QString expression = q.toObject()["expression"].toString();
      EXPECT_EQ(expression.count(u'+') + expression.count(u'-') + 1, c.numbers)
          << expression.toStdString();
      prompts.insert(q.toObject()["prompt"].toString());
    }
    EXPECT_EQ(prompts.size(), 60);
  }
  // The other sheets say theirs too.
  EXPECT_EQ(QJsonDocument::fromJson(RunTool({"--count", "5"}).out).object()["layout"], "grid");
  EXPECT_EQ(QJsonDocument::fromJson(RunTool({"--split", "--count", "5"}).out).object()["layout"],
            "split");
}

// Each question names its type and gives its prompt and answer in the printed text forms; a
// step-by-step question adds its working, the answer last. A class set names the type as well.
TEST(SheetTool, JsonGivesEachQuestionsTypeAndItsTextForms) {
  // Each row gives extra arguments, the type name every question must carry, the sheet layout, the
  // prompt and answer patterns, and the number of working lines a step question must have. That
  // number defaults to 2 and is 3 for g4-mixed and g4-smart. --option picks a choice of the preset
  // by its index or by its text.
  const struct {
    QStringList arguments;
    const char* type;
    const char* layout;
    const char* prompt;  // a pattern
    const char* answer;  // a pattern
    int steps = 2;       // a step-by-step question's working lines
  } cases[] = {
      {{"--preset", "pre-count", "--option", "range=0"}, "pre-count", "dots", "^●{1,5}$", "^[1-5]$"},
      {{"--preset", "pre-neighbors"}, "pre-neighbors", "grid", "^\\(    \\),\\d,\\(    \\)$",
       "^\\d+,\\d+$"},
      {{"--preset", "pre-compare"}, "pre-compare", "compare", "^\\d+○\\d+$", "^[<>=]$"},
      {{"--preset", "g1-compare"}, "g1-compare", "compare", "^\\d+([+-]\\d+)?○\\d+$", "^[<>=]$"},
      {{"--preset", "g2-times"}, "g2-times", "grid", "^\\d×\\d=$", "^\\d+$"},
      {{"--preset", "g2-divrem-vertical"}, "g2-divrem-vertical", "long-division", "^\\d+÷\\d=$",
       "^\\d……\\d$"},
      {{"--preset", "g2-mixed", "--option", "form=2"}, "g2-mixed", "steps",
       "^(\\d+[-+×÷]\\(\\d+[-+]\\d+\\)|\\(\\d+[-+]\\d+\\)[×÷]\\d+)=$", "^\\d+$"},
      {{"--preset", "add10"}, "add10", "grid", "^\\d+\\+\\d+=$", "^\\d+$"},
      {{"--preset", "g3-3d-vertical", "--option", "regroup=被减数中间有0"}, "g3-3d-vertical",
       "vertical", "^[1-9]0\\d-[1-9]\\d\\d=$", "^\\d+$"},
      {{"--preset", "g3-mul1"}, "g3-mul1", "grid", "^\\d{2,3}×[2-9]=$", "^\\d+$"},
      {{"--preset", "g3-div1"}, "g3-div1", "grid", "^\\d{2,4}÷[2-9]=$", "^\\d+$"},
      {{"--preset", "g4-div", "--option", "remainder=有余数"}, "g4-div", "grid",
       "^\\d{2,3}÷[1-9]0=$", "^[1-9]……[1-9]\\d?$"},
      {{"--preset", "g4-div2-vertical", "--option", "quotient=商是两位数", "--option",
        "remainder=没有余数"},
       "g4-div2-vertical", "long-division", "^\\d{3,4}÷[1-9][0-9]=$", "^[1-9]\\d$"},
      {{"--preset", "g4-mixed", "--option", "bracket=中括号"}, "g4-mixed", "steps",
       "^[\\d+×÷-]*\\[[\\d+×÷-]*\\(\\d+[-+×÷]\\d+\\)[\\d+×÷-]*\\][\\d+×÷-]*=$", "^\\d+$", 3},
      {{"--preset", "g4-smart", "--option", "law=除法的性质"}, "g4-smart", "steps",
       "^(\\d+÷\\d+÷\\d+|\\d+÷\\(\\d+×\\d+\\))=$", "^\\d+$", 3},
      {{"--preset", "g3-mul1-vertical", "--option", "zero=中间有0"}, "g3-mul1-vertical",
       "vertical-multiplication", "^[1-9]0[1-9]×[2-9]=$", "^\\d+$"},
      {{"--preset", "g4-mul3x2-vertical", "--option", "zero=因数末尾有0"}, "g4-mul3x2-vertical",
       "vertical-multiplication", "^(\\d\\d0×\\d\\d|\\d{3}×\\d0)=$", "^\\d+0$"},
      {{"--preset", "g3-dec1"}, "g3-dec1", "grid", "^\\d+\\.\\d[-+]\\d+\\.\\d=$",
       "^\\d+(\\.\\d)?$"},
      {{"--preset", "g3-dec1", "--option", "form=竖式"}, "g3-dec1", "vertical",
       "^\\d+\\.\\d[-+]\\d+\\.\\d=$", "^\\d+(\\.\\d)?$"},
      {{"--preset", "g4-dec2", "--option", "form=1"}, "g4-dec2", "vertical",
       "^(\\d+\\.\\d[-+]\\d+\\.\\d\\d|\\d+\\.\\d\\d[-+]\\d+\\.\\d)=$", "^\\d+(\\.\\d\\d?)?$"},
      {{"--preset", "g4-dec-shift"}, "g4-dec-shift", "grid", "^\\d+(\\.\\d{1,3})?[×÷]10{1,3}=$",
       "^\\d+(\\.\\d+)?$"},
      {{"--preset", "g5-decmul"}, "g5-decmul", "grid", "^\\d\\.\\d×(\\d0?|0\\.\\d)=$",
       "^\\d+(\\.\\d\\d?)?$"},
      {{"--preset", "g5-decmul-vertical"}, "g5-decmul-vertical", "vertical-multiplication",
       "^\\d+\\.\\d\\d?×\\d+\\.\\d\\d?=$", "^\\d+(\\.\\d{1,4})?$"},
      {{"--preset", "g5-decdiv-vertical", "--option", "quotient=保留两位小数"},
       "g5-decdiv-vertical", "long-division", "^\\d+\\.\\d\\d?÷\\d+(\\.\\d\\d?)?≈$",
       "^\\d+\\.\\d\\d$"},
      // Fractions "3/4", mixed numbers "1 1/12", fractions to a common denominator.
      {{"--preset", "g3-frac"}, "g3-frac", "grid", "^\\d+/\\d+[-+]\\d+/\\d+=$",
       "^(0|1|\\d+/\\d+)$"},
      {{"--preset", "g5-common"}, "g5-common", "grid", "^\\d+/\\d+和\\d+/\\d+$",
       "^\\d+/\\d+,\\d+/\\d+$"},
      {{"--preset", "g5-fracadd", "--option", "form=带分数"}, "g5-fracadd", "grid",
       "^\\d+/\\d+[-+]\\d+/\\d+=$", "^(\\d+|\\d+/\\d+|\\d+ \\d+/\\d+)$"},
      {{"--preset", "g6-fracmixed"}, "g6-fracmixed", "steps", "^[\\d/()+×÷-]+=$",
       "^\\d+(/\\d+)?$"},
      {{"--ops", "+-"}, "arithmetic", "grid", "=$", "^\\d+$"},
      {{"--split"}, "split", "split", "↙ ↘", "^\\d+$"},
  };
  // Adding --count 20 and --seed 4 fixes the twenty questions, so a failure repeats on every run.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    const ToolRun run = RunTool(c.arguments + QStringList{"--count", "20", "--seed", "4"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QJsonObject sheet = QJsonDocument::fromJson(run.out).object();
    EXPECT_EQ(sheet["layout"].toString(), c.layout);
    // Most patterns are anchored with ^ and $ and so bind the whole text. The arithmetic prompt
    // "=$" and the split prompt "↙ ↘" only bind part of it.
    const QRegularExpression prompt(QString::fromUtf8(c.prompt)), answer(QString::fromUtf8(c.answer));
    for (const auto& q : sheet["questions"].toArray()) {
      const QJsonObject o = q.toObject();
      EXPECT_EQ(o["type"].toString(), c.type);
      EXPECT_TRUE(prompt.match(o["prompt"].toString()).hasMatch()) << o["prompt"].toString().toStdString();
      EXPECT_TRUE(answer.match(o["answer"].toString()).hasMatch()) << o["answer"].toString().toStdString();
      // Questions with fractions give the written forms of their numbers.
      if (QString::fromUtf8(c.prompt).contains(u'/')) {
        EXPECT_GE(o["terms"].toArray().size(), 2) << o["prompt"].toString().toStdString();
      }
      const QJsonArray steps = o["steps"].toArray();
      // A decimal multiplication in columns carries its working too: its partial products, then
      // the product with its point counted off, which is the answer but for its zeros after it.
      const bool columnWorking = std::string(c.type) == "g5-decmul-vertical";
      // steps must be present exactly when the layout is "steps" or the type is the column decimal
      // multiplication, and absent otherwise.
      EXPECT_EQ(o.contains("steps"), c.layout == std::string("steps") || columnWorking);
      // Decimals carry their written numbers; whole numbers carry none.
      if (std::string(c.type).find("dec") != std::string::npos) {
        EXPECT_EQ(o["terms"].toArray().size(), 2);
      } else if (!QString::fromUtf8(c.prompt).contains(u'/')) {
        EXPECT_FALSE(o.contains("terms"));
      }
      // The working of a column decimal multiplication has one or three lines. Trailing zeros and
      // a bare point are stripped from its last line before it is compared with the answer.
      // "12.60" becomes "12.6", and "3.00" becomes "3." and then "3". Stripping stops once no
      // point remains, so "120" keeps its zero.
      if (columnWorking && !steps.isEmpty()) {
        EXPECT_TRUE(steps.size() == 1 || steps.size() == 3) << steps.size();
        QString product = steps.last().toString();
        while (product.contains(u'.') && (product.endsWith(u'0') || product.endsWith(u'.')))
          product.chop(1);
        EXPECT_EQ(product, o["answer"].toString());
      } else if (!steps.isEmpty()) {
        // Any other step question has c.steps lines. The first is an expression without '=', and
        // the last is the answer itself.
        EXPECT_EQ(steps.size(), c.steps);
        EXPECT_FALSE(steps[0].toString().contains(u'='));
        EXPECT_EQ(steps.last().toString(), o["answer"].toString());
      }
    }
  }
  // With --sheets 2 the output holds a "sheets" array, each entry with its own questions. Every
  // question of g2-divrem, a preset not in the table above, must name that type.
  const ToolRun set = RunTool({"--preset", "g2-divrem", "--sheets", "2", "--count", "3"});
  ASSERT_EQ(set.exitCode, 0) << set.err.toStdString();
  for (const auto& sheet : QJsonDocument::fromJson(set.out).object()["sheets"].toArray())
    for (const auto& q : sheet.toObject()["questions"].toArray())
      EXPECT_EQ(q.toObject()["type"].toString(), "g2-divrem");
}

// Equations carry their working as whole equations, the answer "x=5" last; ratios and
// percentages carry the written forms of their numbers as terms.
TEST(SheetTool, EquationsRatiosAndPercentagesGiveTheirWrittenForms) {
  // Each row gives arguments, layout, prompt and answer patterns, the number of working lines, and
  // the number of terms. Grid rows for ratios and percentages have no working, so their steps
  // count is 0.
  const struct {
    QStringList arguments;
    const char* layout;
    const char* prompt;  // a pattern
    const char* answer;  // a pattern
    int steps, terms;
  } cases[] = {
      {{"--preset", "g5-equation", "--option", "steps=两步方程"}, "steps",
       "^(\\d+(\\.\\d)?x[-+]\\d+(\\.\\d)?|\\d+(\\.\\d)?\\(x\\+\\d+(\\.\\d)?\\))=\\d+(\\.\\d)?$",
       "^x=\\d+(\\.\\d)?$", 3, 3},
      {{"--preset", "g5-equation", "--option", "steps=一步方程", "--option", "numbers=整数"},
       "steps", "^(x[-+÷]\\d+|\\d+x)=\\d+$", "^x=\\d+$", 2, 2},
      {{"--preset", "g6-proportion"}, "steps", "^(x:\\d+|\\d+:x)=\\d+:\\d+$",
       "^x=\\d+(\\.\\d{1,2})?$", 3, 3},
      {{"--preset", "g6-ratio"}, "grid", "^[\\d./]+:[\\d./]+=$", "^\\d+:\\d+$", 0, 2},
      {{"--preset", "g6-ratio", "--option", "task=求比值", "--option", "terms=分数"}, "grid",
       "^\\d/\\d+:\\d/\\d+=$", "^\\d+(/\\d+)?$", 0, 2},
      {{"--preset", "g6-percent", "--option", "direction=小数化成百分数"}, "grid",
       "^\\d\\.\\d{1,3}=\\(    \\)%$", "^\\d+(\\.\\d)?$", 0, 2},
      {{"--preset", "g6-percent", "--option", "direction=百分数化成分数"}, "grid",
       "^\\d+(\\.\\d)?%=\\(    \\)$", "^\\d+/\\d+$", 0, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.join(u' ').toStdString());
    // --count 20 and --seed 7 fix the questions, and the ASSERT below makes sure all twenty are
    // checked.
    const ToolRun run = RunTool(c.arguments + QStringList{"--count", "20", "--seed", "7"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QJsonObject sheet = QJsonDocument::fromJson(run.out).object();
    EXPECT_EQ(sheet["layout"].toString(), c.layout);
    const QRegularExpression prompt(QString::fromUtf8(c.prompt)), answer(QString::fromUtf8(c.answer));
    const QJsonArray questions = sheet["questions"].toArray();
    ASSERT_EQ(questions.size(), 20);
    for (const auto& q : questions) {
      const QJsonObject o = q.toObject();
      EXPECT_TRUE(prompt.match(o["prompt"].toString()).hasMatch()) << o["prompt"].toString().toStdString();
      EXPECT_TRUE(answer.match(o["answer"].toString()).hasMatch()) << o["answer"].toString().toStdString();
      // An absent "terms" key reads as an empty array, so this check also covers types that list
      // none.
      EXPECT_EQ(o["terms"].toArray().size(), c.terms);
      const QJsonArray steps = o["steps"].toArray();
      // A fatal assertion inside the loops returns from the whole test, so the later cases do not
      // run after the first mismatch.
      ASSERT_EQ(steps.size(), c.steps);
      for (const auto& step : steps) {
        // Each working line is a whole equation, with exactly one '=' and not at its start, as in
        // "2x=10" followed by "x=5".
        EXPECT_EQ(step.toString().count(u'='), 1) << step.toString().toStdString();
        EXPECT_FALSE(step.toString().startsWith(u'='));
      }
      // Only when there is working must its last line be the answer, such as "x=5".
      if (c.steps > 0) {
        EXPECT_EQ(steps.last().toString(), o["answer"].toString());
      }
    }
  }
}

// Every row of the grade lists is a preset: number splitting too, the same sheet as --split.
TEST(SheetTool, TheSplitPresetIsTheSplitSheet) {
  // With the same seed 9 and range 20, the preset and the flag must give byte-identical output.
  // Giving both together is refused with status 2.
  const ToolRun flag = RunTool({"--split", "--seed", "9", "--range", "20"});
  const ToolRun preset = RunTool({"--preset", "split", "--seed", "9", "--range", "20"});
  ASSERT_EQ(preset.exitCode, 0);
  EXPECT_EQ(preset.out, flag.out);
  EXPECT_EQ(RunTool({"--preset", "split", "--split"}).exitCode, 2);
}

TEST(SheetTool, PresetsAndSplitsAsText) {
  // The text format writes one line per question, so twenty non-empty lines must come back.
  // Everything after the first '=' on a line is the answer, and it must be at most 10.
  const ToolRun add = RunTool({"--preset", "add10", "--count", "20", "--format", "text"});
  ASSERT_EQ(add.exitCode, 0);
  const QStringList lines = QString::fromUtf8(add.out).split(u'\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 20);
  for (const QString& line : lines) {
    EXPECT_TRUE(line.contains(u'+') && !line.contains(u'-')) << line.toStdString();
    EXPECT_LE(line.section(u'=', 1).toInt(), 10);
  }

  // In text, each of the four split blocks with --blank whole shows the blank on the top line
  // followed by the arrow line. Three blank lines separate four blocks, and text output uses plain
  // '\n' line ends, unlike the "\r\n" inside JSON prompts checked in the next test.
  const ToolRun split =
      RunTool({"--split", "--range", "5", "--count", "4", "--blank", "whole", "--format", "text"});
  ASSERT_EQ(split.exitCode, 0);
  const QString text = QString::fromUtf8(split.out);
  EXPECT_EQ(text.count(QStringLiteral("(    )\n↙ ↘\n")), 4);
  EXPECT_EQ(text.count(QStringLiteral("\n\n")), 3);
  EXPECT_FALSE(text.contains(u'\r'));
}

// -o writes the JSON to the path. QTemporaryDir removes the path when the test ends. With only
// --split given, the sheet has 50 questions with 10 per column, and each prompt holds "\r\n" line
// breaks.
TEST(SheetTool, WritesToAFile) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("sheet.json"));
  const ToolRun run = RunTool({"--split", "-o", path});
  ASSERT_EQ(run.exitCode, 0);
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QJsonObject sheet = QJsonDocument::fromJson(file.readAll()).object();
  EXPECT_EQ(sheet["questions"].toArray().size(), 50);  // the number-split page's defaults
  EXPECT_EQ(sheet["questionsPerColumn"].toInt(), 10);
  EXPECT_TRUE(sheet["questions"].toArray()[0].toObject()["prompt"].toString().contains(
      QStringLiteral("\r\n")));
  // A block's answer is the number its blank hides: the whole is the sum of its parts again.
  for (const auto& q : sheet["questions"].toArray()) {
    // The answer fills the blank, and the text is split into lines: the first line holds the whole
    // and the third holds the two parts. For example, a whole of 9 with parts 4 and a blank
    // answered 5 passes because 4 + 5 = 9. lines.value(2) is empty when a third line is missing,
    // so the size ASSERT fails instead of reading past the list.
    const QString prompt = q.toObject()["prompt"].toString();
    const QString answer = q.toObject()["answer"].toString();
    const QStringList lines = QString(prompt).replace(QStringLiteral("(    )"), answer).split(u'\n');
    const QStringList parts = lines.value(2).split(u' ', Qt::SkipEmptyParts);
    ASSERT_EQ(parts.size(), 2) << prompt.toStdString();
    EXPECT_EQ(lines[0].trimmed().toInt(), parts[0].toInt() + parts[1].toInt()) << prompt.toStdString();
  }
}

// mkfifo and cat must be on the system. The reader starts first because RunTool blocks until the
// tool exits, and opening a named pipe for writing waits until a reader has it open.
TEST(SheetTool, WritesIntoAPipeWithoutReplacingIt) {
  QTemporaryDir dir;
  const QString fifo = dir.filePath(QStringLiteral("pipe"));
  ASSERT_EQ(QProcess::execute(QStringLiteral("mkfifo"), {fifo}), 0);
  QProcess reader;
  reader.start(QStringLiteral("cat"), {fifo});
  ASSERT_TRUE(reader.waitForStarted());
  const ToolRun run = RunTool({"--count", "3", "--format", "text", "-o", fifo});
  // cat sees end of input and exits once the tool closes its end. The wait is capped at ten
  // seconds.
  ASSERT_TRUE(reader.waitForFinished(10000));
  EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_EQ(reader.readAllStandardOutput().count('\n'), 3);
  EXPECT_FALSE(QFileInfo(fifo).isFile());  // still a pipe, not a file put in its place
}

TEST(ParseSheetArguments, AcceptsEqualsFormAndSymbolOperators) {
  const SheetCommand command = ParseSheetArguments(
      {"--ops=÷×", "--min=-5", "--max", "5", "--operands", "2", "--seed=7", "--format=text"});
  ASSERT_TRUE(command.error.isEmpty()) << command.error.toStdString();
  EXPECT_EQ(command.options.arithmetic.operators, "*/");
  EXPECT_EQ(command.options.arithmetic.minValue, -5);
  EXPECT_EQ(command.options.seed, 7u);
  EXPECT_EQ(command.options.format, SheetFormat::Text);
}

// The refusal names the argument at fault, as typed, the first in the order given.
TEST(ParseSheetArguments, RefusalsNameTheArgumentAtFault) {
  // Each pair holds the arguments and the exact message. When more than one argument is wrong, the
  // first one is named. "--count x --count 4" is refused even though a later value is valid, so a
  // bad value is rejected as soon as it is read and is not replaced. Bare words such as
  // "sheet.pdf" and "--" are refused as unknown options.
  const std::pair<QStringList, const char*> cases[] = {
      {{"--count", "5", "--colour"}, "没有这个选项：--colour（所有选项见 --help）"},
      {{"--colour=red"}, "没有这个选项：--colour=red（所有选项见 --help）"},
      {{"-xy"}, "没有这个选项：-xy（所有选项见 --help）"},
      {{"sheet.pdf"}, "没有这个选项：sheet.pdf（所有选项见 --help）"},
      {{"--"}, "没有这个选项：--（所有选项见 --help）"},
      {{"--seed", "1", "-o"}, "-o 后面缺少它的值"},
      {{"--min", "x", "--max", "y"},
       "--min 的值“x”不对：应为 -2147483648 到 2147483647 之间的整数。"},
      {{"--count", "x", "--count", "4"}, "--count 的值“x”不对：应为 1 到 10000 之间的整数。"},
      {{"--format=xml"}, "--format 的值“xml”不对：应为 json、text、pdf、png 或 odt。"},
      {{"--bold=yes"}, "--bold 的值“yes”不对：这个选项不带值。"},
      {{"--preset", "add11"}, "--preset 的值“add11”不对：应为 pre-count、pre-neighbors、"
                              "pre-compare、pre-within5、split、add10、sub10、mix10、g1-teen、"
                              "g1-add20、g1-sub20、g1-tens、g1-2d1d、g1-compare、"
                              "add2、add2-carry、sub2、sub2-borrow、add3、add3-vertical、sub3、"
                              "addsub3、addsub-vertical、g2-times、g2-muladd、g2-div、g2-divrem、"
                              "g2-divrem-vertical、g2-mixed、g2-hundreds、g3-2d、g3-tens、"
                              "g3-3d-vertical、g3-mul1、g3-mul1-vertical、g3-div1、"
                              "g3-div1-vertical、g3-mul2、g3-mul2-vertical、g3-dec1、g3-frac、"
                              "g4-mul、g4-mul3x2-vertical、g4-div、g4-div2-vertical、g4-mixed、"
                              "g4-smart、g4-dec2、g4-dec-shift、g5-decmul、g5-decmul-vertical、"
                              "g5-decdiv-vertical、g5-equation、g5-reduce、g5-common、g5-fracadd、"
                              "g6-fracmul、g6-fracdiv、g6-fracmixed、g6-ratio、g6-percent 或 "
                              "g6-proportion。"},
      {{"--preset", "g1-add20", "--option", "addend=4"},
       "--option 的值“addend=4”不对：addend（加数）应为 0 到 3 的序号，或 “9加几”、“8、7、6加几”、"
       "“5、4、3、2加几” 或 “不限”。"},
      {{"--option", "subtrahend=-1", "--preset", "g1-sub20"},
       "--option 的值“subtrahend=-1”不对：subtrahend（减数）应为 0 到 3 的序号，或 “十几减9”、"
       "“十几减8、7、6”、“十几减5、4、3、2” 或 “不限”。"},
      {{"--preset", "g1-sub20", "--option", "addend=0"},
       "--option 的值“addend=0”不对：--preset g1-sub20 的选项只有 subtrahend。"},
      {{"--preset", "g1-tens", "--option", "regroup=1"},
       "--option 的值“regroup=1”不对：--preset g1-tens 没有自己的选项。"},
      {{"--option", "regroup=1"}, "--option 的值“regroup=1”不对：只能和有自己选项的 --preset 一起用。"},
      {{"--preset", "g1-2d1d", "--option", "regroup"},
       "--option 的值“regroup”不对：应写成 KEY=N（N 为选项的序号，从 0 起，或选项的文字）。"},
      {{"--split", "--preset", "sub10"}, "--split 和 --preset 不能一起用。"},
      // A value is never read as a pattern of the message.
      {{"--blank", "%1%2"}, "--blank 的值“%1%2”不对：应为 left、right、whole、left-right 或 any。"},
  };
  for (const auto& [arguments, error] : cases) {
    SCOPED_TRACE(arguments.join(u' ').toStdString());
    EXPECT_EQ(ParseSheetArguments(arguments).error, QString::fromUtf8(error));
  }
}

// --option picks an item of the preset's own choice by its position or its text, in any order
// with --preset; the last of a key given twice wins, and the others keep their initial items.
TEST(ParseSheetArguments, OptionsPickTheChoicesOfThePresetsType) {
  // typeChoices holds one index for each choice of the preset. g1-add20 starts at index 3, the
  // fourth item. The text "5、4、3、2加几" selects index 2. When the same key is given twice, the later
  // "regroup=1" beats the earlier text. Presets without choices give an empty list.
  const std::pair<QStringList, std::vector<int>> cases[] = {
      {{"--preset", "g1-add20"}, {3}},
      {{"--preset", "g1-add20", "--option", "addend=0"}, {0}},
      {{"--option", "addend=5、4、3、2加几", "--preset", "g1-add20"}, {2}},
      {{"--preset", "g1-2d1d", "--option=regroup=进位退位", "--option", "regroup=1"}, {1}},
      {{"--preset", "g1-tens"}, {}},
      {{"--preset", "add10"}, {}},
  };
  for (const auto& [arguments, choices] : cases) {
    SCOPED_TRACE(arguments.join(u' ').toStdString());
    const SheetCommand command = ParseSheetArguments(arguments);
    ASSERT_TRUE(command.error.isEmpty()) << command.error.toStdString();
    EXPECT_EQ(command.options.typeChoices, choices);
  }
}

// The chosen item reaches the questions of a single sheet and of every sheet of a class set, and
// --help lists each type's choices.
TEST(SheetTool, OptionsReachEverySheetsQuestions) {
  // --help must show the choice key with its N and the numbered items of each choice.
  const ToolRun help = RunTool({"--help"});
  EXPECT_TRUE(help.out.contains("--option addend=N")) << help.out.toStdString();
  EXPECT_TRUE(help.out.contains("1 不进位不退位")) << help.out.toStdString();

  // 9加几 has exactly 8 questions: all of them, each 9 plus something.
  const ToolRun single =
      RunTool({"--preset", "g1-add20", "--option", "addend=0", "--unique", "--count", "8"});
  ASSERT_EQ(single.exitCode, 0) << single.err.toStdString();
  QSet<QString> expressions;
  for (const auto& q : QJsonDocument::fromJson(single.out).object()["questions"].toArray())
    expressions.insert(q.toObject()["expression"].toString());
  EXPECT_EQ(expressions, (QSet<QString>{"9+2", "9+3", "9+4", "9+5", "9+6", "9+7", "9+8", "9+9"}));

  // A class set of three sheets of 20 questions each. Every expression on every sheet must end in
  // "-9", so the option reaches every sheet and not only the first.
  const ToolRun set = RunTool({"--preset", "g1-sub20", "--option", "subtrahend=十几减9",
                               "--sheets", "3", "--count", "20"});
  ASSERT_EQ(set.exitCode, 0) << set.err.toStdString();
  const QJsonArray sheets = QJsonDocument::fromJson(set.out).object()["sheets"].toArray();
  ASSERT_EQ(sheets.size(), 3);
  for (const auto& sheet : sheets) {
    for (const auto& q : sheet.toObject()["questions"].toArray()) {
      const QString expression = q.toObject()["expression"].toString();
      EXPECT_TRUE(expression.endsWith(QStringLiteral("-9"))) << expression.toStdString();
    }
  }
}

// Every ranged flag says its range, naming the flag, whatever the value: too small, too large,
// far too large for any integer type, not a number. A count past 2^64 was once told the int range.
TEST(ParseSheetArguments, RangedFlagsSayTheirRange) {
  // Each flag is paired with its range text. It is tried with four values: a negative number past
  // any int, 99999999999999999999 (about 1e20, above 2^64 ≈ 1.8e19), a decimal and a word. Every
  // message must begin with the flag and the value as typed and contain the range.
  const struct {
    const char* flag;
    const char* range;
  } flags[] = {
      {"--operands", "1 到 9"},        {"--min", "-2147483648 到 2147483647"},
      {"--max", "-2147483648 到 2147483647"}, {"--max-answer", "0 到 2147483647"},
      {"--range", "2 到 2147483647"},  {"--count", "1 到 10000"},
      {"--per-column", "1 到 10000"},  {"--font-size", "4 到 72"},
      {"--row-height", "5 到 500"},    {"--scale", "10 到 400"},
      {"--sheets", "1 到 200"},        {"--margins", "0 到 300"},
  };
  for (const auto& f : flags) {
    for (const char* value : {"-99999999999", "99999999999999999999", "1.5", "ten"}) {
      SCOPED_TRACE(std::string(f.flag) + " " + value);
      const QString error = ParseSheetArguments({f.flag, value}).error;
      EXPECT_TRUE(error.startsWith(QString::fromUtf8(f.flag) + QStringLiteral(" 的值“") +
                                   QString::fromUtf8(value) + QStringLiteral("”不对：")))
          << error.toStdString();
      EXPECT_TRUE(error.contains(QString::fromUtf8(f.range))) << error.toStdString();
    }
  }
  // The values a teacher tries first: just outside.
  const std::pair<QStringList, const char*> edges[] = {
      {{"--font-size", "1"}, "--font-size 的值“1”不对：应为 4 到 72 之间的整数。"},
      {{"--sheets", "201"}, "--sheets 的值“201”不对：应为 1 到 200 之间的整数。"},
      {{"--count", "10001"}, "--count 的值“10001”不对：应为 1 到 10000 之间的整数。"},
      {{"--per-column", "0"}, "--per-column 的值“0”不对：应为 1 到 10000 之间的整数。"},
      {{"--operands", "10"}, "--operands 的值“10”不对：应为 1 到 9 之间的整数。"},
      {{"--margins", "50,50,50,301"},
       "--margins 的值“50,50,50,301”不对：应为用逗号隔开的四个 0 到 300 之间的整数（上,左,下,右）。"},
  };
  for (const auto& [arguments, error] : edges) {
    SCOPED_TRACE(arguments.join(u' ').toStdString());
    EXPECT_EQ(ParseSheetArguments(arguments).error, QString::fromUtf8(error));
  }
  // The ends of each range are taken.
  for (const QStringList& arguments :
       {QStringList{"--font-size", "4", "--sheets", "200", "--count", "10000", "--per-column",
                    "10000", "--operands", "9", "--range", "2", "--max-answer", "0"},
        QStringList{"--font-size", "72", "--sheets", "1", "--count", "1", "--per-column", "1",
                    "--operands", "1", "--margins", "0,0,300,300", "--scale", "400"}}) {
    // ParseSheetArguments is called a second time only to print the message when the check fails.
    EXPECT_TRUE(ParseSheetArguments(arguments).error.isEmpty())
        << ParseSheetArguments(arguments).error.toStdString();
  }
}

// The last --count and the last --align win, and choosing center clears left. -o takes the next
// argument as its path even when it is "--". The "-h" after it still sets showHelp without
// producing an error.
TEST(ParseSheetArguments, AFlagGivenTwiceKeepsItsLastValueAndAPathMayLookLikeAFlag) {
  const SheetCommand command =
      ParseSheetArguments({"--count", "4", "--align", "left", "--count=7", "--align=center", "-o",
                           "--", "-h"});
  ASSERT_TRUE(command.error.isEmpty()) << command.error.toStdString();
  EXPECT_EQ(command.options.arithmetic.questionCount, 7);
  EXPECT_TRUE(command.options.style.alignCenter);
  EXPECT_FALSE(command.options.style.alignLeft);
  EXPECT_EQ(command.options.outputPath, "--");
  EXPECT_TRUE(command.showHelp);
}

}  // namespace
}  // namespace sumwick
