// The settings store's restore on arbitrary settings files, into the main window's and the print
// setup window's controls (built from their layout tables, so every real control name is there)
// on the offscreen platform. Restoring never fails; the print options that are checked at
// restore hold numbers in their ranges afterwards; what is then saved restores again.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QWidget>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "integer_reading.h"
#include "main_window_layout.h"
#include "print_setup_window_layout.h"
#include "settings/ranged_restore.h"
#include "settings/settings_store.h"
#include "ui/window_builder.h"

namespace {

using namespace sumwick;

void Require(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "settings_restore_fuzzer: %s\n", what);
  std::abort();
}

bool InRange(const QString& text, const OptionRange& range) {
  const IntegerReading reading = ReadInteger(text);
  return !reading.tooLarge && range.Contains(reading.value);
}

// The ranged print options as the window reads them: a combo box's items and selection, an
// edit box's text.
void RequireRangedOptionsInRange(const PrintSetupControls& controls) {
  for (const RangedControl& ranged : PrintOptionRanges(controls)) {
    if (const auto* combo = qobject_cast<const QComboBox*>(ranged.control)) {
      if (combo->currentIndex() < 0) continue;  // the window reads 0 and the range excludes it
      for (int i = 0; i < combo->count(); ++i) {
        Require(InRange(combo->itemText(i), ranged.range), "a restored item is in its range");
      }
    } else if (const auto* edit = qobject_cast<const QLineEdit*>(ranged.control)) {
      Require(InRange(edit->text(), ranged.range), "a restored margin is in its range");
    }
  }
}

// Building the windows costs far more than a restore, so they are built once; every input starts
// from their initial states, restored from a file saved when they were new.
struct Windows {
  QWidget main;
  QWidget print;
  QWidget again;
  MainWindowControls mainControls;
  PrintSetupControls printControls;
  MainWindowControls againControls;
  QString folder;
  QString initialStates;
};
Windows* g_windows = nullptr;

QString FileIn(const QString& name) { return QDir(g_windows->folder).filePath(name); }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication app(*argc, *argv);
  // In memory where there is such a folder: every save syncs its file to the disk.
  static QTemporaryDir folder(QDir(QStringLiteral("/dev/shm")).exists()
                                  ? QStringLiteral("/dev/shm/sumwick-fuzz-XXXXXX")
                                  : QDir::tempPath() + QStringLiteral("/sumwick-fuzz-XXXXXX"));
  static Windows windows;
  g_windows = &windows;
  windows.folder = folder.path();
  ui::BuildWindow(&windows.main, MainWindowLayout(windows.mainControls));
  ui::BuildWindow(&windows.print, PrintSetupWindowLayout(windows.printControls));
  ui::BuildWindow(&windows.again, MainWindowLayout(windows.againControls));
  windows.initialStates = FileIn(QStringLiteral("initial.abc"));
  Require(
      SaveWindowStates(&windows.main, SettingsOrder(windows.mainControls), windows.initialStates)
              .ok() &&
          SaveWindowStates(&windows.print, SettingsOrder(windows.printControls),
                           windows.initialStates)
              .ok(),
      "the initial states are saved");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Windows& w = *g_windows;
  const ControlOrder mainOrder = SettingsOrder(w.mainControls);
  const ControlOrder printOrder = SettingsOrder(w.printControls);
  const ControlOrder againOrder = SettingsOrder(w.againControls);
  RestoreWindowStates(&w.main, mainOrder, w.initialStates);
  RestoreWindowStates(&w.print, printOrder, w.initialStates);
  RestoreWindowStates(&w.again, againOrder, w.initialStates);
  const QString file = FileIn(QStringLiteral("config.abc"));
  const QString saved = FileIn(QStringLiteral("saved.abc"));
  {
    QFile out(file);
    Require(out.open(QIODevice::WriteOnly | QIODevice::Truncate), "the input file is written");
    out.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
  }
  QFile::remove(saved);

  RestoreWindowStates(&w.main, mainOrder, file);
  const RangedRestoreGuard guard(PrintOptionRanges(w.printControls));
  RestoreWindowStates(&w.print, printOrder, file);
  guard.PutBackOutOfRange();
  RequireRangedOptionsInRange(w.printControls);

  Require(SaveWindowStates(&w.main, mainOrder, saved).ok(), "the main window's states are saved");
  Require(SaveWindowStates(&w.print, printOrder, saved, w.printControls.printer->objectName()).ok(),
          "the print setup window's states are saved");
  Require(RestoreWindowStates(&w.again, againOrder, saved).isEmpty(), "a saved file reads back");
  return 0;
}
