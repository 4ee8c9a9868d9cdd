#include "grid_geometry.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPair>
#include <QStringList>
#include <algorithm>
#include <map>
#include <memory>

#include "digit_width_key.h"
#include "stacked_fractions.h"

namespace sumwick {

namespace {

// A device of 96 dots per inch: one pixel is one unit.
QPaintDevice* MeasuringDevice() {
  thread_local std::unique_ptr<QImage> image = [] {
    auto img = std::make_unique<QImage>(1, 1, QImage::Format_RGB32);
    img->setDotsPerMeterX(3780);  // 96 dpi
    img->setDotsPerMeterY(3780);
    return img;
  }();
  return image.get();
}

}  // namespace

const QFontMetricsF& MetricsFor(const QFont& font) {
  // Creating metrics resolves the font through the font database: keep one per size and weight.
  thread_local std::map<std::pair<int, bool>, std::unique_ptr<QFontMetricsF>> cache;
  const std::pair<int, bool> key{qRound(font.pointSizeF() * 64), font.bold()};
  auto it = cache.find(key);
  if (it == cache.end()) {
    it = cache.emplace(key, std::make_unique<QFontMetricsF>(font, MeasuringDevice())).first;
  }
  return *it->second;
}

const QStringList& GridFontFamilies() {
  // WenQuanYi Micro Hei first: its PDF text maps back to the right characters (Noto CJK maps some
  // ideographs to Kangxi radicals in Qt's PDF output) and it loads faster.
  static const QStringList families{"WenQuanYi Micro Hei", "Noto Sans CJK SC", "Noto Sans SC",
                                    "Source Han Sans SC",  "Microsoft YaHei",  "SimSun",
                                    "PingFang SC",         "sans-serif"};
  return families;
}

const QStringList& CellFontFamilies() {
  // A family this computer does not have can be neither chosen nor a fallback.
  static const QStringList families = [] {
    QStringList installed;
    for (const QString& family : GridFontFamilies())
      if (QFontDatabase::hasFamily(family)) installed << family;
    return installed.isEmpty() ? GridFontFamilies() : installed;
  }();
  return families;
}

QFont CellFont(const ReportGrid& grid, const ReportGrid::Cell* cell) {
  const double size = cell && cell->fontSize > 0 ? cell->fontSize : grid.DefaultFontSize();
  const bool bold = cell && cell->bold;
  // Building a font from its family list is not free, and a worksheet uses two or three fonts.
  thread_local std::map<std::pair<int, bool>, QFont> fonts;
  const std::pair<int, bool> key{qRound(size * 64), bold};
  auto it = fonts.find(key);
  if (it == fonts.end()) {
    QFont font;
    font.setFamilies(GridFontFamilies());
    font.setStyleHint(QFont::SansSerif);
    // Unhinted outlines: the same advances at every resolution (screen, 96-dpi measuring,
    // 1200-dpi PDF), and no hinting programs to run.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setPointSizeF(size);
    font.setBold(bold);
    it = fonts.emplace(key, font).first;
  }
  return it->second;
}

QString DisplayText(const QString& text) {
  if (!text.contains(u'\r')) return text;
  QString out = text;
  out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  out.replace(u'\r', u'\n');
  return out;
}

namespace {
// The same texts are measured by the fitting, by every try of the fit search and by the
// painter: remember them (bounded, so a long session does not grow it without end).
QHash<QPair<int, QString>, QSizeF>& MeasuredTexts() {
  thread_local QHash<QPair<int, QString>, QSizeF> measured;
  return measured;
}
}  // namespace

void ForgetMeasuredTexts() { MeasuredTexts().clear(); }

int MeasuredTextCount() { return static_cast<int>(MeasuredTexts().size()); }

namespace {
DigitWidthKey& DigitWidthKeyFor(const QFont& font) {
  thread_local std::map<std::pair<int, bool>, std::unique_ptr<DigitWidthKey>> keys;
  const std::pair<int, bool> key{qRound(font.pointSizeF() * 64), font.bold()};
  auto it = keys.find(key);
  if (it == keys.end()) {
    it = keys.emplace(key, std::make_unique<DigitWidthKey>(MetricsFor(font))).first;
  }
  return *it->second;
}
}  // namespace

QSizeF TextSizeUnits(const QFont& font, const QString& displayText) {
  QHash<QPair<int, QString>, QSizeF>& measured = MeasuredTexts();
  // Texts of one shape share a measurement (digit_width_key.h).
  thread_local QString scratch;
  DigitWidthKey& shapes = DigitWidthKeyFor(font);
  const QString& shape = shapes.KeyOf(displayText, scratch);
  const QPair<int, QString> key{qRound(font.pointSizeF() * 64) * 2 + (font.bold() ? 1 : 0), shape};
  if (const auto it = measured.constFind(key); it != measured.constEnd()) return *it;
  const QFontMetricsF& metrics = MetricsFor(font);
  double width = 0;
  int lines = 0;
  for (const QStringView line : QStringView(shape).split(u'\n')) {
    width = std::max(width, metrics.horizontalAdvance(line.toString()));
    ++lines;
  }
  const QSizeF size(width, lines * metrics.height());
  if (measured.size() > 50000) measured.clear();
  measured.insert(key, size);
  shapes.Measured();
  return size;
}

double TextHeightUnits(const QFont& font, const QString& text) {
  // Lines end in LF, CR LF or a lone CR; no shaping is needed for the height.
  int lines = 1;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == u'\n') {
      ++lines;
    } else if (text[i] == u'\r') {
      ++lines;
      if (i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    }
  }
  return lines * MetricsFor(font).height();
}

