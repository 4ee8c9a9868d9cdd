#pragma once

#include <QDateTime>
#include <QString>
#include <vector>

#include "outcome.h"
#include "report_grid.h"
#include "sheet_source.h"
#include "worksheet_layout.h"

namespace sumwick {

// What the print setup window saves: the laid-out pages in print order, and the sheets behind
// them for the editable document.
struct SheetsToSave {
  std::vector<const ReportGrid*> pages;
  std::vector<ClassSheet> sheets;
  WorksheetStyle style;
  bool answerKey = false;
  QDateTime time;
};

// The file dialog's types, PDF first: "PDF 文件 (*.pdf);;PNG 图片 (*.png);;OpenDocument 文本 (*.odt)".
QString SaveFileFilters();

// A chosen name with the ending of the chosen type added when it has none of the three.
QString NameWithEnding(const QString& path, const QString& filter);

// Saves as the name's ending says: a PDF, one PNG picture a page (name-1.png, …) or an
// OpenDocument text. Nothing is replaced unless all of it was written. Answers what to tell the
// user: where it went, or why it failed (naming the file).
Outcome<QString> SaveSheets(const QString& path, const SheetsToSave& what);

}  // namespace sumwick
