// AISC ASD and LRFD evaluations against hand calculations. The cases work on one welded I-section
// in kips and inches: b = 8, h = 16, tf = 0.5, tw = 0.25 in, Fy = 36 ksi, E = 29000 ksi, which
// gives hw = 15, Af = 4, A = 11.75 in2, Ix = 0.25*15^3/12 + 2*(8*0.5^3/12 + 4*7.75^2) = 550.979,
// Iy = 15*0.25^3/12 + 2*0.5*8^3/12 = 42.6862 in4, ix = 6.84776, iy = 1.90601 in,
// Wx = 2 Ix / h = 68.8724 in3 and the first moment of the half section 7.03125 + 31 = 38.03125 in3.
// Ratios are compared to 1e-4 (the record holds single precision values).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "common/units.h"
#include "designcheck/aisc.h"
#include "designcheck/datamodel.h"
#include "designcheck/designdriver.h"
#include "designcheck/searchloops.h"
#include "designcheck/steeltables.h"
#include "designcheck/tcvn5575.h"
#include "designcheck/units.h"
#include "scratchdir.h"

namespace vek::dc {
namespace {

PositionRec KipInchSection() {
  PositionRec w;
  w.b = 8;
  w.h = 16;
  w.tf = 0.5f;
  w.tw = 0.25f;
  w.Fy = 36;
  w.E = 29000;
  w.HSPX = 0.3f;
  w.mu1 = w.mu2 = 1;
  w.SectionKind = kSectionWelded;
  return w;
}

TEST(AiscSection, PropertiesAndTorsionConstants) {
  PositionRec w = KipInchSection();
  AiscSectionProperties(w);
  EXPECT_FLOAT_EQ(w.A, 11.75f);
  EXPECT_NEAR(w.Ix, 550.97917, 1e-3);
  EXPECT_NEAR(w.Iy, 42.686198, 1e-4);
  EXPECT_NEAR(w.Wx, 68.872396, 1e-4);
  EXPECT_NEAR(w.Sx, 38.03125, 1e-5);
  EXPECT_FLOAT_EQ(w.AreaSum1, 8.0f);   // 2 b tf
  EXPECT_FLOAT_EQ(w.AreaSum2, 3.75f);  // tw hw
  // J = (2 b tf^3 + hw tw^3) / 3 = (2 + 0.234375) / 3; Cw = Iy (h - tf)^2 / 4 = Iy * 60.0625.
  EXPECT_NEAR(TorsionConstant(w), 0.7447917, 1e-6);
  EXPECT_NEAR(WarpingConstant(w), 42.686198 * 60.0625, 1e-2);
  EXPECT_NEAR(WarpingConstantWeak(w), 550.97917 * 60.0625, 0.1);

  PositionRec bad = KipInchSection();
  bad.tf = 8;  // the flanges take the whole depth
  EXPECT_THROW(AiscSectionProperties(bad), DesignCalculationError);
  bad = KipInchSection();
  bad.Fy = 0;
  EXPECT_THROW(AiscSectionProperties(bad), DesignCalculationError);
}

TEST(AiscAsd, MomentGradient) {
  struct Case {
    double M1, M2, M3, Cb;
  };
  const Case cases[] = {
      {0, 0, 0, 1.0},                 // no end moments: uniform moment, no division
      {0, 0, 5, 1.0},                 // |M2| < |M3|
      {300, 600, 700, 1.0},           // |M2| < |M3| whatever M1
      {600, 600, 0, 2.3},             // 1.75 + 1.05 + 0.3 = 3.1, limited
      {0, 600, 300, 1.75},            // M1/M2 = 0
      {-300, 600, 0, 1.75 - 0.525 + 0.075},  // M1/M2 = -0.5
      {600, -300, 0, 1.3},            // swapped: M1/M2 = -0.5
  };
  for (const Case& c : cases)
    EXPECT_NEAR(AsdMomentGradient(c.M1, c.M2, c.M3), c.Cb, 1e-12) << c.M1 << " " << c.M2;
}

// The end moments of a force set from its moment diagram (sagging positive, five stations), with
// the coefficients they give: ASD Cb = 1.75 + 1.05 r + 0.3 r^2 <= 2.3, LRFD Cm = 0.6 - 0.4 r
// (r = M1/M2, negative in single curvature) and LRFD Cb = 12.5 Mmax / (2.5 Mmax + 3 MA + 4 MB +
// 3 MC). Each diagram is also read from the other end of the member, which changes nothing.
TEST(AiscMoments, EndMomentsFollowTheCurvature) {
  struct Case {
    const char* name;
    float d[5];
    double ratio, asdCb, lrfdCm, lrfdCb;
  };
  const Case cases[] = {
      // Uniform moment: r = -1, Cb = 1.75 - 1.05 + 0.3 = 1, Cm = 0.6 + 0.4 = 1,
      // LRFD Cb = 12.5*600/(12.5*600) = 1.
      {"uniform", {600, 600, 600, 600, 600}, -1, 1.0, 1.0, 1.0},
      // Single curvature, one end zero: r = 0, Cb = 1.75, Cm = 0.6,
      // LRFD Cb = 7500/(1500 + 450 + 1200 + 1350) = 1.666667.
      {"one end zero", {0, 150, 300, 450, 600}, 0, 1.75, 0.6, 7500.0 / 4500},
      // Double curvature: r = +1, Cb = 3.1 limited to 2.3, Cm = 0.2,
      // LRFD Cb = 7500/(1500 + 900 + 0 + 900) = 2.272727.
      {"double curvature", {600, 300, 0, -300, -600}, 1, 2.3, 0.2, 7500.0 / 3300},
      // Hogging ends of -200 and -400, the same curvature: r = -0.5, Cb = 1.75 - 0.525 + 0.075,
      // Cm = 0.8; Mmax 400, MA 250, MB 300, MC 350: LRFD Cb = 5000/(1000 + 750 + 1200 + 1050).
      {"hogging ends", {-200, -250, -300, -350, -400}, -0.5, 1.3, 0.8, 5000.0 / 4000},
      // A simple span under a uniform load: no end moments, Cb = Cm = 1,
      // LRFD Cb = 7500/(1500 + 1350 + 2400 + 1350) = 1.136364.
      {"span load", {0, 450, 600, 450, 0}, 0, 1.0, 1.0, 7500.0 / 6600},
  };
  for (const Case& c : cases) {
    for (bool reversed : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (reversed ? " reversed" : ""));
      Slots<float, kMaxPositions> diagram{};
      for (int s = 1; s <= 5; ++s)
        diagram[static_cast<std::size_t>(s)] = c.d[reversed ? 5 - s : s - 1];
      const AiscMoments m = AiscMomentsOfSet(diagram, 5);
      if (m.M2 != 0) {
        EXPECT_DOUBLE_EQ(double{m.M1} / m.M2, c.ratio);
      }
      EXPECT_NEAR(AsdMomentGradient(m.M1, m.M2, m.M3), c.asdCb, 1e-12);
      EXPECT_NEAR(LrfdMomentFactor(m.M1, m.M2, m.M3), c.lrfdCm, 1e-12);
      const double Mmax = std::max(std::fabs(m.M3), std::fabs(m.M2));
      EXPECT_NEAR(LrfdMomentGradient(Mmax, m.MA, m.MB, m.MC), c.lrfdCb, 1e-9);
    }
  }
  // Three stations (ends and middle): a quarter point between two stations takes the larger
  // moment of the two, 300 and 600 on the line from 0 to 600: Cb = 7500/(1500 + 900 + 1200 + 1800).
  Slots<float, kMaxPositions> three{};
  three[1] = 0;
  three[2] = 300;
  three[3] = 600;
  const AiscMoments m = AiscMomentsOfSet(three, 3);
  EXPECT_EQ(m.MA, 300);
  EXPECT_EQ(m.MB, 300);
  EXPECT_EQ(m.MC, 600);
  EXPECT_NEAR(LrfdMomentGradient(600, m.MA, m.MB, m.MC), 7500.0 / 5400, 1e-9);
  // One station counts as uniform moment.
  Slots<float, kMaxPositions> one{};
  one[1] = -350;
  const AiscMoments u = AiscMomentsOfSet(one, 1);
  EXPECT_EQ(u.M1, -u.M2);
  EXPECT_DOUBLE_EQ(LrfdMomentFactor(u.M1, u.M2, u.M3), 1.0);
}

TEST(AiscLrfd, MomentFactor) {
  EXPECT_DOUBLE_EQ(LrfdMomentFactor(0, 0, 0), 1.0);         // no end moments
  EXPECT_DOUBLE_EQ(LrfdMomentFactor(-500, 1000, 0), 0.8);   // single curvature
  EXPECT_DOUBLE_EQ(LrfdMomentFactor(1000, -500, 0), 0.8);   // M1 and M2 swapped
  EXPECT_DOUBLE_EQ(LrfdMomentFactor(500, 1000, 800), 0.4);  // reverse curvature
  // A span moment above both end moments: transverse load between the ends.
  EXPECT_DOUBLE_EQ(LrfdMomentFactor(500, 1000, -1200), 1.0);
}

// The allowable shear stress of a web without stiffeners, Fy 36 ksi (380/sqrt(Fy) = 63.33):
//   h/tw 80: Cv = 45000*5.34/(36*6400) = 1.043 > 0.8, so Cv = 190/80*sqrt(5.34/36) = 0.914710,
//   Fv = 36*0.914710/2.89 = 11.394300 (0.4 Fy = 14.4; the 0.36 Fy of before is 12.96);
//   h/tw 120: Cv = 240300/518400 = 0.463542, Fv = 5.774221;
//   h/tw 200: Cv = 240300/1440000 = 0.166875, Fv = 2.078720;
//   h/tw 260: Cv = 0.098728, Fv = 1.230012 (10.5 times below 0.36 Fy).
TEST(AiscAsd, ShearOfASlenderWeb) {
  struct Case {
    double webRatio, Fv;
  };
  const Case cases[] = {
      {60, 14.4}, {380.0 / 6, 14.4}, {80, 11.394300}, {120, 5.774221}, {200, 2.078720},
      {260, 1.230012}};
  for (const Case& c : cases)
    EXPECT_NEAR(AsdAllowableShear(c.webRatio, 36), c.Fv, 1e-5) << c.webRatio;
  // Just beyond the limit the formula of Cv meets 0.4 Fy: 36*0.5*sqrt(5.34)/2.89 = 14.3928.
  EXPECT_NEAR(AsdAllowableShear(380.0 / 6 + 1e-9, 36), 14.3928, 1e-4);

  // The web of the section at tw = 0.125 in: hw/tw = 15/0.125 = 120, Q 12 k:
  // fv = 12/(16*0.125) = 6 > Fv = 5.774221, ratio 1.039101 (0.463 with 0.36 Fy).
  PositionRec w = KipInchSection();
  w.tw = 0.125f;
  w.SegmentLength = w.l0x = w.l0y = 60;
  w.Q = 12;
  const AiscChecks c = EvaluateAsd(w);
  EXPECT_NEAR(w.Fv, 5.774221, 1e-5);
  EXPECT_NEAR(w.ShearRatio, 1.039101, 1e-5);
  EXPECT_FALSE(c.Shear);
}

// The unbraced length of ASD is the member's length out of the plane l0y, not the element's:
// an element of 60 in (< Lc = 101.33) on a member braced at l0y = 300 in, M 600 k-in, N 0.
//   Class 1 (b/2tf 8 <= 65/6, h/tw 64 <= 640/6); Lb = 300 >= Lc: s = 300/2.016118 = 148.8008 >
//   sqrt(510000/36) = 119.02: 170000/s^2 = 7.677827; flange value 12000*1/(300*16/4) = 10.0:
//   Fb = 10.0 (the element's 60 in gave 0.66 Fy = 23.76). fb = 600/68.8724 = 8.711763,
//   ratio = 0.871176.
TEST(AiscAsd, UnbracedLengthIsTheOutOfPlaneLength) {
  PositionRec w = KipInchSection();
  w.SegmentLength = 60;
  w.l0x = 240;
  w.l0y = 300;
  w.M = 600;
  EvaluateAsd(w);
  EXPECT_EQ(w.SectionClass, 1);
  EXPECT_FLOAT_EQ(w.Cb, 1.0f);
  EXPECT_NEAR(w.Fb, 10.0, 1e-5);
  EXPECT_NEAR(w.InteractionRatio, 0.871176, 1e-5);
}

// A flange or web beyond the code's noncompact limit fails the check and is named by its mark,
// however small the interaction ratio, while the interaction itself passes (the plate fails the
// local stability, not the capacity); the section of the other code may stay within its limit.
// Fy 36 ksi; N 0, M 300 k-in, Q 1 k, l0x = l0y = 60 in.
//   ASD flange limit 95/sqrt(Fy/kc), kc = 1 for hw/tw <= 70, else 4.05/(hw/tw)^0.46;
//   LRFD 162/sqrt((Fy - 16.5)/kc), kc = 4/sqrt(hw/tw) within 0.35 and 0.763.
//   a) tf 0.25: b/2tf = 16, hw/tw = 62: ASD 15.833 (slender), LRFD kc 0.508, 26.147.
//   b) b 9, tf 0.4, tw 0.15: b/2tf = 11.25, hw/tw = 101.33: ASD kc = 0.483959, 11.0148 (slender,
//      although 15.833 would hold it), LRFD kc 0.397, 23.125.
//   c) tf 0.125: b/2tf = 32, hw/tw = 63: ASD 15.833, LRFD kc 0.50395, 26.043: both slender.
//   d) tw 0.09: hw/tw = 166.67; ASD class 2 below Lc: Fb = 21.6, 760/sqrt(21.6) = 163.53;
//      LRFD 970/sqrt(36) (1 - 0) = 161.67: both slender webs.
TEST(AiscSlenderElements, FailWithTheElementNamed) {
  struct Case {
    const char* name;
    float b, tf, tw;
    bool asdFlange, asdWeb, lrfdFlange, lrfdWeb;
  };
  const Case cases[] = {
      {"stock", 8, 0.5f, 0.25f, true, true, true, true},
      {"thin flange", 8, 0.25f, 0.25f, false, true, true, true},
      {"flange of a deep web", 9, 0.4f, 0.15f, false, true, true, true},
      {"very thin flange", 8, 0.125f, 0.25f, false, true, false, true},
      {"thin web", 8, 0.5f, 0.09f, true, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PositionRec p = KipInchSection();
    p.b = c.b;
    p.tf = c.tf;
    p.tw = c.tw;
    p.SegmentLength = p.l0x = p.l0y = 60;
    p.M = 300;
    p.Q = 1;
    for (bool lrfd : {false, true}) {
      SCOPED_TRACE(lrfd ? "LRFD" : "ASD");
      const bool flange = lrfd ? c.lrfdFlange : c.asdFlange;
      const bool web = lrfd ? c.lrfdWeb : c.asdWeb;
      PositionRec w = p;
      const AiscChecks checks = lrfd ? EvaluateLrfd(w) : EvaluateAsd(w);
      EXPECT_EQ(checks.Flange, flange);
      EXPECT_EQ(checks.Web, web);
      EXPECT_LT(w.InteractionRatio, 1.0f);  // the ratio alone passes
      EXPECT_TRUE(checks.Interaction);       // a slender plate fails its local stability only
      EXPECT_EQ(checks.Passes(), flange && web);
      EXPECT_EQ(w.SectionClass == 3, !(flange && web));

      // The procedure's check names the element and fails the section, not the strength.
      PositionRec q = p;
      q.PositionTask = kTaskCheck;
      q.AllChecksMark = q.SectionValidMark = q.AiscStrengthMark = q.AiscShearMark = 1;
      q.WebMark = q.FlangeMark = 1;
      if (lrfd)
        LrfdProcedure(1, q, units::kForceKIP, units::kLengthINCHES);
      else
        AsdProcedure(1, q, units::kForceKIP, units::kLengthINCHES);
      EXPECT_EQ(q.FlangeMark, flange ? 1 : 0);
      EXPECT_EQ(q.WebMark, web ? 1 : 0);
      EXPECT_EQ(q.AiscStrengthMark, 1);
      EXPECT_EQ(q.SectionValidMark, flange && web ? 1 : 0);
      EXPECT_EQ(q.AiscShearMark, 1);
    }
  }
}

// A beam-column, N 60 k, M 600 k-in, Q 10 k, L = Lb = 120 in, l0x 240 in, l0y 120 in, end
// moments 0 and 600, span moment 300:
//   fa = 60/11.75 = 5.10638; fa/Fy = 0.1418 <= 0.16: web limit (640/6)(1 - 3.74*0.1418) = 50.08
//   < h/tw = 64: class 2. KL/r = max(240/6.84776, 120/1.90601) = 62.9588 <= Cc = 126.0993:
//   Fa = (1 - 0.12465) 36 / (5/3 + 0.18723 - 0.01556) = 17.14208.
//   Lc = min(76*8/6, 20000*4/(16*36)) = 101.33 <= Lb: rT = 2.016118, Cb = 1.75 (M1/M2 = 0),
//   s = 59.52 < sqrt(102000*1.75/36) = 70.42: Fb = 12000*1.75/(120*16/4) = 43.75, capped at
//   0.6 Fy = 21.6.
//   fb = 600/68.8724 = 8.711763; F'e = 12 pi^2 29000/(23*35.04795^2) = 121.5699;
//   fa/Fa = 0.29788 > 0.15: max(0.29788 + 8.711763/((1 - 0.042004)*21.6), 5.10638/21.6 +
//   8.711763/21.6) = max(0.718892, 0.639729) = 0.718892.
//   fv = 10/(16*0.25) = 2.5; hw/tw = 60 <= 380/6: Fv = 14.4; 2.5/14.4 = 0.173611.
TEST(AiscAsd, BeamColumn) {
  PositionRec w = KipInchSection();
  w.SegmentLength = 120;
  w.l0x = 240;
  w.l0y = 120;
  w.N = 60;
  w.M = 600;
  w.Q = 10;
  w.M1 = 0;
  w.M2 = 600;
  w.M3 = 300;
  const AiscChecks c = EvaluateAsd(w);
  EXPECT_EQ(w.SectionClass, 2);
  EXPECT_NEAR(w.Fa, 17.14208, 1e-4);
  EXPECT_NEAR(w.Lc, 101.3333, 1e-4);
  EXPECT_NEAR(w.rT, 2.016118, 1e-5);
  EXPECT_FLOAT_EQ(w.Cb, 1.75f);
  EXPECT_NEAR(w.FbUncapped, 43.75, 1e-4);
  EXPECT_NEAR(w.Fb, 21.6, 1e-5);
  EXPECT_NEAR(w.fa, 5.106383, 1e-5);
  EXPECT_NEAR(w.fb, 8.711763, 1e-5);
  EXPECT_NEAR(w.InteractionRatio, 0.718892, 1e-4);
  EXPECT_NEAR(w.ShearRatio, 0.173611, 1e-5);
  EXPECT_TRUE(c.Interaction);
  EXPECT_TRUE(c.Shear);

  // The same member in tension takes fa/Ft + fb/Fb with the capped Fb:
  // 5.10638/21.6 + 8.711763/21.6 = 0.639729 (the uncapped 43.75 would give 0.437).
  w.N = -60;
  EvaluateAsd(w);
  EXPECT_NEAR(w.InteractionRatio, 0.639729, 1e-4);
}

// A beam that must pass: N 0, M 1500 k-in, Q 40 k, Lb 96 in < Lc = 101.33: fa = 0, the web limit
// 640/6 = 106.7 >= 64: class 1, Fb = 0.66*36 = 23.76; N = 0 takes fa/Ft + fb/Fb =
// 0 + (1500/68.8724)/23.76 = 21.77941/23.76 = 0.916642. fv = 40/4 = 10: 10/14.4 = 0.694444.
TEST(AiscAsd, BeamThatPasses) {
  PositionRec w = KipInchSection();
  w.SegmentLength = w.l0x = w.l0y = 96;
  w.M = 1500;
  w.Q = 40;
  const AiscChecks c = EvaluateAsd(w);
  EXPECT_EQ(w.SectionClass, 1);
  EXPECT_NEAR(w.Fb, 23.76, 1e-5);
  EXPECT_NEAR(w.InteractionRatio, 0.916642, 1e-4);
  EXPECT_NEAR(w.ShearRatio, 0.694444, 1e-5);
  EXPECT_TRUE(c.Passes());

  // A ratio of exactly 1 fails: M giving fb = Fb.
  w.M = static_cast<float>(23.76 * 68.872396);
  w.Q = 0;
  EvaluateAsd(w);
  EXPECT_NEAR(w.InteractionRatio, 1.0, 1e-5);
  w.M = 2000;  // 29.04/23.76 = 1.222
  EXPECT_FALSE(EvaluateAsd(w).Interaction);
}

// A slender column in compression above its Euler stress fails, although the amplified term
// turns negative: l0x = l0y = 1370 in (KL/r = 200.07 > Cc), fa = 50/11.75 = 4.255 > F'e = 3.728.
TEST(AiscAsd, CompressionAboveTheEulerStressFails) {
  PositionRec w = KipInchSection();
  w.SegmentLength = 96;
  w.l0x = 1370;
  w.l0y = 381;
  w.N = 50;
  w.M = 300;
  const AiscChecks c = EvaluateAsd(w);
  EXPECT_FALSE(c.Interaction);
  EXPECT_GE(w.InteractionRatio, 1.0f);
}

TEST(AiscLrfd, MomentGradient) {
  EXPECT_DOUBLE_EQ(LrfdMomentGradient(0, 0, 0, 0), 1.0);  // no moment at all
  EXPECT_DOUBLE_EQ(LrfdMomentGradient(1500, 1000, 1500, 1000), 18750.0 / 15750.0);
  EXPECT_DOUBLE_EQ(LrfdMomentGradient(100, 100, 100, 100), 1.0);
}

// A compact beam at Lp: N 0, M 2000 k-in, Q 30 k, uniform moment (Cb = 1), l0x 120, l0y = Lp.
//   Lp = 300 iy / sqrt(Fy) = 300*1.906008/6 = 95.30042; p = 0: web limit 640/6 >= 60: class 1;
//   Zx = 2*38.03125 = 76.0625; Mp = min(76.0625*36, 1.5*68.8724*36) = 2738.25;
//   Lb <= Lp: Mn = Mp. N = 0: r = 0, ratio = 0/2 + 2000/(0.9*2738.25) = 0.811548.
//   Vn = 0.6*36*16*0.25 = 86.4 (60 <= 418/6): 30/(0.9*86.4) = 0.385802.
TEST(AiscLrfd, CompactBeamAtLp) {
  PositionRec w = KipInchSection();
  AiscSectionProperties(w);
  w.l0x = 120;
  w.l0y = static_cast<float>(300 * static_cast<double>(w.iy) / 6);
  w.M = 2000;
  w.Q = 30;
  w.M2 = w.M3 = w.MA = w.MB = w.MC = 2000;
  w.M1 = 2000;
  const AiscChecks c = EvaluateLrfd(w);
  EXPECT_EQ(w.SectionClass, 1);
  EXPECT_FLOAT_EQ(w.Cb, 1.0f);
  EXPECT_NEAR(w.Mn, 2738.25, 1e-2);
  EXPECT_NEAR(w.Vn, 86.4, 1e-4);
  EXPECT_NEAR(w.InteractionRatio, 0.811548, 1e-4);
  EXPECT_NEAR(w.ShearRatio, 0.385802, 1e-5);
  EXPECT_TRUE(c.Passes());
}

// Beyond Lp: N 20 k, M 1200 k-in, Q 20 k, l0x 240, l0y = Lb = 200; end moments -500 and 1000,
// span 1500, quarter points 1000, 1500, 1000.
//   lambda-x = 240/6.84776 = 35.048, lambda-y = 200/1.90601 = 104.931 = lambda-max;
//   lambda-c = 104.931/pi*sqrt(36/29000) = 1.176813; the Euler load of the plane of bending:
//   lambda-c,x = 35.048/pi*sqrt(36/29000) = 0.393066, Pe = 11.75*36/0.393066^2 = 2737.853;
//   the span moment exceeds both end moments (a transverse load): Cm = 1,
//   B1 = 1/(1 - 20/2737.853) = 1.007359: Mu = 1208.830 (the weaker plane's Pe 305.44 gave
//   1.070067 and 1284.081).
//   Fcr = 0.658^1.384889 * 36 = 20.16348, Pn = 236.9209; r = 20/(0.85*236.92) = 0.099313.
//   Lateral-torsional: G = 29000/2.6 = 11153.85, J = 0.744792, Cw = 2563.840;
//   X1 = (pi/68.8724) sqrt(E G J A / 2) = 1716.079, X2 = 4 (Cw/Iy)(Sx/(G J))^2 = 0.0165133,
//   Lr = (1.906008*1716.079/19.5) sqrt(1 + sqrt(1 + X2*19.5^2)) = 322.5603;
//   Mr = (36 - 16.5)*68.8724 = 1343.012; Cb = 12.5*1500/(3750 + 3000 + 6000 + 3000) = 1.190476;
//   Mn = 1.190476 (2738.25 - 1395.238 (200 - 95.3004)/(322.5603 - 95.3004)) = 2494.593;
//   the minor-axis limit (Lr' = 5599.39, lambda-r = 2937.76) gives 2711.71, not less.
//   ratio = 0.099313/2 + 1208.830/(0.9*2494.593) = 0.588079; shear 20/(0.9*86.4) = 0.257202.
TEST(AiscLrfd, BeamColumnBeyondLp) {
  PositionRec w = KipInchSection();
  w.l0x = 240;
  w.l0y = 200;
  w.N = 20;
  w.M = 1200;
  w.Q = 20;
  w.M1 = -500;
  w.M2 = 1000;
  w.M3 = 1500;
  w.MA = 1000;
  w.MB = 1500;
  w.MC = 1000;
  const AiscChecks c = EvaluateLrfd(w);
  EXPECT_NEAR(w.lambdaC, 1.176813, 1e-5);
  EXPECT_NEAR(w.Pe, 2737.853, 1e-2);
  EXPECT_NEAR(w.Pn, 236.9209, 1e-2);
  EXPECT_NEAR(w.Cb, 1.190476, 1e-6);
  EXPECT_NEAR(w.Mn, 2494.593, 0.05);
  EXPECT_NEAR(w.InteractionRatio, 0.588079, 1e-4);
  EXPECT_NEAR(w.ShearRatio, 0.257202, 1e-5);
  EXPECT_TRUE(c.Passes());

  // Beyond Lr (Lb = 400 in): Mn = Cb (pi/Lb) sqrt(E Iy G J + (pi E/Lb)^2 Iy Cw).
  w.l0y = 400;
  EvaluateLrfd(w);
  const double G = 29000 / 2.6, J = 0.7447917, Iy = 42.686198, Cw = Iy * 60.0625;
  const double pi = 3.14159265358979;
  const double elastic = 1.190476 * (pi / 400) *
                         std::sqrt(29000 * Iy * G * J + std::pow(pi * 29000 / 400, 2) * Iy * Cw);
  EXPECT_NEAR(w.Mn, elastic, elastic * 1e-5);
}

// Flexural strength limited by local buckling (AISC LRFD Appendix F, Table A-F1.1, A-F1-3): Mn is
// the least of lateral-torsional buckling (here Lb = 24 in below Lp, so Mp), flange local buckling
// and web local buckling. Welded, Fy 36 ksi, N 0, l0x = l0y = 24 in; Fr = 16.5 ksi;
// flange lambda_p = 65/sqrt(36) = 10.8333, lambda_r = 162/sqrt((36 - 16.5)/kc), kc = 4/sqrt(h/tw)
// within 0.35 and 0.763; web lambda_p = 640/6 = 106.667, lambda_r = 970/6 = 161.667.
//  a) noncompact flange: 16 x 12 in, tf 0.375, tw 0.3125: hw = 15.25, A = 13.7656, Ix = 641.781,
//     Sx = 80.2226, Zx = 2 (12*0.375*7.8125 + 0.3125*7.625^2/2) = 88.4815, Mp = 3185.33;
//     b/2tf = 16, kc = 4/sqrt(48.8) = 0.57260, lambda_r = 27.7602, Mr = (36 - 16.5) Sx = 1564.34:
//     Mn = 3185.33 - (3185.33 - 1564.34)(16 - 10.8333)/(27.7602 - 10.8333) = 2690.55;
//     Mu 2600: 2600/(0.9*2690.55) = 1.07372 fails (Mp alone gave 0.9069).
//  b) noncompact web: 26.5 x 12 in, tf 0.75, tw 0.1875: hw = 25, h/tw = 133.333, Ix = 3228.77,
//     Sx = 243.680, Zx = 261.047, Mp = 9397.69; b/2tf = 8 compact; web Mr = Fy Sx = 8772.50:
//     Mn = 9397.69 - (9397.69 - 8772.50)(133.333 - 106.667)/(161.667 - 106.667) = 9094.56;
//     Mu 8300: 8300/(0.9*9094.56) = 1.01405 fails (Mp gave 0.9813).
//  c) slender flange: 16 x 12 in, tf 0.1875, tw 0.3125: hw = 15.625, h/tw = 50, kc = 0.565685,
//     lambda_r = 27.5921 < b/2tf = 32: Fcr = 26200 kc/32^2 = 14.4736 ksi, Sx = 47.5805:
//     Mn = Fcr Sx = 688.66; Mu 600: 600/(0.9*688.66) = 0.96807, yet the slender flange fails.
TEST(AiscLrfd, LocalBucklingLimitsTheFlexuralStrength) {
  struct Case {
    const char* name;
    float h, tf, tw, M;
    double Mn, ratio;
    int cls;
    bool flange, web;
  };
  const Case cases[] = {
      {"noncompact flange", 16, 0.375f, 0.3125f, 2600, 2690.55, 1.07372, 2, true, true},
      {"noncompact web", 26.5f, 0.75f, 0.1875f, 8300, 9094.56, 1.01405, 2, true, true},
      {"slender flange", 16, 0.1875f, 0.3125f, 600, 688.66, 0.96807, 3, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PositionRec w = KipInchSection();
    w.b = 12;
    w.h = c.h;
    w.tf = c.tf;
    w.tw = c.tw;
    w.l0x = w.l0y = 24;
    w.M = c.M;
    w.M1 = w.M2 = w.M3 = w.MA = w.MB = w.MC = c.M;
    const AiscChecks checks = EvaluateLrfd(w);
    EXPECT_EQ(w.SectionClass, c.cls);
    EXPECT_NEAR(w.Mn, c.Mn, 0.02);
    EXPECT_NEAR(w.InteractionRatio, c.ratio, 1e-4);
    EXPECT_EQ(checks.Flange, c.flange);
    EXPECT_EQ(checks.Web, c.web);
    // (The slender flange fails its local stability; its interaction 0.968 passes.)
    EXPECT_EQ(checks.Interaction, c.ratio < 1);
    EXPECT_FALSE(checks.Passes());
  }
}

// A flange or web slender in axial compression lowers the column strength (AISC LRFD Table B5.1
// for members in compression, Appendix B5.3): Pn = A Fcr with Fcr = Q 0.658^(Q lc^2) Fy
// (A-B5-15, lc sqrt(Q) <= 1.5), Q = Qs Qa. Welded, Fy 36 ksi, E 29000, reverse curvature
// (M1 = M2 = Mu, M3 0: Cm 0.2, B1 = 1), kc = 4/sqrt(hw/tw) within 0.35 and 0.763; each section
// stays within the flexural limits (162/sqrt(19.5/kc), 970/sqrt(Fy)(1 - 0.74 p)).
//  a) b/2tf 22 (17.6 x 16 in, tf 0.4, tw 0.4, l0 180 in): A 20.16, iy 4.24646, lc 0.475388;
//     hw/tw 38, kc 0.648886: compression limit 109/sqrt(36/kc) = 14.634 < 22 < 200/sqrt(36/kc)
//     = 26.85: Qs = 1.415 - 0.00381*22*7.44854 = 0.790669 (A-B5-5); web 38 < 253/sqrt(f): Qa 1.
//     Fcr = 0.790669 * 0.658^(0.790669*0.225994) * 36 = 26.4129, Pn = 532.485 (Q = 1: 660.257).
//     Mn: Lb 180 < Lp 212.3, noncompact flange (lambda_r 29.5517): 3346.74.
//     Pu 400, Mu 900: 400/(0.85*532.485) + 8/9*900/(0.9*3346.74) = 0.883764 + 0.265600 = 1.14936
//     (Q = 1 gave 0.978333 and passed).
//  b) b/2tf 30 (24 x 15.8 in, tf 0.4, tw 0.6, l0 180): hw/tw 25, kc 0.763, 30 > 200/sqrt(36/kc)
//     = 29.117: Qs = 26200*0.763/(30^2*36) = 0.616994 (A-B5-6); lc 0.353073, Fcr = 21.5081,
//     Pn = 606.529 (963.588); Mn 3546.19. Pu 500, Mu 600: 0.969837 + 0.167117 = 1.13695 (0.777570).
//  c) hw/tw 100 (8 x 16 in, tf 0.5, tw 0.15, l0x 120, l0y 60): flange 8 within 109/sqrt(36/0.4)
//     = 11.49: Qs 1; lc 0.329799, Fcr(Q = 1) = 34.3979, f = 0.85*34.3979 = 29.2382,
//     100 > 253/sqrt(f) = 46.79: be = 326*0.15/sqrt(f) (1 - 57.2/(100 sqrt(f))) = 8.08679 (A-B5-12),
//     Qa = (10.25 - (15 - 8.08679)*0.15)/10.25 = 0.898831; Fcr = 31.0606, Pn = 318.371 (352.578).
//     Mn 2382.02 (noncompact web, p 0.4517). Pu 150, Mu 1130: 0.554299 + 0.468731 = 1.02282
//     (0.969045).
TEST(AiscLrfd, ElementsSlenderInCompressionReduceTheColumnStrength) {
  struct Case {
    const char* name;
    float b, h, tf, tw, l0x, l0y, N, M;
    double Qs, Qa, Pn, Mn, ratio;
  };
  const Case cases[] = {
      {"flange A-B5-5", 17.6f, 16, 0.4f, 0.4f, 180, 180, 400, 900, 0.790669, 1, 532.485, 3346.74,
       1.14936},
      {"flange A-B5-6", 24, 15.8f, 0.4f, 0.6f, 180, 180, 500, 600, 0.616994, 1, 606.529, 3546.19,
       1.13695},
      {"web A-B5-12", 8, 16, 0.5f, 0.15f, 120, 60, 150, 1130, 1, 0.898831, 318.371, 2382.02,
       1.02282},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PositionRec w = KipInchSection();
    w.b = c.b;
    w.h = c.h;
    w.tf = c.tf;
    w.tw = c.tw;
    w.l0x = c.l0x;
    w.l0y = w.SegmentLength = c.l0y;
    w.N = c.N;
    w.M = w.M1 = w.M2 = w.MA = w.MB = w.MC = c.M;
    w.M3 = 0;
    const AiscChecks checks = EvaluateLrfd(w);
    EXPECT_NEAR(checks.Qs, c.Qs, 1e-5);
    EXPECT_NEAR(checks.Qa, c.Qa, 1e-5);
    EXPECT_NEAR(w.Pn, c.Pn, 0.01);
    EXPECT_NEAR(w.Mn, c.Mn, 0.02);
    EXPECT_NEAR(w.InteractionRatio, c.ratio, 1e-4);
    EXPECT_TRUE(checks.Flange);  // within the flexural limits: the reduction alone fails it
    EXPECT_TRUE(checks.Web);
    EXPECT_FALSE(checks.Interaction);

    // In tension the elements take no reduction: Pn is that of Q = 1.
    PositionRec t = w;
    t.N = -c.N;
    const AiscChecks tension = EvaluateLrfd(t);
    EXPECT_EQ(tension.Qs * tension.Qa, 1.0);
    EXPECT_GT(t.Pn, w.Pn);

  }
}

TEST(AiscLrfd, EdgeCases) {
  // Without end moments Cm is 1 (no division); with N above Pe the interaction fails even when
  // its ratio is small.
  PositionRec w = KipInchSection();
  // In the plane of bending l0x 3000: lambda-c,x 4.913321, Pe = 11.75*36/24.14 = 17.52.
  w.l0x = 3000;
  w.l0y = 600;
  w.N = 40;
  w.M = 10;
  w.M1 = w.M2 = 0;
  AiscChecks c = EvaluateLrfd(w);
  EXPECT_GT(w.N, w.Pe);
  EXPECT_FALSE(c.Interaction);
  EXPECT_TRUE(std::isfinite(w.InteractionRatio));
  // Zero effective lengths cannot be evaluated.
  w.l0x = w.l0y = 0;
  EXPECT_THROW(EvaluateLrfd(w), DesignCalculationError);
  // A web of hw/tw 261 fails the shear check whatever the shear.
  w = KipInchSection();
  w.l0x = w.l0y = 100;
  w.h = static_cast<float>(261 * 0.25 + 1);
  w.Q = 0;
  c = EvaluateLrfd(w);
  EXPECT_FALSE(c.Shear);
  EXPECT_EQ(w.ShearRatio, 0);
}

// The procedures in the model's units: the same beam-column as ASD above given in T and M; the
// ratio is that of the kip-inch evaluation and fb comes back in T/m2.
TEST(AiscProcedures, ModelUnitsRoundTrip) {
  const double in = 0.0254, kip = 0.44482216152605;  // metres per inch, tonnes per kip
  PositionRec p;
  p.b = static_cast<float>(8 * in);
  p.h = static_cast<float>(16 * in);
  p.tf = static_cast<float>(0.5 * in);
  p.tw = static_cast<float>(0.25 * in);
  p.Fy = static_cast<float>(36 * kip / (in * in));
  p.E = static_cast<float>(29000 * kip / (in * in));
  p.SegmentLength = static_cast<float>(120 * in);
  p.l0x = static_cast<float>(240 * in);
  p.l0y = static_cast<float>(120 * in);
  p.N = static_cast<float>(60 * kip);
  p.M = static_cast<float>(600 * kip * in);
  p.Q = static_cast<float>(10 * kip);
  p.M2 = static_cast<float>(600 * kip * in);
  p.M3 = static_cast<float>(300 * kip * in);
  p.PositionTask = kTaskCheck;
  p.AllChecksMark = p.SectionValidMark = p.AiscStrengthMark = p.AiscShearMark = 1;
  AsdProcedure(1, p, units::kForceT, units::kLengthM);
  EXPECT_NEAR(p.InteractionRatio, 0.718892, 2e-4);
  EXPECT_NEAR(p.fb, 8.711763 * kip / (in * in), 8.711763 * kip / (in * in) * 1e-4);
  EXPECT_NEAR(p.h, 16 * in, 1e-6);
  EXPECT_EQ(p.AiscStrengthMark, 1);
  EXPECT_EQ(p.Fb, 0);  // working values stay in the working copy

  // LRFD takes the magnitudes of N, M, Q: the tension member is evaluated as the compressed one.
  PositionRec q = p;
  q.l0y = static_cast<float>(200 * in);
  q.N = static_cast<float>(-20 * kip);
  LrfdProcedure(1, q, units::kForceT, units::kLengthM);
  PositionRec r = q;
  r.N = static_cast<float>(20 * kip);
  LrfdProcedure(1, r, units::kForceT, units::kLengthM);
  EXPECT_EQ(q.InteractionRatio, r.InteractionRatio);
  EXPECT_NEAR(r.Pn, 236.92 * kip, 0.05);  // in tonnes
}

// A welded design grows by 0.1 % steps until it passes; a check of the same section fails.
TEST(AiscProcedures, WeldedDesignGrowsUntilItPasses) {
  PositionRec p = KipInchSection();
  p.SegmentLength = p.l0x = p.l0y = 96;
  p.M = 2000;  // fb/Fb = 1.222 at the given depth
  p.Q = 10;
  p.GrowthMode = 1;
  p.ThicknessCount = 2;
  p.Thicknesses[0] = 0.25f;
  p.Thicknesses[1] = 0.5f;
  p.AllChecksMark = p.SectionValidMark = p.AiscStrengthMark = p.AiscShearMark = 1;
  PositionRec check = p;
  check.PositionTask = kTaskCheck;
  AsdProcedure(1, check, units::kForceKIP, units::kLengthINCHES);
  EXPECT_EQ(check.SectionValidMark, 0);
  EXPECT_EQ(check.AiscStrengthMark, 0);
  EXPECT_EQ(check.AiscShearMark, 1);

  p.PositionTask = kTaskDesign;
  AsdProcedure(1000, p, units::kForceKIP, units::kLengthINCHES);
  EXPECT_EQ(p.AllChecksMark, 1);
  EXPECT_EQ(p.AiscStrengthMark, 1);
  EXPECT_LT(p.InteractionRatio, 1.0f);
  EXPECT_GT(p.h, 16);
  EXPECT_GE(p.b, 0.375f * p.h - 1e-4f);
}

// A rolled design walks down the table to the first row that passes; without the table loaded
// nothing can be evaluated.
TEST(AiscProcedures, RolledDesignWalksTheTable) {
  dctest::ScratchDir dir;
  ResetSteelTables();
  PositionRec p = KipInchSection();
  p.SectionKind = kSectionRolled;
  p.SegmentLength = p.l0x = p.l0y = 60;
  p.M = 400;
  p.Q = 5;
  p.PositionTask = kTaskDesign;
  p.AllChecksMark = p.SectionValidMark = p.AiscStrengthMark = p.AiscShearMark = 1;
  EXPECT_THROW(AsdProcedure(1000, p, units::kForceKIP, units::kLengthINCHES),
               DesignCalculationError);

  LoadRolledSections();
  AsdProcedure(1000, p, units::kForceKIP, units::kLengthINCHES);
  ASSERT_GT(p.RolledRow, 1);
  EXPECT_EQ(p.AllChecksMark, 1);
  EXPECT_LT(p.InteractionRatio, 1.0f);
  // The row before it fails.
  PositionRec before = p;
  before.RolledRow = static_cast<std::uint8_t>(p.RolledRow - 1);
  before.M = 400;
  EXPECT_FALSE(EvaluateAsd(before).Passes());
  // The section sizes come back from the row (mm to inches).
  const ktdtIdh& row = SteelTables.RolledSections[p.RolledRow];
  EXPECT_NEAR(p.h, row.h / 25.4, 1e-4);
}

// The AISC drivers on one beam of three positions in kips and inches.
class AiscDriverTest : public testing::Test {
 protected:
  AiscDriverTest() {
    ResetLibraryState();
    Lib.PositionCount = 3;
    Lib.ForceUnitCode = units::kForceKIP;
    Lib.LengthUnitCode = units::kLengthINCHES;
    Lib.DataValid = true;
    Lib.CheckOverallBeams = true;
    Lib.CapacityOk = Lib.OverallStabilityOk = Lib.LocalStabilityOk = true;
    Kpt& m = Lib.Members.Add();
    m.Number = 4;
    m.MemberKind = kMemberBeam;
    for (int pos = 1; pos <= 3; ++pos) {
      PositionRec& p = m.Positions[pos];
      p = KipInchSection();
      p.SegmentLength = p.l0x = p.l0y = 96;
      p.PositionTask = kTaskCheck;
      p.GrowthMode = 1;
      // Force sets with no moments at the ends: M1 = M2 = 0.
      for (int k = 1; k <= 6; ++k) {
        m.GoverningForces[pos][k][kQ] = 10;
        m.GoverningForces[pos][k][kM] = pos == 2 ? 1200.0f : 0.0f;
      }
    }
  }
  static Kpt& Beam() { return Lib.Members[1]; }
};

TEST_F(AiscDriverTest, PassingAndFailingChecksSetTheFlags) {
  for (std::uint8_t code : {2, 3}) {
    SCOPED_TRACE(static_cast<int>(code));
    Lib.DesignCode = code;
    Lib.CapacityOk = Lib.OverallStabilityOk = true;
    DesignCheckAllMembers(1);  // no end moments: Cb and Cm 1, nothing divides by zero
    EXPECT_TRUE(Lib.CapacityOk);
    EXPECT_TRUE(Lib.OverallStabilityOk);
    EXPECT_EQ(Beam().Positions[2].AiscStrengthMark, 1);
    EXPECT_GT(Beam().RatioD[2], 0);

    // Mid-span overloaded: the combined check fails the capacity and the overall stability.
    for (int k = 1; k <= 4; ++k) Beam().GoverningForces[2][k][kM] = 3000;
    DesignCheckAllMembers(1);
    EXPECT_EQ(Beam().Positions[2].AiscStrengthMark, 0);
    EXPECT_EQ(Beam().Positions[2].SectionValidMark, 0);
    EXPECT_FALSE(Lib.CapacityOk);
    EXPECT_FALSE(Lib.OverallStabilityOk);
    for (int k = 1; k <= 4; ++k) Beam().GoverningForces[2][k][kM] = 1200;
  }
}

// Uniform moment M = 600 k-in along the beam in every force set (one combination's diagram):
// Cb = 1 and Cm = 1 (the mixed end moments of before gave 2.3 and 0.2).
//   ASD, N 0, l0y 300: Fb = 10.0 as in UnbracedLengthIsTheOutOfPlaneLength, ratio 8.711763/10 =
//   0.871176 (Cb 2.3 gave Fb 21.6 and 0.403322).
//   LRFD, l0x = l0y = 200, N = 61.0879: lambda-c 1.176813, Pn 236.9209,
//   r = 61.0879/(0.85*236.9209) = 0.303342; the Euler load of the plane of bending: lambda-c,x =
//   29.2067/pi*sqrt(36/29000) = 0.327555, Pe = 3942.509, B1 = 1/(1 - 61.0879/3942.509) =
//   1.015739 (Cm 1), Mu = 609.443; Cb 1:
//   Mn = 2738.25 - 1395.238 (200 - 95.3004)/(322.5603 - 95.3004) = 2095.458;
//   ratio = 0.303342 + 8/9*609.443/(0.9*2095.458) = 0.590591 (Cm 0.2 gave B1 1 and 0.586141;
//   the weaker plane's Pe 305.44 gave B1 1.25 and 0.656841).
TEST_F(AiscDriverTest, UniformMomentGivesCbAndCmOfOne) {
  Kpt& beam = Beam();
  for (int pos = 1; pos <= 3; ++pos)
    for (int k = 1; k <= 6; ++k) {
      beam.GoverningForces[pos][k][kM] = 600;
      for (int t = 1; t <= 3; ++t) beam.SetStationMoments[pos][k][t] = 600;
    }
  Lib.DesignCode = 2;
  for (int pos = 1; pos <= 3; ++pos) beam.Positions[pos].l0y = 300;
  DesignCheckAllMembers(1);
  for (int pos = 1; pos <= 3; ++pos) EXPECT_NEAR(beam.RatioD[pos], 0.871176, 1e-5) << pos;
  EXPECT_EQ(beam.Positions[1].M1, -beam.Positions[1].M2);

  Lib.DesignCode = 3;
  for (int pos = 1; pos <= 3; ++pos) {
    beam.Positions[pos].l0x = beam.Positions[pos].l0y = 200;
    for (int k = 1; k <= 6; ++k) beam.GoverningForces[pos][k][kN] = 61.0879f;
  }
  DesignCheckAllMembers(1);
  for (int pos = 1; pos <= 3; ++pos) EXPECT_NEAR(beam.RatioD[pos], 0.590591, 1e-4) << pos;
  EXPECT_TRUE(Lib.CapacityOk);
}

// A slender flange at mid-span (b/2tf = 16 > 95/sqrt(36) = 15.8333, hw/tw 62 so kc 1; M 600 k-in)
// names the flange and clears the local stability only: its interaction passes, and so do the capacity and
// the overall stability; the other positions stand. Where the local stability is checked the
// member fails at its flange's 16/15.8333 = 1.010526, named as the flange's (not at its
// interaction's ratio below 1); where it is not, the member passes.
TEST_F(AiscDriverTest, ASlenderFlangeFailsTheLocalStabilityOnly) {
  for (const bool localOn : {true, false}) {
    SCOPED_TRACE(localOn);
    Lib.DesignCode = 2;
    Lib.CheckLocalBeams = localOn;
    Lib.CapacityOk = Lib.OverallStabilityOk = Lib.LocalStabilityOk = true;
    Beam().Positions[2].tf = 0.25f;
    // (Half the mid-span moment: the thinner flange's interaction 1.365 under 1200 k-in.)
    for (int k = 1; k <= 6; ++k) Beam().GoverningForces[2][k][kM] = 600;
    DesignCheckAllMembers(1);
    const PositionRec& p = Beam().Positions[2];
    EXPECT_EQ(p.FlangeMark, 0);
    EXPECT_EQ(p.WebMark, 1);
    EXPECT_EQ(p.AiscStrengthMark, 1);
    EXPECT_LT(Beam().RatioD[2], 1);
    EXPECT_TRUE(Lib.CapacityOk);
    EXPECT_TRUE(Lib.OverallStabilityOk);
    EXPECT_FALSE(Lib.LocalStabilityOk);
    EXPECT_EQ(Beam().Positions[1].FlangeMark, 1);
    EXPECT_EQ(Beam().Positions[1].AiscStrengthMark, 1);
    EXPECT_NEAR(Beam().PlateRatio[2], 16 / (95 / 6.0), 1e-5);
    if (localOn) {
      ASSERT_EQ(Lib.FailingElements.size(), 1u);
      EXPECT_NEAR(Lib.FailingElements[0].Ratio, 1.010526, 1e-5);
      EXPECT_EQ(Lib.FailingElements[0].Check, kVekCheckAiscFlange);
      EXPECT_EQ(FailedCheckName(kVekCheckAiscFlange), "ổn định cục bộ bản cánh b/2tf (AISC)");
    } else {
      EXPECT_TRUE(Lib.FailingElements.empty());
    }
  }
}

// A member failing its interaction is named with the formula and the limit of its bending: the
// overloaded mid-span of the beam (N 0) fails by fb/Fb under ASD (no formula of H1) and by
// H1-1b under LRFD (Pu/(phi Pn) 0 < 0.2), its bending limited by lateral-torsional buckling
// over l0y 96 in.
TEST_F(AiscDriverTest, AFailingInteractionNamesItsFormulaAndBendingLimit) {
  for (const std::uint8_t code : {std::uint8_t{2}, std::uint8_t{3}}) {
    SCOPED_TRACE(static_cast<int>(code));
    Lib.DesignCode = code;
    for (int k = 1; k <= 4; ++k) Beam().GoverningForces[2][k][kM] = 3000;
    DesignCheckAllMembers(1);
    ASSERT_EQ(Lib.FailingElements.size(), 1u);
    const int check = Lib.FailingElements[0].Check;
    EXPECT_EQ(check & 255, kVekCheckInteraction);
    const int formula = (check >> 8) & 15, limit = (check >> 12) & 15;
    EXPECT_EQ(formula, code == 2 ? kVekFormulaNone : kVekFormulaH1_1b);
    EXPECT_NE(limit, kVekBendingNone);
    const std::string name = FailedCheckName(check);
    EXPECT_EQ(name.rfind(code == 2 ? "tương tác lực dọc và mômen (AISC H1, mômen theo "
                                   : "tương tác lực dọc và mômen (AISC H1-1b, mômen theo ",
                         0),
              0u)
        << name;
  }
}

// A member in compression beyond KL/r 200 is said in the run log under either code, whether it
// passes or not: l0x = l0y = 500 in, iy 1.90601 in: KL/r = 262.328 under a small axial force.
TEST_F(AiscDriverTest, ACompressedMemberBeyondKlr200IsSaid) {
  for (const std::uint8_t code : {std::uint8_t{2}, std::uint8_t{3}}) {
    SCOPED_TRACE(static_cast<int>(code));
    Lib.DesignCode = code;
    for (int pos = 1; pos <= 3; ++pos) {
      Beam().Positions[pos].l0x = Beam().Positions[pos].l0y = 500;
      for (int k = 1; k <= 6; ++k) {
        Beam().GoverningForces[pos][k][kN] = 1;
        Beam().GoverningForces[pos][k][kM] = 1;
      }
    }
    DesignCheckAllMembers(1);
    ASSERT_EQ(Lib.SlenderElements.size(), 1u);
    EXPECT_EQ(Lib.SlenderElements[0].first, 4);
    EXPECT_GT(Lib.SlenderElements[0].second, 200);
    EXPECT_NEAR(Lib.SlenderElements[0].second, 500 / 1.90601, 1e-3);
  }
}

TEST_F(AiscDriverTest, AFailedProcedureClearsItsPositionOnly) {
  Lib.DesignCode = 3;
  // Zero effective lengths cannot be evaluated by LRFD.
  Beam().Positions[1].l0x = Beam().Positions[1].l0y = 0;
  Beam().GoverningForces[1][3][kQ] = 25;
  DesignCheckAllMembers(1);
  const PositionRec& p = Beam().Positions[1];
  EXPECT_EQ(p.AiscStrengthMark, 0);
  EXPECT_EQ(p.AiscShearMark, 0);
  EXPECT_EQ(p.SectionValidMark, 0);
  EXPECT_FALSE(Lib.CapacityOk);
  EXPECT_EQ(Beam().Positions[3].AiscStrengthMark, 1);  // the other positions are evaluated
}

}  // namespace
}  // namespace vek::dc
