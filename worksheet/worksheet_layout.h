#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <span>
#include <vector>

#include "question_list.h"
#include "report_grid.h"

namespace sumwick {

// How a worksheet is laid out on paper: the table of serials, questions and answers, or a
// practice sheet sized for a child's handwriting (practice_layout.h).
enum class SheetLayout { Grid, Practice };

// The options of the print setup window that style a worksheet, as plain
// values. The print setup window fills it from its controls, the command line from its flags.
// The initial values are the window's initial control states.
struct WorksheetStyle {
  bool bold = false;         // 选择框_题目字体加粗
  int fontSize = 10;         // 组合框_自定义字号, points
  int rowHeight = 0;         // 组合框_设置行高, units; 0: the rows keep their fitted heights
                             // (the window's initial 20 is read as 0 when it opens)
  bool alignLeft = false;    // 选择框_左对齐 (wins over centre)
  bool alignCenter = false;  // 选择框_居中对齐
  bool hideAnswers = false;  // 选择框_隐藏答案
  bool hideSerials = false;  // 选择框_隐藏序号
  bool hideGrid = false;     // 选择框_隐藏表格线
  bool landscape = true;     // 单选框_横向 (else 单选框_纵向)
  int marginTop = 50, marginLeft = 50, marginBottom = 50, marginRight = 50;  // units
  bool fitToOnePage = true;  // 选择框_寻找最佳打印缩放比例
  int scalePercent = 100;    // 组合框_设置缩放, used when fitToOnePage is off
  SheetLayout layout = SheetLayout::Grid;  // 组合框_版式
  bool answerQr = false;     // 选择框_答案二维码: the sheet's answers as a QR code at its foot

  friend bool operator==(const WorksheetStyle&, const WorksheetStyle&) = default;
};

// The values the numeric options accept. The command line refuses a value outside them, and the
// print setup window does not take one from the settings file: a font size near 2^31 overflows
// the text measuring, and a row that tall makes the sheet useless.
struct OptionRange {
  int low;
  int high;
  constexpr bool Contains(int value) const { return value >= low && value <= high; }
};
inline constexpr OptionRange kFontSizeRange{4, 72};    // points
inline constexpr OptionRange kRowHeightRange{5, 500};  // units
inline constexpr OptionRange kMarginRange{0, 300};     // units
inline constexpr OptionRange kScaleRange{10, 400};     // percent

// The bookkeeping a layout leaves for the style procedures. Column and row numbers are
// those of the layout, before the header row is inserted; `headerRows` says how many rows
// WriteWorksheetHeader has put above them since (0 or 1).
struct WorksheetGeometry {
  std::vector<int> serialColumns;
  std::vector<int> questionColumns;
  std::vector<int> blankColumns;
  std::vector<int> questionRows;
  std::vector<int> answerColumns;
  int separatorColumn = 0;  // 0 when there are no questions
  int lastRow = 0;          // 0 when there are no questions
  int headerRows = 0;
  // The room to write an answer, in units: the width of the blank columns (0: the fixed 40 of the
  // number-split sheets), which grows with the question font (AnswerSpaceWidth); on a vertical
  // sheet the least height of each form's answer row.
  double answerSpace = 0;
  // The answer spaces left out, as (column, row): the question's blank is inside its prompt.
  std::vector<std::pair<int, int>> answerInPrompt;
  // Rows one question takes: 1, or a vertical form's block, which prints without cell borders.
  int rowsPerQuestion = 1;
  // Added to each fitted question row, in units: air between a split's brackets and the borders.
  double rowAir = 0;

