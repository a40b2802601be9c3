// TCVN 5575 checks of a column in compression with bending: shape factor and eccentricities,
// strength, stability in and out of the frame plane, local stability of flange and web, the
// adaptive growth and the web stiffeners of a welded design, and the column procedure.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "common/realformat.h"

#include "common/units.h"
#include "designcheck/searchloops.h"
#include "designcheck/tcvn5575.h"
#include "designcheck/units.h"

namespace vek::dc {

template <class P>
void TcvnColumnShapeFactor(P& p) {
  const double N = std::fabs(p.N), M = std::fabs(p.M);
  if (!(N > 0)) throw DesignCalculationError("a column is checked without axial force");
  const double e = M / N;
  const double m = e * p.A / p.Wx;
  const double r = static_cast<double>(p.Af) / p.Aw;  // one flange to the web
  const double eta = ShapeFactor(r, m, p.lambdaBarX);
  p.e = static_cast<RealOf<P>>(e);
  p.m = static_cast<RealOf<P>>(m);
  p.eta = static_cast<RealOf<P>>(eta);
  p.m1 = static_cast<RealOf<P>>(eta * m);
}

template <class P>
bool TcvnColumnStrength(P& p, const TcvnSection& section) {
  const double N = std::fabs(p.N), M = std::fabs(p.M), Q = std::fabs(p.Q);
  const double sigma = N / section.A + M / section.Wx;
  p.sigma = static_cast<RealOf<P>>(sigma);
  p.SigmaResult = static_cast<RealOf<P>>(sigma);
  const double tau = Q * p.Sx / (static_cast<double>(p.tw) * p.Ix);
  p.tau = static_cast<RealOf<P>>(tau);
  p.TauResult = static_cast<RealOf<P>>(tau);
  // The reduced stress at the edge of the web, as a beam's.
  const double gR = p.gammaC * static_cast<double>(p.R);
  const bool reduced = TcvnReducedWebEdgeStress(p, section) <= 1.15 * gR;
  return sigma <= gR && tau <= p.gammaC * static_cast<double>(p.Rc) && reduced;
}

namespace {

// The stress N/(c phi_y A) of the stability out of the frame plane under the axial force N (above
// 0), the equivalent moment M' never less than half the larger moment (TCVN 5575: M' of the
// middle third, at least half the largest moment of the length); sets phiY (and lambdaC, phiC,
// l0 where the coefficients take them). The position keeps the M' it was given.
template <class P>
double OutOfPlaneStress(P& p, double N) {
  const double E = p.E, R = p.R, A = p.A;
  const double MPrime = std::max(std::fabs(p.MPrime), std::fabs(p.M) / 2);
  const double phiY = BucklingCoefficient(E, R, p.lambdaY);
  p.phiY = static_cast<RealOf<P>>(phiY);
  const double mx = MPrime * A / (N * p.Wx);
  double beta = 1;
  if (mx < 10) {
    const double lambdaC = 3.14 * std::sqrt(E / R);
    const double phiC = BucklingCoefficient(E, R, lambdaC);
    p.lambdaC = static_cast<RealOf<P>>(lambdaC);
    p.phiC = static_cast<RealOf<P>>(phiC);
    beta = p.lambdaY <= lambdaC ? 1 : std::sqrt(phiC / phiY);
  }
  double phiB = 1;
  if (mx > 5) {
    // Lateral-torsional buckling over the out-of-plane length, as for a beam.
    p.l0 = p.l0y;
    phiB = TcvnLateralBucklingPhiB(p, p.l0);
  }
  // Torsional-flexural buckling bounds c (never above 1).
  const double c = std::min(OutOfPlaneCoefficient(mx, beta, phiY, phiB),
                            OutOfPlaneCoefficientLimit(p, N, MPrime));
  return N / (c * phiY * A);
}

}  // namespace

template <class P>
bool TcvnCompressionStability(P& p, const EccentricityTableOf<RealOf<P>>& table) {
  const double N = std::fabs(p.N);
  if (!(N > 0)) throw DesignCalculationError("a column is checked without axial force");
  const double E = p.E, R = p.R, A = p.A, limit = p.gammaC * R;

  // In the frame plane, eccentrically and centrally compressed: at m1 0.1 the table's phi_e lies
  // 12 to 26 % above the centric phi from lambda-bar 3.5 on.
  double phiIn = EccentricBucklingCoefficient(table, p.m1, p.lambdaBarX);
  const double phiX = BucklingCoefficientOnCurve(E, R, p.lambdaX);
  if (phiX > 0) phiIn = std::min(phiIn, phiX);
  p.phiE = static_cast<RealOf<P>>(phiIn);
  const double sigmaIn = N / (phiIn * A);
  p.SigmaInPlane = static_cast<RealOf<P>>(sigmaIn);
  p.InPlaneMark = sigmaIn <= limit ? 1 : 0;

  const double sigmaOut = OutOfPlaneStress(p, N);
  p.SigmaOutOfPlane = static_cast<RealOf<P>>(sigmaOut);
  p.OutOfPlaneMark = sigmaOut <= limit ? 1 : 0;
  return p.InPlaneMark && p.OutOfPlaneMark;
}

template <class P>
bool TcvnColumnOverallStability(P& p, const EccentricityTableOf<RealOf<P>>& table) {
  TcvnCompressionStability(p, table);
  // The slenderness of each plane within the limit of a main column.
  const double lambdaLimit = TcvnColumnSlendernessLimit(p);
  if (!(p.lambdaX <= lambdaLimit)) p.InPlaneMark = 0;
  if (!(p.lambdaY <= lambdaLimit)) p.OutOfPlaneMark = 0;
  return p.InPlaneMark && p.OutOfPlaneMark;
}

template <class P>
double TcvnColumnSlendernessLimit(const P& p) {
  const double R = p.R;
  const double phiMax = BucklingCoefficientOnCurve(p.E, R, p.lambdaMax);
  const double phi = p.phiE > 0 ? std::min(phiMax, static_cast<double>(p.phiE)) : phiMax;
  const double resistance = phi * p.A * R * p.gammaC;
  // Beyond the buckling curve (no resistance) the limit of alpha 1.
  if (!(resistance > 0)) return 120;
  const double alpha = std::max(std::fabs(p.N) / resistance, 0.5);
  return std::max(180 - 60 * alpha, 0.0);
}

std::string SlendernessBeyondLimitText(double lambda, double limit) {
  // At alpha 3 or more 180 - 60 alpha leaves no slenderness: the compression is three times the
  // column's stability resistance or more, which its stability check fails by that much.
  if (!(limit > 0))
    return "lambda " + FormatFixed(0, lambda) +
           ", giới hạn [lambda] = 180 - 60 alpha <= 0 với alpha = N/(phi A gamma_c R) >= 3: lực "
           "nén vượt 3 lần khả năng ổn định";
  int decimals = 0;
  while (decimals < 3 && FormatFixed(decimals, lambda) == FormatFixed(decimals, limit)) ++decimals;
  std::string text = "lambda ";
  text += FormatFixed(decimals, lambda);
  text += " > ";
  text += FormatFixed(decimals, limit);
  return text;
}

double TcvnGradientWebLimit(double alpha, double sigmaMax, double tau, double E, double R) {
  const double beta = 1.4 * (2 * alpha - 1) * tau / sigmaMax;
  const double l = 4.35 * std::sqrt((2 * alpha - 1) * E /
                                    (sigmaMax * (2 - alpha + std::sqrt(alpha * alpha +
                                                                       4 * beta * beta))));
  return std::min(l, 3.8 * std::sqrt(E / R));
}

double TcvnWebTableLimit(double lambdaBarX, double lambdaBarMax, double m, double root) {
  const double s = lambdaBarX;
  double wa, wb;
  if (s <= 0.8) {
    wa = root;
    wb = 1.3 * root;
  } else {
    wa = std::min((0.36 + 0.8 * s) * root, 2.9 * root);
    wb = std::min((0.9 + 0.5 * s) * root, 3.1 * root);
  }
  if (m == 0) {
    // Centric compression: the row of the buckling plane's slenderness, never below the row of
    // m <= 0.3 (a moment, however small, never raises the limit).
    const double c = lambdaBarMax;
    return std::max((c < 2 ? 1.3 + 0.15 * c * c : std::min(1.2 + 0.35 * c, 2.3)) * root, wa);
  }
  return m <= 0.3 ? wa : m >= 1 ? wb : wa + (wb - wa) * (m - 0.3) / 0.7;
}

double TcvnCompressedWebLimit(double tableLimit, double alpha, double sigmaMax, double tau,
                              double E, double R) {
  if (alpha >= 1) return TcvnGradientWebLimit(alpha, sigmaMax, tau, E, R);
  if (!(alpha > 0.5)) return tableLimit;
  const double atOne = TcvnGradientWebLimit(1, sigmaMax, tau, E, R);
  return tableLimit + (atOne - tableLimit) * (alpha - 0.5) / 0.5;
}

template <class P>
double TcvnUnderstressRaise(const P& p) {
  const double worst = std::max(static_cast<double>(p.SigmaInPlane),
                                static_cast<double>(p.SigmaOutOfPlane));
  const double limit = p.gammaC * static_cast<double>(p.R);
  if (!(worst > 0) || !(limit > worst)) return 1;
  return std::min(std::sqrt(limit / worst), kTcvnUnderstressRaiseCap);
}

namespace {

// The stresses of a web under N (above 0 compression, below 0 tension) and the position's M and
// Q: sigmaMax the stress of its more compressed edge N/A + M hw/(2 Ix) (compression positive),
// alpha = (sigmaMax - sigmaMin)/sigmaMax where that edge is compressed, tau = Q/(hw tw).
struct WebStresses {
  double SigmaMax = 0, Alpha = 0, Tau = 0;
};
template <class P>
WebStresses WebStressesOf(const P& p, double N) {
  const double hw = p.hw, tw = p.tw;
  const double bending = std::fabs(p.M) * hw / (2 * static_cast<double>(p.Ix));
  const double axial = N / static_cast<double>(p.A);
  WebStresses w;
  w.SigmaMax = axial + bending;
  if (w.SigmaMax > 0) w.Alpha = 2 * bending / w.SigmaMax;
  w.Tau = std::fabs(p.Q) / (hw * tw);
  return w;
}

}  // namespace

template <class P>
double TcvnCompressedWebLimitOf(const P& p, double tableRaise) {
  const double E = p.E, R = p.R, root = std::sqrt(E / R);
  const double lambdaBarX = p.lambdaBarX;
  const double lambdaBarMax = std::max(lambdaBarX, static_cast<double>(p.lambdaBarY));
  const double table = TcvnWebTableLimit(lambdaBarX, lambdaBarMax, p.m, root) * tableRaise;
  // The stress gradient across the web, alpha = (sigmaMax - sigmaMin)/sigmaMax.
  const WebStresses w = WebStressesOf(p, std::fabs(p.N));
  if (!(w.SigmaMax > 0)) return table;
  return TcvnCompressedWebLimit(table, w.Alpha, w.SigmaMax, w.Tau, E, R);
}

template <class P>
double TcvnMostSlenderReducedWeb(const P& p) {
  const double most = TcvnMostSlenderWeb(p);
  const WebStresses w = WebStressesOf(p, std::fabs(p.N));
  if (!(w.SigmaMax > 0) || !(w.Alpha > 0.5)) return most;
  const double E = p.E, R = p.R;
  if (w.Alpha >= 1) return TcvnGradientWebLimit(w.Alpha, w.SigmaMax, w.Tau, E, R);
  const double atOne = TcvnGradientWebLimit(1, w.SigmaMax, w.Tau, E, R);
  return most + (atOne - most) * (w.Alpha - 0.5) / 0.5;
}

template <class P>
double TcvnColumnWebPanelLength(const P& p) {
  if (p.WebStiffener != 0 && p.StiffenerSpacing > 0) return p.StiffenerSpacing;
  if (p.SegmentLength > 0) return p.SegmentLength;
  return std::numeric_limits<double>::infinity();
}

template <class P>
double TcvnColumnWebPanelRatio(const P& p) {
  return TcvnWebPanelBucklingRatio(p, true, TcvnColumnWebPanelLength(p));
}

template <class P>
double TcvnColumnFailedWebRatio(const P& p) {
  const double slender = static_cast<double>(p.hw) / p.tw;
  const double most = TcvnMostSlenderReducedWeb(p);
  return slender >= most ? slender / most : slender / static_cast<double>(p.WebLimit);
}

template <class P>
double TcvnTensionRaise(const P& p) {
  const double limit = p.gammaC * static_cast<double>(p.R);
  // The out-of-plane stress under an axial force a billionth of A gamma_c R: N/(c phi_y A) as N
  // tends to 0 (M'/(phi_b Wx), or the torsional bound's 2 M'/(sqrt(mu) hf phi_y A)); the in-plane
  // stress N/(phi_e A) tends to 0.
  P q = p;
  double sigma;
  try {
    sigma = OutOfPlaneStress(q, 1e-9 * limit * static_cast<double>(p.A));
  } catch (const DesignCalculationError&) {
    return 1;  // (beyond the buckling curve: no raise)
  }
  if (!(limit > sigma)) return 1;
  return std::min(std::sqrt(limit / sigma), kTcvnUnderstressRaiseCap);
}

template <class P>
double TcvnTensionWebLimit(const P& p) {
  const double E = p.E, R = p.R;
  // The gradient formula at the web's edge stresses (alpha above 2); nowhere compressed, the
  // formula's limit as the compressed edge vanishes, 4.35 sqrt(E/(2.8 tau)) (none without shear).
  const WebStresses w = WebStressesOf(p, -std::fabs(p.N));
  if (w.SigmaMax > 0) return TcvnGradientWebLimit(w.Alpha, w.SigmaMax, w.Tau, E, R);
  if (w.Tau > 0) return std::min(4.35 * std::sqrt(E / (2.8 * w.Tau)), 3.8 * std::sqrt(E / R));
  return 0;
}

template <class P>
bool TcvnTensionLocalStability(P& p) {
  const double N = std::fabs(p.N);  // in tension
  // The flange, compressed where M/Wx exceeds N/A.
  double flangeLimit = 0;
  if (std::fabs(p.M) / static_cast<double>(p.Wx) > N / static_cast<double>(p.A))
    flangeLimit = TcvnCompressedFlangeLimit(p) * TcvnTensionRaise(p);
  const double webLimit = TcvnTensionWebLimit(p);
  p.FlangeLimit = static_cast<RealOf<P>>(flangeLimit);
  p.WebLimit = static_cast<RealOf<P>>(webLimit);
  const bool flange = !(flangeLimit > 0) || p.b0 / static_cast<double>(p.tf) <= flangeLimit;
  const bool web = !(webLimit > 0) || static_cast<double>(p.hw) / p.tw <= webLimit;
  p.FlangeMark = flange ? 1 : 0;
  p.WebMark = web ? 1 : 0;
  return flange && web;
}

template <class P>
double TcvnCompressedFlangeLimit(const P& p) {
  const double lb0 = std::clamp(static_cast<double>(p.lambdaBarX), 0.8, 4.0);
  return (0.36 + 0.1 * lb0) * std::sqrt(static_cast<double>(p.E) / p.R);
}

template <class P>
bool TcvnColumnLocalStability(P& p, double raise) {
  const double flangeLimit = TcvnCompressedFlangeLimit(p) * raise;
  p.FlangeLimit = static_cast<RealOf<P>>(flangeLimit);
  const bool flange = p.b0 / static_cast<double>(p.tf) <= flangeLimit;

  p.WebLimit = static_cast<RealOf<P>>(TcvnCompressedWebLimitOf(p, raise));
  // A web beyond its limit is carried with its reduced section, up to the most slender web its
  // stress gradient lets be reduced, where its panel does not buckle under its normal stress and
  // shear together.
  const double slender = static_cast<double>(p.hw) / p.tw;
  const bool web = slender <= static_cast<double>(p.WebLimit) ||
                   (slender < TcvnMostSlenderReducedWeb(p) && TcvnColumnWebPanelRatio(p) <= 1);

  p.FlangeMark = flange ? 1 : 0;
  p.WebMark = web ? 1 : 0;
  return flange && web;
}

namespace {

// After the local stability: a web carried with its reduced section has the strength and the
// stresses of the stability checks taken again on that section (the coefficients and the
// slenderness limit's marks of the whole section kept); the checks' outcomes then follow.
template <class P>
void CheckTheReducedSection(P& p, TcvnChecks& c, bool overallRun) {
  if (!TcvnWebReduced(p)) return;
  const TcvnSection reduced = TcvnReducedSection(p, p.WebLimit);
  c.Strength = TcvnColumnStrength(p, reduced);
  if (!overallRun) return;
  const double scale = static_cast<double>(p.A) / reduced.A;
  const double limit = p.gammaC * static_cast<double>(p.R);
  const double in = p.SigmaInPlane * scale, out = p.SigmaOutOfPlane * scale;
  p.SigmaInPlane = static_cast<RealOf<P>>(in);
  p.SigmaOutOfPlane = static_cast<RealOf<P>>(out);
  if (!(in <= limit)) p.InPlaneMark = 0;
  if (!(out <= limit)) p.OutOfPlaneMark = 0;
  c.Overall = p.InPlaneMark && p.OutOfPlaneMark;
}

}  // namespace

template <class P>
TcvnGoverning TcvnColumnGoverning(const P& p, bool overallRun, bool localRun) {
  const double limit = p.gammaC * static_cast<double>(p.R);
  TcvnGoverning g{p.sigma / limit, TcvnCheck::AxialAndBending};
  auto take = [&g](double ratio, TcvnCheck check) {
    if (ratio > g.Ratio) g = {ratio, check};
  };
  take(p.tau / (p.gammaC * static_cast<double>(p.Rc)), TcvnCheck::Shear);
  take(TcvnReducedWebEdgeStress(p, localRun ? TcvnEffectiveSection(p) : TcvnFullSection(p)) /
           (1.15 * limit),
       TcvnCheck::ReducedStress);
  if (overallRun) {
    take(p.SigmaInPlane / limit, TcvnCheck::InPlane);
    take(p.SigmaOutOfPlane / limit, TcvnCheck::OutOfPlane);
    // (A limit of 0 comes with alpha 3 or more, where the stability ratio is 3 or more.)
    const double lambdaLimit = TcvnColumnSlendernessLimit(p);
    if (lambdaLimit > 0) take(p.lambdaMax / lambdaLimit, TcvnCheck::Slenderness);
  }
  if (localRun) {
    take(static_cast<double>(p.b0) / p.tf / p.FlangeLimit, TcvnCheck::Flange);
    // (A web carried with its reduced section is held to the most slender web reduced, and its
    // panel to the interaction of its normal stress and shear.)
    const double slender = static_cast<double>(p.hw) / p.tw;
    const bool reduced = TcvnWebReduced(p);
    take(slender / (reduced ? TcvnMostSlenderReducedWeb(p) : static_cast<double>(p.WebLimit)),
         TcvnCheck::WebSlenderness);
    if (reduced) take(TcvnColumnWebPanelRatio(p), TcvnCheck::WebBuckling);
  }
  return g;
}

template <class P>
double TcvnColumnGoverningRatio(const P& p, bool overallRun, bool localRun) {
  return TcvnColumnGoverning(p, overallRun, localRun).Ratio;
}

template <class P>
TcvnChecks EvaluateTcvnColumn(P& p, bool overallOn, bool localOn,
                              std::uint8_t lengthUnit,
                              const EccentricityTableOf<RealOf<P>>& table) {
  TcvnColumnProperties(p, lengthUnit);
  TcvnColumnShapeFactor(p);
  TcvnChecks c;
  c.Strength = TcvnColumnStrength(p);
  const bool welded = p.SectionKind == kSectionWelded;
  const bool overallRun = welded || overallOn;
  c.Overall = overallRun ? TcvnColumnOverallStability(p, table) : true;
  if (welded || localOn) {
    c.Local = TcvnColumnLocalStability(p, overallRun ? TcvnUnderstressRaise(p) : 1.0);
    CheckTheReducedSection(p, c, overallRun);
  } else {
    c.Local = true;
  }
  return c;
}

void TcvnColumnAdaptiveStep(PositionRec& p, const TcvnChecks& last, double d,
                            std::uint8_t lengthUnit, const EccentricityTable& table) {
  auto deepen = [&] {
    p.h = static_cast<float>(p.h + 2 * d);
    if (p.h / 3 > p.b) p.b = static_cast<float>(p.b + d);
  };
  auto reevaluate = [&] {
    TcvnColumnProperties(p, lengthUnit);
    TcvnColumnShapeFactor(p);
  };
  const double t = 0.1 * d;

  if (!last.Strength) deepen();

  reevaluate();
  if (!TcvnColumnOverallStability(p, table)) {
    if (!p.InPlaneMark) deepen();
    if (!p.OutOfPlaneMark) {
      p.b = static_cast<float>(p.b + d);
      p.h = static_cast<float>(p.h + d);
    }
  }

  reevaluate();
  // (The raise of the stresses the stability check above left.)
  if (!TcvnColumnLocalStability(p, TcvnUnderstressRaise(p))) {
    if (!p.FlangeMark) p.tf = static_cast<float>(p.tf + t);
    if (!p.WebMark) p.tw = static_cast<float>(p.tw + t);
    if (p.tf < p.tw) p.tf = p.tw;
  }

  // The thinnest web that still keeps within its limit (a web carried with its reduced section is
  // not thinned further: the search keeps webs within their limits where it can).
  auto withinLimit = [&p] { return p.WebMark && !TcvnWebReduced(p); };
  while (withinLimit() && p.tw - t > 0) {
    const float passing = p.tw;
    p.tw = static_cast<float>(p.tw - t);
    reevaluate();
    TcvnColumnLocalStability(p, TcvnUnderstressRaise(p));
    if (!withinLimit()) {
      p.tw = passing;
      break;
    }
  }
}

void SizeWebStiffeners(PositionRec& p) {
  const double hw = static_cast<double>(p.h) - 2.0 * p.tf;
  const double root = std::sqrt(static_cast<double>(p.E) / p.R);
  if (p.tw > 0 && hw / p.tw > 2.2 * root) {
    p.StiffenerSpacing = static_cast<float>(3 * hw);
    p.StiffenerWidth = p.b / 2;
    p.StiffenerThickness = static_cast<float>(2 * (p.b / 2.0) / root);
  } else {
    p.StiffenerSpacing = p.StiffenerWidth = p.StiffenerThickness = 0;
  }
}

bool TcvnColumnProcedure(std::uint16_t stepLimit, PositionRec& p, bool overallOn, bool localOn,
                         std::uint8_t lengthUnit) {
  UseEccentricityTable();
  p.N = std::fabs(p.N);
  p.M = std::fabs(p.M);
  p.Q = std::fabs(p.Q);
  p.MPrime = std::fabs(p.MPrime);
  if (p.PositionTask == kTaskNone) return false;

  // The evaluations share their state through one reference, which the std::functions keep
  // without an allocation of their own.
  struct State {
    TcvnChecks last;  // nothing evaluated yet: every check counts as failed
    bool overallOn, localOn;
    std::uint8_t lengthUnit;
    const EccentricityTable& table;
    double metre;
    bool fixedWidthOutOfPlane = false;  // a flange of fixed width thickened for the y plane
  } state{TcvnChecks{}, overallOn, localOn, lengthUnit, SteelTables.Eccentricity,
          units::LengthConversionFactor(units::kLengthM, lengthUnit)};
  CodeEvaluation code;
  code.Evaluate = [&s = state](PositionRec& q) {
    s.last = EvaluateTcvnColumn(q, s.overallOn, s.localOn, s.lengthUnit, s.table);
    return s.last.Passes(s.overallOn, s.localOn);
  };
  code.ClearFailedMarks = [&s = state](PositionRec& q) {
    ClearFailedTcvnMarks(q, s.last, s.overallOn, s.localOn);
  };
  if (p.SectionKind != kSectionWelded) {
    RolledSearch(stepLimit, p, code);
    return false;
  }
  const double metre = state.metre;
  code.AdaptiveStep = [&s = state](PositionRec& q) {
    TcvnColumnAdaptiveStep(q, s.last, kTcvnAdaptiveStepMetres * s.metre, s.lengthUnit, s.table);
  };
  code.FailedPlateChecks = [&s = state](const PositionRec& q) {
    PlateFailures f;
    if (s.localOn && !s.last.Local) {
      // (A web fails only beyond the most slender web its reduced section carries.)
      f.WebSlenderness = !q.WebMark;
      f.WebLimit = TcvnMostSlenderReducedWeb(q);
      f.FlangeSlenderness = !q.FlangeMark;
      f.FlangeLimit = q.FlangeLimit;
      f.WebAlone = f.WebSlenderness && !f.FlangeSlenderness && s.last.Strength &&
                   (s.last.Overall || !s.overallOn);
    }
    if (!s.last.Strength) {
      // However wide the flanges, Sx/Ix stays above its value for endless flanges,
      // 1/(d + tf^2/(3 d)) with d = h - tf, and the shear stress of the web above Q/(tw (d + ...)).
      const double limit = static_cast<double>(q.gammaC) * q.Rc;
      const double d = static_cast<double>(q.h) - q.tf;
      const double lever = d + static_cast<double>(q.tf) * q.tf / (3 * d);
      f.WebShear = q.tau > limit && std::fabs(q.Q) / (q.tw * lever) > limit;
    }
    return f;
  };
  // A column that fails only out of the frame plane (its stability or slenderness there) grows
  // what raises i_y: the flange width, up to the depth, with flanges thick enough for their
  // outstand limit; with the width fixed (growth mode 3) the flange thickness, since a deeper web
  // only lowers i_y.
  code.GoverningStep = [&s = state, step = kTcvnColumnStepMetres * metre](PositionRec& q) {
    const bool outOfPlaneOnly = s.overallOn && s.last.Strength && !s.last.Overall &&
                                q.InPlaneMark && !q.OutOfPlaneMark && (s.last.Local || !s.localOn);
    if (!outOfPlaneOnly) return false;
    if (q.GrowthMode == 3) {
      s.fixedWidthOutOfPlane = true;
      q.tf = static_cast<float>(q.tf + step);
      return true;
    }
    const double b = q.b + step;
    if (b > q.h) return false;
    q.b = static_cast<float>(b);
    if (q.FlangeLimit > 0)
      q.tf = static_cast<float>(std::max<double>(q.tf, (b - q.tw) / 2 / q.FlangeLimit));
    return true;
  };
  WeldedLoopRules rules;
  if (p.E > 0 && p.R > 0) {
    // The largest web and flange limits of the local stability check.
    const double root = std::sqrt(static_cast<double>(p.E) / p.R);
    rules.MostSlenderWeb = TcvnMostSlenderWeb(p);
    rules.MostSlenderFlange = 0.76 * kTcvnUnderstressRaiseCap * root;
  }
  rules.Step = kTcvnColumnStepMetres * metre;
  // The half-millimetre steps end on depths the result files round to whole millimetres: the
  // search judges the section the next pass checks.
  rules.WholeMillimetres = units::LengthConversionFactor(lengthUnit, units::kLengthMM);
  rules.LeastRatio = std::fabs(p.TLBH) < 1e-5 ? 0.35 : p.TLBH;
  rules.GrowUpToLimit = false;
  rules.ColumnRounding = true;
  rules.LightestFixedDepth = true;
  rules.CheckFailureClearsAllChecks = false;
  rules.CheckSkipsZeroDepth = false;

  const bool design = p.PositionTask == kTaskDesign;
  if (design) p.WebStiffener = 0;
  WeldedSearch(stepLimit, p, rules, code);
  if (design) SizeWebStiffeners(p);
  return state.fixedWidthOutOfPlane;
}

// The evaluations in both precisions.
#define VEK_TCVN_COLUMN_INSTANTIATE(P)                                                    \
  template void TcvnColumnShapeFactor<P>(P&);                                            \
  template bool TcvnColumnStrength<P>(P&, const TcvnSection&);                          \
  template bool TcvnCompressionStability<P>(P&, const EccentricityTableOf<RealOf<P>>&);   \
  template bool TcvnColumnOverallStability<P>(P&, const EccentricityTableOf<RealOf<P>>&); \
  template double TcvnColumnSlendernessLimit<P>(const P&);                                \
  template bool TcvnColumnLocalStability<P>(P&, double);                                 \
  template double TcvnCompressedWebLimitOf<P>(const P&, double);                         \
  template double TcvnMostSlenderReducedWeb<P>(const P&);                                \
  template double TcvnColumnWebPanelLength<P>(const P&);                                 \
  template double TcvnColumnWebPanelRatio<P>(const P&);                                  \
  template double TcvnColumnFailedWebRatio<P>(const P&);                                 \
  template double TcvnTensionRaise<P>(const P&);                                         \
  template bool TcvnTensionLocalStability<P>(P&);                                        \
  template double TcvnTensionWebLimit<P>(const P&);                                      \
  template double TcvnUnderstressRaise<P>(const P&);                                     \
  template double TcvnCompressedFlangeLimit<P>(const P&);                                \
  template double TcvnColumnGoverningRatio<P>(const P&, bool, bool);                     \
  template TcvnGoverning TcvnColumnGoverning<P>(const P&, bool, bool);                   \
  template TcvnChecks EvaluateTcvnColumn<P>(P&, bool, bool, std::uint8_t,                \
                                            const EccentricityTableOf<RealOf<P>>&);
VEK_TCVN_COLUMN_INSTANTIATE(PositionRec)
VEK_TCVN_COLUMN_INSTANTIATE(PositionD)
#undef VEK_TCVN_COLUMN_INSTANTIATE

}  // namespace vek::dc
