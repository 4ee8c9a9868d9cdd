// The print setup window on the real printing service: "直接打印" and "设置默认打印机" pressed in
// the window, the job read back from the PDF printer.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include "arithmetic_generator.h"
#include "class_set_panel.h"
#include "cups_test_queues.h"
#include "outcome_assertions.h"
#include "print_setup_window.h"
#include "ui/controls.h"
#include "worksheet_header.h"

namespace sumwick::test {
namespace {

class PrintWindowPrintingTest : public PdfQueuesTest {
 protected:
  std::unique_ptr<PrintSetupWindow> Open() {
    GenerationOptions options;
    options.seed = 11;
    GenerateArithmeticQuestions(ArithmeticSettings{}, options, questions_);
    const SettingsLocation settings{dir_.path(), dir_.filePath(QStringLiteral("config.abc")),
                                    false};
    return std::make_unique<PrintSetupWindow>(
        Worksheet{questions_, 25, WorksheetKind::Arithmetic}, settings, *printers_, nullptr,
        [this] { return time_; }, Recorder());
  }

  // Keeps each message as its text and detail in one line.
  MessageSink Recorder() {
    return MessageSink(
        [this](const Message& message) { messages_ << message.text + u' ' + message.detail; });
  }

  QTemporaryDir dir_;
  QuestionList questions_;
  QDateTime time_ = QDateTime::currentDateTime();
  QStringList messages_;
};

TEST_F(PrintWindowPrintingTest, DirectPrintDeliversTheWorksheetWithItsCopiesAndName) {
  ASSERT_TRUE(test::Succeeded(printers_->SetDefaultPrinter(kQueueA)));
  auto window = Open();
  window->controls().copies->setText(QStringLiteral("2"));
  window->controls().print->click();
  // Said once the service has the job: the sheet's one page, twice.
  ASSERT_EQ(messages_, QStringList{QStringLiteral("已发送到 %1：1 页 × 2 份 ").arg(kQueueA)});

  const QString title = PrintName(time_);
  EXPECT_EQ(RecordedCopies(kQueueA, title), 2);
  const QString text = PrintedText(title);
  ASSERT_FALSE(text.isEmpty()) << "the PDF printer wrote no file named " << title.toStdString();
  // The printing service's conversion breaks the header line into pieces in another order: look
  // for each label and each value on its own.
  const QString header = WorksheetHeaderLine(100, time_).replace(u'：', QStringLiteral("： "));
  for (const QString& piece : header.split(u' ', Qt::SkipEmptyParts)) {
    EXPECT_TRUE(text.contains(piece)) << piece.toStdString();
  }
  for (const QuestionRecord& q : questions_) {
    EXPECT_TRUE(text.contains(q.prompt)) << q.prompt.toStdString();
  }
}

// A class set with names, two copies of each and answer pages goes out as one job of all its
// pages, in the order the set gives them.
TEST_F(PrintWindowPrintingTest, AClassSetIsOneJobHoldingEverySheetItsCopiesAndTheKeys) {
  ASSERT_TRUE(test::Succeeded(printers_->SetDefaultPrinter(kQueueA)));
  const SheetSource source = ArithmeticSheetSource(ArithmeticSettings{}, {}, 25);
  const SettingsLocation settings{dir_.path(), dir_.filePath(QStringLiteral("config.abc")), false};
  PrintSetupWindow window(
      source.Make(0x2468ACE).value(), settings, *printers_, nullptr, [this] { return time_; },
      Recorder());
  window.SetSheetSource(source);
  const QString names = dir_.filePath(QStringLiteral("names.txt"));
  QFile file(names);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(QStringLiteral("张伟\nEmma\n李娜\n").toUtf8());
  file.close();
  ASSERT_TRUE(window.classSetPanel().LoadNames(names));
  window.controls().classSet.answerKey->setChecked(true);
  window.controls().copies->setText(QStringLiteral("2"));
  const auto set = window.RequestedSheets();
  ASSERT_EQ(set.value().size(), 3u);

  window.controls().print->click();
  ASSERT_EQ(messages_, QStringList{QStringLiteral("已发送到 %1：9 页 × 1 份 ").arg(kQueueA)});
  const QString title = PrintName(time_);
  EXPECT_EQ(RecordedCopies(kQueueA, title), 1);  // the copies are pages of the one job
  const PrintedPdf printed = ReadPrintedPdf(title);
  ASSERT_FALSE(printed.text.isEmpty()) << "the PDF printer wrote no file named " << title.toStdString();
  EXPECT_EQ(printed.pages, 3 * 2 + 3);  // each key mirrors its sheet's columns on a page
  // The service's conversion breaks Latin text into single letters: read the Chinese labels and
  // names. Each sheet twice with its footer and its name, each once more among the keys, and the
  // keys after the last sheet.
  const QString& text = printed.text;
  EXPECT_EQ(text.count(QStringLiteral("编号：")), 3 * 2 + 3);
  EXPECT_EQ(text.count(QStringLiteral("姓名：张伟")), 2 + 1);
  EXPECT_EQ(text.count(QStringLiteral("姓名：李娜")), 2 + 1);
  EXPECT_GT(text.indexOf(QStringLiteral("答案页")), text.lastIndexOf(QStringLiteral("年级：")));
}

TEST_F(PrintWindowPrintingTest, TheDefaultPrinterButtonChangesWhatLpstatReports) {
  ASSERT_TRUE(test::Succeeded(printers_->SetDefaultPrinter(kQueueA)));
  auto window = Open();
  auto* box = window->controls().printer;
  EXPECT_EQ(box->currentText(), kQueueA);
  box->setCurrentIndex(box->findText(kQueueB));
  window->controls().makeDefaultPrinter->click();
  ASSERT_EQ(messages_.size(), 1);
  EXPECT_TRUE(messages_[0].startsWith(QStringLiteral("默认打印机设置成功！")));
  EXPECT_TRUE(RunCommand(QStringLiteral("lpstat"), {"-d"}).output.contains(kQueueB));
}

TEST_F(PrintWindowPrintingTest, AStoppedOrRefusingQueueGivesTheFailureMessage) {
  ASSERT_TRUE(test::Succeeded(printers_->SetDefaultPrinter(kQueueA)));
  auto window = Open();
  auto* print = window->controls().print;
  ASSERT_EQ(RunCommand(QStringLiteral("cupsdisable"), {kQueueA}).exitCode, 0);
  print->click();
  RunCommand(QStringLiteral("cupsenable"), {kQueueA});
  ASSERT_EQ(RunCommand(QStringLiteral("cupsreject"), {kQueueA}).exitCode, 0);
  print->click();
  ASSERT_EQ(messages_.size(), 2);
  EXPECT_TRUE(messages_[0].contains(QStringLiteral("打印失败")) &&
              messages_[0].contains(QStringLiteral("停止")));
  EXPECT_TRUE(messages_[1].contains(QStringLiteral("打印失败")) &&
              messages_[1].contains(QStringLiteral("不接受")));
}

}  // namespace
}  // namespace sumwick::test

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QApplication::setFont(sumwick::ui::DefaultGuiFont());
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
