/*
 * Lays out arithmetic and number-split worksheets in a grid, and holds the style steps that sheets
 * reapply when their options change. PlanStrips measures prompts, answers and the page to choose
 * how many questions go down a column and how many column groups sit side by side. LayOut then
 * writes the cells and records each column and row it uses in WorksheetGeometry, and
 * ApplyWorksheetStyles styles and fits them. Geometry rows count from the first question row, so
 * every grid access adds geometry.headerRows. The restyle functions refit all rows and columns
 * except the header rows and column 1.
 */
#include "worksheet_layout.h"

#include <QStringList>
#include <algorithm>
#include <numeric>

#include "answer_qr.h"
#include "grid_geometry.h"
#include "stacked_fractions.h"
#include "worksheet_document.h"
#include "worksheet_header.h"

namespace sumwick {

namespace {

// Column 1 anchors the header: refitting the column widths after a restyle leaves it as it is.
constexpr int kColumnOne[] = {1};

// The header row's height (worksheet_header.cpp): a larger header font makes it taller.
constexpr double kHeaderRowHeight = 40;

// Air above and below a number split's three lines, so that its brackets keep off the borders.
constexpr double kSplitRowAir = 8;

// The empty row between two strips of a long sheet, in units.
constexpr double kStripGap = 12;

// The number of columns of perColumn questions needed for count, rounded up: 100 questions at 20 a
// column give 5, and 101 give 6. A nonpositive count or column length gives 0.
int GroupCount(int count, int perColumn) {
  if (count <= 0 || perColumn < 1) return 0;
  return (count - 1) / perColumn + 1;
}

// The layout that arithmetic and number-split worksheets share. Groups of `a` questions run
// down columns of three (serial number, question, answer space); `perStrip` groups side by side
// make a strip with its answer block at its right, and the strips follow each other down the
// sheet, a thin empty row between them, so that every answer stands beside its own question.
void LayOut(ReportGrid& grid, WorksheetGeometry& geometry, const QuestionList& list, int a,
            const WorksheetStyle& style, bool markSerialCells, int perStrip) {
  geometry.Clear();
  if (a < 1) return;  // refused before it gets here; never divide by it
  if (!markSerialCells) geometry.rowAir = kSplitRowAir;
  const int n = list.Size();
  const int groups = GroupCount(n, a);
  // k is the number of groups per strip; a perStrip below 1, or at least the group count, puts all
  // groups in one strip. With 100 questions, a = 20 and perStrip = 2, this gives groups = 5, k =
  // 2, strips = 3, rowsPerStrip = 20 and pitch = 21, the extra row being the gap.
  const int k = perStrip < 1 || perStrip >= groups ? groups : perStrip;
  const int strips = groups == 0 ? 0 : (groups - 1) / k + 1;
  const int rowsPerStrip = std::min(n, a);
  const int pitch = rowsPerStrip + (strips > 1 ? 1 : 0);
  grid.SetColumnCount(std::max(grid.GetColumnCount(), RequiredColumns(k * a, a)));
  grid.SetRowCount(std::max({grid.GetRowCount(), RequiredRows(n, a), strips * pitch + 2}));

  // A question's row is its strip times the pitch plus its place in its group. In the example,
  // question 45 is in group 2 and strip 1, so its row is 21 + 4 + 1 = 26; slotOf gives slot 0,
  // which is columns 1 to 3.
  const auto rowOf = [&](int i) {
    const int g = (i - 1) / a;
    return (g / k) * pitch + (i - 1) % a + 1;
  };
  const auto slotOf = [&](int i) { return ((i - 1) / a) % k; };
  // Slot g takes columns 3g+1 to 3g+3; the answer columns follow the last slot, after one
  // separator column.
  for (int g = 0; g < k; ++g) {
    geometry.serialColumns.push_back(3 * g + 1);
    geometry.questionColumns.push_back(3 * g + 2);
    geometry.blankColumns.push_back(3 * g + 3);
  }
  for (int i = 1; i <= n; ++i) {
    const int row = rowOf(i);
    const int d = 3 * slotOf(i) + 2;
    // Arithmetic sheets mark serial cells, widen the blanks in prompts and stack fractions. A
    // blank inside the prompt records its answer-space cell, so ApplyGridLines leaves that cell
    // unbordered.
    if (markSerialCells) grid.SetCellAttribute(d - 1, row, CellAttribute::SerialNumber);
    grid.SetCellText(d - 1, row, QString::number(i));
    if (markSerialCells) {
      grid.SetCellText(d, row, SheetPrompt(list.At(i).prompt));
      grid.SetCellStacksFractions(d, row, true);
      if (list.At(i).parts.blank >= 0) geometry.answerInPrompt.emplace_back(d + 1, row);
    } else {
      grid.SetCellText(d, row, list.At(i).prompt);
    }
    // Rows rise with i, except where a later slot starts again at the top of its strip, so the
    // test against lastRow records each row once, in ascending order.
    if (row > geometry.lastRow) geometry.questionRows.push_back(row);
    geometry.lastRow = std::max(geometry.lastRow, row);
  }
  // The gap rows are the multiples of pitch: rows 21 and 42 in the example.
  for (int s = 1; s < strips; ++s) grid.SetRowHeight(s * pitch, kStripGap);
  // A question never prints cut in two: its serial number, prompt and answer space share a page.
  for (int serial : geometry.serialColumns) grid.KeepColumnsTogether(serial, serial + 2);
  // A strip prints whole, the empty row above it with it (never alone at the foot of a page).
  if (strips > 1) {
    // The first strip is kept together from row 1, and each later strip from its gap row: rows
    // 1–20, 21–41 and 42–62 in the example.
    for (int s = 0; s < strips; ++s)
      grid.KeepRowsTogether(s == 0 ? 1 : s * pitch, s * pitch + rowsPerStrip);
  }

  if (markSerialCells && n > 0) {
    QStringList answers;
    for (int i = 1; i <= n; ++i) answers << list.At(i).answer;
    // Measured at the initial question font size; ApplyQuestionFontSize measures again when the
    // size changes.
    geometry.answerSpace = AnswerSpaceWidth(grid, answers, kInitialQuestionFontSize, style.bold);
  }
  if (k > 0) {
    const int last = geometry.questionColumns.back();
    // With k = 2 the prompts are in columns 2 and 5, so the answers go to columns 8 and 9 and the
    // separator to column 7.
    for (int g = 0; g < k; ++g) geometry.answerColumns.push_back(last + 3 + g);
    geometry.separatorColumn = geometry.answerColumns.front() - 1;
    grid.SetColumnWidth(geometry.separatorColumn, 20);
    for (int i = 1; i <= n; ++i) {
      const int column = geometry.answerColumns[static_cast<size_t>(slotOf(i))];
      grid.SetCellText(column, rowOf(i), list.At(i).answer);
      grid.SetCellStacksFractions(column, rowOf(i), markSerialCells);
    }
  }
  ApplyWorksheetStyles(grid, geometry, style);
}

// The widest of `texts` in `font`, in units; the longest texts only, as digits are equally wide.
double WidestText(const QFont& font, const QStringList& texts) {
  qsizetype longest = 0;
  for (const QString& text : texts) longest = std::max(longest, text.size());
  double widest = 0;
  int measured = 0;
  for (const QString& text : texts) {
    // At most 64 of the longest texts are measured; an empty list gives 0.
    if (text.size() != longest || ++measured > 64) continue;
    widest = std::max(widest, MathsTextSize(font, DisplayText(text)).width());
  }
  return widest;
}

QFont FontAt(const ReportGrid& grid, double points, bool bold) {
  ReportGrid::Cell cell;
  cell.fontSize = static_cast<float>(points);
  cell.bold = bold;
  return CellFont(grid, &cell);
}

// 96 units to the inch divided by 25.4 millimetres to the inch.
constexpr double kMillimetre = 96 / 25.4;  // units

}  // namespace

double AnswerSpaceWidth(const ReportGrid& grid, const QStringList& answers, int points, bool bold) {
  const double smallest = std::min(1.0, SmallestFitScale(points));
  const double digits = WidestText(FontAt(grid, points, bold), answers);
  // Dividing by the smallest fit scale keeps at least 6 mm of handwriting room past the answer,
  // and 12 mm in all, once the page is shrunk. With scale 0.5 and answers 30 units wide, max(30 +
  // 45.35, 90.71) rounds up to 91.
  return std::ceil(std::max(digits + 6 * kMillimetre / smallest, 12 * kMillimetre / smallest));
}

QString SheetPrompt(const QString& prompt) {
  static const QString blank = QStringLiteral("(    )");
  // Four ideographic spaces: an em each, room for a number written by hand.
  static const QString wide = QStringLiteral("(\u3000\u3000\u3000\u3000)");
  // A prompt without the four-space blank comes back unchanged; otherwise every occurrence of the
  // blank is widened.
  if (!prompt.contains(blank)) return prompt;
  QString out = prompt;
  return out.replace(blank, wide);
}

StripPlan PlanStrips(const ReportGrid& grid, const QuestionList& list, int perColumn,
                     const WorksheetStyle& style, bool arithmetic) {
  // A perStrip of 0 makes LayOut put all groups in one strip; the plan is returned as it is when
  // there is nothing to plan.
  StripPlan plan{perColumn, 0};
  if (perColumn < 1 || list.Size() == 0) return plan;
  const int points = style.fontSize > 0 ? style.fontSize : kInitialQuestionFontSize;
  // Serial numbers, answers and the header are measured at the question size when it is above the
  // initial size, and at the initial size otherwise.
  const double others = std::max(points, kInitialQuestionFontSize);
  QStringList prompts, answers;
  for (const QuestionRecord& record : list) {
    prompts << (arithmetic ? SheetPrompt(record.prompt) : record.prompt);
    answers << record.answer;
  }
  const QFont promptFont = FontAt(grid, points, style.bold);
  const QFont otherFont = FontAt(grid, others, false);
  // With fitToOnePage the plan measures against the smallest scale the sheet may shrink to;
  // otherwise it uses the scale percentage, at least 1%.
  const double scale =
      style.fitToOnePage ? SmallestFitScale(style) : std::max(style.scalePercent, 1) / 100.0;
  QSizeF page = grid.PaperSize();
  if (style.landscape) page.transpose();

  // Columns no taller than a page below the header.
  double tallest = TextHeightUnits(otherFont, QStringLiteral("0"));
  for (const QString& prompt : prompts)
    tallest = std::max(tallest, arithmetic ? MathsTextSize(promptFont, prompt).height()
                                           : TextHeightUnits(promptFont, prompt));
  for (const QString& answer : answers)
    tallest = std::max(tallest, MathsTextSize(otherFont, answer).height());
  // A row is the tallest text plus padding, plus the air of a split row, and never lower than the
  // style's row height.
  const double row = std::max<double>(
      std::ceil(tallest + 2 * kCellPaddingY) + (arithmetic ? 0 : kSplitRowAir), style.rowHeight);
  const double width = (page.width() - style.marginLeft - style.marginRight) / scale;
  // Page lengths are divided by the scale to give grid units. The bottom margin counts as at least
  // kFootReserve, and the header and one strip gap are taken off.
  const double height =
      (page.height() - style.marginTop - std::max<double>(style.marginBottom, kFootReserve)) /
          scale -
      ExpectedHeaderHeight(grid, list.Size(), width, others > kInitialQuestionFontSize ? others : 0) -
      kStripGap;
  // The column can only get shorter: 700 units of height and 30-unit rows give 23, so a requested
  // 20 stays 20 and a requested 25 becomes 23.
  plan.perColumn = std::clamp(static_cast<int>(height / row), 1, perColumn);

  const int groups = GroupCount(list.Size(), plan.perColumn);
  const auto fitted = [](double width) { return std::ceil(width + 2 * kCellPaddingX); };
  double group = fitted(WidestText(promptFont, prompts));
  if (!style.hideSerials)
    group += fitted(TextSizeUnits(otherFont, QString::number(list.Size())).width());
  // A group is a serial number, a prompt and an answer space; split sheets use a fixed 40 for the
  // space. Hidden answers need neither their own column nor the separator.
  group += arithmetic ? AnswerSpaceWidth(grid, answers, points, style.bold) : 40;
  const double answer = style.hideAnswers ? 0 : fitted(WidestText(otherFont, answers));
  const double separator = style.hideAnswers ? 0 : 20;
  const int most = std::max(1, static_cast<int>((width - separator) / (group + answer)));
  if (groups <= most) {
    plan.perStrip = groups;
    return plan;
  }
  // The groups are spread evenly over the fewest strips: 5 groups with room for 4 make 2 strips of
  // 3, rather than one of 4 and one of 1.
  const int strips = (groups - 1) / most + 1;
  plan.perStrip = (groups - 1) / strips + 1;
  return plan;
}

int RequiredColumns(int count, int perColumn) {
  // groups of three, the separator, one answer column per group, and one spare column
  return std::max(kInitialGridColumns, 4 * GroupCount(count, perColumn) + 2);
}

int RequiredRows(int count, int perColumn) {
  // With no questions or no column length the initial row count is kept; otherwise the count is
  // one column's rows plus two.
  if (count <= 0 || perColumn < 1) return kInitialGridRows;
  return std::max(kInitialGridRows, std::min(count, perColumn) + 2);
}

void LayOutArithmeticWorksheet(ReportGrid& grid, WorksheetGeometry& geometry,
                               const QuestionList& list, int perColumn, const WorksheetStyle& style,
                               int perStrip) {
  LayOut(grid, geometry, list, perColumn, style, /*markSerialCells=*/true, perStrip);
}

void LayOutSplitWorksheet(ReportGrid& grid, WorksheetGeometry& geometry, const QuestionList& list,
                          int perColumn, const WorksheetStyle& style, int perStrip) {
  LayOut(grid, geometry, list, perColumn, style, /*markSerialCells=*/false, perStrip);
  // LayOut left the geometry empty, so there is nothing to align.
  if (perColumn < 1) return;
  // The style's alignment is applied first, then overridden by centring.
  ApplyQuestionAlignment(grid, geometry, style, kAlignCentre);
}

void ApplyWorksheetStyles(ReportGrid& grid, const WorksheetGeometry& geometry,
                          const WorksheetStyle& style) {
  ApplyQuestionBold(grid, geometry, style);
  ApplyQuestionAlignment(grid, geometry, style);
  ApplySerialColumns(grid, geometry, style);
  ApplyAnswerVisibility(grid, geometry, style);
  ApplyGridLines(grid, geometry, style);
  // Blank columns take the measured answer space only for one-row questions; when no space was
  // measured, they are 40 wide.
  for (int column : geometry.blankColumns)
    grid.SetColumnWidth(column, geometry.answerSpace > 0 && geometry.rowsPerQuestion == 1
                                    ? geometry.answerSpace
                                    : 40);
  for (int column : geometry.questionColumns) grid.SetColumnWidth(column, 100);
  for (int column : geometry.answerColumns) grid.SetColumnWidth(column, 40);
  HideWorksheetTail(grid, geometry);
  ApplyPrintOrientation(grid, style);
  ApplyPrintMargins(grid, style);
  // Row heights are fitted before AirQuestionRows adds to them, and KeepAnswerRows runs last so
  // that no fit lowers the rows it raises.
  FitRowHeights(grid, 0);
  AirQuestionRows(grid, geometry);
  FitColumnWidths(grid, 0);
  KeepAnswerRows(grid, geometry);
}

void KeepAnswerRows(ReportGrid& grid, const WorksheetGeometry& geometry) {
  // Acts only on multi-row questions with a measured answer space. Each question row whose number
  // is a multiple of rowsPerQuestion (rows 3, 6 and 9 with three rows) is raised to at least
  // answerSpace.
  if (geometry.rowsPerQuestion <= 1 || geometry.answerSpace <= 0) return;
  for (const int row : geometry.questionRows) {
    if (row % geometry.rowsPerQuestion != 0) continue;
    const int gridRow = row + geometry.headerRows;
    grid.SetRowHeight(gridRow, std::max(grid.RowHeight(gridRow), geometry.answerSpace));
  }
}

void ApplyQuestionBold(ReportGrid& grid, const WorksheetGeometry& geometry,
                       const WorksheetStyle& style) {
  for (int column : geometry.questionColumns) SetColumnFontStyle(grid, column, style.bold);
}

void ApplyQuestionAlignment(ReportGrid& grid, const WorksheetGeometry& geometry,
                            const WorksheetStyle& style, std::optional<Qt::Alignment> then) {
  // Left wins over centre, and with neither the questions are right-aligned. A given
  // then-alignment is applied afterwards and replaces it.
  const Qt::Alignment alignment = style.alignLeft     ? kAlignLeft
                                  : style.alignCenter ? kAlignCentre
                                                      : kAlignRight;
  for (int column : geometry.questionColumns) AlignColumnCells(grid, column, alignment);
  if (then) {
    for (int column : geometry.questionColumns) AlignColumnCells(grid, column, *then);
  }
}

void ApplySerialColumns(ReportGrid& grid, const WorksheetGeometry& geometry,
                        const WorksheetStyle& style) {
  // Widths are reset to 25 only when the first serial column no longer has that width.
  if (!geometry.serialColumns.empty() &&
      grid.GetColumnWidth(geometry.serialColumns.front()) != 25) {
    for (int column : geometry.serialColumns) grid.SetColumnWidth(column, 25);
  }
  for (int column : geometry.serialColumns) {
    if (style.hideSerials) {
      grid.HideColumns(column, column);
    } else {
      grid.ShowColumns(column, column);
    }
  }
}

void ApplyAnswerVisibility(ReportGrid& grid, const WorksheetGeometry& geometry,
                           const WorksheetStyle& style) {
  auto apply = [&](int column) {
    if (style.hideAnswers) {
      grid.HideColumns(column, column);
    } else {
      grid.ShowColumns(column, column);
    }
  };
  for (int column : geometry.answerColumns) apply(column);
  // The separator hides and shows with the answers; a separator column of 0 or less is skipped.
  if (geometry.separatorColumn > 0) apply(geometry.separatorColumn);
}

void ApplyGridLines(ReportGrid& grid, const WorksheetGeometry& geometry,
                    const WorksheetStyle& style) {
  grid.ShowGridLines(!style.hideGrid);
  if (geometry.answerColumns.empty() || geometry.lastRow < 1) return;
  const int h = geometry.headerRows;
  // Borders are first cleared over every question cell, so a restyle or a hidden grid leaves no
  // old lines.
  grid.DrawCellBorders(1, 1 + h, geometry.answerColumns.back(), geometry.lastRow + h,
                       BorderStyle::None);
  // A vertical form is drawn without a grid: its rule is its only line.
  if (style.hideGrid || geometry.rowsPerQuestion > 1) return;
  const auto holds = [&](int column, int row) {
    const ReportGrid::Cell* cell = grid.CellAt(column, row + h);
    return cell && cell->HasText();
  };
  const auto border = [&](int column, int row) {
    grid.DrawCellBorders(column, row + h, column, row + h, BorderStyle::Thin);
  };
  // Only where a question stands: its serial number, prompt and answer space.
  for (const int row : geometry.questionRows) {
    for (const int serial : geometry.serialColumns) {
      // A slot with neither a serial number nor a prompt, as in a short last group, gets no
      // borders.
      if (!holds(serial, row) && !holds(serial + 1, row)) continue;
      border(serial, row);
      border(serial + 1, row);
      if (std::ranges::find(geometry.answerInPrompt, std::pair{serial + 2, row}) ==
          geometry.answerInPrompt.end())
        border(serial + 2, row);
    }
    // The separator cell is bordered in each row where the first slot has a prompt.
    if (holds(geometry.questionColumns.front(), row)) border(geometry.separatorColumn, row);
    for (const int column : geometry.answerColumns)
      if (holds(column, row)) border(column, row);
  }
}

void HideWorksheetTail(ReportGrid& grid, const WorksheetGeometry& geometry) {
  // Without questions only column 1, which anchors the header, stays.
  const int b = geometry.answerColumns.empty() ? 1 : geometry.answerColumns.back();
  const int columns = grid.GetColumnCount();
  // Columns after the last answer column and rows after the last question are hidden; the loops
  // stop before the grid's last column and last row.
  for (int column = b + 1; column <= columns - 1; ++column) grid.HideColumns(column, column);
  const int rows = grid.GetRowCount();
  for (int row = geometry.lastRow + 1 + geometry.headerRows; row <= rows - 1; ++row)
    grid.HideRows(row, row);
}

void ApplyPrintOrientation(ReportGrid& grid, const WorksheetStyle& style) {
  grid.SetPrintOrientation(style.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

void ApplyPrintMargins(ReportGrid& grid, const WorksheetStyle& style) {
  // A sheet with its answers' QR code keeps the code's room at its foot.
  grid.SetPrintMargins(style.marginTop, style.marginLeft,
                       std::max<double>(style.marginBottom, QrFootReserve(grid.Page().answerQr)),
                       style.marginRight);
}

void AirQuestionRows(ReportGrid& grid, const WorksheetGeometry& geometry) {
  // Adds to the current height, so each call makes the rows taller again; its callers run it right
  // after a fresh fit.
  if (geometry.rowAir <= 0) return;
  for (const int row : geometry.questionRows) {
    const int gridRow = row + geometry.headerRows;
    grid.SetRowHeight(gridRow, grid.RowHeight(gridRow) + geometry.rowAir);
  }
}

namespace {

// Refits every row but the header rows, then every column but column 1 (the header's column).
void RefitBelowHeader(ReportGrid& grid, const WorksheetGeometry& geometry) {
  // Rows 1 to headerRows, for example {1} with one header row.
  std::vector<int> headerRows(static_cast<size_t>(std::max(geometry.headerRows, 0)));
  std::iota(headerRows.begin(), headerRows.end(), 1);
  FitRowHeights(grid, 0, headerRows);
  AirQuestionRows(grid, geometry);
  FitColumnWidths(grid, 0, kColumnOne);
  KeepAnswerRows(grid, geometry);
}

}  // namespace

void ApplyQuestionFontSize(ReportGrid& grid, const WorksheetGeometry& geometry, int size) {
  for (int column : geometry.questionColumns) SetColumnFontSize(grid, column, size);
  // The header, serial numbers and answers never print smaller than the questions.
  const double others = size > kInitialQuestionFontSize ? size : 0;
  for (int column : geometry.serialColumns) SetColumnFontSize(grid, column, others);
  for (int column : geometry.answerColumns) SetColumnFontSize(grid, column, others);
  // The header row stays at least 40 high and grows with a larger font.
  if (geometry.headerRows > 0) {
    grid.SetCellFontSize(1, 1, others);
    grid.SetRowHeight(1, std::max(kHeaderRowHeight, grid.GetFitRowHeight(1)));
  }
  if (geometry.answerSpace > 0 && geometry.rowsPerQuestion == 1) {
    QStringList answers;
    // The answer space is measured again from the answers written in the grid, bold if the first
    // question cell is bold.
    for (const int column : geometry.answerColumns)
      for (const int row : geometry.questionRows)
        if (const ReportGrid::Cell* cell = grid.CellAt(column, row + geometry.headerRows);
            cell && cell->HasText())
          answers << grid.TextOf(*cell);
    const ReportGrid::Cell* first =
        grid.CellAt(geometry.questionColumns.front(), geometry.questionRows.front() + geometry.headerRows);
    const double width = AnswerSpaceWidth(grid, answers, size, first && first->bold);
    for (const int column : geometry.blankColumns) grid.SetColumnWidth(column, width);
  }
  RefitBelowHeader(grid, geometry);
}

void ApplyQuestionRowHeight(ReportGrid& grid, const WorksheetGeometry& geometry, int height) {
  // Sets a fixed height on each question row; KeepAnswerRows then restores the minimum height of
  // the answer rows.
  for (int row : geometry.questionRows) grid.SetRowHeight(row + geometry.headerRows, height);
  KeepAnswerRows(grid, geometry);
}

void ApplyRestoredRowHeight(ReportGrid& grid, const WorksheetGeometry& geometry, int height) {
  for (int row : geometry.questionRows) {
    const int gridRow = row + geometry.headerRows;
    // A restored height never cuts off text: it is at least the fitted height plus the row air.
    grid.SetRowHeight(gridRow,
                      std::max<double>(height, grid.GetFitRowHeight(gridRow) + geometry.rowAir));
  }
  KeepAnswerRows(grid, geometry);
}

void ApplyBoldAndRefit(ReportGrid& grid, const WorksheetGeometry& geometry,
                       const WorksheetStyle& style) {
  ApplyQuestionBold(grid, geometry, style);
  RefitBelowHeader(grid, geometry);
}

void AlignColumnCells(ReportGrid& grid, int column, Qt::Alignment alignment) {
  // Runs over every row of the grid, header rows included.
  for (int row = 1; row <= grid.GetRowCount(); ++row) grid.SetCellAlignment(column, row, alignment);
}

void SetColumnFontSize(ReportGrid& grid, int column, double size) {
  for (int row = 1; row <= grid.GetRowCount(); ++row) grid.SetCellFontSize(column, row, size);
}

void SetColumnFontStyle(ReportGrid& grid, int column, bool bold) {
  for (int row = 1; row <= grid.GetRowCount(); ++row) grid.SetCellFontStyle(column, row, bold);
}

void FitRowHeights(ReportGrid& grid, double extra, std::span<const int> excluded) {
  // The fitted heights come from one call, indexed by row − 1; excluded rows keep their current
  // height.
  const std::vector<double> fitted = FittedRowHeights(grid);
  for (int row = 1; row <= grid.GetRowCount(); ++row) {
    if (std::ranges::find(excluded, row) != excluded.end()) continue;
    grid.SetRowHeight(row, fitted[static_cast<size_t>(row - 1)] + extra);
  }
}

void FitColumnWidths(ReportGrid& grid, double extra, std::span<const int> excluded) {
  for (int column = 1; column <= grid.GetColumnCount(); ++column) {
    if (std::ranges::find(excluded, column) != excluded.end()) continue;
    // Each column gets its fitted width plus extra; excluded columns keep their current width.
    grid.SetColumnWidth(column, grid.GetFitColumnWidth(column) + extra);
  }
}

}  // namespace sumwick
