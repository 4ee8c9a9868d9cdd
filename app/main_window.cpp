#include "main_window.h"

#include <QCloseEvent>

#include "question_types.h"
#include "settings/settings_store.h"
#include "ui/controls.h"

namespace sumwick {

MainWindow::MainWindow(const SettingsLocation& settings, QWidget* parent)
    : QWidget(parent), settings_(settings) {
  ui::BuildWindow(this, MainWindowLayout(controls_));
  // Opening steps: the data folder (and what killed saves left in it), the saved states, the
  // rows of the grade lists.
  EnsureDataFolder(settings_);
  RemoveStaleTemporaryFiles(settings_.configFile);
  settingsProblem_ = RestoreWindowStates(this, SettingsOrder(controls_), settings_.configFile);
  FillGradeLists();
}

void MainWindow::FillGradeLists() {
  ui::ListView* gradeOne = controls_.gradeOne;
  // Row k shows picture k - 1 of its list; grade one's picture is its type's column, grade two's
  // has a column of its own after the type's name.
  const auto addRow = [](ui::ListView* list, int k) {
    const int row = list->AddRow();
    list->SetCellText(row, 1, QString::number(k));
    list->SetCellText(row, 2, QStringLiteral("上册"));
    return row;
  };
  for (int k = 1; k <= 3; ++k) gradeOne->SetCellPicture(addRow(gradeOne, k), 3, k - 1);
  for (const QuestionTypeRule& rule : QuestionTypeRules()) {
    if (rule.grade == 1) {
      gradeOne->SetCellPicture(addRow(gradeOne, rule.gradeRow), 3, rule.gradeRow - 1);
    } else {
      ui::ListView* gradeTwo = controls_.gradeTwo;
      const int row = addRow(gradeTwo, rule.gradeRow);
      gradeTwo->SetCellText(row, 3, QString::fromUtf8(rule.title));
      gradeTwo->SetCellPicture(row, 4, rule.gradeRow - 1);
    }
  }
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // Closing steps: save every check box, edit box and combo box; nothing excluded. A file that
  // could not be read at the opening is left alone: saving would replace all it holds.
  if (closingStepsRun_ == 0) {
    if (settingsProblem_.isEmpty()) SaveWindowStates(this, SettingsOrder(controls_), settings_.configFile);
    ++closingStepsRun_;
  }
  event->accept();
}

}  // namespace sumwick
