// sumwick-sheet's class sets: --sheets, --names, --answer-key and --code, read back from JSON and
// from the PDF's text.
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include "gbk.h"
#include "sheet_tool_runner.h"

namespace sumwick {
namespace {

// The tool at a fixed date and time zone.
ToolRun RunFixed(const QStringList& arguments) {
  QProcessEnvironment env;
  env.insert(QStringLiteral("SOURCE_DATE_EPOCH"), QStringLiteral("1573308309"));
  env.insert(QStringLiteral("TZ"), QStringLiteral("UTC"));
  return RunTool(arguments, env);
}

QJsonObject Json(const QStringList& arguments) {
  const ToolRun run = RunFixed(arguments + QStringList{"--format", "json"});
  EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
  return QJsonDocument::fromJson(run.out).object();
}

QStringList Prompts(const QJsonArray& questions) {
  QStringList prompts;
  for (const QJsonValue& q : questions) prompts << q["prompt"].toString();
  return prompts;
}

QString PdfText(const QString& path) {
  QProcess process;
  process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
  process.waitForFinished(30000);
  return QString::fromUtf8(process.readAllStandardOutput());
}

QByteArray FileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

const QStringList kSettings{"--count", "30", "--per-column", "10", "--ops", "+-"};

TEST(ClassSetTool, SheetsAreDifferentListsEachWithACodeThatMakesItAgain) {
  const QJsonObject set = Json(kSettings + QStringList{"--sheets", "4", "--seed", "77"});
  const QJsonArray sheets = set["sheets"].toArray();
  ASSERT_EQ(sheets.size(), 4);
  EXPECT_EQ(set["questionCount"].toInt(), 30);
  QSet<QStringList> lists;
  for (const QJsonValue& sheet : sheets) {
    const QStringList prompts = Prompts(sheet["questions"].toArray());
    EXPECT_EQ(prompts.size(), 30);
    lists.insert(prompts);
    EXPECT_EQ(sheet["name"].toString(), QString());
    // The code alone, with the same settings, gives the same sheet in the single-sheet form.
    const QString code = sheet["code"].toString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-Z]{8}$")).match(code).hasMatch());
    const QJsonObject again = Json(kSettings + QStringList{"--code", code.toLower()});
    EXPECT_FALSE(again.contains(QStringLiteral("sheets")));
    EXPECT_EQ(again["seed"].toInteger(), sheet["seed"].toInteger());
    EXPECT_EQ(Prompts(again["questions"].toArray()), prompts) << code.toStdString();
  }
  EXPECT_EQ(lists.size(), 4);
  // One sheet keeps the form of a plain worksheet.
  EXPECT_TRUE(Json(kSettings + QStringList{"--sheets", "1"}).contains(QStringLiteral("questions")));
}

TEST(ClassSetTool, TheSameCodeAndSettingsGiveTheSamePdfByteForByte) {
  const QString code =
      Json(kSettings + QStringList{"--sheets", "2", "--seed", "5"})["sheets"][1]["code"].toString();
  QTemporaryDir dir;
  QStringList paths;
  for (const char* name : {"a.pdf", "b.pdf"}) {
    // A second apart: the file's creation date is the worksheet's, not the clock's.
    if (!paths.isEmpty()) QThread::msleep(1100);
    paths << dir.filePath(QString::fromLatin1(name));
    // The paper is named: other tests may change the default printer meanwhile.
    const ToolRun run = RunFixed(
        kSettings + QStringList{"--code", code, "--answer-key", "--paper", "A4", "-o", paths.back()});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  }
  const QByteArray first = FileBytes(paths[0]);
  EXPECT_TRUE(first.startsWith("%PDF-"));
  EXPECT_EQ(first, FileBytes(paths[1]));
  EXPECT_TRUE(PdfText(paths[0]).contains(QStringLiteral("编号：") + code));
}

TEST(ClassSetTool, ACodeOfOtherSettingsIsRefused) {
  const QString code =
      Json(kSettings + QStringList{"--sheets", "2", "--seed", "5"})["sheets"][0]["code"].toString();
  ASSERT_FALSE(code.isEmpty());
  for (const QStringList& other : {QStringList{"--count", "31", "--per-column", "10", "--ops", "+-"},
                                   QStringList{"--count", "30", "--per-column", "10", "--ops", "+"},
                                   QStringList{"--split", "--count", "30", "--per-column", "10"}}) {
    const ToolRun run = RunFixed(other + QStringList{"--code", code});
    EXPECT_EQ(run.exitCode, 2) << other.join(u' ').toStdString();
    EXPECT_TRUE(QString::fromUtf8(run.err).contains(QStringLiteral("不是按这些设置出的试卷")))
        << run.err.toStdString();
    EXPECT_EQ(run.err.count('\n'), 1);
    EXPECT_TRUE(run.out.isEmpty());
  }
  const ToolRun typo = RunFixed(kSettings + QStringList{"--code", "ABC"});
  EXPECT_EQ(typo.exitCode, 2);
  EXPECT_TRUE(QString::fromUtf8(typo.err).contains(QStringLiteral("“ABC”不是试卷编号")))
      << typo.err.toStdString();
  // A code is never read as a pattern of the message.
  const ToolRun pattern = RunFixed(kSettings + QStringList{"--code", "8%2%3%4"});
  EXPECT_TRUE(QString::fromUtf8(pattern.err).contains(QStringLiteral("“8%2%3%4”不是试卷编号")))
      << pattern.err.toStdString();
}

// The first sheet of a set is the sheet of --seed, for every seed a set takes; a seed a sheet code
// cannot hold is refused with the range. (A set once cut --seed 300000000 to 28 bits and began with
// another sheet.)
TEST(ClassSetTool, TheFirstSheetOfASetIsTheSheetOfItsSeed) {
  const QStringList kinds[] = {kSettings,
                               {"--split", "--range", "20", "--count", "30", "--unique"},
                               {"--preset", "mix10", "--count", "30"}};
  for (const QStringList& kind : kinds) {
    for (const char* seed : {"0", "1", "77", "268435455"}) {
      SCOPED_TRACE(kind.join(u' ').toStdString() + " --seed " + seed);
      const QJsonObject sheet = Json(kind + QStringList{"--seed", seed});
      const QJsonObject set = Json(kind + QStringList{"--seed", seed, "--sheets", "2"});
      ASSERT_EQ(set["sheets"].toArray().size(), 2);
      const QJsonObject first = set["sheets"][0].toObject();
      EXPECT_EQ(first["seed"].toInteger(), sheet["seed"].toInteger());
      EXPECT_EQ(Prompts(first["questions"].toArray()), Prompts(sheet["questions"].toArray()));
    }
  }
  // A sheet without a seed reports one that starts a set with it.
  const QJsonObject fresh = Json(kSettings);
  const QString seed = QString::number(fresh["seed"].toInteger());
  EXPECT_EQ(Prompts(Json(kSettings + QStringList{"--seed", seed, "--sheets", "2"})["sheets"][0]
                        ["questions"].toArray()),
            Prompts(fresh["questions"].toArray()));

  for (const char* seed : {"268435456", "300000000", "18446744073709551615", "-1"}) {
    for (const QStringList& set : {QStringList{"--sheets", "2"}, QStringList{"--answer-key"}}) {
      SCOPED_TRACE(std::string(seed) + " " + set.join(u' ').toStdString());
      const ToolRun run = RunFixed(kSettings + set + QStringList{"--seed", seed});
      EXPECT_EQ(run.exitCode, 2);
      EXPECT_EQ(QString::fromUtf8(run.err),
                QStringLiteral("sumwick-sheet: --seed 的值“") + QString::fromLatin1(seed) +
                    QStringLiteral("”不对：应为 0 到 268435455 之间的整数（全班试卷的编号只能记下这么大的种子）。\n"));
    }
  }
  // A single sheet keeps taking any seed of 64 bits, as it always has.
  EXPECT_EQ(RunFixed(kSettings + QStringList{"--seed", "300000000"}).exitCode, 0);
  EXPECT_EQ(RunFixed(kSettings + QStringList{"--seed", "18446744073709551615"}).exitCode, 0);
}

// Without repeats, a number-split sheet is refused as a four-operations one is when the range
// gives fewer different questions (range 2: "2 = 1 + 1", either part blank), alone and in a set.
TEST(ClassSetTool, SplitSheetsWithoutRepeatsSayHowManyThereAre) {
  for (const QStringList& set : {QStringList{}, QStringList{"--sheets", "3"}}) {
    SCOPED_TRACE(set.join(u' ').toStdString());
    const ToolRun refused =
        RunFixed(set + QStringList{"--split", "--range", "2", "--count", "3", "--unique"});
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_TRUE(refused.out.isEmpty());
    EXPECT_TRUE(QString::fromUtf8(refused.err).contains(
        QStringLiteral("按这些设置只能出 2 道不同的题，不够 3 道。")))
        << refused.err.toStdString();
  }
  const QJsonObject sheet =
      Json({"--split", "--range", "2", "--count", "2", "--unique", "--seed", "4"});
  const QStringList prompts = Prompts(sheet["questions"].toArray());
  ASSERT_EQ(prompts.size(), 2);
  EXPECT_NE(prompts[0], prompts[1]);
  // Repeats are still allowed without --unique.
  EXPECT_EQ(Prompts(Json({"--split", "--range", "2", "--count", "3"})["questions"].toArray()).size(), 3);
  // A code of a sheet without repeats makes it again; the settings with repeats refuse it.
  const QStringList unique{"--split", "--range", "6", "--count", "20", "--unique"};
  const QJsonObject set = Json(unique + QStringList{"--sheets", "2", "--seed", "9"});
  const QString code = set["sheets"][1]["code"].toString();
  EXPECT_EQ(Prompts(Json(unique + QStringList{"--code", code})["questions"].toArray()),
            Prompts(set["sheets"][1]["questions"].toArray()));
  const ToolRun other = RunFixed({"--split", "--range", "6", "--count", "20", "--code", code});
  EXPECT_EQ(other.exitCode, 2);
}

// A long run shows how far it has come on a terminal, and nothing on a pipe.
TEST(ClassSetTool, ShowsProgressOnlyOnATerminal) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("set.pdf"));
  const QStringList arguments = kSettings + QStringList{"--sheets", "3", "-o", path};
  const ToolRun piped = RunFixed(arguments);
  ASSERT_EQ(piped.exitCode, 0) << piped.err.toStdString();
  EXPECT_TRUE(piped.err.isEmpty()) << piped.err.toStdString();
  EXPECT_TRUE(RunFixed(kSettings + QStringList{"--sheets", "3", "--format", "text"}).err.isEmpty());

  // script(1) gives the tool a terminal, and passes on what it writes there.
  const QString script = QStandardPaths::findExecutable(QStringLiteral("script"));
  if (script.isEmpty()) GTEST_SKIP() << "script(1) is not installed";
  QStringList command{QStringLiteral(SHEET_TOOL)};
  command += arguments;
  for (QString& word : command) word = u'\'' + word + u'\'';
  QProcess process;
  process.start(script, {"-qec", command.join(u' '), "/dev/null"});
  ASSERT_TRUE(process.waitForFinished(60000));
  EXPECT_EQ(process.exitCode(), 0);
  const QString shown = QString::fromUtf8(process.readAllStandardOutput());
  for (const char* step : {"\r正在生成第 1/3 份…", "\r正在生成第 3/3 份…", "\r正在排版 3 份并写成 PDF…"})
    EXPECT_TRUE(shown.contains(QString::fromUtf8(step))) << shown.toStdString();
  EXPECT_TRUE(shown.endsWith(u'\n')) << shown.toStdString();
  EXPECT_TRUE(FileBytes(path).startsWith("%PDF-"));
}

