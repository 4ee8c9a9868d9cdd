#include "question_type_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "integer_reading.h"
#include "question_type_window_layout.h"
#include "ui/controls.h"

namespace sumwick {

namespace {

QString SelectedText(const QComboBox* box) {
  return box->currentIndex() < 0 ? QString() : box->currentText();
}

}  // namespace

QuestionTypeWindow::QuestionTypeWindow(const GradeSelection& selection, QWidget* parent)
    : QDialog(parent) {
  ui::BuildWindow(this, QuestionTypeWindowLayout(controls_));
  ShowSelectedTypePage(selection);
}

void QuestionTypeWindow::ShowSelectedTypePage(const GradeSelection& selection) {
  const int typePage = ReadIntegerValue(selection.rowNumber) - 1;
  const int grade = static_cast<int>(GradeNames().indexOf(selection.gradePage));
  if (grade >= 0) controls_.gradeTabs->setCurrentIndex(grade);
  if (const auto tabs = controls_.typeTabs.find(grade); tabs != controls_.typeTabs.end()) {
    ui::TabControl* types = tabs->second;
    controls_.gradeTabs->SetHeadersShown(false);
    types->setCurrentIndex(typePage);  // a page number out of range leaves the page as it is
    types->SetHeadersShown(false);
  }
}

SplitRequest QuestionTypeWindow::ReadSplitRequest() const {
  const SplitPageControls& c = controls_.split;
  SplitRequest request;
  for (int k = 0; k < static_cast<int>(c.modes.size()); ++k) {
    if (c.modes[k]->isChecked()) {
      request.mode = static_cast<SplitBlankMode>(k + 1);
      break;
    }
  }
  request.range = c.range->text();
  request.questionCount = SelectedText(c.questionCount);
  request.questionsPerColumn = SelectedText(c.questionsPerColumn);
  return request;
}

PresetChoice QuestionTypeWindow::ReadPresetChoice(PresetOperator op) const {
  const OutputPageControls& c = controls_.Preset(op);
  PresetChoice choice;
  choice.op = op;
  choice.countIndex = c.questionCount->currentIndex();
  choice.perColumnIndex = c.questionsPerColumn->currentIndex();
  return choice;
}

TypedChoice QuestionTypeWindow::ReadTypedChoice(const QuestionTypeRule& type) const {
  const OutputPageControls& c = controls_.typed.at(&type);
  TypedChoice choice;
  choice.type = &type;
  choice.questionCount = SelectedText(c.questionCount);
  choice.questionsPerColumn = SelectedText(c.questionsPerColumn);
  choice.unique = c.unique->isChecked();
  for (const QComboBox* box : c.choices) choice.choices.push_back(box->currentIndex());
  return choice;
}

}  // namespace sumwick
