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

const QStringList kGradeCaptions = {"学龄前", "一年级", "二年级", "三年级",
                                    "四年级", "五年级", "六年级"};
// The grades whose page holds a type tab control.
constexpr int kGradeOne = 1;
constexpr int kGradeTwo = 2;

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
  const int grade = kGradeCaptions.indexOf(selection.gradePage);
  if (grade >= 0) controls_.gradeTabs->setCurrentIndex(grade);
  if (grade == kGradeOne || grade == kGradeTwo) {
    ui::TabControl* types = grade == kGradeOne ? controls_.gradeOneTypes : controls_.gradeTwoTypes;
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

TypedChoice QuestionTypeWindow::ReadTypedChoice(QuestionType type) const {
  const OutputPageControls& c = controls_.typed.at(type);
  TypedChoice choice;
  choice.type = type;
  choice.questionCount = SelectedText(c.questionCount);
  choice.questionsPerColumn = SelectedText(c.questionsPerColumn);
  choice.unique = c.unique->isChecked();
  return choice;
}

}  // namespace sumwick
