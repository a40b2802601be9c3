// TCVN 5575 beam checks: strength, lateral-torsional stability, local stability of the compression
// flange and of the web, and the beam procedure with its section search.
#include <algorithm>
#include <cmath>
#include <utility>

#include "abi/vekktradll.h"
#include "common/units.h"
#include "designcheck/searchloops.h"
#include "designcheck/tcvn5575.h"
#include "designcheck/units.h"

namespace vek::dc {

namespace {

// The shear stress of the web at the neutral axis, Q Sx / (Ix tw).
template <class P>
double WebShearStress(const P& p) {
  const double Q = std::fabs(p.Q);
  const double tw = p.tw, Ix = p.Ix, Sx = p.Sx;
  return Q * Sx / (Ix * tw);
}

// The flange outstand check b0/tf within 0.5 sqrt(E/R); sets the flange limit.
template <class P>
bool FlangeOutstandHolds(P& p) {
  const double E = p.E, R = p.R;
  const double tf = p.tf;
  const double flangeLimit = 0.5 * std::sqrt(E / R);
  p.FlangeLimit = static_cast<RealOf<P>>(flangeLimit);
  return p.b0 / tf <= flangeLimit;
}

// hw/tw without web stiffeners within sqrt(10.3 E/R), with them within 5.5 sqrt(E/R).
template <class P>
double WebSlendernessRequired(const P& p) {
  const double E = p.E, R = p.R;
  return p.WebStiffener == 0 ? std::sqrt(10.3 * E / R) : 5.5 * std::sqrt(E / R);
}

}  // namespace

template <class P>
double TcvnReducedWebEdgeStress(const P& p, const TcvnSection& section) {
  const double N = std::fabs(p.N), M = std::fabs(p.M), Q = std::fabs(p.Q);
  const double b = p.b, h = p.h, tf = p.tf, tw = p.tw, hw = p.hw, Ix = p.Ix;
  const double sigma1 = N / section.A + M / section.Wx * hw / h;
  const double flangeMoment = b * tf * (h - tf) / 2;
  const double tau1 = Q * flangeMoment / (Ix * tw);
  return std::sqrt(sigma1 * sigma1 + 3 * tau1 * tau1);
}

template <class P>
bool TcvnBeamStrength(P& p, const TcvnSection& section) {
  const double M = std::fabs(p.M), N = std::fabs(p.N);
  const double R = p.R, Rc = p.Rc, gc = p.gammaC;

  const double sigma = M / section.Wx;
  p.sigma = static_cast<RealOf<P>>(sigma);
  p.SigmaResult = static_cast<RealOf<P>>(sigma);
  const bool bending = sigma <= gc * R;

  const double tau = WebShearStress(p);
  p.tau = static_cast<RealOf<P>>(tau);
  p.TauResult = static_cast<RealOf<P>>(tau);
  const bool shear = tau <= gc * Rc;

  const double reduced = TcvnReducedWebEdgeStress(p, section);
  const bool reducedOk = reduced <= 1.15 * gc * R;
  if (reduced > p.SigmaResult) p.SigmaResult = static_cast<RealOf<P>>(reduced);

  // The largest normal stress with the axial force, as the combined check takes it; the result
  // stress is the one checked (a column in tension comes here too).
  const double withAxial = N / section.A + sigma;
  const bool combined = withAxial <= gc * R;
  if (withAxial > p.SigmaResult) p.SigmaResult = static_cast<RealOf<P>>(withAxial);
  return bending && shear && reducedOk && combined;
}

template <class P>
bool TcvnBeamOverallStability(P& p, const TcvnSection& section) {
  p.l0 = p.l0y;
  const double phiB = TcvnLateralBucklingPhiB(p, p.l0);
  const double sigma = std::fabs(p.M) / section.Wx;
  return sigma / phiB <= 0.95 * p.gammaC * p.R;
}

template <class P>
double TcvnWebPanelBucklingRatio(const P& p, bool compressed, double panelLength) {
  const double E = p.E, R = p.R, Rc = p.Rc;
  const double b = p.b, h = p.h, tf = p.tf, tw = p.tw, hw = p.hw;
  const double delta = 0.8 * (b / hw) * Cube(tf / tw);
  const double ccr = WebBucklingCoefficient(delta);
  const double lw2 = Square(hw / tw * std::sqrt(R / E));
  const double axial = compressed ? std::fabs(p.N) / p.A : 0.0;
  const double sigma1 = axial + std::fabs(p.M) / p.Wx * hw / h;
  const double sigmaCr = ccr * R / lw2;
  const double tau = std::fabs(p.Q) / (hw * tw);
  const double mu = panelLength / hw;
  double shearTerm = 0;  // a panel without length does not buckle in shear
  if (mu > 0) {
    // (A panel without an end, mu endless, takes 10.3 Rc / lambda-w^2.)
    const double tauCr = 10.3 * (1 + 0.76 / (mu * mu)) * Rc / lw2;
    shearTerm = Square(tau / tauCr);
  }
  return std::sqrt(Square(sigma1 / sigmaCr) + shearTerm);
}

template <class P>
double TcvnBeamWebBucklingRatio(const P& p, bool compressed) {
  return TcvnWebPanelBucklingRatio(p, compressed, p.l0);
}

namespace {

// The web's slenderness requirements: hw/tw within sqrt(10.3 E/R) without web stiffeners, and
// below 5.5 sqrt(E/R) in every case.
template <class P>
bool WebSlendernessHolds(const P& p) {
  const double E = p.E, R = p.R;
  const double slender = static_cast<double>(p.hw) / p.tw;
  if (p.WebStiffener == 0 && slender > std::sqrt(10.3 * E / R)) return false;
  return slender < 5.5 * std::sqrt(E / R);
}

// The flange outstand limit of a beam, 0.5 sqrt(E/R); of a beam in compression (N above 0, the
// shape factor evaluated) the smaller of that and the limit of a member in compression with
// bending, raised as far as the member is stressed below its stability (at most 25 %).
template <class P>
double BeamFlangeLimit(const P& p, bool compressed) {
  const double plain = 0.5 * std::sqrt(static_cast<double>(p.E) / p.R);
  return compressed ? std::min(plain, TcvnCompressedFlangeLimit(p) * TcvnUnderstressRaise(p))
                    : plain;
}

// The limit of hw/tw a beam's web is held to: sqrt(10.3 E/R), with web stiffeners 5.5 sqrt(E/R);
// of a beam in compression the smaller of that and the web limit of a member in compression with
// bending, its table's limit raised as far as the member is stressed below its stability (at
// most 25 %). A web of a beam in compression beyond this limit but within the beam's own is
// carried with its reduced section.
template <class P>
double BeamWebLimit(const P& p, bool compressed) {
  const double plain = WebSlendernessRequired(p);
  if (!compressed) return plain;
  return std::min(plain, TcvnCompressedWebLimitOf(p, TcvnUnderstressRaise(p)));
}

// The web's slenderness requirements of a beam in compression or not: a beam in compression
// keeps within a beam's own, and beyond the limit of its compressed web within the most slender
// web its stress gradient lets be reduced (the limit decides its reduced section).
template <class P>
bool BeamWebSlendernessHolds(const P& p, bool compressed) {
  if (!compressed) return WebSlendernessHolds(p);
  const double slender = static_cast<double>(p.hw) / p.tw;
  return slender <= WebSlendernessRequired(p) && slender < TcvnMostSlenderWeb(p) &&
         (slender <= BeamWebLimit(p, true) || slender < TcvnMostSlenderReducedWeb(p));
}

// A column's position checked by the beam's evaluation: in tension with bending (or without
// axial force), whose plates TcvnTensionLocalStability judges.
template <class P>
bool ColumnInTension(const P& p, bool compressed) {
  return p.MemberKindCopy != 0 && !compressed;
}

}  // namespace

template <class P>
double TcvnReducedWebLimit(const P& p, bool beam) {
  const double most = TcvnMostSlenderReducedWeb(p);
  return beam ? std::min(WebSlendernessRequired(p), most) : most;
}

template <class P>
TcvnGoverning TcvnBeamGoverning(const P& p, bool compressed) {
  const double R = p.R, Rc = p.Rc, gc = p.gammaC;
  // (A beam in compression may carry its web with the reduced section.)
  const TcvnSection section = compressed ? TcvnEffectiveSection(p) : TcvnFullSection(p);
  const double slender = static_cast<double>(p.hw) / p.tw;
  // (A column in tension is held to the limits its local stability stored, 0 where its plate is
  // nowhere compressed; a reduced web to the most slender web it may be reduced to.)
  const bool tension = ColumnInTension(p, compressed);
  const double webLimit =
      tension           ? static_cast<double>(p.WebLimit)
      : section.Reduced ? TcvnReducedWebLimit(p, true)
                        : BeamWebLimit(p, compressed);
  const double flangeLimit =
      tension ? static_cast<double>(p.FlangeLimit) : BeamFlangeLimit(p, compressed);
  auto over = [](double v, double limit) { return limit > 0 ? v / limit : 0.0; };
  const double sigma = std::fabs(p.M) / section.Wx;
  const double tau =
      std::fabs(p.Q) * static_cast<double>(p.Sx) / (static_cast<double>(p.Ix) * p.tw);
  const double phiB = TcvnLateralBucklingPhiB(p, p.l0y);
  const double limit = gc * R;
  const std::pair<double, TcvnCheck> ratios[] = {
      {sigma / (gc * R), TcvnCheck::Bending},
      {tau / (gc * Rc), TcvnCheck::Shear},
      {TcvnReducedWebEdgeStress(p, section) / (1.15 * gc * R), TcvnCheck::ReducedStress},
      {(std::fabs(p.N) / section.A + sigma) / (gc * R), TcvnCheck::AxialAndBending},
      {sigma / phiB / (0.95 * gc * R), TcvnCheck::LateralBuckling},
      {over(static_cast<double>(p.b0) / p.tf, flangeLimit), TcvnCheck::Flange},
      {over(slender, webLimit), TcvnCheck::WebSlenderness},
      {tension ? 0.0 : TcvnBeamWebBucklingRatio(p, compressed), TcvnCheck::WebBuckling},
      // (0 without compression.)
      {p.SigmaInPlane / limit, TcvnCheck::InPlane},
      {p.SigmaOutOfPlane / limit, TcvnCheck::OutOfPlane}};
  TcvnGoverning g{ratios[0].first, ratios[0].second};
  for (const auto& [ratio, check] : ratios)
    if (ratio > g.Ratio) g = {ratio, check};
  return g;
}

std::string_view TcvnCheckName(TcvnCheck check, bool column) {
  switch (check) {
    case TcvnCheck::Bending:
      return "bền uốn M/Wx";
    case TcvnCheck::Shear:
      return "bền cắt";
    case TcvnCheck::ReducedStress:
      return "ứng suất tương đương ở mép bản bụng";
    case TcvnCheck::AxialAndBending:
      return "bền N/A + M/Wx";
    case TcvnCheck::LateralBuckling:
      return "ổn định tổng thể (phi_b)";
    case TcvnCheck::Flange:
      return "ổn định cục bộ bản cánh b0/tf";
    case TcvnCheck::WebSlenderness:
      return "ổn định cục bộ bản bụng hw/tw";
    case TcvnCheck::WebBuckling:
      return "ổn định cục bộ bản bụng (ứng suất tới hạn)";
    case TcvnCheck::InPlane:
      return "ổn định tổng thể trong mặt phẳng";
    case TcvnCheck::OutOfPlane:
      return "ổn định tổng thể ngoài mặt phẳng";
    case TcvnCheck::Slenderness:
      return column ? "độ mảnh lambda / [lambda]" : "độ mảnh";
  }
  return "";
}

std::string FailedCheckName(int check) {
  if (check >= kVekCheckBending && check <= kVekCheckSlenderness)
    return std::string(TcvnCheckName(static_cast<TcvnCheck>(check - kVekCheckBending), true));
  if ((check & 255) == kVekCheckInteraction) {
    // The formula and the limit of the bending in it, where the check carries them.
    static constexpr const char* kFormulas[] = {"",      "H1-1",  "H1-2", "H1-3",
                                                "H2-1", "H1-1a", "H1-1b"};
    static constexpr const char* kLimits[] = {"", "chảy dẻo", "mất ổn định xoắn ngang",
                                              "mất ổn định cục bộ bản cánh",
                                              "mất ổn định cục bộ bản bụng"};
    const int formula = (check >> 8) & 15, limit = (check >> 12) & 15;
    std::string name = "tương tác lực dọc và mômen (AISC ";
    name += formula >= 1 && formula <= 6 ? kFormulas[formula] : "H1";
    if (limit >= 1 && limit <= 4) name += std::string(", mômen theo ") + kLimits[limit];
    return name + ")";
  }
  if (check == kVekCheckAiscShear) return "bền cắt";
  if (check == kVekCheckAiscFlange) return "ổn định cục bộ bản cánh b/2tf (AISC)";
  if (check == kVekCheckAiscWeb) return "ổn định cục bộ bản bụng h/tw (AISC)";
  return "";
}

template <class P>
double TcvnBeamGoverningRatio(const P& p, bool compressed) {
  return TcvnBeamGoverning(p, compressed).Ratio;
}

template <class P>
bool TcvnBeamLocalStability(P& p, bool compressed) {
  const double E = p.E, R = p.R;
  const double root = std::sqrt(E / R);

  bool flange;
  if (compressed) {
    const double limit = BeamFlangeLimit(p, true);
    p.FlangeLimit = static_cast<RealOf<P>>(limit);
    flange = p.b0 / static_cast<double>(p.tf) <= limit;
    // (The limit that holds the web, where an unstressed beam keeps the larger 5.5 sqrt(E/R).)
    p.WebLimit = static_cast<RealOf<P>>(BeamWebLimit(p, true));
  } else {
    flange = FlangeOutstandHolds(p);
    if (p.WebStiffener == 0) p.WebLimit = static_cast<RealOf<P>>(std::sqrt(10.3 * E / R));
    p.WebLimit = std::max(p.WebLimit, static_cast<RealOf<P>>(5.5 * root));
  }
  const bool web = BeamWebSlendernessHolds(p, compressed) &&
                   TcvnBeamWebBucklingRatio(p, compressed) <= 1;

  p.WebMark = web ? 1 : 0;
  p.FlangeMark = flange ? 1 : 0;
  return web && flange;
}

template <class P>
TcvnChecks EvaluateTcvnBeam(P& p, std::uint8_t lengthUnit,
                            const EccentricityTableOf<RealOf<P>>* compression,
                            bool compressedLimits) {
  TcvnBeamProperties(p, lengthUnit);
  TcvnChecks c;
  c.Strength = TcvnBeamStrength(p);
  c.Overall = TcvnBeamOverallStability(p);
  // (A column's end under a set in tension, checked here, keeps what its compressed sets left.)
  if (p.MemberKindCopy == 0) p.SigmaInPlane = p.SigmaOutOfPlane = 0;
  const bool compressed = compression && std::fabs(p.N) > 0;
  if (compressed) {
    // A beam in compression with bending is a beam-column: stability in and out of the plane,
    // and the plate limits of a member in compression with bending.
    TcvnColumnShapeFactor(p);
    const bool beamColumn = TcvnCompressionStability(p, *compression);
    c.Overall = c.Overall && beamColumn;
  }
  c.Local = ColumnInTension(p, compressed) ? TcvnTensionLocalStability(p)
                                           : TcvnBeamLocalStability(p, compressed && compressedLimits);
  if (compressed && compressedLimits && TcvnWebReduced(p)) {
    // The web carried with its reduced section: the strength, the lateral-torsional buckling and
    // the stresses of the stability checks again on that section (the coefficients kept).
    const TcvnSection reduced = TcvnReducedSection(p, p.WebLimit);
    c.Strength = TcvnBeamStrength(p, reduced);
    const double scale = static_cast<double>(p.A) / reduced.A;
    const double limit = p.gammaC * static_cast<double>(p.R);
    const double in = p.SigmaInPlane * scale, out = p.SigmaOutOfPlane * scale;
    p.SigmaInPlane = static_cast<RealOf<P>>(in);
    p.SigmaOutOfPlane = static_cast<RealOf<P>>(out);
    p.InPlaneMark = in <= limit ? 1 : 0;
    p.OutOfPlaneMark = out <= limit ? 1 : 0;
    c.Overall = TcvnBeamOverallStability(p, reduced) && p.InPlaneMark && p.OutOfPlaneMark;
  }
  return c;
}

namespace {

// The plate checks among those that failed an evaluation of a welded beam: with the local
// stability failed, the web and flange slenderness (each when it fails itself); with the strength
// failed, a shear of the web that no widening of the flanges can mend.
PlateFailures BeamPlateFailures(const PositionRec& q, bool strengthFailed, bool localFailed,
                                bool compressed) {
  PlateFailures f;
  if (localFailed && ColumnInTension(q, compressed)) {
    // (The limits TcvnTensionLocalStability stored, 0 where the plate is nowhere compressed.)
    f.WebSlenderness = !q.WebMark;
    f.WebLimit = q.WebLimit;
    f.FlangeSlenderness = !q.FlangeMark;
    f.FlangeLimit = q.FlangeLimit;
  } else if (localFailed) {
    const double root = std::sqrt(static_cast<double>(q.E) / q.R);
    // (A web in compression fails only beyond a beam's own limit: within it the reduced section
    // carries it.)
    f.WebSlenderness = !BeamWebSlendernessHolds(q, compressed);
    f.WebLimit = q.WebStiffener == 0 ? std::sqrt(10.3) * root : 5.5 * root;
    f.FlangeSlenderness = !q.FlangeMark;
    f.FlangeLimit = q.FlangeLimit;
  }
  if (strengthFailed) {
    // However wide the flanges, Sx/Ix stays above its value for endless flanges,
    // 1/(d + tf^2/(3 d)) with d = h - tf, and the shear stress of the web above Q/(tw (d + ...)).
    const double limit = static_cast<double>(q.gammaC) * q.Rc;
    const double d = static_cast<double>(q.h) - q.tf;
    const double lever = d + static_cast<double>(q.tf) * q.tf / (3 * d);
    f.WebShear = q.tau > limit && std::fabs(q.Q) / (q.tw * lever) > limit;
  }
  return f;
}

// The forecast of SureBeamFailure where it judges the plates too (kept out of the plain one, which
// runs at every step of most searches).
[[gnu::noinline]] bool SureBeamFailureWithPlates(PositionRec& q, bool localOn, bool shear,
                                                 PlateFailures& failures) {
  TcvnWeldedBendingProperties(q);
  const double M = std::fabs(q.M);
  const double R = q.R, gc = q.gammaC;
  if (M / q.Wx <= gc * R) return false;
  if (shear) q.tau = static_cast<float>(WebShearStress(q));
  bool slender = false;
  // (The plates of a column in tension take their own limits, judged after the evaluation.)
  if (localOn && q.MemberKindCopy == 0) {
    q.FlangeMark = FlangeOutstandHolds(q) ? 1 : 0;
    slender = !WebSlendernessHolds(q) || !q.FlangeMark;
  }
  failures = BeamPlateFailures(q, shear, slender, false);
  return true;
}

// The forecast of a welded beam's evaluation: a bending stress M/Wx above gamma_c R fails the
// strength whatever else holds. The plate failures are those BeamPlateFailures finds after the
// evaluation: the web and flange slenderness fail the local stability when they fail; a local
// stability that fails only in the web's buckling names neither, as one that holds.
bool SureBeamFailure(PositionRec& q, bool localOn, PlateFailures& failures) {
  // (The search judges the web's shear only when the depth is fixed, in growth mode 2.)
  const bool shear = q.GrowthMode == 2;
  if (localOn || shear) return SureBeamFailureWithPlates(q, localOn, shear, failures);
  failures = PlateFailures{};
  return TcvnWeldedBendingFails(q);
}

}  // namespace

void TcvnBeamProcedure(std::uint16_t stepLimit, PositionRec& p, bool overallOn, bool localOn,
                       std::uint8_t lengthUnit, bool compressed) {
  p.M = std::fabs(p.M);
  p.Q = std::fabs(p.Q);
  p.N = std::fabs(p.N);
  if (p.PositionTask == kTaskNone) return;
  const EccentricityTable* compression = nullptr;
  if (compressed && p.N > 0) {
    UseEccentricityTable();
    compression = &SteelTables.Eccentricity;
  }

  // The evaluations share their state through one reference, which the std::functions keep
  // without an allocation of their own.
  struct State {
    TcvnChecks last;  // nothing evaluated yet: every check counts as failed
    bool overallOn, localOn;
    std::uint8_t lengthUnit;
    const EccentricityTable* compression;
  } state{TcvnChecks{}, overallOn, localOn, lengthUnit, compression};
  CodeEvaluation code;
  code.Evaluate = [&s = state](PositionRec& q) {
    s.last = EvaluateTcvnBeam(q, s.lengthUnit, s.compression);
    return s.last.Passes(s.overallOn, s.localOn);
  };
  code.ClearFailedMarks = [&s = state](PositionRec& q) {
    ClearFailedTcvnMarks(q, s.last, s.overallOn, s.localOn);
  };
  if (p.SectionKind != kSectionWelded) {
    RolledSearch(stepLimit, p, code);
    return;
  }
  code.FailedPlateChecks = [&s = state](const PositionRec& q) {
    const bool inCompression = s.compression != nullptr;
    PlateFailures f =
        BeamPlateFailures(q, !s.last.Strength, s.localOn && !s.last.Local, inCompression);
    // (A web that also fails its buckling check is left to growth, which a deeper section helps.)
    f.WebAlone = f.WebSlenderness && !f.FlangeSlenderness && s.last.Strength &&
                 (s.last.Overall || !s.overallOn) &&
                 (ColumnInTension(q, inCompression) ||
                  TcvnBeamWebBucklingRatio(q, inCompression) <= 1);
    return f;
  };
  code.SureFailure = [&s = state](PositionRec& q, PlateFailures& failures) {
    return SureBeamFailure(q, s.localOn, failures);
  };
  WeldedLoopRules rules;
  if (p.E > 0 && p.R > 0) {
    const double root = std::sqrt(static_cast<double>(p.E) / p.R);
    if (ColumnInTension(p, compressed)) {
      // (The largest limits of a column's plates in tension: the gradient formula's cap and
      // the flange's raised limit at lambda-bar-x 4.)
      rules.MostSlenderWeb = 3.8 * root;
      rules.MostSlenderFlange = 0.76 * kTcvnUnderstressRaiseCap * root;
    } else {
      rules.MostSlenderWeb = 5.5 * root;  // even with web stiffeners
      rules.MostSlenderFlange = 0.5 * root;
    }
  }
  rules.Step = kTcvnBeamStepMetres * units::LengthConversionFactor(units::kLengthM, lengthUnit);
  // The tenth-millimetre steps end on depths the result files round to whole millimetres: the
  // search judges the section the next pass checks, as a column's does.
  rules.WholeMillimetres = units::LengthConversionFactor(lengthUnit, units::kLengthMM);
  rules.LeastRatio = std::fabs(p.TLBH) < 1e-5 ? 0.45 : p.TLBH;
  rules.GrowUpToLimit = true;
  rules.ColumnRounding = false;
  // (A column of fixed depth ends on the lightest section that passes, as under compression.)
  rules.LightestFixedDepth = ColumnInTension(p, compressed);
  rules.CheckFailureClearsAllChecks = true;
  rules.CheckSkipsZeroDepth = true;
  WeldedSearch(stepLimit, p, rules, code);
}

// The evaluations in both precisions.
#define VEK_TCVN_BEAM_INSTANTIATE(P)                       \
  template bool TcvnBeamStrength<P>(P&, const TcvnSection&);         \
  template bool TcvnBeamOverallStability<P>(P&, const TcvnSection&); \
  template double TcvnWebPanelBucklingRatio<P>(const P&, bool, double); \
  template double TcvnBeamWebBucklingRatio<P>(const P&, bool); \
  template bool TcvnBeamLocalStability<P>(P&, bool);      \
  template double TcvnBeamGoverningRatio<P>(const P&, bool); \
  template double TcvnReducedWebLimit<P>(const P&, bool); \
  template TcvnGoverning TcvnBeamGoverning<P>(const P&, bool); \
  template double TcvnReducedWebEdgeStress<P>(const P&, const TcvnSection&); \
  template TcvnChecks EvaluateTcvnBeam<P>(P&, std::uint8_t,                   \
                                          const EccentricityTableOf<RealOf<P>>*, bool);
VEK_TCVN_BEAM_INSTANTIATE(PositionRec)
VEK_TCVN_BEAM_INSTANTIATE(PositionD)
#undef VEK_TCVN_BEAM_INSTANTIATE

}  // namespace vek::dc
