// Helpers of the reader tests: fixture files copied into a scratch folder, the frame solver run as
// the analysis run runs it (loaded by name) and in process, and a comparison to single precision.
#pragma once
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>
#include <algorithm>

#include "common/messagesink.h"
#include "common/textfile.h"
#include "designcheck/datamodel.h"
#include "designcheck/solveroutput.h"
#include "platform/sapsolver/sapanalysis.h"
#include "platform/sapsolver/sapreader.h"
#include "scratchdir.h"
#include "tests/support/solverlibrary.h"

namespace vek::dctest {

namespace fs = std::filesystem;

inline std::string Fixture(const std::string& rel) {
  return std::string(VEK_FIXTURES_DIR) + "/designcheck/" + rel;
}

// Copies a fixture file into the folder under a name of the test's choice.
inline std::string CopyFixture(const ScratchDir& dir, const std::string& rel,
                               const std::string& name) {
  const std::string to = dir.File(name);
  fs::copy_file(Fixture(rel), to, fs::copy_options::overwrite_existing);
  return to;
}

// Replaces the first occurrence of `from` (which must be there) by `to`.
inline std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const auto p = text.find(from);
  EXPECT_NE(p, std::string::npos) << from;
  if (p != std::string::npos) text.replace(p, from.size(), to);
  return text;
}

using testsupport::SolverLibrary;

// What the solver computes for the input, in process (double precision).
struct Reference {
  sapsolver::Model model;
  sapsolver::Results results;
};
inline Reference Solve(const std::string& s2kPath) {
  Reference r;
  r.model = sapsolver::ReadS2k(ReadBytes(s2kPath));
  r.results = sapsolver::Analyze(r.model);
  return r;
}

// A value read from ".OUT" into a single equals the solver's to single precision: the file has
// 8 significant digits and writes 0 for a value of at most 1e-12 of the largest of its kind
// (`scale`), the record holds a float.
inline void ExpectSingle(double got, double expected, double scale, const std::string& what) {
  EXPECT_LE(std::fabs(got - expected), 2e-7 * std::fabs(expected) + 1e-11 * scale)
      << what << ": got " << got << ", expected " << expected;
}

