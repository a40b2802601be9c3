// The bolt and fillet-weld rules against hand values and the standards' tables.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

#include "common/boltweld.h"

namespace vek {
namespace {

// Net areas pi/4 (d - 0.9382 P)^2: M20 (P 2.5) 17.6545^2 x 0.785398 = 244.8, M24 (P 3) 21.1854^2
// x 0.785398 = 352.5, M30 (P 3.5) 26.7163^2 x 0.785398 = 560.6 (ISO 898-1's stress areas 245,
// 353, 561); shank areas pi/4 d^2 314.16, 452.39, 706.86; holes d + 2 to M24, d + 3 above;
// anchors' holes d + 6.
TEST(BoltRules, AreasAndHoles) {
  struct Case {
    int d;
    double net, shank;
    int hole, anchorHole;
  };
  for (const Case& c : {Case{20, 244.8, 314.16, 22, 26}, Case{24, 352.5, 452.39, 26, 30},
                        Case{27, 459.4, 572.56, 30, 33}, Case{30, 560.6, 706.86, 33, 36}}) {
    EXPECT_NEAR(BoltNetArea(c.d), c.net, 0.05) << c.d;
    EXPECT_NEAR(BoltArea(c.d), c.shank, 0.005) << c.d;
    EXPECT_EQ(BoltHole(c.d), c.hole) << c.d;
    EXPECT_EQ(AnchorHole(c.d), c.anchorHole) << c.d;
  }
}

// TCVN 5575's table of bolt strengths as the dialog offers it and the drawing names it: every
// class is found again by its own shear strength, and a strength no class has names none.
TEST(BoltClasses, TheTableAndItsLookUps) {
  struct Case {
    const char* name;
    double fvb, ftb;
  };
  const Case table[] = {{"4.6", 150, 175}, {"4.8", 160, 160}, {"5.6", 190, 210}, {"5.8", 200, 200},
                        {"6.6", 230, 250}, {"8.8", 320, 400}, {"10.9", 400, 500}};
  ASSERT_EQ(BoltClasses().size(), std::size(table));
  for (std::size_t i = 0; i < std::size(table); ++i) {
    const BoltClass& c = BoltClasses()[i];
    EXPECT_EQ(std::string(c.name), table[i].name);
    EXPECT_EQ(c.fvb, table[i].fvb) << c.name;
    EXPECT_EQ(c.ftb, table[i].ftb) << c.name;
    EXPECT_EQ(BoltClassOfShear(c.fvb), &c) << c.name;
    EXPECT_EQ(BoltClassOfShear(c.fvb + 0.4), &c) << c.name;
  }
  EXPECT_EQ(BoltClassOfShear(175), nullptr);
  EXPECT_EQ(BoltClassOfShear(320.6), nullptr);
}

// The class of friction-grip bolts: the smallest whose f_hb = 0.7 f_ub (TCVN 5575: 8.8 f_ub =
// 800 MPa, 10.9 f_ub = 1000 MPa) covers the strength designed with; above 700 MPa no class does
// and the strength is named itself, to 0.1 MPa.
TEST(BoltClasses, HighStrengthClassByItsTensionStrength) {
  struct Case {
    double fhb;
    const char* name;
  };
  for (const Case& c : {Case{560, "8.8"}, Case{700, "10.9"}, Case{700.4, "10.9"},
                        Case{255.5, "8.8"}, Case{400, "8.8"}, Case{560.4, "8.8"},
                        Case{600, "10.9"}, Case{770.04, "770MPa"}})
    EXPECT_EQ(HighStrengthBoltClass(c.fhb), c.name) << c.fhb;
  EXPECT_EQ(AnchorBoltSteel(146), "CT38");
  EXPECT_EQ(AnchorBoltSteel(150.4), "CT38");
  EXPECT_EQ(AnchorBoltSteel(170), "09Mn2Si");
  EXPECT_EQ(AnchorBoltSteel(230), "f=230MPa");
}

// A bolt's rooms: M24's seat 44/2 + (26 - 24)/2 = 23.6 (the washer's 44 over the head's 45.2
// across corners), C1 37, washer 4, head ceil(15.6) = 16, nut 19.2, tail 2 x 3, the socket's room
// 4 + 19.2 + 42 + 2 (37 - 3.2) = 132.8; its listed length through a grip: the grip + 33.2 rounded
// up, to 5 mm up to 80 mm and to 10 mm above (30: 63.2, 65; 46.8: 80; 46.9: 80.1, 90), the length
// a detail calls out.
TEST(BoltRules, RoomsAndTheListedLength) {
  const BoltRooms m24 = RoomsOfBolt(24);
  EXPECT_NEAR(m24.seat, 23.6, 1e-9);
  EXPECT_EQ(m24.wrench, 37);
  EXPECT_EQ(m24.washer, 4);
  EXPECT_EQ(m24.head, 16);
  EXPECT_NEAR(m24.nut, 19.2, 1e-9);
  EXPECT_EQ(m24.tail, 6);
  EXPECT_NEAR(m24.socket, 132.8, 1e-9);
  struct Case {
    double grip;
    int length;
  };
  for (const Case& c : {Case{30, 65}, Case{46.8, 80}, Case{46.9, 90}, Case{56.8, 90}}) {
    EXPECT_EQ(m24.Length(c.grip), c.length) << c.grip;
    EXPECT_EQ(BoltLength(24, c.grip), c.length) << c.grip;
  }
}

// The bolts' placement by TCVN 5575's table, M24 (dh 26) and M30 (dh 33): edges 1.5 dh across
// (39, 49.5) and 2 dh along (52, 66), pitches 2.5 dh (65, 82.5) to 8 dh (208, 264) or 12 t (a
// 14 mm plate: 168); a strip holding a hole 3 dh (78, 99), the widest gauge on a 200 mm flange
// 200 - 78 = 122 and 200 - 99 = 101; a plate under a 200 mm flange at gauge 100 max(220, 178) =
// 220 and under a 150 mm flange at gauge 110 max(170, 209) = 209 up to 210; anchor rows on a
// chair 65 and 82.5 up to 85 apart.
TEST(BoltRules, SetOutOnTheirParts) {
  struct Case {
    int dh;
    double across, along, least, most, most14, strip, widest200, plate, rows;
  };
  for (const Case& c : {Case{26, 39, 52, 65, 208, 168, 78, 122, 220, 65},
                        Case{33, 49.5, 66, 82.5, 264, 168, 99, 101, 210, 85}}) {
    EXPECT_EQ(LeastEdgeAcross(c.dh), c.across) << c.dh;
    EXPECT_EQ(LeastEdgeAlong(c.dh), c.along) << c.dh;
    EXPECT_EQ(LeastPitch(c.dh), c.least) << c.dh;
    EXPECT_EQ(MostPitch(c.dh), c.most) << c.dh;
    EXPECT_EQ(MostPitch(c.dh, 14), c.most14) << c.dh;
    EXPECT_EQ(HoleStripWidth(c.dh), c.strip) << c.dh;
    EXPECT_EQ(WidestGauge(200, c.dh), c.widest200) << c.dh;
    EXPECT_EQ(c.dh == 26 ? PlateWidthFor(200, 100, c.dh) : PlateWidthFor(150, 110, c.dh), c.plate)
        << c.dh;
    EXPECT_EQ(AnchorRowPitch(c.dh), c.rows) << c.dh;
  }
  EXPECT_EQ(MostPitch(26, 20), 208);  // 12 t = 240 does not govern
  // A plate under a 180 mm flange is at least 200 wide; an end plate reaches ceil5(8 + 10) = 20
  // and ceil5(10 + 10) = 20 beyond a flange's weld of 8 and 10 mm, ceil5(12 + 10) = 25 beyond one
  // of 12.
  EXPECT_EQ(LeastPlateWidthUnder(180), 200);
  for (const auto& [hf, beyond] : {std::pair{8, 20}, std::pair{10, 20}, std::pair{12, 25}})
    EXPECT_EQ(PlateBeyondFlangeWeld(hf), beyond) << hf;
}

// One bolt of a bearing-type joint, M24 at f_vb 190, f_cb 370, gamma_b 1: its shear 190 x 452.39 =
// 85 954 governs a 10 mm part (bearing 370 x 24 x 10 = 88 800), bearing an 8 mm one (71 040). A
// friction-grip joint clamped by one 8.8 M24 (255.5 x 352.5 = 90 063.75) with mu 0.5, gamma_b2
// 1.02: 0.5 / 1.02 x 90 063.75 = 44 148.9. A fillet weld 250 long counts 240.
TEST(BoltRules, CapacitiesAndWeldLengths) {
  EXPECT_NEAR(BoltShearCapacity(24, 10, 190, 370, 1), 85954, 1);
  EXPECT_NEAR(BoltShearCapacity(24, 8, 190, 370, 1), 71040, 1e-6);
  EXPECT_NEAR(FrictionCapacity(0.5, 1, 1.02, 90063.75), 44148.9, 0.05);
  EXPECT_EQ(EffectiveWeldLength(250), 240);
}

// Fillet legs: the least leg by the thicker part, the cap 1.2 t of the thinner in whole mm (a hair
// under a whole mm stays on it: 1.2 x 7.5 = 9), and a weld no check sizes between the two.
TEST(FilletWelds, LeastLegAndCap) {
  struct Case {
    double t;
    int least, cap;
  };
  for (const Case& c : {Case{6, 5, 7}, Case{8, 5, 9}, Case{10, 5, 12}, Case{7.5, 5, 9},
                        Case{12, 6, 14}, Case{20, 7, 24}, Case{25, 8, 30}, Case{36, 9, 43},
                        Case{45, 10, 54}}) {
    EXPECT_EQ(LeastFilletLeg(c.t), c.least) << c.t;
    EXPECT_EQ(FilletLegCap(c.t), c.cap) << c.t;
  }
  EXPECT_EQ(UncheckedFilletLeg(6, 8, 20), 7);   // raised to the 20 mm part's least leg
  EXPECT_EQ(UncheckedFilletLeg(12, 8, 20), 9);  // capped by the 8 mm part
  EXPECT_EQ(UncheckedFilletLeg(4, 5, 6), 5);    // the least leg of a 6 mm part, under the cap 6
}

}  // namespace
}  // namespace vek
