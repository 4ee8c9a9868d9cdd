#include "main_window.h"

#include <QCloseEvent>
#include <QPushButton>

#include "main_window_layout.h"
#include "question_types.h"
#include "settings/settings_store.h"
#include "ui/controls.h"

namespace sumwick {

MainWindow::MainWindow(const SettingsLocation& settings, QWidget* parent)
    : QWidget(parent), settings_(settings) {
  controls_ = ui::BuildWindow(this, MainWindowLayout());
  // Opening steps: the data folder (and what killed saves left in it), the saved states, the
  // rows of the grade lists.
  EnsureDataFolder(settings_);
  RemoveStaleTemporaryFiles(settings_.configFile);
  settingsProblem_ = RestoreWindowStates(this, settings_.configFile);
  FillGradeLists();
}

ui::TabControl* MainWindow::tabs() const {
  return controls_.Get<ui::TabControl>(QStringLiteral("高级选择夹"));
}

ui::ListView* MainWindow::gradeOneList() const {
  return controls_.Get<ui::ListView>(QStringLiteral("超级列表框_一年级"));
}

ui::ListView* MainWindow::gradeTwoList() const {
  return controls_.Get<ui::ListView>(QStringLiteral("超级列表框_二年级"));
}

QPushButton* MainWindow::generateButton() const {
  return controls_.Get<QPushButton>(QStringLiteral("按钮_出题"));
}

void MainWindow::FillGradeLists() {
  ui::ListView* gradeOne = gradeOneList();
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
      ui::ListView* gradeTwo = gradeTwoList();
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
    if (settingsProblem_.isEmpty()) SaveWindowStates(this, settings_.configFile);
    ++closingStepsRun_;
  }
  event->accept();
}

}  // namespace sumwick