  void Clear() { *this = WorksheetGeometry{}; }
  friend bool operator==(const WorksheetGeometry&, const WorksheetGeometry&) = default;
};

// The alignments a worksheet uses.
inline constexpr Qt::Alignment kAlignLeft = Qt::AlignLeft;
inline constexpr Qt::Alignment kAlignRight = Qt::AlignRight;
inline constexpr Qt::Alignment kAlignCentre = Qt::AlignCenter;   // centred both ways
inline constexpr Qt::Alignment kAlignHeader = Qt::AlignVCenter;  // vertically centred, left

// The grid size the print setup window creates.
inline constexpr int kInitialGridColumns = 60;
inline constexpr int kInitialGridRows = 101;

// The grid a worksheet of `count` questions at `perColumn` a column needs: the initial 60 x 101,
// grown so that every question, the answer block and one spare column and row fit.
int RequiredColumns(int count, int perColumn);
int RequiredRows(int count, int perColumn);

// LayOutArithmeticWorksheet(a) and LayOutSplitWorksheet(a): place the list and style it. The grid
// grows to what the worksheet needs. A per-column count below 1 places nothing (callers refuse it
// before: see BuildWorksheet); an empty list places nothing and still styles the grid.
//
// `perStrip` groups of questions (a column of `perColumn` with its serial numbers and answer
// spaces) stand side by side in a strip with their answers at its right; further strips follow
// down the sheet, so that an answer always stands beside its question. Below 1: one strip.
void LayOutArithmeticWorksheet(ReportGrid& grid, WorksheetGeometry& geometry,
                               const QuestionList& list, int perColumn, const WorksheetStyle& style,
                               int perStrip = 0);
void LayOutSplitWorksheet(ReportGrid& grid, WorksheetGeometry& geometry, const QuestionList& list,
                          int perColumn, const WorksheetStyle& style, int perStrip = 0);

// How a sheet goes onto the grid's paper with the style, at the smallest scale it may print at
// (the fit search's floor, else the chosen scale): columns of `perColumn` questions, shortened
// to what one page holds; `perStrip` groups a strip, all of them when they are no wider than the
// page, otherwise as few strips as fit, the groups shared out evenly between them.
struct StripPlan {
  int perColumn = 0;
  int perStrip = 0;
};
StripPlan PlanStrips(const ReportGrid& grid, const QuestionList& list, int perColumn,
                     const WorksheetStyle& style, bool arithmetic);

// The room to write an answer at a question font of `points`: the widest of `answers` plus 6 mm,
// at least 12 mm, on paper at the smallest scale the fit search may choose for that font.
double AnswerSpaceWidth(const ReportGrid& grid, const QStringList& answers, int points, bool bold);

// A question as a sheet prints it: a blank inside it is wide enough for a handwritten number.
QString SheetPrompt(const QString& prompt);

// The style step and its procedures.
void ApplyWorksheetStyles(ReportGrid& grid, const WorksheetGeometry& geometry,
                          const WorksheetStyle& style);
void ApplyQuestionBold(ReportGrid& grid, const WorksheetGeometry& geometry,
                       const WorksheetStyle& style);
// The question columns' alignment from the style; `then`, when given, is applied after it.
void ApplyQuestionAlignment(ReportGrid& grid, const WorksheetGeometry& geometry,
                            const WorksheetStyle& style,
                            std::optional<Qt::Alignment> then = std::nullopt);
void ApplySerialColumns(ReportGrid& grid, const WorksheetGeometry& geometry,
                        const WorksheetStyle& style);
void ApplyAnswerVisibility(ReportGrid& grid, const WorksheetGeometry& geometry,
                           const WorksheetStyle& style);
// Borders cover the whole worksheet: every column from 1 to the last answer column, every
// question row (the header row stays unbordered).
void ApplyGridLines(ReportGrid& grid, const WorksheetGeometry& geometry,
                    const WorksheetStyle& style);
// A vertical form's answer row never lower than geometry.answerSpace, whatever the fitting or the
// row height option gives it.
void KeepAnswerRows(ReportGrid& grid, const WorksheetGeometry& geometry);
// Adds geometry.rowAir to every question row.
void AirQuestionRows(ReportGrid& grid, const WorksheetGeometry& geometry);
void HideWorksheetTail(ReportGrid& grid, const WorksheetGeometry& geometry);
void ApplyPrintOrientation(ReportGrid& grid, const WorksheetStyle& style);
void ApplyPrintMargins(ReportGrid& grid, const WorksheetStyle& style);

// The initial choices of the font size and row height boxes.
inline constexpr int kInitialQuestionFontSize = 10;
inline constexpr int kInitialQuestionRowHeight = 20;

// The handlers of the font size and row height boxes. The header row keeps its height through
// every font, bold and row height change.
void ApplyQuestionFontSize(ReportGrid& grid, const WorksheetGeometry& geometry, int size);
void ApplyQuestionRowHeight(ReportGrid& grid, const WorksheetGeometry& geometry, int height);
// A row height restored from an earlier run rather than picked now: each question row gets it, or
// the height its text needs when that is more (a restored 20 under a restored 24-point font
// would put the digits over the borders).
void ApplyRestoredRowHeight(ReportGrid& grid, const WorksheetGeometry& geometry, int height);
// The bold handler: ApplyQuestionBold, then refit rows and columns (column 1 keeps its width).
void ApplyBoldAndRefit(ReportGrid& grid, const WorksheetGeometry& geometry,
                       const WorksheetStyle& style);

// Grid helpers.
void AlignColumnCells(ReportGrid& grid, int column, Qt::Alignment alignment);
void SetColumnFontSize(ReportGrid& grid, int column, double size);
void SetColumnFontStyle(ReportGrid& grid, int column, bool bold);
// Sets every row's height (column's width) to its fitted size plus `extra`, except the rows
// (columns) in `excluded`.
void FitRowHeights(ReportGrid& grid, double extra, std::span<const int> excluded = {});
void FitColumnWidths(ReportGrid& grid, double extra, std::span<const int> excluded = {});

}  // namespace sumwick
