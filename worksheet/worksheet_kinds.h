#pragma once

#include <QDateTime>

#include "report_grid.h"
#include "worksheet.h"
#include "worksheet_layout.h"

namespace sumwick {

// How one kind of worksheet is laid out. KindLayout is the one place that tells the kinds apart:
// a new kind adds its enum value, its layout function and its entry there.
struct WorksheetKindLayout {
  // Sets the options this kind always uses, whatever the user chose. They belong to the sheet:
  // the print setup window shows them checked but keeps the user's own choices as its settings.
  void (*forceOptions)(WorksheetStyle& style);
  // Places the questions, styled, and writes the header above them (with the pupil's name when
  // one is given).
  void (*layOut)(ReportGrid& grid, WorksheetGeometry& geometry, const Worksheet& worksheet,
                 const WorksheetStyle& style, const QDateTime& time, const QString& pupilName);
};

const WorksheetKindLayout& KindLayout(WorksheetKind kind);

}  // namespace sumwick
