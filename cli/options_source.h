#pragma once

#include "outcome.h"
#include "sheet_options.h"
#include "sheet_source.h"

namespace sumwick {

// Where every sheet the options ask for comes from: a single sheet, each sheet of a class set and
// the sheet of a code. Settings that can never be met are refused here.
Outcome<SheetSource> SheetSourceOf(const SheetOptions& options);

}  // namespace sumwick
