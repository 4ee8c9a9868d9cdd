#include "stacked_fractions.h"

#include <QHash>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <optional>

#include "grid_geometry.h"

namespace sumwick {

namespace {

bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }
bool IsSpace(QChar c) { return c == u' ' || c == QChar(0x3000); }
// A character that joins a run of digits into something that is not a fraction.
bool Joins(QChar c) { return IsDigit(c) || c == u'.' || c == u'/'; }

// One number of a fraction: digits, or a blank "(    )" with or without its answer.
struct Term {
  qsizetype end = 0;
  QString digits;
  bool blank = false;
};

std::optional<Term> TermAt(QStringView text, qsizetype i) {
  if (i >= text.size()) return std::nullopt;
  qsizetype j = i;
  if (IsDigit(text[i])) {
    while (j < text.size() && IsDigit(text[j])) ++j;
    return Term{j, text.sliced(i, j - i).toString(), false};
  }
  if (text[i] != u'(') return std::nullopt;
  Term term{0, {}, true};
  for (j = i + 1; j < text.size(); ++j) {
    if (IsDigit(text[j])) {
      term.digits += text[j];
    } else if (!IsSpace(text[j])) {
      break;
    }
  }
  if (j >= text.size() || text[j] != u')') return std::nullopt;
  term.end = j + 1;
  return term;
}

// The whole part of a mixed number at the end of `plain` ("… 2 "), taken off it; empty for none.
QString TakeWholePart(QString& plain) {
  if (plain.size() < 2 || plain.back() != u' ') return {};
  qsizetype start = plain.size() - 1;
  while (start > 0 && IsDigit(plain[start - 1])) --start;
  if (start == plain.size() - 1 || (start > 0 && Joins(plain[start - 1]))) return {};
  QString whole = plain.sliced(start, plain.size() - 1 - start);
  plain.truncate(start);
  return whole;
}

// The sizes a fraction is set with, in units, for text of one font.
struct FractionMetrics {
  QFont digits;       // the font of numerators and denominators
  double axis = 0;    // the maths axis above the baseline
  double ascent = 0;  // of the text's font
  double descent = 0;
  double digitHeight = 0;  // of a digit of `digits`
  double bar = 0;          // the bar's thickness
  double gap = 0;          // between the bar and the digits
  double overhang = 0;     // of the bar beyond the longer number
  double side = 0;         // space on either side of a fraction
  double boxPad = 0;       // between a box and what is written in it
  double boxWidth = 0;     // the least width of a box
  double wholeGap = 0;     // between a whole part and its fraction
};

const FractionMetrics& MetricsOf(const QFont& font) {
  thread_local QHash<int, FractionMetrics> cache;
  const int key = qRound(font.pointSizeF() * 64) * 2 + (font.bold() ? 1 : 0);
  if (const auto it = cache.constFind(key); it != cache.constEnd()) return *it;
  FractionMetrics m;
  const QFontMetricsF& text = MetricsFor(font);
  // Numerators and denominators at the text's own size: as legible as the whole numbers.
  m.digits = font;
  const QFontMetricsF& digits = MetricsFor(m.digits);
  const double em = m.digits.pointSizeF() * 4 / 3;
  // The middle of "=" is where a fraction's bar belongs.
  const QRectF equals = text.tightBoundingRect(QStringLiteral("="));
  m.axis = equals.isEmpty() ? font.pointSizeF() * 4 / 3 * 0.3 : -equals.center().y();
  m.ascent = text.ascent();
  m.descent = text.descent();
  const QRectF eight = digits.tightBoundingRect(QStringLiteral("8"));
  m.digitHeight = eight.isEmpty() ? em * 0.72 : eight.height();
  m.bar = std::max(1.0, em * 0.07);
  m.gap = std::max(1.5, em * 0.14);
  m.overhang = em * 0.15;
  m.side = em * 0.12;
  m.boxPad = m.digitHeight * 0.4;
  m.boxWidth = std::max(6 * kUnitsPerMm, 1.6 * (m.digitHeight + 2 * m.boxPad));
  m.wholeGap = em * 0.1;
  return *cache.insert(key, m);
}

// What a text's layout draws, placed from its left end on its baseline (y down, in units).
struct Layout {
  struct Run {
    QString text;
    bool small = false;  // in the fractions' font
    QPointF at;
  };
  std::vector<Run> runs;
  std::vector<QRectF> bars, boxes;
  double width = 0, ascent = 0, descent = 0;
};

// A numerator or denominator: its width, height and what it draws, with its top-left at `at`.
struct Number {
  QString digits;
  bool blank = false;
  double Width(const FractionMetrics& m) const {
    const double written = TextSizeUnits(m.digits, digits).width();
    return blank ? std::max(m.boxWidth, written + 2 * m.boxPad) : written;
  }
  double Height(const FractionMetrics& m) const {
    return blank ? m.digitHeight + 2 * m.boxPad : m.digitHeight;
  }
  void Place(Layout& layout, const FractionMetrics& m, double centre, double top) const {
    const double width = Width(m);
    const double written = TextSizeUnits(m.digits, digits).width();
    if (blank) layout.boxes.emplace_back(centre - width / 2, top, width, Height(m));
    const double baseline = top + (blank ? m.boxPad : 0) + m.digitHeight;
    if (!digits.isEmpty())
      layout.runs.push_back({digits, true, QPointF(centre - written / 2, baseline)});
  }
};

void PlaceFraction(Layout& layout, const FractionMetrics& m, const QFont& font,
                   const MathsPiece& piece) {
  double x = layout.width + m.side;
  if (!piece.whole.isEmpty()) {
    layout.runs.push_back({piece.whole, false, QPointF(x, 0)});
    x += TextSizeUnits(font, piece.whole).width() + m.wholeGap;
  }
  const Number numerator{piece.numerator, piece.numeratorBlank};
  const Number denominator{piece.denominator, piece.denominatorBlank};
  const double barWidth = std::max(numerator.Width(m), denominator.Width(m)) + 2 * m.overhang;
  const double barTop = -m.axis - m.bar / 2;
  layout.bars.emplace_back(x, barTop, barWidth, m.bar);
  const double centre = x + barWidth / 2;
  const double numeratorTop = barTop - m.gap - numerator.Height(m);
  const double denominatorTop = barTop + m.bar + m.gap;
  numerator.Place(layout, m, centre, numeratorTop);
  denominator.Place(layout, m, centre, denominatorTop);
  const double air = m.gap;
  layout.ascent = std::max(layout.ascent, -numeratorTop + air);
  layout.descent = std::max(layout.descent, denominatorTop + denominator.Height(m) + air);
  layout.width = x + barWidth + m.side;
}

Layout LayOut(const QFont& font, QStringView text) {
  const FractionMetrics& m = MetricsOf(font);
  Layout layout;
  layout.ascent = m.ascent;
  layout.descent = m.descent;
  for (const MathsPiece& piece : MathsPieces(text)) {
    if (piece.fraction) {
      PlaceFraction(layout, m, font, piece);
    } else {
      layout.runs.push_back({piece.text, false, QPointF(layout.width, 0)});
      layout.width += TextSizeUnits(font, piece.text).width();
    }
  }
  return layout;
}

bool Stackable(QStringView text) { return text.contains(u'/') && !text.contains(u'\n'); }

}  // namespace

