// Draws the pictures of Sumwick: the program icon (a white Greek omega on a light-blue rounded
// square, 16, 32, 48 and 64 pixels, plus a scalable SVG) and the split diagram of the
// question-type window (440 by 221 pixels, black on white). The PNG files it writes are kept in the
// tree and embedded as resources; run it again (target redraw-assets) after changing a drawing.
// The grade lists' pictures are drawn by the program at start, from the catalogue of types.
//
//   sumwick_draw_assets <app/assets folder>

#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>

#include <cstdio>

#include "../picture_font.h"

using sumwick::PictureFont;

namespace {

const QColor kIconBlue(0x5B, 0xB8, 0xF5);
const QColor kIconEdge(0x2F, 0x8F, 0xD8);

// The omega glyph as a path, centred in a square of side 1.
QPainterPath OmegaPath() {
  QFont font;
  font.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans")});
  font.setPixelSize(1000);
  font.setBold(true);
  QPainterPath glyph;
  glyph.addText(0, 0, font, QString(QChar(0x03A9)));
  const QRectF box = glyph.boundingRect();
  const double scale = 0.62 / std::max(box.width(), box.height());
  QTransform t;
  t.translate(0.5, 0.52);
  t.scale(scale, scale);
  t.translate(-box.center().x(), -box.center().y());
  return t.map(glyph);
}

QPainterPath RoundedSquare(double side) {
  QPainterPath square;
  const double inset = side / 32.0;
  square.addRoundedRect(QRectF(inset, inset, side - 2 * inset, side - 2 * inset), side * 0.2,
                        side * 0.2);
  return square;
}

QImage DrawIcon(int size) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(kIconEdge, std::max(1.0, size / 32.0)));
  p.setBrush(kIconBlue);
  p.drawPath(RoundedSquare(size));
  QTransform t;
  t.scale(size, size);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawPath(t.map(OmegaPath()));
  return image;
}

QString SvgPathData(const QPainterPath& path) {
  QString d;
  QTextStream s(&d);
  s.setRealNumberPrecision(4);
  for (int i = 0; i < path.elementCount(); ++i) {
    const QPainterPath::Element e = path.elementAt(i);
    switch (e.type) {
      case QPainterPath::MoveToElement:
        if (i > 0) s << "Z ";
        s << "M" << e.x << " " << e.y << " ";
        break;
      case QPainterPath::LineToElement:
        s << "L" << e.x << " " << e.y << " ";
        break;
      case QPainterPath::CurveToElement:
        s << "C" << e.x << " " << e.y << " ";
        break;
      case QPainterPath::CurveToDataElement:
        s << e.x << " " << e.y << " ";
        break;
    }
  }
  s << "Z";
  return d;
}

void WriteSvg(const QString& file) {
  QTransform t;
  t.scale(64, 64);
  QFile out(file);
  if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
  QTextStream s(&out);
  s << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    << "<!-- Sumwick icon: a white Greek omega on a light-blue rounded square. Drawn by "
       "draw_assets.cpp. -->\n"
    << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\" viewBox=\"0 0 64 "
       "64\">\n"
    << "  <rect x=\"2\" y=\"2\" width=\"60\" height=\"60\" rx=\"12.8\" ry=\"12.8\" fill=\""
    << kIconBlue.name() << "\" stroke=\"" << kIconEdge.name() << "\" stroke-width=\"2\"/>\n"
    << "  <path fill=\"#ffffff\" stroke=\"none\" fill-rule=\"nonzero\" d=\"" << SvgPathData(t.map(OmegaPath()))
    << "\"/>\n"
    << "</svg>\n";
}

void DrawArrow(QPainter& p, QPointF from, QPointF to) {
  p.drawLine(from, to);
  const QLineF back(to, from);
  for (double turn : {-28.0, 28.0}) {
    QLineF head = back;
    head.setLength(14);
    head.setAngle(back.angle() + turn);
    p.drawLine(head);
  }
}

// The split diagram of the question-type window: a box with 上 at the top centre and two arrows
// down to a box with 左下 at the lower left and a box with 右上 at the lower right.
QImage SplitDiagram() {
  QImage image(440, 221, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.setPen(QPen(Qt::black, 3));
  p.setFont(PictureFont(30, true));
  const QRectF top(170, 12, 100, 56);
  const QRectF left(40, 150, 120, 56);
  const QRectF right(280, 150, 120, 56);
  for (const QRectF& box : {top, left, right}) p.drawRect(box);
  p.drawText(top, Qt::AlignCenter, QStringLiteral("上"));
  p.drawText(left, Qt::AlignCenter, QStringLiteral("左下"));
  p.drawText(right, Qt::AlignCenter, QStringLiteral("右上"));
  DrawArrow(p, QPointF(200, 70), QPointF(110, 146));
  DrawArrow(p, QPointF(240, 70), QPointF(330, 146));
  return image;
}

bool Save(const QImage& image, const QString& file) {
  if (!image.save(file, "PNG")) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char* argv[]) {
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <app/assets folder>\n", argv[0]);
    return 2;
  }
  const QDir assets(QString::fromLocal8Bit(argv[1]));
  assets.mkpath(QStringLiteral("icons"));
  assets.mkpath(QStringLiteral("pictures"));
  bool ok = true;
  for (int size : {16, 32, 48, 64}) {
    ok &= Save(DrawIcon(size), assets.filePath(QStringLiteral("icons/sumwick-%1.png").arg(size)));
  }
  WriteSvg(assets.filePath(QStringLiteral("icons/sumwick.svg")));
  ok &= Save(SplitDiagram(), assets.filePath(QStringLiteral("pictures/split_diagram.png")));
  return ok ? 0 : 1;
}
