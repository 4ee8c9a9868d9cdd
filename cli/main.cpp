// sumwick-sheet: makes a worksheet's questions from the command line.
#include <QBuffer>
#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QGuiApplication>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <memory>

#include "arithmetic_generator.h"
#include "class_names.h"
#include "options_source.h"
#include "paper_recipe.h"
#include "class_set_document.h"
#include "fair_sheet_source.h"
#include "follow_up_set.h"
#include "history_listing.h"
#include "question_profile.h"
#include "page_images.h"
#include "default_paper.h"
#include "recalled_sheet.h"
#include "progress_line.h"
#include "question_catalogue.h"
#include "sheet_code.h"
#include "sheet_odt.h"
#include "sheet_options.h"
#include "sheet_output.h"
#include "split_generator.h"
#include "worksheet_document.h"

namespace {

using namespace sumwick;

enum ExitCode { kDone = 0, kFailed = 1, kBadRequest = 2, kGaveUp = 3 };

// The exit status of a failure of its kind.
int ExitCodeOf(FailureKind kind) {
  switch (kind) {
    case FailureKind::Refused:
      return kBadRequest;
    case FailureKind::GaveUp:
      return kGaveUp;
    case FailureKind::Failed:
    case FailureKind::Cancelled:
      break;
  }
  return kFailed;
}

int Fail(int code, const QString& message) {
  EndProgress();
  std::fprintf(stderr, "sumwick-sheet: %s\n", qUtf8Printable(message));
  return code;
}

// Where the sheets come from: the recipe file's paper, else the question flags; with --fair,
// every sheet has the settings' one profile.
Outcome<SheetSource> SourceOfRequest(const SheetOptions& o) {
  Outcome<SheetSource> source = Failure{};
  if (o.recipePath.isEmpty()) {
    source = SheetSourceOf(o);
  } else {
    const Outcome<PaperRecipe> recipe = ReadRecipeFile(o.recipePath);
    if (!recipe) return recipe.failure();
    source = RecipeSource(recipe.value());
  }
  if (!source || !o.fair) return source;
  return FairSheetSource(std::move(source).value());
}

// Writes the recipe of the question flags (a paper of one section); returns an exit code.
int SaveRecipe(const SheetOptions& o) {
  const Outcome<SheetSource> source = SheetSourceOf(o);
  if (!source) return Fail(ExitCodeOf(source.kind()), source.error());
  QString error;
  if (!WriteSheetOutput(o.saveRecipePath, RecipeText(RecipeOfSheet(o)), &error))
    return Fail(kFailed, error);
  return kDone;
}

// The sheet of `seed`; returns an exit code.
int Generate(const SheetOptions& o, std::uint64_t seed, Worksheet& sheet) {
  const Outcome<SheetSource> source = SourceOfRequest(o);
  if (!source) return Fail(ExitCodeOf(source.kind()), source.error());
  Outcome<Worksheet> made = source.value().Make(seed);
  if (!made) return Fail(ExitCodeOf(made.kind()), made.error());
  sheet = std::move(made).value();
  return kDone;
}

// The sheets of a class set as the options ask for them; returns an exit code.
int MakeSheets(const SheetOptions& o, std::uint64_t seed, std::vector<ClassSheet>& sheets) {
  Outcome<SheetSource> sourceOfOptions = SourceOfRequest(o);
  if (!sourceOfOptions) return Fail(ExitCodeOf(sourceOfOptions.kind()), sourceOfOptions.error());
  SheetSource source = std::move(sourceOfOptions).value();
  if (!o.code.isEmpty()) {
    const Outcome<std::uint64_t> seedOfCode = ReadSheetCode(o.code, source.fingerprint);
    if (!seedOfCode) return Fail(kBadRequest, seedOfCode.error());
    Outcome<Worksheet> made = source.Make(seedOfCode.value());
    if (!made) return Fail(ExitCodeOf(made.kind()), made.error());
    sheets.push_back(ClassSheet{
        MakeSheetCode(seedOfCode.value(), source.fingerprint), {}, std::move(made).value()});
    return kDone;
  }
  QStringList names;
  if (!o.namesPath.isEmpty()) {
    const Outcome<QStringList> read = ReadNamesFile(o.namesPath);
    if (!read) return Fail(kBadRequest, read.error());
    names = read.value();
  }
  const int count = names.isEmpty() ? std::max(o.sheets, 1) : static_cast<int>(names.size());
  // Each sheet made is counted (a sheet made again because it repeated an earlier one too).
  source.make = [make = std::move(source.make), count, made = 0](
                    std::uint64_t sheetSeed, const GenerationProgress& progress) mutable {
    made = std::min(made + 1, count);
    ShowProgress(QStringLiteral("正在生成第 %1/%2 份…").arg(made).arg(count));
    return make(sheetSeed, progress);
  };
  Outcome<std::vector<ClassSheet>> set = MakeClassSet(source, std::max(o.sheets, 1), names, seed);
  if (!set) return Fail(ExitCodeOf(set.kind()), set.error());
  sheets = std::move(set).value();
  return kDone;
}

// --history: the recent entries of the program's history, read without changing anything.
int ListHistory() {
  const QString file = ProgramDatabaseFile(QCoreApplication::applicationDirPath());
  const auto none = [] {
    std::fprintf(stderr, "%s\n", qUtf8Printable(QStringLiteral("这台电脑上还没有出题记录。")));
    return kDone;
  };
  if (!QFileInfo::exists(file)) return none();
  const Outcome<std::unique_ptr<Database>> database = OpenDatabaseToRead(file);
  if (!database) return Fail(ExitCodeOf(database.kind()), database.error());
  const Outcome<std::vector<HistoryEntry>> recent = RecentHistory(*database.value(), kHistoryLines);
  if (!recent) return Fail(ExitCodeOf(recent.kind()), recent.error());
  if (recent.value().empty()) return none();
  std::fputs(qUtf8Printable(HistoryListing(recent.value())), stdout);
  return std::fflush(stdout) == 0 ? kDone : Fail(kFailed, QStringLiteral("无法写出出题记录。"));
}

// The page: the chosen paper, else the default printer's, as in the print setup window.
QSizeF ChosenPaper(const SheetOptions& o) {
  return PaperSizeUnits(o.paper ? *o.paper : SystemDefaultPaper());
}

// The class set's layout: its answer pages, with a fair set's profile at their foot, and its
// score sheet.
ClassSetOptions KeyOptions(const SheetOptions& o, const std::vector<ClassSheet>& sheets) {
  ClassSetOptions options{1, o.answerKey};
  options.scoreSheet = o.scoreSheet;
  if (o.fair && !sheets.empty()) options.keyFooter = FairProfileLine(sheets.front().worksheet.questions);
  return options;
}

// Writes a class set in the chosen format; returns an exit code.
int ClassSetBytes(const SheetOptions& o, const std::vector<ClassSheet>& sheets, QByteArray& bytes);

// The worksheet's time: a recalled sheet's, else now, or SOURCE_DATE_EPOCH (seconds) for
// reproducible files.
QDateTime WorksheetTime(const SheetOptions& o) {
  if (o.madeAt.isValid()) return o.madeAt;
  bool ok = false;
  const qint64 seconds = qEnvironmentVariable("SOURCE_DATE_EPOCH").toLongLong(&ok);
  return ok ? QDateTime::fromSecsSinceEpoch(seconds) : QDateTime::currentDateTime();
}

// The editable document of the sheets; returns an exit code.
int OdtBytes(const SheetOptions& o, const std::vector<ClassSheet>& sheets, QByteArray& bytes) {
  Outcome<QByteArray> odt = SheetsAsOdt(sheets, o.style, o.answerKey, WorksheetTime(o));
  if (!odt) return Fail(ExitCodeOf(odt.kind()), odt.error());
  bytes = std::move(odt).value();
  return kDone;
}

// The sheets' pages as pictures, one file a page, named after -o; the names written go to
// standard output, one a line. Returns an exit code.
int WriteImages(const SheetOptions& o, const std::vector<ClassSheet>& sheets) {
  const QDateTime time = WorksheetTime(o);
  const QSizeF paper = ChosenPaper(o);
  ClassSetDocument set;
  std::vector<ReportGrid> single;
  std::vector<const ReportGrid*> pages;
  if (o.IsClassSet() || sheets.front().worksheet.IsPaper()) {
    ShowProgress(QStringLiteral("正在排版 %1 份…").arg(sheets.size()));
    const Outcome<void> built =
        BuildClassSet(set, sheets, o.style, KeyOptions(o, sheets), time, paper);
    if (!built) return Fail(ExitCodeOf(built.kind()), built.error());
    pages = set.PrintOrder();
  } else {
    ReportGrid& grid = single.emplace_back(paper);
    WorksheetGeometry geometry;
    const Outcome<void> built =
        BuildWorksheet(grid, geometry, sheets.front().worksheet, o.style, time);
    if (!built) return Fail(ExitCodeOf(built.kind()), built.error());
    pages = {&grid};
  }
  ShowProgress(QStringLiteral("正在写出图片…"));
  const Outcome<QStringList> written = WritePageImages(pages, o.outputPath);
  if (!written) return Fail(kFailed, written.error());
  EndProgress();
  std::fputs(qUtf8Printable(written.value().join(u'\n') + u'\n'), stdout);
  return kDone;
}

int ClassSetBytes(const SheetOptions& o, const std::vector<ClassSheet>& sheets, QByteArray& bytes) {
  if (o.format == SheetFormat::Odt) return OdtBytes(o, sheets, bytes);
  // One sheet without a name keeps the form of a plain worksheet.
  const bool single = sheets.size() == 1 && sheets.front().name.isEmpty();
  if (o.format == SheetFormat::Json) {
    bytes = single ? QuestionsAsJson(sheets.front().worksheet, sheets.front().worksheet.seed,
                                     o.typeName)
                   : ClassSetAsJson(sheets, o.typeName);
  } else {
    bytes = single ? QuestionsAsText(sheets.front().worksheet) : ClassSetAsText(sheets);
  }
  return kDone;
}

}  // namespace

