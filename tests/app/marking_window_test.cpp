/*
 * Tests of the marking window, each run against a fresh temporary database that holds the class of
 * forty recorded by the fixture. Each test opens the window with a sink that gathers every message
 * into told and a clock fixed to one moment, then drives it by keys and clicks much as a teacher
 * would. Results are checked on the widgets, in what MarksOfSet and the history read back from the
 * database, and in exported files and PDFs. The kill test runs the separate typist program on the
 * same database file, kills it mid-entry, and reads the file again.
 */
#include "marking_window.h"

#include <gtest/gtest.h>

#include <QAbstractBarSeries>
#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

#include "class_marks_page.h"
#include "marking_fixture.h"
#include "outcome_assertions.h"
#include "pdf_reading.h"
#include "question_profile.h"
#include "recalled_sheet.h"
#include "storage/marks.h"

namespace sumwick::test {
namespace {

// The history's follow-ups (错题重练), oldest first.
std::vector<HistoryEntry> FollowUpEntries(Database& database) {
  const Outcome<std::vector<HistoryEntry>> recent = RecentHistory(database, 1000);
  std::vector<HistoryEntry> followUps;
  // A failed read gives an empty list, the same as a history with no follow-ups.
  if (!recent) return followUps;
  for (const HistoryEntry& entry : recent.value())
    if (entry.title.startsWith(QStringLiteral("错题重练"))) followUps.push_back(entry);
  // Sorted by id so that the k-th entry can be matched with the k-th pupil who got something
  // wrong.
  std::ranges::sort(followUps, {}, &HistoryEntry::id);
  return followUps;
}

// Each test gets its own temporary folder and database with the class of forty recorded; setId is
// that set's history id, and told collects the window's messages in order.
class MarkingWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    OpenedDatabase opened = OpenDatabase(file(), QDateTime::currentDateTime());
    // A non-empty notice means opening reported something, and the whole test is stopped.
    ASSERT_TRUE(opened.notice.isEmpty()) << opened.notice.toStdString();
    database = std::move(opened.database);
    // RecordClassOfForty gives 0 when recording failed, hence the check against 0.
    setId = RecordClassOfForty(*database);
    ASSERT_NE(setId, 0);
  }
  // The same path is handed to the typist process so that both open one database file.
  QString file() const { return dir.filePath(QStringLiteral("sumwick.db")); }

  std::unique_ptr<MarkingWindow> OpenWindow() {
    // The fixed clock is why saved markedAt values can be compared to an exact time; nullptr
    // leaves the window without a parent.
    auto window = std::make_unique<MarkingWindow>(
        *database, nullptr, MessageSink([this](const Message& m) { told << m.text; }),
        [] { return QDateTime(QDate(2026, 11, 3), QTime(19, 0)); });
    window->show();
    QApplication::setActiveWindow(window.get());
    // The wait's result is dropped; a window that never becomes active shows up later as failed
    // focus checks.
    static_cast<void>(QTest::qWaitForWindowActive(window.get(), 5000));
    return window;
  }

  QTemporaryDir dir;
  std::unique_ptr<Database> database;
  qint64 setId = 0;
  QStringList told;
};

// Types a pupil's marks as a teacher does: the numbers, or, for some, Space on the questions in
// the grid reached by Tab; then Enter.
void MarkByKeys(MarkingWindow& window, const std::vector<int>& wrong, bool inTheGrid) {
  QWidget* edit = window.controls().wrong;
  if (!inTheGrid) {
    QStringList words;
    for (int n : wrong) words << QString::number(n);
    QTest::keyClicks(edit, words.join(u' '));
  } else {
    int at = 0;  // the edit; question k is k Tabs on
    for (int n : wrong) {
      // at carries over between wrong questions, so the wrong list must be ascending; for {3, 4}
      // this gives three Tabs and Space on question 3, then one Tab and Space on question 4.
      for (; at < n; ++at) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    }
    // Alt+W puts focus back in the edit so that Return is pressed there; with no wrong questions
    // only this and Return happen.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_W, Qt::AltModifier);
  }
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}

