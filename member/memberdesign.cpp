#include "member/memberdesign.h"

#include <algorithm>
#include <cmath>

#include "common/units.h"
#include "designcheck/aisc.h"
#include "designcheck/positionrec.h"
#include "designcheck/tcvn5575.h"
#include "designcheck/units.h"

namespace vek::member {
namespace {

using dc::PositionD;

// The member as a design position of the evaluations (the member's units).
PositionD ToPosition(const MemberRecord& m) {
  PositionD p;
  p.MemberKindCopy = m.IsColumn;
  p.mu1 = m.MuX;
  p.mu2 = m.MuY;
  p.SegmentLength = m.UnbracedLength;
  p.l0 = m.Length;
  p.l0x = m.LoX;
  p.l0y = m.LoY;
  p.SectionKind = m.Rolled ? dc::kSectionRolled : dc::kSectionWelded;
  p.RolledRow = m.RolledNumber;
  p.b = m.B;
  p.h = m.H;
  p.tf = m.Dtc;
  p.tw = m.Dtb;
  p.E = m.ElasticModulus;
  p.R = m.DesignStrength;
  p.Rc = m.ShearStrength;
  p.Fy = m.YieldStrength;
  p.HSPX = m.PoissonRatio;
  p.gammaC = m.Gama;
  // (The checks take the magnitudes of M and Q; the member keeps them as typed, for its report.)
  p.Q = std::fabs(m.Qy);
  p.M = std::fabs(m.Mx);
  p.N = m.AxialForce;
  p.MPrime = m.Mo;
  p.GrowthMode = m.GrowthRule;
  p.FixedDepth = m.FixedDepth;
  p.FixedWidth = m.FixedWidth;
  p.ThicknessCount = m.ThicknessCount;
  for (int i = 0; i < kMaxPlateThicknesses; ++i) p.Thicknesses[i] = m.Thicknesses[i];
  p.M1 = m.Ma;
  p.M2 = m.Mb;
  p.M3 = m.Mc;
  p.MA = m.M025;
  p.MB = m.M050;
  p.MC = m.M075;
  p.Mmax = m.MaxMoment;
  return p;
}

// The section, its properties and the TCVN working values back into the member.
// The member keeps its length (the evaluations take l0 as their working length).
void TcvnBack(const PositionD& p, MemberRecord& m) {
  m.RolledNumber = p.RolledRow;
  m.B = p.b;
  m.H = p.h;
  m.Dtc = p.tf;
  m.Dtb = p.tw;
  m.Outstand = p.b0;
  m.WebDepth = p.hw;
  m.FlangeCentreDistance = p.HMinusTf;
  m.FlangeCentreHalf = p.HalfHMinusTf;
  m.OneFlangeArea = p.Af;
  m.WebArea = p.Aw;
  m.Area = p.A;
  m.AreaPairA = p.AreaSum1;
  m.AreaPairB = p.AreaSum2;
  m.Ix = p.Ix;
  m.Iy = p.Iy;
  m.RadiusX = p.ix;
  m.RadiusY = p.iy;
  m.Wx = p.Wx;
  m.Wy = p.Wy;
  m.Sx = p.Sx;
  m.LambdaX = p.lambdaX;
  m.LambdaY = p.lambdaY;
  m.LambdaBarX = p.lambdaBarX;
  m.LambdaBarY = p.lambdaBarY;
  m.LambdaMax = p.lambdaMax;
  m.LambdaBarMax = p.lambdaBarMax;
  m.LimitSlenderness = p.lambdaC;
  m.ReducedStress = p.SigmaResult;
  m.ShearStressCopy = p.TauResult;
  m.RelativeEccentricity = p.m;
  m.ReducedEccentricity = p.m1;
  m.ShapeFactor = p.eta;
  m.Eccentricity = p.e;
  m.PhiOut = p.phiY;
  m.PhiWork = p.phiC;
  m.PhiE = p.phiE;
  m.Sigma = p.sigma;
  m.Tau = p.tau;
  m.InPlaneStress = p.SigmaInPlane;
  m.OutOfPlaneStress = p.SigmaOutOfPlane;
  m.WebSlendernessLimit = p.WebLimit;
  m.OutstandLimit = p.FlangeLimit;
  m.ReducedArea = m.ReducedWx = m.ReducedWebLimit = m.WebPanelRatio = 0;
}

// After TcvnBack: the reduced section of a member in compression that carries its web so.
void ReducedSectionBack(const PositionD& p, MemberRecord& m) {
  if (!dc::TcvnWebReduced(p)) return;
  const dc::TcvnSection s = dc::TcvnEffectiveSection(p);
  m.ReducedArea = s.A;
  m.ReducedWx = s.Wx;
  m.ReducedWebLimit = dc::TcvnReducedWebLimit(p, m.IsColumn == 0);
}

struct LoopRules {
  double LeastRatio = 0;  // growth rule 1 keeps b at least this times h
  bool Column = false;    // the plate rule of a column
  double MillimetresPerUnit = units::kMillimetresPerMetre;  // of the position's lengths
};

// The window's ranges of a welded section in the position's lengths.
struct SizeBounds {
  PlateSizeRange Depth, Width, Thickness;
};
SizeBounds BoundsOf(double mmPerUnit) {
  const double f = units::kMillimetresPerMetre / mmPerUnit;  // metres to the position's unit
  auto scaled = [f](PlateSizeRange r) { return PlateSizeRange{r.Min * f, r.Max * f}; };
  return {scaled(kDepthRange), scaled(kWidthRange), scaled(kThicknessRange)};
}

// A welded section raised to the least sizes of the ranges.
void RaiseToLeastSizes(PositionD& p, const SizeBounds& s) {
  p.h = std::max(p.h, s.Depth.Min);
  p.b = std::max(p.b, s.Width.Min);
  p.tw = std::max(p.tw, s.Thickness.Min);
  p.tf = std::max(p.tf, s.Thickness.Min);
}

// Whether a welded section lies beyond the largest sizes of the ranges (the step a design cannot
// take: it ends without a section).
bool BeyondLargestSizes(const PositionD& p, const SizeBounds& s) {
  return p.h > s.Depth.Max * (1 + 1e-9) || p.b > s.Width.Max * (1 + 1e-9) ||
         p.tw > s.Thickness.Max * (1 + 1e-9) || p.tf > s.Thickness.Max * (1 + 1e-9);
}

// A plate size raised to the next whole millimetre (a size within a millionth of a millimetre of
// one is that millimetre).
double UpToMillimetre(double v, double mmPerUnit) {
  return std::ceil(v * mmPerUnit - 1e-6) / mmPerUnit;
}

// The welded section a design evaluates and prints: its four plates in whole millimetres, never
// thinner or smaller than the growing section.
PositionD InWholeMillimetres(const PositionD& p, double mmPerUnit) {
  PositionD q = p;
  q.h = UpToMillimetre(p.h, mmPerUnit);
  q.b = UpToMillimetre(p.b, mmPerUnit);
  q.tw = UpToMillimetre(p.tw, mmPerUnit);
  q.tf = UpToMillimetre(p.tf, mmPerUnit);
  return q;
}

struct LoopOutcome {
  bool Evaluated = false;
  bool Passed = false;
};

// Past the largest depth of the ranges (growth modes 1 and 3) or width (mode 2), a welded design
// goes on within the ranges: in mode 1 the width grows on (0.1 % a step) up to the largest width
// and the depth, then, as in modes 2 and 3, the plates thicken a millimetre a step beyond the list
// up to the largest plate of the ranges: the flanges, and the web when it failed its limit. True
// when the step was taken here (the next step past the ranges ends the search).
bool GrowPastTheLargestSize(PositionD& p, const LoopRules& rules, const PositionD& tried,
                            const SizeBounds& s) {
  const double grown = 1.001 * (p.GrowthMode == 2 ? p.b : p.h);
  const double largest = p.GrowthMode == 2 ? s.Width.Max : s.Depth.Max;
  if (!(grown > largest * (1 + 1e-9))) return false;
  if (p.GrowthMode == 2)
    p.b = s.Width.Max;
  else
    p.h = s.Depth.Max;
  const double widest = std::min(s.Width.Max, p.h);
  if (p.GrowthMode == 1 && p.b < widest * (1 - 1e-9)) {
    p.b = std::min(widest, p.b * 1.001);
    return true;
  }
  const double mm = 1 / rules.MillimetresPerUnit;
  p.tf += mm;
  if (tried.WebMark == 0) p.tw += mm;
  return true;
}

// One welded growth step of the position's present section, after the evaluation of `tried`. A
// column whose web failed its slenderness limit takes a web of at least hw over that limit (the
// limit of a stocky column lies below the depth over the plate rule's thickness).
void Grow(PositionD& p, const LoopRules& rules, const PositionD& tried, const SizeBounds& s) {
  if (GrowPastTheLargestSize(p, rules, tried, s)) return;
  switch (p.GrowthMode) {
    case 1:
      p.h *= 1.001;
      if (p.b < rules.LeastRatio * p.h) p.b = rules.LeastRatio * p.h;
      break;
    case 2:
      p.b *= 1.001;
      break;
    default:
      p.h *= 1.001;
      break;
  }
  const int n = std::clamp<int>(p.ThicknessCount, 1, kMaxPlateThicknesses);
  double tw = p.tw;
  if (rules.Column && tried.WebMark == 0 && tried.WebLimit > 0)
    tw = std::max(tw, (p.h - 2 * p.tf) / tried.WebLimit);
  p.tw = ChoosePlateThickness(tw, p.b, p.h, p.GrowthMode, p.Thicknesses, n, rules.Column);
  p.tf = ChoosePlateThickness(p.tw, p.b, p.h, p.GrowthMode, p.Thicknesses, n, rules.Column);
}

// Design (task 1) or check (task 2) of the position with the code's evaluation. A welded design
// grows its section in fine steps but evaluates each step's section in whole millimetres, and
// ends on the section it evaluated last: the section printed is the section checked.
template <class Evaluate>
LoopOutcome Search(std::uint16_t stepLimit, std::uint8_t task, PositionD& p,
                   const LoopRules& rules, Evaluate evaluate) {
  LoopOutcome out;
  const bool rolled = p.SectionKind != dc::kSectionWelded;
  if (task == 1) {
    if (rolled && p.RolledRow == 0) p.RolledRow = 1;
    // A welded design keeps its plates within the ranges a check takes.
    const SizeBounds bounds = BoundsOf(rules.MillimetresPerUnit);
    if (!rolled) RaiseToLeastSizes(p, bounds);
    PositionD tried = p;
    for (int step = 1;; ++step) {
      const PositionD next = rolled ? p : InWholeMillimetres(p, rules.MillimetresPerUnit);
      if (!rolled && out.Evaluated && BeyondLargestSizes(next, bounds)) break;
      out.Evaluated = true;
      tried = next;
      try {
        out.Passed = evaluate(tried);
      } catch (const dc::DesignCalculationError&) {
        // A step whose coefficients have no value (a slenderness beyond the buckling curve, say)
        // is a failed step: the search goes on from it, or ends saying none was found.
        out.Passed = false;
      }
      if (out.Passed || step >= stepLimit) break;
      if (rolled) {
        if (p.RolledRow >= kRolledRows) break;
        ++p.RolledRow;
      } else {
        Grow(p, rules, tried, bounds);
      }
    }
    p = tried;
  } else if (task == 2) {
    const bool present = rolled ? p.RolledRow >= 1 && p.RolledRow <= kRolledRows : p.h != 0;
    if (present) {
      out.Evaluated = true;
      out.Passed = evaluate(p);
    }
  }
  return out;
}

void ClearEndFlags(MemberRecord& m, const LoopOutcome& out) {
  if (m.TaskKind == 1 && !out.Passed) m.DesignFound = 0;
  if (m.TaskKind == 2 && !out.Passed) m.CheckPassed = 0;
}

void ClearTcvnFlags(MemberRecord& m, const LoopOutcome& out, const dc::TcvnChecks& last) {
  ClearEndFlags(m, out);
  if (!out.Evaluated || !last.Strength) m.StrengthOk = 0;
  if (!out.Evaluated || !last.Overall) m.OverallOk = 0;
  if (!out.Evaluated || !last.Local) m.LocalOk = 0;
}

// The AISC entries: the working copy, the search on it and what returns to the member.
template <class Evaluate>
PositionD AiscRun(std::uint16_t stepLimit, MemberRecord& m, bool lrfd, Evaluate evaluate) {
  PositionD w = dc::AiscWorkingCopy(ToPosition(m), ForceUnit, LengthUnit, lrfd);
  if (lrfd) w.HSPX = 0.25;
  // (The working copy takes the magnitude of N: a member in tension is not compressed.)
  if (lrfd && m.AxialForce < 0) w.N = -w.N;
  dc::AiscChecks last;
  LoopRules rules;
  rules.LeastRatio = 0.375;
  rules.Column = m.IsColumn != 0;
  rules.MillimetresPerUnit = units::LengthConversionFactor(units::kLengthINCHES, units::kLengthMM);
  const LoopOutcome out = Search(stepLimit, m.TaskKind, w, rules, [&](PositionD& q) {
    last = dc::AiscChecks{};  // (every check failed should the evaluation throw)
    last = evaluate(q);
    return last.Passes();
  });
  const double fL = units::LengthConversionFactor(LengthUnit, units::kLengthINCHES);
  m.H = w.h / fL;
  m.B = w.b / fL;
  m.Dtb = w.tw / fL;
  m.Dtc = w.tf / fL;
  m.FixedDepth = w.FixedDepth / fL;
  m.FixedWidth = w.FixedWidth / fL;
  m.RolledNumber = w.RolledRow;
  m.Gmu = w.InteractionRatio;
  m.Gmc = w.ShearRatio;
  m.CompactClass = w.SectionClass;
  ClearEndFlags(m, out);
  // (The member program's one mark of the section's strength also takes a slender flange or web.)
  if (!out.Evaluated || !last.Interaction || !last.Flange || !last.Web) m.StrengthOkAisc = 0;
  if (!out.Evaluated || !last.Shear) m.ShearOkAisc = 0;
  return w;
}

}  // namespace

void DesignBeamTCVN(std::uint16_t stepLimit, MemberRecord& m) {
  // A beam keeps the sign of its axial force: above 0 it is in compression, a beam-column.
  const bool compressed = m.AxialForce > 0;
  if (compressed) ReadBucklingTable();
  PositionD p = ToPosition(m);
  dc::TcvnChecks last;
  LoopRules rules;
  rules.LeastRatio = 0.45;
  rules.MillimetresPerUnit = units::LengthConversionFactor(LengthUnit, units::kLengthMM);
  const LoopOutcome out = Search(stepLimit, m.TaskKind, p, rules, [&](PositionD& q) {
    last = dc::TcvnChecks{};  // (every check failed should the evaluation throw)
    last = dc::EvaluateTcvnBeam(q, LengthUnit, compressed ? &BucklingTable : nullptr);
    return last.Strength && last.Overall && last.Local;
  });
  TcvnBack(p, m);
  if (compressed) ReducedSectionBack(p, m);
  const dc::TcvnGoverning g =
      out.Evaluated ? dc::TcvnBeamGoverning(p, compressed) : dc::TcvnGoverning{};
  m.GoverningRatio = g.Ratio;
  m.GoverningCheck = static_cast<std::uint8_t>(g.Check);
  ClearTcvnFlags(m, out, last);
}

void DesignColumnTCVN(std::uint16_t stepLimit, MemberRecord& m) {
  ReadBucklingTable();
  // The axial force keeps its sign: a column in tension (N below 0, or without axial force) is
  // checked in tension with bending, as a beam, with a column's plate rule in its design.
  const bool compressed = m.AxialForce > 0;
  PositionD p = ToPosition(m);
  p.SegmentLength = m.Length;  // (the web panel of a reduced web: the column's length)
  dc::TcvnChecks last;
  LoopRules rules;
  rules.LeastRatio = 0.35;
  rules.Column = true;
  rules.MillimetresPerUnit = units::LengthConversionFactor(LengthUnit, units::kLengthMM);
  const LoopOutcome out = Search(stepLimit, m.TaskKind, p, rules, [&](PositionD& q) {
    last = dc::TcvnChecks{};  // (every check failed should the evaluation throw)
    last = compressed ? dc::EvaluateTcvnColumn(q, true, true, LengthUnit, BucklingTable)
                      : dc::EvaluateTcvnBeam(q, LengthUnit);
    return last.Strength && last.Overall && last.Local;
  });
  TcvnBack(p, m);
  if (compressed) ReducedSectionBack(p, m);
  // (The panel that lets a web beyond its limit be reduced, or keeps it from it.)
  if (compressed && out.Evaluated && p.WebLimit > 0 && p.hw / p.tw > p.WebLimit)
    m.WebPanelRatio = dc::TcvnColumnWebPanelRatio(p);
  m.ColumnSlendernessLimit =
      out.Evaluated && compressed ? dc::TcvnColumnSlendernessLimit(p) : 0;
  const dc::TcvnGoverning g = !out.Evaluated ? dc::TcvnGoverning{}
                              : compressed   ? dc::TcvnColumnGoverning(p, true, true)
                                             : dc::TcvnBeamGoverning(p);
  m.GoverningRatio = g.Ratio;
  m.GoverningCheck = static_cast<std::uint8_t>(g.Check);
  ClearTcvnFlags(m, out, last);
}

void DesignMemberASD(std::uint16_t stepLimit, MemberRecord& m) {
  m.UnbracedLength = m.Length;
  const PositionD w = AiscRun(stepLimit, m, false, [](PositionD& q) { return dc::EvaluateAsd(q); });
  const double fL = units::LengthConversionFactor(LengthUnit, units::kLengthINCHES);
  const double fS = units::ForceConversionFactor(ForceUnit, units::kForceKIP) / (fL * fL);
  m.AxialStress = w.fa / fS;
  m.BendingStress = w.fb / fS;
  m.ShearStress = w.fv / fS;
}

void DesignMemberLRFD(std::uint16_t stepLimit, MemberRecord& m) {
  // The axial force keeps its sign: above 0 compression, below 0 tension (checked as such).
  m.MaxMoment = std::max({std::fabs(m.Mx), std::fabs(m.M025), std::fabs(m.M050), std::fabs(m.M075)});
  const PositionD w = AiscRun(stepLimit, m, true, [](PositionD& q) { return dc::EvaluateLrfd(q); });
  const double fL = units::LengthConversionFactor(LengthUnit, units::kLengthINCHES);
  const double fF = units::ForceConversionFactor(ForceUnit, units::kForceKIP);
  m.Pn = w.Pn / fF;
  m.PnTension = w.Pt / fF;
  m.Vn = w.Vn / fF;
  m.Mn = w.Mn / (fF * fL);
}

}  // namespace vek::member
