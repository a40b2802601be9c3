// The 3-D view of a generated frame of 9 x 4 bays and 30 storeys (4,050 bars, loads on every bar
// in four cases), drawn offscreen at 1,280 x 800 in a 3-D view fitted to the frame: with and
// without the loads of the dead load case, and at a quarter, half and the whole frame (the cost
// should grow linearly with the bars drawn).
//
//   QT_QPA_PLATFORM=offscreen build-rel/bin/bench_view
#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>

#include "bench/benchframes.h"
#include "model/globalmodel.h"
#include "view/graph3d.h"

namespace {

using namespace vek;

void BM_Paint(benchmark::State& state) {
  const int storeys = static_cast<int>(state.range(0));
  const bool loads = state.range(1) != 0;
  bench::BuildFrame({9, 4, storeys}, true);
  TModel& m = Model();
  m.CurrentLoadCase = loads ? 1 : 0;
  m.Display.ShowBarLoads = m.Display.ShowLoadDiagram = loads ? 1 : 0;
  auto g = std::make_unique<TGraph3D>();
  g->resize(1280, 800);
  g->SetCaption("1");
  g->SetTheta(30);
  g->SetPhi(30);
  g->ZoomToFit(20);
  for (auto _ : state) g->DrawView(nullptr, 1);
  state.counters["bars"] = static_cast<double>(m.Bars.size());
}
BENCHMARK(BM_Paint)
    ->ArgsProduct({{8, 15, 30}, {0, 1}})
    ->ArgNames({"storeys", "loads"})
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
