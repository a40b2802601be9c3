// The frame solver on generated frames, as the run writes them (two I sections and a
// non-prismatic section per element, NSEG=4):
// - the whole call through the library loaded by name, on plane frames of growing size (the cost
//   should grow about linearly with the number of joints);
// - on the 20 x 20 and 40 x 40 plane frames with 30 load cases and a 3-D frame of about 10,000
//   elements with 10 cases: reading (file and parsing), analysis and writing the ".OUT" apart,
//   the whole call, and the floor of the call: reading the input bytes and writing the output
//   bytes alone.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "abi/dllsaputility.h"
#include "common/platform/sharedlibrary.h"
#include "common/realformat.h"
#include "platform/sapsolver/sapanalysis.h"
#include "platform/sapsolver/sapoutput.h"
#include "platform/sapsolver/sapreader.h"
#include "platform/sapsolver/sapsolver.h"

namespace {

namespace fs = std::filesystem;

struct Frame {
  std::string text;
  int joints = 0;
  int elements = 0;
};

class Writer {
 public:
  void Line(const std::string& l) {
    s_ += l;
    s_ += "\r\n";
  }
  static std::string R(double x) { return vek::FormatRealTrimmed(x); }
  std::string& Text() { return s_; }

 private:
  std::string s_;
};

struct Member {
  int i, j;
  bool beam;
};

// Head of the input up to the FRAME SECTION block (joints and restraints given).
void Head(Writer& w, const char* dof) {
  w.Line("  ");
  w.Line("  ");
  w.Line("; File frame.s2k");
  w.Line("SYSTEM");
  w.Line(std::string("  DOF=") + dof + " LENGTH=M FORCE=Ton PAGE=SECTIONS");
  w.Line(" ");
  w.Line("JOINT");
}

// Materials, two I sections and a NONPR section per element, the FRAME block.
void Members(Writer& w, const std::vector<Member>& members) {
  w.Line("");
  w.Line("PATTERN");
  w.Line("  NAME=DEFAULT");
  w.Line("");
  w.Line("MATERIAL");
  w.Line("  NAME=THEP  IDES=S  M=0.785  W=7.85");
  w.Line("    T=1.2E-5  E=21000000  U=0.3  A=1.2E-5  FY=21000");
  w.Line("");
  w.Line("FRAME SECTION");
  auto section = [&](std::size_t n, double d) {
    w.Line("  NAME=I" + std::to_string(n) + " MAT=THEP SH=I T=" + Writer::R(d) +
           ",0.2,0.01,0.006,0.2,0.01,0.01");
  };
  for (std::size_t e = 0; e < members.size(); ++e) {
    const bool beam = members[e].beam;
    section(2 * e, beam ? 0.6 : 0.35);
    section(2 * e + 1, beam ? 0.4 : 0.55);
  }
  w.Line("");
  for (std::size_t e = 0; e < members.size(); ++e) {
    w.Line("  NAME=II" + std::to_string(e) + " TYPE=NONPR");
    w.Line("    SEC=I" + std::to_string(2 * e) + ",I" + std::to_string(2 * e + 1) +
           " EIVAR=1,1 VL=1");
  }
  w.Line("FRAME");
  for (std::size_t e = 0; e < members.size(); ++e)
    w.Line(" " + std::to_string(e + 1) + "  J=" + std::to_string(members[e].i) + "," +
           std::to_string(members[e].j) + "  SEC=II" + std::to_string(e) + "  NSEG=4  ANG=0 ");
  w.Line("");
  w.Line("LOAD");
}

void Tail(Writer& w, int cases) {
  w.Line("");
  w.Line("OUTPUT");
  for (int c = 1; c <= cases; ++c) {
    w.Line("  ELEM=JOINT  TYPE=DISP  LOAD=LOAD" + std::to_string(c));
    w.Line("  ELEM=FRAME  TYPE=FORCE  LOAD=LOAD" + std::to_string(c));
    w.Line("  ELEM=JOINT  TYPE=REAC  LOAD=LOAD" + std::to_string(c));
  }
  w.Line("");
  w.Line("END");
}

// `bays` bays of 6 m and `storeys` storeys of 4 m in the X-Z plane, beams cut into two elements
// at mid-span, fixed bases; case 1 the self weight, cases 2 to 30 beam loads and sway forces.
Frame PlaneFrame(int bays, int storeys) {
  Writer w;
  const auto R = Writer::R;
  Head(w, "UX,UZ,RY");
  const int cols = bays + 1;
  auto node = [&](int storey, int col) { return storey * (cols + bays) + col + 1; };
  auto mid = [&](int storey, int bay) { return storey * (cols + bays) + cols + bay + 1; };
  int joints = 0;
  for (int st = 0; st <= storeys; ++st) {
    for (int c = 0; c < cols; ++c, ++joints)
      w.Line("  " + std::to_string(node(st, c)) + "  X=" + R(6.0 * c) + "  Y=0  Z=" + R(4.0 * st));
    if (st > 0)
      for (int b = 0; b < bays; ++b, ++joints)
        w.Line("  " + std::to_string(mid(st, b)) + "  X=" + R(6.0 * b + 3) + "  Y=0  Z=" +
               R(4.0 * st));
  }
  w.Line(" ");
  w.Line("RESTRAINT");
  for (int c = 0; c < cols; ++c)
    w.Line("  ADD=" + std::to_string(node(0, c)) + "  DOF=U1,U2,U3,R1,R2,R3");
  w.Line("");
  std::vector<Member> members;
  for (int st = 1; st <= storeys; ++st) {
    for (int c = 0; c < cols; ++c) members.push_back({node(st - 1, c), node(st, c), false});
    for (int b = 0; b < bays; ++b) {
      members.push_back({node(st, b), mid(st, b), true});
      members.push_back({mid(st, b), node(st, b + 1), true});
    }
  }
  Members(w, members);
  for (int c = 1; c <= 30; ++c) {
    w.Line("  NAME=LOAD" + std::to_string(c) + "  SW=0  CSYS=0");
    if (c == 1) {
      w.Line("    TYPE=GRAVITY  ELEM=FRAME");
      for (std::size_t e = 0; e < members.size(); ++e)
        w.Line("      ADD=" + std::to_string(e + 1) + "  UX=0  UY=0  UZ=-1.1");
      continue;
    }
    w.Line("    TYPE=FORCE");
    for (int st = 1; st <= storeys; ++st)
      w.Line("      ADD=" + std::to_string(node(st, 0)) + "  UX=" + R(0.1 * c) +
             "  UY=0  UZ=0  RX=0  RY=0  RZ=0");
    w.Line("    TYPE=DISTRIBUTED SPAN");
    for (std::size_t e = 0; e < members.size(); ++e)
      if (members[e].beam)
        w.Line("      ADD=" + std::to_string(e + 1) + "  RD=0,1  UZ=" + R(-0.5 - 0.05 * c) + "," +
               R(-0.5 - 0.05 * c));
  }
  Tail(w, 30);
  return {std::move(w.Text()), joints, static_cast<int>(members.size())};
}

// A building of nx x ny bays of 6 m by 7.5 m and `storeys` storeys of 4 m, all six DOFs, fixed
// bases; beams along X and Y between the columns. Case 1 the self weight; cases 2 to 10 floor
// loads on the beams, point loads at mid-span of the X beams and forces along X and Y at the
// corner columns, varying with the case.
Frame SpaceFrame(int nx, int ny, int storeys, int cases) {
  Writer w;
  const auto R = Writer::R;
  Head(w, "UX,UY,UZ,RX,RY,RZ");
  auto node = [&](int st, int ix, int iy) { return (st * (ny + 1) + iy) * (nx + 1) + ix + 1; };
  int joints = 0;
  for (int st = 0; st <= storeys; ++st)
    for (int iy = 0; iy <= ny; ++iy)
      for (int ix = 0; ix <= nx; ++ix, ++joints)
        w.Line("  " + std::to_string(node(st, ix, iy)) + "  X=" + R(6.0 * ix) + "  Y=" +
               R(7.5 * iy) + "  Z=" + R(4.0 * st));
  w.Line(" ");
  w.Line("RESTRAINT");
  for (int iy = 0; iy <= ny; ++iy)
    for (int ix = 0; ix <= nx; ++ix)
      w.Line("  ADD=" + std::to_string(node(0, ix, iy)) + "  DOF=U1,U2,U3,R1,R2,R3");
  w.Line("");
  std::vector<Member> members;
  std::vector<std::size_t> beamsX, beamsY;
  for (int st = 1; st <= storeys; ++st) {
    for (int iy = 0; iy <= ny; ++iy)
      for (int ix = 0; ix <= nx; ++ix)
        members.push_back({node(st - 1, ix, iy), node(st, ix, iy), false});
    for (int iy = 0; iy <= ny; ++iy)
      for (int ix = 0; ix < nx; ++ix) {
        beamsX.push_back(members.size());
        members.push_back({node(st, ix, iy), node(st, ix + 1, iy), true});
      }
    for (int iy = 0; iy < ny; ++iy)
      for (int ix = 0; ix <= nx; ++ix) {
        beamsY.push_back(members.size());
        members.push_back({node(st, ix, iy), node(st, ix, iy + 1), true});
      }
  }
  Members(w, members);
  for (int c = 1; c <= cases; ++c) {
    w.Line("  NAME=LOAD" + std::to_string(c) + "  SW=0  CSYS=0");
    if (c == 1) {
      w.Line("    TYPE=GRAVITY  ELEM=FRAME");
      for (std::size_t e = 0; e < members.size(); ++e)
        w.Line("      ADD=" + std::to_string(e + 1) + "  UX=0  UY=0  UZ=-1.1");
      continue;
    }
    w.Line("    TYPE=FORCE");
    for (int st = 1; st <= storeys; ++st)
      w.Line("      ADD=" + std::to_string(node(st, 0, 0)) + "  UX=" + R(0.1 * c) + "  UY=" +
             R(0.05 * (11 - c)) + "  UZ=0  RX=0  RY=0  RZ=0");
    w.Line("    TYPE=DISTRIBUTED SPAN");
    for (const std::size_t e : beamsY)
      w.Line("      ADD=" + std::to_string(e + 1) + "  RD=0,1  UZ=" + R(-0.5 - 0.05 * c) + "," +
             R(-0.5 - 0.05 * c));
    w.Line("    TYPE=CONCENTRATED SPAN");
    for (const std::size_t e : beamsX)
      w.Line("      ADD=" + std::to_string(e + 1) + "  RD=0.5  U1=0  U2=" + R(-1.0 - 0.1 * c) +
             "  U3=0  R1=0  R2=0  R3=0");
  }
  Tail(w, cases);
  return {std::move(w.Text()), joints, static_cast<int>(members.size())};
}

// A scratch folder of this process, removed at the end.
class Scratch {
 public:
  Scratch() : dir_(fs::temp_directory_path() / ("vek-bench-sap-" + std::to_string(::getpid()))) {
    fs::create_directories(dir_);
  }
  ~Scratch() {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  std::string File(const std::string& name) const { return (dir_ / name).string(); }

 private:
  fs::path dir_;
};

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream f(path, std::ios::binary);
  f << bytes;
}

// ---- The whole call on plane frames of growing size ----

void RunSolver(benchmark::State& state, const Frame& frame) {
  namespace solver = vek::abi::dllsaputility;
  const vek::SharedLibrary lib = vek::SharedLibrary::ByName(solver::kLibrary);
  const auto entry = lib.Entry<solver::AnlSapFileFn>(solver::kAnalyse);
  if (!entry) {
    state.SkipWithError("libdllSapUtility.so not found beside the benchmark");
    return;
  }
  const Scratch dir;
  const std::string path = dir.File("frame.S2K");
  WriteFile(path, frame.text);
  for (auto _ : state) {
    if (entry(path.c_str(), 0, 0, 0, 0, 0, 0) != 1) {
      state.SkipWithError("the analysis failed");
      break;
    }
  }
  state.SetComplexityN(frame.joints);
  state.counters["joints"] = frame.joints;
  state.counters["elements"] = frame.elements;
  state.counters["MB_out"] = static_cast<double>(fs::file_size(dir.File("frame.OUT"))) / 1e6;
}

// 20 bays of 6 m, 5 to 80 storeys.
void BM_SolverTwentyBays(benchmark::State& state) {
  RunSolver(state, PlaneFrame(20, static_cast<int>(state.range(0))));
}
BENCHMARK(BM_SolverTwentyBays)
    ->Arg(5)->Arg(10)->Arg(20)->Arg(40)->Arg(80)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// Square frames: n bays by n storeys, 1 to 40.
void BM_SolverSquareFrames(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  RunSolver(state, PlaneFrame(n, n));
}
BENCHMARK(BM_SolverSquareFrames)
    ->Arg(1)->Arg(2)->Arg(5)->Arg(10)->Arg(20)->Arg(40)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// ---- The steps apart on three models ----

// 0: 20 x 20 plane frame, 1: 40 x 40 plane frame (30 cases each), 2: 3-D frame of 10 x 10 bays
// and 29 storeys (9,889 elements, 10 cases).
const Frame& Model(std::int64_t which) {
  static std::map<std::int64_t, std::unique_ptr<Frame>> cache;
  auto& f = cache[which];
  if (!f) {
    f = std::make_unique<Frame>(which == 0   ? PlaneFrame(20, 20)
                                : which == 1 ? PlaneFrame(40, 40)
                                             : SpaceFrame(10, 10, 29, 10));
  }
  return *f;
}

void Label(benchmark::State& state, const Frame& f) {
  static const char* kNames[] = {"20x20 plane, 30 cases", "40x40 plane, 30 cases",
                                 "3-D 10x10x29, 10 cases"};
  state.SetLabel(kNames[state.range(0)]);
  state.counters["joints"] = f.joints;
  state.counters["elements"] = f.elements;
}

// Reading: the file into memory and the parsing of the whole input.
void BM_Read(benchmark::State& state) {
  const Frame& frame = Model(state.range(0));
  const Scratch dir;
  const std::string path = dir.File("frame.S2K");
  WriteFile(path, frame.text);
  for (auto _ : state) {
    std::string bytes;
    sapsolver::ReadInput(path, bytes);
    sapsolver::Model m = sapsolver::ReadS2k(bytes);
    benchmark::DoNotOptimize(m.frames.data());
  }
  Label(state, frame);
  state.counters["MB_in"] = static_cast<double>(frame.text.size()) / 1e6;
}

// Analysis of the model read once.
void BM_Analyze(benchmark::State& state) {
  const Frame& frame = Model(state.range(0));
  const sapsolver::Model m = sapsolver::ReadS2k(frame.text);
  for (auto _ : state) {
    sapsolver::Results r = sapsolver::Analyze(m);
    benchmark::DoNotOptimize(r.cases.data());
  }
  Label(state, frame);
}

// Writing the ".OUT" of the results computed once into a file.
void BM_Write(benchmark::State& state) {
  const Frame& frame = Model(state.range(0));
  const sapsolver::Model m = sapsolver::ReadS2k(frame.text);
  const sapsolver::Results r = sapsolver::Analyze(m);
  const Scratch dir;
  const std::string path = dir.File("frame.OUT");
  for (auto _ : state) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    sapsolver::WriteOut(m, r, [&](std::string_view piece) {
      std::fwrite(piece.data(), 1, piece.size(), f);
    });
    std::fclose(f);
  }
  Label(state, frame);
  state.counters["MB_out"] = static_cast<double>(fs::file_size(path)) / 1e6;
}

