// sumwick-sheet --recipe and --save-recipe: a paper of three sections printed for a class, its
// answers checked by the independent checker, its codes and its saved recipes.
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "question_catalogue.h"
#include "sheet_tool_runner.h"

namespace sumwick {
namespace {

// The paper written to disk for each test: grade 3, with sections of 20, 6 and 4 questions, 30 in
// all.
constexpr char kThreeSections[] = R"({
  "sumwick": "paper", "version": 1, "title": "三年级计算练习", "grade": 3,
  "sections": [
    {"args": ["--preset", "g3-2d", "--count", "20"]},
    {"args": ["--preset", "g3-3d-vertical", "--count", "6"]},
    {"args": ["--preset", "g2-mixed", "--count", "4"]}
  ]
})";

// The tool runs with an environment of only these two variables, a fixed SOURCE_DATE_EPOCH and
// TZ=UTC, so the date it prints is the same on every run and in every time zone.
ToolRun RunFixed(const QStringList& arguments) {
  QProcessEnvironment env;
  env.insert(QStringLiteral("SOURCE_DATE_EPOCH"), QStringLiteral("1573308309"));
  env.insert(QStringLiteral("TZ"), QStringLiteral("UTC"));
  return RunTool(arguments, env);
}

class PaperTool : public testing::Test {
 protected:
  // Each test starts with the three-section recipe written to paper.json in its own directory.
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    recipe_ = Write(QStringLiteral("paper.json"), kThreeSections);
  }
  // Writes the bytes to a file of that name in the test's directory and returns its full path; the
  // file closes when the function returns.
  QString Write(const QString& name, const QByteArray& bytes) {
    QFile file(dir_.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return file.fileName();
  }
  // Adds "--format json" to the arguments and runs the tool with the fixed environment. A non-zero
  // exit fails the expectation. Output that is not JSON gives an empty object, because
  // QJsonDocument::fromJson returns a null document.
  QJsonObject Json(const QStringList& arguments) {
    const ToolRun run = RunFixed(arguments + QStringList{"--format", "json"});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    return QJsonDocument::fromJson(run.out).object();
  }
  QTemporaryDir dir_;
  QString recipe_;
};

// The prompts of every section, flattened in section order.
QStringList Prompts(const QJsonArray& sections) {
  QStringList prompts;
  for (const QJsonValue& section : sections)
    for (const QJsonValue& q : section["questions"].toArray()) prompts << q["prompt"].toString();
  return prompts;
}

// One checker record a question: its type, the type's choices (the initial ones), the sheet.
QByteArray CheckerInput(const QJsonArray& sheets) {
  QByteArray input;
  int sheetNumber = 0;
  for (const QJsonValue& sheet : sheets) {
    for (const QJsonValue& section : sheet["sections"].toArray()) {
      // The number goes up for each section, not for each sheet: the first sheet's three sections
      // are 1, 2 and 3, the second sheet's are 4, 5 and 6.
      ++sheetNumber;
      for (const QJsonValue& q : section["questions"].toArray()) {
        QJsonObject record = q.toObject();
        QJsonArray choices;
        // The checker gets the starting value of each of the type's choices, in the catalogue's
        // order.
        for (const TypeChoice& choice : QuestionTypeOf(record["type"].toString()).choices)
          choices.append(choice.initial);
        record["choices"] = choices;
        record["sheet"] = sheetNumber;
        // Every record is marked as not unique.
        record["unique"] = false;
        // One compact JSON object per line for each question, which the checker reads from
        // standard input.
        input += QJsonDocument(record).toJson(QJsonDocument::Compact) + '\n';
      }
    }
  }
  return input;
}