// Writes the output and ends the run.
int WriteAll(const sumwick::SheetOptions& o, const QByteArray& bytes,
             std::unique_ptr<QCoreApplication>& app);
// Writes the PDF that `make` paints to the output as it is made, and ends the run.
// `time` is the sheets' time, the PDF's creation date.
int WritePdf(const sumwick::SheetOptions& o, const QDateTime& time, const sumwick::PdfMaker& make,
             std::unique_ptr<QCoreApplication>& app);

namespace {

// The sheets' PDF (as a class set) written out; returns an exit code.
int WriteClassSetPdf(const SheetOptions& o, const std::vector<ClassSheet>& sheets,
                     std::unique_ptr<QCoreApplication>& app) {
  ShowProgress(QStringLiteral("正在排版 %1 份并写成 PDF…").arg(sheets.size()));
  const QDateTime time = WorksheetTime(o);
  return WritePdf(
      o, time,
      [&](QIODevice& out) {
        return ExportClassSetPdf(sheets, o.style, KeyOptions(o, sheets), time, out,
                                 ChosenPaper(o));
      },
      app);
}

// The sheets written out as a class set in the chosen format; returns an exit code.
int WriteSheets(const SheetOptions& o, const std::vector<ClassSheet>& sheets,
                std::unique_ptr<QCoreApplication>& app) {
  if (o.format == SheetFormat::Png) return WriteImages(o, sheets);
  if (o.format == SheetFormat::Pdf) return WriteClassSetPdf(o, sheets, app);
  QByteArray bytes;
  if (const int code = ClassSetBytes(o, sheets, bytes); code != kDone) return code;
  return WriteAll(o, bytes, app);
}

}  // namespace

