/*
 * Draws small pictures of sample questions for catalogue rows whose kind prints as a drawing.
 * DrawKindSamples splits the row's sample text on "、", gives each sample an equal-width slot
 * across the area, and picks one drawing function by the type's layout. Each drawing runs between
 * save and restore, so the pen, brush and font one sample sets do not carry over to the next. Each
 * function centres its figure in the slot and sizes its font or shapes from the slot's height or
 * width. Kinds written as text draw nothing.
 */
#include "kind_samples.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>
#include <algorithm>

#include "form_sheet_layout.h"
#include "picture_font.h"

namespace sumwick {
namespace {

// With seven dots, the dots fill one row of five and a second row of two.
constexpr int kDotsPerRow = 5;

// The largest bold picture font, from `largest` pixels down, in which `text` is at most `width`
// wide.
QFont FittingFont(const QString& text, int width, int largest) {
  // Shrinks one pixel at a time, but never below 10 pixels, even if the text is still too wide at
  // 10.
  int pixels = largest;
  while (pixels > 10 && QFontMetrics(PictureFont(pixels, true)).horizontalAdvance(text) > width)
    pixels -= 1;
  return PictureFont(pixels, true);
}

// n dots in rows of at most five, then an empty box for the number, centred in the slot.
void DrawDots(QPainter& p, const QString& sample, const QRect& slot, const QColor& ink) {
  // Counts the dot characters in the sample; with none, a single dot is still drawn.
  const int n = std::max(1, static_cast<int>(sample.count(QChar(0x25CF))));
  const int rows = (n + kDotsPerRow - 1) / kDotsPerRow;
  const int columns = std::min(n, kDotsPerRow);
  const int gap = 3;
  // The dot size is limited by the row count and kept between 5 and 14. For example, a 60-pixel
  // slot with 2 rows gives (52/2)-3 = 23, capped to 14; a 30-pixel slot with 3 rows gives 22/3-3 =
  // 4, raised to 5.
  const int dot = std::clamp(std::min((slot.height() - 8) / rows - gap, 14), 5, 14);
  const int box = std::min(slot.height() - 8, 26);
  // The width covers the dots, a 10-pixel gap and the box. For 7 dots of size 14 with a box of 26:
  // 5*17-3+10+26 = 118.
  const int width = columns * (dot + gap) - gap + 10 + box;
  const int left = slot.center().x() - width / 2;
  const int top = slot.center().y() - (rows * (dot + gap) - gap) / 2;
  p.setPen(Qt::NoPen);
  p.setBrush(ink);
  for (int k = 0; k < n; ++k) {
    p.drawEllipse(QRect(left + (k % kDotsPerRow) * (dot + gap), top + (k / kDotsPerRow) * (dot + gap),
                        dot, dot));
  }
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(ink, 2));
  // The box sits at the right end of that width, centred vertically in the slot.
  p.drawRect(QRect(left + width - box, slot.center().y() - box / 2, box, box));
}

// The two sides with a drawn circle between them.
void DrawComparison(QPainter& p, const QString& sample, const QRect& slot, const QColor& ink) {
  // Any missing side becomes an empty string through value().
  const QStringList sides = sample.split(QChar(0x25CB));
  const QString left = sides.value(0);
  const QString right = sides.value(1);
  // The "MM" stands in for the circle and its gaps when fitting both sides to the slot width.
  p.setFont(FittingFont(left + QStringLiteral("MM") + right, slot.width() - 8, 30));
  const QFontMetrics metrics(p.font());
  // The circle is as wide as the font's ascent, but no taller than the slot minus 8.
  const int circle = std::min(metrics.ascent(), slot.height() - 8);
  const int gap = 5;
  const int leftWidth = metrics.horizontalAdvance(left);
  const int width = leftWidth + gap + circle + gap + metrics.horizontalAdvance(right);
  const int x = slot.center().x() - width / 2;
  const QRect line(x, slot.top(), width, slot.height());
  p.setPen(QPen(ink, 2));
  p.setBrush(Qt::NoBrush);
  p.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, left);
  p.drawEllipse(QRect(x + leftWidth + gap, slot.center().y() - circle / 2, circle, circle));
  // Right-aligning within `line` puts the right side at the end of the computed width, after the
  // circle.
  p.drawText(line, Qt::AlignRight | Qt::AlignVCenter, right);
}

// "38÷7": 7 left of the bracket, 38 under its bar, room above the bar for the quotient.
void DrawLongDivision(QPainter& p, const QString& sample, const QRect& slot, const QColor& ink) {
  const QStringList parts = sample.split(QChar(0x00F7));
  const QString dividend = parts.value(0);
  const QString divisor = parts.value(1);
  // A 60-pixel slot gives a 26-pixel font; a 40-pixel slot gives a 16-pixel font.
  p.setFont(PictureFont(std::min(26, slot.height() / 2 - 4), true));
  const QFontMetrics metrics(p.font());
  const int lineHeight = metrics.height();
  const int divisorWidth = metrics.horizontalAdvance(divisor);
  // The 8 extra pixels let the bar reach a little past the dividend.
  const int dividendWidth = metrics.horizontalAdvance(dividend) + 8;
  const int bracket = 8;
  const int width = divisorWidth + 4 + bracket + dividendWidth;
  const int x = slot.center().x() - width / 2;
  // The bar sits just above the slot's middle; the quotient's room is left above it and the
  // dividend below it.
  const int bar = slot.center().y() - lineHeight / 2 + 4;  // the quotient's room above it
  // Only the top of this rectangle is used: it is 2 pixels below the bar and shared by the divisor
  // and the dividend.
  const QRect numberLine(0, bar + 2, 0, lineHeight);
  p.setPen(QPen(ink, 2));
  p.setBrush(Qt::NoBrush);
  p.drawText(QRect(x, numberLine.top(), divisorWidth, lineHeight), Qt::AlignCenter, divisor);
  const int bracketX = x + divisorWidth + 4;
  QPainterPath path;
  // The path runs from the bar's right end leftwards to the bracket's middle, then curves down to
  // the bracket's left edge one line below.
  path.moveTo(bracketX + bracket + dividendWidth, bar);
  path.lineTo(bracketX + bracket / 2.0, bar);
  path.quadTo(bracketX + bracket, bar + lineHeight / 2.0, bracketX, bar + lineHeight);
  p.drawPath(path);
  p.drawText(QRect(bracketX + bracket, numberLine.top(), dividendWidth, lineHeight),
             Qt::AlignCenter, dividend);
}