TEST_F(PaperTool, AClassOfFortyGetsEverySectionRightAndEachCodeRemakesItsSheetAlone) {
  // Forty sheets with an answer key, from seed 11.
  const QJsonObject set =
      Json({"--recipe", recipe_, "--sheets", "40", "--answer-key", "--seed", "11"});
  const QJsonArray sheets = set["sheets"].toArray();
  ASSERT_EQ(sheets.size(), 40);
  const char* headings[] = {"一、口算（20题）", "二、用竖式计算（6题）", "三、脱式计算（4题）"};
  const char* types[] = {"g3-2d", "g3-3d-vertical", "g2-mixed"};
  const char* layouts[] = {"grid", "vertical", "steps"};
  const int counts[] = {20, 6, 4};
  for (const QJsonValue& sheet : sheets) {
    const QJsonArray sections = sheet["sections"].toArray();
    ASSERT_EQ(sections.size(), 3);
    EXPECT_EQ(sheet["title"].toString(), QStringLiteral("三年级计算练习"));
    for (int s = 0; s < 3; ++s) {
      EXPECT_EQ(sections[s]["heading"].toString(), QString::fromUtf8(headings[s]));
      EXPECT_EQ(sections[s]["type"].toString(), QLatin1String(types[s]));
      EXPECT_EQ(sections[s]["layout"].toString(), QLatin1String(layouts[s]));
      EXPECT_EQ(sections[s]["questions"].toArray().size(), counts[s]);
    }
  }
  // Every answer worked out again by the checker.
  const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
  if (!node.isEmpty()) {
    QProcess checker;
    checker.start(node, {QStringLiteral(SUMWICK_CHECKER)});
    ASSERT_TRUE(checker.waitForStarted());
    checker.write(CheckerInput(sheets));
    checker.closeWriteChannel();
    ASSERT_TRUE(checker.waitForFinished(120000));
    const QStringList lines =
        QString::fromUtf8(checker.readAllStandardOutput()).trimmed().split(u'\n');
    // The last line of the checker's output is a summary object. It must report 40 × 30 = 1200
    // questions.
    const QJsonObject summary = QJsonDocument::fromJson(lines.back().toUtf8()).object();
    // A default of -1 makes a missing "faults" key fail instead of reading as 0.
    EXPECT_EQ(summary["faults"].toInt(-1), 0) << lines.join(u'\n').toStdString();
    EXPECT_EQ(summary["questions"].toInt(), 40 * 30);
  }
  // Each code alone, with the recipe, gives its sheet again.
  for (const QJsonValue& sheet : sheets) {
    const QString code = sheet["code"].toString();
    SCOPED_TRACE(code.toStdString());
    // One sheet without a name is written as a single sheet is.
    const QJsonObject again = Json({"--recipe", recipe_, "--code", code});
    EXPECT_EQ(Prompts(again["sections"].toArray()), Prompts(sheet["sections"].toArray()));
  }
}

TEST_F(PaperTool, PrintsEachSectionUnderItsHeadingAndTheAnswerPagesBySection) {
  const QString pdf = dir_.filePath(QStringLiteral("set.pdf"));
  // Each layout rewrites the same PDF before its text is read.
  for (const char* layout : {"grid", "practice"}) {
    SCOPED_TRACE(layout);
    const ToolRun run = RunFixed({"--recipe", recipe_, "--sheets", "3", "--answer-key", "--seed",
                                  "5", "--layout", layout, "-o", pdf});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString pages = QString::fromUtf8(text.readAllStandardOutput());
    for (const char* heading : {"一、口算（20题）", "二、用竖式计算（6题）", "三、脱式计算（4题）"}) {
      // On each of the three sheets and on each one's answer pages.
      EXPECT_GE(pages.count(QString::fromUtf8(heading)), 6) << heading;
    }
    EXPECT_TRUE(pages.contains(QStringLiteral("三年级计算练习")));
  }
}

// --score-sheet ends the set with the score sheet: a row for each sheet under its code, and a
// column for each section under its heading.
TEST_F(PaperTool, TheScoreSheetHasARowForEachSheetAndAColumnForEachSection) {
  const QString pdf = dir_.filePath(QStringLiteral("scores.pdf"));
  const ToolRun run =
      RunFixed({"--recipe", recipe_, "--sheets", "3", "--score-sheet", "--seed", "5", "-o", pdf});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  QProcess text;
  // -layout keeps the table's columns, so each row reads on one line. Form feeds separate the
  // pages, and the score sheet is the last page.
  text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  ASSERT_TRUE(text.waitForFinished(30000));
  const QStringList pages =
      QString::fromUtf8(text.readAllStandardOutput()).split(u'\f', Qt::SkipEmptyParts);
  ASSERT_FALSE(pages.isEmpty());
  const QString last = pages.back();
  EXPECT_TRUE(last.contains(QStringLiteral("三年级计算练习 登分表"))) << last.toStdString();
  // The sections' heads break into lines in their columns.
  for (const char* head : {"序号", "姓名", "编号", "得分", "用时", "一、", "口算", "用竖式计算",
                           "脱式计算", "（6题）"})
    EXPECT_TRUE(last.contains(QString::fromUtf8(head))) << head;
  // The same seed and sheet count, asked for as JSON, give the codes that the score sheet must
  // show.
  const QJsonArray sheets = Json({"--recipe", recipe_, "--sheets", "3", "--seed", "5"})["sheets"].toArray();
  ASSERT_EQ(sheets.size(), 3);
  for (int i = 0; i < 3; ++i) {
    // A row starts a line and holds its number (1 to 3), whitespace, that sheet's code and then
    // more whitespace.
    const QRegularExpression row(QStringLiteral("(^|\\n)\\s*%1\\s+%2\\s")
                                     .arg(i + 1)
                                     .arg(sheets[i]["code"].toString()));
    EXPECT_TRUE(last.contains(row)) << last.toStdString();
  }
}

