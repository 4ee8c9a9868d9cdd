#include "decimal_division_form.h"

#include <algorithm>

namespace sumwick {

namespace {

// The digits of a written number and how many stand before its point.
struct Written {
  QString digits;
  int point = 0;
};

Written WrittenOf(const QString& number) {
  const qsizetype dot = number.indexOf(u'.');
  if (dot < 0) return {number, static_cast<int>(number.size())};
  return {number.left(dot) + number.mid(dot + 1), static_cast<int>(dot)};
}

// The quotient's places: how far the working goes. At most three; fewer when it ends sooner.
int QuotientPlaces(qint64 numerator, qint64 denominator) {
  for (int places = 0; places < 3; ++places) {
    if (numerator % denominator == 0) return places;
    numerator *= 10;
  }
  return 3;
}

const QString* TermOf(const QuestionRecord& record, int k) {
  return k < record.parts.terms.size() ? &record.parts.terms[k] : nullptr;
}

// The worked quotient as a key reads it: "2.666" for 8÷3.
QString QuotientText(const WorkedDecimalDivision& w) {
  QString text = w.quotient;
  const int ones = w.point - 1 - w.quotientFirst;  // the ones digit's index in `quotient`
  if (w.QuotientHasPlaces()) text.insert(ones + 1, u'.');
  return text;
}

// Whether the key shows a rounded answer after the worked quotient.
bool IsRounded(const QuestionRecord& record, const WorkedDecimalDivision& w) {
  return QuotientText(w) != AnswerText(record.parts.answer);
}

}  // namespace

WorkedDecimalDivision WorkDecimalDivision(const QString& dividend, const QString& divisor) {
  WorkedDecimalDivision w;
  const Written a = WrittenOf(dividend), b = WrittenOf(divisor);
  w.divisorDigits = b.digits;
  w.divisorPoint = b.point;
  w.dividendDigits = a.digits;
  w.dividendPoint = a.point;
  w.shift = static_cast<int>(b.digits.size()) - b.point;
  const qint64 whole = b.digits.toLongLong();
  if (whole < 1 || a.digits.isEmpty()) return w;
  w.point = a.point + w.shift;
  w.digits = a.digits;
  if (w.digits.size() < w.point) w.digits += QString(w.point - w.digits.size(), u'0');
  // The places after the moved point that the quotient needs, beyond the dividend's own.
  qint64 denominator = whole;
  for (int k = w.point; k < w.digits.size(); ++k) denominator *= 10;
  const int places = QuotientPlaces(w.digits.toLongLong(), denominator);
  const int own = static_cast<int>(w.digits.size()) - w.point;
  if (places > own) w.digits += QString(places - own, u'0');
  w.working = WorkDivisionOfDigits(w.digits, whole);
  const int count = static_cast<int>(w.digits.size());
  w.quotient = w.working.quotient;
  w.quotientFirst = w.working.FirstQuotientPlace(count);
  // A quotient below 1 has its 0 and point written, and zeros up to its first digit (0.08).
  if (count > w.point && w.quotientFirst > w.point - 1) {
    w.quotient.prepend(QString(w.quotientFirst - (w.point - 1), u'0'));
    w.quotientFirst = w.point - 1;
  }
  return w;
}

DecimalDivisionForm::DecimalDivisionForm(const QuestionList& list) {
  for (const QuestionRecord& record : list) {
    const QString* a = TermOf(record, 0);
    const QString* b = TermOf(record, 1);
    if (a == nullptr || b == nullptr) continue;
    const WorkedDecimalDivision w = WorkDecimalDivision(*a, *b);
    divisorDigits_ = std::max(divisorDigits_, static_cast<int>(w.divisorDigits.size()));
    digits_ = std::max(digits_, static_cast<int>(w.digits.size()));
    workRows_ = std::max(workRows_, static_cast<int>(w.working.lines.size()));
    rounded_ = rounded_ || IsRounded(record, w);
  }
}

FormShape DecimalDivisionForm::Shape() const {
  // A rounded answer takes the room of two digits above the divisor.
  const int divisorColumns = rounded_ ? std::max(divisorDigits_, 2) : divisorDigits_;
  const size_t columns = static_cast<size_t>(divisorColumns + digits_);
  return FormShape{std::vector<double>(columns, kFormColumnWidth),
                   std::vector<double>(static_cast<size_t>(workRows_) + 2, kFormRowHeight)};
}

void DecimalDivisionForm::Place(ReportGrid& grid, int column, int row,
                                const QuestionRecord& record, bool worked) const {
  const QString* a = TermOf(record, 0);
  const QString* b = TermOf(record, 1);
  if (a == nullptr || b == nullptr) return;
  const WorkedDecimalDivision w = WorkDecimalDivision(*a, *b);
  // The column of the dividend's first digit.
  const int first = column + (rounded_ ? std::max(divisorDigits_, 2) : divisorDigits_);
  const int dividendRow = row + 1;
  const auto digitCell = [&](int c, int r, QChar digit) {
    SetFormCell(grid, c, r, QString(digit), Qt::AlignCenter);
  };
  // The divisor right-aligned before the bracket; in the key its point struck out (it is whole
  // now: its new place, by the bracket, has no mark of its own).
  const int divisorCount = static_cast<int>(w.divisorDigits.size());
  const int divisorFirst = first - divisorCount;
  for (int k = 0; k < divisorCount; ++k) digitCell(divisorFirst + k, dividendRow, w.divisorDigits[k]);
  if (w.shift > 0)
    grid.SetCellPointMark(divisorFirst + w.divisorPoint - 1, dividendRow,
                          worked ? PointMark::Struck : PointMark::Point);
  // The dividend: as written, and in the key with the zeros its moved point needs.
  const int shown = worked ? std::max(static_cast<int>(w.dividendDigits.size()), w.point)
                           : static_cast<int>(w.dividendDigits.size());
  const QString dividend = w.dividendDigits + QString(shown - w.dividendDigits.size(), u'0');
  for (int k = 0; k < shown; ++k) digitCell(first + k, dividendRow, dividend[k]);
  const int working = static_cast<int>(w.digits.size());
  for (int k = 0; k < std::max(shown, working); ++k)
    grid.SetCellAttribute(first + k, dividendRow,
                          k == 0 ? CellAttribute::BracketStart : CellAttribute::BracketBar);
  if (w.dividendPoint < static_cast<int>(w.dividendDigits.size()))
    grid.SetCellPointMark(first + w.dividendPoint - 1, dividendRow,
                          worked && w.shift > 0 ? PointMark::Struck : PointMark::Point);
  if (!worked) {
    for (int r = dividendRow + 1; r < dividendRow + workRows_; r += 2)
      for (int k = 0; k < working; ++k)
        grid.SetCellAttribute(first + k, r, CellAttribute::RuleUnder);
    return;
  }
  if (w.shift > 0) grid.SetCellPointMark(first + w.point - 1, dividendRow, PointMark::Moved);
  // The quotient over its places, its point above the dividend's new one.
  for (int k = 0; k < w.quotient.size(); ++k)
    digitCell(first + w.quotientFirst + k, row, w.quotient[k]);
  if (w.QuotientHasPlaces()) grid.SetCellPointMark(first + w.point - 1, row, PointMark::Point);
  // A rounded answer stands at the start of the quotient's row, above the divisor, so that the
  // block keeps the width of its digits.
  if (IsRounded(record, w)) {
    grid.MergeCells(column, row, first - 1, row);  // so that the text widens no column
    SetFormCell(grid, column, row, u'≈' + AnswerText(record.parts.answer),
                Qt::AlignRight | Qt::AlignVCenter);
  }
  int r = dividendRow + 1;
  for (const WorkedDivision::Line& line : w.working.lines) {
    const int start = line.lastPlace - static_cast<int>(line.digits.size()) + 1;
    for (int k = 0; k < static_cast<int>(line.digits.size()); ++k) {
      digitCell(first + start + k, r, line.digits[k]);
      if (line.product) grid.SetCellAttribute(first + start + k, r, CellAttribute::RuleUnder);
    }
    ++r;
  }
}

}  // namespace sumwick
