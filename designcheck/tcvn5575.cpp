// TCVN 5575: coefficient functions and section properties shared by the beam and column checks.
#include <algorithm>
#include <cmath>

#include "designcheck/tcvn5575.h"
#include "common/units.h"
#include "common/webbuckling.h"
#include "designcheck/units.h"

namespace vek::dc {
namespace {

// Throws DesignCalculationError with the given text when ok is false; each refusal of the
// evaluations below passes through here, and the design driver decides what it means.
void Require(bool ok, const char* what) {
  if (!ok) throw DesignCalculationError(what);
}

// E, R and Rc must be above zero before any property is set: Slenderness divides by E and takes
// sqrt(R/E), and a zero or negative value would give infinities or NaN there.
template <class P>
void RequireMaterial(const P& p) {
  Require(p.E > 0, "the modulus of elasticity E is zero or negative");
  Require(p.R > 0, "the design strength R is zero or negative");
  Require(p.Rc > 0, "the shear strength Rc is zero or negative");
}

// The library's rolled rows are its loaded table; the member design program's are the built-in
// rows, which it writes to "thepI.dat" at every start and never reads back.
const ktdtIdh& RolledRowOf(const PositionRec& p) { return SteelTables.RolledSections[p.RolledRow]; }
// RolledRow counts from 1 and RolledIProperties has already held it to 1..23, so row 1 is element
// 0 of the built-in array.
const RolledSectionRow& RolledRowOf(const PositionD& p) {
  return BuiltInRolledSections()[static_cast<std::size_t>(p.RolledRow - 1)];
}

}  // namespace

// The derived plate values h - tf, (h - tf)/2, hw, b0, Af, Aw of the present b, h, tf, tw.
template <class P>
void IPlateValues(P& p) {
  // The dimensions are widened to double so that every derived value is formed in double and
  // narrowed to the position's precision only when stored.
  const double b = p.b, h = p.h, tf = p.tf, tw = p.tw;
  Require(b > 0 && h > 0 && tf > 0 && tw > 0, "a section dimension is zero or negative");
  // Example: h 300, tf 10, tw 8, b 150 gives hw 280, h - tf 290, half 145, b0 71, Af 1500, Aw
  // 2240.
  const double hw = h - 2 * tf;
  Require(hw > 0, "the flanges take the whole depth of the section");
  p.HMinusTf = static_cast<RealOf<P>>(h - tf);
  p.HalfHMinusTf = static_cast<RealOf<P>>((h - tf) / 2);
  p.hw = static_cast<RealOf<P>>(hw);
  p.b0 = static_cast<RealOf<P>>((b - tw) / 2);
  p.Af = static_cast<RealOf<P>>(b * tf);
  p.Aw = static_cast<RealOf<P>>(hw * tw);
}

namespace {

// Ix of a welded I after IPlateValues.
template <class P>
double WeldedIxOf(const P& p) {
  // Reads p.hw, so IPlateValues must have run on the present plates first.
  return WeldedIx(p.b, p.h, p.tw, p.hw);
}

// Wx and Sx of a welded I from its Ix.
template <class P>
void WeldedBendingModuli(P& p, double Ix) {
  const double b = p.b, h = p.h, tf = p.tf, tw = p.tw, hw = p.hw;
  // Wx is Ix over half the depth; Sx is the first moment of half the section about the strong
  // axis: one flange b tf (h - tf)/2 plus the half web tw (hw/2)(hw/4) = tw hw^2/8.
  p.Wx = static_cast<RealOf<P>>(2 * Ix / h);
  p.Sx = static_cast<RealOf<P>>(b * tf * (h - tf) / 2 + tw * hw * hw / 8);
}

}  // namespace

template <class P>
void WeldedIProperties(P& p) {
  IPlateValues(p);
  const double b = p.b, tf = p.tf, tw = p.tw, hw = p.hw;
  // With the example plates, A = 2 * 1500 + 2240 = 5240.
  const double A = 2.0 * p.Af + p.Aw;
  const double Ix = WeldedIxOf(p);
  // Two flanges each tf b^3/12 about the weak axis, plus the web hw tw^3/12.
  const double Iy = 2 * tf * b * b * b / 12 + hw * tw * tw * tw / 12;
  p.A = static_cast<RealOf<P>>(A);
  p.Ix = static_cast<RealOf<P>>(Ix);
  p.Iy = static_cast<RealOf<P>>(Iy);
  // The radii use the double Ix, Iy and A, not the narrowed fields.
  p.ix = static_cast<RealOf<P>>(std::sqrt(Ix / A));
  p.iy = static_cast<RealOf<P>>(std::sqrt(Iy / A));
  WeldedBendingModuli(p, Ix);
  p.Wy = static_cast<RealOf<P>>(2 * Iy / b);
}

// Sets only the plate values, Ix, Wx and Sx; A, Iy, the radii and the slenderness are left as they
// were.
void TcvnWeldedBendingProperties(PositionRec& p) {
  RequireMaterial(p);
  IPlateValues(p);
  const double Ix = WeldedIxOf(p);
  p.Ix = static_cast<float>(Ix);
  WeldedBendingModuli(p, Ix);
}

template <class P>
void RolledIProperties(P& p, std::uint8_t lengthUnit) {
  // Checked before RolledRowOf, which indexes the table with this row.
  Require(p.RolledRow >= 1 && p.RolledRow <= kRolledSectionCount,
          "the rolled section row is outside the table");
  const auto& row = RolledRowOf(p);
  // Factors from millimetres and centimetres to the model's length unit; areas scale by cm^2,
  // inertias by cm^4, moduli by cm^3, radii by cm.
  const double mm = units::LengthConversionFactor(units::kLengthMM, lengthUnit);
  const double cm = units::LengthConversionFactor(units::kLengthCM, lengthUnit);
  p.h = static_cast<RealOf<P>>(row.h * mm);
  p.b = static_cast<RealOf<P>>(row.b * mm);
  // The table's d is the web and t the flange thickness; storing them in tw and tf lets
  // IPlateValues derive hw, b0, Af and Aw as for a welded section.
  p.tw = static_cast<RealOf<P>>(row.d * mm);
  p.tf = static_cast<RealOf<P>>(row.t * mm);
  IPlateValues(p);
  // A zero in these fields means the rolled table holds no values for this row.
  Require(row.A > 0 && row.Jx > 0 && row.Jy > 0 && row.Wx > 0 && row.ix > 0 && row.iy > 0,
          "the rolled section table is not loaded");
  p.A = static_cast<RealOf<P>>(row.A * cm * cm);
  p.Ix = static_cast<RealOf<P>>(row.Jx * FourthPower(cm));
  p.Iy = static_cast<RealOf<P>>(row.Jy * FourthPower(cm));
  p.Wx = static_cast<RealOf<P>>(row.Wx * Cube(cm));
  p.Wy = static_cast<RealOf<P>>(row.Wy * Cube(cm));
  p.Sx = static_cast<RealOf<P>>(row.Sx * Cube(cm));
  p.ix = static_cast<RealOf<P>>(row.ix * cm);
  p.iy = static_cast<RealOf<P>>(row.iy * cm);
}

namespace {

template <class P>
void Slenderness(P& p) {
  // s turns slenderness into reduced slenderness. Example: R 2100, E 2.1e6 gives s 0.0316; l0x
  // 600, ix 12 gives lambdaX 50 and lambdaBarX 1.58.
  const double s = std::sqrt(static_cast<double>(p.R) / p.E);
  const double lx = p.l0x / static_cast<double>(p.ix);
  const double ly = p.l0y / static_cast<double>(p.iy);
  p.lambdaX = static_cast<RealOf<P>>(lx);
  p.lambdaY = static_cast<RealOf<P>>(ly);
  p.lambdaBarX = static_cast<RealOf<P>>(lx * s);
  p.lambdaBarY = static_cast<RealOf<P>>(ly * s);
}

// The material check comes first so that Slenderness never divides by zero; every section kind
// other than welded takes the rolled row.
template <class P>
void SectionProperties(P& p, std::uint8_t lengthUnit) {
  RequireMaterial(p);
  if (p.SectionKind == kSectionWelded)
    WeldedIProperties(p);
  else
    RolledIProperties(p, lengthUnit);
  Slenderness(p);
}

}  // namespace

// Example: E 2.1e6, R 2100, lambda 50: rE 0.001, lb 1.581, first branch 1 - 0.06747 * 1.581 *
// 1.257 = 0.866.
double BucklingCoefficient(double E, double R, double lambda) {
  const double rE = R / E;
  const double lb = lambda * std::sqrt(rE);
  if (lb <= 2.5) return 1 - (0.073 - 5.53 * rE) * lb * std::sqrt(lb);
  if (lb <= 4.5)
    return 1.47 - 13 * rE - (0.371 - 27.3 * rE) * lb + (0.0275 - 5.53 * rE) * lb * lb;
  // At lb 51 the last formula's denominator is zero and beyond it negative.
  Require(lb < 51, "the slenderness lies beyond the buckling curve");
  return 332 / (lb * lb * (51 - lb));
}

double BucklingCoefficientOnCurve(double E, double R, double lambda) {
  // Returns 0 where BucklingCoefficient would throw.
  return lambda * std::sqrt(R / E) < 51 ? BucklingCoefficient(E, R, lambda) : 0;
}

template <class Real>
double EccentricBucklingCoefficient(const EccentricityTableOf<Real>& table, double m1,
                                    double lambdaBar) {
  // Both arguments are clamped to the head ranges, so the searches and interpolations stay inside
  // the grid.
  const double lb = std::clamp(lambdaBar, 0.5, 14.0);
  const double m = std::clamp(m1, 0.1, 20.0);
  // i stops at the first row head not below lb, or at the last row; the search relies on the heads
  // ascending down column 1 and along row 1.
  int i = 2;
  while (i < 22 && table[i][1] < lb) ++i;
  int j = 2;
  while (j < 27 && table[1][j] < m) ++j;
  // The value of row r at m; the first row and the first column are the heads themselves, so a
  // value on the first head is read as it stands.
  auto along = [&](int r) {
    // j equal to 2 means m lies at or below the first head, so column 2 is taken as it stands.
    if (j == 2) return static_cast<double>(table[r][2]);
    return Interpolate(table[1][j - 1], table[1][j], m, table[r][j - 1], table[r][j]);
  };
  // Likewise for lambda-bar at or below the first row head.
  if (i == 2) return along(2);
  return Interpolate(table[i - 1][1], table[i][1], lb, along(i - 1), along(i));
}

// Example: r 0.375, m 1, lambda-bar 1: e25 = 1.45 - 0.05 - 0.04 = 1.36, e50 = 1.75 - 0.1 - 0.08 =
// 1.57; r halfway between gives 1.465.
double ShapeFactor(double r, double m, double lambdaBar) {
  const double lb = lambdaBar;
  double e25, e50, e100;
  if (lb <= 5 && m <= 5) {
    e25 = 1.45 - 0.05 * m - 0.01 * (5 - m) * lb;
    e50 = 1.75 - 0.1 * m - 0.02 * (5 - m) * lb;
    e100 = 1.90 - 0.1 * m - 0.02 * (6 - m) * lb;
  } else if (lb <= 5) {
    e25 = 1.2;
    e50 = 1.25;
    e100 = 1.4 - 0.02 * lb;
  } else {
    e25 = 1.2;
    e50 = 1.25;
    e100 = 1.3;
  }
  if (r <= 0.25) return e25;
  if (r < 0.5) return Interpolate(0.25, 0.5, r, e25, e50);
  // r exactly 0.5 takes e50 directly.
  if (r == 0.5) return e50;
  if (r < 1) return Interpolate(0.5, 1.0, r, e50, e100);
  return e100;
}

// Example at alpha 40: unbraced 1.6 + 3.2 = 4.8; braced takes the second formula, 3.6 + 1.6 -
// 0.056 = 5.144.
double LateralBucklingPsi(double alpha, bool bracedBetweenSupports) {
  if (!bracedBetweenSupports) {
    if (alpha <= 40) return 1.6 + 0.08 * alpha;
    return 3.15 + 0.04 * alpha - 0.000027 * alpha * alpha;
  }
  if (alpha < 40) return 2.25 + 0.07 * alpha;
  return 3.6 + 0.04 * alpha - 0.000035 * alpha * alpha;
}

// phi1 0.85 stays 0.85, phi1 1.0 gives 0.89; from phi1 about 1.524 on the cap of 1 applies.
double LateralBucklingPhiB(double phi1) {
  if (phi1 <= 0.85) return phi1;
  return std::min(1.0, 0.68 + 0.21 * phi1);
}

double WebBucklingCoefficient(double delta) { return WebBucklingCcr(delta); }

// The branches meet: at mx 5 both the first formula and the blend give beta/5.5, and at mx 10 the
// blend gives c10.
double OutOfPlaneCoefficient(double mx, double beta, double phiY, double phiB) {
  if (mx <= 5) {
    const double alpha = mx <= 1 ? 0.7 : 0.65 + 0.05 * mx;
    return beta / (1 + alpha * mx);
  }
  if (mx >= 10) return 1 / (1 + mx * phiY / phiB);
  const double c5 = beta / (1 + 0.9 * 5);
  const double c10 = 1 / (1 + 10 * phiY / phiB);
  return c5 * (2 - 0.2 * mx) + c10 * (0.2 * mx - 1);
}

// hf is the distance between the flange centres; e divides by N hf, so N must not be zero.
template <class P>
double OutOfPlaneCoefficientLimit(const P& p, double N, double MPrime) {
  const double b = p.b, tf = p.tf, tw = p.tw, hw = p.hw, A = p.A;
  const double hf = static_cast<double>(p.h) - tf;
  const double ahf2 = A * hf * hf;
  const double It = (2 * b * Cube(tf) + hw * Cube(tw)) / 3;
  const double rho = (static_cast<double>(p.Ix) + p.Iy) / ahf2;
  // Reads lambdaY, so Slenderness must have run before this.
  const double mu = 2 + 0.156 * It * Square(p.lambdaY) / ahf2;
  const double delta = 4 * rho / mu;
  const double e = MPrime / (N * hf);
  return 2 / (1 + delta + std::sqrt(Square(1 - delta) + 16 / mu * e * e));
}

template <class P>
double TcvnLateralBucklingPhiB(const P& p, double l0) {
  // The negated test also sends a negative or NaN length to 1.
  if (!(l0 > 0)) return 1;
  const double b = p.b, h = p.h, tf = p.tf, tw = p.tw;
  const double alpha =
      8 * Square(l0 * tf / (b * (h - tf))) * (1 + Cube(tw) * ((h - tf) / 2) / (b * Cube(tf)));
  const double phi1 = LateralBucklingPsi(alpha, BracedBetweenSupports(p)) *
                      (static_cast<double>(p.Iy) / p.Ix) *
                      Square(h / l0) * p.E / p.R;
  return LateralBucklingPhiB(phi1);
}

template <class P>
void TcvnBeamProperties(P& p, std::uint8_t lengthUnit) {
  SectionProperties(p, lengthUnit);
}

template <class P>
void TcvnColumnProperties(P& p, std::uint8_t lengthUnit) {
  SectionProperties(p, lengthUnit);
  // AreaSum1 is the web area and AreaSum2 that of both flanges; lambdaBarMax uses the same
  // sqrt(R/E) as Slenderness.
  p.AreaSum1 = static_cast<RealOf<P>>(static_cast<double>(p.tw) * p.hw);
  p.AreaSum2 = static_cast<RealOf<P>>(2.0 * p.b * p.tf);
  p.lambdaMax = p.lambdaX > p.lambdaY ? p.lambdaX : p.lambdaY;
  p.lambdaBarMax =
      static_cast<RealOf<P>>(p.lambdaMax * std::sqrt(static_cast<double>(p.R) / p.E));
}

template <class P>
void ClearFailedTcvnMarks(P& p, const TcvnChecks& last, bool overallOn, bool localOn) {
  // Marks are only cleared here, never set; a mark whose switch is off keeps its value.
  if (!last.Strength) p.StrengthMark = 0;
  if (!last.Overall && overallOn) p.OverallMark = 0;
  if (!last.Local && localOn) p.LocalMark = 0;
}

// The evaluations in both precisions.
#define VEK_TCVN_INSTANTIATE(P)                                                          \
  template void IPlateValues<P>(P&);                                                     \
  template void WeldedIProperties<P>(P&);                                                \
  template void RolledIProperties<P>(P&, std::uint8_t);                                  \
  template double OutOfPlaneCoefficientLimit<P>(const P&, double, double);               \
  template double TcvnLateralBucklingPhiB<P>(const P&, double);                          \
  template void TcvnBeamProperties<P>(P&, std::uint8_t);                                 \
  template void TcvnColumnProperties<P>(P&, std::uint8_t);                               \
  template void ClearFailedTcvnMarks<P>(P&, const TcvnChecks&, bool, bool);
// Explicit instantiations, so the templates defined in this file link for both position types.
VEK_TCVN_INSTANTIATE(PositionRec)
VEK_TCVN_INSTANTIATE(PositionD)
#undef VEK_TCVN_INSTANTIATE
template double EccentricBucklingCoefficient<float>(const EccentricityTable&, double, double);
// The eccentric-compression lookup is instantiated for the float and the double table.
template double EccentricBucklingCoefficient<double>(const EccentricityGrid&, double, double);

}  // namespace vek::dc
