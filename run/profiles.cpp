#include "run/profiles.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "run/numberslots.h"
#include "run/sections.h"

namespace vek {

namespace {

// A taper whose area falls short of the profile's by no more than this share of it still counts
// as covering it: the area under a line through profile points equals the profile's area, and the
// two sums differ only in their last bits.
constexpr Extended kAreaTolerance = 1e-9L;

bool AreaNotBelow(Extended area, Extended profileArea) {
  return area >= profileArea - kAreaTolerance * std::max<Extended>(1, std::fabs(profileArea));
}

TMemberPoint OnAxis(const TMemberPoint& p) { return {p.Along, 0}; }

}  // namespace

// ---- Geometry -------------------------------------------------------------------------------

namespace {

// One term of the shoelace sum.
Extended Cross(const TMemberPoint& p, const TMemberPoint& q) {
  return p.Along * q.Across - q.Along * p.Across;
}

Extended PolygonArea(const TMemberPoint* points, std::size_t n) {
  Extended twice = 0;
  for (std::size_t i = 0; i < n; ++i) twice += Cross(points[i], points[(i + 1) % n]);
  return std::fabs(twice) / 2;
}

// The shoelace sum `twice` of the points first..last completed by the closing terms through s1
// and s0, as an area.
Extended ClosedArea(Extended twice, const TMemberPoint& first, const TMemberPoint& last,
                    const TMemberPoint& s1, const TMemberPoint& s0) {
  twice += Cross(last, s1);
  twice += Cross(s1, s0);
  twice += Cross(s0, first);
  return std::fabs(twice) / 2;
}

// PolygonArea of the points first..last, then s1 and s0, summed in that order (the list is not
// copied).
Extended StretchArea(const TMemberPoint* first, const TMemberPoint* last, const TMemberPoint& s1,
                     const TMemberPoint& s0) {
  Extended twice = 0;
  for (const TMemberPoint* p = first; p != last; ++p) twice += Cross(p[0], p[1]);
  return ClosedArea(twice, *first, *last, s1, s0);
}

}  // namespace

Extended PolygonArea(const std::vector<TMemberPoint>& points) {
  return PolygonArea(points.data(), points.size());
}

TMemberPoint IntersectWithNormal(const TMemberPoint& a, const TMemberPoint& b,
                                 const TMemberPoint& p, const TMemberPoint& q,
                                 const TMemberPoint& r) {
  // The point a + t (b - a) whose offset from r is perpendicular to q - p.
  const Extended dx = q.Along - p.Along, dy = q.Across - p.Across;
  const Extended denominator = dx * (b.Along - a.Along) + dy * (b.Across - a.Across);
  if (denominator == 0) return r;
  const Extended t = (dx * (r.Along - a.Along) + dy * (r.Across - a.Across)) / denominator;
  return {a.Along + t * (b.Along - a.Along), a.Across + t * (b.Across - a.Across)};
}

Extended PointDistance(const TMemberPoint& p, const TMemberPoint& q) {
  const Extended da = p.Along - q.Along, dc = p.Across - q.Across;
  return std::sqrt(da * da + dc * dc);
}

Extended QuadArea(const TMemberPoint& s0, const TMemberPoint& s1, const TMemberPoint& e,
                  const TMemberPoint& s) {
  const TMemberPoint corners[] = {s0, s1, e, s};
  return PolygonArea(corners, 4);
}

Extended ProfileArea(const std::vector<TMemberPoint>& profile, const TMemberPoint& s1,
                     const TMemberPoint& s0) {
  if (profile.empty()) {
    const TMemberPoint corners[] = {s1, s0};
    return PolygonArea(corners, 2);
  }
  return StretchArea(&profile.front(), &profile.back(), s1, s0);
}

Extended LineDepthAt(const TMemberPoint& s, const TMemberPoint& e, Extended along) {
  if (e.Along == s.Along) return s.Across;
  return s.Across + (e.Across - s.Across) * (along - s.Along) / (e.Along - s.Along);
}

bool LineCoversProfile(const TMemberPoint& s, const TMemberPoint& e,
                       const std::vector<TMemberPoint>& profile) {
  for (const TMemberPoint& p : profile)
    if (LineDepthAt(s, e, p.Along) < p.Across - 0.00001L) return false;
  return true;
}

// ---- Upper chains -----------------------------------------------------------------------------

namespace {

// The upper convex hull of points added in order of strictly increasing (forward) or strictly
// decreasing (backward) Along, kept as the chain of its vertices. A line that lies clearly above
// every vertex lies above every added point, so the cover tests need only look at the vertices.
//
// The orientation test is rounded, so a point dropped from the chain may stand above it by a
// rounding amount: with A dropped between O and B, its height above the chord OB is the rounded
// cross product's error over (B - O).Along, at most 12 eps times the largest |Across| (the
// Along distances from O to A and to B are ordered). Each drop adds at most that much to how far
// an added point may stand above the chain; Slack() bounds the sum.
class TUpperChain {
 public:
  explicit TUpperChain(bool backward) : backward_(backward) {}

