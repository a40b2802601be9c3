// One pass of the analysis and design run (readiness, the analysis model, the solver, the
// design-check library's steps, the results) through RunDriver with the build's libraries, on the
// example portal frame, the crane example and generated plane frames of bays x storeys (6 m bays,
// 4 m storeys), checked as given and designed. Reports the bars of the frame and the peak
// resident memory of the process (run one frame per process to read the memory of that frame).
//
//   build-rel/bin/bench_run                                   everything
//   build-rel/bin/bench_run --benchmark_filter=portal         the example portal frame
//   build-rel/bin/bench_run --benchmark_filter='check/20/'    the 820-bar check run alone
//
// With VEK_BENCH_KEEP=<folder> the files of each run's model folder are copied to
// <folder>/<benchmark> after it, to compare the bytes of two builds.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/benchframes.h"
#include "common/messagesink.h"
#include "common/texts.h"
#include "model/cranebeamcall.h"
#include "model/cranereactions.h"
#include "model/globalmodel.h"
#include "model/modelfile.h"
#include "run/rundriver.h"

namespace {

using namespace vek;
namespace fs = std::filesystem;

double PeakResidentMiB() {
  rusage u{};
  ::getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_maxrss) / 1024.0;
}

void KeepFiles(const fs::path& folder, const std::string& name) {
  const char* keep = std::getenv("VEK_BENCH_KEEP");
  if (!keep || !*keep) return;
  const fs::path to = fs::path(keep) / name;
  fs::create_directories(to);
  for (const auto& e : fs::directory_iterator(folder))
    fs::copy(e.path(), to / e.path().filename(),
             fs::copy_options::overwrite_existing | fs::copy_options::recursive);
}

// Runs one pass over the model file `source` (copied into a fresh run folder) per iteration.
void RunPasses(benchmark::State& state, const std::string& source, const std::string& name) {
  RecordingMessageSink messages;
  LoadLanguageTable(kTableEnglish);
  const CraneBeamSizing previous = SetCraneBeamSizing(&ComputeCraneBeams);
  bench::RunFolders folders;
  const std::string path = folders.Model(fs::path(source).filename().string());
  std::size_t bars = 0;
  for (auto _ : state) {
    state.PauseTiming();
    fs::copy_file(source, path, fs::copy_options::overwrite_existing);
    if (!OpenModelFile(path)) state.SkipWithError("cannot open the model");
    Model().RunFromScratch = 1;
    Model().IterationCount = 1;
    bars = Model().Bars.size();
    state.ResumeTiming();
    RunDriver run;
    if (run.Run() != RunOutcome::Finished || !run.AnalysisSucceeded())
      state.SkipWithError("the run did not finish its pass");
  }
  KeepFiles(fs::path(path).parent_path(), name);
  state.counters["bars"] = static_cast<double>(bars);
  state.counters["peak_MiB"] = PeakResidentMiB();
  SetCraneBeamSizing(previous);
}

void BM_Example(benchmark::State& state, const char* file) {
  RunPasses(state, std::string(VEK_EXAMPLES_DIR) + "/" + file, file);
}
BENCHMARK_CAPTURE(BM_Example, portal, "portal-24m.vef")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Example, crane, "portal-24m-crane.vef")->Unit(benchmark::kMillisecond);

// Generated frames: 10 x 10 (210 bars), 20 x 20 (820 bars) and 27 x 27 bays and storeys (1,485
// bars: every bar becomes 22 analysis elements, the largest square frame whose joint and element
// numbers stay within the design-check library's 32,767); the second argument is the bars of each
// beam bay: 27 x 27 with beams of three bars (2,943 bars; a beam bay is one member of 21
// elements) is the largest frame within those numbers.
void BM_Frame(benchmark::State& state, bool design) {
  const int n = static_cast<int>(state.range(0));
  const bench::FrameSize size{n, 0, n, static_cast<int>(state.range(1))};
  const bench::TempFolder dir;
  const std::string file =
      (dir.Path() / ("frame-" + std::to_string(bench::BarCount(size)) + ".vef")).string();
  bench::WriteFrame(size, design, file);
  RunPasses(state, file,
            std::string(design ? "design-" : "check-") + std::to_string(bench::BarCount(size)));
}
BENCHMARK_CAPTURE(BM_Frame, check, false)
    ->Args({10, 1})->Args({20, 1})->Args({27, 1})->Args({27, 3})
    ->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_Frame, design, true)
    ->Args({10, 1})->Args({20, 1})->Args({27, 1})->Args({27, 3})
    ->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
