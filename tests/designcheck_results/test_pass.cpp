// A pass on the example portal frame from the solver's output: the frame solver (loaded by name,
// as the run loads it) writes ".OUT", the library's steps read it and combine it, and the record
// files of the pass are read back as the main program reads them. The combined values are checked
// against a combination of the read load-case values in double precision (relative tolerance
// 1e-5 of the largest value of a kind).
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "common/messagesink.h"
#include "common/programdir.h"
#include "common/resultrecords.h"
#include "common/textfile.h"
#include "designcheck/combinations.h"
#include "designcheck/datamodel.h"
#include "designcheck/runsteps.h"
#include "model/membersizes.h"
#include "scratchdir.h"
#include "tests/support/solverlibrary.h"

namespace vek::dc {
namespace {

namespace fs = std::filesystem;

std::string Fixture(const std::string& name) {
  return std::string(VEK_FIXTURES_DIR) + "/designcheck/portal/" + name;
}

// The frame solver as the run loads it; true when it analysed the file.
bool Analyse(const std::string& s2k) { return testsupport::SolverLibrary().Analyse(s2k); }

// The values of a combination in double precision: the algebraic sum plus sign x the root of the
// sum of squares of the SRSS terms.
template <class Value>
double Combine(const Knhomtai& c, int sign, Value value) {
  double sum = 0, squares = 0;
  for (int t = 1; t <= c.TermCount; ++t) {
    const CombinationTerm& term = c.Terms[static_cast<std::size_t>(t)];
    const double v = value(term.LoadCase) * term.AppliedFactor;
    if (term.Srss != 0)
      squares += v * v;
    else
      sum += v;
  }
  return sum + sign * std::sqrt(squares);
}

class PassTest : public testing::Test {
 protected:
  PassTest() {
    fs::create_directory(dir_.Path() / "prog");
    SetProgramDirOverride(dir_.File("prog"));
    dctest::WriteBytes(dir_.Path() / "prog" / kHandOverFile, dir_.File("portal.vef") + "\r\n");
  }
  ~PassTest() override { SetProgramDirOverride(""); }

  // Copies the portal with the given model file and runs the solver and the combining steps.
  void CombinePortal(const std::string& modelFile) {
    for (const auto& [from, to] : {std::pair<std::string, std::string>{"portal.S2K", "portal.S2K"},
                                   {modelFile, "portal.vef"},
                                   {"portal.tat", "portal.tat"}})
      fs::copy_file(Fixture(from), dir_.File(to), fs::copy_options::overwrite_existing);
    ASSERT_TRUE(Analyse(dir_.File("portal.S2K")));
    StepReadConfiguration();
    StepReadStructure();
    StepCombineMemberForces();
    StepCombineDisplacements();
    StepCombineReactions();
    ASSERT_EQ(Lib.SchemeLoadCaseCount, 6);
    ASSERT_EQ(Lib.Members.Count(), 6u);
  }

  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (std::size_t c = 1; c <= Lib.Combinations.Count(); ++c)
      names.push_back(Lib.Combinations[c].Name);
    return names;
  }