  void Add(const TMemberPoint& p) {
    while (vertices_.size() >= 2) {
      const TMemberPoint& o = vertices_[vertices_.size() - 2];
      const TMemberPoint& a = vertices_.back();
      const Extended turn =
          (a.Along - o.Along) * (p.Across - o.Across) - (a.Across - o.Across) * (p.Along - o.Along);
      if (!(backward_ ? turn <= 0 : turn >= 0)) break;
      vertices_.pop_back();
      ++drops_;
    }
    vertices_.push_back(p);
    maxAlong_ = std::max(maxAlong_, std::fabs(p.Along));
    maxAcross_ = std::max(maxAcross_, std::fabs(p.Across));
  }

  // True when the line through s and e lies so far above no vertex less than 0.000005 below it
  // that at every added point it is no more than 0.0000075 below (so within the 0.00001 of the
  // cover tests). False when that cannot be told: the full test decides then.
  bool ClearlyCovered(const TMemberPoint& s, const TMemberPoint& e) const {
    if (e.Along == s.Along) return false;
    constexpr Extended eps = std::numeric_limits<Extended>::epsilon();
    const Extended rise = e.Across - s.Across, run = e.Along - s.Along;
    // LineDepthAt rounds four times; its result differs from the exact line through s and the
    // rounded rise and run by no more than 2 eps (|s.Across| + reach).
    const Extended reach = std::fabs(rise) * ((maxAlong_ + std::fabs(s.Along)) / std::fabs(run));
    const Extended lineError = 16 * eps * (std::fabs(s.Across) + reach);
    const Extended slack = 16 * eps * maxAcross_ * static_cast<Extended>(drops_ + 1);
    if (!(2 * lineError + slack < 0.0000025L)) return false;
    for (const TMemberPoint& v : vertices_)
      if (!(LineDepthAt(s, e, v.Along) >= v.Across - 0.000005L)) return false;
    return true;
  }