TEST_F(PaperTool, ASavedRecipeGivesTheSameQuestionsForTheSameSeed) {
  const QString saved = dir_.filePath(QStringLiteral("saved.json"));
  // The option must be saved in the recipe as written and take effect again when the recipe is
  // read.
  const QStringList flags{"--preset", "g3-3d-vertical", "--option", "regroup=3", "--count", "6"};
  const ToolRun save = RunFixed(flags + QStringList{"--save-recipe", saved});
  ASSERT_EQ(save.exitCode, 0) << save.err.toStdString();
  QFile file(saved);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_TRUE(file.readAll().contains("\"regroup=3\""));
  // A single sheet and the saved recipe's one-section paper, both made with seed 9, must have the
  // same prompts.
  const QJsonObject single = Json(flags + QStringList{"--seed", "9"});
  const QJsonObject paper = Json({"--recipe", saved, "--seed", "9"});
  const QJsonArray sections = paper["sections"].toArray();
  ASSERT_EQ(sections.size(), 1);
  QStringList prompts;
  for (const QJsonValue& q : single["questions"].toArray()) prompts << q["prompt"].toString();
  EXPECT_EQ(Prompts(sections), prompts);
}

TEST_F(PaperTool, RefusesAMixOfRecipeAndQuestionFlagsAndABadFile) {
  const struct {
    QStringList arguments;
    const char* says;
  } cases[] = {
      {{"--recipe", "RECIPE", "--count", "5"}, "--recipe 的试卷由配方定下题目，不能再用 --count"},
      {{"--recipe", "RECIPE", "--save-recipe", "x.json"}, "不能和 --recipe 一起用"},
      {{"--recipe", "DAMAGED"}, "不是完整的 JSON"},
      {{"--recipe", "NEWER"}, "请先升级 Sumwick"},
      {{"--recipe", "MISSING"}, "打不开试卷配方文件"},
  };
  // The first 80 bytes of the recipe, which is not a complete JSON text.
  const QString damaged = Write(QStringLiteral("damaged.json"), QByteArray(kThreeSections).left(80));
  QByteArray newer(kThreeSections);
  // The same recipe marked as version 3, which the tool reads as needing a newer program.
  const QString newerPath =
      Write(QStringLiteral("newer.json"), newer.replace("\"version\": 1", "\"version\": 3"));
  for (const auto& c : cases) {
    QStringList arguments = c.arguments;
    // The placeholders in each case are replaced by real paths before the run: the good recipe,
    // the damaged one, the newer one and a file that does not exist.
    arguments.replaceInStrings(QStringLiteral("RECIPE"), recipe_);
    arguments.replaceInStrings(QStringLiteral("DAMAGED"), damaged);
    arguments.replaceInStrings(QStringLiteral("NEWER"), newerPath);
    arguments.replaceInStrings(QStringLiteral("MISSING"), dir_.filePath(QStringLiteral("none")));
    SCOPED_TRACE(arguments.join(u' ').toStdString());
    const ToolRun run = RunFixed(arguments);
    // Every case is refused as a usage error, with exit 2 and a message containing the case's
    // text.
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(QString::fromUtf8(run.err).contains(QString::fromUtf8(c.says)))
        << run.err.toStdString();
  }
}

}  // namespace
}  // namespace sumwick
