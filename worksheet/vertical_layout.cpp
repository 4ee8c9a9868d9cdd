#include "vertical_layout.h"

#include <algorithm>
#include <cmath>

#include "grid_geometry.h"
#include "worksheet_header.h"

namespace sumwick {

namespace {

// The width of a digit in every font with tabular figures: pads numbers so that they line up.
constexpr char16_t kFigureSpace = u'\u2007';
constexpr int kColumnsPerGroup = 4;  // serial, operators, numbers, space between groups

QString Padded(const QString& number, int width) {
  return QString(std::max<qsizetype>(0, width - number.size()), QChar(kFigureSpace)) + number;
}

// The blank column's width (the style step).
constexpr double kBlankColumnWidth = 40;

// The size of one block and its share of a group's width, at the grid's default font, and the
// printable area below the header for the style's orientation and margins.
QSizeF EstimatedBlockSize(const ReportGrid& grid, int count, int numberWidth, int blockRows,
                          double answerRow) {
  const QFont font = CellFont(grid, nullptr);
  const auto fitted = [&](const QString& text) {
    return TextSizeUnits(font, text).width() + 2 * kCellPaddingX;
  };
  const double width = fitted(QString::number(count)) + fitted(QStringLiteral("+")) +
                       fitted(QString(numberWidth, u'0')) + kBlankColumnWidth;
  const double rowHeight =
      std::ceil(TextHeightUnits(font, QStringLiteral("0")) + 2 * kCellPaddingY);
  return QSizeF(width, (blockRows - 1) * rowHeight + answerRow);
}

// The printable area below the header at `scale`, in sheet units.
QSizeF AreaBelowHeader(const ReportGrid& grid, const WorksheetStyle& style, int count,
                       double scale) {
  QSizeF page = grid.PaperSize();
  if (style.landscape) page.transpose();
  const double width = (page.width() - style.marginLeft - style.marginRight) / scale;
  const double points = style.fontSize > kInitialQuestionFontSize ? style.fontSize : 0;
  return QSizeF(width, (page.height() - style.marginTop -
                        std::max<double>(style.marginBottom, kFootReserve)) / scale -
                           ExpectedHeaderHeight(grid, count, width, points));
}

}  // namespace

int VerticalBlocksPerColumn(int count, int perColumn, QSizeF block, QSizeF area) {
  const int most = std::min(count, perColumn);
  if (most < 1 || block.isEmpty() || area.isEmpty()) return std::max(most, 1);
  int best = most;
  int bestStep = -1;
  for (int b = most; b >= 1; --b) {
    const int groups = (count - 1) / b + 1;
    const double scale =
        std::min(area.width() / (groups * block.width()), area.height() / (b * block.height()));
    const int step = static_cast<int>(std::floor(std::min(scale, 1.9) * 10 + 1e-9));
    if (step > bestStep) {
      bestStep = step;
      best = b;
    }
  }
  return best;
}

QString VerticalForm::OperatorShownBefore(int k) const {
  if (k < 1 || k > operators.size()) return {};
  const bool allSame = std::all_of(operators.begin(), operators.end(),
                                   [&](QChar op) { return op == operators.front(); });
  if (allSame && k != operators.size()) return {};
  // The minus sign rather than the hyphen of the one-line questions: it is as wide as the plus,
  // and a hyphen beside a column of digits is easily missed.
  return operators[k - 1] == u'-' ? QStringLiteral("\u2212") : QString(operators[k - 1]);
}

VerticalForm VerticalFormOf(const QuestionParts& parts) {
  VerticalForm form;
  for (const qint64 number : parts.numbers) form.numbers << QString::number(number);
  for (const QChar op : parts.operators) form.operators << op;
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
    forms.push_back(VerticalFormOf(record.parts));
    terms = std::max(terms, static_cast<int>(forms.back().numbers.size()));
    for (const QString& number : forms.back().numbers)
      width = std::max(width, static_cast<int>(number.size()));
    width = std::max(width, static_cast<int>(AnswerText(record.parts.answer).size()));
  }
  const int blockRows = terms + 1;  // the numbers and the answer row
  // The answer row's height on paper at the smallest scale the fit search may take.
  const int points = style.fontSize > 0 ? style.fontSize : kInitialQuestionFontSize;
  const double smallest = std::min(1.0, kVerticalDigitPoints / points);
  const double answerRow = std::ceil(kVerticalAnswerRowMm * 96 / 25.4 / smallest);
  PageSetup page = grid.Page();
  page.legiblePoints = kVerticalDigitPoints;
  grid.SetPage(page);
  // The area the blocks share at the fit search's floor rather than at natural size.
  const QSizeF area = AreaBelowHeader(grid, style, n, std::max(1.0, kVerticalDigitPoints / points));
  const QSizeF block = EstimatedBlockSize(grid, n, width, blockRows, answerRow);
  a = VerticalBlocksPerColumn(n, a, block, area);
  // A column no taller than a page, so that the forms run down one page before the next begins.
  if (block.height() > 0)
    a = std::min(a, std::max(1, static_cast<int>(area.height() / block.height())));
  geometry.rowsPerQuestion = blockRows;
  geometry.answerSpace = answerRow;
  const int groups = n == 0 ? 0 : (n - 1) / a + 1;
  const int blocksDown = std::min(n, a);
  geometry.lastRow = blocksDown * blockRows;
  grid.SetColumnCount(std::max(grid.GetColumnCount(), (kColumnsPerGroup + 1) * groups + 2));
  grid.SetRowCount(std::max(grid.GetRowCount(), geometry.lastRow + 2));

