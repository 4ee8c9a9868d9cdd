#pragma once

#include <QFont>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringView>
#include <vector>

class QPainter;

namespace sumwick {

// Fractions as a child sees them in the textbook: the numerator over the denominator with a bar
// between them, centred on the line's maths axis (where "−" and "=" sit), all at the text's own
// size (the line grows rather than the digits shrink), a mixed number's whole part beside it.
//
// In a question's or an answer's text a fraction is a run "digits/digits", the whole part of a
// mixed number "digits space" before it ("2 3/4"). Either number may be a blank "(    )" (spaces or
// ideographic spaces inside), drawn as a box to write in, or a filled blank "( 3 )" of an answer
// key, drawn as its digits in the box. A run joined to a digit, a point or another "/" is not a
// fraction ("2026/12/13" stays as it is).

// A piece of such a text: plain text, or a fraction with its whole part (empty for none).
struct MathsPiece {
  bool fraction = false;
  QString text;  // the plain text
  QString whole, numerator, denominator;
  bool numeratorBlank = false, denominatorBlank = false;  // written in a box
};
std::vector<MathsPiece> MathsPieces(QStringView text);
bool HoldsFraction(QStringView text);

// Width and height of a one-line text with its fractions stacked, in grid units; the size of
// TextSizeUnits for a text without fractions.
QSizeF MathsTextSize(const QFont& font, const QString& text);

// Draws `text` in `rect` (grid units) as the painter draws text with these alignment `flags`, its
// fractions stacked. `font` is the font as measured; `pointScale` turns its points into the
// painter's points.
void DrawMathsText(QPainter& painter, const QFont& font, double pointScale, const QRectF& rect,
                   int flags, const QString& text);

}  // namespace sumwick
