#pragma once

#include <QFontMetricsF>
#include <QHash>
#include <QString>
#include <array>

namespace sumwick {

// A sheet's questions differ mostly in their digits ("37 + 45 =", "12 + 88 ="), and in the fonts
// of a sheet every digit has one advance. Texts that differ only in their digits then have the
// same width, and measuring one of each shape stands for thousands of questions.
//
// That holds only where it is shown to hold for the font: every digit as wide as "0", every pair
// of digits as wide as "00", and each character that stands beside a digit as wide with any digit
// as with "0" on either side (no kerning or ligature tells digits apart). Those pairs are measured
// once; a font or neighbour that fails keeps its texts' own keys. Proving it costs some hundred
// small measurements, more than a sheet header's few texts: a font's texts are their own keys
// until it has measured textsBeforeShapes of them.
class DigitWidthKey {
 public:
  explicit DigitWidthKey(const QFontMetricsF& metrics, int textsBeforeShapes = 400);
  // The text with every ASCII digit written as "0" when that keeps its width, else the text.
  // Lines (LF) are measured apart, so a line break is no digit's neighbour.
  QString KeyOf(const QString& text) {
    QString scratch;
    return KeyOf(text, scratch);
  }
  // The same, written into scratch (whose memory is reused from call to call) when it differs.
  const QString& KeyOf(const QString& text, QString& scratch);
  // Told each time a key was measured.
  void Measured() {
    if (textsBeforeShapes_ > 0 && --textsBeforeShapes_ == 0) digitsAlike_ = DigitsAlike();
  }

 private:
  bool DigitsAlike() const;
  // Whether c is an alike neighbour, asked about every digit of every text: a small table in
  // front of the verdicts, indexed by the character's low byte.
  bool Alike(char16_t c) {
    Recent& recent = recent_[c & 0xFF];
    if (recent.c != c || recent.verdict == 0) recent = {c, NeighbourAlike(c) ? 1 : -1};
    return recent.verdict > 0;
  }
  bool NeighbourAlike(char16_t c);

  struct Recent {
    char16_t c = 0;
    int verdict = 0;  // 0 not known, 1 alike, -1 not
  };
  QFontMetricsF metrics_;
  int textsBeforeShapes_;
  bool digitsAlike_ = false;
  std::array<Recent, 256> recent_{};
  QHash<char16_t, bool> neighbours_;
};

}  // namespace sumwick
