// What the windows print, preview or save is recorded in the history, and the grade list shows
// each type's last use.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>

#include "fake_printers.h"
#include "options_source.h"
#include "outcome_assertions.h"
#include "paper_recipe.h"
#include "question_type_actions.h"
#include "class_set_panel.h"
#include "storage/history.h"
#include "test_support.h"
#include "ui/controls.h"

namespace sumwick::test {
namespace {

// Each test sets now_, generate_ and act_ and then opens a row by keys. The grade list's action
// shows the question type window, runs generate_ on it and closes it. The print setup window that
// results goes to app_'s callback, which runs act_ on it. The history entry and the list cell are
// then read back from the main window's database.
class HistoryRecordingTest : public testing::Test {
 protected:
  void SetUp() override {
    EnsureDataFolder(sandbox_.location());
    main_ = sandbox_.Open();
    ASSERT_NE(main_->database(), nullptr);
    main_->controls().tabs->setCurrentIndex(2);  // "一年级"
    main_->show();
    // OpenRow works by focus and key clicks on the grade list, so the main window has to be shown
    // and exposed first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main_.get()));
    RecordInWindowHistory(*main_, app_);
    // This stands in for running the question type window: it returns 0 once the window is closed.
    // If generate_ is empty, the window only shows and closes, and no print setup window opens.
    ConnectGradeListActions(*main_, app_, [this](QuestionTypeWindow& window) {
      window.show();
      EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
      if (generate_) generate_(window);
      window.close();
      return 0;
    });
  }
  void TearDown() override { main_->close(); }

  // Opens grade one's row `row` (from 1) by keys, as a user does, and clicks a generate button
  // of its page.
  void OpenRow(int row) {
    ui::ListView* list = main_->controls().gradeOne;
    list->setFocus();
    // Starts from the top item and presses Down row - 1 times, so row 4 takes three presses before
    // Return opens it.
    list->setCurrentItem(list->topLevelItem(0));
    for (int k = 1; k < row; ++k) QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
  }

  // Rows are counted from 1 here but from 0 in CellText; column 4 holds the last-use time and is
  // empty for a type never used.
  QString LastUseShown(int row) const { return main_->controls().gradeOne->CellText(row - 1, 4); }