// "24×3": the factors right-aligned, "×" left of the second, a rule under them.
void DrawMultiplication(QPainter& p, const QString& sample, const QRect& slot, const QColor& ink) {
  const QStringList factors = sample.split(QChar(0x00D7));
  const QString first = factors.value(0), second = factors.value(1);
  p.setFont(PictureFont(std::min(24, slot.height() / 2 - 6), true));
  const QFontMetrics metrics(p.font());
  const int lineHeight = metrics.height();
  // Measuring "×" with a trailing space keeps the sign apart from the second factor's digits.
  const int sign = metrics.horizontalAdvance(QStringLiteral("× "));
  const int digits =
      std::max(metrics.horizontalAdvance(first), metrics.horizontalAdvance(second));
  const int x = slot.center().x() - (sign + digits) / 2;
  // The two factor lines are stacked so that the boundary between them falls on the slot's centre;
  // the rule goes just below the second line.
  const int top = slot.center().y() - lineHeight;
  p.setPen(QPen(ink, 2));
  p.drawText(QRect(x + sign, top, digits, lineHeight), Qt::AlignRight | Qt::AlignVCenter, first);
  p.drawText(QRect(x, top + lineHeight, sign + digits, lineHeight),
             Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("×"));
  p.drawText(QRect(x + sign, top + lineHeight, digits, lineHeight),
             Qt::AlignRight | Qt::AlignVCenter, second);
  const int rule = top + 2 * lineHeight + 1;
  p.drawLine(x, rule, x + sign + digits, rule);
}

// The question on one line, under it "=" and a line to write the next step on; under an equation
// "解：" and the line.
void DrawSteps(QPainter& p, const QString& sample, const QRect& slot, const QColor& ink) {
  // A sample that already holds "=" is an equation, so its second line starts with "解：" instead of
  // "=".
  const QString mark = sample.contains(u'=') ? QStringLiteral("解：") : QStringLiteral("=");
  // The font is at most 24 pixels, or half the slot height minus 6 if smaller, then reduced until
  // the sample fits the slot width.
  p.setFont(FittingFont(sample, slot.width() - 8, std::min(24, slot.height() / 2 - 6)));
  const QFontMetrics metrics(p.font());
  const int width = metrics.horizontalAdvance(sample);
  const int x = slot.center().x() - width / 2;
  // The slot is split into two equal rows: the question and the working line.
  const int lineHeight = slot.height() / 2;
  p.setPen(QPen(ink, 2));
  p.drawText(QRect(x, slot.top(), width, lineHeight), Qt::AlignLeft | Qt::AlignVCenter, sample);
  const QRect second(x, slot.top() + lineHeight, width, lineHeight);
  p.drawText(second, Qt::AlignLeft | Qt::AlignVCenter, mark);
  const int equals = metrics.horizontalAdvance(mark + u' ');
  // The writing line is drawn near the text baseline of the second row.
  const int baseline = second.center().y() + metrics.ascent() / 2;
  // The line runs from after the mark and a space to the right end of the question's width.
  p.drawLine(x + equals, baseline, x + width, baseline);
}

}  // namespace

// Decided by the layout kind alone, through IsDrawnFormKind.
bool HasDrawnSamples(const QuestionTypeRule& type) { return IsDrawnFormKind(type.layout); }

void DrawKindSamples(QPainter& p, const QuestionTypeRule& type, const QRect& area,
                     const QColor& ink) {
  // A row with no "、" gives one sample filling the whole area.
  const QStringList samples = QString::fromUtf8(type.samples).split(QStringLiteral("、"));
  const int count = static_cast<int>(samples.size());
  for (int k = 0; k < count; ++k) {
    // Slots come from integer division: an area 300 wide with 3 samples gives slots starting at 0,
    // 100 and 200, each 100 wide.
    const QRect slot(area.left() + area.width() * k / count, area.top(), area.width() / count,
                     area.height());
    const QString& sample = samples[k];
    p.save();
    switch (type.layout) {
      case WorksheetKind::Dots:
        DrawDots(p, sample, slot, ink);
        break;
      case WorksheetKind::Compare:
        DrawComparison(p, sample, slot, ink);
        break;
      case WorksheetKind::LongDivision:
        DrawLongDivision(p, sample, slot, ink);
        break;
      case WorksheetKind::VerticalMultiplication:
        DrawMultiplication(p, sample, slot, ink);
        break;
      case WorksheetKind::StepByStep:
        DrawSteps(p, sample, slot, ink);
        break;
      // Kinds printed as text draw nothing here.
      case WorksheetKind::Arithmetic:
      case WorksheetKind::Split:
      case WorksheetKind::Vertical:
        break;
    }
    p.restore();
  }
}

}  // namespace sumwick
