#include "glyph_batch.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "grid_geometry.h"
#include "worksheet_document.h"

namespace sumwick {
namespace {

// The ink's bounding box of an image drawn by `draw` on white, at eight times the units so that
// an eighth of a unit shows.
QRect InkOf(const std::function<void(QPainter&)>& draw) {
  QImage image(2400, 800, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.scale(8, 8);
  painter.setPen(Qt::black);
  draw(painter);
  painter.end();
  QRect ink;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) < 128) ink |= QRect(x, y, 1, 1);
  return ink;
}

struct Placement {
  const char* name;
  int flags;
  QString text;
  bool bold;
};
void PrintTo(const Placement& p, std::ostream* os) { *os << p.name; }

class GlyphBatchPlacement : public testing::TestWithParam<Placement> {};

// Each text stands where drawText puts it in the same rectangle, whatever the alignment.
TEST_P(GlyphBatchPlacement, MatchesDrawText) {
  const Placement& p = GetParam();
  const ReportGrid grid(A4PaperSizeUnits());
  ReportGrid::Cell cell;
  cell.fontSize = 21;
  cell.bold = p.bold;
  const QFont font = CellFont(grid, &cell);
  const QRectF rect(13.3, 7.7, 230.5, 61.9);
  const QRect expected = InkOf([&](QPainter& painter) {
    painter.setFont(font);
    painter.drawText(rect, p.flags | Qt::TextDontClip, p.text);
  });
  const QRect batched = InkOf([&](QPainter& painter) {
    GlyphBatch batch(painter.device());
    batch.Add(font, rect, p.flags, p.text);
    batch.Draw(painter);
  });
  ASSERT_FALSE(expected.isEmpty());
  EXPECT_NEAR(batched.left(), expected.left(), 1);
  EXPECT_NEAR(batched.top(), expected.top(), 1);
  EXPECT_NEAR(batched.right(), expected.right(), 1);
  EXPECT_NEAR(batched.bottom(), expected.bottom(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Alignments, GlyphBatchPlacement,
    testing::Values(
        Placement{"LeftTop", Qt::AlignLeft | Qt::AlignTop, QStringLiteral("……"), false},
        Placement{"CentreMiddle", Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("7"), false},
        Placement{"RightBottom", Qt::AlignRight | Qt::AlignBottom, QStringLiteral("35"), false},
        Placement{"ChineseBold", Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("答案"),
                  true},
        // Longer texts are drawn with drawText itself.
        Placement{"Longer", Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("305×23="), false}),
    [](const testing::TestParamInfo<Placement>& info) { return std::string(info.param.name); });

// Texts added one after another are all drawn, each in its own place.
TEST(GlyphBatch, DrawsEveryTextAdded) {
  const ReportGrid grid(A4PaperSizeUnits());
  const QFont font = CellFont(grid, nullptr);
  const QRect both = InkOf([&](QPainter& painter) {
    GlyphBatch batch(painter.device());
    batch.Add(font, QRectF(0, 0, 40, 30), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("8"));
    batch.Add(font, QRectF(200, 50, 40, 30), Qt::AlignLeft | Qt::AlignVCenter,
              QStringLiteral("9"));
    batch.Draw(painter);
  });
  EXPECT_LT(both.left(), 8 * 40);
  EXPECT_GT(both.right(), 8 * 200);
  EXPECT_GT(both.bottom(), 8 * 50);
}

}  // namespace
}  // namespace sumwick
