#pragma once

#include <QDialog>
#include <QStringList>
#include <vector>

#include "message_sink.h"
#include "paper_recipe.h"
#include "worksheet_actions.h"

class QComboBox;

namespace sumwick {

namespace ui {
class EditBox;
class ListView;
}  // namespace ui

// The paper dialog's controls that its code reads, writes and connects.
struct PaperDialogControls {
  ui::EditBox* title = nullptr;
  QComboBox* grade = nullptr;
  // The section to add: where it comes from (四则运算 or a grade), its type, its count and the
  // type's own choices (a label and a list each; unused ones hidden).
  QComboBox* sectionSource = nullptr;
  QComboBox* sectionType = nullptr;
  ui::EditBox* sectionCount = nullptr;
  std::vector<QLabel*> choiceLabels;
  std::vector<QComboBox*> choices;
  QPushButton* add = nullptr;
  ui::ListView* sections = nullptr;
  QPushButton* up = nullptr;
  QPushButton* down = nullptr;
  QPushButton* remove = nullptr;
  QPushButton* setCount = nullptr;
  QLabel* total = nullptr;
  QPushButton* ok = nullptr;
  QPushButton* cancel = nullptr;
};

// "新建试卷" / "修改试卷": a paper's title, grade and sections. A section comes from a type of the
// grade lists with that type page's choices, or from the four-operations page's settings as the
// main window holds them; each has its count, and the sections can be moved up and down and
// removed. The number of questions of the whole paper shows as the sections change. 确定 refuses,
// with a message and the dialog left open, a paper without title or sections.
class PaperDialog : public QDialog {
  Q_OBJECT
 public:
  PaperDialog(const QString& windowTitle, const PaperRecipe& recipe, ArithmeticRequest arithmetic,
              QWidget* parent = nullptr, MessageSink messages = {});

  const PaperDialogControls& controls() const { return controls_; }
  // The paper as the dialog holds it now.
  PaperRecipe Recipe() const;
  int QuestionCount() const;

  void AddSection();
  void MoveSection(int step);
  void RemoveSection();
  void SetSectionCount();

 public slots:
  void done(int result) override;

 private:
  void FillTypes();
  void FillChoices();
  void ShowSections(int selected);
  // The count box's number, or none (the user told why).
  std::optional<int> ReadCount();

  PaperDialogControls controls_;
  ArithmeticRequest arithmetic_;
  MessageSink messages_;
  std::vector<QStringList> sections_;
};

}  // namespace sumwick
