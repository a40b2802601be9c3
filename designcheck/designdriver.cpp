#include "designcheck/designdriver.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "abi/vekktradll.h"
#include "common/checkratio.h"
#include "common/messagesink.h"
#include "common/realformat.h"
#include "common/runlog.h"
#include "common/units.h"
#include "designcheck/aisc.h"
#include "designcheck/combinations.h"
#include "designcheck/narrowing.h"
#include "designcheck/searchloops.h"
#include "designcheck/steeltables.h"
#include "designcheck/tcvn5575.h"
#include "designcheck/units.h"

namespace vek::dc {
namespace {

int PositionsInUse() { return std::min<int>(Lib.PositionCount, kMaxPositions); }

bool IsColumn(const Kpt& m) { return m.MemberKind != kMemberBeam; }

// Positions 1 and n (once when n is 1).
std::vector<int> EndPositions(int count) {
  if (count <= 0) return {};
  if (count == 1) return {1};
  return {1, count};
}

std::vector<int> AllPositions(int count) {
  std::vector<int> v;
  for (int p = 1; p <= count; ++p) v.push_back(p);
  return v;
}

void ClearEvaluationMarks(PositionRec& p) {
  p.StrengthMark = p.OverallMark = p.LocalMark = 0;
  p.WebMark = p.FlangeMark = 0;
  p.InPlaneMark = p.OutOfPlaneMark = 0;
  p.AllChecksMark = p.SectionValidMark = 0;
}

// Keeps the larger value with the force set that gave it (set 1 starts the values).
void KeepLarger(float value, const SetForces& set, bool first, float& kept, SetForces& keptSet) {
  if (first || value > kept) {
    kept = value;
    keptSet = set;
  }
}

void KeepLarger(float value, bool first, float& kept) {
  if (first || value > kept) kept = value;
}

// A size of the model's length unit in whole millimetres.
std::string Millimetres(double size) {
  return FormatFixed(0, size * units::LengthConversionFactor(Lib.LengthUnitCode, units::kLengthMM)) +
         " mm";
}

double ThickestListedPlate(const PositionRec& p) {
  double t = 0;
  for (int i = 0; i < std::clamp<int>(p.ThicknessCount, 0, kMaxThicknesses); ++i)
    t = std::max<double>(t, p.Thicknesses[i]);
  return t;
}

// Why a design search that ended without a pass could not make its position pass, in the run
// log's words: the plate too slender even at the thickest plate of the list, the bound of the
// section met, a section the design type does not grow, or the steps run out.
std::string WhyNotGrown(const SearchOutcome& o, const PositionRec& p, std::uint16_t stepLimit) {
  const std::string thickest = Millimetres(ThickestListedPlate(p));
  switch (o.End) {
    case SearchEnd::Unmendable:
      if (o.Plates.WebSlenderness)
        return "bản bụng dày " + Millimetres(p.tw) +
               " vẫn quá mảnh (ổn định cục bộ) và không có bản dày hơn trong danh sách chiều dày "
               "(dày nhất " + thickest + ")";
      if (o.Plates.FlangeSlenderness)
        return "bản cánh dày " + Millimetres(p.tf) +
               " vẫn quá mảnh (ổn định cục bộ) và không có bản dày hơn trong danh sách chiều dày "
               "(dày nhất " + thickest + ")";
      return "bản bụng dày " + Millimetres(p.tw) + " không đủ chịu cắt với chiều cao cố định " +
             Millimetres(p.h) + " (bản dày nhất " + thickest + ")";
    case SearchEnd::SizeBound:
      switch (o.Bound) {
        case SizeBoundKind::Ratio:
          return "chiều cao " + Millimetres(p.h) + " đạt giới hạn so với bề rộng cánh " +
                 Millimetres(p.b);
        case SizeBoundKind::Width:
          return "bề rộng cánh " + Millimetres(p.b) +
                 " đạt giới hạn: cánh rộng hơn quá mảnh cả với bản dày nhất " + thickest;
        default:
          return "chiều cao " + Millimetres(p.h) +
                 " đạt giới hạn: bụng cao hơn quá mảnh cả với bản dày nhất " + thickest;
      }
    case SearchEnd::NoGrowth:
      return p.SectionKind == kSectionWelded
                 ? std::string("kiểu thiết kế giữ cố định tiết diện")
                 : std::string("đã là tiết diện lớn nhất của bảng thép định hình");
    default:
      return "hết " + std::to_string(stepLimit) + " bước tăng tiết diện";
  }
}

// Keeps the first search of a position that ended without a pass over its force sets.
void KeepFailedSearch(const SearchOutcome& last, SearchOutcome& kept) {
  if (kept.End == SearchEnd::NotRun && last.End != SearchEnd::NotRun) kept = last;
}

// The check a governing TCVN ratio comes from, as the check record names it.
int FailedCheckOf(TcvnCheck check) { return static_cast<int>(check) + kVekCheckBending; }

// The factor of the forces an element's search grows it for (Lib.Rises; 1 for most).
double RiseOf(const Kpt& member) {
  const auto at = Lib.Rises.find(member.Number);
  return at == Lib.Rises.end() ? 1.0 : at->second;
}

// After a member's positions: the member's failure in the check (step limit 1), with its largest
// ratio and the check that ratio comes from, or why its search left a position failing (only a
// position that still fails: a later force set's search may have grown it past the failure of
// an earlier one).
void RecordMember(const Kpt& member, bool failed, double ratio, int check, std::uint16_t stepLimit,
                  const std::vector<std::pair<int, SearchOutcome>>& searches,
                  const std::function<bool(int)>& stillFails) {
  if (stepLimit <= 1) {
    if (failed) Lib.FailingElements.push_back({member.Number, ratio, check});
    return;
  }
  for (const auto& [pos, o] : searches) {
    if (o.End == SearchEnd::NotRun || !stillFails(pos)) continue;
    Lib.UngrownElements.emplace_back(member.Number,
                                     WhyNotGrown(o, member.Positions[pos], stepLimit));
    return;
  }
}

// ---- TCVN 5575 ----

void AggregateTcvnFlags(const PositionRec& p) {
  if (p.PositionTask == kTaskNone) return;  // no design data: nothing to report on
  if (!p.StrengthMark) Lib.CapacityOk = false;
  if (!p.OverallMark) Lib.OverallStabilityOk = false;
  if (!p.WebMark || !p.FlangeMark) Lib.LocalStabilityOk = false;
}

// After a column procedure with the overall stability: the slenderness of the section it left
// when it exceeds the limit of a main column by more than `mostBeyond` (which it then becomes).
void KeepSlendernessBeyondLimit(Kpt& member, int pos, double& mostBeyond) {
  const PositionRec& p = member.Positions[pos];
  if (!(p.lambdaMax > 0)) return;  // (nothing evaluated)
  const double limit = TcvnColumnSlendernessLimit(p);
  const double beyond = p.lambdaMax - limit;
  if (!(beyond > mostBeyond)) return;
  mostBeyond = beyond;
  member.SlendernessBeyondLimit[pos] = p.lambdaMax;
  member.SlendernessLimit[pos] = static_cast<float>(limit);
}

// The largest ratio of a TCVN column evaluation among its strength and the checks that failed it
// (the marks of the stability checks are written afresh by every evaluation): at most 1 when it
// passes.
TcvnGoverning TcvnColumnCheckRatio(const PositionRec& p, bool overallOn, bool localOn) {
  const double limit = p.gammaC * static_cast<double>(p.R);
  const TcvnSection section = localOn ? TcvnEffectiveSection(p) : TcvnFullSection(p);
  TcvnGoverning g{p.sigma / limit, TcvnCheck::AxialAndBending};
  const auto take = [&g](double ratio, TcvnCheck check) {
    if (ratio > g.Ratio) g = {ratio, check};
  };
  take(p.tau / (p.gammaC * static_cast<double>(p.Rc)), TcvnCheck::Shear);
  take(TcvnReducedWebEdgeStress(p, section) / (1.15 * limit), TcvnCheck::ReducedStress);
  if (overallOn && !p.InPlaneMark) take(p.SigmaInPlane / limit, TcvnCheck::InPlane);
  if (overallOn && !p.OutOfPlaneMark) take(p.SigmaOutOfPlane / limit, TcvnCheck::OutOfPlane);
  // (Either mark also fails with the slenderness beyond the limit of a main column.)
  if (overallOn && (!p.InPlaneMark || !p.OutOfPlaneMark)) {
    const double lambdaLimit = TcvnColumnSlendernessLimit(p);
    if (lambdaLimit > 0) take(p.lambdaMax / lambdaLimit, TcvnCheck::Slenderness);
  }
  if (localOn && !p.FlangeMark && p.FlangeLimit > 0)
    take(static_cast<double>(p.b0) / p.tf / p.FlangeLimit, TcvnCheck::Flange);
  // (A web fails beyond the most slender web a reduced section carries, or within it where its
  // panel keeps it from being reduced: at its slenderness over the limit of a whole web.)
  if (localOn && !p.WebMark && p.WebLimit > 0)
    take(TcvnColumnFailedWebRatio(p), TcvnCheck::WebSlenderness);
  return g;
}

// The largest ratio of a column's force set in tension (or without axial force), which the beam
// procedure checks with the column's switches: its strength (the normal stress with the axial
// force, the reduced stress at the web's edge against 1.15 gamma_c R, the shear) and, of the
// stability checks switched on, those that failed it. At most 1 when it passes.
TcvnGoverning TcvnTensionSetRatio(const PositionRec& p, bool overallOn, bool localOn) {
  const double gR = static_cast<double>(p.gammaC) * p.R;
  const double withAxial = std::fabs(p.N) / static_cast<double>(p.A) + p.sigma;
  TcvnGoverning g{withAxial / gR, TcvnCheck::AxialAndBending};
  const auto take = [&g](double ratio, TcvnCheck check) {
    if (ratio > g.Ratio) g = {ratio, check};
  };
  take(p.tau / (static_cast<double>(p.gammaC) * p.Rc), TcvnCheck::Shear);
  // (The result stress is the reduced stress where that is the larger.)
  if (p.SigmaResult > withAxial) take(p.SigmaResult / (1.15 * gR), TcvnCheck::ReducedStress);
  if (overallOn && !p.OverallMark)
    take(p.sigma / TcvnLateralBucklingPhiB(p, p.l0y) / (0.95 * gR), TcvnCheck::LateralBuckling);
  if (localOn && !p.FlangeMark && p.FlangeLimit > 0)
    take(static_cast<double>(p.b0) / p.tf / p.FlangeLimit, TcvnCheck::Flange);
  // (The limits of a column's plates in tension, TcvnTensionLocalStability's.)
  if (localOn && !p.WebMark && p.WebLimit > 0)
    take(static_cast<double>(p.hw) / p.tw / p.WebLimit, TcvnCheck::WebSlenderness);
  return g;
}

// Whether a position fails a check the run makes of it: its strength, and the overall and local
// stability where their checks are switched on for its side (a mark of a check not made tells
// nothing of the member).
bool TcvnPositionFails(const PositionRec& p, bool overallOn, bool localOn) {
  if (p.PositionTask == kTaskNone) return false;
  return !p.StrengthMark || (overallOn && !p.OverallMark) ||
         (localOn && (!p.WebMark || !p.FlangeMark));
}

// One position through the six force sets, and a column's end through the combination sets of
// the pass (Kpt::CombinationSets) after them. The first pass catches a procedure's failure and
// clears the position's marks; the uniform rolled pass lets it leave the driver. True when a
// column flange of fixed width was thickened for the stability out of the frame plane.
bool RunTcvnPosition(Kpt& member, int pos, std::uint16_t stepLimit, bool firstPass,
                     SearchOutcome* failedSearch = nullptr,
                     TcvnGoverning* largestRatio = nullptr, double rise = 1.0) {
  const bool column = IsColumn(member);
  const bool overallOn = column ? Lib.CheckOverallColumns : Lib.CheckOverallBeams;
  const bool localOn = column ? Lib.CheckLocalColumns : Lib.CheckLocalBeams;
  PositionRec& p = member.Positions[pos];
  p.StrengthMark = p.OverallMark = p.LocalMark = p.AllChecksMark = p.SectionValidMark = 1;

  bool failed = false;
  std::uint8_t web = 1, flange = 1;  // a web or flange that fails under one set stays failed
  float phiE = 0;
  member.SlendernessBeyondLimit[pos] = member.SlendernessLimit[pos] = 0;
  double mostBeyond = 0;  // lambda-max less its limit, of the set that exceeds it most
  bool fixedWidthThickened = false;
  const int sets = kForceSetCount + (column ? member.CombinationSetCount[pos] : 0);
  for (int k = 1; k <= sets; ++k) {
    const bool combination = k > kForceSetCount;
    const auto ck = static_cast<std::size_t>(k - kForceSetCount);
    const SetForces& set =
        combination ? member.CombinationSets[pos][ck] : member.GoverningForces[pos][k];
    const auto risen = [rise](float force) { return static_cast<float>(force * rise); };
    p.Q = risen(set[kQ]);
    p.M = risen(set[kM]);
    p.N = risen(column ? -set[kN] : set[kN]);
    // (A rafter in compression, N above 0, is checked as a beam-column.)
    const bool beamColumn = !column && p.N > 0;
    if (combination)
      p.MPrime = risen(member.CombinationMPrime[pos][ck]);
    else if (column || beamColumn)
      p.MPrime = risen(EquivalentMoment(member, pos, k));
    if (p.PositionTask != kTaskNone) {
      SearchOutcome search;
      const SearchFailureRecord record(search);
      const bool compressed = column && p.N < 0;
      // (A column's set in tension is checked by the beam's evaluation, its plates as those of a
      // member in tension with bending: TcvnTensionLocalStability.)
      try {
        if (compressed) {
          if (TcvnColumnProcedure(stepLimit, p, overallOn, localOn, Lib.LengthUnitCode))
            fixedWidthThickened = true;
          if (overallOn) KeepSlendernessBeyondLimit(member, pos, mostBeyond);
        } else
          TcvnBeamProcedure(stepLimit, p, overallOn, localOn, Lib.LengthUnitCode, beamColumn);
        web = std::min(web, p.WebMark);
        flange = std::min(flange, p.FlangeMark);
        // (A column's set in tension is checked by the beam procedure with the column's
        // switches, which the beam's governing ratio does not follow: its ratio follows them.)
        if (largestRatio && p.SectionKind == kSectionWelded) {
          const TcvnGoverning g = compressed ? TcvnColumnCheckRatio(p, overallOn, localOn)
                                  : column   ? TcvnTensionSetRatio(p, overallOn, localOn)
                                             : TcvnBeamGoverning(p, beamColumn);
          if (std::isfinite(g.Ratio) && g.Ratio > largestRatio->Ratio) *largestRatio = g;
        }
      } catch (const std::exception&) {
        if (!firstPass) throw;
        failed = true;
      }
      if (failedSearch) KeepFailedSearch(search, *failedSearch);
    }
    const bool first = k == 1;
    KeepLarger(p.SigmaResult, set, first, member.ValueA[pos], member.ValueAForces[pos]);
    KeepLarger(p.TauResult, set, first, member.ValueB[pos], member.ValueBForces[pos]);
    if (column && firstPass) phiE = first ? p.phiE : std::min(phiE, p.phiE);
  }
  if (p.PositionTask != kTaskNone) {
    if (failed) {
      ClearEvaluationMarks(p);
    } else {
      p.WebMark = web;
      p.FlangeMark = flange;
    }
  }
  if (column && firstPass) p.phiE = phiE;
  AggregateTcvnFlags(p);
  return fixedWidthThickened;
}

// All positions of a rolled design take the largest row of the given positions (at least 1, at
// most the last row) and those positions are evaluated again.
void UniformRolledTcvn(Kpt& member, const std::vector<int>& positions, std::uint16_t stepLimit) {
  const PositionRec& first = member.Positions[1];
  if (first.SectionKind == kSectionWelded || first.PositionTask != kTaskDesign) return;
  int g = 0;
  for (int pos : positions) g = std::max<int>(g, member.Positions[pos].RolledRow);
  g = std::clamp(g, 1, kRolledSectionCount);
  for (int pos = 1; pos <= PositionsInUse(); ++pos)
    member.Positions[pos].RolledRow = static_cast<std::uint8_t>(g);
  for (int pos : positions)
    RunTcvnPosition(member, pos, stepLimit, false, nullptr, nullptr,
                    stepLimit <= 1 ? 1.0 : RiseOf(member));
}

void DesignTcvn(std::uint16_t stepLimit, bool columns) {
  const int count = PositionsInUse();
  for (std::size_t i = 1; i <= Lib.Members.Count(); ++i) {
    Kpt& member = Lib.Members[i];
    if (IsColumn(member) != columns) continue;
    const std::vector<int> positions = columns ? EndPositions(count) : AllPositions(count);
    if (positions.empty()) continue;
    bool fixedWidthThickened = false;
    std::vector<std::pair<int, SearchOutcome>> searches;
    TcvnGoverning ratio{0, TcvnCheck::Bending};
    for (int pos : positions) {
      searches.emplace_back(pos, SearchOutcome{});
      fixedWidthThickened =
          RunTcvnPosition(member, pos, stepLimit, true, &searches.back().second,
                          stepLimit <= 1 ? &ratio : nullptr,
                          stepLimit <= 1 ? 1.0 : RiseOf(member)) ||
          fixedWidthThickened;
    }
    UniformRolledTcvn(member, positions, stepLimit);
    const bool overallOn = columns ? Lib.CheckOverallColumns : Lib.CheckOverallBeams;
    const bool localOn = columns ? Lib.CheckLocalColumns : Lib.CheckLocalBeams;
    const auto stillFails = [&](int pos) {
      return TcvnPositionFails(member.Positions[pos], overallOn, localOn);
    };
    bool failed = false;
    for (int pos : positions) failed = failed || stillFails(pos);
    RecordMember(member, failed, ratio.Ratio,
                 ratio.Ratio > 0 ? FailedCheckOf(ratio.Check) : kVekCheckUnnamed, stepLimit,
                 searches, stillFails);
    // The design type fixes the flange width that the stability out of the frame plane asks
    // for: the engineer reads which member grew its flanges in thickness instead.
    if (fixedWidthThickened)
      AddRunReportLine(3, " + Cột " + std::to_string(member.Number) +
                              ": bề rộng cánh cố định, ổn định ngoài mặt phẳng khung quyết "
                              "định: tăng chiều dày cánh.");
  }
}

// ---- AISC ----

// Whether a position fails its capacity: its interaction or its shear failed, or its section
// failed otherwise than by a slender flange or web (which fails the local stability alone).
bool AiscCapacityFails(const PositionRec& p) {
  const bool slenderPlate = !p.WebMark || !p.FlangeMark;
  return !p.AiscStrengthMark || !p.AiscShearMark ||
         (!slenderPlate && (!p.AllChecksMark || !p.SectionValidMark));
}

// A failed AISC check fails the capacity; the combined check carries the member's buckling and
// lateral-torsional buckling, so its failure also fails the overall stability where that check is
// switched on for the member's side. A slender flange or web fails the local stability only.
void AggregateAiscFlags(const PositionRec& p, bool column) {
  if (p.PositionTask == kTaskNone) return;
  if (AiscCapacityFails(p)) Lib.CapacityOk = false;
  const bool overallOn = column ? Lib.CheckOverallColumns : Lib.CheckOverallBeams;
  if (!p.AiscStrengthMark && overallOn) Lib.OverallStabilityOk = false;
  if (!p.WebMark || !p.FlangeMark) Lib.LocalStabilityOk = false;
}

// Whether a position fails an AISC check the run makes of it (the marks AggregateAiscFlags
// reads; a slender web or flange where the local stability check is switched on).
bool AiscPositionFails(const PositionRec& p, bool localOn) {
  if (p.PositionTask == kTaskNone) return false;
  return AiscCapacityFails(p) || (localOn && (!p.WebMark || !p.FlangeMark));
}

// One position through its force sets. The first pass catches a procedure's failure and clears
// the position's marks; the uniform rolled pass lets it leave the driver.
void RunAiscPosition(Kpt& member, int pos, std::uint16_t stepLimit, std::uint8_t code,
                     bool firstPass, SearchOutcome* failedSearch = nullptr, double rise = 1.0,
                     double* slenderness = nullptr) {
  const int count = PositionsInUse();
  const int sets = pos == 1 || pos == count ? kForceSetCount : 4;
  PositionRec& p = member.Positions[pos];
  p.AllChecksMark = p.SectionValidMark = p.AiscStrengthMark = p.AiscShearMark = 1;
  p.WebMark = p.FlangeMark = 1;
  member.PlateRatio[pos] = 0;
  member.PlateCheck[pos] = kVekCheckUnnamed;
  bool failed = false;
  for (int k = 1; k <= sets; ++k) {
    const SetForces& set = member.GoverningForces[pos][k];
    const auto risen = [rise](float force) { return static_cast<float>(force * rise); };
    p.Q = risen(set[kQ]);
    p.M = risen(set[kM]);
    p.N = risen(set[kN]);
    const AiscMoments mm = AiscMomentsOfSet(member.SetStationMoments[pos][k], count);
    p.M1 = risen(mm.M1);
    p.M2 = risen(mm.M2);
    p.M3 = risen(mm.M3);
    if (code == kCodeLrfd) {
      p.MA = risen(mm.MA);
      p.MB = risen(mm.MB);
      p.MC = risen(mm.MC);
    }
    AiscChecks last;
    if (p.PositionTask != kTaskNone) {
      SearchOutcome search;
      const SearchFailureRecord record(search);
      try {
        if (code == kCodeAsd)
          AsdProcedure(stepLimit, p, Lib.ForceUnitCode, Lib.LengthUnitCode, &last);
        else
          LrfdProcedure(stepLimit, p, Lib.ForceUnitCode, Lib.LengthUnitCode, &last);
      } catch (const std::exception&) {
        if (!firstPass) throw;
        failed = true;
      }
      if (failedSearch) KeepFailedSearch(search, *failedSearch);
      if (slenderness) *slenderness = std::max(*slenderness, last.Slenderness);
      // The slender plates of the section the set left (a plate within its limit is not one).
      for (const auto& [ratio, check] : {std::pair{last.FlangeRatio, kVekCheckAiscFlange},
                                         std::pair{last.WebRatio, kVekCheckAiscWeb}}) {
        if (ratio > 1 && ratio > member.PlateRatio[pos]) {
          member.PlateRatio[pos] = static_cast<float>(ratio);
          member.PlateCheck[pos] = static_cast<std::uint8_t>(check);
        }
      }
    }
    const bool first = k == 1;
    const bool asd = code == kCodeAsd;
    KeepLarger(asd ? p.fb : p.Pn, set, first, member.ValueA[pos], member.ValueAForces[pos]);
    KeepLarger(asd ? p.fv : p.Vn, set, first, member.ValueB[pos], member.ValueBForces[pos]);
    KeepLarger(asd ? p.fa : p.Mn, set, first, member.ValueC[pos], member.ValueCForces[pos]);
    // (What gave the largest interaction ratio: its formula and the limit of its bending.)
    if (first || p.InteractionRatio > member.RatioD[pos])
      member.InteractionCheck[pos] = VekInteractionCheck(last.Formula, last.BendingLimit);
    KeepLarger(p.InteractionRatio, first, member.RatioD[pos]);
    KeepLarger(p.ShearRatio, first, member.RatioE[pos]);
  }
  if (failed) p.AllChecksMark = p.SectionValidMark = p.AiscStrengthMark = p.AiscShearMark = 0;
  AggregateAiscFlags(p, IsColumn(member));
}

// The largest ratio of a position after its check, into `ratio` where larger, with its check: the
// interaction, the shear, and a slender flange or web where the local stability is checked (its
// slenderness over its limit: a section failing its plates alone is not listed below 1).
void TakeAiscRatios(const Kpt& member, int pos, bool localOn, double& ratio, int& check) {
  const auto take = [&](double r, int c) {
    if (r > ratio) {
      ratio = r;
      check = c;
    }
  };
  take(member.RatioD[pos], member.InteractionCheck[pos]);
  take(member.RatioE[pos], kVekCheckAiscShear);
  if (localOn) take(member.PlateRatio[pos], member.PlateCheck[pos]);
}

void DesignAisc(std::uint16_t stepLimit, std::uint8_t code, bool columns) {
  const int count = PositionsInUse();
  for (std::size_t i = 1; i <= Lib.Members.Count(); ++i) {
    Kpt& member = Lib.Members[i];
    if (IsColumn(member) != columns) continue;
    const std::vector<int> positions = columns ? EndPositions(count) : AllPositions(count);
    if (positions.empty()) continue;
    std::vector<std::pair<int, SearchOutcome>> searches;
    double slenderness = 0;  // (KL/r of the sections the member is left with)
    for (int pos : positions) {
      searches.emplace_back(pos, SearchOutcome{});
      RunAiscPosition(member, pos, stepLimit, code, true, &searches.back().second,
                      stepLimit <= 1 ? 1.0 : RiseOf(member), &slenderness);
    }

    const PositionRec& first = member.Positions[1];
    int g = 0;
    for (int pos : positions) g = std::max<int>(g, member.Positions[pos].RolledRow);
    if (first.SectionKind != kSectionWelded && first.PositionTask == kTaskDesign && g >= 1 &&
        g <= kRolledSectionCount) {
      for (int pos = 1; pos <= count; ++pos)
        member.Positions[pos].RolledRow = static_cast<std::uint8_t>(g);
      slenderness = 0;
      for (int pos : positions)
        RunAiscPosition(member, pos, stepLimit, code, false, nullptr,
                        stepLimit <= 1 ? 1.0 : RiseOf(member), &slenderness);
    }
    const auto stillFails = [&](int pos) {
      return AiscPositionFails(member.Positions[pos],
                               columns ? Lib.CheckLocalColumns : Lib.CheckLocalBeams);
    };
    // The check of the pass: KL/r beyond the 200 the code advises for a member in compression.
    if (stepLimit <= 1 && slenderness > kAiscAdvisedSlenderness)
      Lib.SlenderElements.emplace_back(member.Number, slenderness);
    bool failed = false;
    double ratio = 0;
    int check = kVekCheckUnnamed;
    for (int pos : positions) {
      failed = failed || stillFails(pos);
      TakeAiscRatios(member, pos, columns ? Lib.CheckLocalColumns : Lib.CheckLocalBeams, ratio,
                     check);
    }
    RecordMember(member, failed, ratio, check, stepLimit, searches, stillFails);
  }
}

bool PositionDataUsable(const PositionRec& p, std::uint8_t code) {
  const bool strengths = code == kCodeTcvn ? p.R > 0 && p.Rc > 0 : p.Fy > 0;
  return strengths && p.E > 0 && p.b > 0 && p.h > 0 && p.tf > 0 && p.tw > 0;
}

}  // namespace

bool FindInvalidDesignData(std::uint16_t& memberNumber, int& position) {
  for (std::size_t i = 1; i <= Lib.Members.Count(); ++i) {
    const Kpt& member = Lib.Members[i];
    for (int pos = 1; pos <= kMaxPositions; ++pos) {
      const PositionRec& p = member.Positions[pos];
      if (p.PositionTask != kTaskDesign && p.PositionTask != kTaskCheck) continue;
      if (PositionDataUsable(p, Lib.DesignCode)) continue;
      memberNumber = member.Number;
      position = pos;
      return true;
    }
  }
  return false;
}

bool ReportInvalidDesignData() {
  std::uint16_t number = 0;
  int position = 0;
  if (!FindInvalidDesignData(number, position)) return false;
  ShowMessageBox("Số liệu tiết diện hoặc vật liệu không hợp lệ tại phần tử " +
                 std::to_string(number) + ", mặt cắt " + std::to_string(position) +
                 ": không thiết kế kiểm tra được tiết diện.");
  return true;
}

namespace {

// The continuous member an element belongs to; the element's own number outside every member.
int MemberOfElement(std::uint16_t element) {
  for (std::size_t i = 1; i <= Lib.ContinuousMembers.Count(); ++i) {
    const ContinuousMemberRec& m = Lib.ContinuousMembers[i];
    for (int e = 0; e < std::min<int>(m.ElementCount, kMaxElements); ++e)
      if (m.ElementNumbers[e] == element) return m.MemberNumber;
  }
  return element;
}

}  // namespace

std::vector<int> ChangedMembers() {
  std::vector<int> changed;
  for (std::uint16_t element : Lib.ChangedElements) changed.push_back(MemberOfElement(element));
  for (std::uint16_t element : Lib.NarrowedElements) changed.push_back(MemberOfElement(element));
  for (std::uint16_t element : Lib.GivenBackElements) changed.push_back(MemberOfElement(element));
  for (std::uint16_t element : Lib.PairedElements) changed.push_back(MemberOfElement(element));
  std::sort(changed.begin(), changed.end());
  changed.erase(std::unique(changed.begin(), changed.end()), changed.end());
  return changed;
}

std::vector<VekFailingMember> FailingMembers() {
  std::vector<VekFailingMember> failing;
  for (const auto& f : Lib.FailingElements) {
    const int member = MemberOfElement(f.Element);
    const double r = std::isfinite(f.Ratio) && f.Ratio > 0 ? f.Ratio : 0.0;
    const auto at = std::find_if(failing.begin(), failing.end(),
                                 [member](const auto& m) { return m.member == member; });
    if (at == failing.end())
      failing.push_back({member, r, r > 0 ? f.Check : kVekCheckUnnamed});
    else if (r > at->ratio)
      *at = {member, r, f.Check};
  }
  std::sort(failing.begin(), failing.end(),
            [](const auto& a, const auto& b) { return a.member < b.member; });
  return failing;
}

std::string FailingMemberText(const VekFailingMember& failing) {
  std::string text = std::to_string(failing.member);
  if (!(failing.ratio > 1) || !std::isfinite(failing.ratio)) return text;
  text += " (k=" + FormatCheckRatio(failing.ratio);
  if (const std::string name = FailedCheckName(failing.check); !name.empty()) text += ", " + name;
  return text + ")";
}

void LogSearchFailures() {
  // The members of a list of elements, ascending, each once.
  const auto membersOf = [](const std::vector<std::uint16_t>& elements) {
    std::vector<int> members;
    for (std::uint16_t element : elements) members.push_back(MemberOfElement(element));
    std::sort(members.begin(), members.end());
    members.erase(std::unique(members.begin(), members.end()), members.end());
    std::string list;
    for (int member : members) list += (list.empty() ? "" : ", ") + std::to_string(member);
    return list;
  };
  if (const std::string list = membersOf(Lib.ChangedElements); !list.empty())
    AddRunReportLine(3, " + Phần tử " + list +
                            ": tiết diện kiểm tra khác tiết diện đã phân tích (kích thước cố định "
                            "của kiểu thiết kế): phân tích lại ở lần lặp sau.");
  if (const std::string list = membersOf(Lib.NarrowedElements); !list.empty())
    AddRunReportLine(3, " + Cột " + list +
                            ": thu hẹp cánh về bề rộng nhỏ nhất đạt mọi tổ hợp: phân tích lại ở "
                            "lần lặp sau.");
  std::vector<int> logged;
  for (const auto& [element, why] : Lib.UngrownElements) {
    const int member = MemberOfElement(element);
    if (std::find(logged.begin(), logged.end(), member) != logged.end()) continue;
    logged.push_back(member);
    AddRunReportLine(3, " + Phần tử " + std::to_string(member) +
                            ": không tăng được tiết diện, " + why + ".");
  }
  // A member in compression beyond KL/r 200 is said whether it passes or not (the code advises the
  // limit; the strength it is checked by goes on beyond it).
  std::vector<std::pair<int, double>> slender;
  for (const auto& [element, kl] : Lib.SlenderElements) {
    const int member = MemberOfElement(element);
    const auto at = std::find_if(slender.begin(), slender.end(),
                                 [member](const auto& s) { return s.first == member; });
    if (at == slender.end())
      slender.emplace_back(member, kl);
    else
      at->second = std::max(at->second, kl);
  }
  std::sort(slender.begin(), slender.end());
  for (const auto& [member, kl] : slender)
    AddRunReportLine(3, " + Phần tử " + std::to_string(member) + ": chịu nén với độ mảnh KL/r = " +
                            FormatFixed(1, kl) +
                            " > 200, AISC khuyến nghị KL/r không quá 200 (chỉ dẫn, không phải "
                            "điều kiện kiểm tra).");
  const std::vector<VekFailingMember> failing = FailingMembers();
  if (failing.empty()) return;
  std::string line = abi::vekktradll::kFailingMembersLine;
  for (std::size_t i = 0; i < failing.size(); ++i)
    line += (i ? ", " : "") + FailingMemberText(failing[i]);
  AddRunReportLine(3, line + ".");
}

namespace {

// Whether a column position passes every force set of the pass with the flange width b, the rest
// of the section as `start` has it; `trial` is a copy of its member, which the evaluation writes.
bool ColumnPassesAtWidth(Kpt& trial, int pos, const PositionRec& start, float b, bool overallOn,
                         bool localOn) {
  trial.Positions[pos] = start;
  trial.Positions[pos].b = b;
  // (A column grown for forces risen since its last growth holds that rise.)
  RunTcvnPosition(trial, pos, 1, true, nullptr, nullptr, RiseOf(trial));
  return !TcvnPositionFails(trial.Positions[pos], overallOn, localOn);
}

}  // namespace

void NarrowTcvnColumnFlanges() {
  Lib.NarrowedElements.clear();
  if (Lib.DesignCode != kCodeTcvn) return;
  const bool overallOn = Lib.CheckOverallColumns, localOn = Lib.CheckLocalColumns;
  const double mm = units::LengthConversionFactor(units::kLengthMM, Lib.LengthUnitCode);
  // (The evaluations of the trial widths leave the pass's flags as its own checks set them.)
  const bool capacity = Lib.CapacityOk, overall = Lib.OverallStabilityOk,
             local = Lib.LocalStabilityOk;
  // Per continuous member: its widest flange as analysed, the least width its elements need, and
  // its growth factor.
  struct Widths {
    double was = 0, least = 0, factor = 1;
    bool unequal = false;  // one of a mirrored pair of unequal widths
  };
  std::unordered_map<int, Widths> widths;
  struct Narrowed {
    std::size_t element;
    int pos;
    float b;  // the width before
  };
  std::vector<Narrowed> narrowed;
  for (std::size_t i = 1; i <= Lib.Members.Count(); ++i) {
    Kpt& member = Lib.Members[i];
    if (!IsColumn(member)) continue;
    Widths& w = widths[MemberOfElement(member.Number)];
    std::optional<Kpt> trial;
    for (int pos : EndPositions(PositionsInUse())) {
      const PositionRec start = member.Positions[pos];
      w.was = std::max<double>(w.was, start.b);
      double least = start.b;
      if (start.PositionTask == kTaskDesign && start.SectionKind == kSectionWelded &&
          start.GrowthMode == 1 && start.h > 0 && start.b > 0) {
        if (!trial) trial.emplace(member);
        w.factor = std::max<double>(w.factor, start.HSTD);
        // Widths in whole millimetres: the present one passes (or nothing is narrowed), the one
        // below the least the design type allows counts as failing.
        const double ratio = std::fabs(start.TLBH) < 1e-5 ? 0.35 : start.TLBH;
        auto hi = static_cast<long>(std::nearbyint(start.b / mm));
        long lo = static_cast<long>(std::ceil(ratio * start.h / mm - 1e-6)) - 1;
        // (Nor below the width a narrowing given back holds it at.)
        lo = std::max(lo, static_cast<long>(std::ceil(NarrowingFloor(member.Number) / mm - 1e-6)) - 1);
        const auto width = [mm](long k) { return static_cast<float>(k * mm); };
        if (lo + 1 < hi && ColumnPassesAtWidth(*trial, pos, start, width(hi), overallOn, localOn)) {
          while (hi - lo > 1) {
            const long mid = lo + (hi - lo) / 2;
            (ColumnPassesAtWidth(*trial, pos, start, width(mid), overallOn, localOn) ? hi : lo) =
                mid;
          }
          if (width(hi) < start.b - 0.5 * mm) {
            least = width(hi);
            narrowed.push_back({i, pos, start.b});
            member.Positions[pos].b = width(hi);
          }
        }
      }
      w.least = std::max(w.least, least);
    }
  }
  // Mirrored columns of a symmetric frame under loads taken both ways are narrowed as a pair, to
  // the larger of their needs, and a pair left unequal by the passes before is narrowed to it even
  // within one growth step (designcheck/narrowing.h).
  const std::unordered_map<std::uint16_t, Mirror> mirrors = MirroredElements();
  std::vector<float> paired;
  for (const Narrowed& n : narrowed) {
    const Kpt& member = Lib.Members[n.element];
    float b = member.Positions[n.pos].b;
    const auto m = mirrors.find(member.Number);
    if (m != mirrors.end() && m->second.image != member.Number) {
      const Kpt& image = Lib.Members[KptIndexByNumber(m->second.image)];
      const int last = PositionsInUse();
      b = std::max(b, image.Positions[m->second.reversed ? last + 1 - n.pos : n.pos].b);
    }
    paired.push_back(b);
  }
  for (std::size_t k = 0; k < narrowed.size(); ++k)
    Lib.Members[narrowed[k].element].Positions[narrowed[k].pos].b = paired[k];
  for (const auto& [element, m] : mirrors) {
    const int a = MemberOfElement(element), b = MemberOfElement(m.image);
    if (a == b || !widths.count(a) || !widths.count(b)) continue;
    Widths& wa = widths[a];
    Widths& wb = widths[b];
    const bool unequal = std::fabs(wa.was - wb.was) > 0.5 * mm;
    wa = wb = {std::max(wa.was, wb.was), std::max(wa.least, wb.least), std::max(wa.factor, wb.factor),
               unequal || wa.unequal || wb.unequal};
  }
  // A continuous member takes the widest flange of its elements. It is narrowed where the width
  // its elements need lies more than one growth step (its design type's growth factor, at least
  // a millimetre) below that: a narrower flange draws less moment, so the next pass may narrow
  // it further, and a member within one step of its least width is left as analysed.
  // A narrower column also softens the frame: its flanges are narrowed only in a pass whose
  // displacements keep within their limits, and the next pass's analysis tells whether the
  // narrowing keeps them there (designcheck/narrowing.h).
  const bool room = DisplacementsAllowNarrowing();
  const auto narrows = [&, mm](const Widths& w) {
    const double factor = std::max(w.factor, 1.0);
    return room && w.least < (w.unequal ? w.was - 0.5 * mm : std::min(w.was / factor, w.was - 0.5 * mm));
  };
  std::unordered_map<std::uint16_t, double> before;  // per element narrowed, its widest width
  for (const Narrowed& n : narrowed) {
    Kpt& member = Lib.Members[n.element];
    // (A position its mirror image keeps at its width is not narrowed.)
    if (narrows(widths[MemberOfElement(member.Number)]) &&
        member.Positions[n.pos].b < n.b - 0.5 * mm) {
      if (Lib.NarrowedElements.empty() || Lib.NarrowedElements.back() != member.Number)
        Lib.NarrowedElements.push_back(member.Number);
      before[member.Number] = std::max<double>(before[member.Number], n.b);
    } else {
      member.Positions[n.pos].b = n.b;
    }
    // (The position's results are those of the section it now holds.)
    RunTcvnPosition(member, n.pos, 1, true);
  }
  for (const auto& [element, width] : before) NoteNarrowing(element, width);
  Lib.CapacityOk = capacity;
  Lib.OverallStabilityOk = overall;
  Lib.LocalStabilityOk = local;
}

void DesignTcvnColumns(std::uint16_t stepLimit) { DesignTcvn(stepLimit, true); }
void DesignTcvnBeams(std::uint16_t stepLimit) { DesignTcvn(stepLimit, false); }
void DesignAsdColumns(std::uint16_t stepLimit) { DesignAisc(stepLimit, kCodeAsd, true); }
void DesignAsdBeams(std::uint16_t stepLimit) { DesignAisc(stepLimit, kCodeAsd, false); }
void DesignLrfdColumns(std::uint16_t stepLimit) { DesignAisc(stepLimit, kCodeLrfd, true); }
void DesignLrfdBeams(std::uint16_t stepLimit) { DesignAisc(stepLimit, kCodeLrfd, false); }

namespace {

// The sections of the designed positions as the check of a pass read them, to tell the elements
// whose sections the check took otherwise (a width or depth the design type fixes, a rolled
// member's rows made uniform): their forces are those of other sections.
class ReadSections {
 public:
  ReadSections() {
    for (std::size_t i = 1; i <= Lib.Members.Count(); ++i)
      for (int pos = 1; pos <= PositionsInUse(); ++pos)
        sizes_.push_back(Sizes(Lib.Members[i].Positions[pos]));
  }
  // The elements of which a designed position now holds another section.
  std::vector<std::uint16_t> Changed() const {
    // (Within half a millimetre a section is the one analysed: the section results hand sizes on
    // in whole millimetres, so a fixed size of a fraction of one is analysed rounded.)
    const double tolerance =
        0.5 * units::LengthConversionFactor(units::kLengthMM, Lib.LengthUnitCode);
    std::vector<std::uint16_t> changed;
    std::size_t k = 0;
    for (std::size_t i = 1; i <= Lib.Members.Count(); ++i) {
      bool any = false;
      for (int pos = 1; pos <= PositionsInUse(); ++pos, ++k) {
        const PositionRec& p = Lib.Members[i].Positions[pos];
        if (p.PositionTask != kTaskDesign) continue;
        const std::array<double, 5> now = Sizes(p);
        for (std::size_t j = 0; j < now.size(); ++j)
          any = any || std::fabs(now[j] - sizes_[k][j]) > tolerance;
      }
      if (any) changed.push_back(Lib.Members[i].Number);
    }
    return changed;
  }

