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
    EXPECT_NEAR(BoltNetArea(c.d), c.net, 0.1) << c.d;
    EXPECT_NEAR(set.BoltTension * BoltNetArea(c.d), c.tension, 20) << c.d;
    EXPECT_EQ(BoltHole(c.d), c.hole);
    EXPECT_EQ(AnchorHole(c.d), c.anchorHole);
  }
  EXPECT_NEAR(BoltNetArea(24) * set.AnchorTension, 51465, 5);
  EXPECT_NEAR(BoltNetArea(42) * set.AnchorTension, 163653, 20);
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
  const auto EndPlateBoltsK = [](const Demand& dm, int d, int n, double p, double tMin,
                                 const Settings& set) {
    Worst w;
    AddEndPlateBolts(w, dm, d, n, p, tMin, set);
    return w.k;
  };
  const Settings set;
  EXPECT_NEAR(EndPlateBoltsK({36020, 8457, 8e7, 1}, 24, 4, 104, 22, set), 0.865, 0.001);
  EXPECT_NEAR(EndPlateBoltsK({0, 100000, 0, 1}, 24, 4, 104, 22, set),
              100000 / (0.5 / 1.02 * 8 * 255.5 * BoltNetArea(24)), 1e-9);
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
  // An angle whose leg stays within a room: the first thick enough, where its leg fits; none
  // where every angle that thick is longer (21 thick: L200x25 first, 141 of room).
  EXPECT_EQ(AngleName(*AngleWithin(63, 14, 141)), "L100x14");
  EXPECT_EQ(AngleName(*AngleWithin(63, 16, 125)), "L100x16");
  EXPECT_EQ(AngleName(*AngleWithin(63, 6, 63)), "L63x6");
  EXPECT_FALSE(AngleWithin(63, 21, 141));
  EXPECT_FALSE(AngleWithin(63, 10, 97));
}


// The anchors' pull on a base's tension side, one rule for every sign of C (plate L 600, anchors
// at x_b 360 as a base 25 with M30, or 100 = L/6 as a base 23). By hand: C = 0: c_z = L/2,
// a_N = L/3, Z = M/(x_b + 200). Uplift with a compressed zone (M > -C x_b): the block, e.g.
// M 1.073e8, C -27 200: c_z = 300 - 27 200 x 600^2/(12 x 1.073e8) = 292.40, a_N = 202.53,
// Z = (1.073e8 + 27 200 x 202.53)/562.53 = 200 537 (the old all-tension rule gave 162 629).
// Every anchor pulling (M <= -C x_b): Z = M/(2 x_b) - C/2; at M = -C x_b both give -C.
TEST(ConnectionRules, AnchorsPullAlikeUnderEverySignOfN) {
  struct Case {
    double M, C, xb, Z;
  } cases[] = {{1e8, 0, 360, 178571.4},          // no axial force: the block
               {1e8, 1000, 360, 178246.3},       // a little compression
               {1e8, -1000, 360, 178896.8},      // a little uplift: a little more
               {1.073e8, -27200, 360, 200536.8}, // uplift, the compressed zone remains
               {1e7, -1e5, 360, 63888.9},        // every anchor pulls: 1e7/720 + 50 000
               {3.6e7, -1e5, 360, 1e5},          // where the two meet
               {3.6e7 + 1, -1e5, 360, 1e5},      // just past it, on the block's side
               {0, -5e4, 360, 25000},            // uplift alone
               {1e6, 1e5, 360, 0},               // the whole plate pressed
               {3e7, 0, 100, 1e5}};              // x_b = L/6: 2 M/L
  for (const Case& c : cases)
    EXPECT_NEAR(AnchorSidePull(c.M, c.C, 600, c.xb), c.Z, 0.1) << c.M << " " << c.C;
  // The gusset's strip of a base 24's anchor (levers 65.5 to the gusset, 44.5 to the flange)
  // takes 44.5^3/(44.5^3 + 65.5^3) = 0.2387 of its pull; equal levers share it half and half.
  EXPECT_NEAR(CrossedStripShare(65.5, 44.5), 0.2387, 1e-4);
  EXPECT_NEAR(CrossedStripShare(50, 50), 0.5, 1e-12);
  EXPECT_EQ(CrossedStripShare(50, -1), 1);
  EXPECT_EQ(CrossedStripShare(-1, 50), 0);
}


// A base 24's column weld (400 200 6 8 at its 7 mm cap: A_w 10 332, W_w 1 284 002) relieved by
// the gussets of the set checked (docs/connections.md section 2): V1 on the pressed flange, V2 (the
// gusset's share of the anchors' pull, negative) on the other, h - tf = 392.
TEST(ConnectionRules, AColumnWeldIsRelievedByItsOwnSetsGussetForces) {
  const Settings set;
  const Section column{400, 200, 6, 8};
  struct Case {
    Demand d;
    double V1, V2;
    double M, C, k;
  } cases[] = {
      // Mmax of the V4 base x 1.2: Z 301 124, 0.2387 of it on the gusset (0.365 by the old rule)
      {{144000, 42000, 1.68e8, 3}, 325917, -71887, 9.003e7, -110030, 0.644},
      // a set the old rule relieved of all its moment (another set's V_g 325 917 taken off)
      {{20000, 0, 6e7, 1}, 110355, -28604, 3.2764e7, -61751, 0.250},
      // every anchor pulls (C -100 000, Z 80 000, the far anchors 20 000): both gussets pull
      {{-100000, 0, 2e7, 6}, -0.2387 * 20000, -0.2387 * 80000, 2e7 - 0.2387 * 60000 * 196,
       -100000 + 0.2387 * 100000, 0}};
  for (const Case& c : cases) {
    const Demand w = WeldDemandBesideFlangeParts(c.d, c.V1, c.V2, 400, 8);
    EXPECT_NEAR(w.M, c.M, 5e3) << c.d.set;
    EXPECT_NEAR(w.C, c.C, 1) << c.d.set;
    EXPECT_EQ(w.S, c.d.S);
    if (c.k > 0) {
      EXPECT_NEAR(WeldGroupK(column, 7, w, set), c.k, 0.0005) << c.d.set;
    }
  }
}


