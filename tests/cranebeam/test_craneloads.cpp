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

// With 20 steps of 30 cm a wheel stands on the middle support: the largest sum of ordinates is
// 1 + (600 - 440) / 600. Dmax = Pf x that, Dmin = f ((Q + Gct) / N0 - Pmax) x that,
// T = f 0.05 (Q + Gxc) / N0 x that.
TEST(CraneLoads, ReactionsOnTheColumn) {
  const double best = 1 + 160.0 / 600;
  struct Case {
    double duty, f;
  } cases[] = {{1, 1.02}, {0, 1.254}, {2, 1.254}};
  for (const auto& c : cases) {
    CraneLoadData d;
    ASSERT_TRUE(SetUpCraneLoads(TwoWheelRow(), 10000, 600, c.duty, d));
    double dmax = 0, dmin = 0, t = 0;
    ComputeCraneReactions(d, 20, dmax, dmin, t);
    EXPECT_NEAR(dmax, c.f * 10000 * best, 1e-6) << c.duty;
    EXPECT_NEAR(dmin, c.f * (26000.0 / 2 - 10000) * best, 1e-6) << c.duty;
    EXPECT_NEAR(t, c.f * 0.05 * 14000 / 2 * best, 1e-6) << c.duty;
  }
  EXPECT_NEAR(1.02 * 10000 * best, 12920, 1e-6);  // the numbers the whole call expects

  // Heavy duty on a crane whose weight per wheel is close to its wheel load: one factor on both
  // terms keeps Dmin positive (1.02 on the weight and 1.254 on the wheel load would not).
  CraneSpanRow r = TwoWheelRow();
  r.P1 = r.P2 = 11;
  CraneLoadData d;
  ASSERT_TRUE(SetUpCraneLoads(r, 10000, 600, 0, d));
  double dmax = 0, dmin = 0, t = 0;
  ComputeCraneReactions(d, 20, dmax, dmin, t);
  EXPECT_LT(1.02 * 13000 - 1.254 * 11000, 0);
  EXPECT_NEAR(dmin, 1.254 * 2000 * best, 1e-6);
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