namespace {

// --code alone: the sheet of the code as this computer's history holds it (its questions, its
// pupil's name and the date it was made); returns an exit code.
int RecallByCode(SheetOptions o, std::unique_ptr<QCoreApplication>& app) {
  const QString file = ProgramDatabaseFile(QCoreApplication::applicationDirPath());
  if (!QFileInfo::exists(file)) return Fail(kFailed, CodeNotInHistoryMessage(o.code));
  const Outcome<std::unique_ptr<Database>> database = OpenDatabaseToRead(file);
  if (!database) return Fail(kFailed, database.error());
  const Outcome<RecalledSheet> recalled = RecallSheet(*database.value(), o.code);
  if (!recalled) return Fail(kFailed, recalled.error());
  o.madeAt = recalled.value().madeAt;
  o.typeName = recalled.value().typeName;
  const std::vector<ClassSheet> sheets{recalled.value().sheet};
  return WriteSheets(o, sheets, app);
}

// --retry CODE --wrong LIST: the follow-up of the history's sheet of CODE (with --code, the
// follow-up of that code again); returns an exit code.
int RetryByCode(SheetOptions o, std::unique_ptr<QCoreApplication>& app) {
  const QString file = ProgramDatabaseFile(QCoreApplication::applicationDirPath());
  if (!QFileInfo::exists(file)) return Fail(kFailed, CodeNotInHistoryMessage(o.retryCode));
  const Outcome<std::unique_ptr<Database>> database = OpenDatabaseToRead(file);
  if (!database) return Fail(kFailed, database.error());
  const Outcome<FollowUp> followUp =
      FollowUpOfCode(*database.value(), o.retryCode, o.wrongNumbers, o.perMistake);
  if (!followUp) return Fail(ExitCodeOf(followUp.kind()), followUp.error());
  const SheetSource& source = followUp.value().source;
  std::uint64_t seed = o.seed.value_or(FreshSheetSeed()) & kSheetSeedMask;
  if (!o.code.isEmpty()) {
    const Outcome<std::uint64_t> seedOfCode = ReadSheetCode(o.code, source.fingerprint);
    if (!seedOfCode) return Fail(kBadRequest, seedOfCode.error());
    seed = seedOfCode.value();
  }
  Outcome<Worksheet> made = source.Make(seed);
  if (!made) return Fail(ExitCodeOf(made.kind()), made.error());
  o.typeName = followUp.value().typeName;
  const std::vector<ClassSheet> sheets{ClassSheet{MakeSheetCode(seed, source.fingerprint),
                                                  followUp.value().name, std::move(made).value()}};
  return WriteSheets(o, sheets, app);
}

}  // namespace

