/*
 * Picks the drawn form that draws each question of a worksheet kind, and gives forms two helpers:
 * SizeBlock sets a block's least column and row sizes, and SetFormCell writes one cell at the
 * form's type size. A layout asks the form for its Shape, sizes its blocks by it, then calls Place
 * once per question.
 */
#include "drawn_form.h"

#include "count_compare_forms.h"
#include "decimal_division_form.h"
#include "long_division_form.h"
#include "step_form.h"
#include "vertical_multiplication_form.h"

namespace sumwick {

std::unique_ptr<DrawnForm> DrawnFormFor(WorksheetKind kind, const QuestionList& list) {
  switch (kind) {
    case WorksheetKind::Dots:
      return std::make_unique<DotsForm>(list);
    case WorksheetKind::Compare:
      return std::make_unique<CompareForm>();
    case WorksheetKind::LongDivision:
      // List records are numbered from 1: a long division whose first question has terms is drawn
      // as a decimal division.
      if (list.Size() > 0 && !list.At(1).parts.terms.isEmpty())
        return std::make_unique<DecimalDivisionForm>(list);
      return std::make_unique<LongDivisionForm>(list);
    case WorksheetKind::StepByStep:
      return std::make_unique<StepForm>(list);
    case WorksheetKind::VerticalMultiplication:
      return std::make_unique<VerticalMultiplicationForm>(list);
    case WorksheetKind::Arithmetic:
    case WorksheetKind::Split:
    case WorksheetKind::Vertical:
      // These kinds are laid out as text, so no form is made for them.
      break;
  }
  return nullptr;
}

void SizeBlock(ReportGrid& grid, int column, int row, const FormShape& shape) {
  // Each size starts at its least; a refit widens the columns whose text needs more.
  for (int c = 0; c < shape.Columns(); ++c) {
    grid.SetColumnMinimumWidth(column + c, shape.columnWidths[static_cast<size_t>(c)]);
    // Width 0 lets the later fit grow a column from its minimum; an empty columnWidths skips this
    // loop.
    grid.SetColumnWidth(column + c, 0);
  }
  for (int r = 0; r < shape.Rows(); ++r) {
    grid.SetRowMinimumHeight(row + r, shape.rowHeights[static_cast<size_t>(r)]);
    grid.SetRowHeight(row + r, 0);
  }
}

void SetFormCell(ReportGrid& grid, int column, int row, const QString& text,
                 Qt::Alignment alignment) {
  grid.SetCellText(column, row, text);
  grid.SetCellFontSize(column, row, kFormPoints);
  grid.SetCellAlignment(column, row, alignment);
}

}  // namespace sumwick