TEST_F(MarkingWindowTest, AClassOfFortyIsMarkedByKeysAloneAndItsMarksSaved) {
  std::unique_ptr<MarkingWindow> window = OpenWindow();
  const MarkingControls& c = window->controls();
  // Columns 0 to 2 are the time the set was made, its title and its number of pupils.
  ASSERT_EQ(c.sets->topLevelItemCount(), 1);
  EXPECT_EQ(c.sets->topLevelItem(0)->text(0), QStringLiteral("2026-11-02 08:30"));
  EXPECT_EQ(c.sets->topLevelItem(0)->text(1), QStringLiteral("三年级一班 口算"));
  EXPECT_EQ(c.sets->topLevelItem(0)->text(2), QStringLiteral("40"));

  // The set is chosen from its list by keys, then Alt+W goes to the numbers.
  QTest::keyClick(window.get(), Qt::Key_L, Qt::AltModifier);
  // Down picks the only set in the list; openSetId confirms that this opened it.
  QTest::keyClick(c.sets, Qt::Key_Down);
  ASSERT_EQ(window->openSetId(), setId);
  ASSERT_EQ(c.pupils->topLevelItemCount(), 40);
  EXPECT_EQ(c.pupils->topLevelItem(0)->text(1), QStringLiteral("学生01"));
  // Each pupil's own sheet, made again from the history: ten questions in print order.
  const Outcome<SheetSource> source = RecipeSource(TenQuestionRecipe());
  ASSERT_TRUE(Succeeded(source));
  // Same recipe, names and seed as the fixture, so these sheets match the recorded ones the window
  // has to rebuild from the history alone.
  const Outcome<std::vector<ClassSheet>> set = MakeClassSet(source.value(), 0, FortyNames(), 0x5eed);
  ASSERT_TRUE(Succeeded(set));
  ASSERT_EQ(window->sheets().size(), 40u);
  for (int i : {0, 17, 39}) {
    EXPECT_EQ(c.pupils->topLevelItem(i)->text(2), set.value()[i].code);
    ASSERT_EQ(window->sheets()[i].questions.Size(), 10);
    EXPECT_EQ(window->sheets()[i].questions.At(9).prompt, set.value()[i].worksheet.questions.At(9).prompt);
  }
  ASSERT_EQ(c.questions.size(), 10u);
  // Button 0 carries the prompt of At(1): the buttons count from 0, while At counts question
  // numbers from 1.
  EXPECT_EQ(c.questions[0]->text(),
            QStringLiteral("1.  ") + set.value()[0].worksheet.questions.At(1).prompt);
  EXPECT_EQ(c.pupils->topLevelItem(0)->text(4), QStringLiteral("未批改"));

  QTest::keyClick(window.get(), Qt::Key_W, Qt::AltModifier);
  ASSERT_EQ(QApplication::focusWidget(), c.wrong);
  // The score follows the typing.
  QTest::keyClicks(c.wrong, "3 4");
  // Questions 3 and 4 wrong leaves 8 of 10 right, which is 80%.
  EXPECT_EQ(c.score->text(), QStringLiteral("得分：80%　对8题（共10题）"));
  // Buttons 2 and 3 are questions 3 and 4.
  EXPECT_TRUE(c.questions[2]->isChecked());
  EXPECT_TRUE(c.questions[3]->isChecked());
  QTest::keyClicks(c.wrong, " 11");
  // The text is now "3 4 11", and 11 lies outside 1 to 10.
  EXPECT_EQ(c.problem->text(), QStringLiteral("没有第11题：这张试卷的题号是 1～10。"));
  QTest::keyClick(c.wrong, Qt::Key_Return);  // refused: the pupil stays until put right
  EXPECT_EQ(c.pupils->currentIndex().row(), 0);
  QTest::keyClick(c.wrong, Qt::Key_Backspace);
  QTest::keyClick(c.wrong, Qt::Key_Backspace);
  // Three Backspaces remove "11" and its space, leaving "3 4".
  QTest::keyClick(c.wrong, Qt::Key_Backspace);
  EXPECT_TRUE(c.problem->text().isEmpty());
  QTest::keyClick(c.wrong, Qt::Key_Return);
  EXPECT_EQ(c.pupils->currentIndex().row(), 1);
  // Column 3 holds the wrong numbers as typed and column 4 holds the rate.
  EXPECT_EQ(c.pupils->topLevelItem(0)->text(3), QStringLiteral("3 4"));
  EXPECT_EQ(c.pupils->topLevelItem(0)->text(4), QStringLiteral("80%"));

  const std::vector<std::vector<int>> marks = FortyPupilsMarks();
  for (int pupil = 1; pupil < 40; ++pupil) {
    SCOPED_TRACE(pupil);
    ASSERT_EQ(c.pupils->currentIndex().row(), pupil);
    // Pupils 3, 10, 17, 24, 31 and 38 are marked in the grid. Pupil 10 has nothing wrong, so that
    // path runs with no Tabs at all.
    MarkByKeys(*window, marks[pupil], pupil % 7 == 3);
  }
  EXPECT_TRUE(told.isEmpty()) << told.join('\n').toStdString();
  // Pupil 39 is in the last group, wrong on 2, 5 and 8: 7 of 10 right, 70%.
  EXPECT_EQ(c.pupils->topLevelItem(39)->text(4), QStringLiteral("70%"));
  // Column 3 of the set's row counts the pupils marked.
  EXPECT_EQ(c.sets->topLevelItem(0)->text(3), QStringLiteral("40"));

  const Outcome<std::vector<SheetMarks>> saved = MarksOfSet(*database, setId);
  ASSERT_TRUE(Succeeded(saved));
  ASSERT_EQ(saved.value().size(), 40u);
  for (int pupil = 0; pupil < 40; ++pupil) {
    // Marks come back in pupil position order, one per marked pupil.
    EXPECT_EQ(saved.value()[pupil].position, pupil);
    EXPECT_EQ(saved.value()[pupil].wrong, marks[pupil]) << pupil;
    EXPECT_EQ(saved.value()[pupil].markedAt, QDateTime(QDate(2026, 11, 3), QTime(19, 0)));
  }

  // Opened again, the window shows the saved marks.
  window.reset();
  window = OpenWindow();
  QTest::keyClick(window->controls().sets, Qt::Key_Down);
  ASSERT_EQ(window->openSetId(), setId);
  const MarkingControls& again = window->controls();
  EXPECT_EQ(again.sets->topLevelItem(0)->text(3), QStringLiteral("40"));
  // Pupil 25 falls in the third group of ten, wrong on 1, 4, 7 and 9: 6 right, 60%.
  EXPECT_EQ(again.pupils->topLevelItem(25)->text(3), QStringLiteral("1 4 7 9"));
  again.pupils->setCurrentItem(again.pupils->topLevelItem(25));
  EXPECT_EQ(again.wrong->text(), QStringLiteral("1 4 7 9"));
  EXPECT_EQ(again.score->text(), QStringLiteral("得分：60%　对6题（共10题）"));
  // Button 6 is question 7, which is wrong; button 7 is question 8, which is right.
  EXPECT_TRUE(again.questions[6]->isChecked());
  EXPECT_FALSE(again.questions[7]->isChecked());
}

