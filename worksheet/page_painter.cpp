#include "page_painter.h"

#include <QLineF>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <algorithm>

#include "block_geometry.h"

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

}  // namespace

void PagePainter::PaintBlock(QPainter& painter, const std::vector<int>& columns,
                             const std::vector<int>& rows, double overflowRight,
                             Options options) const {
  if (columns.empty() || rows.empty()) return;
  const ReportGrid& g = grid_;
  const BlockGeometry block = MeasureBlock(g, columns, rows, overflowRight);
  const std::vector<double>& xs = block.xs;
  const std::vector<double>& ys = block.ys;
  const double right = block.Right(), bottom = block.Bottom();

  // Font sizes are points of 96-dpi units; the device turns points into its own pixels, so scale
  // the point size back to the painter's unit space.
  const double dpi = painter.device() ? painter.device()->logicalDpiY() : 96.0;
  const double pointScale = 96.0 / (dpi > 0 ? dpi : 96.0);

  // The light on-screen lines go round every cell; a merged cell is one cell (no line crosses it),
  // and its outline reaches as far as its text may run.
  if (options.screenGridLines) {
    const QRectF area(0, 0, right + overflowRight, bottom);
    std::vector<QLineF> lines;
    for (size_t ri = 0; ri < rows.size(); ++ri) {
      for (size_t ci = 0; ci < columns.size(); ++ci) {
        if (g.MergeAnchoredAt(columns[ci], rows[ri]) || g.IsCoveredByMerge(columns[ci], rows[ri]))
          continue;
        const double x0 = xs[ci], x1 = xs[ci + 1], y0 = ys[ri], y1 = ys[ri + 1];
        lines.emplace_back(x0, y0, x1, y0);
        lines.emplace_back(x0, y0, x0, y1);
        if (ci + 1 == columns.size()) lines.emplace_back(x1, y0, x1, y1);
        if (ri + 1 == rows.size()) lines.emplace_back(x0, y1, x1, y1);
      }
    }
    for (const BlockGeometry::MergedCell& merged : block.merged) {
      QRectF rect = merged.rect;
      // A merged cell that starts before the block has no left edge on it.
      const bool leftEdge = rect.left() >= -0.01;
      rect = rect.intersected(area);
      if (rect.isEmpty()) continue;
      lines.emplace_back(rect.topLeft(), rect.topRight());
      lines.emplace_back(rect.bottomLeft(), rect.bottomRight());
      if (leftEdge) lines.emplace_back(rect.topLeft(), rect.bottomLeft());
      lines.emplace_back(rect.topRight(), rect.bottomRight());
    }
    painter.setPen(QPen(QColor(0xd0, 0xd0, 0xd0), 0));
    painter.drawLines(lines.data(), static_cast<int>(lines.size()));
  }

  // Borders, collected per pen and drawn at once.
  struct BorderSet {
    BorderStyle style;
    QRgb colour;
    std::vector<QLineF> lines;
  };
  std::vector<BorderSet> borders;
  std::vector<QLineF> rules;  // the rules under the last numbers of vertical forms
  auto addBorder = [&](const ReportGrid::Cell& cell, const QRectF& r) {
    auto it = std::find_if(borders.begin(), borders.end(), [&](const BorderSet& b) {
      return b.style == cell.borderStyle && b.colour == cell.borderColour;
    });
    if (it == borders.end()) {
      borders.push_back(BorderSet{cell.borderStyle, cell.borderColour, {}});
      it = borders.end() - 1;
    }
    it->lines.emplace_back(r.topLeft(), r.topRight());
    it->lines.emplace_back(r.bottomLeft(), r.bottomRight());
    it->lines.emplace_back(r.topLeft(), r.bottomLeft());
    it->lines.emplace_back(r.topRight(), r.bottomRight());
  };

  auto drawText = [&](const ReportGrid::Cell& cell, const QRectF& cellRect, bool mayOverflow) {
    if (!cell.HasText()) return;
    QFont font = CellFont(g, &cell);
    const QString text = DisplayText(g.TextOf(cell));
    QRectF textRect = cellRect.adjusted(kCellPaddingX, 0, -kCellPaddingX, 0);
    const QSizeF size = TextSizeUnits(font, text);
    const bool tooWide = size.width() > textRect.width() + 0.01;
    if (tooWide && mayOverflow && HorizontalFlags(cell) == Qt::AlignLeft) {
      textRect.setRight(std::max(textRect.right(), right + overflowRight - kCellPaddingX));
    }
    font.setPointSizeF(font.pointSizeF() * pointScale);
    painter.setFont(font);
    painter.setPen(Qt::black);
    const int flags = HorizontalFlags(cell) | VerticalFlags(cell) | Qt::TextDontClip;
    const bool clip = size.width() > textRect.width() + 0.01 || size.height() > textRect.height() + 0.01;
    if (clip) {
      painter.save();
      painter.setClipRect(cellRect.intersected(QRectF(0, 0, right + overflowRight, bottom)),
                          Qt::IntersectClip);
      painter.drawText(textRect, flags, text);
      painter.restore();
    } else {
      painter.drawText(textRect, flags, text);
    }
  };

  // Merged ranges first: their rectangles may start outside the block.
  for (const BlockGeometry::MergedCell& merged : block.merged) {
    const ReportGrid::Cell* cell = g.CellAt(merged.range.firstColumn, merged.range.firstRow);
    if (!cell) continue;
    if (cell->HasBorder()) addBorder(*cell, merged.rect);
    drawText(*cell, merged.rect, true);
  }

  for (size_t ri = 0; ri < rows.size(); ++ri) {
    for (size_t ci = 0; ci < columns.size(); ++ci) {
      const int column = columns[ci], row = rows[ri];
      const ReportGrid::Cell* cell = g.CellAt(column, row);
      if (!cell || !cell->Paints()) continue;
      if (g.MergeAnchoredAt(column, row) || g.IsCoveredByMerge(column, row)) continue;
      const QRectF rect = block.CellRect(ci, ri);
      if (cell->HasBorder()) addBorder(*cell, rect);
      if (cell->HasRuleUnder()) rules.emplace_back(rect.bottomLeft(), rect.bottomRight());
      drawText(*cell, rect, false);
    }
  }

  for (const BorderSet& set : borders) {
    QPen pen(QColor::fromRgb(set.colour), set.style == BorderStyle::Thick ? 2.0 : 0.75);
    pen.setCapStyle(Qt::SquareCap);
    painter.setPen(pen);
    painter.drawLines(set.lines.data(), static_cast<int>(set.lines.size()));
  }
  if (!rules.empty()) {
    // Twice a thin border, so that the rule stands out among the grid lines.
    QPen pen(Qt::black, 1.5);
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    painter.drawLines(rules.data(), static_cast<int>(rules.size()));
  }
}

