#pragma once

#include <QColor>
#include <QPageLayout>
#include <QSizeF>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "page_setup.h"

class QPageSize;

namespace sumwick {

// Grid units in a millimetre on paper.
inline constexpr double kUnitsPerMm = 96.0 / 25.4;


// The report grid: the model in which a worksheet is laid out, previewed and printed.
//
// UNIT. Every width, height and margin in the grid (column widths, row heights, print margins,
// the page size) is in GRID UNITS: 1 unit = 1/96 inch (about 0.265 mm), the size of one pixel on a
// screen at 100 % zoom. A4 is 793.7 x 1122.5 units; the worksheet's margins of 50 are 13.2 mm.
// Font sizes are in typographic points (1 pt = 4/3 units). Only the page painter converts units
// to device units.
//
// Cells are addressed by column and row, counted from 1. Operations on cells outside the grid do
// nothing; reading operations outside the grid give 0. The grid grows only through SetColumnCount,
// SetRowCount and InsertRows: the layouts grow it to whatever the worksheet needs.
//
// A cell's alignment: no horizontal flag is left (centred for a serial-number cell), no vertical
// flag is centred. The print scale 1.0 is natural size; values of 0 or below are ignored (the
// scale stays as it was).

// The line DrawCellBorders draws around each cell; None erases.
enum class BorderStyle : std::uint8_t { None, Thin, Thick };

// What a cell holds. A serial-number cell's text is centred horizontally unless the cell's own
// alignment names a horizontal alignment. A RuleUnder cell has a rule drawn along its bottom edge
// (the line under the last number of a vertical form), whatever the borders. The drawn marks
// (drawn_marks.h) are painted into the cell beside its text, whatever the font: a filled dot to
// count, a circle to write a relation in, a box to write a number in, and the bracket of a long
// division (its start, with the curved stroke, and its bar over the following digits). The drawn
// marks come last (HasDrawnMark).
enum class CellAttribute : std::uint8_t {
  None,
  SerialNumber,
  RuleUnder,
  Dot,
  Circle,
  AnswerBox,
  BracketStart,
  BracketBar,
  StruckOut,  // a stroke through the cell's digit: a zero struck out of a product
};

// A decimal point drawn at the foot of a cell's right edge, between its digit and the next one,
// as a long division of decimals writes it: a point, a point struck out where it stood before it
// was moved, or a point with the mark of the place it was moved to.
enum class PointMark : std::uint8_t { None, Point, Struck, Moved };

// A choice of how the grid prints. GridLines: the on-screen grid lines print too (off at first).
enum class PrintOption { GridLines };

class ReportGrid {
 public:
  static constexpr double kDefaultFontPointSize = 10.0;
  static constexpr double kDefaultColumnWidth = 64.0;
  static constexpr double kDefaultRowHeight = 22.0;

  // 16 bytes: a grid of 10,000 questions has 400,000 cells, most of them empty.
  struct Cell {
    std::uint32_t text = 0;  // the cell's text in the grid's text store (TextOf); 0: no text
    float fontSize = 0.0f;   // points; 0 means the grid's default font size
    bool bold : 1 = false;
    std::uint8_t pointMark : 2 = 0;  // a PointMark
    // A question's or an answer's text: its fractions print stacked (stacked_fractions.h).
    bool stacksFractions : 1 = false;
    std::uint8_t alignmentFlags = 0;  // Qt::Alignment without AlignBaseline
    CellAttribute attribute = CellAttribute::None;
    BorderStyle borderStyle = BorderStyle::None;
    QRgb borderColour = 0xff000000;  // black
    bool HasText() const { return text != 0; }
    bool HasBorder() const { return borderStyle != BorderStyle::None; }
    Qt::Alignment Alignment() const { return Qt::Alignment::fromInt(alignmentFlags); }
    bool HasRuleUnder() const { return attribute == CellAttribute::RuleUnder; }
    bool HasDrawnMark() const { return attribute >= CellAttribute::Dot || pointMark != 0; }
    PointMark Point() const { return static_cast<PointMark>(pointMark); }
    // Whether painting the cell draws anything: text, a border, a rule or a mark.
    bool Paints() const { return HasText() || HasBorder() || HasRuleUnder() || HasDrawnMark(); }
  };
  struct Range {
    int firstColumn = 0, firstRow = 0, lastColumn = 0, lastRow = 0;
    bool Contains(int column, int row) const {
      return column >= firstColumn && column <= lastColumn && row >= firstRow && row <= lastRow;
    }
    friend bool operator==(const Range&, const Range&) = default;
  };
  using Margins = PageMargins;