// The value of a "+" and "-" prompt such as "17+10-20=".
int Evaluate(const QString& prompt) {
  int value = 0;
  static const QRegularExpression term(QStringLiteral("([+-]?)(\\d+)"));
  for (const QRegularExpressionMatch& m : term.globalMatch(prompt)) {
    value += (m.captured(1) == u'-' ? -1 : 1) * m.captured(2).toInt();
  }
  return value;
}

TEST(ClassSetTool, EveryAnswerPageMatchesItsSheetWithNamesFromAGbkFile) {
  QTemporaryDir dir;
  const QStringList names{"张小明", "Anna Müller", "欧阳娜娜", "Maximilian Alexander Schmidt"};
  const QString namesPath = dir.filePath(QStringLiteral("names.txt"));
  {
    QFile file(namesPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(EncodeGbk(names.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n\r\n")));
  }
  const QString path = dir.filePath(QStringLiteral("class.pdf"));
  const ToolRun run = RunFixed(kSettings + QStringList{"--names", namesPath, "--answer-key", "-o", path});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  const QStringList pages = PdfText(path).split(u'\f', Qt::SkipEmptyParts);
  ASSERT_GE(pages.size(), names.size() + 1);

  // Each sheet: its name in the header, its code at the foot, its prompts by serial number, and
  // no answers (the answer pages hold them).
  static const QRegularExpression codeLine(QStringLiteral("编号：([0-9A-Z]{8})"));
  static const QRegularExpression question(QStringLiteral("(?:^|\\s)(\\d+)\\s+([0-9+-]+=)"));
  QMap<QString, QMap<int, int>> expected;  // code → serial → answer
  for (int i = 0; i < names.size(); ++i) {
    const QString& page = pages[i];
    EXPECT_TRUE(page.contains(QStringLiteral("姓名：") + names[i])) << page.toStdString();
    const QRegularExpressionMatch code = codeLine.match(page);
    ASSERT_TRUE(code.hasMatch()) << page.toStdString();
    QMap<int, int>& answers = expected[code.captured(1)];
    for (const QRegularExpressionMatch& m : question.globalMatch(page))
      answers[m.captured(1).toInt()] = Evaluate(m.captured(2));
    EXPECT_EQ(answers.size(), 30) << page.toStdString();
  }
  ASSERT_EQ(expected.size(), names.size());

  // The answer pages: each block's title names the code and the pupil; its entries "k) answer".
  QString key;
  for (qsizetype p = names.size(); p < pages.size(); ++p) key += pages[p];
  EXPECT_TRUE(key.contains(QStringLiteral("答案页")));
  static const QRegularExpression entry(QStringLiteral("(\\d+)\\)\\s+(-?\\d+)"));
  QMap<QString, QMap<int, int>> read;
  QString current;
  for (const QString& line : key.split(u'\n')) {
    if (const QRegularExpressionMatch code = codeLine.match(line); code.hasMatch()) {
      current = code.captured(1);
      continue;
    }
    for (const QRegularExpressionMatch& m : entry.globalMatch(line))
      read[current][m.captured(1).toInt()] = m.captured(2).toInt();
  }
  EXPECT_EQ(read, expected);
  for (const QString& name : names) EXPECT_TRUE(key.contains(name)) << name.toStdString();
}

struct BadCase {
  const char* name;
  QStringList arguments;
  const char* says;
  friend void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }
};

class ClassSetToolRefuses : public ::testing::TestWithParam<BadCase> {};

TEST_P(ClassSetToolRefuses, WithExitTwoAndOneLine) {
  const ToolRun run = RunFixed(GetParam().arguments);
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
  EXPECT_TRUE(QString::fromUtf8(run.err).contains(QString::fromUtf8(GetParam().says)))
      << run.err.toStdString();
  EXPECT_TRUE(run.out.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Flags, ClassSetToolRefuses,
    ::testing::Values(
        BadCase{"NoSheets", {"--sheets", "0"}, "--sheets 的值“0”不对：应为 1 到 200 之间的整数。"},
        BadCase{"TooManySheets", {"--sheets", "201"}, "--sheets 的值“201”不对：应为 1 到 200 之间的整数。"},
        BadCase{"CodeWithSheets", {"--sheets", "2", "--code", "ABCDEFGH"}, "--code"},
        BadCase{"NamesWithSheets", {"--sheets", "2", "--names", "x.txt"}, "--names"},
        BadCase{"MissingNamesFile", {"--names", "/nonexistent/names.txt"}, "无法打开名单文件"},
        BadCase{"ImpossibleSettings", {"--sheets", "3", "--max-answer", "-1"}, ""},
        // Once exit 3 for a set, though a single sheet of the same settings is refused with 2.
        BadCase{"TooFewDifferentQuestions",
                {"--sheets", "2", "--operands", "2", "--ops", "+", "--min", "1", "--max", "3",
                 "--unique", "--count", "100"},
                "只能出 6 道不同的题"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sumwick