 private:
  static std::array<double, 5> Sizes(const PositionRec& p) {
    return {p.b, p.h, p.tw, p.tf, p.SectionKind == kSectionWelded ? 0.0 : 1.0 * p.RolledRow};
  }
  std::vector<std::array<double, 5>> sizes_;
};

}  // namespace

void DesignCheckAllMembers(std::uint16_t stepLimit) {
  if (ReportInvalidDesignData()) return;
  if (stepLimit <= 1) {
    Lib.FailingElements.clear();
    Lib.SlenderElements.clear();
    Lib.ChangedElements.clear();
    Lib.NarrowedElements.clear();
    Lib.GivenBackElements.clear();
    Lib.PairedElements.clear();
  }
  // (The check of a pass runs while the case forces are held; its search keeps what it found.)
  if (stepLimit <= 1) SetBracedLengthMomentsAndCombinationSets();
  std::optional<ReadSections> read;
  if (stepLimit <= 1) read.emplace();
  switch (Lib.DesignCode) {
    case kCodeTcvn:
      DesignTcvnColumns(stepLimit);
      DesignTcvnBeams(stepLimit);
      break;
    case kCodeAsd:
      DesignAsdColumns(stepLimit);
      DesignAsdBeams(stepLimit);
      break;
    case kCodeLrfd:
      DesignLrfdColumns(stepLimit);
      DesignLrfdBeams(stepLimit);
      break;
    default:
      break;
  }
  if (read) Lib.ChangedElements = read->Changed();
}

namespace {

// The sections of the designed positions as the search of the pass found them.
std::optional<ReadSections> searchStart;

// The most a rise of an element's forces is taken in one search: a larger rise is taken over the
// passes that follow.
constexpr double kMostRise = 1.25;

// The largest ratio of a member's positions under the pass's forces, at the sections they hold
// (the pass's flags and the positions' marks as the check left them).
double RatioNow(Kpt& member) {
  const bool column = IsColumn(member);
  const int count = PositionsInUse();
  const std::vector<int> positions = column ? EndPositions(count) : AllPositions(count);
  double ratio = 0;
  if (Lib.DesignCode == kCodeTcvn) {
    TcvnGoverning g{0, TcvnCheck::Bending};
    for (int pos : positions) RunTcvnPosition(member, pos, 1, true, nullptr, &g);
    ratio = g.Ratio;
  } else if (Lib.DesignCode == kCodeAsd || Lib.DesignCode == kCodeLrfd) {
    int check = kVekCheckUnnamed;
    for (int pos : positions) {
      RunAiscPosition(member, pos, 1, Lib.DesignCode, true);
      TakeAiscRatios(member, pos, column ? Lib.CheckLocalColumns : Lib.CheckLocalBeams, ratio,
                     check);
    }
  }
  return ratio;
}

}  // namespace

void StartSectionSearch(const std::vector<VekSearchedElement>& before) {
  Lib.Rises.clear();
  for (const auto& f : Lib.FailingElements) {
    if (!(f.Ratio > 1) || !std::isfinite(f.Ratio)) continue;
    // (Only a member that failed by little before its growth creeps: the growth of a first pass,
    // from the start sections, changes the whole frame's forces.)
    for (const VekSearchedElement& s : before)
      if (s.element == f.Element && s.failedAt > 1 && s.failedAt <= kMostRise && s.ratio > 0 &&
          f.Ratio > s.ratio)
        Lib.Rises[f.Element] = std::min(f.Ratio / s.ratio, kMostRise);
  }
  searchStart.emplace();
}

void RecordSearchedElements() {
  Lib.Searched.clear();
  if (!searchStart) return;
  const std::vector<std::uint16_t> changed = searchStart->Changed();
  searchStart.reset();
  const bool capacity = Lib.CapacityOk, overall = Lib.OverallStabilityOk,
             local = Lib.LocalStabilityOk;
  for (std::uint16_t element : changed) {
    for (std::size_t i = 1; i <= Lib.Members.Count(); ++i) {
      Kpt& member = Lib.Members[i];
      if (member.Number != element) continue;
      double failedAt = 0;
      for (const auto& f : Lib.FailingElements)
        if (f.Element == element) failedAt = std::max(failedAt, f.Ratio);
      Lib.Searched.push_back({element, RatioNow(member), failedAt});
      break;
    }
  }
  Lib.CapacityOk = capacity;
  Lib.OverallStabilityOk = overall;
  Lib.LocalStabilityOk = local;
}

AiscMoments AiscMomentsOfSet(const Slots<float, kMaxPositions>& diagram, int count) {
  const int n = std::clamp(count, 1, kMaxPositions);
  auto at = [&](int s) { return diagram[static_cast<std::size_t>(s)]; };
  AiscMoments r;
  // The moments acting on the member ends, clockwise positive: a sagging moment acts
  // anticlockwise on the start and clockwise on the end.
  const float start = -at(1), end = at(n);
  const bool startLarger = std::fabs(start) > std::fabs(end);
  r.M2 = startLarger ? start : end;
  r.M1 = startLarger ? end : start;
  for (int s = 2; s < n; ++s)
    if (std::fabs(at(s)) > std::fabs(r.M3)) r.M3 = at(s);
  // Quarter points: station i + 1 lies at i / (n - 1) of the length.
  auto quarter = [&](int q) {
    const int t4 = q * (n - 1);  // four times the station offset of the point
    const int i = t4 / 4 + 1;
    if (t4 % 4 == 0 || i >= n) return std::fabs(at(i));
    return std::max(std::fabs(at(i)), std::fabs(at(i + 1)));
  };
  r.MA = quarter(1);
  r.MB = quarter(2);
  r.MC = quarter(3);
  return r;
}

}  // namespace vek::dc
