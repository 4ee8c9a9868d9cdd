// The page "题库": papers made in the dialog by keys, listed, printed, changed, deleted,
// exported and imported; 保存到题库 of the question-type window's pages.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QInputDialog>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>

#include "fake_printers.h"
#include "outcome_assertions.h"
#include "paper_dialog.h"
#include "paper_recipe.h"
#include "question_bank_page.h"
#include "question_type_actions.h"
#include "test_support.h"
#include "ui/controls.h"

namespace sumwick::test {
namespace {

// Drives the question bank page of the main window through its real controls, by keys and clicks,
// and checks both the list it shows and what the database holds. Each test builds a Bank (a
// sandboxed main window with its page) from the fixture's hooks: the dialog hook runs fill_ on the
// live PaperDialog, and the file hook records whether a save was asked for and returns file_. The
// fixture's AppContext keeps every message in messages_, answers every question with answer_, and,
// when a print setup window opens, stores its worksheet in shown_, runs act_ and rejects it.
// fill_, act_, answer_ and file_ must be set before the click that uses them; kBankPage is the tab
// that Bank::Show selects.
constexpr int kBankPage = 8;

// Replaces what a box holds by `text`, typed: ASCII by keys, Chinese committed by the input
// method, as a Chinese input method gives it.
void TypeInto(QLineEdit* box, const QString& text) {
  // Focus comes first so the key clicks reach this box; Ctrl+A then Delete empties it, so the text
  // replaces what was there instead of being appended.
  box->setFocus();
  QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(box, Qt::Key_Delete);
  for (const QChar c : text) {
    // Characters below 0x80 go as key clicks via toLatin1; every other character is one
    // input-method commit, so "周五" is sent as two commit events.
    if (c.unicode() < 0x80) {
      QTest::keyClick(box, c.toLatin1());
    } else {
      QInputMethodEvent commit;
      commit.setCommitString(QString(c));
      QApplication::sendEvent(box, &commit);
    }
  }
}

// Moves a drop-down list to its item `index` by keys.
void ChooseByKeys(QComboBox* box, int index) {
  box->setFocus();
  // Home moves to item 0 whatever was current, so `index` presses of Down land on item `index`;
  // the assert names the box if the list is shorter or an item is skipped.
  QTest::keyClick(box, Qt::Key_Home);
  for (int k = 0; k < index; ++k) QTest::keyClick(box, Qt::Key_Down);
  ASSERT_EQ(box->currentIndex(), index) << box->objectName().toStdString();
}

// Selects the row of a list by keys.
void SelectRow(ui::ListView* list, int row) {
  list->setFocus();
  // Making the first item current starts the count at row 0, so `row` presses of Down reach `row`.
  list->setCurrentItem(list->topLevelItem(0));
  for (int k = 0; k < row; ++k) QTest::keyClick(list, Qt::Key_Down);
  ASSERT_EQ(list->SelectedRow(), row);
}

void Click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

// The position of a grade's type in the dialog's list of types.
int TypeIndex(int grade, const char* preset) {
  // The position in TypesOfGrade is taken as the position in the dialog's type box; -1 is returned
  // when no preset matches, which then fails ChooseByKeys's assert.
  const std::vector<const QuestionTypeRule*> types = TypesOfGrade(grade);
  for (size_t i = 0; i < types.size(); ++i)
    if (QLatin1StringView(types[i]->preset) == QLatin1StringView(preset)) return static_cast<int>(i);
  return -1;
}

// Adds a section of a grade's type (or, with grade -1, of the four-operations page) by keys.
void AddSection(const PaperDialog& d, int grade, const char* preset, const QString& count) {
  const PaperDialogControls& c = d.controls();
  // The source item is grade + 1, so grade -1 picks item 0, the four-operations page, and leaves
  // the type box alone; grade 2 picks item 3, as the first test does by hand.
  ChooseByKeys(c.sectionSource, grade + 1);
  if (grade >= 0) ChooseByKeys(c.sectionType, TypeIndex(grade, preset));
  TypeInto(c.sectionCount, count);
  Click(c.add);
}

// Answers the next text question (an input dialog) by typing `text` and pressing Enter.
void AnswerTheNextQuestion(const QString& text) {
  // The input dialog is modal and blocks the click that opens it, so this must be called before
  // that click; a timer polls every 20 ms until the dialog is the active modal widget, types into
  // its line edit, presses Return and deletes itself.
  auto* poll = new QTimer;
  QObject::connect(poll, &QTimer::timeout, poll, [poll, text] {
    auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) return;
    auto* edit = dialog->findChild<QLineEdit*>();
    TypeInto(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
    poll->deleteLater();
  });
  poll->start(20);
}

// The sections of a recipe by their types, as a list of "preset count".
QStringList SectionsOf(const PaperRecipe& recipe) {
  QStringList sections;
  for (const QStringList& args : recipe.sections) {
    const SheetCommand command = ParseSectionArguments(args);
    // A section with no type name is listed as "arithmetic"; every count comes from
    // arithmetic.questionCount, so the add3-vertical section of TwoSectionPaper reads
    // "add3-vertical 6".
    sections << (command.options.typeName.isEmpty() ? QStringLiteral("arithmetic")
                                                    : command.options.typeName) +
                    u' ' + QString::number(command.options.arithmetic.questionCount);
  }
  return sections;
}

PaperRecipe TwoSectionPaper() {
  PaperRecipe recipe;
  recipe.title = QStringLiteral("周五小测");
  recipe.grade = 3;
  recipe.sections = {{"--preset", "g2-div", "--count", "30"},
                     {"--preset", "add3-vertical", "--count", "6"}};
  // The round trip through RecipeText and ReadRecipe gives the recipe in the form the bank reads
  // back, so it compares equal with recipes read from the database.
  const Outcome<PaperRecipe> read = ReadRecipe(RecipeText(recipe));  // written the one way
  EXPECT_TRUE(Succeeded(read));
  return read.value();
}

// A main window with its bank page, in a sandbox of its own.
struct Bank {
  explicit Bank(QuestionBankHooks hooks, AppContext& app) {
    // The data folder is made in the sandbox before the window opens on it; the window is shown
    // and exposed, and its history recorded, before the page is built on it.
    EnsureDataFolder(sandbox.location());
    window = sandbox.Open();
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    RecordInWindowHistory(*window, app);
    page = new QuestionBankPage(*window, app, std::move(hooks));
  }
  ~Bank() { window->close(); }

