// The sizing rules against the hand calculations of the verification frames: bolts, the bolt
// group of an end plate, the T-stub, weld groups and base-plate panels.
#include <gtest/gtest.h>

#include "platform/connection/connrules.h"

namespace vek::connection {
namespace {

TEST(ConnectionRules, BoltsAndAnchors) {
  const Settings set;
  struct Case {
    int d;
    double net, tension;  // mm2, N (bolt RK 255.5 MPa)
    int hole, anchorHole;
  } cases[] = {{24, 352.5, 90065, 26, 30}, {27, 459.4, 117378, 30, 33}, {42, 1120.9, 286390, 45, 48}};
  for (const Case& c : cases) {
    EXPECT_NEAR(NetArea(c.d), c.net, 0.1) << c.d;
    EXPECT_NEAR(set.BoltTension * NetArea(c.d), c.tension, 20) << c.d;
    EXPECT_EQ(BoltHole(c.d), c.hole);
    EXPECT_EQ(AnchorHole(c.d), c.anchorHole);
  }
  EXPECT_NEAR(NetArea(24) * set.AnchorTension, 51465, 5);
  EXPECT_NEAR(NetArea(42) * set.AnchorTension, 163653, 20);
}

TEST(ConnectionRules, EndPlateBoltGroup) {
  struct Case {
    int d;
    double hp, tf;
    double e, g, b, sb;
    int nMin, nMax;
  } cases[] = {{24, 402, 10, 45, 75, 220, 312, 3, 5},   // ridge
               {24, 500, 12, 45, 75, 220, 410, 3, 7},   // knee, first diameter
               {27, 500, 12, 50, 80, 220, 400, 3, 6}};  // knee, the one chosen
  for (const Case& c : cases) {
    const BoltLayout l = EndPlateLayout(c.d, c.hp, c.tf, 8, 8, 200);
    EXPECT_EQ(l.e, c.e);
    EXPECT_EQ(l.g, c.g);
    EXPECT_EQ(l.b, c.b);
    EXPECT_EQ(l.sb, c.sb);
    EXPECT_EQ(l.nMin, c.nMin);
    EXPECT_EQ(l.nMax, c.nMax);
  }
  EXPECT_NEAR(TopBoltTension(9e7, 38408, 3, 156), 108983, 1);
  EXPECT_NEAR(TopBoltTension(9e7, 38408, 4, 104), 87919, 1);
  EXPECT_NEAR(TopBoltTension(2e8, 65000, 7, 410.0 / 6), 91846, 1);
  EXPECT_NEAR(TopBoltTension(2e8, 65000, 6, 80), 108220, 1);
  // High-strength bolts: tension of the top row, or friction on what tension leaves.
  const Settings set;
  EXPECT_NEAR(EndPlateBoltsK({36020, 8457, 8e7, 1}, 24, 4, 104, 22, set), 0.865, 0.001);
  EXPECT_NEAR(EndPlateBoltsK({0, 100000, 0, 1}, 24, 4, 104, 22, set),
              100000 / (0.5 / 1.02 * 8 * 255.5 * NetArea(24)), 1e-9);
  Settings ordinary = set;
  ordinary.BoltKind = 2;
  // Shear apart from tension: S / 2n against min(f_vb A, f_cb d t).
  EXPECT_NEAR(EndPlateBoltsK({0, 80000, 0, 1}, 24, 4, 104, 10, ordinary),
              10000 / std::min(190 * 452.389, 370 * 24 * 10.0), 1e-6);
}

TEST(ConnectionRules, TStub) {
  const Settings set;
  const TStub ridge = EndPlateStub(75, 8, 8, 220, 104);
  EXPECT_NEAR(ridge.m, 27.1, 1e-9);
  EXPECT_NEAR(ridge.ex, 72.5, 1e-9);
  EXPECT_NEAR(ridge.ne, 33.875, 1e-9);
  EXPECT_NEAR(ridge.w, 104, 1e-9);
  EXPECT_NEAR(TStubK(ridge, 22, 87919, 90065, set), 0.931, 0.001);
  EXPECT_GT(TStubK(ridge, 20, 87919, 90065, set), 1);  // 20.33 needed
  const TStub knee = EndPlateStub(80, 8, 8, 220, 80);
  EXPECT_NEAR(knee.m, 29.6, 1e-9);
  EXPECT_NEAR(knee.ne, 37, 1e-9);
  EXPECT_NEAR(knee.w, 80, 1e-9);
  EXPECT_NEAR(TStubK(knee, 28, 108220, 117378, set), 0.934, 0.001);
  EXPECT_EQ(TStubK(knee, 28, -5, 117378, set), 0);
}

TEST(ConnectionRules, WeldGroups) {
  const Settings set;
  struct Case {
    Section s;
    Demand d;
    double k;
  } cases[] = {{{402, 200, 8, 10}, {38408, 2189, 9e7, 3}, 0.519},
               {{500, 200, 8, 12}, {65000, 45000, 2e8, 4}, 0.867},
               {{500, 200, 8, 10}, {65000, 45000, 2e8, 4}, 0.856},
               {{400, 200, 8, 10}, {120000, 10000, 0, 5}, 0.082}};
  for (const Case& c : cases) EXPECT_NEAR(WeldGroupK(c.s, 8, c.d, set), c.k, 0.001) << c.s.h;
  // The leg grows from the least leg while the group fails, up to 1.2 x the thinnest part.
  const auto leg = SizeWeld(4, 12, 8, [](int hf) {
    Worst w;
    w.Add(7.5 / hf, 1);
    return w;
  });
  EXPECT_EQ(leg.hf, 8);
  EXPECT_EQ(SizeWeld(10, 10, 8, [](int) { return Worst{}; }).hf, 9);
  EXPECT_EQ(SizeWeld(4, 36, 8, [](int) { return Worst{}; }).hf, 9);
  EXPECT_EQ(SizeWeld(4, 12, 8,
                     [](int) {
                       Worst w;
                       w.Add(2, 1);
                       return w;
                     })
                .hf,
            9);
}

TEST(ConnectionRules, BasePlatePanels) {
  EXPECT_NEAR(CantileverMoment(1.2, 50), 1500, 1e-9);
  EXPECT_NEAR(ThreeSidesMoment(1.2, 380, 96), 5529.6, 0.1);  // b1/a1 below 0.5: cantilever
  EXPECT_NEAR(ThreeSidesBeta(0.785), 0.09565, 1e-6);
  EXPECT_NEAR(ThreeSidesMoment(7.243, 186, 146), 23967, 5);
  EXPECT_NEAR(TwoSidesMoment(7.243, 125, 146), 32650, 10);
  // A square corner of 145 mm: diagonal 205.06, b1 = 102.53, b1/a1 = 0.5 exactly, so the table's
  // 0.060 applies: 0.060 * 9.3 * 205.06^2 = 23 465, not the cantilever's 9.3 * 102.53^2 / 2.
  EXPECT_NEAR(TwoSidesMoment(9.3, 145, 145), 0.060 * 9.3 * 2 * 145 * 145, 1);
  EXPECT_NEAR(ThreeSidesBeta(3), 0.133, 1e-12);
  EXPECT_NEAR(FourSidesMoment(1, 100, 150), 0.081 * 10000, 1e-9);
  EXPECT_NEAR(FourSidesMoment(1, 300, 100), 0.125 * 10000, 1e-9);
}

TEST(ConnectionRules, ListsAndRounding) {
  EXPECT_EQ(PlateAtLeast(20.33), 22);
  EXPECT_EQ(PlateAtLeast(25.81), 28);
  EXPECT_EQ(PlateAtLeast(12), 12);
  EXPECT_EQ(PlateAtLeast(90), 60);
  EXPECT_EQ(Ceil5(42), 45);
  EXPECT_EQ(Ceil5(45), 45);
  EXPECT_EQ(Ceil10(645), 650);
  EXPECT_EQ(CeilMm(400 / std::cos(std::atan(0.1))), 402);
  EXPECT_EQ(AngleName(AngleAtLeast(63, 14)), "L100x14");
  EXPECT_EQ(AngleName(AngleAtLeast(63, 5)), "L63x5");
  EXPECT_EQ(AngleName(AngleAtLeast(63, 6)), "L63x6");
  EXPECT_EQ(AngleName(AngleAtLeast(72, 6)), "L75x6");
}

}  // namespace
}  // namespace vek::connection
