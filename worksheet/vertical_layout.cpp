#include "vertical_layout.h"

#include <algorithm>
#include <cmath>

#include "grid_geometry.h"
#include "worksheet_header.h"

namespace sumwick {

namespace {

// Serial, operator and the blank column between groups, beside the digit columns.
constexpr int kColumnsBesideDigits = 3;
// At most this many forms to an A4 page (and to a larger paper as many more as its size holds):
// each keeps room to write the working.
constexpr int kMostFormsPerPage = 30;

constexpr double Mm(double mm) { return mm * 96 / 25.4; }

// The blank column's width (the style step).
constexpr double kBlankColumnWidth = 40;

// The size of one block and its share of a group's width, at the grid's default font, with
// digit columns at least `digitColumn` wide and the gap and answer rows below the numbers.
QSizeF EstimatedBlockSize(const ReportGrid& grid, int count, int digits, int terms,
                          double digitColumn, double gapRow, double answerRow) {
  const QFont font = CellFont(grid, nullptr);
  const auto fitted = [&](const QString& text) {
    return TextSizeUnits(font, text).width() + 2 * kCellPaddingX;
  };
  const double width = fitted(QString::number(count)) + fitted(QStringLiteral("+")) +
                       digits * std::max(digitColumn, fitted(QStringLiteral("0"))) +
                       kBlankColumnWidth;
  const double rowHeight =
      std::ceil(TextHeightUnits(font, QStringLiteral("0")) + 2 * kCellPaddingY);
  return QSizeF(width, terms * rowHeight + std::max(gapRow, ReportGrid::kDefaultRowHeight) +
                           answerRow);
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
  form.numbers = parts.terms;
  for (const qint64 number : parts.numbers) form.numbers << QString::number(number);
  for (const QChar op : parts.operators) form.operators << op;
  return form;
}

namespace {

int PlacesOf(const QString& number) {
  const qsizetype point = number.indexOf(u'.');
  return point < 0 ? 0 : static_cast<int>(number.size() - point - 1);
}

}  // namespace

int PlacesAfterPoint(const QuestionList& list) {
  int places = 0;
  for (const QuestionRecord& record : list) {
    for (const QString& term : record.parts.terms) places = std::max(places, PlacesOf(term));
    if (!record.parts.terms.isEmpty())
      places = std::max(places, PlacesOf(AnswerText(record.parts.answer)));
  }
  return places;
}

QString PointAligned(const QString& number, int places) {
  if (places <= 0) return number;
  const int own = PlacesOf(number);
  QString aligned = number;
  if (own == 0 && !number.contains(u'.')) aligned += u' ';
  return aligned + QString(places - own, u' ');
}

void LayOutVerticalWorksheet(ReportGrid& grid, WorksheetGeometry& geometry,
                             const QuestionList& list, int a, const WorksheetStyle& style,
                             bool acrossRows) {
  geometry.Clear();
  if (a < 1) return;  // refused before it gets here; never divide by it
  const int n = list.Size();

  std::vector<VerticalForm> forms;
  forms.reserve(static_cast<size_t>(n));
  int terms = 1, digits = 1;
  const int places = PlacesAfterPoint(list);
  for (const QuestionRecord& record : list) {
    forms.push_back(VerticalFormOf(record.parts));
    terms = std::max(terms, static_cast<int>(forms.back().numbers.size()));
    for (QString& number : forms.back().numbers) {
      number = PointAligned(number, places);
      digits = std::max(digits, static_cast<int>(number.size()));
    }
    digits = std::max(
        digits, static_cast<int>(PointAligned(AnswerText(record.parts.answer), places).size()));
  }
  // The point's column, counted from the first digit column; -1 for whole numbers.
  const int pointColumn = places > 0 ? digits - places - 1 : -1;
  const int blockRows = terms + 2;  // the numbers, the gap for carry marks, the answer row
  const int perGroup = kColumnsBesideDigits + digits;
  // The sizes on paper hold at the smallest scale the sheet prints at: the fit search's floor,
  // or the scale chosen when there is no search.
  const int points = style.fontSize > 0 ? style.fontSize : kInitialQuestionFontSize;
  const double smallest = style.fitToOnePage ? kVerticalDigitPoints / points
                                             : std::max(style.scalePercent, 1) / 100.0;
  const double digitColumn = std::ceil(Mm(kVerticalDigitColumnMm) / smallest);
  const double gapRow = std::ceil(Mm(kVerticalCarryGapMm) / smallest);
  const double answerRow = std::ceil(Mm(kVerticalAnswerRowMm) / smallest);
  PageSetup page = grid.Page();
  page.legiblePoints = kVerticalDigitPoints;
  grid.SetPage(page);
  const QSizeF area =
      AreaBelowHeader(grid, style, n, style.fitToOnePage ? std::max(smallest, 1.0) : smallest);
  const QSizeF block =
      EstimatedBlockSize(grid, n, digits, terms, digitColumn, gapRow, answerRow);
  a = VerticalBlocksPerColumn(n, a, block, area);
  // A column no taller than a page, so that the forms run down one page before the next begins,
  // and no more forms to a page than leave room for the working.
  if (block.height() > 0)
    a = std::min(a, std::max(1, static_cast<int>(area.height() / block.height())));
  if (block.width() > 0) {
    const int across = std::max(1, static_cast<int>(area.width() / block.width()));
    const QSizeF a4 = A4PaperSizeUnits();
    const double sheets = grid.PaperSize().width() * grid.PaperSize().height() /
                          (a4.width() * a4.height());
    const int most = std::max(kMostFormsPerPage, static_cast<int>(kMostFormsPerPage * sheets));
    a = std::min(a, std::max(1, most / across));
  }
  geometry.rowsPerQuestion = blockRows;
  geometry.answerSpace = answerRow;
  const int groups = n == 0 ? 0 : (n - 1) / a + 1;
  const int blocksDown = acrossRows && groups > 0 ? (n - 1) / groups + 1 : std::min(n, a);
  geometry.lastRow = blocksDown * blockRows;
  grid.SetColumnCount(std::max(grid.GetColumnCount(), perGroup * groups + groups + 2));
  grid.SetRowCount(std::max(grid.GetRowCount(), geometry.lastRow + 2));

  for (int g = 0; g < groups; ++g) {
    const int first = perGroup * g + 1;
    geometry.serialColumns.push_back(first);
    grid.KeepColumnsTogether(first, first + 1 + digits);
    for (int column = first + 1; column <= first + 1 + digits; ++column) {
      geometry.questionColumns.push_back(column);
      if (column > first + 1 && column - first - 2 != pointColumn)
        grid.SetColumnMinimumWidth(column, digitColumn);
    }
    geometry.blankColumns.push_back(first + 2 + digits);
  }
  for (int row = 1; row <= geometry.lastRow; ++row) geometry.questionRows.push_back(row);
  if (groups > 0) {
    geometry.separatorColumn = perGroup * groups + 1;
    for (int g = 0; g < groups; ++g)
      geometry.answerColumns.push_back(geometry.separatorColumn + 1 + g);
    grid.SetColumnWidth(geometry.separatorColumn, 20);
  }
  for (int top = 1; top <= geometry.lastRow; top += blockRows)
    grid.SetRowMinimumHeight(top + terms, gapRow);

  for (int i = 1; i <= n; ++i) {
    const int g = acrossRows ? (i - 1) % groups : (i - 1) / a;
    const int top = (acrossRows ? (i - 1) / groups : (i - 1) % a) * blockRows + 1;
    const int serial = perGroup * g + 1;
    if (g == 0) grid.KeepRowsTogether(top, top + blockRows - 1);
    const VerticalForm& form = forms[static_cast<size_t>(i - 1)];
    grid.SetCellAttribute(serial, top, CellAttribute::SerialNumber);
    grid.SetCellText(serial, top, QString::number(i));
    // Shorter questions sit low in their block, so that the rules of a row of blocks line up;
    // each digit stands in the column of its place, the ones in the last.
    const int count = static_cast<int>(form.numbers.size());
    const int firstRow = top + terms - count;
    for (int k = 0; k < count; ++k) {
      grid.SetCellText(serial + 1, firstRow + k, form.OperatorShownBefore(k));
      const QString& number = form.numbers[k];
      const int lead = serial + 2 + digits - static_cast<int>(number.size());
      for (int d = 0; d < number.size(); ++d)
        if (number[d] != u' ') grid.SetCellText(lead + d, firstRow + k, number[d]);
    }
    // The rule closes the gap under the last number, where the carry marks go.
    const int gap = top + terms;
    for (int column = serial + 1; column <= serial + 1 + digits; ++column)
      grid.SetCellAttribute(column, gap, CellAttribute::RuleUnder);
    grid.SetCellText(geometry.answerColumns[static_cast<size_t>(g)], gap + 1,
                     AnswerText(list.At(i).parts.answer));
  }
  ApplyWorksheetStyles(grid, geometry, style);
  // A place no number reaches (the hundreds of a sum of two tens) is as wide as the others.
  const double digit =
      TextSizeUnits(CellFont(grid, nullptr), QStringLiteral("0")).width() + 2 * kCellPaddingX;
  const double point =
      TextSizeUnits(CellFont(grid, nullptr), QStringLiteral(".")).width() + 2 * kCellPaddingX;
  for (int g = 0; g < groups; ++g)
    for (int d = 0; d < digits; ++d) {
      const int column = perGroup * g + 3 + d;
      if (d == pointColumn) {  // the point between the digits, narrow as the textbook sets it
        grid.SetColumnWidth(column, point);
        continue;
      }
      grid.SetColumnWidth(column, digit);  // a column without text keeps it as its fitted width
      grid.SetColumnWidth(column, std::max(digit, grid.GetFitColumnWidth(column)));
    }
}

}  // namespace sumwick
