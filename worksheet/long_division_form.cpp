/*
 * Works a long division digit by digit into alternating product and remainder lines and lays it
 * out as a grid form. The form's block is sized once from the longest dividend and working in a
 * list; Place fills one block, blank and ruled for the pupil or fully worked.
 */
#include "long_division_form.h"

#include <algorithm>

namespace sumwick {

namespace {

struct Division {
  qint64 dividend = 0, divisor = 0;
};

Division DivisionOf(const QuestionRecord& record) {
  const std::vector<qint64>& numbers = record.parts.numbers;
  if (numbers.size() < 2) return {};
  return {numbers[0], numbers[1]};
}

// At least two rows, one product and one remainder, even for an empty working.
int WorkRows(const WorkedDivision& worked) {
  return std::max(2, static_cast<int>(worked.lines.size()));
}

}  // namespace

WorkedDivision WorkDivision(qint64 dividend, qint64 divisor) {
  if (dividend < 0) return {};
  return WorkDivisionOfDigits(QString::number(dividend), divisor);
}

WorkedDivision WorkDivisionOfDigits(const QString& digits, qint64 divisor) {
  WorkedDivision worked;
  if (digits.isEmpty() || divisor < 1) return worked;
  const int last = static_cast<int>(digits.size()) - 1;
  const auto digitAt = [&](int place) { return digits[place].digitValue(); };
  int place = 0;
  // Takes leading digits until they reach the divisor or the last digit: for "1234" ÷ 5, partial
  // is 12 at place 1.
  qint64 partial = digitAt(0);
  while (partial < divisor && place < last) partial = partial * 10 + digitAt(++place);
  while (true) {
    const qint64 product = partial / divisor * divisor;
    worked.quotient += QString::number(partial / divisor);
    worked.lines.push_back({QString::number(product), place, true});
    qint64 left = partial - product;
    // 1234 ÷ 5 ends here: product 30, then remainder 4 at place 3, quotient 246.
    if (place == last) {
      worked.lines.push_back({QString::number(left), place, false});
      return worked;
    }
    const bool onlyZerosRemain =
        std::all_of(digits.begin() + place + 1, digits.end(), [](QChar d) { return d == u'0'; });
    if (left == 0 && onlyZerosRemain) {
      worked.lines.push_back({QStringLiteral("0"), place, false});
      worked.quotient += QString(last - place, u'0');
      return worked;
    }
    // Bring digits down until what is left reaches the divisor; each place passed takes a 0.
    while (true) {
      left = left * 10 + digitAt(++place);
      if (left >= divisor || place == last) break;
      worked.quotient += u'0';
    }
    worked.lines.push_back({QString::number(left), place, false});
    // 702 ÷ 7: place 1 took a 0, 2 arrives at the last place, and a final 0 makes quotient 100,
    // remainder 2.
    if (left < divisor) {  // the last digit, and still too little: it is the remainder
      worked.quotient += u'0';
      return worked;
    }
    partial = left;
  }
}

LongDivisionForm::LongDivisionForm(const QuestionList& list) {
  for (const QuestionRecord& record : list) {
    const Division d = DivisionOf(record);
    // A record with fewer than two numbers counts as 0 ÷ 0: one digit and two rows.
    digits_ = std::max(digits_, static_cast<int>(QString::number(d.dividend).size()));
    workRows_ = std::max(workRows_, WorkRows(WorkDivision(d.dividend, d.divisor)));
  }
}

FormShape LongDivisionForm::Shape() const {
  // The divisor's column, then one column a digit; the quotient's row, the dividend's, the work.
  return FormShape{std::vector<double>(static_cast<size_t>(digits_) + 1, kFormColumnWidth),
                   std::vector<double>(static_cast<size_t>(workRows_) + 2, kFormRowHeight)};
}

void LongDivisionForm::Place(ReportGrid& grid, int column, int row, const QuestionRecord& record,
                             bool worked) const {
  const Division d = DivisionOf(record);
  const QString dividend = QString::number(d.dividend);
  const int count = static_cast<int>(dividend.size());
  const int first = column + 1;  // the column of the dividend's first digit
  const int dividendRow = row + 1;
  SetFormCell(grid, column, dividendRow, QString::number(d.divisor),
              Qt::AlignRight | Qt::AlignVCenter);
  for (int k = 0; k < count; ++k) {
    SetFormCell(grid, first + k, dividendRow, dividend.mid(k, 1), Qt::AlignCenter);
    grid.SetCellAttribute(first + k, dividendRow,
                          k == 0 ? CellAttribute::BracketStart : CellAttribute::BracketBar);
  }
  if (!worked) {
    // A rule under the first row of each pair (with four work rows, dividendRow+1 and +3), across
    // this dividend's digits only.
    for (int r = dividendRow + 1; r < dividendRow + workRows_; r += 2) {
      for (int k = 0; k < count; ++k) grid.SetCellAttribute(first + k, r, CellAttribute::RuleUnder);
    }
    return;
  }
  const WorkedDivision working = WorkDivision(d.dividend, d.divisor);
  // 246 over a four-digit dividend starts at place 1.
  const int quotientFirst = working.FirstQuotientPlace(count);
  for (int k = 0; k < static_cast<int>(working.quotient.size()); ++k)
    SetFormCell(grid, first + quotientFirst + k, row, working.quotient.mid(k, 1), Qt::AlignCenter);
  int r = dividendRow + 1;
  for (const WorkedDivision::Line& line : working.lines) {
    // "23" ending at place 2 fills places 1 and 2.
    const int start = line.lastPlace - static_cast<int>(line.digits.size()) + 1;
    for (int k = 0; k < static_cast<int>(line.digits.size()); ++k) {
      SetFormCell(grid, first + start + k, r, line.digits.mid(k, 1), Qt::AlignCenter);
      if (line.product) grid.SetCellAttribute(first + start + k, r, CellAttribute::RuleUnder);
    }
    ++r;
  }
}

}  // namespace sumwick
