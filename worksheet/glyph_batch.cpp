#include "glyph_batch.h"

#include <QHash>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QTextLayout>

#include "grid_geometry.h"

namespace sumwick {

namespace {

// A text shaped in a font on a device: its glyph runs from the layout's origin, and the
// advance and height drawText aligns the line by.
struct ShapedText {
  QList<QGlyphRun> runs;
  double advance = 0;
  double height = 0;
};

struct ShapeKey {
  QFont font;
  QString text;
  int dpi = 0;
  friend bool operator==(const ShapeKey&, const ShapeKey&) = default;
  friend size_t qHash(const ShapeKey& key, size_t seed = 0) {
    return qHashMulti(seed, key.font, key.text, key.dpi);
  }
};

QHash<ShapeKey, ShapedText>& ShapedTexts() {
  thread_local QHash<ShapeKey, ShapedText> shaped;
  return shaped;
}

// Texts this short (the digits and signs of the drawn forms) come back thousands of times: they
// are shaped once and gathered into runs. Longer ones (whole questions) seldom repeat, and are
// drawn one by one with drawText, which is cheaper for a text shaped only once.
constexpr qsizetype kLongestGathered = 2;

const ShapedText& Shape(const QFont& font, const QString& text, QPaintDevice* device) {
  QHash<ShapeKey, ShapedText>& shaped = ShapedTexts();
  const ShapeKey key{font, text, device ? device->logicalDpiY() : 0};
  if (const auto it = shaped.constFind(key); it != shaped.constEnd()) return *it;
  // As drawText lays a line out: at the device's resolution, from the origin, left-aligned
  // (the alignment is applied to the whole line afterwards).
  QTextLayout layout(text, font, device);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  line.setLineWidth(0x01000000);
  line.setPosition(QPointF(0, 0));
  layout.endLayout();
  // QTextLine::height() is rounded up; drawText centres by the exact one.
  ShapedText result{layout.glyphRuns(), line.horizontalAdvance(), line.ascent() + line.descent()};
  if (shaped.size() > 20000) shaped.clear();
  return *shaped.insert(key, std::move(result));
}

// A picture, or a printer whose pages a print preview records as pictures. (A widget is not
// asked for its engine: it has none of its own.)
bool RecordsPictures(const QPaintDevice* device) {
  if (!device) return false;
  if (device->devType() == QInternal::Picture) return true;
  return device->devType() == QInternal::Printer && device->paintEngine() &&
         device->paintEngine()->type() == QPaintEngine::Picture;
}

}  // namespace

GlyphBatch::GlyphBatch(QPaintDevice* device) : device_(device), asText_(RecordsPictures(device)) {}

void GlyphBatch::ForgetShapedTexts() { ShapedTexts().clear(); }

GlyphBatch::Run& GlyphBatch::RunFor(const QGlyphRun& shaped) {
  for (Run& run : runs_)
    if (run.flags == shaped.flags() && run.font == shaped.rawFont()) return run;
  return runs_.emplace_back(Run{shaped.rawFont(), shaped.flags(), {}, {}});
}

void GlyphBatch::Add(const QFont& font, const QRectF& rect, int flags, const QString& text) {
  if (asText_) {
    // Most texts share the font of the one before.
    if (texts_.empty() || !(font == recordedFrom_)) {
      recordedFrom_ = font;
      recorded_ = font;
      recorded_.setFamilies(CellFontFamilies());
    }
    texts_.push_back(Text{recorded_, rect, flags, text});
    return;
  }
  if (text.size() > kLongestGathered) {
    texts_.push_back(Text{font, rect, flags, text});
    return;
  }
  const ShapedText& shaped = Shape(font, text, device_);
  double x = rect.x(), y = rect.y();
  if (flags & Qt::AlignRight)
    x += rect.width() - shaped.advance;
  else if (flags & Qt::AlignHCenter)
    x += (rect.width() - shaped.advance) / 2;
  if (flags & Qt::AlignBottom)
    y += rect.height() - shaped.height;
  else if (flags & Qt::AlignVCenter)
    y += (rect.height() - shaped.height) / 2;
  for (const QGlyphRun& glyphs : shaped.runs) {
    Run& run = RunFor(glyphs);
    run.glyphs.append(glyphs.glyphIndexes());
    for (const QPointF& at : glyphs.positions()) run.positions.append(at + QPointF(x, y));
  }
}

void GlyphBatch::Draw(QPainter& painter) const {
  for (const Text& text : texts_) {
    // Setting a font makes the painter look up its device font again, even the same one.
    if (painter.font() != text.font) painter.setFont(text.font);
    painter.drawText(text.rect, text.flags, text.text);
  }
  for (const Run& run : runs_) {
    QGlyphRun glyphs;
    glyphs.setRawFont(run.font);
    glyphs.setFlags(run.flags);
    glyphs.setGlyphIndexes(run.glyphs);
    glyphs.setPositions(run.positions);
    painter.drawGlyphRun(QPointF(0, 0), glyphs);
  }
}

}  // namespace sumwick
