// AISC load and resistance factor design of one position in kips, inches and ksi.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "designcheck/aisc.h"
#include "designcheck/tcvn5575.h"
#include "designcheck/units.h"

namespace vek::dc {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kPhiT = 0.9, kPhiC = 0.85, kPhiB = 0.9, kPhiV = 0.9;

void Require(bool ok, const char* what) {
  if (!ok) throw DesignCalculationError(what);
}

// The width-thickness ratios of the flange (b / (2 tf)) and the web (h / tw, clear depth) with
// their compact (lambda_p) and noncompact (lambda_r) limits of Table B5.1. Flange: compact up to
// 65/sqrt(Fy), noncompact up to 141/sqrt(Fy - 10) rolled or 162/sqrt((Fy - 16.5)/kc) welded
// (kc = 4/sqrt(h/tw) within 0.35 and 0.763). Web, under the axial ratio p = Pu/(phi_b Py):
// compact up to 640/sqrt(Fy) (1 - 2.75 p) for p <= 0.125, else the larger of
// 191/sqrt(Fy) (2.33 - p) and 253/sqrt(Fy); noncompact up to 970/sqrt(Fy) (1 - 0.74 p).
// Fy is above the residual stress.
struct LrfdElements {
  double flange = 0, flangeP = 0, flangeR = 0, kc = 1;
  double web = 0, webP = 0, webR = 0;
};

template <class P>
LrfdElements LrfdSlenderness(const P& w, double Pu) {
  LrfdElements e;
  const double Fy = w.Fy, rootFy = std::sqrt(Fy);
  e.web = w.hw / static_cast<double>(w.tw);
  e.flange = w.b / (2.0 * w.tf);
  e.flangeP = 65 / rootFy;
  if (w.SectionKind != kSectionWelded) {
    e.flangeR = 141 / std::sqrt(Fy - kResidualStressRolled);
  } else {
    e.kc = std::clamp(4 / std::sqrt(e.web), 0.35, 0.763);
    e.flangeR = 162 / std::sqrt((Fy - kResidualStressWelded) / e.kc);
  }
  const double p = Pu / (kPhiB * w.A * Fy);
  e.webP = p <= 0.125 ? (640 / rootFy) * (1 - 2.75 * p)
                      : std::max((191 / rootFy) * (2.33 - p), 253 / rootFy);
  e.webR = (970 / rootFy) * (1 - 0.74 * p);
  return e;
}

// Compactness class, the worse of flange and web: 1 compact, 2 noncompact, 3 slender.
int LrfdSectionClass(const LrfdElements& e, AiscChecks& out) {
  out.FlangeLimit = e.flangeR;
  out.Flange = e.flange <= e.flangeR;
  out.FlangeRatio = e.flangeR > 0 ? e.flange / e.flangeR : 0;
  const int flangeClass = e.flange <= e.flangeP ? 1 : out.Flange ? 2 : 3;
  out.WebLimit = e.webR;
  out.Web = e.web <= e.webR;
  out.WebRatio = e.webR > 0 ? e.web / e.webR : 0;
  const int webClass = e.web <= e.webP ? 1 : out.Web ? 2 : 3;
  return std::max(flangeClass, webClass);
}

// The critical stress of a column with the form factor Q = Qs Qa (E2 with Appendix B5.3d,
// A-B5-15 and A-B5-16): Q 0.658^(Q lambda_c^2) Fy while lambda_c sqrt(Q) <= 1.5, else
// 0.877/lambda_c^2 Fy. Q = 1 is E2 itself.
double ColumnCriticalStress(double lc, double Q, double Fy) {
  if (lc * std::sqrt(Q) <= 1.5) return Q * std::pow(0.658, Q * lc * lc) * Fy;
  return (0.877 / (lc * lc)) * Fy;
}

// Qs of a flange (b/t = b/(2 tf)) slender in axial compression (Table B5.1, Appendix B5.3a).
// Welded: slender beyond 109/sqrt(Fy/kc); Qs = 1.415 - 0.00381 (b/t) sqrt(Fy/kc) below
// 200/sqrt(Fy/kc) (A-B5-5), else 26200 kc/((b/t)^2 Fy) (A-B5-6). Rolled: slender beyond
// 95/sqrt(Fy); Qs = 1.415 - 0.00437 (b/t) sqrt(Fy) below 176/sqrt(Fy) (A-B5-3), else
// 20000/((b/t)^2 Fy) (A-B5-4). 1 within the limit.
double FlangeCompressionFactor(const LrfdElements& e, bool welded, double Fy) {
  const double bt = e.flange;
  const double root = welded ? std::sqrt(Fy / e.kc) : std::sqrt(Fy);
  if (welded) {
    if (bt <= 109 / root) return 1;
    if (bt < 200 / root) return 1.415 - 0.00381 * bt * root;
    return 26200 * e.kc / (bt * bt * Fy);
  }
  if (bt <= 95 / root) return 1;
  if (bt < 176 / root) return 1.415 - 0.00437 * bt * root;
  return 20000 / (bt * bt * Fy);
}

// Qa of a web (b/t = hw/tw) in axial compression (Appendix B5.3c and d): the effective area over
// the gross area, with the web's effective depth be = 326 tw/sqrt(f) (1 - 57.2/((hw/tw) sqrt(f)))
// (A-B5-12, at most hw) once hw/tw reaches 253/sqrt(f). f is the stress the flanges may carry:
// phi_c Fcr with Q = Qs, the bound of B5.3c for a section with unstiffened elements (the elastic
// stress of the effective section at the design strength is never below it).
double WebCompressionFactor(double hw, double tw, double A, double f) {
  const double ratio = hw / tw, rootF = std::sqrt(f);
  if (ratio < 253 / rootF) return 1;
  const double be = std::min(hw, 326 * tw / rootF * (1 - 57.2 / (ratio * rootF)));
  return (A - (hw - be) * tw) / A;
}

// The nominal flexural strength of one element by its local buckling (Appendix F, Table A-F1.1):
// Mp up to lambda_p, then the straight line to Mr at lambda_r; beyond lambda_r `slender`.
double LocalBucklingStrength(double lambda, double lambdaP, double lambdaR, double Mp, double Mr,
                             double slender) {
  if (lambda <= lambdaP) return Mp;
  if (lambda <= lambdaR) return Mp - (Mp - Mr) * (lambda - lambdaP) / (lambdaR - lambdaP);
  return slender;
}

// The limiting unbraced length Lr of the lateral-torsional formulas for bending about an axis
// with elastic modulus S, radius of gyration of the other axis r and warping term Cw / I.
double LimitingLength(double S, double r, double cwOverI, double E, double G, double J, double A,
                      double FyLessFr) {
  const double X1 = (kPi / S) * std::sqrt(E * G * J * A / 2);
  const double X2 = 4 * cwOverI * Square(S / (G * J));
  return (r * X1 / FyLessFr) * std::sqrt(1 + std::sqrt(1 + X2 * FyLessFr * FyLessFr));
}

}  // namespace

