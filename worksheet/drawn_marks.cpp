#include "drawn_marks.h"

#include <QPainter>
#include <QPen>
#include <algorithm>

namespace sumwick {

namespace {

QRectF Centred(const QRectF& cell, double side) {
  side = std::min({side, cell.width(), cell.height()});
  return QRectF(cell.center().x() - side / 2, cell.center().y() - side / 2, side, side);
}

}  // namespace

QRectF DotRect(const QRectF& cell) { return Centred(cell, kDotDiameter); }

QRectF CircleRect(const QRectF& cell) { return Centred(cell, kCircleDiameter); }

// The box fills its cell but for room to keep the pen inside it.
QRectF AnswerBoxRect(const QRectF& cell) {
  return Centred(cell, std::min(cell.width(), cell.height()) - 2 * kMarkPenWidth);
}

QPainterPath BracketPath(const QRectF& cell, bool start) {
  QPainterPath path;
  const double top = cell.top();
  if (start) {
    // The stroke bows out to the right as it comes down, as a pen draws the bracket.
    const double x = cell.left() + 2;
    path.moveTo(x - 2, cell.bottom() - 2);
    path.quadTo(x + 5, cell.center().y(), x, top);
    path.lineTo(cell.right(), top);
  } else {
    path.moveTo(cell.left(), top);
    path.lineTo(cell.right(), top);
  }
  return path;
}

void PaintDrawnMarks(QPainter& painter, const std::vector<PlacedCell>& cells) {
  QPen pen(Qt::black, kMarkPenWidth);
  pen.setCapStyle(Qt::FlatCap);
  painter.save();
  for (const PlacedCell& placed : cells) {
    const QRectF& rect = placed.rect;
    switch (placed.cell->attribute) {
      case CellAttribute::Dot:
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        painter.drawEllipse(DotRect(rect));
        break;
      case CellAttribute::Circle:
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(CircleRect(rect));
        break;
      case CellAttribute::AnswerBox:
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(AnswerBoxRect(rect));
        break;
      case CellAttribute::BracketStart:
      case CellAttribute::BracketBar:
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(
            BracketPath(rect, placed.cell->attribute == CellAttribute::BracketStart));
        break;
      default:
        break;
    }
  }
  painter.restore();
}

}  // namespace sumwick