  void Show() const { window->controls().tabs->setCurrentIndex(kBankPage); }
  ui::ListView* list() const { return window->controls().questionBank; }
  // The first three columns; the tests expect the row number, the grade's name and the title.
  QStringList Row(int row) const {
    return {list()->CellText(row, 0), list()->CellText(row, 1), list()->CellText(row, 2)};
  }
  // Reads the database directly, apart from the list; a failed read fails the test and yields an
  // empty vector.
  std::vector<SavedPaper> Saved() const {
    const Outcome<std::vector<SavedPaper>> papers = ListPapers(*window->database());
    EXPECT_TRUE(Succeeded(papers));
    return papers ? papers.value() : std::vector<SavedPaper>{};
  }
  PaperRecipe RecipeOf(const SavedPaper& paper) const {
    const Outcome<PaperRecipe> recipe = ReadRecipe(paper.recipe.toUtf8());
    EXPECT_TRUE(Succeeded(recipe));
    return recipe ? recipe.value() : PaperRecipe{};
  }

  // Members are destroyed in reverse order, so the window goes before the sandbox it was opened
  // in.
  Sandbox sandbox;
  std::unique_ptr<MainWindow> window;
  QuestionBankPage* page = nullptr;
};

class QuestionBankTest : public testing::Test {
 protected:
  QuestionBankHooks Hooks() {
    // The dialog hook runs fill_ synchronously on the shown dialog; if fill_ left it open, it is
    // rejected, so the page only sees Accepted when 确定 was taken.
    return {[this](PaperDialog& d) {
              d.show();
              EXPECT_TRUE(QTest::qWaitForWindowExposed(&d));
              if (fill_) fill_(d);
              if (d.isVisible()) d.reject();  // the dialog refused 确定, or was only looked at
              return d.result();
            },
            [this](QWidget*, bool save, const QString&) {
              chosenForSave_ = save;
              return file_;
            }};
  }

