/*
 * Builds the benchmarks' frames and their folders. BuildFrame loads the example portal frame,
 * keeps its first column, first rafter and first two nodes as templates, clears the model, and
 * then lays out grid nodes, columns and beams with loads in four cases. WriteFrame builds the
 * frame and saves it to a file. RunFolders makes a scratch folder with model, prog and work
 * subfolders, links this program's libraries into prog, and makes work the current folder and prog
 * the program folder until it is destroyed.
 */
#include "bench/benchframes.h"

#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <system_error>
#include <stdexcept>

#include "common/programdir.h"
#include "model/globalmodel.h"
#include "model/modelfile.h"
#include "tests/support/examplemodels.h"

namespace vek::bench {

namespace ex = examplemodels;

// Example: 9 x 4 bays, 30 storeys, one bar per beam gives 10*5 = 50 column lines and 9*5 + 4*10 =
// 85 beams per floor, so 30 * 135 = 4,050 bars.
int BarCount(const FrameSize& s) {
  const int lines = (s.baysX + 1) * (s.baysY + 1);
  const int beamsPerFloor = s.baysX * (s.baysY + 1) + s.baysY * (s.baysX + 1);
  return s.storeys * (lines + beamsPerFloor * std::max(1, s.beamBars));
}

void BuildFrame(const FrameSize& s, bool design) {
  // The portal frame's units, steel, wind, design definitions and combination mode.
  if (!ex::OpenExample("portal-24m.vef")) throw std::runtime_error("portal-24m.vef does not read");
  TModel& m = Model();
  // Taken by value because the bars and nodes they come from are cleared next.
  const TGraphLine column = m.Bars[0], rafter = m.Bars[1];
  const TGraphPoint base = m.Nodes[0], free = m.Nodes[1];
  m.Nodes.clear();
  m.Bars.clear();
  m.LastNodeNumber = m.LastBarNumber = 0;
  if (s.baysY > 0) {
    m.ProblemKind = kProblemSpaceFrame;
    m.ProblemKindText = "KHONGGIAN";
  }
  if (!design) {
    m.IsDesignProblem = 0;
    auto check = [](const char* name, const char* kind, double h1, double h2) {
      TKTraThep d;
      d.Name = d.OldName = name;
      d.KIEU = kind;
      d.KTD = "ITH";
      d.GM = d.PX = d.PY = 1;
      d.BTD = 25;
      d.H1TD = h1;
      d.H2TD = h2;
      d.DBUNG = 0.8;
      d.DCANH = 1.2;
      return d;
    };
    m.CheckDefs.push_back(check("COT1", "COT", 40, 40));
    m.CheckDefs.push_back(check("KEO1", "DAM", 50, 50));
  }

  const int nx = s.baysX + 1, ny = s.baysY + 1;
  auto node = [&](int level, int i, int j) {
    // Grid nodes are numbered from 1, level by level, then by row j, then along i; with nx = 10
    // and ny = 5, node (1, 0, 0) is 51.
    return static_cast<std::uint16_t>(level * nx * ny + j * nx + i + 1);
  };
  const int pieces = std::max(1, s.beamBars);
  const long gridNodes = static_cast<long>(nx) * ny * (s.storeys + 1);
  const long beamBays = static_cast<long>(s.storeys) * (s.baysX * ny + s.baysY * nx);
  // Node and bar numbers are stored as 16 bits, so the whole frame is checked before any cast
  // could wrap.
  if (gridNodes + beamBays * (pieces - 1) > 65535 || BarCount(s) > 65535)
    throw std::runtime_error("frame too large for 16-bit numbers");
  // Starts at the highest grid number, so the pre-increment in beam gives inner nodes gridNodes +
  // 1 onward.
  auto nextNode = static_cast<std::uint16_t>(gridNodes);  // the inner nodes of the beams
  for (int level = 0; level <= s.storeys; ++level)
    for (int j = 0; j < ny; ++j)
      for (int i = 0; i < nx; ++i) {
        TGraphPoint& n = ex::AddNode(node(level, i, j), 6.0 * i, 6.0 * j, 4.0 * level);
        n.SupportCode = level == 0 ? base.SupportCode : free.SupportCode;
      }
  std::uint16_t bar = 0;
  auto add = [&](std::uint16_t a, std::uint16_t b, const TGraphLine& like) -> std::uint16_t {
    TGraphLine& l = ex::AddBar(++bar, a, b);
    l.Material = like.Material;
    l.DesignDef = design ? like.DesignDef : std::string();
    // Compares addresses, so only bars copied from the local column get COT1; every beam gets
    // KEO1.
    l.CheckDef = design ? std::string() : (&like == &column ? "COT1" : "KEO1");
    l.Shape = like.Shape;
    l.NTD = like.NTD;
    return bar;
  };
  // Load case numbers: dead load, live load, and wind from either side.
  const int dead = 1, live = 2, windRight = 3, windLeft = 4;
  for (int level = 0; level < s.storeys; ++level)
    for (int j = 0; j < ny; ++j)
      for (int i = 0; i < nx; ++i) {
        const std::uint16_t c = add(node(level, i, j), node(level + 1, i, j), column);
        ex::AddLoad(c, dead, ex::SelfWeight(0, 0, -1.1));
        // Wind acts only on the columns of the first and last lines along X, with opposite signs
        // for the two wind cases.
        if (i == 0) ex::AddLoad(c, windRight, ex::Wind(29, 6, 0.8));
        if (i == 0) ex::AddLoad(c, windLeft, ex::Wind(29, 6, -0.5));
        if (i == nx - 1) ex::AddLoad(c, windRight, ex::Wind(29, 6, 0.5));
        if (i == nx - 1) ex::AddLoad(c, windLeft, ex::Wind(29, 6, -0.8));
      }
  // The beam bay from grid point (i, j) one bay along X (dx) or Y (dy) at a level.
  auto beam = [&](int level, int i, int j, int dx, int dy) {
    std::uint16_t from = node(level, i, j);
    for (int k = 1; k <= pieces; ++k) {
      std::uint16_t to = node(level, i + dx, j + dy);
      if (k < pieces) {
        to = ++nextNode;
        // With 3 pieces, the inner nodes sit at t = 1/3 and 2/3, that is 2 m and 4 m along a 6 m
        // bay.
        const double t = static_cast<double>(k) / pieces;
        ex::AddNode(to, 6.0 * (i + t * dx), 6.0 * (j + t * dy), 4.0 * level).SupportCode =
            free.SupportCode;
      }
      const std::uint16_t n = add(from, to, rafter);
      ex::AddLoad(n, dead, ex::SelfWeight(0, 0, -1.1));
      ex::AddLoad(n, dead, ex::Uniform(kLoadUniformGlobal, 0, 0, -0.1));
      ex::AddLoad(n, live, ex::Uniform(kLoadUniformGlobal, 0, 0, -0.234));
      from = to;
    }
  };
  // Beams start at level 1 because level 0 holds only the supports.
  for (int level = 1; level <= s.storeys; ++level) {
    for (int j = 0; j < ny; ++j)
      for (int i = 0; i + 1 < nx; ++i) beam(level, i, j, 1, 0);
    for (int j = 0; j + 1 < ny; ++j)
      for (int i = 0; i < nx; ++i) beam(level, i, j, 0, 1);
  }
}

void WriteFrame(const FrameSize& s, bool design, const std::string& path) {
  BuildFrame(s, design);
  if (!WriteModelFile(path)) throw std::runtime_error("cannot write " + path);
}

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "vek-bench-XXXXXX").string();
  // mkdtemp replaces the Xs in place, so pattern now holds the created folder's name.
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make " + pattern);
  path_ = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ec;
  // The error_code form keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(path_, ec);
}

