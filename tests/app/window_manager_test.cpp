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
    QuestionList questions;
    for (int k = 1; k <= 30; ++k)
      questions.Append({QString::number(k), QStringLiteral("%1+1=").arg(k), QString::number(k + 1), {}});
    FakePrinters printers;
    PrintSetupWindow print(Worksheet{questions, 15, WorksheetKind::Arithmetic}, sandbox.location(),
                           printers);
    print.show();
    EXPECT_EQ(SettledFrame(print), centred(QSize(900, 800))) << "print setup window";
  }
}

// Starts Xvfb on a free display and openbox on it; on failure leaves the reason.
class DisplayWithWindowManager {
 public:
  bool Start() {
    if (QStandardPaths::findExecutable("Xvfb").isEmpty()) return Fail("Xvfb is not installed");
    if (QStandardPaths::findExecutable("openbox").isEmpty()) return Fail("openbox is not installed");
    xvfb_.setProgram("Xvfb");
    xvfb_.setArguments({"-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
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
