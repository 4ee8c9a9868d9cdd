#pragma once

#include <QString>
#include <vector>

#include "sheet_source.h"
#include "worksheet.h"

namespace sumwick {

// New questions a follow-up sheet gives for each question answered wrongly.
inline constexpr int kDefaultPerMistake = 3;
inline constexpr int kMostPerMistake = 10;
// Candidate sheets of its section searched for the new questions of one wrong question.
inline constexpr int kFollowUpCandidateSheets = 400;

// A sheet already printed and the questions on it answered wrongly.
struct MarkedOriginal {
  Worksheet sheet;  // as it was printed (a paper with its sections)
  // Where more questions of its kinds come from: the sheet's own source, or each section's
  // source of a paper, in order.
  std::vector<SheetSource> sectionSources;
  std::vector<int> wrong;  // question numbers from 1 in print order, sorted, without repeats
};

// The follow-up sheets of a marked sheet (错题重练): for each wrong question in order,
// `perMistake` new questions of its section's settings with its signature (the same
// difficulties and operators, question_profile.h), none equal to it and none printed twice on the
// follow-up. A sheet stays a sheet of its kind; a paper keeps the sections that had mistakes,
// under headings counted again. `fingerprint` ties the follow-up's codes to what made it (the
// original, its seed, the wrong numbers and `perMistake`). A question whose like is not found
// within kFollowUpCandidateSheets sheets of its section fails the sheet, the question named.
SheetSource FollowUpSheetSource(MarkedOriginal original, int perMistake, QString fingerprint);

}  // namespace sumwick
