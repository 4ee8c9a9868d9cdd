#pragma once

#include <QPageSize>

namespace sumwick {

// The paper the default printer uses unless told otherwise; A4 when there is no default printer
// or it names no size. Kept apart from the printer system so that a program that only needs the
// page size (sumwick-sheet) does not load the printing and widget libraries.
QPageSize SystemDefaultPaper();

}  // namespace sumwick
