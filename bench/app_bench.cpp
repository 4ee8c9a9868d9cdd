// Benchmarks of the main window's start-up work: building the window from its layout table with
// the opening steps, and the settings store's restore and save. (The whole start-up, process start
// to first paint under Xvfb, is measured by app/tools/measure_startup.sh.)

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "main_window.h"
#include "platform/ini_file.h"
#include "printer_system.h"
#include "settings/settings_store.h"
#include "storage/history.h"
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

// A history of `rows` entries of grade one's and other types, spread over a few years, in the
// database beside the settings in `dir`.
void FillHistory(const QTemporaryDir& dir, int rows) {
  sumwick::EnsureDataFolder(LocationIn(dir));
  const sumwick::OpenedDatabase opened = sumwick::OpenDatabase(
      sumwick::DatabaseFileBeside(LocationIn(dir).configFile), QDateTime::currentDateTime());
  (void)opened.database->Write([&]() -> sumwick::Outcome<void> {
    QSqlQuery fill(opened.database->connection());
    fill.exec(QStringLiteral(
                  "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1)"
                  " INSERT INTO history (id, made_at, title, type, recipe, action)"
                  " SELECT i, 1600000000 + i * 997, 'title',"
                  " CASE i % 5 WHEN 0 THEN 'add10' WHEN 1 THEN 'mix10' WHEN 2 THEN 'g2-mixed'"
                  " WHEN 3 THEN 'g3-3d-vertical' ELSE '' END,"
                  " 'type=mix10;count=100;perColumn=25', '打印' FROM n")
                  .arg(rows));
    fill.exec(
        QStringLiteral("INSERT INTO history_sheets (history_id, position, code, seed, name)"
                       " SELECT id, 0, printf('C%07d', id), id, '' FROM history"));
    return {};
  });
}

// The opening with the history's database: opened, and grade one's column "最近出题时间" filled.
void BM_OpenMainWindowWithHistory(benchmark::State& state) {
  QTemporaryDir dir;
  FillHistory(dir, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    sumwick::MainWindow window(LocationIn(dir));
    benchmark::DoNotOptimize(window.database());
  }
}
BENCHMARK(BM_OpenMainWindowWithHistory)->Arg(0)->Arg(100'000)->Unit(benchmark::kMillisecond);

void BM_ShowLastUses(benchmark::State& state) {
  QTemporaryDir dir;
  FillHistory(dir, static_cast<int>(state.range(0)));
  sumwick::MainWindow window(LocationIn(dir));
  for (auto _ : state) window.ShowLastUses();
}
BENCHMARK(BM_ShowLastUses)->Arg(0)->Arg(100'000)->Unit(benchmark::kMicrosecond);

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
  // Without a default printer no paper is asked for: the time says nothing of that request.
  if (printers->DefaultPrinter().isEmpty())
    state.SetLabel("no default printer: only the question whether there is one is measured");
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
