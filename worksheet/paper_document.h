#pragma once

#include <QDateTime>
#include <QLocale>
#include <QSizeF>
#include <vector>

#include "answer_key.h"
#include "outcome.h"
#include "report_grid.h"
#include "sheet_source.h"
#include "worksheet.h"
#include "worksheet_header.h"
#include "worksheet_layout.h"

namespace sumwick {

// Lays out a sheet for printing, adding its grids to `grids` (on `paper`, units, portrait): a
// whole sheet as BuildWorksheet lays it out, one grid. A paper's sections follow one another on
// shared pages, each in its own kind's layout with its questions numbered from 1, under its
// heading: on the table layout under the paper's title and header line (with the paper's
// question count and the pupil's name) on every page, or, when a section is too wide to share
// the page, one grid a section; on practice sheets one grid, the title and info line once at the
// top (LayOutPracticeSheet).
Outcome<void> BuildSheetGrids(std::vector<ReportGrid>& grids, const Worksheet& worksheet,
                              const WorksheetStyle& style, const QDateTime& time,
                              const SheetLabels& labels, QSizeF paper,
                              const QLocale& locale = QLocale());

// The answer pages of sheets (papers by section, each section's answers under the sheet's code,
// the pupil's name and the section's heading): listed for one-line questions and vertical forms,
// worked for the drawn forms, as LayOutAnswerKey and LayOutPracticeAnswerKey lay them out.
std::vector<ReportGrid> LayOutAnswerPages(const std::vector<ClassSheet>& sheets,
                                          const WorksheetStyle& style, QSizeF paper,
                                          const QDateTime& time, const QLocale& locale = QLocale());
// The same pages handed to `page` one at a time; the listed answers are laid out one page at a
// time, so only the page being handed over is held.
Outcome<void> LayOutAnswerPages(const std::vector<ClassSheet>& sheets, const WorksheetStyle& style,
                                QSizeF paper, const QDateTime& time, const QLocale& locale,
                                const PageSink& page);

}  // namespace sumwick
