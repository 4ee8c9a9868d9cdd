/*
 * Runs the 题库 page of the main window and the 保存到题库 action of the question-type pages.
 * QuestionBankPage loads the saved papers from the window's database into papers_ and into the
 * list in the same order, so a list row indexes papers_ directly. Each button goes through
 * Selected to reach a row, through RunDialog to edit a recipe and through Store to write it; Store
 * then calls ShowPapers, which reloads the list with the stored paper selected. The list is filled
 * lazily on the first switch to the page, and Refresh reloads it only after that has happened.
 */
#include "question_bank_page.h"

#include <QDir>
#include <QRegularExpression>
#include <QFileDialog>
#include <QInputDialog>
#include <QPushButton>
#include <QSaveFile>

#include "main_window.h"
#include "paper_dialog.h"
#include "question_catalogue.h"
#include "sheet_code.h"
#include "ui/controls.h"

namespace sumwick {

namespace {

// Tab index of the bank page, compared with the tab widget's current index in the constructor.
constexpr int kBankPage = 8;

// Filter shared by the import and export dialogs; its second entry lets any file be chosen.
QString RecipeFilter() { return QStringLiteral("试卷配方 (*.json);;所有文件 (*)"); }

// A file name from a paper's title: the characters no file system takes are dropped.
QString FileNameOf(const QString& title) {
  // Example: the title "a/b:c" becomes "abc.json"; a title made only of such characters and
  // spaces, such as " ** ", trims to empty and falls back to "试卷.json".
  QString name = title;
  name.remove(QRegularExpression(QStringLiteral("[\\\\/:*?\"<>|]")));
  return (name.trimmed().isEmpty() ? QStringLiteral("试卷") : name.trimmed()) +
         QStringLiteral(".json");
}

// A paper's title as typed: refused when empty or too long.
Outcome<QString> ReadTitle(const QString& typed) {
  // Trimmed before the length check, so surrounding spaces neither count against
  // kMostRecipeTitleLength nor get saved, and a title of only spaces is refused as empty.
  const QString title = typed.trimmed();
  if (title.isEmpty() || title.size() > kMostRecipeTitleLength) {
    return Failure{QStringLiteral("试卷标题应为 1 到 ") + QString::number(kMostRecipeTitleLength) +
                   QStringLiteral(" 个字。")};
  }
  return title;
}

}  // namespace

bool SaveSheetToBank(MainWindow& window, QWidget* parent, AppContext& app,
                     const SheetOptions& options) {
  // The title from RecipeOfSheet is only the dialog's starting text; the typed title replaces it
  // after every check below has passed.
  PaperRecipe recipe = RecipeOfSheet(options);
  bool ok = false;
  const QString typed = QInputDialog::getText(parent, QStringLiteral("保存到题库"),
                                              QStringLiteral("试卷标题："), QLineEdit::Normal,
                                              recipe.title, &ok);
  // Cancelling the dialog saves nothing and shows no message.
  if (!ok) return false;
  const Outcome<QString> title = ReadTitle(typed);
  // The recipe is turned into a sheet source only to check that it can make one; the source itself
  // is not kept.
  const Outcome<SheetSource> source = RecipeSource(recipe);
  Database* database = window.database();
  // Only the first problem is reported: a bad title comes before a bad recipe, and both come
  // before a missing database.
  QString problem = !title ? title.error() : !source ? source.error() : QString();
  if (problem.isEmpty() && database == nullptr)
    problem = QStringLiteral("题库的数据库没有打开（程序开始时已说明原因）。");
  if (problem.isEmpty()) {
    recipe.title = title.value();
    // Id 0 asks SavePaper for a new record; the new id it returns is not used here.
    const Outcome<qint64> saved =
        SavePaper(*database, {0, recipe.title, recipe.grade, QString::fromUtf8(RecipeText(recipe)),
                              QDateTime::currentDateTime()});
    if (!saved) problem = saved.error();
  }
  if (!problem.isEmpty()) {
    app.messages.Tell(parent, BankMessage(MessageKind::Error,
                                          QStringLiteral("没有保存到题库：") + problem,
                                          QStringLiteral("题库没有改动。")));
    return false;
  }
  // The bank page reloads only if it has already been shown; otherwise its first showing reads the
  // new paper anyway.
  if (auto* page = window.findChild<QuestionBankPage*>()) page->Refresh();
  app.messages.Tell(parent, BankMessage(MessageKind::Information,
                                        QStringLiteral("已把“") + recipe.title +
                                            QStringLiteral("”保存到题库。")));
  return true;
}

Message BankMessage(MessageKind kind, QString text, QString detail) {
  Message message(kind, std::move(text), std::move(detail));
  message.title = QStringLiteral("题库");
  return message;
}

QuestionBankPage::QuestionBankPage(MainWindow& window, AppContext& app, QuestionBankHooks hooks)
    : QObject(&window), window_(window), app_(app), hooks_(std::move(hooks)) {
  const MainWindowControls& c = window_.controls();
  // Read when first shown, so that the opening does not wait for a large bank.
  connect(c.tabs, &QTabWidget::currentChanged, this, [this](int page) {
    if (page == kBankPage && !shown_) ShowPapers();
  });
  // currentChanged does not fire for a page that is already current when this object is made, so
  // that case is read here directly.
  if (c.tabs->currentIndex() == kBankPage) ShowPapers();
  connect(c.newPaper, &QPushButton::clicked, this, &QuestionBankPage::NewPaper);
  connect(c.printPaper, &QPushButton::clicked, this, &QuestionBankPage::PrintPaper);
  // Opening a row in the list prints it, the same as the print button.
  connect(c.questionBank, &ui::ListView::rowOpened, this, &QuestionBankPage::PrintPaper);
  connect(c.editPaper, &QPushButton::clicked, this, &QuestionBankPage::EditPaper);
  connect(c.deletePaper, &QPushButton::clicked, this, &QuestionBankPage::DeletePaper);
  connect(c.importPaper, &QPushButton::clicked, this, &QuestionBankPage::ImportPaper);
  connect(c.exportPaper, &QPushButton::clicked, this, &QuestionBankPage::ExportPaper);
}

void QuestionBankPage::ShowPapers(qint64 selectId) {
  // Set before any early return, so a missing or unreadable database is not read again on every
  // switch to the page; Refresh and Store call this again.
  shown_ = true;
  ui::ListView* list = window_.controls().questionBank;
  // The list and papers_ are both emptied first, so on any failure below they stay empty together
  // and Selected finds no row.
  list->clear();
  papers_.clear();
  Database* database = window_.database();
  if (database == nullptr) return;  // the opening told why there is none
  Outcome<std::vector<SavedPaper>> listed = ListPapers(*database);
  if (!listed) {
    app_.messages.Tell(&window_, BankMessage(MessageKind::Error,
                                             QStringLiteral("题库读不出来：") + listed.error()));
    return;
  }
  papers_ = std::move(listed).value();
  int selectRow = 0;
  for (const SavedPaper& paper : papers_) {
    const int row = list->AddRow();
    // The serial column counts from 1 in list order; it is not the database id.
    list->SetCellText(row, 0, QString::number(row + 1));
    list->SetCellText(row, 1, GradeName(paper.grade));
    list->SetCellText(row, 2, paper.title);
    // When no paper has selectId, row 0 stays the one selected.
    if (paper.id == selectId) selectRow = row;
  }
  if (!papers_.empty()) list->setCurrentItem(list->topLevelItem(selectRow));
}

const SavedPaper* QuestionBankPage::Selected(const QString& action) {
  const int row = window_.controls().questionBank->SelectedRow();
  // The pointer points into papers_ and is valid only until the next ShowPapers clears that
  // vector, so callers copy what they need before another dialog runs.
  if (row >= 0 && row < static_cast<int>(papers_.size())) return &papers_[static_cast<size_t>(row)];
  app_.messages.Tell(&window_, BankMessage(MessageKind::Information,
                                           QStringLiteral("请先在列表中选一份试卷，再") + action +
                                               QStringLiteral("。")));
  return nullptr;
}

std::optional<PaperRecipe> QuestionBankPage::RunDialog(const QString& title,
                                                       const PaperRecipe& recipe) {
  // The dialog also receives the main window's current arithmetic request.
  PaperDialog dialog(title, recipe, ReadArithmeticRequest(window_), &window_, app_.messages);
  // Any result other than Accepted, including a hook's, counts as a cancel.
  const int result = hooks_.runDialog ? hooks_.runDialog(dialog) : dialog.exec();
  if (result != QDialog::Accepted) return std::nullopt;
  return dialog.Recipe();
}

bool QuestionBankPage::Store(const PaperRecipe& recipe, qint64 id) {
  Database* database = window_.database();
  if (database == nullptr) {
    app_.messages.Tell(&window_,
                       BankMessage(MessageKind::Error,
                                   QStringLiteral("试卷没有保存：题库的数据库没有打开。"),
                                   QStringLiteral("程序开始时已说明原因。")));
    return false;
  }
  SavedPaper paper;
  paper.id = id;
  paper.title = recipe.title;
  paper.grade = recipe.grade;
  paper.recipe = QString::fromUtf8(RecipeText(recipe));
  paper.savedAt = QDateTime::currentDateTime();
  Outcome<void> stored;
  // Id 0 means a new paper: SavePaper's new id is written back into paper.id so that ShowPapers
  // below selects it. Any other id overwrites that record through UpdatePaper.
  if (id == 0) {
    const Outcome<qint64> saved = SavePaper(*database, paper);
    stored = saved ? Outcome<void>() : Outcome<void>(saved.failure());
    if (saved) paper.id = saved.value();
  } else {
    stored = UpdatePaper(*database, paper);
  }
  if (!stored) {
    app_.messages.Tell(&window_, BankMessage(MessageKind::Error,
                                             QStringLiteral("试卷“") + recipe.title +
                                                 QStringLiteral("”没有保存：") + stored.error(),
                                             QStringLiteral("题库没有改动。")));
    return false;
  }
  // Reached only on success; the reload shows the new or changed row selected.
  ShowPapers(paper.id);
  return true;
}

QString QuestionBankPage::ChooseFile(bool save, const QString& suggested) {
  // A set hook replaces both file dialogs, so tests never open one.
  if (hooks_.chooseFile) return hooks_.chooseFile(&window_, save, suggested);
  return save ? QFileDialog::getSaveFileName(&window_, QStringLiteral("导出试卷"), suggested,
                                             RecipeFilter())
              : QFileDialog::getOpenFileName(&window_, QStringLiteral("导入试卷"), suggested,
                                             RecipeFilter());
}

void QuestionBankPage::NewPaper() {
  PaperRecipe blank;
  // Clears whatever title a default PaperRecipe carries, so the dialog opens with an empty title.
  blank.title.clear();
  const std::optional<PaperRecipe> made = RunDialog(QStringLiteral("新建试卷"), blank);
  if (made) Store(*made);
}

void QuestionBankPage::PrintPaper() {
  const SavedPaper* paper = Selected(QStringLiteral("出题"));
  if (paper == nullptr) return;
  // Each step passes on the first failure, so one warning covers three cases: a recipe that cannot
  // be read, a recipe that gives no source, and a source that cannot make a sheet. Each print uses
  // a fresh seed.
  const Outcome<PaperRecipe> recipe = ReadRecipe(paper->recipe.toUtf8());
  const Outcome<SheetSource> source =
      recipe ? RecipeSource(recipe.value()) : Outcome<SheetSource>(recipe.failure());
  Outcome<Worksheet> made = source ? source.value().Make(FreshSheetSeed())
                                   : Outcome<Worksheet>(source.failure());
  if (!made) {
    app_.messages.Tell(&window_, ActionMessage(MessageKind::Warning,
                                               QStringLiteral("试卷“") + paper->title +
                                                   QStringLiteral("”出不了题：") + made.error()));
    return;
  }
  // The recipe is written out again as text for the print setup window, and no type preset is
  // given.
  ShowWorksheet(&window_, app_, std::move(made).value(), source.value(), QString(),
                QString::fromUtf8(RecipeText(recipe.value())));
}

void QuestionBankPage::EditPaper() {
  const SavedPaper* paper = Selected(QStringLiteral("修改"));
  if (paper == nullptr) return;
  const Outcome<PaperRecipe> recipe = ReadRecipe(paper->recipe.toUtf8());
  if (!recipe) {
    app_.messages.Tell(&window_, BankMessage(MessageKind::Warning,
                                             QStringLiteral("试卷“") + paper->title +
                                                 QStringLiteral("”改不了：") + recipe.error()));
    return;
  }
  // Copied before the dialog runs, because a reload of papers_ while it is open would leave paper
  // pointing into a cleared vector; the edit then replaces that same record.
  const qint64 id = paper->id;
  const std::optional<PaperRecipe> changed = RunDialog(QStringLiteral("修改试卷"), recipe.value());
  if (changed) Store(*changed, id);
}

void QuestionBankPage::DeletePaper() {
  const SavedPaper* paper = Selected(QStringLiteral("删除"));
  if (paper == nullptr) return;
  // Copied for the same reason, before the confirmation runs its own event loop.
  const SavedPaper chosen = *paper;
  if (!app_.messages.Ask(&window_, BankMessage(MessageKind::Warning,
                                               QStringLiteral("从题库中删除试卷“") + chosen.title +
                                                   QStringLiteral("”吗？"),
                                               QStringLiteral("删除后不能恢复。")))) {
    return;
  }
  const Outcome<void> deleted = sumwick::DeletePaper(*window_.database(), chosen.id);
  if (!deleted) {
    app_.messages.Tell(&window_, BankMessage(MessageKind::Error,
                                             QStringLiteral("试卷“") + chosen.title +
                                                 QStringLiteral("”没有删除：") + deleted.error(),
                                             QStringLiteral("题库没有改动。")));
  }
  // The list is reloaded whether or not the delete succeeded.
  ShowPapers();
}

void QuestionBankPage::ImportPaper() {
  const QString path = ChooseFile(false, QDir::homePath());
  if (path.isEmpty()) return;
  // The path is passed with native separators. An imported paper is always stored as new, with id
  // 0, even when the bank already has a paper with the same title.
  const Outcome<PaperRecipe> recipe = ReadRecipeFile(QDir::toNativeSeparators(path));
  if (!recipe) {
    app_.messages.Tell(&window_, BankMessage(MessageKind::Warning,
                                             QStringLiteral("没有导入：") + recipe.error(),
                                             QStringLiteral("题库没有改动。")));
    return;
  }
  Store(recipe.value());
}

void QuestionBankPage::ExportPaper() {
  const SavedPaper* paper = Selected(QStringLiteral("导出"));
  if (paper == nullptr) return;
  const SavedPaper chosen = *paper;
  const Outcome<PaperRecipe> recipe = ReadRecipe(chosen.recipe.toUtf8());
  if (!recipe) {
    app_.messages.Tell(&window_, BankMessage(MessageKind::Warning,
                                             QStringLiteral("试卷“") + chosen.title +
                                                 QStringLiteral("”导出不了：") + recipe.error()));
    return;
  }
  // The suggested file is in the home directory, named from the title by FileNameOf.
  const QString path = ChooseFile(true, QDir::home().filePath(FileNameOf(chosen.title)));
  if (path.isEmpty()) return;
  // Written whole or not at all: an old file of that name stays as it was when writing fails.
  QSaveFile file(path);
  const QByteArray text = RecipeText(recipe.value());
  // A short write also counts as a failure; without commit, QSaveFile discards what was written
  // and leaves any existing file unchanged.
  if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit()) {
    app_.messages.Tell(&window_, BankMessage(MessageKind::Error,
                                             QStringLiteral("试卷没有导出到“") +
                                                 QDir::toNativeSeparators(path) +
                                                 QStringLiteral("”：") + file.errorString()));
  }
}

}  // namespace sumwick
