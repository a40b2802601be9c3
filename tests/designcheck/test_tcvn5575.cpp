// TCVN 5575 evaluations checked by hand. Units: kG and cm (E = 2.1e6, R = 2150, Rc = 1250 kG/cm2,
// gamma-c 1). Expected values are worked out in the comments; tolerance 1e-5 relative (the
// position record keeps single precision) unless stated.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <initializer_list>

#include "common/units.h"
#include "designcheck/searchloops.h"
#include "designcheck/steeltables.h"
#include "designcheck/tcvn5575.h"
#include "designcheck/units.h"
#include "scratchdir.h"

namespace vek::dc {
namespace {

using dctest::ScratchDir;

#define EXPECT_REL(actual, expected) \
  EXPECT_NEAR((actual), (expected), std::fabs(expected) * 1e-5 + 1e-9)

PositionRec Welded(float b, float h, float tf, float tw, float l0x, float l0y) {
  PositionRec p{};
  p.b = b;
  p.h = h;
  p.tf = tf;
  p.tw = tw;
  p.l0x = l0x;
  p.l0y = l0y;
  p.E = 2.1e6f;
  p.R = 2150;
  p.Rc = 1250;
  p.gammaC = 1;
  p.PositionTask = kTaskCheck;
  p.StrengthMark = p.OverallMark = p.LocalMark = p.AllChecksMark = p.SectionValidMark = 1;
  for (int i = 0; i < kMaxThicknesses; ++i) p.Thicknesses[i] = 0.1f * (i + 1);  // 1..40 mm
  p.ThicknessCount = kMaxThicknesses;
  return p;
}

EccentricityTable BuiltInTable() {
  EccentricityTable t{};
  const EccentricityGrid& g = BuiltInEccentricityTable();
  for (int i = 0; i <= 22; ++i)
    for (int j = 0; j <= 27; ++j) t[i][j] = static_cast<float>(g[i][j]);
  return t;
}

// ---- Beam: welded I 500 x 200 x 8 x 10 mm, l0x 6 m, l0y 4.5 m, M 20 T.m, Q 30 T, N 5 T ----
TEST(TcvnBeam, WeldedSectionHandChecked) {
  PositionRec p = Welded(20, 50, 1, 0.8f, 600, 450);
  p.M = 2.0e6f;
  p.Q = 30000;
  p.N = 5000;
  const TcvnChecks c = EvaluateTcvnBeam(p, units::kLengthCM);

  // Section: hw = 50 - 2 = 48; b0 = (20 - 0.8)/2 = 9.6; Af = 20; Aw = 48 * 0.8 = 38.4; A = 78.4.
  EXPECT_REL(p.hw, 48.0);
  EXPECT_REL(p.b0, 9.6);
  EXPECT_REL(p.Af, 20.0);
  EXPECT_REL(p.Aw, 38.4);
  EXPECT_REL(p.A, 78.4);
  // Ix = (20 * 50^3 - 19.2 * 48^3)/12 = (2 500 000 - 2 123 366.4)/12 = 31 386.133
  EXPECT_REL(p.Ix, 31386.1333);
  // Iy = 2 * 1 * 20^3/12 + 48 * 0.8^3/12 = 1333.333 + 2.048 = 1335.381
  EXPECT_REL(p.Iy, 1335.38133);
  // Wx = 2 Ix / h = 1255.445; Sx = 20 * 1 * 49/2 + 0.8 * 48^2/8 = 490 + 230.4 = 720.4
  EXPECT_REL(p.Wx, 1255.44533);
  EXPECT_REL(p.Sx, 720.4);
  // ix = sqrt(Ix/A) = 20.00833, iy = sqrt(Iy/A) = 4.127096
  EXPECT_REL(p.ix, 20.0083316);
  EXPECT_REL(p.iy, 4.12709646);
  // lambda-x = 600/20.00833 = 29.98751, lambda-y = 450/4.127096 = 109.0355;
  // lambda-bar = lambda sqrt(2150/2.1e6): 0.959511 and 3.488811
  EXPECT_REL(p.lambdaX, 29.9875078);
  EXPECT_REL(p.lambdaY, 109.035494);
  EXPECT_REL(p.lambdaBarX, 0.959510997);
  EXPECT_REL(p.lambdaBarY, 3.48881127);

  // Bending: sigma = M/Wx = 2e6/1255.445 = 1593.060 <= 2150.
  EXPECT_REL(p.sigma, 1593.06020);
  // Shear: tau = Q Sx/(Ix tw) = 30000 * 720.4/(31386.133 * 0.8) = 860.7304 <= 1250.
  EXPECT_REL(p.tau, 860.730429);
  EXPECT_REL(p.TauResult, 860.730429);
  // Reduced stress at the web edge: sigma1 = N/A + sigma hw/h = 63.776 + 1593.060 * 48/50 =
  // 1593.113; tau1 = Q * (flange first moment 20 * 1 * 49/2 = 490)/(Ix tw) = 585.4496;
  // sqrt(1593.113^2 + 3 * 585.4496^2) = 1888.455 <= 1.15 R = 2472.5, and above sigma, so the
  // sigma result takes it.
  EXPECT_REL(p.SigmaResult, 1888.45538);
  // Combined: N/A + sigma = 63.776 + 1593.060 = 1656.836 <= 2150.
  EXPECT_TRUE(c.Strength);

  // Overall stability: alpha = 8 (450 * 1/(20 * 49))^2 (1 + 0.8^3 * 24.5/(20 * 1^3)) = 2.744756;
  // psi = 2.25 + 0.07 alpha = 2.442133; phi1 = psi (Iy/Ix)(50/450)^2 E/R = 1.252947 > 0.85, so
  // phi-b = 0.68 + 0.21 phi1 = 0.943119; sigma/phi-b = 1689.141 <= 0.95 R = 2042.5.
  EXPECT_REL(LateralBucklingPsi(2.744756, true), 2.44213292);
  EXPECT_REL(LateralBucklingPhiB(1.252947), 0.94311887);
  EXPECT_REL(p.l0, 450.0);
  EXPECT_TRUE(c.Overall);

  // Local stability: b0/tf = 9.6 <= 0.5 sqrt(E/R) = 15.62645; hw/tw = 60 <= sqrt(10.3 E/R) =
  // 100.3019 and < 5.5 sqrt(E/R) = 171.891 (the stored web limit).
  EXPECT_REL(p.FlangeLimit, 15.6264534);
  EXPECT_REL(p.WebLimit, 171.890988);
  // Web buckling: delta = 0.8 (20/48)(1/0.8)^3 = 0.651 -> Ccr 30; lambda-w = 60 sqrt(R/E) =
  // 1.919821; sigma-cr = 30 R / lambda-w^2 = 17500; tau = Q/(hw tw) = 781.25; mu = 450/48 =
  // 9.375; tau-cr = 10.3 (1 + 0.76/mu^2) Rc / lambda-w^2 = 3523.423;
  // sqrt((1529.338/17500)^2 + (781.25/3523.423)^2) = 0.238331 <= 1.
  EXPECT_REL(TcvnBeamWebBucklingRatio(p), 0.23833066);
  EXPECT_EQ(p.FlangeMark, 1);
  EXPECT_EQ(p.WebMark, 1);
  EXPECT_TRUE(c.Local);
  EXPECT_TRUE(c.Passes(true, true));
}

TEST(TcvnBeam, LongUnbracedLengthFailsOverallStability) {
  // l0y 10 m: alpha = 8 (1000/980)^2 * 1.6272 = 13.55435; psi = 2.25 + 0.07 alpha = 3.198805;
  // phi1 = psi (Iy/Ix)(50/1000)^2 E/R = 0.332335 <= 0.85 = phi-b;
  // sigma/phi-b = 1593.060/0.332335 = 4793.54 > 2042.5.
  PositionRec p = Welded(20, 50, 1, 0.8f, 600, 1000);
  p.M = 2.0e6f;
  const TcvnChecks c = EvaluateTcvnBeam(p, units::kLengthCM);
  EXPECT_TRUE(c.Strength);
  EXPECT_FALSE(c.Overall);
  EXPECT_TRUE(c.Local);
  EXPECT_FALSE(c.Passes(true, true));
  EXPECT_TRUE(c.Passes(false, true));  // switched off, the failure does not fail the position
}

TEST(TcvnBeam, FlangeAndWebLimitsAtTheirEdges) {
  // E/R = 400, sqrt = 20: flange limit 0.5 * 20 = 10; web limits sqrt(10.3 * 400) = 64.19 and
  // 5.5 * 20 = 110 (strict). M = Q = 0, so web buckling cannot fail.
  struct Case {
    float b, h, tf, tw;
    std::uint8_t stiffener;
    int flange, web;
  } cases[] = {
      {20.5f, 57, 1, 0.5f, 1, 1, 0},  // b0/tf = 10 passes; hw/tw = 55/0.5 = 110 fails (strict)
      {20.5f, 52, 1, 0.5f, 1, 1, 1},  // hw/tw = 100 between 64.19 and 110: passes with stiffeners
      {20.5f, 52, 1, 0.5f, 0, 1, 0},  // ... and fails without them
      {23, 40, 1, 1.0f, 0, 0, 1},    // b0/tf = 11 > 10
  };
  for (const Case& k : cases) {
    PositionRec p = Welded(k.b, k.h, k.tf, k.tw, 100, 100);
    p.E = 2.0e6f;
    p.R = 5000;
    p.WebStiffener = k.stiffener;
    EvaluateTcvnBeam(p, units::kLengthCM);
    EXPECT_EQ(p.FlangeMark, k.flange) << k.b << " " << k.h;
    EXPECT_EQ(p.WebMark, k.web) << k.b << " " << k.h << " " << int(k.stiffener);
    EXPECT_REL(p.WebLimit, 110.0);
  }
}

TEST(TcvnBeam, ZeroForcesPassStrengthAndOverallStability) {
  PositionRec p = Welded(20, 50, 1, 0.8f, 600, 5000);
  const TcvnChecks c = EvaluateTcvnBeam(p, units::kLengthCM);
  EXPECT_EQ(p.sigma, 0);
  EXPECT_EQ(p.tau, 0);
  EXPECT_EQ(p.SigmaResult, 0);
  EXPECT_TRUE(c.Strength);
  EXPECT_TRUE(c.Overall);
}

TEST(TcvnBeam, CoefficientBands) {
  EXPECT_EQ(LateralBucklingPhiB(0.85), 0.85);
  EXPECT_EQ(LateralBucklingPhiB(2.0), 1.0);  // 0.68 + 0.42 = 1.1, at most 1
  EXPECT_REL(LateralBucklingPsi(40, true), 3.6 + 1.6 - 0.000035 * 1600);
  // Without a brace between the supports, the row of a distributed load on the top flange:
  // 1.6 + 0.08 alpha up to alpha 40, 3.15 + 0.04 alpha - 0.000027 alpha^2 above.
  EXPECT_REL(LateralBucklingPsi(40, false), 1.6 + 3.2);
  EXPECT_REL(LateralBucklingPsi(100, false), 3.15 + 4 - 0.27);
  EXPECT_REL(LateralBucklingPsi(9.6595398, false), 2.37276318);
}

// Ccr by delta from the table's rows, linear between them: just past a row the coefficient is
// the row's, never the next row's (0.81 gave 31.5, 4.70 gave 34.8, 10.01 gave 35.5).
TEST(TcvnBeam, WebBucklingCoefficientInterpolatesTheTable) {
  for (auto [delta, ccr] : {std::pair{0.0, 30.0},
                            {0.8, 30.0},
                            {0.81, 30.075},
                            {1.0, 31.5},
                            {2.0, 33.3},
                            {3.0, 33.95},
                            {4.7015611, 34.67015611},
                            {10.0, 35.1},
                            {10.01, 35.1002},
                            {20.0, 35.3},
                            {30.0, 35.5},
                            {100.0, 35.5}})
    EXPECT_NEAR(WebBucklingCoefficient(delta), ccr, 1e-9) << delta;
}

TEST(TcvnBeam, BadSectionRaises) {
  PositionRec zero = Welded(20, 0, 1, 0.8f, 600, 450);
  EXPECT_THROW(EvaluateTcvnBeam(zero, units::kLengthCM), DesignCalculationError);
  PositionRec flat = Welded(20, 2, 1.2f, 0.8f, 600, 450);  // the flanges overlap: hw < 0
  EXPECT_THROW(EvaluateTcvnBeam(flat, units::kLengthCM), DesignCalculationError);
  PositionRec noSteel = Welded(20, 50, 1, 0.8f, 600, 450);
  noSteel.R = 0;
  EXPECT_THROW(EvaluateTcvnBeam(noSteel, units::kLengthCM), DesignCalculationError);
}

TEST(TcvnBeam, RolledRowInTheModelUnits) {
  ScratchDir dir;
  LoadRolledSections();
  // Row 7 is I 20: h 200, b 100, d 5.2, t 8.4 mm; A 26.8 cm2, Jx 1840 cm4, Wx 184 cm3. In metres:
  // h 0.2, A 26.8e-4, Ix 1840e-8, Wx 184e-6.
  PositionRec p = Welded(0, 0, 0, 0, 6, 3);
  p.SectionKind = kSectionRolled;
  p.RolledRow = 7;
  p.E = 2.1e7f;  // T/m2
  p.R = 21500;
  p.Rc = 12500;
  TcvnBeamProperties(p, units::kLengthM);
  EXPECT_REL(p.h, 0.2);
  EXPECT_REL(p.b, 0.1);
  EXPECT_REL(p.tw, 0.0052);
  EXPECT_REL(p.tf, 0.0084);
  EXPECT_REL(p.A, 26.8e-4);
  EXPECT_REL(p.Ix, 1840e-8);
  EXPECT_REL(p.Wx, 184e-6);
  EXPECT_REL(p.ix, 0.0828);
  EXPECT_REL(p.hw, 0.2 - 2 * 0.0084);
  EXPECT_REL(p.lambdaX, 6 / 0.0828);
}

// ---- Column: welded I 400 x 250 x 8 x 12 mm, l0x 10 m, l0y 5 m, N 60 T, M 12 T.m, Q 5 T,
// M' 8 T.m ----
TEST(TcvnColumn, WeldedColumnHandChecked) {
  const EccentricityTable table = BuiltInTable();
  PositionRec p = Welded(25, 40, 1.2f, 0.8f, 1000, 500);
  p.N = 60000;
  p.M = 1.2e6f;
  p.Q = 5000;
  p.MPrime = 0.8e6f;
  const TcvnChecks c = EvaluateTcvnColumn(p, true, true, units::kLengthCM, table);

  // hw = 37.6; Af = 30; Aw = 30.08; A = 90.08; Ix = 0.8 * 37.6^3/12 + 2 (25 * 1.2^3/12 +
  // 30 * 19.4^2) = 26132.63; Wx = 2 Ix/40 = 1306.631; Iy = 37.6 * 0.8^3/12 + 2 * 1.2 * 25^3/12 =
  // 3126.604; ix = 17.03246, iy = 5.891451; lambda-x = 58.71143, lambda-y = 84.86874;
  // lambda-bar-x = 1.878591, lambda-bar-y = lambda-bar-max = 2.715547.
  EXPECT_REL(p.A, 90.08);
  EXPECT_REL(p.Ix, 26132.6251);
  EXPECT_REL(p.Wx, 1306.63125);
  EXPECT_REL(p.AreaSum1, 30.08);
  EXPECT_REL(p.AreaSum2, 60.0);
  EXPECT_REL(p.lambdaBarX, 1.87859107);
  EXPECT_REL(p.lambdaBarMax, 2.71554696);

  // e = M/N = 20; m = e A/Wx = 1.378813; r = Af/Aw (one flange) = 30/30.08 = 0.997340;
  // eta(0.5) = 1.75 - 0.1 m - 0.02 (5 - m) 1.878591 = 1.476065;
  // eta(1) = 1.90 - 0.1 m - 0.02 (6 - m) 1.878591 = 1.588492;
  // eta = 1.476065 + (1.588492 - 1.476065)(0.997340 - 0.5)/0.5 = 1.587894; m1 = eta m = 2.189409
  EXPECT_REL(p.e, 20.0);
  EXPECT_REL(p.m, 1.37881288);
  EXPECT_REL(p.eta, 1.58789427);
  EXPECT_REL(p.m1, 2.18940907);

  // Strength: N/A + M/Wx = 666.075 + 918.392 = 1584.467 <= 2150;
  // tau = Q Sx/(tw Ix) = 5000 * 723.376/(0.8 * 26132.63) = 173.006 <= 1250.
  EXPECT_REL(p.SigmaResult, 1584.46684);
  EXPECT_REL(p.TauResult, 173.005964);
  EXPECT_TRUE(c.Strength);

  // In plane: phi-e of m1 = 2.189409 at lambda-bar 1.878591 from the table cells
  // (1.5; 2) 0.439, (1.5; 2.5) 0.388, (2; 2) 0.397, (2; 2.5) 0.352:
  // row 1.5: 0.439 - 0.051 * 0.378818 = 0.419680; row 2: 0.397 - 0.045 * 0.378818 = 0.379953;
  // phi-e = 0.419680 - 0.039727 * 0.757182 = 0.389600;
  // sigma = N/(phi-e A) = 60000/(0.389600 * 90.08) = 1709.639 <= 2150.
  EXPECT_NEAR(p.phiE, 0.3895996, 2e-6);
  EXPECT_REL(p.SigmaInPlane, 1709.63868);
  EXPECT_EQ(p.InPlaneMark, 1);

  // Out of plane: phi-y at lambda-bar 2.715547 (2.5 < lambda-bar <= 4.5):
  // 1.47 - 13 R/E - (0.371 - 27.3 R/E) 2.715547 + (0.0275 - 5.53 R/E) 2.715547^2 = 0.686162;
  // mx = M' A/(N Wx) = 0.8e6 * 90.08/(60000 * 1306.631) = 0.919209 <= 1, alpha = 0.7;
  // lambda-c = 3.14 sqrt(E/R) = 98.13413 > lambda-y, beta = 1; c = 1/(1 + 0.7 * 0.919209) =
  // 0.608478; sigma = N/(c phi-y A) = 1595.334 <= 2150.
  EXPECT_REL(p.phiY, 0.686162226);
  EXPECT_REL(p.lambdaC, 98.1341275);
  EXPECT_REL(p.SigmaOutOfPlane, 1595.33359);
  EXPECT_EQ(p.OutOfPlaneMark, 1);
  EXPECT_TRUE(c.Overall);

  // Flange: (0.36 + 0.1 * 1.878591) sqrt(E/R) = 17.12219, raised for a member stressed below its
  // stability by sqrt(gamma_c R / max(1709.639, 1595.334)) = 1.121417 (below the cap 1.25):
  // 19.20111 >= b0/tf = 12.1/1.2 = 10.083.
  EXPECT_NEAR(p.FlangeLimit, 19.2011113, 2e-5);
  // Web: the stress gradient alpha = 1.128952 (>= 1) sets the limit by the gradient formula:
  // sigma-max = N/A + M hw/(2 Ix) = 1529.363, tau = Q/(hw tw) = 166.223, beta = 1.4 (2 alpha - 1)
  // tau/sigma-max = 0.191407; 4.35 sqrt(1.257903 E/(sigma-max (2 - alpha + sqrt(alpha^2 +
  // 4 beta^2)))) = 125.864 above 3.8 sqrt(E/R) = 118.76105, which stands >= hw/tw = 47 (the
  // table's 57.48333 of lambda-bar-x 1.878591 and m >= 1 no longer bounds a web bent this much).
  EXPECT_REL(p.WebLimit, 118.761046);
  EXPECT_TRUE(c.Local);
  EXPECT_TRUE(c.Passes(true, true));
}

// The web limit of a member in compression with bending by the stress gradient alpha across the
// web (T, m; E 2.1e7, R 21500 T/m2, sqrt(E/R) = 31.252907): the table's limit up to alpha 0.5, the
// gradient formula from alpha 1 (at most 3.8 sqrt(E/R) = 118.761046), linear between from the
// table's limit to the formula's at alpha 1. Welded 600 x 250 x 8 x 14, l0x = l0y = 6 m
// (hw/tw 71.5, A 0.011576 m2, Ix 7.258235e-4 m4, lambda-bar-x 0.766698, lambda-bar-y 3.419766),
// sigma-max = N/A + M hw/(2 Ix) = 20000 T/m2 in every row:
//  alpha 0: centric, the row of lambda-bar-max 3.419766: (1.2 + 0.35 s) = 2.397 -> 2.3 sqrt(E/R);
//  alpha 0.5: m 0.349650, s <= 0.8: 1 + 0.3 (0.34965 - 0.3)/0.7 = 1.021279 sqrt(E/R), the table;
//  alpha 0.8: table 36.601181 (m 0.699301), at alpha 1 4.35 sqrt(E/(2 sigma)) = 99.671021:
//    36.601181 + (99.671021 - 36.601181) 0.6 = 74.443085;
//  alpha 1: 99.671021 (the table's 40.628779 no longer bounds it);
//  alpha 1.5: 4.35 sqrt(2 E/(sigma (0.5 + 1.5))) = 140.9 -> 118.761046; with Q 60 T, tau = Q/(hw tw)
//    = 13111.888, beta = 1.4 x 2 x tau/sigma = 1.835664: 4.35 sqrt(2 E/(sigma (0.5 +
//    sqrt(2.25 + 4 beta^2)))) = 94.328433 (the limit alone: the shear fails its own check);
//  alpha 2 (N 0.01 T): 4.35 sqrt(3 E/(2 sigma)) = 172.6 -> 118.761046.
// (The rows above stress the member to its stability or beyond: the table's limit takes no raise.)
// Then the centric column 360 x 300 x 6 x 12, l0x 5.6, l0y 7 m, N 120 T, R 21000: lambda-bar-max
// 2.891666 (y): (1.2 + 0.35 x 2.891666) sqrt(1000) = 69.952206 (the row of m <= 0.3 at
// lambda-bar-x 1.104 gave 39.318, failing at 1.424), raised by sqrt(R / N/(c phi-y A)) =
// sqrt(21000/20129.9) = 1.021385: 71.448100 >= hw/tw 56; the stocky centric 420 x 300 x 5.8 x 14,
// 3 m, N 150 T: lambda-bar-max 1.249379 < 2: (1.3 + 0.15 s^2) sqrt(E/R) = 47.946398, raised by
// sqrt(21500/15512.1) = 1.177292: 56.446892 < 67.586: beyond its limit, the web is carried with
// its reduced section (web mark 1); the same at l0x 15 m: lambda-bar-x 2.559205 (the buckling
// plane), centric row (1.2 + 0.35 s) sqrt(E/R) = 65.497399, below the row of m <= 0.3
// (0.36 + 0.8 s) sqrt(E/R) = 75.237129, which stands (a moment never raises the limit), raised by
// sqrt(21500/19470.3) = 1.050832: 79.061581 >= 67.586. The alpha 0.5 row's web (71.5 against
// 31.92) is carried with its reduced section too.
TEST(TcvnColumn, WebLimitByTheStressGradient) {
  struct Case {
    double h, b, tw, tf, l0x, l0y, R, N, M, Q, alpha, limit;
    bool web;
  };
  for (const Case& c : {
           Case{0.6, 0.25, 0.008, 0.014, 6, 6, 21500, 231.52, 0, 0, 0, 71.881686, true},
           Case{0.6, 0.25, 0.008, 0.014, 6, 6, 21500, 173.64, 12.689222, 0, 0.5, 31.917929, false},
           Case{0.6, 0.25, 0.008, 0.014, 6, 6, 21500, 138.912, 20.302755, 0, 0.8, 74.443085, true},
           Case{0.6, 0.25, 0.008, 0.014, 6, 6, 21500, 115.76, 25.378444, 0, 1, 99.671021, true},
           Case{0.6, 0.25, 0.008, 0.014, 6, 6, 21500, 57.88, 38.067666, 0, 1.5, 118.761046, true},
           Case{0.6, 0.25, 0.008, 0.014, 6, 6, 21500, 57.88, 38.067666, 60, 1.5, 94.328433, true},
           Case{0.6, 0.25, 0.008, 0.014, 6, 6, 21500, 0.01, 50.756888, 0, 1.999914, 118.761046,
                true},
           Case{0.36, 0.3, 0.006, 0.012, 5.6, 7, 21000, 120, 0, 0, 0, 71.448100, true},
           Case{0.42, 0.3, 0.0058, 0.014, 3, 3, 21500, 150, 0, 0, 0, 56.446892, false},
           Case{0.42, 0.3, 0.0058, 0.014, 15, 6, 21500, 150, 0, 0, 0, 79.061581, true}}) {
    SCOPED_TRACE(testing::Message() << c.h << " x " << c.b << " alpha " << c.alpha);
    PositionD d{};
    d.SectionKind = kSectionWelded;
    d.h = c.h, d.b = c.b, d.tw = c.tw, d.tf = c.tf, d.l0x = c.l0x, d.l0y = c.l0y;
    d.E = 2.1e7, d.R = c.R, d.Rc = 12500, d.gammaC = 1;
    d.N = c.N, d.M = c.M, d.Q = c.Q, d.MPrime = c.M;
    EvaluateTcvnColumn(d, true, true, units::kLengthM, BuiltInEccentricityTable());
    EXPECT_NEAR(d.WebLimit, c.limit, 2e-6);
    // (A web beyond its limit is carried with its reduced section: it passes, reduced.)
    EXPECT_EQ(d.WebMark, 1);
    EXPECT_EQ(TcvnWebReduced(d), !c.web);
  }
  // The formula at alpha 2 below its cap: sigma 20000, tau 12000 T/m2, beta = 1.4 x 3 x 0.6 =
  // 2.52: 4.35 sqrt(3 E/(20000 sqrt(4 + 4 x 2.52^2))) = 104.845982; at alpha 0.5 the table's
  // limit stands, at 0.75 halfway to the formula's 81.997029 at alpha 1.
  const double E = 2.1e7, R = 21500;
  EXPECT_NEAR(TcvnCompressedWebLimit(40, 2, 20000, 12000, E, R), 104.845982, 1e-6);
  EXPECT_NEAR(TcvnCompressedWebLimit(40, 0.5, 20000, 12000, E, R), 40, 1e-12);
  EXPECT_NEAR(TcvnCompressedWebLimit(40, 0.75, 20000, 12000, E, R), 60.998514, 1e-6);
}

// The most slender web a column carries with its reduced section, by the stress gradient (the
// rows of WebLimitByTheStressGradient, 600 x 250 x 8 x 14, sigma_max 20000 T/m2): 5.5 sqrt(E/R) =
// 171.890989 up to alpha 0.5 (a web in near-uniform compression); at alpha 0.8 171.890989 +
// (99.671021 - 171.890989) x 0.6 = 128.559008; from alpha 1 the formula's limit itself, 99.671021,
// 118.761046 and with Q 60 T 94.328433 at alpha 1.5 (a web beyond it fails).
TEST(TcvnColumn, MostSlenderReducedWebByTheStressGradient) {
  struct Case {
    double N, M, Q, bound;
  };
  for (const Case& c : {Case{231.52, 0, 0, 171.890989}, Case{173.64, 12.689222, 0, 171.890989},
                        Case{138.912, 20.302755, 0, 128.559008},
                        Case{115.76, 25.378444, 0, 99.671021},
                        Case{57.88, 38.067666, 0, 118.761046},
                        Case{57.88, 38.067666, 60, 94.328433}}) {
    SCOPED_TRACE(testing::Message() << "N " << c.N << " M " << c.M << " Q " << c.Q);
    PositionD d{};
    d.SectionKind = kSectionWelded;
    d.h = 0.6, d.b = 0.25, d.tw = 0.008, d.tf = 0.014, d.l0x = 6, d.l0y = 6;
    d.E = 2.1e7, d.R = 21500, d.Rc = 12500, d.gammaC = 1;
    d.N = c.N, d.M = c.M, d.Q = c.Q, d.MPrime = c.M;
    EvaluateTcvnColumn(d, true, true, units::kLengthM, BuiltInEccentricityTable());
    EXPECT_NEAR(TcvnMostSlenderReducedWeb(d), c.bound, 2e-6);
  }
}

// The panel of a column's reduced web (1000 x 300 x 6 x 16, l0x 6, l0y 3 m, R 21500, Rc 12500,
// N 99.38 T, M 0: sigma1 = N/A = 6449.90 T/m2, sigma_cr 27972.22 (Ccr 34.670), lambda-w^2
// 26.648169; the web limit 62.338103 < hw/tw 161.333 < 5.5 sqrt(E/R)) is as long as the column, or as the spacing of
// its web stiffeners where it has them, or endless where neither is known:
//  length 6 m, Q 28 T (tau 4820.94): mu 6.198347, tau_cr 4927.05, the panel at 1.005265: the web
//    fails (not reduced), its ratio in the frame's list 161.333/62.338103 = 2.588037;
//  stiffeners at 3 hw = 2.904 m, Q 28 T: mu 3, tau_cr = 10.3 (1 + 0.76/9) 12500/26.648169 =
//    5239.47, the panel at 0.948572: reduced;
//  no length, Q 27.5 T (tau 4734.85): tau_cr = 10.3 x 12500/26.648169 = 4831.48, the panel at
//    1.006762: fails (over the 6 m length it holds at 0.988267).
TEST(TcvnColumn, AReducedWebIsTakenOnlyWhereItsPanelHoldsItsShear) {
  struct Case {
    double length, spacing, Q, panel;
    bool reduced;
  };
  for (const Case& c : {Case{6, 0, 28, 1.005265, false}, Case{6, 2.904, 28, 0.948572, true},
                        Case{0, 0, 27.5, 1.006762, false}, Case{6, 0, 27.5, 0.988267, true}}) {
    SCOPED_TRACE(testing::Message() << "length " << c.length << " spacing " << c.spacing << " Q "
                                    << c.Q);
    PositionD d{};
    d.SectionKind = kSectionWelded;
    d.h = 1.0, d.b = 0.3, d.tw = 0.006, d.tf = 0.016, d.l0x = 6, d.l0y = 3;
    d.SegmentLength = c.length;
    d.WebStiffener = c.spacing > 0 ? 1 : 0;
    d.StiffenerSpacing = c.spacing;
    d.E = 2.1e7, d.R = 21500, d.Rc = 12500, d.gammaC = 1;
    d.N = 99.38, d.M = 0, d.Q = c.Q, d.MPrime = 0;
    const TcvnChecks checks =
        EvaluateTcvnColumn(d, true, true, units::kLengthM, BuiltInEccentricityTable());
    EXPECT_NEAR(d.WebLimit, 62.338103, 2e-6);
    EXPECT_NEAR(TcvnColumnWebPanelRatio(d), c.panel, 2e-6);
    EXPECT_EQ(checks.Local, c.reduced);
    EXPECT_EQ(TcvnWebReduced(d), c.reduced);
    if (!c.reduced) {
      EXPECT_NEAR(TcvnColumnFailedWebRatio(d), 2.588037, 2e-6);
    }
  }
}

// A rafter's position in compression (N above 0) takes the web limit of a member in compression
// with bending, its table's limit raised by sqrt(gamma_c R / sigma_s) where the member is stressed
// below its stability (sigma_s the larger of N/(phi_e A) and N/(c phi_y A)), by at most 25 %, never
// above a beam's sqrt(10.3 E/R); a web beyond that limit within a beam's own is carried with its
// reduced section (of the web only [hw/tw] tw counts, half next to each flange), on which the
// strength and the stresses of the stability checks are taken. Cases (worked out in
// docs/tcvn5575-member-checks.md, "Plates of a member in compression"; gamma_c 1):
//  600 x 200 x 6 x 10, 6 / 1.5 m, R 21000, N 3 T, M 0.2 T.m (near a point of contraflexure, N/A
//    401 T/m2 = 1.9 % of R): out of the plane phi-y 0.919700, mx 0.335660, c 0.809742: sigma_s =
//    538.551 T/m2, sqrt(R/sigma_s) 6.244478 capped at 1.25; the table's limit (lambda-bar-x 0.777,
//    m 0.3357) 32.106 x 1.25 = 40.132576 < hw/tw 96.667 (within a beam's 101.489): the web counts
//    40.132576 x 6 = 240.8 mm, A 74.80 -> 54.4477 cm2, Wx 1485.63 -> 1420.58 cm3; N/(c phi-y A)
//    739.859 T/m2 on it (3.5 % of R);
//  the same under N 60 T, M 0.5 T.m (N/A 8021 T/m2): raise 1.529404 capped at 1.25; table
//    sqrt(E/R) (m 0.042) x 1.25 = 39.528471 < 96.667: A 54.2302 cm2, N/(c phi-y A) 12383.3 T/m2;
//  the two-span example's rafter near its point of contraflexure, 550 x 250 x 7 x 10 mm in kN and
//    cm, l0x 904.5, l0y 150.1 cm, R 23, E 21000 kN/cm2, N 35 kN, M 200 kN.cm (N/A 0.402 kN/cm2):
//    in the plane phi-e 0.739941, sigma_s 0.543066, raise 6.507850 capped at 1.25; table 42.684
//    (alpha 0.452) x 1.25 = 53.355058 < 75.714: A 87.10 -> 76.144 cm2, N/(phi-e A) 0.621206.
TEST(TcvnBeam, ARafterInCompressionTakesTheCompressedWebLimitRaisedBelowItsStability) {
  struct Case {
    double h, b, tw, tf, l0x, l0y, E, R, N, M, Q;
    std::uint8_t unit;
    double limit, reducedA, worst;
  };
  for (const Case& c : {
           Case{0.6, 0.2, 0.006, 0.01, 6, 1.5, 2.1e7, 21000, 3, 0.2, 1, units::kLengthM, 40.132576,
                0.00544477, 739.859},
           Case{0.6, 0.2, 0.006, 0.01, 6, 1.5, 2.1e7, 21000, 60, 0.5, 1, units::kLengthM, 39.528471,
                0.00542302, 12383.2603},
           Case{55, 25, 0.7, 1, 904.5, 150.1, 21000, 23, 35, 200, 30, units::kLengthCM, 53.355058,
                76.144, 0.621206}}) {
    SCOPED_TRACE(testing::Message() << c.h << " x " << c.b << " N " << c.N << " M " << c.M);
    PositionD d{};
    d.SectionKind = kSectionWelded;
    d.h = c.h, d.b = c.b, d.tw = c.tw, d.tf = c.tf, d.l0x = c.l0x, d.l0y = c.l0y;
    d.E = c.E, d.R = c.R, d.Rc = 0.58 * c.R, d.gammaC = 1;
    d.N = c.N, d.M = c.M, d.Q = c.Q, d.MPrime = c.M;
    const TcvnChecks checks = EvaluateTcvnBeam(d, c.unit, &BuiltInEccentricityTable());
    EXPECT_NEAR(d.WebLimit, c.limit, 2e-6);
    EXPECT_EQ(d.WebMark, 1);
    EXPECT_TRUE(TcvnWebReduced(d));
    EXPECT_NEAR(TcvnEffectiveSection(d).A / c.reducedA, 1, 2e-6);
    EXPECT_NEAR(std::max(d.SigmaInPlane, d.SigmaOutOfPlane) / c.worst, 1, 2e-6);
    EXPECT_TRUE(checks.Strength && checks.Overall && checks.Local);
  }
}

// One code in both precisions: the double-precision position gives the single-precision values.
TEST(TcvnColumn, DoublePrecisionPositionGivesTheSameChecks) {
  const EccentricityTable table = BuiltInTable();
  PositionRec p = Welded(25, 40, 1.2f, 0.8f, 1000, 500);
  p.N = 60000;
  p.M = 1.2e6f;
  p.Q = 5000;
  p.MPrime = 0.8e6f;
  PositionD d{};
  d.b = 25, d.h = 40, d.tf = 1.2, d.tw = 0.8, d.l0x = 1000, d.l0y = 500;
  d.E = 2.1e6, d.R = 2150, d.Rc = 1250, d.gammaC = 1;
  d.N = 60000, d.M = 1.2e6, d.Q = 5000, d.MPrime = 0.8e6;
  const TcvnChecks cf = EvaluateTcvnColumn(p, true, true, units::kLengthCM, table);
  const TcvnChecks cd =
      EvaluateTcvnColumn(d, true, true, units::kLengthCM, BuiltInEccentricityTable());
  EXPECT_EQ(cf.Strength, cd.Strength);
  EXPECT_EQ(cf.Overall, cd.Overall);
  EXPECT_EQ(cf.Local, cd.Local);
  EXPECT_REL(d.Ix, 26132.6251);
  EXPECT_REL(d.m1, 2.18940907);
  EXPECT_REL(p.SigmaInPlane, d.SigmaInPlane);
  EXPECT_REL(p.SigmaOutOfPlane, d.SigmaOutOfPlane);
  EXPECT_REL(p.WebLimit, d.WebLimit);
  const TcvnChecks bf = EvaluateTcvnBeam(p, units::kLengthCM);
  const TcvnChecks bd = EvaluateTcvnBeam(d, units::kLengthCM);
  EXPECT_EQ(bf.Overall, bd.Overall);
  EXPECT_REL(p.tau, d.tau);
}

// ---- Limiting slenderness of a main column (TCVN 5575, table of the limiting slenderness of
// compression members, main columns: [lambda] = 180 - 60 alpha, alpha = N/(phi A R gamma_c) not
// below 0.5; by the table's note phi_e stands for phi in a member in compression with bending, so
// phi is the in-plane coefficient min(phi_e, phi of lambda-x), never above phi of lambda-max).
// Welded I 612 x 207 x 11 x 14 mm, R 2300, Rc 1300 kG/cm2, E 2.1e6, gamma_c 1,
// N 31.7 T, M 30.2 T.m, l0y 2.5 m.
// A = 2 * 20.7 * 1.4 + 58.4 * 1.1 = 122.2 cm2; Ix = (20.7 * 61.2^3 - 19.6 * 58.4^3)/12 =
// 70084.15 cm4, ix = 23.94828 cm, Wx = 2 Ix/61.2 = 2290.332 cm3; Iy = 2 * 1.4 * 20.7^3/12 +
// 58.4 * 1.1^3/12 = 2076.08 cm4, iy = 4.1218 cm, lambda-y = 250/4.1218 = 60.65.
// e = M/N = 95.268 cm, m = e A/Wx = 5.0830; one flange to the web r = 28.98/64.24 = 0.4511.
// l0x 38.1 m: lambda-x = 159.09, lambda-bar-x = 159.09 sqrt(2300/2.1e6) = 5.2651 (> 5: eta =
//   1.2 + 0.05 (0.4511 - 0.25)/0.25 = 1.2402), m1 = eta m = 6.3041; phi-e between the table rows
//   5 (120, 117 at m1 6, 6.5 -> 118.175) and 5.5 (112, 108 -> 109.567): 0.11361, below
//   phi(lambda-x) (lambda-bar > 4.5) = 332/(5.2651^2 (51 - 5.2651)) = 0.26187;
//   sigma = N/(phi-e A) = 2283.3 kG/cm2, 0.9927 of R: the stability alone passes.
//   alpha = N/(phi-e A R) = 0.99274, [lambda] = 180 - 59.565 = 120.435: 159.09 > 120.44 fails,
//   governing ratio 159.09/120.435 = 1.3210 (phi of lambda-max alone gave alpha 0.4307 -> 0.5
//   and [lambda] 150).
// l0x 27.0 m: lambda-x = 112.74, lambda-bar-x = 3.7312 (eta 1.2402 as m > 5); phi-e between rows
//   3.5 (153, 145 -> 148.134) and 4 (140, 135 -> 136.959) at 0.4624 of the way: 0.14297, below
//   phi(112.74) = 1.47 - 13 R/E - (0.371 - 27.3 R/E) 3.7312 + (0.0275 - 5.53 R/E) 3.7312^2 =
//   0.48159; sigma = 1814.5 kG/cm2, ratio 0.7889; alpha = 0.78889, [lambda] = 132.667 >= 112.74
//   passes, governing ratio 112.743/132.667 = 0.8498. With gamma_c 0.9 alpha = 0.87654,
//   [lambda] = 127.408.
PositionRec MainColumn(float l0x) {
  PositionRec p = Welded(20.7f, 61.2f, 1.4f, 1.1f, l0x, 250);
  p.R = 2300;
  p.Rc = 1300;
  p.N = 31700;
  p.M = 3.02e6f;
  return p;
}

TEST(TcvnColumn, MainColumnWithinItsLimitingSlenderness) {
  const EccentricityTable table = BuiltInTable();
  struct Row {
    float l0x;
    double lambdaX, phiE, stability, limit, ratio;
    bool overall;
    const char* reason;
  };
  const Row rows[] = {
      {3810, 159.093, 0.11361, 0.9927, 120.435, 1.3210, false, "lambda 159 > 120"},
      {2700, 112.743, 0.14297, 0.7889, 132.667, 0.8498, true, ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.l0x);
    PositionRec p = MainColumn(r.l0x);
    const TcvnChecks c = EvaluateTcvnColumn(p, true, true, units::kLengthCM, table);
    EXPECT_NEAR(p.lambdaX, r.lambdaX, 2e-3);
    EXPECT_NEAR(p.lambdaMax, r.lambdaX, 2e-3);
    EXPECT_NEAR(p.phiE, r.phiE, 2e-5);
    EXPECT_NEAR(p.SigmaInPlane / 2300, r.stability, 1e-4);
    EXPECT_NEAR(TcvnColumnSlendernessLimit(p), r.limit, 2e-2);
    EXPECT_TRUE(c.Strength);
    EXPECT_TRUE(c.Local);
    EXPECT_EQ(c.Overall, r.overall);
    EXPECT_EQ(p.InPlaneMark, r.overall ? 1 : 0);  // lambda-x is beyond the limit
    EXPECT_EQ(p.OutOfPlaneMark, 1);                // lambda-y 60.65 is not
    EXPECT_NEAR(TcvnColumnGoverningRatio(p, true, true), r.ratio, 2e-4);
    EXPECT_EQ(c.Passes(true, true), r.overall);
    // Without the overall stability neither the limit nor the stability counts.
    EXPECT_TRUE(c.Passes(false, true));
    EXPECT_NEAR(TcvnColumnGoverningRatio(p, false, true), 1578.0 / 2300, 1e-4);
    if (!r.overall) {
      EXPECT_EQ(SlendernessBeyondLimitText(p.lambdaMax, TcvnColumnSlendernessLimit(p)), r.reason);
    }
  }

  // gamma_c below 1.
  PositionRec p = MainColumn(2700);
  p.gammaC = 0.9f;
  EvaluateTcvnColumn(p, true, true, units::kLengthCM, table);
  EXPECT_NEAR(TcvnColumnSlendernessLimit(p), 127.408, 2e-2);

  // alpha has no upper bound (above 1 the stability fails anyway). Under 79.25 T: m = 2.03320,
  // eta (lambda-bar <= 5, m <= 5) = 1.30815, m1 = 2.65974; phi-e between the columns 2.5 and 3 of
  // rows 3.5 (258, 233 -> 250.013) and 4 (232, 212 -> 225.611): 0.238731; alpha = 1.18111,
  // [lambda] = 109.133. Under 400 T: m = 0.40283, eta 1.34548, m1 = 0.54200; phi-e between the
  // columns 0.5 and 0.75 of rows 3.5 (455, 408 -> 447.104) and 4 (394, 356 -> 387.616): 0.419602;
  // alpha = 3.39175 and 180 - 60 alpha = -23.5 stops at 0: no slenderness holds, and the governing
  // ratio is the in-plane stability 3.3917 (a limit of 0 leaves the slenderness out of it).
  for (const double n : {79250.0, 400000.0}) {
    SCOPED_TRACE(n);
    p = MainColumn(2700);
    p.N = static_cast<float>(n);
    EvaluateTcvnColumn(p, true, true, units::kLengthCM, table);
    EXPECT_NEAR(TcvnColumnSlendernessLimit(p), n < 1e5 ? 109.133 : 0.0, 2e-2);
    EXPECT_EQ(p.InPlaneMark, 0);
  }
  EXPECT_NEAR(TcvnColumnGoverningRatio(p, true, true), 3.3917, 2e-4);
  // (No "lambda 113 > 0": the limit that applies is said, and why it leaves none.)
  EXPECT_EQ(SlendernessBeyondLimitText(p.lambdaMax, TcvnColumnSlendernessLimit(p)),
            "lambda 113, giới hạn [lambda] = 180 - 60 alpha <= 0 với alpha = N/(phi A gamma_c R) "
            ">= 3: lực nén vượt 3 lần khả năng ổn định");
  // At l0x 62 m, lambda 258.9, lambda-bar 8.5678: phi-e between rows 8 (78, 76 -> 76.784) and 9
  // (66, 65 -> 65.392) at m1 6.3041: 0.070315, below phi = 332/(8.5678^2 (51 - 8.5678)) =
  // 0.10659; alpha = 31700/(0.070315 x 122.2 x 2300) = 1.6040, [lambda] = 83.758: "lambda 259 >
  // 84". At l0x 370 m, lambda-bar = 1545.0 x sqrt(2300/2.1e6) = 51.1 lies beyond the buckling
  // curve (phi 0): in plane phi-e alone, and the limit of alpha 1, 120, under any force.
  p = MainColumn(6200);
  EvaluateTcvnColumn(p, true, true, units::kLengthCM, table);
  EXPECT_NEAR(TcvnColumnSlendernessLimit(p), 83.758, 2e-2);
  EXPECT_EQ(SlendernessBeyondLimitText(p.lambdaMax, TcvnColumnSlendernessLimit(p)),
            "lambda 259 > 84");
  PositionRec q = MainColumn(37000);
  EvaluateTcvnColumn(q, true, true, units::kLengthCM, table);
  EXPECT_EQ(TcvnColumnSlendernessLimit(q), 120);
  q.N = 300000;
  EXPECT_EQ(TcvnColumnSlendernessLimit(q), 120);
  EXPECT_GE(TcvnColumnGoverningRatio(q, true, true), q.lambdaMax / 120 * (1 - 1e-6));

  // Whole numbers that would read equal take a decimal.
  EXPECT_EQ(SlendernessBeyondLimitText(150.3, 150), "lambda 150.3 > 150.0");
  EXPECT_EQ(SlendernessBeyondLimitText(140.97, 140.96), "lambda 140.97 > 140.96");
}

// ---- Centric capacity in the frame plane (TCVN 5575: a member in compression with bending is
// checked in the plane of the moment by N/(phi_e A) <= R gamma_c; a centrally compressed member by
// N/(phi A) <= R gamma_c with phi of its slenderness; the column is checked as both, so phi_e of
// a small m1 (at least 0.1) never lifts it above its centric buckling load).
// Welded I 321 x 200 x 7 x 8 mm, l0x 16 m, l0y 3 m, R 2300 kG/cm2, E 2.1e6, N 60 T:
// hw = 30.5, A = 2 * 20 * 0.8 + 30.5 * 0.7 = 53.35 cm2; Ix = 0.7 * 30.5^3/12 + 2 (20 * 0.8^3/12 +
// 16 * 15.65^2) = 9494.296 cm4, ix = 13.34026 cm, Wx = 591.545 cm3; lambda-x = 1600/13.34026 =
// 119.938, lambda-bar-x = 119.938 sqrt(2300/2.1e6) = 3.96926; Iy = 1067.54, iy = 4.4733,
// lambda-y = 67.07.
// Centric phi (2.5 < lambda-bar <= 4.5): 1.47 - 13 R/E - (0.371 - 27.3 R/E) 3.96926 +
// (0.0275 - 5.53 R/E) 3.96926^2 = 0.439687; N/(phi A R) = 60000/(0.439687 * 53.35 * 2300) =
// 1.11210: fails.
// M = 0: m1 = 0, looked up at 0.1: phi-e between rows 3.5 (0.587) and 4 (0.505) at 0.93853 of
//   the way = 0.510041, N/(phi-e A R) = 0.95870 (which passed alone).
// M = 1 T.m: m = e A/Wx = 1.66667 * 53.35/591.545 = 0.150313, r = 16/21.35 = 0.749415,
//   eta(0.5) = 1.75 - 0.015031 - 0.02 (4.849687) 3.96926 = 1.349970, eta(1) = 1.90 - 0.015031 -
//   0.02 (5.849687) 3.96926 = 1.420585, eta = 1.385195, m1 = 0.208213; phi-e: row 3.5 0.587 -
//   0.065 (0.72142) = 0.540108, row 4 0.505 - 0.058 (0.72142) = 0.463158, 0.467888 (1.04507).
// Both take the centric phi: 1.11210. The limiting slenderness takes the same coefficient:
// alpha = 1.11210, [lambda] = 180 - 66.726 = 113.274 < 119.94 fails too (alpha bounded to 1
// gave 120, which lambda-x 119.94 met).
PositionRec LightColumn(float m) {
  PositionRec p = Welded(20, 32.1f, 0.8f, 0.7f, 1600, 300);
  p.R = 2300;
  p.Rc = 1300;
  p.N = 60000;
  p.M = m;
  p.Q = 500;
  return p;
}

TEST(TcvnColumn, InPlaneCoefficientIsNeverAboveTheCentricPhi) {
  const EccentricityTable table = BuiltInTable();
  EXPECT_NEAR(EccentricBucklingCoefficient(table, 0.1, 3.96926), 0.510041, 2e-6);
  for (const float m : {0.0f, 1e5f}) {
    SCOPED_TRACE(m);
    PositionRec p = LightColumn(m);
    const TcvnChecks c = EvaluateTcvnColumn(p, true, true, units::kLengthCM, table);
    EXPECT_REL(p.A, 53.35);
    EXPECT_NEAR(p.lambdaX, 119.938, 1e-3);
    EXPECT_NEAR(p.lambdaBarX, 3.96926, 1e-5);
    EXPECT_NEAR(EccentricBucklingCoefficient(table, p.m1, p.lambdaBarX),
                m > 0 ? 0.467888 : 0.510041, 2e-6);
    EXPECT_NEAR(p.phiE, 0.439687, 2e-6);
    EXPECT_NEAR(p.SigmaInPlane / 2300, 1.11210, 1e-5);
    EXPECT_EQ(p.InPlaneMark, 0);
    EXPECT_EQ(p.OutOfPlaneMark, 1);
    EXPECT_TRUE(c.Strength);
    EXPECT_TRUE(c.Local);
    EXPECT_FALSE(c.Overall);
    EXPECT_NEAR(TcvnColumnSlendernessLimit(p), 113.274, 2e-3);
    // The in-plane 1.11210 governs the slenderness 119.938/113.274 = 1.05883.
    EXPECT_NEAR(TcvnColumnGoverningRatio(p, true, true), 1.11210, 1e-5);
  }
}

TEST(TcvnColumn, ShapeFactorOfTheStrongAxis) {
  // No jump at m = 5 and at lambda-bar = 5: the rows meet the constants.
  for (double lb : {0.0, 2.0, 5.0}) {
    EXPECT_NEAR(ShapeFactor(0.25, 5, lb), 1.2, 1e-12);
    EXPECT_NEAR(ShapeFactor(0.5, 5, lb), 1.25, 1e-12);
    EXPECT_NEAR(ShapeFactor(1.0, 5, lb), 1.4 - 0.02 * lb, 1e-12);
  }
  EXPECT_NEAR(ShapeFactor(1.0, 2, 5.0), 1.3, 1e-12);  // 1.90 - 0.2 - 0.02 * 4 * 5
  // A small eccentricity gives the largest factor: m = 0.1, lambda-bar = 1:
  // 1.45 - 0.005 - 0.049 = 1.396 (0.25); 1.75 - 0.01 - 0.098 = 1.642 (0.5).
  EXPECT_NEAR(ShapeFactor(0.25, 0.1, 1), 1.396, 1e-12);
  EXPECT_NEAR(ShapeFactor(0.5, 0.1, 1), 1.642, 1e-12);
  EXPECT_NEAR(ShapeFactor(0.3, 0.1, 1), 1.396 + (1.642 - 1.396) * 0.2, 1e-12);
  EXPECT_NEAR(ShapeFactor(0.1, 0.1, 1), 1.396, 1e-12);  // below 0.25: the 0.25 row
  EXPECT_NEAR(ShapeFactor(3.0, 6, 2), 1.36, 1e-12);     // m > 5: 1.4 - 0.02 lambda-bar
  EXPECT_NEAR(ShapeFactor(0.4, 6, 7), 1.2 + 0.05 * 0.6, 1e-12);
}

TEST(TcvnColumn, BucklingCoefficientBands) {
  // R/E = 1/4 makes lambda-bar = lambda/2 exactly: lambda-bar 2.5 takes the first formula, 4.5
  // the second, 6 the third.
  const double E = 4e6, R = 1e6, rE = 0.25;
  EXPECT_NEAR(BucklingCoefficient(E, R, 5), 1 - (0.073 - 5.53 * rE) * 2.5 * std::sqrt(2.5),
              1e-12);
  EXPECT_NEAR(BucklingCoefficient(E, R, 9),
              1.47 - 13 * rE - (0.371 - 27.3 * rE) * 4.5 + (0.0275 - 5.53 * rE) * 20.25, 1e-12);
  EXPECT_NEAR(BucklingCoefficient(E, R, 12), 332.0 / (36 * 45), 1e-12);
  EXPECT_EQ(BucklingCoefficient(E, R, 0), 1.0);
  // Steel: lambda 100 at E 2.1e6, R 2150: lambda-bar = 3.199702, second formula = 0.582616
  EXPECT_NEAR(BucklingCoefficient(2.1e6, 2150, 100), 0.5826155, 1e-6);
  EXPECT_THROW(BucklingCoefficient(E, R, 120), DesignCalculationError);  // lambda-bar 60
}

TEST(TcvnColumn, EccentricityTableLookUp) {
  const EccentricityTable t = BuiltInTable();
  EXPECT_NEAR(EccentricBucklingCoefficient(t, 1, 1), 0.653, 1e-6);    // a cell
  EXPECT_NEAR(EccentricBucklingCoefficient(t, 4.5, 14), 0.041, 1e-6); // last row
  EXPECT_NEAR(EccentricBucklingCoefficient(t, 30, 0.2), 0.077, 1e-6); // clamped to (20; 0.5)
  EXPECT_NEAR(EccentricBucklingCoefficient(t, 0.01, 0.5), 0.967, 1e-6);  // clamped to 0.1
  // Between the heads: m1 0.75 .. 1 at lambda-bar 1, halfway: (0.711 + 0.653)/2 = 0.682
  EXPECT_NEAR(EccentricBucklingCoefficient(t, 0.875, 1), 0.682, 1e-6);
}

TEST(TcvnColumn, OutOfPlaneCoefficientBands) {
  const double beta = 1, phiY = 0.686, phiB = 0.9;
  // mx = 5: beta/(1 + (0.65 + 0.25) * 5) = 1/5.5, and the blended band starts from the same c5.
  EXPECT_NEAR(OutOfPlaneCoefficient(5, beta, phiY, phiB), 1 / 5.5, 1e-12);
  EXPECT_NEAR(OutOfPlaneCoefficient(5.000001, beta, phiY, phiB), 1 / 5.5, 1e-6);
  // mx = 10: 1/(1 + 10 phiY/phiB) = 0.1159794, reached from the band without a jump.
  EXPECT_NEAR(OutOfPlaneCoefficient(10, beta, phiY, phiB), 1 / (1 + 10 * phiY / phiB), 1e-12);
  EXPECT_NEAR(OutOfPlaneCoefficient(9.999999, beta, phiY, phiB), 0.11597938, 1e-6);
  // mx = 7.5 blends both halves: 0.5/5.5 + 0.5 * 0.1159794 = 0.1488988
  EXPECT_NEAR(OutOfPlaneCoefficient(7.5, beta, phiY, phiB), 0.14889878, 1e-7);
  EXPECT_NEAR(OutOfPlaneCoefficient(1, beta, phiY, phiB), 1 / 1.7, 1e-12);
  EXPECT_NEAR(OutOfPlaneCoefficient(2, 0.9, phiY, phiB), 0.9 / (1 + 0.75 * 2), 1e-12);
}

// The column of the hand-checked test above, slender out of the plane (l0y 7 and 9 m, so
// lambda-y = 118.8 and 152.8 exceed lambda-c = 98.13 and beta = sqrt(phi-c/phi-y) > 1). The
// torsional-flexural limit of c for an I with two axes of symmetry, with hf = h - tf = 38.8:
// It = (2 * 25 * 1.2^3 + 37.6 * 0.8^3)/3 = 35.21707; rho = (Ix + Iy)/(A hf^2) =
// 29259.23/135610.3 = 0.2157601; mu = 2 + 0.156 It lambda-y^2/(A hf^2); delta = 4 rho/mu;
// c-max = 2/(1 + delta + sqrt((1 - delta)^2 + 16/mu (M'/(N hf))^2)).
TEST(TcvnColumn, OutOfPlaneCoefficientNeverAboveItsLimit) {
  const EccentricityTable table = BuiltInTable();
  struct Case {
    float l0y, N, MPrime;
    double cMax, sigma;
  } cases[] = {
      // No moment: phi-y(118.8162) = 0.4681334, phi-c = 0.5948307, beta = 1.127228 = c of the
      // formula; mu = 2.571923, delta = 0.3355623 < 1, so c-max = 1 and
      // sigma = N/(phi-y A) = 30000/(0.4681334 * 90.08) = 711.4154 (beta would give 631.12).
      {700, 30000, 0, 1.0, 711.41538},
      // M' 2 T.m: phi-y(152.7637) = 0.3013452, beta = 1.404962; mx = M' A/(N Wx) = 0.6894064,
      // c = beta/(1 + 0.7 mx) = 0.9476437; mu = 2.945424, delta = 0.2930106,
      // M'/(N hf) = 0.2577320: c-max = 2/(1.2930106 + sqrt(0.4999340 + 0.3608343)) = 0.9006035
      // governs; sigma = 20000/(0.9006035 * 0.3013452 * 90.08) = 818.0949 (not 777.49).
      {900, 20000, 0.2e6f, 0.90060349, 818.09485},
  };
  for (const Case& k : cases) {
    PositionRec p = Welded(25, 40, 1.2f, 0.8f, 1000, k.l0y);
    p.N = k.N;
    p.MPrime = k.MPrime;
    EvaluateTcvnColumn(p, true, true, units::kLengthCM, table);
    EXPECT_REL(OutOfPlaneCoefficientLimit(p, k.N, k.MPrime), k.cMax) << k.l0y;
    EXPECT_REL(p.SigmaOutOfPlane, k.sigma) << k.l0y;
  }
}

// mx >= 10 takes phi-b of the lateral-torsional buckling over l0y as a beam does, with h - tf:
// l0y 9 m, N 10 T, M' 16 T.m: mx = 11.03050; alpha = 8 (900 * 1.2/(25 * 38.8))^2 (1 + 0.8^3 *
// 19.4/(25 * 1.2^3)) = 12.19756 (h in place of h - tf gave 11.47669); psi = 3.103829;
// phi1 = psi (Iy/Ix)(40/900)^2 E/R = 0.7164791 = phi-b; phi-y = 0.3013452;
// c = 1/(1 + mx phi-y/phi-b) = 0.1773257 (below c-max 0.1829808);
// sigma = N/(c phi-y A) = 2077.474 (2105.72 with h).
TEST(TcvnColumn, LateralBucklingOfTheOutOfPlaneCheckAsForABeam) {
  PositionRec p = Welded(25, 40, 1.2f, 0.8f, 1000, 900);
  TcvnColumnProperties(p, units::kLengthCM);
  EXPECT_REL(TcvnLateralBucklingPhiB(p, 900), 0.71647905);
  EXPECT_EQ(TcvnLateralBucklingPhiB(p, 0), 1.0);  // no length, no sideways buckling
  p.N = 10000;
  p.M = 1.6e6f;
  p.MPrime = 1.6e6f;
  EvaluateTcvnColumn(p, true, true, units::kLengthCM, BuiltInTable());
  EXPECT_REL(p.SigmaOutOfPlane, 2077.4737);
  EXPECT_REL(p.l0, 900.0);
}

TEST(TcvnColumn, WithoutAxialForceRaises) {
  const EccentricityTable t = BuiltInTable();
  PositionRec p = Welded(25, 40, 1.2f, 0.8f, 1000, 500);
  p.M = 1e6f;
  EXPECT_THROW(EvaluateTcvnColumn(p, true, true, units::kLengthCM, t), DesignCalculationError);
}

// ---- Procedures and search loops ----

class TcvnProcedureTest : public testing::Test {
 protected:
  TcvnProcedureTest() { LoadRolledSections(); }
  ScratchDir dir_;  // "ldfilt.dat" and "thepI.dat" land here
};

// A light column held out of its plane at 8 m (N 5 T, M 0.5 T.m): lambda_y <= 150 asks i_y >= 800 /
// 150 = 5.33 cm, about 0.24 b of a welded I, so b near 22 cm, which a 30 cm deep section has room
// for; its in-plane checks hold with 300 mm at l0x 5 m (lambda_x about 40). Growth mode 1 widens
// the flanges and keeps the depth within a few steps (its web, limited to about 45 by lambda-bar-x
// near 1.16, takes 7 mm and the depth grows under 3 cm); with the width fixed at 15 cm (mode 3) the flanges thicken and
// the procedure says so (true). Deepening in step with the width (b >= 0.35 h) would take the
// depth to about 63 cm.
TEST_F(TcvnProcedureTest, ColumnFailingOutOfItsPlaneWidensItsFlangesFirst) {
  const auto designed = [](std::uint8_t mode, bool& fixedWidthThickened) {
    PositionRec p = Welded(10.5f, 30, 0.8f, 0.6f, 500, 800);
    p.PositionTask = kTaskDesign;
    p.GrowthMode = mode;
    p.FixedWidth = 15;
    p.N = 5000;
    p.M = 5.0e4f;
    p.Q = 500;
    p.MPrime = 2.5e4f;
    fixedWidthThickened = TcvnColumnProcedure(1000, p, true, true, units::kLengthCM);
    return p;
  };
  bool thickened = true;
  const PositionRec wide = designed(1, thickened);
  EXPECT_FALSE(thickened);
  EXPECT_EQ(wide.AllChecksMark, 1);
  EXPECT_LE(wide.h, 33.0f);
  EXPECT_GE(wide.b, 20.0f);
  EXPECT_LE(wide.lambdaY, 150);
  const PositionRec fixed = designed(3, thickened);
  EXPECT_TRUE(thickened);
  EXPECT_FLOAT_EQ(fixed.b, 15);
  EXPECT_GT(fixed.tf, 0.8f);
}

// A column whose web alone fails is mended with its web: 420 x 300 x 2.2 x 14, l0x = l0y = 6 m,
// centric N 120 T: hw/tw = 39.2/0.22 = 178.2 above the most slender web a reduced section carries,
// 5.5 sqrt(E/R) = 171.9, every other check holding (N/A 1296 kG/cm2, N/(c phi-y A) 1703). The
// next listed web, 3 mm (130.7), is beyond its limit (the centric row at lambda-bar-max 2.499,
// 64.84, raised by sqrt(R/1756.9) = 1.137980: 72.14) and carried with its reduced section (A
// 95.76 -> 90.49 cm2: N/A 1326, N/(c phi-y A) 1756.9 kG/cm2): the depth and the flanges stay as
// they were, where growing the whole section would deepen a web no stockier. (The 5.8 mm web of
// this column, 67.59 against 64.84, failed before the raise and the reduced section.)
TEST_F(TcvnProcedureTest, ColumnFailingOnlyInItsWebTakesAThickerWeb) {
  PositionRec p = Welded(30, 42, 1.4f, 0.22f, 600, 600);
  p.PositionTask = kTaskDesign;
  p.GrowthMode = 1;
  p.N = 120000;
  {
    PositionRec first = p;
    const TcvnChecks c = EvaluateTcvnColumn(first, true, true, units::kLengthCM, BuiltInTable());
    ASSERT_TRUE(c.Strength && c.Overall && !c.Local);
    ASSERT_EQ(first.FlangeMark, 1);
    ASSERT_EQ(first.WebMark, 0);
  }
  TcvnColumnProcedure(1000, p, true, true, units::kLengthCM);
  EXPECT_EQ(p.AllChecksMark, 1);
  EXPECT_FLOAT_EQ(p.h, 42);
  EXPECT_FLOAT_EQ(p.b, 30);
  EXPECT_FLOAT_EQ(p.tf, 1.4f);
  EXPECT_FLOAT_EQ(p.tw, 0.3f);
  EXPECT_TRUE(TcvnWebReduced(p));
  EXPECT_NEAR(p.WebLimit, 72.140955, 1e-4);
  EXPECT_NEAR(p.sigma, 1326.074, 0.01);
  EXPECT_NEAR(p.SigmaOutOfPlane, 1756.870, 0.01);
}

TEST_F(TcvnProcedureTest, FailingColumnIsResizedUntilItPasses) {
  // 300 x 200 x 6 x 8 mm under N 60 T, M 20 T.m fails its strength (about 3200 kG/cm2).
  PositionRec p = Welded(20, 30, 0.8f, 0.6f, 800, 400);
  p.PositionTask = kTaskDesign;
  p.GrowthMode = 1;
  p.N = 60000;
  p.M = 2.0e6f;
  p.Q = 8000;
  p.MPrime = 1.0e6f;
  {
    PositionRec first = p;
    EXPECT_FALSE(EvaluateTcvnColumn(first, true, true, units::kLengthCM, BuiltInTable()).Strength);
  }
  TcvnColumnProcedure(1000, p, true, true, units::kLengthCM);

  EXPECT_EQ(p.AllChecksMark, 1);
  EXPECT_EQ(p.StrengthMark, 1);
  EXPECT_EQ(p.OverallMark, 1);
  EXPECT_EQ(p.LocalMark, 1);
  EXPECT_GT(p.h, 30.0f);
  // Depth grows in steps of 0.5 mm = 0.05 cm; the width keeps 0.35 h at least.
  const double steps = (p.h - 30.0) / 0.05;
  EXPECT_NEAR(steps, std::nearbyint(steps), 0.05);
  EXPECT_GE(p.b, 0.35f * p.h * 0.99999f);
  // The thicknesses come from the 1 mm list.
  EXPECT_NEAR(p.tw * 10, std::nearbyint(p.tw * 10), 1e-4);
  EXPECT_NEAR(p.tf * 10, std::nearbyint(p.tf * 10), 1e-4);
  // The section found passes on its own.
  PositionRec again = p;
  EXPECT_TRUE(
      EvaluateTcvnColumn(again, true, true, units::kLengthCM, BuiltInTable()).Passes(true, true));
  // And the evaluation wrote "ldfilt.dat" with the built-in table.
  EXPECT_TRUE(std::filesystem::exists(dir_.File(kEccentricityFile)));
}

TEST_F(TcvnProcedureTest, AdaptiveGrowthStepsInTheModelUnit) {
  // Growth mode 4 in centimetres: d = 0.01 m = 1 cm, so a failed strength deepens the section by
  // 2 cm (and widens it by 1 cm while h/3 > b).
  PositionRec p = Welded(12, 30, 0.8f, 0.6f, 600, 300);
  p.PositionTask = kTaskDesign;
  p.GrowthMode = 4;
  p.N = 60000;
  p.M = 2.0e6f;
  p.Q = 8000;
  TcvnColumnProcedure(3, p, false, false, units::kLengthCM);  // one growth step at most
  EXPECT_GE(p.h, 32.0f - 1e-4f);
  EXPECT_NEAR(p.h, std::nearbyint(p.h), 1e-4);  // whole centimetres
  EXPECT_NEAR(p.b, std::nearbyint(p.b), 1e-4);
}

TEST_F(TcvnProcedureTest, AdaptiveStepThinsAPassingWeb) {
  // A web within its limit is thinned in steps of d/10 = 1 mm to the thinnest web still within it
  // (a thinner one lies beyond its limit: the search keeps the web whole).
  const EccentricityTable t = BuiltInTable();
  PositionRec p = Welded(25, 40, 1.2f, 1.6f, 1000, 500);
  p.N = 60000;
  p.M = 1.2e6f;
  p.Q = 5000;
  TcvnChecks last;
  last.Strength = last.Overall = last.Local = true;
  TcvnColumnAdaptiveStep(p, last, 1.0, units::kLengthCM, t);
  PositionRec thinner = p;
  thinner.tw = p.tw - 0.1f;
  EvaluateTcvnColumn(p, true, true, units::kLengthCM, t);
  EvaluateTcvnColumn(thinner, true, true, units::kLengthCM, t);
  EXPECT_LT(p.tw, 1.6f);
  EXPECT_EQ(p.WebMark, 1);
  EXPECT_FALSE(TcvnWebReduced(p));
  EXPECT_GT(thinner.hw / thinner.tw, thinner.WebLimit);
}

TEST_F(TcvnProcedureTest, WebStiffenersOfAWeldedColumnDesign) {
  // 2.2 sqrt(E/R) = 68.76: a web of hw/tw = 37.6/0.8 = 47 needs none; a web of 97.6/0.8 = 122
  // gets them: spacing 3 hw, width b/2, thickness 2 (b/2) sqrt(R/E).
  PositionRec p = Welded(25, 40, 1.2f, 0.8f, 1000, 500);
  SizeWebStiffeners(p);
  EXPECT_EQ(p.StiffenerSpacing, 0);
  p.h = 100;
  SizeWebStiffeners(p);
  EXPECT_REL(p.StiffenerSpacing, 3 * 97.6);
  EXPECT_REL(p.StiffenerWidth, 12.5);
  EXPECT_REL(p.StiffenerThickness, 25 * std::sqrt(2150 / 2.1e6));
}

// The column of MainColumnWithinItsLimitingSlenderness at l0x 38.1 m (lambda-x 159 > 150):
// checked with the overall stability it fails; designed, it grows until lambda-x keeps within
// the limit (ix 38.1 m/150 = 25.4 cm at least); without the overall stability it passes as given.
TEST_F(TcvnProcedureTest, ColumnBeyondItsLimitingSlendernessIsFailedOrGrown) {
  {
    PositionRec p = MainColumn(3810);
    TcvnColumnProcedure(1, p, true, true, units::kLengthCM);
    EXPECT_EQ(p.SectionValidMark, 0);
    EXPECT_EQ(p.OverallMark, 0);
    EXPECT_EQ(p.StrengthMark, 1);
    EXPECT_EQ(p.LocalMark, 1);
  }
  {
    PositionRec p = MainColumn(3810);
    TcvnColumnProcedure(1, p, false, true, units::kLengthCM);
    EXPECT_EQ(p.SectionValidMark, 1);
    EXPECT_EQ(p.OverallMark, 1);
  }
  for (const std::uint8_t mode : {1, 4}) {
    SCOPED_TRACE(static_cast<int>(mode));
    const auto designed = [mode](bool overallOn) {
      PositionRec p = MainColumn(3810);
      p.PositionTask = kTaskDesign;
      p.GrowthMode = mode;
      TcvnColumnProcedure(1000, p, overallOn, true, units::kLengthCM);
      return p;
    };
    const PositionRec p = designed(true);
    EXPECT_EQ(p.AllChecksMark, 1);
    EXPECT_EQ(p.OverallMark, 1);
    EXPECT_GT(p.h, 61.2f);
    EXPECT_GE(p.ix, 3810 / 150.0f);
    EXPECT_LE(p.lambdaMax, TcvnColumnSlendernessLimit(p));
    // Designed without the overall stability the section stays as it was.
    const PositionRec q = designed(false);
    EXPECT_EQ(q.AllChecksMark, 1);
    EXPECT_EQ(q.h, 61.2f);
  }
}

// The column of InPlaneCoefficientIsNeverAboveTheCentricPhi designed (M 0 and 1 T.m, growth
// by depth and adaptive): the search grows it until N/(phi A R) <= 1 with the centric phi of its
// own lambda-x, checked by hand on the section it ends with.
TEST_F(TcvnProcedureTest, ColumnAboveItsCentricCapacityIsGrown) {
  for (const std::uint8_t mode : {1, 4}) {
    for (const float m : {0.0f, 1e5f}) {
      SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(mode) << " M " << m);
      PositionRec p = LightColumn(m);
      p.PositionTask = kTaskDesign;
      p.GrowthMode = mode;
      TcvnColumnProcedure(1000, p, true, true, units::kLengthCM);
      EXPECT_EQ(p.AllChecksMark, 1);
      EXPECT_GT(p.h, 32.1f);
      const double hw = p.h - 2.0 * p.tf;
      const double A = 2.0 * p.b * p.tf + hw * p.tw;
      const double Ix = (p.b * std::pow(static_cast<double>(p.h), 3) -
                         (p.b - p.tw) * std::pow(hw, 3)) / 12;
      const double phi = BucklingCoefficient(2.1e6, 2300, 1600 / std::sqrt(Ix / A));
      EXPECT_LE(60000 / (phi * A * 2300), 1 + 1e-5);
      EXPECT_LE(p.phiE, phi * (1 + 1e-6));
    }
  }
}

TEST_F(TcvnProcedureTest, DesignWithOneStepEvaluatesOnceAndGrowsNothing) {
  PositionRec p = Welded(20, 50, 1, 0.8f, 600, 1000);
  p.PositionTask = kTaskDesign;
  p.GrowthMode = 1;
  p.M = 2.0e6f;  // fails overall stability (see above)
  TcvnBeamProcedure(1, p, true, true, units::kLengthCM);
  EXPECT_EQ(p.h, 50);
  EXPECT_EQ(p.b, 20);
  EXPECT_EQ(p.AllChecksMark, 0);
  EXPECT_EQ(p.OverallMark, 0);
  EXPECT_EQ(p.StrengthMark, 1);
}

TEST_F(TcvnProcedureTest, WeldedBeamSearchByGrowthMode) {
  // TLBH 0: the beam keeps b >= 0.45 h; mode 2 sets the fixed depth and grows only the width.
  PositionRec p = Welded(10, 40, 0.8f, 0.6f, 600, 300);
  p.PositionTask = kTaskDesign;
  p.GrowthMode = 1;
  p.M = 3.0e6f;
  p.Q = 10000;
  TcvnBeamProcedure(1000, p, true, true, units::kLengthCM);
  EXPECT_EQ(p.AllChecksMark, 1);
  EXPECT_GT(p.h, 40.0f);
  EXPECT_GE(p.b, 0.45f * p.h * 0.99999f);

  PositionRec q = Welded(10, 40, 0.8f, 0.6f, 600, 300);
  q.PositionTask = kTaskDesign;
  q.GrowthMode = 2;
  q.FixedDepth = 60;
  q.M = 3.0e6f;
  q.Q = 10000;
  TcvnBeamProcedure(1000, q, true, true, units::kLengthCM);
  EXPECT_EQ(q.AllChecksMark, 1);
  EXPECT_EQ(q.h, 60);
  EXPECT_GT(q.b, 10.0f);
}

// The welded beam search as the procedure describes it, every section evaluated in full: the
// reference the procedure's own search (which skips the sections it knows to fail in bending)
// must meet.
void EvaluatingBeamSearch(std::uint16_t steps, PositionRec& p, bool overallOn, bool localOn) {
  p.M = std::fabs(p.M);
  p.Q = std::fabs(p.Q);
  p.N = std::fabs(p.N);
  TcvnChecks last;
  CodeEvaluation code;
  code.Evaluate = [&](PositionRec& q) {
    last = EvaluateTcvnBeam(q, units::kLengthCM);
    return last.Passes(overallOn, localOn);
  };
  code.ClearFailedMarks = [&](PositionRec& q) { ClearFailedTcvnMarks(q, last, overallOn, localOn); };
  const double root = std::sqrt(static_cast<double>(p.E) / p.R);
  code.FailedPlateChecks = [&](const PositionRec& q) {
    PlateFailures f;
    if (localOn && !last.Local) {
      const double slender = static_cast<double>(q.hw) / q.tw;
      f.WebSlenderness = (q.WebStiffener == 0 && slender > std::sqrt(10.3 * q.E / q.R)) ||
                         !(slender < 5.5 * root);
      f.WebLimit = q.WebStiffener == 0 ? std::sqrt(10.3) * root : 5.5 * root;
      f.FlangeSlenderness = !q.FlangeMark;
      f.FlangeLimit = q.FlangeLimit;
    }
    if (!last.Strength) {
      const double limit = static_cast<double>(q.gammaC) * q.Rc;
      const double d = static_cast<double>(q.h) - q.tf;
      const double lever = d + static_cast<double>(q.tf) * q.tf / (3 * d);
      f.WebShear = q.tau > limit && std::fabs(q.Q) / (q.tw * lever) > limit;
    }
    return f;
  };
  WeldedLoopRules rules;
  rules.MostSlenderWeb = 5.5 * root;
  rules.MostSlenderFlange = 0.5 * root;
  rules.Step = 0.01;  // 0.1 mm
  rules.LeastRatio = 0.45;
  rules.GrowUpToLimit = true;
  rules.CheckFailureClearsAllChecks = true;
  rules.CheckSkipsZeroDepth = true;
  WeldedSearch(steps, p, rules, code);
}

// The beam procedure's search ends with the record the search that evaluates every section ends
// with, byte for byte: by growth mode, with the stability checks on and off, a web that cannot be
// mended in shear, a step limit, and a section that cannot be evaluated (a flange of the list
// thicker than half the depth once 0.022 h passes 1 cm: the record keeps what the section before
// it gave).
TEST_F(TcvnProcedureTest, WeldedBeamSearchMeetsTheFullEvaluation) {
  struct Case {
    const char* name;
    std::uint8_t mode;
    bool stability;  // overall and local stability on
    float M, Q;
    std::uint16_t steps;
    std::initializer_list<float> plates;  // empty: 1 to 40 mm
    bool throws;
  };
  const Case cases[] = {
      {"depth, strength only", 1, false, 3.0e6f, 1e4f, 1000, {}, false},
      {"depth, stability", 1, true, 3.0e6f, 1e4f, 1000, {}, false},
      {"depth, step limit", 1, false, 3.0e6f, 1e4f, 40, {}, false},
      {"width", 2, true, 3.0e6f, 1e4f, 1000, {}, false},
      {"width, strength only", 2, false, 3.0e6f, 1e4f, 1000, {}, false},
      {"width, web shear", 2, false, 3.0e6f, 1.2e5f, 1000, {0.6f, 0.8f}, false},
      {"fixed width", 3, true, 3.0e6f, 1e4f, 1000, {}, false},
      {"fixed width, strength only", 3, false, 3.0e6f, 1e4f, 1000, {}, false},
      {"section refused", 1, false, 3.0e7f, 1e4f, 1000, {1.0f, 25.0f}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PositionRec start = Welded(10, 40, 0.8f, 0.6f, 600, 300);
    start.PositionTask = kTaskDesign;
    start.GrowthMode = c.mode;
    start.FixedDepth = 60;
    start.FixedWidth = 20;
    start.M = c.M;
    start.Q = c.Q;
    if (c.plates.size() > 0) {
      start.ThicknessCount = 0;
      for (float t : c.plates) start.Thicknesses[start.ThicknessCount++] = t;
    }
    PositionRec procedure = start, reference = start;
    bool threw = false, referenceThrew = false;
    try {
      TcvnBeamProcedure(c.steps, procedure, c.stability, c.stability, units::kLengthCM);
    } catch (const DesignCalculationError&) {
      threw = true;
    }
    try {
      EvaluatingBeamSearch(c.steps, reference, c.stability, c.stability);
    } catch (const DesignCalculationError&) {
      referenceThrew = true;
    }
    EXPECT_EQ(threw, c.throws);
    EXPECT_EQ(referenceThrew, threw);
    EXPECT_NE(std::memcmp(&reference, &start, sizeof(PositionRec)), 0);  // it grew
    EXPECT_EQ(std::memcmp(&procedure, &reference, sizeof(PositionRec)), 0);
    EXPECT_EQ(procedure.h, reference.h);
    EXPECT_EQ(procedure.b, reference.b);
    EXPECT_EQ(procedure.Wx, reference.Wx);
    EXPECT_EQ(procedure.AllChecksMark, reference.AllChecksMark);
  }
}

TEST_F(TcvnProcedureTest, ChecksWithoutASection) {
  // A beam check of depth 0 and a rolled check of row 0 evaluate nothing and clear the
  // section-valid mark.
  PositionRec beam = Welded(20, 0, 1, 0.8f, 600, 300);
  beam.M = 1e6f;
  TcvnBeamProcedure(1, beam, true, true, units::kLengthCM);
  EXPECT_EQ(beam.SectionValidMark, 0);
  EXPECT_EQ(beam.StrengthMark, 1);
  EXPECT_EQ(beam.Ix, 0);

  PositionRec rolled = Welded(0, 0, 0, 0, 600, 300);
  rolled.SectionKind = kSectionRolled;
  TcvnBeamProcedure(1, rolled, true, true, units::kLengthCM);
  EXPECT_EQ(rolled.SectionValidMark, 0);
  EXPECT_EQ(rolled.Ix, 0);
}

TEST_F(TcvnProcedureTest, RolledSearchThatRunsOutOfRowsKeepsTheLastRow) {
  PositionRec p = Welded(0, 0, 0, 0, 600, 300);
  p.SectionKind = kSectionRolled;
  p.PositionTask = kTaskDesign;
  p.M = 1.0e8f;  // far beyond I 60
  TcvnBeamProcedure(1000, p, true, true, units::kLengthCM);
  EXPECT_EQ(p.RolledRow, kRolledSectionCount);
  EXPECT_EQ(p.AllChecksMark, 0);
  EXPECT_EQ(p.StrengthMark, 0);
  EXPECT_REL(p.h, 60.0);  // the properties of I 60 stay in the record

  // M = 3.5e5 kG.cm stops at the first row that passes: I 18 (Wx 143 cm3) gives sigma = 2448 and
  // I 18a (Wx 159) 2201, both above 2150; I 20 (Wx 184) gives 1902 and passes.
  PositionRec q = p;
  q.RolledRow = 0;
  q.AllChecksMark = q.StrengthMark = q.OverallMark = q.LocalMark = 1;
  q.M = 3.5e5f;
  q.l0y = 0;  // no lateral buckling
  TcvnBeamProcedure(1000, q, true, true, units::kLengthCM);
  EXPECT_EQ(q.AllChecksMark, 1);
  EXPECT_EQ(SteelTables.RolledSections[q.RolledRow].Name, "20");
}

}  // namespace
}  // namespace vek::dc
