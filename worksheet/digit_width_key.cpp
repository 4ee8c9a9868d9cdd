/*
 * Works out when digits can be swapped for "0" without changing a text's measured width. The font
 * check runs in the constructor when textsBeforeShapes is zero or less; otherwise Measured runs it
 * once that count runs out. Until then digitsAlike_ is false and every text is its own key. KeyOf
 * rewrites a text only when each neighbour of a nonzero digit passes NeighbourAlike, whose
 * verdicts neighbours_ keeps and Alike's table fronts.
 */
#include "digit_width_key.h"

namespace sumwick {
namespace {

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

}  // namespace

DigitWidthKey::DigitWidthKey(const QFontMetricsF& metrics, int textsBeforeShapes)
    : metrics_(metrics), textsBeforeShapes_(textsBeforeShapes) {
  if (textsBeforeShapes_ <= 0) digitsAlike_ = DigitsAlike();
}

bool DigitWidthKey::DigitsAlike() const {
  // Widths are compared exactly, so a font whose digit advances differ by any fraction fails.
  const double one = metrics_.horizontalAdvance(QStringLiteral("0"));
  const double two = metrics_.horizontalAdvance(QStringLiteral("00"));
  for (char16_t d = u'0'; d <= u'9'; ++d) {
    if (metrics_.horizontalAdvance(QString(QChar(d))) != one) return false;
    for (char16_t e = u'0'; e <= u'9'; ++e) {
      const char16_t pair[] = {d, e};
      if (metrics_.horizontalAdvance(QString(reinterpret_cast<const QChar*>(pair), 2)) != two)
        return false;
    }
  }
  return true;
}

bool DigitWidthKey::NeighbourAlike(char16_t c) {
  // Digits pass through the pair check in DigitsAlike, and lines are measured apart, so neither
  // needs its own test.
  if (c == u'\n' || IsDigit(c)) return true;
  if (const auto it = neighbours_.constFind(c); it != neighbours_.constEnd()) return *it;
  // Half of a surrogate pair or a combining mark is shaped with what it belongs to: never alike.
  bool alike = !QChar::isSurrogate(c) && !QChar(c).isMark();
  if (alike) {
    const auto width = [this](char16_t a, char16_t b) {
      const char16_t pair[] = {a, b};
      return metrics_.horizontalAdvance(QString(reinterpret_cast<const QChar*>(pair), 2));
    };
    const double before = width(c, u'0');
    const double after = width(u'0', c);
    // Each digit 1 to 9 must give the same width as "0" on both sides of c; the loop stops at the
    // first that differs.
    for (char16_t d = u'1'; alike && d <= u'9'; ++d) {
      alike = width(c, d) == before && width(d, c) == after;
    }
  }
  // A failed verdict is cached too, so each character is measured at most once per key.
  neighbours_.insert(c, alike);
  return alike;
}

const QString& DigitWidthKey::KeyOf(const QString& text, QString& scratch) {
  if (!digitsAlike_) return text;
  const auto* chars = reinterpret_cast<const char16_t*>(text.constData());
  const qsizetype size = text.size();
  qsizetype first = -1;
  for (qsizetype i = 0; i < size; ++i) {
    const char16_t c = chars[i];
    // The shaper sets the digits on either side of a fraction slash as a fraction, a context
    // wider than a pair.
    if (c == u'\u2044' || c == u'\u2215') return text;
    // Only 1 to 9 are tested: a "0" already reads as itself in the key, so its neighbours never
    // matter.
    if (c < u'1' || c > u'9') continue;
    if ((i > 0 && !Alike(chars[i - 1])) || (i + 1 < size && !Alike(chars[i + 1]))) return text;
    if (first < 0) first = i;
  }
  // Text with no nonzero digit already equals its key, so it is returned without a copy.
  if (first < 0) return text;
  scratch.resize(size);
  char16_t* key = reinterpret_cast<char16_t*>(scratch.data());
  for (qsizetype i = 0; i < size; ++i) key[i] = IsDigit(chars[i]) ? u'0' : chars[i];
  return scratch;
}

}  // namespace sumwick
