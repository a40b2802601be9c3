#include "run/drawnsections.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <map>
#include <optional>
#include <sstream>
#include <tuple>
#include <vector>

#include "common/bytelines.h"
#include "common/realformat.h"
#include "common/units.h"
#include "model/membersizes.h"

namespace vek {
namespace {

// The sections of ".tdt" by bar, their flange widths rounded as the drawing data round them;
// none when the file does not read.
std::optional<std::map<int, TMemberSizeRec>> RoundedSizes(const std::string& tdt) {
  std::map<int, TMemberSizeRec> sizes;
  try {
    for (TMemberSizeRec r : ParseMemberSizes(tdt)) {
      RoundMemberSizes(r);
      sizes[r.Number] = r;
    }
  } catch (const std::exception&) {
    return std::nullopt;
  }
  return sizes;
}

// The numbers of a line, or none when a field is no number.
std::vector<double> Numbers(const std::string& line, std::size_t skip) {
  std::istringstream in(line);
  std::vector<double> values;
  std::string field;
  for (std::size_t i = 0; in >> field; ++i) {
    if (i < skip) continue;
    char* end = nullptr;
    const double v = std::strtod(field.c_str(), &end);
    if (end == field.c_str() || *end) return {};
    values.push_back(v);
  }
  return values;
}

bool AmongWithin(double value, double a, double b) {
  return std::fabs(value - a) <= 1.0 || std::fabs(value - b) <= 1.0;
}

}  // namespace

int MemberDrawnOtherwise(const TModel& model, const std::string& khu, const std::string& tdt) {
  const std::optional<std::map<int, TMemberSizeRec>> read = RoundedSizes(tdt);
  if (!read) return 0;
  const std::map<int, TMemberSizeRec>& sizes = *read;
  std::map<int, const TGraphPoint*> nodes;
  for (const TGraphPoint& n : model.Nodes) nodes[n.Number] = &n;
  const double mm =
      units::MillimetresPerUnit(model.LengthUnitFactor > 0 ? model.LengthUnitFactor : 1);
  // The bar of a segment: both its ends on the bar, between its nodes.
  const auto barOf = [&](double x1, double z1, double x2, double z2) -> int {
    for (const TGraphLine& bar : model.Bars) {
      if (!sizes.count(bar.Number)) continue;
      const auto a = nodes.find(bar.StartNode), b = nodes.find(bar.EndNode);
      if (a == nodes.end() || b == nodes.end()) continue;
      const double ax = a->second->X, az = a->second->Z;
      const double dx = b->second->X - ax, dz = b->second->Z - az;
      const double length = std::hypot(dx, dz);
      if (length <= 0) continue;
      const double tolerance = 1e-4 * length;
      const auto on = [&](double x, double z) {
        const double across = std::fabs(dx * (z - az) - dz * (x - ax)) / length;
        const double along = (dx * (x - ax) + dz * (z - az)) / length;
        return across <= tolerance && along >= -tolerance && along <= length + tolerance;
      };
      if (on(x1, z1) && on(x2, z2)) return bar.Number;
    }
    return 0;
  };
  const std::vector<std::string> lines = SplitByteLines(khu);
  // After the title and the counts: per segment its heading, its "TH" line and its ends.
  for (std::size_t i = 2; i + 2 < lines.size(); i += 3) {
    const std::vector<double> th = Numbers(lines[i + 1], 1);
    const std::vector<double> ends = Numbers(lines[i + 2], 0);
    if (th.size() != 7 || ends.size() != 4 || lines[i + 1].rfind("TH ", 0) != 0) return 0;
    const int member = barOf(ends[0], ends[1], ends[2], ends[3]);
    if (member == 0) continue;
    const TMemberSizeRec& r = sizes.at(member);
    // h1 h2 tf1 b1 tf2 b2 tw
    const bool agrees =
        AmongWithin(th[2] * mm, r.tf1, r.tf2) && AmongWithin(th[4] * mm, r.tf1, r.tf2) &&
        AmongWithin(th[3] * mm, r.b1, r.b2) && AmongWithin(th[5] * mm, r.b1, r.b2) &&
        AmongWithin(th[6] * mm, r.tw1, r.tw2);
    if (!agrees) return member;
  }
  return 0;
}

namespace {

// One rafter segment of the drawing data: h1 h2 tf1 b1 tf2 b2 tw and its ends X1 Z1 X2 Z2.
struct DrawnSegment {
  std::vector<double> th, ends;
  std::string heading, thLine, endsLine;
  double Length() const { return std::hypot(ends[2] - ends[0], ends[3] - ends[1]); }
};

// A point of a run of segments: where it stands along the run, its place, the depth on each of
// its sides, and whether a bar of the member size file ends there.
struct RunPoint {
  double s = 0, x = 0, z = 0;
  double left = 0, right = 0;
  bool barEnd = false;
};

double Along(const RunPoint& a, const RunPoint& b) { return std::hypot(b.x - a.x, b.z - a.z); }

// The plates a bar was checked with (mm): its flange width and thickness and its web, the larger
// of its two positions where they differ (what is built is never smaller than what was checked).
struct BarPlates {
  double b = 0, tf = 0, tw = 0;
};
BarPlates PlatesOf(const TMemberSizeRec& r) {
  return {std::max(r.b1, r.b2), std::max(r.tf1, r.tf2), std::max(r.tw1, r.tw2)};
}
bool SamePlates(const BarPlates& p, const BarPlates& q) {
  return std::fabs(p.b - q.b) <= 0.5 && std::fabs(p.tf - q.tf) <= 0.5 &&
         std::fabs(p.tw - q.tw) <= 0.5;
}

// The stretch of a run a bar covers and its plates.
struct BarSpan {
  double from = 0, to = 0;
  BarPlates plates;
};

// The drawing data's length unit: millimetres per model unit and model units per millimetre.
struct DrawnUnit {
  double mm = 1, unit = 1;
};

// The rafter segments of the drawing data (lines after the title and the counts, three a
// segment); none when one does not read.
std::optional<std::vector<DrawnSegment>> RafterSegments(const std::vector<std::string>& lines,
                                                        std::size_t rafters) {
  std::vector<DrawnSegment> segments;
  for (std::size_t i = 0; i < rafters; ++i) {
    DrawnSegment d;
    d.heading = lines[2 + 3 * i];
    d.thLine = lines[3 + 3 * i];
    d.endsLine = lines[4 + 3 * i];
    d.th = Numbers(d.thLine, 1);
    d.ends = Numbers(d.endsLine, 0);
    if (d.th.size() != 7 || d.ends.size() != 4 || d.thLine.rfind("TH ", 0) != 0)
      return std::nullopt;
    segments.push_back(std::move(d));
  }
  return segments;
}

// The last segment of the run that starts at `first`: segments each starting where the one
// before ends.
std::size_t RunEnd(const std::vector<DrawnSegment>& segments, std::size_t first) {
  std::size_t last = first;
  const double tol =
      1e-6 * (1 + std::fabs(segments[first].ends[2]) + std::fabs(segments[first].ends[3]));
  while (last + 1 < segments.size() &&
         std::fabs(segments[last].ends[2] - segments[last + 1].ends[0]) <= tol &&
         std::fabs(segments[last].ends[3] - segments[last + 1].ends[1]) <= tol)
    ++last;
  return last;
}

// One run of rafter segments (first to last) as points along it, and the bars that cover it.
struct RafterRun {
  const std::vector<DrawnSegment>& segments;
  std::size_t first = 0, last = 0;
  std::vector<RunPoint> points;
  std::vector<BarSpan> spans;
  double length = 0, near = 0;