TEST_F(MarkingWindowTest, ClickedQuestionsAndAChangedPupilAreSavedWhenTheTeacherLeavesTheRow) {
  std::unique_ptr<MarkingWindow> window = OpenWindow();
  const MarkingControls& c = window->controls();
  c.sets->setCurrentItem(c.sets->topLevelItem(0));
  QTest::mouseClick(c.questions[4], Qt::LeftButton);
  QTest::mouseClick(c.questions[1], Qt::LeftButton);
  // The numbers come out ascending whatever order the questions were clicked in.
  EXPECT_EQ(c.wrong->text(), QStringLiteral("2 5"));
  EXPECT_EQ(c.score->text(), QStringLiteral("得分：80%　对8题（共10题）"));
  // Nothing is saved while the pupil is being marked.
  ASSERT_TRUE(MarksOfSet(*database, setId).value().empty());
  // Leaving pupil 0 for pupil 5 is what saves pupil 0's marks.
  c.pupils->setCurrentItem(c.pupils->topLevelItem(5));
  // A pupil only looked at is not marked.
  c.pupils->setCurrentItem(c.pupils->topLevelItem(6));
  QTest::keyClicks(c.wrong, "10");
  window->close();  // closing leaves the pupil too
  const Outcome<std::vector<SheetMarks>> saved = MarksOfSet(*database, setId);
  ASSERT_TRUE(Succeeded(saved));
  // Only pupils 0 and 6 were changed, so exactly two rows are saved.
  ASSERT_EQ(saved.value().size(), 2u);
  EXPECT_EQ(saved.value()[0].position, 0);
  EXPECT_EQ(saved.value()[0].wrong, (std::vector<int>{2, 5}));
  EXPECT_EQ(saved.value()[1].position, 6);
  EXPECT_EQ(saved.value()[1].wrong, (std::vector<int>{10}));
}

