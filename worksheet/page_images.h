#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <vector>

#include "outcome.h"
#include "report_grid.h"

namespace sumwick {

// Pictures of the printed pages, what a parent sends to a phone: 300 dots an inch.
inline constexpr int kPageImageDpi = 300;

// Page `page` (from 0) of the grid as a picture of the whole paper at `dpi`, white, drawn by the
// one page painter as the printer gets it. A page out of range gives a blank paper.
QImage RenderPageImage(const ReportGrid& grid, int page, int dpi = kPageImageDpi);

// The pages of the grids in print order, each grid's pages after the other's (an empty sheet still
// gives a page), as in a PDF of them.
int DocumentPageCount(const std::vector<const ReportGrid*>& grids);

// The file of page `number` (from 1) of an image set named `path`: "sheet.png" gives
// "sheet-1.png", "sheet-2.png", …; a name without ".png" gets "-1.png" added.
QString PageImagePath(const QString& path, int number);

// Writes every page of the grids as a PNG file PageImagePath(path, n). Every page is written and
// checked before any file is put in place, so a failure (a full disk, a folder that cannot be
// written) leaves every file as it was and says which file and why. Returns the files written.
Outcome<QStringList> WritePageImages(const std::vector<const ReportGrid*>& grids,
                                     const QString& path, int dpi = kPageImageDpi);

}  // namespace sumwick
