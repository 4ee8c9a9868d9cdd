// Papers of several sections: a class set of a three-section paper with its answer pages, from
// the recipe to one PDF. Fonts need a GUI application, so this binary has its own main().
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QGuiApplication>

#include "class_set_document.h"
#include "cold_start.h"
#include "grid_geometry.h"
#include "paper_recipe.h"

namespace sumwick {
namespace {

const QDateTime kTime(QDate(2019, 11, 9), QTime(14, 5, 9));

// 口算 20, 竖式 6, 脱式 4 for `pupils` named pupils, answer pages after the sheets, on the table
// layout (0) or practice sheets (1).
void BM_PaperClassSetToPdf(benchmark::State& state) {
  const int pupils = 40;
  const PaperRecipe recipe{QStringLiteral("三年级计算练习"),
                           3,
                           {{"--preset", "g3-2d", "--count", "20"},
                            {"--preset", "g3-3d-vertical", "--count", "6"},
                            {"--preset", "g2-mixed", "--count", "4"}}};
  const Outcome<SheetSource> source = RecipeSource(recipe);
  if (!source) {
    state.SkipWithError("the recipe makes no sheets");
    return;
  }
  WorksheetStyle style;
  if (state.range(0) == 1) {
    style.layout = SheetLayout::Practice;
    style.landscape = false;
  }
  QStringList names;
  for (int i = 1; i <= pupils; ++i) names << QStringLiteral("学生%1").arg(i);
  for (auto _ : state) {
    state.PauseTiming();
    ColdStart();
    state.ResumeTiming();
    const Outcome<std::vector<ClassSheet>> set = MakeClassSet(source.value(), 0, names, 20191109);
    if (!set.ok()) {
      state.SkipWithError("the class set was not made");
      break;
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const Outcome<void> written =
        ExportClassSetPdf(set.value(), style, ClassSetOptions{1, true}, kTime, buffer);
    if (!written) {
      state.SkipWithError(written.error().toStdString().c_str());
      break;
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
  }
}
BENCHMARK(BM_PaperClassSetToPdf)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sumwick

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
