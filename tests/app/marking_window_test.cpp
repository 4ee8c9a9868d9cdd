#include "marking_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include <QAbstractBarSeries>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QFile>
#include <QTableWidget>

#include "class_marks_page.h"
#include "marking_fixture.h"
#include "outcome_assertions.h"
#include "storage/marks.h"

namespace sumwick::test {
namespace {

class MarkingWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    OpenedDatabase opened = OpenDatabase(file(), QDateTime::currentDateTime());
    ASSERT_TRUE(opened.notice.isEmpty()) << opened.notice.toStdString();
    database = std::move(opened.database);
    setId = RecordClassOfForty(*database);
    ASSERT_NE(setId, 0);
  }
  QString file() const { return dir.filePath(QStringLiteral("sumwick.db")); }

  std::unique_ptr<MarkingWindow> OpenWindow() {
    auto window = std::make_unique<MarkingWindow>(
        *database, nullptr, MessageSink([this](const Message& m) { told << m.text; }),
        [] { return QDateTime(QDate(2026, 11, 3), QTime(19, 0)); });
    window->show();
    QApplication::setActiveWindow(window.get());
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
      for (; at < n; ++at) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_W, Qt::AltModifier);
  }
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}

TEST_F(MarkingWindowTest, AClassOfFortyIsMarkedByKeysAloneAndItsMarksSaved) {
  std::unique_ptr<MarkingWindow> window = OpenWindow();
  const MarkingControls& c = window->controls();
  ASSERT_EQ(c.sets->topLevelItemCount(), 1);
  EXPECT_EQ(c.sets->topLevelItem(0)->text(0), QStringLiteral("2026-11-02 08:30"));
  EXPECT_EQ(c.sets->topLevelItem(0)->text(1), QStringLiteral("三年级一班 口算"));
  EXPECT_EQ(c.sets->topLevelItem(0)->text(2), QStringLiteral("40"));

  // The set is chosen from its list by keys, then Alt+W goes to the numbers.
  QTest::keyClick(window.get(), Qt::Key_L, Qt::AltModifier);
  QTest::keyClick(c.sets, Qt::Key_Down);
  ASSERT_EQ(window->openSetId(), setId);
  ASSERT_EQ(c.pupils->topLevelItemCount(), 40);
  EXPECT_EQ(c.pupils->topLevelItem(0)->text(1), QStringLiteral("学生01"));
  // Each pupil's own sheet, made again from the history: ten questions in print order.
  const Outcome<SheetSource> source = RecipeSource(TenQuestionRecipe());
  ASSERT_TRUE(Succeeded(source));
  const Outcome<std::vector<ClassSheet>> set = MakeClassSet(source.value(), 0, FortyNames(), 0x5eed);
  ASSERT_TRUE(Succeeded(set));
  ASSERT_EQ(window->sheets().size(), 40u);
  for (int i : {0, 17, 39}) {
    EXPECT_EQ(c.pupils->topLevelItem(i)->text(2), set.value()[i].code);
    ASSERT_EQ(window->sheets()[i].questions.Size(), 10);
    EXPECT_EQ(window->sheets()[i].questions.At(9).prompt, set.value()[i].worksheet.questions.At(9).prompt);
  }
  ASSERT_EQ(c.questions.size(), 10u);
  EXPECT_EQ(c.questions[0]->text(),
            QStringLiteral("1.  ") + set.value()[0].worksheet.questions.At(1).prompt);
  EXPECT_EQ(c.pupils->topLevelItem(0)->text(4), QStringLiteral("未批改"));

  QTest::keyClick(window.get(), Qt::Key_W, Qt::AltModifier);
  ASSERT_EQ(QApplication::focusWidget(), c.wrong);
  // The score follows the typing.
  QTest::keyClicks(c.wrong, "3 4");
  EXPECT_EQ(c.score->text(), QStringLiteral("得分：80%　对8题（共10题）"));
  EXPECT_TRUE(c.questions[2]->isChecked());
  EXPECT_TRUE(c.questions[3]->isChecked());
  QTest::keyClicks(c.wrong, " 11");
  EXPECT_EQ(c.problem->text(), QStringLiteral("没有第11题：这张试卷的题号是 1～10。"));
  QTest::keyClick(c.wrong, Qt::Key_Return);  // refused: the pupil stays until put right
  EXPECT_EQ(c.pupils->currentIndex().row(), 0);
  QTest::keyClick(c.wrong, Qt::Key_Backspace);
  QTest::keyClick(c.wrong, Qt::Key_Backspace);
  QTest::keyClick(c.wrong, Qt::Key_Backspace);
  EXPECT_TRUE(c.problem->text().isEmpty());
  QTest::keyClick(c.wrong, Qt::Key_Return);
  EXPECT_EQ(c.pupils->currentIndex().row(), 1);
  EXPECT_EQ(c.pupils->topLevelItem(0)->text(3), QStringLiteral("3 4"));
  EXPECT_EQ(c.pupils->topLevelItem(0)->text(4), QStringLiteral("80%"));

  const std::vector<std::vector<int>> marks = FortyPupilsMarks();
  for (int pupil = 1; pupil < 40; ++pupil) {
    SCOPED_TRACE(pupil);
    ASSERT_EQ(c.pupils->currentIndex().row(), pupil);
    MarkByKeys(*window, marks[pupil], pupil % 7 == 3);
  }
  EXPECT_TRUE(told.isEmpty()) << told.join('\n').toStdString();
  EXPECT_EQ(c.pupils->topLevelItem(39)->text(4), QStringLiteral("70%"));
  EXPECT_EQ(c.sets->topLevelItem(0)->text(3), QStringLiteral("40"));

  const Outcome<std::vector<SheetMarks>> saved = MarksOfSet(*database, setId);
  ASSERT_TRUE(Succeeded(saved));
  ASSERT_EQ(saved.value().size(), 40u);
  for (int pupil = 0; pupil < 40; ++pupil) {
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
  EXPECT_EQ(again.pupils->topLevelItem(25)->text(3), QStringLiteral("1 4 7 9"));
  again.pupils->setCurrentItem(again.pupils->topLevelItem(25));
  EXPECT_EQ(again.wrong->text(), QStringLiteral("1 4 7 9"));
  EXPECT_EQ(again.score->text(), QStringLiteral("得分：60%　对6题（共10题）"));
  EXPECT_TRUE(again.questions[6]->isChecked());
  EXPECT_FALSE(again.questions[7]->isChecked());
}

TEST_F(MarkingWindowTest, ClickedQuestionsAndAChangedPupilAreSavedWhenTheTeacherLeavesTheRow) {
  std::unique_ptr<MarkingWindow> window = OpenWindow();
  const MarkingControls& c = window->controls();
  c.sets->setCurrentItem(c.sets->topLevelItem(0));
  QTest::mouseClick(c.questions[4], Qt::LeftButton);
  QTest::mouseClick(c.questions[1], Qt::LeftButton);
  EXPECT_EQ(c.wrong->text(), QStringLiteral("2 5"));
  EXPECT_EQ(c.score->text(), QStringLiteral("得分：80%　对8题（共10题）"));
  // Nothing is saved while the pupil is being marked.
  ASSERT_TRUE(MarksOfSet(*database, setId).value().empty());
  c.pupils->setCurrentItem(c.pupils->topLevelItem(5));
  // A pupil only looked at is not marked.
  c.pupils->setCurrentItem(c.pupils->topLevelItem(6));
  QTest::keyClicks(c.wrong, "10");
  window->close();  // closing leaves the pupil too
  const Outcome<std::vector<SheetMarks>> saved = MarksOfSet(*database, setId);
  ASSERT_TRUE(Succeeded(saved));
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
  ASSERT_EQ(c.sets->topLevelItemCount(), 2);
  c.sets->setCurrentItem(c.sets->topLevelItem(1));  // the older set
  ASSERT_EQ(window->openSetId(), setId);
  QTest::keyClicks(c.wrong, "2 x");
  EXPECT_EQ(c.problem->text(), QStringLiteral("题号“x”不是数字：请输入题号，用空格或逗号隔开。"));
  c.pupils->setCurrentItem(c.pupils->topLevelItem(3));
  EXPECT_EQ(c.pupils->currentIndex().row(), 0);
  c.sets->setCurrentItem(c.sets->topLevelItem(0));
  EXPECT_EQ(c.sets->currentIndex().row(), 1);
  EXPECT_EQ(window->openSetId(), setId);
  // Closing asks whether to drop them; the answer no keeps the window open.
  window->close();
  EXPECT_TRUE(window->isVisible());
  ASSERT_EQ(told.size(), 0);
  EXPECT_TRUE(MarksOfSet(*database, setId).value().empty());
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
  typist.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  typist.start(QStringLiteral(MARKING_TYPIST), {file(), QString::number(setId)});
  ASSERT_TRUE(typist.waitForStarted(10000));
  QByteArray said;
  while (!said.contains("typing") && typist.waitForReadyRead(30000)) said += typist.readAll();
  ASSERT_TRUE(said.contains("typing")) << said.toStdString();
  typist.kill();  // SIGKILL
  ASSERT_TRUE(typist.waitForFinished(10000));

  database.reset();
  OpenedDatabase reopened = OpenDatabase(file(), QDateTime::currentDateTime());
  ASSERT_TRUE(reopened.notice.isEmpty()) << reopened.notice.toStdString();
  const Outcome<std::vector<SheetMarks>> saved = MarksOfSet(*reopened.database, setId);
  ASSERT_TRUE(Succeeded(saved));
  const std::vector<std::vector<int>> marks = FortyPupilsMarks();
  ASSERT_EQ(saved.value().size(), 5u);
  for (int pupil = 0; pupil < 5; ++pupil) EXPECT_EQ(saved.value()[pupil].wrong, marks[pupil]);
}


TEST_F(MarkingWindowTest, TheChartsAndTablesOfAMarkedClassShowItsRatesAndExportAsPngAndCsv) {
  const std::vector<std::vector<int>> marks = FortyPupilsMarks();
  for (int pupil = 0; pupil < 40; ++pupil) {
    ASSERT_TRUE(Succeeded(SaveMarks(*database, setId, {pupil, marks[pupil], QDateTime()})));
  }
  std::unique_ptr<MarkingWindow> window = OpenWindow();
  const MarkingControls& c = window->controls();
  QTest::keyClick(window.get(), Qt::Key_L, Qt::AltModifier);
  QTest::keyClick(c.sets, Qt::Key_Down);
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
    const int fromTop = names->count() - 1 - static_cast<int>(i);
    EXPECT_EQ(names->at(fromTop), rows[i].Label());
    EXPECT_EQ(bars->barSets()[0]->at(fromTop), rows[i].Percent());
  }
  EXPECT_TRUE(names->categories().contains(QStringLiteral("20以内退位减法 25%")));
  const auto* scores = qobject_cast<QAbstractBarSeries*>(c.marksPage->scoresChart()->series().value(0));
  ASSERT_NE(scores, nullptr);
  std::vector<int> bands;
  for (int band = 0; band < kScoreBands; ++band) bands.push_back(int(scores->barSets()[0]->at(band)));
  EXPECT_EQ(bands, (std::vector<int>{5, 10, 2, 10, 13}));

  // The same numbers as tables.
  QTableWidget* table = c.marksPage->mistakesTable();
  ASSERT_EQ(table->rowCount(), static_cast<int>(rows.size()));
  const int typeRow = static_cast<int>(expected.byFeature.size());
  EXPECT_EQ(table->item(typeRow, 0)->text(), QStringLiteral("题型"));
  EXPECT_EQ(table->item(typeRow, 1)->text(), QStringLiteral("20以内进位加法"));
  EXPECT_EQ(table->item(typeRow, 2)->text(), QStringLiteral("59"));
  EXPECT_EQ(table->item(typeRow, 3)->text(), QStringLiteral("240"));
  EXPECT_EQ(table->item(typeRow, 4)->text(), QStringLiteral("25%"));
  QTableWidget* scoreTable = c.marksPage->scoresTable();
  ASSERT_EQ(scoreTable->rowCount(), kScoreBands);
  EXPECT_EQ(scoreTable->item(4, 0)->text(), QStringLiteral("90–100"));
  EXPECT_EQ(scoreTable->item(4, 1)->text(), QStringLiteral("13"));
  EXPECT_EQ(scoreTable->item(4, 2)->text(), QStringLiteral("33%"));

  // Exported: the chooser is asked, the ending added where it is missing.
  QStringList suggested;
  window->SetSaveChooser([&](const QString& name, const QString&) {
    suggested << name;
    return dir.filePath(name.endsWith(".csv") ? "class" : "charts.png");
  });
  // A button's accelerator clicks it after showing it pressed for a moment.
  QTest::keyClick(window.get(), Qt::Key_E, Qt::AltModifier);
  ASSERT_TRUE(QTest::qWaitFor([&] { return suggested.size() == 1; }));
  QTest::keyClick(window.get(), Qt::Key_I, Qt::AltModifier);
  ASSERT_TRUE(QTest::qWaitFor([&] { return suggested.size() == 2; }));
  ASSERT_EQ(suggested.size(), 2);
  EXPECT_TRUE(suggested[0].endsWith(QStringLiteral("三年级一班 口算 错题统计.csv")));
  QFile csv(dir.filePath("class.csv"));
  ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
  const QByteArray bytes = csv.readAll();
  EXPECT_EQ(bytes, MarksTableCsv(expected));
  EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF分类,项目,做错,题数,错误率\r\n"));
  EXPECT_TRUE(bytes.contains("题型,20以内进位加法,59,240,25%\r\n"));
  EXPECT_TRUE(bytes.contains("\r\n0–59,5,13%\r\n"));
  const QImage picture(dir.filePath("charts.png"));
  EXPECT_FALSE(picture.isNull());
  EXPECT_EQ(picture.size(), c.marksPage->ChartsPicture().size());
  EXPECT_TRUE(told.isEmpty()) << told.join('\n').toStdString();
}

TEST_F(MarkingWindowTest, AnExportThatCannotBeWrittenIsToldAndLeavesNothing) {
  std::unique_ptr<MarkingWindow> window = OpenWindow();
  window->controls().sets->setCurrentItem(window->controls().sets->topLevelItem(0));
  const QString missing = dir.filePath("no such folder/class.csv");
  window->SetSaveChooser([&](const QString&, const QString&) { return missing; });
  window->ExportTable();
  ASSERT_EQ(told.size(), 1);
  EXPECT_TRUE(told[0].startsWith(QStringLiteral("表格没有导出：无法写入“"))) << told[0].toStdString();
  EXPECT_FALSE(QFile::exists(missing));
}

}  // namespace
}  // namespace sumwick::test
