#include "worksheet_kinds.h"

#include "worksheet_header.h"

namespace sumwick {

namespace {

void NothingForced(WorksheetStyle&) {}

void LayOutArithmetic(ReportGrid& grid, WorksheetGeometry& geometry, const Worksheet& worksheet,
                      const WorksheetStyle& style, const QDateTime& time, const QLocale& locale) {
  LayOutArithmeticWorksheet(grid, geometry, worksheet.questions, worksheet.perColumn, style);
  WriteWorksheetHeader(grid, geometry, worksheet.questions.Size(), time, locale);
}

// A number-split worksheet shows its blocks centred with the answers hidden.
void ForceSplitOptions(WorksheetStyle& style) {
  style.hideAnswers = true;
  style.alignCenter = true;
  style.alignLeft = false;
}

void LayOutSplit(ReportGrid& grid, WorksheetGeometry& geometry, const Worksheet& worksheet,
                 const WorksheetStyle& style, const QDateTime& time, const QLocale& locale) {
  LayOutSplitWorksheet(grid, geometry, worksheet.questions, worksheet.perColumn, style);
  WriteWorksheetHeader(grid, geometry, worksheet.questions.Size(), time, locale);
  ApplyAnswerVisibility(grid, geometry, style);
}

constexpr WorksheetKindLayout kArithmetic{&NothingForced, &LayOutArithmetic, false};
// The split blocks are three lines high: a restored row height (20 at first) would cut every
// block down to its middle line. The row height option still acts when the user chooses an item.
constexpr WorksheetKindLayout kSplit{&ForceSplitOptions, &LayOutSplit, true};

}  // namespace

const WorksheetKindLayout& KindLayout(WorksheetKind kind) {
  switch (kind) {
    case WorksheetKind::Arithmetic:
      return kArithmetic;
    case WorksheetKind::Split:
      return kSplit;
  }
  return kArithmetic;
}

}  // namespace sumwick
