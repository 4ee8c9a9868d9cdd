// The group "全班试卷" of the print setup window: different sheets per copy, a names list and
// answer pages, printed as one job; the names file chosen, refused and cleared; its options saved.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewWidget>
#include <QProgressDialog>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTimer>

#include "answer_qr.h"
#include "class_names.h"
#include "class_set_panel.h"
#include "fake_printers.h"
#include "print_setup_window.h"
#include "sheet_code.h"
#include "pdf_reading.h"
#include "test_support.h"
#include "report_grid_view.h"
#include "worksheet_header.h"

#include <sys/stat.h>

namespace sumwick::test {
namespace {

const QDateTime kTime(QDate(2026, 3, 2), QTime(8, 30, 0));
constexpr std::uint64_t kSeed = 0x1234567;

std::vector<QuestionRecord> Records(const QuestionList& list) { return {list.begin(), list.end()}; }

// The words of a page's text, sorted: two PDF writers may give the same page's text in
// another order.
QStringList Words(const QString& text) {
  QStringList words = text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
  words.sort();
  return words;
}

class ClassSetWindowTest : public testing::Test {
 protected:
  ClassSetWindowTest() : source_(ArithmeticSheetSource(ArithmeticSettings{}, {}, 25)) {}

  std::unique_ptr<PrintSetupWindow> Open(bool withSource = true) {
    EnsureDataFolder(sandbox_.location());
    auto window = std::make_unique<PrintSetupWindow>(
        source_.Make(kSeed).value(), sandbox_.location(), printers_, nullptr, [] { return kTime; },
        MessageSink([this](const Message& message) {
          messages_.append(message.detail.isEmpty() ? message.text
                                                    : message.text + u'\n' + message.detail);
          kinds_.append(message.kind);
          busyAtMessage_ = busyAtMessage_ || QGuiApplication::overrideCursor() != nullptr;
        }));
    if (withSource) window->SetSheetSource(source_);
    window->classSetPanel().SetFileChooser([this](const QString&) { return chosenFile_; });
    return window;
  }

  QString WriteFile(const QString& name, const QByteArray& bytes) {
    const QString path = sandbox_.dir.filePath(name);
    EXPECT_TRUE(WriteBytes(path, bytes));
    return path;
  }

  void Choose(PrintSetupWindow& window, const QString& path) {
    chosenFile_ = path;
    window.controls().classSet.chooseNames->click();
  }

  static void SetCopies(PrintSetupWindow& window, int copies) {
    window.controls().copies->setText(QString::number(copies));
  }
  static QString CountShown(const PrintSetupWindow& window) {
    return window.controls().classSet.namesCount->text();
  }

