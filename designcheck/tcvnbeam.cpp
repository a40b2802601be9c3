// TCVN 5575 beam checks: strength, lateral-torsional stability, local stability of the compression
// flange and of the web, and the beam procedure with its section search.
#include <algorithm>
#include <cmath>

#include "designcheck/searchloops.h"
#include "designcheck/tcvn5575.h"
#include "designcheck/units.h"

namespace vek::dc {

bool TcvnBeamStrength(PositionRec& p) {
  const double M = std::fabs(p.M), Q = std::fabs(p.Q), N = std::fabs(p.N);
  const double R = p.R, Rc = p.Rc, gc = p.gammaC;
  const double b = p.b, h = p.h, tf = p.tf, tw = p.tw, hw = p.hw;
  const double Ix = p.Ix, Sx = p.Sx;

  const double sigma = M / p.Wx;
  p.sigma = static_cast<float>(sigma);
  p.SigmaResult = static_cast<float>(sigma);
  const bool bending = sigma <= gc * R;

  const double tau = Q * Sx / (Ix * tw);
  p.tau = static_cast<float>(tau);
  p.TauResult = static_cast<float>(tau);
  const bool shear = tau <= gc * Rc;

  // Reduced stress at the edge of the web: the shear there comes from the first moment of the
  // flange about the neutral axis.
  const double sigma1 = sigma * hw / h;
  const double flangeMoment = b * tf * (h - tf) / 2;
  const double tau1 = Q * flangeMoment / (Ix * tw);
  const double reduced = std::sqrt(sigma1 * sigma1 + 3 * tau1 * tau1);
  const bool reducedOk = reduced <= 1.15 * R;
  if (reduced > p.SigmaResult) p.SigmaResult = static_cast<float>(reduced);

  const bool combined = N / p.A + sigma <= gc * R;
  return bending && shear && reducedOk && combined;
}

bool TcvnBeamOverallStability(PositionRec& p) {
  p.l0 = p.l0y;
  const double phiB = TcvnLateralBucklingPhiB(p, p.l0);
  const double sigma = std::fabs(p.M) / p.Wx;
  return sigma / phiB <= 0.95 * p.R;
}

double TcvnBeamWebBucklingRatio(const PositionRec& p) {
  const double E = p.E, R = p.R, Rc = p.Rc;
  const double b = p.b, h = p.h, tf = p.tf, tw = p.tw, hw = p.hw;
  const double delta = 0.8 * (b / hw) * Cube(tf / tw);
  const double ccr = WebBucklingCoefficient(delta);
  const double lw2 = Square(hw / tw * std::sqrt(R / E));
  const double sigma1 = std::fabs(p.M) / p.Wx * hw / h;
  const double sigmaCr = ccr * R / lw2;
  const double tau = std::fabs(p.Q) / (hw * tw);
  const double mu = p.l0 / hw;
  double shearTerm = 0;  // a panel without length does not buckle in shear
  if (mu > 0) {
    const double tauCr = 10.3 * (1 + 0.76 / (mu * mu)) * Rc / lw2;
    shearTerm = Square(tau / tauCr);
  }
  return std::sqrt(Square(sigma1 / sigmaCr) + shearTerm);
}

bool TcvnBeamLocalStability(PositionRec& p) {
  const double E = p.E, R = p.R;
  const double tf = p.tf, tw = p.tw, hw = p.hw;
  const double root = std::sqrt(E / R);

  const double flangeLimit = 0.5 * root;
  p.FlangeLimit = static_cast<float>(flangeLimit);
  const bool flange = p.b0 / tf <= flangeLimit;

  const double slender = hw / tw;
  bool web = true;
  if (p.WebStiffener == 0) {
    const double plainLimit = std::sqrt(10.3 * E / R);
    p.WebLimit = static_cast<float>(plainLimit);
    web = slender <= plainLimit;
  }
  web = web && slender < 5.5 * root;
  p.WebLimit = std::max(p.WebLimit, static_cast<float>(5.5 * root));

  web = web && TcvnBeamWebBucklingRatio(p) <= 1;

  p.WebMark = web ? 1 : 0;
  p.FlangeMark = flange ? 1 : 0;
  return web && flange;
}

TcvnChecks EvaluateTcvnBeam(PositionRec& p, std::uint8_t lengthUnit) {
  TcvnBeamProperties(p, lengthUnit);
  TcvnChecks c;
  c.Strength = TcvnBeamStrength(p);
  c.Overall = TcvnBeamOverallStability(p);
  c.Local = TcvnBeamLocalStability(p);
  return c;
}

void TcvnBeamProcedure(std::uint16_t stepLimit, PositionRec& p, bool overallOn, bool localOn,
                       std::uint8_t lengthUnit) {
  p.M = std::fabs(p.M);
  p.Q = std::fabs(p.Q);
  p.N = std::fabs(p.N);
  if (p.PositionTask == kTaskNone) return;

  TcvnChecks last;  // nothing evaluated yet: every check counts as failed
  CodeEvaluation code;
  code.Evaluate = [&](PositionRec& q) {
    last = EvaluateTcvnBeam(q, lengthUnit);
    return last.Passes(overallOn, localOn);
  };
  code.ClearFailedMarks = [&](PositionRec& q) {
    ClearFailedTcvnMarks(q, last, overallOn, localOn);
  };
  if (p.SectionKind != kSectionWelded) {
    RolledSearch(stepLimit, p, code);
    return;
  }
  WeldedLoopRules rules;
  rules.Step = kTcvnBeamStepMetres * LengthConversionFactor(kLengthM, lengthUnit);
  rules.LeastRatio = std::fabs(p.TLBH) < 1e-5 ? 0.45 : p.TLBH;
  rules.GrowUpToLimit = true;
  rules.ColumnRounding = false;
  rules.CheckFailureClearsAllChecks = true;
  rules.CheckSkipsZeroDepth = true;
  WeldedSearch(stepLimit, p, rules, code);
}

}  // namespace vek::dc
