#pragma once

#include <vector>

#include "report_grid.h"

namespace sumwick {

// Parts of a page laid out on columns of their own, put into one grid: the grid's columns are cut
// at every part's column edges, and a part's cell that covers several of them is merged across.

// Column edges closer than this are one edge: widths summed in another order differ a little.
inline constexpr double kSameColumnEdge = 0.5;

// Every list's edges (each ascending, from 0) in one ascending list, edges within
// kSameColumnEdge of each other taken as one; at least two edges.
std::vector<double> SharedColumnEdges(const std::vector<std::vector<double>>& edgeLists);

// The shared column (from 1) that starts at edge x.
int SharedColumnAt(const std::vector<double>& edges, double x);

// Copies the cell's look and text into (column, row) of `to`, its font size times `scale`.
void CopyCellOnto(const ReportGrid& from, const ReportGrid::Cell& cell, double scale,
                  ReportGrid& to, int column, int row);

}  // namespace sumwick
