#pragma once

#include <QString>
#include <QtGlobal>
#include <vector>

#include "drawn_form.h"

namespace sumwick {

// A long division worked as a child writes it (竖式除法), digit by digit. Places count the
// dividend's digits from the left, from 0.
struct WorkedDivision {
  // One line below the dividend: a product (with the rule under it) or what is left, with the
  // digits brought down. Its last digit stands under the dividend's digit `lastPlace`.
  struct Line {
    QString digits;
    int lastPlace = 0;
    bool product = false;
    friend bool operator==(const Line&, const Line&) = default;
  };
  QString quotient;        // as written above the bracket, its digits over the last places
  std::vector<Line> lines;  // product and what is left, in turn
  int FirstQuotientPlace(int dividendDigits) const {
    return dividendDigits - static_cast<int>(quotient.size());
  }
};

// The working of dividend ÷ divisor (dividend >= 0, divisor >= 1; otherwise nothing). A step
// starts where the digits taken so far reach the divisor (at the last digit when they never do),
// writes its product and what is left with the next digits brought down; the places where too
// little is left take a 0 in the quotient without a line of their own, and the working stops
// early when nothing is left and only zeros remain.
WorkedDivision WorkDivision(qint64 dividend, qint64 divisor);
// The same for a dividend written as its digits, leading zeros included ("072" for 0.72 with
// its point ignored): the places count these digits.
WorkedDivision WorkDivisionOfDigits(const QString& digits, qint64 divisor);

// The long division (竖式除法): the divisor left of the 厂-shaped bracket, the dividend's digits
// under its bar in columns of equal width, a row above for the quotient and, below, a pair of
// rows (a product, the rule, what is left) for each step of the longest working in the list.
// The pupil's blocks have the rule under each first row of a pair across the dividend; the worked
// ones have the quotient, each product with its rule and each line left, in their places.
class LongDivisionForm : public DrawnForm {
 public:
  explicit LongDivisionForm(const QuestionList& list);
  FormShape Shape() const override;
  void Place(ReportGrid& grid, int column, int row, const QuestionRecord& record,
             bool worked) const override;

 private:
  int digits_ = 1;     // the longest dividend's digits
  int workRows_ = 2;   // rows below the dividend
};

}  // namespace sumwick
