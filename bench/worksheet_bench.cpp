// Worksheet benchmarks: layout, styles and header in process, the whole opening with the fit
// search, and the PDF. Fonts need a GUI application, so this binary has its own main().
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QGuiApplication>

#include "class_set_document.h"
#include "cold_start.h"
#include "grid_geometry.h"
#include "question_catalogue.h"
#include "worksheet_document.h"
#include "worksheet_header.h"
#include "worksheet_layout.h"

namespace sumwick {
namespace {

QuestionList Questions(int count) {
  QuestionList list;
  list.Reserve(count);
  for (int i = 1; i <= count; ++i) {
    const int a = 5 + i % 16, b = 5 + (i * 7) % 16, c = 5 + (i * 3) % 16;
    const QString prompt = QStringLiteral("%1+%2-%3=").arg(a).arg(b).arg(c);
    const QString answer = QString::number(a + b - c);
    list.Append(QuestionRecord{prompt.chopped(1), prompt, answer, prompt + answer});
  }
  return list;
}

const QDateTime kTime(QDate(2019, 11, 9), QTime(14, 5, 9));

// A step that failed makes the run meaningless: the benchmark stops with the step's message.
bool Succeeded(benchmark::State& state, const Outcome<void>& outcome) {
  if (!outcome) state.SkipWithError(outcome.error().toStdString().c_str());
  return outcome.ok();
}

// Times `write` into a fresh buffer, each run from a cold start. Counters: the PDF's size, its
// pages, and the time a page took ("per_page", seconds), for sheets whose forms fill many pages.
template <typename Write>
void TimePdfWrites(benchmark::State& state, Write write) {
  double pages = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ColdStart();
    state.ResumeTiming();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!Succeeded(state, write(buffer))) break;
    state.PauseTiming();
    state.counters["bytes"] = static_cast<double>(bytes.size());
    pages = static_cast<double>(bytes.count("/Type /Page\n"));  // each page's object, not /Pages
    state.ResumeTiming();
  }
  state.counters["pages"] = pages;
  state.counters["per_page"] = benchmark::Counter(
      pages, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// LayOutArithmeticWorksheet (with ApplyWorksheetStyles) and WriteWorksheetHeader on a fresh grid
// of 60 x 101 cells, as the print setup window does when it opens.
void BM_LayoutStylesHeader(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const QuestionList list = Questions(count);
  const WorksheetStyle style;
  for (auto _ : state) {
    state.PauseTiming();
    ColdStart();  // every text is measured and shaped afresh, as in a new process
    state.ResumeTiming();
    ReportGrid grid(A4PaperSizeUnits());
    grid.SetRowCount(kInitialGridRows);
    grid.SetColumnCount(kInitialGridColumns);
    WorksheetGeometry geometry;
    LayOutArithmeticWorksheet(grid, geometry, list, 10, style);
    WriteWorksheetHeader(grid, geometry, count, kTime);
    benchmark::DoNotOptimize(grid.GetColumnCount());
  }
  state.SetComplexityN(count);
}
BENCHMARK(BM_LayoutStylesHeader)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayoutStylesHeader)
    ->RangeMultiplier(2)
    ->Range(1250, 10000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

// The whole opening plus the preview's fit search (up to 19 paginations).
void BM_BuildWorksheetWithFitSearch(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const Worksheet sheet{Questions(count), 10, WorksheetKind::Arithmetic};
  for (auto _ : state) {
    state.PauseTiming();
    ColdStart();
    state.ResumeTiming();
    ReportGrid grid(A4PaperSizeUnits());
    WorksheetGeometry geometry;
    if (!Succeeded(state, BuildWorksheet(grid, geometry, sheet, WorksheetStyle{}, kTime))) break;
    benchmark::DoNotOptimize(grid.Page().scale);
  }
}
BENCHMARK(BM_BuildWorksheetWithFitSearch)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);

// The PDF of an already built worksheet.
void BM_WritePdf(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  ReportGrid grid(A4PaperSizeUnits());
  WorksheetGeometry geometry;
  if (!Succeeded(state, BuildWorksheet(grid, geometry,
                                       Worksheet{Questions(count), 10, WorksheetKind::Arithmetic},
                                       WorksheetStyle{}, kTime)))
    return;
  TimePdfWrites(state, [&](QIODevice& out) { return WriteGridPdf(grid, out); });
}
BENCHMARK(BM_WritePdf)->Arg(100)->Unit(benchmark::kMillisecond);
// A few iterations a run: repeated, so that the spread shows beside the mean.
BENCHMARK(BM_WritePdf)
    ->Arg(10000)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

// The whole road of a 100-question sheet at the type pages' 25 a column, from the questions to
// the PDF: the same questions on a one-line sheet (0) and in vertical form (1).
void BM_HundredQuestionsToPdf(benchmark::State& state) {
  const WorksheetKind kind =
      state.range(0) == 0 ? WorksheetKind::Arithmetic : WorksheetKind::Vertical;
  state.SetLabel(state.range(0) == 0 ? "grid" : "vertical");
  const Worksheet sheet{Questions(100), 25, kind};
  for (auto _ : state) {
    state.PauseTiming();
    ColdStart();
    state.ResumeTiming();
    ReportGrid grid(A4PaperSizeUnits());
    WorksheetGeometry geometry;
    if (!Succeeded(state, BuildWorksheet(grid, geometry, sheet, WorksheetStyle{}, kTime))) break;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!Succeeded(state, WriteGridPdf(grid, buffer))) break;
    benchmark::DoNotOptimize(bytes.size());
  }
}
BENCHMARK(BM_HundredQuestionsToPdf)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The same 100 questions from the questions to the PDF, as today's sheet (0: the table at its
// initial options, fit search included), as a practice sheet for the pupil (1: portrait, answers
// hidden) and as a practice sheet with its answer pages (2). The practice sheet should take at
// most 1.5 times as long as today's sheet.
void BM_HundredQuestionsPracticeSheetPdf(benchmark::State& state) {
  const char* labels[] = {"grid", "practice", "practice with answers"};
  state.SetLabel(labels[state.range(0)]);
  const Worksheet sheet{Questions(100), 25, WorksheetKind::Arithmetic};
  WorksheetStyle style;
  if (state.range(0) > 0) {
    style.layout = SheetLayout::Practice;
    style.landscape = false;
    style.hideAnswers = state.range(0) == 1;
  }
  for (auto _ : state) {
    state.PauseTiming();
    ColdStart();
    state.ResumeTiming();
    ReportGrid grid(A4PaperSizeUnits());
    WorksheetGeometry geometry;
    if (!Succeeded(state, BuildWorksheet(grid, geometry, sheet, style, kTime))) break;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!Succeeded(state, WriteGridPdf(grid, buffer))) break;
    state.counters["pages"] = grid.GetPrintPageCount();
  }
}
BENCHMARK(BM_HundredQuestionsPracticeSheetPdf)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// One sheet of 100 questions of each kind of the grade lists, from its questions to the PDF, on
// the table (layout 0) and on the practice sheet (1), beside today's 100-question sheet of the
// four-operations page (the first row): each should take at most 1.5 times as long as it.
constexpr const char* kTypePresets[] = {
    "",  // the four-operations page at its initial settings
    "g1-add20",           "add3-vertical",      "g2-divrem-vertical", "g3-3d-vertical",
    "g3-mul2-vertical",   "g4-mul3x2-vertical", "g4-div2-vertical",   "g4-mixed",
    "g4-smart",           "g3-frac",            "g5-decmul-vertical", "g5-decdiv-vertical",
    "g5-equation",        "g6-fracmixed",       "g6-ratio",           "pre-count",
    "pre-compare",
};
void BM_HundredQuestionsOfTypeToPdf(benchmark::State& state) {
  const QString preset = QString::fromLatin1(kTypePresets[state.range(0)]);
  WorksheetStyle style;
  if (state.range(1) == 1) {
    style.layout = SheetLayout::Practice;
    style.landscape = false;
  }
  state.SetLabel((preset.isEmpty() ? QStringLiteral("four operations") : preset).toStdString() +
                 (state.range(1) == 1 ? " practice" : " table"));
  const SheetSource source =
      preset.isEmpty()
          ? ArithmeticSheetSource(ArithmeticSettings{}, GenerationOptions{}, 25)
          : TypedSheetSource(QuestionTypeOf(preset), 100, GenerationOptions{}, 25);
  const Outcome<std::vector<ClassSheet>> set = MakeClassSet(source, 1, {}, 20191109);
  if (!set.ok()) {
    state.SkipWithError("the sheet was not made");
    return;
  }
  TimePdfWrites(state, [&](QIODevice& out) {
    return ExportClassSetPdf(set.value(), style, ClassSetOptions{}, kTime, out);
  });
}
BENCHMARK(BM_HundredQuestionsOfTypeToPdf)
    ->ArgsProduct({benchmark::CreateDenseRange(0, std::size(kTypePresets) - 1, 1), {0, 1}})
    ->Unit(benchmark::kMillisecond);

