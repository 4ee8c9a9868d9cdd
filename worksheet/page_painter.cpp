#include "page_painter.h"

#include <QLineF>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <algorithm>

#include "answer_page_label.h"
#include "answer_qr.h"
#include "block_geometry.h"
#include "block_lines.h"
#include "drawn_marks.h"
#include "glyph_batch.h"
#include "stacked_fractions.h"
#include "visible_range.h"

namespace sumwick {

namespace {

int HorizontalFlags(const ReportGrid::Cell& cell) {
  const Qt::Alignment a = cell.Alignment();
  if (a & Qt::AlignLeft) return Qt::AlignLeft;
  if (a & Qt::AlignRight) return Qt::AlignRight;
  if (a & Qt::AlignHCenter) return Qt::AlignHCenter;
  return cell.attribute == CellAttribute::SerialNumber ? Qt::AlignHCenter : Qt::AlignLeft;
}

int VerticalFlags(const ReportGrid::Cell& cell) {
  const Qt::Alignment a = cell.Alignment();
  if (a & Qt::AlignTop) return Qt::AlignTop;
  if (a & Qt::AlignBottom) return Qt::AlignBottom;
  return Qt::AlignVCenter;
}

// Whether text of `size` is wider or taller than `rect`.
bool Exceeds(const QSizeF& size, const QRectF& rect) {
  return size.width() > rect.width() + 0.01 || size.height() > rect.height() + 0.01;
}

// Where a cell's text goes: inside the cell's padding, except that left-aligned text of a merged
// cell too wide for it runs on as far as the block lets it.
QRectF TextRect(const BlockGeometry& block, const PlacedCell& placed, const QSizeF& textSize,
                int horizontalFlags) {
  QRectF rect = placed.rect.adjusted(kCellPaddingX, 0, -kCellPaddingX, 0);
  const bool tooWide = textSize.width() > rect.width() + 0.01;
  if (tooWide && placed.merged && horizontalFlags == Qt::AlignLeft)
    rect.setRight(std::max(rect.right(), block.Right() + block.overflowRight - kCellPaddingX));
  return rect;
}

// Where text of `size` stands when aligned in `rect` by `flags`.
QRectF AlignedBox(const QSizeF& size, const QRectF& rect, int flags) {
  QRectF box(rect.topLeft(), size);
  if (flags & Qt::AlignRight)
    box.moveRight(rect.right());
  else if (flags & Qt::AlignHCenter)
    box.moveLeft(rect.center().x() - size.width() / 2);
  if (flags & Qt::AlignBottom)
    box.moveBottom(rect.bottom());
  else if (flags & Qt::AlignVCenter)
    box.moveTop(rect.center().y() - size.height() / 2);
  return box;
}

void PaintScreenGridLines(QPainter& painter, const std::vector<QLineF>& lines) {
  painter.setPen(QPen(QColor(0xd0, 0xd0, 0xd0), 0));
  painter.drawLines(lines.data(), static_cast<int>(lines.size()));
}

// A rule is at least 1 point thick on paper, whatever the scale.
constexpr double kRuleWidth = 1.5;
constexpr double kLeastRulePoints = 1.0;

void PaintCellLines(QPainter& painter, const CellLines& lines, double scale) {
  for (const CellLines::Borders& set : lines.borders) {
    QPen pen(QColor::fromRgb(set.colour), set.style == BorderStyle::Thick ? 2.0 : 0.75);
    pen.setCapStyle(Qt::SquareCap);
    painter.setPen(pen);
    painter.drawLines(set.lines.data(), static_cast<int>(set.lines.size()));
  }
  if (!lines.rules.empty()) {
    // Twice a thin border, so that the rule stands out among the grid lines.
    QPen pen(Qt::black, std::max(kRuleWidth, kLeastRulePoints * 4 / 3 / std::max(scale, 0.01)));
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    painter.drawLines(lines.rules.data(), static_cast<int>(lines.rules.size()));
  }
}

}  // namespace

void PagePainter::PaintBlock(QPainter& painter, const std::vector<int>& columns,
                             const std::vector<int>& rows, double overflowRight,
                             Options options) const {
  if (columns.empty() || rows.empty()) return;
  const BlockGeometry block = MeasureBlock(grid_, columns, rows, overflowRight);
  const std::vector<PlacedCell> cells = PlaceCells(grid_, block);
  if (options.screenGridLines) PaintScreenGridLines(painter, ScreenGridLines(grid_, block));
  PaintTexts(painter, block, cells);
  PaintCellLines(painter, CollectCellLines(cells), options.printScale);
  PaintDrawnMarks(painter, cells);
}

void PagePainter::PaintWindow(QPainter& painter, const QRectF& window, Options options) const {
  const VisibleBlock visible = VisibleBlockIn(grid_, window);
  painter.translate(visible.origin.x() - window.left(), visible.origin.y() - window.top());
  PaintBlock(painter, visible.columns, visible.rows, visible.overflowRight, options);
}

void PagePainter::PaintTexts(QPainter& painter, const BlockGeometry& block,
                             const std::vector<PlacedCell>& cells) const {
  // Font sizes are points of 96-dpi units; the device turns points into its own pixels, so scale
  // the point size back to the painter's unit space.
  const double dpi = painter.device() ? painter.device()->logicalDpiY() : 96.0;
  const double pointScale = 96.0 / (dpi > 0 ? dpi : 96.0);
  GlyphBatch batch(painter.device());
  for (const PlacedCell& placed : cells)
    if (placed.cell->HasText()) PaintText(painter, block, placed, pointScale, batch);
  painter.setPen(Qt::black);
  batch.Draw(painter);
}

void PagePainter::PaintText(QPainter& painter, const BlockGeometry& block, const PlacedCell& placed,
                            double pointScale, GlyphBatch& batch) const {
  const ReportGrid::Cell& cell = *placed.cell;
  const QFont font = CellFont(grid_, &cell);
  const QString text = DisplayText(grid_.TextOf(cell));
  const bool stacked = cell.stacksFractions && HoldsFraction(text);
  const QSizeF size = stacked ? MathsTextSize(font, text) : TextSizeUnits(font, text);
  const int horizontal = HorizontalFlags(cell);
  const QRectF textRect = TextRect(block, placed, size, horizontal);
  const int flags = horizontal | VerticalFlags(cell) | Qt::TextDontClip;
  // A merged cell's text placed wholly beside the block (the header of a sheet wider than a
  // page, on its later pages) would print nothing.
  if (!AlignedBox(size, textRect, flags).intersects(block.Area())) return;
  const auto draw = [&](GlyphBatch& glyphs) {
    if (stacked) {
      DrawMathsText(painter, font, pointScale, textRect, flags, text);
      return;
    }
    QFont scaled = font;
    scaled.setPointSizeF(font.pointSizeF() * pointScale);
    if (!text.contains(u'\n')) {
      glyphs.Add(scaled, textRect, flags, text);
      return;
    }
    // Setting a font makes the painter look up its device font again, even the same one; most
    // cells share the font of the cell before.
    if (painter.font() != scaled) painter.setFont(scaled);
    painter.setPen(Qt::black);
    painter.drawText(textRect, flags, text);
  };
  if (Exceeds(size, textRect)) {
    // Clipped texts are drawn at once, each under its own clip.
    GlyphBatch own(painter.device());
    painter.save();
    painter.setClipRect(placed.rect.intersected(block.Area()), Qt::IntersectClip);
    draw(own);
    painter.setPen(Qt::black);
    own.Draw(painter);
    painter.restore();
  } else {
    draw(batch);
  }
}

void PagePainter::PaintPage(QPainter& painter, const Pagination& pagination, int page) const {
  if (page < 0 || page >= pagination.PageCount()) return;
  const double dpi = painter.device() ? painter.device()->logicalDpiX() : 96.0;
  const ReportGrid::Margins& margins = grid_.Page().margins;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  painter.scale(dpi / 96.0, dpi / 96.0);
  painter.translate(margins.left, margins.top);
  painter.scale(grid_.Page().scale, grid_.Page().scale);
  Options options;
  options.printScale = grid_.Page().scale;
  options.screenGridLines = grid_.GridLinesShown() && grid_.PrintOptionOn(PrintOption::GridLines);
  const std::vector<int>& columns = pagination.PageColumns(page);
  const std::vector<int>& rows = pagination.PageRows(page);
  const double overflow = pagination.IsLastColumnBand(page) ? pagination.overflowRight : 0.0;
  const auto repeated = std::ranges::count_if(
      rows, [&](int row) { return row <= grid_.Page().repeatedRows; });
  if (repeated > 0 && pagination.columnBands.size() > 1) {
    // Pages side by side each carry the header as the first page has it, from its first column
    // across the printable width.
    const std::vector<int> headerRows(rows.begin(), rows.begin() + repeated);
    const std::vector<int> bodyRows(rows.begin() + repeated, rows.end());
    const std::vector<int>& firstColumns = pagination.columnBands.front();
    double firstWidth = 0, headerHeight = 0;
    for (int column : firstColumns) firstWidth += grid_.GetColumnWidth(column);
    for (int row : headerRows) headerHeight += grid_.RowHeight(row);
    Options plain;
    plain.printScale = options.printScale;
    // A page of answers alone is the teacher's: its head says whose answers they are.
    if (const QString label = AnswerPageLabel(grid_, columns, rows); !label.isEmpty()) {
      PaintHeadLabel(painter, label,
                     QRectF(0, 0, ContentAreaUnits(grid_).width(), headerHeight));
    } else {
      PaintBlock(painter, firstColumns, headerRows,
                 std::max(0.0, ContentAreaUnits(grid_).width() - firstWidth), plain);
    }
    painter.translate(0, headerHeight);
    PaintBlock(painter, columns, bodyRows, overflow, options);
  } else {
    PaintBlock(painter, columns, rows, overflow, options);
  }
  painter.restore();
  const int pages = grid_.Page().pageNumbers ? pagination.PageCount() : 1;
  if (!grid_.Page().footer.isEmpty() || pages > 1) PaintFooter(painter, page, pages);
  if (!grid_.Page().answerQr.IsEmpty()) PaintAnswerQr(painter);
}

void PagePainter::PaintAnswerQr(QPainter& painter) const {
  const QrSymbol& symbol = grid_.Page().answerQr;
  const QRectF box = AnswerQrRect(grid_);
  const double dpi = painter.device() ? painter.device()->logicalDpiX() : 96.0;
  const double module = box.width() / (symbol.size + 2 * kQrQuietModules);
  painter.save();
  painter.scale(dpi / 96.0, dpi / 96.0);
  // Squares edge to edge: smoothing their edges would leave seams between them.
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.fillRect(box, Qt::white);
  const QPointF origin = box.topLeft() + QPointF(kQrQuietModules, kQrQuietModules) * module;
  for (int y = 0; y < symbol.size; ++y)
    for (int x = 0; x < symbol.size;) {
      if (!symbol.Dark(x, y)) {
        ++x;
        continue;
      }
      int end = x + 1;  // a run of dark modules is one rectangle
      while (end < symbol.size && symbol.Dark(end, y)) ++end;
      painter.fillRect(QRectF(origin.x() + x * module, origin.y() + y * module,
                              (end - x) * module, module),
                       Qt::black);
      x = end;
    }
  painter.restore();
}

void PagePainter::PaintHeadLabel(QPainter& painter, const QString& label,
                                 const QRectF& head) const {
  const double dpi = painter.device() ? painter.device()->logicalDpiY() : 96.0;
  QFont font = CellFont(grid_, grid_.CellAt(1, 1));
  font.setBold(true);
  font.setPointSizeF(font.pointSizeF() * 96.0 / (dpi > 0 ? dpi : 96.0));  // as in PaintTexts
  painter.save();
  painter.setFont(font);
  painter.setPen(Qt::black);
  painter.drawText(head.adjusted(kCellPaddingX, 0, -kCellPaddingX, 0),
                   Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, label);
  painter.restore();
}

void PagePainter::PaintFooter(QPainter& painter, int page, int pages) const {
  const double dpi = painter.device() ? painter.device()->logicalDpiX() : 96.0;
  const ReportGrid::Margins& margins = grid_.Page().margins;
  const QSizeF paper = grid_.PageSize();
  QFont font = CellFont(grid_, nullptr);
  font.setPointSizeF(kFooterPointSize);
  const double height = TextSizeUnits(font, QStringLiteral("0")).height();
  const QRectF box(margins.left, paper.height() - kFootDistance - height,
                   std::max(paper.width() - margins.left - margins.right, 0.0), height);
  painter.save();
  painter.scale(dpi / 96.0, dpi / 96.0);
  font.setPointSizeF(kFooterPointSize * 96.0 / (dpi > 0 ? dpi : 96.0));  // as in PaintTexts
  painter.setFont(font);
  painter.setPen(Qt::black);
  const int flags = Qt::AlignVCenter | Qt::TextDontClip;
  if (pages > 1)
    painter.drawText(box, Qt::AlignHCenter | flags,
                     QStringLiteral("第 ") + QString::number(page + 1) + QStringLiteral(" / ") +
                         QString::number(pages) + QStringLiteral(" 页"));
  if (!grid_.Page().footer.isEmpty())
    painter.drawText(box, Qt::AlignRight | flags, grid_.Page().footer);
  painter.restore();
}

}  // namespace sumwick
