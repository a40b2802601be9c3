// Model file: writing and reading a generated model of 2,000 nodes, 4,000 bars and 20 load cases
// with loads on every bar. Reports the file size and the peak resident memory of the process.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "common/messagesink.h"
#include "common/textfile.h"
#include "model/globalmodel.h"
#include "model/modelfile.h"
#include "model/modelupkeep.h"

namespace {

using namespace vek;

constexpr int kColumns = 50;  // nodes per floor line
constexpr int kRows = 40;     // levels: 50 x 40 = 2,000 nodes
constexpr int kBars = 4000;
constexpr int kCases = 20;

// A plane grid of 2,000 nodes joined by horizontal and vertical bars and, to reach 4,000 bars,
// braces; every bar carries its self weight and a uniform load in every case (the uniform load
// varies along the floors), every fifth bar a point load, every top node a nodal load.
void BuildModel() {
  ResetModel();
  TModel& m = Model();
  m.ProblemKindText = "PHANG";
  std::uint16_t number = 0;
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kColumns; ++c) {
      TGraphPoint n = MakeNode(6.0 * c, 0, 4.0 * r);
      n.Number = ++number;
      ResetNodeRecord(n);
      m.Nodes.push_back(n);
    }
  m.LastNodeNumber = number;
  auto node = [](int r, int c) { return static_cast<std::uint16_t>(r * kColumns + c + 1); };
  auto addBar = [&](std::uint16_t a, std::uint16_t b) {
    if (m.Bars.size() >= static_cast<std::size_t>(kBars)) return;
    TGraphLine bar;
    bar.Number = static_cast<std::uint16_t>(m.Bars.size() + 1);
    bar.StartNode = a;
    bar.EndNode = b;
    ResetBarRecord(bar);
    bar.Material = "THEP";
    m.Bars.push_back(bar);
  };
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c + 1 < kColumns; ++c) addBar(node(r, c), node(r, c + 1));
  for (int r = 0; r + 1 < kRows; ++r)
    for (int c = 0; c < kColumns; ++c) addBar(node(r, c), node(r + 1, c));
  for (int r = 0; r + 1 < kRows && m.Bars.size() < static_cast<std::size_t>(kBars); ++r)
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
      m.Nodes[static_cast<std::size_t>((kRows - 1) * kColumns + c)].NodeLoads[k].Values[kFX] =
          0.1 * k;
  }
  m.LoadCaseCount = kCases;
  m.CombinationMode = kCombinationByKind;
  m.CombinationCaseCount = kCases;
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

std::string TempPath() {
  return (std::filesystem::temp_directory_path() / "vek-bench-modelfile.vef").string();
}

void BM_WriteModelFile(benchmark::State& state) {
  BuildModel();
  const std::string path = TempPath();
  for (auto _ : state) {
    if (!WriteModelFile(path)) state.SkipWithError("cannot write the model file");
  }
  state.counters["file_MiB"] = static_cast<double>(std::filesystem::file_size(path)) / 1048576.0;
  state.counters["peak_MiB"] = PeakMiB();
}
BENCHMARK(BM_WriteModelFile)->Unit(benchmark::kMillisecond);

void BM_ReadModelFile(benchmark::State& state) {
  BuildModel();
  const std::string path = TempPath();
  if (!WriteModelFile(path)) {
    state.SkipWithError("cannot write the model file");
    return;
  }
  RecordingMessageSink sink;
  for (auto _ : state) {
    if (!OpenModelFile(path)) state.SkipWithError("the model file did not read");
  }
  if (Model().Bars.size() != static_cast<std::size_t>(kBars) || Model().LoadCaseCount != kCases)
    state.SkipWithError("the model read back is not the model written");
  state.counters["peak_MiB"] = PeakMiB();
  std::filesystem::remove(path);
}
BENCHMARK(BM_ReadModelFile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
