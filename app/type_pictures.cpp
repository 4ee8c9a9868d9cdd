/*
 * Draws the 350 by 80 picture for a question type's row. TypePicture sends grade one to
 * BannerPicture, which draws a coloured banner with the name and samples, and every other grade to
 * SamplesPicture, which draws the samples on light green. Samples of drawn kinds go to
 * DrawKindSamples. Vertical-form types get one DrawVerticalSample column per sample. The other
 * grades' plain samples are shrunk until they fit.
 */
#include "type_pictures.h"

#include <QFont>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QStringList>
#include <algorithm>

#include "kind_samples.h"
#include "missing_number.h"
#include "picture_font.h"
#include "vertical_layout.h"

namespace sumwick {
namespace {

constexpr QSize kPictureSize(350, 80);
const QColor kBannerBlue(0x2F, 0x7F, 0xD0);
const QColor kBannerGreen(0x3A, 0xA8, 0x5A);
const QColor kSampleYellow(0xFF, 0xF3, 0xB0);
const QColor kLightGreen(0xDD, 0xF5, 0xD5);
const QColor kLightGreenEdge(0xA8, 0xDC, 0x9C);
const QColor kDarkGreenText(0x1E, 0x5E, 0x2A);

QImage NewPicture(const QColor& background) {
  QImage image(kPictureSize, QImage::Format_ARGB32_Premultiplied);
  image.fill(background);
  return image;
}

void PrepareForText(QPainter& p) {
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
}

// A small split diagram: 8 above, 3 and an empty box below.
void DrawSplitSample(QPainter& p) {
  const QRect top(276, 6, 26, 24);
  const QRect left(248, 48, 26, 24);
  const QRect right(304, 48, 26, 24);
  p.setPen(QPen(Qt::white, 2));
  p.setBrush(Qt::NoBrush);
  // The two lines start 4 px either side of the top box's centre, just below it, and end just
  // above the centre of each lower box.
  p.drawLine(top.center().x() - 4, top.bottom() + 1, left.center().x(), left.top() - 1);
  p.drawLine(top.center().x() + 4, top.bottom() + 1, right.center().x(), right.top() - 1);
  p.setFont(PictureFont(20, true));
  p.setPen(kSampleYellow);
  p.drawText(top, Qt::AlignCenter, QStringLiteral("8"));
  p.drawText(left, Qt::AlignCenter, QStringLiteral("3"));
  p.setPen(QPen(Qt::white, 2));
  // The right box stays empty: an outline 2 px in from its sides and 1 px in from its top and
  // bottom.
  p.drawRect(right.adjusted(2, 1, -2, -1));
}

// Grade one's rows: blue and green banners in turn, with a light band for depth.
QImage BannerPicture(const QuestionTypeRule& type) {
  // Odd gradeRow values get blue and even ones get green, so neighbouring rows alternate.
  QImage image = NewPicture(type.gradeRow % 2 == 1 ? kBannerBlue : kBannerGreen);
  QPainter p(&image);
  PrepareForText(p);
  // A vertical gradient from faint white at the top to faint black at the bottom lies over the
  // flat colour.
  QLinearGradient shade(0, 0, 0, kPictureSize.height());
  shade.setColorAt(0, QColor(255, 255, 255, 40));
  shade.setColorAt(1, QColor(0, 0, 0, 30));
  p.fillRect(image.rect(), shade);
  p.setFont(PictureFont(20, true));
  p.setPen(Qt::white);
  p.drawText(QRect(10, 6, 240, 30), Qt::AlignLeft | Qt::AlignTop, type.PictureName());
  if (type.page == TypePage::Split) {
    DrawSplitSample(p);
  } else if (HasDrawnSamples(type)) {
    DrawKindSamples(p, type, QRect(90, 36, 254, 42), kSampleYellow);
  } else {
    p.setPen(kSampleYellow);
    p.drawText(QRect(10, 40, 330, 34), Qt::AlignRight | Qt::AlignBottom,
               QString::fromUtf8(type.samples));
  }
  return image;
}

// One sample written vertically: the numbers right-aligned in a column `width` pixels wide whose
// right edge is at `right`, the operators where the printed forms show them, a rule under it.
void DrawVerticalSample(QPainter& p, const QString& sample, int right, int width) {
  const VerticalForm form = VerticalFormOf(ExpressionParts(sample, -1, 0));
  const int line = 21;
  const int top = 6;
  const int count = static_cast<int>(form.numbers.size());
  for (int i = 0; i < count; ++i) {
    const QRect row(right - width, top + i * line, width, line);
    p.drawText(row, Qt::AlignRight | Qt::AlignVCenter, form.numbers[i]);
    // Each row's operator goes in a 22 px cell that ends 4 px to the left of the number column.
    p.drawText(QRect(right - width - 26, row.top(), 22, line), Qt::AlignCenter,
               form.OperatorShownBefore(i));
  }
  // The rule sits 2 px below the last row: three numbers give 6 + 3 × 21 + 2 = 71.
  const int rule = top + count * line + 2;
  p.drawLine(right - width - 28, rule, right + 2, rule);
}

// The other grades' rows: the samples on light green, as large as fits.
QImage SamplesPicture(const QuestionTypeRule& type) {
  QImage image = NewPicture(kLightGreen);
  QPainter p(&image);
  PrepareForText(p);
  p.setPen(QPen(kLightGreenEdge, 2));
  p.drawRoundedRect(QRectF(2, 2, 346, 76), 8, 8);
  p.setPen(QPen(kDarkGreenText, 2));
  const QString samples = QString::fromUtf8(type.samples);
  if (HasDrawnSamples(type)) {
    DrawKindSamples(p, type, QRect(8, 6, 334, 68), kDarkGreenText);
    return image;
  }
  if (type.layout == WorksheetKind::Vertical) {
    const QStringList each = samples.split(QStringLiteral("、"));
    p.setFont(PictureFont(each.size() > 1 ? 22 : 20, true));
    // The numbers' column: as wide as the widest number of the samples.
    const QFontMetrics metrics(p.font());
    // The column starts at 32 px for several samples or 30 px for one, then widens to the widest
    // number of any sample plus 2, so every column shares one width.
    int width = each.size() > 1 ? 32 : 30;
    for (const QString& sample : each)
      for (const QString& number : VerticalFormOf(ExpressionParts(sample, -1, 0)).numbers)
        width = std::max(width, metrics.horizontalAdvance(number) + 2);
    for (int k = 0; k < each.size(); ++k) {
      // Samples are spaced evenly, so two samples centre at 350 × 1/3 = 116 and 350 × 2/3 = 233.
      // Setting the right edge width/2 + 10 past that centre places the span from the operator
      // cell to the rule's end within 3 px of the centre.
      const int centre = kPictureSize.width() * (k + 1) / static_cast<int>(each.size() + 1);
      DrawVerticalSample(p, each[k], centre + width / 2 + 10, width);
    }
    return image;
  }
  // Starts at 40 px and steps down by 2 while the text is wider than 330 px, stopping at 16 even
  // if it still does not fit.
  int pixels = 40;
  while (pixels > 16 && QFontMetrics(PictureFont(pixels, true)).horizontalAdvance(samples) > 330)
    pixels -= 2;
  p.setFont(PictureFont(pixels, true));
  p.drawText(image.rect(), Qt::AlignCenter, samples);
  return image;
}

}  // namespace

QImage TypePicture(const QuestionTypeRule& type) {
  return type.grade == 1 ? BannerPicture(type) : SamplesPicture(type);
}

}  // namespace sumwick
