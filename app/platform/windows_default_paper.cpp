/*
 * Gives the default printer's default page size, or A4 when that size is invalid.
 */
#include <QPrinterInfo>

#include "default_paper.h"

namespace sumwick {

QPageSize SystemDefaultPaper() {
  const QPageSize size = QPrinterInfo::defaultPrinter().defaultPageSize();
  return size.isValid() ? size : QPageSize(QPageSize::A4);
}

}  // namespace sumwick
