#include "main_window.h"

#include <QCloseEvent>

#include "question_catalogue.h"
#include "settings/settings_store.h"
#include "type_pictures.h"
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
  // Grade one's list shows each type's picture in its type column; the others show the type's
  // name there and its picture in a column of its own.
  const std::pair<int, ui::ListView*> lists[] = {{1, controls_.gradeOne}, {2, controls_.gradeTwo}};
  for (const auto& [grade, list] : lists) {
    for (const QuestionTypeRule* type : TypesOfGrade(grade)) {
      const int row = list->AddRow();
      list->SetCellText(row, 1, QString::number(type->gradeRow));
      list->SetCellText(row, 2, TermText(type->term));
      const QPixmap picture = QPixmap::fromImage(TypePicture(*type));
      if (grade == 1) {
        list->SetCellPicture(row, 3, picture);
      } else {
        list->SetCellText(row, 3, QString::fromUtf8(type->title));
        list->SetCellPicture(row, 4, picture);
      }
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
