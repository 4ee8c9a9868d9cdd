#include "step_form.h"

#include <algorithm>

namespace sumwick {

namespace {
constexpr double kEqualsWidth = 7 * kUnitsPerMm;
}  // namespace

QString StepQuestionLine(const QuestionRecord& record) {
  QString line = record.prompt.trimmed();
  if (line.endsWith(u'=')) line.chop(1);
  return line;
}

StepForm::StepForm(const QuestionList& list) {
  for (const QuestionRecord& record : list)
    steps_ = std::max(steps_, static_cast<int>(record.parts.steps.size()));
}

FormShape StepForm::Shape() const {
  return FormShape{{kEqualsWidth, kWritingWidth},
                   std::vector<double>(static_cast<size_t>(steps_) + 1, kFormRowHeight)};
}

void StepForm::Place(ReportGrid& grid, int column, int row, const QuestionRecord& record,
                     bool worked) const {
  const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
  SetFormCell(grid, column + 1, row, StepQuestionLine(record), left);
  const QStringList& steps = record.parts.steps;
  // An equation's working is a line of equations under "解：" (3x=20-5, 3x=15, x=5).
  const bool equation = record.parts.shape == QuestionShape::Equation;
  for (int k = 0; k < static_cast<int>(steps.size()); ++k) {
    const int r = row + 1 + k;
    const QString mark = !equation ? QStringLiteral("=") : k == 0 ? QStringLiteral("解：") : QString();
    SetFormCell(grid, column, r, mark, Qt::AlignRight | Qt::AlignVCenter);
    SetFormCell(grid, column + 1, r, worked ? steps[k] : QString(), left);
    grid.SetCellAttribute(column + 1, r, CellAttribute::RuleUnder);
  }
}

}  // namespace sumwick
