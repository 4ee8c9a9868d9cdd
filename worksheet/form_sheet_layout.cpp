#include "form_sheet_layout.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "grid_geometry.h"
#include "worksheet_document.h"

namespace sumwick {

namespace {

// The header row's height (worksheet_header.cpp).
constexpr double kHeaderHeight = 40;
constexpr double kSerialPoints = 12;

}  // namespace

bool IsDrawnFormKind(WorksheetKind kind) {
  switch (kind) {
    case WorksheetKind::Dots:
    case WorksheetKind::Compare:
    case WorksheetKind::LongDivision:
    case WorksheetKind::StepByStep:
    case WorksheetKind::VerticalMultiplication:
      return true;
    case WorksheetKind::Arithmetic:
    case WorksheetKind::Split:
    case WorksheetKind::Vertical:
      break;
  }
  return false;
}

int FormBlocksPerPage(QSizeF paper, const WorksheetStyle& style, double blockHeight) {
  if (style.landscape) paper.transpose();
  // The fit search goes no lower than this; at it the blocks of a column must fit one page.
  const double scale = std::max(kFormSmallestScale, SmallestFitScale(style));
  const double height =
      (paper.height() - style.marginTop - std::max<double>(style.marginBottom, kFootReserve)) /
          scale -
      kHeaderHeight;
  if (blockHeight <= 0) return 1;
  return std::max(1, static_cast<int>(std::floor(height / blockHeight)));
}

void LayOutFormWorksheet(ReportGrid& grid, WorksheetGeometry& geometry, const Worksheet& worksheet,
                         const WorksheetStyle& style, bool worked) {
  geometry.Clear();
  const QuestionList& list = worksheet.questions;
  const std::unique_ptr<DrawnForm> form = DrawnFormFor(worksheet.kind, list);
  if (!form || worksheet.perColumn < 1) return;
  const FormShape shape = form->Shape();
  const int n = list.Size();
  const int blockRows = shape.Rows() + 1;  // and the gap under it
  const double blockHeight =
      std::accumulate(shape.rowHeights.begin(), shape.rowHeights.end(), kBlockGapHeight);
  const int most = std::clamp(std::min(worksheet.perColumn, n), 1,
                              FormBlocksPerPage(grid.PaperSize(), style, blockHeight));
  const int groups = n == 0 ? 0 : (n - 1) / most + 1;
  // The columns share the questions evenly: six in columns of four print as two of three.
  const int down = groups == 0 ? 1 : (n - 1) / groups + 1;
  const int groupColumns = shape.Columns() + 2;  // the serial, the form, the blank
  geometry.lastRow = std::min(n, down) * blockRows;
  grid.SetColumnCount(std::max(grid.GetColumnCount(), (groupColumns + 1) * groups + 2));
  grid.SetRowCount(std::max(grid.GetRowCount(), geometry.lastRow + 2));

  for (int g = 0; g < groups; ++g) {
    const int serial = groupColumns * g + 1;
    geometry.serialColumns.push_back(serial);
    geometry.blankColumns.push_back(serial + shape.Columns() + 1);
    grid.KeepColumnsTogether(serial, serial + shape.Columns());
  }
  if (groups > 0) {
    geometry.separatorColumn = groupColumns * groups + 1;
    for (int g = 0; g < groups; ++g)
      geometry.answerColumns.push_back(geometry.separatorColumn + 1 + g);
  }
  for (int b = 0; b < std::min(n, down); ++b) {
    const int top = b * blockRows + 1;
    for (int r = 0; r < shape.Rows(); ++r) geometry.questionRows.push_back(top + r);
    grid.KeepRowsTogether(top, top + blockRows - 1);
    SizeBlock(grid, 1, top, FormShape{{}, shape.rowHeights});
    grid.SetRowHeight(top + shape.Rows(), kBlockGapHeight);
  }
  for (int g = 0; g < groups; ++g)
    SizeBlock(grid, groupColumns * g + 2, 1, FormShape{shape.columnWidths, {}});

  // A paper's section runs along its rows of blocks, so that it reads in order page by page
  // when its rows share pages with other sections.
  const bool acrossRows = !worksheet.heading.isEmpty();
  for (int i = 1; i <= n; ++i) {
    const int g = acrossRows ? (i - 1) % groups : (i - 1) / down;
    const int top = (acrossRows ? (i - 1) / groups : (i - 1) % down) * blockRows + 1;
    const int serial = groupColumns * g + 1;
    const QuestionRecord& record = list.At(i);
    grid.SetCellAttribute(serial, top, CellAttribute::SerialNumber);
    grid.SetCellText(serial, top, QString::number(i));
    grid.SetCellFontSize(serial, top, kSerialPoints);
    grid.SetCellAlignment(serial, top, Qt::AlignHCenter | Qt::AlignTop);
    form->Place(grid, serial + 1, top, record, worked);
    const QString answer = AnswerText(record.parts.answer);
    const int answerColumn = geometry.answerColumns[static_cast<size_t>(g)];
    grid.SetCellText(answerColumn, top, answer.isEmpty() ? record.answer : answer);
    grid.SetCellStacksFractions(answerColumn, top, true);
  }

  WorksheetStyle own = style;
  own.hideGrid = true;  // a grid line round every digit would hide the forms' own lines
  ApplySerialColumns(grid, geometry, own);
  ApplyAnswerVisibility(grid, geometry, own);
  ApplyGridLines(grid, geometry, own);
  for (int column : geometry.blankColumns) grid.SetColumnWidth(column, 40);
  if (geometry.separatorColumn > 0) grid.SetColumnWidth(geometry.separatorColumn, 20);
  HideWorksheetTail(grid, geometry);
  ApplyPrintOrientation(grid, own);
  ApplyPrintMargins(grid, own);
  FitRowHeights(grid, 0);
  FitColumnWidths(grid, 0);
  grid.SetSmallestPrintScale(kFormSmallestScale);
}

}  // namespace sumwick
