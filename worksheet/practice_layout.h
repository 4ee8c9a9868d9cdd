#pragma once

#include <QDateTime>
#include <QSizeF>
#include <vector>

#include "practice_header.h"
#include "report_grid.h"
#include "sheet_source.h"
#include "vertical_layout.h"
#include "worksheet.h"
#include "worksheet_header.h"
#include "worksheet_layout.h"

namespace sumwick {

// The practice sheet (版式 "练习纸"): sized in millimetres and points on paper for a child who
// writes the answers by hand, printed at scale 1 through the same grid, pagination and page
// painter as the table. Every page has the title, the info line (name, class, time, score, date)
// and at its foot the page number and the sheet's code; the questions fill whole pages, without
// cell borders, and the answers go on pages of their own after the questions. The drawn forms
// (dots, comparisons, long divisions, step-by-step questions) print as their blocks (DrawnForm),
// worked on the answer pages.

inline constexpr double kPracticeTitlePoints = 17;
inline constexpr double kPracticeInfoPoints = 12;
inline constexpr double kPracticeFootPoints = 9;
inline constexpr double kPracticeSerialPoints = 10;
inline constexpr double kPracticeLeastRowHeight = Mm(9);
inline constexpr double kPracticeLeastAnswerLine = Mm(15);
// Margins narrower than this are widened: printers clip near the paper's edge.
inline constexpr double kPracticeLeastMargin = Mm(10);

// Vertical forms: the page holds at most kMostVerticalFormsPerPage of them, the digits at least
// kVerticalDigitPoints (vertical_layout.h) in columns kVerticalDigitWidth wide, a row kVerticalCarryGap high for
// carry marks between the rule and the answer row, which is kVerticalAnswerRow high.
inline constexpr int kMostVerticalFormsPerPage = 30;
inline constexpr double kVerticalDigitWidth = Mm(7.5);
inline constexpr double kVerticalCarryGap = Mm(5);
inline constexpr double kVerticalAnswerRow = Mm(11);

// The question size children of a grade read and write comfortably: 16 pt up to the second
// grade, 14 pt in the third and fourth, 12 pt in the fifth and sixth. A larger `fontSize` (设置字号)
// raises it.
double PracticeQuestionPoints(int grade, int fontSize);

// Lays `worksheet` out as a practice sheet on `grid` (its paper kept): the question pages, then,
// unless the style hides the answers, the answer pages laid out the same way. `labels` give the
// pupil's name for the info line and the code for the foot. A paper prints its title and info
// line once, then its sections one under the other, each under its heading in its own blocks,
// a page ending only between rows of blocks and never under a heading alone; its answer pages
// follow the same way.
void LayOutPracticeSheet(ReportGrid& grid, const Worksheet& worksheet, const WorksheetStyle& style,
                         const QDateTime& time, const SheetLabels& labels = {});

// The answer pages of a class set on practice sheets: for each sheet (or paper), one grid of its
// answer pages, laid out like the sheet, its code and pupil's name in bold under the title.
std::vector<ReportGrid> LayOutPracticeAnswerKey(const std::vector<ClassSheet>& sheets,
                                                const WorksheetStyle& style, QSizeF paper,
                                                const QDateTime& time);

}  // namespace sumwick
