#pragma once

#include <QString>

#include "drawn_form.h"
#include "long_division_form.h"

namespace sumwick {

// A long division of decimals worked as the textbook writes it: the divisor's point moved to
// make it whole (7.2÷0.24 as 720÷24), the dividend's moved as far with zeros written for the
// places it lacks, the quotient's point above the dividend's new one, zeros brought down until
// nothing is left or the quotient has three places (a rounded quotient is worked one place past
// the two it keeps). Places count the digits the division works with, from 0.
struct WorkedDecimalDivision {
  QString divisorDigits;   // "024" for 0.24
  int divisorPoint = 0;    // digits before the divisor's point (its size when it is whole)
  QString dividendDigits;  // as written: "72" for 7.2, "072" for 0.72
  int dividendPoint = 0;   // digits before the dividend's point
  int shift = 0;           // places both points move
  QString digits;          // what is worked: the dividend's digits and the zeros written after
  int point = 0;           // digits before the moved point
  WorkedDivision working;  // of `digits` by the divisor made whole
  QString quotient;        // its digits from place quotientFirst, zeros before the point included
  int quotientFirst = 0;
  // Whether the quotient has places after the point.
  bool QuotientHasPlaces() const {
    return quotientFirst + static_cast<int>(quotient.size()) > point;
  }
};

// The working of dividend ÷ divisor, both written as a sheet prints them ("7.2", "0.24").
WorkedDecimalDivision WorkDecimalDivision(const QString& dividend, const QString& divisor);

// The long division form of decimals: the divisor's digits before the bracket, the dividend's
// digits under it, a row above for the quotient, rows below for the working. A rounded quotient's
// answer ("≈2.67") stands in the quotient's row above the divisor (at least two columns then).
// The pupil's blocks hold the numbers as written, their points plain; the worked ones show the
// points struck out and marked where they moved, the zeros written and the working.
class DecimalDivisionForm : public DrawnForm {
 public:
  explicit DecimalDivisionForm(const QuestionList& list);
  FormShape Shape() const override;
  void Place(ReportGrid& grid, int column, int row, const QuestionRecord& record,
             bool worked) const override;

 private:
  int divisorDigits_ = 1;
  int digits_ = 1;
  int workRows_ = 2;
  bool rounded_ = false;
};

}  // namespace sumwick