namespace {
// The size a cell's text prints at, its fractions stacked when it is a question's or answer's.
QSizeF CellTextSize(const ReportGrid& grid, const ReportGrid::Cell* cell) {
  const QString text = DisplayText(grid.TextOf(*cell));
  const QFont font = CellFont(grid, cell);
  return cell->stacksFractions ? MathsTextSize(font, text) : TextSizeUnits(font, text);
}
double CellTextHeight(const ReportGrid& grid, const ReportGrid::Cell* cell) {
  if (cell->stacksFractions) return CellTextSize(grid, cell).height();
  return TextHeightUnits(CellFont(grid, cell), grid.TextOf(*cell));
}
}  // namespace

double FitColumnWidth(const ReportGrid& grid, int column) {
  if (column < 1 || column > grid.GetColumnCount()) return 0;
  double widest = -1;
  for (int row = 1; row <= grid.GetRowCount(); ++row) {
    const ReportGrid::Cell* cell = grid.CellAt(column, row);
    if (!cell->HasText()) continue;
    if (grid.MergeAnchoredAt(column, row) || grid.IsCoveredByMerge(column, row)) continue;
    widest = std::max(widest, CellTextSize(grid, cell).width());
  }
  if (widest < 0) return grid.GetColumnWidth(column);
  return std::ceil(widest + 2 * kCellPaddingX);
}

double FitRowHeight(const ReportGrid& grid, int row) {
  if (row < 1 || row > grid.GetRowCount()) return 0;
  double tallest = -1;
  for (int column = 1; column <= grid.GetColumnCount(); ++column) {
    const ReportGrid::Cell* cell = grid.CellAt(column, row);
    if (!cell->HasText()) continue;
    if (const ReportGrid::Range* m = grid.MergeAnchoredAt(column, row);
        m && m->lastRow != m->firstRow)
      continue;
    tallest = std::max(tallest, CellTextHeight(grid, cell));
  }
  if (tallest < 0) return grid.RowHeight(row);
  return std::ceil(tallest + 2 * kCellPaddingY);
}

