/*
 * Implements the report grid: cells stored column after column, each column rowCapacity_ cells
 * long, with per-row and per-column vectors for sizes, minimums, visibility and groups, a text
 * store that the cells index into, merged ranges with a cell-by-cell index built on demand, and
 * the page setup. Resize is the one place where the cell store changes size, and SetColumnCount,
 * SetRowCount and InsertRows all call it. It marks the merge index stale, so MergeIndex rebuilds
 * it on the next query. Cell, row and column setters clip or ignore coordinates outside the grid.
 */
#include "report_grid.h"

#include <QPageSize>
#include <algorithm>

#include "grid_geometry.h"

namespace sumwick {

namespace {
// 96 grid units to the inch, so a millimetre is 96 / 25.4 units, the same ratio as kUnitsPerMm.
constexpr double kUnitsPerInch = 96.0;
}  // namespace

// Converts through millimetres, then orders the sides so that a landscape QPageSize still comes
// back portrait; 210 mm gives 210 / 25.4 × 96 ≈ 793.7 units.
QSizeF PaperSizeUnits(const QPageSize& size) {
  // Millimetres are exact for the ISO sizes; inches are rounded to two places.
  const QSizeF mm = size.size(QPageSize::Millimeter);
  const double w = mm.width() / 25.4 * kUnitsPerInch;
  const double h = mm.height() / 25.4 * kUnitsPerInch;
  return QSizeF(std::min(w, h), std::max(w, h));
}

QSizeF A4PaperSizeUnits() { return PaperSizeUnits(QPageSize(QPageSize::A4)); }

ReportGrid::ReportGrid(QSizeF pageSizeUnits) : paper_(pageSizeUnits) {}

// Negative counts clamp to 0, and an unchanged size returns early, so a no-op resize leaves the
// merge index valid.
void ReportGrid::Resize(int columns, int rows) {
  columns = std::max(columns, 0);
  rows = std::max(rows, 0);
  if (columns == columns_ && rows == rows_) return;
  // Only growing past the capacity reallocates; shrinking rows, or changing columns within the
  // capacity, keeps the buffer.
  if (rows > rowCapacity_) {
    // Room for a header row or two without moving everything, and half as much again for a
    // grid that grows row by row (a practice sheet's blocks) so that growing stays linear.
    const int capacity = std::max(rows + 8, rowCapacity_ + rowCapacity_ / 2);
    // From a capacity of 0, 10 rows give max(18, 0) = 18; asking for 19 later gives max(27, 27) =
    // 27.
    std::vector<Cell> cells(static_cast<size_t>(columns) * static_cast<size_t>(capacity));
    const int keepColumns = std::min(columns, columns_);
    for (int c = 0; c < keepColumns; ++c) {
      // Copies the rows in use of each surviving column to its new column start; rows_ still holds
      // the old count here, and columns beyond keepColumns start out empty.
      std::copy_n(cells_.begin() + static_cast<ptrdiff_t>(c) * rowCapacity_, rows_,
                  cells.begin() + static_cast<ptrdiff_t>(c) * capacity);
    }
    cells_ = std::move(cells);
    rowCapacity_ = capacity;
  } else {
    if (rows < rows_) {  // cells given up are emptied, so that growing again finds them empty
      for (int c = 0; c < std::min(columns, columns_); ++c) {
        std::fill_n(cells_.begin() + static_cast<ptrdiff_t>(c) * rowCapacity_ + rows, rows_ - rows,
                    Cell{});
      }
    }
    // Columns lie one after another: adding or removing columns keeps the others in place.
    cells_.resize(static_cast<size_t>(columns) * static_cast<size_t>(rowCapacity_));
  }
  // New columns and rows get the default width or height and no minimum, hiding, group or answer
  // link. Entries beyond the new counts are dropped, so shrinking and then growing resets them.
  columnWidths_.resize(static_cast<size_t>(columns), kDefaultColumnWidth);
  columnMinimums_.resize(static_cast<size_t>(columns), 0.0);
  columnHidden_.resize(static_cast<size_t>(columns), 0);
  columnGroups_.resize(static_cast<size_t>(columns), 0);
  columnAnswers_.resize(static_cast<size_t>(columns), 0);
  rowHeights_.resize(static_cast<size_t>(rows), kDefaultRowHeight);
  rowMinimums_.resize(static_cast<size_t>(rows), 0.0);
  rowHidden_.resize(static_cast<size_t>(rows), 0);
  rowGroups_.resize(static_cast<size_t>(rows), 0);
  columns_ = columns;
  rows_ = rows;
  // Merged ranges that no longer fit are cut back to the grid; empty ones go.
  for (Range& m : merged_) {
    // A range that starts beyond the new edge ends up with first greater than last and is erased
    // below.
    m.lastColumn = std::min(m.lastColumn, columns_);
    m.lastRow = std::min(m.lastRow, rows_);
  }
  std::erase_if(merged_, [](const Range& m) {
    return m.firstColumn > m.lastColumn || m.firstRow > m.lastRow;
  });
  // Set even when only the columns changed, because MergeIndex strides by rows_ and sizes itself
  // by columns_ × rows_.
  mergeIndexStale_ = true;
}

void ReportGrid::SetColumnCount(int count) { Resize(count, rows_); }
void ReportGrid::SetRowCount(int count) { Resize(columns_, count); }

void ReportGrid::InsertRows(int row, int count) {
  // A row of rows_ + 1 appends. A row outside 1..rows_ + 1, or a count of 0 or below, does
  // nothing.
  if (count <= 0 || row < 1 || row > rows_ + 1) return;
  const int oldRows = rows_;
  Resize(columns_, rows_ + count);  // grows the capacity when needed; new cells are empty
  // Shifts rows row..oldRows of each column down by count, inside the column's capacity, which
  // Resize made at least rows_. With oldRows 5, row 3 and count 2, rows 3–5 move to 5–7 and rows
  // 3–4 are emptied.
  for (int c = 1; c <= columns_; ++c) {
    const auto first = cells_.begin() + static_cast<ptrdiff_t>(Index(c, row));
    const auto last = cells_.begin() + static_cast<ptrdiff_t>(Index(c, 1)) + oldRows;
    std::move_backward(first, last, last + count);
    std::fill_n(first, count, Cell{});
  }
  // Resize appended the new rows' height and visibility at the end: they belong at `row`.
  rowHidden_.resize(static_cast<size_t>(oldRows));
  rowGroups_.resize(static_cast<size_t>(oldRows));
  rowHeights_.resize(static_cast<size_t>(oldRows));
  rowMinimums_.resize(static_cast<size_t>(oldRows));
  rowHeights_.insert(rowHeights_.begin() + (row - 1), static_cast<size_t>(count),
                     kDefaultRowHeight);
  rowMinimums_.insert(rowMinimums_.begin() + (row - 1), static_cast<size_t>(count), 0.0);
  rowHidden_.insert(rowHidden_.begin() + (row - 1), static_cast<size_t>(count), 0);
  rowGroups_.insert(rowGroups_.begin() + (row - 1), static_cast<size_t>(count), 0);
  // A merge that starts at or below the inserted rows moves down whole, and one that spans them
  // grows by count. The merge index is already stale from Resize.
  for (Range& m : merged_) {
    if (m.firstRow >= row) {
      m.firstRow += count;
      m.lastRow += count;
    } else if (m.lastRow >= row) {
      m.lastRow += count;
    }
  }
}

// Gives a writable cell or nullptr, so each setter below ignores coordinates outside the grid.
ReportGrid::Cell* ReportGrid::MutableCell(int column, int row) {
  if (!InGrid(column, row)) return nullptr;
  return &cells_[Index(column, row)];
}

QString ReportGrid::CellText(int column, int row) const {
  const Cell* cell = CellAt(column, row);
  return cell ? TextOf(*cell) : QString();
}

const QString& ReportGrid::TextOf(const Cell& cell) const {
  // A static empty string keeps the returned reference valid for cells without text.
  static const QString kEmpty;
  return cell.text == 0 ? kEmpty : texts_[cell.text - 1];
}

void ReportGrid::SetCellAlignment(int column, int row, Qt::Alignment alignment) {
  // Every flag but AlignBaseline (which the painter does not draw) fits in a byte.
  static_assert((Qt::AlignHorizontal_Mask | Qt::AlignTop | Qt::AlignBottom | Qt::AlignVCenter) <=
                0xff);
  // The mask drops AlignBaseline; every other flag comes back unchanged through Cell::Alignment.
  if (Cell* cell = MutableCell(column, row))
    cell->alignmentFlags = static_cast<std::uint8_t>(alignment.toInt() & 0xff);
}
void ReportGrid::SetCellAttribute(int column, int row, CellAttribute attribute) {
  if (Cell* cell = MutableCell(column, row)) cell->attribute = attribute;
}
void ReportGrid::SetCellPointMark(int column, int row, PointMark mark) {
  if (Cell* cell = MutableCell(column, row)) cell->pointMark = static_cast<std::uint8_t>(mark);
}

void ReportGrid::SetCellStacksFractions(int column, int row, bool stacks) {
  if (Cell* cell = MutableCell(column, row)) cell->stacksFractions = stacks;
}
void ReportGrid::SetCellFontStyle(int column, int row, bool bold) {
  if (Cell* cell = MutableCell(column, row)) cell->bold = bold;
}
// A size of 0 or below stores 0, which the cell reads as the grid's default size.
void ReportGrid::SetCellFontSize(int column, int row, double size) {
  if (Cell* cell = MutableCell(column, row))
    cell->fontSize = size > 0 ? static_cast<float>(size) : 0.0f;
}
// Reuses the cell's slot in texts_ when it has one. Clearing empties that slot and drops the
// cell's index, so the slot stays in the store unused and a later text appends a new one.
void ReportGrid::SetCellText(int column, int row, const QString& text) {
  Cell* cell = MutableCell(column, row);
  if (!cell) return;
  if (text.isEmpty()) {
    if (cell->text != 0) texts_[cell->text - 1].clear();
    cell->text = 0;
  } else if (cell->text != 0) {
    texts_[cell->text - 1] = text;
  } else {
    texts_.push_back(text);
    cell->text = static_cast<std::uint32_t>(texts_.size());
  }
}

void ReportGrid::SetRowHeight(int row, double height) {
  if (row < 1 || row > rows_) return;
  const auto i = static_cast<size_t>(row - 1);
  // The height never falls below the row's minimum or 0: with a minimum of 34, asking for 22 gives
  // 34.
  rowHeights_[i] = std::max({height, rowMinimums_[i], 0.0});
}
void ReportGrid::SetColumnWidth(int column, double width) {
  if (column < 1 || column > columns_) return;
  const auto i = static_cast<size_t>(column - 1);
  columnWidths_[i] = std::max({width, columnMinimums_[i], 0.0});
}
void ReportGrid::SetColumnMinimumWidth(int column, double width) {
  if (column < 1 || column > columns_) return;
  columnMinimums_[static_cast<size_t>(column - 1)] = std::max(width, 0.0);
  // Reapplies the current width so that a raised minimum takes effect at once; a lowered minimum
  // leaves the width as it is.
  SetColumnWidth(column, GetColumnWidth(column));
}
void ReportGrid::SetRowMinimumHeight(int row, double height) {
  if (row < 1 || row > rows_) return;
  rowMinimums_[static_cast<size_t>(row - 1)] = std::max(height, 0.0);
  SetRowHeight(row, RowHeight(row));
}
double ReportGrid::GetColumnWidth(int column) const {
  if (column < 1 || column > columns_) return 0;
  return columnWidths_[static_cast<size_t>(column - 1)];
}
double ReportGrid::RowHeight(int row) const {
  if (row < 1 || row > rows_) return 0;
  return rowHeights_[static_cast<size_t>(row - 1)];
}
double ReportGrid::GetFitColumnWidth(int column) const { return FitColumnWidth(*this, column); }
double ReportGrid::GetFitRowHeight(int row) const { return FitRowHeight(*this, row); }

void ReportGrid::MergeCells(int firstColumn, int firstRow, int lastColumn, int lastRow) {
  // The range is clipped to the grid first; one that lies wholly outside the grid, or is reversed,
  // is dropped.
  Range range{std::max(firstColumn, 1), std::max(firstRow, 1), std::min(lastColumn, columns_),
              std::min(lastRow, rows_)};
  if (range.firstColumn > range.lastColumn || range.firstRow > range.lastRow) return;
  // A new merge replaces the merges it overlaps.
  std::erase_if(merged_, [&](const Range& m) {
    return m.firstColumn <= range.lastColumn && range.firstColumn <= m.lastColumn &&
           m.firstRow <= range.lastRow && range.firstRow <= m.lastRow;
  });
  merged_.push_back(range);
  mergeIndexStale_ = true;
}

// Rebuilt only when stale, and strided by rows_ rather than rowCapacity_. MergeCells leaves no
// overlapping merges, so the fills never collide. The anchor is written after the fill so that it
// keeps its positive entry: a range at index 0 over (2,3)–(3,4) puts 1 at (2,3) and -1 at the
// other three cells.
const std::vector<int>& ReportGrid::MergeIndex() const {
  if (!mergeIndexStale_) return mergeIndex_;
  mergeIndex_.assign(static_cast<size_t>(columns_) * static_cast<size_t>(rows_), 0);
  for (size_t i = 0; i < merged_.size(); ++i) {
    const Range& m = merged_[i];
    for (int c = m.firstColumn; c <= m.lastColumn; ++c) {
      const size_t column = static_cast<size_t>(c - 1) * static_cast<size_t>(rows_);
      std::fill(mergeIndex_.begin() + static_cast<ptrdiff_t>(column) + (m.firstRow - 1),
                mergeIndex_.begin() + static_cast<ptrdiff_t>(column) + m.lastRow, -1);
    }
    mergeIndex_[static_cast<size_t>(m.firstColumn - 1) * static_cast<size_t>(rows_) +
                static_cast<size_t>(m.firstRow - 1)] = static_cast<int>(i) + 1;
  }
  mergeIndexStale_ = false;
  return mergeIndex_;
}

const ReportGrid::Range* ReportGrid::MergeAnchoredAt(int column, int row) const {
  // With no merges, this returns before MergeIndex is built.
  if (merged_.empty() || !InGrid(column, row)) return nullptr;
  const int at = MergeIndex()[static_cast<size_t>(column - 1) * static_cast<size_t>(rows_) +
                              static_cast<size_t>(row - 1)];
  return at > 0 ? &merged_[static_cast<size_t>(at - 1)] : nullptr;
}

bool ReportGrid::IsCoveredByMerge(int column, int row) const {
  if (merged_.empty() || !InGrid(column, row)) return false;
  return MergeIndex()[static_cast<size_t>(column - 1) * static_cast<size_t>(rows_) +
                      static_cast<size_t>(row - 1)] < 0;
}

// Keeps the old scale, so a new scale of 0 or below falls back to it.
void ReportGrid::SetPage(const PageSetup& page) {
  const double scale = page_.scale;
  page_ = page;
  if (page_.scale <= 0) page_.scale = scale;
  // Reads the margins from the argument and clamps each one to 0.
  const PageMargins& m = page.margins;
  page_.margins = PageMargins{std::max(m.top, 0.0), std::max(m.left, 0.0), std::max(m.bottom, 0.0),
                              std::max(m.right, 0.0)};
}
void ReportGrid::SetPrintScale(double scale) {
  if (scale > 0) page_.scale = scale;
}
void ReportGrid::SetPrintOrientation(QPageLayout::Orientation orientation) {
  page_.landscape = orientation == QPageLayout::Landscape;
}
void ReportGrid::SetPrintOption(PrintOption option, bool on) {
  // GridLines is the only option; it sets whether the grid lines print.
  if (option == PrintOption::GridLines) page_.printGridLines = on;
}
void ReportGrid::SetPrintMargins(double top, double left, double bottom, double right) {
  // Goes through SetPage, so negative margins clamp to 0 there.
  PageSetup page = page_;
  page.margins = PageMargins{top, left, bottom, right};
  SetPage(page);
}
void ReportGrid::ShowGridLines(bool show) { gridLinesShown_ = show; }
void ReportGrid::SetSheetName(const QString& name) { page_.documentName = name; }

void ReportGrid::DrawCellBorders(int firstColumn, int firstRow, int lastColumn, int lastRow,
                                 BorderStyle style, QColor colour) {
  // Clipped to the grid, so a reversed range paints nothing. Each cell stores the style and
  // colour, so a later call over the same cells replaces both.
  const int c0 = std::max(firstColumn, 1), c1 = std::min(lastColumn, columns_);
  const int r0 = std::max(firstRow, 1), r1 = std::min(lastRow, rows_);
  for (int c = c0; c <= c1; ++c) {
    for (int r = r0; r <= r1; ++r) {
      Cell& cell = cells_[Index(c, r)];
      cell.borderStyle = style;
      cell.borderColour = colour.rgb();
    }
  }
}

void ReportGrid::HideRows(int firstRow, int lastRow) {
  for (int r = std::max(firstRow, 1); r <= std::min(lastRow, rows_); ++r)
    rowHidden_[static_cast<size_t>(r - 1)] = 1;
}
void ReportGrid::ShowRows(int firstRow, int lastRow) {
  for (int r = std::max(firstRow, 1); r <= std::min(lastRow, rows_); ++r)
    rowHidden_[static_cast<size_t>(r - 1)] = 0;
}
void ReportGrid::HideColumns(int firstColumn, int lastColumn) {
  for (int c = std::max(firstColumn, 1); c <= std::min(lastColumn, columns_); ++c)
    columnHidden_[static_cast<size_t>(c - 1)] = 1;
}
void ReportGrid::ShowColumns(int firstColumn, int lastColumn) {
  for (int c = std::max(firstColumn, 1); c <= std::min(lastColumn, columns_); ++c)
    columnHidden_[static_cast<size_t>(c - 1)] = 0;
}
bool ReportGrid::IsColumnHidden(int column) const {
  // A column outside the grid counts as hidden, as does a row in IsRowHidden.
  return column < 1 || column > columns_ || columnHidden_[static_cast<size_t>(column - 1)] != 0;
}
bool ReportGrid::IsRowHidden(int row) const {
  return row < 1 || row > rows_ || rowHidden_[static_cast<size_t>(row - 1)] != 0;
}

// Needs at least two columns after clipping. Columns and rows take their numbers from one counter:
// KeepColumnsTogether(1, 3) followed by KeepRowsTogether(5, 8) gives groups 1 and 2.
void ReportGrid::KeepColumnsTogether(int firstColumn, int lastColumn) {
  const int first = std::max(firstColumn, 1), last = std::min(lastColumn, columns_);
  if (first >= last) return;
  ++groupCount_;
  for (int c = first; c <= last; ++c) columnGroups_[static_cast<size_t>(c - 1)] = groupCount_;
}
void ReportGrid::KeepRowsTogether(int firstRow, int lastRow) {
  const int first = std::max(firstRow, 1), last = std::min(lastRow, rows_);
  if (first >= last) return;
  ++groupCount_;
  for (int r = first; r <= last; ++r) rowGroups_[static_cast<size_t>(r - 1)] = groupCount_;
}
void ReportGrid::SetAnswersOf(int answerColumn, int serialColumn) {
  if (answerColumn < 1 || answerColumn > columns_) return;
  // A negative serial column is stored as 0, meaning none.
  columnAnswers_[static_cast<size_t>(answerColumn - 1)] = std::max(serialColumn, 0);
}
int ReportGrid::AnswersOf(int column) const {
  return column < 1 || column > columns_ ? 0 : columnAnswers_[static_cast<size_t>(column - 1)];
}
int ReportGrid::RowGroup(int row) const {
  return row < 1 || row > rows_ ? 0 : rowGroups_[static_cast<size_t>(row - 1)];
}
int ReportGrid::ColumnGroup(int column) const {
  return column < 1 || column > columns_ ? 0 : columnGroups_[static_cast<size_t>(column - 1)];
}

// Runs the pagination anew on each call.
int ReportGrid::GetPrintPageCount() const { return Paginate(*this).PageCount(); }

// The count is stored as given.
void ReportGrid::SetPrintCopies(int copies) { page_.copies = copies; }

// Landscape swaps the paper's width and height.
QSizeF ReportGrid::PageSize() const { return page_.landscape ? paper_.transposed() : paper_; }

}  // namespace sumwick