  FakePrinters printers_;
  QStringList messages_;
  bool answer_ = true;
  std::function<void(PaperDialog&)> fill_;
  std::function<void(PrintSetupWindow&)> act_;
  Worksheet shown_;
  QString file_;
  bool chosenForSave_ = false;
  // The print hook rejects the window after act_ and returns 0; of the two message functions, the
  // first takes notices and the second takes questions, answered with answer_.
  AppContext app_{QuestionBankTest::Sandboxless(), printers_,
                  [this](PrintSetupWindow& window) {
                    shown_ = window.worksheet();
                    if (act_) act_(window);
                    window.reject();
                    return 0;
                  },
                  MessageSink([this](const Message& m) { messages_ << m.text; },
                              [this](const Message& m) {
                                messages_ << m.text;
                                return answer_;
                              }),
                  {}};

 private:
  // The static temporary folder is shared by every test of the fixture and lasts until the program
  // ends.
  static SettingsLocation Sandboxless() {
    static QTemporaryDir dir;
    return ResolveSettingsLocation(dir.path(), dir.filePath(QStringLiteral("user")));
  }
};

TEST_F(QuestionBankTest, APaperOfThreeSectionsIsMadeByKeysListedAndPrinted) {
  Bank bank(Hooks(), app_);
  bank.Show();
  EXPECT_EQ(bank.list()->topLevelItemCount(), 0);

  QStringList totals;
  fill_ = [&](PaperDialog& d) {
    const PaperDialogControls& c = d.controls();
    // 确定 on an empty paper is refused; the dialog stays open.
    Click(c.ok);
    ASSERT_TRUE(d.isVisible());
    TypeInto(c.title, QStringLiteral("二年级综合练习"));
    Click(c.ok);
    ASSERT_TRUE(d.isVisible());
    // Each refused 确定 adds one message, so two refusals give two.
    ASSERT_EQ(messages_.size(), 2);

    // 脱式 first, with its own choice moved by a key; then 竖式; then the four-operations page.
    ChooseByKeys(c.sectionSource, 3);
    ChooseByKeys(c.sectionType, TypeIndex(2, "g2-mixed"));
    // The first choice box shows for this type; Key_Up moves it to one below its initial value,
    // which the recipe check further down expects.
    ASSERT_TRUE(c.choices[0]->isVisible());
    c.choices[0]->setFocus();
    QTest::keyClick(c.choices[0], Qt::Key_Up);
    TypeInto(c.sectionCount, QStringLiteral("4"));
    Click(c.add);
    // The total after each add: 4, then 4 + 6 = 10, then 10 + 20 = 30.
    totals << c.total->text();
    AddSection(d, 2, "add3-vertical", QStringLiteral("6"));
    totals << c.total->text();
    AddSection(d, -1, nullptr, QStringLiteral("20"));
    totals << c.total->text();
    // Into the order 口算, 竖式, 脱式.
    SelectRow(c.sections, 2);
    Click(c.up);
    Click(c.up);
    // Traced: after the adds the rows are 脱式, 竖式, 口算; row 2 up twice gives 口算, 脱式, 竖式; row 2 up
    // once more gives 口算, 竖式, 脱式.
    SelectRow(c.sections, 2);
    Click(c.up);
    // Grade item 2 becomes recipe.grade 2 and the row's "二年级".
    ChooseByKeys(c.grade, 2);
    // Enter in the title saves the paper: 确定 is the dialog's default button.
    QTest::keyClick(c.title, Qt::Key_Return);
  };
  // The dialog hook, and with it fill_, runs inside this click, so totals is complete when it
  // returns.
  Click(bank.window->controls().newPaper);
  EXPECT_EQ(totals, (QStringList{"共 4 题", "共 10 题", "共 30 题"}));

  ASSERT_EQ(bank.list()->topLevelItemCount(), 1);
  EXPECT_EQ(bank.Row(0), (QStringList{"1", "二年级", "二年级综合练习"}));
  const std::vector<SavedPaper> saved = bank.Saved();
  ASSERT_EQ(saved.size(), 1u);
  const PaperRecipe recipe = bank.RecipeOf(saved[0]);
  EXPECT_EQ(recipe.grade, 2);
  EXPECT_EQ(SectionsOf(recipe),
            (QStringList{"arithmetic 20", "add3-vertical 6", "g2-mixed 4"}));
  const SheetCommand mixed = ParseSectionArguments(recipe.sections[2]);
  EXPECT_EQ(mixed.options.typeChoices.at(0), QuestionTypeOf(u"g2-mixed").choices[0].initial - 1);

  // Enter on the row opens the print setup window on a fresh sheet of the paper; it prints.
  act_ = [](PrintSetupWindow& w) { w.controls().print->click(); };
  SelectRow(bank.list(), 0);
  QTest::keyClick(bank.list(), Qt::Key_Return);
  ASSERT_TRUE(shown_.IsPaper()) << messages_.join('\n').toStdString();
  ASSERT_EQ(shown_.sections.size(), 3u);
  EXPECT_EQ(shown_.sections[0].questions.Size(), 20);
  EXPECT_EQ(shown_.sections[1].questions.Size(), 6);
  EXPECT_EQ(shown_.sections[2].questions.Size(), 4);
  ASSERT_EQ(printers_.jobs.size(), 1);
  // The button does the same, with another sheet of the same paper.
  const std::uint64_t firstSeed = shown_.seed;
  act_ = {};
  Click(bank.window->controls().printPaper);
  EXPECT_NE(shown_.seed, firstSeed);
  EXPECT_EQ(shown_.sections.size(), 3u);
}

TEST_F(QuestionBankTest, APaperIsChangedInTheDialogAndDeletedOnlyWhenConfirmed) {
  Bank bank(Hooks(), app_);
  ASSERT_TRUE(Succeeded(SavePaper(*bank.window->database(),
                                  {0, "周五小测", 3, QString::fromUtf8(RecipeText(TwoSectionPaper())),
                                   QDateTime::currentDateTime()})));
  // Read only when the page is first shown.
  EXPECT_EQ(bank.list()->topLevelItemCount(), 0);
  bank.Show();
  ASSERT_EQ(bank.list()->topLevelItemCount(), 1);
  EXPECT_EQ(bank.Row(0), (QStringList{"1", "三年级", "周五小测"}));

  QString shownTotal;
  fill_ = [&](PaperDialog& d) {
    const PaperDialogControls& c = d.controls();
    EXPECT_EQ(c.title->text(), QStringLiteral("周五小测"));
    EXPECT_EQ(c.sections->topLevelItemCount(), 2);
    shownTotal = c.total->text();
    SelectRow(c.sections, 0);
    Click(c.remove);
    SelectRow(c.sections, 0);
    TypeInto(c.sectionCount, QStringLiteral("12"));
    Click(c.setCount);
    TypeInto(c.title, QStringLiteral("竖式专练"));
    Click(c.ok);
  };
  SelectRow(bank.list(), 0);
  Click(bank.window->controls().editPaper);
  // The total is read before any change: 30 + 6 = 36. Removing row 0 drops g2-div, so row 0 is
  // then add3-vertical, whose count becomes 12.
  EXPECT_EQ(shownTotal, QStringLiteral("共 36 题"));
  std::vector<SavedPaper> saved = bank.Saved();
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0].title, QStringLiteral("竖式专练"));
  EXPECT_EQ(SectionsOf(bank.RecipeOf(saved[0])), QStringList{"add3-vertical 12"});
  EXPECT_EQ(bank.Row(0), (QStringList{"1", "三年级", "竖式专练"}));