namespace {

// The end of a run whose output is written.
int Written(const SheetOptions& o, std::unique_ptr<QCoreApplication>& app) {
  EndProgress();
#ifndef __SANITIZE_ADDRESS__
  if (IsPageFormat(o.format)) {
    // Everything is written; tearing down the GUI application and its font database would only
    // cost time (a few milliseconds) that the system reclaims at exit anyway. (Sanitizer builds
    // tear down, so that the leak checker sees a clean exit.)
    std::fflush(nullptr);
    (void)app.release();
  }
#else
  (void)o;
  (void)app;
#endif
  return kDone;
}

}  // namespace

int WriteAll(const sumwick::SheetOptions& o, const QByteArray& bytes,
             std::unique_ptr<QCoreApplication>& app) {
  using namespace sumwick;
  QString error;
  if (!WriteSheetOutput(o.outputPath, bytes, &error)) return Fail(kFailed, error);
  return Written(o, app);
}

int WritePdf(const sumwick::SheetOptions& o, const QDateTime& time, const sumwick::PdfMaker& make,
             std::unique_ptr<QCoreApplication>& app) {
  using namespace sumwick;
  QString error;
  if (!WritePdfOutput(o.outputPath, time, make, &error)) return Fail(kFailed, error);
  return Written(o, app);
}

// Qt's own warnings (a missing runtime directory and the like) are not the tool's messages: the
// tool speaks in one line on failure. SUMWICK_DEBUG=1 lets them through.
void QuietMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtDebugMsg || type == QtInfoMsg || type == QtWarningMsg) return;
  std::fprintf(stderr, "%s\n", qUtf8Printable(qFormatLogMessage(type, context, message)));
}