// A class set as a teacher prints it: 40 pupils' different 100-question sheets (two numbers, + and
// -, 10 to 99) with their names, then the answer pages, from the settings to one PDF.
void BM_ClassSetToPdf(benchmark::State& state) {
  const int pupils = static_cast<int>(state.range(0));
  ArithmeticSettings settings;
  settings.operandCount = 2;
  settings.minValue = 10;
  settings.maxValue = 99;
  settings.questionCount = 100;
  const SheetSource source = ArithmeticSheetSource(settings, GenerationOptions{}, 25);
  QStringList names;
  for (int i = 1; i <= pupils; ++i) names << QStringLiteral("学生%1").arg(i);
  for (auto _ : state) {
    state.PauseTiming();
    ColdStart();
    state.ResumeTiming();
    const Outcome<std::vector<ClassSheet>> set = MakeClassSet(source, 0, names, 20191109);
    if (!set.ok()) {
      state.SkipWithError("the class set was not made");
      break;
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!Succeeded(state, ExportClassSetPdf(set.value(), WorksheetStyle{}, ClassSetOptions{1, true},
                                            kTime, buffer)))
      break;
    state.counters["bytes"] = static_cast<double>(bytes.size());
  }
}
BENCHMARK(BM_ClassSetToPdf)
    ->Arg(40)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

// A class set of long divisions as `sumwick-sheet --preset g4-div2-vertical --sheets 40
// --answer-key` prints it: 40 different sheets of 100 divisions by two-digit divisors, then each
// sheet's answer pages with every division worked, to one PDF. Target: at most 0.5 s.
void BM_LongDivisionClassSetToPdf(benchmark::State& state) {
  const int sheets = static_cast<int>(state.range(0));
  const SheetSource source =
      TypedSheetSource(QuestionTypeOf(u"g4-div2-vertical"), 100, GenerationOptions{}, 20);
  for (auto _ : state) {
    state.PauseTiming();
    ColdStart();
    state.ResumeTiming();
    const Outcome<std::vector<ClassSheet>> set = MakeClassSet(source, sheets, {}, 20191109);
    if (!set.ok()) {
      state.SkipWithError("the class set was not made");
      break;
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!Succeeded(state, ExportClassSetPdf(set.value(), WorksheetStyle{}, ClassSetOptions{1, true},
                                            kTime, buffer)))
      break;
    state.counters["bytes"] = static_cast<double>(bytes.size());
  }
}
BENCHMARK(BM_LongDivisionClassSetToPdf)
    ->Arg(40)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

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
