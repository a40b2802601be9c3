#include "platform/connection/conncalc.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>
#include <utility>

#include "common/checkratio.h"
#include "common/idtext.h"
#include "common/jointrecord.h"
#include "common/realformat.h"
#include "platform/connection/connjoint.h"
#include "platform/connection/connrules.h"

// The dispatch: the jobs of a frame, each record computed by its joint's family (connjoint.h),
// the sizes a failed joint names, and the ".con" object and messages of the records.
namespace vek::connection {

using calc::ComputeBase;
using calc::ComputeBeamToColumn;
using calc::ComputeBracket;
using calc::ComputeCleats;
using calc::ComputeKnee;
using calc::ComputeRidge;
using calc::ComputeUnderChord;
using calc::ComputeWelded;
using calc::Joint;
using calc::NotComputed;

namespace {

constexpr const char* kSetNames[] = {"Dmax", "Qmax", "Qmin", "Mmax", "Mmin", "Nmax", "Nmin"};

}  // namespace

std::vector<Job> PlanJobs(const FrameInput& frame) {
  std::vector<Job> jobs;
  for (const Node& n : frame.Nodes)
    if (n.Type >= 22 && n.Type <= 25) jobs.push_back({n.Number, n.Type});
  for (const Node& n : frame.Nodes) {
    int bracket = 0;
    for (const auto& [node, at] : frame.CranePositions)
      if (node == n.Number) bracket = at.Ending && at.Starting ? 21 : 20;
    const bool userBracket = n.Type == 20 || n.Type == 21;
    if (n.Type >= 1 && n.Type <= 21) jobs.push_back({n.Number, n.Type});
    if (bracket && !userBracket) jobs.push_back({n.Number, bracket});
  }
  return jobs;
}

// The diameters beyond the settings' list that a joint whose bolts fail in tension may name as the
// size it needs.
constexpr int kLargerBolts[] = {20, 22, 24, 27, 30, 36, 42, 48};

void ComputeWith(const Joint& j, const FrameInput& frame, const Settings& set, Record& r) {
  switch (r.Code) {
    case 1: case 2: ComputeRidge(j, set, r); break;
    case 3: case 4: case 5: case 6: ComputeKnee(j, set, r); break;
    case 7: case 10: case 17: ComputeBeamToColumn(j, set, r); break;
    case 8: case 9: ComputeCleats(j, set, r); break;
    case 13: ComputeUnderChord(j, set, r); break;
    case 16: ComputeWelded(j, set, r); break;
    case 20: case 21: ComputeBracket(j, frame, set, r); break;
    case 22: case 23: case 24: case 25: ComputeBase(j, set, r); break;
    default: throw NotComputed{JointCause::NotOfType};
  }
}

// The joint at r's node, computed as a joint of type `code` with the settings given, passes (one
// that cannot be computed so does not).
bool PassesAs(const Joint& j, const FrameInput& frame, const Settings& set, const Record& r,
              int code) {
  Record trial;
  trial.Node = r.Node;
  trial.Code = code;
  try {
    ComputeWith(j, frame, set, trial);
  } catch (const NotComputed&) {
    return false;  // e.g. no row of these bolts fits the plate
  }
  return trial.Status == 0;
}

// The largest diameter of the settings' list (`list` of the settings) and the least diameter of
// `larger` beyond it with which the joint passes, that list holding it alone: the values of a
// "CAN BULONG 30 36". Nothing when none passes (or the list is empty).
std::optional<std::vector<std::string>> LeastPassingDiameter(const Joint& j,
                                                             const FrameInput& frame,
                                                             const Record& r,
                                                             std::vector<int> Settings::*list,
                                                             std::span<const int> larger) {
  const std::vector<int>& given = frame.Set.*list;
  if (given.empty()) return std::nullopt;
  const int largest = *std::max_element(given.begin(), given.end());
  for (int d : larger) {
    if (d <= largest) continue;
    Settings trialSet = frame.Set;
    trialSet.*list = {d};
    if (PassesAs(j, frame, trialSet, r, r.Code))
      return std::vector<std::string>{std::to_string(largest), std::to_string(d)};
  }
  return std::nullopt;
}

// A joint whose bolts fail in tension at the largest diameter of the list, every count and plate
// searched, names the least larger diameter with which it passes ("BULONG: CAN BULONG 30 36":
// M30 written, M36 needed), when one does.
void NameNeededBolts(const Joint& j, const FrameInput& frame, Record& r) {
  if (r.Status != 1 || (!r.Governing.Is(JointPart::Bolts, JointCause::Tension) &&
                        !r.Governing.Is(JointPart::Bolts, JointCause::FrictionUsedUp)))
    return;
  if (auto sizes = LeastPassingDiameter(j, frame, r, &Settings::Bolts, kLargerBolts))
    r.Governing = {JointPart::Bolts, JointCause::NeedsBolts, std::move(*sizes)};
}

// A base whose anchors have no lever for the moment it is given fails where no plate or anchor of
// its own type mends it: a pinned base (22, its anchors on the plate's centre line) whose moment
// finds no compression to bear on or an eccentricity beyond the plate, a base 23 (its anchors at
// L/6, the plate's length at most 3 h) whose anchors fail in tension at every diameter that fits
// its flange (one whose anchors no flange holds names their holes' place instead).
// It names the first base of a longer lever (23 to 25) with which the joint passes ("CHAN COT:
// CAN KIEU 22 24"), when one does.
void NameNeededBase(const Joint& j, const FrameInput& frame, Record& r) {
  if (r.Status != 1) return;
  const bool noLever =
      r.Code == 22 && (r.Governing.Is(JointPart::ColumnBase, JointCause::NoMoment) ||
                       r.Governing.Is(JointPart::ColumnBase, JointCause::Eccentricity));
  const bool anchors = r.Code == 23 && r.Governing.Is(JointPart::Anchors, JointCause::Stress);
  if (!noLever && !anchors) return;
  for (int code = r.Code + 1; code <= 25; ++code) {
    if (PassesAs(j, frame, frame.Set, r, code)) {
      r.Governing = {JointPart::ColumnBase, JointCause::NeedsBase,
                     {std::to_string(r.Code), std::to_string(code)}};
      return;
    }
  }
}

// A knee that fails (3 to 6), no larger diameter named, names what mends it, the cheapest change
// first; the part is the one whose check governs:
//  - a knee of type 5 (its rows keep their distance from the angles' ends and stand inside the
//    column's depth, where the flanges leave the angles no room to reach them; its gauge widens for
//    the angles' roots and the nuts' seats, which lengthens the plate's lever in bending, so a
//    thicker plate need not mend it): the knee of type 3 when that passes, its bolts clamping two
//    plates ("BAN MA: CAN KIEU HAI BAN 5 3"), else the knee of type 4, its plate welded on the
//    angles ("BULONG: CAN KIEU HAN 5 4");
//  - a bolted knee (3, 5): the least diameter beyond the list's largest with which it passes
//    ("BULONG: CAN BULONG 30 36"), a knee of type 5 the least with which the knee of type 3 passes
//    where it does not itself ("BULONG: CAN KIEU HAI BAN BULONG 5 3 36");
//  - else, every bolt, plate (to the thickest of the list) and knee in reach failing at the depth
//    the column has: the least depth of the column's section at the knee, in steps of 50 mm up to
//    three times its depth or 1500 mm, at which the knee passes as it is (its bolts, plates and welds sized again
//    there), or for a 5 as a knee of type 3 or 4 ("HAN COT: CAN COT CAO 5 300 400": a knee of type
//    5 on a column 300 deep needs it 400 deep). Its lever arms grow with the depth: the bolts'
//    pull, the plate's bending and the weld groups' stress fall with it.
// What it names, applied, passes; a knee nothing in that reach mends names the check that governs.
void NameNeededKnee(const Joint& j, const FrameInput& frame,
                    const std::map<int, MemberData>& members, Record& r) {
  if (r.Status != 1 || r.Code < 3 || r.Code > 6 || NamesANeed(r.Governing.cause)) return;
  const JointPart part =
      r.Governing.part == JointPart::None ? JointPart::Bolts : r.Governing.part;
  const std::string code = std::to_string(r.Code);
  if (r.Code == 5) {
    for (const auto& [other, cause] : {std::pair{3, JointCause::NeedsTwoPlates},
                                       std::pair{4, JointCause::NeedsWeldedPlate}}) {
      if (PassesAs(j, frame, frame.Set, r, other)) {
        r.Governing = {part, cause, {code, std::to_string(other)}};
        return;
      }
    }
  }
  if ((r.Code == 3 || r.Code == 5) && !frame.Set.Bolts.empty()) {
    const int largest = *std::max_element(frame.Set.Bolts.begin(), frame.Set.Bolts.end());
    for (int d : kLargerBolts) {
      if (d <= largest) continue;
      Settings trialSet = frame.Set;
      trialSet.Bolts = {d};
      if (PassesAs(j, frame, trialSet, r, r.Code)) {
        r.Governing = {part, JointCause::NeedsBolts, {std::to_string(largest), std::to_string(d)}};
        return;
      }
      if (r.Code == 5 && PassesAs(j, frame, trialSet, r, 3)) {
        r.Governing = {part, JointCause::NeedsTwoPlatesBolts, {code, "3", std::to_string(d)}};
        return;
      }
    }
  }
  // The column below, its section at the knee.
  const calc::Arm* column = nullptr;
  for (const calc::Arm& a : j.Arms())
    if (calc::IsVerticalBelow(a)) column = &a;
  const auto it = column ? members.find(column->bar) : members.end();
  if (it == members.end() || !column->atNode) return;
  const double h = column->atNode->h;
  std::map<int, MemberData> deeper = members;
  std::optional<Section>& atKnee =
      column->nodeIsStart ? deeper[column->bar].AtStart : deeper[column->bar].AtEnd;
  const std::vector<int> codes = r.Code == 5 ? std::vector<int>{5, 3, 4} : std::vector<int>{r.Code};
  for (double hd = 50 * std::floor(h / 50 + 1e-9) + 50; hd <= std::max(3 * h, 1500.0) + 1e-9;
       hd += 50) {
    atKnee->h = hd;
    const Joint trial(frame, deeper, r.Node);
    for (int other : codes) {
      if (PassesAs(trial, frame, frame.Set, r, other)) {
        r.Governing = {part, JointCause::NeedsDepth,
                       {code, std::to_string(other), FormatRealTrimmed(h), FormatRealTrimmed(hd)}};
        return;
      }
    }
  }
}

// A beam on flange plates (types 8 and 9) whose plates would be narrower than the beam's flange and its
// welds (b + 20) because they may not be wider than the column's flange they are welded to names
// the column's flange that takes them, in whole 10 mm ("BAN CANH: CAN CANH COT RONG 200 220"),
// when the joint passes with the column (its parts above and below the joint) that wide.
void NameNeededColumnWidth(const Joint& j, const FrameInput& frame,
                           const std::map<int, MemberData>& members, Record& r) {
  if (r.Status != 1 || (r.Code != 8 && r.Code != 9) ||
      !r.Governing.Is(JointPart::FlangePlate, JointCause::Narrow) ||
      r.Governing.values.size() != 3)
    return;
  // The plates take the beam's flange with its welds.
  const std::vector<const calc::Arm*> beams = j.Select(calc::IsSloped);
  if (beams.size() != 1 || !beams.front()->atNode) return;
  const double needed = Ceil10(LeastPlateWidthUnder(beams.front()->Sec().b));
  std::map<int, MemberData> wider = members;
  for (const calc::Arm& a : j.Arms()) {
    if (!a.vertical || !members.contains(a.bar)) continue;
    std::optional<Section>& atJoint = a.nodeIsStart ? wider[a.bar].AtStart : wider[a.bar].AtEnd;
    if (atJoint) atJoint->b = std::max(atJoint->b, needed);
  }
  if (PassesAs(Joint(frame, wider, r.Node), frame, frame.Set, r, r.Code))
    r.Governing = {JointPart::FlangePlate, JointCause::NeedsWiderColumn,
                   {r.Governing.values[1], FormatRealTrimmed(needed)}};
}

// Anchor diameters beyond the settings' list a base may name.
constexpr int kLargerAnchors[] = {24, 27, 30, 36, 42, 48, 56, 64, 72, 80, 90, 100};

// A base whose anchors fail at the largest diameter of the list, every plate (and, for a base 25,
// every row count) searched, and which no base of a longer lever mends, names the least larger
// anchor diameter with which it passes ("BULONG NEO: CAN NEO 24 36": M24 written, M36 needed),
// when one does.
void NameNeededAnchors(const Joint& j, const FrameInput& frame, Record& r) {
  if (r.Status != 1 || r.Code < 22 || r.Code > 25 ||
      !r.Governing.Is(JointPart::Anchors, JointCause::Stress))
    return;
  if (auto sizes = LeastPassingDiameter(j, frame, r, &Settings::Anchors, kLargerAnchors))
    r.Governing = {JointPart::Anchors, JointCause::NeedsAnchors, std::move(*sizes)};
}

Record Compute(const FrameInput& frame, const std::map<int, MemberData>& members, const Job& job) {
  Record r;
  r.Node = job.Node;
  r.Code = job.Code;
  r.Hf0 = static_cast<int>(std::nearbyint(frame.Set.Hf0));
  try {
    switch (job.Code) {
      case 11: case 12: case 14: case 15: case 18: case 19:
        throw NotComputed{JointCause::TypeNotTreated};
      default:
        break;
    }
    const Joint j(frame, members, job.Node);
    ComputeWith(j, frame, frame.Set, r);
    NameNeededBolts(j, frame, r);
    NameNeededKnee(j, frame, members, r);
    NameNeededColumnWidth(j, frame, members, r);
    NameNeededBase(j, frame, r);
    NameNeededAnchors(j, frame, r);
  } catch (const NotComputed& nc) {
    r.Status = 2;
    r.k = 0;
    r.Set = 0;
    r.Hf = r.Hf0;
    r.HfWeb = 0;
    r.Reason = nc.reason;
    r.Lacks.clear();
    r.Extras.clear();
    r.Closing.clear();
    r.Detail.clear();
    // Zeros in the dialog's positions, a base's node and type in theirs.
    r.Values.assign(jointrecord::PositionCount(r.Code), "0");
    if (r.IsBase()) {
      r.Values.at(*jointrecord::ValueIndex(r.Code, "node")) = std::to_string(r.Node);
      r.Values.at(*jointrecord::ValueIndex(r.Code, "bt")) = std::to_string(r.Code - 21);
    }
  }
  return r;
}

std::vector<JointFailure> NamedFailures(const Record& r) {
  std::vector<JointFailure> named;
  if (r.Status != 1) return named;
  if (!r.Governing.Empty()) named.push_back(r.Governing);
  for (const JointFailure& lack : r.Lacks) {
    // A lack the governing check names already (its kind, at its diameter) is said once.
    const bool said = std::any_of(named.begin(), named.end(), [&](const JointFailure& f) {
      return f.Is(lack.part, lack.cause) && !f.values.empty() && f.values.front() == lack.values.front();
    });
    if (!said) named.push_back(lack);
  }
  return named;
}

std::string FactorText(const Record& r) { return FormatCheckRatio(r.k); }

std::string VerdictFactorText(const Record& r) {
  return r.Status == 1 ? FailingRatioText(r.k) : FactorText(r);
}

namespace {

// The failures a record names, each as `said` says it, after `head` and joined by the separator
// ".con" keeps them apart by; empty where it names none.
template <class Said>
std::string FailuresText(const std::vector<JointFailure>& named, std::string_view head,
                         const Said& said) {
  std::string text;
  for (const JointFailure& f : named)
    text.append(text.empty() ? head : kFailureSeparator).append(said(f));
  return text;
}

}  // namespace

TReadDataConjunction ResultsOf(const FrameInput& frame, const std::vector<Record>& records,
                               const std::string& basePath) {
  TReadDataConjunction c;
  c.BasePath = basePath;
  c.Present = true;
  c.Title = "VEK LIEN KET - TCVN 5575 - mm";
  if (!frame.CraneBeams.empty() && !frame.HasCranePositions) c.Title += " - KHONG CO VITRIDAM";
  for (const Record& r : records) {
    TConjunction t;
    t.Node = r.Node;
    t.Kind = 0;
    t.Group = r.IsBase() ? 0 : 1;
    t.TypeCode = r.IsBase() ? r.Code - 21 : r.Code;
    t.Values = r.Values;
    for (const std::string& v :
         {std::to_string(r.Status), FactorText(r), std::to_string(r.Hf),
          std::to_string(r.Set), std::to_string(r.Hf0)})
      t.Values.push_back(v);
    for (const std::string& v : r.Extras) t.Values.push_back(v);
    // The closing values: a member whose web welds have a leg of their own closes its values
    // with it (a record without it has one leg for flanges and web); values that came later
    // follow the web leg, written then whatever it is.
    if (r.Status != 2) {
      jointrecord::Named closing = r.Closing;
      if (!r.IsBase() && (r.HfWeb > 0 || !closing.empty()))
        closing.emplace_back("hw", std::to_string(r.HfWeb > 0 ? r.HfWeb : r.Hf));
      if (!jointrecord::TableOf(r.Code)) {
        // A type without a detail (16) has no table: its web leg alone closes it.
        for (const auto& [name, v] : closing) t.Values.push_back(v);
      } else if (!closing.empty()) {
        for (std::string& v : jointrecord::Closing(r.Code, closing))
          t.Values.push_back(std::move(v));
      }
    }
    if (!r.IsBase()) {
      if (r.Status == 2)
        t.Text = RefusedRecordText(r.Reason);
      else
        t.Text =
            std::string(r.Status == 0 ? "DAT" : "KHONG DAT") +
            (VerdictFactorText(r).empty() ? "" : " k=" + VerdictFactorText(r)) + r.Detail +
            " hf=" + std::to_string(r.Hf) +
            (r.HfWeb > 0 ? "/" + std::to_string(r.HfWeb) : std::string()) + " (" +
            kSetNames[std::clamp(r.Set, 0, 6)] + ")" +
            FailuresText(NamedFailures(r), " - ", [](const JointFailure& f) { return f.Text(); });
    } else if (const std::string why = r.Status == 2 ? r.Reason.Text() : r.Governing.Text();
               r.Status != 0 && !why.empty()) {
      t.Values.push_back(BaseReasonToken(why));
    }
    (r.IsBase() ? c.BaseCount : c.ConnectionCount) += 1;
    c.Records.push_back(std::move(t));
  }
  // Bases first, as the reader expects them.
  std::stable_partition(c.Records.begin(), c.Records.end(),
                        [](const TConjunction& t) { return t.Group == 0; });
  return c;
}

// The texts of a joint in the message that names the joints not passed: its type and verdict.
constexpr std::int32_t kTextNotSatisfied = 18660;
constexpr std::int32_t kTextNotComputed = 18661;
constexpr std::int32_t kTextNotSatisfiedBy = 18614;  // (no k: what fails follows)

std::string FailedNodes(const std::vector<Record>& records) {
  std::string out;
  for (const Record& r : records) {
    if (r.Status == 0) continue;
    const std::string code = std::to_string(r.Code);
    out += (out.empty() ? "" : ", ") + std::to_string(r.Node) + " (" +
           (r.Status == 1 ? (VerdictFactorText(r).empty()
                                 ? TaggedPart(kTextNotSatisfiedBy, {code})
                                 : TaggedPart(kTextNotSatisfied, {code, VerdictFactorText(r)})) +
                                FailuresText(NamedFailures(r), ": ",
                                             [](const JointFailure& f) { return f.Tagged(); })
                          : TaggedPart(kTextNotComputed, {code}) + r.Reason.Tagged()) +
           ")";
  }
  return out;
}

}  // namespace vek::connection