void PagePainter::PaintPage(QPainter& painter, const Pagination& pagination, int page) const {
  if (page < 0 || page >= pagination.PageCount()) return;
  const double dpi = painter.device() ? painter.device()->logicalDpiX() : 96.0;
  const ReportGrid::Margins& margins = grid_.PrintMargins();
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  painter.scale(dpi / 96.0, dpi / 96.0);
  painter.translate(margins.left, margins.top);
  painter.scale(grid_.PrintScale(), grid_.PrintScale());
  Options options;
  options.screenGridLines = grid_.GridLinesShown() && grid_.PrintOptionOn(PrintOption::GridLines);
  PaintBlock(painter, pagination.PageColumns(page), pagination.PageRows(page),
             pagination.IsLastColumnBand(page) ? pagination.overflowRight : 0.0, options);
  painter.restore();
  if (!grid_.PageFooter().isEmpty()) PaintFooter(painter);
}

void PagePainter::PaintFooter(QPainter& painter) const {
  const double dpi = painter.device() ? painter.device()->logicalDpiX() : 96.0;
  const ReportGrid::Margins& margins = grid_.PrintMargins();
  const QSizeF page = grid_.PageSize();
  // The bottom margin, or the last line of the page when the margin is too narrow for the text.
  const double height = std::max(margins.bottom, 16.0);
  const QRectF box(margins.left, page.height() - height,
                   std::max(page.width() - margins.left - margins.right, 0.0), height);
  painter.save();
  painter.scale(dpi / 96.0, dpi / 96.0);
  QFont font = CellFont(grid_, nullptr);
  font.setPointSizeF(kFooterPointSize * 96.0 / (dpi > 0 ? dpi : 96.0));  // as in PaintBlock
  painter.setFont(font);
  painter.setPen(Qt::black);
  painter.drawText(box, Qt::AlignRight | Qt::AlignVCenter | Qt::TextDontClip, grid_.PageFooter());
  painter.restore();
}

}  // namespace sumwick
