#include "worksheet_layout.h"

#include <QStringList>
#include <algorithm>
#include <numeric>

#include "grid_geometry.h"

namespace sumwick {

namespace {

// Column 1 anchors the header: refitting the column widths after a restyle leaves it as it is.
constexpr int kColumnOne[] = {1};

int GroupCount(int count, int perColumn) {
  if (count <= 0 || perColumn < 1) return 0;
  return (count - 1) / perColumn + 1;
}

// The layout that arithmetic and number-split worksheets share.
void LayOut(ReportGrid& grid, WorksheetGeometry& geometry, const QuestionList& list, int a,
            const WorksheetStyle& style, bool markSerialCells) {
  geometry.Clear();
  if (a < 1) return;  // refused before it gets here; never divide by it
  const int n = list.Size();
  grid.SetColumnCount(std::max(grid.GetColumnCount(), RequiredColumns(n, a)));
  grid.SetRowCount(std::max(grid.GetRowCount(), RequiredRows(n, a)));

  const int groups = GroupCount(n, a);
  geometry.serialColumns.reserve(static_cast<size_t>(groups));
  geometry.questionColumns.reserve(static_cast<size_t>(groups));
  geometry.blankColumns.reserve(static_cast<size_t>(groups));
  geometry.questionRows.reserve(static_cast<size_t>(std::min(n, a)));

  int d = 2;
  for (int i = 1; i <= n; ++i) {
    int r = i % a;
    if (r == 0) r = a;
    if (markSerialCells) grid.SetCellAttribute(d - 1, r, CellAttribute::SerialNumber);
    grid.SetCellText(d - 1, r, QString::number(i));
    grid.SetCellText(d, r, list.At(i).prompt);
    // Each column is recorded once, by the first row of its group, and each row once, by the first
    // group; both in increasing order, so the lists come out sorted without repeats.
    if (r == 1) {
      geometry.serialColumns.push_back(d - 1);
      geometry.questionColumns.push_back(d);
      geometry.blankColumns.push_back(d + 1);
    }
    if (i <= a) geometry.questionRows.push_back(r);
    if (r == a) d += 3;
  }
  // A question never prints cut in two: its serial number, prompt and answer space share a page.
  for (int serial : geometry.serialColumns) grid.KeepColumnsTogether(serial, serial + 2);
  geometry.lastRow = n == 0 ? 0 : (n >= a ? a : n);

  const int g = static_cast<int>(geometry.questionColumns.size());
  if (g > 0) {
    const int last = geometry.questionColumns.back();
    for (int k = 0; k < g; ++k) geometry.answerColumns.push_back(last + 3 + k);
    geometry.separatorColumn = geometry.answerColumns.front() - 1;
    grid.SetColumnWidth(geometry.separatorColumn, 20);
    int c = geometry.answerColumns.front();
    for (int i = 1; i <= n; ++i) {
      int r = i % a;
      if (r == 0) r = a;
      grid.SetCellText(c, r, list.At(i).answer);
      if (r == a) ++c;
    }
  }
  ApplyWorksheetStyles(grid, geometry, style);
}

}  // namespace

int RequiredColumns(int count, int perColumn) {
  // groups of three, the separator, one answer column per group, and one spare column
  return std::max(kInitialGridColumns, 4 * GroupCount(count, perColumn) + 2);
}

int RequiredRows(int count, int perColumn) {
  if (count <= 0 || perColumn < 1) return kInitialGridRows;
  return std::max(kInitialGridRows, std::min(count, perColumn) + 2);
}

void LayOutArithmeticWorksheet(ReportGrid& grid, WorksheetGeometry& geometry,
                               const QuestionList& list, int perColumn, const WorksheetStyle& style) {
  LayOut(grid, geometry, list, perColumn, style, /*markSerialCells=*/true);
}

void LayOutSplitWorksheet(ReportGrid& grid, WorksheetGeometry& geometry, const QuestionList& list,
                          int perColumn, const WorksheetStyle& style) {
  LayOut(grid, geometry, list, perColumn, style, /*markSerialCells=*/false);
  if (perColumn < 1) return;
  ApplyQuestionAlignment(grid, geometry, style, kAlignCentre);
}

void ApplyWorksheetStyles(ReportGrid& grid, const WorksheetGeometry& geometry,
                          const WorksheetStyle& style) {
  ApplyQuestionBold(grid, geometry, style);
  ApplyQuestionAlignment(grid, geometry, style);
  ApplySerialColumns(grid, geometry, style);
  ApplyAnswerVisibility(grid, geometry, style);
  ApplyGridLines(grid, geometry, style);
  for (int column : geometry.blankColumns) grid.SetColumnWidth(column, 40);
  for (int column : geometry.questionColumns) grid.SetColumnWidth(column, 100);
  for (int column : geometry.answerColumns) grid.SetColumnWidth(column, 40);
  HideWorksheetTail(grid, geometry);
  ApplyPrintOrientation(grid, style);
  ApplyPrintMargins(grid, style);
  FitRowHeights(grid, 0);
  FitColumnWidths(grid, 0);
}

void ApplyQuestionBold(ReportGrid& grid, const WorksheetGeometry& geometry,
                       const WorksheetStyle& style) {
  for (int column : geometry.questionColumns) SetColumnFontStyle(grid, column, style.bold);
}

void ApplyQuestionAlignment(ReportGrid& grid, const WorksheetGeometry& geometry,
                            const WorksheetStyle& style, std::optional<Qt::Alignment> then) {
  const Qt::Alignment alignment = style.alignLeft     ? kAlignLeft
                                  : style.alignCenter ? kAlignCentre
                                                      : kAlignRight;
  for (int column : geometry.questionColumns) AlignColumnCells(grid, column, alignment);
  if (then) {
    for (int column : geometry.questionColumns) AlignColumnCells(grid, column, *then);
  }
}

void ApplySerialColumns(ReportGrid& grid, const WorksheetGeometry& geometry,
                        const WorksheetStyle& style) {
  if (!geometry.serialColumns.empty() &&
      grid.GetColumnWidth(geometry.serialColumns.front()) != 25) {
    for (int column : geometry.serialColumns) grid.SetColumnWidth(column, 25);
  }
  for (int column : geometry.serialColumns) {
    if (style.hideSerials) {
      grid.HideColumns(column, column);
    } else {
      grid.ShowColumns(column, column);
    }
  }
}

void ApplyAnswerVisibility(ReportGrid& grid, const WorksheetGeometry& geometry,
                           const WorksheetStyle& style) {
  auto apply = [&](int column) {
    if (style.hideAnswers) {
      grid.HideColumns(column, column);
    } else {
      grid.ShowColumns(column, column);
    }
  };
  for (int column : geometry.answerColumns) apply(column);
  if (geometry.separatorColumn > 0) apply(geometry.separatorColumn);
}

void ApplyGridLines(ReportGrid& grid, const WorksheetGeometry& geometry,
                    const WorksheetStyle& style) {
  grid.ShowGridLines(!style.hideGrid);
  if (geometry.answerColumns.empty() || geometry.lastRow < 1) return;
  const int top = 1 + geometry.headerRows;
  grid.DrawCellBorders(1, top, geometry.answerColumns.back(),
                       geometry.lastRow + geometry.headerRows,
                       style.hideGrid ? BorderStyle::None : BorderStyle::Thin);
}

void HideWorksheetTail(ReportGrid& grid, const WorksheetGeometry& geometry) {
  // Without questions only column 1, which anchors the header, stays.
  const int b = geometry.answerColumns.empty() ? 1 : geometry.answerColumns.back();
  const int columns = grid.GetColumnCount();
  for (int column = b + 1; column <= columns - 1; ++column) grid.HideColumns(column, column);
  const int rows = grid.GetRowCount();
  for (int row = geometry.lastRow + 1 + geometry.headerRows; row <= rows - 1; ++row)
    grid.HideRows(row, row);
}

void ApplyPrintOrientation(ReportGrid& grid, const WorksheetStyle& style) {
  grid.SetPrintOrientation(style.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

void ApplyPrintMargins(ReportGrid& grid, const WorksheetStyle& style) {
  grid.SetPrintMargins(style.marginTop, style.marginLeft, style.marginBottom, style.marginRight);
}

namespace {

// Refits every row but the header rows, then every column but column 1 (the header's column).
void RefitBelowHeader(ReportGrid& grid, const WorksheetGeometry& geometry) {
  std::vector<int> headerRows(static_cast<size_t>(std::max(geometry.headerRows, 0)));
  std::iota(headerRows.begin(), headerRows.end(), 1);
  FitRowHeights(grid, 0, headerRows);
  FitColumnWidths(grid, 0, kColumnOne);
}

}  // namespace

void ApplyQuestionFontSize(ReportGrid& grid, const WorksheetGeometry& geometry, int size) {
  for (int column : geometry.questionColumns) SetColumnFontSize(grid, column, size);
  RefitBelowHeader(grid, geometry);
}

void ApplyQuestionRowHeight(ReportGrid& grid, const WorksheetGeometry& geometry, int height) {
  for (int row : geometry.questionRows) grid.SetRowHeight(row + geometry.headerRows, height);
}

void ApplyRestoredRowHeight(ReportGrid& grid, const WorksheetGeometry& geometry, int height) {
  for (int row : geometry.questionRows) {
    const int gridRow = row + geometry.headerRows;
    grid.SetRowHeight(gridRow, std::max<double>(height, grid.GetFitRowHeight(gridRow)));
  }
}

void ApplyBoldAndRefit(ReportGrid& grid, const WorksheetGeometry& geometry,
                       const WorksheetStyle& style) {
  ApplyQuestionBold(grid, geometry, style);
  RefitBelowHeader(grid, geometry);
}

void AlignColumnCells(ReportGrid& grid, int column, Qt::Alignment alignment) {
  for (int row = 1; row <= grid.GetRowCount(); ++row) grid.SetCellAlignment(column, row, alignment);
}

void SetColumnFontSize(ReportGrid& grid, int column, double size) {
  for (int row = 1; row <= grid.GetRowCount(); ++row) grid.SetCellFontSize(column, row, size);
}

void SetColumnFontStyle(ReportGrid& grid, int column, bool bold) {
  for (int row = 1; row <= grid.GetRowCount(); ++row) grid.SetCellFontStyle(column, row, bold);
}

void FitRowHeights(ReportGrid& grid, double extra, std::span<const int> excluded) {
  const std::vector<double> fitted = FittedRowHeights(grid);
  for (int row = 1; row <= grid.GetRowCount(); ++row) {
    if (std::ranges::find(excluded, row) != excluded.end()) continue;
    grid.SetRowHeight(row, fitted[static_cast<size_t>(row - 1)] + extra);
  }
}

void FitColumnWidths(ReportGrid& grid, double extra, std::span<const int> excluded) {
  for (int column = 1; column <= grid.GetColumnCount(); ++column) {
    if (std::ranges::find(excluded, column) != excluded.end()) continue;
    grid.SetColumnWidth(column, grid.GetFitColumnWidth(column) + extra);
  }
}

}  // namespace sumwick