CurrentFolder::CurrentFolder(const std::filesystem::path& to)
    : old_(std::filesystem::current_path()) {
  std::filesystem::current_path(to);
}

CurrentFolder::~CurrentFolder() {
  std::error_code ec;
  std::filesystem::current_path(old_, ec);
}

RunFolders::RunFolders() {
  namespace fs = std::filesystem;
  // The real folder of the running executable, read through the Linux proc link.
  const fs::path bin = fs::read_symlink("/proc/self/exe").parent_path();
  for (const char* d : {"model", "prog", "work"}) fs::create_directories(scratch_.Path() / d);
  for (const char* name : {"libdllSapUtility.so", "libVEKKTRADLL.so", "libVEKBEAM.so",
                           "libVeklketDLL.so", "libVekslvlkDll.so", "libvekdwg.so", "Table.txt",
                           "bangtra"})
    if (fs::exists(bin / name)) fs::create_symlink(bin / name, scratch_.Path() / "prog" / name);
  cwd_ = std::make_unique<CurrentFolder>(scratch_.Path() / "work");
  SetProgramDirOverride((scratch_.Path() / "prog").string());
}

RunFolders::~RunFolders() {
  SetProgramDirOverride("");
  // The old current folder is restored before scratch_, a later-destroyed member, deletes the work
  // folder.
  cwd_.reset();
}

std::string RunFolders::Model(const std::string& name) const {
  return (scratch_.Path() / "model" / name).string();
}

}  // namespace vek::bench
