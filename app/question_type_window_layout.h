#pragma once

#include <QString>
#include <array>
#include <map>
#include <vector>

#include "question_catalogue.h"
#include "ui/window_builder.h"

class QCheckBox;
class QComboBox;
class QRadioButton;

namespace sumwick {

// The number-split page.
struct SplitPageControls {
  ui::EditBox* range = nullptr;
  QComboBox* questionCount = nullptr;
  QComboBox* questionsPerColumn = nullptr;
  std::array<QRadioButton*, 5> modes{};  // in the order of SplitBlankMode, 1 to 5
  QLabel* diagram = nullptr;
  QPushButton* generate = nullptr;
  QPushButton* saveToBank = nullptr;  // 保存到题库
};

// A page with the count and per-column lists and a generate button: grade one's addition and
// subtraction pages, and the pages of the types with a rule of their own, which add "不出重复题"
// and the type's own choices.
struct OutputPageControls {
  QComboBox* questionCount = nullptr;
  QComboBox* questionsPerColumn = nullptr;
  QCheckBox* unique = nullptr;  // none on the addition and subtraction pages
  std::vector<QComboBox*> choices;  // the type's own choices, in the catalogue's order
  QPushButton* generate = nullptr;
  QPushButton* saveToBank = nullptr;  // 保存到题库
};

// The operator of a grade-one preset page.
enum class PresetOperator { Addition, Subtraction };

// The question-type window's controls that its code reads, writes and connects.
struct QuestionTypeWindowControls {
  ui::TabControl* gradeTabs = nullptr;
  // The type tab control of each grade that has types: its pages follow the grade's list.
  std::map<int, ui::TabControl*> typeTabs;
  SplitPageControls split;
  OutputPageControls addition;
  OutputPageControls subtraction;
  std::map<const QuestionTypeRule*, OutputPageControls> typed;

  const OutputPageControls& Preset(PresetOperator op) const {
    return op == PresetOperator::Addition ? addition : subtraction;
  }
};

// The question-type window's layout table: every control with its place, caption and initial value.
// The build puts the controls into `controls`.
ui::WindowLayout QuestionTypeWindowLayout(QuestionTypeWindowControls& controls);


// The split diagram shown on the number-split page (a resource drawn by assets/draw_assets.cpp).
inline constexpr char kSplitDiagramPicture[] = ":/pictures/split_diagram.png";

}  // namespace sumwick