  RafterRun(const std::vector<DrawnSegment>& all, std::size_t from, std::size_t to)
      : segments(all), first(from), last(to) {
    for (std::size_t i = first; i <= last; ++i) {
      const DrawnSegment& d = segments[i];
      if (i == first) {
        RunPoint p;
        p.x = d.ends[0];
        p.z = d.ends[1];
        p.right = d.th[0];
        points.push_back(p);
      }
      points.back().right = d.th[0];
      RunPoint e;
      e.x = d.ends[2];
      e.z = d.ends[3];
      e.left = d.th[1];
      e.s = points.back().s + Along(points.back(), e);
      points.push_back(e);
    }
    length = points.back().s;
    near = 1e-4 * std::max(length, 1e-9);
  }

  // Where a node stands along the run, or none when it is off it.
  std::optional<double> Place(const TGraphPoint& n) const {
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
      const RunPoint& a = points[i];
      const RunPoint& b = points[i + 1];
      const double l = b.s - a.s;
      if (l <= 0) continue;
      const double dx = (b.x - a.x) / l, dz = (b.z - a.z) / l;
      const double along = dx * (n.X - a.x) + dz * (n.Z - a.z);
      const double across = std::fabs(dx * (n.Z - a.z) - dz * (n.X - a.x));
      if (across <= near && along >= -near && along <= l + near)
        return a.s + std::clamp(along, 0.0, l);
    }
    return std::nullopt;
  }