  for (int g = 0; g < groups; ++g) {
    const int first = kColumnsPerGroup * g + 1;
    geometry.serialColumns.push_back(first);
    grid.KeepColumnsTogether(first, first + 2);
    geometry.questionColumns.push_back(first + 1);
    geometry.questionColumns.push_back(first + 2);
    geometry.blankColumns.push_back(first + 3);
  }
  for (int row = 1; row <= geometry.lastRow; ++row) geometry.questionRows.push_back(row);
  if (groups > 0) {
    geometry.separatorColumn = kColumnsPerGroup * groups + 1;
    for (int g = 0; g < groups; ++g)
      geometry.answerColumns.push_back(geometry.separatorColumn + 1 + g);
    grid.SetColumnWidth(geometry.separatorColumn, 20);
  }

  for (int i = 1; i <= n; ++i) {
    const int g = (i - 1) / a;
    const int top = ((i - 1) % a) * blockRows + 1;
    const int serial = kColumnsPerGroup * g + 1;
    if (g == 0) grid.KeepRowsTogether(top, top + blockRows - 1);
    const VerticalForm& form = forms[static_cast<size_t>(i - 1)];
    grid.SetCellAttribute(serial, top, CellAttribute::SerialNumber);
    grid.SetCellText(serial, top, QString::number(i));
    // Shorter questions sit low in their block, so that the rules of a row of blocks line up.
    const int count = static_cast<int>(form.numbers.size());
    const int firstRow = top + terms - count;
    for (int k = 0; k < count; ++k) {
      grid.SetCellText(serial + 1, firstRow + k, form.OperatorShownBefore(k));
      grid.SetCellText(serial + 2, firstRow + k, Padded(form.numbers[k], width));
    }
    const int ruleRow = top + terms - 1;
    grid.SetCellAttribute(serial + 1, ruleRow, CellAttribute::RuleUnder);
    grid.SetCellAttribute(serial + 2, ruleRow, CellAttribute::RuleUnder);
    grid.SetCellText(geometry.answerColumns[static_cast<size_t>(g)], top + terms,
                     AnswerText(list.At(i).parts.answer));
  }
  ApplyWorksheetStyles(grid, geometry, style);
}

}  // namespace sumwick