  Sandbox sandbox_;
  FakePrinters printers_;
  QStringList messages_;
  QDateTime now_;
  Worksheet shown_;
  std::function<void(QuestionTypeWindow&)> generate_;
  std::function<void(PrintSetupWindow&)> act_;
  // app_ is declared after sandbox_, printers_ and the members its lambdas use, because members
  // are built in declaration order. act_ must be set before any print setup window opens, since
  // calling an empty std::function throws. shown_ is copied before act_ runs, so it holds the
  // sheet as it was shown, even if act_ changes it.
  AppContext app_{sandbox_.location(), printers_,
                  [this](PrintSetupWindow& window) {
                    shown_ = window.worksheet();
                    act_(window);
                    window.reject();
                    return 0;
                  },
                  MessageSink([this](const Message& message) { messages_ << message.text; }),
                  [this] { return now_; }};
  // main_ is declared last, so it is destroyed first, before the context and sandbox it was opened
  // with.
  std::unique_ptr<MainWindow> main_;
};

// The questions' full texts, to compare two sheets by.
QStringList Questions(const Worksheet& sheet) {
  QStringList texts;
  for (const QuestionRecord& question : sheet.questions) texts << question.FullText();
  return texts;
}

// The sheet that a recorded recipe makes of a seed: a recipe of one section, that section's sheet.
Worksheet SheetOfRecipe(const QString& recipeText, std::uint64_t seed) {
  // Each step that fails (unreadable recipe, more or fewer than one section, no source, no sheet)
  // yields an empty Worksheet. The comparisons then fail instead of reading a missing value.
  const Outcome<PaperRecipe> recipe = ReadRecipe(recipeText.toUtf8());
  EXPECT_TRUE(Succeeded(recipe)) << recipeText.toStdString();
  if (!recipe || recipe.value().sections.size() != 1) return {};
  const SheetCommand section = ParseSectionArguments(recipe.value().sections[0]);
  EXPECT_TRUE(section.error.isEmpty()) << section.error.toStdString();
  const Outcome<SheetSource> source = SheetSourceOf(section.options);
  if (!source) return {};
  const Outcome<Worksheet> made = source.value().Make(seed);
  return made ? made.value() : Worksheet{};
}

// The lines of the sheet's header: the texts of its first rows.
QString HeaderOf(const ReportGrid& grid) {
  QStringList texts;
  // CellText takes the column first. A grid of 2 rows and 4 columns gives 8 texts; a taller grid
  // still gives only its first 3 rows.
  for (int row = 1; row <= std::min(3, grid.GetRowCount()); ++row)
    for (int column = 1; column <= grid.GetColumnCount(); ++column)
      texts << grid.CellText(column, row);
  return texts.join(u' ');
}

// Closes the print preview as soon as it shows.
void CloseThePreviewWhenItShows() {
  // The timer has no parent and polls every 20 ms; it must be started before the preview click,
  // because that click blocks in the dialog's modal loop and the timer fires inside it.
  // deleteLater stops the polling once the preview has been rejected.
  auto* poll = new QTimer;
  QObject::connect(poll, &QTimer::timeout, poll, [poll] {
    if (auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget())) {
      preview->reject();
      poll->deleteLater();
    }
  });
  poll->start(20);
}

TEST_F(HistoryRecordingTest, PrintedPreviewedAndSavedSheetsAreRecordedAndTheListShowsWhen) {
  const QString pdf = sandbox_.dir.filePath(QStringLiteral("sheet.pdf"));
  const struct {
    const char* what;
    int row;  // of grade one's list
    const char* preset;
    std::function<void(QuestionTypeWindow&)> generate;
    std::function<void(PrintSetupWindow&)> act;
    SheetAction action;
    int sheets;
  } cases[] = {
      {"10以内加法 printed", 2, "add10",
       [](QuestionTypeWindow& w) { w.controls().addition.generate->click(); },
       [](PrintSetupWindow& w) { w.controls().print->click(); }, SheetAction::Printed, 1},
      {"分成题型 saved as a file", 1, "split",
       [](QuestionTypeWindow& w) { w.controls().split.generate->click(); },
       [&pdf](PrintSetupWindow& w) {
         // The chooser ignores the suggested name and returns the fixed path, so no file dialog
         // appears.
         w.SetSaveChooser([&pdf](const QString&) { return pdf; });
         w.controls().save->click();
       },
       SheetAction::SavedToFile, 1},
      {"a class set of 10以内加减混合 previewed", 4, "mix10",
       [](QuestionTypeWindow& w) {
         w.controls().typed.at(&QuestionTypeOf(u"mix10")).generate->click();
       },
       [](PrintSetupWindow& w) {
         w.controls().classSet.differentSheets->click();
         // Selecting all first makes the typed "3" replace the copies field rather than add to it.
         w.controls().copies->selectAll();
         QTest::keyClicks(w.controls().copies, QStringLiteral("3"));
         CloseThePreviewWhenItShows();
         w.controls().preview->click();
       },
       SheetAction::Previewed, 3},
  };
  // Each case gets the next minute (08:01, 08:02, 08:03), so each entry's madeAt and each row's
  // last use can be told apart.
  int minute = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    now_ = QDateTime(QDate(2026, 3, 2), QTime(8, ++minute));
    generate_ = c.generate;
    act_ = c.act;
    messages_.clear();
    OpenRow(c.row);

    // Limited to one entry; it is compared against now_ below, which ties it to the case just run.
    const Outcome<std::vector<HistoryEntry>> recent = RecentHistory(*main_->database(), 1);
    ASSERT_TRUE(Succeeded(recent));
    ASSERT_EQ(recent.value().size(), 1u) << messages_.join('\n').toStdString();
    const HistoryEntry& entry = recent.value()[0];
    EXPECT_EQ(entry.action, c.action);
    EXPECT_EQ(entry.typePreset, QString::fromUtf8(c.preset));
    EXPECT_EQ(entry.madeAt, now_);
    // The recipe is the window's settings written as a recipe: with the seed, the same questions.
    EXPECT_EQ(Questions(SheetOfRecipe(entry.recipe, shown_.seed)), Questions(shown_));
    // The last sheet of a set shares the recipe, so its seed gives a sheet with as many questions
    // as the shown one.
    EXPECT_EQ(Questions(SheetOfRecipe(entry.recipe, entry.sheets.back().seed)).size(),
              shown_.questions.Size());
    ASSERT_EQ(entry.sheets.size(), size_t(c.sheets));
    // The first sheet is the one shown; its code brings its seed back.
    EXPECT_EQ(entry.sheets[0].seed, shown_.seed);
    // The last sheet's code must find the same recipe and seed, so every sheet of a set, not only
    // the first, can be made again.
    const Outcome<std::optional<CodeRecord>> found =
        FindByCode(*main_->database(), entry.sheets.back().code);
    ASSERT_TRUE(Succeeded(found));
    ASSERT_TRUE(found.value().has_value());
    EXPECT_EQ(found.value()->recipe, entry.recipe);
    EXPECT_EQ(found.value()->seed, entry.sheets.back().seed);
    // The list shows it at once.
    EXPECT_EQ(LastUseShown(c.row), now_.toString(QStringLiteral("yyyy-MM-dd HH:mm")));
  }
  // Row 2 still shows 08:01 after later cases used rows 1 and 4: each row shows only its own
  // type's last use.
  EXPECT_EQ(LastUseShown(2), QStringLiteral("2026-03-02 08:01"));
  EXPECT_EQ(LastUseShown(3), QString());  // 10以内减法: never used