TEST_F(MarkingWindowTest, UnreadableNumbersKeepThePupilUntilPutRightOrDropped) {
  const qint64 later = RecordClassOfForty(*database);
  ASSERT_NE(later, 0);
  std::unique_ptr<MarkingWindow> window = OpenWindow();
  const MarkingControls& c = window->controls();
  // The later set is listed first, so the older one, setId, is row 1.
  ASSERT_EQ(c.sets->topLevelItemCount(), 2);
  c.sets->setCurrentItem(c.sets->topLevelItem(1));  // the older set
  ASSERT_EQ(window->openSetId(), setId);
  QTest::keyClicks(c.wrong, "2 x");
  // An unreadable word is reported at once, while typing.
  EXPECT_EQ(c.problem->text(), QStringLiteral("题号“x”不是数字：请输入题号，用空格或逗号隔开。"));
  c.pupils->setCurrentItem(c.pupils->topLevelItem(3));
  // Moving to another pupil is refused; the current row stays 0.
  EXPECT_EQ(c.pupils->currentIndex().row(), 0);
  c.sets->setCurrentItem(c.sets->topLevelItem(0));
  // Changing set is refused too; row 1 and setId stay open.
  EXPECT_EQ(c.sets->currentIndex().row(), 1);
  EXPECT_EQ(window->openSetId(), setId);
  // Closing asks whether to drop them; the answer no keeps the window open.
  window->close();
  EXPECT_TRUE(window->isVisible());
  // The question about dropping the numbers does not pass through the sink.
  ASSERT_EQ(told.size(), 0);
  EXPECT_TRUE(MarksOfSet(*database, setId).value().empty());
  // One Backspace removes "x", leaving "2 ", which reads as question 2 alone.
  QTest::keyClick(c.wrong, Qt::Key_Backspace);
  window->close();
  EXPECT_FALSE(window->isVisible());
  const Outcome<std::vector<SheetMarks>> saved = MarksOfSet(*database, setId);
  ASSERT_TRUE(Succeeded(saved));
  ASSERT_EQ(saved.value().size(), 1u);
  EXPECT_EQ(saved.value()[0].wrong, (std::vector<int>{2}));
}

TEST_F(MarkingWindowTest, AKillMidEntryLosesNothingButThePupilBeingTyped) {
  // The typist marks five pupils by keys, says so, starts typing the sixth and waits.
  QProcess typist;
  // The typist's error output is forwarded so that its failures show in this test's log.
  typist.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  // MARKING_TYPIST gives the typist program's path; it gets the database file and the set id to
  // open.
  typist.start(QStringLiteral(MARKING_TYPIST), {file(), QString::number(setId)});
  ASSERT_TRUE(typist.waitForStarted(10000));
  QByteArray said;
  while (!said.contains("typing") && typist.waitForReadyRead(30000)) said += typist.readAll();
  ASSERT_TRUE(said.contains("typing")) << said.toStdString();
  typist.kill();  // SIGKILL
  ASSERT_TRUE(typist.waitForFinished(10000));

  // The test's own handle is released before the file is opened again after the kill.
  database.reset();
  OpenedDatabase reopened = OpenDatabase(file(), QDateTime::currentDateTime());
  ASSERT_TRUE(reopened.notice.isEmpty()) << reopened.notice.toStdString();
  const Outcome<std::vector<SheetMarks>> saved = MarksOfSet(*reopened.database, setId);
  ASSERT_TRUE(Succeeded(saved));
  const std::vector<std::vector<int>> marks = FortyPupilsMarks();
  // Exactly five pupils: the sixth pupil's "9 1" was typed but never entered.
  ASSERT_EQ(saved.value().size(), 5u);
  for (int pupil = 0; pupil < 5; ++pupil) EXPECT_EQ(saved.value()[pupil].wrong, marks[pupil]);
}

