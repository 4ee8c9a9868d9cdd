#pragma once

#include <QDateTime>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <vector>

#include "report_grid.h"
#include "sheet_source.h"
#include "worksheet_layout.h"

namespace sumwick {

// The sizes of a score sheet on paper: rows a teacher writes a score into by hand.
inline constexpr double kScoreRowHeight = 9.0 * kUnitsPerMm;
inline constexpr double kScorePointSize = 12.0;
inline constexpr double kScoreTitlePointSize = 14.0;

// The heads of a score sheet's columns for a class set whose first sheet is `first`: 序号, 姓名,
// 编号, 得分, 用时, then one column a section of a paper under the section's heading.
QStringList ScoreSheetHeads(const Worksheet& first);

// The score sheet of a class set (登分表): under a title line (the sheet's title, a blank for the
// class, the date), the column heads and one ruled row for each sheet, in the set's order, with
// its number, the pupil's name (blank without a names list) and the sheet's code. As many pages as
// the class needs, each a grid of its own with the title and the heads again, at natural size on
// `paper` (units, portrait) with the style's margins: portrait, or landscape when the columns
// need the width.
std::vector<ReportGrid> LayOutScoreSheet(const std::vector<ClassSheet>& sheets,
                                         const WorksheetStyle& style, QSizeF paper,
                                         const QDateTime& time);

}  // namespace sumwick