  // A new grid on paper of the given size in units (portrait): 0 columns and 0 rows, the default
  // PageSetup (portrait, margins 0, scale 1.0, one copy), on-screen grid lines shown.
  explicit ReportGrid(QSizeF pageSizeUnits);

  // --- the grid operations ---
  void SetColumnCount(int count);
  int GetColumnCount() const { return columns_; }
  void SetRowCount(int count);
  int GetRowCount() const { return rows_; }
  void InsertRows(int row, int count);
  void SetCellAlignment(int column, int row, Qt::Alignment alignment);
  void SetCellAttribute(int column, int row, CellAttribute attribute);
  void SetCellPointMark(int column, int row, PointMark mark);
  void SetCellStacksFractions(int column, int row, bool stacks);
  void SetCellFontStyle(int column, int row, bool bold);
  void SetCellFontSize(int column, int row, double size);
  void SetRowHeight(int row, double height);
  void SetColumnWidth(int column, double width);
  double GetColumnWidth(int column) const;
  // The least width (height) a column (row) takes from now on, whatever width a refit or a
  // restyle sets: the room on paper a drawn form promises. Inserted rows shift them.
  void SetColumnMinimumWidth(int column, double width);
  void SetRowMinimumHeight(int row, double height);
  double GetFitColumnWidth(int column) const;
  double GetFitRowHeight(int row) const;
  void MergeCells(int firstColumn, int firstRow, int lastColumn, int lastRow);
  void SetPrintScale(double scale);
  void SetPrintOrientation(QPageLayout::Orientation orientation);
  void SetPrintOption(PrintOption option, bool on);
  void SetPrintMargins(double top, double left, double bottom, double right);
  void ShowGridLines(bool show);
  void SetSheetName(const QString& name);
  void DrawCellBorders(int firstColumn, int firstRow, int lastColumn, int lastRow,
                       BorderStyle style, QColor colour = Qt::black);
  void SetCellText(int column, int row, const QString& text);
  void HideRows(int firstRow, int lastRow);
  void ShowRows(int firstRow, int lastRow);
  void HideColumns(int firstColumn, int lastColumn);
  void ShowColumns(int firstColumn, int lastColumn);
  // Columns that print on one page: the pagination never puts a page break between them (the
  // serial number, prompt and answer space of one question). A later group takes over the
  // columns it shares with an earlier one.
  void KeepColumnsTogether(int firstColumn, int lastColumn);
  // Rows that print on one page (the rows of one vertical-form block); inserted rows shift them.
  void KeepRowsTogether(int firstRow, int lastRow);
  // Column `answerColumn` holds the answers of the questions whose serial numbers stand in
  // `serialColumn`, so that a page of answers alone can say whose answers they are.
  void SetAnswersOf(int answerColumn, int serialColumn);
  // The number of pages that print at the current print settings: the pagination of the printed
  // range (grid_geometry.h), the same one the printer, the preview and the PDF use.
  int GetPrintPageCount() const;
  void SetPrintCopies(int copies);
  // The smallest scale the fit search may take for this sheet (PageSetup::smallestScale).
  void SetSmallestPrintScale(double scale) { page_.smallestScale = std::max(scale, 0.0); }
  // Printing: the platform's printing service; PrintPreview: the view library.
  // The print setters above change one field of the page setup each.

