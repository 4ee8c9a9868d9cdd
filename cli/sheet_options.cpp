#include "sheet_options.h"

#include <QCommandLineParser>
#include <QHash>
#include <functional>
#include <map>

#include "arithmetic_presets.h"

namespace sumwick {
namespace {

bool ParseInt(const QString& text, int* value) {
  bool ok = false;
  const int parsed = text.toInt(&ok);
  if (ok) *value = parsed;
  return ok;
}

// A whole number from low to high; anything else is refused.
bool ParseIntIn(const QString& text, int low, int high, int* value) {
  int parsed = 0;
  if (!ParseInt(text, &parsed) || parsed < low || parsed > high) return false;
  *value = parsed;
  return true;
}

bool ParseOptionalInt(const QString& text, std::optional<int>* value) {
  int parsed = 0;
  if (!ParseInt(text, &parsed)) return false;
  *value = parsed;
  return true;
}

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
  return OperatorList(add, subtract, multiply, divide);
}

std::optional<SplitBlankMode> ParseBlank(const QString& text) {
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
  const QStringList parts = text.split(u',');
  if (parts.size() != 4) return false;
  int m[4] = {};
  for (int i = 0; i < 4; ++i) {
    if (!ParseIntIn(parts[i].trimmed(), kMarginRange.low, kMarginRange.high, &m[i])) return false;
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
  for (int id = 0; id <= QPageSize::LastPageSize; ++id) {
    const auto size = static_cast<QPageSize::PageSizeId>(id);
    if (size != QPageSize::Custom && QPageSize::key(size).compare(text, Qt::CaseInsensitive) == 0)
      return QPageSize(size);
  }
  return std::nullopt;
}

bool ParseFormat(const QString& text, SheetFormat* format) {
  static const std::map<QString, SheetFormat> kFormats{{QStringLiteral("json"), SheetFormat::Json},
                                                       {QStringLiteral("text"), SheetFormat::Text},
                                                       {QStringLiteral("pdf"), SheetFormat::Pdf}};
  const auto it = kFormats.find(text);
  if (it == kFormats.end()) return false;
  *format = it->second;
  return true;
}

bool ParseAlignment(const QString& text, WorksheetStyle* style) {
  const bool left = text == QStringLiteral("left");
  if (!left && text != QStringLiteral("center") && text != QStringLiteral("centre")) return false;
  style->alignLeft = left;
  style->alignCenter = !left;
  return true;
}

// What the flags are read into; the count, the per-column count and the preset are settled once
// every flag is read.
struct Reading {
  SheetCommand command;
  std::optional<int> count;
  std::optional<int> perColumn;
  const ArithmeticPreset* preset = nullptr;
  const QuestionTypeRule* typed = nullptr;
  bool formatGiven = false;
  bool questionFormGiven = false;  // --carry or --missing
};

// The help's sections, in their order.
enum class Section { FourOperations, Splitting, Output, Pdf, ClassSet, General };

// One flag of the command line: where its help line goes, its names (the first shown in the help),
// its value's name (empty for a switch), its help and what it does with its value (false: the
// value is refused). Adding a flag is adding a row to Flags().
struct SheetFlag {
  Section section;
  QStringList names;
  QString valueName;
  QString help;
  std::function<bool(Reading&, const QString& value)> apply;
};

// The presets' lines of the help: the grade-one presets, then each grade list's type.
QString PresetList() {
  QStringList names;
  for (const ArithmeticPreset& preset : ArithmeticPresets()) names << preset.name;
  QString list = QStringLiteral("  Presets (--preset NAME):\n    %1  grade one: 2 numbers from 1 to 9, "
                                "answers up to 10, + or - only\n")
                     .arg(names.join(QStringLiteral(", ")).leftJustified(15));
  for (const QuestionTypeRule& rule : QuestionTypeRules()) {
    list += QStringLiteral("    %1  grade %2, row %3: %4%5\n")
                .arg(QString::fromLatin1(rule.preset).leftJustified(15))
                .arg(rule.grade)
                .arg(rule.gradeRow)
                .arg(QString::fromUtf8(rule.title))
                .arg(rule.form == QuestionForm::Vertical ? QStringLiteral(" (vertical form)")
                                                         : QString());
  }
  return list;
}

bool ReadPreset(Reading& r, const QString& name) {
  r.preset = FindArithmeticPreset(name);
  r.typed = r.preset ? nullptr : FindQuestionType(name);
  return r.preset != nullptr || r.typed != nullptr;
}

const QList<SheetFlag>& Flags() {
  using S = Section;
  const SplitDefaults& split = kSplitDefaults;
  static const QList<SheetFlag> flags{
      {S::FourOperations,
       {"operands"},
       "N",
       "numbers per question, 1 to 9 [4]",
       [](Reading& r, const QString& v) {
         return ParseInt(v, &r.command.options.arithmetic.operandCount);
       }},
      {S::FourOperations,
       {"ops"},
       "OPS",
       "operators, any of + - * / (also × ÷) [+-]",
       [](Reading& r, const QString& v) {
         const auto ops = ParseOperators(v);
         if (ops) r.command.options.arithmetic.operators = *ops;
         return ops.has_value();
       }},
      {S::FourOperations,
       {"min"},
       "N",
       "smallest number [5]",
       [](Reading& r, const QString& v) {
         return ParseInt(v, &r.command.options.arithmetic.minValue);
       }},
      {S::FourOperations,
       {"max"},
       "N",
       "largest number [20]",
       [](Reading& r, const QString& v) {
         return ParseInt(v, &r.command.options.arithmetic.maxValue);
       }},
      {S::FourOperations,
       {"max-answer"},
       "N",
       "largest answer; answers are whole numbers from 0 [1000]",
       [](Reading& r, const QString& v) {
         return ParseInt(v, &r.command.options.arithmetic.maxAnswer);
       }},
      {S::FourOperations,
       {"subtract-last"},
       {},
       "move subtractions to the end (排除小数减大数)",
       [](Reading& r, const QString&) { return r.command.options.subtractionsLast = true; }},
      {S::FourOperations,
       {"preset"},
       "NAME",
       "a ready-made question type of the grade lists (listed below)",
       &ReadPreset},
      {S::FourOperations,
       {"unique"},
       {},
       "no question printed twice on the sheet (不出重复题)",
       [](Reading& r, const QString&) { return r.command.options.unique = true; }},
      {S::FourOperations,
       {"carry"},
       "RULE",
       "carrying and borrowing (进位退位): any, none (no step), some (a step), every step [any]",
       [](Reading& r, const QString& v) {
         const auto rule = ParseCarry(v);
         if (rule) r.command.options.carry = *rule;
         return (r.questionFormGiven = rule.has_value());
       }},
      {S::FourOperations,
       {"missing"},
       "PART",
       "the blank (填空): result (3+7=), number (3+(    )=10), any (either) [result]",
       [](Reading& r, const QString& v) {
         const auto part = ParseMissing(v);
         if (part) r.command.options.missing = *part;
         return (r.questionFormGiven = part.has_value());
       }},

      {S::Splitting,
       {"split"},
       {},
       QStringLiteral("number-split questions instead [%1 questions, %2 a column]")
           .arg(split.questionCount)
           .arg(split.perColumn),
       [](Reading& r, const QString&) { return r.command.options.split = true; }},
      {S::Splitting,
       {"range"},
       "R",
       QStringLiteral("largest whole number, at least 2 [%1]").arg(split.range),
       [](Reading& r, const QString& v) { return ParseInt(v, &r.command.options.splitRange); }},
      {S::Splitting,
       {"blank"},
       "MODE",
       "left|right|whole|left-right|any: the number left blank [left-right]",
       [](Reading& r, const QString& v) {
         const auto mode = ParseBlank(v);
         if (mode) r.command.options.splitBlank = *mode;
         return mode.has_value();
       }},

      {S::Output,
       {"count"},
       "N",
       "number of questions [100]",
       [](Reading& r, const QString& v) { return ParseOptionalInt(v, &r.count); }},
      {S::Output,
       {"per-column"},
       "N",
       "questions per worksheet column [25]",
       [](Reading& r, const QString& v) { return ParseOptionalInt(v, &r.perColumn); }},
      {S::Output,
       {"seed"},
       "N",
       "random seed; the same seed and settings give the same questions",
       [](Reading& r, const QString& v) {
         bool ok = false;
         const std::uint64_t seed = v.toULongLong(&ok);
         if (ok) r.command.options.seed = seed;
         return ok;
       }},
      {S::Output,
       {"format"},
       "json|text|pdf",
       "output format [json; pdf when FILE ends in .pdf]",
       [](Reading& r, const QString& v) {
         return (r.formatGiven = ParseFormat(v, &r.command.options.format));
       }},
      {S::Output,
       {"o"},
       "FILE",
       "write to FILE instead of standard output",
       [](Reading& r, const QString& v) {
         r.command.options.outputPath = v;
         return !v.isEmpty();
       }},

      {S::Pdf,
       {"paper"},
       "A4|A5|Letter|...",
       "paper size by its PPD name [the default printer's, else A4]",
       [](Reading& r, const QString& v) {
         r.command.options.paper = ParsePaper(v);
         return r.command.options.paper.has_value();
       }},
      {S::Pdf,
       {"portrait"},
       {},
       "portrait page [landscape]",
       [](Reading& r, const QString&) {
         r.command.options.style.landscape = false;
         return true;
       }},
      {S::Pdf,
       {"margins"},
       "T,L,B,R",
       "page margins in 1/96 inch, 0 to 300 each [50,50,50,50]",
       [](Reading& r, const QString& v) { return ParseMargins(v, &r.command.options.style); }},
      {S::Pdf,
       {"bold"},
       {},
       "questions in bold",
       [](Reading& r, const QString&) { return r.command.options.style.bold = true; }},
      {S::Pdf,
       {"font-size"},
       "N",
       "question font size in points, 4 to 72 [10]",
       [](Reading& r, const QString& v) {
         return ParseIntIn(v, kFontSizeRange.low, kFontSizeRange.high,
                           &r.command.options.style.fontSize);
       }},
      {S::Pdf,
       {"row-height"},
       "N",
       "question row height in 1/96 inch, 5 to 500, at least what the text needs [fitted]",
       [](Reading& r, const QString& v) {
         return ParseIntIn(v, kRowHeightRange.low, kRowHeightRange.high,
                           &r.command.options.style.rowHeight);
       }},
      {S::Pdf,
       {"align"},
       "left|center",
       "question alignment [right, next to the answer space]",
       [](Reading& r, const QString& v) { return ParseAlignment(v, &r.command.options.style); }},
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
       {"scale"},
       "PCT",
       "print at PCT percent, 10 to 400, instead of fitting one page",
       [](Reading& r, const QString& v) {
         r.command.options.style.fitToOnePage = false;
         return ParseIntIn(v, kScaleRange.low, kScaleRange.high,
                           &r.command.options.style.scalePercent);
       }},

      {S::ClassSet,
       {"sheets"},
       "N",
       QStringLiteral("N different sheets of the same settings, 1 to %1").arg(kMaxClassSetSheets),
       [](Reading& r, const QString& v) {
         return ParseIntIn(v, 1, kMaxClassSetSheets, &r.command.options.sheets);
       }},
      {S::ClassSet,
       {"names"},
       "FILE",
       "one sheet per name in FILE (a name a line, UTF-8 or GBK), the name in its header",
       [](Reading& r, const QString& v) {
         r.command.options.namesPath = v;
         return !v.isEmpty();
       }},
      {S::ClassSet,
       {"answer-key"},
       {},
       "answer pages after the sheets (PDF); the sheets then hide their answers",
       [](Reading& r, const QString&) { return r.command.options.answerKey = true; }},
      {S::ClassSet,
       {"code"},
       "CODE",
       "the sheet of CODE again, with the settings it was made with",
       [](Reading& r, const QString& v) {
         r.command.options.code = v;
         return !v.trimmed().isEmpty();
       }},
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
  return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

// The argument in which the parser found the unknown option `name`.
QString ArgumentNaming(const QStringList& arguments, const QString& name) {
  for (const QString& argument : arguments) {
    if (argument.startsWith(QStringLiteral("--"))) {
      if (argument.mid(2).section(u'=', 0, 0) == name) return argument;
    } else if (argument.startsWith(u'-') && argument.mid(1).contains(name)) {
      return argument;
    }
  }
  return Dashed(name);
}

// Whether `argument` is a flag that takes its value from the next argument.
bool TakesValue(const QString& argument, const QHash<QString, const SheetFlag*>& byName) {
  if (!argument.startsWith(u'-') || argument.contains(u'=')) return false;
  const SheetFlag* flag =
      byName.value(argument.mid(argument.startsWith(QStringLiteral("--")) ? 2 : 1));
  return flag != nullptr && !flag->valueName.isEmpty();
}

// Why the parser refused the arguments, in the tool's words.
QString ParseError(const QCommandLineParser& parser, const QStringList& arguments,
                   const QHash<QString, const SheetFlag*>& byName) {
  if (!parser.unknownOptionNames().isEmpty()) {
    return QStringLiteral("unknown option: %1 (see --help)")
        .arg(ArgumentNaming(arguments, parser.unknownOptionNames().front()));
  }
  // Otherwise a flag lacks its value (it can only be the last argument) or a switch was given one.
  const QString last = arguments.isEmpty() ? QString() : arguments.last();
  for (const QString& argument : arguments) {
    const qsizetype eq = argument.indexOf(u'=');
    if (!argument.startsWith(QStringLiteral("--")) || eq < 0) continue;
    const SheetFlag* flag = byName.value(argument.mid(2, eq - 2));
    if (flag != nullptr && flag->valueName.isEmpty()) {
      return QStringLiteral("bad value for %1: %2").arg(argument.left(eq), argument.mid(eq + 1));
    }
  }
  return QStringLiteral("%1 needs a value").arg(last);
}

}  // namespace

SheetCommand ParseSheetArguments(const QStringList& arguments) {
  QCommandLineParser parser;
  QHash<QString, const SheetFlag*> byName;
  for (const SheetFlag& flag : Flags()) {
    parser.addOption(QCommandLineOption(flag.names, flag.help, flag.valueName));
    for (const QString& name : flag.names) byName.insert(name, &flag);
  }
  Reading r;
  SheetCommand& command = r.command;
  SheetOptions& o = command.options;
  if (!parser.parse(QStringList{QStringLiteral("sumwick-sheet")} + arguments)) {
    command.error = ParseError(parser, arguments, byName);
    return command;
  }
  // The tool takes no arguments besides flags; "--" (which would end the flags) is none either.
  QStringList strays = parser.positionalArguments();
  if (const qsizetype end = arguments.indexOf(QStringLiteral("--"));
      end >= 0 && !(end > 0 && TakesValue(arguments[end - 1], byName))) {
    strays.prepend(arguments[end]);
  }
  if (!strays.isEmpty()) {
    command.error = QStringLiteral("unknown option: %1 (see --help)").arg(strays.front());
    return command;
  }
  // The flags act in the order given; a flag given twice acts twice, the last value winning.
  QHash<const SheetFlag*, int> seen;
  for (const QString& name : parser.optionNames()) {
    const SheetFlag* flag = byName.value(name);
    const QString value =
        flag->valueName.isEmpty() ? QString() : parser.values(name).value(seen[flag]++);
    if (!flag->apply(r, value)) {
      command.error = QStringLiteral("bad value for %1: %2").arg(Dashed(name), value);
      return command;
    }
  }

  if (!r.formatGiven && o.outputPath.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
    o.format = SheetFormat::Pdf;
  if (o.split && (r.preset != nullptr || r.typed != nullptr)) {
    command.error = QStringLiteral("--split and --preset cannot be used together");
    return command;
  }
  if (!o.code.isEmpty() && (o.sheets > 0 || !o.namesPath.isEmpty())) {
    command.error = QStringLiteral(
        "--code makes the one sheet of a code: it cannot be used with --sheets or --names");
    return command;
  }
  if (o.sheets > 0 && !o.namesPath.isEmpty()) {
    command.error =
        QStringLiteral("--names makes one sheet per name: it cannot be used with --sheets");
    return command;
  }
  if (r.questionFormGiven && (o.split || r.typed != nullptr)) {
    command.error = QStringLiteral("--carry and --missing are for four-operations questions, not %1")
                        .arg(o.split ? QStringLiteral("--split")
                                     : QStringLiteral("--preset ") + QLatin1String(r.typed->preset));
    return command;
  }
  if (r.preset != nullptr) r.preset->ApplyTo(o.arithmetic);
  o.typed = r.typed;
  o.arithmetic.questionCount = r.count.value_or(o.split ? kSplitDefaults.questionCount : 100);
  o.questionsPerColumn = r.perColumn.value_or(o.split ? kSplitDefaults.perColumn : 25);
  return command;
}

QString SheetUsage() {
  static const std::map<Section, QString> kHeadings{
      {Section::FourOperations, QStringLiteral("Four operations (defaults in brackets):")},
      {Section::Splitting, QStringLiteral("Number splitting:")},
      {Section::Output, QStringLiteral("Worksheet and output:")},
      {Section::Pdf,
       QStringLiteral("PDF worksheet (the print setup window's options; defaults in brackets):")},
      {Section::ClassSet,
       QStringLiteral("Class sets (each sheet with its code at the foot; --seed gives the first "
                      "sheet's):")},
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
      if (!flag.valueName.isEmpty()) synopsis += u' ' + flag.valueName;
      usage += QStringLiteral("  ") + synopsis.leftJustified(17) + QStringLiteral("  ") +
               flag.help + u'\n';
    }
    if (const auto note = kNotes.find(section); note != kNotes.end()) usage += note->second;
  }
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
