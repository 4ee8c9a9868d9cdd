#include "vertical_layout.h"

#include <algorithm>

namespace sumwick {

namespace {

// The width of a digit in every font with tabular figures: pads numbers so that they line up.
constexpr char16_t kFigureSpace = u'\u2007';
constexpr int kColumnsPerGroup = 4;  // serial, operators, numbers, space between groups

QString Padded(const QString& number, int width) {
  return QString(std::max<qsizetype>(0, width - number.size()), QChar(kFigureSpace)) + number;
}

}  // namespace

QString VerticalForm::OperatorShownBefore(int k) const {
  if (k < 1 || k > operators.size()) return {};
  const bool allSame = std::all_of(operators.begin(), operators.end(),
                                   [&](QChar op) { return op == operators.front(); });
  if (allSame && k != operators.size()) return {};
  return QString(operators[k - 1]);
}

VerticalForm VerticalFormOf(const QString& expression) {
  VerticalForm form;
  QString number;
  for (const QChar c : expression) {
    if (c.isDigit()) {
      number += c;
    } else if ((c == u'+' || c == u'-') && !number.isEmpty()) {
      form.numbers << number;
      form.operators << c;
      number.clear();
    }
  }
  form.numbers << number;
  return form;
}

void LayOutVerticalWorksheet(ReportGrid& grid, WorksheetGeometry& geometry,
                             const QuestionList& list, int a, const WorksheetStyle& style) {
  geometry.Clear();
  if (a < 1) return;  // refused before it gets here; never divide by it
  const int n = list.Size();

  std::vector<VerticalForm> forms;
  forms.reserve(static_cast<size_t>(n));
  int terms = 1, width = 1;
  for (const QuestionRecord& record : list) {
    forms.push_back(VerticalFormOf(record.expression));
    terms = std::max(terms, static_cast<int>(forms.back().numbers.size()));
    for (const QString& number : forms.back().numbers)
      width = std::max(width, static_cast<int>(number.size()));
    width = std::max(width, static_cast<int>(record.answer.size()));
  }
  const int blockRows = terms + 1;  // the numbers and the answer row
  const int groups = n == 0 ? 0 : (n - 1) / a + 1;
  const int blocksDown = std::min(n, a);
  geometry.lastRow = blocksDown * blockRows;
  grid.SetColumnCount(std::max(grid.GetColumnCount(), (kColumnsPerGroup + 1) * groups + 2));
  grid.SetRowCount(std::max(grid.GetRowCount(), geometry.lastRow + 2));

  for (int g = 0; g < groups; ++g) {
    const int first = kColumnsPerGroup * g + 1;
    geometry.serialColumns.push_back(first);
    geometry.questionColumns.push_back(first + 1);
    geometry.questionColumns.push_back(first + 2);
    geometry.blankColumns.push_back(first + 3);
  }
  for (int row = 1; row <= geometry.lastRow; ++row) geometry.questionRows.push_back(row);
  if (groups > 0) {
    geometry.separatorColumn = kColumnsPerGroup * groups + 1;
    for (int g = 0; g < groups; ++g) geometry.answerColumns.push_back(geometry.separatorColumn + 1 + g);
    grid.SetColumnWidth(1, 20, geometry.separatorColumn, 0);
  }

  for (int i = 1; i <= n; ++i) {
    const int g = (i - 1) / a;
    const int top = ((i - 1) % a) * blockRows + 1;
    const int serial = kColumnsPerGroup * g + 1;
    const VerticalForm& form = forms[static_cast<size_t>(i - 1)];
    grid.SetCellAttribute(serial, top, 0, 7);
    grid.SetCellText(serial, top, 0, QString::number(i));
    // Shorter questions sit low in their block, so that the rules of a row of blocks line up.
    const int count = static_cast<int>(form.numbers.size());
    const int firstRow = top + terms - count;
    for (int k = 0; k < count; ++k) {
      grid.SetCellText(serial + 1, firstRow + k, 0, form.OperatorShownBefore(k));
      grid.SetCellText(serial + 2, firstRow + k, 0, Padded(form.numbers[k], width));
    }
    const int ruleRow = top + terms - 1;
    grid.SetCellAttribute(serial + 1, ruleRow, 0, ReportGrid::kRuleUnderAttribute);
    grid.SetCellAttribute(serial + 2, ruleRow, 0, ReportGrid::kRuleUnderAttribute);
    grid.SetCellText(geometry.answerColumns[static_cast<size_t>(g)], top + terms, 0,
                     list.At(i).answer);
  }
  ApplyWorksheetStyles(grid, geometry, style);
}

}  // namespace sumwick
