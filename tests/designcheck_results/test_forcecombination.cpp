// The member force combination (one station's six governing force sets, ties, SRSS terms, an
// empty combination list) and the node displacement and support reaction extremes, against hand
// calculations (single precision, tolerance 1e-5).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/messagesink.h"
#include "designcheck/combinations.h"
#include "designcheck/datamodel.h"
#include "designcheck/errors.h"
#include "designcheck/forcecombination.h"
#include "designcheck/nodecombination.h"
#include "scratchdir.h"

namespace vek::dc {
namespace {

constexpr float kTol = 1e-5f;

// A combination of (load case, factor) terms, a negative factor marking an SRSS term.
void AddCombination(std::vector<std::pair<int, double>> terms) {
  Knhomtai& c = Lib.Combinations.Add();
  for (auto [k, f] : terms) {
    CombinationTerm& t = c.Terms[++c.TermCount];
    t.LoadCase = static_cast<std::uint8_t>(k);
    t.Srss = f < 0 ? 1 : 0;
    t.AppliedFactor = f < 0 ? -f : f;
  }
  c.Name = CombinationName(c);
}

void StationForces(int s, int k, float q, float m, float n) {
  ForceVec& v = Lib.Element.Forces[static_cast<std::size_t>(s)][static_cast<std::size_t>(k)];
  v[kQ] = q;
  v[kM] = m;
  v[kN] = n;
}

struct Set {
  float q, m, n;
  const char* name;
};

void ExpectSets(int s, const Set (&expected)[6]) {
  const StationExtremes& x = Lib.Element.Stations[static_cast<std::size_t>(s)];
  for (int r = 1; r <= 6; ++r) {
    const Set& e = expected[r - 1];
    const auto& got = x.Sets[static_cast<std::size_t>(r)];
    EXPECT_NEAR(got[1], e.q, kTol) << "set " << r;
    EXPECT_NEAR(got[2], e.m, kTol) << "set " << r;
    EXPECT_NEAR(got[3], e.n, kTol) << "set " << r;
    EXPECT_EQ(x.SetNames[static_cast<std::size_t>(r)], e.name) << "set " << r;
  }
}

class ForceCombinationTest : public testing::Test {
 protected:
  ForceCombinationTest() { ResetLibraryState(); }
  RecordingMessageSink sink_;
};

// Station 3 under load cases 1 (Q 2, M 10, N -30), 2 (1, -4, 5) and 3 (-3, 4, -5). By hand:
//   1        ( 2,   10, -30  )
//   1,2x1.5  ( 3.5,  4, -22.5)
//   1,3      (-1,   14, -35  )
//   1,2,3    ( 0,   10, -30  )
//   2x1.5,1  ( 3.5,  4, -22.5)   equal to 1,2: the earlier combination keeps the sets
TEST_F(ForceCombinationTest, SixGoverningForceSetsOfOneStation) {
  AddCombination({{1, 1}});
  AddCombination({{1, 1}, {2, 1.5}});
  AddCombination({{1, 1}, {3, 1}});
  AddCombination({{1, 1}, {2, 1}, {3, 1}});
  AddCombination({{2, 1.5}, {1, 1}});
  StationForces(3, 1, 2, 10, -30);
  StationForces(3, 2, 1, -4, 5);
  StationForces(3, 3, -3, 4, -5);

  CombineElementStations();

  ExpectSets(3, {{3.5f, 4, -22.5f, "1,2"},
                 {-1, 14, -35, "1,3"},
                 {-1, 14, -35, "1,3"},
                 {3.5f, 4, -22.5f, "1,2"},
                 {3.5f, 4, -22.5f, "1,2"},
                 {-1, 14, -35, "1,3"}});
  const StationExtremes& x = Lib.Element.Stations[3];
  EXPECT_EQ(x.MaxIndex[1], 2);
  EXPECT_EQ(x.MinIndex[1], 3);
  // The long-term forces: combination 1 (LongTermCase 0 counts as 1).
  EXPECT_NEAR(x.LongTerm[2], 10, kTol);
  // A station without forces: every combination gives 0, so combination 1 holds all six sets.
  ExpectSets(1, {{0, 0, 0, "1"},
                 {0, 0, 0, "1"},
                 {0, 0, 0, "1"},
                 {0, 0, 0, "1"},
                 {0, 0, 0, "1"},
                 {0, 0, 0, "1"}});
}

// A user combination of case 1 with the SRSS terms 2 and 3 gives two force sets: the algebraic
// part plus and minus the root of the sum of squares, Q 2 +- sqrt(1 + 9), M 10 +- sqrt(16 + 16),
// N -30 +- sqrt(25 + 25); a subtraction of the terms would give (6, 10, -30) and (-2, 10, -30).
TEST_F(ForceCombinationTest, SrssTermsGiveTwoForceSets) {
  AddCombination({{1, 1}});
  AddCombination({{1, 1}, {2, -1}, {3, -1}});
  StationForces(2, 1, 2, 10, -30);
  StationForces(2, 2, 1, -4, 5);
  StationForces(2, 3, -3, 4, -5);

  CombineElementStations();

  const float sq = std::sqrt(10.0f), sm = std::sqrt(32.0f), sn = std::sqrt(50.0f);
  const Set plus{2 + sq, 10 + sm, -30 + sn, "1,2,3"}, minus{2 - sq, 10 - sm, -30 - sn, "1,2,3"};
  ExpectSets(2, {plus, minus, plus, minus, plus, minus});
}

// Every force set keeps the moment diagram of its own combination along the element (with the
// sign variant of an SRSS combination), not the envelope. Moments at stations 1..3 under case 1:
// 0, 5, 10; case 2: 4, -2, -8. Combinations: 1 -> 0, 5, 10; 1 with 2 as SRSS -> 1 +- |2|: plus
// 4, 7, 18 and minus -4, 3, 2; 2 -> 4, -2, -8. Station 1: Mmax 4 of the SRSS plus set (case 2 alone
// ties and comes later), Mmin -4 of the minus set; station 2: Mmax 7 (SRSS plus), Mmin -2 (case 2).
// Q and N are 0 everywhere, so the Q and N sets are combination 1 at every station.
TEST_F(ForceCombinationTest, EverySetKeepsTheMomentDiagramOfItsCombination) {
  AddCombination({{1, 1}});
  AddCombination({{1, 1}, {2, -1}});
  AddCombination({{2, 1}});
  const float m1[] = {0, 5, 10}, m2[] = {4, -2, -8};
  for (int s = 1; s <= 3; ++s) {
    StationForces(s, 1, 0, m1[s - 1], 0);
    StationForces(s, 2, 0, m2[s - 1], 0);
  }

  CombineElementStations();

  using D = std::vector<float>;
  const D first{0, 5, 10, 0, 0}, plus{4, 7, 18, 0, 0}, minus{-4, 3, 2, 0, 0},
      second{4, -2, -8, 0, 0};
  const struct {
    int station, set;
    D diagram;
  } cases[] = {{1, kMmax, plus},  {1, kMmin, minus}, {2, kMmax, plus},   {2, kMmin, second},
               {3, kMmax, plus},  {3, kMmin, second}, {1, kQmax, first}, {3, kNmin, first}};
  for (const auto& k : cases) {
    const StationExtremes& x = Lib.Element.Stations[static_cast<std::size_t>(k.station)];
    const auto& got = x.SetMoments[static_cast<std::size_t>(k.set)];
    for (int t = 1; t <= 5; ++t)
      EXPECT_NEAR(got[static_cast<std::size_t>(t)], k.diagram[static_cast<std::size_t>(t - 1)],
                  kTol)
          << "station " << k.station << " set " << k.set << " at " << t;
  }
}

// A pass whose combination list is empty fails the step with a message, so no pass is accepted
// with zero forces.
TEST_F(ForceCombinationTest, NoLoadCombinationFailsTheStep) {
  dctest::ScratchDir dir;
  Lib.ModelPath = dir.File("m.vef");
  Lib.OutPath = dir.File("m.OUT");
  dctest::WriteBytes(Lib.OutPath, "\r\n");
  Lib.KthMode = 0;
  EXPECT_THROW(CombineMemberForces(), DesignInputError);
  ASSERT_EQ(sink_.messages.size(), 1u);
  EXPECT_NE(sink_.messages[0].find("no load combination"), std::string::npos);

  // A solver output that cannot be opened is reported and ends the step.
  sink_.messages.clear();
  Lib.OutPath = dir.File("missing.OUT");
  CombineMemberForces();
  ASSERT_EQ(sink_.messages.size(), 1u);
  EXPECT_EQ(sink_.messages[0], "Không mở được tệp tin: " + Lib.OutPath + " Mã lỗi:2");
}

void NodeCase(Knut& n, int k, float dx, float dy, float rz) {
  Kcvi& d = n.Cases[static_cast<std::size_t>(k)];
  d.Dx = dx;
  d.Dy = dy;
  d.Rz = rz;
}

void ExpectKcvi(const Kcvi& d, float dx, float dy, float rz, const char* name) {
  EXPECT_NEAR(d.Dx, dx, kTol);
  EXPECT_NEAR(d.Dy, dy, kTol);
  EXPECT_NEAR(d.Rz, rz, kTol);
  EXPECT_EQ(d.Name, name);
}

// Combinations 1, 1+2 and 2x2 over nodes 10 and 20. By hand:
//   node 10: 1 (0.01, -0.02, 0.001), 1,2 (0.04, -0.01, -0.001), 2 (0.06, 0.02, -0.004)
//   node 20: 1 (0.02, -0.05, 0),     1,2 (0.01, -0.05, 0),      2 (-0.02, 0, 0)
TEST_F(ForceCombinationTest, DisplacementAndReactionExtremes) {
  AddCombination({{1, 1}});
  AddCombination({{1, 1}, {2, 1}});
  AddCombination({{2, 2}});
  Knut& a = Lib.Nodes.Add();
  a.Number = 10;
  NodeCase(a, 1, 0.01f, -0.02f, 0.001f);
  NodeCase(a, 2, 0.03f, 0.01f, -0.002f);
  Knut& b = Lib.Nodes.Add();
  b.Number = 20;
  NodeCase(b, 1, 0.02f, -0.05f, 0);
  NodeCase(b, 2, -0.01f, 0, 0);

  CombineNodeDisplacements();

  const auto& ea = Lib.Nodes[1].Extremes;
  ExpectKcvi(ea[kDxMax], 0.06f, 0.02f, -0.004f, "2");
  ExpectKcvi(ea[kDxMin], 0.01f, -0.02f, 0.001f, "1");
  ExpectKcvi(ea[kDyMax], 0.06f, 0.02f, -0.004f, "2");
  ExpectKcvi(ea[kDyMin], 0.01f, -0.02f, 0.001f, "1");
  ExpectKcvi(ea[kRzMax], 0.01f, -0.02f, 0.001f, "1");
  ExpectKcvi(ea[kRzMin], 0.06f, 0.02f, -0.004f, "2");
  const auto& eb = Lib.Nodes[2].Extremes;
  ExpectKcvi(eb[kDyMin], 0.02f, -0.05f, 0, "1");  // 1,2 gives the same Dy: the earlier wins
  ExpectKcvi(eb[kRzMax], 0.02f, -0.05f, 0, "1");  // equal in all combinations: combination 1
  ExpectKcvi(eb[kRzMin], 0.02f, -0.05f, 0, "1");

  // Over the structure: the node and the value.
  const auto& x = Lib.DisplacementExtremes;
  EXPECT_EQ(x[kDxMax].Node, 10);
  EXPECT_NEAR(x[kDxMax].Dx, 0.06f, kTol);
  EXPECT_EQ(x[kDxMin].Node, 20);
  EXPECT_NEAR(x[kDxMin].Dx, -0.02f, kTol);
  EXPECT_EQ(x[kDyMax].Node, 10);
  EXPECT_NEAR(x[kDyMax].Dy, 0.02f, kTol);
  EXPECT_EQ(x[kDyMin].Node, 20);
  EXPECT_NEAR(x[kDyMin].Dy, -0.05f, kTol);
  EXPECT_EQ(x[kRzMax].Node, 10);
  EXPECT_EQ(x[kRzMin].Node, 10);
  EXPECT_NEAR(x[kRzMin].Rz, -0.004f, kTol);

  // A support: F1, F3 and M2 of the governing combination, F2, M1 and M3 zero. Case 1
  // (F1 1, F3 10, M2 -2), case 2 (F1 -3, F3 4, M2 5); every component nonzero in both.
  Kpls& s = Lib.Supports.Add();
  s.Node = 1;
  s.Cases.Resize(2);
  s.Cases[1] = {1, 7, 10, 7, -2, 7, ""};
  s.Cases[2] = {-3, 7, 4, 7, 5, 7, ""};
  CombineReactions();
  // 1 (1, 10, -2), 1,2 (-2, 14, 3), 2 (-6, 8, 10)
  struct R {
    int slot;
    float f1, f3, m2;
    const char* name;
  };
  for (const R& r :
       {R{kF1Max, 1, 10, -2, "1"}, R{kF1Min, -6, 8, 10, "2"}, R{kF3Max, -2, 14, 3, "1,2"},
        R{kF3Min, -6, 8, 10, "2"}, R{kM2Max, -6, 8, 10, "2"}, R{kM2Min, 1, 10, -2, "1"}}) {
    const KPhanLuc& e = Lib.Supports[1].Extremes[static_cast<std::size_t>(r.slot)];
    EXPECT_NEAR(e.F1, r.f1, kTol) << r.slot;
    EXPECT_NEAR(e.F3, r.f3, kTol) << r.slot;
    EXPECT_NEAR(e.M2, r.m2, kTol) << r.slot;
    EXPECT_EQ(e.F2, 0.0f);
    EXPECT_EQ(e.M1, 0.0f);
    EXPECT_EQ(e.M3, 0.0f);
    EXPECT_EQ(e.Name, r.name) << r.slot;
  }
}

}  // namespace
}  // namespace vek::dc