// The whole call through the library loaded by name.
void BM_Call(benchmark::State& state) {
  RunSolver(state, Model(state.range(0)));
  Label(state, Model(state.range(0)));
}

// The floor of the call: the input bytes read from their file and the output bytes written to
// theirs, nothing else.
void BM_ReadWriteBytesOnly(benchmark::State& state) {
  const Frame& frame = Model(state.range(0));
  const sapsolver::Model m = sapsolver::ReadS2k(frame.text);
  const std::string out = sapsolver::FormatOut(m, sapsolver::Analyze(m));
  const Scratch dir;
  const std::string in = dir.File("frame.S2K"), outPath = dir.File("frame.OUT");
  WriteFile(in, frame.text);
  for (auto _ : state) {
    std::string bytes;
    sapsolver::ReadInput(in, bytes);
    benchmark::DoNotOptimize(bytes.data());
    std::FILE* f = std::fopen(outPath.c_str(), "wb");
    for (std::size_t at = 0; at < out.size(); at += 1 << 20)
      std::fwrite(out.data() + at, 1, std::min<std::size_t>(1 << 20, out.size() - at), f);
    std::fclose(f);
  }
  Label(state, frame);
  state.counters["MB_out"] = static_cast<double>(out.size()) / 1e6;
}

#define VEK_STEP(fn) BENCHMARK(fn)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime()
VEK_STEP(BM_Read);
VEK_STEP(BM_Analyze);
VEK_STEP(BM_Write);
VEK_STEP(BM_Call);
VEK_STEP(BM_ReadWriteBytesOnly);

}  // namespace

BENCHMARK_MAIN();