  Sandbox sandbox_;
  FakePrinters printers_;
  SheetSource source_;
  QString chosenFile_;
  QStringList messages_;
  QList<MessageKind> kinds_;
  bool busyAtMessage_ = false;  // whether a message was shown under the busy cursor
};

bool Busy() {
  const QCursor* cursor = QGuiApplication::overrideCursor();
  return cursor != nullptr && cursor->shape() == Qt::BusyCursor;
}

TEST_F(ClassSetWindowTest, EveryCopyADifferentSheetTheShownOneFirstEachRemadeByItsCode) {
  auto window = Open();
  window->controls().classSet.differentSheets->setChecked(true);
  SetCopies(*window, 4);
  const auto set = window->RequestedSheets();
  ASSERT_TRUE(set.ok()) << set.error().toStdString();
  ASSERT_EQ(set.value().size(), 4u);
  EXPECT_EQ(Records(set.value()[0].worksheet.questions), Records(window->worksheet().questions));
  QSet<QString> codes;
  for (size_t i = 0; i < set.value().size(); ++i) {
    SCOPED_TRACE(i);
    codes << set.value()[i].code;
    for (size_t j = 0; j < i; ++j)
      EXPECT_NE(Records(set.value()[i].worksheet.questions),
                Records(set.value()[j].worksheet.questions));
    EXPECT_EQ(Records(MakeSheetOfCode(source_, set.value()[i].code).value().questions),
              Records(set.value()[i].worksheet.questions));
  }
  EXPECT_EQ(codes.size(), 4);

  window->controls().print->click();
  ASSERT_EQ(printers_.jobs.size(), 1) << messages_.join(u'\n').toStdString();
  EXPECT_EQ(printers_.jobs[0].job.copies, 1);  // four sheets, not four copies of one
  const QString pdf = printers_.jobs[0].pdf;
  ASSERT_EQ(PdfPageCount(pdf), 4);
  EXPECT_EQ(messages_, QStringList{QStringLiteral("已发送到 PDF：4 页 × 1 份")});
  for (int page = 1; page <= 4; ++page) {
    const QString text = PdfPageText(pdf, page);
    EXPECT_TRUE(text.contains(set.value()[static_cast<size_t>(page - 1)].code)) << page;
    EXPECT_TRUE(
        text.contains(set.value()[static_cast<size_t>(page - 1)].worksheet.questions.At(1).prompt));
  }
}

// A names list: a sheet per name with the name in its header, 打印数量 copies of each in a row,
// the answer pages after all of them; one job.
TEST_F(ClassSetWindowTest, NamesGiveASheetPerNameCopiesOfEachAndKeysAfterTheSheets) {
  const QStringList names{QStringLiteral("王小明"), QStringLiteral("Lucy Smith"),
                          QStringLiteral("欧阳娜娜")};
  auto window = Open();
  Choose(*window, WriteFile("names.txt", names.join(u'\n').toUtf8() + "\n\n"));
  EXPECT_EQ(CountShown(*window), "已读 3 个名字");
  window->controls().classSet.differentSheets->setChecked(false);  // a list makes the sheets different by itself
  window->controls().classSet.answerKey->setChecked(true);
  SetCopies(*window, 2);
  window->controls().print->click();
  ASSERT_EQ(printers_.jobs.size(), 1) << messages_.join(u'\n').toStdString();
  EXPECT_EQ(printers_.jobs[0].job.copies, 1);

  const auto set = window->RequestedSheets();
  ASSERT_EQ(set.value().size(), 3u);
  const QString pdf = printers_.jobs[0].pdf;
  // Three sheets twice, then the keys: each mirrors its sheet's five columns of 20, a page each.
  ASSERT_EQ(PdfPageCount(pdf), 3 * 2 + 3);
  for (int page = 1; page <= 6; ++page) {
    const ClassSheet& sheet = set.value()[static_cast<size_t>((page - 1) / 2)];
    const QString text = PdfPageText(pdf, page);
    EXPECT_TRUE(text.contains(QStringLiteral("姓名：") + sheet.name)) << page;
    EXPECT_TRUE(text.contains(sheet.code)) << page;
  }
  QString keys;
  for (int page = 7; page <= 9; ++page) keys += PdfPageText(pdf, page);
  for (const ClassSheet& sheet : set.value()) {
    EXPECT_TRUE(keys.contains(sheet.code));
    EXPECT_TRUE(keys.contains(sheet.name));
  }
}

// 登分表, ticked from the keyboard, prints the score sheet last in the same job: a row for each
// pupil with the name and the code of the sheet; alone, it makes a set of one sheet with a code.
TEST_F(ClassSetWindowTest, TheScoreSheetFollowsTheSheetsWithARowForEachPupil) {
  const QStringList names{QStringLiteral("王小明"), QStringLiteral("李雷"), QStringLiteral("韩梅梅")};
  auto window = Open();
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  QCheckBox* box = window->controls().classSet.scoreSheet;
  box->setFocus();
  QTest::keyClick(box, Qt::Key_Space);
  ASSERT_TRUE(box->isChecked());
  ASSERT_TRUE(window->RequestedSheets().ok());
  EXPECT_EQ(window->RequestedSheets().value().size(), 1u);

  Choose(*window, WriteFile("names.txt", names.join(u'\n').toUtf8()));
  window->controls().print->click();
  ASSERT_EQ(printers_.jobs.size(), 1) << messages_.join(u'\n').toStdString();
  const auto set = window->RequestedSheets();
  ASSERT_EQ(set.value().size(), 3u);
  const QString pdf = printers_.jobs[0].pdf;
  ASSERT_EQ(PdfPageCount(pdf), 3 + 1);
  const QString last = PdfPageText(pdf, 4);
  EXPECT_TRUE(last.contains(QStringLiteral("登分表"))) << last.toStdString();
  for (const QString head : {"序号", "姓名", "编号", "得分", "用时"}) EXPECT_TRUE(last.contains(head));
  for (size_t i = 0; i < set.value().size(); ++i) {
    const QRegularExpression row(QString::number(i + 1) + QStringLiteral("\\s+") + names[i] +
                                 QStringLiteral("\\s+") + set.value()[i].code);
    EXPECT_TRUE(last.contains(row)) << last.toStdString();
  }
  window->close();
}

// 答案二维码, ticked from the keyboard, puts each sheet's code and answers at its foot: the shown
// sheet at once, and every printed sheet, read back from the printed pages by zbarimg.
TEST_F(ClassSetWindowTest, EachPrintedSheetCarriesItsAnswersAsAQrCode) {
  auto window = Open();
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  window->controls().classSet.differentSheets->setChecked(true);
  SetCopies(*window, 2);
  QCheckBox* box = window->controls().answerQr;
  box->setFocus();
  QTest::keyClick(box, Qt::Key_Space);
  ASSERT_TRUE(box->isChecked());
  const auto set = window->RequestedSheets();
  ASSERT_EQ(set.value().size(), 2u);
  EXPECT_FALSE(window->view()->Grid()->Page().answerQr.IsEmpty());

  window->controls().print->click();
  ASSERT_EQ(printers_.jobs.size(), 1) << messages_.join(u'\n').toStdString();
  const QString pdf = printers_.jobs[0].pdf;
  ASSERT_EQ(PdfPageCount(pdf), 2);
  const QString prefix = sandbox_.dir.filePath(QStringLiteral("page"));
  RunTool("pdftoppm", {"-r", "150", "-png", pdf, prefix});
  for (int page = 1; page <= 2; ++page) {
    const ClassSheet& sheet = set.value()[static_cast<size_t>(page - 1)];
    const QString scanned =
        RunTool("zbarimg", {"-q", "--raw", prefix + QStringLiteral("-%1.png").arg(page)});
    EXPECT_EQ(scanned.trimmed(), SheetAnswersText(sheet.code, sheet.worksheet)) << page;
  }
  window->close();
  const QString saved = QStringDecoder("GBK").decode(ReadBytes(sandbox_.configFile()));
  EXPECT_TRUE(saved.contains(QStringLiteral("\r\n选择框_答案二维码=真\r\n")));
}

// 打印数量 typed past its spinner once made a set of that many different sheets (99999: a preview
// of some 300,000 pages that froze the window): nothing is made of it, whatever the group asks.
TEST_F(ClassSetWindowTest, CopiesOutOfRangeMakeNoSheets) {
  int made = 0;
  const SheetSource counting{source_.fingerprint, [this, &made](std::uint64_t seed,
                                                                 const GenerationProgress&) {
                               ++made;
                               return source_.Make(seed);
                             }};
  auto window = Open();
  window->SetSheetSource(counting);
  Choose(*window, WriteFile("names.txt", "张三\n李四\n"));
  // A names list first, then every copy a different sheet.
  for (bool names : {true, false}) {
    SCOPED_TRACE(names);
    if (!names) window->controls().classSet.clearNames->click();
    window->controls().classSet.differentSheets->setChecked(!names);
    window->controls().copies->selectAll();
    QTest::keyClicks(window->controls().copies, "99999");
    messages_.clear();
    EXPECT_FALSE(window->RequestedSheets().ok());
    window->Preview();
    window->controls().print->click();
    EXPECT_EQ(made, 0);
    EXPECT_TRUE(printers_.jobs.isEmpty());
    ASSERT_EQ(messages_.size(), 2);
    EXPECT_TRUE(messages_[0].contains(QStringLiteral("“打印数量”"))) << messages_[0].toStdString();
  }
}

TEST_F(ClassSetWindowTest, ThePreviewShowsTheWholeSetSheetsThenKeys) {
  auto window = Open();
  window->controls().classSet.differentSheets->setChecked(true);
  window->controls().classSet.answerKey->setChecked(true);
  SetCopies(*window, 3);
  int pages = -1;
  // The set is made, with its progress, before the preview dialog opens: wait for it.
  QTimer watcher;
  QObject::connect(&watcher, &QTimer::timeout, [&] {
    QWidget* dialog = QApplication::activeModalWidget();
    if (!dialog || !dialog->inherits("QPrintPreviewDialog")) return;
    if (auto* preview = dialog->findChild<QPrintPreviewWidget*>()) pages = preview->pageCount();
    dialog->close();
  });
  watcher.start(10);
  window->Preview();
  watcher.stop();
  EXPECT_EQ(pages, 3 + 3);  // three different sheets, then a page of keys for each
  EXPECT_TRUE(messages_.isEmpty());
}

// With a class set asked for, the sheet on screen is the set's first sheet exactly as it prints:
// its pupil's name, its code at the foot, its answers hidden under 答案页. Without one, the
// shown sheet is as before.
TEST_F(ClassSetWindowTest, TheViewShowsTheSetsFirstSheetAsItPrints) {
  const QString names = WriteFile("names.txt", QStringLiteral("王小明\n李雷\n").toUtf8());
  const struct {
    const char* what;
    bool different;
    int copies;
    bool withNames;
    bool answerKey;
  } cases[] = {
      {"每份不同", true, 3, false, false},
      {"a names list", false, 1, true, false},
      {"a names list with 答案页", true, 2, true, true},
      {"答案页 alone", false, 1, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    printers_.jobs.clear();
    auto window = Open();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    const ClassSetControls& group = window->controls().classSet;
    const auto tick = [](QCheckBox* box, bool on) {
      if (box->isChecked() != on) QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
    };
    tick(group.differentSheets, c.different);
    tick(group.answerKey, c.answerKey);
    if (c.withNames) Choose(*window, names);
    window->controls().copies->selectAll();
    window->controls().copies->setFocus();
    QTest::keyClicks(window->controls().copies, QString::number(c.copies));
    ASSERT_FALSE(window->controls().hideAnswers->isChecked());

    const auto set = window->RequestedSheets();
    ASSERT_TRUE(set.ok());
    ASSERT_FALSE(set.value().empty());
    const ClassSheet& first = set.value().front();
    const ReportGrid& shown = *window->view()->Grid();
    EXPECT_EQ(shown.Page().footer, QStringLiteral("编号：") + first.code);
    EXPECT_EQ(shown.CellText(1, 1), WorksheetHeaderLine(first.worksheet.questions.Size(), kTime, first.name));
    const int answerColumn = window->worksheetGeometry().answerColumns.front();
    EXPECT_EQ(shown.IsColumnHidden(answerColumn), c.answerKey);

    // Page 1 of the printed document reads as the sheet on screen.
    window->controls().print->click();
    ASSERT_EQ(printers_.jobs.size(), 1) << messages_.join(u'\n').toStdString();
    const QString onScreen = sandbox_.dir.filePath("shown.pdf");
    ASSERT_TRUE(WriteGridPdf(shown, onScreen).ok());
    EXPECT_EQ(Words(PdfPageText(printers_.jobs[0].pdf, 1)), Words(PdfPageText(onScreen, 1)));

    // A style picked afterwards reaches the shown sheet as it reaches the printed ones.
    QTest::mouseClick(window->controls().hideAnswers, Qt::LeftButton, {},
                      QPoint(5, window->controls().hideAnswers->height() / 2));
    EXPECT_TRUE(window->view()->Grid()->IsColumnHidden(answerColumn));
    QTest::mouseClick(window->controls().hideAnswers, Qt::LeftButton, {},
                      QPoint(5, window->controls().hideAnswers->height() / 2));
    EXPECT_EQ(window->view()->Grid()->IsColumnHidden(answerColumn), c.answerKey);
    EXPECT_EQ(window->view()->Grid()->Page().footer, QStringLiteral("编号：") + first.code);

    // Asking for no set again shows the sheet as it always was.
    tick(group.differentSheets, false);
    tick(group.answerKey, false);
    group.clearNames->click();
    EXPECT_TRUE(window->view()->Grid()->Page().footer.isEmpty());
    EXPECT_EQ(window->view()->Grid()->CellText(1, 1),
              WorksheetHeaderLine(first.worksheet.questions.Size(), kTime));
    EXPECT_FALSE(window->view()->Grid()->IsColumnHidden(answerColumn));
    window->close();
  }
}

// A long class set shows its progress with 取消 after about a second; 取消 stops it: no preview,
// no message, and the window goes on as before.
TEST_F(ClassSetWindowTest, ALongSetShowsItsProgressAndCancelStopsIt) {
  QStringList names;
  for (int k = 1; k <= kMaxClassSetSheets; ++k) names << QStringLiteral("学生%1").arg(k);
  auto window = Open();
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  Choose(*window, WriteFile("class.txt", names.join(u'\n').toUtf8()));
  SetCopies(*window, 10);
  window->controls().classSet.answerKey->setChecked(true);

  QString labelSeen;
  bool previewShown = false;
  bool progressShown = false;
  bool busyWhileWorking = false;
  QTimer watcher;
  QObject::connect(&watcher, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* progress = qobject_cast<QProgressDialog*>(modal); progress && progress->isVisible()) {
      progressShown = true;
      busyWhileWorking = Busy();
      labelSeen = progress->labelText();
      for (QPushButton* button : progress->findChildren<QPushButton*>()) {
        if (button->text() == QStringLiteral("取消"))
          QTest::mouseClick(button, Qt::LeftButton);
      }
    } else if (modal && modal != window.get()) {
      previewShown = previewShown || modal->inherits("QPrintPreviewDialog");
      modal->close();
    }
  });
  watcher.start(20);
  window->Preview();
  watcher.stop();
  EXPECT_FALSE(previewShown);
  // When it shows is Qt's: once the work is foreseen to take more than a second.
  EXPECT_TRUE(progressShown);
  EXPECT_FALSE(labelSeen.isEmpty());
  EXPECT_TRUE(messages_.isEmpty()) << messages_.join(u'\n').toStdString();
  EXPECT_EQ(QApplication::activeModalWidget(), window->isModal() ? window.get() : nullptr);
  EXPECT_TRUE(window->findChildren<QProgressDialog*>().isEmpty());
  EXPECT_TRUE(busyWhileWorking);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);  // put back on the way out
}