TEST_F(MarkingWindowTest, TheChartsAndTablesOfAMarkedClassShowItsRatesAndExportAsPngAndCsv) {
  const std::vector<std::vector<int>> marks = FortyPupilsMarks();
  for (int pupil = 0; pupil < 40; ++pupil) {
    // Marks are saved straight to the database with no time, leaving the window nothing to type.
    ASSERT_TRUE(Succeeded(SaveMarks(*database, setId, {pupil, marks[pupil], QDateTime()})));
  }
  std::unique_ptr<MarkingWindow> window = OpenWindow();
  const MarkingControls& c = window->controls();
  QTest::keyClick(window.get(), Qt::Key_L, Qt::AltModifier);
  QTest::keyClick(c.sets, Qt::Key_Down);
  // Alt+T goes to the marks page tab.
  QTest::keyClick(window.get(), Qt::Key_T, Qt::AltModifier);
  ASSERT_EQ(c.tabs->currentWidget(), c.marksPage);

  // What the class got wrong, counted from the sheets made again apart from the window.
  const Outcome<SheetSource> source = RecipeSource(TenQuestionRecipe());
  ASSERT_TRUE(Succeeded(source));
  const Outcome<std::vector<ClassSheet>> set =
      MakeClassSet(source.value(), 0, FortyNames(), 0x5eed);
  ASSERT_TRUE(Succeeded(set));
  std::vector<MarkedSheet> marked;
  for (int pupil = 0; pupil < 40; ++pupil) marked.push_back({set.value()[pupil].worksheet, marks[pupil]});
  // SummariseMarks over sheets built apart from the window gives the figures the page must show.
  const ClassMarks expected = SummariseMarks(marked);
  ASSERT_FALSE(expected.byFeature.empty());
  // By type the numbers follow from the marks alone: questions 1-6, 7-8 and 9-10.
  const std::vector<MistakeRate> types{{"20以内进位加法", 59, 240}, {"20以内退位减法", 20, 80},
                                       {"有余数的除法", 20, 80}};
  EXPECT_EQ(expected.byType, types);
  EXPECT_EQ(c.marksPage->shown().byFeature, expected.byFeature);
  EXPECT_EQ(c.marksPage->shown().byType, types);

  // The bars, from the top: each difficulty, then each type, labelled with its rate.
  const auto* bars = qobject_cast<QAbstractBarSeries*>(c.marksPage->mistakesChart()->series().value(0));
  ASSERT_NE(bars, nullptr);
  auto* names = qobject_cast<QBarCategoryAxis*>(c.marksPage->mistakesChart()->axes(Qt::Vertical).value(0));
  ASSERT_NE(names, nullptr);
  std::vector<MistakeRate> rows = expected.byFeature;
  rows.insert(rows.end(), types.begin(), types.end());
  ASSERT_EQ(names->count(), static_cast<int>(rows.size()));
  for (size_t i = 0; i < rows.size(); ++i) {
    // The category axis lists its names from the bottom, so the row that is i from the top sits at
    // count − 1 − i.
    const int fromTop = names->count() - 1 - static_cast<int>(i);
    EXPECT_EQ(names->at(fromTop), rows[i].Label());
    EXPECT_EQ(bars->barSets()[0]->at(fromTop), rows[i].Percent());
  }
  // 20 of 80 wrong is shown as 25%.
  EXPECT_TRUE(names->categories().contains(QStringLiteral("20以内退位减法 25%")));
  const auto* scores = qobject_cast<QAbstractBarSeries*>(c.marksPage->scoresChart()->series().value(0));
  ASSERT_NE(scores, nullptr);
  std::vector<int> bands;
  for (int band = 0; band < kScoreBands; ++band) bands.push_back(int(scores->barSets()[0]->at(band)));
  // Pupil scores give five at 40%, ten at 60%, two at 70%, ten at 80%, and ten at 100% plus three
  // at 90%, which makes 13 in the top band.
  EXPECT_EQ(bands, (std::vector<int>{5, 10, 2, 10, 13}));

  // The same numbers as tables.
  QTableWidget* table = c.marksPage->mistakesTable();
  ASSERT_EQ(table->rowCount(), static_cast<int>(rows.size()));
  const int typeRow = static_cast<int>(expected.byFeature.size());
  EXPECT_EQ(table->item(typeRow, 0)->text(), QStringLiteral("题型"));
  EXPECT_EQ(table->item(typeRow, 1)->text(), QStringLiteral("20以内进位加法"));
  EXPECT_EQ(table->item(typeRow, 2)->text(), QStringLiteral("59"));
  EXPECT_EQ(table->item(typeRow, 3)->text(), QStringLiteral("240"));
  // 59 of 240 is 24.6%, shown rounded as 25%.
  EXPECT_EQ(table->item(typeRow, 4)->text(), QStringLiteral("25%"));
  QTableWidget* scoreTable = c.marksPage->scoresTable();
  ASSERT_EQ(scoreTable->rowCount(), kScoreBands);
  EXPECT_EQ(scoreTable->item(4, 0)->text(), QStringLiteral("90–100"));
  EXPECT_EQ(scoreTable->item(4, 1)->text(), QStringLiteral("13"));
  // 13 of 40 pupils is 32.5%, shown as 33%.
  EXPECT_EQ(scoreTable->item(4, 2)->text(), QStringLiteral("33%"));

  // Exported: the chooser is asked, the ending added where it is missing.
  QStringList suggested;
  window->SetSaveChooser([&](const QString& name, const QString&) {
    suggested << name;
    // For the CSV the chooser returns "class" with no ending, so class.csv existing shows the
    // ending was added; the PNG path already has its ending.
    return dir.filePath(name.endsWith(".csv") ? "class" : "charts.png");
  });
  // A button's accelerator clicks it after showing it pressed for a moment.
  QTest::keyClick(window.get(), Qt::Key_E, Qt::AltModifier);
  // The CSV chooser is asked first, so suggested[0] is the table's name.
  ASSERT_TRUE(QTest::qWaitFor([&] { return suggested.size() == 1; }));
  QTest::keyClick(window.get(), Qt::Key_I, Qt::AltModifier);
  ASSERT_TRUE(QTest::qWaitFor([&] { return suggested.size() == 2; }));
  ASSERT_EQ(suggested.size(), 2);
  EXPECT_TRUE(suggested[0].endsWith(QStringLiteral("三年级一班 口算 错题统计.csv")));
  QFile csv(dir.filePath("class.csv"));
  ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
  const QByteArray bytes = csv.readAll();
  EXPECT_EQ(bytes, MarksTableCsv(expected));
  // The file starts with the UTF-8 byte order mark and ends its lines with CRLF.
  EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF分类,项目,做错,题数,错误率\r\n"));
  EXPECT_TRUE(bytes.contains("题型,20以内进位加法,59,240,25%\r\n"));
  // Five of 40 pupils in the lowest band is 12.5%, shown as 13%.
  EXPECT_TRUE(bytes.contains("\r\n0–59,5,13%\r\n"));
  const QImage picture(dir.filePath("charts.png"));
  EXPECT_FALSE(picture.isNull());
  // The written PNG must match the size of the page's own chart picture.
  EXPECT_EQ(picture.size(), c.marksPage->ChartsPicture().size());
  EXPECT_TRUE(told.isEmpty()) << told.join('\n').toStdString();
}

