// The bolt and fillet-weld rules against hand values and the standards' tables.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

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