  // The point at s, made where none stands, its depths those of the segment it cuts.
  RunPoint& PointAt(double s) {
    for (RunPoint& p : points)
      if (std::fabs(p.s - s) <= near) return p;
    std::size_t i = 1;
    while (i + 1 < points.size() && points[i].s < s) ++i;
    const RunPoint& a = points[i - 1];
    const RunPoint& b = points[i];
    const double t = (s - a.s) / (b.s - a.s);
    RunPoint p;
    p.s = s;
    p.x = a.x + (b.x - a.x) * t;
    p.z = a.z + (b.z - a.z) * t;
    p.left = p.right = a.right + (b.left - a.right) * t;
    return *points.insert(points.begin() + static_cast<std::ptrdiff_t>(i), p);
  }

  // The plates of the bar that holds a point strictly inside it; none off every bar.
  std::optional<BarPlates> PlatesAt(double s) const {
    for (const BarSpan& b : spans)
      if (s > b.from + near && s < b.to - near) return b.plates;
    return std::nullopt;
  }

  // A point that stays whatever the depths: the run turns there (a ridge, a knee of a lean-to)
  // or the bars either side of it were checked with other plates.
  bool FixedPoint(std::size_t i) const {
    const RunPoint& a = points[i - 1];
    const RunPoint& p = points[i];
    const RunPoint& b = points[i + 1];
    const double l1 = Along(a, p), l2 = Along(p, b);
    if (l1 > 0 && l2 > 0 &&
        std::fabs((p.x - a.x) * (b.z - p.z) - (p.z - a.z) * (b.x - p.x)) / (l1 * l2) > 1e-6)
      return true;
    const std::optional<BarPlates> before = PlatesAt((a.s + p.s) / 2);
    const std::optional<BarPlates> after = PlatesAt((p.s + b.s) / 2);
    return before && after && !SamePlates(*before, *after);
  }

  // How far an inner point's depth lies from the straight taper between its neighbours (mm).
  double Deviation(std::size_t i, double mm) const {
    const RunPoint& a = points[i - 1];
    const RunPoint& b = points[i + 1];
    const double t = (points[i].s - a.s) / (b.s - a.s);
    return std::fabs(points[i].left - (a.right + (b.left - a.right) * t)) * mm;
  }