  // Cancelled in the dialog: nothing changes.
  fill_ = [](PaperDialog& d) {
    TypeInto(d.controls().title, QStringLiteral("不要这个"));
    Click(d.controls().cancel);
  };
  // The row is still selected from before, so editPaper opens the same paper.
  Click(bank.window->controls().editPaper);
  EXPECT_EQ(bank.Saved()[0].title, QStringLiteral("竖式专练"));

  // 删除 asks first; "no" keeps the paper.
  messages_.clear();
  answer_ = false;
  Click(bank.window->controls().deletePaper);
  // One question was asked, and it names the paper.
  ASSERT_EQ(messages_.size(), 1);
  EXPECT_TRUE(messages_[0].contains(QStringLiteral("竖式专练")));
  EXPECT_EQ(bank.Saved().size(), 1u);
  answer_ = true;
  Click(bank.window->controls().deletePaper);
  EXPECT_TRUE(bank.Saved().empty());
  EXPECT_EQ(bank.list()->topLevelItemCount(), 0);
  // With no paper left, the buttons say what to do.
  messages_.clear();
  Click(bank.window->controls().printPaper);
  EXPECT_EQ(messages_, QStringList{"请先在列表中选一份试卷，再出题。"});
}

TEST_F(QuestionBankTest, AnExportedPaperImportsTheSameOnAnotherConfiguration) {
  // The folder outlives both banks, so the exported file is still there for the second one.
  QTemporaryDir files;
  const PaperRecipe paper = TwoSectionPaper();
  {
    Bank bank(Hooks(), app_);
    ASSERT_TRUE(Succeeded(SavePaper(*bank.window->database(),
                                    {0, paper.title, paper.grade,
                                     QString::fromUtf8(RecipeText(paper)),
                                     QDateTime::currentDateTime()})));
    bank.Show();
    file_ = files.filePath(QStringLiteral("小测.json"));
    SelectRow(bank.list(), 0);
    Click(bank.window->controls().exportPaper);
    EXPECT_TRUE(chosenForSave_);
    EXPECT_TRUE(messages_.isEmpty()) << messages_.join('\n').toStdString();
  }
  // A new Bank has its own sandbox and so an empty database; the first was closed when its block
  // ended, and file_ still names the exported file.
  Bank fresh(Hooks(), app_);
  fresh.Show();
  Click(fresh.window->controls().importPaper);
  EXPECT_FALSE(chosenForSave_);
  const std::vector<SavedPaper> saved = fresh.Saved();
  ASSERT_EQ(saved.size(), 1u);
  // The imported recipe equals the exported one in every field the recipe's equality compares.
  EXPECT_EQ(fresh.RecipeOf(saved[0]), paper);
  EXPECT_EQ(fresh.Row(0), (QStringList{"1", "三年级", "周五小测"}));

  // A damaged or foreign file is refused with the reader's message; the bank stays as it was.
  const struct {
    const char* what;
    QByteArray text;
  } refused[] = {
      {"cut short", RecipeText(paper).left(40)},
      {"another program's JSON", R"({"name": "x", "sections": []})"},
      {"a section that cannot be made", R"({"sumwick": "paper", "version": 1, "title": "x",
          "grade": 2, "sections": [{"args": ["--preset", "no-such-type"]}]})"},
  };
  // Each case overwrites the same file and clears messages_, so exactly one refusal message is
  // expected per case and the one imported paper must stay.
  for (const auto& c : refused) {
    SCOPED_TRACE(c.what);
    file_ = files.filePath(QStringLiteral("bad.json"));
    ASSERT_TRUE(WriteBytes(file_, c.text));
    messages_.clear();
    Click(fresh.window->controls().importPaper);
    ASSERT_EQ(messages_.size(), 1);
    EXPECT_TRUE(messages_[0].startsWith(QStringLiteral("没有导入："))) << messages_[0].toStdString();
    EXPECT_TRUE(messages_[0].contains(QStringLiteral("试卷配方读不了"))) << messages_[0].toStdString();
    EXPECT_EQ(fresh.Saved().size(), 1u);
    EXPECT_EQ(fresh.list()->topLevelItemCount(), 1);
  }
}

