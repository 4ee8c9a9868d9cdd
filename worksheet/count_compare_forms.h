#pragma once

#include "drawn_form.h"

namespace sumwick {

// Dots to count: n drawn dots in rows of at most five (two rows when a question of the list has
// more than five), and beside the last row a box to write n in; the worked block writes n in it.
class DotsForm : public DrawnForm {
 public:
  explicit DotsForm(const QuestionList& list);
  FormShape Shape() const override;
  void Place(ReportGrid& grid, int column, int row, const QuestionRecord& record,
             bool worked) const override;

  static constexpr int kDotsPerRow = 5;

 private:
  int rows_ = 1;
};

// A comparison: its left side, a drawn circle (at least 8 mm on paper) for the pupil to write
// >, < or = in, and its right side. The worked block writes the relation in the circle.
class CompareForm : public DrawnForm {
 public:
  FormShape Shape() const override;
  void Place(ReportGrid& grid, int column, int row, const QuestionRecord& record,
             bool worked) const override;
};

// The two sides of a comparison's prompt ("30+5○36"), either side of its circle.
struct ComparedSides {
  QString left, right;
};
ComparedSides ComparedSidesOf(const QString& prompt);

}  // namespace sumwick
