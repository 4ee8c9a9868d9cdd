/*
 * Builds one grid that stacks several sections' grids so they print on shared pages. PartOf picks
 * each section's printed columns, its rows below its header and its scaled column edges.
 * StackSections merges all parts' edges into shared columns, writes the header row and one heading
 * row per section, and passes each part to CopyPart with the row it starts at. CopyPart maps
 * source rows onto consecutive stacked rows, places cells and merges onto the shared columns, and
 * carries row groups over. It answers where the part's first group ends, so the heading can be
 * kept with it.
 */
#include "stacked_sections.h"

#include <algorithm>

#include "grid_geometry.h"
#include "shared_columns.h"
#include "worksheet_layout.h"

namespace sumwick {

namespace {

// What of a section prints below its header, and where its column edges lie.
struct Part {
  const ReportGrid* grid;
  double scale;
  // Source grid numbers in print order; the binary searches in CopyPart need both sorted
  // ascending.
  std::vector<int> columns, rows;
  std::vector<double> edges;  // from 0, one more than columns
};

Part PartOf(const ReportGrid& grid, double scale) {
  // Edges start at 0.0 so each column's scaled width adds onto the edge before it: widths 20 and
  // 30 at scale 0.5 give 0, 10, 25.
  Part part{&grid, scale, {}, {}, {0.0}};
  const PrintRange range = ComputePrintRange(grid);
  part.columns = range.columns;
  for (int row : range.rows)
    if (row > grid.Page().repeatedRows) part.rows.push_back(row);
  for (int column : part.columns) part.edges.push_back(part.edges.back() + grid.GetColumnWidth(column) * scale);
  return part;
}

// Copies the part's rows into `to` from row `top` on, each part column over the shared columns
// between its edges. Answers the last row of its first group of rows kept together.
int CopyPart(const Part& part, const std::vector<double>& edges, ReportGrid& to, int top) {
  const ReportGrid& from = *part.grid;
  std::vector<int> firstOf(part.columns.size()), lastOf(part.columns.size());
  for (size_t i = 0; i < part.columns.size(); ++i) {
    // A part column covers the shared columns from the one at its left edge up to the one before
    // the column at its right edge; the max keeps at least one when both edges land on the same
    // column.
    firstOf[i] = SharedColumnAt(edges, part.edges[i]);
    lastOf[i] = std::max(SharedColumnAt(edges, part.edges[i + 1]) - 1, firstOf[i]);
  }
  // Maps a source row to its stacked row, with 0 for a row that does not print; 0 cannot clash,
  // since stacked rows start at top, below the header row.
  std::vector<int> rowAt(static_cast<size_t>(from.GetRowCount()) + 2, 0);
  for (size_t k = 0; k < part.rows.size(); ++k) {
    rowAt[static_cast<size_t>(part.rows[k])] = top + static_cast<int>(k);
    to.SetRowHeight(top + static_cast<int>(k), from.RowHeight(part.rows[k]) * part.scale);
  }
  const auto columnIndex = [&](int column, bool last) -> int {
    // The first printed column at or after `column` (the last at or before it, for `last`).
    if (last) {
      auto it = std::ranges::upper_bound(part.columns, column);
      return static_cast<int>(it - part.columns.begin()) - 1;
    }
    auto it = std::ranges::lower_bound(part.columns, column);
    return it == part.columns.end() ? -1 : static_cast<int>(it - part.columns.begin());
  };
  // The stacked row of the first printed row at or after `row` (the last at or before it, for
  // `last`), or 0 when there is none, so a merge shrinks to its rows that print.
  const auto printedRow = [&](int row, bool last) -> int {
    if (last) {
      auto it = std::ranges::upper_bound(part.rows, row);
      return it == part.rows.begin() ? 0 : rowAt[static_cast<size_t>(*(it - 1))];
    }
    auto it = std::ranges::lower_bound(part.rows, row);
    return it == part.rows.end() ? 0 : rowAt[static_cast<size_t>(*it)];
  };
  for (const ReportGrid::Range& m : from.MergedRanges()) {
    // Merges that begin in the header rows are left out with the header.
    if (m.firstRow <= from.Page().repeatedRows) continue;
    const int c0 = columnIndex(m.firstColumn, false), c1 = columnIndex(m.lastColumn, true);
    const int r0 = printedRow(m.firstRow, false), r1 = printedRow(m.lastRow, true);
    // A merge with no printed column or row inside it is dropped; otherwise its anchor cell goes
    // to the top left of what remains.
    if (c0 < 0 || c1 < c0 || r0 == 0 || r1 < r0) continue;
    if (const ReportGrid::Cell* cell = from.CellAt(m.firstColumn, m.firstRow))
      CopyCellOnto(from, *cell, part.scale, to, firstOf[static_cast<size_t>(c0)], r0);
    to.MergeCells(firstOf[static_cast<size_t>(c0)], r0, lastOf[static_cast<size_t>(c1)], r1);
  }
  for (size_t i = 0; i < part.columns.size(); ++i) {
    const int column = part.columns[i];
    for (int row : part.rows) {
      const ReportGrid::Cell* cell = from.CellAt(column, row);
      // Cells that anchor or lie under a merge were placed by the loop above; copying them again
      // would overwrite the merged cell.
      if (!cell || !cell->Paints() || from.MergeAnchoredAt(column, row) ||
          from.IsCoveredByMerge(column, row))
        continue;
      const int at = rowAt[static_cast<size_t>(row)];
      CopyCellOnto(from, *cell, part.scale, to, firstOf[i], at);
      if (lastOf[i] > firstOf[i]) to.MergeCells(firstOf[i], at, lastOf[i], at);
    }
  }
  // The groups of rows kept together, in the part's order.
  int firstGroupEnd = top;
  for (size_t k = 0; k < part.rows.size();) {
    const int group = from.RowGroup(part.rows[k]);
    size_t end = k + 1;
    while (group != 0 && end < part.rows.size() && from.RowGroup(part.rows[end]) == group) ++end;
    if (end - k > 1) to.KeepRowsTogether(top + static_cast<int>(k), top + static_cast<int>(end) - 1);
    // The end of the first run, a single row when it is ungrouped, is what the caller keeps the
    // heading with.
    if (k == 0) firstGroupEnd = top + static_cast<int>(end) - 1;
    k = end;
  }
  return firstGroupEnd;
}

}  // namespace

ReportGrid StackSections(const std::vector<StackedSection>& sections, const QString& header) {
  if (sections.empty()) return ReportGrid(A4PaperSizeUnits());
  const ReportGrid& first = *sections.front().grid;
  std::vector<Part> parts;
  parts.reserve(sections.size());
  // One row for the header, then a heading row and the printed rows for each section; a section
  // that prints no rows still gets its heading.
  int rows = 1;
  for (const StackedSection& section : sections) {
    parts.push_back(PartOf(*section.grid, section.scale));
    rows += 1 + static_cast<int>(parts.back().rows.size());
  }
  std::vector<std::vector<double>> edgeLists;
  for (const Part& part : parts) edgeLists.push_back(part.edges);
  const std::vector<double> edges = SharedColumnEdges(edgeLists);
  const int columns = static_cast<int>(edges.size()) - 1;

  ReportGrid stacked(first.PaperSize());
  stacked.SetColumnCount(columns);
  stacked.SetRowCount(rows);
  for (int c = 1; c <= columns; ++c)
    stacked.SetColumnWidth(c, edges[static_cast<size_t>(c)] - edges[static_cast<size_t>(c) - 1]);

  // The header's font follows the first section's top-left cell only when that section has header
  // rows, else the grid's default size; either way it is times the first section's scale.
  const ReportGrid::Cell* headCell =
      first.Page().repeatedRows > 0 ? first.CellAt(1, 1) : nullptr;
  const double headPoints =
      (headCell && headCell->fontSize > 0 ? headCell->fontSize : first.DefaultFontSize()) *
      sections.front().scale;
  const auto writeLine = [&](int row, const QString& text, bool bold, double least) {
    stacked.MergeCells(1, row, columns, row);
    stacked.SetCellText(1, row, text);
    stacked.SetCellFontSize(1, row, headPoints);
    stacked.SetCellFontStyle(1, row, bold);
    stacked.SetCellAlignment(1, row, kAlignHeader);
    // The row is at least `least` high and grows taller to fit its text.
    stacked.SetRowHeight(row, std::max(least, stacked.GetFitRowHeight(row)));
  };
  // The header row keeps at least the height of the first section's first row, scaled.
  writeLine(1, header, headCell && headCell->bold,
            headCell ? first.RowHeight(1) * sections.front().scale : 0.0);

  int top = 2;
  for (size_t i = 0; i < parts.size(); ++i) {
    writeLine(top, sections[i].heading, true, ReportGrid::kDefaultRowHeight);
    if (!parts[i].rows.empty()) {
      const int firstGroupEnd = CopyPart(parts[i], edges, stacked, top + 1);
      stacked.KeepRowsTogether(top, firstGroupEnd);  // never a heading alone at a page's foot
    }
    top += 1 + static_cast<int>(parts[i].rows.size());
  }

  PageSetup page = first.Page();
  page.repeatedRows = 1;
  // Each section's widths, heights and fonts were already multiplied by its scale, so the stacked
  // page prints at 1.
  page.scale = 1.0;
  page.smallestScale = 0;
  page.legiblePoints = 0;
  stacked.SetPage(page);
  stacked.ShowGridLines(first.GridLinesShown());
  return stacked;
}

}  // namespace sumwick