// The room a bolt's nut or head and washer take (half the larger of the washer's outside diameter
// and the width across corners) and the root radius of the angle it stands beside: the 27 m
// frame's knee (M36, web 8, L200x25) needs its axis 25 + 18 + 33.22 = 76.22 from the heel, a gauge
// of ceil5(8 + 152.44) = 165 where it had 100; M24 beside L160x18 on a 9 mm web 125 where 80.
TEST(ConnectionRules, BoltSeatsAndAngleRoots) {
  struct Case {
    int d;
    double seat;
  } seats[] = {{16, 15}, {20, 18.645}, {24, 22.6}, {27, 25.425}, {30, 28}, {36, 33.22}, {42, 39}};
  for (const Case& c : seats) EXPECT_NEAR(BoltSeatRadius(c.d), c.seat, 1e-9) << c.d;
  EXPECT_NEAR(BoltSeatRadius(25), 24, 1e-9);  // not a standard diameter: 0.96 d
  struct Root {
    int leg, r;
  } roots[] = {{63, 7}, {75, 9}, {160, 16}, {200, 18}, {250, 24}};
  for (const Root& r : roots) EXPECT_EQ(AngleRootRadius(r.leg), r.r) << r.leg;
  EXPECT_NEAR(Ceil5(8 + 2 * (25 + AngleRootRadius(200) + BoltSeatRadius(36))), 165, 1e-9);
  EXPECT_NEAR(Ceil5(9 + 2 * (18 + AngleRootRadius(160) + BoltSeatRadius(24))), 125, 1e-9);
}

// A bolt beside a part welded to its plate is seated clear of the weld's toe (face + leg + the
// seat's radius + the bolt's play (dh - d)/2), and a wrench's socket turns its nut on one side of
// the plate (each face C1 from the axis, the AISC table's tightening clearance read at the metric
// nut's width across flats): docs/connections.md section 10.
TEST(ConnectionRules, BoltSeatsBesideWeldsAndAWrenchsRoom) {
  struct Clearance {
    int d;
    double c1;
  } clearances[] = {{16, 26}, {20, 34}, {22, 35}, {24, 37}, {27, 40},
                    {30, 43}, {36, 49}, {42, 50}, {48, 55}, {25, 37}};
  for (const Clearance& c : clearances) EXPECT_EQ(WrenchClearance(c.d), c.c1) << c.d;
  EXPECT_NEAR(BoltSeatRoom(24), 23.6, 1e-9);
  EXPECT_NEAR(BoltSeatRoom(30), 29.5, 1e-9);
  EXPECT_NEAR(BoltSeatRoom(36), 34.72, 1e-9);
  struct Case {
    const char* name;
    int d;
    std::vector<BoltSide> sides;
    double g, e;          // the layout's
    double leastG, leastE;
    std::string lack;     // at the layout's g and e
  } cases[] = {
      // The V1 ridge (400 200 8 10, welds 8): the nuts 33.5 from a web's face where the socket
      // needs 37: g = 2 (4 + 37) = 82, e = 10 + 37 = 47 (the seats need 71.2 and 41.6).
      {"ridge", 24, {{4, 8, 10, 8}, {4, 8, 10, 8}}, 75, 45, 82, 47, "BULONG: CHO CO LE 24 33.5 37"},
      {"ridge widened", 24, {{4, 8, 10, 8}, {4, 8, 10, 8}}, 85, 50, 85, 50, ""},
      // A 16 mm flange welded at 19: the seat wants e = 16 + 19 + 23.6 = 58.6, more than the
      // wrench's 53; at e 55 the washer stands 20 from the weld's toe.
      {"raised flange weld", 24, {{4, 9, 16, 19}, {5, 8, 16, 9}}, 85, 55, 85, 58.6,
       "BULONG: CHO DAI OC CANH HAN 24 20 23.6"},
      // A beam's plate (web 6, legs 10/7) on a column of a 10 mm web (its welds 8, stiffeners 10
      // at the flanges, welds 7), M20 at the rule's g 65, e 40: beside the column's web the washer
      // has 32.5 - 5 - 8 = 19.5 of 19.645; the wrench on the beam's side (g 74) rather than the
      // column's (g 78), both at e 44.
      {"beam on a column", 20, {{3, 7, 10, 10}, {5, 8, 10, 7}}, 65, 40, 74, 44,
       "BULONG: CHO DAI OC CANH HAN 20 19.5 19.6"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const BoltRoom room = LeastBoltRoom(c.d, c.sides, c.g, c.e);
    EXPECT_NEAR(room.g, c.leastG, 1e-9);
    EXPECT_NEAR(room.e, c.leastE, 1e-9);
    EXPECT_EQ(BoltRoomLack(c.d, c.sides, c.g, c.e).Text(), c.lack);
    EXPECT_TRUE(BoltRoomLack(c.d, c.sides, Ceil5(room.g), Ceil5(room.e)).Empty());
  }
}

}  // namespace
}  // namespace vek::connection
