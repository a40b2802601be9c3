// Helpers of the frame solver tests: an input builder, the library loaded by name and a strict
// reader of the ".OUT" layout.
#pragma once
#include <dlfcn.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/realformat.h"
#include "tests/support/bytes.h"
#include "tests/support/scratch.h"
#include "tests/support/solverlibrary.h"

namespace sapsolver::test {

namespace fs = std::filesystem;
using Vec6 = std::array<double, 6>;
using Row7 = std::array<double, 7>;

inline std::string R(double x) { return vek::FormatRealTrimmed(x); }

// A ".S2K" as the analysis run writes it. Material THEP (W=7.85, E=21000000, U=0.3), section S1
// and the non-prismatic II1 from S1 to S1 are always there.
struct Input {
  std::string dof = "UX,UZ,RY";
  std::vector<std::string> joints, restraints, springs, sections, frames, loads;
  std::string extraBlocks;

  Input& Joint(std::int64_t n, double x, double z, double y = 0) {
    joints.push_back("  " + std::to_string(n) + "  X=" + R(x) + "  Y=" + R(y) + "  Z=" + R(z));
    return *this;
  }
  Input& Fixed(std::int64_t n) { return Restraint(n, "U1,U2,U3,R1,R2,R3"); }
  Input& Pinned(std::int64_t n) { return Restraint(n, "U1,U2,U3"); }
  Input& Restraint(std::int64_t n, const std::string& dofs) {
    restraints.push_back("  ADD=" + std::to_string(n) + "  DOF=" + dofs);
    return *this;
  }
  Input& Spring(std::int64_t n, const std::string& items) {
    springs.push_back("  ADD=" + std::to_string(n) + "  " + items);
    return *this;
  }
  Input& Frame(std::int64_t n, std::int64_t i, std::int64_t j, const std::string& extra = "",
               const std::string& sec = "II1") {
    frames.push_back(" " + std::to_string(n) + "  J=" + std::to_string(i) + "," +
                     std::to_string(j) + "  SEC=" + sec + "  NSEG=4  ANG=0 " + extra);
    return *this;
  }
  Input& Case(const std::string& name) {
    loads.push_back("  NAME=" + name + "  SW=0  CSYS=0");
    return *this;
  }
  Input& Load(const std::string& line) {
    loads.push_back(line);
    return *this;
  }

  std::string Text() const {
    std::ostringstream s;
    auto block = [&](const char* name, const std::vector<std::string>& lines) {
      s << name << "\r\n";
      for (const auto& l : lines) s << l << "\r\n";
    };
    s << " \r\n \r\n; File test.S2K\r\nSYSTEM\r\n  DOF=" << dof
      << " LENGTH=M FORCE=Ton PAGE=SECTIONS\r\n \r\n";
    block("JOINT", joints);
    s << " \r\n";
    if (!restraints.empty()) block("RESTRAINT", restraints);
    s << "\r\n";
    if (!springs.empty()) block("SPRING", springs);
    s << "\r\nPATTERN\r\n  NAME=DEFAULT\r\n\r\nMATERIAL\r\n"
         "  NAME=THEP  IDES=S  M=0.785  W=7.85\r\n"
         "    T=1.2E-5  E=21000000  U=0.3  A=1.2E-5  FY=21000\r\n\r\nFRAME SECTION\r\n"
         "  NAME=S1 MAT=THEP SH=I T=0.4,0.2,0.01,0.006,0.2,0.01,0.01\r\n";
    for (const auto& l : sections) s << l << "\r\n";
    s << "\r\n  NAME=II1 TYPE=NONPR\r\n    SEC=S1,S1 EIVAR=1,1 VL=1\r\n";
    block("FRAME", frames);
    s << "\r\n";
    if (!loads.empty()) block("LOAD", loads);
    s << extraBlocks;
    s << "\r\nOUTPUT\r\n  ELEM=JOINT  TYPE=DISP  LOAD=LOAD1\r\n\r\nEND\r\n";
    return s.str();
  }
};

// A frame of `bays` bays of 6 m and `storeys` storeys of 4 m: joints numbered storey by storey
// from the base, left to right; in each storey its columns, then its beams, numbered in turn.
// Fixed bases, or (`swaying`) pinned bases and beams pinned at both ends. `beams`, when given,
// gets the beams' numbers.
inline Input StoreyFrame(int bays, int storeys, bool swaying, std::vector<int>* beams = nullptr) {
  Input in;
  auto joint = [&](int storey, int col) { return storey * (bays + 1) + col + 1; };
  for (int st = 0; st <= storeys; ++st)
    for (int c = 0; c <= bays; ++c) in.Joint(joint(st, c), 6.0 * c, 4.0 * st);
  for (int c = 0; c <= bays; ++c)
    in.Restraint(joint(0, c), swaying ? "U1,U2,U3" : "U1,U2,U3,R1,R2,R3");
  int n = 0;
  for (int st = 1; st <= storeys; ++st) {
    for (int c = 0; c <= bays; ++c) in.Frame(++n, joint(st - 1, c), joint(st, c));
    for (int c = 0; c < bays; ++c) {
      in.Frame(++n, joint(st, c), joint(st, c + 1), swaying ? "  IREL=R3  JREL=R3" : "");
      if (beams) beams->push_back(n);
    }
  }
  return in;
}

using vek::testsupport::SolverLibrary;

using vek::testsupport::ReadBytes;
using vek::testsupport::ScratchDir;
using vek::testsupport::WriteBytes;

// Everything the ".OUT" holds, read strictly by its layout (fixed widths, CR LF, headings).
struct OutFile {
  std::vector<std::string> caseNames;
  std::map<std::string, std::vector<std::pair<std::int64_t, Vec6>>> displacements;
  std::map<std::int64_t, double> lengths;
  std::map<std::int64_t, std::map<std::string, std::vector<Row7>>> stations;
  std::map<std::string, std::vector<std::pair<std::int64_t, Vec6>>> reactions;