std::vector<double> FittedRowHeights(const ReportGrid& grid) {
  // One pass in storage order (column after column) instead of one strided pass per row.
  const int rows = grid.GetRowCount();
  std::vector<double> tallest(static_cast<size_t>(rows), -1.0);
  for (int column = 1; column <= grid.GetColumnCount(); ++column) {
    for (int row = 1; row <= rows; ++row) {
      const ReportGrid::Cell* cell = grid.CellAt(column, row);
      if (!cell->HasText()) continue;
      if (const ReportGrid::Range* m = grid.MergeAnchoredAt(column, row);
          m && m->lastRow != m->firstRow)
        continue;
      double& t = tallest[static_cast<size_t>(row - 1)];
      t = std::max(t, CellTextHeight(grid, cell));
    }
  }
  std::vector<double> heights(static_cast<size_t>(rows));
  for (int row = 1; row <= rows; ++row) {
    const double t = tallest[static_cast<size_t>(row - 1)];
    heights[static_cast<size_t>(row - 1)] =
        t < 0 ? grid.RowHeight(row) : std::ceil(t + 2 * kCellPaddingY);
  }
  return heights;
}

PrintRange ComputePrintRange(const ReportGrid& grid) {
  PrintRange range;
  int lastColumn = 0, lastRow = 0;
  for (int column = 1; column <= grid.GetColumnCount(); ++column) {
    if (grid.IsColumnHidden(column)) continue;
    // From the bottom up: the lowest cell that paints is all a column tells.
    for (int row = grid.GetRowCount(); row >= 1; --row) {
      const ReportGrid::Cell* cell = grid.CellAt(column, row);
      if (!cell->Paints()) continue;
      if (grid.IsRowHidden(row) || grid.IsCoveredByMerge(column, row)) continue;
      lastColumn = column;
      lastRow = std::max(lastRow, row);
      break;
    }
  }
  // Rows kept together print together: a vertical form's empty answer row comes with its block.
  while (lastRow > 0 && lastRow < grid.GetRowCount() && grid.RowGroup(lastRow) != 0 &&
         grid.RowGroup(lastRow + 1) == grid.RowGroup(lastRow))
    ++lastRow;
  for (int c = 1; c <= lastColumn; ++c)
    if (!grid.IsColumnHidden(c)) range.columns.push_back(c);
  for (int r = 1; r <= lastRow; ++r)
    if (!grid.IsRowHidden(r)) range.rows.push_back(r);

  // Text of a merged cell (the header) may reach past the printed columns: it prints in full.
  double total = 0;
  for (int c : range.columns) total += grid.GetColumnWidth(c);
  for (const ReportGrid::Range& m : grid.MergedRanges()) {
    if (grid.IsRowHidden(m.firstRow) || m.firstRow > lastRow) continue;
    const ReportGrid::Cell* cell = grid.CellAt(m.firstColumn, m.firstRow);
    if (!cell || !cell->HasText()) continue;
    double left = 0;
    for (int c : range.columns) {
      if (c >= m.firstColumn) break;
      left += grid.GetColumnWidth(c);
    }
    const double need =
        left + TextSizeUnits(CellFont(grid, cell), DisplayText(grid.TextOf(*cell))).width() +
        2 * kCellPaddingX;
    range.overflowRight = std::max(range.overflowRight, std::ceil(need - total));
  }
  return range;
}

QSizeF ContentAreaUnits(const ReportGrid& grid) {
  const QSizeF page = grid.PageSize();
  const ReportGrid::Margins& m = grid.Page().margins;
  const double scale = grid.Page().scale;
  return QSizeF(std::max(page.width() - m.left - m.right, 1.0) / scale,
                std::max(page.height() - m.top - std::max(m.bottom, kFootReserve), 1.0) / scale);
}