  // The segment a place along the run lies in.
  const DrawnSegment& SegmentAt(double s) const {
    double from = 0;
    const DrawnSegment* d = &segments[first];
    for (std::size_t k = first; k <= last; ++k) {
      if (s >= from) d = &segments[k];
      from += segments[k].Length();
    }
    return *d;
  }
};

// Each bar of the member size file that lies along the run: its stretch and plates kept, and its
// designed depth set at each of its ends (on its side of the node) where the drawn one lies
// beyond the rounding, or at a splice (types 1 and 2) beyond half a millimetre. Whether a depth
// changed.
bool SetDesignedDepths(RafterRun& run, const TModel& model,
                       const std::map<int, TMemberSizeRec>& sizes,
                       const std::map<int, const TGraphPoint*>& nodes, const DrawnUnit& u) {
  bool changed = false;
  for (const TGraphLine& bar : model.Bars) {
    const auto found = sizes.find(bar.Number);
    if (found == sizes.end()) continue;
    const auto a = nodes.find(bar.StartNode), b = nodes.find(bar.EndNode);
    if (a == nodes.end() || b == nodes.end()) continue;
    const std::optional<double> sa = run.Place(*a->second), sb = run.Place(*b->second);
    if (!sa || !sb || std::fabs(*sa - *sb) <= run.near) continue;
    run.spans.push_back({std::min(*sa, *sb), std::max(*sa, *sb), PlatesOf(found->second)});
    // The designed depth at each end of the bar, on the bar's side of the node.
    for (const auto& [s, h, barOnRight, node] :
         {std::tuple{*sa, found->second.h1, *sa < *sb, a->second},
          std::tuple{*sb, found->second.h2, *sb < *sa, b->second}}) {
      const bool inside = s > run.near && s < run.length - run.near;
      const std::size_t before = run.points.size();
      RunPoint* p = inside ? &run.PointAt(s) : nullptr;
      if (!p) {
        p = s <= run.near ? &run.points.front() : &run.points.back();
      } else {
        // A bar ends there; a cut made there stands at its node.
        p->barEnd = true;
        if (run.points.size() != before) {
          p->x = node->X;
          p->z = node->Z;
        }
      }
      // A splice plate (types 1 and 2) was designed on the bar's depth: its webs are drawn at
      // it; elsewhere a depth within the rounding stands.
      const bool splice = inside && (node->ConnectionType == 1 || node->ConnectionType == 2);
      double& side = barOnRight ? p->right : p->left;
      if (std::fabs(side * u.mm - h) > (splice ? 0.5 : 10 + 1e-6)) {
        side = h * u.unit;
        changed = true;
      }
    }
  }
  return changed;
}

// Whether a segment of the run is drawn with plates other than a bar it covers: a segment over
// two bars of other plates, or with plates other than its bar's, is cut and drawn with each bar's
// own.
bool PlatesDrawnOtherwise(const RafterRun& run, const DrawnUnit& u) {
  double s0 = 0;
  for (std::size_t k = run.first; k <= run.last; ++k) {
    const DrawnSegment& d = run.segments[k];
    const double s1 = s0 + d.Length();
    const BarPlates drawnTop{d.th[3] * u.mm, d.th[2] * u.mm, d.th[6] * u.mm};
    const BarPlates drawnBottom{d.th[5] * u.mm, d.th[4] * u.mm, d.th[6] * u.mm};
    for (const BarSpan& b : run.spans) {
      if (std::min(s1, b.to) - std::max(s0, b.from) <= run.near) continue;
      if (!SamePlates(drawnTop, b.plates) || !SamePlates(drawnBottom, b.plates)) return true;
    }
    s0 = s1;
  }
  return false;
}

// Drops the breaks no section changes at: first a break next to a bar's end that the straight
// taper from its neighbour to that end holds within the rounding, then the nodes where the run
// goes straight through. Whether a break of the first kind went (a node going straight through
// changes nothing drawn).
bool DropNeedlessBreaks(RafterRun& run, double mm) {
  std::vector<RunPoint>& points = run.points;
  const auto level = [](const RunPoint& p) { return std::fabs(p.left - p.right) < 1e-12; };
  bool dropped = false;
  for (std::size_t i = 1; i + 1 < points.size(); ++i) {
    const bool byBarEnd = points[i - 1].barEnd || points[i + 1].barEnd;
    if (!points[i].barEnd && byBarEnd && level(points[i]) && run.Deviation(i, mm) <= 10 &&
        !run.FixedPoint(i)) {
      points.erase(points.begin() + static_cast<std::ptrdiff_t>(i));
      dropped = true;
      i = 0;
    }
  }
  for (std::size_t i = 1; i + 1 < points.size(); ++i)
    if (points[i].barEnd && level(points[i]) && run.Deviation(i, mm) <= 1 && !run.FixedPoint(i))
      points.erase(points.begin() + static_cast<std::ptrdiff_t>(i--));
  return dropped;
}

// The run's segments as the drawing data had them (three lines each).
void WriteSegmentsAsDrawn(const RafterRun& run, std::vector<std::string>& out) {
  for (std::size_t i = run.first; i <= run.last; ++i) {
    out.push_back(run.segments[i].heading);
    out.push_back(run.segments[i].thLine);
    out.push_back(run.segments[i].endsLine);
  }
}

// The run's pieces between its points, each at its ends' depths (whole centimetres, as the
// drawing data round them) with its bar's plates as checked, or its segment's where no bar holds
// it.
void WritePieces(const RafterRun& run, const DrawnUnit& u, std::vector<std::string>& out) {
  const auto depthText = [&](double h) {
    return FormatRealTrimmed(RoundSectionSizeMm(h * u.mm) * u.unit);
  };
  for (std::size_t i = 0; i + 1 < run.points.size(); ++i) {
    const RunPoint& a = run.points[i];
    const RunPoint& b = run.points[i + 1];
    const double mid = (a.s + b.s) / 2;
    const DrawnSegment& d = run.SegmentAt(mid);
    std::vector<double> t = d.th;
    if (const std::optional<BarPlates> own = run.PlatesAt(mid)) {
      t[2] = t[4] = own->tf / u.mm;
      t[3] = t[5] = own->b / u.mm;
      t[6] = own->tw / u.mm;
    }
    out.push_back(d.heading);
    out.push_back("TH " + depthText(a.right) + " " + depthText(b.left) + " " +
                  FormatRealTrimmed(t[2]) + " " + FormatRealTrimmed(t[3]) + " " +
                  FormatRealTrimmed(t[4]) + " " + FormatRealTrimmed(t[5]) + " " +
                  FormatRealTrimmed(t[6]));
    out.push_back(FormatRealTrimmed(a.x) + " " + FormatRealTrimmed(a.z) + " " +
                  FormatRealTrimmed(b.x) + " " + FormatRealTrimmed(b.z));
  }
}

}  // namespace