 private:
  bool backward_;
  std::vector<TMemberPoint> vertices_;
  std::size_t drops_ = 0;
  Extended maxAlong_ = 0;
  Extended maxAcross_ = 0;
};

bool AlongStrictlyIncreasing(const std::vector<TMemberPoint>& points) {
  for (std::size_t k = 1; k < points.size(); ++k)
    if (!(points[k - 1].Along < points[k].Along)) return false;
  return true;
}

}  // namespace

// ---- Break-point search -----------------------------------------------------------------------

void TFindFoint::LoadProfile(const std::vector<TMemberPoint>& profile) {
  for (const TMemberPoint& p : profile) {
    Points.push_back(OnAxis(p));
    Outline.push_back(p);
  }
}

namespace {

// A taper end may lie on the profile's end point (within 0.000001) or clearly away from it (by
// 0.00001 or more), never in between.
bool EndDifferenceAllowed(const TMemberPoint& end, const TMemberPoint& profileEnd) {
  const Extended d = std::fabs(end.Across - profileEnd.Across);
  return d < 0.000001L || d >= 0.00001L;
}

bool NearlySamePoint(const TMemberPoint& u, const TMemberPoint& v) {
  return std::fabs(u.Along - v.Along) < 0.00001L && std::fabs(u.Across - v.Across) < 0.00001L;
}

}  // namespace

// FindSegment for every point, with the work the candidate lines of one side share done once:
// the left halves run from the first point on, the right halves from the last point back, so the
// profile area of each stretch comes from a running sum (left) or one sum per point (right), and
// the cover test first looks at the upper chain of the stretch's points. The groups are the ones
// FindSegment gives.
void TFindFoint::SearchBreakPoints() {
  const std::size_t n = Outline.size();
  Groups.assign(n, TPointGroup{});
  if (n < 2) return;
  const std::size_t last = n - 1;
  const TMemberPoint& first = Points.front();
  const TMemberPoint& lastStation = Points.back();
  // The upper chains need the points in strict order along the member.
  const bool chains = AlongStrictlyIncreasing(Outline);
  auto valid = [&](std::size_t a, std::size_t b, const TMemberPoint& u, const TMemberPoint& v,
                   auto&& areaAccepted, const TUpperChain& chain) {
    if (NearlySamePoint(u, v)) return true;
    return areaAccepted(QuadArea(Points[a], Points[b], v, u)) &&
           ((chains && chain.ClearlyCovered(u, v)) || SegmentCoversProfile(a, b, u, v));
  };

  // Left halves: the stretch 0..i.
  TUpperChain prefix(false);
  Extended prefixTwice = 0;  // the shoelace terms of the points 0..i, summed in order
  for (std::size_t i = 0; i < n; ++i) {
    if (i > 0) prefixTwice += Cross(Outline[i - 1], Outline[i]);
    if (chains) prefix.Add(Outline[i]);
    if (i < 1) continue;
    auto area = [&](Extended taper) {
      return AreaNotBelow(taper, ClosedArea(prefixTwice, Outline[0], Outline[i], Points[i], Points[0]));
    };
    TPointGroup& group = Groups[i];
    for (std::size_t e = i; e-- > 0;) {
      const TMemberPoint p1 =
          i == 1 ? Outline[0] : IntersectWithNormal(Outline[e], Outline[i], first, lastStation, first);
      if (EndDifferenceAllowed(p1, Outline[0]) && valid(0, i, p1, Outline[i], area, prefix)) {
        group.Flag2 = 1;
        group.Points[0] = p1;
        group.Points[1] = IntersectWithNormal(Outline[e], Outline[i], first, lastStation, lastStation);
        break;
      }
    }
  }

  // Right halves: the stretch i..last.
  // The area of a stretch is the shoelace sum from its first point on; summed from the last point
  // back (in another order), the sum stands within m eps times the sum of the terms' sizes of it
  // (m terms). AreaNotBelow of that area can only differ from AreaNotBelow of the stretch's when
  // the taper area falls within that much (and the roundings of the comparison) of the area the
  // taper must reach; only then is the stretch summed in its own order.
  TUpperChain suffix(true);
  Extended suffixTwice = 0, suffixSize = 0;  // the shoelace terms of the points i..last, and sizes
  for (std::size_t i = n; i-- > 0;) {
    if (chains) suffix.Add(Outline[i]);
    if (i + 1 > last) continue;
    const Extended term = Cross(Outline[i], Outline[i + 1]);
    suffixTwice = term + suffixTwice;
    suffixSize += std::fabs(term);
    const Extended c1 = Cross(Outline[last], Points[last]), c2 = Cross(Points[last], Points[i]),
                   c3 = Cross(Points[i], Outline[i]);
    const Extended near = std::fabs(((suffixTwice + c1) + c2) + c3) / 2;
    const Extended terms = static_cast<Extended>(last - i + 3);
    constexpr Extended eps = std::numeric_limits<Extended>::epsilon();
    const Extended margin = 4 * terms * eps * (suffixSize + std::fabs(c1) + std::fabs(c2) +
                                               std::fabs(c3)) +
                            8 * eps * (near + 1);
    const Extended nearNeed = near - kAreaTolerance * std::max<Extended>(1, near);
    auto area = [&](Extended taper) {
      if (taper >= nearNeed + margin) return true;
      if (taper < nearNeed - margin) return false;
      return AreaNotBelow(taper, StretchArea(&Outline[i], &Outline[last], Points[last], Points[i]));
    };
    TPointGroup& group = Groups[i];
    for (std::size_t e = last + 1; e-- > i + 1;) {
      const TMemberPoint p4 =
          i + 1 == last ? Outline[last]
                        : IntersectWithNormal(Outline[e], Outline[i], first, lastStation, lastStation);
      if (EndDifferenceAllowed(p4, Outline[last]) && valid(i, last, Outline[i], p4, area, suffix)) {
        group.Flag1 = 1;
        group.Points[2] = IntersectWithNormal(Outline[e], Outline[i], first, lastStation, first);
        group.Points[3] = p4;
        break;
      }
    }
  }
}

void TFindFoint::FindSegment(std::size_t i, bool left, TPointGroup& group) const {
  if (Outline.size() < 2) return;
  const std::size_t last = Outline.size() - 1;
  const TMemberPoint& first = Points.front();
  const TMemberPoint& lastStation = Points.back();
  // The last valid line of the scan wins: the scan runs from the far end and stops at it.
  if (left) {
    if (i < 1) return;
    for (std::size_t e = i; e-- > 0;) {
      const TMemberPoint p1 =
          i == 1 ? Outline[0] : IntersectWithNormal(Outline[e], Outline[i], first, lastStation, first);
      if (SegmentValid(0, i, p1, Outline[i]) && EndDifferenceAllowed(p1, Outline[0])) {
        group.Flag2 = 1;
        group.Points[0] = p1;
        group.Points[1] = IntersectWithNormal(Outline[e], Outline[i], first, lastStation, lastStation);
        return;
      }
    }
  } else {
    if (i + 1 > last) return;
    for (std::size_t e = last + 1; e-- > i + 1;) {
      const TMemberPoint p4 =
          i + 1 == last ? Outline[last]
                        : IntersectWithNormal(Outline[e], Outline[i], first, lastStation, lastStation);
      if (SegmentValid(i, last, Outline[i], p4) && EndDifferenceAllowed(p4, Outline[last])) {
        group.Flag1 = 1;
        group.Points[2] = IntersectWithNormal(Outline[e], Outline[i], first, lastStation, first);
        group.Points[3] = p4;
        return;
      }
    }
  }
}

bool TFindFoint::SegmentValid(std::size_t a, std::size_t b, const TMemberPoint& u,
                              const TMemberPoint& v) const {
  if (NearlySamePoint(u, v)) return true;
  const Extended profileArea = StretchArea(&Outline[a], &Outline[b], Points[b], Points[a]);
  const Extended taperArea = QuadArea(Points[a], Points[b], v, u);
  return AreaNotBelow(taperArea, profileArea) && SegmentCoversProfile(a, b, u, v);
}

bool TFindFoint::SegmentCoversProfile(std::size_t a, std::size_t b, const TMemberPoint& u,
                                      const TMemberPoint& v) const {
  for (std::size_t j = a; j <= b; ++j) {
    const Extended depth = LineDepthAt(u, v, Outline[j].Along);
    if (!(depth >= Outline[j].Across || Outline[j].Across - depth < 0.00001L)) return false;
  }
  return true;
}

// ---- The steps on the analysis model ------------------------------------------------------------

std::int32_t MemberSectionChangeCount(const TTructure& model, const TTotalFrame& member) {
  return MaxSectionChangeCount(model, member.ChainElements,
                               static_cast<std::ptrdiff_t>(member.ChainElements.size()) - 1);
}

void GatherResultSections(TTructure& model) {
  for (TTotalFrame& member : model.Members)
    for (TFrame& element : member.ChainElements) element.ResultSections.clear();
  // The records of each element, in their order: the records of group g (one group per element
  // number) are order[start[g]] .. order[start[g + 1] - 1].
  const std::vector<TFrameSec>& records = model.DesignedSections;
  std::int32_t lo = 0, hi = -1;
  for (std::size_t k = 0; k < records.size(); ++k) {
    lo = k == 0 ? records[k].Element : std::min(lo, records[k].Element);
    hi = k == 0 ? records[k].Element : std::max(hi, records[k].Element);
  }
  NumberSlots groupOf(lo, hi, records.size());
  std::vector<std::size_t> groupOfRecord(records.size()), start;
  for (std::size_t k = 0; k < records.size(); ++k) {
    std::size_t g = groupOf.Find(records[k].Element);
    if (g == NumberSlots::kNone) {
      g = start.size();
      groupOf.SetFirst(records[k].Element, g);
      start.push_back(0);
    }
    groupOfRecord[k] = g;
    ++start[g];
  }
  std::size_t sum = 0;
  for (std::size_t& s : start) sum += std::exchange(s, sum);
  start.push_back(sum);
  std::vector<std::size_t> order(records.size()), next(start.begin(), start.end() - 1);
  for (std::size_t k = 0; k < records.size(); ++k) order[next[groupOfRecord[k]]++] = k;
  for (TTotalFrame& member : model.Members)
    for (TFrame& element : member.ChainElements) {
      const std::size_t g = groupOf.Find(element.Number);
      if (g == NumberSlots::kNone) continue;
      element.ResultSections.reserve(start[g + 1] - start[g]);
      for (std::size_t k = start[g]; k < start[g + 1]; ++k)
        element.ResultSections.push_back(records[order[k]]);
    }
  UnifyMemberPlates(model);
}

namespace {

// The group of an element's flange width within its member: the fixed width of its design type
// ("KTK=3,<width>"), or "" for a width the design chooses.
std::string_view WidthGroup(const TFrame& element) {
  const std::string_view key = element.Design.KeyKTK;
  return key.rfind("KTK=3,", 0) == 0 ? key : std::string_view();
}

}  // namespace

void UnifyMemberPlates(TTructure& model) {
  for (TTotalFrame& member : model.Members) {
    if (member.ChainElements.empty() || member.ChainElements.front().ResultSections.empty())
      continue;
    TFrameSec largest = member.ChainElements.front().ResultSections.front();
    std::vector<std::pair<std::string_view, Extended>> widths;  // per width group, the widest
    for (const TFrame& element : member.ChainElements) {
      const std::string_view group = WidthGroup(element);
      auto at = std::find_if(widths.begin(), widths.end(),
                             [group](const auto& w) { return w.first == group; });
      if (at == widths.end() && !element.ResultSections.empty())
        at = widths.insert(widths.end(), {group, element.ResultSections.front().FlangeWidth});
      for (const TFrameSec& s : element.ResultSections) {
        at->second = std::max(at->second, s.FlangeWidth);
        largest.FlangeThickness = std::max(largest.FlangeThickness, s.FlangeThickness);
        largest.WebThickness = std::max(largest.WebThickness, s.WebThickness);
      }
    }
    for (TFrame& element : member.ChainElements) {
      const std::string_view group = WidthGroup(element);
      const auto at = std::find_if(widths.begin(), widths.end(),
                                   [group](const auto& w) { return w.first == group; });
      for (TFrameSec& s : element.ResultSections) {
        if (at != widths.end()) s.FlangeWidth = at->second;
        s.FlangeThickness = largest.FlangeThickness;
        s.WebThickness = largest.WebThickness;
      }
    }
  }
}

void BuildMemberProfiles(TTructure& model) {
  for (TTotalFrame& member : model.Members) {
    member.Stations.clear();
    member.Profile.clear();
    if (member.ChainElements.empty()) continue;
    TJoint origin;
    FindJoint(model, member.ChainElements.front().StartJoint, origin);
    member.Stations.push_back({0, 0});
    for (const TFrame& element : member.ChainElements) {
      TJoint a, b;
      FindJoint(model, element.StartJoint, a);
      FindJoint(model, element.EndJoint, b);
      const std::ptrdiff_t n = static_cast<std::ptrdiff_t>(element.ResultSections.size()) - 1;
      for (std::ptrdiff_t k = 1; k <= n; ++k) {
        TJoint at;
        for (std::size_t c = 0; c < 3; ++c)
          at.Coords[c] = a.Coords[c] + (b.Coords[c] - a.Coords[c]) * static_cast<Extended>(k) /
                                           static_cast<Extended>(n);
        member.Stations.push_back({JointDistance(model, origin, at), 0});
      }
    }
    const std::size_t count = member.ChainElements.size();
    for (std::size_t j = 0; j < count; ++j) {
      std::vector<TFrameSec>& sections = member.ChainElements[j].ResultSections;
      const std::ptrdiff_t n = static_cast<std::ptrdiff_t>(sections.size()) - 1;
      for (std::ptrdiff_t k = 0; k <= n; ++k) {
        const TFrameSec& s = sections[static_cast<std::size_t>(k)];
        const bool lastElement = j + 1 == count;
        if (k == n && !lastElement) {
          std::vector<TFrameSec>& next = member.ChainElements[j + 1].ResultSections;
          if (!next.empty() && s.Depth >= next.front().Depth) next.front().Depth = s.Depth;
        }
        if (k < n || lastElement) {
          const std::size_t index = member.Profile.size();
          const Extended along = index < member.Stations.size() ? member.Stations[index].Along : 0;
          member.Profile.push_back({along, s.Depth});
        }
      }
    }
  }
}

void BuildProfileGroups(TTructure& model) {
  for (TTotalFrame& member : model.Members) {
    const std::vector<TMemberPoint>& profile = member.Profile;
    member.Groups.assign(profile.size(), TPointGroup{});
    if (profile.size() < 2 || member.Stations.empty()) continue;
    if (MemberSectionChangeCount(model, member) < 2) {
      const TMemberPoint first = member.Stations.front();
      const TMemberPoint last = member.Stations.back();
      const Extended profileArea = ProfileArea(profile, last, first);
      // The cover test looks at the upper chain of the profile first.
      const bool chains = AlongStrictlyIncreasing(profile);
      TUpperChain chain(false);
      if (chains)
        for (const TMemberPoint& p : profile) chain.Add(p);
      auto accepted = [&](std::size_t j, std::size_t k, TPointGroup& g, bool after) {
        const TMemberPoint s = IntersectWithNormal(profile[j], profile[k], first, last, first);
        const TMemberPoint e = IntersectWithNormal(profile[j], profile[k], first, last, last);
        if (!(AreaNotBelow(QuadArea(first, last, e, s), profileArea) &&
              s.Across >= profile.front().Across - 0.000001L &&
              e.Across >= profile.back().Across - 0.00001L &&
              ((chains && chain.ClearlyCovered(s, e)) || LineCoversProfile(s, e, profile))))
          return false;
        g.Points[after ? 0 : 2] = s;
        g.Points[after ? 1 : 3] = e;
        (after ? g.Flag2 : g.Flag1) = 1;
        return true;
      };
      // Each side keeps the line through the farthest point k that is accepted: the scan runs
      // from the far end and stops at it.
      const std::size_t n = profile.size();
      for (std::size_t j = 0; j < n; ++j) {
        TPointGroup& g = member.Groups[j];
        for (std::size_t k = n; k-- > j + 1;)
          if (accepted(j, k, g, true)) break;
        for (std::size_t k = j; k-- > 0;)
          if (accepted(j, k, g, false)) break;
      }
    } else {
      TFindFoint search;
      search.LoadProfile(profile);
      search.SearchBreakPoints();
      for (std::size_t j = 0; j < search.Groups.size() && j < member.Groups.size(); ++j)
        member.Groups[j] = search.Groups[j];
    }
  }
}

void LocateSectionChange(TTructure& model) {
  for (TTotalFrame& member : model.Members) {
    if (member.Stations.empty()) continue;
    const TMemberPoint first = member.Stations.front();
    const TMemberPoint last = member.Stations.back();
    if (MemberSectionChangeCount(model, member) < 2) {
      auto area1 = [&](const TPointGroup& g) { return QuadArea(first, last, g.Points[3], g.Points[2]); };
      auto area2 = [&](const TPointGroup& g) { return QuadArea(first, last, g.Points[1], g.Points[0]); };
      Extended m = 0;
      for (std::size_t j = 0; j < member.Groups.size(); ++j) {
        const TPointGroup& g = member.Groups[j];
        if (g.Flag1) {
          m = area1(g);
          member.GeomIndexB = static_cast<std::int32_t>(j);
          member.GeomFlagB1 = 1;
        }
        if (g.Flag2) {
          m = area2(g);
          member.GeomIndexB = static_cast<std::int32_t>(j);
          member.GeomFlagB2 = 1;
        }
      }
      for (std::size_t j = 0; j < member.Groups.size(); ++j) {
        const TPointGroup& g = member.Groups[j];
        if (g.Flag2 && area2(g) <= m) {
          m = area2(g);
          member.GeomIndexB = static_cast<std::int32_t>(j);
          member.GeomFlagB2 = 1;
          member.GeomFlagB1 = 0;
        }
        if (g.Flag1 && area1(g) <= m) {
          m = area1(g);
          member.GeomIndexB = static_cast<std::int32_t>(j);
          member.GeomFlagB1 = 1;
          member.GeomFlagB2 = 0;
        }
      }
    } else {
      auto area = [&](std::size_t j) {
        const TPointGroup& g = member.Groups[j];
        const TMemberPoint corners[] = {first, last, g.Points[3], member.Profile[j], g.Points[0]};
        return PolygonArea(corners, 5);
      };
      bool found = false;
      Extended m = 0;
      for (std::size_t j = 0; j < member.Groups.size() && j < member.Profile.size(); ++j) {
        const TPointGroup& g = member.Groups[j];
        if (!(g.Flag1 && g.Flag2)) continue;
        if (!found) {
          m = area(j);
          found = true;
        }
        if (area(j) <= m) {
          m = area(j);
          member.GeomIndexA = static_cast<std::int32_t>(j);
          member.GeomFlagA1 = 1;
          member.GeomFlagA2 = 1;
        }
      }
    }
  }
}

void ClearGeometryFlags(TTructure& model) {
  for (TTotalFrame& member : model.Members) {
    for (TPointGroup& g : member.Groups) g.Flag1 = g.Flag2 = 0;
    member.GeomFlagA1 = member.GeomFlagA2 = member.GeomFlagB1 = member.GeomFlagB2 = 0;
  }
}

}  // namespace vek
