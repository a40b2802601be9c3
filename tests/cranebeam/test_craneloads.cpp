#include <gtest/gtest.h>

#include "cranebeam/craneloads.h"

namespace vek::cranebeam {
namespace {

// Two wheels per rail, wheel base 440 cm, crane width 630 cm, wheel loads 9 and 10 t, trolley 4 t,
// crane 16 t, capacity 10 t, beam span 600 cm.
CraneSpanRow TwoWheelRow() {
  CraneSpanRow r;
  r.B = 630;
  r.K = 440;
  r.P1 = 9;
  r.P2 = 10;
  r.GXC = 4;
  r.GCT = 16;
  r.N0 = 2;
  return r;
}

TEST(CraneLoads, WheelLayouts) {
  CraneLoadData d;
  ASSERT_TRUE(SetUpCraneLoads(TwoWheelRow(), 10000, 600, 1, d));
  EXPECT_EQ(d.Pmax, 10000);
  EXPECT_DOUBLE_EQ(d.Pf, 10200);
  EXPECT_DOUBLE_EQ(d.Tl, 1.02 * 0.05 * 14000 / 2);
  EXPECT_EQ(std::vector<double>(d.Wheels.begin(), d.Wheels.begin() + 4),
            (std::vector<double>{0, -440, -630, -1070}));

  CraneSpanRow r = TwoWheelRow();
  r.N0 = 4;
  r.D = 90;
  r.K = 400;
  r.B = 900;
  ASSERT_TRUE(SetUpCraneLoads(r, 10000, 600, 0, d));
  EXPECT_DOUBLE_EQ(d.Pf, 12540);
  EXPECT_EQ(std::vector<double>(d.Wheels.begin(), d.Wheels.begin() + 8),
            (std::vector<double>{0, -90, -490, -580, -900, -990, -1390, -1480}));

  r.N0 = 8;
  r.D1 = 130;
  r.K = 200;
  r.B = 1200;
  ASSERT_TRUE(SetUpCraneLoads(r, 10000, 600, 1, d));
  EXPECT_EQ(std::vector<double>(d.Wheels.begin(), d.Wheels.begin() + 8),
            (std::vector<double>{0, -90, -220, -310, -510, -600, -730, -820}));
  EXPECT_EQ(d.Wheels[8], -1200);
  EXPECT_EQ(d.Wheels[15], -2020);

  for (int n : {0, 1, 3, 16}) {
    r.N0 = n;
    EXPECT_FALSE(SetUpCraneLoads(r, 10000, 600, 1, d)) << n;
  }
}

// The column under two spans of 600 cm takes the reaction of the middle support, influence line
// x/L up to the support and (2L - x)/L beyond. Both cranes buffer to buffer (wheels 0, -440,
// -630, -1070 cm) with the second crane's leading wheel on the support: ordinates
// (1200 - 790)/600 + 1 + 160/600 = 0.6833 + 1 + 0.2667 = 1.95 (or the first crane's rear wheel
// on it, the same by symmetry); one crane alone gives 1 + 160/600 = 1.2667. The load factor f
// holds the factor of two cranes working together, nc = 0.85 for duty 1 and 0.95 otherwise
// (TCVN 2737-1995, section 5, crane loads: the loads of two cranes taken together times 0.85 for
// light and medium duty, 0.95 for heavy duty), so one crane alone counts with f/nc: 1.2 x 1.2667 = 1.52 < 1.02 x 1.95 = 1.989.
// 10 t crane, Pmax 12 t, trolley 4 t, crane 24 t, duty 1:
//   Dmax = 1.02 x 12000 x 1.95 = 23868 kG (one crane: 15504 kG),
//   Dmin = 1.02 x ((10000 + 24000)/2 - 12000) x 1.95 = 1.02 x 5000 x 1.95 = 9945 kG,
//   T = 1.02 x 0.05 x (10000 + 4000)/2 x 1.95 = 357 x 1.95 = 696.15 kG.
// Heavy duty: f = 1.254: Dmax = 1.254 x 12000 x 1.95 = 29343.6 (one crane 1.32 x 1.2667 less).
TEST(CraneLoads, ReactionsOnTheColumnOfBothCranes) {
  CraneSpanRow row = TwoWheelRow();
  row.P1 = row.P2 = 12;
  row.GCT = 24;
  struct Case {
    double duty, f;
  } cases[] = {{1, 1.02}, {0, 1.254}, {2, 1.254}};
  for (const auto& c : cases) {
    CraneLoadData d;
    ASSERT_TRUE(SetUpCraneLoads(row, 10000, 600, c.duty, d));
    double dmax = 0, dmin = 0, t = 0;
    ComputeCraneReactions(d, 20, dmax, dmin, t);
    EXPECT_NEAR(dmax, c.f * 12000 * 1.95, 1e-6) << c.duty;
    EXPECT_NEAR(dmin, c.f * 5000 * 1.95, 1e-6) << c.duty;
    EXPECT_NEAR(t, c.f * 0.05 * 14000 / 2 * 1.95, 1e-6) << c.duty;
  }
  CraneLoadData d;
  ASSERT_TRUE(SetUpCraneLoads(row, 10000, 600, 1, d));
  double dmax = 0, dmin = 0, t = 0;
  ComputeCraneReactions(d, 20, dmax, dmin, t);
  EXPECT_NEAR(dmax, 23868, 1e-6);
  EXPECT_NEAR(dmin, 9945, 1e-6);
  EXPECT_NEAR(t, 696.15, 1e-6);

  // Seven steps of 85.7 cm put no wheel on the support (the nearest position sums 1.931); the
  // positions with a wheel on the support still find 1.95.
  ComputeCraneReactions(d, 7, dmax, dmin, t);
  EXPECT_NEAR(dmax, 23868, 1e-6);

  // Cranes 1200 cm apart: the second crane reaches the two spans only when the first has left
  // them, so both together give 1.2667 again and one crane alone with f/nc = 1.2 governs:
  // Dmax = 1.2 x 12000 x 1.2667 = 18240, Dmin = 1.2 x 5000 x 1.2667 = 7600,
  // T = 1.2 x 0.05 x 7000 x 1.2667 = 532.
  row.B = 1200;
  ASSERT_TRUE(SetUpCraneLoads(row, 10000, 600, 1, d));
  ComputeCraneReactions(d, 20, dmax, dmin, t);
  EXPECT_NEAR(dmax, 18240, 1e-6);
  EXPECT_NEAR(dmin, 7600, 1e-6);
  EXPECT_NEAR(t, 532, 1e-6);

  // Heavy duty on a crane whose weight per wheel is close to its wheel load: one factor on both
  // terms keeps Dmin positive (1.02 on the weight and 1.254 on the wheel load would not):
  // 1.254 x (26000/2 - 11000) x 1.95.
  row = TwoWheelRow();
  row.P1 = row.P2 = 11;
  ASSERT_TRUE(SetUpCraneLoads(row, 10000, 600, 0, d));
  ComputeCraneReactions(d, 20, dmax, dmin, t);
  EXPECT_LT(1.02 * 13000 - 1.254 * 11000, 0);
  EXPECT_NEAR(dmin, 1.254 * 2000 * 1.95, 1e-6);
}

// Two equal loads 190 cm apart (the rear wheel of one crane and the front wheel of the next) on a
// span of 600 cm, steps of 6 cm.
TEST(CraneLoads, MovingLoadMaxima) {
  CraneLoadData d;
  ASSERT_TRUE(SetUpCraneLoads(TwoWheelRow(), 10000, 600, 1, d));
  // Mid-span: one wheel at the section (ordinate 150) and the other 190 cm away (55).
  EXPECT_NEAR(MaxMomentAt(d, 0.5, 100), (150 + 55) * 10200 / 100.0, 1e-6);
  // Section at 252 cm: 252 x 348 / 600 at the wheel, 158 / 348 of it at the other.
  const double peak = 252.0 * 348 / 600;
  EXPECT_NEAR(MaxMomentAt(d, 252.0 / 600, 100), (peak + peak * 158 / 348) * 10200 / 100, 1e-6);
  EXPECT_EQ(MaxMomentAt(d, 0, 100), 0);
  EXPECT_EQ(MaxMomentAt(d, 1, 100), 0);
  // Support: a wheel on it (1) and the next 190 cm in (410 / 600); positive.
  EXPECT_NEAR(MaxShearAt(d, 0, 100), (1 + 410.0 / 600) * 10200, 1e-6);
  // Mid-span: the largest magnitude is negative, wheels at 298 and 108 cm left of the section.
  EXPECT_NEAR(MaxShearAt(d, 0.5, 100), -(298.0 + 108) / 600 * 10200, 1e-6);
  // Influence lines.
  EXPECT_EQ(MomentInfluence(600, 200, 10, 600), 0);
  EXPECT_DOUBLE_EQ(ShearInfluence(600, 600, -1, 0, 600), -1);
  EXPECT_DOUBLE_EQ(SupportReactionInfluence(600, 900), 0.5);
  EXPECT_EQ(SupportReactionInfluence(600, -1), 0);
}

}  // namespace
}  // namespace vek::cranebeam
