#include "vertical_multiplication_form.h"

#include <algorithm>

namespace sumwick {

namespace {

// How many zeros `digits` ends in, keeping at least one other digit ("0" keeps its zero).
int TrailingZeros(const QString& digits) {
  int zeros = 0;
  while (zeros + 1 < digits.size() && digits[digits.size() - 1 - zeros] == u'0') ++zeros;
  return zeros;
}

// The digits of a written number and how many follow its point ("1.25": "125" and 2).
struct Written {
  QString digits;
  int places = 0;
};

Written WrittenOf(const QString& number) {
  const qsizetype dot = number.indexOf(u'.');
  if (dot < 0) return {number, 0};
  return {number.left(dot) + number.mid(dot + 1), static_cast<int>(number.size() - dot - 1)};
}

WorkedMultiplication WorkRecord(const QuestionRecord& record) {
  const QStringList& terms = record.parts.terms;
  if (terms.size() >= 2) return WorkMultiplication(terms[0], terms[1]);
  const std::vector<qint64>& numbers = record.parts.numbers;
  if (numbers.size() < 2) return WorkMultiplication(QStringLiteral("0"), QStringLiteral("0"));
  return WorkMultiplication(QString::number(numbers[0]), QString::number(numbers[1]));
}

}  // namespace

int WorkedMultiplication::Columns() const {
  int columns = std::max({first.Reach(), second.Reach(), product.Reach()});
  for (const Line& line : partials) columns = std::max(columns, line.Reach());
  return columns;
}

WorkedMultiplication WorkMultiplication(const QString& first, const QString& second) {
  WorkedMultiplication worked;
  const Written x = WrittenOf(first), y = WrittenOf(second);
  // Only a whole factor's zeros are set aside: a decimal's digits all stand in their columns.
  const int firstZeros = x.places == 0 ? TrailingZeros(x.digits) : 0;
  const int secondZeros = y.places == 0 ? TrailingZeros(y.digits) : 0;
  const int zeros = firstZeros + secondZeros;
  const QString a = x.digits.left(x.digits.size() - firstZeros);
  const QString b = y.digits.left(y.digits.size() - secondZeros);
  worked.first = {a, zeros, x.places};
  worked.second = {b, zeros, y.places};
  if (firstZeros > 0) worked.firstZeros = {QString(firstZeros, u'0'), zeros - firstZeros};
  if (secondZeros > 0) worked.secondZeros = {QString(secondZeros, u'0'), zeros - secondZeros};
  const qint64 factor = a.toLongLong();
  // The digits of b from its first that is not 0 (0.24 has two, 0.04 one).
  qsizetype significant = b.size();
  while (significant > 1 && b[b.size() - significant] == u'0') --significant;
  if (significant > 1) {
    for (int place = 0; place < significant; ++place) {
      const int digit = b[b.size() - 1 - place].digitValue();
      if (digit != 0) worked.partials.push_back({QString::number(factor * digit), zeros + place});
    }
  }
  // The product's point counted off from the right, zeros written before its first digit when
  // it has fewer digits than places (0.2×0.4: 8 as 0.08).
  const int places = x.places + y.places;
  QString product = QString::number(factor * b.toLongLong()) + QString(zeros, u'0');
  if (places > 0 && product.size() <= places)
    product.prepend(QString(places + 1 - product.size(), u'0'));
  int struck = 0;
  while (struck < places && product[product.size() - 1 - struck] == u'0') ++struck;
  worked.product = {product, 0, places, struck};
  return worked;
}

VerticalMultiplicationForm::VerticalMultiplicationForm(const QuestionList& list) {
  for (const QuestionRecord& record : list) {
    const WorkedMultiplication worked = WorkRecord(record);
    columns_ = std::max(columns_, worked.Columns());
    partials_ = std::max(partials_, static_cast<int>(worked.partials.size()));
  }
}

FormShape VerticalMultiplicationForm::Shape() const {
  // The sign's column, then one column a digit. The factors, a gap closed by the rule, the partial
  // products with their gap and rule when there are any, the product.
  std::vector<double> rows = {kFormRowHeight, kFormRowHeight, kCarryGapHeight};
  if (partials_ > 0) {
    rows.insert(rows.end(), static_cast<size_t>(partials_), kFormRowHeight);
    rows.push_back(kCarryGapHeight);
  }
  rows.push_back(kFormRowHeight);
  return FormShape{std::vector<double>(static_cast<size_t>(columns_) + 1, kFormColumnWidth),
                   std::move(rows)};
}

void VerticalMultiplicationForm::Place(ReportGrid& grid, int column, int row,
                                       const QuestionRecord& record, bool worked) const {
  const WorkedMultiplication working = WorkRecord(record);
  const int rightmost = column + columns_;  // the column of the form's right edge
  const auto write = [&](const WorkedMultiplication::Line& line, int r) {
    const int last = rightmost - line.rightColumn;
    for (int k = 0; k < line.digits.size(); ++k)
      SetFormCell(grid, last - static_cast<int>(line.digits.size()) + 1 + k, r,
                  line.digits.mid(k, 1), Qt::AlignCenter);
    if (line.places > 0)
      grid.SetCellPointMark(last - line.places, r,
                            line.struck == line.places ? PointMark::Struck : PointMark::Point);
    for (int k = 0; k < line.struck; ++k)
      grid.SetCellAttribute(last - k, r, CellAttribute::StruckOut);
  };
  const auto rule = [&](int r) {
    for (int c = column; c <= rightmost; ++c) grid.SetCellAttribute(c, r, CellAttribute::RuleUnder);
  };
  write(working.first, row);
  write(working.firstZeros, row);
  write(working.second, row + 1);
  write(working.secondZeros, row + 1);
  SetFormCell(grid, column, row + 1, QStringLiteral("×"), Qt::AlignCenter);
  rule(row + 2);
  int r = row + 3;
  if (!working.partials.empty()) {
    for (const WorkedMultiplication::Line& line : working.partials) {
      if (worked) write(line, r);
      ++r;
    }
    r += partials_ - static_cast<int>(working.partials.size());
    rule(r);
    ++r;
  }
  if (worked) write(working.product, r);
}

}  // namespace sumwick