double LrfdMomentFactor(double M1, double M2, double M3) {
  if (std::fabs(M1) > std::fabs(M2)) std::swap(M1, M2);
  if (M2 == 0 || std::fabs(M3) > std::fabs(M2)) return 1;
  return 0.6 - 0.4 * M1 / M2;
}

double LrfdMomentGradient(double Mmax, double MA, double MB, double MC) {
  const double d = 2.5 * Mmax + 3 * MA + 4 * MB + 3 * MC;
  if (d == 0) return 1;
  return 12.5 * Mmax / d;
}

template <class P>
AiscChecks EvaluateLrfd(P& w) {
  AiscChecks out;
  AiscSectionProperties(w);
  const double E = w.E, Fy = w.Fy, A = w.A;
  const double ix = w.ix, iy = w.iy, Ix = w.Ix, Iy = w.Iy;
  const double h = w.h, tw = w.tw, hw = w.hw;

  // Slenderness.
  const double lx = w.l0x / ix, ly = w.l0y / iy;
  const double lmax = lx > ly ? lx : ly;
  const double root = std::sqrt(Fy / E);
  const double lcx = lx / kPi * root, lcy = ly / kPi * root;
  const double lc = std::max(lcx, lcy);
  w.lambdaX = static_cast<RealOf<P>>(lx);
  w.lambdaY = static_cast<RealOf<P>>(ly);
  w.lambdaMax = static_cast<RealOf<P>>(lmax);
  w.lambdaBarX = static_cast<RealOf<P>>(lcx);
  w.lambdaBarY = static_cast<RealOf<P>>(lcy);
  w.lambdaBarMax = static_cast<RealOf<P>>(lc);
  w.lambdaC = static_cast<RealOf<P>>(lc);
  Require(lc > 0, "the effective lengths are zero");

  // Required strengths.
  const bool compression = w.N > 0;
  if (compression) out.Slenderness = lmax;
  const double Pu = std::fabs(w.N), Vu = std::fabs(w.Q);
  // The Euler load of the plane of bending (about x), which the amplification of the moment in
  // that plane takes; the buckling of the weaker plane is the column strength's (lambda-c max).
  const double lcBending = lcx > 0 ? lcx : lc;  // (no in-plane length: the other plane's)
  const double Pe = A * Fy / (lcBending * lcBending);
  w.Pe = static_cast<RealOf<P>>(Pe);
  double Mu = std::fabs(w.M);
  bool amplificationBounded = true;
  if (compression) {
    const double Cm = LrfdMomentFactor(w.M1, w.M2, w.M3);
    double B1 = 1;
    if (Pu < Pe)
      B1 = std::max(Cm / (1 - Pu / Pe), 1.0);
    else
      amplificationBounded = false;  // at or above the Euler load
    Mu *= B1;
  }
  const double Mmax = SegmentMaxMoment(w);
  w.Mmax = static_cast<RealOf<P>>(Mmax);

  const double Fr = w.SectionKind != kSectionWelded ? kResidualStressRolled : kResidualStressWelded;
  Require(Fy > Fr, "the yield strength does not exceed the residual stress");
  // (In tension no part of the web is compressed by the axial force: the web takes the limits of
  // bending alone, compact up to 640/sqrt(Fy) = 3.76 sqrt(E/Fy).)
  const LrfdElements elements = LrfdSlenderness(w, compression ? Pu : 0.0);
  const int cls = LrfdSectionClass(elements, out);
  w.SectionClass = static_cast<std::uint8_t>(cls);

  // Nominal strengths.
  w.phiT = static_cast<RealOf<P>>(kPhiT);
  w.phiC = static_cast<RealOf<P>>(kPhiC);
  w.phiB = static_cast<RealOf<P>>(kPhiB);
  w.phiV = static_cast<RealOf<P>>(kPhiV);
  const double Sx = w.Wx, Sy = w.Wy, Zx = 2.0 * w.Sx;
  const double Lp = 300 * iy / std::sqrt(Fy);
  const double Lb = w.l0y;
  const double G = E / (2 * (1 + static_cast<double>(w.HSPX)));
  const double J = TorsionConstant(w), Cw = WarpingConstant(w), CwWeak = WarpingConstantWeak(w);
  const double Cb = LrfdMomentGradient(Mmax, w.MA, w.MB, w.MC);
  w.Cb = static_cast<RealOf<P>>(Cb);

  // A flange or web slender in axial compression reduces the column strength by Qs and Qa.
  if (compression) {
    out.Qs = FlangeCompressionFactor(elements, w.SectionKind == kSectionWelded, Fy);
    out.Qa = WebCompressionFactor(hw, tw, A, kPhiC * ColumnCriticalStress(lc, out.Qs, Fy));
  }
  const double Fcr = ColumnCriticalStress(lc, out.Qs * out.Qa, Fy);
  const double Pn = A * Fcr, Pt = A * Fy;

  const double Mp = std::min(Zx * Fy, 1.5 * Sx * Fy);
  const double Mr = (Fy - Fr) * Sx;
  const double Lr = LimitingLength(Sx, iy, Cw / Iy, E, G, J, A, Fy - Fr);
  double Mn;
  if (Lb <= Lr) {
    Mn = Lr > Lp ? Cb * (Mp - (Mp - Mr) * (Lb - Lp) / (Lr - Lp)) : Mp;
  } else {
    Mn = Cb * (kPi / Lb) * std::sqrt(E * Iy * G * J + Square(kPi * E / Lb) * Iy * Cw);
  }
  Mn = std::min(Mn, Mp);
  // The same interpolation over the member slenderness, with the limit of the minor axis.
  const double LrWeak = LimitingLength(Sy, ix, CwWeak / Ix, E, G, J, A, Fy - Fr);
  const double lp = w.mu2 * Lp / iy, lr = w.mu2 * LrWeak / iy;
  if (lr > lp) Mn = std::min(Mn, Mp - (Mp - Mr) * (lmax - lp) / (lr - lp));
  if (cls == 1 && Lb <= Lp) Mn = Mp;
  // Local buckling of the compression flange and of the web (Appendix F, A-F1-3 and A-F1-4).
  // Flange: Mr = (Fy - Fr) Sx; a slender flange buckles elastically at Fcr = 20000/lambda^2
  // (rolled) or 26200 kc/lambda^2 (welded), ksi. Web: Mr = Fy Sx; a slender web (a plate girder)
  // keeps Mr here and fails its limit in the interaction.
  const double flangeCr = (w.SectionKind != kSectionWelded ? 20000.0 : 26200.0 * elements.kc) /
                          Square(elements.flange);
  const double flangeMn = LocalBucklingStrength(elements.flange, elements.flangeP,
                                                elements.flangeR, Mp, Mr, flangeCr * Sx);
  const double webMn =
      LocalBucklingStrength(elements.web, elements.webP, elements.webR, Mp, Fy * Sx, Fy * Sx);
  Mn = std::min({Mn, flangeMn, webMn});
  // The limit state that gives Mn: the section's plastic strength where nothing lowers it.
  if (Mu > 0)
    out.BendingLimit = Mn >= Mp * (1 - 1e-12) ? kVekBendingYielding
                       : flangeMn <= Mn       ? kVekBendingFlangeLocal
                       : webMn <= Mn          ? kVekBendingWebLocal
                                              : kVekBendingLateralTorsional;

  const double web = hw / tw;
  const double rootFy = std::sqrt(Fy);
  const double Aw = h * tw;
  double Vn;
  if (web <= 418 / rootFy)
    Vn = 0.6 * Fy * Aw;
  else if (web < 523 / rootFy)
    Vn = 0.6 * Fy * Aw * (418 / rootFy) / web;
  else
    Vn = 132000 * Aw / (web * web);

  w.Pn = static_cast<RealOf<P>>(Pn);
  w.Pt = static_cast<RealOf<P>>(Pt);
  w.Mn = static_cast<RealOf<P>>(Mn);
  w.Vn = static_cast<RealOf<P>>(Vn);

  // Interaction and shear.
  const double r = compression ? Pu / (kPhiC * Pn) : Pu / (kPhiT * Pt);
  const double bending = Mu / (kPhiB * Mn);
  const double ratio = r >= 0.2 ? r + (8.0 / 9) * bending : r / 2 + bending;
  out.Formula = r >= 0.2 ? kVekFormulaH1_1a : kVekFormulaH1_1b;
  const double shear = Vu / (kPhiV * Vn);
  w.InteractionRatio = static_cast<RealOf<P>>(ratio);
  w.ShearRatio = static_cast<RealOf<P>>(shear);
  out.Interaction = ratio < 1 && (!compression || (Pu <= Pe && amplificationBounded));
  out.Shear = shear < 1 && web <= 260;
  return out;
}

template AiscChecks EvaluateLrfd<PositionRec>(PositionRec&);
template AiscChecks EvaluateLrfd<PositionD>(PositionD&);

}  // namespace vek::dc