  // The next start shows them too.
  main_->close();
  // Opening again reads the times from the stored database, not from the list the earlier window
  // filled.
  main_ = sandbox_.Open();
  EXPECT_EQ(LastUseShown(1), QStringLiteral("2026-03-02 08:02"));
  EXPECT_EQ(LastUseShown(2), QStringLiteral("2026-03-02 08:01"));
  EXPECT_EQ(LastUseShown(4), QStringLiteral("2026-03-02 08:03"));
  EXPECT_EQ(LastUseShown(3), QString());
}

TEST_F(HistoryRecordingTest, APrintedSheetComesBackByItsCodeInTheWindowAndOnTheCommandLine) {
  // A class set of 10以内加减混合 for three pupils, printed by keys.
  const QString names = sandbox_.dir.filePath(QStringLiteral("names.txt"));
  // Three names, one per line, make a set of three sheets; the third gets 王五.
  ASSERT_TRUE(WriteBytes(names, QStringLiteral("张三\n李四\n王五\n").toUtf8()));
  now_ = QDateTime(QDate(2026, 3, 2), QTime(8, 5));
  generate_ = [](QuestionTypeWindow& w) {
    w.controls().typed.at(&QuestionTypeOf(u"mix10")).generate->click();
  };
  act_ = [&names](PrintSetupWindow& w) {
    ASSERT_TRUE(w.classSetPanel().LoadNames(names));
    QTest::keyClick(w.controls().print, Qt::Key_Space);
  };
  OpenRow(4);
  const Outcome<std::vector<HistoryEntry>> printed = RecentHistory(*main_->database(), 1);
  ASSERT_TRUE(Succeeded(printed));
  ASSERT_EQ(printed.value().size(), 1u) << messages_.join('\n').toStdString();
  ASSERT_EQ(printed.value()[0].sheets.size(), 3u);
  const RecordedSheet third = printed.value()[0].sheets[2];
  ASSERT_EQ(third.name, QStringLiteral("王五"));

  // Days later, another sheet's window brings the third pupil's sheet back by its code.
  now_ = QDateTime(QDate(2026, 3, 5), QTime(10, 0));
  messages_.clear();
  Worksheet recalled;
  QString header;
  generate_ = [](QuestionTypeWindow& w) { w.controls().addition.generate->click(); };
  act_ = [&](PrintSetupWindow& w) {
    const Worksheet before = w.worksheet();
    // A code the history does not hold: told, nothing changes.
    w.SetCodeAsker([] { return QStringLiteral("ZZZZ2222"); });
    QTest::keyClick(w.controls().reprintByCode, Qt::Key_Space);
    ASSERT_EQ(messages_.size(), 1);
    EXPECT_TRUE(messages_[0].contains(QStringLiteral("不在这台电脑的出题记录里")))
        << messages_[0].toStdString();
    EXPECT_EQ(Questions(w.worksheet()), Questions(before));

    // The code as a person types it.
    w.SetCodeAsker([&third] { return third.code.toLower(); });
    w.controls().reprintByCode->setFocus();
    QTest::keyClick(w.controls().reprintByCode, Qt::Key_Space);
    recalled = w.worksheet();
    header = HeaderOf(w.grid());
    // Printed again, it is recorded under its own code and name.
    QTest::keyClick(w.controls().print, Qt::Key_Space);
  };
  OpenRow(2);
  // The unknown-code message plus one more are expected from this whole run.
  ASSERT_EQ(messages_.size(), 2) << messages_.join('\n').toStdString();
  EXPECT_EQ(recalled.seed, third.seed);
  EXPECT_EQ(recalled.title, QStringLiteral("10以内加减混合"));
  EXPECT_TRUE(header.contains(QStringLiteral("姓名：王五"))) << header.toStdString();
  // The header keeps the date of the first printing (3/2), not the reprint day (3/5).
  EXPECT_TRUE(header.contains(QStringLiteral("2026/3/2"))) << header.toStdString();
  const Outcome<std::vector<HistoryEntry>> again = RecentHistory(*main_->database(), 1);
  ASSERT_TRUE(Succeeded(again));
  EXPECT_EQ(again.value()[0].madeAt, now_);
  // The reprint's entry holds only the recalled sheet, with the same code, name and seed.
  EXPECT_EQ(again.value()[0].sheets, std::vector<RecordedSheet>{third});

  // The command line, in a configuration of its own holding this history, brings it back too.
  const QString database = main_->database()->path();
  main_->close();
  main_.reset();
  QTemporaryDir tool;
  ASSERT_TRUE(QDir().mkpath(tool.filePath("bin/data")));
  // The tool sits in bin with its database at bin/data/sumwick.db; HOME points into the temporary
  // folder so it uses a configuration of its own.
  ASSERT_TRUE(QFile::copy(QStringLiteral(SHEET_TOOL), tool.filePath("bin/sumwick-sheet")));
  ASSERT_TRUE(QFile::copy(database, tool.filePath("bin/data/sumwick.db")));
  QProcess run;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("HOME"), tool.filePath("home"));
  run.setProcessEnvironment(env);
  run.start(tool.filePath("bin/sumwick-sheet"), {"--code", third.code, "--format", "json"});
  ASSERT_TRUE(run.waitForFinished(60000));
  ASSERT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
  // A missing key or empty array gives an empty object here, and the name check below then fails.
  const QJsonObject sheet = QJsonDocument::fromJson(run.readAllStandardOutput())
                                .object()
                                .value(QStringLiteral("sheets"))
                                .toArray()
                                .at(0)
                                .toObject();
  EXPECT_EQ(sheet.value(QStringLiteral("name")).toString(), QStringLiteral("王五"));
  QStringList prompts;
  for (const QJsonValue& question : sheet.value(QStringLiteral("questions")).toArray())
    prompts << question.toObject().value(QStringLiteral("prompt")).toString();
  QStringList shownPrompts;
  for (const QuestionRecord& question : recalled.questions) shownPrompts << question.prompt;
  // The tool's prompts must match the recalled sheet's prompts one by one, in order.
  EXPECT_EQ(prompts, shownPrompts);
  // TearDown calls main_->close(), so main_ must not be left null after the reset above.
  main_ = sandbox_.Open();  // for TearDown
}

