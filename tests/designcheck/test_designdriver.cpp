// The design and check driver on a small frame held in the library's data model: one column and
// one rafter of five positions each, welded I-sections, TCVN 5575, kG and cm (E 2.1e6, R 2150,
// Rc 1250). Force sets are those the combination step leaves in GoverningForces (Q, M, N with N
// positive in compression).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "common/messagesink.h"
#include "common/units.h"
#include "designcheck/columnsteps.h"
#include "designcheck/datamodel.h"
#include "designcheck/designdriver.h"
#include "designcheck/narrowing.h"
#include "designcheck/runsteps.h"
#include "designcheck/sectionfiles.h"
#include "designcheck/steeltables.h"
#include "designcheck/tcvn5575.h"
#include "designcheck/units.h"
#include "scratchdir.h"
#include "tests/support/runlog.h"

namespace vek::dc {
namespace {

using dctest::ScratchDir;

class DriverTest : public testing::Test {
 protected:
  DriverTest() { ResetLibrary(); }
  // A TCVN library in kG and cm with the rolled sections and every stability check on.
  static void ResetLibrary() {
    ResetLibraryState();
    LoadRolledSections();
    Lib.DesignCode = 1;
    Lib.PositionCount = 5;
    Lib.ForceUnitCode = units::kForceKG;
    Lib.LengthUnitCode = units::kLengthCM;
    Lib.DataValid = true;
    Lib.CheckOverallColumns = Lib.CheckOverallBeams = true;
    Lib.CheckLocalColumns = Lib.CheckLocalBeams = true;
    SetFlags();
  }
  static void SetFlags() {
    Lib.CapacityOk = Lib.OverallStabilityOk = Lib.LocalStabilityOk = true;
  }
  // The returned member stays valid until the next member is added.
  static Kpt& AddMember(std::uint16_t number, std::uint8_t kind, float b, float h, float tf,
                        float tw, float length, std::uint8_t task) {
    Kpt& m = Lib.Members.Add();
    m.Number = number;
    m.MemberKind = kind;
    m.Length = length;
    for (int pos = 1; pos <= 5; ++pos) {
      PositionRec& p = m.Positions[pos];
      p.MemberKindCopy = kind;
      p.b = b;
      p.h = h;
      p.tf = tf;
      p.tw = tw;
      p.mu1 = kind ? 2.0f : 1.0f;
      p.mu2 = kind ? 1.0f : 0.5f;
      p.SegmentLength = length;
      p.l0x = length * p.mu1;
      p.l0y = length * p.mu2;
      p.E = 2.1e6f;
      p.R = 2150;
      p.Rc = 1250;
      p.gammaC = 1;
      p.PositionTask = task;
      p.GrowthMode = 1;
      p.HSTD = 1;
      p.ThicknessCount = kMaxThicknesses;
      for (int i = 0; i < kMaxThicknesses; ++i) p.Thicknesses[i] = 0.1f * (i + 1);
    }
    return m;
  }
  static void SetForces(Kpt& m, int pos, int k, float Q, float M, float N) {
    m.GoverningForces[pos][k][kQ] = Q;
    m.GoverningForces[pos][k][kM] = M;
    m.GoverningForces[pos][k][kN] = N;
  }
  // A column of 400 x 250 x 8 x 12 mm, 5 m high (l0x 10 m, l0y 5 m) in compression at both ends.
  static Kpt& Column(std::uint16_t number, std::uint8_t task = kTaskCheck) {
    Kpt& c = AddMember(number, kMemberColumn, 25, 40, 1.2f, 0.8f, 500, task);
    for (int pos : {1, 5})
      for (int k = 1; k <= 6; ++k) SetForces(c, pos, k, 3000, 4.0e5f + 1.0e5f * k, 50000);
    SetForces(c, 1, kMmax, 5000, 1.2e6f, 60000);  // the largest normal stress
    return c;
  }
  // A rafter of 500 x 200 x 8 x 10 mm, 6 m (l0x 6 m, l0y 3 m).
  static Kpt& Rafter(std::uint16_t number, float moment, std::uint8_t task = kTaskCheck) {
    Kpt& r = AddMember(number, kMemberBeam, 20, 50, 1, 0.8f, 600, task);
    for (int pos = 1; pos <= 5; ++pos)
      for (int k = 1; k <= 6; ++k) SetForces(r, pos, k, 8000, moment * (k % 3 + 1) / 3, 2000);
    return r;
  }
  ScratchDir dir_;
  RecordingMessageSink sink_;
};

TEST_F(DriverTest, FlagsAndValuesOfACheckOnASmallFrame) {
  Column(1);
  Rafter(2, 1.5e6f);
  const Kpt& column = Lib.Members[1];  // taken after the list stopped growing
  DesignCheckAllMembers(1);

  EXPECT_TRUE(Lib.CapacityOk);
  EXPECT_TRUE(Lib.OverallStabilityOk);
  EXPECT_TRUE(Lib.LocalStabilityOk);
  EXPECT_TRUE(sink_.messages.empty());

  // Value A of the column foot is the normal stress of set 3 (N 60 T, M 12 T.m):
  // N/A + M/Wx = 666.075 + 918.392 = 1584.467, with set 3 as its governing set.
  EXPECT_NEAR(column.ValueA[1], 1584.4668, 0.01);
  EXPECT_EQ(column.ValueAForces[1][kM], 1.2e6f);
  EXPECT_EQ(column.ValueAForces[1][kN], 60000);
  // phi-e ends with the smallest of the sets: the same set (largest m1).
  PositionRec alone = column.Positions[1];
  alone.N = 60000;
  alone.M = 1.2e6f;
  alone.Q = 5000;
  alone.MPrime = 0;
  EvaluateTcvnColumn(alone, true, true, units::kLengthCM, SteelTables.Eccentricity);
  EXPECT_NEAR(column.Positions[1].phiE, alone.phiE, 1e-6);
  // Only the ends of a column are evaluated; the rafter at all five positions.
  EXPECT_EQ(column.Positions[3].Ix, 0);
  EXPECT_GT(Lib.Members[2].Positions[3].Ix, 0);
  for (int pos = 1; pos <= 5; ++pos) {
    EXPECT_EQ(Lib.Members[2].Positions[pos].StrengthMark, 1);
    EXPECT_EQ(Lib.Members[2].Positions[pos].WebMark, 1);
  }
}

// M' of the out-of-plane check from a moment diagram (stations equally spaced, linear between
// them): the largest magnitude within the middle third, at least half the largest moment. Only
// the magnitude enters the check.
TEST(EquivalentMoment, LargestWithinTheMiddleThird) {
  using Diagram = Slots<float, kMaxPositions>;
  struct Case {
    Diagram m;
    int count;
    float expected;
  } cases[] = {
      // Pinned base, linear 0 .. 12: 2/3 * 12 = 8 at two thirds of the length (the moment at one
      // third from the start, raised to half the end moment, gave 6); the bar reversed: the same.
      {{0, 0, 3, 6, 9, 12}, 5, 8},
      {{0, 12, 9, 6, 3, 0}, 5, 8},
      // 30 .. 60: 50 at two thirds, either way (40 from the start before).
      {{0, 30, 37.5f, 45, 52.5f, 60}, 5, 50},
      {{0, 60, 52.5f, 45, 37.5f, 30}, 5, 50},
      // Double curvature 10 .. -20: -10 at two thirds, as large as half the largest.
      {{0, 10, 2.5f, -5, -12.5f, -20}, 5, 10},
      // -12 .. 12: 4 at the third points, half the largest moment (6) governs.
      {{0, -12, -6, 0, 6, 12}, 5, 6},
      // A peak at mid-height (wind on the column): station 3 lies in the middle third.
      {{0, 0, 7, 10, 7, 0}, 5, 10},
      // Three, two and one stations.
      {{0, 0, 6, 12}, 3, 8},
      {{0, 12, 0}, 2, 8},
      {{0, 5}, 1, 5},
  };
  for (const Case& k : cases)
    EXPECT_NEAR(std::fabs(MiddleThirdMoment(k.m, k.count)), k.expected, 1e-5f * k.expected)
        << k.m[1] << " " << k.m[2] << " " << k.count;
}

// A pinned-base column (M 0 at the foot, 12 T.m at the head, linear) under N 50 T, with the
// moment diagram of the combination kept with each force set: M' = 2/3 * 12 = 8 T.m at both ends,
// whichever end the bar starts from. Out of plane (l0y 5 m): mx = M' A/(N Wx) =
// 0.8e6 * 90.08/(50000 * 1306.631) = 1.103050, alpha = 0.65 + 0.05 mx = 0.7051525, beta = 1
// (lambda-y 84.87 <= 98.13), c = 1/(1 + alpha mx) = 0.5624870 (c-max 0.7599 above it);
// sigma = N/(c phi-y A) = 50000/(0.5624870 * 0.6861622 * 90.08) = 1438.144 (M' 6 T.m gave
// 1277.39).
TEST_F(DriverTest, PinnedBaseColumnTakesTwoThirdsOfTheHeadMoment) {
  const Slots<float, kMaxPositions> upward{0, 0, 3.0e5f, 6.0e5f, 9.0e5f, 1.2e6f};
  const Slots<float, kMaxPositions> downward{0, 1.2e6f, 9.0e5f, 6.0e5f, 3.0e5f, 0};
  for (std::uint16_t number : {1, 2}) {
    Kpt& c = Column(number);
    const auto& diagram = number == 1 ? upward : downward;
    for (int pos : {1, 5})
      for (int k = 1; k <= 6; ++k) {
        SetForces(c, pos, k, 2400, diagram[static_cast<std::size_t>(pos)], 50000);
        c.SetStationMoments[pos][k] = diagram;
      }
  }
  DesignCheckAllMembers(1);
  for (std::size_t i = 1; i <= 2; ++i)
    for (int pos : {1, 5}) {
      const PositionRec& p = Lib.Members[i].Positions[pos];
      EXPECT_NEAR(p.MPrime, 0.8e6f, 1.0f) << i << " " << pos;
      EXPECT_NEAR(p.SigmaOutOfPlane, 1438.144, 0.01) << i << " " << pos;
    }
}

// M' per braced length: the column above (pinned base, 0 to 12 T.m, 5 m) braced out of its plane
// at 1.25 m (mu-y 0.25). At the base the braced length runs 0 to 1.25 m, 0 to 3 T.m: the largest
// within its middle third (0.42 to 0.83 m) is 2 T.m, above half of 3; at the head 3.75 to 5 m,
// 9 to 12 T.m: 11 T.m (the whole bar's middle third gave 8 T.m at both ends). Out of plane at the
// head: lambda-y = 125/5.891451 = 21.217, phi-y = 1 - (0.073 - 5.53 R/E) 0.678887^1.5 = 0.962333;
// mx = 11e5 x 90.08/(50000 x 1306.631) = 1.516694, alpha = 0.65 + 0.05 mx = 0.725835, beta 1,
// c = 1/(1 + alpha mx) = 0.475993, below c-max 0.640285 (delta 0.427621);
// sigma = N/(c phi-y A) = 50000/(0.475993 x 0.962333 x 90.08) = 1211.76.
TEST_F(DriverTest, ColumnTakesMPrimeOverItsBracedLength) {
  const Slots<float, kMaxPositions> upward{0, 0, 3.0e5f, 6.0e5f, 9.0e5f, 1.2e6f};
  Kpt& c = Column(1);
  for (int pos = 1; pos <= 5; ++pos) {
    c.Positions[pos].mu2 = 0.25f;
    c.Positions[pos].l0y = 125;
  }
  for (int pos : {1, 5})
    for (int k = 1; k <= 6; ++k) {
      SetForces(c, pos, k, 2400, upward[static_cast<std::size_t>(pos)], 50000);
      c.SetStationMoments[pos][k] = upward;
    }
  DesignCheckAllMembers(1);
  EXPECT_NEAR(c.Positions[1].MPrime, 2.0e5f, 1.0f);
  EXPECT_NEAR(c.Positions[5].MPrime, 1.1e6f, 1.0f);
  EXPECT_NEAR(c.Positions[5].SigmaOutOfPlane, 1211.76, 0.05);

  // The stretch and its middle third, by hand: (diagram, stretch) -> M'.
  struct Case {
    double from, to;
    float expected;
  } cases[] = {
      {0, 1, 8.0e5f},        // the whole bar: 2/3 of 12 T.m
      {0, 0.25, 2.0e5f},     // 0 to 3 T.m: 2 T.m at five twelfths of the stretch
      {0.75, 1, 1.1e6f},     // 9 to 12 T.m
      {0.375, 0.625, 6.5e5f},  // centred on the middle station: 4.5 to 7.5 T.m, 6.5 at 13/24
  };
  for (const Case& k : cases)
    EXPECT_NEAR(BracedLengthMoment(upward, 5, k.from, k.to), k.expected, 1.0f) << k.from;
  // A moment that changes sign within a short stretch keeps half the largest magnitude.
  const Slots<float, kMaxPositions> reversing{0, -1.0e6f, 0, 1.0e6f, 0, 0};
  EXPECT_NEAR(BracedLengthMoment(reversing, 5, 0, 0.5), -5.0e5f, 1.0f);
}

// In the run a bar is divided into elements, each a member of the library with its own five
// stations: M' takes the braced length along the bar, across its elements, from the case forces of
// the combination of each set. A 5 m column bar of four elements of 1.25 m (11 to 14), one load
// case with M = 12 T.m x/5 m (pinned base), combination 1 = case 1 x 1, braced at 2.5 m (l0y):
// - base (element 11, station 1): the stretch 0 to 2.5 m, 0 to 6 T.m: 4 T.m at 1.67 m (its own
//   element, 0 to 1.25 m, gave 2 T.m);
// - head (element 14, station 5): 2.5 to 5 m: 10 T.m at 4.17 m (its own element gave 11);
// - element 12, station 3 (1.875 m): centred, 0.625 to 3.125 m: 5.5 T.m at 2.29 m.
TEST_F(DriverTest, MPrimeRunsOverTheBracedLengthAcrossTheBarsElements) {
  Knhomtai& combination = Lib.Combinations.Add();
  combination.TermCount = 1;
  combination.Terms[1].LoadCase = 1;
  combination.Terms[1].AppliedFactor = 1;
  ContinuousMemberRec& bar = Lib.ContinuousMembers.Add();
  bar.MemberNumber = 11;
  bar.ElementCount = 4;
  for (int e = 0; e < 4; ++e) {
    bar.ElementNumbers[e] = static_cast<std::int16_t>(11 + e);
    Kpt& c = AddMember(static_cast<std::uint16_t>(11 + e), kMemberColumn, 25, 40, 1.2f, 0.8f, 125,
                       kTaskCheck);
    for (int pos = 1; pos <= 5; ++pos) {
      c.StationX[pos] = 125.0f * (pos - 1) / 4;
      c.Positions[pos].l0y = 250;
      const float x = 125.0f * e + c.StationX[pos];
      c.CaseForces[pos][1][kM] = 1.2e6f * x / 500;
      for (int k = 1; k <= 6; ++k) {
        SetForces(c, pos, k, 2400, 1.2e6f * x / 500, 50000);
        c.SetCombination[pos][k] = 1;
        c.SetSign[pos][k] = 1;
        for (int t = 1; t <= 5; ++t)  // the element's own diagram
          c.SetStationMoments[pos][k][t] = 1.2e6f * (125.0f * e + 125.0f * (t - 1) / 4) / 500;
      }
    }
  }
  std::uint16_t index = 0;
  ASSERT_TRUE(FindMemberByNumber(11, index));
  EXPECT_NEAR(EquivalentMoment(Lib.Members[index], 1, 3), 2.0e5f, 1.0f);  // before: its element
  DesignCheckAllMembers(1);
  auto element = [](std::uint16_t number) -> const Kpt& {
    std::uint16_t i = 0;
    EXPECT_TRUE(FindMemberByNumber(number, i));
    return Lib.Members[i];
  };
  EXPECT_NEAR(element(11).Positions[1].MPrime, 4.0e5f, 1.0f);
  EXPECT_NEAR(element(14).Positions[5].MPrime, 1.0e6f, 1.0f);
  EXPECT_NEAR(element(12).BracedMoments[3][1], 5.5e5f, 1.0f);
}

// Each set of a section takes the diagram of its own combination and sign along the bar. The same
// bar with M = 12 T.m (x/2.5 m - 1), -12 at the base to +12 at the head, and the sets naming
// combination 1 (case 1), 2 (case 1 x -1) and 3 (case 1 by SRSS, |M| with either sign):
// - element 11 (l0y 0, the whole bar): the two ends tie at 12 T.m, the base counts (first);
//   the middle third reaches 4 T.m only, so M' = half of the base's moment: -6, +6, +6, -6 T.m;
// - element 12, station 3 (l0y 2.5 m: 0.625 to 3.125 m): 9 T.m at 0.625 m, 5 at the middle
//   third's start: -5, +5, +5, -5 T.m.
TEST_F(DriverTest, MPrimeTakesEachSetsCombinationAndSignAlongTheBar) {
  for (const auto& [factor, srss] : {std::pair{1.0f, 0}, {-1.0f, 0}, {1.0f, 1}}) {
    Knhomtai& combination = Lib.Combinations.Add();
    combination.TermCount = 1;
    combination.Terms[1].LoadCase = 1;
    combination.Terms[1].AppliedFactor = factor;
    combination.Terms[1].Srss = static_cast<std::uint8_t>(srss);
  }
  constexpr std::int32_t kCombinations[] = {0, 1, 2, 3, 3, 1, 2};
  constexpr std::int8_t kSigns[] = {0, 1, 1, 1, -1, 1, 1};
  ContinuousMemberRec& bar = Lib.ContinuousMembers.Add();
  bar.MemberNumber = 11;
  bar.ElementCount = 4;
  for (int e = 0; e < 4; ++e) {
    bar.ElementNumbers[e] = static_cast<std::int16_t>(11 + e);
    Kpt& c = AddMember(static_cast<std::uint16_t>(11 + e), kMemberColumn, 25, 40, 1.2f, 0.8f, 125,
                       kTaskCheck);
    for (int pos = 1; pos <= 5; ++pos) {
      c.StationX[pos] = 125.0f * (pos - 1) / 4;
      c.Positions[pos].l0y = e == 0 ? 0.0f : 250.0f;
      const float x = 125.0f * e + c.StationX[pos];
      c.CaseForces[pos][1][kM] = 1.2e6f * (x / 250 - 1);
      for (int k = 1; k <= 6; ++k) {
        SetForces(c, pos, k, 2400, c.CaseForces[pos][1][kM], 50000);
        c.SetCombination[pos][k] = kCombinations[k];
        c.SetSign[pos][k] = kSigns[k];
      }
    }
  }
  SetBracedLengthMoments();
  auto element = [](std::uint16_t number) -> const Kpt& {
    std::uint16_t i = 0;
    EXPECT_TRUE(FindMemberByNumber(number, i));
    return Lib.Members[i];
  };
  constexpr float kWholeBar[] = {0, -6.0e5f, 6.0e5f, 6.0e5f, -6.0e5f, -6.0e5f, 6.0e5f};
  constexpr float kBraced[] = {0, -5.0e5f, 5.0e5f, 5.0e5f, -5.0e5f, -5.0e5f, 5.0e5f};
  for (int k = 1; k <= 6; ++k) {
    for (int pos = 1; pos <= 5; ++pos)
      EXPECT_NEAR(element(11).BracedMoments[pos][k], kWholeBar[k], 1.0f) << pos << " " << k;
    EXPECT_NEAR(element(12).BracedMoments[3][k], kBraced[k], 1.0f) << k;
  }
}

// A column's ends are checked over every combination, not only the six force sets: a column of
// 400 x 250 x 8 x 12 mm, 5 m (l0x 10 m, l0y 5 m), one element, its forces uniform along it: case 1
// N 35 T, case 2 M 14 T.m and Q 3.5 T, case 3 N 70 T and Q -1.75 T (compression above 0);
// combinations 1 (case 1), 2 (1 + 2), 3 (1 + 3) and 4 (1 + 0.75 x 2 + 0.75 x 3: N 87.5 T, M 10.5
// T.m). The six sets are those of combinations 2 (Qmax, Mmax), 3 (Qmin, Nmax) and 1 (Mmin,
// Nmin); combination 4 is
// none of them. Out of the plane (M' = M, phi-y 0.686162): combination 2, N 35 T, mx 2.757626,
// c 0.315191: 1796.55 kG/cm2; combination 3, N 105 T centric: 1698.77; combination 4, mx 0.827288,
// c 0.633272: 2235.44 > 2150 (1.0398 R): it fails out of the plane (in the plane 1966.01 and
// N/A + M/Wx 1774.95 pass), where the six sets passed at 1796.55.
TEST_F(DriverTest, ACombinationBeyondTheSixSetsGovernsAColumnOutOfItsPlane) {
  const float factors[4][4] = {{1, 0, 0}, {1, 1, 0}, {1, 0, 1}, {1, 0.75f, 0.75f}};
  for (const auto& f : factors) {
    Knhomtai& combination = Lib.Combinations.Add();
    combination.TermCount = 3;
    for (int t = 1; t <= 3; ++t) {
      combination.Terms[t].LoadCase = static_cast<std::uint8_t>(t);
      combination.Terms[t].AppliedFactor = f[t - 1];
    }
  }
  ContinuousMemberRec& bar = Lib.ContinuousMembers.Add();
  bar.MemberNumber = 11;
  bar.ElementCount = 1;
  bar.ElementNumbers[0] = 11;
  Kpt& c = AddMember(11, kMemberColumn, 25, 40, 1.2f, 0.8f, 500, kTaskCheck);
  // Q, M, N of the cases and of the six sets.
  const float cases[4][3] = {{0, 0, 0}, {0, 0, 35000}, {3500, 1.4e6f, 0}, {-1750, 0, 70000}};
  const int setCombination[7] = {0, 2, 3, 2, 1, 3, 1};
  for (int pos = 1; pos <= 5; ++pos) {
    c.StationX[pos] = 125.0f * (pos - 1);
    for (int lc = 1; lc <= 3; ++lc)
      for (int q : {kQ, kM, kN}) c.CaseForces[pos][lc][q] = cases[lc][q - 1];
    for (int k = 1; k <= 6; ++k) {
      const int n = setCombination[k];
      float v[3] = {};
      for (int q = 0; q < 3; ++q)
        for (int lc = 1; lc <= 3; ++lc) v[q] += factors[n - 1][lc - 1] * cases[lc][q];
      SetForces(c, pos, k, v[0], v[1], v[2]);
      c.SetCombination[pos][k] = n;
      c.SetSign[pos][k] = 1;
    }
  }
  DesignCheckAllMembers(1);
  for (int pos : {1, 5}) {
    SCOPED_TRACE(pos);
    const PositionRec& p = c.Positions[pos];
    ASSERT_EQ(c.CombinationSetCount[pos], 1);  // combination 4 governs every check
    EXPECT_FLOAT_EQ(c.CombinationSets[pos][1][kN], 87500);
    EXPECT_FLOAT_EQ(c.CombinationSets[pos][1][kM], 1.05e6f);
    EXPECT_NEAR(c.CombinationMPrime[pos][1], 1.05e6f, 1);
    EXPECT_NEAR(p.SigmaOutOfPlane, 2235.439, 0.01);
    EXPECT_EQ(p.OutOfPlaneMark, 0);
    EXPECT_EQ(p.InPlaneMark, 1);
    EXPECT_EQ(p.OverallMark, 0);
    EXPECT_EQ(p.StrengthMark, 1);
  }
  EXPECT_FALSE(Lib.OverallStabilityOk);
  EXPECT_TRUE(Lib.CapacityOk);
  // The six sets alone pass: the largest out-of-plane stress among them is combination 2's.
  double largest = 0;
  for (int k = 1; k <= 6; ++k) {
    PositionRec alone = c.Positions[1];
    alone.Q = c.GoverningForces[1][k][kQ];
    alone.M = c.GoverningForces[1][k][kM];
    alone.N = c.GoverningForces[1][k][kN];
    alone.MPrime = c.BracedMoments[1][k];
    EXPECT_TRUE(EvaluateTcvnColumn(alone, true, true, units::kLengthCM, SteelTables.Eccentricity)
                    .Passes(true, true))
        << k;
    largest = std::max<double>(largest, alone.SigmaOutOfPlane);
  }
  EXPECT_NEAR(largest, 1796.55, 0.01);
  // The failing member is named with its ratio, 2235.44/2150.
  ASSERT_EQ(Lib.FailingElements.size(), 1u);
  EXPECT_NEAR(Lib.FailingElements[0].Ratio, 1.039739, 1e-5);
}

// A rafter in compression is a beam-column: 500 x 200 x 8 x 10 mm, l0x 6 m, l0y 3 m, N 150 T,
// M 0. A = 78.4 cm2, iy = 4.127096 cm, lambda-y = 72.690, lambda-bar-y 2.325874, phi-y =
// 1 - (0.073 - 5.53 R/E) 2.325874^1.5 = 0.761141; M' 0: c = 1 (lambda-y below lambda-c 98.13,
// c-max 1 at delta 0.33); N/(c phi-y A) = 150000/(0.761141 x 78.4) = 2513.68 > 2150 fails, where
// N/A = 1913.27 alone passed. The same rafter in tension is no beam-column.
TEST_F(DriverTest, RafterInCompressionIsCheckedAsABeamColumn) {
  for (const float N : {150000.0f, -150000.0f}) {
    SCOPED_TRACE(N);
    ResetLibraryState();
    Lib.DesignCode = 1;
    Lib.PositionCount = 5;
    Lib.ForceUnitCode = units::kForceKG;
    Lib.LengthUnitCode = units::kLengthCM;
    Lib.DataValid = true;
    Lib.CheckOverallColumns = Lib.CheckOverallBeams = true;
    Lib.CheckLocalColumns = Lib.CheckLocalBeams = true;
    SetFlags();
    Kpt& r = Rafter(2, 0);
    for (int pos = 1; pos <= 5; ++pos)
      for (int k = 1; k <= 6; ++k) SetForces(r, pos, k, 1000, 0, N);
    DesignCheckAllMembers(1);
    const bool compressed = N > 0;
    for (int pos = 1; pos <= 5; ++pos) {
      const PositionRec& p = r.Positions[pos];
      EXPECT_EQ(p.StrengthMark, 1) << pos;
      EXPECT_EQ(p.OverallMark, compressed ? 0 : 1) << pos;
      EXPECT_NEAR(p.SigmaOutOfPlane, compressed ? 2513.68 : 0, 0.01) << pos;
    }
    EXPECT_EQ(Lib.OverallStabilityOk, !compressed);
    EXPECT_TRUE(Lib.CapacityOk);
  }
}

// A welded column whose web or flange is slender for the code fails, and the mark of that plate
// names the reason: a web of hw/tw = 97.6/0.5 = 195.2 is above the most slender web a reduced
// section carries (5.5 sqrt(E/R) = 171.9; a web of 0.6, 162.7, would now be carried so); a flange
// of b0/tf = 29.5/1 = 29.5 above every flange limit (at most (0.36 + 0.4) sqrt(E/R) = 23.75 raised
// by at most 25 %: 29.69 at the cap; here sqrt(R/sigma_s) = 1.16, 23.75 x 1.16 = 27.5), on a
// web of hw/tw = 38 that passes.
TEST_F(DriverTest, ASlenderWebOrFlangeFailsTheColumnByName) {
  struct Case {
    float b, h, tf, tw;
    std::uint8_t web, flange;
  } cases[] = {{25, 100, 1.2f, 0.5f, 0, 1}, {60, 40, 1.0f, 1.0f, 1, 0}};
  for (const Case& k : cases) {
    SetFlags();
    Kpt& c = AddMember(1, kMemberColumn, k.b, k.h, k.tf, k.tw, 500, kTaskCheck);
    for (int pos : {1, 5})
      for (int s = 1; s <= 6; ++s) SetForces(c, pos, s, 1000, 1.0e5f, 20000);
    DesignCheckAllMembers(1);
    const PositionRec& p = c.Positions[1];
    EXPECT_EQ(p.WebMark, k.web) << k.b;
    EXPECT_EQ(p.FlangeMark, k.flange) << k.b;
    EXPECT_EQ(p.LocalMark, 0) << k.b;
    EXPECT_EQ(p.SectionValidMark, 0) << k.b;
    EXPECT_EQ(p.StrengthMark, 1) << k.b;
    EXPECT_FALSE(Lib.LocalStabilityOk) << k.b;
    Lib.Members.Clear();
  }
}

TEST_F(DriverTest, OverloadedRafterIsResizedForTheNextPass) {
  Column(1, kTaskDesign);
  Kpt& rafter = Rafter(2, 4.0e6f, kTaskDesign);  // 40 T.m: about 3200 kG/cm2
  DesignCheckAllMembers(1);
  EXPECT_FALSE(Lib.CapacityOk);
  EXPECT_EQ(rafter.Positions[1].AllChecksMark, 0);
  EXPECT_EQ(rafter.Positions[1].h, 50);

  DesignCheckAllMembers(1000);  // the search of the same pass
  EXPECT_GT(rafter.Positions[1].h, 50);
  EXPECT_EQ(rafter.Positions[1].AllChecksMark, 1);

  SetFlags();  // the next pass checks the sections found
  DesignCheckAllMembers(1);
  EXPECT_TRUE(Lib.CapacityOk);
  EXPECT_TRUE(Lib.OverallStabilityOk);
  EXPECT_TRUE(Lib.LocalStabilityOk);
}

// A member whose forces rose after its growth takes that rise into its next growth. The rafter
// (500 x 200 x 8 x 10 mm, 28 T.m) fails its check at k; the pass before grew it, failing by 3 %,
// to a ratio r = 0.85 under that pass's forces, so on the same section its forces have risen by
// k / r: the search grows it for forces that much higher (at most 1.25 times), and its new
// section's ratio under this pass's forces is at most r / k, below the ratio of the search for
// its forces as analysed. Told nothing of the pass before, or grown there from a ratio above
// 1.25 (the start sections of a first pass), it grows for its forces as analysed.
TEST_F(DriverTest, AMemberWhoseForcesRoseAfterItsGrowthGrowsForThatRise) {
  double analysed = 0;  // the ratio after a search for the forces as analysed
  for (const double failedAt : {0.0, 2.5, 1.03}) {
    SCOPED_TRACE(failedAt);
    const bool rise = failedAt > 1 && failedAt <= 1.25;
    ResetLibrary();
    Rafter(2, 2.8e6f, kTaskDesign);
    DesignCheckAllMembers(1);
    ASSERT_EQ(Lib.FailingElements.size(), 1u);
    const double k = Lib.FailingElements[0].Ratio, r = 0.85;
    ASSERT_GT(k, 1.0);
    std::vector<VekSearchedElement> before;
    if (failedAt > 0) before.push_back({2, r, failedAt});
    StartSectionSearch(before);
    EXPECT_NEAR(Lib.Rises.count(2) ? Lib.Rises[2] : 1.0, rise ? std::min(k / r, 1.25) : 1.0,
                1e-12);
    DesignCheckAllMembers(1000);
    RecordSearchedElements();
    ASSERT_EQ(Lib.Searched.size(), 1u);
    EXPECT_EQ(Lib.Searched[0].element, 2);
    EXPECT_NEAR(Lib.Searched[0].failedAt, k, 1e-12);
    const double now = Lib.Searched[0].ratio;
    if (!rise) {
      EXPECT_LE(now, 1.0);
      if (analysed > 0) {
        EXPECT_EQ(now, analysed);
      }
      analysed = now;
    } else {
      EXPECT_LE(now, 1 / std::min(k / r, 1.25));
      EXPECT_LT(now, analysed);
    }
  }
}

TEST_F(DriverTest, AFailedEvaluationNeverLeavesItsPositionSatisfied) {
  // l0y 100 m puts the column's out-of-plane slenderness beyond the buckling curve: every set in
  // compression raises; the sets in tension go to the beam procedure and pass.
  Kpt& c = Column(1);
  for (int pos : {1, 5}) {
    c.Positions[pos].l0y = 10000;
    for (int k = 4; k <= 6; ++k) SetForces(c, pos, k, 1000, 1.0e5f, -5000);
  }
  DesignCheckAllMembers(1);
  const PositionRec& p = c.Positions[1];
  EXPECT_EQ(p.StrengthMark, 0);
  EXPECT_EQ(p.OverallMark, 0);
  EXPECT_EQ(p.WebMark, 0);
  EXPECT_EQ(p.FlangeMark, 0);
  EXPECT_EQ(p.SectionValidMark, 0);
  EXPECT_FALSE(Lib.CapacityOk);
  EXPECT_FALSE(Lib.OverallStabilityOk);
  EXPECT_FALSE(Lib.LocalStabilityOk);
  // The sets after the failure were still evaluated: value B holds the tension sets' shear.
  EXPECT_GT(c.ValueB[1], 0);
}

TEST_F(DriverTest, PositionsWithoutDesignDataDoNotFailTheFlags) {
  Kpt& r = Rafter(2, 1.5e6f);
  for (int pos = 2; pos <= 4; ++pos) r.Positions[pos].PositionTask = kTaskNone;
  DesignCheckAllMembers(1);
  EXPECT_EQ(r.Positions[3].WebMark, 0);  // never evaluated
  EXPECT_EQ(r.Positions[3].Ix, 0);
  EXPECT_TRUE(Lib.CapacityOk);
  EXPECT_TRUE(Lib.LocalStabilityOk);
}

TEST_F(DriverTest, AWebThatBucklesUnderOneSetStaysFailed) {
  // Web 600 x 4 mm with stiffeners (hw/tw = 150 < 5.5 sqrt(E/R) = 171.9): tau-cr =
  // 10.3 (1 + 0.76/mu^2) Rc / lambda-w^2 with lambda-w^2 = 150^2 R/E = 23.04 and mu = 300/60 = 5:
  // 575.6. Set 1 (Q 16 T): tau = 16000/24 = 666.7 > tau-cr, the web buckles; the later sets
  // (Q 1 T) pass, yet the web mark stays 0.
  Kpt& r = AddMember(3, kMemberBeam, 20, 62, 1, 0.4f, 600, kTaskCheck);
  for (int pos = 1; pos <= 5; ++pos) {
    r.Positions[pos].WebStiffener = 1;
    for (int k = 1; k <= 6; ++k) SetForces(r, pos, k, k == 1 ? 16000 : 1000, 0, 0);
  }
  DesignCheckAllMembers(1);
  EXPECT_EQ(r.Positions[1].WebMark, 0);
  EXPECT_EQ(r.Positions[1].FlangeMark, 1);
  EXPECT_TRUE(Lib.CapacityOk);
  EXPECT_FALSE(Lib.LocalStabilityOk);
}

TEST_F(DriverTest, AColumnInTensionIsCheckedAsABeam) {
  Kpt& c = Column(1);
  for (int pos : {1, 5})
    for (int k = 1; k <= 6; ++k) SetForces(c, pos, k, 2000, 3.0e5f, -20000);  // tension
  DesignCheckAllMembers(1);
  const PositionRec& p = c.Positions[1];
  EXPECT_EQ(p.eta, 0);  // the column evaluation never ran
  EXPECT_EQ(p.phiE, 0);
  // The web limit of a member in tension with bending, its web nowhere compressed (M hw/(2 Ix) =
  // 215.8 below N/A = 222.0 kG/cm2) but in shear (tau 66.5): 4.35 sqrt(E/(2.8 tau)) = 462, capped
  // at 3.8 sqrt(E/R) = 118.761.
  EXPECT_NEAR(p.WebLimit, 118.761, 0.001);
  EXPECT_TRUE(Lib.CapacityOk);
}

// A column whose compression sets pass (N 50 to 60 T: ratio about 0.74) fails under uplift:
// set 4 in tension, N 20 T, M 27 T.m, Q 2 T, on 400 x 250 x 8 x 12 (A 90.08 cm2, Ix 26132.6 cm4,
// Wx 1306.63 cm3, overall stability of columns off): N/A + M/Wx = 222.02 + 2066.38 = 2288.40
// kG/cm2, 1.0644 of R 2150 (the reduced stress 1944.8 is 0.787 of 1.15 R, the shear 69 kG/cm2
// small). The member fails with that ratio, in the list of the check and in its record.
TEST_F(DriverTest, AColumnFailingInTensionGivesItsTensionRatio) {
  Lib.CheckOverallColumns = false;
  Kpt& c = Column(1);
  for (int pos : {1, 5}) SetForces(c, pos, 4, 2000, 2.7e6f, -20000);
  DesignCheckAllMembers(1);
  EXPECT_FALSE(Lib.CapacityOk);
  const auto failing = FailingMembers();
  ASSERT_EQ(failing.size(), 1u);
  EXPECT_EQ(failing[0].member, 1);
  EXPECT_NEAR(failing[0].ratio, 1.0644, 0.0005);
  const VekCheckRecordData* record = CheckRecord();
  ASSERT_EQ(record->failingCount, 1);
  EXPECT_EQ(record->failing[0].member, 1);
  EXPECT_NEAR(record->failing[0].ratio, 1.0644, 0.0005);
  EXPECT_EQ(record->failing[0].check, kVekCheckAxialAndBending);
  EXPECT_EQ(record->horizontal.node, 0);  // no displacement combined
}

// A failing member is listed with its ratio to three decimals, never reading as passing, and the
// check it fails; a ratio not above 1 (a check that gives none failed) leaves the number alone.
TEST_F(DriverTest, AFailingMemberIsListedWithARatioThatReadsAsFailingAndItsCheck) {
  const struct {
    VekFailingMember failing;
    const char* text;
  } cases[] = {
      {{2, 1.0003, kVekCheckOutOfPlane}, "2 (k=1.001, ổn định tổng thể ngoài mặt phẳng)"},
      {{3, 1.0026, kVekCheckShear}, "3 (k=1.003, bền cắt)"},
      {{4, 1.2349, kVekCheckSlenderness}, "4 (k=1.235, độ mảnh lambda / [lambda])"},
      {{5, 1.5, kVekCheckUnnamed}, "5 (k=1.500)"},
      {{7, 0, kVekCheckUnnamed}, "7"},
      {{8, 0.98, kVekCheckFlange}, "8"},
  };
  for (const auto& c : cases) EXPECT_EQ(FailingMemberText(c.failing), c.text);
}

// A column whose axial force passes through 0 keeps its verdict in the frame's check: its sets in
// compression take the column's plate limits, those in tension (or without axial force) the limits
// of a member in tension with bending, which are the former as N tends to 0. Column 400 x 360 x
// 8 x tf, 3 m (l0x 6 m, l0y 3 m), M 10 T.m, Q 0, N +0.01, 0 and -0.01 T in every set. The flange
// outstand limit is (0.36 + 0.1 lambda-bar-x) sqrt(E/R) times the raise sqrt(gamma_c R / sigma),
// at most 1.25, sigma the out-of-plane stress as N tends to 0, M'/(phi_b Wx) <= 10^6/1552.1/phi_b
// = 644/phi_b kG/cm2, well below R/1.25^2 = 1376 (the raise is capped on both sides):
//   tf 10 mm: A 102.40 cm2, Ix 31042.13 cm4, i_x 17.411 cm, lambda-bar-x 1.102643:
//             0.4702643 x 31.2529 x 1.25 = 18.371409; b0/tf = 176/10 = 17.6: 0.958010, passes;
//   tf 8 mm:  A 88.32 cm2, Ix 25905.56 cm4, lambda-bar-x 1.120970: 18.443003;
//             b0/tf = 176/8 = 22.0: 1.192864, fails (the member's ratio, its flange governing).
// A beam's 0.5 sqrt(E/R) = 15.626 once failed both at N 0 and in tension (1.126 and 1.408).
TEST_F(DriverTest, AColumnKeepsItsVerdictAsItsAxialForcePassesThroughNought) {
  struct Case {
    float tf;
    double ratio;
    bool passes;
  } const cases[] = {{1.0f, 0.958010, true}, {0.8f, 1.192864, false}};
  for (const Case& c : cases) {
    for (const float N : {10.0f, 0.0f, -10.0f}) {
      SCOPED_TRACE(testing::Message() << "tf " << c.tf << " cm, N " << N << " kG");
      ResetLibrary();
      Lib.CheckOverallBeams = Lib.CheckLocalBeams = false;
      Kpt& m = AddMember(1, kMemberColumn, 36, 40, c.tf, 0.8f, 300, kTaskCheck);
      for (int pos : {1, 5})
        for (int k = 1; k <= 6; ++k) SetForces(m, pos, k, 0, 1.0e6f, N);
      DesignCheckAllMembers(1);
      const PositionRec& p = m.Positions[1];
      EXPECT_NEAR(static_cast<double>(p.b0) / p.tf / p.FlangeLimit, c.ratio, 1e-5);
      EXPECT_EQ(Lib.LocalStabilityOk, c.passes);
      EXPECT_TRUE(Lib.CapacityOk);
      const auto failing = FailingMembers();
      if (c.passes) {
        EXPECT_TRUE(failing.empty());
      } else {
        ASSERT_EQ(failing.size(), 1u);
        EXPECT_NEAR(failing[0].ratio, c.ratio, 1e-5);
        EXPECT_EQ(failing[0].check, kVekCheckFlange);
      }
    }
  }
}

// The frame's check takes a column's web beyond its limit as reduced only where its panel over the
// column's length holds the interaction of its normal stress and shear (the member program's
// hand case in kG and cm): 1000 x 300 x 6 x 16 mm, 6 m (l0x 6, l0y 3 m), N 99.38 T, M 0 in every
// set: the web limit 62.338103 (the centric row at lambda-bar-y 1.404058, raised 1.25), hw/tw
// 161.333; tau_cr 4927.05 T/m2 over the 6 m panel, sigma1/sigma_cr 0.229722. Q 27.5 T: the panel
// at 0.988066, reduced, passes; Q 40 T: at 1.416555, not reduced: the web fails and the member is
// listed at 161.333/62.338103 = 2.588037 (it passed reduced).
TEST_F(DriverTest, AColumnsReducedWebIsTakenOnlyWhereItsPanelHoldsItsShear) {
  for (const float Q : {27500.0f, 40000.0f}) {
    SCOPED_TRACE(testing::Message() << "Q " << Q << " kG");
    ResetLibrary();
    Lib.CheckOverallBeams = Lib.CheckLocalBeams = false;
    Kpt& m = AddMember(1, kMemberColumn, 30, 100, 1.6f, 0.6f, 600, kTaskCheck);
    for (int pos = 1; pos <= 5; ++pos) {
      PositionRec& p = m.Positions[pos];
      p.mu1 = 1;
      p.mu2 = 0.5f;
      p.l0x = 600;
      p.l0y = 300;
    }
    for (int pos : {1, 5})
      for (int k = 1; k <= 6; ++k) SetForces(m, pos, k, Q, 0, 99380);
    DesignCheckAllMembers(1);
    const bool passes = Q < 30000;
    EXPECT_EQ(Lib.LocalStabilityOk, passes);
    EXPECT_EQ(TcvnWebReduced(m.Positions[1]), passes);
    const auto failing = FailingMembers();
    if (passes) {
      EXPECT_TRUE(failing.empty());
    } else {
      ASSERT_EQ(failing.size(), 1u);
      EXPECT_NEAR(failing[0].ratio, 2.588037, 1e-4);
      EXPECT_EQ(failing[0].check, kVekCheckWebSlenderness);  // the whole web's limit
    }
  }
}

// The check of a pass takes a designed column's flange at the width its design type fixes (growth
// mode 3, 300 mm, where the pass analysed 250): the record names that member, whose forces are
// those of other sections. A designed rafter free in its sizes, a checked column of the same fixed
// width, and a designed column fixed at 250.4 mm (analysed at 250, as the section results hand a
// size on in whole millimetres) keep the sections they were read with.
TEST_F(DriverTest, ACheckNamesTheMembersWhoseSectionsItTookOtherwiseThanRead) {
  const auto fixWidth = [](Kpt& m, float b) {
    for (int pos = 1; pos <= 5; ++pos) {
      m.Positions[pos].GrowthMode = 3;
      m.Positions[pos].FixedWidth = b;
    }
  };
  fixWidth(Column(1, kTaskDesign), 30);
  Rafter(2, 1.5e6f, kTaskDesign);
  fixWidth(Column(3), 30);
  fixWidth(Column(4, kTaskDesign), 25.04f);
  DesignCheckAllMembers(1);
  EXPECT_EQ(Lib.Members[1].Positions[1].b, 30);
  EXPECT_EQ(Lib.Members[3].Positions[1].b, 25);
  EXPECT_EQ(ChangedMembers(), std::vector<int>{1});
  const VekCheckRecordData* record = CheckRecord();
  ASSERT_EQ(record->changedCount, 1);
  EXPECT_EQ(record->changed[0], 1);
  // The next check starts from the sections the pass analysed anew: nothing changes.
  DesignCheckAllMembers(1);
  EXPECT_TRUE(ChangedMembers().empty());
}

// A column flange narrowed in one pass whose next analysis exceeds DY takes back the part of that
// step that brings the displacement to its limit on the line between the two analyses, rounded up
// to whole millimetres, and is held there. Column 1 (400 x 250 x 8 x 12 mm) was narrowed from 300
// to the 250 mm it holds in a pass whose sag was 0.99 of DY; at 1.02 of DY this pass takes back
// (1.02 - 1) / (1.02 - 0.99) = 2/3 of the 50 mm: 283.33, 284 mm; at 1.5 of DY 0.980 of it, 299.02,
// 300 mm; at DY itself nothing, and the pass within its limits narrows the flange again. The next
// pass, within its limits, narrows a held flange no further than where it is held.
TEST_F(DriverTest, ANarrowingPastADisplacementLimitIsGivenBackAsFarAsTheLimitAsks) {
  struct Case {
    double sag;    // this pass's largest vertical displacement over DY
    float width;   // cm, the flange after the give-back
    bool givenBack;
  };
  for (const Case c : {Case{1.02, 28.4f, true}, Case{1.5, 30, true}, Case{1.0, 25, false}}) {
    SCOPED_TRACE(c.sag);
    ResetLibrary();
    Column(1, kTaskDesign);
    Lib.DisplacementsCombined = true;
    Lib.AllowedDx = 5;
    Lib.AllowedDy = 10;
    Lib.DisplacementExtremes[kDxMax].Dx = 4.9f;
    Lib.DisplacementExtremes[kDyMin].Dy = static_cast<float>(-10 * c.sag);
    DesignCheckAllMembers(1);
    const std::vector<VekSearchedElement> before{{1, 0.8, 0, 30, 0.7, 0.99, 0}};
    StartSectionSearch(before);
    GiveBackOrKeepNarrowing(before);
    for (int pos : {1, 5}) EXPECT_NEAR(Lib.Members[1].Positions[pos].b, c.width, 1e-4) << pos;
    EXPECT_EQ(ChangedMembers().empty(), !c.givenBack);
    NarrowTcvnColumnFlanges();
    EXPECT_EQ(Lib.NarrowedElements.empty(), c.givenBack);
    RecordSearchedElements();
    RecordNarrowings();
    ASSERT_EQ(Lib.Searched.size(), 1u);
    const VekSearchedElement s = Lib.Searched[0];
    EXPECT_EQ(s.element, 1);
    if (!c.givenBack) {
      // Narrowed anew from the 250 mm this pass analysed.
      EXPECT_EQ(s.narrowedFrom, 25);
      EXPECT_EQ(s.heldAt, 0);
      continue;
    }
    EXPECT_EQ(s.narrowedFrom, 30);
    EXPECT_NEAR(s.dyBefore, 0.99, 1e-12);
    EXPECT_NEAR(s.heldAt, c.width, 1e-4);
    // The next pass analyses the flange given back, within DY: it is not narrowed below it, where
    // without the hold it is.
    const float least = [&] {
      ResetLibrary();
      Column(1, kTaskDesign);
      DesignCheckAllMembers(1);
      NarrowTcvnColumnFlanges();
      return Lib.Members[1].Positions[1].b;
    }();
    ASSERT_LT(least, 25);
    for (const bool held : {true, false}) {
      ResetLibrary();
      Kpt& column = Column(1, kTaskDesign);
      for (int pos = 1; pos <= 5; ++pos) column.Positions[pos].b = c.width;
      Lib.DisplacementsCombined = true;
      Lib.AllowedDy = 10;
      Lib.DisplacementExtremes[kDyMax].Dy = 9.9f;
      DesignCheckAllMembers(1);
      const std::vector<VekSearchedElement> next =
          held ? std::vector<VekSearchedElement>{s} : std::vector<VekSearchedElement>{};
      StartSectionSearch(next);
      GiveBackOrKeepNarrowing(next);
      NarrowTcvnColumnFlanges();
      EXPECT_NEAR(Lib.Members[1].Positions[1].b, held ? c.width : least, 1e-4) << held;
      RecordSearchedElements();
      RecordNarrowings();
      // The hold goes on to the pass after.
      EXPECT_EQ(!Lib.Searched.empty() && Lib.Searched[0].heldAt > 0, held);
    }
  }
}

// A narrowing the next analysis did not take (the column analysed at the 250 mm it was narrowed
// from) is held there and not tried again; one it took (analysed at 250 mm, narrowed from 300) is
// narrowed on where the forces allow.
TEST_F(DriverTest, ANarrowingTheAnalysisDidNotTakeIsNotTriedAgain) {
  for (const double from : {25.0, 30.0}) {
    SCOPED_TRACE(from);
    ResetLibrary();
    Column(1, kTaskDesign);
    Lib.DisplacementsCombined = true;
    Lib.AllowedDy = 10;
    Lib.DisplacementExtremes[kDyMax].Dy = 9.0f;
    DesignCheckAllMembers(1);
    const std::vector<VekSearchedElement> before{{1, 0.8, 0, from, 0.7, 0.9, 0}};
    StartSectionSearch(before);
    GiveBackOrKeepNarrowing(before);
    EXPECT_EQ(NarrowingFloor(1), from == 25 ? 25 : 0);
    NarrowTcvnColumnFlanges();
    EXPECT_EQ(Lib.NarrowedElements.empty(), from == 25);
    EXPECT_EQ(Lib.Members[1].Positions[1].b < 25, from != 25);
  }
}

// Where the growth of the rafters for the sag costs less steel than the part of the narrowing the
// sag asks back, the narrowing is kept, the rafters grow and the column is held at its narrowed
// width; where it costs more, the flange is given back. Column 1 (5 m, 12 mm flanges) was narrowed
// from 300 to 250 mm in a pass at 0.99 of DY. The rafter (6 m, 500 x 200 x 8 x 10 mm, its web's
// limit unchecked) grows for the stiffness the sag r asks, r^1.5 (designcheck/sectionfiles.h):
// - at 1.02 of DY, 1.0301: 507 mm deep (Ix 31 386 -> 32 404 cm4, 1.0324; at 506, 1.0278):
//   0.7 x 0.8 x 600 = 336 cm3, against taking back 2/3 of the step, 34 mm: 3.4 x 2 x 1.2 x 500 =
//   4080 cm3: the narrowing stays, held at 250 mm;
// - at 1.5 of DY, 1.8371: 651 mm (15.1 x 0.8 x 600 = 7248 cm3), against 0.98 of the step, 50 mm:
//   6000 cm3: the flange is given back to 300 mm.
TEST_F(DriverTest, ANarrowingPastADisplacementLimitIsKeptWhereTheGrowthForItCostsLess) {
  struct Case {
    double sag;
    double growth;  // cm3
    bool givenBack;
  };
  for (const Case c : {Case{1.02, 336, false}, Case{1.5, 7248, true}}) {
    SCOPED_TRACE(c.sag);
    ResetLibrary();
    Lib.CheckLocalBeams = false;
    Column(1, kTaskDesign);
    Kpt& rafter = Rafter(2, 1.0e5f, kTaskDesign);
    for (int pos = 1; pos <= 5; ++pos) rafter.Positions[pos].HSTD = 1.05f;
    Lib.DisplacementsCombined = true;
    Lib.DisplacementRedesignBeams = true;
    Lib.AllowedDy = 10;
    Lib.DisplacementExtremes[kDyMin].Dy = static_cast<float>(-10 * c.sag);
    DesignCheckAllMembers(1);
    Lib.DyOk = false;
    EXPECT_NEAR(DisplacementGrowthVolume(), c.growth, 0.5);
    const std::vector<VekSearchedElement> before{{1, 0.8, 0, 30, 0.7, 0.99, 0}};
    StartSectionSearch(before);
    GiveBackOrKeepNarrowing(before);
    EXPECT_NEAR(Lib.Members[1].Positions[1].b, c.givenBack ? 30 : 25, 1e-4);
    EXPECT_EQ(Lib.GivenBackElements.empty(), !c.givenBack);
    // Held at the width kept or given back: the passes after narrow it no further.
    RecordSearchedElements();
    RecordNarrowings();
    const auto s = std::find_if(Lib.Searched.begin(), Lib.Searched.end(),
                                [](const VekSearchedElement& e) { return e.element == 1; });
    ASSERT_NE(s, Lib.Searched.end());
    EXPECT_NEAR(s->heldAt, c.givenBack ? 30 : 25, 1e-4);
  }
}

// A portal of 12 m, columns 6 m high on fixed bases, a rafter across: column 1 (nodes 1 -> 3) and
// column 2 (nodes 2 -> 4) mirror each other, the rafter (3 -> 4) is its own image, run the other
// way. Its load cases: 1, a wind from the left (10 T at the head of column 1); 2, the same from the
// right; 3, the rafter's load, 1 T/m on each half (relative distances 0 to 0.5 and 0.5 to 1), its
// own image. Each designed position of the pair then takes the larger section (column 2's 300 mm
// flange). Not symmetric, so nothing paired: the wind from the left alone in the combinations;
// column 2 of another growth factor; its base pinned (U1, U2, U3 restrained) where column 1's is
// fixed; a braking force of 2 T on column 1's head alone, combined with +1 and -1; 0.05 T/m more
// on one half of the rafter.
TEST_F(DriverTest, MirroredColumnsOfASymmetricFrameTakeTheLargerSection) {
  struct Case {
    const char* name;
    bool paired;
  };
  const Case cases[] = {{"symmetric", true},        {"wind one way", false},
                        {"growth factor", false},   {"pinned base", false},
                        {"braking one side", false}, {"rafter half", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string name = c.name;
    ResetLibrary();
    for (const auto& [x, z] : {std::pair{0.0, 0.0}, {12.0, 0.0}, {0.0, 6.0}, {12.0, 6.0}}) {
      Knut& n = Lib.Nodes.Add();
      n.X = x;
      n.Z = z;
      n.Number = static_cast<std::int16_t>(Lib.Nodes.Count());
    }
    Column(1, kTaskDesign);
    Lib.Members[1].StartNode = 1;
    Lib.Members[1].EndNode = 3;
    Kpt& right = Column(2, kTaskDesign);
    right.StartNode = 2;
    right.EndNode = 4;
    for (int pos = 1; pos <= 5; ++pos) {
      right.Positions[pos].b = 30;
      if (name == "growth factor") right.Positions[pos].HSTD = 1.05f;
    }
    Rafter(3, 1.0e6f, kTaskDesign);
    Lib.Members[3].StartNode = 3;
    Lib.Members[3].EndNode = 4;
    Lib.SchemeSupports = {{1, "R1,R2,R3,U1,U2,U3", {}},
                          {2, name == "pinned base" ? "U1,U2,U3" : "R1,R2,R3,U1,U2,U3", {}}};
    const auto force = [](std::int64_t joint, double ux) {
      return SchemeLoad{"FORCE", joint, {{"UX", {ux}}, {"UY", {0}}, {"UZ", {0}}, {"RY", {0}}}};
    };
    const auto span = [](double from, double to, double w) {
      return SchemeLoad{"DISTRIBUTED SPAN", 3, {{"RD", {from, to}}, {"UZ", {w, w}}}};
    };
    const SchemeLoad sw{"SW", 0, {{"SW", {0}}}};
    Lib.SchemeLoads = {{sw, force(3, 10)},
                       {sw, force(4, -10)},
                       {sw, span(0, 0.5, -1), span(0.5, 1, name == "rafter half" ? -1.05 : -1)}};
    if (name == "braking one side") Lib.SchemeLoads.push_back({sw, force(3, 2)});
    const auto combine = [](std::vector<std::pair<std::uint8_t, double>> terms) {
      Knhomtai& combination = Lib.Combinations.Add();
      // Numbered from 1, as the combinations fill them: a reading that missed the last term
      // would not see the braking and pair the frame.
      combination.TermCount = static_cast<std::uint8_t>(terms.size());
      for (std::size_t j = 0; j < terms.size(); ++j) {
        combination.Terms[j + 1].LoadCase = terms[j].first;
        combination.Terms[j + 1].AppliedFactor = terms[j].second;
      }
    };
    combine({{3, 1}, {1, 1}});
    if (name != "wind one way") combine({{3, 1}, {2, 1}});
    if (name == "braking one side") {
      combine({{3, 1}, {4, 1}});
      combine({{3, 1}, {4, -1}});
    }
    Lib.SchemeLoadCaseCount = static_cast<std::uint8_t>(Lib.SchemeLoads.size());
    const auto mirrors = MirroredElements(FrameOfLibrary());
    EXPECT_EQ(mirrors.size(), c.paired ? 3u : 0u);
    if (c.paired) {
      EXPECT_EQ(mirrors.at(1).image, 2);
      EXPECT_FALSE(mirrors.at(1).reversed);
      EXPECT_EQ(mirrors.at(3).image, 3);
      EXPECT_TRUE(mirrors.at(3).reversed);
    }
    PairMirroredSections();
    EXPECT_EQ(Lib.PairedElements, c.paired ? std::vector<std::uint16_t>{1} : std::vector<std::uint16_t>{});
    for (int pos : {1, 5}) EXPECT_EQ(Lib.Members[1].Positions[pos].b, c.paired ? 30 : 25) << pos;
    EXPECT_EQ(ChangedMembers(), c.paired ? std::vector<int>{1} : std::vector<int>{});
    if (!c.paired) continue;
    // A pair of other proportions takes the larger of each size, so that neither loses its second
    // moment of area or its modulus: column 1 600 x 200 x 10 x 6 (tf x tw), column 2
    // 450 x 300 x 12 x 8 both become 600 x 300 x 12 x 8 (by the area alone column 1 would take
    // 450 x 300 x 12 x 8: Ix 44 600 -> 39 700 cm4).
    for (int pos = 1; pos <= 5; ++pos) {
      PositionRec& p = Lib.Members[1].Positions[pos];
      PositionRec& q = Lib.Members[2].Positions[pos];
      p.h = 60, p.b = 20, p.tf = 1.0f, p.tw = 0.6f;
      q.h = 45, q.b = 30, q.tf = 1.2f, q.tw = 0.8f;
    }
    PairMirroredSections();
    EXPECT_EQ(Lib.PairedElements, (std::vector<std::uint16_t>{1, 2}));
    for (int e : {1, 2})
      for (int pos : {1, 5}) {
        const PositionRec& p = Lib.Members[e].Positions[pos];
        EXPECT_EQ(std::vector<float>({p.h, p.b, p.tf, p.tw}), std::vector<float>({60, 30, 1.2f, 0.8f}))
            << e << " " << pos;
      }
    // A pair that differs by the rounding of the sizes the pass read (a hundredth of a millimetre
    // at most: a tapered member and its image read their positions from opposite ends) is one
    // section and stays as it is: naming it would send every pass of a design that passes to the
    // next, to read the same sections again. A tenth of a millimetre, the least growth step (a
    // TCVN beam's), is a difference the search made, and pairs.
    struct Apart {
      float cm;
      bool paired;
    };
    for (const Apart& apart : {Apart{0.001f, false}, Apart{0.004f, false}, Apart{0.01f, true}}) {
      SCOPED_TRACE(apart.cm);
      for (int pos = 1; pos <= 5; ++pos) {
        PositionRec& p = Lib.Members[1].Positions[pos];
        PositionRec& q = Lib.Members[2].Positions[pos];
        p.h = 53.5535f, p.b = 24, p.tf = 1.2f, p.tw = 1.0f;
        q = p;
        q.h = p.h + apart.cm;
        q.b = p.b - apart.cm;
      }
      PairMirroredSections();
      EXPECT_EQ(Lib.PairedElements,
                (apart.paired ? std::vector<std::uint16_t>{1, 2} : std::vector<std::uint16_t>{}));
      EXPECT_EQ(ChangedMembers(), (apart.paired ? std::vector<int>{1, 2} : std::vector<int>{}));
      for (int pos : {1, 5}) {
        EXPECT_EQ(Lib.Members[1].Positions[pos].h, apart.paired ? 53.5535f + apart.cm : 53.5535f);
        EXPECT_EQ(Lib.Members[2].Positions[pos].b, apart.paired ? 24.0f : 24 - apart.cm);
      }
    }
  }
}

// A column of 400 mm (1, nodes 1 -> 2, 5 m) carrying at node 2 a column of 540 mm (2, nodes
// 2 -> 3): the upper one's outer flange would stand 70 mm beyond the lower one's face. The lower
// column, designed and welded, takes 540 mm at every position (its web 540 - 2 x 12 = 516) and is
// analysed again; one only checked, or met in the run's last pass, keeps 400 mm and the run log
// says why. An upper column as deep or shallower asks nothing. Depths compare as they are built
// (whole millimetres, then up to 10 mm): an upper column of 891 mm (900 built) on one of 889 mm
// (890) raises it to 900, so that the upper column's next growth within 900 keeps both alike;
// 891 on 895 mm (both 900) asks nothing.
TEST_F(DriverTest, ALowerColumnTakesTheDepthOfTheColumnItCarriesAtAStep) {
  struct Case {
    std::uint8_t task;
    float upper;
    bool lastPass;
    float lower;        // the lower column's depth after (cm)
    const char* said;   // in the run log's line, empty: none
    float before = 40;  // the lower column's depth before (cm)
  } cases[] = {{kTaskDesign, 54, false, 54, "cột dưới cao lên 540 mm"},
               {kTaskCheck, 54, false, 40, "cột chỉ kiểm tra"},
               {kTaskDesign, 54, true, 40, "lần lặp cuối"},
               {kTaskDesign, 40, false, 40, ""},
               {kTaskDesign, 30, false, 40, ""},
               {kTaskDesign, 89.1f, false, 90,
                "Cột 1 (889 mm) thấp hơn cột 2 (891 mm) đứng trên nó tại nút 2: cột dưới cao lên "
                "900 mm",
                88.9f},
               {kTaskDesign, 89.1f, false, 89.5f, "", 89.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.task) << " " << c.upper << " " << c.lastPass);
    ResetLibrary();
    testsupport::RecordingRunLog log;
    for (const double z : {0.0, 5.0, 8.0}) {
      Knut& n = Lib.Nodes.Add();
      n.Z = z;
      n.Number = static_cast<std::int16_t>(Lib.Nodes.Count());
    }
    Column(1, c.task);
    Lib.Members[1].StartNode = 1;
    Lib.Members[1].EndNode = 2;
    for (int pos = 1; pos <= 5; ++pos) Lib.Members[1].Positions[pos].h = c.before;
    Kpt& upper = Column(2, kTaskDesign);
    upper.StartNode = 2;
    upper.EndNode = 3;
    for (int pos = 1; pos <= 5; ++pos) upper.Positions[pos].h = c.upper;
    ASSERT_EQ(ColumnSteps().size(), 1u);
    KeepLowerColumnsAsDeep(c.lastPass);
    const bool raised = c.lower > c.before;
    for (int pos = 1; pos <= 5; ++pos) {
      EXPECT_FLOAT_EQ(Lib.Members[1].Positions[pos].h, c.lower) << pos;
      if (raised) {
        EXPECT_FLOAT_EQ(Lib.Members[1].Positions[pos].hw, c.lower - 2 * 1.2f) << pos;
      }
    }
    EXPECT_EQ(ChangedMembers(), raised ? std::vector<int>{1} : std::vector<int>{});
    std::string lines;
    for (const std::string& l : log.Texts()) lines += l + "\n";
    if (*c.said) {
      if (c.before == 40) {
        EXPECT_NE(lines.find("Cột 1 (400 mm) thấp hơn cột 2 (540 mm) đứng trên nó tại nút 2"),
                  std::string::npos)
            << lines;
      }
      EXPECT_NE(lines.find(c.said), std::string::npos) << lines;
    } else {
      EXPECT_EQ(lines, "");
    }
  }
}

TEST_F(DriverTest, RolledDesignUsesOneRowForTheWholeMember) {
  Kpt& r = Rafter(2, 0);
  for (int pos = 1; pos <= 5; ++pos) {
    r.Positions[pos].SectionKind = kSectionRolled;
    r.Positions[pos].PositionTask = kTaskDesign;
    r.Positions[pos].l0y = 0;
    for (int k = 1; k <= 6; ++k) SetForces(r, pos, k, 1000, pos == 3 ? 3.5e5f : 1.0e5f, 0);
  }
  DesignCheckAllMembers(1000);
  // Mid-span needs I 20 (Wx 184: 1902 kG/cm2; I 18a gives 2201); every position takes its row.
  for (int pos = 1; pos <= 5; ++pos)
    EXPECT_EQ(SteelTables.RolledSections[r.Positions[pos].RolledRow].Name, "20") << pos;
  EXPECT_TRUE(Lib.CapacityOk);
}

TEST_F(DriverTest, MissingSectionDataStopsTheSearchWithTheMemberNamed) {
  Column(1, kTaskDesign);
  Kpt& r = Rafter(7, 4.0e6f, kTaskDesign);
  r.Positions[3].b = 0;
  DesignCheckAllMembers(1000);
  ASSERT_EQ(sink_.messages.size(), 1u);
  EXPECT_NE(sink_.messages[0].find("phần tử 7"), std::string::npos);
  EXPECT_NE(sink_.messages[0].find("mặt cắt 3"), std::string::npos);
  EXPECT_EQ(r.Positions[1].h, 50);  // nothing was evaluated or grown
  EXPECT_EQ(Lib.Members[1].Positions[1].Ix, 0);

  // The search step with invalid data names it once and searches nothing.
  sink_.messages.clear();
  Lib.IsDesignRun = true;
  Lib.DataValid = false;
  Lib.CapacityOk = Lib.OverallStabilityOk = Lib.LocalStabilityOk = false;
  StepSearchSections();
  EXPECT_EQ(sink_.messages.size(), 1u);
  EXPECT_FALSE(Lib.RedesignRequested);
  EXPECT_EQ(r.Positions[1].h, 50);
}

TEST_F(DriverTest, OtherCodes) {
  Column(1);
  Rafter(2, 1.5e6f);
  for (std::size_t i = 1; i <= 2; ++i)
    for (int pos = 1; pos <= 5; ++pos) Lib.Members[i].Positions[pos].Fy = 2400;
  Lib.DesignCode = 2;  // AISC ASD: stresses and ratios of the treated positions
  DesignCheckAllMembers(1);
  EXPECT_GT(Lib.Members[2].Positions[3].fb, 0);
  EXPECT_GT(Lib.Members[2].RatioD[3], 0);
  Lib.DesignCode = 3;  // AISC LRFD: nominal strengths
  DesignCheckAllMembers(1);
  EXPECT_GT(Lib.Members[1].Positions[1].Pn, 0);
  EXPECT_GT(Lib.Members[2].ValueC[3], 0);
  SetFlags();
  Lib.DesignCode = 0;  // no code: nothing evaluated, the flags keep their value
  DesignCheckAllMembers(1);
  EXPECT_TRUE(Lib.CapacityOk);
  EXPECT_EQ(Lib.Members[2].Positions[1].Ix, 0);
}

}  // namespace
}  // namespace vek::dc
