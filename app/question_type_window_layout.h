#pragma once

#include <QString>

#include "question_types.h"
#include "ui/window_builder.h"

namespace sumwick {

// The question-type window's layout table: every control with its place, caption and initial value.
const ui::WindowLayout& QuestionTypeWindowLayout();

// The type tab control of a grade's page: 高级选择夹1 for grade one, 高级选择夹2 for grade two.
QString TypeTabsOfGrade(int grade);
// The suffix of a typed page's controls: grade and row, "_2_6" for grade two's 连加（竖式）.
QString TypePageSuffix(const QuestionTypeRule& rule);

// The split diagram shown on the number-split page (a resource drawn by assets/draw_assets.cpp).
inline constexpr char kSplitDiagramPicture[] = ":/pictures/split_diagram.png";

}  // namespace sumwick