  Vec6 Disp(const std::string& c, std::int64_t joint) const {
    for (const auto& [j, v] : displacements.at(c))
      if (j == joint) return v;
    ADD_FAILURE() << "no displacement line of joint " << joint << " in " << c;
    return {};
  }
  Vec6 Reaction(const std::string& c, std::int64_t joint) const {
    for (const auto& [j, v] : reactions.at(c))
      if (j == joint) return v;
    ADD_FAILURE() << "no reaction line of joint " << joint << " in " << c;
    return {};
  }
};

inline double Field(const std::string& line, std::size_t at, std::size_t width) {
  const auto v = vek::ParseReal(line.substr(at, width));
  EXPECT_TRUE(v.has_value()) << "not a number at column " << at << ": " << line;
  return v.value_or(0);
}

inline OutFile ParseOut(const std::string& bytes) {
  OutFile out;
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const auto nl = bytes.find("\r\n", start);
    EXPECT_NE(nl, std::string::npos) << "a line without CR LF at the end of the file";
    if (nl == std::string::npos) break;
    lines.push_back(bytes.substr(start, nl - start));
    start = nl + 2;
  }
  enum { kBanner, kDisp, kFrames, kReac } page = kBanner;
  std::string current;
  std::int64_t element = 0;
  for (const std::string& l : lines) {
    EXPECT_EQ(l.find('\n'), std::string::npos);
    EXPECT_EQ(l.find("PAGE"), std::string::npos);
    EXPECT_EQ(l.find("SAP2000"), std::string::npos);
    if (l == " J O I N T   D I S P L A C E M E N T S") {
      page = kDisp;
      continue;
    }
    if (l == " F R A M E   E L E M E N T   F O R C E S") {
      page = kFrames;
      continue;
    }
    if (l == " R E S T R A I N T   F O R C E S   ( R E A C T I O N S )") {
      page = kReac;
      continue;
    }
    if (l.empty() || page == kBanner) continue;
    if (l.rfind(" LOAD CASE ", 0) == 0) {
      current = l.substr(11);
      current = current.substr(0, current.find(' '));
      if (page == kDisp) out.caseNames.push_back(current);
      continue;
    }
    if (l.rfind("   JOINT", 0) == 0) continue;
    if (l.rfind(" ELEM ", 0) == 0) {
      std::istringstream s(l);
      std::string w, eqs, len, eq, value;
      s >> w >> element >> eqs >> len >> eq >> value;
      EXPECT_EQ(eqs, "==================");
      EXPECT_EQ(len, "LENGTH");
      out.lengths[element] = vek::ParseReal(value).value_or(-1);
      continue;
    }
    // Data lines: only digits, blanks, signs, points and "E".
    EXPECT_EQ(l.find_first_not_of(" 0123456789+-.E"), std::string::npos) << l;
    if (page == kFrames) {
      EXPECT_EQ(l.size(), 112u) << l;
      Row7 r{};
      for (std::size_t k = 0; k < 7; ++k) r[k] = Field(l, k * 16, 16);
      out.stations[element][current].push_back(r);
    } else {
      EXPECT_EQ(l.size(), 104u) << l;
      const auto joint = vek::ParseInt(l.substr(0, 8));
      EXPECT_TRUE(joint.has_value()) << l;
      Vec6 v{};
      for (std::size_t k = 0; k < 6; ++k) v[k] = Field(l, 8 + k * 16, 16);
      (page == kDisp ? out.displacements : out.reactions)[current].emplace_back(joint.value_or(0),
                                                                               v);
    }
  }
  return out;
}

}  // namespace sapsolver::test
