#pragma once

#include <QDialog>
#include <QString>
#include <vector>

#include "message_sink.h"
#include "question_type_window_layout.h"
#include "settings/settings_store.h"
#include "question_catalogue.h"
#include "split_generator.h"

namespace sumwick {

// The grade-list row that was double-clicked in the main window: which type page to open.
struct GradeSelection {
  QString rowNumber;  // 序号 of the row, "1" on
  QString gradePage;  // caption of the current grade page, e.g. "一年级"
};

// The number-split page as the question-type window holds it: the chosen mode and the texts of the
// range box and of the two drop-down lists' selected items.
struct SplitRequest {
  SplitBlankMode mode = SplitBlankMode::LeftOrRight;
  QString range;
  QString questionCount;
  QString questionsPerColumn;
};

// A preset page's choice: the positions of the selected items of its count and per-column lists.
struct PresetChoice {
  PresetOperator op = PresetOperator::Addition;
  int countIndex = -1;
  int perColumnIndex = -1;
};

// A typed page's choice: its type, the texts of its lists' selected items, "不出重复题" and the
// positions of the items chosen in the type's own lists.
struct TypedChoice {
  const QuestionTypeRule* type = nullptr;
  QString questionCount;
  QString questionsPerColumn;
  bool unique = true;
  std::vector<int> choices;
};

// "题型设置": one page per question type of a grade. It opens on the page of the grade-list row
// given in the GradeSelection, with the page headers of both tab controls switched off, so only
// that type shows. What its generate buttons do is connected by whoever opens it.
// With a settings file, the pages of the types with a rule of their own keep their choices there:
// restored at the opening, saved at the closing (the other pages keep none).
class QuestionTypeWindow : public QDialog {
  Q_OBJECT
 public:
  explicit QuestionTypeWindow(const GradeSelection& selection, QWidget* parent = nullptr,
                              QString settingsFile = {}, MessageSink messages = {});

  const QuestionTypeWindowControls& controls() const { return controls_; }

  SplitRequest ReadSplitRequest() const;
  PresetChoice ReadPresetChoice(PresetOperator op) const;
  // The pages of the types with a rule of their own.
  TypedChoice ReadTypedChoice(const QuestionTypeRule& type) const;

  // The controls kept in the settings file, page by page in the catalogue's order: 出题数量,
  // 每列显示, 不出重复题 and the type's own choices.
  ControlOrder KeptControls() const;

 public slots:
  void done(int result) override;

 private:
  void RestoreKeptControls();

  // Runs once the controls exist: the grade page and the type page of the selection.
  void ShowSelectedTypePage(const GradeSelection& selection);

  QuestionTypeWindowControls controls_;
  QString settingsFile_;
  MessageSink messages_;
  bool settingsReadable_ = true;
  bool closed_ = false;
};

}  // namespace sumwick
