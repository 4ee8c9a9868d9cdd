/*
 * Prints a grid on the given printer or, without one, on a high-resolution printer for the system
 * default; PaintGridPages draws the pages.
 */
#include "grid_print.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace sumwick {

Outcome<void> PrintSheet(const ReportGrid& grid, QPrinter* printer) {
  // Keeps a printer made here alive until painting ends.
  std::unique_ptr<QPrinter> owned;
  if (!printer) {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) return Failure{QStringLiteral("there is no default printer")};
    owned = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    printer = owned.get();
  }
  printer->setFullPage(true);
  // At least one copy, even when the grid asks for zero or fewer.
  printer->setCopyCount(std::max(grid.PrintCopies(), 1));
  printer->setDocName(grid.SheetName());
  return PaintGridPages(grid, *printer);
}

}  // namespace sumwick