  dctest::ScratchDir dir_;
  RecordingMessageSink sink_;
};

// User combinations with SRSS terms: every position's six force sets and every node's and
// support's extremes are the extremes over the combinations of the read load-case values.
TEST_F(PassTest, UserCombinationsFromTheSolverOutput) {
  CombinePortal("portal-user.vef");
  EXPECT_EQ(Names(), (std::vector<std::string>{"1", "1,2", "1,2,3", "1,3,6"}));
  EXPECT_TRUE(fs::exists(dir_.File("portal.tt")) && fs::exists(dir_.File("portal.bdb")));

  // Member forces: set 2q - 1 holds the largest combined component q, set 2q the smallest, and
  // each set is the force set of the combination it names (under one of the two signs).
  for (std::size_t i = 1; i <= Lib.Members.Count(); ++i) {
    const Kpt& m = Lib.Members[i];
    double momentScale = 0;
    for (const auto& station : m.CaseForces)
      for (const ForceVec& v : station)
        momentScale = std::max(momentScale, std::fabs(double{v[kM]}));
    for (int p = 1; p <= 5; ++p) {
      const auto& forces = m.CaseForces[static_cast<std::size_t>(p)];
      auto combined = [&](const Knhomtai& c, int sign, int q) {
        return Combine(c, sign, [&](int k) {
          return forces[static_cast<std::size_t>(k)][static_cast<std::size_t>(q)];
        });
      };
      double scale[4] = {};
      for (int k = 1; k <= 6; ++k)
        for (int q = 1; q <= 3; ++q)
          scale[q] = std::max(
              scale[q], std::fabs(static_cast<double>(
                            forces[static_cast<std::size_t>(k)][static_cast<std::size_t>(q)])));
      for (int r = 1; r <= 6; ++r) {
        const int q = (r + 1) / 2;
        const bool largest = r % 2 == 1;
        double extreme = largest ? -1e300 : 1e300;
        for (std::size_t c = 1; c <= Lib.Combinations.Count(); ++c)
          for (int sign : {1, -1}) {
            const double v = combined(Lib.Combinations[c], sign, q);
            extreme = largest ? std::max(extreme, v) : std::min(extreme, v);
          }
        const auto& set =
            m.GoverningForces[static_cast<std::size_t>(p)][static_cast<std::size_t>(r)];
        const std::string what = "member " + std::to_string(m.Number) + " position " +
                                 std::to_string(p) + " set " + std::to_string(r);
        EXPECT_NEAR(set[static_cast<std::size_t>(q)], extreme, 1e-5 * scale[q] + 1e-6) << what;
        const std::string& name =
            m.GoverningNames[static_cast<std::size_t>(p)][static_cast<std::size_t>(r)];
        bool matches = false;
        for (std::size_t c = 1; c <= Lib.Combinations.Count(); ++c) {
          if (Lib.Combinations[c].Name != name) continue;
          for (int sign : {1, -1}) {
            bool all = true;
            for (int j = 1; j <= 3; ++j)
              all = all &&
                    std::fabs(set[static_cast<std::size_t>(j)] -
                              combined(Lib.Combinations[c], sign, j)) <= 1e-5 * scale[j] + 1e-6;
            matches = matches || all;
          }
        }
        EXPECT_TRUE(matches) << what << " named " << name;

        // The set's moment diagram: the moment of that combination at every station of the
        // member, through the set's own moment at its station.
        const auto& diagram =
            m.SetStationMoments[static_cast<std::size_t>(p)][static_cast<std::size_t>(r)];
        const double tolerance = 1e-5 * momentScale + 1e-6;
        EXPECT_NEAR(diagram[static_cast<std::size_t>(p)], set[kM], tolerance) << what;
        bool diagramMatches = false;
        for (std::size_t c = 1; c <= Lib.Combinations.Count(); ++c) {
          if (Lib.Combinations[c].Name != name) continue;
          for (int sign : {1, -1}) {
            bool all = true;
            for (std::size_t t = 1; t <= 5; ++t)
              all = all && std::fabs(diagram[t] - Combine(Lib.Combinations[c], sign, [&](int k) {
                                       return m.CaseForces[t][static_cast<std::size_t>(k)][kM];
                                     })) <= tolerance;
            diagramMatches = diagramMatches || all;
          }
        }
        EXPECT_TRUE(diagramMatches) << what << " named " << name;
      }
    }
  }

  // Node displacements over the structure and one support's vertical reactions.
  double dyMin = 1e300, dyScale = 0;
  for (std::size_t i = 1; i <= Lib.Nodes.Count(); ++i) {
    const Knut& n = Lib.Nodes[i];
    for (int k = 1; k <= 6; ++k)
      dyScale = std::max(dyScale, std::fabs(double{n.Cases[static_cast<std::size_t>(k)].Dy}));
    for (std::size_t c = 1; c <= Lib.Combinations.Count(); ++c)
      dyMin = std::min(dyMin, Combine(Lib.Combinations[c], -1, [&](int k) {
                         return n.Cases[static_cast<std::size_t>(k)].Dy;
                       }));
  }
  EXPECT_LT(dyMin, 0);
  EXPECT_NEAR(Lib.DisplacementExtremes[kDyMin].Dy, dyMin, 1e-5 * dyScale);
  ASSERT_GE(Lib.Supports.Count(), 1u);
  const Kpls& s = Lib.Supports[1];
  double f3Max = -1e300;
  for (std::size_t c = 1; c <= Lib.Combinations.Count(); ++c)
    for (int sign : {1, -1})
      f3Max = std::max(f3Max, Combine(Lib.Combinations[c], sign, [&](int k) {
                         return s.Cases[static_cast<std::size_t>(k)].F3;
                       }));
  EXPECT_NEAR(s.Extremes[kF3Max].F3, f3Max, 1e-5 * std::fabs(f3Max));
  EXPECT_EQ(s.Extremes[kF3Max].F2, 0.0f);
}

// Factors by load-case kind on the portal (dead 1, live 2, wind 3 and 4, a crane's DMAX 5, an
// earthquake 6 written "DD1"): 16 combinations in the generator's order.
TEST_F(PassTest, CombinationsByKindOfTheExampleModel) {
  CombinePortal("portal.vef");
  EXPECT_EQ(Names(), (std::vector<std::string>{"1", "1,2", "1,2,3", "1,3", "1,2,4", "1,4", "1,2,6",
                                               "1,6", "1,6,5", "1,2,6,5", "1,4,5", "1,2,4,5",
                                               "1,3,5", "1,2,3,5", "1,2,5", "1,5"}));
}

// The design steps and the storing step: the record files hold what the pass computed, read as
// the main program reads them, and ".tdt" reads back.
TEST_F(PassTest, RecordFilesOfAPass) {
  CombinePortal("portal-user.vef");
  StepReadDesignData();
  StepDesignCheckMembers();
  // The storing step frees the elements' forces per load case once the members hold them.
  const auto e5Forces = Lib.Members[KptIndexByNumber(5)].CaseForces[5];
  StepStoreResults();
  ASSERT_EQ(Lib.ContinuousMembers.Count(), 4u);

  const auto pt = rec::ReadRecordFile<rec::TDesignResultRec>(dir_.File("portal.pt"));
  ASSERT_EQ(pt.size(), 4u);
  const auto n7 = rec::ReadRecordFile<rec::TBarEnvelopeRec>(dir_.File("portal.n7"));
  ASSERT_EQ(n7.size(), 4u);
  for (int k = 1; k <= 6; ++k) {
    const auto nk =
        rec::ReadRecordFile<rec::TBarForceRec>(dir_.File("portal.n" + std::to_string(k)));
    ASSERT_EQ(nk.size(), 4u);
    // Member 2 (rafter elements 2 and 5): station 2 is the end of element 2, station 3 the end
    // of element 5.
    EXPECT_EQ(nk[1].Header.MemberNumber, 2);
    EXPECT_EQ(nk[1].Header.StationCount, 3);
    for (int q = 1; q <= 3; ++q)
      EXPECT_EQ(nk[1].Component(q, 3),
                double{e5Forces[static_cast<std::size_t>(k)][static_cast<std::size_t>(q)]});
  }
  const rec::TDesignResultRec& rafter = pt[1];
  EXPECT_EQ(rafter.MemberNumber, 2);
  EXPECT_EQ(rafter.Element(2), 5);
  const Kpt& e2 = Lib.Members[KptIndexByNumber(2)];
  EXPECT_FLOAT_EQ(rafter.StationCoord(2), e2.Length);
  EXPECT_FLOAT_EQ(rafter.Station(1).h, e2.Positions[1].h);
  for (int r = 1; r <= 6; ++r) {
    EXPECT_EQ(rafter.SetName(2, r).Get(), e2.GoverningNames[5][static_cast<std::size_t>(r)]);
    EXPECT_EQ(n7[1].Stations[1].Sets[r - 1].M,
              e2.GoverningForces[5][static_cast<std::size_t>(r)][kM]);
  }
  EXPECT_GT(rafter.Weight, 0);

  // ".tdt" names the four continuous members; ".th" and ".nlt" are there for the connections and
  // the report.
  std::string tdt;
  ASSERT_TRUE(ReadFileBytes(dir_.File("portal.tdt"), tdt));
  const auto sizes = ParseMemberSizes(tdt);
  ASSERT_EQ(sizes.size(), 4u);
  EXPECT_EQ(sizes[1].Number, 2);
  EXPECT_TRUE(fs::exists(dir_.File("portal.th")) && fs::exists(dir_.File("portal.nlt")));
}

}  // namespace
}  // namespace vek::dc
