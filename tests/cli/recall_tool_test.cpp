// sumwick-sheet --code CODE alone: the sheet brought back from the program's history.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include "database.h"
#include "history.h"
#include "installed_tool.h"
#include "options_source.h"
#include "paper_recipe.h"
#include "sheet_code.h"
#include "sheet_options.h"

namespace sumwick {
namespace {

// The questions of the tool's JSON, of one sheet or of the one sheet of a set.
QJsonArray QuestionsOf(const QByteArray& json) {
  const QJsonObject object = QJsonDocument::fromJson(json).object();
  // A set keeps its sheets in a "sheets" array; only the first sheet's questions are taken.
  if (object.contains(QStringLiteral("sheets")))
    return object.value(QStringLiteral("sheets")).toArray().at(0).toObject().value(
        QStringLiteral("questions")).toArray();
  // A sheet alone has its questions at the top; output that is not a JSON object gives an empty
  // array.
  return object.value(QStringLiteral("questions")).toArray();
}

class RecallToolTest : public InstalledToolTest {
 protected:
  // Records the sheets of `arguments` as the program does: one alone without names, else one a
  // name; gives the codes.
  QStringList RecordSheets(const QStringList& arguments, const QStringList& names,
                           const QDateTime& when) {
    // Parsed as the command line is, so the recorded recipe and source are the ones the tool
    // itself builds; a parse error fails the test but recording goes on.
    const SheetCommand command = ParseSheetArguments(arguments);
    EXPECT_TRUE(command.error.isEmpty()) << command.error.toStdString();
    return RecordSet(QStringLiteral("试卷"), RecipeText(RecipeOfSheet(command.options)),
                     SheetSourceOf(command.options), names, when);
  }
};

TEST_F(RecallToolTest, ACodeAloneBringsBackItsSheetWithItsNameAndDate) {
  // A fixed making time, which the printed header must show as 2026/3/2.
  const QDateTime when(QDate(2026, 3, 2), QTime(8, 30));
  const struct {
    const char* what;
    QStringList arguments;
    QStringList names;
    int sheet;  // whose code is typed, from 0
  } cases[] = {
      {"a typed sheet with its page's choices, alone", {"--preset", "g3-3d-vertical", "--count",
       "6", "--option", "regroup=1"}, {}, 0},
      {"the four operations", {"--operands", "3", "--ops", "+-", "--max", "50", "--count", "30"},
       {}, 0},
      {"a class set's third pupil", {"--preset", "mix10", "--count", "20"},
       {"张三", "李四", "王五", "赵六"}, 2},
      {"number splitting", {"--split", "--range", "12", "--count", "10"}, {}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // One code for a sheet alone, one a pupil for a class set: four in the third case, whose
    // codes[2] is 王五's.
    const QStringList codes = RecordSheets(c.arguments, c.names, when);
    ASSERT_GT(codes.size(), c.sheet);
    // Typed as a person may: lower case.
    const QString code = codes[c.sheet].toLower();
    // The code alone: everything about the sheet must come from the history.
    const ToolAnswer alone = Run({"--code", code, "--format", "json"});
    ASSERT_EQ(alone.exitCode, 0) << alone.err.toStdString();
    // The same code after the sheet's own settings; equal questions show the recall made exactly
    // the sheet those settings and that code make.
    const ToolAnswer withSettings = Run(c.arguments + QStringList{"--code", code, "--format", "json"});
    ASSERT_EQ(withSettings.exitCode, 0) << withSettings.err.toStdString();
    // Without this, two empty answers would pass the comparison below.
    EXPECT_FALSE(QuestionsOf(alone.out).isEmpty());
    EXPECT_EQ(QuestionsOf(alone.out), QuestionsOf(withSettings.out));
    if (!c.names.isEmpty()) {
      // A named set's first sheet must be the pupil whose code was typed, carrying the code as
      // recorded rather than as typed in lower case.
      const QJsonObject sheet = QJsonDocument::fromJson(alone.out)
                                    .object()
                                    .value(QStringLiteral("sheets"))
                                    .toArray()
                                    .at(0)
                                    .toObject();
      EXPECT_EQ(sheet.value(QStringLiteral("name")).toString(), c.names[c.sheet]);
      EXPECT_EQ(sheet.value(QStringLiteral("code")).toString(), codes[c.sheet]);
    }
  }

  // The printed sheet: the pupil's name and the date it was made in the header, its code at the
  // foot, its answers on an answer page.
  const QString third = RecordSheets({"--preset", "mix10", "--count", "20"},
                                     {"张三", "李四", "王五"}, when)[2];
  const QString pdf = dir_.filePath("again.pdf");
  const ToolAnswer printed = Run({"--code", third, "--answer-key", "-o", pdf});
  ASSERT_EQ(printed.exitCode, 0) << printed.err.toStdString();
  QProcess text;
  // -layout keeps the page's lines; "-" sends the text to standard output for searching.
  text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  ASSERT_TRUE(text.waitForFinished(60000));
  const QString pages = QString::fromUtf8(text.readAllStandardOutput());
  EXPECT_TRUE(pages.contains(QStringLiteral("王五"))) << pages.toStdString();
  // No leading zeros: March 2 becomes 3/2.
  EXPECT_TRUE(pages.contains(QStringLiteral("2026/3/2"))) << pages.toStdString();
  EXPECT_GE(pages.count(third), 2) << pages.toStdString();  // the sheet's foot and its answers
}

TEST_F(RecallToolTest, ACodeNotInTheHistoryAsksForItsSettings) {
  // A well-formed code from seed 99 and a recipe text that is never recorded, so no history holds
  // it.
  const QString code = MakeSheetCode(99, QStringLiteral("elsewhere"));
  // Each refusal: status 1, nothing on standard output and exactly this message once trailing
  // whitespace is trimmed.
  const auto refused = [&code](const ToolAnswer& run) {
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_EQ(run.err.trimmed(),
              QStringLiteral("sumwick-sheet: 编号 ") + code +
                  QStringLiteral(" 不在这台电脑的出题记录里。请连同出这份试卷时的设置一起给出编号"
                                 "（在出题的那台电脑上，只凭编号就能重出）。"));
  };
  refused(Run({"--code", code}));  // no history at all
  // A refused lookup must not create the history database.
  EXPECT_FALSE(QFile::exists(dir_.filePath("bin/data/sumwick.db")));
  // Now a history exists, holding another sheet, and the code is still refused.
  RecordSheets({"--preset", "add10"}, {}, QDateTime::currentDateTime());
  refused(Run({"--code", code, "-o", dir_.filePath("x.pdf")}));
  EXPECT_FALSE(QFile::exists(dir_.filePath("x.pdf")));
}

TEST_F(RecallToolTest, ADamagedRecipeInTheHistoryIsRefusedWithAMessage) {
  const struct {
    const char* what;
    QString recipe;
  } cases[] = {
      {"cut short", QStringLiteral("{\"sumwick\": \"paper\", \"version\": 1, \"tit")},
      {"a fingerprint, not a recipe", QStringLiteral("type=add10")},
      {"a section that cannot be made",
       QStringLiteral("{\"sumwick\":\"paper\",\"version\":1,\"title\":\"x\",\"grade\":1,"
                      "\"sections\":[{\"args\":[\"--preset\",\"no-such-type\"]}]}")},
      {"empty", QString()},
  };
  // Incremented before each use: the cases record seeds 2 to 5.
  std::uint64_t seed = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Built by hand rather than through RecordSheets, so the recipe can be any text, broken or
    // empty.
    HistoryEntry entry;
    entry.madeAt = QDateTime::currentDateTime();
    entry.title = QStringLiteral("坏的");
    entry.recipe = c.recipe;
    const QString code = MakeSheetCode(++seed, c.recipe);
    entry.sheets.push_back({code, seed, {}});
    Record(entry);
    const ToolAnswer run = Run({"--code", code});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.out.isEmpty());
    // Every kind of damage gives the same opening naming the code; the rest of the message is not
    // checked.
    EXPECT_TRUE(run.err.startsWith(QStringLiteral("sumwick-sheet: 出题记录里编号 ") + code +
                                   QStringLiteral(" 的出题设置已损坏")))
        << run.err.toStdString();
  }
}

}  // namespace
}  // namespace sumwick