std::vector<std::vector<int>> SplitIntoBands(const std::vector<int>& items,
                                             const std::vector<double>& sizes, double limit,
                                             const std::function<bool(size_t)>& joinsPrevious) {
  std::vector<std::vector<int>> bands;
  double used = 0;
  for (size_t i = 0; i < items.size();) {
    // The unit that starts at i: the item and those that join it.
    size_t end = i + 1;
    double size = sizes[i];
    while (joinsPrevious && end < items.size() && joinsPrevious(end)) size += sizes[end++];
    // A tiny tolerance keeps rounding from pushing an exact fit onto a new page.
    if (bands.empty() || used + size > limit + 1e-6) {
      bands.emplace_back();
      used = 0;
    }
    bands.back().insert(bands.back().end(), items.begin() + static_cast<ptrdiff_t>(i),
                        items.begin() + static_cast<ptrdiff_t>(end));
    used += size;
    i = end;
  }
  return bands;
}

Pagination Paginate(const ReportGrid& grid) { return Paginate(grid, ComputePrintRange(grid)); }

Pagination Paginate(const ReportGrid& grid, const PrintRange& range) {
  Pagination pagination;
  if (range.columns.empty() || range.rows.empty()) return pagination;
  const QSizeF area = ContentAreaUnits(grid);
  std::vector<double> widths, heights;
  widths.reserve(range.columns.size());
  for (int c : range.columns) widths.push_back(grid.GetColumnWidth(c));
  widths.back() += range.overflowRight;  // the header's text travels with the last column
  pagination.columnBands = SplitIntoBands(range.columns, widths, area.width(), [&](size_t i) {
    const int group = grid.ColumnGroup(range.columns[i]);
    return group != 0 && group == grid.ColumnGroup(range.columns[i - 1]);
  });
  // The repeated rows (the header) head every page; the other rows share what is left.
  std::vector<int> repeated, rows;
  double repeatedHeight = 0;
  for (int r : range.rows) {
    if (r <= grid.Page().repeatedRows) {
      repeated.push_back(r);
      repeatedHeight += grid.RowHeight(r);
    } else {
      rows.push_back(r);
      heights.push_back(grid.RowHeight(r));
    }
  }
  if (rows.empty()) {
    pagination.rowBands = {repeated};
  } else {
    pagination.rowBands = SplitIntoBands(rows, heights, area.height() - repeatedHeight,
                                         [&](size_t i) {
                                           const int group = grid.RowGroup(rows[i]);
                                           return group != 0 && group == grid.RowGroup(rows[i - 1]);
                                         });
    for (std::vector<int>& band : pagination.rowBands)
      band.insert(band.begin(), repeated.begin(), repeated.end());
  }
  pagination.overflowRight = range.overflowRight;
  return pagination;
}

bool PagesFitTheArea(const ReportGrid& grid, const Pagination& pagination) {
  const QSizeF area = ContentAreaUnits(grid);
  for (size_t b = 0; b < pagination.columnBands.size(); ++b) {
    double width = b + 1 == pagination.columnBands.size() ? pagination.overflowRight : 0;
    for (int column : pagination.columnBands[b]) width += grid.GetColumnWidth(column);
    if (width > area.width() + 1e-6) return false;
  }
  for (const std::vector<int>& band : pagination.rowBands) {
    double height = 0;
    for (int row : band) height += grid.RowHeight(row);
    if (height > area.height() + 1e-6) return false;
  }
  // The header prints on every page: its text fits the page's width.
  for (const ReportGrid::Range& m : grid.MergedRanges()) {
    if (m.firstRow > grid.Page().repeatedRows) continue;
    const ReportGrid::Cell* cell = grid.CellAt(m.firstColumn, m.firstRow);
    if (!cell || !cell->HasText()) continue;
    const double width =
        TextSizeUnits(CellFont(grid, cell), DisplayText(grid.TextOf(*cell))).width();
    if (width + 2 * kCellPaddingX > area.width() + 1e-6) return false;
  }
  return true;
}

}  // namespace sumwick