TEST_F(QuestionBankTest, ADatabaseThatCannotBeWrittenIsToldAndNothingIsSaved) {
  Bank bank(Hooks(), app_);
  bank.Show();
  QSqlQuery drop(bank.window->database()->connection());
  // With its table dropped, the database cannot take the save the dialog then asks for.
  ASSERT_TRUE(drop.exec(QStringLiteral("DROP TABLE papers")));
  fill_ = [](PaperDialog& d) {
    TypeInto(d.controls().title, QStringLiteral("口算"));
    AddSection(d, -1, nullptr, QStringLiteral("20"));
    Click(d.controls().ok);
  };
  Click(bank.window->controls().newPaper);
  ASSERT_FALSE(messages_.isEmpty());
  EXPECT_TRUE(messages_.last().startsWith(QStringLiteral("试卷“口算”没有保存："))) <<
      messages_.last().toStdString();
  // The failed save leaves the list as empty as it was.
  EXPECT_EQ(bank.list()->topLevelItemCount(), 0);
}

TEST_F(QuestionBankTest, ATypePageIsSavedToTheBankWithItsChoices) {
  Bank bank(Hooks(), app_);
  bank.Show();
  // Tab 3 holds the grade-two list.
  bank.window->controls().tabs->setCurrentIndex(3);  // "二年级"
  const QuestionTypeRule& mixed = QuestionTypeOf(u"g2-mixed");
  // The hook runs when a type window opens from the grade list; the answer is armed before
  // saveToBank because the title question blocks that click.
  ConnectGradeListActions(*bank.window, app_, [&](QuestionTypeWindow& w) {
    w.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
    const OutputPageControls& page = w.controls().typed.at(&mixed);
    // Item 2 of the count box is 30, and item 1 of the first choice box is stored as choice 1, as
    // the checks below expect.
    ChooseByKeys(page.questionCount, 2);  // 30
    ChooseByKeys(page.choices[0], 1);
    AnswerTheNextQuestion(QStringLiteral("混合运算 第一课"));
    Click(page.saveToBank);
    w.close();
    return 0;
  });
  ui::ListView* gradeTwo = bank.window->controls().gradeTwo;
  // gradeRow counts from 1, so its list row is gradeRow - 1; Return on it opens the type window.
  SelectRow(gradeTwo, mixed.gradeRow - 1);
  QTest::keyClick(gradeTwo, Qt::Key_Return);

  const std::vector<SavedPaper> saved = bank.Saved();
  ASSERT_EQ(saved.size(), 1u) << messages_.join('\n').toStdString();
  EXPECT_EQ(saved[0].title, QStringLiteral("混合运算 第一课"));
  const PaperRecipe recipe = bank.RecipeOf(saved[0]);
  EXPECT_EQ(recipe.grade, 2);
  EXPECT_EQ(SectionsOf(recipe), QStringList{"g2-mixed 30"});
  EXPECT_EQ(ParseSectionArguments(recipe.sections[0]).options.typeChoices.at(0), 1);
  // The bank's list follows at once.
  EXPECT_EQ(bank.Row(0), (QStringList{"1", "二年级", "混合运算 第一课"}));
}

}  // namespace
}  // namespace sumwick::test