std::string DrawnAtDesignedDepths(const TModel& model, const std::string& khu,
                                  const std::string& tdt) {
  const std::optional<std::map<int, TMemberSizeRec>> sizes = RoundedSizes(tdt);
  if (!sizes) return khu;
  const std::vector<std::string> lines = SplitByteLines(khu);
  if (lines.size() < 2) return khu;
  const std::vector<double> counts = Numbers(lines[1], 0);
  if (counts.size() != 2 || counts[0] < 0 || counts[1] < 0) return khu;
  const auto rafters = static_cast<std::size_t>(counts[0]);
  const auto columns = static_cast<std::size_t>(counts[1]);
  if (lines.size() < 2 + 3 * (rafters + columns)) return khu;
  const std::optional<std::vector<DrawnSegment>> segments = RafterSegments(lines, rafters);
  if (!segments) return khu;
  DrawnUnit u;
  u.mm = units::MillimetresPerUnit(model.LengthUnitFactor > 0 ? model.LengthUnitFactor : 1);
  u.unit = 1 / u.mm;
  std::map<int, const TGraphPoint*> nodes;
  for (const TGraphPoint& n : model.Nodes) nodes[n.Number] = &n;

  std::vector<std::string> out;
  bool anyChanged = false;
  for (std::size_t first = 0; first < segments->size();) {
    RafterRun run(*segments, first, RunEnd(*segments, first));
    bool changed = SetDesignedDepths(run, model, *sizes, nodes, u);
    changed = changed || PlatesDrawnOtherwise(run, u);
    changed = DropNeedlessBreaks(run, u.mm) || changed;
    anyChanged = anyChanged || changed;
    if (changed)
      WritePieces(run, u, out);
    else
      WriteSegmentsAsDrawn(run, out);
    first = run.last + 1;
  }
  if (!anyChanged) return khu;
  const std::size_t written = out.size() / 3;
  std::string bytes =
      lines[0] + "\r\n" + std::to_string(written) + " " + std::to_string(columns) + "\r\n";
  for (const std::string& l : out) bytes += l + "\r\n";
  for (std::size_t i = 2 + 3 * rafters; i < lines.size(); ++i) bytes += lines[i] + "\r\n";
  return bytes;
}

}  // namespace vek
