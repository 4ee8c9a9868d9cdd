#include "practice_layout.h"

#include <algorithm>
#include <functional>
#include <memory>

#include "answer_key.h"
#include "drawn_form.h"
#include "grid_geometry.h"
#include "shared_columns.h"
#include "stacked_fractions.h"
#include "vertical_layout.h"

namespace sumwick {

double PracticeQuestionPoints(int grade, int fontSize) {
  const double least = grade <= 2 ? 16 : grade <= 4 ? 14 : 12;
  return std::max<double>(least, fontSize);
}

namespace {

constexpr double kTitleRow = Mm(12);
constexpr double kInfoRow = Mm(9);
constexpr double kHeaderGap = Mm(4);
constexpr double kFootRow = Mm(7);
constexpr double kLeastSerialWidth = Mm(9);

// The sizes the questions print at.
struct Fonts {
  double question;
  double serial;
  bool bold;
};

// One question as it prints: a small block of grid cells, the same for every question of the
// sheet. Blocks fill a page in columns and rows of blocks.
struct Block {
  std::vector<double> widths;   // of its grid columns
  std::vector<double> heights;  // of its grid rows
  // The columns that share the page's spare width, equally.
  std::vector<int> spareColumns;
  bool acrossFirst = false;  // blocks run along the page's rows first, else down its columns
  int mostColumns = 4;       // blocks side by side at most
  int mostPerPage = 0;       // 0: as many as fit
  // Writes question k into the block whose top-left cell is (column, row); with `answers`, the
  // answer in the space the child writes it in.
  std::function<void(ReportGrid&, int column, int row, int k, bool answers)> fill;

