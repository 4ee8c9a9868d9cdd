#pragma once

#include <QString>
#include <vector>

#include "report_grid.h"

namespace sumwick {

// One section of a paper as it goes onto shared pages: its own grid, laid out alone with its
// header rows (Page().repeatedRows) first, and the heading printed above its questions.
struct StackedSection {
  const ReportGrid* grid = nullptr;
  QString heading;
  double scale = 1.0;  // its sizes on the shared pages: its widths, heights and fonts times this
};

// The sections one after the other in one grid, so that a section follows the one before it on
// the same page when there is room. Row 1 is `header` (merged across the page, the first
// section's header cell's font, printed at the top of every page); then each section's heading
// in a row of its own and the rows it prints below its header, each at its own height. Columns
// are cut wherever one of the sections has a column edge, and a cell that covers several of
// those columns is merged across them, so every section keeps its own column widths. A heading
// stays on the page of its section's first row (or first group of rows kept together); every
// group a section keeps together stays together. The page setup is the first section's,
// printed at scale 1 (each section's sizes already scaled).
ReportGrid StackSections(const std::vector<StackedSection>& sections, const QString& header);

}  // namespace sumwick
