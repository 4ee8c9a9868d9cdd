#pragma once

#include <QChar>
#include <QList>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include "question_list.h"
#include "report_grid.h"
#include "worksheet_layout.h"

namespace sumwick {

// A question written vertically: its numbers, top to bottom, and the operator in front of each
// number but the first. A row shows its operator only where it is needed: when every operator of
// the question is the same, on the last number alone (25, 36, +18 for 25+36+18), otherwise on
// every number after the first.
struct VerticalForm {
  QStringList numbers;
  QList<QChar> operators;  // operators[k] goes before numbers[k + 1]
  // k >= 1; empty when the row shows none. Minus shows as "−" (U+2212).
  QString OperatorShownBefore(int k) const;
};
// The form of a question of numbers joined by "+" and "-" (25+36+18, 12.5-3.78).
VerticalForm VerticalFormOf(const QuestionParts& parts);

// Decimals line up on their points: the point has a column of its own, and a number with fewer
// places than the sheet's most leaves the columns after its last place empty. The padding zeros
// a child may add (12.5 as 12.50 under 3.78) are not printed: aligning the points is the child's
// work on the question, and the answer key prints the answer as the one-line key does.
// The most places after the point of the list's numbers and answers; 0 when all are whole.
int PlacesAfterPoint(const QuestionList& list);
// `number` written to the columns of a sheet with `places` places: a space for each empty
// column (and for the point of a whole number); unchanged when `places` is 0.
QString PointAligned(const QString& number, int places);

// How many blocks one column of a vertical worksheet holds. Blocks are several lines high, so a
// column of `perColumn` of them can make the page far taller than wide and shrink the fitted
// sheet below legibility: the column holds fewer (never more) when more, shorter columns reach a
// larger fitted scale. `block` is the size of one block with its share of a column's width, `area`
// the page's printable area below the header, both in units. Among the column lengths that
// reach the best scale in the fit search's steps of 0.1, the longest wins.
int VerticalBlocksPerColumn(int count, int perColumn, QSizeF block, QSizeF area);

// LayOutVerticalWorksheet(a): each question a block of rows in one group of columns: its serial
// number, the operators, one column for each place of the sheet's widest number or answer (the
// ones in the last), and an empty column between groups; so every digit stands under the digits
// of its place. A block's rows are its numbers, a gap for carry marks closed by the rule, and the
// answer row, left empty for the pupil; the answer block behind the separator holds each answer on
// that row. Blocks run down groups of at most a questions (VerticalBlocksPerColumn, for the page
// of the grid and the style, and at most 30 to an A4 page), as the questions of the
// other worksheets do; the fit search keeps the digits at kVerticalDigitPoints on paper, a longer
// sheet taking more pages. At the smallest scale the sheet prints at (the fit search's floor, else
// the chosen scale) a digit column is at least kVerticalDigitColumnMm wide, the gap
// kVerticalCarryGapMm and the answer row kVerticalAnswerRowMm high. The geometry lists the operator
// and digit columns as question columns and every row of the blocks as question rows, so that
// every style option acts on them. The grid grows to what the worksheet needs. With `acrossRows`
// (a paper's section) the questions run along the rows of blocks instead, so that they read in
// order page by page.
inline constexpr double kVerticalDigitPoints = 14;
inline constexpr double kVerticalDigitColumnMm = 7;
inline constexpr double kVerticalCarryGapMm = 4;
inline constexpr double kVerticalAnswerRowMm = 10;

void LayOutVerticalWorksheet(ReportGrid& grid, WorksheetGeometry& geometry,
                             const QuestionList& list, int perColumn, const WorksheetStyle& style,
                             bool acrossRows = false);

}  // namespace sumwick