namespace readers {
using namespace vek::dc;

// Largest magnitude of the quantities of one kind in one load case.
template <class Fn>
inline double Largest(std::size_t count, Fn value) {
  double s = 0;
  for (std::size_t i = 0; i < count; ++i) s = std::max(s, std::fabs(value(i)));
  return s;
}

// Reads every page of the solver output of the scheme in Lib (the joint displacements, the
// reactions and, block by block, the element forces) and compares each value with what the
// solver computes for the same input; the scale of a value is the largest of its kind in its case.
inline void ExpectReadersMatchTheSolver(const std::string& s2k) {
  const Reference ref = Solve(s2k);
  const auto& joints = ref.model.joints;
  const auto& frames = ref.model.frames;
  ASSERT_EQ(Lib.SchemeLoadCaseCount, ref.results.cases.size());
  ASSERT_EQ(Lib.Nodes.Count(), joints.size());
  ASSERT_EQ(Lib.Members.Count(), frames.size());

  ASSERT_TRUE(ReadJointDisplacements());
  ASSERT_TRUE(ReadRestraintForces());
  ASSERT_EQ(Lib.Supports.Count(), ref.results.supports.size());
  for (std::size_t c = 0; c < ref.results.cases.size(); ++c) {
    const auto& rc = ref.results.cases[c];
    const int k = static_cast<int>(c) + 1;
    const double st = Largest(joints.size() * 2, [&](std::size_t i) {
      return rc.displacements[i / 2][i % 2 == 0 ? 0 : 2];
    });
    const double sr = Largest(joints.size(), [&](std::size_t i) { return rc.displacements[i][4]; });
    for (std::size_t j = 0; j < joints.size(); ++j) {
      const std::string what = "case " + std::to_string(k) + " joint " +
                               std::to_string(joints[j].label);
      const Kcvi& d = Lib.Nodes[KnutIndexByNumber(static_cast<std::int32_t>(joints[j].label))]
                          .Cases[static_cast<std::size_t>(k)];
      ExpectSingle(d.Dx, rc.displacements[j][0], st, what + " U1");
      ExpectSingle(d.Dy, rc.displacements[j][2], st, what + " U3");
      ExpectSingle(d.Rz, rc.displacements[j][4], sr, what + " R2");
    }
    const std::size_t ns = ref.results.supports.size();
    const double sf = Largest(ns * 3, [&](std::size_t i) { return rc.reactions[i / 3][i % 3]; });
    const double sm =
        Largest(ns * 3, [&](std::size_t i) { return rc.reactions[i / 3][3 + i % 3]; });
    for (std::size_t s = 0; s < ns; ++s) {
      const Kpls& support = Lib.Supports[s + 1];
      EXPECT_EQ(support.Node, joints[static_cast<std::size_t>(ref.results.supports[s])].label);
      const KPhanLuc& r = support.Cases[static_cast<std::size_t>(k)];
      const float got[6] = {r.F1, r.F2, r.F3, r.M1, r.M2, r.M3};
      for (int q = 0; q < 6; ++q)
        ExpectSingle(got[q], rc.reactions[s][static_cast<std::size_t>(q)], q < 3 ? sf : sm,
                     "case " + std::to_string(k) + " support " + std::to_string(support.Node) +
                         " component " + std::to_string(q + 1));
    }
  }

  TextFile out;
  ASSERT_TRUE(out.Open(Lib.OutPath));
  std::vector<int> blocks(frames.size() + 1, 0);
  std::uint16_t index = 0;
  while (ReadNextElementForces(out, index)) {
    ASSERT_GE(index, 1);
    ASSERT_LE(index, frames.size());
    ++blocks[index];
    const std::size_t e = index - 1u;
    const Kpt& m = Lib.Members[index];
    EXPECT_EQ(m.Number, frames[e].label);
    EXPECT_EQ(Lib.Element.MemberNumber, m.Number);
    EXPECT_EQ(Lib.Element.StationCount, 5);
    for (std::size_t c = 0; c < ref.results.cases.size(); ++c) {
      const auto stations = ref.results.cases[c].Stations(e);
      ASSERT_EQ(stations.size(), 5u);
      // The scale of each kind over all elements of the case.
      const double sf = ref.results.cases[c].largestStationForce;
      const double sm = ref.results.cases[c].largestStationMoment;
      const int k = static_cast<int>(c) + 1;
      for (int s = 1; s <= 5; ++s) {
        const auto& st = stations[static_cast<std::size_t>(s - 1)];
        const std::string what = "case " + std::to_string(k) + " element " +
                                 std::to_string(m.Number) + " station " + std::to_string(s);
        if (k == 1) ExpectSingle(Lib.Element.StationPos[s], st.x, m.Length, what + " x");
        const ForceVec& v = m.CaseForces[s][k];
        ExpectSingle(v[kQ], st.forces[1], sf, what + " V2");
        ExpectSingle(v[kM], st.forces[5], sm, what + " M3");
        ExpectSingle(v[kN], st.forces[0], sf, what + " P");
        ExpectSingle(v[4], st.forces[2], sf, what + " V3");
        ExpectSingle(v[5], st.forces[4], sm, what + " M2");
        ExpectSingle(v[6], st.forces[3], sm, what + " T");
        EXPECT_EQ(Lib.Element.Forces[s][k], v) << what;
      }
    }
  }
  for (std::size_t i = 1; i <= frames.size(); ++i) EXPECT_EQ(blocks[i], 1) << "member " << i;
}

}  // namespace readers
using readers::ExpectReadersMatchTheSolver;

}  // namespace vek::dctest
