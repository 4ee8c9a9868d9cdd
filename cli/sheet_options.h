#pragma once

#include <QDateTime>
#include <QPageSize>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

#include "arithmetic_settings.h"
#include "generation_report.h"
#include "question_catalogue.h"
#include "sheet_source.h"
#include "split_generator.h"
#include "worksheet_layout.h"

namespace sumwick {

enum class SheetFormat { Json, Text, Pdf, Png, Odt };

// The formats laid out on pages, which need fonts.
inline bool IsPageFormat(SheetFormat format) {
  return format == SheetFormat::Pdf || format == SheetFormat::Png || format == SheetFormat::Odt;
}

// Everything the command line asks for. Defaults are the main window's initial values.
struct SheetOptions {
  ArithmeticSettings arithmetic;
  int questionsPerColumn = 25;
  bool subtractionsLast = false;
  bool unique = false;  // 不出重复题
  CarryRule carry = CarryRule::Any;           // 进位退位
  MissingPart missing = MissingPart::Result;  // 填空
  // A grade list's type with a rule of its own (--preset add2, mix10, ...) instead of the four
  // operations.
  const QuestionTypeRule* typed = nullptr;
  // That type's own choices (--option KEY=N), the positions of their items in the catalogue's
  // order; empty for a type without choices.
  std::vector<int> typeChoices;
  // Each question's "type" in the JSON: the --preset name, else "split" or "arithmetic".
  QString typeName = QStringLiteral("arithmetic");

  bool split = false;
  int splitRange = kSplitDefaults.range;
  SplitBlankMode splitBlank = kSplitDefaults.blank;

  std::optional<std::uint64_t> seed;
  SheetFormat format = SheetFormat::Json;  // Pdf, Png or Odt also when -o names such a file
  // The print setup window's options for a PDF (its initial values unless flags change them).
  WorksheetStyle style;
  std::optional<QPageSize> paper;  // none: the default printer's paper, else A4
  QString outputPath;  // empty: standard output

  // A class set: several different sheets (or the one sheet of a code), each with its code.
  int sheets = 0;          // --sheets N: that many different sheets; 0: one, without a code
  QString namesPath;       // --names FILE: one sheet per name, the name in its header
  bool answerKey = false;  // --answer-key: answer pages after the sheets (PDF)
  bool scoreSheet = false;  // --score-sheet: the score sheet after them (PDF, PNG)
  QString code;            // --code CODE: the sheet of that code under these settings
  bool fair = false;       // --fair: every sheet of the set with the same profile of difficulties

  // --retry CODE --wrong 3,7,12: the follow-up (错题重练) of the history's sheet of CODE, with
  // perMistake new questions for each question answered wrongly.
  QString retryCode;
  QString wrongNumbers;
  int perMistake = 3;

  // The date in the header: none for now (or SOURCE_DATE_EPOCH); a sheet brought back by its
  // code has the date it was made.
  QDateTime madeAt;

  QString recipePath;      // --recipe FILE: the paper of that recipe instead of these settings
  QString saveRecipePath;  // --save-recipe FILE: write the recipe of these settings there

  bool IsClassSet() const {
    return sheets > 0 || !namesPath.isEmpty() || answerKey || scoreSheet || !code.isEmpty() ||
           !retryCode.isEmpty();
  }
};

struct SheetCommand {
  SheetOptions options;
  bool showHelp = false;
  bool showVersion = false;
  bool showHistory = false;  // --history: list the recent sheets of the program's history
  bool questionFlagsGiven = false;  // a flag that makes questions was given
  QString error;  // a bad flag or value, one line
};

// Reads the arguments after the program name.
SheetCommand ParseSheetArguments(const QStringList& arguments);

QString SheetUsage();

// The arguments that make the questions of `options` (what the type, its choices, the four
// operations or the number splitting, the count and the column make), written the one way this
// tool writes them: ParseSheetArguments reads them back to the same questions.
QStringList SectionArguments(const SheetOptions& options);

// Reads the arguments of one section of a paper: the flags that make questions (the four
// operations, number splitting, --preset, --option, --unique, --carry, --missing, --count,
// --per-column); any other flag is refused.
SheetCommand ParseSectionArguments(const QStringList& arguments);

}  // namespace sumwick
