// sumwick-sheet's page on the default printer's paper, with printer queues of the real printing
// service made for the test.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "cups_test_queues.h"
#include "sheet_tool_runner.h"

namespace sumwick {
namespace {

using test::kQueueA;
using SheetPaperTest = test::PdfQueuesTest;

TEST_F(SheetPaperTest, ThePageIsTheDefaultPrintersPaperUnlessOneIsChosen) {
  ASSERT_EQ(test::RunCommand(QStringLiteral("lpadmin"),
                             {"-p", kQueueA, "-o", "media-default=na_letter_8.5x11in"})
                .exitCode,
            0);
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("sheet.pdf"));
  struct Row {
    QString defaultPrinter;  // LPDEST, as the CUPS commands read it
    QStringList flags;
    const char* points;
  };
  const QString none = QStringLiteral("SumwickNoSuchQueue");
  for (const Row& row : {Row{kQueueA, {}, "792 x 612"},  // Letter, landscape
                         Row{kQueueA, {"--portrait"}, "612 x 792"},
                         Row{kQueueA, {"--paper", "A5", "--portrait"}, "420 x 595"},
                         Row{none, {}, "842 x 595"}}) {  // no such printer: A4
    QProcessEnvironment env;
    env.insert(QStringLiteral("LPDEST"), row.defaultPrinter);
    const QStringList arguments = QStringList{"--count", "20", "--per-column", "10", "--seed", "3"} +
                                  row.flags + QStringList{"-o", path};
    ASSERT_EQ(RunTool(arguments, env).exitCode, 0) << arguments.join(u' ').toStdString();
    EXPECT_EQ(PdfPageSize(path), row.points)
        << row.defaultPrinter.toStdString() << ' ' << row.flags.join(u' ').toStdString();
  }
}

}  // namespace
}  // namespace sumwick