  // --- the page setup ---
  const PageSetup& Page() const { return page_; }
  // Takes `page` whole, with the setters' rules: a scale of 0 or below keeps the scale as it was,
  // a negative margin is 0.
  void SetPage(const PageSetup& page);

  // --- reading the model ---
  // nullptr outside the grid. Inline: the layouts and the painter scan every cell.
  const Cell* CellAt(int column, int row) const {
    return InGrid(column, row) ? &cells_[Index(column, row)] : nullptr;
  }
  QString CellText(int column, int row) const;
  const QString& TextOf(const Cell& cell) const;
  double RowHeight(int row) const;
  bool IsColumnHidden(int column) const;
  bool IsRowHidden(int row) const;
  // The group KeepColumnsTogether put a column in; 0: none (or outside the grid).
  int ColumnGroup(int column) const;
  // The group KeepRowsTogether put a row in; 0: none (or outside the grid).
  int RowGroup(int row) const;
  // The serial column whose questions a column answers (SetAnswersOf); 0: none.
  int AnswersOf(int column) const;
  const std::vector<Range>& MergedRanges() const { return merged_; }
  // The merged range whose top-left cell is (column, row), or nullptr.
  const Range* MergeAnchoredAt(int column, int row) const;
  // True when (column, row) lies inside a merged range but is not its top-left cell.
  bool IsCoveredByMerge(int column, int row) const;
  bool GridLinesShown() const { return gridLinesShown_; }
  bool PrintOptionOn(PrintOption option) const {
    return option == PrintOption::GridLines && page_.printGridLines;
  }
  // A line in small print at the foot of every printed page (the sheet code of a class set);
  // empty: none.
  void SetPageFooter(const QString& text) { page_.footer = text; }
  // The paper size in units, portrait (width <= height), before orientation.
  QSizeF PaperSize() const { return paper_; }
  // The page in units as it prints: the paper turned by the orientation.
  QSizeF PageSize() const;
  double DefaultFontSize() const { return kDefaultFontPointSize; }

 private:
  bool InGrid(int column, int row) const {
    return column >= 1 && column <= columns_ && row >= 1 && row <= rows_;
  }
  Cell* MutableCell(int column, int row);
  size_t Index(int column, int row) const {
    return static_cast<size_t>(column - 1) * static_cast<size_t>(rowCapacity_) +
           static_cast<size_t>(row - 1);
  }
  void Resize(int columns, int rows);

  int columns_ = 0;
  int rows_ = 0;
  // Column after column, each column `rowCapacity_` cells long (rows_ of them in use), so that
  // adding columns or inserting a few rows moves no more than it must.
  std::vector<Cell> cells_;
  int rowCapacity_ = 0;
  std::vector<QString> texts_;  // cell texts; Cell::text is an index + 1
  std::vector<double> columnWidths_;
  std::vector<double> columnMinimums_;
  std::vector<double> rowHeights_;
  std::vector<double> rowMinimums_;
  std::vector<char> columnHidden_;
  std::vector<int> columnGroups_;
  std::vector<int> columnAnswers_;
  int groupCount_ = 0;
  std::vector<char> rowHidden_;
  std::vector<int> rowGroups_;
  std::vector<Range> merged_;
  // Where the merges lie, cell by cell (column after column, rows_ to a column): 0, or 1 + the
  // index in merged_ of the range anchored there, or -1 where a range covers the cell. Painting
  // asks about every cell, and a practice sheet has hundreds of merges: built when first asked
  // after the merges or the grid's size changed.
  const std::vector<int>& MergeIndex() const;
  mutable std::vector<int> mergeIndex_;
  mutable bool mergeIndexStale_ = true;
  bool gridLinesShown_ = true;
  PageSetup page_;
  QSizeF paper_;
};

// A paper size in units, portrait (width <= height).
QSizeF PaperSizeUnits(const QPageSize& size);
// A4 in units, portrait.
QSizeF A4PaperSizeUnits();

}  // namespace sumwick
