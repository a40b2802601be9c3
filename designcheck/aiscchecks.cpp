// AISC codes: the working copy in kips and inches, the section properties shared by ASD and LRFD,
// and the two procedures around the section search.
#include <algorithm>
#include <cmath>

#include "common/units.h"
#include "designcheck/aisc.h"
#include "designcheck/searchloops.h"
#include "designcheck/steeltables.h"
#include "designcheck/tcvn5575.h"
#include "designcheck/units.h"

namespace vek::dc {
namespace {

void Require(bool ok, const char* what) {
  if (!ok) throw DesignCalculationError(what);
}

template <class Real>
Real Scaled(Real v, double f) {
  return static_cast<Real>(v * f);
}
template <class Real>
Real ScaledMagnitude(Real v, double f) {
  return static_cast<Real>(std::fabs(v * f));
}

// The welded or rolled section in inches, with the web and flange area sums of the AISC checks.
template <class P>
void WeldedProperties(P& w) {
  WeldedIProperties(w);
  w.AreaSum1 = static_cast<RealOf<P>>(2.0 * w.b * w.tf);
  w.AreaSum2 = static_cast<RealOf<P>>(w.tw * (static_cast<double>(w.h) - 2.0 * w.tf));
}

template <class P>
void RolledProperties(P& w) {
  RolledIProperties(w, units::kLengthINCHES);
  w.AreaSum1 = static_cast<RealOf<P>>(2.0 * w.b * w.tf);
  w.AreaSum2 = static_cast<RealOf<P>>(w.tw * (static_cast<double>(w.h) - 2.0 * w.tf));
}

// The section search of an AISC code on the working record; `evaluate` is the code's evaluation.
template <class Evaluate>
void Search(std::uint16_t stepLimit, PositionRec& w, Evaluate evaluate, AiscChecks* lastOut) {
  bool evaluated = false;
  AiscChecks last;
  CodeEvaluation code;
  code.Evaluate = [&](PositionRec& x) {
    evaluated = true;
    last = evaluate(x);
    return last.Passes();
  };
  // A check not made counts as failed; a slender flange or web is named by its mark.
  code.ClearFailedMarks = [&](PositionRec& x) {
    if (!evaluated || !last.Interaction) x.AiscStrengthMark = 0;
    if (!evaluated || !last.Shear) x.AiscShearMark = 0;
    if (evaluated && !last.Flange) x.FlangeMark = 0;
    if (evaluated && !last.Web) x.WebMark = 0;
  };
  // A shear check that fails with its ratio below 1 failed on the slenderness of the web, whose
  // limit is the code's most slender web. A slender flange or web is judged against the limit it
  // failed (the flange's b / (2 tf) limit stands for the outstand's, which it never undercuts).
  code.FailedPlateChecks = [&](const PositionRec& x) {
    PlateFailures f;
    if (evaluated && !last.Shear) {
      f.WebShear = x.ShearRatio >= 1;
      f.WebSlenderness = !f.WebShear;
      f.WebLimit = kAiscMostSlenderWeb;
    }
    if (evaluated && !last.Web && last.WebLimit > 0) {
      f.WebSlenderness = true;
      f.WebLimit = f.WebLimit > 0 ? std::min(f.WebLimit, last.WebLimit) : last.WebLimit;
    }
    if (evaluated && !last.Flange && last.FlangeLimit > 0) {
      f.FlangeSlenderness = true;
      f.FlangeLimit = last.FlangeLimit;
    }
    return f;
  };
  if (w.SectionKind == kSectionWelded)
    WeldedSearch(stepLimit, w, AiscWeldedLoopRules(w), code);
  else
    RolledSearch(stepLimit, w, code);
  if (lastOut && evaluated) *lastOut = last;
}

// What returns from the working record to the position whatever the code.
void CopyBackCommon(const PositionRec& w, PositionRec& p, double fL) {
  p.h = static_cast<float>(w.h / fL);
  p.b = static_cast<float>(w.b / fL);
  p.tw = static_cast<float>(w.tw / fL);
  p.tf = static_cast<float>(w.tf / fL);
  p.FixedDepth = static_cast<float>(w.FixedDepth / fL);
  p.FixedWidth = static_cast<float>(w.FixedWidth / fL);
  p.RolledRow = w.RolledRow;
  p.InteractionRatio = w.InteractionRatio;
  p.ShearRatio = w.ShearRatio;
  p.AllChecksMark = w.AllChecksMark;
  p.SectionValidMark = w.SectionValidMark;
  p.AiscStrengthMark = w.AiscStrengthMark;
  p.AiscShearMark = w.AiscShearMark;
  p.WebMark = w.WebMark;
  p.FlangeMark = w.FlangeMark;
}

}  // namespace

template <class P>
P AiscWorkingCopy(const P& p, std::uint8_t forceUnit, std::uint8_t lengthUnit, bool lrfd) {
  using Real = RealOf<P>;
  const double fL = units::LengthConversionFactor(lengthUnit, units::kLengthINCHES);
  const double fF = units::ForceConversionFactor(forceUnit, units::kForceKIP);
  const double fS = fF / (fL * fL);
  const double fM = fF * fL;
  P w = p;
  for (Real* v : {&w.h, &w.b, &w.tw, &w.tf, &w.FixedDepth, &w.FixedWidth, &w.SegmentLength,
                  &w.l0x, &w.l0y})
    *v = Scaled(*v, fL);
  for (Real& t : w.Thicknesses) t = Scaled(t, fL);
  for (Real* v : {&w.R, &w.E, &w.Rc, &w.Fy}) *v = Scaled(*v, fS);
  w.M1 = Scaled(w.M1, fM);
  w.M2 = Scaled(w.M2, fM);
  if (lrfd) {
    w.M = ScaledMagnitude(w.M, fM);
    w.M3 = ScaledMagnitude(w.M3, fM);
    w.MA = ScaledMagnitude(w.MA, fM);
    w.MB = ScaledMagnitude(w.MB, fM);
    w.MC = ScaledMagnitude(w.MC, fM);
    w.Mmax = ScaledMagnitude(w.Mmax, fM);
    w.N = ScaledMagnitude(w.N, fF);
    w.Q = ScaledMagnitude(w.Q, fF);
  } else {
    w.M = Scaled(w.M, fM);
    w.M3 = Scaled(w.M3, fM);
    w.N = Scaled(w.N, fF);
    w.Q = Scaled(w.Q, fF);
  }
  return w;
}

template <class P>
void AiscSectionProperties(P& w) {
  Require(w.E > 0, "the modulus of elasticity E is zero or negative");
  Require(w.Fy > 0, "the yield strength Fy is zero or negative");
  if (w.SectionKind == kSectionWelded)
    WeldedProperties(w);
  else
    RolledProperties(w);
}

template <class P>
double TorsionConstant(const P& w) {
  const double b = w.b, tf = w.tf, hw = w.hw, tw = w.tw;
  return (2 * b * Cube(tf) + hw * Cube(tw)) / 3;
}

template <class P>
double WarpingConstant(const P& w) {
  return static_cast<double>(w.Iy) * Square(static_cast<double>(w.h) - w.tf) / 4;
}

template <class P>
double WarpingConstantWeak(const P& w) {
  return static_cast<double>(w.Ix) * Square(static_cast<double>(w.h) - w.tf) / 4;
}

void AsdProcedure(std::uint16_t stepLimit, PositionRec& p, std::uint8_t forceUnit,
                  std::uint8_t lengthUnit, AiscChecks* last) {
  PositionRec w = AiscWorkingCopy(p, forceUnit, lengthUnit, false);
  Search(stepLimit, w, EvaluateAsd<PositionRec>, last);
  const double fL = units::LengthConversionFactor(lengthUnit, units::kLengthINCHES);
  const double fS = units::ForceConversionFactor(forceUnit, units::kForceKIP) / (fL * fL);
  CopyBackCommon(w, p, fL);
  p.fa = static_cast<float>(w.fa / fS);
  p.fb = static_cast<float>(w.fb / fS);
  p.fv = static_cast<float>(w.fv / fS);
}

void LrfdProcedure(std::uint16_t stepLimit, PositionRec& p, std::uint8_t forceUnit,
                   std::uint8_t lengthUnit, AiscChecks* last) {
  PositionRec w = AiscWorkingCopy(p, forceUnit, lengthUnit, true);
  Search(stepLimit, w, EvaluateLrfd<PositionRec>, last);
  const double fL = units::LengthConversionFactor(lengthUnit, units::kLengthINCHES);
  const double fF = units::ForceConversionFactor(forceUnit, units::kForceKIP);
  CopyBackCommon(w, p, fL);
  p.Pn = static_cast<float>(w.Pn / fF);
  p.Pt = static_cast<float>(w.Pt / fF);
  p.Vn = static_cast<float>(w.Vn / fF);
  p.Mn = static_cast<float>(w.Mn / (fF * fL));
}

double SegmentMaxMoment(const PositionRec& w) {
  return std::max(std::fabs(static_cast<double>(w.M3)), std::fabs(static_cast<double>(w.M2)));
}

// The evaluations in both precisions.
#define VEK_AISC_INSTANTIATE(P)                                                  \
  template P AiscWorkingCopy<P>(const P&, std::uint8_t, std::uint8_t, bool);     \
  template void AiscSectionProperties<P>(P&);                                    \
  template double TorsionConstant<P>(const P&);                                  \
  template double WarpingConstant<P>(const P&);                                  \
  template double WarpingConstantWeak<P>(const P&);
VEK_AISC_INSTANTIATE(PositionRec)
VEK_AISC_INSTANTIATE(PositionD)
#undef VEK_AISC_INSTANTIATE

}  // namespace vek::dc
