// Model file: writing and reading generated plane frames with loads on every bar in 20 load cases.
// The main model has 2,000 nodes, 4,000 bars; the size series runs from a quarter of it to
// four times it (500 to 8,000 nodes, twice as many bars), so that the time per byte of file shows
// whether reading and writing grow linearly with the size of the file. Reports the file size, the
// bytes written or read per second and the peak resident memory of the process in the benchmark.
//
//   build/bin/bench_modelfile                                  the whole series
//   build/bin/bench_modelfile --benchmark_filter='rows:40$'    the main model only
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "common/messagesink.h"
#include "model/globalmodel.h"
#include "model/modelfile.h"
#include "model/modelupkeep.h"

namespace {

using namespace vek;

constexpr int kColumns = 50;  // nodes per floor line
constexpr int kCases = 20;

// A plane grid of kColumns x rows nodes joined by horizontal and vertical bars and, to reach
// twice as many bars as nodes, braces; every bar carries its self weight and a uniform load in
// every case (the uniform load varies along the floors), every fifth bar a point load, every top
// node a nodal load. 40 rows make the main model: 2,000 nodes and 4,000 bars.
void BuildModel(int rows) {
  ResetModel();
  TModel& m = Model();
  m.ProblemKindText = "PHANG";
  const std::size_t barCount = 2u * static_cast<std::size_t>(rows) * kColumns;
  std::uint16_t number = 0;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < kColumns; ++c) {
      TGraphPoint n = MakeNode(6.0 * c, 0, 4.0 * r);
      n.Number = ++number;
      ResetNodeRecord(n);
      m.Nodes.push_back(n);
    }
  m.LastNodeNumber = number;
  auto node = [](int r, int c) { return static_cast<std::uint16_t>(r * kColumns + c + 1); };
  auto addBar = [&](std::uint16_t a, std::uint16_t b) {
    if (m.Bars.size() >= barCount) return;
    TGraphLine bar;
    bar.Number = static_cast<std::uint16_t>(m.Bars.size() + 1);
    bar.StartNode = a;
    bar.EndNode = b;
    ResetBarRecord(bar);
    bar.Material = "THEP";
    m.Bars.push_back(bar);
  };
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c + 1 < kColumns; ++c) addBar(node(r, c), node(r, c + 1));
  for (int r = 0; r + 1 < rows; ++r)
    for (int c = 0; c < kColumns; ++c) addBar(node(r, c), node(r + 1, c));
  for (int r = 0; r + 1 < rows && m.Bars.size() < barCount; ++r)
    for (int c = 0; c + 1 < kColumns; ++c) addBar(node(r, c), node(r + 1, c + 1));
  m.LastBarNumber = static_cast<std::uint16_t>(m.Bars.size());
  TVlThanh steel;
  steel.Name = steel.OldName = "THEP";
  steel.E = 21000000;
  steel.R = 23000;
  m.Materials.push_back(steel);
  m.SupportCodes.push_back("111000");
  for (int c = 0; c < kColumns; ++c) m.Nodes[static_cast<std::size_t>(c)].SupportCode = 1;

  for (int k = 1; k <= kCases; ++k) {
    m.LoadCases[k].Name = k == 1 ? "TINHTAI" : "HOATTAI1";
    for (TGraphLine& bar : m.Bars) {
      TBarLoad self;
      self.Kind = kLoadSelfWeight;
      self.Val3 = -1.1;
      bar.Loads[k].push_back(self);
      TBarLoad uniform;
      uniform.Kind = kLoadUniformGlobal;
      uniform.Pos2 = 1;
      uniform.Val3 = -0.1 * (1 + (bar.StartNode - 1) / kColumns % 10) - 0.01 * k;
      bar.Loads[k].push_back(uniform);
      if (bar.Number % 5 == 0) {
        TBarLoad point;
        point.Kind = 9;
        point.Pos1 = 0.5;
        point.Val1 = -1 - 0.5 * (bar.Number % 3);
        bar.Loads[k].push_back(point);
      }
    }
    for (int c = 0; c < kColumns; ++c)
      m.Nodes[static_cast<std::size_t>((rows - 1) * kColumns + c)].NodeLoads[k].Values[kFX] =
          0.1 * k;
  }
  m.LoadCaseCount = kCases;
  m.CombinationMode = kCombinationByKind;
  m.CombinationCaseCount = kCases;
}

// Starts the peak resident memory of the process again from what it holds now, so that each
// benchmark reports its own peak (Linux: "5" written to /proc/self/clear_refs).
void ResetPeak() {
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5";
}

// Peak resident memory of the process in MiB (VmHWM).
double PeakMiB() {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    if (key == "VmHWM:") {
      double kib = 0;
      status >> kib;
      return kib / 1024.0;
    }
    std::getline(status, key);
  }
  return 0;
}

// A folder of its own for one benchmark's file, removed with it.
class ScratchFile {
 public:
  ScratchFile() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "vek-bench-modelfile-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) folder_ = pattern;
  }
  ~ScratchFile() {
    std::error_code ec;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
  }
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;
  bool Ok() const { return !folder_.empty(); }
  std::string Path() const { return folder_ + "/frame.vef"; }

 private:
  std::string folder_;
};

void Report(benchmark::State& state, const std::string& path) {
  const auto bytes = static_cast<double>(std::filesystem::file_size(path));
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes) * state.iterations());
  state.counters["file_MiB"] = bytes / 1048576.0;
  state.counters["nodes"] = static_cast<double>(Model().Nodes.size());
  state.counters["bars"] = static_cast<double>(Model().Bars.size());
  state.counters["peak_MiB"] = PeakMiB();
}

void BM_WriteModelFile(benchmark::State& state) {
  const ScratchFile file;
  if (!file.Ok()) return state.SkipWithError("no scratch folder");
  ResetPeak();
  BuildModel(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    if (!WriteModelFile(file.Path())) state.SkipWithError("cannot write the model file");
  }
  Report(state, file.Path());
}

void BM_ReadModelFile(benchmark::State& state) {
  const ScratchFile file;
  if (!file.Ok()) return state.SkipWithError("no scratch folder");
  ResetPeak();
  const int rows = static_cast<int>(state.range(0));
  BuildModel(rows);
  if (!WriteModelFile(file.Path())) return state.SkipWithError("cannot write the model file");
  RecordingMessageSink sink;
  for (auto _ : state) {
    if (!OpenModelFile(file.Path())) state.SkipWithError("the model file did not read");
  }
  if (Model().Bars.size() != 2u * static_cast<std::size_t>(rows) * kColumns ||
      Model().LoadCaseCount != kCases)
    state.SkipWithError("the model read back is not the model written");
  Report(state, file.Path());
}

// Rows of 50 nodes: 10, 20, 40 (the main model), 80 and 160.
void Sizes(benchmark::internal::Benchmark* b) {
  for (int rows : {10, 20, 40, 80, 160}) b->Arg(rows);
  b->ArgName("rows")->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_WriteModelFile)->Apply(Sizes);
BENCHMARK(BM_ReadModelFile)->Apply(Sizes);

}  // namespace

BENCHMARK_MAIN();
