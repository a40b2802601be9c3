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

// The steel of a volume in the model's length unit, in tonnes.
double Tonnes(double volume) {
  const double m = 1 / units::LengthConversionFactor(units::kLengthM, Lib.LengthUnitCode);
  return units::kSteelUnitWeight * volume * m * m * m;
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

void GiveBackOrKeepNarrowing(const std::vector<VekSearchedElement>& before) {
  Lib.Narrowings.clear();
  Lib.GivenBackElements.clear();
  for (const VekSearchedElement& s : before)
    if (s.heldAt > 0) Lib.Narrowings[static_cast<std::uint16_t>(s.element)].Held = s.heldAt;
  if (Lib.DesignCode != kCodeTcvn) return;
  // A narrowing this pass's analysis did not take (its columns analysed as wide as before it: the
  // continuous member kept a wider flange of another element) is not tried again: the flange is
  // held at its width, so that the passes do not narrow it in vain until the design stands still.
  for (const VekSearchedElement& s : before) {
    if (!(s.narrowedFrom > 0)) continue;
    const std::uint16_t index = KptIndexByNumber(s.element);
    if (index == 0 || Lib.Members[index].MemberKind == kMemberBeam) continue;
    const int last = std::min<int>(Lib.PositionCount, kMaxPositions);
    double widest = 0;
    for (const int pos : {1, last}) widest = std::max<double>(widest, Lib.Members[index].Positions[pos].b);
    if (widest >= s.narrowedFrom - 0.5 * Millimetre())
      Lib.Narrowings[static_cast<std::uint16_t>(s.element)].Held =
          std::max(Lib.Narrowings[static_cast<std::uint16_t>(s.element)].Held, widest);
  }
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
    // The columns keep their widths as analysed and are held there: narrowed again, they would
    // exceed the limit again and ask for the growth once more.
    std::unordered_map<std::uint16_t, double> held;
    for (const Flange& f : analysed) {
      const std::uint16_t e = Lib.Members[f.member].Number;
      if (std::find(Lib.GivenBackElements.begin(), Lib.GivenBackElements.end(), e) !=
          Lib.GivenBackElements.end())
        held[e] = std::max<double>(held[e], f.b);
    }
    Lib.GivenBackElements.clear();
    Lib.Narrowings = carried;
    for (const auto& [e, width] : held)
      Lib.Narrowings[e].Held = std::max(Lib.Narrowings[e].Held, width);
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

FrameView FrameOfLibrary() {
  FrameView frame;
  for (std::size_t i = 1; i <= Lib.Nodes.Count(); ++i)
    frame.nodes.push_back({Lib.Nodes[i].Number, Lib.Nodes[i].X, Lib.Nodes[i].Z});
  const int last = std::min<int>(Lib.PositionCount, kMaxPositions);
  for (std::size_t i = 1; i <= Lib.Members.Count(); ++i) {
    const Kpt& m = Lib.Members[i];
    FrameView::Element e;
    e.number = m.Number;
    const auto number = [](std::size_t node) -> std::int64_t {
      return node >= 1 && node <= Lib.Nodes.Count() ? Lib.Nodes[node].Number : 0;
    };
    e.start = number(m.StartNode);
    e.end = number(m.EndNode);
    e.column = m.MemberKind != kMemberBeam;
    for (int pos = 1; pos <= last; ++pos) e.positions.push_back(m.Positions[pos]);
    frame.elements.push_back(std::move(e));
  }
  frame.supports = Lib.SchemeSupports;
  frame.cases = Lib.SchemeLoads;
  for (std::size_t k = 1; k <= Lib.Combinations.Count(); ++k) {
    const Knhomtai& c = Lib.Combinations[k];
    std::vector<FrameView::Term> terms;
    // Terms are numbered from 1, as AddTerm fills them.
    for (int j = 1; j <= std::min<int>(c.TermCount, kMaxCombinationTerms); ++j) {
      const CombinationTerm& t = c.Terms[static_cast<std::size_t>(j)];
      terms.push_back({t.LoadCase, t.AppliedFactor, t.Srss != 0});
    }
    frame.combinations.push_back(std::move(terms));
  }
  return frame;
}

namespace {

// Whether two values agree within the tolerance.
bool Near(double a, double b, double tolerance) { return std::fabs(a - b) <= tolerance; }

// A load line as its mirror image reads: on the image of its target, its global X components
// and its moments in the frame's plane turned (UX, RY, RZ); on an element that runs the other
// way, its relative distances from the other end and its local axial components (U1) turned.
// Its other local components are taken by their size (a transverse axis of the image may point
// the other way by the solver's rule for vertical elements).
SchemeLoad MirroredLoad(const SchemeLoad& load, std::int64_t image, bool reversed) {
  SchemeLoad m = load;
  m.Target = image;
  const bool twoPoint = [&] {
    for (const auto& [name, v] : load.Values)
      if (name == "RD") return v.size() == 2;
    return false;
  }();
  for (auto& [name, v] : m.Values) {
    if (name == "RD") {
      if (reversed) {
        for (double& d : v) d = 1 - d;
        std::reverse(v.begin(), v.end());
      }
      continue;
    }
    if (name == "UX" || name == "RY" || name == "RZ")
      for (double& x : v) x = -x;
    if (name == "U1" && reversed)
      for (double& x : v) x = -x;
    if (name == "U2" || name == "U3" || name == "R1" || name == "R2" || name == "R3")
      for (double& x : v) x = std::fabs(x);
    if (reversed && twoPoint && v.size() == 2) std::reverse(v.begin(), v.end());
  }
  return m;
}

// Whether two lists of load lines hold the same loads (each line matched once, in any order).
bool SameLoads(const std::vector<SchemeLoad>& a, const std::vector<SchemeLoad>& b, double tolerance) {
  if (a.size() != b.size()) return false;
  const auto local = [](const std::string& name) {
    return name == "U2" || name == "U3" || name == "R1" || name == "R2" || name == "R3";
  };
  std::vector<bool> used(b.size(), false);
  for (const SchemeLoad& x : a) {
    bool found = false;
    for (std::size_t j = 0; j < b.size() && !found; ++j) {
      const SchemeLoad& y = b[j];
      if (used[j] || y.Type != x.Type || y.Target != x.Target || y.Values.size() != x.Values.size())
        continue;
      bool same = true;
      for (std::size_t k = 0; k < x.Values.size() && same; ++k) {
        const auto& [name, v] = x.Values[k];
        const auto& [otherName, w] = y.Values[k];
        same = name == otherName && v.size() == w.size();
        for (std::size_t n = 0; n < v.size() && same; ++n)
          same = Near(v[n], local(name) ? std::fabs(w[n]) : w[n], tolerance);
      }
      if (same) used[j] = found = true;
    }
    if (!found) return false;
  }
  return true;
}

// The largest size of a value of a list of load lines.
double LargestValue(const std::vector<SchemeLoad>& loads) {
  double largest = 0;
  for (const SchemeLoad& l : loads)
    for (const auto& [name, v] : l.Values)
      if (name != "RD")
        for (const double x : v) largest = std::max(largest, std::fabs(x));
  return largest;
}

}  // namespace

std::unordered_map<std::uint16_t, Mirror> MirroredElements(const FrameView& frame) {
  std::unordered_map<std::uint16_t, Mirror> none, mirror;
  const std::size_t nodes = frame.nodes.size();
  if (nodes < 2 || frame.elements.empty() || frame.supports.empty() || frame.cases.empty() ||
      frame.combinations.empty())
    return none;
  double left = std::numeric_limits<double>::infinity(), right = -left;
  for (const auto& n : frame.nodes) {
    left = std::min(left, n.x);
    right = std::max(right, n.x);
  }
  const double span = right - left, axis = (left + right) / 2;
  if (!(span > 0)) return none;
  const double near = kMirrorNodeTolerance * span;
  // The image of each node, by number.
  std::unordered_map<std::int64_t, std::int64_t> image;
  for (const auto& a : frame.nodes) {
    for (const auto& b : frame.nodes)
      if (Near(b.x, 2 * axis - a.x, near) && Near(b.z, a.z, near)) {
        image[a.number] = b.number;
        break;
      }
    if (!image.count(a.number)) return none;
  }
  // The image of each element, with its design data at the mirrored positions.
  for (const auto& a : frame.elements) {
    bool found = false;
    for (const auto& b : frame.elements) {
      const bool along = b.start == image[a.start] && b.end == image[a.end];
      const bool against = b.start == image[a.end] && b.end == image[a.start];
      if (!along && !against) continue;
      if (a.column != b.column || a.positions.size() != b.positions.size()) return none;
      const std::size_t count = a.positions.size();
      for (std::size_t pos = 0; pos < count; ++pos)
        if (!SameDesignData(a.positions[pos], b.positions[along ? pos : count - 1 - pos]))
          return none;
      mirror[a.number] = {b.number, !along};
      found = true;
      break;
    }
    if (!found) return none;
  }
  // Every support has its image, restrained alike, on springs alike.
  for (const SchemeSupport& s : frame.supports) {
    if (!image.count(s.Joint)) return none;
    const auto at = std::find_if(frame.supports.begin(), frame.supports.end(),
                                 [&](const SchemeSupport& t) { return t.Joint == image[s.Joint]; });
    if (at == frame.supports.end() || at->Dofs != s.Dofs) return none;
    for (int k = 0; k < 3; ++k)
      if (!Near(at->Springs[k], s.Springs[k], kMirrorLoadTolerance * std::fabs(s.Springs[k])))
        return none;
  }
  // The images of each load case: the cases that carry its loads mirrored.
  const auto imageOfTarget = [&](const SchemeLoad& load, bool& reversed) -> std::int64_t {
    reversed = false;
    if (load.Type == "SW") return 0;
    const bool onJoint = load.Type == "FORCE" || load.Type.starts_with("RESTRAINT");
    if (onJoint) return image.count(load.Target) ? image[load.Target] : -1;
    if (load.Target < 0 || load.Target > 65535) return -1;
    const auto m = mirror.find(static_cast<std::uint16_t>(load.Target));
    if (m == mirror.end()) return -1;
    reversed = m->second.reversed;
    return m->second.image;
  };
  const std::size_t cases = frame.cases.size();
  std::vector<std::vector<int>> images(cases + 1);
  for (std::size_t c = 0; c < cases; ++c) {
    std::vector<SchemeLoad> mirrored;
    for (const SchemeLoad& load : frame.cases[c]) {
      bool reversed = false;
      const std::int64_t target = imageOfTarget(load, reversed);
      if (target < 0) return none;
      mirrored.push_back(MirroredLoad(load, target, reversed));
    }
    const double tolerance = kMirrorLoadTolerance * std::max(LargestValue(frame.cases[c]), 1e-12);
    for (std::size_t d = 0; d < cases; ++d)
      if (SameLoads(mirrored, frame.cases[d], tolerance)) images[c + 1].push_back(static_cast<int>(d + 1));
    if (images[c + 1].empty()) return none;
  }
  // Every combination has its image: a combination of the images of its cases by its factors.
  for (const auto& a : frame.combinations) {
    const bool imaged = std::any_of(frame.combinations.begin(), frame.combinations.end(), [&](const auto& b) {
      if (a.size() != b.size()) return false;
      std::vector<bool> used(b.size(), false);
      for (const FrameView::Term& t : a) {
        const int c = t.loadCase;
        bool found = false;
        for (std::size_t j = 0; j < b.size() && !found; ++j) {
          const int d = b[j].loadCase;
          if (used[j] || b[j].srss != t.srss || !Near(t.factor, b[j].factor, 1e-6 * (1 + std::fabs(t.factor))))
            continue;
          const bool imageCase = c >= 1 && static_cast<std::size_t>(c) <= cases
                                     ? std::find(images[c].begin(), images[c].end(), d) != images[c].end()
                                     : c == d;
          if (imageCase) used[j] = found = true;
        }
        if (!found) return false;
      }
      return true;
    });
    if (!imaged) return none;
  }
  return mirror;
}

std::unordered_map<std::uint16_t, Mirror> MirroredElements() { return MirroredElements(FrameOfLibrary()); }

void PairMirroredSections() {
  Lib.PairedElements.clear();
  if (Lib.DesignCode != kCodeTcvn) return;
  const auto mirrors = MirroredElements();
  const int last = std::min<int>(Lib.PositionCount, kMaxPositions);
  // Sizes within a twentieth of a millimetre are one: a tapered member and its image read their
  // positions from opposite ends, a hundredth of a millimetre apart, where the least growth step
  // (a TCVN beam's tenth of a millimetre) sets them apart by more. Naming such a pair would send a
  // design that passes to its next pass, to read the same sections again, to the last.
  const double near = kPairedSizeTolerance * Millimetre();
  const auto sameSection = [near](const PositionRec& p, const PositionRec& q) {
    const auto same = [near](float x, float y) { return std::fabs(x - y) <= near; };
    return same(p.b, q.b) && same(p.h, q.h) && same(p.tf, q.tf) && same(p.tw, q.tw) &&
           p.RolledRow == q.RolledRow;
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
      // Each size the larger of the two, so that neither loses stiffness or strength (a rolled
      // pair the later row of its table); each changed position's element is named.
      PositionRec paired = p;
      if (p.SectionKind == kSectionWelded && q.SectionKind == kSectionWelded) {
        paired.h = std::max(p.h, q.h);
        paired.b = std::max(p.b, q.b);
        paired.tf = std::max(p.tf, q.tf);
        paired.tw = std::max(p.tw, q.tw);
      } else {
        const PositionRec& larger = p.RolledRow >= q.RolledRow ? p : q;
        paired.h = larger.h;
        paired.b = larger.b;
        paired.tf = larger.tf;
        paired.tw = larger.tw;
        paired.RolledRow = larger.RolledRow;
      }
      for (auto [to, number] : {std::pair<PositionRec*, std::uint16_t>{&p, one.Number},
                                std::pair<PositionRec*, std::uint16_t>{&q, other.Number}}) {
        if (sameSection(*to, paired)) continue;
        to->h = paired.h;
        to->b = paired.b;
        to->tf = paired.tf;
        to->tw = paired.tw;
        to->RolledRow = paired.RolledRow;
        Lib.PairedElements.push_back(number);
      }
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