TEST_F(MarkingWindowTest, AnExportThatCannotBeWrittenIsToldAndLeavesNothing) {
  std::unique_ptr<MarkingWindow> window = OpenWindow();
  window->controls().sets->setCurrentItem(window->controls().sets->topLevelItem(0));
  const QString missing = dir.filePath("no such folder/class.csv");
  window->SetSaveChooser([&](const QString&, const QString&) { return missing; });
  // ExportTable is called directly rather than through its key.
  window->ExportTable();
  ASSERT_EQ(told.size(), 1);
  EXPECT_TRUE(told[0].startsWith(QStringLiteral("表格没有导出：无法写入“"))) << told[0].toStdString();
  // After the failure no file is left at the chosen path.
  EXPECT_FALSE(QFile::exists(missing));
}

TEST_F(MarkingWindowTest, TheMarkedClassGetsOneFollowUpSetWithAnswerPagesThatTheHistoryBringsBack) {
  // All but the last two pupils marked before; the last but one is marked in the window and
  // not left, the last not marked at all.
  const std::vector<std::vector<int>> marks = FortyPupilsMarks();
  // Pupils 0 to 37 are saved; pupil 38, wrong on 2, 5 and 8, is typed below, and pupil 39 stays
  // unmarked.
  for (int pupil = 0; pupil < 38; ++pupil) {
    ASSERT_TRUE(Succeeded(SaveMarks(*database, setId, {pupil, marks[pupil], QDateTime()})));
  }
  std::unique_ptr<MarkingWindow> window = OpenWindow();
  const MarkingControls& c = window->controls();
  QTest::keyClick(window.get(), Qt::Key_L, Qt::AltModifier);
  QTest::keyClick(c.sets, Qt::Key_Down);
  c.pupils->setCurrentItem(c.pupils->topLevelItem(38));
  QTest::keyClick(window.get(), Qt::Key_W, Qt::AltModifier);
  QTest::keyClicks(c.wrong, "2 5 8");
  // Before any change the count per mistake reads 3.
  EXPECT_EQ(c.perMistake->value(), 3);
  QTest::keyClick(window.get(), Qt::Key_N, Qt::AltModifier);
  ASSERT_EQ(QApplication::focusWidget(), c.perMistake);
  // Ctrl+A selects the value so that typing "2" replaces it.
  QTest::keyClick(c.perMistake, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(c.perMistake, "2");

  QStringList suggested;
  window->SetSaveChooser([&](const QString& name, const QString&) {
    suggested << name;
    return dir.filePath("follow-ups");  // the ending is added
  });
  QTest::keyClick(window.get(), Qt::Key_R, Qt::AltModifier);
  // The done message arrives asynchronously, so the test waits for it.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !told.isEmpty(); }));
  ASSERT_EQ(suggested.size(), 1);
  EXPECT_TRUE(suggested[0].endsWith(QStringLiteral("三年级一班 口算 错题重练.pdf")));
  ASSERT_EQ(told.size(), 1);
  // Of the 39 marked pupils, 0 to 38, the ten in the second group have nothing wrong, which leaves
  // 29.
  EXPECT_TRUE(told[0].startsWith(QStringLiteral("已为 29 位学生生成错题重练")))
      << told[0].toStdString();
  // The pupil typed was saved first.
  EXPECT_EQ(MarksOfSet(*database, setId).value().size(), 39u);

  // One follow-up for each pupil with something wrong, in the class's order.
  std::vector<int> pupils;
  for (int pupil = 0; pupil < 39; ++pupil)
    if (!marks[pupil].empty()) pupils.push_back(pupil);
  const std::vector<HistoryEntry> entries = FollowUpEntries(*database);
  ASSERT_EQ(entries.size(), pupils.size());
  const QString pdf = dir.filePath("follow-ups.pdf");
  const int pages = PdfPageCount(pdf);
  // There are more pages than pupils because answer pages follow the sheets.
  ASSERT_GT(pages, static_cast<int>(pupils.size()));
  for (size_t k = 0; k < pupils.size(); ++k) {
    SCOPED_TRACE(k);
    const int pupil = pupils[k];
    ASSERT_EQ(entries[k].sheets.size(), 1u);
    const RecordedSheet& recorded = entries[k].sheets[0];
    EXPECT_EQ(recorded.name, FortyNames()[pupil]);
    EXPECT_EQ(entries[k].title, QStringLiteral("错题重练：三年级一班 口算"));
    // Its page: the pupil's name in the header, its code at the foot.
    const QString page = PdfPageText(pdf, static_cast<int>(k) + 1);
    EXPECT_TRUE(page.contains(FortyNames()[pupil])) << page.toStdString();
    EXPECT_TRUE(page.contains(recorded.code)) << page.toStdString();
    // Its code alone brings it back: two questions like each wrong one, in order.
    const Outcome<RecalledSheet> recalled = RecallSheet(*database, recorded.code);
    ASSERT_TRUE(Succeeded(recalled));
    EXPECT_EQ(recalled.value().sheet.name, FortyNames()[pupil]);
    const QuestionList& redo = recalled.value().sheet.worksheet.questions;
    const std::vector<int>& wrong = marks[pupil];
    // Two new questions for each wrong one, since the count per mistake was set to 2.
    ASSERT_EQ(redo.Size(), 2 * static_cast<int>(wrong.size()));
    for (size_t w = 0; w < wrong.size(); ++w) {
      // At counts from 1, so a wrong question number indexes the pupil's sheet directly.
      const QuestionRecord& original = window->sheets()[pupil].questions.At(wrong[w]);
      for (int n : {1, 2}) {
        const QuestionRecord& again = redo.At(static_cast<int>(2 * w) + n);
        EXPECT_EQ(QuestionSignature(again), QuestionSignature(original)) << wrong[w];
        // Each new question matches the wrong one's signature but not its expression.
        EXPECT_NE(again.expression, original.expression);
      }
    }
  }
  // Then the answer pages.
  const QString afterSheets = PdfPageText(pdf, static_cast<int>(pupils.size()) + 1);
  // The page right after the last sheet starts the answer pages, and the last page is one too.
  EXPECT_TRUE(afterSheets.contains(QStringLiteral("答案页"))) << afterSheets.toStdString();
  EXPECT_TRUE(PdfPageText(pdf, pages).contains(QStringLiteral("答案页")));
}

TEST_F(MarkingWindowTest, AFollowUpSetThatCannotBeMadeOrSavedIsToldAndLeavesNothing) {
  // A class whose sheets have no other questions like theirs: 1+1, 1+2, 2+1 and 2+2 are all.
  const PaperRecipe tiny{
      QStringLiteral("一年级 加法"),
      1,
      {{"--operands", "2", "--ops", "+", "--min", "1", "--max", "2", "--count", "4"}}};
  const Outcome<SheetSource> source = RecipeSource(tiny);
  ASSERT_TRUE(Succeeded(source));
  const Outcome<std::vector<ClassSheet>> sheets =
      MakeClassSet(source.value(), 0, {QStringLiteral("甲"), QStringLiteral("乙")}, 7);
  ASSERT_TRUE(Succeeded(sheets));
  HistoryEntry entry;
  entry.madeAt = QDateTime(QDate(2026, 11, 1), QTime(8, 0));
  entry.title = tiny.title;
  entry.recipe = QString::fromUtf8(RecipeText(tiny));
  for (const ClassSheet& sheet : sheets.value())
    entry.sheets.push_back({sheet.code, sheet.worksheet.seed, sheet.name});
  const Outcome<qint64> tinyId = RecordHistory(*database, entry);
  ASSERT_TRUE(Succeeded(tinyId));
  const std::vector<int> none;

  const struct {
    const char* what;
    qint64 set;  // 0: none open
    std::vector<std::vector<int>> marks;
    QString file;
    QString message;
  } cases[] = {
      // In this order: each case's marks stay for the next.
      {"no set open", 0, {}, "x.pdf", QStringLiteral("请先在“班级试卷”中选一套试卷")},
      {"nobody marked", setId, {}, "x.pdf", QStringLiteral("这套试卷还没有批改任何学生")},
      {"nobody wrong", setId, {none, none}, "x.pdf", QStringLiteral("已批改的学生都没有做错的题")},
      {"no like found", tinyId.value(), {{1}}, "x.pdf", QStringLiteral("错题重练：第 1 题“")},
      {"not writable",
       setId,
       {{3}},
       "no such folder/x.pdf",
       QStringLiteral("错题重练没有保存：无法写入“")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    told.clear();
    // The marks are saved to the case's set before the window opens; the first case has none to
    // save.
    for (int pupil = 0; pupil < static_cast<int>(c.marks.size()); ++pupil)
      ASSERT_TRUE(Succeeded(SaveMarks(*database, c.set, {pupil, c.marks[pupil], QDateTime()})));
    std::unique_ptr<MarkingWindow> window = OpenWindow();
    // Clearing the current item leaves no set open unless a row matches the case's set.
    window->controls().sets->setCurrentItem(nullptr);
    for (int row = 0; row < window->controls().sets->topLevelItemCount(); ++row) {
      QTreeWidgetItem* item = window->controls().sets->topLevelItem(row);
      if (c.set != 0 && item->data(0, Qt::UserRole).toLongLong() == c.set)
        window->controls().sets->setCurrentItem(item);
    }
    ASSERT_EQ(window->openSetId(), c.set);
    window->controls().perMistake->setValue(4);
    int asked = 0;
    window->SetSaveChooser([&](const QString&, const QString&) {
      ++asked;
      return dir.filePath(c.file);
    });
    QTest::keyClick(window.get(), Qt::Key_R, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !told.isEmpty(); }));
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].contains(c.message)) << told[0].toStdString();
    // The chooser is asked only where the failure comes after choosing: the small class's search
    // and the unwritable folder. The others fail before any file is chosen.
    EXPECT_EQ(asked, c.file.contains('/') || c.set == tinyId.value() ? 1 : 0);
    EXPECT_FALSE(QFile::exists(dir.filePath(c.file)));
    // No case may leave a follow-up in the history.
    EXPECT_TRUE(FollowUpEntries(*database).empty());
  }
}

}  // namespace
}  // namespace sumwick::test
