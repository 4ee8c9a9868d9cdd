#pragma once

#include <QLineF>
#include <QPainterPath>
#include <QRectF>
#include <vector>

#include "block_geometry.h"
#include "report_grid.h"

class QPainter;

namespace sumwick {

// The marks the painter draws for a cell's attribute (report_grid.h) rather than leaving them to a
// font that may lack the character: they print alike on screen, preview, printer, PDF and image.
// Sizes are in grid units, like the cell's rectangle.

// A dot to count: a filled circle in the middle of its cell.
inline constexpr double kDotDiameter = 5.5 * kUnitsPerMm;
// The circle a comparison's relation is written in.
inline constexpr double kCircleDiameter = 9.5 * kUnitsPerMm;
// The pen of the circle, the box and the division bracket: as strong as a vertical form's rule.
inline constexpr double kMarkPenWidth = 1.5;

// Where a Dot, Circle or AnswerBox mark lies in its cell: centred, no larger than the cell.
QRectF DotRect(const QRectF& cell);
QRectF CircleRect(const QRectF& cell);
QRectF AnswerBoxRect(const QRectF& cell);
// The division bracket's strokes in a cell: the bar along its top edge and, for its start, the
// curved stroke down its left edge.
QPainterPath BracketPath(const QRectF& cell, bool start);

// A decimal point's dot at the foot of the cell's right edge, on the digits' baseline.
inline constexpr double kPointDiameter = 1.3 * kUnitsPerMm;
QRectF PointRect(const QRectF& cell);

// The stroke through a struck-out digit, from below its left to above its right, as a child
// strikes it.
QLineF StruckOutLine(const QRectF& cell);

// Draws the marks of the placed cells.
void PaintDrawnMarks(QPainter& painter, const std::vector<PlacedCell>& cells);

}  // namespace sumwick