namespace {

// True when every argument reads back to its own bytes. Qt reads arguments as UTF-8; bytes that
// are not would become U+FFFD, and an output file would then be written under another name.
bool ArgumentsAreText(int argc, char* argv[], QString* error) {
  for (int i = 1; i < argc; ++i) {
    const QByteArray raw(argv[i]);
    const QString text = QString::fromLocal8Bit(raw);
    if (text.toLocal8Bit() != raw) {
      *error = QStringLiteral("第 %1 个参数不是 UTF-8 文字：").arg(i) + text;
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (!qEnvironmentVariableIsSet("SUMWICK_DEBUG")) qInstallMessageHandler(QuietMessages);
#ifdef SIGPIPE
  // A reader that closes the pipe, or a file that reaches the size limit, is a failed write that
  // the tool reports (exit status 1), not a signal that ends it without a word.
  std::signal(SIGPIPE, SIG_IGN);
#endif
#ifdef SIGXFSZ
  std::signal(SIGXFSZ, SIG_IGN);
#endif
  if (QString error; !ArgumentsAreText(argc, argv, &error)) return Fail(kBadRequest, error);
  // The arguments decide whether fonts are needed: a PDF (a picture, a document) needs a GUI application (on the offscreen
  // platform unless one is chosen, so it runs without a display); the rest needs only the core.
  QStringList arguments;
  for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  const SheetCommand command = ParseSheetArguments(arguments);
  std::unique_ptr<QCoreApplication> app;
  if (command.error.isEmpty() && IsPageFormat(command.options.format) && !command.showHelp &&
      !command.showVersion) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // No event loop runs: the GLib event dispatcher would only cost start-up time.
    if (!qEnvironmentVariableIsSet("QT_NO_GLIB")) qputenv("QT_NO_GLIB", "1");
    app = std::make_unique<QGuiApplication>(argc, argv);
  } else {
    app = std::make_unique<QCoreApplication>(argc, argv);
  }
  QCoreApplication::setApplicationName(QStringLiteral("sumwick-sheet"));
  QCoreApplication::setApplicationVersion(QStringLiteral(SUMWICK_VERSION));

  if (!command.error.isEmpty()) return Fail(kBadRequest, command.error);
  if (command.showHelp) {
    std::fputs(qUtf8Printable(SheetUsage()), stdout);
    return kDone;
  }
  if (command.showVersion) {
    std::printf("sumwick-sheet %s\n", SUMWICK_VERSION);
    return kDone;
  }

  if (command.showHistory) return ListHistory();

  const SheetOptions& o = command.options;
  if (!o.saveRecipePath.isEmpty()) return SaveRecipe(o);
  if (!o.retryCode.isEmpty()) return RetryByCode(o, app);
  // A code alone is looked up in the history; with settings it is a sheet of those settings.
  if (!o.code.isEmpty() && o.recipePath.isEmpty() && !command.questionFlagsGiven)
    return RecallByCode(o, app);
  QByteArray bytes;
  if (o.IsClassSet()) {
    std::vector<ClassSheet> sheets;
    if (const int code = MakeSheets(o, o.seed.value_or(FreshSheetSeed()), sheets); code != kDone)
      return code;
    return WriteSheets(o, sheets, app);
  }
  // A seed that a sheet code can hold, as the windows draw: the seed this sheet reports also
  // starts a class set with this very sheet.
  const std::uint64_t seed = o.seed.value_or(FreshSheetSeed());
  Worksheet sheet;
  if (const int code = Generate(o, seed, sheet); code != kDone) return code;
  if (sheet.IsPaper()) {
    // A paper is laid out one grid a section, as a set of one sheet without a code.
    const std::vector<ClassSheet> sheets{ClassSheet{{}, {}, std::move(sheet)}};
    return WriteSheets(o, sheets, app);
  }

  if (o.format == SheetFormat::Pdf) {
    const QDateTime time = WorksheetTime(o);
    return WritePdf(
        o, time,
        [&](QIODevice& out) {
          return ExportWorksheetPdf(sheet, o.style, time, out, ChosenPaper(o));
        },
        app);
  }
  if (o.format == SheetFormat::Png || o.format == SheetFormat::Odt) {
    const std::vector<ClassSheet> sheets{ClassSheet{{}, {}, std::move(sheet)}};
    if (o.format == SheetFormat::Png) return WriteImages(o, sheets);
    if (const int code = OdtBytes(o, sheets, bytes); code != kDone) return code;
  } else {
    bytes = o.format == SheetFormat::Json ? QuestionsAsJson(sheet, seed, o.typeName)
                                          : QuestionsAsText(sheet);
  }
  return WriteAll(o, bytes, app);
}
