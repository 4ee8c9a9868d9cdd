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

WorkedMultiplication WorkRecord(const QuestionRecord& record) {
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
  const int firstZeros = TrailingZeros(first), secondZeros = TrailingZeros(second);
  const int zeros = firstZeros + secondZeros;
  const QString a = first.left(first.size() - firstZeros);
  const QString b = second.left(second.size() - secondZeros);
  worked.first = {a, zeros};
  worked.second = {b, zeros};
  if (firstZeros > 0) worked.firstZeros = {QString(firstZeros, u'0'), zeros - firstZeros};
  if (secondZeros > 0) worked.secondZeros = {QString(secondZeros, u'0'), zeros - secondZeros};
  const qint64 factor = a.toLongLong();
  if (b.size() > 1) {
    for (int place = 0; place < b.size(); ++place) {
      const int digit = b[b.size() - 1 - place].digitValue();
      if (digit != 0) worked.partials.push_back({QString::number(factor * digit), zeros + place});
    }
  }
  worked.product = {QString::number(factor * b.toLongLong()) + QString(zeros, u'0'), 0};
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
