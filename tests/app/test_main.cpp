// The tests of app/ need a QApplication; this main makes one around the GoogleTest run (it takes
// the place of gtest_main's).
#include <QApplication>
#include <QTemporaryFile>

#include <gtest/gtest.h>

#include "ui/controls.h"

int main(int argc, char* argv[]) {
  ::testing::InitGoogleTest(&argc, argv);
  // Test discovery runs the program without the tests' environment: offscreen unless told otherwise.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Offscreen, a desktop's screen of 1280 x 1024 (the platform's own is 800 x 600, smaller than
  // the windows, which would then open scrolled as on a small screen).
  QTemporaryFile screens;
  if (qgetenv("QT_QPA_PLATFORM") == "offscreen" && screens.open()) {
    screens.write(R"({"screens": [{"name": "desktop", "x": 0, "y": 0, "width": 1280,
                     "height": 1024, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    screens.flush();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screens.fileName().toLocal8Bit());
  }
  QApplication app(argc, argv);
  QApplication::setFont(sumwick::ui::DefaultGuiFont());
  return RUN_ALL_TESTS();
}
