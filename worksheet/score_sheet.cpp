#include "score_sheet.h"

#include <algorithm>
#include <cmath>

#include "grid_geometry.h"
#include "worksheet_header.h"

namespace sumwick {
namespace {

constexpr double kTitleRowHeight = 12.0 * kUnitsPerMm;
constexpr double kLeastHeadRowHeight = 10.0 * kUnitsPerMm;
// The narrowest a column to write in may be: a score or a time of a few digits.
constexpr double kLeastWritingWidth = 16.0 * kUnitsPerMm;
constexpr double kLeastNameWidth = 30.0 * kUnitsPerMm;
// Keeps the columns inside the printable width whatever the rounding of their sum.
constexpr double kWidthSlack = 1.0;

enum Column { kSerial = 1, kName, kCode, kScore, kTime, kFirstSection };

QFont ScoreFont(const ReportGrid& grid) {
  ReportGrid::Cell cell;
  cell.fontSize = static_cast<float>(kScorePointSize);
  return CellFont(grid, &cell);
}

double TextWidth(const QFont& font, const QString& text) {
  return TextSizeUnits(font, text).width() + 2 * kCellPaddingX;
}

// A section's heading broken into lines no wider than `width`: between its number, its way and
// its count ("一、" "口算" "（20题）") where they do not fit one line, and character by character
// in a piece that is wider still.
QString BrokenHead(const QFont& font, const QString& heading, double width) {
  QStringList pieces;
  const qsizetype comma = heading.indexOf(u'、');
  const qsizetype count = heading.indexOf(u'（');
  if (comma > 0 && count > comma) {
    pieces << heading.left(comma + 1) << heading.mid(comma + 1, count - comma - 1)
           << heading.mid(count);
  } else {
    pieces << heading;
  }
  QStringList lines;
  QString line;
  for (const QString& piece : pieces) {
    if (line.isEmpty() || TextWidth(font, line + piece) <= width) {
      line += piece;
      if (TextWidth(font, line) <= width) continue;
    } else {
      lines << line;
      line = piece;
      if (TextWidth(font, line) <= width) continue;
    }
    // Wider than the column alone: as many characters a line as fit.
    const QString wide = line;
    line.clear();
    for (const QChar c : wide) {
      if (!line.isEmpty() && TextWidth(font, line + c) > width) {
        lines << line;
        line.clear();
      }
      line += c;
    }
  }
  if (!line.isEmpty()) lines << line;
  return lines.join(u'\n');
}

// The columns' widths on a page `width` units wide: the number, the name and the code as wide as
// they need, the columns to write in sharing the rest. Empty when those would be narrower than
// kLeastWritingWidth, unless `squeeze`.
std::vector<double> ColumnWidths(const QFont& font, const std::vector<ClassSheet>& sheets,
                                 const QStringList& heads, double width, bool squeeze = false) {
  double nameWidth = kLeastNameWidth, codeWidth = TextWidth(font, heads[kCode - 1]);
  for (const ClassSheet& sheet : sheets) {
    nameWidth = std::max(nameWidth, TextWidth(font, sheet.name));
    codeWidth = std::max(codeWidth, TextWidth(font, sheet.code));
  }
  const double serialWidth =
      std::max(TextWidth(font, heads[kSerial - 1]),
               TextWidth(font, QString::number(std::max<size_t>(sheets.size(), 1))));
  const int writing = static_cast<int>(heads.size()) - kScore + 1;  // 得分, 用时 and sections
  const double fixed = serialWidth + nameWidth + codeWidth;
  const double each = (width - kWidthSlack - fixed) / writing;
  if (each < kLeastWritingWidth && !squeeze) return {};
  std::vector<double> widths{serialWidth, nameWidth, codeWidth};
  widths.resize(heads.size(), each);
  return widths;
}

// The title line; broken before the class's blank when it is wider than `width`.
QString TitleLine(const QFont& font, const Worksheet& first, const QDateTime& time, int page,
                  int pages, double width) {
  QString title = (first.title.isEmpty() ? QStringLiteral("口算练习") : first.title) +
                  QStringLiteral("  登分表");
  if (pages > 1)
    title += QStringLiteral("（第 ") + QString::number(page) + QStringLiteral(" / ") +
             QString::number(pages) + QStringLiteral(" 页）");
  const QString rest = QStringLiteral("班级：__________    日期：") +
                       time.date().toString(QStringLiteral("yyyy年M月d日"));
  const QString line = title + QStringLiteral("      ") + rest;
  return TextWidth(font, line) <= width ? line : title + u'\n' + rest;
}

}  // namespace

QStringList ScoreSheetHeads(const Worksheet& first) {
  QStringList heads{QStringLiteral("序号"), QStringLiteral("姓名"), QStringLiteral("编号"),
                    QStringLiteral("得分"), QStringLiteral("用时")};
  for (const Worksheet& section : first.sections) heads << section.heading;
  return heads;
}

std::vector<ReportGrid> LayOutScoreSheet(const std::vector<ClassSheet>& sheets,
                                         const WorksheetStyle& style, QSizeF paper,
                                         const QDateTime& time) {
  std::vector<ReportGrid> grids;
  if (sheets.empty()) return grids;
  const QStringList heads = ScoreSheetHeads(sheets.front().worksheet);
  const int columns = static_cast<int>(heads.size());

  ReportGrid measure(paper);
  ApplyPrintMargins(measure, style);
  const QFont font = ScoreFont(measure);
  bool landscape = false;
  std::vector<double> widths = ColumnWidths(font, sheets, heads, ContentAreaUnits(measure).width());
  if (widths.empty()) {
    landscape = true;
    measure.SetPrintOrientation(QPageLayout::Landscape);
    widths = ColumnWidths(font, sheets, heads, ContentAreaUnits(measure).width());
  }
  if (widths.empty())  // too many sections for even the landscape width: narrower columns
    widths = ColumnWidths(font, sheets, heads, ContentAreaUnits(measure).width(), true);

  QStringList headTexts = heads;
  double headHeight = kLeastHeadRowHeight;
  for (int c = 0; c < columns; ++c) {
    headTexts[c] = BrokenHead(font, heads[c], widths[static_cast<size_t>(c)]);
    headHeight =
        std::max(headHeight, TextSizeUnits(font, headTexts[c]).height() + 2 * kCellPaddingY);
  }
  ReportGrid::Cell titleCell;
  titleCell.fontSize = static_cast<float>(kScoreTitlePointSize);
  titleCell.bold = true;
  const QFont titleFont = CellFont(measure, &titleCell);
  // Room for a title of two lines, so that every page holds as many rows.
  const double titleHeight = std::max(
      kTitleRowHeight, TextSizeUnits(titleFont, QStringLiteral("登\n分")).height() + 2 * kCellPaddingY);
  const double bodyHeight = ContentAreaUnits(measure).height() - titleHeight - headHeight;
  const int perPage = std::max(1, static_cast<int>(std::floor(bodyHeight / kScoreRowHeight)));
  const int count = static_cast<int>(sheets.size());
  const int pages = (count + perPage - 1) / perPage;

  for (int p = 0; p < pages; ++p) {
    const int first = p * perPage;
    const int rows = std::min(perPage, count - first);
    ReportGrid& grid = grids.emplace_back(paper);
    grid.SetColumnCount(columns);
    grid.SetRowCount(rows + 2);
    for (int c = 1; c <= columns; ++c) grid.SetColumnWidth(c, widths[static_cast<size_t>(c - 1)]);
    grid.MergeCells(1, 1, columns, 1);
    grid.SetCellAlignment(1, 1, kAlignHeader);
    grid.SetCellFontStyle(1, 1, true);
    grid.SetCellFontSize(1, 1, kScoreTitlePointSize);
    const QString title = TitleLine(titleFont, sheets.front().worksheet, time, p + 1, pages,
                                    ContentAreaUnits(measure).width());
    grid.SetCellText(1, 1, title);
    grid.SetRowHeight(
        1, std::max(kTitleRowHeight, TextSizeUnits(titleFont, title).height() + 2 * kCellPaddingY));
    grid.SetRowHeight(2, headHeight);
    for (int c = 1; c <= columns; ++c) {
      grid.SetCellText(c, 2, headTexts[c - 1]);
      grid.SetCellFontStyle(c, 2, true);
    }
    for (int r = 0; r < rows; ++r) {
      const ClassSheet& sheet = sheets[static_cast<size_t>(first + r)];
      const int row = r + 3;
      grid.SetRowHeight(row, kScoreRowHeight);
      grid.SetCellText(kSerial, row, QString::number(first + r + 1));
      grid.SetCellText(kName, row, sheet.name);
      grid.SetCellText(kCode, row, sheet.code);
    }
    for (int row = 2; row <= rows + 2; ++row)
      for (int c = 1; c <= columns; ++c) {
        grid.SetCellFontSize(c, row, kScorePointSize);
        grid.SetCellAlignment(c, row, c == kName ? Qt::AlignLeft | Qt::AlignVCenter
                                                 : Qt::AlignCenter);
      }
    grid.DrawCellBorders(1, 2, columns, rows + 2, BorderStyle::Thin);
    grid.SetPrintOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    ApplyPrintMargins(grid, style);
    grid.SetPrintOption(PrintOption::GridLines, false);
    grid.SetPrintScale(1.0);
    grid.SetSheetName(PrintName(time));
  }
  return grids;
}

}  // namespace sumwick
