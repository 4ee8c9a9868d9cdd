// The windows as a window manager shows them: on a display of their own (Xvfb) with openbox, each
// window opens with its outer size, frame included, as specified and centred on the screen. The
// test starts the display and the window manager itself and skips, saying why, where either is
// missing. It has a main of its own: the QApplication must connect to that display.
#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QMargins>
#include <QPixmap>

#include <gtest/gtest.h>

#include <memory>

#include "fake_printers.h"
#include "main_window.h"
#include "print_setup_window.h"
#include "question_type_window.h"
#include "test_support.h"
#include "ui/controls.h"

// Readable window frames in failure messages.
inline void PrintTo(const QRect& r, std::ostream* os) {
  *os << r.width() << "x" << r.height() << "+" << r.x() << "+" << r.y();
}

// On a real display Qt's xcb platform connects to the session bus through libdbus, which keeps
// one buffer for the life of the process; the leak checker of a sanitizer build must not count it.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

namespace sumwick::test {
namespace {

QString g_skipReason;  // set when no display with a window manager could be started

// A sheet of thirty one-line questions for the print setup window, 15 a column.
Worksheet ThirtyQuestions() {
  QuestionList questions;
  for (int k = 1; k <= 30; ++k)
    questions.Append({QString::number(k), QStringLiteral("%1+1=").arg(k), QString::number(k + 1), {}});
  return Worksheet{questions, 15, WorksheetKind::Arithmetic};
}

// The frame the window manager put around the window, as it announces it on the window
// (_NET_FRAME_EXTENTS: left, right, top, bottom); null while it has not. Qt's own copy of the
// margins is not used: it can be computed while the window is being reparented and stay wrong.
QMargins AnnouncedFrame(const QWidget& window) {
  QProcess xprop;
  xprop.start("xprop", {"-id", QString::number(window.winId()), "_NET_FRAME_EXTENTS"});
  if (!xprop.waitForFinished(5000)) return {};
  const QByteArray out = xprop.readAllStandardOutput();
  const qsizetype equals = out.indexOf('=');
  if (equals < 0) return {};
  const QList<QByteArray> sides = out.mid(equals + 1).split(',');
  if (sides.size() != 4) return {};
  return QMargins(sides[0].trimmed().toInt(), sides[2].trimmed().toInt(), sides[1].trimmed().toInt(),
                  sides[3].trimmed().toInt());
}

// The windows' frames must be known before they are measured: wait until the window manager has
// mapped the window and announced its frame, and the window has settled.
QRect SettledFrame(QWidget& window) {
  if (!QTest::qWaitForWindowExposed(&window, 5000)) return {};
  // Generous on a loaded machine: the window manager may take seconds to frame the window.
  // Settled means framed and unmoved for a quarter of a second: openbox may place the window
  // again after framing it.
  QRect frame;
  QElapsedTimer waited, unmoved;
  waited.start();
  unmoved.start();
  while (waited.elapsed() < 20000) {
    QTest::qWait(20);
    const QMargins announced = AnnouncedFrame(window);
    const QRect now = window.geometry().marginsAdded(announced);
    if (now != frame || announced.isNull()) {
      frame = now;
      unmoved.restart();
    } else if (unmoved.elapsed() >= 250) {
      break;
    }
  }
  return frame;
}

TEST(UnderAWindowManager, EachWindowOpensAtItsOuterSizeAndCentred) {
  if (!g_skipReason.isEmpty()) GTEST_SKIP() << g_skipReason.toStdString();
  Sandbox sandbox;
  EnsureDataFolder(sandbox.location());
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  const auto centred = [&](QSize outer) {
    return QRect(screen.left() + (screen.width() - outer.width()) / 2,
                 screen.top() + (screen.height() - outer.height()) / 2, outer.width(), outer.height());
  };
  {
    MainWindow main(sandbox.location());
    main.show();
    EXPECT_EQ(SettledFrame(main), centred(QSize(800, 600))) << "main window";
    EXPECT_FALSE(AnnouncedFrame(main).isNull()) << "no frame: no window manager?";
  }
  {
    QuestionTypeWindow types({QStringLiteral("1"), QStringLiteral("一年级")});
    types.show();
    EXPECT_EQ(SettledFrame(types), centred(QSize(900, 800))) << "question-type window";
  }
  {
    FakePrinters printers;
    PrintSetupWindow print(ThirtyQuestions(), sandbox.location(), printers);
    print.show();
    EXPECT_EQ(SettledFrame(print), centred(QSize(900, 800))) << "print setup window";
  }
}

// The controls that Tab reaches from the window's first, in order, each checked to stand wholly
// inside the window's client area once it has the focus.
QStringList TabThrough(QWidget& window, QStringList& outOfView) {
  QStringList visited;
  window.activateWindow();
  static_cast<void>(QTest::qWaitForWindowActive(&window, 5000));  // Tab below says if not
  QWidget* first = nullptr;
  for (int i = 0; i < 120; ++i) {
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &window,
                    Qt::Key_Tab);
    QTest::qWait(5);
    QWidget* now = QApplication::focusWidget();
    if (!now || now == first) break;
    if (!first) first = now;
    visited << now->objectName();
    const QRect shown(now->mapTo(&window, QPoint(0, 0)), now->size());
    if (!window.rect().contains(shown)) outOfView << now->objectName();
  }
  return visited;
}

// The whole screen, frames included, for looking at: into $SUMWICK_SCREENSHOTS when set.
void Screenshot(const QString& name) {
  const QString folder = qEnvironmentVariable("SUMWICK_SCREENSHOTS");
  if (folder.isEmpty()) return;
  QScreen* screen = QGuiApplication::primaryScreen();
  const QSize size = screen->size();
  screen->grabWindow(0).save(QStringLiteral("%1/%2x%3-%4.png")
                                 .arg(folder)
                                 .arg(size.width())
                                 .arg(size.height())
                                 .arg(name));
}

// On a screen smaller than the windows (a 1366 x 768 laptop, 1024 x 768), every window stays on
// the screen, frame and title bar included, and Tab reaches every control of it, each scrolled
// into view. The test runs on such a screen: $SUMWICK_TEST_SCREEN gives the display's size.
TEST(OnASmallScreen, EveryWindowFitsTheScreenAndTabReachesEveryControlInView) {
  if (!g_skipReason.isEmpty()) GTEST_SKIP() << g_skipReason.toStdString();
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  if (screen.width() >= 900 && screen.height() >= 800)
    GTEST_SKIP() << "the screen holds the windows whole";
  Sandbox sandbox;
  EnsureDataFolder(sandbox.location());
  const auto check = [&](QWidget& window, const char* name, const QStringList& lastControls) {
    SCOPED_TRACE(name);
    window.show();
    const QRect frame = SettledFrame(window);
    EXPECT_TRUE(screen.contains(frame)) << "frame " << frame.width() << "x" << frame.height()
                                        << "+" << frame.x() << "+" << frame.y();
    QStringList outOfView;
    const QStringList visited = TabThrough(window, outOfView);
    Screenshot(QString::fromUtf8(name));
    EXPECT_TRUE(outOfView.isEmpty()) << outOfView.join(u' ').toStdString();
    for (const QString& control : lastControls)
      EXPECT_TRUE(visited.contains(control)) << control.toStdString() << " not reached by Tab";
    window.close();
  };
  {
    MainWindow main(sandbox.location());
    check(main, "main", {QStringLiteral("按钮_出题")});
  }
  {
    QuestionTypeWindow types({QStringLiteral("1"), QStringLiteral("一年级")});
    check(types, "question-type", {QStringLiteral("按钮_出题_1_1")});
  }
  {
    FakePrinters printers;
    PrintSetupWindow print(ThirtyQuestions(), sandbox.location(), printers);
    print.SetSheetSource(SplitSheetSource(10, 20, SplitBlankMode::Any, 10));
    check(print, "print-setup",
          {QStringLiteral("按钮_打印"), QStringLiteral("编辑框_打印数量"),
           QStringLiteral("按钮_名单"), QStringLiteral("选择框_答案页")});
  }
}

// Starts Xvfb on a free display and openbox on it; on failure leaves the reason.
class DisplayWithWindowManager {
 public:
  bool Start() {
    if (QStandardPaths::findExecutable("Xvfb").isEmpty()) return Fail("Xvfb is not installed");
    if (QStandardPaths::findExecutable("openbox").isEmpty()) return Fail("openbox is not installed");
    xvfb_.setProgram("Xvfb");
    // A desktop's screen unless the test is told another size ("1024x768").
    const QString size = qEnvironmentVariable("SUMWICK_TEST_SCREEN", QStringLiteral("1280x1024"));
    xvfb_.setArguments({"-displayfd", "1", "-screen", "0", size + "x24", "-nolisten", "tcp"});
    xvfb_.start();
    if (!xvfb_.waitForReadyRead(10000)) return Fail("Xvfb did not start");
    const QByteArray display = ":" + xvfb_.readAllStandardOutput().trimmed();
    qputenv("DISPLAY", display);
    openbox_.setProgram("openbox");
    openbox_.start();
    if (!openbox_.waitForStarted(5000)) return Fail("openbox did not start");
    // openbox announces itself on the root window when it manages the screen.
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 30000) {
      QProcess probe;
      probe.start("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"});
      probe.waitForFinished(2000);
      if (probe.readAllStandardOutput().contains("window id")) return true;
      QThread::msleep(50);
    }
    return true;  // without xprop, give it the time above and go on
  }
  ~DisplayWithWindowManager() {
    for (QProcess* p : {&openbox_, &xvfb_}) {
      if (p->state() == QProcess::NotRunning) continue;
      p->terminate();
      if (!p->waitForFinished(3000)) p->kill();
    }
  }

 private:
  bool Fail(const char* reason) {
    g_skipReason = QString::fromUtf8(reason);
    return false;
  }
  QProcess xvfb_, openbox_;
};

}  // namespace
}  // namespace sumwick::test

int main(int argc, char* argv[]) {
  ::testing::InitGoogleTest(&argc, argv);
  const bool listing = ::testing::GTEST_FLAG(list_tests);
  std::unique_ptr<sumwick::test::DisplayWithWindowManager> display;
  if (!listing) {
    QCoreApplication probe(argc, argv);  // QProcess needs an application object
    display = std::make_unique<sumwick::test::DisplayWithWindowManager>();
    display->Start();
  }
  if (listing || !sumwick::test::g_skipReason.isEmpty()) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  } else {
    qputenv("QT_QPA_PLATFORM", "xcb");
  }
  int result = 0;
  {
    QApplication app(argc, argv);
    QApplication::setFont(sumwick::ui::DefaultGuiFont());
    result = RUN_ALL_TESTS();
  }
  display.reset();
  return result;
}
