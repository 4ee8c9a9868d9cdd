#pragma once

#include <QString>
#include <cstdint>

#include "outcome.h"

namespace sumwick {

// A sheet code: eight letters and digits printed small at the foot of every sheet of a class set.
// It holds the seed the sheet's questions were drawn with and a check tied to the settings, so
// the code together with the same settings makes exactly that sheet again, and a code read with
// other settings is refused.
//
// The code is 40 bits written in Crockford's base 32 (digits and capital letters without I, L, O
// and U): the upper 28 bits are the seed (scrambled), the lower 12 a check of the seed and the settings'
// fingerprint. One code in 4096 still passes with the wrong settings.
inline constexpr int kSheetCodeLength = 8;
inline constexpr int kSheetSeedBits = 28;
inline constexpr std::uint64_t kSheetSeedMask = (std::uint64_t{1} << kSheetSeedBits) - 1;

// A seed that a sheet code can hold, different from run to run.
std::uint64_t FreshSheetSeed();

// The code of the sheet drawn with `seed` (only its lower 28 bits count) under the settings whose
// fingerprint is given.
QString MakeSheetCode(std::uint64_t seed, const QString& fingerprint);

// The seed of a code read as a person may type it: any case, spaces and dashes ignored, O read as 0
// and I or L as 1. A code of the wrong length or with other characters, or one whose check does
// not match the fingerprint, is refused.
Outcome<std::uint64_t> ReadSheetCode(const QString& code, const QString& fingerprint);

}  // namespace sumwick
