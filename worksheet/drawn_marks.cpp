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

// The digits of a form stand centred in their cells; their baseline is about a third of the
// digits' height below the middle.
QRectF PointRect(const QRectF& cell) {
  const double y = cell.center().y() + std::min(2.2 * kUnitsPerMm, cell.height() / 3);
  return QRectF(cell.right() - kPointDiameter / 2, y - kPointDiameter, kPointDiameter,
                kPointDiameter);
}

QLineF StruckOutLine(const QRectF& cell) {
  const QPointF c = cell.center();
  const double half = std::min(1.8 * kUnitsPerMm, cell.width() / 2);
  return QLineF(c.x() - half, c.y() + std::min(2.8 * kUnitsPerMm, cell.height() / 2), c.x() + half,
                c.y() - std::min(2.6 * kUnitsPerMm, cell.height() / 2));
}

namespace {

void PaintPoint(QPainter& painter, const QRectF& cell, PointMark mark) {
  const QRectF dot = PointRect(cell);
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::black);
  painter.drawEllipse(dot);
  QPen pen(Qt::black, 1.0);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  const QPointF c = dot.center();
  const double r = 1.6 * kUnitsPerMm;
  if (mark == PointMark::Struck) {
    // A short stroke through the point: it no longer stands here.
    painter.drawLine(QPointF(c.x() - r, c.y() + r), QPointF(c.x() + r, c.y() - r));
  } else if (mark == PointMark::Moved) {
    // A small hook under the new place, as a child marks where the point went.
    QPainterPath hook;
    hook.moveTo(c.x() - r, c.y() + 0.6 * r);
    hook.quadTo(c.x(), c.y() + 2.2 * r, c.x() + r, c.y() + 0.6 * r);
    painter.drawPath(hook);
  }
}

}  // namespace

void PaintDrawnMarks(QPainter& painter, const std::vector<PlacedCell>& cells) {
  QPen pen(Qt::black, kMarkPenWidth);
  pen.setCapStyle(Qt::FlatCap);
  painter.save();
  for (const PlacedCell& placed : cells) {
    const QRectF& rect = placed.rect;
    if (placed.cell->Point() != PointMark::None) {
      PaintPoint(painter, rect, placed.cell->Point());
      painter.setPen(pen);
    }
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
      case CellAttribute::StruckOut:
        painter.setPen(QPen(Qt::black, 1.0));
        painter.drawLine(StruckOutLine(rect));
        break;
      default:
        break;
    }
  }
  painter.restore();
}

}  // namespace sumwick
