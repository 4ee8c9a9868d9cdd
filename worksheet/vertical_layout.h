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
// The form of a question of whole numbers joined by "+" and "-" (25+36+18).
VerticalForm VerticalFormOf(const QuestionParts& parts);

// How many blocks one column of a vertical worksheet holds. Blocks are several lines high, so a
// column of `perColumn` of them can make the page far taller than wide and shrink the fitted
// sheet below legibility: the column holds fewer (never more) when more, shorter columns reach a
// larger fitted scale. `block` is the size of one block with its share of a column's width, `area`
// the page's printable area below the header, both in units. Among the column lengths that
// reach the best scale in the fit search's steps of 0.1, the longest wins.
int VerticalBlocksPerColumn(int count, int perColumn, QSizeF block, QSizeF area);

// LayOutVerticalWorksheet(a): each question a block of rows in one group of four columns: its
// serial number, the operators, the numbers right-aligned with the rule under the last one, and
// an empty column between groups. The answer row below the rule is left empty for the pupil; the
// answer block behind the separator holds each answer on that row. Every number is padded with
// figure spaces to the width of the sheet's widest number or answer, so the digits line up in
// columns whatever alignment the style gives. Blocks run down groups of at most a questions
// (VerticalBlocksPerColumn, for the page of the grid and the style), as the questions of the other
// worksheets do; the fit search keeps the digits at kVerticalDigitPoints on paper, a longer sheet
// taking more pages; the geometry lists both the operator and the number
// columns as question columns and every row of the blocks as question rows, so that every style
// option acts on them. The grid grows to what the worksheet needs.
// A vertical form's digits print at least this large (points on paper), and its answer row is at
// least kVerticalAnswerRowMm high: a few millimetres above the answer for carry marks, then room
// for the digits.
inline constexpr double kVerticalDigitPoints = 14;
inline constexpr double kVerticalAnswerRowMm = 14;

void LayOutVerticalWorksheet(ReportGrid& grid, WorksheetGeometry& geometry,
                             const QuestionList& list, int perColumn, const WorksheetStyle& style);

}  // namespace sumwick