  double Width() const { return Sum(widths); }
  double Height() const { return Sum(heights); }
  static double Sum(const std::vector<double>& sizes) {
    double sum = 0;
    for (double size : sizes) sum += size;
    return sum;
  }
};

QFont FontOf(const ReportGrid& grid, double points, bool bold = false) {
  ReportGrid::Cell cell;
  cell.fontSize = static_cast<float>(points);
  cell.bold = bold;
  return CellFont(grid, &cell);
}

void PutText(ReportGrid& grid, int column, int row, const QString& text, double points,
             Qt::Alignment alignment, bool bold = false) {
  grid.SetCellText(column, row, text);
  grid.SetCellFontSize(column, row, points);
  grid.SetCellAlignment(column, row, alignment);
  if (bold) grid.SetCellFontStyle(column, row, true);
}

// The widest of the texts in `font`: measured on the longest texts only, digits being equally
// wide.
double WidestText(const QFont& font, const QStringList& texts) {
  qsizetype longest = 0;
  for (const QString& text : texts) longest = std::max(longest, text.size());
  double width = 0;
  int measured = 0;
  for (const QString& text : texts) {
    if (text.size() + 1 < longest || measured > 64) continue;
    width = std::max(width, MathsTextSize(font, text).width());
    ++measured;
  }
  return width;
}

// Whether the child answers inside the question: a missing number, a number's neighbours.
bool AnsweredInside(const QuestionRecord& question) {
  return question.prompt.contains(kBlank) &&
         (question.parts.blank >= 0 || std::holds_alternative<Blanks>(question.parts.answer));
}

// Each "(    )" widened to at least 12 mm of room in the question's font, or filled with its
// answer (the neighbours' blanks take their numbers in reading order).
QString PracticePrompt(const QuestionRecord& question, const QFont& font, bool answers) {
  if (!AnsweredInside(question)) return question.prompt;
  QStringList fills;
  if (const auto* blanks = std::get_if<Blanks>(&question.parts.answer)) {
    for (qint64 value : blanks->values) fills << QString::number(value);
  } else {
    fills << AnswerText(question.parts.answer);
  }
  QString empty;
  while (TextSizeUnits(font, QStringLiteral("(") + empty + QStringLiteral(")")).width() < Mm(14))
    empty += QChar(0x3000);  // an ideographic space, one em wide
  QString prompt;
  const QStringList pieces = question.prompt.split(kBlank);
  for (qsizetype i = 0; i < pieces.size(); ++i) {
    prompt += pieces[i];
    if (i + 1 == pieces.size()) break;
    const QString fill = answers ? QStringLiteral(" ") + fills.value(i) + QStringLiteral(" ") : empty;
    prompt += QStringLiteral("(") + fill + QStringLiteral(")");
  }
  return prompt;
}

// The width of the serial numbers' column: room for the largest.
double SerialWidth(const ReportGrid& grid, const Worksheet& sheet, const WorksheetStyle& style,
                   const Fonts& fonts) {
  if (style.hideSerials) return Mm(3);
  return std::max(kLeastSerialWidth, TextSizeUnits(FontOf(grid, fonts.serial),
                                                   QString::number(sheet.questions.Size()) + u'.')
                                             .width() +
                                         2 * kCellPaddingX);
}

Block ArithmeticBlock(const ReportGrid& grid, const Worksheet& sheet, const WorksheetStyle& style,
                      const Fonts& fonts) {
  const QFont question = FontOf(grid, fonts.question, fonts.bold);
  // The sheet's prompts and the answer page's apart: a blank is wider than its characters' count
  // says, so the two sorts of text are compared by length only among their own.
  QStringList prompts, worked, answers;
  for (const QuestionRecord& record : sheet.questions) {
    prompts << PracticePrompt(record, question, false);
    worked << PracticePrompt(record, question, true);
    answers << AnswerText(record.parts.answer);
  }
  const double serial = SerialWidth(grid, sheet, style, fonts);
  const double prompt =
      std::max(WidestText(question, prompts), WidestText(question, worked)) + 2 * kCellPaddingX;
  const double answer =
      std::max(kPracticeLeastAnswerLine, WidestText(question, answers) + Mm(6));
  // Stacked fractions make a line taller: the row grows rather than the digits shrink.
  double tallest = TextSizeUnits(question, QStringLiteral("8")).height();
  for (const QStringList* texts : {&prompts, &answers})
    for (const QString& text : *texts)
      if (HoldsFraction(text)) tallest = std::max(tallest, MathsTextSize(question, text).height());
  const double row = std::max({kPracticeLeastRowHeight, tallest + 2 * kCellPaddingY,
                               static_cast<double>(style.rowHeight)});

  Block block;
  block.widths = {serial, prompt, answer};
  block.heights = {row};
  block.spareColumns = {0, 2};
  block.fill = [&sheet, fonts, question, hideSerials = style.hideSerials](
                   ReportGrid& g, int column, int r, int k, bool withAnswers) {
    const QuestionRecord& record = sheet.questions.At(k);
    if (!hideSerials)
      PutText(g, column, r, QString::number(k) + u'.', fonts.serial,
              Qt::AlignRight | Qt::AlignVCenter);
    PutText(g, column + 1, r, PracticePrompt(record, question, withAnswers), fonts.question,
            Qt::AlignRight | Qt::AlignVCenter, fonts.bold);
    g.SetCellStacksFractions(column + 1, r, true);
    if (AnsweredInside(record)) return;
    g.SetCellAttribute(column + 2, r, CellAttribute::RuleUnder);
    if (withAnswers)
      PutText(g, column + 2, r, AnswerText(record.parts.answer), fonts.question,
              Qt::AlignHCenter | Qt::AlignVCenter, fonts.bold);
    g.SetCellStacksFractions(column + 2, r, true);
  };
  return block;
}

Block VerticalBlock(const ReportGrid& grid, const Worksheet& sheet, const WorksheetStyle& style,
                    const Fonts& fonts) {
  const double digitPoints = std::max(kVerticalDigitPoints, fonts.question);
  const QFont digitFont = FontOf(grid, digitPoints, fonts.bold);
  qsizetype digits = 1;
  int numbers = 2;
  const int places = PlacesAfterPoint(sheet.questions);
  for (const QuestionRecord& record : sheet.questions) {
    const VerticalForm form = VerticalFormOf(record.parts);
    numbers = std::max(numbers, static_cast<int>(form.numbers.size()));
    for (const QString& number : form.numbers)
      digits = std::max(digits, PointAligned(number, places).size());
    digits = std::max(digits, PointAligned(AnswerText(record.parts.answer), places).size());
  }
  const double digitWidth = std::max(
      kVerticalDigitWidth, TextSizeUnits(digitFont, QStringLiteral("8")).width() + Mm(3));
  // The point's column, narrow as the textbook sets it; -1 for whole numbers.
  const qsizetype pointColumn = places > 0 ? digits - places - 1 : -1;
  const double numberRow =
      std::max(kPracticeLeastRowHeight, TextSizeUnits(digitFont, QStringLiteral("8")).height() +
                                            2 * kCellPaddingY);

  Block block;
  block.widths = {style.hideSerials ? Mm(3) : kLeastSerialWidth, Mm(6)};
  for (qsizetype d = 0; d < digits; ++d)
    block.widths.push_back(d == pointColumn ? Mm(2.5) : digitWidth);
  block.widths.push_back(Mm(8));  // between neighbours
  block.heights.assign(static_cast<size_t>(numbers), numberRow);
  block.heights.push_back(kVerticalCarryGap);
  block.heights.push_back(std::max(kVerticalAnswerRow, numberRow));
  block.heights.push_back(Mm(7));  // between the answer and the next form
  block.spareColumns = {static_cast<int>(block.widths.size()) - 1};
  block.acrossFirst = true;
  block.mostColumns = 6;
  block.mostPerPage = kMostVerticalFormsPerPage;
  const int width = static_cast<int>(digits);
  block.fill = [&sheet, fonts, digitPoints, numbers, width, places,
                hideSerials = style.hideSerials](ReportGrid& g, int column, int row, int k,
                                                 bool withAnswers) {
    const QuestionRecord& record = sheet.questions.At(k);
    const VerticalForm form = VerticalFormOf(record.parts);
    const int count = static_cast<int>(form.numbers.size());
    if (!hideSerials)
      PutText(g, column, row, QString::number(k) + u'.', fonts.serial,
              Qt::AlignLeft | Qt::AlignTop);
    // The digits of a number in their columns, right-aligned (decimals on their points).
    const auto writeNumber = [&](const QString& written, int r) {
      const QString number = PointAligned(written, places);
      const int first = column + 2 + width - static_cast<int>(number.size());
      for (qsizetype d = 0; d < number.size(); ++d)
        if (number[d] != u' ')
          PutText(g, first + static_cast<int>(d), r, QString(number[d]), digitPoints,
                  Qt::AlignCenter, fonts.bold);
    };
    // Fewer numbers than the sheet's most sit at the bottom, so that every rule is on one row.
    const int lastRow = row + numbers - 1;
    for (int j = 0; j < count; ++j) {
      const int r = lastRow - (count - 1 - j);
      writeNumber(form.numbers[j], r);
      if (j >= 1) PutText(g, column + 1, r, form.OperatorShownBefore(j), digitPoints,
                          Qt::AlignCenter, fonts.bold);
    }
    for (int c = column + 1; c <= column + 1 + width; ++c)
      g.SetCellAttribute(c, lastRow, CellAttribute::RuleUnder);
    if (withAnswers) writeNumber(AnswerText(record.parts.answer), lastRow + 2);
  };
  return block;
}

Block SplitBlock(const ReportGrid& grid, const Worksheet& sheet, const WorksheetStyle& style,
                 const Fonts& fonts) {
  const QFont font = FontOf(grid, fonts.question, fonts.bold);
  QStringList numbers;
  for (const QuestionRecord& record : sheet.questions)
    for (qint64 n : record.parts.numbers) numbers << QString::number(n);
  const double cell = std::max(Mm(13), WidestText(font, numbers) + Mm(6));
  const double row = std::max(Mm(10), TextSizeUnits(font, QStringLiteral("8")).height() +
                                          2 * kCellPaddingY);
  Block block;
  block.widths = {style.hideSerials ? Mm(3) : kLeastSerialWidth, cell, cell, cell, Mm(8)};
  block.heights = {row, Mm(7), row, Mm(8)};
  block.spareColumns = {4};
  block.acrossFirst = true;
  block.mostColumns = 5;
  block.fill = [&sheet, fonts, hideSerials = style.hideSerials](ReportGrid& g, int column,
                                                                int row, int k, bool withAnswers) {
    const QuestionParts& parts = sheet.questions.At(k).parts;
    if (!hideSerials)
      PutText(g, column, row, QString::number(k) + u'.', fonts.serial,
              Qt::AlignLeft | Qt::AlignTop);
    // The whole above, its two parts below, joined by two strokes.
    const int places[3][2] = {{column + 2, row}, {column + 1, row + 2}, {column + 3, row + 2}};
    for (int i = 0; i < 3 && i < static_cast<int>(parts.numbers.size()); ++i) {
      const auto [c, r] = places[i];
      if (i == parts.blank) {
        g.DrawCellBorders(c, r, c, r, BorderStyle::Thin);  // a box to write in
        if (withAnswers)
          PutText(g, c, r, AnswerText(parts.answer), fonts.question, Qt::AlignCenter, fonts.bold);
      } else {
        PutText(g, c, r, QString::number(parts.numbers[static_cast<size_t>(i)]), fonts.question,
                Qt::AlignCenter, fonts.bold);
      }
    }
    PutText(g, column + 1, row + 1, QStringLiteral("/"), fonts.question,
            Qt::AlignRight | Qt::AlignVCenter);
    PutText(g, column + 3, row + 1, QStringLiteral("\\"), fonts.question,
            Qt::AlignLeft | Qt::AlignVCenter);
  };
  return block;
}

// The form's columns, each at least its least width and as wide as the widest text any block of
// the list writes in it, worked or not (the worked blocks hold every text the others do).
std::vector<double> FormColumnWidths(const ReportGrid& grid, const DrawnForm& form,
                                     const FormShape& shape, const QuestionList& list) {
  ReportGrid scratch(grid.PaperSize());
  scratch.SetColumnCount(shape.Columns());
  scratch.SetRowCount(std::max(shape.Rows() * list.Size(), 1));
  for (int c = 1; c <= shape.Columns(); ++c) scratch.SetColumnWidth(c, 0);
  int row = 1;
  for (const QuestionRecord& record : list) {
    form.Place(scratch, 1, row, record, true);
    row += shape.Rows();
  }
  std::vector<double> widths = shape.columnWidths;
  for (int c = 0; c < shape.Columns(); ++c)
    widths[static_cast<size_t>(c)] =
        std::max(widths[static_cast<size_t>(c)], FitColumnWidth(scratch, c + 1));
  return widths;
}

// A drawn form (dots, a comparison, a long division, a step-by-step question) at its own sizes:
// the serial, the form's cells, then room between neighbours. Forms of several rows run along the
// page's rows, one-line forms down its columns as the other one-line questions do.
Block FormBlock(const ReportGrid& grid, const Worksheet& sheet, const WorksheetStyle& style,
                const Fonts& fonts, std::shared_ptr<const DrawnForm> form) {
  const FormShape shape = form->Shape();
  Block block;
  block.widths.push_back(SerialWidth(grid, sheet, style, fonts));
  for (double width : FormColumnWidths(grid, *form, shape, sheet.questions))
    block.widths.push_back(width);
  block.widths.push_back(Mm(8));
  block.heights = shape.rowHeights;
  block.heights.push_back(kBlockGapHeight);
  block.spareColumns = {static_cast<int>(block.widths.size()) - 1};
  block.acrossFirst = shape.Rows() > 1;
  block.fill = [&sheet, fonts, form, hideSerials = style.hideSerials](
                   ReportGrid& g, int column, int row, int k, bool withAnswers) {
    if (!hideSerials)
      PutText(g, column, row, QString::number(k) + u'.', fonts.serial,
              Qt::AlignLeft | Qt::AlignVCenter);
    form->Place(g, column + 1, row, sheet.questions.At(k), withAnswers);
  };
  return block;
}

Block BlockFor(const ReportGrid& grid, const Worksheet& sheet, const WorksheetStyle& style,
               const Fonts& fonts) {
  if (std::shared_ptr<const DrawnForm> form = DrawnFormFor(sheet.kind, sheet.questions))
    return FormBlock(grid, sheet, style, fonts, std::move(form));
  switch (sheet.kind) {
    case WorksheetKind::Vertical:
      return VerticalBlock(grid, sheet, style, fonts);
    case WorksheetKind::Split:
      return SplitBlock(grid, sheet, style, fonts);
    default:
      return ArithmeticBlock(grid, sheet, style, fonts);
  }
}

// How the blocks fill a page.
struct PageFrame {
  int columns = 1;  // blocks side by side
  int rows = 1;     // blocks one under the other
  int PerPage() const { return columns * rows; }
};

PageFrame FrameFor(const Block& block, QSizeF area) {
  PageFrame frame;
  frame.columns = std::clamp(static_cast<int>(area.width() / block.Width()), 1, block.mostColumns);
  frame.rows = std::max(static_cast<int>(area.height() / block.Height()), 1);
  while (block.mostPerPage > 0 && frame.PerPage() > block.mostPerPage) {
    if (frame.rows > 1) --frame.rows;
    else --frame.columns;
  }
  return frame;
}

// What the header rows of the pages say.
struct PageTexts {
  QString title;
  QString info;
  double infoPoints = kPracticeInfoPoints;
  bool infoBold = false;
  bool answers = false;
  QString code;
};

// Writes the pages of one run (the questions or their answers) from `row` on; gives the row after.
int WritePages(ReportGrid& grid, int row, const Block& block, const PageFrame& frame, int count,
               double pageHeight, const PageTexts& texts) {
  const int blockColumns = static_cast<int>(block.widths.size());
  const int blockRows = static_cast<int>(block.heights.size());
  const int columns = frame.columns * blockColumns;
  const int pages = std::max((count + frame.PerPage() - 1) / frame.PerPage(), 1);
  for (int page = 0; page < pages; ++page) {
    const int first = page * frame.PerPage() + 1;
    const int onPage = std::clamp(count - first + 1, 0, frame.PerPage());
    // The last page's columns stay even: its questions run down as many rows as they need.
    const int rowsUsed = block.acrossFirst ? (onPage + frame.columns - 1) / frame.columns
                                           : (page + 1 < pages ? frame.rows
                                                               : (onPage + frame.columns - 1) /
                                                                     frame.columns);
    const int rows = 3 + rowsUsed * blockRows + 2;
    grid.SetRowCount(row + rows - 1);
    double used = 0;
    const auto setHeight = [&](int r, double height) {
      grid.SetRowHeight(r, height);
      used += height;
    };
    setHeight(row, kTitleRow);
    grid.MergeCells(1, row, columns, row);
    PutText(grid, 1, row, texts.title, kPracticeTitlePoints, Qt::AlignCenter, true);
    setHeight(row + 1, kInfoRow);
    grid.MergeCells(1, row + 1, columns, row + 1);
    PutText(grid, 1, row + 1, texts.info, texts.infoPoints, Qt::AlignLeft | Qt::AlignVCenter,
            texts.infoBold);
    setHeight(row + 2, kHeaderGap);
    const int top = row + 3;
    for (int b = 0; b < rowsUsed; ++b)
      for (int i = 0; i < blockRows; ++i)
        setHeight(top + b * blockRows + i, block.heights[static_cast<size_t>(i)]);
    for (int i = 0; i < onPage; ++i) {
      const int across = block.acrossFirst ? i % frame.columns : i / rowsUsed;
      const int down = block.acrossFirst ? i / frame.columns : i % rowsUsed;
      block.fill(grid, 1 + across * blockColumns, top + down * blockRows, first + i,
                 texts.answers);
    }
    // The spacer leaves less room than any row, so the page ends with its foot.
    const int foot = top + rowsUsed * blockRows + 1;
    grid.SetRowHeight(foot, kFootRow);
    grid.SetRowHeight(foot - 1, std::max(pageHeight - used - kFootRow - 1.0, 0.0));
    grid.MergeCells(1, foot, columns, foot);
    PutText(grid, 1, foot, PracticeFoot(page + 1, pages, texts.answers, texts.code),
            kPracticeFootPoints, Qt::AlignCenter);
    row = foot + 1;
  }
  return row;
}

// The grid's page setup for a practice sheet: the style's orientation and margins (at least
// kPracticeLeastMargin), scale 1, no grid lines, no page numbers from the painter.
void SetUpPage(ReportGrid& grid, const WorksheetStyle& style, const QDateTime& time) {
  PageSetup page = grid.Page();
  page.landscape = style.landscape;
  page.margins = {std::max<double>(style.marginTop, kPracticeLeastMargin),
                  std::max<double>(style.marginLeft, kPracticeLeastMargin),
                  std::max<double>(style.marginBottom, kPracticeLeastMargin),
                  std::max<double>(style.marginRight, kPracticeLeastMargin)};
  page.scale = 1.0;
  page.printGridLines = false;
  page.footer.clear();
  page.pageNumbers = false;  // the sheet's own foot numbers its pages
  grid.SetPage(page);
  grid.ShowGridLines(false);
  grid.SetSheetName(PrintName(time));
}

QSizeF ContentArea(const ReportGrid& grid) {
  const PageMargins& m = grid.Page().margins;
  const QSizeF page = grid.PageSize();
  return {page.width() - m.left - m.right, page.height() - m.top - m.bottom};
}

// The info line in the largest size from kPracticeInfoPoints down to 9 pt that fits the width.
double InfoPointsFitting(const ReportGrid& grid, const QDateTime& time, const QString& name,
                         double width, QString* line) {
  double points = kPracticeInfoPoints;
  for (;; points -= 0.5) {
    const QFont font = FontOf(grid, points);
    *line = PracticeInfoLine(font, time, name);
    if (points <= 9 || TextSizeUnits(font, *line).width() + 2 * kCellPaddingX <= width)
      return points;
  }
}

// A sheet's block at the size it prints at on a page whose blocks have `area`, and how many
// fit side by side and one under the other; the page's spare width goes to the blocks' spare
// columns. With `fillPage` the room left under a full page's blocks goes between them, so that
// whole pages look filled.
struct SizedBlock {
  Block block;
  PageFrame frame;
};

SizedBlock SizedBlockFor(const ReportGrid& grid, const Worksheet& sheet,
                         const WorksheetStyle& style, QSizeF area, bool fillPage) {
  // A size raised by 设置字号 gives way, down to the grade's own, where a question would not fit
  // the page's width: a page of underlines alone would follow.
  Fonts fonts{PracticeQuestionPoints(sheet.grade, style.fontSize), kPracticeSerialPoints,
              style.bold};
  const double least = PracticeQuestionPoints(sheet.grade, 0);
  Block block = BlockFor(grid, sheet, style, fonts);
  while (block.Width() > area.width() && fonts.question > least) {
    fonts.question = std::max(fonts.question - 2, least);
    block = BlockFor(grid, sheet, style, fonts);
  }
  const PageFrame frame = FrameFor(block, area);
  if (fillPage) block.heights.back() += std::max(area.height() / frame.rows - block.Height(), 0.0);
  const double spare = std::max(area.width() / frame.columns - block.Width(), 0.0);
  for (int c : block.spareColumns)
    block.widths[static_cast<size_t>(c)] += spare / static_cast<double>(block.spareColumns.size());
  return {std::move(block), frame};
}

// The texts of the answer pages that follow the questions: the title says 答案, the info line
// the sheet's code and pupil's name in bold, or the date when the sheet has no code.
void TurnToAnswers(PageTexts& texts, const SheetLabels& labels, const QDateTime& time) {
  texts.title += QStringLiteral("（答案）");
  texts.answers = true;
  if (!labels.code.isEmpty()) {
    texts.info = AnswerKeyTitle(ClassSheet{labels.code, labels.pupilName, {}});
    texts.infoBold = true;
  } else {
    texts.info = PracticeDate(time);
  }
}

void LayOut(ReportGrid& grid, const Worksheet& worksheet, const WorksheetStyle& style,
            const QDateTime& time, const SheetLabels& labels, bool questionPages,
            bool answerPages) {
  grid = ReportGrid(grid.PaperSize());  // nothing of an earlier layout stays
  SetUpPage(grid, style, time);
  const QSizeF area = ContentArea(grid);
  const double blocksHeight = area.height() - kTitleRow - kInfoRow - kHeaderGap - kFootRow - 2;
  // Keep a unit in hand so that rounding never makes the columns a page wider than the paper.
  const double width = area.width() - 1;
  SizedBlock sized = SizedBlockFor(grid, worksheet, style, QSizeF(width, blocksHeight), true);
  const Block& block = sized.block;
  const PageFrame frame = sized.frame;

  const int blockColumns = static_cast<int>(block.widths.size());
  grid.SetColumnCount(frame.columns * blockColumns);
  for (int b = 0; b < frame.columns; ++b)
    for (int i = 0; i < blockColumns; ++i)
      grid.SetColumnWidth(b * blockColumns + i + 1, block.widths[static_cast<size_t>(i)]);

  PageTexts texts;
  texts.title = PracticeTitle(worksheet);
  texts.code = labels.code;
  texts.infoPoints = InfoPointsFitting(grid, time, labels.pupilName, width, &texts.info);
  const int count = worksheet.questions.Size();
  int row = 1;
  if (questionPages) row = WritePages(grid, row, block, frame, count, area.height(), texts);
  if (answerPages && count > 0) {
    TurnToAnswers(texts, labels, time);
    WritePages(grid, row, block, frame, count, area.height(), texts);
  }
}

constexpr double kHeadingRow = Mm(11);
constexpr double kHeadingPoints = 14;

// One section of a paper: its block as it prints on the paper's pages, and the paper's columns
// each of the block's columns covers (firstOf[c - 1] to lastOf[c - 1]).
struct PaperSection {
  const Worksheet* sheet;
  SizedBlock sized;
  std::vector<int> firstOf, lastOf;
};

// Puts the cells of `from` (a section's blocks on the section's own columns) into `to` from row
// `top` on, each column of `from` merged over the paper's columns it covers.
void CopyBlocks(const ReportGrid& from, const PaperSection& section, ReportGrid& to, int top) {
  const auto first = [&](int c) { return section.firstOf[static_cast<size_t>(c - 1)]; };
  const auto last = [&](int c) { return section.lastOf[static_cast<size_t>(c - 1)]; };
  for (const ReportGrid::Range& m : from.MergedRanges()) {
    if (const ReportGrid::Cell* cell = from.CellAt(m.firstColumn, m.firstRow))
      CopyCellOnto(from, *cell, 1.0, to, first(m.firstColumn), top + m.firstRow - 1);
    to.MergeCells(first(m.firstColumn), top + m.firstRow - 1, last(m.lastColumn),
                  top + m.lastRow - 1);
  }
  for (int r = 1; r <= from.GetRowCount(); ++r)
    for (int c = 1; c <= from.GetColumnCount(); ++c) {
      const ReportGrid::Cell* cell = from.CellAt(c, r);
      if (!cell || !cell->Paints() || from.MergeAnchoredAt(c, r) || from.IsCoveredByMerge(c, r))
        continue;
      CopyCellOnto(from, *cell, 1.0, to, first(c), top + r - 1);
      if (last(c) > first(c)) to.MergeCells(first(c), top + r - 1, last(c), top + r - 1);
    }
}

// Writes the pages of one run of a paper (its questions or their answers) from `row` on: the title
// and the info line once, then each section's heading and its rows of blocks, a section directly
// under the one before while there is room. A page ends only between rows of blocks and never
// under a heading alone; a section's questions run page by page (down the columns of each page
// for one-line questions). Every page ends with its foot. Gives the row after.
int WritePaperPages(ReportGrid& grid, int row, const std::vector<PaperSection>& sections,
                    int columns, double pageHeight, const PageTexts& texts) {
  const double room = pageHeight - kFootRow - 2;  // above the foot
  double used = 0;
  bool noBlocks = true;  // on the page so far
  std::vector<int> foots;
  const auto addRow = [&](double height) {
    grid.SetRowCount(row);
    grid.SetRowHeight(row, height);
    used += height;
    return row++;
  };
  const auto addLine = [&](double height, const QString& text, double points,
                           Qt::Alignment alignment, bool bold) {
    const int r = addRow(height);
    grid.MergeCells(1, r, columns, r);
    PutText(grid, 1, r, text, points, alignment, bold);
  };
  // The spacer leaves less room than any row, so the page ends with its foot.
  const auto endPage = [&] {
    const int spacer = addRow(0);
    grid.SetRowHeight(spacer, std::max(pageHeight - used - kFootRow - 1.0, 0.0));
    const int foot = addRow(kFootRow);
    grid.MergeCells(1, foot, columns, foot);
    foots.push_back(foot);
    used = 0;
    noBlocks = true;
  };
  addLine(kTitleRow, texts.title, kPracticeTitlePoints, Qt::AlignCenter, true);
  addLine(kInfoRow, texts.info, texts.infoPoints, Qt::AlignLeft | Qt::AlignVCenter, texts.infoBold);
  addRow(kHeaderGap);
  for (const PaperSection& section : sections) {
    const Block& block = section.sized.block;
    const PageFrame& frame = section.sized.frame;
    const int blockColumns = static_cast<int>(block.widths.size());
    const int blockRows = static_cast<int>(block.heights.size());
    const int count = section.sheet->questions.Size();
    bool headed = false;
    for (int next = 1; next <= count || !headed;) {
      const double heading = headed ? 0.0 : kHeadingRow;
      int fit = std::min(static_cast<int>((room - used - heading) / block.Height()), frame.rows);
      if (fit < 1 && !noBlocks) {
        endPage();
        continue;
      }
      fit = std::max(fit, 1);  // a block taller than a page prints alone on one
      if (!headed) {
        // Low in its row: the air above parts it from the section before.
        addLine(kHeadingRow, section.sheet->heading, kHeadingPoints,
                Qt::AlignLeft | Qt::AlignBottom, true);
        headed = true;
      }
      const int onPage = std::min(count - next + 1, fit * frame.columns);
      if (onPage <= 0) break;
      const int rowsUsed = (onPage + frame.columns - 1) / frame.columns;
      ReportGrid blocks(grid.PaperSize());
      blocks.SetColumnCount(frame.columns * blockColumns);
      blocks.SetRowCount(rowsUsed * blockRows);
      for (int c = 1; c <= blocks.GetColumnCount(); ++c)
        blocks.SetColumnWidth(c, block.widths[static_cast<size_t>((c - 1) % blockColumns)]);
      for (int i = 0; i < onPage; ++i) {
        const int across = block.acrossFirst ? i % frame.columns : i / rowsUsed;
        const int down = block.acrossFirst ? i / frame.columns : i % rowsUsed;
        block.fill(blocks, 1 + across * blockColumns, 1 + down * blockRows, next + i,
                   texts.answers);
      }
      const int top = row;
      for (int b = 0; b < rowsUsed; ++b)
        for (double height : block.heights) addRow(height);
      CopyBlocks(blocks, section, grid, top);
      noBlocks = false;
      next += onPage;
      if (next <= count) endPage();
    }
  }
  endPage();
  const int pages = static_cast<int>(foots.size());
  for (int page = 0; page < pages; ++page)
    PutText(grid, 1, foots[static_cast<size_t>(page)],
            PracticeFoot(page + 1, pages, texts.answers, texts.code), kPracticeFootPoints,
            Qt::AlignCenter);
  return row;
}

// A paper on practice sheets: one title and info line, then its sections one after the other,
// each in its own blocks; the answer pages the same way.
void LayOutPaper(ReportGrid& grid, const Worksheet& paper, const WorksheetStyle& style,
                 const QDateTime& time, const SheetLabels& labels, bool questionPages,
                 bool answerPages) {
  grid = ReportGrid(grid.PaperSize());
  SetUpPage(grid, style, time);
  const QSizeF area = ContentArea(grid);
  const double width = area.width() - 1;
  // The most room a page has for one section's blocks: under its heading, above the foot.
  const double blocksHeight = area.height() - kHeadingRow - kFootRow - 2;
  std::vector<PaperSection> sections;
  std::vector<std::vector<double>> edgeLists;
  sections.reserve(paper.sections.size());
  for (const Worksheet& sheet : paper.sections) {
    PaperSection& section = sections.emplace_back(PaperSection{
        &sheet, SizedBlockFor(grid, sheet, style, QSizeF(width, blocksHeight), false), {}, {}});
    std::vector<double>& edges = edgeLists.emplace_back(1, 0.0);
    for (int b = 0; b < section.sized.frame.columns; ++b)
      for (double w : section.sized.block.widths) edges.push_back(edges.back() + w);
  }
  const std::vector<double> edges = SharedColumnEdges(edgeLists);
  const int columns = static_cast<int>(edges.size()) - 1;
  grid.SetColumnCount(columns);
  for (int c = 1; c <= columns; ++c)
    grid.SetColumnWidth(c, edges[static_cast<size_t>(c)] - edges[static_cast<size_t>(c) - 1]);
  for (size_t i = 0; i < sections.size(); ++i) {
    const std::vector<double>& own = edgeLists[i];
    for (size_t c = 0; c + 1 < own.size(); ++c) {
      const int first = SharedColumnAt(edges, own[c]);
      sections[i].firstOf.push_back(first);
      sections[i].lastOf.push_back(std::max(SharedColumnAt(edges, own[c + 1]) - 1, first));
    }
  }

  PageTexts texts;
  texts.title = PracticeTitle(paper);
  texts.code = labels.code;
  texts.infoPoints = InfoPointsFitting(grid, time, labels.pupilName, width, &texts.info);
  int row = 1;
  if (questionPages) row = WritePaperPages(grid, row, sections, columns, area.height(), texts);
  if (answerPages && paper.questions.Size() > 0) {
    TurnToAnswers(texts, labels, time);
    WritePaperPages(grid, row, sections, columns, area.height(), texts);
  }
}

}  // namespace

void LayOutPracticeSheet(ReportGrid& grid, const Worksheet& worksheet, const WorksheetStyle& style,
                         const QDateTime& time, const SheetLabels& labels) {
  if (worksheet.IsPaper()) {
    LayOutPaper(grid, worksheet, style, time, labels, true, !style.hideAnswers);
    return;
  }
  LayOut(grid, worksheet, style, time, labels, true, !style.hideAnswers);
}

std::vector<ReportGrid> LayOutPracticeAnswerKey(const std::vector<ClassSheet>& sheets,
                                                const WorksheetStyle& style, QSizeF paper,
                                                const QDateTime& time) {
  std::vector<ReportGrid> grids;
  grids.reserve(sheets.size());
  for (const ClassSheet& sheet : sheets) {
    ReportGrid& grid = grids.emplace_back(paper);
    const SheetLabels labels{sheet.name, sheet.code};
    if (sheet.worksheet.IsPaper()) {
      LayOutPaper(grid, sheet.worksheet, style, time, labels, false, true);
    } else {
      LayOut(grid, sheet.worksheet, style, time, labels, false, true);
    }
  }
  return grids;
}

}  // namespace sumwick
