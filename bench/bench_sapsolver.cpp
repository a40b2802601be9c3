// Time of one whole solver call (read, analyse, write) on generated plane frames, as the run
// writes them: two I sections and a non-prismatic section per element, NSEG=4, 30 load cases.
// The cost should grow about linearly with the number of joints.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "abi/dllsaputility.h"
#include "common/platform/sharedlibrary.h"
#include "common/realformat.h"

namespace {

namespace fs = std::filesystem;

struct Frame {
  std::string text;
  int joints = 0;
};

// `bays` bays of 6 m and `storeys` storeys of 4 m, beams cut into two elements at mid-span,
// fixed bases; case 1 the self weight, cases 2 to 30 beam loads and sway forces.
Frame Generate(int bays, int storeys) {
  std::string s;
  auto line = [&](const std::string& l) {
    s += l;
    s += "\r\n";
  };
  auto r = [](double x) { return vek::FormatRealTrimmed(x); };
  line("  ");
  line("  ");
  line("; File frame.s2k");
  line("SYSTEM");
  line("  DOF=UX,UZ,RY LENGTH=M FORCE=Ton PAGE=SECTIONS");
  line(" ");
  line("JOINT");
  const int cols = bays + 1;
  auto node = [&](int storey, int col) { return storey * (cols + bays) + col + 1; };  // column line
  auto mid = [&](int storey, int bay) { return storey * (cols + bays) + cols + bay + 1; };
  int joints = 0;
  for (int st = 0; st <= storeys; ++st) {
    for (int c = 0; c < cols; ++c, ++joints)
      line("  " + std::to_string(node(st, c)) + "  X=" + r(6.0 * c) + "  Y=0  Z=" + r(4.0 * st));
    if (st > 0)
      for (int b = 0; b < bays; ++b, ++joints)
        line("  " + std::to_string(mid(st, b)) + "  X=" + r(6.0 * b + 3) + "  Y=0  Z=" + r(4.0 * st));
  }
  line(" ");
  line("RESTRAINT");
  for (int c = 0; c < cols; ++c) line("  ADD=" + std::to_string(node(0, c)) + "  DOF=U1,U2,U3,R1,R2,R3");
  line("");
  line("");
  line("PATTERN");
  line("  NAME=DEFAULT");
  line("");
  line("MATERIAL");
  line("  NAME=THEP  IDES=S  M=0.785  W=7.85");
  line("    T=1.2E-5  E=21000000  U=0.3  A=1.2E-5  FY=21000");
  line("");
  line("FRAME SECTION");

  struct Element {
    int i, j;
    bool beam;
  };
  std::vector<Element> elements;
  for (int st = 1; st <= storeys; ++st) {
    for (int c = 0; c < cols; ++c) elements.push_back({node(st - 1, c), node(st, c), false});
    for (int b = 0; b < bays; ++b) {
      elements.push_back({node(st, b), mid(st, b), true});
      elements.push_back({mid(st, b), node(st, b + 1), true});
    }
  }
  auto section = [&](int n, double d) {
    line("  NAME=I" + std::to_string(n) + " MAT=THEP SH=I T=" + r(d) + ",0.2,0.01,0.006,0.2,0.01,0.01");
  };
  for (std::size_t e = 0; e < elements.size(); ++e) {
    const bool beam = elements[e].beam;
    section(static_cast<int>(2 * e), beam ? 0.6 : 0.35);
    section(static_cast<int>(2 * e + 1), beam ? 0.4 : 0.55);
  }
  line("");
  for (std::size_t e = 0; e < elements.size(); ++e) {
    line("  NAME=II" + std::to_string(e) + " TYPE=NONPR");
    line("    SEC=I" + std::to_string(2 * e) + ",I" + std::to_string(2 * e + 1) + " EIVAR=1,1 VL=1");
  }
  line("FRAME");
  for (std::size_t e = 0; e < elements.size(); ++e)
    line(" " + std::to_string(e + 1) + "  J=" + std::to_string(elements[e].i) + "," +
         std::to_string(elements[e].j) + "  SEC=II" + std::to_string(e) + "  NSEG=4  ANG=0 ");
  line("");
  line("LOAD");
  for (int c = 1; c <= 30; ++c) {
    line("  NAME=LOAD" + std::to_string(c) + "  SW=0  CSYS=0");
    if (c == 1) {
      line("    TYPE=GRAVITY  ELEM=FRAME");
      for (std::size_t e = 0; e < elements.size(); ++e)
        line("      ADD=" + std::to_string(e + 1) + "  UX=0  UY=0  UZ=-1.1");
      continue;
    }
    line("    TYPE=FORCE");
    for (int st = 1; st <= storeys; ++st)
      line("      ADD=" + std::to_string(node(st, 0)) + "  UX=" + r(0.1 * c) +
           "  UY=0  UZ=0  RX=0  RY=0  RZ=0");
    line("    TYPE=DISTRIBUTED SPAN");
    for (std::size_t e = 0; e < elements.size(); ++e)
      if (elements[e].beam)
        line("      ADD=" + std::to_string(e + 1) + "  RD=0,1  UZ=" + r(-0.5 - 0.05 * c) + "," +
             r(-0.5 - 0.05 * c));
  }
  line("");
  line("OUTPUT");
  for (int c = 1; c <= 30; ++c) {
    line("  ELEM=JOINT  TYPE=DISP  LOAD=LOAD" + std::to_string(c));
    line("  ELEM=FRAME  TYPE=FORCE  LOAD=LOAD" + std::to_string(c));
    line("  ELEM=JOINT  TYPE=REAC  LOAD=LOAD" + std::to_string(c));
  }
  line("");
  line("END");
  return {s, joints};
}

void RunSolver(benchmark::State& state, int bays, int storeys) {
  namespace solver = vek::abi::dllsaputility;
  const vek::SharedLibrary lib = vek::SharedLibrary::ByName(solver::kLibrary);
  const auto entry = lib.Entry<solver::AnlSapFileFn>(solver::kAnalyse);
  if (!entry) {
    state.SkipWithError("libdllSapUtility.so not found beside the benchmark");
    return;
  }
  const fs::path dir = fs::temp_directory_path() / ("vek-bench-sap-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string path = (dir / "frame.S2K").string();
  const Frame frame = Generate(bays, storeys);
  {
    std::ofstream f(path, std::ios::binary);
    f << frame.text;
  }
  for (auto _ : state) {
    if (entry(path.c_str(), 0, 0, 0, 0, 0, 0) != 1) {
      state.SkipWithError("the analysis failed");
      break;
    }
  }
  state.SetComplexityN(frame.joints);
  state.counters["joints"] = frame.joints;
  state.counters["MB_out"] = static_cast<double>(fs::file_size(dir / "frame.OUT")) / 1e6;
  fs::remove_all(dir);
}

// 20 bays of 6 m, 5 to 80 storeys.
void BM_SolverTwentyBays(benchmark::State& state) {
  RunSolver(state, 20, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_SolverTwentyBays)
    ->Arg(5)->Arg(10)->Arg(20)->Arg(40)->Arg(80)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// Square frames: n bays by n storeys, 1 to 40.
void BM_SolverSquareFrames(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  RunSolver(state, n, n);
}
BENCHMARK(BM_SolverSquareFrames)
    ->Arg(1)->Arg(2)->Arg(5)->Arg(10)->Arg(20)->Arg(40)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
