/*
 * Lays out each class sheet as a worked key, with the answer columns hidden because the worked
 * blocks show the answers. A bold title row is set above each layout, then the print scale is
 * chosen. Each grid goes to the sink before the next sheet is laid out, and the first sink failure
 * stops the loop and is returned.
 */
#include "worked_answer_key.h"

#include "answer_key.h"
#include "form_sheet_layout.h"
#include "worksheet_document.h"
#include "worksheet_header.h"

namespace sumwick {

Outcome<void> LayOutWorkedAnswerKey(const std::vector<ClassSheet>& sheets,
                                    const WorksheetStyle& style, QSizeF paper,
                                    const QDateTime& time, const QLocale& locale,
                                    const PageSink& sink) {
  WorksheetStyle keyStyle = style;
  keyStyle.hideAnswers = true;  // the worked blocks are the answers
  for (const ClassSheet& sheet : sheets) {
    ReportGrid grid(paper);
    grid.SetRowCount(kInitialGridRows);
    grid.SetColumnCount(kInitialGridColumns);
    WorksheetGeometry geometry;
    LayOutFormWorksheet(grid, geometry, sheet.worksheet, keyStyle, /*worked=*/true);
    // The title row is inserted after the layout, so row 1 is free for a title merged across every
    // column the layout used.
    grid.InsertRows(1, 1);
    grid.MergeCells(1, 1, grid.GetColumnCount(), 1);
    grid.SetRowHeight(1, 40);
    grid.SetCellAlignment(1, 1, kAlignHeader);
    grid.SetCellFontStyle(1, 1, true);
    grid.SetCellText(1, 1, QStringLiteral("答案    ") + AnswerKeyTitle(sheet));
    grid.SetPrintOption(PrintOption::GridLines, false);
    ChoosePrintScale(grid, keyStyle);
    grid.SetSheetName(PrintName(time, locale));
    if (Outcome<void> taken = sink(grid); !taken.ok()) return taken;
  }
  return {};
}

}  // namespace sumwick
