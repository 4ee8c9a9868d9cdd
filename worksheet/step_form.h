#pragma once

#include "drawn_form.h"

namespace sumwick {

// A question worked step by step (递等式): the question on its first line and, under it, one line
// a step beginning with "=", underlined across room to write (at least 30 mm on paper); an
// equation's steps are whole equations, the first line marked "解：" in place of the "=". The worked
// block writes the steps on their lines; the last is the answer.
class StepForm : public DrawnForm {
 public:
  explicit StepForm(const QuestionList& list);
  FormShape Shape() const override;
  void Place(ReportGrid& grid, int column, int row, const QuestionRecord& record,
             bool worked) const override;

  static constexpr double kWritingWidth = 35 * kUnitsPerMm;
  static_assert(kWritingWidth * kFormSmallestScale >= 30 * kUnitsPerMm);

 private:
  int steps_ = 1;  // the most steps of a question of the list
  double rowHeight_ = kFormRowHeight;
};

// The question's first line: its prompt without the "=" it ends with.
QString StepQuestionLine(const QuestionRecord& record);

}  // namespace sumwick
