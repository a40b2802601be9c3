#include "designcheck/narrowing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>

#include "common/realformat.h"
#include "common/runlog.h"
#include "common/units.h"
#include "designcheck/datamodel.h"
#include "designcheck/sectionfiles.h"

namespace vek::dc {
namespace {

constexpr std::uint8_t kCodeTcvn = 1;

// One millimetre in the model's length unit.
double Millimetre() { return units::LengthConversionFactor(units::kLengthMM, Lib.LengthUnitCode); }

// The continuous member an element belongs to; the element's own number outside every member.
int MemberOf(std::uint16_t element) {
  for (std::size_t i = 1; i <= Lib.ContinuousMembers.Count(); ++i) {
    const ContinuousMemberRec& m = Lib.ContinuousMembers[i];
    for (int e = 0; e < std::min<int>(m.ElementCount, kMaxElements); ++e)
      if (m.ElementNumbers[e] == element) return m.MemberNumber;
  }
  return element;
}

// The steel of a volume in the model's length unit, in tonnes (7.85 t/m3).
double Tonnes(double volume) {
  const double m = 1 / units::LengthConversionFactor(units::kLengthM, Lib.LengthUnitCode);
  return 7.85 * volume * m * m * m;
}

// The displacements beyond their limits, as the log names them: "DY 15.23 > 14.40 cm".
std::string Exceeded() {
  const double cm = units::LengthConversionFactor(units::kLengthCM, Lib.LengthUnitCode);
  std::string text;
  for (const bool horizontal : {true, false}) {
    const double r = DisplacementOverLimit(horizontal);
    if (!(r > 1)) continue;
    const double limit = (horizontal ? Lib.AllowedDx : Lib.AllowedDy) / cm;
    text += std::string(text.empty() ? "" : ", ") + (horizontal ? "DX " : "DY ") +
            FormatFixed(2, r * limit) + " > " + FormatFixed(2, limit) + " cm";
  }
  return text;
}

// The members of a list of elements, ascending, each once, as the run log names them.
std::string MemberList(const std::vector<std::uint16_t>& elements) {
  std::vector<int> members;
  for (const std::uint16_t e : elements) members.push_back(MemberOf(e));
  std::sort(members.begin(), members.end());
  members.erase(std::unique(members.begin(), members.end()), members.end());
  std::string list;
  for (const int m : members) list += (list.empty() ? "" : ", ") + std::to_string(m);
  return list;
}

}  // namespace

double DisplacementOverLimit(bool horizontal) {
  if (!Lib.DisplacementsCombined) return 0;
  const double limit = horizontal ? Lib.AllowedDx : Lib.AllowedDy;
  if (!(limit > kDisplacementLimitFloor)) return 0;
  const auto& x = Lib.DisplacementExtremes;
  const double largest = horizontal ? std::max(std::fabs(x[kDxMax].Dx), std::fabs(x[kDxMin].Dx))
                                    : std::max(std::fabs(x[kDyMax].Dy), std::fabs(x[kDyMin].Dy));
  return largest / limit;
}

bool DisplacementsAllowNarrowing() {
  return DisplacementOverLimit(true) <= 1 && DisplacementOverLimit(false) <= 1;
}

void GiveBackNarrowing(const std::vector<VekSearchedElement>& before) {
  Lib.Narrowings.clear();
  Lib.GivenBackElements.clear();
  for (const VekSearchedElement& s : before)
    if (s.heldAt > 0) Lib.Narrowings[static_cast<std::uint16_t>(s.element)].Held = s.heldAt;
  if (Lib.DesignCode != kCodeTcvn) return;
  const double rx = DisplacementOverLimit(true), ry = DisplacementOverLimit(false);
  if (rx <= 1 && ry <= 1) return;
  const double mm = Millimetre();
  double largest = 0;  // the largest part given back
  // The flanges as analysed, and the holds carried, should the growth cost less.
  struct Flange {
    std::size_t member;
    int pos;
    float b;
  };
  std::vector<Flange> analysed;
  {
    const int last = std::min<int>(Lib.PositionCount, kMaxPositions);
    for (std::size_t i = 1; i <= Lib.Members.Count(); ++i)
      if (Lib.Members[i].MemberKind != kMemberBeam)
        for (const int pos : {1, last}) analysed.push_back({i, pos, Lib.Members[i].Positions[pos].b});
  }
  const auto carried = Lib.Narrowings;
  for (const VekSearchedElement& s : before) {
    if (!(s.narrowedFrom > 0)) continue;
    // The part of the step that brings each failing direction to its limit.
    double part = 0;
    for (const auto& [r, r0] : {std::pair{rx, s.dxBefore}, std::pair{ry, s.dyBefore}})
      if (r > 1) part = std::max(part, r > r0 ? (r - 1) / (r - r0) : 1.0);
    part = std::min(part, 1.0);
    const auto element = static_cast<std::uint16_t>(s.element);
    for (std::size_t i = 1; i <= Lib.Members.Count(); ++i) {
      Kpt& member = Lib.Members[i];
      if (member.Number != element || member.MemberKind == kMemberBeam) continue;
      const int last = std::min<int>(Lib.PositionCount, kMaxPositions);
      double widest = 0;
      bool widened = false;
      for (const int pos : {1, last}) {
        if (pos < 1) continue;
        PositionRec& p = member.Positions[pos];
        if (p.PositionTask == kTaskDesign && p.b < s.narrowedFrom - 0.5 * mm) {
          const double width = p.b + part * (s.narrowedFrom - p.b);
          p.b = static_cast<float>(
              std::min(std::ceil(width / mm - 1e-6) * mm, s.narrowedFrom));
          widened = true;
        }
        widest = std::max<double>(widest, p.b);
      }
      if (!widened) break;
      Lib.Narrowings[element] = {s.narrowedFrom, s.dxBefore, s.dyBefore, widest};
      if (std::find(Lib.GivenBackElements.begin(), Lib.GivenBackElements.end(), element) ==
          Lib.GivenBackElements.end())
        Lib.GivenBackElements.push_back(element);
      largest = std::max(largest, part);
      break;
    }
  }
  if (Lib.GivenBackElements.empty()) return;
  // Mirrored columns of a symmetric frame take the larger of the two widths.
  const auto mirrors = MirroredElements();
  const int last = std::min<int>(Lib.PositionCount, kMaxPositions);
  const std::vector<std::uint16_t> givenBack = Lib.GivenBackElements;
  for (const std::uint16_t element : givenBack) {
    const auto m = mirrors.find(element);
    if (m == mirrors.end() || m->second.image == element) continue;
    const std::uint16_t a = KptIndexByNumber(element), b = KptIndexByNumber(m->second.image);
    if (a == 0 || b == 0) continue;
    for (const int pos : {1, last}) {
      PositionRec& p = Lib.Members[a].Positions[pos];
      PositionRec& q = Lib.Members[b].Positions[m->second.reversed ? last + 1 - pos : pos];
      if (p.PositionTask != kTaskDesign || q.PositionTask != kTaskDesign) continue;
      if (p.b > q.b &&
          std::find(givenBack.begin(), givenBack.end(), m->second.image) == givenBack.end())
        Lib.GivenBackElements.push_back(m->second.image);
      p.b = q.b = std::max(p.b, q.b);
      for (const std::uint16_t e : {element, m->second.image}) {
        const auto at = Lib.Narrowings.find(e);
        if (at != Lib.Narrowings.end() && at->second.Held > 0)
          at->second.Held = std::max<double>(at->second.Held, p.b);
      }
    }
  }
  // The steel the give-back adds against the steel of the growth for the displacements that the
  // pass (or, where members fail, the next) would make instead: the cheaper of the two is made
  // (a growth that the design's switches never make never is).
  double added = 0;
  for (const Flange& f : analysed) {
    const Kpt& member = Lib.Members[f.member];
    const PositionRec& p = member.Positions[f.pos];
    added += (p.b - f.b) * 2.0 * p.tf * member.Length / 2;
  }
  const double growth = DisplacementGrowthVolume();
  const std::string part = std::to_string(static_cast<int>(std::ceil(100 * largest - 1e-9)));
  if (growth > 0 && growth < added) {
    AddRunReportLine(3, " + Cột " + MemberList(Lib.GivenBackElements) +
                            ": chuyển vị vượt giới hạn sau khi thu hẹp cánh (" + Exceeded() +
                            "): giữ bề rộng đã thu hẹp, tăng tiết diện theo chuyển vị (" +
                            FormatFixed(3, Tonnes(growth)) + " t) thay vì nới rộng lại " + part +
                            " % bước thu hẹp (" + FormatFixed(3, Tonnes(added)) + " t).");
    for (const Flange& f : analysed) Lib.Members[f.member].Positions[f.pos].b = f.b;
    Lib.GivenBackElements.clear();
    Lib.Narrowings = carried;
    return;
  }
  std::sort(Lib.GivenBackElements.begin(), Lib.GivenBackElements.end());
  Lib.GivenBackElements.erase(
      std::unique(Lib.GivenBackElements.begin(), Lib.GivenBackElements.end()),
      Lib.GivenBackElements.end());
  AddRunReportLine(3, " + Cột " + MemberList(Lib.GivenBackElements) +
                          ": chuyển vị vượt giới hạn sau khi thu hẹp cánh (" + Exceeded() +
                          "): nới rộng lại " + part + " % bước thu hẹp (" +
                          FormatFixed(3, Tonnes(added)) +
                          " t): phân tích lại ở lần lặp sau.");
}

double NarrowingFloor(std::uint16_t element) {
  const auto at = Lib.Narrowings.find(element);
  return at == Lib.Narrowings.end() ? 0.0 : at->second.Held;
}

void NoteNarrowing(std::uint16_t element, double widthBefore) {
  LibraryState::Narrowing& n = Lib.Narrowings[element];
  n.From = widthBefore;
  n.DxBefore = DisplacementOverLimit(true);
  n.DyBefore = DisplacementOverLimit(false);
}

namespace {

// The design data a position's image must share: what it is, how it grows and what it is made of.
bool SameDesignData(const PositionRec& a, const PositionRec& b) {
  const auto same = [](double x, double y) { return std::fabs(x - y) <= 1e-6 * (1 + std::fabs(x)); };
  return a.PositionTask == b.PositionTask && a.SectionKind == b.SectionKind &&
         a.GrowthMode == b.GrowthMode && same(a.HSTD, b.HSTD) && same(a.TLBH, b.TLBH) &&
         same(a.FixedWidth, b.FixedWidth) && same(a.FixedDepth, b.FixedDepth) &&
         same(a.mu1, b.mu1) && same(a.mu2, b.mu2) && same(a.R, b.R) && same(a.E, b.E) &&
         same(a.gammaC, b.gammaC);
}

}  // namespace

std::unordered_map<std::uint16_t, Mirror> MirroredElements() {
  std::unordered_map<std::uint16_t, Mirror> none, mirror;
  const std::size_t nodes = Lib.Nodes.Count();
  if (nodes < 2 || Lib.Members.Empty() || Lib.Supports.Empty()) return none;
  double left = std::numeric_limits<double>::infinity(), right = -left;
  for (std::size_t i = 1; i <= nodes; ++i) {
    left = std::min(left, Lib.Nodes[i].X);
    right = std::max(right, Lib.Nodes[i].X);
  }
  const double span = right - left, axis = (left + right) / 2;
  if (!(span > 0)) return none;
  const double near = 1e-5 * span;
  // The image of each node.
  std::vector<std::size_t> image(nodes + 1, 0);
  for (std::size_t i = 1; i <= nodes; ++i) {
    const Knut& a = Lib.Nodes[i];
    for (std::size_t j = 1; j <= nodes && !image[i]; ++j) {
      const Knut& b = Lib.Nodes[j];
      if (std::fabs(b.X - (2 * axis - a.X)) <= near && std::fabs(b.Z - a.Z) <= near &&
          std::fabs(b.Y - a.Y) <= near)
        image[i] = j;
    }
    if (!image[i]) return none;
  }
  // The image of each element, with its design data at the mirrored positions.
  const int last = std::min<int>(Lib.PositionCount, kMaxPositions);
  for (std::size_t i = 1; i <= Lib.Members.Count(); ++i) {
    const Kpt& a = Lib.Members[i];
    std::uint16_t found = 0;
    for (std::size_t j = 1; j <= Lib.Members.Count() && !found; ++j) {
      const Kpt& b = Lib.Members[j];
      const bool along = b.StartNode == image[a.StartNode] && b.EndNode == image[a.EndNode];
      const bool against = b.StartNode == image[a.EndNode] && b.EndNode == image[a.StartNode];
      if (!along && !against) continue;
      if (a.MemberKind != b.MemberKind) return none;
      for (int pos = 1; pos <= last; ++pos)
        if (!SameDesignData(a.Positions[pos], b.Positions[along ? pos : last + 1 - pos]))
          return none;
      found = b.Number;
      mirror[a.Number] = {b.Number, !along};
    }
    if (!found) return none;
  }
  // Every support has its image.
  const auto supportAt = [](std::size_t node) {
    for (std::size_t s = 1; s <= Lib.Supports.Count(); ++s)
      if (KnutIndexByNumber(Lib.Supports[s].Node) == node) return s;
    return std::size_t{0};
  };
  for (std::size_t s = 1; s <= Lib.Supports.Count(); ++s) {
    const std::uint16_t node = KnutIndexByNumber(Lib.Supports[s].Node);
    if (node == 0 || !supportAt(image[node])) return none;
  }
  // The resultant of each load case's reactions: the horizontal and vertical forces and the
  // moment about the foot of the axis.
  const int cases = Lib.SchemeLoadCaseCount;
  if (cases < 1 || Lib.Combinations.Empty()) return none;
  using Resultant = std::array<double, 3>;
  std::vector<Resultant> ofCase(static_cast<std::size_t>(cases) + 1, Resultant{});
  for (std::size_t s = 1; s <= Lib.Supports.Count(); ++s) {
    const Kpls& support = Lib.Supports[s];
    const Knut& at = Lib.Nodes[KnutIndexByNumber(support.Node)];
    if (support.Cases.Count() < static_cast<std::size_t>(cases)) return none;
    for (int c = 1; c <= cases; ++c) {
      const KPhanLuc& r = support.Cases[static_cast<std::size_t>(c)];
      Resultant& t = ofCase[static_cast<std::size_t>(c)];
      t[0] += r.F1;
      t[1] += r.F3;
      t[2] += r.M2 + at.Z * r.F1 - (at.X - axis) * r.F3;
    }
  }
  std::vector<Resultant> ofCombination;
  double scale = 0;
  for (std::size_t k = 1; k <= Lib.Combinations.Count(); ++k) {
    const Knhomtai& combination = Lib.Combinations[k];
    Resultant t{};
    for (int j = 0; j < std::min<int>(combination.TermCount, kMaxCombinationTerms); ++j) {
      const CombinationTerm& term = combination.Terms[static_cast<std::size_t>(j)];
      if (term.LoadCase < 1 || term.LoadCase > cases) continue;
      for (int c = 0; c < 3; ++c) t[c] += term.AppliedFactor * ofCase[term.LoadCase][c];
    }
    ofCombination.push_back(t);
    scale = std::max({scale, std::fabs(t[0]), std::fabs(t[1]), std::fabs(t[2]) / span});
  }
  // (The solver's reactions are printed to a few digits.)
  const double close = 2e-3 * scale;
  for (const Resultant& t : ofCombination) {
    const bool imaged = std::any_of(ofCombination.begin(), ofCombination.end(), [&](const Resultant& u) {
      return std::fabs(u[0] + t[0]) <= close && std::fabs(u[1] - t[1]) <= close &&
             std::fabs(u[2] + t[2]) <= close * span;
    });
    if (!imaged) return none;
  }
  return mirror;
}

void PairMirroredSections() {
  Lib.PairedElements.clear();
  if (Lib.DesignCode != kCodeTcvn) return;
  const auto mirrors = MirroredElements();
  const int last = std::min<int>(Lib.PositionCount, kMaxPositions);
  const auto area = [](const PositionRec& p) {
    return 2.0 * p.b * p.tf + (p.h - 2.0 * p.tf) * p.tw;
  };
  const auto sameSection = [](const PositionRec& p, const PositionRec& q) {
    return p.b == q.b && p.h == q.h && p.tf == q.tf && p.tw == q.tw && p.RolledRow == q.RolledRow;
  };
  for (const auto& [element, m] : mirrors) {
    if (m.image <= element) continue;  // each pair once; an element across the axis is its own
    const std::uint16_t a = KptIndexByNumber(element), b = KptIndexByNumber(m.image);
    if (a == 0 || b == 0) continue;
    Kpt& one = Lib.Members[a];
    Kpt& other = Lib.Members[b];
    const bool column = one.MemberKind != kMemberBeam;
    for (int pos = 1; pos <= last; ++pos) {
      if (column && pos != 1 && pos != last) continue;
      PositionRec& p = one.Positions[pos];
      PositionRec& q = other.Positions[m.reversed ? last + 1 - pos : pos];
      if (p.PositionTask != kTaskDesign || q.PositionTask != kTaskDesign || sameSection(p, q))
        continue;
      const bool first = area(p) >= area(q);
      const PositionRec& from = first ? p : q;
      PositionRec& to = first ? q : p;
      to.b = from.b;
      to.h = from.h;
      to.tf = from.tf;
      to.tw = from.tw;
      to.RolledRow = from.RolledRow;
      Lib.PairedElements.push_back(first ? other.Number : one.Number);
    }
  }
  std::sort(Lib.PairedElements.begin(), Lib.PairedElements.end());
  Lib.PairedElements.erase(std::unique(Lib.PairedElements.begin(), Lib.PairedElements.end()),
                           Lib.PairedElements.end());
  if (!Lib.PairedElements.empty())
    AddRunReportLine(3, " + Phần tử " + MemberList(Lib.PairedElements) +
                            ": lấy tiết diện lớn hơn của cặp phần tử đối xứng: phân tích lại ở lần "
                            "lặp sau.");
}

void RecordNarrowings() {
  for (const auto& [element, n] : Lib.Narrowings) {
    auto at = std::find_if(Lib.Searched.begin(), Lib.Searched.end(),
                           [element = element](const VekSearchedElement& s) {
                             return s.element == element;
                           });
    if (at == Lib.Searched.end()) {
      if (!(n.From > 0) && !(n.Held > 0)) continue;
      Lib.Searched.push_back({element, 0, 0, 0, 0, 0, 0});
      at = Lib.Searched.end() - 1;
    }
    at->narrowedFrom = n.From;
    at->dxBefore = n.DxBefore;
    at->dyBefore = n.DyBefore;
    at->heldAt = n.Held;
  }
}

}  // namespace vek::dc
