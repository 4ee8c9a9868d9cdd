#pragma once

#include <QRectF>
#include <vector>

#include "block_geometry.h"
#include "grid_geometry.h"
#include "report_grid.h"

class QPainter;

namespace sumwick {
class GlyphBatch;
}

namespace sumwick {

// The one painter of the report grid. The screen view, the print preview, the printer, the PDF
// and the rendered images of the tests all draw through it, so what shows is what prints.
class PagePainter {
 public:
  struct Options {
    bool screenGridLines = false;  // the light on-screen lines (ShowGridLines); never printed
                                   // unless SetPrintOption(PrintOption::GridLines, true)
    double printScale = 1.0;       // the scale the block is drawn at, to keep rules legible
  };

  explicit PagePainter(const ReportGrid& grid) : grid_(grid) {}

  // Draws the block of the given visible columns and rows with its top-left corner at (0, 0) of
  // the painter's coordinates, which must be grid units. Text of merged cells may run
  // `overflowRight` units past the block's right edge.
  void PaintBlock(QPainter& painter, const std::vector<int>& columns, const std::vector<int>& rows,
                  double overflowRight, Options options) const;

  // Draws what of the printed range meets `window` (grid units from the range's top-left corner)
  // with the window's top-left corner at (0, 0) of the painter's coordinates: the screen view's
  // visible part of the sheet.
  void PaintWindow(QPainter& painter, const QRectF& window, Options options) const;

  // Draws page `page` of `pagination` onto a painter whose device is one sheet of paper of the
  // grid's page size (its origin at the paper's corner): converts units to device units, leaves the
  // margins and applies the print scale. A page of answers whose questions print on other pages
  // has, in place of the header, what it answers (AnswerPageLabel). The foot (grid_geometry.h)
  // holds "第 n / m 页" in the middle when there are several pages and the grid's page footer at
  // the right; the answers' QR code, when the grid has one, stands at its left (AnswerQrRect).
  void PaintPage(QPainter& painter, const Pagination& pagination, int page) const;

  static constexpr double kFooterPointSize = kFootPointSize;

 private:
  void PaintTexts(QPainter& painter, const BlockGeometry& block,
                  const std::vector<PlacedCell>& cells) const;
  void PaintText(QPainter& painter, const BlockGeometry& block, const PlacedCell& placed,
                 double pointScale, GlyphBatch& batch) const;
  void PaintHeadLabel(QPainter& painter, const QString& label, const QRectF& head) const;
  void PaintFooter(QPainter& painter, int page, int pages) const;
  void PaintAnswerQr(QPainter& painter) const;

  const ReportGrid& grid_;
};

}  // namespace sumwick
