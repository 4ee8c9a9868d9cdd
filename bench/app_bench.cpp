// Benchmarks of the main window's start-up work: building the window from its layout table with
// the opening steps, and the settings store's restore and save. (The whole start-up, process start
// to first paint under Xvfb, is measured by app/tools/measure_startup.sh.)

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

#include "main_window.h"
#include "platform/ini_file.h"
#include "printer_system.h"
#include "settings/settings_store.h"
#include "ui/controls.h"
#include "worksheet_actions.h"

namespace {

sumwick::SettingsLocation LocationIn(const QTemporaryDir& dir) {
  return sumwick::ResolveSettingsLocation(dir.path(), dir.filePath("user"));
}

// Creating the main window: every control from the table, the data folder, the restore from a
// saved file, the three grade-one rows with their pictures.
void BM_OpenMainWindow(benchmark::State& state) {
  QTemporaryDir dir;
  {
    sumwick::MainWindow first(LocationIn(dir));
    first.close();  // leaves a saved configuration file
  }
  for (auto _ : state) {
    sumwick::MainWindow window(LocationIn(dir));
    benchmark::DoNotOptimize(window.controls().gradeOne);
  }
}
BENCHMARK(BM_OpenMainWindow)->Unit(benchmark::kMillisecond);

void BM_RestoreWindowStates(benchmark::State& state) {
  QTemporaryDir dir;
  sumwick::MainWindow window(LocationIn(dir));
  const sumwick::ControlOrder order = sumwick::SettingsOrder(window.controls());
  (void)sumwick::SaveWindowStates(&window, order, LocationIn(dir).configFile);
  for (auto _ : state) sumwick::RestoreWindowStates(&window, order, LocationIn(dir).configFile);
}
BENCHMARK(BM_RestoreWindowStates)->Unit(benchmark::kMicrosecond);

// The restore from the largest file that is still read, in the shapes that cost most: empty
// lines before the sections, and one section of unknown keys that every lookup walks through.
void BM_RestoreLargestReadableFile(benchmark::State& state) {
  QTemporaryDir dir;
  sumwick::MainWindow window(LocationIn(dir));
  const QString file = LocationIn(dir).configFile;
  QByteArray bytes;
  if (state.range(0) == 0) {
    bytes.fill('\n', sumwick::IniFile::kMaxFileBytes - 200);
  } else {
    bytes = "[\xd1\xa1\xd4\xf1\xbf\xf2]\r\n";  // [选择框]
    while (bytes.size() < sumwick::IniFile::kMaxFileBytes - 200) bytes += "k=v\r\n";
  }
  QFile out(file);
  if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size()) {
    state.SkipWithError("cannot write the file");
    return;
  }
  out.close();
  const sumwick::ControlOrder order = sumwick::SettingsOrder(window.controls());
  for (auto _ : state) sumwick::RestoreWindowStates(&window, order, file);
}
BENCHMARK(BM_RestoreLargestReadableFile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The closing steps: three atomic writes of the file (each with its sync to disk).
void BM_SaveWindowStates(benchmark::State& state) {
  QTemporaryDir dir;
  sumwick::MainWindow window(LocationIn(dir));
  const sumwick::ControlOrder order = sumwick::SettingsOrder(window.controls());
  for (auto _ : state) (void)sumwick::SaveWindowStates(&window, order, LocationIn(dir).configFile);
}
BENCHMARK(BM_SaveWindowStates)->Unit(benchmark::kMicrosecond);

// From pressing "出题" with the initial values (100 questions) to the print setup window painted
// with the worksheet, on the machine's real printing service.
void BM_GenerateToWorksheetShown(benchmark::State& state) {
  QTemporaryDir dir;
  const auto printers = sumwick::CreateSystemPrinters();
  sumwick::AppContext app{LocationIn(dir), *printers, {}, {}, {}};
  app.runModal = [](sumwick::PrintSetupWindow& window) {
    window.show();
    benchmark::DoNotOptimize(window.grab());  // paints the whole window, the worksheet included
    window.close();
    return 0;
  };
  sumwick::MainWindow window(LocationIn(dir));
  sumwick::ConnectMainWindowActions(window, app);
  for (auto _ : state) window.controls().generate->click();
}
BENCHMARK(BM_GenerateToWorksheetShown)->Unit(benchmark::kMillisecond);

// The default printer's paper, asked of the real printing service (one IPP request to the CUPS
// scheduler; A4 at once when there is no default printer).
void BM_DefaultPaper(benchmark::State& state) {
  const auto printers = sumwick::CreateSystemPrinters();
  for (auto _ : state) benchmark::DoNotOptimize(printers->DefaultPaper());
}
BENCHMARK(BM_DefaultPaper)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char* argv[]) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QApplication::setFont(sumwick::ui::DefaultGuiFont());
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
