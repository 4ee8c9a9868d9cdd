#pragma once

#include <QSizeF>

#include "drawn_form.h"
#include "report_grid.h"
#include "worksheet.h"
#include "worksheet_layout.h"

namespace sumwick {

// Whether the kind's questions are drawn forms (dots, comparison circles, long division, step by
// step), laid out by LayOutFormWorksheet.
bool IsDrawnFormKind(WorksheetKind kind);

// How many blocks of `blockHeight` units one column of a page holds below the header, at the
// drawn forms' smallest scale, for the style's orientation and margins on `paper` (portrait, in
// units); at least 1.
int FormBlocksPerPage(QSizeF paper, const WorksheetStyle& style, double blockHeight);

// LayOutFormWorksheet: each question a block of its kind's drawn form, in a group of columns: its
// serial number on the block's first row, the form's columns and an empty column between groups.
// Blocks run down groups of at most `perColumn`, fewer when a page holds fewer
// (FormBlocksPerPage), with a gap row under each (a paper's section, which has a heading, runs
// along the rows of blocks instead, so that it reads in order page by page); the rows of a block and the columns of a group
// print on one page, so a longer sheet takes more pages and never smaller digits: the fit search
// stops at kFormSmallestScale. The answer block behind the separator holds each answer on its
// block's first row. The form's cells keep their own font, alignment and sizes through every style
// option; the style's serials, answers, orientation and margins act as on other sheets, and no
// grid lines are drawn inside the forms. `worked`: every block filled in, for the answer key.
void LayOutFormWorksheet(ReportGrid& grid, WorksheetGeometry& geometry, const Worksheet& worksheet,
                         const WorksheetStyle& style, bool worked = false);

}  // namespace sumwick
