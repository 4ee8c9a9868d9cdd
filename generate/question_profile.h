#pragma once

#include <QString>
#include <cstdint>

#include "question_list.h"
#include "question_record.h"

namespace sumwick {

// What makes two questions alike for a teacher comparing sheets: their difficulties
// (QuestionFeatures) and their operators, as one text. Two questions of one section with equal
// signatures are equally hard; a follow-up question replaces a wrong one of its signature, and
// every sheet of a fair set has as many questions of each signature.
QString QuestionSignature(const QuestionRecord& question);

// The profile of questions as the answer pages print it: each kind of difficulty with its count,
// in the order of the feature names ("进位加法 8题，退位减法 7题，乘法 5题"); questions without
// any are counted by their operators, or as 其他.
QString ProfileText(const QuestionList& questions);

// The line a fair set's answer pages print: "难度一致：" and the profile of the sheet's questions
// (all sections of a paper).
QString FairProfileLine(const QuestionList& questions);

// A seed of the many a search draws from one seed: the `n`-th candidate sheet of `seed`.
std::uint64_t CandidateSeed(std::uint64_t seed, std::uint64_t n);

}  // namespace sumwick
