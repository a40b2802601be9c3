// AISC allowable stress design of one position in kips, inches and ksi.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "designcheck/aisc.h"
#include "designcheck/tcvn5575.h"
#include "designcheck/units.h"

namespace vek::dc {
namespace {

constexpr double kPi = std::numbers::pi;

void Require(bool ok, const char* what) {
  if (!ok) throw DesignCalculationError(what);
}

// The noncompact limit of b/(2 tf) (Table B5.1): 95/sqrt(Fy) for a rolled flange, 95/sqrt(Fy/kc)
// for a welded one, whose web restrains it less (kc = 4.05/(h/tw)^0.46 when h/tw > 70, else 1).
template <class P>
double FlangeLimit(const P& w) {
  const double Fy = w.Fy;
  if (w.SectionKind != kSectionWelded) return 95 / std::sqrt(Fy);
  const double web = w.hw / static_cast<double>(w.tw);
  const double kc = web > 70 ? 4.05 / std::pow(web, 0.46) : 1.0;
  return 95 / std::sqrt(Fy / kc);
}

// Compactness class (F1.1, Table B5.1), the worse of flange and web: 1 compact, 2 noncompact,
// 3 slender flange; the web's compact limit falls with the axial compression fa/Fy. The slender web, whose limit depends on Fb, is judged after the allowable
// bending stress.
template <class P>
void AsdSectionClass(P& w, AiscChecks& out) {
  const double Fy = w.Fy, rootFy = std::sqrt(Fy);
  const double flange = w.b / (2.0 * w.tf);
  out.FlangeLimit = FlangeLimit(w);
  out.Flange = flange <= out.FlangeLimit;
  out.FlangeRatio = out.FlangeLimit > 0 ? flange / out.FlangeLimit : 0;
  const int flangeClass = flange <= 65 / rootFy ? 1 : out.Flange ? 2 : 3;
  // (Tension, N below 0, compresses no part of the web: the web takes bending's limit, fa 0.)
  const double fa = w.N > 0 ? w.N / static_cast<double>(w.A) : 0.0;
  const double web = w.h / static_cast<double>(w.tw);
  const double compactWeb =
      fa / Fy <= 0.16 ? (640 / rootFy) * (1 - 3.74 * fa / Fy) : 257 / rootFy;
  const int webClass = web <= compactWeb ? 1 : 2;
  w.QFactor = 1;  // no reduction for slender elements
  w.SectionClass = static_cast<std::uint8_t>(std::max(flangeClass, webClass));
}

// The allowable compressive stress of the column formula at slenderness kl.
double AllowableCompression(double kl, double E, double Fy) {
  const double Cc = std::sqrt(2 * kPi * kPi * E / Fy);
  if (kl <= Cc) {
    const double r = kl / Cc;
    return (1 - r * r / 2) * Fy / (5.0 / 3 + 3 * r / 8 - r * r * r / 8);
  }
  return 12 * kPi * kPi * E / (23 * kl * kl);
}

// The allowable bending stress and the value before the cap at 0.6 Fy, with the coefficient Cb.
template <class P>
void AllowableBending(P& w) {
  const double Fy = w.Fy, b = w.b, h = w.h, tf = w.tf, tw = w.tw, hw = w.hw, Af = w.Af;
  const double Lb = w.l0y;  // unbraced length: the member's length out of the frame plane
  const double Lc = std::min(76 * b / std::sqrt(Fy), 20000 * Af / (h * Fy));
  w.Lc = static_cast<RealOf<P>>(Lc);
  const double Cb = AsdMomentGradient(w.M1, w.M2, w.M3);
  w.Cb = static_cast<RealOf<P>>(Cb);
  double Fb, uncapped;
  if (Lb < Lc) {
    Fb = uncapped = w.SectionClass == 1 ? 0.66 * Fy : 0.6 * Fy;
  } else {
    const double rT = std::sqrt((b * b * b * tf / 12 + (hw / 3) * tw * tw * tw / 12) /
                                (Af + (hw / 3) * tw));
    w.rT = static_cast<RealOf<P>>(rT);
    const double s = Lb / rT;
    const double flangeValue = 12000 * Cb / (Lb * h / Af);
    if (s > std::sqrt(510000 * Cb / Fy))
      Fb = uncapped = 170000 * Cb / (s * s);
    else if (s >= std::sqrt(102000 * Cb / Fy))
      Fb = uncapped = (2.0 / 3 - Fy * s * s / (1530000 * Cb)) * Fy;
    else
      Fb = uncapped = flangeValue;
    // The larger of the lateral-torsional and the flange value, never above 0.6 Fy.
    Fb = std::min(std::max(Fb, flangeValue), 0.6 * Fy);
  }
  w.Fb = static_cast<RealOf<P>>(Fb);
  w.FbUncapped = static_cast<RealOf<P>>(uncapped);
}

}  // namespace

double AsdMomentGradient(double M1, double M2, double M3) {
  if (std::fabs(M1) > std::fabs(M2)) std::swap(M1, M2);
  if (std::fabs(M2) < std::fabs(M3) || M2 == 0) return 1;
  const double r = M1 / M2;
  return std::min(1.75 + 1.05 * r + 0.3 * r * r, 2.3);
}

double AsdAllowableShear(double webRatio, double Fy) {
  if (webRatio <= 380 / std::sqrt(Fy)) return 0.4 * Fy;
  constexpr double kv = 5.34;  // no transverse stiffeners
  double Cv = 45000 * kv / (Fy * webRatio * webRatio);
  if (Cv > 0.8) Cv = 190 / webRatio * std::sqrt(kv / Fy);
  return std::min(Fy * Cv / 2.89, 0.4 * Fy);
}

template <class P>
AiscChecks EvaluateAsd(P& w) {
  AiscChecks out;
  AiscSectionProperties(w);
  AsdSectionClass(w, out);
  const double Fy = w.Fy, E = w.E;
  const double fa = std::fabs(w.N / static_cast<double>(w.A));
  const double fb = std::fabs(w.M / static_cast<double>(w.Wx));
  const double fv = std::fabs(w.Q / (static_cast<double>(w.h) * w.tw));
  w.fa = static_cast<RealOf<P>>(fa);
  w.fb = static_cast<RealOf<P>>(fb);
  w.fv = static_cast<RealOf<P>>(fv);

  const double klx = w.l0x / static_cast<double>(w.ix);
  const double kl = std::max(klx, w.l0y / static_cast<double>(w.iy));
  const double Fa = AllowableCompression(kl, E, Fy);
  if (w.N > 0) out.Slenderness = kl;
  const double Ft = 0.6 * Fy;
  AllowableBending(w);
  const double Fb = w.Fb;
  // A web beyond 760/sqrt(Fb) needs the reduced bending stress of plate girders (G2).
  const double web = w.hw / static_cast<double>(w.tw);
  out.WebLimit = 760 / std::sqrt(Fb);
  out.Web = web <= out.WebLimit;
  out.WebRatio = out.WebLimit > 0 ? web / out.WebLimit : 0;
  if (!out.Web) w.SectionClass = 3;
  const double Fv = AsdAllowableShear(web, Fy);
  w.ShearFactor = static_cast<RealOf<P>>(Fv / (0.4 * Fy));
  w.Fa = static_cast<RealOf<P>>(Fa);
  w.Ft = static_cast<RealOf<P>>(Ft);
  w.Fv = static_cast<RealOf<P>>(Fv);

  double ratio;
  bool buckled = false;
  if (w.N > 0 && fa / Fa > 0.15) {
    const double Cm = 1;
    Require(klx > 0, "the effective length in the frame plane is zero");
    const double Fe = 12 * kPi * kPi * E / (23 * klx * klx);
    const double yield = fa / (0.6 * Fy) + fb / Fb;
    if (fa < Fe) {
      const double amplified = fa / Fa + Cm * fb / ((1 - fa / Fe) * Fb);
      ratio = std::max(amplified, yield);
      out.Formula = amplified >= yield ? kVekFormulaH1_1 : kVekFormulaH1_2;
    } else {
      // At or above the Euler stress the amplification has no bound: the member buckles.
      buckled = true;
      ratio = std::max({fa / Fe, fa / Fa + fb / Fb, yield});
      out.Formula = ratio > yield ? kVekFormulaH1_1 : kVekFormulaH1_2;
    }
  } else if (w.N > 0) {
    ratio = fa / Fa + fb / Fb;
    out.Formula = kVekFormulaH1_3;
  } else {
    ratio = fa / Ft + fb / Fb;
    out.Formula = fa > 0 ? kVekFormulaH2_1 : kVekFormulaNone;  // (bending alone: fb/Fb)
  }
  // The limit of Fb: within Lc the section's own (0.66 Fy compact; 0.6 Fy for a noncompact flange
  // or web), beyond it lateral-torsional buckling below the 0.6 Fy cap.
  if (fb > 0) {
    if (w.l0y < w.Lc)
      out.BendingLimit = w.SectionClass == 1                             ? kVekBendingYielding
                         : w.b / (2.0 * w.tf) > 65 / std::sqrt(Fy) ? kVekBendingFlangeLocal
                                                                       : kVekBendingWebLocal;
    else
      out.BendingLimit = Fb < 0.6 * Fy * (1 - 1e-12) ? kVekBendingLateralTorsional
                                                       : kVekBendingYielding;
  }
  const double shear = fv / Fv;
  w.InteractionRatio = static_cast<RealOf<P>>(ratio);
  w.ShearRatio = static_cast<RealOf<P>>(shear);
  out.Interaction = ratio < 1 && !buckled;
  out.Shear = shear < 1;
  return out;
}

template AiscChecks EvaluateAsd<PositionRec>(PositionRec&);
template AiscChecks EvaluateAsd<PositionD>(PositionD&);

}  // namespace vek::dc
