#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "drawn_marks.h"
#include "question_list.h"
#include "report_grid.h"
#include "worksheet.h"

namespace sumwick {

// Sizes of the drawn forms on paper at natural size, in grid units. The fit search never takes
// such a sheet below kFormSmallestScale, and every size here keeps its promise down to it: digits
// of at least 14 pt, digit columns of at least 7 mm, rows to write in of at least 10 mm.
inline constexpr double kFormPoints = 16;
inline constexpr double kFormSmallestScale = 14 / kFormPoints;
inline constexpr double kFormColumnWidth = 8 * kUnitsPerMm;
inline constexpr double kFormRowHeight = 11.5 * kUnitsPerMm;
inline constexpr double kBlockGapHeight = 5 * kUnitsPerMm;
static_assert(kFormColumnWidth * kFormSmallestScale >= 7 * kUnitsPerMm);
static_assert(kFormRowHeight * kFormSmallestScale >= 10 * kUnitsPerMm);

// The shape all blocks of one sheet share: the least widths of its columns and heights of its
// rows, left to right and top to bottom. A column whose text is wider grows to fit it.
struct FormShape {
  std::vector<double> columnWidths;
  std::vector<double> rowHeights;
  int Columns() const { return static_cast<int>(columnWidths.size()); }
  int Rows() const { return static_cast<int>(rowHeights.size()); }
};

// One way of drawing a question into a block of cells, such as a long division. It is made for a
// list of questions, so that every block of the list has the same shape and lines up with its
// neighbours; any layout (the grid sheet, a practice sheet) places the blocks where it wants.
class DrawnForm {
 public:
  virtual ~DrawnForm() = default;
  virtual FormShape Shape() const = 0;
  // Lays one question of the list into the block whose top-left cell is (column, row): its texts,
  // fonts, alignments and marks. `worked`: filled in as the answer key shows it; otherwise with
  // room for the pupil.
  virtual void Place(ReportGrid& grid, int column, int row, const QuestionRecord& record,
                     bool worked) const = 0;
};

// The form of the kind's blocks for the list; nullptr for the kinds that are not drawn forms.
std::unique_ptr<DrawnForm> DrawnFormFor(WorksheetKind kind, const QuestionList& list);

// Sets the block's sizes at (column, row) as the least sizes of those columns and rows.
void SizeBlock(ReportGrid& grid, int column, int row, const FormShape& shape);

// A cell of a form: its text (may be empty) at the form's size, aligned.
void SetFormCell(ReportGrid& grid, int column, int row, const QString& text,
                 Qt::Alignment alignment);

}  // namespace sumwick