std::vector<MathsPiece> MathsPieces(QStringView text) {
  std::vector<MathsPiece> pieces;
  QString plain;
  const auto flush = [&] {
    if (plain.isEmpty()) return;
    pieces.push_back(MathsPiece{false, plain, {}, {}, {}});
    plain.clear();
  };
  for (qsizetype i = 0; i < text.size();) {
    if (i == 0 || !Joins(text[i - 1])) {
      const std::optional<Term> numerator = TermAt(text, i);
      if (numerator && numerator->end < text.size() && text[numerator->end] == u'/') {
        const std::optional<Term> denominator = TermAt(text, numerator->end + 1);
        if (denominator && (denominator->end == text.size() || !Joins(text[denominator->end]))) {
          MathsPiece fraction{true, {}, {}, numerator->digits, denominator->digits};
          fraction.numeratorBlank = numerator->blank;
          fraction.denominatorBlank = denominator->blank;
          if (!numerator->blank) fraction.whole = TakeWholePart(plain);
          flush();
          pieces.push_back(fraction);
          i = denominator->end;
          continue;
        }
      }
    }
    plain += text[i];
    ++i;
  }
  flush();
  return pieces;
}

bool HoldsFraction(QStringView text) {
  if (!Stackable(text)) return false;
  const std::vector<MathsPiece> pieces = MathsPieces(text);
  return std::ranges::any_of(pieces, [](const MathsPiece& p) { return p.fraction; });
}

QSizeF MathsTextSize(const QFont& font, const QString& text) {
  if (!HoldsFraction(text)) return TextSizeUnits(font, text);
  const Layout layout = LayOut(font, text);
  return QSizeF(layout.width, layout.ascent + layout.descent);
}

void DrawMathsText(QPainter& painter, const QFont& font, double pointScale, const QRectF& rect,
                   int flags, const QString& text) {
  const Layout layout = LayOut(font, text);
  const double height = layout.ascent + layout.descent;
  double x = rect.left();
  if (flags & Qt::AlignRight) {
    x = rect.right() - layout.width;
  } else if (flags & Qt::AlignHCenter) {
    x = rect.center().x() - layout.width / 2;
  }
  double top = rect.center().y() - height / 2;
  if (flags & Qt::AlignTop) {
    top = rect.top();
  } else if (flags & Qt::AlignBottom) {
    top = rect.bottom() - height;
  }
  const QPointF origin(x, top + layout.ascent);
  const FractionMetrics& m = MetricsOf(font);
  QFont big = font, small = m.digits;
  big.setPointSizeF(font.pointSizeF() * pointScale);
  small.setPointSizeF(small.pointSizeF() * pointScale);
  painter.save();
  painter.setPen(Qt::black);
  for (const Layout::Run& run : layout.runs) {
    if (const QFont& f = run.small ? small : big; painter.font() != f) painter.setFont(f);
    painter.drawText(origin + run.at, run.text);
  }
  for (const QRectF& bar : layout.bars) painter.fillRect(bar.translated(origin), Qt::black);
  QPen box(Qt::black, m.bar * 0.8);
  box.setJoinStyle(Qt::MiterJoin);
  painter.setPen(box);
  painter.setBrush(Qt::NoBrush);
  for (const QRectF& b : layout.boxes) painter.drawRect(b.translated(origin));
  painter.restore();
}

}  // namespace sumwick
