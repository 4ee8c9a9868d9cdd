#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QPointF>
#include <QRawFont>
#include <QRectF>
#include <QString>
#include <vector>

class QPaintDevice;
class QPainter;

namespace sumwick {

// Short one-line cell texts gathered into one glyph run per font and drawn together: a page of
// digit cells becomes a few text objects instead of one per cell (in a PDF each text object
// carries its own graphics state and font selection), and each text is shaped once per font and
// device rather than every time it is drawn. The glyphs stand exactly where
// QPainter::drawText(rect, flags, text) puts them. Longer texts, which seldom repeat, are drawn
// with drawText. On a device that records pictures (the print preview's pages) the
// texts are drawn with drawText instead, their fonts with the installed families only
// (CellFontFamilies): a picture keeps a glyph run only as outlines, many times larger to record
// and to replay.
class GlyphBatch {
 public:
  // `device` is the painter's device: texts are shaped at its resolution, as drawText does.
  explicit GlyphBatch(QPaintDevice* device);

  // Adds `text` (one line, no line breaks) in `font`, aligned in `rect` by the horizontal and
  // vertical Qt alignment flags of `flags`.
  void Add(const QFont& font, const QRectF& rect, int flags, const QString& text);

  // Draws what was added with the painter's pen, in the painter's coordinates.
  void Draw(QPainter& painter) const;

  // Shaped texts are remembered across pages; this forgets them (benchmarks of a cold start).
  static void ForgetShapedTexts();

 private:
  struct Run {
    QRawFont font;
    QGlyphRun::GlyphRunFlags flags;
    QList<quint32> glyphs;
    QList<QPointF> positions;
  };
  Run& RunFor(const QGlyphRun& shaped);

  // A text kept for drawText.
  struct Text {
    QFont font;
    QRectF rect;
    int flags;
    QString text;
  };

  QPaintDevice* device_;
  bool asText_;  // the device records pictures
  QFont recordedFrom_, recorded_;  // the last font added, and it with the installed families
  std::vector<Run> runs_;
  std::vector<Text> texts_;
};

}  // namespace sumwick
