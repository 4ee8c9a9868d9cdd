/*
 * Pairs each worksheet kind with two functions: one that overrides style options the kind always
 * uses, and one that lays the sheet out. Each layout function places the questions first and
 * writes the header last, since WriteWorksheetHeader inserts row 1 above whatever is already in
 * the grid. Arithmetic and number-split sheets first let PlanStrips shorten the column and choose
 * how many groups share a strip, based on the page size. Vertical and drawn-form sheets use the
 * worksheet's column length as given.
 */
#include "worksheet_kinds.h"

#include "form_sheet_layout.h"
#include "vertical_layout.h"
#include "worksheet_header.h"

namespace sumwick {

namespace {

// Arithmetic sheets keep every option the user chose.
void NothingForced(WorksheetStyle&) {}

void LayOutArithmetic(ReportGrid& grid, WorksheetGeometry& geometry, const Worksheet& worksheet,
                      const WorksheetStyle& style, const QDateTime& time,
                      const QString& pupilName) {
  // The planned column length is never above worksheet.perColumn and is lowered when a column
  // would not fit under the header on one page.
  const StripPlan plan =
      PlanStrips(grid, worksheet.questions, worksheet.perColumn, style, /*arithmetic=*/true);
  LayOutArithmeticWorksheet(grid, geometry, worksheet.questions, plan.perColumn, style,
                            plan.perStrip);
  WriteWorksheetHeader(grid, geometry, worksheet.questions.Size(), time, pupilName);
}

// A number-split worksheet shows its blocks centred with the answers hidden.
void ForceSplitOptions(WorksheetStyle& style) {
  style.hideAnswers = true;
  style.alignCenter = true;
  style.alignLeft = false;
}

void LayOutSplit(ReportGrid& grid, WorksheetGeometry& geometry, const Worksheet& worksheet,
                 const WorksheetStyle& style, const QDateTime& time,
                      const QString& pupilName) {
  const StripPlan plan =
      PlanStrips(grid, worksheet.questions, worksheet.perColumn, style, /*arithmetic=*/false);
  LayOutSplitWorksheet(grid, geometry, worksheet.questions, plan.perColumn, style, plan.perStrip);
  WriteWorksheetHeader(grid, geometry, worksheet.questions.Size(), time, pupilName);
  // Answer visibility is applied once more after the header row is in place.
  ApplyAnswerVisibility(grid, geometry, style);
}

// A vertical-form worksheet opens with its answers hidden, as a number-split one does.
void ForceVerticalOptions(WorksheetStyle& style) { style.hideAnswers = true; }

void LayOutVertical(ReportGrid& grid, WorksheetGeometry& geometry, const Worksheet& worksheet,
                    const WorksheetStyle& style, const QDateTime& time,
                      const QString& pupilName) {
  // The last argument tells the vertical layout whether the worksheet has a heading.
  LayOutVerticalWorksheet(grid, geometry, worksheet.questions, worksheet.perColumn, style,
                          !worksheet.heading.isEmpty());
  WriteWorksheetHeader(grid, geometry, worksheet.questions.Size(), time, pupilName);
}

// The drawn forms open with their answers hidden too: the pupil writes in the forms themselves.
void LayOutForms(ReportGrid& grid, WorksheetGeometry& geometry, const Worksheet& worksheet,
                 const WorksheetStyle& style, const QDateTime& time, const QString& pupilName) {
  LayOutFormWorksheet(grid, geometry, worksheet, style);
  WriteWorksheetHeader(grid, geometry, worksheet.questions.Size(), time, pupilName);
}

constexpr WorksheetKindLayout kArithmetic{&NothingForced, &LayOutArithmetic};
constexpr WorksheetKindLayout kSplit{&ForceSplitOptions, &LayOutSplit};
constexpr WorksheetKindLayout kVertical{&ForceVerticalOptions, &LayOutVertical};
// Drawn forms share the vertical kind's forced options, so their answers also start hidden.
constexpr WorksheetKindLayout kForms{&ForceVerticalOptions, &LayOutForms};

}  // namespace

// Five kinds map to the drawn-form layout; a value outside the listed cases falls back to the
// arithmetic layout.
const WorksheetKindLayout& KindLayout(WorksheetKind kind) {
  switch (kind) {
    case WorksheetKind::Arithmetic:
      return kArithmetic;
    case WorksheetKind::Dots:
    case WorksheetKind::Compare:
    case WorksheetKind::LongDivision:
    case WorksheetKind::StepByStep:
    case WorksheetKind::VerticalMultiplication:
      return kForms;
    case WorksheetKind::Split:
      return kSplit;
    case WorksheetKind::Vertical:
      return kVertical;
  }
  return kArithmetic;
}

}  // namespace sumwick
