/*
 * Lays out a form for working a question step by step. The constructor scans the whole list for
 * the most steps and the tallest fraction line, so Shape gives every question the same two columns
 * and the same rows, and Place writes one question into that shape. The mark column holds "=" or
 * "解：", and the second column holds the question and the underlined step lines, which are filled
 * only for the worked block.
 */
#include "step_form.h"

#include <algorithm>

#include "grid_geometry.h"
#include "stacked_fractions.h"

namespace sumwick {

namespace {
constexpr double kEqualsWidth = 7 * kUnitsPerMm;
}  // namespace

QString StepQuestionLine(const QuestionRecord& record) {
  QString line = record.prompt.trimmed();
  // A prompt "12+3×4=" shows as "12+3×4", since each step line brings its own "=" mark.
  if (line.endsWith(u'=')) line.chop(1);
  return line;
}

StepForm::StepForm(const QuestionList& list) {
  ReportGrid::Cell cell;
  cell.fontSize = static_cast<float>(kFormPoints);
  const QFont font = CellFont(ReportGrid(QSizeF(1, 1)), &cell);
  for (const QuestionRecord& record : list) {
    // steps_ starts at 1, so a list whose questions have no steps still leaves one line to write
    // on.
    steps_ = std::max(steps_, static_cast<int>(record.parts.steps.size()));
    // Lines with stacked fractions are taller: their rows grow to hold them.
    const auto fit = [&](const QString& line) {
      if (HoldsFraction(line))
        rowHeight_ = std::max(rowHeight_, MathsTextSize(font, line).height() + 2 * kCellPaddingY);
    };
    fit(StepQuestionLine(record));
    for (const QString& line : record.parts.steps) fit(line);
  }
}

FormShape StepForm::Shape() const {
  // One row for the question and one for each step of the longest working, all at the tallest
  // fitted height; a question with fewer steps leaves the rows after its own blank.
  return FormShape{{kEqualsWidth, kWritingWidth},
                   std::vector<double>(static_cast<size_t>(steps_) + 1, rowHeight_)};
}

void StepForm::Place(ReportGrid& grid, int column, int row, const QuestionRecord& record,
                     bool worked) const {
  const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
  SetFormCell(grid, column + 1, row, StepQuestionLine(record), left);
  grid.SetCellStacksFractions(column + 1, row, true);
  const QStringList& steps = record.parts.steps;
  // An equation's working is a line of equations under "解：" (3x=20-5, 3x=15, x=5).
  const bool equation = record.parts.shape == QuestionShape::Equation;
  for (int k = 0; k < static_cast<int>(steps.size()); ++k) {
    const int r = row + 1 + k;
    // After the first line of an equation the mark column stays empty.
    const QString mark = !equation ? QStringLiteral("=") : k == 0 ? QStringLiteral("解：") : QString();
    SetFormCell(grid, column, r, mark, Qt::AlignRight | Qt::AlignVCenter);
    // Unworked lines stay empty but keep their rule, the room to write.
    SetFormCell(grid, column + 1, r, worked ? steps[k] : QString(), left);
    grid.SetCellStacksFractions(column + 1, r, true);
    grid.SetCellAttribute(column + 1, r, CellAttribute::RuleUnder);
  }
}

}  // namespace sumwick
