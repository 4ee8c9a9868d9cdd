// sumwick-sheet: makes a worksheet's questions from the command line.
#include <QBuffer>
#include <QCoreApplication>
#include <QDateTime>
#include <QGuiApplication>
#include <csignal>
#include <cstdio>
#include <memory>

#include "arithmetic_generator.h"
#include "question_types.h"
#include "printer_system.h"
#include "sheet_options.h"
#include "sheet_output.h"
#include "split_generator.h"
#include "worksheet_document.h"

namespace {

using namespace sumwick;

enum ExitCode { kDone = 0, kFailed = 1, kBadRequest = 2, kGaveUp = 3 };

int Fail(int code, const QString& message) {
  std::fprintf(stderr, "sumwick-sheet: %s\n", qUtf8Printable(message));
  return code;
}

// Fills the worksheet as the chosen generator does; returns an exit code.
int Generate(const SheetOptions& o, std::uint64_t seed, Worksheet& sheet) {
  if (const QString problem = CheckQuestionsPerColumn(o.questionsPerColumn); !problem.isEmpty()) {
    return Fail(kBadRequest, problem);
  }
  sheet.perColumn = o.questionsPerColumn;
  sheet.kind = o.split ? WorksheetKind::Split : WorksheetKind::Arithmetic;
  GenerationOptions generation;
  generation.seed = seed;
  generation.unique = o.unique;
  if (o.split) {
    if (const QString problem = CheckSplitSettings(o.splitRange, o.arithmetic.questionCount);
        !problem.isEmpty()) {
      return Fail(kBadRequest, problem);
    }
    RandomSource random(seed);
    AppendSplitQuestions(
        GenerateSplitQuestions(o.splitRange, o.arithmetic.questionCount, o.splitBlank, random),
        sheet.questions);
    return kDone;
  }
  generation.subtractionsLast = o.subtractionsLast;
  generation.carry = o.carry;
  generation.missing = o.missing;
  GenerationReport report;
  if (o.typed != nullptr) {
    if (const QString problem = CheckQuestionCount(o.arithmetic.questionCount); !problem.isEmpty())
      return Fail(kBadRequest, problem);
    sheet.kind = SheetKindOf(*o.typed);
    report = GenerateTypedQuestions(o.typed->type, o.arithmetic.questionCount, generation,
                                    sheet.questions);
  } else {
    report = GenerateArithmeticQuestions(o.arithmetic, generation, sheet.questions);
  }
  switch (report.status) {
    case GenerationStatus::Complete:
      return kDone;
    case GenerationStatus::Refused:
      return Fail(kBadRequest, report.message);
    case GenerationStatus::GaveUp:
    case GenerationStatus::Cancelled:
      break;
  }
  return Fail(kGaveUp, report.message);
}

// The worksheet's time: now, or SOURCE_DATE_EPOCH (seconds) for reproducible files.
QDateTime WorksheetTime() {
  bool ok = false;
  const qint64 seconds = qEnvironmentVariable("SOURCE_DATE_EPOCH").toLongLong(&ok);
  return ok ? QDateTime::fromSecsSinceEpoch(seconds) : QDateTime::currentDateTime();
}

}  // namespace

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
      *error = QStringLiteral("argument %1 is not valid UTF-8: %2").arg(i).arg(text);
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
  // The arguments decide whether fonts are needed: a PDF needs a GUI application (on the offscreen
  // platform unless one is chosen, so it runs without a display); the rest needs only the core.
  QStringList arguments;
  for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  const SheetCommand command = ParseSheetArguments(arguments);
  std::unique_ptr<QCoreApplication> app;
  if (command.error.isEmpty() && command.options.format == SheetFormat::Pdf && !command.showHelp &&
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

  const SheetOptions& o = command.options;
  const std::uint64_t seed = o.seed.value_or(RandomSource::FreshSeed());
  Worksheet sheet;
  if (const int code = Generate(o, seed, sheet); code != kDone) return code;

  QByteArray bytes;
  if (o.format == SheetFormat::Pdf) {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Unless chosen, the page is the default printer's paper, as in the print setup window.
    const QSizeF paper =
        PaperSizeUnits(o.paper ? *o.paper : CreateSystemPrinters()->DefaultPaper());
    const Outcome outcome = ExportWorksheetPdf(sheet, o.style, WorksheetTime(), buffer, paper);
    if (!outcome.ok) return Fail(kFailed, outcome.error);
  } else {
    bytes = o.format == SheetFormat::Json ? QuestionsAsJson(sheet, seed) : QuestionsAsText(sheet);
  }
  QString error;
  if (!WriteSheetOutput(o.outputPath, bytes, &error)) return Fail(kFailed, error);
#ifndef __SANITIZE_ADDRESS__
  if (o.format == SheetFormat::Pdf) {
    // Everything is written; tearing down the GUI application and its font database would only
    // cost time (a few milliseconds) that the system reclaims at exit anyway. (Sanitizer builds
    // tear down, so that the leak checker sees a clean exit.)
    std::fflush(nullptr);
    (void)app.release();
  }
#endif
  return kDone;
}
