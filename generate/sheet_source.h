#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

#include "arithmetic_settings.h"
#include "generation_report.h"
#include "outcome.h"
#include "question_catalogue.h"
#include "split_generator.h"
#include "work_progress.h"
#include "worksheet.h"

namespace sumwick {

// Makes worksheets of one set of settings, one for each seed: where the different sheets of a
// class set come from. Each kind of sheet supplies its own source (below); a class set knows
// none of them.
struct SheetSource {
  // The settings that shape the questions and the layout, as a text; a sheet code is checked
  // against it, so two sources with the same fingerprint must make the same sheet of a seed.
  QString fingerprint;
  // Makes the sheet of a seed, telling `progress` (when given) how far it has got.
  std::function<Outcome<Worksheet>(std::uint64_t seed, const GenerationProgress& progress)> make;

  Outcome<Worksheet> Make(std::uint64_t seed, const GenerationProgress& progress = {}) const {
    return make(seed, progress);
  }
  explicit operator bool() const { return static_cast<bool>(make); }
};

// Four-operations worksheets. The settings must have passed CheckArithmeticSettings; the options'
// seed and progress are not used (each sheet has its own seed, and its maker its progress).
SheetSource ArithmeticSheetSource(const ArithmeticSettings& settings,
                                  const GenerationOptions& options, int perColumn);
// Worksheets of a grade list's question type (an Output page's), with the type's own choices
// (their initial values where none are given).
SheetSource TypedSheetSource(const QuestionTypeRule& type, int questionCount,
                             const GenerationOptions& options, int perColumn,
                             std::vector<int> choices = {});
// Number-split worksheets. The settings must have passed CheckSplitSettings (and, with `unique`,
// CheckDistinctSplitQuestions).
SheetSource SplitSheetSource(int range, int questionCount, SplitBlankMode mode, int perColumn,
                             bool unique = false);

// The answer of question k (from 1) as the answer key shows it: what fills the question's blank
// (the result, the missing number, a number-split block's blank).
QString KeyAnswer(const Worksheet& worksheet, int k);

// One sheet of a class set.
struct ClassSheet {
  QString code;  // MakeSheetCode of its seed
  QString name;  // the pupil's name; empty without a names list
  Worksheet worksheet;
};

// The most sheets one class set holds.
inline constexpr int kMaxClassSetSheets = 200;

// The sheets of a class set: one per name when `names` is not empty, else `count` sheets; more
// than kMaxClassSetSheets are refused with a message before any is made. The first
// is drawn with `firstSeed` (its lower 28 bits), the others with seeds that follow from it, each
// giving a question list different from the earlier ones where the settings allow (a few tries
// each). The same source, count or names and first seed give the same set. `progress` is told
// after each sheet; cancelled, the set fails with CancelledMessage().
Outcome<std::vector<ClassSheet>> MakeClassSet(const SheetSource& source, int count,
                                              const QStringList& names, std::uint64_t firstSeed,
                                              const WorkProgress& progress = {});

// The first sheet of the class set that MakeClassSet makes from `first`'s seed, `first` being the
// source's sheet of that seed: its code and the first name, without making the others.
ClassSheet FirstClassSheet(const SheetSource& source, const QStringList& names, Worksheet first);

// The sheet of `code` under the source's settings; refused with a message when the code is not
// one or does not belong to these settings.
Outcome<Worksheet> MakeSheetOfCode(const SheetSource& source, const QString& code);

}  // namespace sumwick
