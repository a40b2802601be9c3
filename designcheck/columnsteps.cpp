#include "designcheck/columnsteps.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/realformat.h"
#include "common/runlog.h"
#include "common/units.h"
#include "designcheck/datamodel.h"

namespace vek::dc {
namespace {

int LastPosition() { return std::min<int>(Lib.PositionCount, kMaxPositions); }

// The continuous member an element belongs to; the element's own number outside every member.
int ContinuousMemberOf(std::uint16_t element) {
  for (std::size_t i = 1; i <= Lib.ContinuousMembers.Count(); ++i) {
    const ContinuousMemberRec& m = Lib.ContinuousMembers[i];
    for (int e = 0; e < std::min<int>(m.ElementCount, kMaxElements); ++e)
      if (m.ElementNumbers[e] == element) return m.MemberNumber;
  }
  return element;
}

std::string Mm(double v) {
  const double mm = units::LengthConversionFactor(units::kLengthMM, Lib.LengthUnitCode);
  return FormatRealTrimmed(std::nearbyint(v / mm)) + " mm";
}

// A depth as it is built: in whole millimetres, then up to the next 10 mm (a whole multiple stays).
double Built(double h, double mm) { return std::ceil(std::nearbyint(h / mm) / 10 - 1e-9) * 10 * mm; }

// Why a position keeps its depth whatever the column above it: empty where its design may change it.
std::string WhyDepthKept(const PositionRec& p) {
  if (p.PositionTask != kTaskDesign) return "cột chỉ kiểm tra, không thiết kế";
  if (p.SectionKind != kSectionWelded) return "tiết diện định hình";
  if (p.GrowthMode == 2) return "kiểu thiết kế giữ cố định chiều cao";
  return {};
}

}  // namespace

std::vector<ColumnStep> ColumnSteps() {
  std::vector<ColumnStep> steps;
  const std::size_t count = Lib.Members.Count(), nodes = Lib.Nodes.Count();
  const auto z = [&](std::uint16_t node) {
    return node >= 1 && node <= nodes ? Lib.Nodes[node].Z : std::nan("");
  };
  for (std::size_t a = 1; a <= count; ++a) {
    const Kpt& lo = Lib.Members[a];
    if (lo.MemberKind == kMemberBeam) continue;
    // The lower element's top: its end above the other.
    const bool endOnTop = z(lo.EndNode) > z(lo.StartNode);
    const std::uint16_t top = endOnTop ? lo.EndNode : lo.StartNode;
    for (std::size_t b = 1; b <= count; ++b) {
      const Kpt& up = Lib.Members[b];
      if (b == a || up.MemberKind == kMemberBeam) continue;
      if (up.StartNode != top && up.EndNode != top) continue;
      const std::uint16_t far = up.StartNode == top ? up.EndNode : up.StartNode;
      if (!(z(far) > z(top))) continue;
      steps.push_back({static_cast<std::uint16_t>(a), static_cast<std::uint16_t>(b),
                       endOnTop ? LastPosition() : 1, up.StartNode == top ? 1 : LastPosition(),
                       Lib.Nodes[top].Number});
    }
  }
  return steps;
}

void KeepLowerColumnsAsDeep(bool lastPass) {
  const double mm = units::LengthConversionFactor(units::kLengthMM, Lib.LengthUnitCode);
  const int last = LastPosition();
  std::vector<std::uint16_t> raised;
  for (const ColumnStep& s : ColumnSteps()) {
    const Kpt& up = Lib.Members[s.upper];
    Kpt& lo = Lib.Members[s.lower];
    const double hU = up.Positions[s.upperPos].h, hL = lo.Positions[s.lowerPos].h;
    // Compared as built: each depth in whole millimetres, then up to the next 10 mm, as the member
    // sizes and the drawing take it (891 mm is built 900 deep, 889 mm 890).
    const double builtU = Built(hU, mm);
    if (!(builtU > Built(hL, mm) + 0.5 * mm) ||
        ContinuousMemberOf(lo.Number) == ContinuousMemberOf(up.Number))
      continue;
    const std::string head = " + Cột " + std::to_string(ContinuousMemberOf(lo.Number)) + " (" +
                             Mm(hL) + ") thấp hơn cột " +
                             std::to_string(ContinuousMemberOf(up.Number)) + " (" + Mm(hU) +
                             ") đứng trên nó tại nút " + std::to_string(s.node);
    if (const std::string why = WhyDepthKept(lo.Positions[s.lowerPos]); !why.empty() || lastPass) {
      AddRunReportLine(3, head + ": " + (why.empty() ? "lần lặp cuối" : why) +
                              ", cánh ngoài của cột trên không có gì đỡ (liên kết bậc cột "
                              "không đạt).");
      continue;
    }
    // Every element of the lower column's continuous member, at each position shallower than the
    // upper column as built, takes that depth: a growth of the upper column within its 10 mm the
    // next pass makes leaves both as deep.
    const int member = ContinuousMemberOf(lo.Number);
    for (std::size_t i = 1; i <= Lib.Members.Count(); ++i) {
      Kpt& e = Lib.Members[i];
      if (e.MemberKind == kMemberBeam || ContinuousMemberOf(e.Number) != member) continue;
      bool changed = false;
      for (int pos = 1; pos <= last; ++pos) {
        PositionRec& p = e.Positions[pos];
        if (!(p.h < builtU - 0.5 * mm) || !WhyDepthKept(p).empty()) continue;
        p.h = static_cast<float>(builtU);
        p.hw = p.h - 2 * p.tf;
        p.HMinusTf = p.h - p.tf;
        p.HalfHMinusTf = p.HMinusTf / 2;
        changed = true;
      }
      if (changed) raised.push_back(e.Number);
    }
    AddRunReportLine(3, head + ": cột dưới cao lên " + Mm(builtU) +
                            " cho cánh cột trên đứng trên nó; phân tích lại ở lần lặp sau.");
  }
  if (raised.empty()) return;
  Lib.PairedElements.insert(Lib.PairedElements.end(), raised.begin(), raised.end());
  std::sort(Lib.PairedElements.begin(), Lib.PairedElements.end());
  Lib.PairedElements.erase(std::unique(Lib.PairedElements.begin(), Lib.PairedElements.end()),
                           Lib.PairedElements.end());
}

}  // namespace vek::dc
