// The floor for sumwick-sheet's PDF writing: a plain Qt program with no layout engine that writes
// the same content as `sumwick-sheet` (the pages of bare_qt_pages.h) as a PDF.
// bench/compare_with_bare_qt.sh runs the two side by side.
//
//   bare_qt_sheet --count N [--sheets S] [--names] [--answer-key] [--strips K] -o out.pdf
#include <QGuiApplication>
#include <QPdfWriter>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bare_qt_pages.h"

int main(int argc, char* argv[]) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  bare::Job job;
  QString output;
  for (int i = 1; i < argc; ++i) {
    const auto is = [&](const char* flag) { return std::strcmp(argv[i], flag) == 0; };
    const bool hasValue = i + 1 < argc;
    if (is("--count") && hasValue) job.count = std::atoi(argv[++i]);
    else if (is("--sheets") && hasValue) job.sheets = std::atoi(argv[++i]);
    else if (is("--strips") && hasValue) job.strips = std::atoi(argv[++i]);
    else if (is("--names")) job.names = true;
    else if (is("--answer-key")) job.answerKey = true;
    else if (is("-o") && hasValue) output = QString::fromLocal8Bit(argv[++i]);
    else {
      std::fprintf(stderr, "unknown argument %s\n", argv[i]);
      return 2;
    }
  }
  if (output.isEmpty() || job.count < 1 || job.sheets < 1 || job.strips < 1) {
    std::fprintf(stderr, "usage: bare_qt_sheet --count N [--sheets S] [--names] [--answer-key] "
                         "[--strips K] -o out.pdf\n");
    return 2;
  }
  QPdfWriter writer(output);
  writer.setResolution(1200);
  writer.setCreator(QStringLiteral("bare"));
  if (!bare::PaintPages(job, writer)) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(output));
    return 1;
  }
  std::fflush(nullptr);
  std::_Exit(0);  // as sumwick-sheet does: the system reclaims the rest
}
