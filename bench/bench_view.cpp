// The 3-D view of a generated frame of 9 x 4 bays and 30 storeys (4,050 bars, loads on every bar
// in four cases), drawn offscreen at 1,280 x 800 in a 3-D view fitted to the frame: without the
// loads of the dead load case (loads:0), with them (1) and with their values (2), and at a quarter,
// half and the whole frame (the cost should grow linearly with the bars drawn); and the preparation of the results mode (the bar
// displacements of every load case and the design results read) after a check pass of a
// generated plane frame of 20 x 20 bays and storeys (820 bars); and File > Open of the 4,050-bar
// frame in the main window with one view window (reports how often the view was drawn).
//
//   QT_QPA_PLATFORM=offscreen build-rel/bin/bench_view
//
// With VEK_BENCH_KEEP=<folder> each drawing of the frame is saved as <folder>/paint-<storeys>-
// <loads>.png, to compare the pictures of two builds.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/mainform.h"
#include "app/mrulist.h"
#include "bench/benchframes.h"
#include "common/messagesink.h"
#include "common/texts.h"
#include "model/globalmodel.h"
#include "model/modelfile.h"
#include "run/rundriver.h"
#include "view/graph3d.h"
#include "view/resultdata.h"

namespace {

using namespace vek;

void BM_Paint(benchmark::State& state) {
  const int storeys = static_cast<int>(state.range(0));
  const bool loads = state.range(1) != 0;
  bench::BuildFrame({9, 4, storeys}, true);
  TModel& m = Model();
  m.CurrentLoadCase = loads ? 1 : 0;
  m.Display.ShowBarLoads = m.Display.ShowLoadDiagram = loads ? 1 : 0;
  Program().ShowLoadValues = state.range(1) == 2 ? 1 : 0;
  auto g = std::make_unique<TGraph3D>();
  g->resize(1280, 800);
  g->SetCaption("1");
  g->SetTheta(30);
  g->SetPhi(30);
  g->ZoomToFit(20);
  for (auto _ : state) g->DrawView(nullptr, 1);
  state.counters["bars"] = static_cast<double>(m.Bars.size());
  if (const char* keep = std::getenv("VEK_BENCH_KEEP"); keep && *keep) {
    std::filesystem::create_directories(keep);
    const std::string name = "paint-" + std::to_string(storeys) + "-" +
                             std::to_string(state.range(1)) + ".png";
    g->OffscreenBitmap().save(QString::fromStdString((std::filesystem::path(keep) / name).string()));
  }
  Program().ShowLoadValues = 0;
}
BENCHMARK(BM_Paint)
    ->ArgsProduct({{8, 15, 30}, {0, 1, 2}})
    ->ArgNames({"storeys", "loads"})
    ->Unit(benchmark::kMillisecond);

void BM_ResultsMode(benchmark::State& state) {
  RecordingMessageSink messages;
  LoadLanguageTable(kTableEnglish);
  bench::RunFolders folders;
  const std::string path = folders.Model("frame-820.vef");
  bench::WriteFrame({20, 0, 20}, false, path);
  if (!OpenModelFile(path)) state.SkipWithError("cannot open the model");
  {
    RunDriver run;
    if (run.Run() != RunOutcome::Finished || !run.AnalysisSucceeded())
      state.SkipWithError("the run did not finish its pass");
  }
  const int cases = Model().LoadCaseCount;
  for (auto _ : state) {
    for (int c = 1; c <= cases; ++c)
      PrepareDisplacementData(static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(cases), {});
    LoadDesignResults({});
  }
  state.counters["bars"] = static_cast<double>(Model().Bars.size());
  state.counters["records"] = static_cast<double>(Model().DesignResults.size());
}
BENCHMARK(BM_ResultsMode)->Unit(benchmark::kMillisecond);

void BM_Open(benchmark::State& state) {
  RecordingMessageSink messages;
  bench::RunFolders folders;
  SetVekCfgPathOverride(folders.Model("Vekcfg.ini"));
  const std::string path = folders.Model("frame-4050.vef");
  bench::WriteFrame({9, 4, 30}, true, path);
  Model() = TModel{};
  TMainForm form;
  form.resize(1280, 800);
  form.show();
  form.Bt1CuasoClick();
  QApplication::processEvents();
  int paints = 0, opens = 0;
  for (auto _ : state) {
    const int before = form.Graph[1] ? form.Graph[1]->PaintCount : 0;
    if (!form.MRUListClick(path)) state.SkipWithError("cannot open the model");
    QApplication::processEvents();
    paints += (form.Graph[1] ? form.Graph[1]->PaintCount : 0) - before;
    ++opens;
  }
  state.counters["bars"] = static_cast<double>(Model().Bars.size());
  state.counters["draws_per_open"] = opens ? static_cast<double>(paints) / opens : 0;
  SetVekCfgPathOverride("");
}
BENCHMARK(BM_Open)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
