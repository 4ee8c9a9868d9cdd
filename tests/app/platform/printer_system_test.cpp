// Prints through the real printing service, on two PDF queues made for the test.
#include "printer_system.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QGuiApplication>
#include <QPainter>
#include <QPrinter>

#include "cups_test_queues.h"
#include "outcome_assertions.h"

namespace sumwick {
namespace {

using test::kQueueA;
using test::kQueueB;
using test::RecordedCopies;
using test::RunCommand;
using PrinterSystemTest = test::PdfQueuesTest;

// Returns false only when the painter cannot start on the printer, and otherwise the result of
// ending the painter. The call to newPage between the two drawText calls puts each line on its own
// page, so the tests can find "page one" and "page two" in what the queue wrote.
bool PaintTwoPages(QPrinter& printer) {
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  painter.drawText(100, 100, QStringLiteral("Sumwick page one 12+7=19"));
  printer.newPage();
  painter.drawText(100, 100, QStringLiteral("Sumwick page two 9-4=5"));
  return painter.end();
}

// Setting each queue in turn means a default that happened to be right already cannot pass alone.
// Each step is checked twice: through DefaultPrinter and through lpstat -d, which reads the
// printing service itself rather than the object's own state.
TEST_F(PrinterSystemTest, ListsQueuesAndChangesTheDefaultThatLpstatReports) {
  const QStringList names = printers_->PrinterNames();
  EXPECT_TRUE(names.contains(kQueueA) && names.contains(kQueueB));

  for (const QString& queue : {kQueueA, kQueueB}) {
    ASSERT_TRUE(test::Succeeded(printers_->SetDefaultPrinter(queue)));
    EXPECT_EQ(printers_->DefaultPrinter(), queue);
    EXPECT_TRUE(RunCommand(QStringLiteral("lpstat"), {"-d"}).output.contains(queue));
  }
}

// kQueueB is made the default first, so a failed change can be seen to leave it in place. The
// failed call must name the missing queue in its error, and printing to that name must fail rather
// than go to some other queue.
TEST_F(PrinterSystemTest, AVanishedPrinterNeverFallsBackToAnother) {
  ASSERT_TRUE(test::Succeeded(printers_->SetDefaultPrinter(kQueueB)));
  const Outcome<void> set = printers_->SetDefaultPrinter(QStringLiteral("SumwickNoSuchQueue"));
  EXPECT_FALSE(set.ok());
  EXPECT_TRUE(set.error().contains(QStringLiteral("SumwickNoSuchQueue")))
      << set.error().toStdString();
  EXPECT_EQ(printers_->DefaultPrinter(), kQueueB);
  EXPECT_FALSE(
      printers_
          ->Print({QStringLiteral("SumwickNoSuchQueue"), QStringLiteral("x"), 1}, PaintTwoPages)
          .ok());
}

TEST_F(PrinterSystemTest, PrintsThePagesWithTheirNameAndCopies) {
  // The millisecond time in the title lets RecordedCopies and PrintedText pick out this run's job
  // among any the PDF queue holds from earlier runs.
  const QString title = QStringLiteral("test_%1").arg(QDateTime::currentMSecsSinceEpoch());
  ASSERT_TRUE(test::Succeeded(printers_->Print({kQueueA, title, 3}, PaintTwoPages)));
  EXPECT_EQ(RecordedCopies(kQueueA, title), 3);
  const QString text = test::PrintedText(title);
  EXPECT_TRUE(text.contains(QStringLiteral("page one 12+7=19"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("page two 9-4=5")));
}

// Each row writes a media-default on a queue with lpadmin and makes that queue the default;
// DefaultPaper must then report that paper. The third row has no standard size of its own, so it
// is expected as a custom 100 × 150 mm size. isEquivalentTo compares the sizes, not the names or
// ids.
TEST_F(PrinterSystemTest, DefaultPaperIsTheDefaultQueuesMediaElseA4) {
  struct Row {
    QString queue;
    const char* media;
    QPageSize expected;
  };
  const Row rows[] = {
      {kQueueA, "na_letter_8.5x11in", QPageSize(QPageSize::Letter)},
      {kQueueB, "iso_a5_148x210mm", QPageSize(QPageSize::A5)},
      {kQueueA, "om_small-photo_100x150mm", QPageSize(QSizeF(100, 150), QPageSize::Millimeter)},
  };
  for (const Row& row : rows) {
    ASSERT_EQ(RunCommand(QStringLiteral("lpadmin"),
                         {"-p", row.queue, "-o", QStringLiteral("media-default=%1").arg(row.media)})
                  .exitCode,
              0);
    ASSERT_TRUE(test::Succeeded(printers_->SetDefaultPrinter(row.queue)));
    const QPageSize paper = printers_->DefaultPaper();
    EXPECT_TRUE(paper.isEquivalentTo(row.expected))
        << row.media << ": " << paper.name().toStdString();
  }

  // A default destination that does not exist has no paper of its own.
  qputenv("LPDEST", "SumwickNoSuchQueue");
  // LPDEST names the default destination; pointed at a queue that does not exist, DefaultPaper
  // must fall back to A4. It is unset straight after the call, so later tests see the service's
  // own default again.
  const QPageSize paper = printers_->DefaultPaper();
  qunsetenv("LPDEST");
  EXPECT_TRUE(paper.isEquivalentTo(QPageSize(QPageSize::A4))) << paper.name().toStdString();
}

TEST_F(PrinterSystemTest, AStoppedOrRefusingQueueFailsInsteadOfReportingDone) {
  // cupsdisable stops the queue while it still takes jobs, and Print must turn that into a failure
  // that says 已停止 rather than reporting the job done.
  ASSERT_EQ(RunCommand(QStringLiteral("cupsdisable"), {kQueueA}).exitCode, 0);
  Outcome<void> printed = printers_->Print({kQueueA, QStringLiteral("stopped"), 1}, PaintTwoPages);
  EXPECT_FALSE(printed.ok());
  EXPECT_TRUE(printed.error().contains(QStringLiteral("已停止"))) << printed.error().toStdString();

  // The queue is enabled again before cupsreject, so the second case sees a running queue that
  // refuses jobs, and the error must then say 不接受 instead of 已停止.
  RunCommand(QStringLiteral("cupsenable"), {kQueueA});
  ASSERT_EQ(RunCommand(QStringLiteral("cupsreject"), {kQueueA}).exitCode, 0);
  printed = printers_->Print({kQueueA, QStringLiteral("refused"), 1}, PaintTwoPages);
  EXPECT_FALSE(printed.ok());
  EXPECT_TRUE(printed.error().contains(QStringLiteral("不接受"))) << printed.error().toStdString();
}

}  // namespace
}  // namespace sumwick

int main(int argc, char** argv) {
  // The offscreen platform is set before the application object is built, so the tests run without
  // a display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);  // QPrinter needs the GUI side of Qt
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
