#include <gtest/gtest.h>

#include <algorithm>

#include "common/messagesink.h"
#include "cranebeam/beamsection.h"
#include "tabledir.h"

namespace vek::cranebeam {
namespace {

// A design of fixture crane `crane`, span row `span`, on a beam of L cm, steel E 2100000,
// R 2100, Rc 1250, tables from dir.
BeamDesign MakeDesign(int crane, int span, double L, double duty, const std::string& dir) {
  CraneTables t;
  ReadCraneTables(test::FixtureDir() + "/bangtra/CAU TRUC.txt", t);
  const TTraCT& c = t.Cranes.at(crane);
  BeamDesign d;
  EXPECT_TRUE(SetUpCraneLoads(c.Spans.at(span), c.SUCTRUC * 1000, L, duty, d.loads));
  d.steel = {2100000, 2100, 1250};
  d.plates = t.Plates;
  d.railJx = 1000;
  d.tableDir = dir;
  return d;
}

bool Shown(const RecordingMessageSink& sink, const char* text) {
  return std::count(sink.messages.begin(), sink.messages.end(), std::string(text)) > 0;
}

TEST(BeamSection, HeightBandsSetTheLimits) {
  struct Case {
    double H, lambda;
    int web, flange;
    bool warned;
  } cases[] = {
      {52.08333333, 100 + 12.08333333 * 25 / 60, 80, 180, false},
      {100, 125, 80, 180, false},
      {100.5, 125.25, 100, 200, false},
      {150, 150, 100, 200, false},
      {150.5, 145.2, 120, 220, false},  // 145 just above 150
      {250, 175, 160, 240, false},      // flange limit at most 2.4 cm
      {400, 200, 200, 240, false},
      {40, 1, 0, 100, false},  // out of range below: silent, web limit unchanged
      {400.5, 1, 0, 100, true},
  };
  for (const auto& c : cases) {
    RecordingMessageSink sink;
    BeamDesign d;
    EXPECT_NEAR(WebLimitsByHeight(d, c.H), c.lambda, 1e-9) << c.H;
    EXPECT_EQ(d.webLimit, c.web) << c.H;
    EXPECT_EQ(d.flangeLimit, c.flange) << c.H;
    EXPECT_EQ(Shown(sink, kMsgBeamTooTall), c.warned) << c.H;
  }
  BeamDesign d;
  d.mode = 0;
  WebLimitsByHeight(d, 60);
  EXPECT_EQ(d.webLimit, 180);
  EXPECT_EQ(d.flangeLimit, 240);
}

TEST(BeamSection, FactorsAndPlates) {
  for (auto [L, k] :
       {std::pair{1199.9, 1.03}, {1200, 1.05}, {1799.9, 1.05}, {1800, 1.08}, {2400, 1.08}})
    EXPECT_EQ(SpanFactor(L), k) << L;
  for (auto [delta, c] : {std::pair{0.5, 30.0},
                          {0.8, 30.0},
                          {0.9, 30.75},
                          {3, 33.95},
                          {10, 35.1},
                          {30, 35.5},
                          {50, 35.5}})
    EXPECT_NEAR(WebBucklingCoefficient(delta), c, 1e-12) << delta;

  const std::vector<int> plates = {60, 80, 100, 140, 240};
  EXPECT_EQ(RoundUpToPlate(plates, 50, 0, 999), 80);  // the first entry is never chosen
  EXPECT_EQ(RoundUpToPlate(plates, 85.6, 80, 999), 100);
  EXPECT_EQ(RoundUpToPlate(plates, 85.6, 80, 80), 80);    // capped at the limit
  EXPECT_EQ(RoundUpToPlate(plates, 110, 140, 999), 140);  // at least min
  EXPECT_EQ(RoundUpToPlate(plates, 250, 0, 999), 240);    // none fits: the last entry
  EXPECT_EQ(RoundUpToPlate(plates, 250, 0, 180), 180);

  RecordingMessageSink sink;
  EXPECT_NEAR(PowerChecked(8, 1.0 / 3), 2, 1e-12);
  EXPECT_TRUE(sink.messages.empty());
  EXPECT_EQ(PowerChecked(0, 0.5), 1);
  EXPECT_EQ(PowerChecked(-8, 1.0 / 3), 1);
  EXPECT_EQ(sink.messages, std::vector<std::string>(2, kMsgCheckData));
}

// Crane of 10 t (wheel load 10 t, wheels 440 apart, cranes 630 apart) on a 6 m beam, light duty.
// By hand: Mmax = 212.52 x 10200 kG cm (section 252 cm), Mf = 1.03 Mmax, W = Mf / 1900 =
// 1175.1 cm3, hmin = 5 x 500 x 2100 x 600 / (28.8 x 2.1E6) = 52.08, lambda_w = 105.03,
// hec = (1.5 x 105.03 x 1175.1)^(1/3) = 57.0, so H = 57; tw 0.8 (the web limit), tf 1.4 then
// 1.6; the flange area asks for 10 cm, the minimum 18 cm holds. Checked: Ix = 54590, Wx = 1915.4,
// sigma = 1165.7 + 21.8 (lateral), sigma_st = 1661 (phi_b 0.739), stiffeners at 120 cm, web
// ratio 0.138.
// Under one wheel (rail Jx 1000): lz = 3.25 ((1.6^3 x 18/12 + 1000)/0.8)^(1/3) = 35.081,
// sigma_loc = 1.21 x 10000/(0.8 x 35.081) = 431.14; at the junction sigma_1 = 1100.22,
// tau_1 = 1.03 x 17170 x 18 x 1.6 x 55.4/2 / (54590 x 0.8) = 323.06:
// sigma_eq = sqrt(1100.22^2 + 431.14^2 - 1100.22 x 431.14 + 3 x 323.06^2) = 1111.36.
TEST(BeamSection, FirstDesignAndCheckByHand) {
  RecordingMessageSink sink;
  BeamDesign d = MakeDesign(0, 0, 600, 1, test::FixtureDir());
  ASSERT_TRUE(DesignRunwayBeamSection(d));
  EXPECT_NEAR(d.Mmax, 252.0 * 348 / 600 * (1 + 158.0 / 348) * 10200, 1e-3);
  EXPECT_NEAR(d.W, 1.03 * d.Mmax / 1900, 1e-9);
  EXPECT_NEAR(d.sec.hmin, 52.0833, 1e-4);
  EXPECT_NEAR(d.sec.hreq, 56.995, 1e-3);
  EXPECT_EQ(d.sec.H, 57);
  EXPECT_EQ(d.sec.tw, 80);
  EXPECT_EQ(d.sec.tf, 160);
  EXPECT_EQ(d.sec.bf, 18);
  EXPECT_EQ(d.girder.x, 94);
  CheckValues v;
  EXPECT_EQ(CheckRunwayBeamSection(d, &v), 0);
  EXPECT_NEAR(d.sec.Ix, 54590, 2);
  EXPECT_NEAR(v.sigma, 1187.5, 0.5);
  EXPECT_NEAR(v.sigmaLoc, 431.14, 0.02);
  EXPECT_NEAR(v.sigmaEq, 1111.36, 0.05);
  EXPECT_NEAR(v.phiB, 0.7387, 5e-4);
  EXPECT_NEAR(v.sigmaSt, 1661, 1);
  EXPECT_EQ(d.sec.a, 120);
  EXPECT_NEAR(v.lambdaLoc, 0.1380, 5e-4);  // the larger sigma_loc enters the web stability
  EXPECT_TRUE(sink.messages.empty());

  // Heavy duty: span-to-deflection 600.
  BeamDesign heavy = MakeDesign(0, 0, 600, 0, test::FixtureDir());
  ASSERT_TRUE(DesignRunwayBeamSection(heavy));
  EXPECT_NEAR(heavy.sec.hmin, 62.5, 1e-9);

  // A 4 m beam: hmin 34.7 cm is below the height range; cannot be sized.
  BeamDesign shortBeam = MakeDesign(0, 0, 400, 1, test::FixtureDir());
  EXPECT_FALSE(DesignRunwayBeamSection(shortBeam));
  EXPECT_TRUE(Shown(sink, kMsgCheckData));
}

// Local stress in the web under one wheel (TCVN 5575, local stress of a beam web, after
// SNiP II-23-81* 5.13: sigma_loc = gamma_f1 F / (tw lz), lz = c (I1f / tw)^(1/3), c = 3.25 for welded and rolled
// beams, I1f the inertia of the top flange and the rail): web 10 mm, flange 300 x 14 mm,
// rail KP70 of Jx 1082.5 cm4, Pmax 12 t, dynamic and load factors 1.1 x 1.1, no factor of two
// cranes on a single wheel:
//   lz = 3.25 (30 x 1.4^3/12 + 1082.5)^(1/3) = 3.25 x 1089.36^(1/3) = 33.4406 cm,
//   sigma_loc = 1.21 x 12000 / (1.0 x 33.4406) = 434.20 kG/cm2 (3.52 and 0.85 gave 340.76).
// At the web-to-flange junction of an 80 cm beam (hw = 77.2, Ix = 168092.5, Wx = 4202.31) under
// Mf = 2 000 000 kG cm and Vf = 20 000 kG:
//   sigma_1 = Mf (H/2 - tf) / (Wx H/2) = 459.271, tau_1 = Vf bf tf (H - tf)/2 / (Ix tw) = 196.392,
//   sigma_eq = sqrt(459.271^2 + 434.203^2 - 459.271 x 434.203 + 3 x 196.392^2) = 561.92
//   (535.03 with the old local stress).
TEST(BeamSection, LocalStressUnderOneWheelByHand) {
  RecordingMessageSink sink;
  BeamDesign d = MakeDesign(0, 0, 600, 1, test::FixtureDir());
  ASSERT_TRUE(DesignRunwayBeamSection(d));
  d.sec.H = 80;
  d.sec.tf = 140;
  d.sec.tw = 100;
  d.sec.bf = 30;
  d.railJx = 1082.5;
  d.Pmax = 12000;
  d.Mf = 2.0e6;
  d.Vf = 20000;
  CheckValues v;
  CheckRunwayBeamSection(d, &v);
  EXPECT_NEAR(d.sec.Ix, 168092.517, 1e-3);
  EXPECT_NEAR(v.sigmaLoc, 434.203, 1e-3);
  EXPECT_NEAR(v.sigmaEq, 561.920, 1e-3);
}

TEST(BeamSection, WebLocalStabilityDecidesTheVerdict) {
  test::TableDir tables;
  // c1 = 0.5 makes the critical local stress small; every stress stays below R.
  tables.Write("bang 3.7.txt", "T37 3 3 1 1\nx - 0.5 2\nr 1 0.5 0.5\nr 30 0.5 0.5\n");
  BeamDesign d = MakeDesign(0, 0, 600, 1, tables.Dir());
  ASSERT_TRUE(DesignRunwayBeamSection(d));
  CheckValues v;
  EXPECT_EQ(CheckRunwayBeamSection(d, &v), 1);
  EXPECT_LE(std::max({v.sigma, v.sigmaLoc, v.sigmaEq, v.sigmaSt}), 2100);
  EXPECT_GT(v.lambdaLoc, 1);
}

// Crane of 10 t (wheel load 11 t) on a 12 m beam: the stability stress fails first; the resize
// keeps the height and asks for Mf / (phi_b (R - 200)).
TEST(BeamSection, StabilityFailureKeepsTheHeight) {
  RecordingMessageSink sink;
  BeamDesign d = MakeDesign(0, 1, 1200, 1, test::FixtureDir());
  ASSERT_TRUE(DesignRunwayBeamSection(d));
  const double H = d.sec.H;
  CheckValues v;
  const double r = CheckRunwayBeamSection(d, &v);
  ASSERT_GT(r, 0);
  ASSERT_LT(r, 1);
  EXPECT_EQ(r, v.phiB);
  EXPECT_EQ(std::max({v.sigma, v.sigmaLoc, v.sigmaEq, v.sigmaSt}), v.sigmaSt);
  BeamDesign capped = d;
  ASSERT_TRUE(ResizeRunwayBeamSection(d, r));
  EXPECT_EQ(d.sec.H, H);
  EXPECT_EQ(CheckRunwayBeamSection(d), 0);
  EXPECT_TRUE(sink.messages.empty());

  // The same design with room for one check only: reaching the limit is a failure.
  EXPECT_EQ(CheckAndResizeLoop(capped, 1), LoopResult::Failed);
  EXPECT_EQ(sink.messages, std::vector<std::string>{kMsgCheckData});
}

// A plate list without the thicknesses the limits ask for: the flange can grow no further and the
// outstand never fits. The sizing stops with a failure instead of looping for ever.
TEST(BeamSection, SizingWithoutProgressStops) {
  RecordingMessageSink sink;
  BeamDesign d;
  d.steel = {2100000, 2100, 1250};
  d.plates = {60, 80, 100, 120};
  d.sec.H = 80;
  WebLimitsByHeight(d, 80);
  d.Mf = 3759.6 * 0.5 * 1900;  // W = 3759.6 cm3 at r = 0.5: a flange about 33 cm wide at 1.2 cm
  EXPECT_FALSE(ResizeRunwayBeamSection(d, 0.5));
  EXPECT_EQ(sink.messages, std::vector<std::string>{kMsgCheckData});
}

// Mode 0 on a 15 m beam: a web of at most 1.8 cm cannot keep sqrt(R/E) hw/tw within 2.2.
TEST(BeamSection, ModeZeroWebRuleNotAchievable) {
  RecordingMessageSink sink;
  BeamDesign d = MakeDesign(0, 0, 1500, 1, test::FixtureDir());
  d.mode = 0;
  ASSERT_TRUE(DesignRunwayBeamSection(d));
  EXPECT_TRUE(d.designImpossible);
  EXPECT_EQ(d.sec.tw, 180);
  EXPECT_TRUE(Shown(sink, kMsgTooHard));
}

}  // namespace
}  // namespace vek::cranebeam
