#pragma once

#include <QString>
#include <vector>

#include "drawn_form.h"

namespace sumwick {

// A multiplication worked in columns as a child writes it (竖式乘法), made from the factors' digit
// strings. Every line is a string of digits whose last digit stands in column `rightColumn`,
// counted from the form's right edge, from 0. A whole factor's trailing zeros are written
// outside: the digits before them stand right-aligned with the other factor's, the zeros to
// their right, and the product takes all of them back (150×40: 15 over 4, then 60 and "00").
// Decimal factors stand on their last digits, not on their points, and are worked as whole
// numbers; the product's point is placed by counting the factors' places, and the zeros it then
// ends in after its point are struck out (2.5×0.4: 100 as 1.00, its "00" struck).
struct WorkedMultiplication {
  struct Line {
    QString digits;
    int rightColumn = 0;
    int places = 0;  // the digits after its point; 0: no point
    int struck = 0;  // its last digits struck out, the zeros after a product's point
    // The columns from the right edge that the line reaches.
    int Reach() const { return static_cast<int>(digits.size()) + rightColumn; }
    friend bool operator==(const Line&, const Line&) = default;
  };
  Line first, second;              // the factors without their trailing zeros
  Line firstZeros, secondZeros;    // their trailing zeros (empty when none), right of them
  std::vector<Line> partials;      // one a digit of a second factor of two or more digits
  Line product;
  // The digit columns the form needs.
  int Columns() const;
};

// The working of first × second, each written as a sheet prints it, without a sign ("150",
// "1.25", "0.4"). A nonzero digit of the second factor gives its partial product, shifted by its
// place; a zero digit none, and the zeros before a decimal's first digit none either (×0.04 has
// no partial products).
WorkedMultiplication WorkMultiplication(const QString& first, const QString& second);

// The vertical multiplication: "×" left of the second factor, the factors right-aligned in digit
// columns of equal width, a gap for carry marks closed by a rule, then the partial products with
// a second gap and rule when the list has any, and the product. Points are drawn at the foot of
// their digits' cells. The pupil's block holds the factors, the sign and the rules; the worked
// one the partial products and the product too, its zeros after the point struck out. A
// question without partial products in a list that has them writes its product under the first
// rule.
class VerticalMultiplicationForm : public DrawnForm {
 public:
  explicit VerticalMultiplicationForm(const QuestionList& list);
  FormShape Shape() const override;
  void Place(ReportGrid& grid, int column, int row, const QuestionRecord& record,
             bool worked) const override;

  // The gap above a rule, for carry marks: at least 4 mm at the smallest scale.
  static constexpr double kCarryGapHeight = 5 * kUnitsPerMm;
  static_assert(kCarryGapHeight * kFormSmallestScale >= 4 * kUnitsPerMm);

 private:
  int columns_ = 2;   // digit columns
  int partials_ = 0;  // the most partial products of a question of the list
};

}  // namespace sumwick
