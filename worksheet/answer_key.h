#pragma once

#include <QDateTime>
#include <QLocale>
#include <functional>
#include <vector>

#include "outcome.h"
#include "report_grid.h"
#include "sheet_source.h"
#include "worksheet_layout.h"

namespace sumwick {

// The answer pages of a class set: for each sheet a block with its code and pupil's name in bold,
// then its answers ("7) 15") in 10 points, down the columns in the sheet's own columns when they
// fit across the page (else in as few lines as fit), as the questions run on the sheet; blocks
// follow each other down the page, so many sheets' keys share one page.
// A block that does not fit the rest of a page moves to the next; one longer than a page goes on
// over the next pages under its title marked "（续）".
//
// Sheets of drawn forms have their blocks worked instead (LayOutWorkedAnswerKey).
//
// Each page is a grid of its own, on `paper` (units, portrait) with the style's orientation and
// margins at scale 1, so each prints as one page through the same painter as the sheets.
std::vector<ReportGrid> LayOutAnswerKey(const std::vector<ClassSheet>& sheets,
                                        const WorksheetStyle& style, QSizeF paper,
                                        const QDateTime& time, const QLocale& locale = QLocale());

// Takes laid-out pages one at a time; a failure stops the layout.
using PageSink = std::function<Outcome<void>(ReportGrid&)>;

// The same pages handed to `page` one at a time, each let go before the next is laid out.
Outcome<void> LayOutAnswerKey(const std::vector<ClassSheet>& sheets, const WorksheetStyle& style,
                              QSizeF paper, const QDateTime& time, const QLocale& locale,
                              const PageSink& page);

// The title of a sheet's block on the answer pages.
QString AnswerKeyTitle(const ClassSheet& sheet);
// One answer as the answer pages write it.
QString AnswerKeyEntry(int k, const QString& answer);

}  // namespace sumwick
