#pragma once

#include <QObject>
#include <optional>
#include <QString>
#include <functional>
#include <vector>

#include "paper_recipe.h"
#include "storage/papers.h"
#include "worksheet_actions.h"

namespace sumwick {

class MainWindow;
class PaperDialog;

// How the question bank's windows are shown; tests replace them.
struct QuestionBankHooks {
  // Runs the paper dialog once made: exec() unless replaced.
  std::function<int(PaperDialog&)> runDialog;
  // Asks for a file to read (`save` false) or write, starting from `suggested`; empty when the
  // user cancels. Unless replaced, a file dialog over `parent`.
  std::function<QString(QWidget* parent, bool save, const QString& suggested)> chooseFile;
};

// The page "题库" of the main window: its list 超级列表框1 shows the saved papers (序号, 年级, and
// the paper's title under 题型), read from the database the first time the page is shown, and its
// buttons make, print, change, delete, import and export papers. Lives as long as the window.
class QuestionBankPage : public QObject {
  Q_OBJECT
 public:
  QuestionBankPage(MainWindow& window, AppContext& app, QuestionBankHooks hooks = {});

  // Reads the saved papers into the list again, keeping the paper of `selectId` selected (the
  // first row when it is not there). Tells the user when the database cannot be read.
  void ShowPapers(qint64 selectId = 0);
  // Reads the papers again when the list already shows them (a paper was saved elsewhere).
  void Refresh() {
    if (shown_) ShowPapers();
  }
  // The papers as the list shows them, in its order; empty until the page was first shown.
  const std::vector<SavedPaper>& papers() const { return papers_; }

  // The buttons, each acting on the selected row where it needs one.
  void NewPaper();
  void PrintPaper();
  void EditPaper();
  void DeletePaper();
  void ImportPaper();
  void ExportPaper();

 private:
  // The selected paper, or none (the user is told to choose one first).
  const SavedPaper* Selected(const QString& action);
  // Runs the dialog on `recipe`; the recipe it gives once accepted, or none.
  std::optional<PaperRecipe> RunDialog(const QString& title, const PaperRecipe& recipe);
  // Saves a new paper (or replaces the paper `id`), then shows it selected; a failure is told
  // and leaves the bank as it was.
  bool Store(const PaperRecipe& recipe, qint64 id = 0);
  QString ChooseFile(bool save, const QString& suggested);

  MainWindow& window_;
  AppContext& app_;
  QuestionBankHooks hooks_;
  bool shown_ = false;
  std::vector<SavedPaper> papers_;
};

// 保存到题库 of a question-type page: asks over `parent` for a title (the type's name at first),
// then saves the paper of one section that `options` make to the main window's bank. A failure,
// or a title out of range, is told and saves nothing. Returns whether the paper was saved.
bool SaveSheetToBank(MainWindow& window, QWidget* parent, AppContext& app,
                     const SheetOptions& options);

// The message title of the page's actions.
Message BankMessage(MessageKind kind, QString text, QString detail = {});

}  // namespace sumwick
