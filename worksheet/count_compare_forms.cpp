/*
 * Lays out two drawn forms: dots to count with a box for the count, and a comparison around a
 * circle. Shape gives a block's column widths and row heights, and Place fills those cells from a
 * top-left corner. DotsForm fixes its row count once, from the whole list, in its constructor, so
 * every block of the list has the same shape.
 */
#include "count_compare_forms.h"

#include <algorithm>

#include "drawn_marks.h"

namespace sumwick {

namespace {

constexpr double kGapWidth = 4 * kUnitsPerMm;
constexpr double kBoxWidth = 13 * kUnitsPerMm;
constexpr double kCircleCell = 12 * kUnitsPerMm;
constexpr double kSideWidth = 12 * kUnitsPerMm;
// The circle stays at least 8 mm across even at the smallest form scale, and its cell holds it
// with a pen width to spare on each side.
static_assert(kCircleDiameter * kFormSmallestScale >= 8 * kUnitsPerMm);
static_assert(kCircleCell >= kCircleDiameter + 2 * kMarkPenWidth);

qint64 DotCount(const QuestionRecord& record) {
  // The dot count is the first number of the parts; a record with no numbers gets no dots.
  return record.parts.numbers.empty() ? 0 : record.parts.numbers.front();
}

}  // namespace

DotsForm::DotsForm(const QuestionList& list) {
  // One question over kDotsPerRow is enough for two rows; counts above ten still get only two.
  for (const QuestionRecord& record : list)
    if (DotCount(record) > kDotsPerRow) rows_ = 2;
}

FormShape DotsForm::Shape() const {
  // Five dot columns, then a gap column, then the box column: seven columns in all.
  std::vector<double> widths(kDotsPerRow, kFormColumnWidth);
  widths.push_back(kGapWidth);
  widths.push_back(kBoxWidth);
  return FormShape{widths, std::vector<double>(static_cast<size_t>(rows_), kFormRowHeight)};
}

void DotsForm::Place(ReportGrid& grid, int column, int row, const QuestionRecord& record,
                     bool worked) const {
  // At most two rows: a count beyond them is not a question of this form.
  const qint64 n = std::clamp<qint64>(DotCount(record), 0, rows_ * kDotsPerRow);
  // Dot k goes to column k % 5 and row k / 5, so dot 7 is the third cell of the second row.
  for (qint64 k = 0; k < n; ++k) {
    grid.SetCellAttribute(column + static_cast<int>(k % kDotsPerRow),
                          row + static_cast<int>(k / kDotsPerRow), CellAttribute::Dot);
  }
  // column + 5 is the gap, so the box sits at column + 6, on the last row.
  const int box = column + kDotsPerRow + 1;
  const int boxRow = row + rows_ - 1;
  grid.SetCellAttribute(box, boxRow, CellAttribute::AnswerBox);
  SetFormCell(grid, box, boxRow, worked ? AnswerText(record.parts.answer) : QString(),
              Qt::AlignCenter);
}

ComparedSides ComparedSidesOf(const QString& prompt) {
  // Splits at the first U+25CB circle: "30+5○36" gives "30+5" and "36". Without one, the trimmed
  // prompt is the left side and the right side is empty.
  const qsizetype at = prompt.indexOf(QChar(0x25CB));
  if (at < 0) return {prompt.trimmed(), QString()};
  return {prompt.left(at).trimmed(), prompt.mid(at + 1).trimmed()};
}

FormShape CompareForm::Shape() const {
  // The one row is at least as tall as the circle's cell, so the circle fits.
  return FormShape{{kSideWidth, kCircleCell, kSideWidth}, {std::max(kFormRowHeight, kCircleCell)}};
}

void CompareForm::Place(ReportGrid& grid, int column, int row, const QuestionRecord& record,
                        bool worked) const {
  const ComparedSides sides = ComparedSidesOf(record.prompt);
  SetFormCell(grid, column, row, sides.left, Qt::AlignRight | Qt::AlignVCenter);
  SetFormCell(grid, column + 1, row, worked ? AnswerText(record.parts.answer) : QString(),
              Qt::AlignCenter);
  grid.SetCellAttribute(column + 1, row, CellAttribute::Circle);
  SetFormCell(grid, column + 2, row, sides.right, Qt::AlignLeft | Qt::AlignVCenter);
}

}  // namespace sumwick
