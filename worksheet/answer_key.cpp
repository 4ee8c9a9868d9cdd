#include "answer_key.h"

#include <QSet>
#include <algorithm>

#include "form_sheet_layout.h"
#include "grid_geometry.h"
#include "stacked_fractions.h"
#include "worked_answer_key.h"
#include "worksheet_header.h"

namespace sumwick {
namespace {

constexpr double kPageTitleHeight = 30;
constexpr double kBlockTitleHeight = 22;
constexpr double kAnswerRowHeight = 20;
constexpr double kBlockGap = 8;
constexpr double kAnswerPointSize = 10;
constexpr int kMostAnswersPerLine = 20;

// One line of an answer page. The answers of a sheet go in chunks that run down their columns as
// the sheet's questions do: entry k of a chunk of `lines` lines stands in line (k % lines) and
// column (k / lines).
struct KeyLine {
  enum Kind { Title, Answers, Gap } kind;
  size_t sheet = 0;
  int first = 0;  // the chunk's first question; Title: > 1 when continued
  int count = 0;  // Answers: the chunk's questions
  int lines = 0;  // Answers: the chunk's lines
  int line = 0;   // Answers: this line of the chunk, from 0
  double answerRow = kAnswerRowHeight;  // Answers: taller when fractions print stacked
  double Height() const {
    return kind == Title ? kBlockTitleHeight : kind == Answers ? answerRow : kBlockGap;
  }
  // The question in column `column` (from 0) of this line; 0: none.
  int QuestionAt(int column) const {
    const int k = column * lines + line;
    return k < count ? first + k : 0;
  }
};

// The width of the widest entry, measured on the longest texts only: digits are equally wide.
double EntryWidth(const std::vector<ClassSheet>& sheets, const QFont& font) {
  QSet<QString> longest;
  qsizetype length = 0;
  for (const ClassSheet& sheet : sheets) {
    for (int k = 1; k <= sheet.worksheet.questions.Size(); ++k) {
      const QString entry = AnswerKeyEntry(k, KeyAnswer(sheet.worksheet, k));
      if (entry.size() < length) continue;
      if (entry.size() > length) {
        longest.clear();
        length = entry.size();
      }
      if (longest.size() < 32) longest.insert(entry);
    }
  }
  double width = 0;
  for (const QString& entry : longest) width = std::max(width, MathsTextSize(font, entry).width());
  return width + 2 * kCellPaddingX + 6;  // a little air between neighbours
}

int AnswersPerLine(double available, double entryWidth) {
  int perLine = std::clamp(static_cast<int>(available / entryWidth), 1, kMostAnswersPerLine);
  if (perLine >= 5) perLine -= perLine % 5;  // lines of 5, 10, 15 or 20 are easy to count along
  return perLine;
}

// The lines of a sheet's answers: its own columns when it has several and they fit a line (the
// key then looks like the sheet), else as few lines as `perLine` answers a line allow.
int KeyLines(const Worksheet& worksheet, int perLine) {
  const int count = worksheet.questions.Size();
  const int a = worksheet.perColumn;
  if (a >= 1 && count > a && (count - 1) / a + 1 <= perLine) return a;
  return (count + perLine - 1) / perLine;
}

// Splits the lines of every block into pages of at most `height` units.
std::vector<std::vector<KeyLine>> PackPages(const std::vector<ClassSheet>& sheets, int perLine,
                                            double height, double answerRow) {
  std::vector<std::vector<KeyLine>> pages(1);
  double used = 0;
  const auto newPage = [&] {
    pages.emplace_back();
    used = 0;
  };
  for (size_t s = 0; s < sheets.size(); ++s) {
    const int count = sheets[s].worksheet.questions.Size();
    const int lines = count == 0 ? 0 : KeyLines(sheets[s].worksheet, perLine);
    const double block = kBlockTitleHeight + lines * answerRow;
    // A block that does not fit the rest of the page starts the next one, unless even a whole
    // page is too short for it.
    if (used > 0 && used + block > height &&
        (block <= height || used + kBlockTitleHeight + 2 * answerRow > height))
      newPage();
    int first = 1;
    do {
      if (first > 1 || used + kBlockTitleHeight + answerRow > height) {
        if (used > 0) newPage();
      }
      pages.back().push_back({KeyLine::Title, s, first});
      used += kBlockTitleHeight;
      const int remaining = count - first + 1;
      const int room = std::max(1, static_cast<int>((height - used) / answerRow));
      // What is left goes whole when it fits; otherwise the page's lines fill, down the columns.
      int chunkLines = first == 1 ? lines : (remaining + perLine - 1) / perLine;
      int chunk = remaining;
      if (chunkLines > room) {
        chunkLines = room;
        chunk = std::min(remaining, room * perLine);
      }
      for (int line = 0; line < chunkLines && remaining > 0; ++line) {
        pages.back().push_back({KeyLine::Answers, s, first, chunk, chunkLines, line, answerRow});
        used += answerRow;
      }
      first += chunk;
    } while (first <= count);
    if (used + kBlockGap <= height) {
      pages.back().push_back({KeyLine::Gap, s});
      used += kBlockGap;
    }
  }
  return pages;
}

}  // namespace

QString AnswerKeyTitle(const ClassSheet& sheet) {
  QString title = QStringLiteral("编号：") + sheet.code;
  if (!sheet.name.isEmpty()) title += QStringLiteral("    姓名：") + sheet.name;
  if (!sheet.worksheet.heading.isEmpty()) title += QStringLiteral("    ") + sheet.worksheet.heading;
  return title;
}

QString AnswerKeyEntry(int k, const QString& answer) {
  return QString::number(k) + QStringLiteral(") ") + answer;
}

std::vector<ReportGrid> LayOutAnswerKey(const std::vector<ClassSheet>& sheets,
                                        const WorksheetStyle& style, QSizeF paper,
                                        const QDateTime& time, const QLocale& locale) {
  std::vector<ReportGrid> grids;
  (void)LayOutAnswerKey(sheets, style, paper, time, locale, [&grids](ReportGrid& page) {
    grids.push_back(std::move(page));
    return Outcome<void>{};
  });
  return grids;
}

Outcome<void> LayOutAnswerKey(const std::vector<ClassSheet>& sheets, const WorksheetStyle& style,
                              QSizeF paper, const QDateTime& time, const QLocale& locale,
                              const PageSink& sink) {
  if (sheets.empty()) return {};
  if (IsDrawnFormKind(sheets.front().worksheet.kind))
    return LayOutWorkedAnswerKey(sheets, style, paper, time, locale, sink);
  ReportGrid measure(paper);
  ApplyPrintOrientation(measure, style);
  ApplyPrintMargins(measure, style);
  const ReportGrid::Margins& margins = measure.Page().margins;
  const QSizeF page = measure.PageSize();
  const double width = std::max(page.width() - margins.left - margins.right, 1.0);
  const double height =
      std::max(page.height() - margins.top - margins.bottom - kPageTitleHeight, kBlockTitleHeight +
                                                                                    kAnswerRowHeight);
  ReportGrid::Cell answerCell;
  answerCell.fontSize = kAnswerPointSize;
  const double entryWidth = EntryWidth(sheets, CellFont(measure, &answerCell));
  const int perLine = AnswersPerLine(width, entryWidth);
  const double columnWidth = std::min(width / perLine, entryWidth * 1.5);
  // A line of stacked fractions needs more height than a line of whole numbers.
  double answerRow = kAnswerRowHeight;
  for (const ClassSheet& sheet : sheets)
    for (int k = 1; k <= sheet.worksheet.questions.Size(); ++k)
      if (const QString answer = KeyAnswer(sheet.worksheet, k); HoldsFraction(answer))
        answerRow = std::max(answerRow, std::ceil(MathsTextSize(CellFont(measure, &answerCell),
                                                                answer).height() +
                                                  2 * kCellPaddingY));
  const std::vector<std::vector<KeyLine>> pages = PackPages(sheets, perLine, height, answerRow);

  const QString name = PrintName(time, locale);
  for (size_t p = 0; p < pages.size(); ++p) {
    const std::vector<KeyLine>& lines = pages[p];
    ReportGrid grid(paper);
    const int rows = static_cast<int>(lines.size()) + 1;
    grid.SetColumnCount(perLine);
    grid.SetRowCount(rows);
    for (int c = 1; c <= perLine; ++c) grid.SetColumnWidth(c, columnWidth);
    grid.MergeCells(1, 1, perLine, 1);
    grid.SetRowHeight(1, kPageTitleHeight);
    grid.SetCellAlignment(1, 1, kAlignHeader);
    grid.SetCellFontStyle(1, 1, true);
    grid.SetCellText(1, 1,
                     QStringLiteral("答案页  %1 / %2").arg(p + 1).arg(pages.size()));
    for (int r = 2; r <= rows; ++r) {
      const KeyLine& line = lines[static_cast<size_t>(r - 2)];
      const ClassSheet& sheet = sheets[line.sheet];
      grid.SetRowHeight(r, line.Height());
      if (line.kind == KeyLine::Title) {
        grid.MergeCells(1, r, perLine, r);
        grid.SetCellAlignment(1, r, kAlignHeader);
        grid.SetCellFontStyle(1, r, true);
        grid.SetCellText(1, r,
                         AnswerKeyTitle(sheet) +
                             (line.first > 1 ? QStringLiteral("（续）") : QString()));
      } else if (line.kind == KeyLine::Answers) {
        for (int c = 1; c <= perLine; ++c) {
          const int k = line.QuestionAt(c - 1);
          if (k == 0) continue;
          grid.SetCellAlignment(c, r, Qt::AlignLeft | Qt::AlignVCenter);
          grid.SetCellFontSize(c, r, kAnswerPointSize);
          grid.SetCellText(c, r, AnswerKeyEntry(k, KeyAnswer(sheet.worksheet, k)));
          grid.SetCellStacksFractions(c, r, true);
        }
      }
    }
    ApplyPrintOrientation(grid, style);
    ApplyPrintMargins(grid, style);
    grid.SetPrintOption(PrintOption::GridLines, false);
    grid.SetPrintScale(1.0);
    grid.SetSheetName(name);
    if (Outcome<void> taken = sink(grid); !taken.ok()) return taken;
  }
  return {};
}

}  // namespace sumwick