TEST_F(HistoryRecordingTest, ARecordingThatFailsIsToldAndTheSheetIsStillPrinted) {
  // The database's file refuses writes: as a full disk or a file made read-only meanwhile.
  {
    QSqlQuery limit(main_->database()->connection());
    ASSERT_TRUE(limit.exec(QStringLiteral("PRAGMA query_only = ON")));
  }
  now_ = QDateTime(QDate(2026, 3, 2), QTime(9, 0));
  generate_ = [](QuestionTypeWindow& w) { w.controls().addition.generate->click(); };
  act_ = [](PrintSetupWindow& w) { w.controls().print->click(); };
  OpenRow(2);
  // Printing goes ahead even though the entry cannot be written.
  EXPECT_EQ(printers_.jobs.size(), 1);
  ASSERT_FALSE(messages_.isEmpty());
  EXPECT_TRUE(messages_[0].startsWith(QStringLiteral("这次打印没有记入出题记录：")))
      << messages_[0].toStdString();
  // Nothing was recorded, so the row still shows no last use.
  EXPECT_EQ(LastUseShown(2), QString());
}

TEST(HistoryDatabaseOpening, ADamagedDatabaseIsToldOverTheMainWindowKeptAsideAndReplaced) {
  Sandbox sandbox;
  EnsureDataFolder(sandbox.location());
  const QString file = QDir(sandbox.location().dataFolder).filePath(QStringLiteral("sumwick.db"));
  // 4096 bytes that do not begin with a SQLite header, so the file cannot be opened as a database.
  ASSERT_TRUE(WriteBytes(file, QByteArray(4096, '\x7f')));
  QList<Message> told;
  MainWindow window(sandbox.location(), nullptr,
                    MessageSink([&told](const Message& message) { told << message; }));
  EXPECT_TRUE(told.isEmpty());  // told once the window shows, not while it is made
  // Problems found while building are only reported here, exactly once.
  window.TellOpeningProblems();
  ASSERT_EQ(told.size(), 1);
  EXPECT_EQ(told[0].kind, MessageKind::Warning);
  EXPECT_TRUE(told[0].text.contains(QStringLiteral("无法读取：这不是数据库文件")))
      << told[0].text.toStdString();
  const QStringList aside =
      QDir(sandbox.location().dataFolder).entryList({QStringLiteral("sumwick.db.unreadable-*")});
  ASSERT_EQ(aside.size(), 1);
  EXPECT_TRUE(told[0].text.contains(aside[0]));
  // The bad file is kept aside unchanged byte for byte, under a name the message gives.
  EXPECT_EQ(ReadBytes(QDir(sandbox.location().dataFolder).filePath(aside[0])),
            QByteArray(4096, '\x7f'));
  ASSERT_NE(window.database(), nullptr);
  // A fresh database replaces it and accepts writes, even an empty entry.
  EXPECT_TRUE(RecordHistory(*window.database(), HistoryEntry{}).ok());
}

}  // namespace
}  // namespace sumwick::test