// Preview, print and save of a set show the busy cursor while they work, and put it back before
// the preview or a message shows.
TEST_F(ClassSetWindowTest, TheBusyCursorNeverStaysOverAResult) {
  auto window = Open();
  window->controls().classSet.differentSheets->setChecked(true);
  SetCopies(*window, 3);
  window->controls().classSet.answerKey->setChecked(true);
  const QString pdf = sandbox_.dir.filePath(QStringLiteral("set.pdf"));
  window->SetSaveChooser([&pdf](const QString&) { return pdf; });
  bool previewShown = false, busyOverPreview = false;
  QTimer watcher;
  QObject::connect(&watcher, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal->inherits("QPrintPreviewDialog")) {
      previewShown = true;
      busyOverPreview = QGuiApplication::overrideCursor() != nullptr;
      modal->close();
    }
  });
  watcher.start(20);
  window->Preview();
  watcher.stop();
  EXPECT_TRUE(previewShown);
  EXPECT_FALSE(busyOverPreview);
  window->PrintNow();
  window->SaveToFile();
  EXPECT_EQ(messages_.size(), 2) << messages_.join(u'\n').toStdString();  // sent, saved
  EXPECT_FALSE(busyAtMessage_);
  EXPECT_GT(PdfPageCount(pdf), 3);  // the sheets and their answer pages
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// Without anything asked of the group the window prints as it always has; without a source the
// group cannot be used at all.
TEST_F(ClassSetWindowTest, WithoutTheGroupOrASourceTheShownSheetPrintsWithItsCopies) {
  for (bool withSource : {true, false}) {
    SCOPED_TRACE(withSource);
    printers_.jobs.clear();
    auto window = Open(withSource);
    EXPECT_EQ(window->controls().classSet.group->isEnabled(), withSource);
    if (!withSource) window->controls().classSet.differentSheets->setChecked(true);
    SetCopies(*window, 3);
    EXPECT_TRUE(window->RequestedSheets().value().empty());
    window->controls().print->click();
    ASSERT_EQ(printers_.jobs.size(), 1);
    EXPECT_EQ(printers_.jobs[0].job.copies, 3);
    EXPECT_EQ(PdfPageCount(printers_.jobs[0].pdf), 1);
    EXPECT_FALSE(PdfPageText(printers_.jobs[0].pdf, 1).contains(QStringLiteral("编号：")));
  }
}

