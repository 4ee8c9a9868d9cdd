#pragma once

#include "sheet_source.h"

namespace sumwick {

// Candidate sheets of the settings searched for one sheet of a fair set.
inline constexpr int kFairCandidateSheets = 300;

// A source whose every sheet has the same profile (难度一致): as many questions of each
// signature (question_profile.h: difficulties and operators) as the settings' reference sheet,
// each in the place the reference has it (a paper's in the same section), and no question more
// often than the reference repeats one. The reference is the source's sheet of a seed that follows from its fingerprint, so the
// profile belongs to the settings and a code with them makes its sheet again. A sheet is filled
// from the source's sheets of seeds that follow from its own; not filled within
// kFairCandidateSheets of them, it fails, naming what is missing.
SheetSource FairSheetSource(SheetSource source);

}  // namespace sumwick
