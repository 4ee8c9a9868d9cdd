/*
 * Reads sumwick-sheet's command line into a SheetCommand, and writes the question settings back as
 * arguments and the flags as help. Each flag is a SheetFlag row of Flags(). ParseArguments
 * registers the rows with QCommandLineParser and runs each given flag's apply on a Reading in the
 * order typed. It then checks the flags against one another, and only afterwards reads --option
 * and --seed, applies the four-operations preset and fills in the count and per-column defaults,
 * since each of these depends on flags that may come later. ParseSectionArguments is the same
 * reading limited to question flags. SectionArguments writes those flags back, and SheetUsage
 * builds the help from the same rows.
 */
#include "sheet_options.h"

#include <QCommandLineParser>
#include <QHash>
#include <functional>
#include <limits>
#include <map>

#include "arithmetic_presets.h"
#include "follow_up_sheet.h"
#include "sheet_code.h"

namespace sumwick {
namespace {

// The value is written only when the whole text is a number that fits in int; on failure *value
// keeps what it held.
bool ParseInt(const QString& text, int* value) {
  bool ok = false;
  const int parsed = text.toInt(&ok);
  if (ok) *value = parsed;
  return ok;
}

// A whole number within `range`; anything else is refused.
bool ParseIntIn(const QString& text, OptionRange range, int* value) {
  int parsed = 0;
  // Both the parse and the range test must pass before *value changes, so a refused value leaves
  // the setting as it was.
  if (!ParseInt(text, &parsed) || !range.Contains(parsed)) return false;
  *value = parsed;
  return true;
}

// What a whole-number flag takes, in the words of its refusal.
QString WholeNumbersIn(OptionRange range) {
  return QStringLiteral("应为 %1 到 %2 之间的整数").arg(range.low).arg(range.high);
}

constexpr int kIntMin = std::numeric_limits<int>::min();
constexpr int kIntMax = std::numeric_limits<int>::max();
// The ranges of the flags whose values the windows do not bound otherwise.
constexpr OptionRange kOperandRange{1, 9};
// --min and --max take any int, negative ones included; whether the pair can be met is left to the
// checks the settings later pass through SheetSourceOf.
constexpr OptionRange kNumberRange{kIntMin, kIntMax};  // --min, --max: any whole number
constexpr OptionRange kMaxAnswerRange{0, kIntMax};
// The largest number to split must be at least 2.
constexpr OptionRange kSplitRange{2, kIntMax};
constexpr OptionRange kCountRange{1, kMaxQuestionCount};
// A column holds at most the questions of a sheet.
constexpr OptionRange kPerColumnRange{1, kMaxQuestionCount};
constexpr OptionRange kSheetsRange{1, kMaxClassSetSheets};

// Each character must be an operator sign, in ASCII or as −, × or ÷; any other character, a space
// included, refuses the whole text.
std::optional<QString> ParseOperators(const QString& text) {
  bool add = false, subtract = false, multiply = false, divide = false;
  for (const QChar c : text) {
    if (c == u'+') {
      add = true;
    } else if (c == u'-' || c == u'−') {
      subtract = true;
    } else if (c == u'*' || c == u'×') {
      multiply = true;
    } else if (c == u'/' || c == u'÷') {
      divide = true;
    } else {
      return std::nullopt;
    }
  }
  // Only which operators appear counts, since OperatorList is given four yes-or-no answers: "*+"
  // and "+*+" give the same list.
  return OperatorList(add, subtract, multiply, divide);
}

std::optional<SplitBlankMode> ParseBlank(const QString& text) {
  // Names match exactly, letter case included; the same holds for the carry and missing names
  // below.
  static const std::map<QString, SplitBlankMode> kModes{
      {QStringLiteral("left"), SplitBlankMode::Left},
      {QStringLiteral("right"), SplitBlankMode::Right},
      {QStringLiteral("whole"), SplitBlankMode::Whole},
      {QStringLiteral("left-right"), SplitBlankMode::LeftOrRight},
      {QStringLiteral("any"), SplitBlankMode::Any}};
  const auto it = kModes.find(text);
  if (it == kModes.end()) return std::nullopt;
  return it->second;
}

std::optional<CarryRule> ParseCarry(const QString& text) {
  static const std::map<QString, CarryRule> kRules{{QStringLiteral("any"), CarryRule::Any},
                                                   {QStringLiteral("none"), CarryRule::None},
                                                   {QStringLiteral("some"), CarryRule::Some},
                                                   {QStringLiteral("every"), CarryRule::Every}};
  const auto it = kRules.find(text);
  if (it == kRules.end()) return std::nullopt;
  return it->second;
}

std::optional<MissingPart> ParseMissing(const QString& text) {
  static const std::map<QString, MissingPart> kParts{
      {QStringLiteral("result"), MissingPart::Result},
      {QStringLiteral("number"), MissingPart::Number},
      {QStringLiteral("any"), MissingPart::Either}};
  const auto it = kParts.find(text);
  if (it == kParts.end()) return std::nullopt;
  return it->second;
}

// --margins T,L,B,R: four whole numbers of units (1/96 inch) from 0 to 300.
bool ParseMargins(const QString& text, WorksheetStyle* style) {
  // Exactly four comma-separated parts, each trimmed, so "10, 20, 30, 40" is accepted. The style
  // changes only once all four pass, in the order top, left, bottom, right.
  const QStringList parts = text.split(u',');
  if (parts.size() != 4) return false;
  int m[4] = {};
  for (int i = 0; i < 4; ++i) {
    if (!ParseIntIn(parts[i].trimmed(), kMarginRange, &m[i])) return false;
  }
  style->marginTop = m[0];
  style->marginLeft = m[1];
  style->marginBottom = m[2];
  style->marginRight = m[3];
  return true;
}

// A paper size by its PPD name, as CUPS's own tools know it: A4, A5, Letter, Legal, B5 (JIS),
// ISOB5, Env10, ... in any letter case.
std::optional<QPageSize> ParsePaper(const QString& text) {
  // Every predefined size id is tried against its key with letter case ignored, so "a4" and
  // "LETTER" both match; Custom has no fixed size and is skipped.
  for (int id = 0; id <= QPageSize::LastPageSize; ++id) {
    const auto size = static_cast<QPageSize::PageSizeId>(id);
    if (size != QPageSize::Custom && QPageSize::key(size).compare(text, Qt::CaseInsensitive) == 0)
      return QPageSize(size);
  }
  return std::nullopt;
}

// The format a file name's ending chooses; `otherwise` for any other name.
SheetFormat FormatOfFileName(const QString& path, SheetFormat otherwise) {
  static const std::pair<QLatin1StringView, SheetFormat> kEndings[] = {
      {QLatin1StringView(".pdf"), SheetFormat::Pdf},
      {QLatin1StringView(".png"), SheetFormat::Png},
      {QLatin1StringView(".odt"), SheetFormat::Odt}};
  for (const auto& [ending, format] : kEndings) {
    // The ending is compared without regard to case, so "Sheet.PDF" picks Pdf. No ending picks
    // JSON or text; those stay at `otherwise`.
    if (path.endsWith(ending, Qt::CaseInsensitive)) return format;
  }
  return otherwise;
}

// Format names match exactly and only in lower case.
bool ParseFormat(const QString& text, SheetFormat* format) {
  static const std::map<QString, SheetFormat> kFormats{{QStringLiteral("json"), SheetFormat::Json},
                                                       {QStringLiteral("text"), SheetFormat::Text},
                                                       {QStringLiteral("pdf"), SheetFormat::Pdf},
                                                       {QStringLiteral("png"), SheetFormat::Png},
                                                       {QStringLiteral("odt"), SheetFormat::Odt}};
  const auto it = kFormats.find(text);
  if (it == kFormats.end()) return false;
  *format = it->second;
  return true;
}

bool ParseAlignment(const QString& text, WorksheetStyle* style) {
  // Both spellings of center are taken. The two style switches are always set opposite, so a later
  // --align replaces an earlier one.
  const bool left = text == QStringLiteral("left");
  if (!left && text != QStringLiteral("center") && text != QStringLiteral("centre")) return false;
  style->alignLeft = left;
  style->alignCenter = !left;
  return true;
}

// What the flags are read into; the count, the per-column count, the preset and the seed are
// settled once every flag is read.
struct Reading {
  SheetCommand command;
  // count and perColumn stay unset until the end, because their defaults depend on whether --split
  // or a split preset is given, possibly after them.
  std::optional<int> count;
  std::optional<int> perColumn;
  std::optional<QString> seed;  // as typed: its range depends on whether a class set is made
  // A --preset sets at most one of preset, typed and splitPreset, chosen by its type's page.
  const ArithmeticPreset* preset = nullptr;
  const QuestionTypeRule* typed = nullptr;
  bool formatGiven = false;
  bool questionFormGiven = false;  // --carry or --missing
  bool splitPreset = false;        // --preset split
  QStringList typeOptions;         // --option KEY=VALUE as typed, read once the preset is known
  QString presetName;              // --preset NAME
};

// The help's sections, in their order.
enum class Section { FourOperations, Splitting, Output, Pdf, ClassSet, Paper, General };

// One flag of the command line: where its help line goes, its names (the first shown in the help),
// its value's name (empty for a switch), its help, what it does with its value (false: the value
// is refused) and, for a refusal, what values it takes ("应为 1 到 9 之间的整数"). Adding a flag
// is adding a row to Flags().
struct SheetFlag {
  Section section;
  QStringList names;
  QString valueName;
  QString help;
  std::function<bool(Reading&, const QString& value)> apply;
  QString accepts = {};  // empty for a switch
};

// A flag whose value is a whole number within `range`, handed to `store`.
SheetFlag WholeNumberFlag(Section section, const char* name, QString help, OptionRange range,
                          std::function<void(Reading&, int)> store, const char* valueName = "N") {
  return {section, {QString::fromLatin1(name)}, QString::fromLatin1(valueName), std::move(help),
          [range, store = std::move(store)](Reading& r, const QString& v) {
            int value = 0;
            if (!ParseIntIn(v, range, &value)) return false;
            store(r, value);
            return true;
          },
          WholeNumbersIn(range)};
}

// "a, b or c" in Chinese: "a、b 或 c".
QString OneOf(const QStringList& words) {
  // Fewer than two words are joined with nothing between: one word stays as it is, and none gives
  // an empty string. Three words give "a、b 或 c".
  if (words.size() < 2) return words.join(QString());
  return QStringList(words.mid(0, words.size() - 1)).join(QStringLiteral("、")) +
         QStringLiteral(" 或 ") + words.last();
}

// How a type's sheet is printed, where not one question a line.
QString LayoutNote(WorksheetKind layout) {
  switch (layout) {
    case WorksheetKind::Vertical:
      return QStringLiteral(" (vertical form)");
    case WorksheetKind::LongDivision:
      return QStringLiteral(" (long division)");
    case WorksheetKind::VerticalMultiplication:
      return QStringLiteral(" (vertical multiplication)");
    case WorksheetKind::StepByStep:
      return QStringLiteral(" (step by step)");
    case WorksheetKind::Dots:
      return QStringLiteral(" (dots to count)");
    case WorksheetKind::Compare:
      return QStringLiteral(" (circles to compare)");
    case WorksheetKind::Arithmetic:
    case WorksheetKind::Split:
      break;
  }
  return {};
}

// The presets' lines of the help: every type of the grade lists, in the lists' order.
QString PresetList() {
  QString list = QStringLiteral("  Presets (--preset NAME), the question types of the grade lists:\n");
  for (const QuestionTypeRule& type : QuestionCatalogue()) {
    // Each row shows the preset name padded to 15 columns so the titles line up, then the grade,
    // row, title and layout note.
    list += QStringLiteral("    %1  grade %2, row %3: %4%5\n")
                .arg(QString::fromLatin1(type.preset).leftJustified(15))
                .arg(type.grade)
                .arg(type.gradeRow)
                .arg(QString::fromUtf8(type.title))
                .arg(LayoutNote(type.layout));
    // Each of the type's choices follows on a line of its own, with its items numbered from 0 and,
    // in brackets, the item used when no --option is given.
    for (const TypeChoice& choice : type.choices) {
      QStringList items;
      for (size_t i = 0; i < choice.items.size(); ++i)
        items << QString::number(i) + u' ' + QString::fromUtf8(choice.items[i]);
      list += QStringLiteral("        --option ") + QString::fromLatin1(choice.key) +
              QStringLiteral("=N (") + QString::fromUtf8(choice.label) + QStringLiteral("): ") +
              items.join(QStringLiteral(", ")) + QStringLiteral(" [") +
              QString::number(choice.initial) + QStringLiteral("]\n");
    }
  }
  return list;
}

// The refusal of --preset lists every preset name in catalogue order.
QString PresetNames() {
  QStringList names;
  for (const QuestionTypeRule& type : QuestionCatalogue()) names << QString::fromLatin1(type.preset);
  return QStringLiteral("应为 ") + OneOf(names);
}

// A type's page says what its preset does: number splitting, a four-operations preset, or the
// type's own rule.
bool ReadPreset(Reading& r, const QString& name) {
  // An unknown name refuses the flag and leaves the Reading as it was. A known name resets all
  // three settings and the name, so a later --preset replaces an earlier one entirely.
  const QuestionTypeRule* type = FindQuestionType(name);
  if (type == nullptr) return false;
  r.splitPreset = type->page == TypePage::Split;
  // The four-operations numbers of a Preset page come from FindArithmeticPreset under the same
  // name; they are applied only after every flag is read.
  r.preset = type->page == TypePage::Preset ? FindArithmeticPreset(name) : nullptr;
  r.typed = type->page == TypePage::Output ? type : nullptr;
  r.presetName = name;
  return true;
}

const QList<SheetFlag>& Flags() {
  using S = Section;
  const SplitDefaults& split = kSplitDefaults;
  // Built once, on first use. ParseArguments keeps pointers to these rows in its name table, and
  // the static storage keeps those pointers valid.
  static const QList<SheetFlag> flags{
      WholeNumberFlag(S::FourOperations, "operands", "numbers per question, 1 to 9 [4]",
                      kOperandRange,
                      [](Reading& r, int v) { r.command.options.arithmetic.operandCount = v; }),
      {S::FourOperations,
       {"ops"},
       "OPS",
       "operators, any of + - * / (also × ÷) [+-]",
       [](Reading& r, const QString& v) {
         const auto ops = ParseOperators(v);
         if (ops) r.command.options.arithmetic.operators = *ops;
         return ops.has_value();
       },
       QStringLiteral("应由 + - * / 组成（也可写 × ÷）")},
      WholeNumberFlag(S::FourOperations, "min", "smallest number [5]", kNumberRange,
                      [](Reading& r, int v) { r.command.options.arithmetic.minValue = v; }),
      WholeNumberFlag(S::FourOperations, "max", "largest number [20]", kNumberRange,
                      [](Reading& r, int v) { r.command.options.arithmetic.maxValue = v; }),
      WholeNumberFlag(S::FourOperations, "max-answer",
                      "largest answer; answers are whole numbers from 0 [1000]", kMaxAnswerRange,
                      [](Reading& r, int v) { r.command.options.arithmetic.maxAnswer = v; }),
      {S::FourOperations,
       {"subtract-last"},
       {},
       "move subtractions to the end (排除小数减大数)",
       [](Reading& r, const QString&) { return r.command.options.subtractionsLast = true; }},
      {S::FourOperations,
       {"preset"},
       "NAME",
       "a ready-made question type of the grade lists (listed below)",
       &ReadPreset,
       PresetNames()},
      {S::FourOperations,
       {"option"},
       "KEY=N",
       "a choice of the preset's type: N the item's position from 0, or its text (listed below)",
       [](Reading& r, const QString& v) {
         r.typeOptions << v;  // read once every flag is read: the preset may come later
         return true;
       }},
      {S::FourOperations,
       {"unique"},
       {},
       "no question printed twice on the sheet (不出重复题), also with --split",
       [](Reading& r, const QString&) { return r.command.options.unique = true; }},
      {S::FourOperations,
       {"carry"},
       "RULE",
       "carrying and borrowing (进位退位): any, none (no step), some (a step), every step [any]",
       [](Reading& r, const QString& v) {
         const auto rule = ParseCarry(v);
         if (rule) r.command.options.carry = *rule;
         // questionFormGiven takes the parse result, so a valid --carry or --missing marks the
         // question form as given for the later check against --split and typed presets.
         return (r.questionFormGiven = rule.has_value());
       },
       QStringLiteral("应为 any、none、some 或 every")},
      {S::FourOperations,
       {"missing"},
       "PART",
       "the blank (填空): result (3+7=), number (3+(    )=10), any (either) [result]",
       [](Reading& r, const QString& v) {
         const auto part = ParseMissing(v);
         if (part) r.command.options.missing = *part;
         return (r.questionFormGiven = part.has_value());
       },
       QStringLiteral("应为 result、number 或 any")},

      {S::Splitting,
       {"split"},
       {},
       QStringLiteral("number-split questions instead [%1 questions, %2 a column]")
           .arg(split.questionCount)
           .arg(split.perColumn),
       [](Reading& r, const QString&) { return r.command.options.split = true; }},
      WholeNumberFlag(S::Splitting, "range",
                      QStringLiteral("largest whole number, at least 2 [%1]").arg(split.range),
                      kSplitRange, [](Reading& r, int v) { r.command.options.splitRange = v; }),
      {S::Splitting,
       {"blank"},
       "MODE",
       "left|right|whole|left-right|any: the number left blank [left-right]",
       [](Reading& r, const QString& v) {
         const auto mode = ParseBlank(v);
         if (mode) r.command.options.splitBlank = *mode;
         return mode.has_value();
       },
       QStringLiteral("应为 left、right、whole、left-right 或 any")},

      WholeNumberFlag(S::Output, "count",
                      QStringLiteral("number of questions, 1 to %1 [100]").arg(kMaxQuestionCount),
                      kCountRange, [](Reading& r, int v) { r.count = v; }),
      WholeNumberFlag(
          S::Output, "per-column",
          QStringLiteral("questions per worksheet column, 1 to %1 [25]").arg(kMaxQuestionCount),
          kPerColumnRange, [](Reading& r, int v) { r.perColumn = v; }),
      {S::Output,
       {"seed"},
       "N",
       "random seed; the same seed and settings give the same questions",
       [](Reading& r, const QString& v) {
         r.seed = v;  // read once the flags say whether a class set is made
         return true;
       }},
      {S::Output,
       {"format"},
       "json|text|pdf|png|odt",
       "output format [json; pdf, png or odt when FILE ends so]; png writes one picture a page at "
       "300 dpi (FILE-1.png, FILE-2.png, ...), odt an editable OpenDocument text",
       [](Reading& r, const QString& v) {
         // formatGiven marks an explicit choice, so the ending of the -o file name no longer picks
         // the format; an unknown name is refused.
         return (r.formatGiven = ParseFormat(v, &r.command.options.format));
       },
       QStringLiteral("应为 json、text、pdf、png 或 odt")},
      {S::Output,
       {"o"},
       "FILE",
       "write to FILE instead of standard output",
       [](Reading& r, const QString& v) {
         r.command.options.outputPath = v;
         // An empty file name is refused. "-" is taken here, and the PNG check later treats it
         // like no file name at all.
         return !v.isEmpty();
       },
       QStringLiteral("应为一个文件名")},

      {S::Pdf,
       {"paper"},
       "A4|A5|Letter|...",
       "paper size by its PPD name [the default printer's, else A4]",
       [](Reading& r, const QString& v) {
         r.command.options.paper = ParsePaper(v);
         return r.command.options.paper.has_value();
       },
       QStringLiteral("应为 CUPS 所用的纸张名，如 A4、A5、Letter")},
      {S::Pdf,
       {"portrait"},
       {},
       "portrait page [landscape]",
       [](Reading& r, const QString&) {
         r.command.options.style.landscape = false;
         return true;
       }},
      {S::Pdf,
       {"layout"},
       "grid|practice",
       "grid: the table of the print setup window; practice: a practice sheet for handwriting "
       "(portrait, sizes for the grade, the answers on pages of their own) [grid]",
       [](Reading& r, const QString& v) {
         WorksheetStyle& style = r.command.options.style;
         if (v == QStringLiteral("grid")) {
           style.layout = SheetLayout::Grid;
         } else if (v == QStringLiteral("practice")) {
           style.layout = SheetLayout::Practice;
           // The practice layout is always portrait, so it clears landscape too; no flag sets
           // landscape again afterwards.
           style.landscape = false;
         } else {
           return false;
         }
         return true;
       },
       QStringLiteral("应为 grid 或 practice")},
      {S::Pdf,
       {"margins"},
       "T,L,B,R",
       QStringLiteral("page margins in 1/96 inch, %1 to %2 each [50,50,50,50]")
           .arg(kMarginRange.low)
           .arg(kMarginRange.high),
       [](Reading& r, const QString& v) { return ParseMargins(v, &r.command.options.style); },
       QStringLiteral("应为用逗号隔开的四个 %1 到 %2 之间的整数（上,左,下,右）")
           .arg(kMarginRange.low)
           .arg(kMarginRange.high)},
      {S::Pdf,
       {"bold"},
       {},
       "questions in bold",
       [](Reading& r, const QString&) { return r.command.options.style.bold = true; }},
      WholeNumberFlag(S::Pdf, "font-size",
                      QStringLiteral("question font size in points, %1 to %2 [10]")
                          .arg(kFontSizeRange.low)
                          .arg(kFontSizeRange.high),
                      kFontSizeRange,
                      [](Reading& r, int v) { r.command.options.style.fontSize = v; }),
      WholeNumberFlag(S::Pdf, "row-height",
                      QStringLiteral("question row height in 1/96 inch, %1 to %2, at least what "
                                     "the text needs [fitted]")
                          .arg(kRowHeightRange.low)
                          .arg(kRowHeightRange.high),
                      kRowHeightRange,
                      [](Reading& r, int v) { r.command.options.style.rowHeight = v; }),
      {S::Pdf,
       {"align"},
       "left|center",
       "question alignment [right, next to the answer space]",
       [](Reading& r, const QString& v) { return ParseAlignment(v, &r.command.options.style); },
       QStringLiteral("应为 left 或 center")},
      {S::Pdf,
       {"hide-answers"},
       {},
       "leave out the answer block",
       [](Reading& r, const QString&) { return r.command.options.style.hideAnswers = true; }},
      {S::Pdf,
       {"hide-serials"},
       {},
       "leave out the serial numbers",
       [](Reading& r, const QString&) { return r.command.options.style.hideSerials = true; }},
      {S::Pdf,
       {"hide-grid"},
       {},
       "no cell borders",
       [](Reading& r, const QString&) { return r.command.options.style.hideGrid = true; }},
      {S::Pdf,
       {"answer-qr"},
       {},
       "each sheet's answers as a QR code at the foot of its pages, for a phone to read",
       [](Reading& r, const QString&) { return r.command.options.style.answerQr = true; }},
      WholeNumberFlag(
          S::Pdf, "scale",
          QStringLiteral("print at PCT percent, %1 to %2, instead of fitting one page")
              .arg(kScaleRange.low)
              .arg(kScaleRange.high),
          kScaleRange,
          [](Reading& r, int v) {
            // A fixed scale turns off fitting to one page, which would otherwise decide the size
            // itself.
            r.command.options.style.fitToOnePage = false;
            r.command.options.style.scalePercent = v;
          },
          "PCT"),

      WholeNumberFlag(S::ClassSet, "sheets",
                      QStringLiteral("N different sheets of the same settings, 1 to %1")
                          .arg(kMaxClassSetSheets),
                      kSheetsRange, [](Reading& r, int v) { r.command.options.sheets = v; }),
      {S::ClassSet,
       {"names"},
       "FILE",
       "one sheet per name in FILE (a name a line, UTF-8 or GBK), the name in its header",
       [](Reading& r, const QString& v) {
         r.command.options.namesPath = v;
         return !v.isEmpty();
       },
       QStringLiteral("应为名单文件的文件名")},
      {S::ClassSet,
       {"answer-key"},
       {},
       "answer pages after the sheets (PDF); the sheets then hide their answers",
       [](Reading& r, const QString&) { return r.command.options.answerKey = true; }},
      {S::ClassSet,
       {"score-sheet"},
       {},
       "a score sheet after the sheets (PDF, PNG): a ruled row per pupil for the score and time",
       [](Reading& r, const QString&) { return r.command.options.scoreSheet = true; }},
      {S::ClassSet,
       {"code"},
       "CODE",
       "the sheet of CODE again, with the settings it was made with; alone, as this "
       "computer's history recorded it (questions, name and date)",
       [](Reading& r, const QString& v) {
         r.command.options.code = v;
         // A code of spaces alone is refused; the code's form is not checked here.
         return !v.trimmed().isEmpty();
       },
       QStringLiteral("应为试卷脚注上的 %1 位编号").arg(kSheetCodeLength)},
      {S::ClassSet,
       {"fair"},
       {},
       "every sheet of the set (--sheets, --names) has as many questions of each difficulty "
       "(carrying, borrowing, blanks, remainders, operators) as the others; the answer pages "
       "print that profile",
       [](Reading& r, const QString&) { return r.command.options.fair = true; }},
      {S::ClassSet,
       {"retry"},
       "CODE",
       "a follow-up sheet (错题重练) of the sheet of CODE in this computer's history: new "
       "questions of the same kind and difficulty for each question of --wrong, the pupil's "
       "name in its header, a code of its own (with --code, that follow-up again)",
       [](Reading& r, const QString& v) {
         r.command.options.retryCode = v;
         return !v.trimmed().isEmpty();
       },
       QStringLiteral("应为原试卷脚注上的 %1 位编号").arg(kSheetCodeLength)},
      {S::ClassSet,
       {"wrong"},
       "LIST",
       "with --retry: the numbers of the questions answered wrongly, as the sheet numbers them "
       "from 1 through all its sections (3,7,12)",
       [](Reading& r, const QString& v) {
         r.command.options.wrongNumbers = v;
         // The list is kept as typed. Only RetryOrFairRefusal looks at it, requiring it to be
         // non-empty with --retry and absent without.
         return true;
       }},
      WholeNumberFlag(S::ClassSet, "per-mistake",
                      QStringLiteral("with --retry: new questions for each wrong one, 1 to %1 [%2]")
                          .arg(kMostPerMistake)
                          .arg(kDefaultPerMistake),
                      OptionRange{1, kMostPerMistake},
                      [](Reading& r, int v) { r.command.options.perMistake = v; }),
      {S::Paper,
       {"recipe"},
       "FILE",
       "the paper of a recipe file (sumwick-sheet --save-recipe writes one) instead of the "
       "question flags",
       [](Reading& r, const QString& v) {
         r.command.options.recipePath = v;
         return !v.isEmpty();
       },
       QStringLiteral("应为试卷配方文件的文件名")},
      {S::Paper,
       {"save-recipe"},
       "FILE",
       "write the recipe of the question flags given (a paper of one section) to FILE, instead "
       "of the sheet",
       [](Reading& r, const QString& v) {
         r.command.options.saveRecipePath = v;
         return !v.isEmpty();
       },
       QStringLiteral("应为要写出的试卷配方文件名")},
      {S::ClassSet,
       {"history"},
       {},
       "list the sheets last printed, previewed or saved by the program on this computer: date, "
       "title, what was done and their codes",
       [](Reading& r, const QString&) { return r.command.showHistory = true; }},
      {S::General,
       {"help", "h"},
       {},
       {},
       [](Reading& r, const QString&) { return r.command.showHelp = true; }},
      {S::General,
       {"version"},
       {},
       {},
       [](Reading& r, const QString&) { return r.command.showVersion = true; }},
  };
  return flags;
}

// A flag's name as typed on the command line: "-o", "--count".
QString Dashed(const QString& name) {
  // One-letter names take one dash and longer names two: "o" gives "-o", and "count" gives
  // "--count".
  return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

// The argument in which the parser found the unknown option `name`.
QString ArgumentNaming(const QStringList& arguments, const QString& name) {
  for (const QString& argument : arguments) {
    if (argument.startsWith(QStringLiteral("--"))) {
      // A long option is matched by its name before any '=', so "--colour=red" names "colour".
      if (argument.mid(2).section(u'=', 0, 0) == name) return argument;
    } else if (argument.startsWith(u'-') && argument.mid(1).contains(name)) {
      return argument;
    }
  }
  return Dashed(name);
}

// Whether `argument` is a flag that takes its value from the next argument.
bool TakesValue(const QString& argument, const QHash<QString, const SheetFlag*>& byName) {
  // A value after '=' is already inside the argument. So "--count" takes the next argument, while
  // "--count=5" and the switch "--unique" do not.
  if (!argument.startsWith(u'-') || argument.contains(u'=')) return false;
  const SheetFlag* flag =
      byName.value(argument.mid(argument.startsWith(QStringLiteral("--")) ? 2 : 1));
  return flag != nullptr && !flag->valueName.isEmpty();
}

// The refusal of `value` for the flag typed as `flag`. The value is never read as a pattern.
QString Refusal(const QString& flag, const QString& value, const QString& accepts) {
  return flag + QStringLiteral(" 的值“") + value + QStringLiteral("”不对：") + accepts +
         QStringLiteral("。");
}

// A choice's items as a refusal lists them: “9加几”、“不限”.
QString QuotedItems(const TypeChoice& choice) {
  QStringList items;
  for (const char* item : choice.items)
    items << QStringLiteral("“") + QString::fromUtf8(item) + QStringLiteral("”");
  return OneOf(items);
}

// Reads every --option KEY=VALUE of the preset's type into the options' type choices; the value
// is an item's position (from 0) or its text. Returns the refusal, or nothing.
QString ReadTypeOptions(Reading& r) {
  const QuestionTypeRule* type = r.typed;
  std::vector<int>& values = r.command.options.typeChoices;
  // Each choice's initial item is appended first, one per choice in catalogue order, so the
  // options given only overwrite positions. Without a typed preset nothing is appended.
  if (type != nullptr)
    for (const TypeChoice& choice : type->choices) values.push_back(choice.initial);
  const QString flag = QStringLiteral("--option");
  for (const QString& given : r.typeOptions) {
    const qsizetype eq = given.indexOf(u'=');
    // A value with no '=' or nothing before it, as in "zeros" or "=1", is refused.
    if (eq <= 0)
      return Refusal(flag, given,
                     QStringLiteral("应写成 KEY=N（N 为选项的序号，从 0 起，或选项的文字）"));
    const QString key = given.left(eq), value = given.mid(eq + 1);
    // The syntax is checked first, so a malformed --option is refused for its form even when no
    // typed preset is given.
    if (type == nullptr)
      return Refusal(flag, given, QStringLiteral("只能和有自己选项的 --preset 一起用"));
    QStringList keys;
    int k = -1;
    // All keys are gathered for the refusal's list while the position of the given key is found.
    for (size_t i = 0; i < type->choices.size(); ++i) {
      keys << QString::fromLatin1(type->choices[i].key);
      if (keys.back() == key) k = static_cast<int>(i);
    }
    const QString preset = QStringLiteral("--preset ") + QString::fromLatin1(type->preset);
    if (k < 0) {
      return Refusal(flag, given,
                     keys.isEmpty() ? preset + QStringLiteral(" 没有自己的选项")
                                    : preset + QStringLiteral(" 的选项只有 ") + OneOf(keys));
    }
    const TypeChoice& choice = type->choices[static_cast<size_t>(k)];
    const int count = static_cast<int>(choice.items.size());
    int position = -1;
    // A number in range is taken as a position; anything else is matched against the items' texts.
    // With three items, "2" picks the third, while "3" is out of range and is taken only if it
    // equals an item's text.
    if (!ParseIntIn(value, OptionRange{0, count - 1}, &position)) {
      for (int i = 0; i < count; ++i)
        if (value == QString::fromUtf8(choice.items[static_cast<size_t>(i)])) position = i;
    }
    if (position < 0) {
      return Refusal(flag, given,
                     key + QStringLiteral("（") + QString::fromUtf8(choice.label) +
                         QStringLiteral("）应为 0 到 ") + QString::number(count - 1) +
                         QStringLiteral(" 的序号，或 ") + QuotedItems(choice));
    }
    // A key given twice keeps its last value.
    values[static_cast<size_t>(k)] = position;
  }
  return {};
}

QString UnknownOption(const QString& argument) {
  return QStringLiteral("没有这个选项：") + argument + QStringLiteral("（所有选项见 --help）");
}

// The seed as typed, within the range that applies: a class set's sheet codes hold seeds of
// kSheetSeedBits bits, so that its first sheet is the sheet of the seed; a single sheet takes
// any 64-bit seed.
std::optional<std::uint64_t> ReadSeed(const QString& text, bool classSet, QString* error) {
  // A class set's seed must fit in the bits a sheet code holds (kSheetSeedMask); a single sheet
  // takes the whole 64-bit range.
  const std::uint64_t highest =
      classSet ? kSheetSeedMask : std::numeric_limits<std::uint64_t>::max();
  bool ok = false;
  const std::uint64_t seed = text.toULongLong(&ok);
  if (ok && seed <= highest) return seed;
  *error = Refusal(QStringLiteral("--seed"), text,
                   QStringLiteral("应为 0 到 %1 之间的整数").arg(highest) +
                       (classSet ? QStringLiteral("（全班试卷的编号只能记下这么大的种子）")
                                 : QString()));
  return std::nullopt;
}

// Why the parser refused the arguments, in the tool's words.
QString ParseError(const QCommandLineParser& parser, const QStringList& arguments,
                   const QHash<QString, const SheetFlag*>& byName) {
  // Unknown options are reported first, naming the argument as typed rather than the bare name the
  // parser gives.
  if (!parser.unknownOptionNames().isEmpty()) {
    return UnknownOption(ArgumentNaming(arguments, parser.unknownOptionNames().front()));
  }
  // Otherwise a flag lacks its value (it can only be the last argument) or a switch was given one.
  const QString last = arguments.isEmpty() ? QString() : arguments.last();
  for (const QString& argument : arguments) {
    const qsizetype eq = argument.indexOf(u'=');
    // Only the long form with '=' can hand a switch a value, so only such arguments are examined:
    // "--unique=1" is refused as a switch given a value.
    if (!argument.startsWith(QStringLiteral("--")) || eq < 0) continue;
    const SheetFlag* flag = byName.value(argument.mid(2, eq - 2));
    if (flag != nullptr && flag->valueName.isEmpty()) {
      return Refusal(argument.left(eq), argument.mid(eq + 1), QStringLiteral("这个选项不带值"));
    }
  }
  // Reaching here means the last argument is a flag without its value, as in "--count 5 --seed".
  return last + QStringLiteral(" 后面缺少它的值");
}


// Whether the flag makes questions: a section of a paper is made by these alone.
bool MakesQuestions(const SheetFlag& flag) {
  // --count and --per-column appear under Output in the help but shape a section's questions, so
  // they count as question flags too.
  return flag.section == Section::FourOperations || flag.section == Section::Splitting ||
         flag.names.front() == QStringLiteral("count") ||
         flag.names.front() == QStringLiteral("per-column");
}

// Why --retry, --wrong, --per-mistake or --fair cannot go with the other flags given; empty
// when they can.
QString RetryOrFairRefusal(const SheetOptions& o, bool questionFlagsGiven) {
  if (o.retryCode.isEmpty()) {
    // Without --retry, both --wrong and a --per-mistake other than the default are refused.
    if (!o.wrongNumbers.isEmpty() || o.perMistake != kDefaultPerMistake)
      return QStringLiteral("--wrong 和 --per-mistake 只和 --retry 一起用。");
  } else {
    if (o.wrongNumbers.trimmed().isEmpty())
      return QStringLiteral("--retry 要用 --wrong 给出答错的题号，如 --wrong 3,7,12。");
    // A follow-up is remade from the recorded original, so any flag that would choose its
    // questions or make a set is refused.
    if (questionFlagsGiven || !o.recipePath.isEmpty() || o.sheets > 0 || !o.namesPath.isEmpty() ||
        o.fair)
      return QStringLiteral("--retry 按出题记录里原来的试卷出题，不能再用出题选项、--recipe、"
                            "--sheets、--names 或 --fair。");
  }
  // --fair needs a set of sheets, or --code to remake one sheet of a fair set.
  if (o.fair && o.sheets == 0 && o.namesPath.isEmpty() && o.code.isEmpty())
    return QStringLiteral("--fair 让全班每份试卷难度一致，要和 --sheets 或 --names 一起用"
                          "（或和 --code 一起重出难度一致的一份）。");
  return {};
}

// Reads the arguments; with `sectionOnly`, any flag that does not make questions is refused.
SheetCommand ParseArguments(const QStringList& arguments, bool sectionOnly) {
  QCommandLineParser parser;
  QHash<QString, const SheetFlag*> byName;
  for (const SheetFlag& flag : Flags()) {
    // Each flag is registered under all its names; an empty value name makes it a switch.
    parser.addOption(QCommandLineOption(flag.names, flag.help, flag.valueName));
    for (const QString& name : flag.names) byName.insert(name, &flag);
  }
  Reading r;
  SheetCommand& command = r.command;
  SheetOptions& o = command.options;
  // QCommandLineParser takes the first item as the program name, so one is put before the
  // arguments.
  if (!parser.parse(QStringList{QStringLiteral("sumwick-sheet")} + arguments)) {
    command.error = ParseError(parser, arguments, byName);
    return command;
  }
  // The tool takes no arguments besides flags; "--" (which would end the flags) is none either.
  QStringList strays = parser.positionalArguments();
  // A "--" is a stray unless it is the value of the flag just before it. So "-o --" takes "--" as
  // the file name, while "--unique --" is refused.
  if (const qsizetype end = arguments.indexOf(QStringLiteral("--"));
      end >= 0 && !(end > 0 && TakesValue(arguments[end - 1], byName))) {
    strays.prepend(arguments[end]);
  }
  if (!strays.isEmpty()) {
    command.error = UnknownOption(strays.front());
    return command;
  }
  // The flags act in the order given; a flag given twice acts twice, the last value winning.
  QHash<const SheetFlag*, int> seen;
  QString questionFlag;  // the first flag given that makes questions
  // optionNames lists each occurrence in the order typed, and seen counts occurrences per flag to
  // pick the matching value. For example, "--count 5 --count 7" applies 5, then 7.
  for (const QString& name : parser.optionNames()) {
    // Never null, since the parser knows only the names that byName was filled with.
    const SheetFlag* flag = byName.value(name);
    // Only the first question flag is kept, so it can be named if --recipe is given as well.
    if (MakesQuestions(*flag) && questionFlag.isEmpty()) questionFlag = Dashed(name);
    // In a section, the first flag that does not make questions ends the reading; the flags before
    // it have already been applied to the Reading.
    if (sectionOnly && !MakesQuestions(*flag)) {
      command.error = Dashed(name) + QStringLiteral(" 不是出题的选项，试卷的一部分只能用出题的选项"
                                                    "（--preset、--option、--count 等）。");
      return command;
    }
    const QString value =
        flag->valueName.isEmpty() ? QString() : parser.values(name).value(seen[flag]++);
    if (!flag->apply(r, value)) {
      command.error = Refusal(Dashed(name), value, flag->accepts);
      return command;
    }
  }

  command.questionFlagsGiven = !questionFlag.isEmpty();
  // A recipe sets its own questions, so no question flag may go with it.
  if (!o.recipePath.isEmpty() && !questionFlag.isEmpty()) {
    command.error = QStringLiteral("--recipe 的试卷由配方定下题目，不能再用 ") + questionFlag +
                    QStringLiteral("。");
    return command;
  }
  if (!o.recipePath.isEmpty() && !o.saveRecipePath.isEmpty()) {
    command.error = QStringLiteral("--save-recipe 写出题目选项的配方，不能和 --recipe 一起用。");
    return command;
  }
  // Without --format, the output file's ending chooses: "-o sheet.pdf" gives PDF, and "-o
  // sheet.txt" keeps the format already held.
  if (!r.formatGiven) o.format = FormatOfFileName(o.outputPath, o.format);
  // PNG writes one file a page, named from FILE, so it needs a file name; "-" counts as none.
  if (o.format == SheetFormat::Png && (o.outputPath.isEmpty() || o.outputPath == u'-')) {
    command.error = QStringLiteral("PNG 图片每页一个文件，请用 -o 给出文件名（例如 -o sheet.png）。");
    return command;
  }
  // --split is refused with any --preset, even a split one; a split preset on its own turns
  // splitting on just below.
  if (o.split && (r.preset != nullptr || r.typed != nullptr || r.splitPreset)) {
    command.error = QStringLiteral("--split 和 --preset 不能一起用。");
    return command;
  }
  o.split = o.split || r.splitPreset;
  // --code remakes a single sheet, so asking for a set along with it is refused.
  if (!o.code.isEmpty() && (o.sheets > 0 || !o.namesPath.isEmpty())) {
    command.error = QStringLiteral(
        "--code 只重出一个编号的那一份，不能和 --sheets 或 --names 一起用。");
    return command;
  }
  // --names makes one sheet per name in its list, so --sheets cannot go with it.
  if (o.sheets > 0 && !o.namesPath.isEmpty()) {
    command.error = QStringLiteral("--names 按名单每人一份，不能和 --sheets 一起用。");
    return command;
  }
  if (QString refusal = RetryOrFairRefusal(o, !questionFlag.isEmpty()); !refusal.isEmpty()) {
    command.error = refusal;
    return command;
  }
  // Four-operations presets may take --carry and --missing; only split sheets and typed presets
  // refuse them.
  if (r.questionFormGiven && (o.split || r.typed != nullptr)) {
    command.error = QStringLiteral("--carry 和 --missing 只用于四则运算题，不能和 ") +
                    (o.split ? QStringLiteral("--split")
                             : QStringLiteral("--preset ") + QLatin1String(r.typed->preset)) +
                    QStringLiteral(" 一起用。");
    return command;
  }
  // Read only now, when the last --preset given is known, so --option may be typed before its
  // preset.
  if (QString refusal = ReadTypeOptions(r); !refusal.isEmpty()) {
    command.error = refusal;
    return command;
  }
  if (r.seed) {
    // --code remakes the sheet of its code and uses no seed.
    o.seed = ReadSeed(*r.seed, o.IsClassSet() && o.code.isEmpty(), &command.error);
    // A refused seed leaves the refusal that ReadSeed wrote in command.error.
    if (!o.seed) return command;
  }
  // The preset is applied after every flag, so whatever it sets overrides the four-operations
  // flags wherever they were typed.
  if (r.preset != nullptr) r.preset->ApplyTo(o.arithmetic);
  // Set here from the Reading, so only the last --preset given counts.
  o.typed = r.typed;
  if (!r.presetName.isEmpty()) {
    // typeName is the preset name as typed, "split" for --split, and otherwise left as it was.
    o.typeName = r.presetName;
  } else if (o.split) {
    o.typeName = QStringLiteral("split");
  }
  // Split sheets default to kSplitDefaults' counts; all other sheets default to 100 questions, 25
  // a column.
  o.arithmetic.questionCount = r.count.value_or(o.split ? kSplitDefaults.questionCount : 100);
  o.questionsPerColumn = r.perColumn.value_or(o.split ? kSplitDefaults.perColumn : 25);
  return command;
}

}  // namespace

SheetCommand ParseSheetArguments(const QStringList& arguments) {
  return ParseArguments(arguments, false);
}

SheetCommand ParseSectionArguments(const QStringList& arguments) {
  // Used for a paper's sections: any flag that does not make questions is refused.
  return ParseArguments(arguments, true);
}

namespace {

// The names are the ones ParseCarry reads, so a rule written by SectionArguments reads back as
// itself; Any is the fallback.
QString CarryName(CarryRule rule) {
  switch (rule) {
    case CarryRule::None:
      return QStringLiteral("none");
    case CarryRule::Some:
      return QStringLiteral("some");
    case CarryRule::Every:
      return QStringLiteral("every");
    case CarryRule::Any:
      break;
  }
  return QStringLiteral("any");
}

QString MissingName(MissingPart part) {
  switch (part) {
    case MissingPart::Number:
      return QStringLiteral("number");
    case MissingPart::Either:
      return QStringLiteral("any");
    case MissingPart::Result:
      break;
  }
  return QStringLiteral("result");
}

QString BlankName(SplitBlankMode mode) {
  switch (mode) {
    case SplitBlankMode::Left:
      return QStringLiteral("left");
    case SplitBlankMode::Right:
      return QStringLiteral("right");
    case SplitBlankMode::Whole:
      return QStringLiteral("whole");
    case SplitBlankMode::Any:
      return QStringLiteral("any");
    case SplitBlankMode::LeftOrRight:
      break;
  }
  return QStringLiteral("left-right");
}

}  // namespace

// Writes the question settings as flags for ParseSectionArguments. The settings are written in
// full, defaults included, so sheets of equal settings give equal arguments however they were
// first typed.
QStringList SectionArguments(const SheetOptions& o) {
  QStringList args;
  // A null value makes the flag a switch, with nothing after it.
  const auto add = [&args](const char* flag, const QString& value = QString()) {
    args << QStringLiteral("--") + QLatin1String(flag);
    if (!value.isNull()) args << value;
  };
  const QuestionTypeRule* type = FindQuestionType(o.typeName);
  if (o.split) {
    // A split sheet of a catalogue type is written as its --preset, and any other split sheet as
    // --split; both carry the range and the blank.
    if (type != nullptr) {
      add("preset", o.typeName);
    } else {
      add("split");
    }
    add("range", QString::number(o.splitRange));
    add("blank", BlankName(o.splitBlank));
  } else if (o.typed != nullptr) {
    add("preset", QLatin1String(o.typed->preset));
    // Writes only as many --option pairs as both the type's choices and the stored values allow,
    // each as KEY=position.
    for (size_t i = 0; i < o.typed->choices.size() && i < o.typeChoices.size(); ++i)
      add("option", QLatin1String(o.typed->choices[i].key) + u'=' +
                        QString::number(o.typeChoices[i]));
  } else {
    // A four-operations preset sets these numbers itself; they are written anyway, so that the
    // arguments say what the sheet holds.
    if (type != nullptr) add("preset", o.typeName);
    add("operands", QString::number(o.arithmetic.operandCount));
    add("ops", o.arithmetic.operators);
    add("min", QString::number(o.arithmetic.minValue));
    add("max", QString::number(o.arithmetic.maxValue));
    add("max-answer", QString::number(o.arithmetic.maxAnswer));
    // --subtract-last is a switch, so it is written only when set; --unique is handled the same
    // way below.
    if (o.subtractionsLast) add("subtract-last");
    add("carry", CarryName(o.carry));
    add("missing", MissingName(o.missing));
  }
  if (o.unique) add("unique");
  // The count and the per-column count are written for every kind of sheet.
  add("count", QString::number(o.arithmetic.questionCount));
  add("per-column", QString::number(o.questionsPerColumn));
  return args;
}

QString SheetUsage() {
  // std::map orders the sections by their enum, so the help follows the Section order. General has
  // no heading here and becomes the closing list of names.
  static const std::map<Section, QString> kHeadings{
      {Section::FourOperations, QStringLiteral("Four operations (defaults in brackets):")},
      {Section::Splitting, QStringLiteral("Number splitting:")},
      {Section::Output, QStringLiteral("Worksheet and output:")},
      {Section::Pdf,
       QStringLiteral("PDF worksheet (the print setup window's options; defaults in brackets):")},
      {Section::ClassSet,
       QStringLiteral("Class sets (each sheet with its code at the foot; --seed gives the first "
                      "sheet's):")},
      {Section::Paper, QStringLiteral("Papers of several sections (试卷):")},
  };
  static const std::map<Section, QString> kNotes{
      {Section::FourOperations,
       PresetList() + QStringLiteral("  A grade list's type makes its questions by its own rule; "
                                     "the four-operations flags do not change it.\n")},
      {Section::Pdf,
       QStringLiteral("  A number-split worksheet always hides the answers and centres the "
                      "questions; a vertical-form one opens with the answers hidden.\n"
                      "  Without --paper the page size is the default printer's, A4 when there is "
                      "none.\n")},
      {Section::ClassSet,
       QStringLiteral("  JSON with several sheets: {\"sheets\":[{\"code\",\"name\",\"seed\","
                      "\"questions\"},...]}.\n")},
      {Section::Paper,
       QStringLiteral(
           "  A recipe is UTF-8 JSON: {\"sumwick\":\"paper\",\"version\":1,\"title\":T,"
           "\"grade\":0-6,\n"
           "  \"sections\":[{\"args\":[\"--preset\",\"g3-2d\",\"--count\",\"20\"]},...]}, "
           "each section's args being\n"
           "  the question flags above that make it alone. With --recipe the output, PDF and "
           "class-set flags\n"
           "  apply; the JSON of a paper gives each sheet's \"sections\":[{\"heading\",\"type\","
           "\"questions\"},...].\n")},
  };
  QString usage = QStringLiteral(
      "Usage: sumwick-sheet [options]\n"
      "Makes the questions of an arithmetic worksheet and writes them as JSON, as text or as a\n"
      "printable PDF worksheet.\n");
  QStringList general;
  for (const auto& [section, heading] : kHeadings) {
    usage += u'\n' + heading + u'\n';
    for (const SheetFlag& flag : Flags()) {
      if (flag.section != section) continue;
      QString synopsis = Dashed(flag.names.front());
      // A flag that takes a value shows its value name after its dashed first name, padded to 17
      // columns so the help texts line up.
      if (!flag.valueName.isEmpty()) synopsis += u' ' + flag.valueName;
      usage += QStringLiteral("  ") + synopsis.leftJustified(17) + QStringLiteral("  ") +
               flag.help + u'\n';
    }
    if (const auto note = kNotes.find(section); note != kNotes.end()) usage += note->second;
  }
  // The General flags get no help line of their own, only their first names joined as "--help,
  // --version".
  for (const SheetFlag& flag : Flags()) {
    if (flag.section == Section::General) general << Dashed(flag.names.front());
  }
  usage += QStringLiteral("  ") + general.join(QStringLiteral(", ")) + u'\n';
  usage += QStringLiteral(
      "\n"
      "Exit status: 0 done; 2 bad option or settings that can never be met; 3 generation gave up\n"
      "because the settings are met too rarely.\n");
  return usage;
}

}  // namespace sumwick