TEST_F(ClassSetWindowTest, ABadNamesFileIsRefusedWithTheReadersMessageAndChangesNothing) {
  const QByteArray tooWide = QStringLiteral("张三\n%1\n").arg(QString(20, QChar(0x5218))).toUtf8();
  const struct {
    const char* what;
    QByteArray bytes;
  } cases[] = {
      {"binary", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\xfe\0\x01", 20)},
      {"empty", QByteArray("\n \r\n")},
      {"too large", QByteArray("张三\n").repeated(20000)},
      {"a name too wide for the header", tooWide},
  };
  auto window = Open();
  const QString good = WriteFile("good.txt", "甲\n乙\n");
  Choose(*window, good);
  const QString pathShown = window->controls().classSet.namesFile->text();
  for (const auto& bad : cases) {
    SCOPED_TRACE(bad.what);
    messages_.clear();
    const QString path = WriteFile("bad.txt", bad.bytes);
    const QString expected = ReadNamesFile(path).error();
    ASSERT_FALSE(expected.isEmpty());
    Choose(*window, path);
    ASSERT_EQ(messages_.size(), 1);
    EXPECT_EQ(messages_[0], expected);
    EXPECT_EQ(window->classSetPanel().names(), (QStringList{"甲", "乙"}));
    EXPECT_EQ(window->controls().classSet.namesFile->text(), pathShown);
    EXPECT_EQ(CountShown(*window), "已读 2 个名字");
  }
  chosenFile_.clear();  // the dialog cancelled: nothing changes either
  window->controls().classSet.chooseNames->click();
  EXPECT_EQ(window->classSetPanel().names().size(), 2);

  window->controls().classSet.clearNames->click();
  EXPECT_TRUE(window->classSetPanel().names().isEmpty());
  EXPECT_TRUE(window->controls().classSet.namesFile->text().isEmpty());
  EXPECT_EQ(CountShown(*window), "未选名单");
  EXPECT_FALSE(window->controls().classSet.clearNames->isEnabled());
}

TEST_F(ClassSetWindowTest, TheGroupsOptionsAndTheNamesFileComeBackAtTheNextOpening) {
  const QByteArray gbkNames = QStringEncoder("GBK").encode(QStringLiteral("李雷\r\n韩梅梅\r\n"));
  const QString names = WriteFile("班级名单.txt", gbkNames);
  {
    auto window = Open();
    window->controls().classSet.differentSheets->setChecked(true);
    window->controls().classSet.answerKey->setChecked(true);
    window->controls().classSet.scoreSheet->setChecked(true);
    Choose(*window, names);
    window->show();
    window->close();
  }
  const QString saved = QStringDecoder("GBK").decode(ReadBytes(sandbox_.configFile()));
  EXPECT_TRUE(saved.contains(QStringLiteral("\r\n选择框_每份不同=真\r\n")));
  EXPECT_TRUE(saved.contains(QStringLiteral("\r\n选择框_答案页=真\r\n")));
  EXPECT_TRUE(saved.contains(QStringLiteral("\r\n选择框_登分表=真\r\n")));
  EXPECT_TRUE(saved.contains(QStringLiteral("\r\n编辑框_名单=") + names + QStringLiteral("\r\n")));
  {
    auto window = Open();
    EXPECT_TRUE(window->controls().classSet.differentSheets->isChecked());
    EXPECT_TRUE(window->controls().classSet.answerKey->isChecked());
    EXPECT_TRUE(window->controls().classSet.scoreSheet->isChecked());
    EXPECT_EQ(window->classSetPanel().names(), (QStringList{"李雷", "韩梅梅"}));
    EXPECT_EQ(CountShown(*window), "已读 2 个名字");
  }
  // The file gone since: the window opens without a list, and says nothing.
  ASSERT_TRUE(QFile::remove(names));
  auto window = Open();
  EXPECT_TRUE(window->classSetPanel().names().isEmpty());
  EXPECT_EQ(CountShown(*window), "未选名单");
  EXPECT_TRUE(messages_.isEmpty());
}

// A pipe as the names file: opening it would wait for a writer, at the choice and at every later
// opening of the window once saved. It is refused at once; a saved path that has become a pipe is
// dropped with a message and no longer saved.
TEST_F(ClassSetWindowTest, APipeAsTheNamesFileIsRefusedWithoutWaitingAndASavedOneDropped) {
  const QString names = WriteFile("names.txt", "甲\n乙\n");
  const QString pipe = sandbox_.dir.filePath(QStringLiteral("pipe.txt"));
  ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
  {
    auto window = Open();
    Choose(*window, names);
    Choose(*window, pipe);
    ASSERT_EQ(messages_.size(), 1);
    EXPECT_TRUE(messages_[0].contains(QStringLiteral("不是普通文件"))) << messages_[0].toStdString();
    EXPECT_EQ(window->classSetPanel().names(), (QStringList{"甲", "乙"}));
    window->show();
    window->close();
  }
  // The saved file is replaced by a pipe of the same name.
  ASSERT_TRUE(QFile::remove(names));
  ASSERT_EQ(mkfifo(QFile::encodeName(names).constData(), 0600), 0);
  messages_.clear();
  {
    auto window = Open();
    ASSERT_EQ(messages_.size(), 1);
    EXPECT_TRUE(messages_[0].startsWith(QStringLiteral("上次选择的名单已不能使用，已清除。")));
    EXPECT_TRUE(messages_[0].contains(QStringLiteral("不是普通文件")));
    EXPECT_TRUE(window->classSetPanel().names().isEmpty());
    EXPECT_TRUE(window->controls().classSet.namesFile->text().isEmpty());
    EXPECT_EQ(CountShown(*window), "未选名单");
    window->show();
    window->close();
  }
  const QString saved = QStringDecoder("GBK").decode(ReadBytes(sandbox_.configFile()));
  EXPECT_TRUE(saved.contains(QStringLiteral("\r\n编辑框_名单=\r\n")));
  messages_.clear();
  auto window = Open();  // nothing left to tell
  EXPECT_TRUE(messages_.isEmpty());
}

// A file the window saved before the group existed: it reads as before, the group starts off,
// and saving keeps every byte of it, the new entries at the ends of their sections.
TEST_F(ClassSetWindowTest, AFileFromBeforeTheGroupReadsAndKeepsItsBytes) {
  const QByteArray older =
      ReadBytes(QStringLiteral(SUMWICK_APP_FIXTURES "/config-before-class-set.abc"));
  ASSERT_FALSE(older.isEmpty());
  ASSERT_TRUE(sandbox_.WriteConfig(older));
  {
    auto window = Open();
    EXPECT_TRUE(window->controls().hideSerials->isChecked());
    EXPECT_EQ(window->controls().copies->text(), "3");
    EXPECT_FALSE(window->controls().classSet.differentSheets->isChecked());
    EXPECT_TRUE(window->classSetPanel().names().isEmpty());
    window->show();
    window->close();
  }
  const auto gbk = [](const char* text) -> QByteArray {
    return QStringEncoder("GBK").encode(QString::fromUtf8(text));
  };
  QByteArray expected = older;
  expected.insert(expected.indexOf(gbk("[编辑框]")),
                  gbk("选择框_每份不同=假\r\n选择框_答案页=假\r\n选择框_难度一致=假\r\n"
                      "选择框_登分表=假\r\n选择框_答案二维码=假\r\n"));
  expected.insert(expected.indexOf(gbk("[组合框]")), gbk("编辑框_名单=\r\n"));
  expected += gbk("组合框_版式=表格<|>0<||>练习纸<|>0<||>0<|>表格\r\n");
  EXPECT_EQ(ReadBytes(sandbox_.configFile()), expected);
}

}  // namespace
}  // namespace sumwick::test
