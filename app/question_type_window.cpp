/*
 * Builds the question-type dialog from its layout table, restores the kept choices of the typed
 * pages from the settings file, and opens on the grade and type page of the selected row.
 * KeptControls gives the controls in the catalogue's order and serves both the restore in the
 * constructor and the save in done, so both read and write the same set. The Read methods turn the
 * current state of a page's controls into the request structs that the generate handlers use. The
 * save runs at most once, guarded by closed_, and only when a settings file was named and could be
 * read at the opening.
 */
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

// Reads as empty when no item is selected (index -1), whatever text the box shows.
QString SelectedText(const QComboBox* box) {
  return box->currentIndex() < 0 ? QString() : box->currentText();
}

}  // namespace

QuestionTypeWindow::QuestionTypeWindow(const GradeSelection& selection, QWidget* parent,
                                       QString settingsFile, MessageSink messages)
    : QDialog(parent), settingsFile_(std::move(settingsFile)), messages_(std::move(messages)) {
  // The build fills controls_, which the restore and the page selection both read, so it must come
  // first.
  ui::BuildWindow(this, QuestionTypeWindowLayout(controls_));
  // Without a settings file nothing is restored, and done saves nothing because it checks the same
  // name.
  if (!settingsFile_.isEmpty()) RestoreKeptControls();
  ShowSelectedTypePage(selection);
}

ControlOrder QuestionTypeWindow::KeptControls() const {
  ControlOrder kept;
  for (const QuestionTypeRule& type : QuestionCatalogue()) {
    const auto page = controls_.typed.find(&type);
    // Types without a typed page (the split and preset pages) keep nothing.
    if (page == controls_.typed.end()) continue;
    const OutputPageControls& c = page->second;
    kept << c.questionCount << c.questionsPerColumn << c.unique;
    for (const QComboBox* choice : c.choices) kept << choice;
  }
  return kept;
}

void QuestionTypeWindow::RestoreKeptControls() {
  // A list whose saved items are not the page's own (a file of another version, or a damaged one)
  // gets its own items back, with the saved choice where it is one of them: a choice's position
  // must stay one the type knows.
  struct Own {
    QComboBox* box;
    QStringList items;
    int index;
  };
  // Snapshot of each list's items and selection as the build made them, taken before the restore
  // overwrites them.
  QList<Own> own;
  for (const QWidget* control : KeptControls()) {
    if (auto* box = qobject_cast<QComboBox*>(const_cast<QWidget*>(control))) {
      QStringList items;
      for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
      own.append({box, items, box->currentIndex()});
    }
  }
  // A file that cannot be read is never saved over at the closing; the main window has told why.
  settingsReadable_ = RestoreListedStates(KeptControls(), settingsFile_).isEmpty();
  for (const Own& list : own) {
    QStringList now;
    for (int i = 0; i < list.box->count(); ++i) now << list.box->itemText(i);
    // A list whose restored items match its own exactly keeps its restored selection.
    if (now == list.items) continue;
    // Example: own items "10" to "100", restored items "10","20" with "20" selected gives 1, the
    // position of "20" among the own items; a restored selection that is not an own item gives -1,
    // and the build-time index is used.
    const qsizetype saved = list.box->currentIndex() < 0 ? -1 : list.items.indexOf(list.box->currentText());
    list.box->clear();
    // Each item gets the value 0; only the texts were snapshotted.
    for (const QString& item : list.items) list.box->addItem(item, 0);
    list.box->setCurrentIndex(saved >= 0 ? static_cast<int>(saved) : list.index);
  }
}

void QuestionTypeWindow::done(int result) {
  // closed_ stops a second call to done from saving again; a file that was unreadable at the
  // opening is left untouched.
  if (!closed_ && !settingsFile_.isEmpty() && settingsReadable_) {
    closed_ = true;
    const Outcome<void> saved = SaveListedStates(KeptControls(), settingsFile_);
    if (!saved) {
      messages_.Tell(this,
                     {MessageKind::Error, SettingsNotSavedMessage(settingsFile_, saved.error())});
    }
  }
  QDialog::done(result);
}

void QuestionTypeWindow::ShowSelectedTypePage(const GradeSelection& selection) {
  // Row numbers count from 1 and tab pages from 0, so row "3" opens page 2.
  const int typePage = ReadIntegerValue(selection.rowNumber) - 1;
  // A caption that is not in GradeNames gives -1, which leaves the grade tab as it is and matches
  // no typeTabs key, so no headers are hidden.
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
  // The buttons follow SplitBlankMode from 1, so button k gives mode k + 1; when none is checked
  // the mode keeps its LeftOrRight default.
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
  // Positions, not texts, are read here: -1 when nothing is selected.
  choice.countIndex = c.questionCount->currentIndex();
  choice.perColumnIndex = c.questionsPerColumn->currentIndex();
  return choice;
}

TypedChoice QuestionTypeWindow::ReadTypedChoice(const QuestionTypeRule& type) const {
  // at throws std::out_of_range for a type without a typed page, so only types laid out as Output
  // pages may be passed.
  const OutputPageControls& c = controls_.typed.at(&type);
  TypedChoice choice;
  choice.type = &type;
  choice.questionCount = SelectedText(c.questionCount);
  choice.questionsPerColumn = SelectedText(c.questionsPerColumn);
  choice.unique = c.unique->isChecked();
  // One position per own choice, in the order of the type's choices.
  for (const QComboBox* box : c.choices) choice.choices.push_back(box->currentIndex());
  return choice;
}

}  // namespace sumwick
