#pragma once

#include <QColor>
#include <QRect>

#include "question_catalogue.h"

class QPainter;

namespace sumwick {

// Whether the samples of a type's row are drawn by DrawKindSamples rather than written as text:
// the kinds printed as drawings (dots, comparison circles, long division, vertical
// multiplication, step by step).
bool HasDrawnSamples(const QuestionTypeRule& type);

// Draws the row's samples ("、" between them) side by side in `area` as their kind prints them:
// the dots to count in rows of at most five and a box for their number; a circle between the two
// sides of a comparison; the divisor left of a long division's bracket with the dividend under its
// bar; the factors of a multiplication over a rule; a step-by-step question above a line that starts with "=". Lines and dots in `ink`.
void DrawKindSamples(QPainter& painter, const QuestionTypeRule& type, const QRect& area,
                     const QColor& ink);

}  // namespace sumwick
