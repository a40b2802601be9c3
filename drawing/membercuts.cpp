#include "drawing/membercuts.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

#include "common/jointparts.h"
#include "common/units.h"
#include "drawing/drawingmodel.h"
#include "drawing/memberplates.h"
#include "drawing/primitives.h"

namespace vek::dwg {

namespace {

constexpr double kNear = 0.001;  // metres: one point
constexpr double kCutTolerance = 0.0005;  // metres: half a millimetre, what a plate's size rounds
constexpr double kMm = units::kMillimetresPerMetre;  // the records' millimetres to the metre

bool Near(double x, double y, double px, double py) {
  return std::fabs(x - px) < kNear && std::fabs(y - py) < kNear;
}

double SegLength(const Doan_dam& s) { return std::hypot(s.X2 - s.X1, s.Y2 - s.Y1); }

// The node table as read: the elevation moves the marks of nodes on one-sided columns.
const std::vector<FrameNode>& JointNodes() {
  const DrawingModel& m = Dwg();
  return m.NodesAsRead.empty() ? m.Nodes : m.NodesAsRead;
}

// The connection number at a point, 0 for none.
int JointNumberAt(double X, double Y) {
  const DrawingModel& m = Dwg();
  for (const FrameNode& n : JointNodes()) {
    if (!Near(n.X, n.Y, X, Y)) continue;
    if (m.TypeByConnection.count(n.Number)) return n.Number;
  }
  return 0;
}

template <typename R>
const R* RecordOf(const std::vector<R>& list, int node) {
  for (const R& r : list)
    if (r.ConnectionNumber == node) return &r;
  return nullptr;
}

// The seat of a knee of type 3 to 6 at a node: its height at the column's outer face (m, 0 when
// no record gives it), the thickness of the plates under it (m) and the column's depth the joint
// was sized at, its web and flanges (m, 0 when the record gives none).
struct Seat {
  double height = 0, plates = 0, depth = 0;
};
Seat SeatAt(int node, int type) {
  const DetailRecords& d = Dwg().Details;
  const auto seat = [](const auto* r, int plates) {
    if (!r) return Seat{};
    const double depth = r->WebHeight > 0 ? (r->WebHeight + 2.0 * r->FlangeThickness1) / kMm : 0;
    return Seat{r->JointHeight / kMm, plates * r->PlateThickness / kMm, depth};
  };
  switch (type) {
    case 3: return seat(RecordOf(d.Type3, node), 2);
    case 4: return seat(RecordOf(d.Type4, node), 1);
    case 5: return seat(RecordOf(d.Type5, node), 1);
    case 6: return seat(RecordOf(d.Type6, node), 1);
    default: return {};
  }
}

// The face of a rafter splice's plate from the joint (m): its own plate (type 2), half the plate
// both pieces are welded to (type 1).
double SplicePlate(int node, int type) {
  const DetailRecords& d = Dwg().Details;
  if (type == 1) {
    const DetailRecord1* r = RecordOf(d.Type1, node);
    return r ? r->PlateThickness / (2 * kMm) : 0;
  }
  const DetailRecord2* r = RecordOf(d.Type2, node);
  return r ? r->PlateThickness / kMm : 0;
}

// A column-top joint of type 10 or 17: the end plate of the beam on the column's -X side (minusX)
// or its +X side, its thickness and how far its top stands over the beam's top flange at its outer
// face (m): the plate is the beam's depth on it and cL over and under it. None without a record.
struct EndPlate {
  bool found = false;
  double t = 0, over = 0, length = 0;
};
EndPlate ColumnTopPlate(int node, int type, bool minusX) {
  const DetailRecords& d = Dwg().Details;
  const TwoPlateFields* p = nullptr;
  if (type == 10)
    if (const DetailRecord10* r = RecordOf(d.Type10, node)) p = &r->Plates;
  if (type == 17)
    if (const DetailRecord17* r = RecordOf(d.Type17, node)) p = &r->Plates;
  if (!p) return {};
  const double t = minusX ? p->PlateThickness1 : p->PlateThickness2;
  const double L = minusX ? p->PlateLength1 : p->PlateLength2;
  const double h = minusX ? p->MemberDepth1 : p->MemberDepth2;
  return {true, t / kMm, (L - h) / (2 * kMm), L / kMm};
}

// A post bolted under a rafter running over it (type 13) at the point (x, y): the post's column
// segment (0-based, -1 for none), the horizontal distance of its centre from the point (m), its
// depth there and the record's two plates under the rafter's bottom flange (their thickness and
// their length along it, m; 0 without a record).
struct UnderChord {
  int column = -1;
  double centre = 0, depth = 0, t = 0, length = 0;
};
UnderChord UnderChordAt(double x, double y) {
  const DrawingModel& m = Dwg();
  UnderChord u;
  const int node = JointNumberAt(x, y);
  if (!node || m.TypeByConnection.at(node) != 13) return u;
  for (std::size_t j = 0; j < m.ColumnSegments.size(); ++j) {
    const Doan_cot& c = m.ColumnSegments[j];
    if (!Near(c.X2, c.Y2, x, y)) continue;
    u.column = static_cast<int>(j);
    u.depth = c.h2;
    u.centre = c.ColumnSide == 2 ? c.h2 / 2 : c.ColumnSide == 3 ? -c.h2 / 2 : 0;
  }
  if (const DetailRecord13* r = RecordOf(m.Details.Type13, node)) {
    u.t = r->PlateThickness / kMm;
    u.length = r->PlateLength / kMm;
  }
  return u;
}

// The two plates under the rafter at a post bolted under it (type 13), from the node (m): the
// rafter's bottom flange's outer face under the node (B), the lower plate's underside there (Q),
// both along the joint line's direction J (the bottom flange of the rafter on the +X side, as the
// detail draws it). found is false where no rafter runs over the point.
struct ChordPlates {
  bool found = false;
  Point2 B, Q, J;
  // The height of the lower plate's underside at a horizontal distance dx from the node, under it.
  double UnderAt(double dx) const { return -(Q.y + (dx - Q.x) * J.y / J.x); }
};
ChordPlates ChordPlatesAt(double x, double y, const UnderChord& u) {
  const DrawingModel& m = Dwg();
  ChordPlates c;
  double h = 0, ux = 0, uy = 0, slope = 0;
  bool right = false;
  for (const Doan_dam& s : m.RafterSegments) {
    const double L = SegLength(s);
    if (L <= 0 || std::fabs(s.X2 - s.X1) < 1e-9 || !PointOnSegment(x, y, s.X1, s.Y1, s.X2, s.Y2))
      continue;
    // Its depth there (a segment may run over the post: the drawing's taper need not end at it).
    const double f = std::clamp(std::hypot(x - s.X1, y - s.Y1) / L, 0.0, 1.0);
    h = std::max(h, s.h1 + f * (s.h2 - s.h1));
    // The member's direction towards +X and its depth's change a metre along it that way.
    const double sx = s.X2 > s.X1 ? 1 : -1;
    const bool onRight = std::max(s.X1, s.X2) > x + kNear;
    if (c.found && right && !onRight) continue;
    c.found = true;
    right = onRight;
    ux = sx * (s.X2 - s.X1) / L, uy = sx * (s.Y2 - s.Y1) / L;
    slope = sx * (s.h2 - s.h1) / L;
  }
  if (!c.found) return c;
  const Point2 n{uy, -ux};  // square to the rafter, down
  c.B = {h * n.x, h * n.y};
  c.Q = {c.B.x + 2 * u.t * n.x, c.B.y + 2 * u.t * n.y};
  const double jx = ux + slope * n.x, jy = uy + slope * n.y, jl = std::hypot(jx, jy);
  c.J = {jx / jl, jy / jl};
  return c;
}

// Where each plate of a member starts, m along it from the joint N into it (u the unit vector
// into the member), and how much the column under it loses at a knee seat.
struct EndCut {
  double flange1 = 0, web = 0, flange2 = 0;
  // The web's end from its top edge to its bottom edge, (along, depth); empty: square at `web`.
  std::vector<std::pair<double, double>> webEnd;
};

// A point (dx, dy) from the node in the member's (along, depth) for the unit vector u into it.
std::pair<double, double> AlongDepth(double ux, double uy, double dx, double dy) {
  const double nx = ux > 0 ? uy : -uy, ny = ux > 0 ? -ux : ux;
  return {dx * ux + dy * uy, dx * nx + dy * ny};
}

// A vertical line at horizontal distance `face` from N towards the member: where a plate at depth
// d under the reference line meets it, m along the member.
double AlongToVertical(double ux, double uy, double face, double d) {
  if (std::fabs(ux) < 1e-9) return 0;  // an upright member: no vertical cut
  const double s = ux > 0 ? 1 : -1;
  const double nx = ux > 0 ? uy : -uy;  // the normal pointing down, x component
  return (s * face - d * nx) / ux;
}

// The depth of a tapered column where a knee's seat stands on it (m): the seat lies H1 under the
// rafter's top at the column's outer face, and the column is as deep there as its taper makes it,
// in whole millimetres, the rule the joint was sized by (the two settle at once: the taper is
// small). V is the part of the node's depth hc on the rafter's side, `taper` the depth the column
// loses a metre down from the node, m the rafter's slope dy/dx and s its direction in x. A column
// of one depth, or a seat no record gives, keeps the node's depth. The depth the joint was sized
// at (`sized`, from the design's own taper) stands where it is within the 10 mm the drawn depths
// are rounded to of that, and on a steeply tapered column within the depth the column gains over
// the seat's height under the node as well (the design's own taper, steeper or flatter than the
// drawn one, puts the seat's depth that far off): the detail and the elevation then give one
// depth; a record written for another column does not move the faces the elevation draws.
double SeatDepth(double hc, double V, double taper, double s, double m, double H1, double sized) {
  if (std::fabs(taper) < 1e-9 || H1 <= 0 || hc <= 0) return hc;
  double h = hc, seat = H1;
  for (int i = 0; i < 4; ++i) {
    const double outer = (hc - V) / hc * h;
    seat = H1 + s * outer * m;  // under the node
    h = std::nearbyint((hc - taper * seat) * kMm) / kMm;
  }
  const double within = 0.010 + std::fabs(taper * seat);
  return sized > 0 && std::fabs(sized - h) <= within + 1e-9 ? sized : h;
}

// A rafter member's plates at a knee seat on a column top. V is the part of the column's depth
// on the rafter's side of the node, hc the column's depth at the node and `taper` its loss of
// depth a metre down, h the rafter's depth there. The column's faces are taken at the seat's depth.
EndCut SeatCut(double ux, double uy, double V, double hc, double taper, double h, const Seat& seat,
               double tf1, double& columnLoss, double tf2) {
  EndCut c;
  if (std::fabs(ux) < 1e-9) return c;
  double H1 = seat.height;
  const double s = ux > 0 ? 1 : -1, m = uy / ux;
  const double hs = SeatDepth(hc, V, taper, s, m, H1, seat.depth);
  if (hc > 0) V *= hs / hc;
  const double outer = hs - V;
  const double xo = -s * outer, xi = s * V;  // faces from the node
  const double yo = xo * m;
  if (H1 <= 0) H1 = h / std::fabs(ux) + (xo - xi) * m;
  const double yP = yo - H1;
  c.flange1 = xo * ux + yo * uy;
  c.flange2 = xi * ux + yP * uy;
  // The web from the outer face under the top flange, over the seat to the bottom flange.
  c.web = std::min(xo * ux + (yo - tf1 / std::fabs(ux)) * uy, xo * ux + yP * uy);
  // The web's end: down the outer face, over the seat to the inner face, to its bottom edge.
  c.webEnd = {AlongDepth(ux, uy, xo, yo - tf1 / std::fabs(ux)), AlongDepth(ux, uy, xo, yP),
              AlongDepth(ux, uy, xi, yP)};
  // The last point on the web's bottom edge (over the bottom flange) under the inner face.
  const double edge = h - tf2;
  if (c.webEnd.back().second > edge) c.webEnd.back() = {c.webEnd.back().first, edge};
  columnLoss = -yP + seat.plates;
  return c;
}

// A column segment's depth at its end (x, y) and the depth it loses a metre from there along it.
double NodeDepth(const Doan_cot& k, double x, double y) {
  return Near(k.X1, k.Y1, x, y) ? k.h1 : k.h2;
}
double Taper(const Doan_cot& k, double x, double y) {
  const double L = SegLength(k);
  if (L <= 0) return 0;
  return Near(k.X1, k.Y1, x, y) ? (k.h1 - k.h2) / L : (k.h2 - k.h1) / L;
}

struct Chain {
  bool column = false;
  std::vector<int> segs;
  std::vector<double> offset;  // along the chain of each segment's first end
  double length = 0;
};

template <typename S>
std::vector<Chain> Chains(const std::vector<S>& segs, bool column) {
  std::vector<Chain> out;
  std::vector<bool> used(segs.size(), false);
  const auto joinedAt = [&](double x, double y) {
    const int node = JointNumberAt(x, y);
    if (node == 0) return true;
    const int type = Dwg().TypeByConnection.at(node);
    // Columns run through the joints of beams at their sides, rafters over a post bolted under
    // them (type 13).
    return column ? (type == 7 || type == 8 || type == 9 || type == 17) : type == 13;
  };
  // One bar goes on in line; a bend is a joint whether the model types it or not.
  const auto inLine = [](const S& a, const S& b) {
    const double la = SegLength(a), lb = SegLength(b);
    if (la <= 0 || lb <= 0) return true;
    const double cross = (a.X2 - a.X1) * (b.Y2 - b.Y1) - (a.Y2 - a.Y1) * (b.X2 - b.X1);
    return std::fabs(cross) / (la * lb) < 1e-4;
  };
  const auto follows = [&](const S& a, const S& b) {
    return &a != &b && Near(a.X2, a.Y2, b.X1, b.Y1) && inLine(a, b) && joinedAt(b.X1, b.Y1);
  };
  for (std::size_t i = 0; i < segs.size(); ++i) {
    if (used[i]) continue;
    bool first = true;
    for (std::size_t j = 0; j < segs.size(); ++j)
      if (j != i && !used[j] && follows(segs[j], segs[i])) first = false;
    if (!first) continue;
    Chain c;
    c.column = column;
    for (std::size_t k = i; k < segs.size();) {
      used[k] = true;
      c.segs.push_back(static_cast<int>(k));
      c.offset.push_back(c.length);
      c.length += SegLength(segs[k]);
      std::size_t next = segs.size();
      for (std::size_t j = 0; j < segs.size(); ++j)
        if (!used[j] && follows(segs[k], segs[j])) next = j;
      k = next;
    }
    out.push_back(c);
  }
  // Segments on a loop (no first): each its own chain.
  for (std::size_t i = 0; i < segs.size(); ++i)
    if (!used[i]) {
      Chain c;
      c.column = column;
      c.segs = {static_cast<int>(i)};
      c.offset = {0};
      c.length = SegLength(segs[i]);
      out.push_back(c);
    }
  return out;
}

const Doan_dam& SegmentOf(const Chain& c, std::size_t k) {
  const DrawingModel& m = Dwg();
  return c.column ? static_cast<const Doan_dam&>(m.ColumnSegments[static_cast<std::size_t>(c.segs[k])])
                  : m.RafterSegments[static_cast<std::size_t>(c.segs[k])];
}

// The depth of a chain at a point along it (clamped to the chain).
double DepthAlong(const Chain& c, double a) {
  for (std::size_t k = 0; k < c.segs.size(); ++k) {
    const Doan_dam& s = SegmentOf(c, k);
    const double L = SegLength(s), t = a - c.offset[k];
    if (t <= L + 1e-9 || k + 1 == c.segs.size()) {
      const double f = L > 0 ? std::clamp(t / L, 0.0, 1.0) : 0;
      return s.h1 + f * (s.h2 - s.h1);
    }
  }
  return 0;
}

// The joints of type 1 or 2 strictly inside a rafter chain (m along it).
std::vector<double> SplicesInside(const Chain& c) {
  const DrawingModel& m = Dwg();
  std::vector<double> at;
  for (const FrameNode& n : JointNodes()) {
    const auto type = m.TypeByConnection.find(n.Number);
    if (type == m.TypeByConnection.end() || (type->second != 1 && type->second != 2)) continue;
    for (std::size_t k = 0; k < c.segs.size(); ++k) {
      const Doan_dam& s = SegmentOf(c, k);
      if (!PointOnSegment(n.X, n.Y, s.X1, s.Y1, s.X2, s.Y2)) continue;
      const double a = c.offset[k] + std::hypot(n.X - s.X1, n.Y - s.Y1);
      if (a > kNear && a < c.length - kNear &&
          std::none_of(at.begin(), at.end(), [&](double v) { return std::fabs(v - a) < kNear; }))
        at.push_back(a);
    }
  }
  std::sort(at.begin(), at.end());
  return at;
}

// The point of a chain at a distance along it, and the unit vector of its segment there.
void PointAlong(const Chain& c, double a, double& x, double& y, double& ux, double& uy) {
  for (std::size_t k = 0; k < c.segs.size(); ++k) {
    const Doan_dam& s = SegmentOf(c, k);
    const double L = SegLength(s);
    if (a <= c.offset[k] + L + 1e-9 || k + 1 == c.segs.size()) {
      ux = L > 0 ? (s.X2 - s.X1) / L : 0, uy = L > 0 ? (s.Y2 - s.Y1) / L : 1;
      x = s.X1 + (a - c.offset[k]) * ux, y = s.Y1 + (a - c.offset[k]) * uy;
      return;
    }
  }
  x = y = ux = uy = 0;
}

// The cut of a rafter member's end at the point (x, y), the member going on along (ux, uy) from
// it; seg the rafter segment (0-based) at that end, h and the flanges its own there.
EndCut RafterEndCut(int seg, double x, double y, double ux, double uy, double h, double tf1,
                    double tf2, bool insideSplice) {
  const DrawingModel& m = Dwg();
  EndCut c;
  double V = 0;
  int col = 0;
  // A splice inside a segment of the model ends the piece as one at a segment's end.
  const int where = insideSplice ? 1 : FindOnColumn(seg + 1, x, y, V, col);
  const int node = JointNumberAt(x, y);
  const int type = node ? m.TypeByConnection.at(node) : 0;
  if (where == 2 && col > 0 && type >= 3 && type <= 6) {
    const Doan_cot& k = m.ColumnSegments[static_cast<std::size_t>(col - 1)];
    // V is the part on the rafter's side; a one-sided column whose section lies away from the
    // rafter gives 0 there.
    const Seat seat = SeatAt(node, type);
    double loss = 0;
    return SeatCut(ux, uy, V, NodeDepth(k, x, y), Taper(k, x, y), h, seat, tf1, loss, tf2);
  }
  if (where == 1 && (type == 1 || type == 2)) {
    const double t = SplicePlate(node, type);
    c.flange1 = AlongToVertical(ux, uy, t, 0);
    c.web = AlongToVertical(ux, uy, t, 0);
    c.flange2 = AlongToVertical(ux, uy, t, h);
    c.webEnd = {{AlongToVertical(ux, uy, t, tf1), tf1}, {AlongToVertical(ux, uy, t, h - tf2), h - tf2}};
    c.web = std::min(c.webEnd[0].first, c.webEnd[1].first);
    return c;
  }
  const bool columnTop = where == 2 && (type == 10 || type == 17);
  if (where == 3 || (where == 2 && type >= 7 && type <= 9) || columnTop) {
    // A beam at a column's side stops at its face: short of it by its end plate (types 7, 10 and
    // 17, the plate on the beam's side) or the gap the cleats leave (types 8 and 9, the angle's
    // thickness).
    const DetailRecords& d = m.Details;
    if (columnTop) V += ColumnTopPlate(node, type, ux < 0).t;
    if (const DetailRecord7* r = type == 7 ? RecordOf(d.Type7, node) : nullptr)
      V += r->PlateThickness / kMm;
    if (const DetailRecord8* r = type == 8 ? RecordOf(d.Type8, node) : nullptr)
      V += r->BeamGap / kMm;
    if (const DetailRecord9* r = type == 9 ? RecordOf(d.Type9, node) : nullptr)
      V += r->BeamGap / kMm;
    c.flange1 = AlongToVertical(ux, uy, V, 0);
    c.web = c.flange1;
    c.flange2 = AlongToVertical(ux, uy, V, h);
    c.webEnd = {{AlongToVertical(ux, uy, V, tf1), tf1}, {AlongToVertical(ux, uy, V, h - tf2), h - tf2}};
    c.web = std::min(c.webEnd[0].first, c.webEnd[1].first);
    return c;
  }
  if (where == 2 && col > 0) {
    // A knee without a seat: the rafter's bottom flange stops at the column's side; a bare
    // column top (the section away from the rafter) takes the top flange over it.
    const Doan_cot& k = m.ColumnSegments[static_cast<std::size_t>(col - 1)];
    if (V == 0) c.flange1 = -(Near(k.X1, k.Y1, x, y) ? k.h1 : k.h2);
    else c.flange2 = V;
  }
  return c;
}

void AddPieces(FrameMember& mem, const Chain& ch, double from, const EndCut& a, const EndCut& b) {
  // The member's part of the chain: [from, from + length]; the plates of each segment and where
  // they change.
  struct Station {
    double along;  // on the member
    const Doan_dam* s;
    double s0;  // where the segment begins on the member (before it for a piece of a segment)
  };
  std::vector<Station> st;
  for (std::size_t k = 0; k < ch.segs.size(); ++k) {
    const Doan_dam& s = SegmentOf(ch, k);
    const double s0 = ch.offset[k] - from, s1 = s0 + SegLength(s);
    if (s1 <= kNear || s0 >= mem.length - kNear) continue;
    mem.segments.push_back(ch.segs[k]);
    mem.segmentFrom.push_back(s0);
    st.push_back({std::max(0.0, s0), &s, s0});
  }
  const auto slope = [](const Doan_dam& s) {
    const double L = SegLength(s);
    return L > 0 ? (s.h2 - s.h1) / L : 0;
  };
  const auto same = [&](PlateKind kind, const Doan_dam& p, const Doan_dam& q) {
    switch (kind) {
      case PlateKind::Flange1: return p.tf1 == q.tf1 && p.bf1 == q.bf1;
      case PlateKind::Flange2: return p.tf2 == q.tf2 && p.bf2 == q.bf2;
      default:
        return p.tw == q.tw && std::fabs(slope(p) - slope(q)) < 1e-6 &&
               std::fabs(p.h2 - q.h1) < 1e-6 && p.tf1 == q.tf1 && p.tf2 == q.tf2;
    }
  };
  // The depth of a station's own segment (a step in the depth is at a butt weld: each piece
  // takes its own side's).
  const auto depth = [&](const Station& at, double along) {
    const double L = SegLength(*at.s);
    const double t = std::clamp(along, 0.0, mem.length) - at.s0;
    return at.s->h1 + (L > 0 ? std::clamp(t / L, 0.0, 1.0) : 0) * (at.s->h2 - at.s->h1);
  };
  // Where the plate changes at station k, whole millimetres. A rafter's bottom flange that
  // changes over a post bolted under it (type 13) is butt-welded at the plates' end on the other
  // side than the flange that runs over them (joint::LeftRunsOver): the bolts pass through one
  // flange.
  const auto weldAt = [&](std::size_t k, PlateKind kind) {
    double w = st[k].along;
    if (kind == PlateKind::Flange2 && !mem.column && k > 0) {
      const Doan_dam& p = *st[k - 1].s;
      const Doan_dam& q = *st[k].s;
      const UnderChord u = UnderChordAt(q.X1, q.Y1);
      const double L = SegLength(q);
      if (u.column >= 0 && u.length > 0 && L > 0 && std::fabs(q.X2 - q.X1) > 1e-9) {
        const double centre = w + u.centre * L / (q.X2 - q.X1);
        w = centre + (joint::LeftRunsOver(p.bf2, p.tf2, q.bf2, q.tf2) ? 0.5 : -0.5) * u.length;
      }
    }
    return std::nearbyint(w * kMm) / kMm;
  };
  for (const PlateKind kind : {PlateKind::Flange1, PlateKind::Web, PlateKind::Flange2}) {
    const double start = kind == PlateKind::Flange1 ? a.flange1 : kind == PlateKind::Web ? a.web
                                                                                     : a.flange2;
    const double end = kind == PlateKind::Flange1 ? b.flange1 : kind == PlateKind::Web ? b.web
                                                                                   : b.flange2;
    // The plate runs between its ends' cuts: a change of plate inside a joint's cut (a segment
    // shorter than a knee's seat over it) is no butt weld, and a segment the cut takes whole has
    // no piece of this plate; the piece beside it ends at the cut.
    const double last = mem.length - end;
    std::size_t k0 = 0;
    for (std::size_t k = 1; k <= st.size(); ++k) {
      if (k < st.size() && same(kind, *st[k0].s, *st[k].s)) continue;
      PlatePiece p;
      p.kind = kind;
      const double weldFrom = k0 > 0 ? weldAt(k0, kind) : 0;
      const double weldTo = k < st.size() ? weldAt(k, kind) : 0;
      const bool firstCut = k0 == 0 || weldFrom <= start + kCutTolerance;
      const bool lastCut = k == st.size() || weldTo >= last - kCutTolerance;
      p.from = firstCut ? start : weldFrom;
      p.to = lastCut ? last : weldTo;
      const std::size_t k1 = k0;
      k0 = k;
      if (p.to - p.from < kCutTolerance) continue;
      if (!lastCut &&
          std::none_of(mem.buttWelds.begin(), mem.buttWelds.end(),
                       [&](double w) { return std::fabs(w - weldTo) < kNear / 2; }))
        mem.buttWelds.push_back(weldTo);
      const Doan_dam& s = *st[k1].s;
      if (kind == PlateKind::Web) {
        p.t = s.tw;
        p.b1 = depth(st[k1], p.from) - s.tf1 - s.tf2;
        p.b2 = depth(st[k - 1], p.to) - s.tf1 - s.tf2;
        // Its outline: each end as its joint cuts it (the member's last end seen from the far
        // side: along measured back from the member's length), square at a butt weld.
        const Doan_dam& e = *st[k - 1].s;
        if (firstCut && !a.webEnd.empty()) {
          p.outline = a.webEnd;
        } else {
          p.outline = {{p.from, s.tf1}, {p.from, depth(st[k1], p.from) - s.tf2}};
        }
        p.firstEnd = p.outline.size();
        if (lastCut && !b.webEnd.empty()) {
          for (auto it = b.webEnd.rbegin(); it != b.webEnd.rend(); ++it)
            p.outline.emplace_back(mem.length - it->first, it->second);
        } else {
          p.outline.emplace_back(p.to, depth(st[k - 1], p.to) - e.tf2);
          p.outline.emplace_back(p.to, e.tf1);
        }
      } else {
        p.t = kind == PlateKind::Flange1 ? s.tf1 : s.tf2;
        p.b1 = p.b2 = kind == PlateKind::Flange1 ? s.bf1 : s.bf2;
        // A rafter's bottom flange runs under the depth of each segment it crosses: the sum of
        // its straight parts, each from its depth at one end to its depth at the other.
        if (kind == PlateKind::Flange2 && !mem.column) {
          double bent = 0;
          for (std::size_t q = k1; q < k; ++q) {
            const double u = q == k1 ? p.from : std::clamp(st[q].along, p.from, p.to);
            const double v = q + 1 == k ? p.to : std::clamp(st[q + 1].along, p.from, p.to);
            bent += std::hypot(v - u, depth(st[q], v) - depth(st[q], u));
          }
          if (std::fabs(bent - p.Length()) > 1e-6) p.along = bent;
        }
      }
      mem.pieces.push_back(p);
    }
  }
  std::sort(mem.buttWelds.begin(), mem.buttWelds.end());
}

// A column member's losses at its top: the seat of a knee on it, a bracket's top plate over the
// lower column of a step, the depth of a rafter ending on it.
EndCut ColumnTopCut(const FrameMember& mem, const Doan_cot& top) {
  const DrawingModel& m = Dwg();
  EndCut c;
  const double x = mem.X2, y = mem.Y2;
  const int node = JointNumberAt(x, y);
  const int type = node ? m.TypeByConnection.at(node) : 0;
  double V = 0;
  const bool rafterEnd = FindOnRafter(x, y, V) == 2;
  if (rafterEnd && type >= 3 && type <= 6) {
    // The rafter seated here, its direction away from the column.
    for (std::size_t i = 0; i < m.RafterSegments.size(); ++i) {
      const Doan_dam& s = m.RafterSegments[i];
      const bool atStart = Near(s.X1, s.Y1, x, y), atEnd = Near(s.X2, s.Y2, x, y);
      if (!atStart && !atEnd) continue;
      const double L = SegLength(s);
      if (L <= 0) continue;
      const double ux = (atStart ? 1 : -1) * (s.X2 - s.X1) / L;
      const double uy = (atStart ? 1 : -1) * (s.Y2 - s.Y1) / L;
      double side = 0;
      int col = 0;
      FindOnColumn(static_cast<int>(i + 1), x, y, side, col);
      const Seat seat = SeatAt(node, type);
      double loss = 0;
      SeatCut(ux, uy, side, top.h2, Taper(top, x, y), atStart ? s.h1 : s.h2, seat, s.tf1, loss,
              s.tf2);
      c.flange1 = c.web = c.flange2 = loss;
      return c;
    }
  }
  if (rafterEnd && type == 10) {
    // The column runs up between the beams to their end plates' top: the plate's top stands cL
    // over the beam's top flange at the plate's outer face (the column's face and the plate's
    // thickness from the node), the higher of the two plates where they differ.
    bool found = false;
    double over = -1e300;
    for (std::size_t i = 0; i < m.RafterSegments.size(); ++i) {
      const Doan_dam& s = m.RafterSegments[i];
      const bool atStart = Near(s.X1, s.Y1, x, y), atEnd = Near(s.X2, s.Y2, x, y);
      const double L = SegLength(s);
      if ((!atStart && !atEnd) || L <= 0) continue;
      const double ux = (atStart ? 1 : -1) * (s.X2 - s.X1) / L;
      const double uy = (atStart ? 1 : -1) * (s.Y2 - s.Y1) / L;
      const EndPlate plate = ColumnTopPlate(node, type, ux < 0);
      double side = 0;
      int col = 0;
      if (!plate.found || std::fabs(ux) < 1e-9 ||
          FindOnColumn(static_cast<int>(i + 1), x, y, side, col) != 2)
        continue;
      found = true;
      over = std::max(over, (side + plate.t) / std::fabs(ux) * uy + plate.over);
    }
    if (found) {
      c.flange1 = c.web = c.flange2 = -over;
      return c;
    }
  }
  if (type == 13) {
    // A post under a rafter running over it: each face stops on the lower plate's underside, a
    // line along the rafter's bottom flange, the rafter's depth and the two plates under its top.
    const UnderChord u = UnderChordAt(x, y);
    const ChordPlates plates = ChordPlatesAt(x, y, u);
    if (plates.found) {
      const double h = top.h2;
      const double x1 = top.ColumnSide == 2 ? 0 : top.ColumnSide == 3 ? -h : -h / 2;
      c.flange1 = plates.UnderAt(x1);
      c.flange2 = plates.UnderAt(x1 + h);
      c.web = plates.UnderAt(x1 + h / 2);
      return c;
    }
  }
  if (type == 20 || type == 21) {
    double tp = 0;
    bool minusX = type == 21, plusX = type == 21;
    if (const DetailRecord20* r = RecordOf(m.Details.Type20, node)) tp = r->TopPlateThickness;
    if (const DetailRecord21* r = RecordOf(m.Details.Type21, node)) tp = r->TopPlateThickness;
    for (const CraneBeamNode& b : m.CraneBeamNodes)
      if (b.Node == node) {
        minusX = minusX || b.EndingBeam != 0;
        plusX = plusX || b.StartingBeam != 0;
      }
    // Only a column going on above the bracket (a step) puts its top plate over this one.
    bool above = false;
    for (const Doan_cot& k : m.ColumnSegments) above = above || Near(k.X1, k.Y1, x, y);
    if (above) {
      c.web = tp / kMm;
      if (minusX) c.flange1 = tp / kMm;
      if (plusX) c.flange2 = tp / kMm;
    }
    return c;
  }
  if (rafterEnd) c.flange1 = c.web = c.flange2 = V;
  return c;
}

}  // namespace

bool PlatePiece::SkewedEnds() const {
  if (outline.size() > 4) return true;
  if (outline.size() < 4) return false;
  return std::fabs(outline[0].first - outline[1].first) > 5e-4 ||
         std::fabs(outline[2].first - outline[3].first) > 5e-4;
}

namespace {

// Two beams on a column's flanges (types 10 and 17): each beam as deep at its end plate's outer
// face as the plate was designed for. The plate is the beam's vertical depth at the node on it,
// h_p = ceil(h / cos theta), so the beam was designed h = floor(h_p cos theta) deep there (whole
// millimetres); where its taper from its far end makes it shallower at the plate's face, its depth
// at the node is raised so that it reaches h there, never lowered.
void DeepenBeamsAtEndPlates(DrawingModel& m, const FrameNode& at, int type) {
  const TwoPlateFields* plates = nullptr;
  for (const DetailRecord10& r : m.Details.Type10)
    if (type == 10 && r.ConnectionNumber == at.Number) plates = &r.Plates;
  for (const DetailRecord17& r : m.Details.Type17)
    if (type == 17 && r.ConnectionNumber == at.Number) plates = &r.Plates;
  if (!plates) return;
  // The column under the node (the one ending there; a column starting there where none ends).
  const Doan_cot* column = nullptr;
  for (const Doan_cot& c : m.ColumnSegments)
    if (Near(c.X1, c.Y1, at.X, at.Y) && !column) column = &c;
  for (const Doan_cot& c : m.ColumnSegments)
    if (Near(c.X2, c.Y2, at.X, at.Y)) column = &c;
  if (!column) return;
  const double hc = Near(column->X2, column->Y2, at.X, at.Y) ? column->h2 : column->h1;
  for (Doan_dam& s : m.RafterSegments) {
    const bool atStart = Near(s.X1, s.Y1, at.X, at.Y), atEnd = Near(s.X2, s.Y2, at.X, at.Y);
    const double L = SegLength(s);
    if (atStart == atEnd || L <= 0) continue;
    const double ux = (atStart ? 1 : -1) * (s.X2 - s.X1) / L;
    const double uy = (atStart ? 1 : -1) * (s.Y2 - s.Y1) / L;
    if (std::fabs(ux) < 1e-9) continue;
    const bool minusX = ux < 0;
    // The part of the column's depth on the beam's side of its line.
    double side = hc;
    if (column->ColumnSide == 1)
      side = hc / 2;
    else if ((column->ColumnSide == 2 && minusX) || (column->ColumnSide == 3 && !minusX))
      side = 0;
    const double t = (minusX ? plates->PlateThickness1 : plates->PlateThickness2) / kMm;
    const double hp = minusX ? plates->MemberDepth1 : plates->MemberDepth2;
    if (hp <= 0) continue;
    const double designed = std::floor(hp * std::fabs(ux) + 1e-6) / kMm;
    double& node = atStart ? s.h1 : s.h2;
    const double far = atStart ? s.h2 : s.h1;
    // Where the web's cut begins along the beam: the nearer of its edges on the vertical face.
    const double a = std::min(AlongToVertical(ux, uy, side + t, s.tf1),
                              AlongToVertical(ux, uy, side + t, node - s.tf2));
    const double f = std::clamp(a / L, 0.0, 0.5);
    if (node + (far - node) * f >= designed - 1e-9) continue;
    node = (designed - far * f) / (1 - f);
  }
}

}  // namespace

void MatchDepthsAtPlates(DrawingModel& m) {
  for (const auto& [node, type] : m.TypeByConnection) {
    if (type != 1 && type != 2 && type != 13 && type != 10 && type != 17) continue;
    const FrameNode* at = nullptr;
    for (const FrameNode& n : m.NodesAsRead.empty() ? m.Nodes : m.NodesAsRead)
      if (n.Number == node) at = &n;
    if (!at) continue;
    if (type == 10 || type == 17) {
      DeepenBeamsAtEndPlates(m, *at, type);
      continue;
    }
    std::vector<double*> ends;
    for (Doan_dam& s : m.RafterSegments) {
      if (Near(s.X1, s.Y1, at->X, at->Y)) ends.push_back(&s.h1);
      if (Near(s.X2, s.Y2, at->X, at->Y)) ends.push_back(&s.h2);
    }
    if (ends.size() != 2) continue;
    double& a = *ends[0];
    double& b = *ends[1];
    // Over a post (type 13) the rafter runs through at the deeper of its two sections, whatever
    // the step: its bottom flange lies on the post's plates in one line.
    if (type != 13 && std::fabs(a - b) > 0.010 + 1e-9) continue;
    a = b = std::max(a, b);
  }
}

std::vector<ColumnTopEndPlate> ColumnTopEndPlates() {
  const DrawingModel& m = Dwg();
  std::vector<ColumnTopEndPlate> out;
  for (const FrameNode& n : JointNodes()) {
    const auto type = m.TypeByConnection.find(n.Number);
    if (type == m.TypeByConnection.end() || (type->second != 10 && type->second != 17)) continue;
    for (std::size_t i = 0; i < m.RafterSegments.size(); ++i) {
      const Doan_dam& s = m.RafterSegments[i];
      const bool atStart = Near(s.X1, s.Y1, n.X, n.Y), atEnd = Near(s.X2, s.Y2, n.X, n.Y);
      const double L = SegLength(s);
      if ((!atStart && !atEnd) || L <= 0) continue;
      const double ux = (atStart ? 1 : -1) * (s.X2 - s.X1) / L;
      const double uy = (atStart ? 1 : -1) * (s.Y2 - s.Y1) / L;
      const EndPlate plate = ColumnTopPlate(n.Number, type->second, ux < 0);
      double side = 0;
      int col = 0;
      if (!plate.found || std::fabs(ux) < 1e-9 ||
          FindOnColumn(static_cast<int>(i + 1), n.X, n.Y, side, col) != 2)
        continue;
      const double dir = ux > 0 ? 1 : -1;
      ColumnTopEndPlate p;
      p.xInner = n.X + dir * side;
      p.xOuter = n.X + dir * (side + plate.t);
      p.top = n.Y + (side + plate.t) / std::fabs(ux) * uy + plate.over;
      p.bottom = p.top - plate.length;
      out.push_back(p);
    }
  }
  return out;
}

std::vector<ColumnTopEndPlate> SplicePlates() {
  const DrawingModel& m = Dwg();
  std::vector<ColumnTopEndPlate> out;
  for (const FrameNode& n : JointNodes()) {
    const auto type = m.TypeByConnection.find(n.Number);
    if (type == m.TypeByConnection.end() || (type->second != 1 && type->second != 2)) continue;
    const DetailRecord1* r = type->second == 1
                                 ? RecordOf(m.Details.Type1, n.Number)
                                 : static_cast<const DetailRecord1*>(RecordOf(m.Details.Type2, n.Number));
    int rafters = 0;
    for (const Doan_dam& s : m.RafterSegments)
      rafters += Near(s.X1, s.Y1, n.X, n.Y) + Near(s.X2, s.Y2, n.X, n.Y);
    bool column = false;
    for (const Doan_cot& c : m.ColumnSegments)
      column = column || Near(c.X1, c.Y1, n.X, n.Y) || Near(c.X2, c.Y2, n.X, n.Y);
    if (!r || rafters != 2 || column || r->PlateThickness <= 0 || r->PlateLength <= 0) continue;
    const double t = r->PlateThickness / kMm, L = r->PlateLength / kMm;
    const double top = n.Y + (r->PlateLength - r->MemberDepth) / (2 * kMm);
    if (type->second == 1) {
      out.push_back({n.X - t / 2, n.X + t / 2, top, top - L});
      continue;
    }
    out.push_back({n.X, n.X - t, top, top - L});
    out.push_back({n.X, n.X + t, top, top - L});
  }
  return out;
}

std::vector<std::vector<Point2>> UnderChordPlates() {
  const DrawingModel& m = Dwg();
  std::vector<std::vector<Point2>> out;
  for (const FrameNode& n : JointNodes()) {
    const auto type = m.TypeByConnection.find(n.Number);
    if (type == m.TypeByConnection.end() || type->second != 13) continue;
    const UnderChord u = UnderChordAt(n.X, n.Y);
    const ChordPlates c = ChordPlatesAt(n.X, n.Y, u);
    if (u.column < 0 || u.length <= 0 || u.t <= 0 || !c.found) continue;
    // Centred on the post: along J from the point under its centre.
    const double a = (u.centre - c.B.x) / c.J.x, half = u.length / 2;
    const auto at = [&](const Point2& o, double s) {
      return Point2{n.X + o.x + s * c.J.x, n.Y + o.y + s * c.J.y};
    };
    const Point2 mid{(c.B.x + c.Q.x) / 2, (c.B.y + c.Q.y) / 2};
    out.push_back({at(c.B, a - half), at(c.B, a + half), at(c.Q, a + half), at(c.Q, a - half)});
    out.push_back({at(mid, a - half), at(mid, a + half)});
  }
  return out;
}

bool BasePlateAt(double X, double Y, double& length, double& thickness) {
  const int node = JointNumberAt(X, Y);
  if (!node) return false;
  const DetailRecords& d = Dwg().Details;
  const auto plate = [&](const auto* r) {
    if (!r || r->BasePlateLength <= 0 || r->BasePlateThickness <= 0) return false;
    length = r->BasePlateLength / kMm;
    thickness = r->BasePlateThickness / kMm;
    return true;
  };
  switch (Dwg().TypeByConnection.at(node)) {
    case 22: return plate(RecordOf(d.Type22, node));
    case 23: return plate(RecordOf(d.Type23, node));
    case 24: return plate(RecordOf(d.Type24, node));
    case 25: return plate(RecordOf(d.Type25, node));
    default: return false;
  }
}

int JointTypeAt(double X, double Y) {
  const int node = JointNumberAt(X, Y);
  return node ? Dwg().TypeByConnection.at(node) : 0;
}

std::vector<FrameMember> RafterMembers() {
  const DrawingModel& m = Dwg();
  std::vector<FrameMember> out;
  for (const Chain& ch : Chains(m.RafterSegments, false)) {
    std::vector<double> cuts = SplicesInside(ch);
    cuts.insert(cuts.begin(), 0);
    cuts.push_back(ch.length);
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
      FrameMember mem;
      mem.length = cuts[i + 1] - cuts[i];
      double ux = 0, uy = 0, vx = 0, vy = 0;
      PointAlong(ch, cuts[i], mem.X1, mem.Y1, ux, uy);
      PointAlong(ch, cuts[i + 1], mem.X2, mem.Y2, vx, vy);
      int s0 = ch.segs.front(), s1 = ch.segs.back();
      for (std::size_t k = 0; k < ch.segs.size(); ++k) {
        const double a0 = ch.offset[k], a1 = a0 + SegLength(SegmentOf(ch, k));
        if (cuts[i] >= a0 - kNear && cuts[i] < a1 - kNear) s0 = ch.segs[k];
        if (cuts[i + 1] > a0 + kNear && cuts[i + 1] <= a1 + kNear) s1 = ch.segs[k];
      }
      const Doan_dam& f = m.RafterSegments[static_cast<std::size_t>(s0)];
      const Doan_dam& l = m.RafterSegments[static_cast<std::size_t>(s1)];
      const EndCut a = RafterEndCut(s0, mem.X1, mem.Y1, ux, uy, DepthAlong(ch, cuts[i]), f.tf1,
                                    f.tf2, i > 0);
      const EndCut b = RafterEndCut(s1, mem.X2, mem.Y2, -vx, -vy, DepthAlong(ch, cuts[i + 1]),
                                    l.tf1, l.tf2, i + 2 < cuts.size());
      AddPieces(mem, ch, cuts[i], a, b);
      // A splice: a cut inside the chain, or a joint of type 1 or 2 where a rafter goes on in line.
      const auto splicedAt = [&](double x, double y) {
        const int type = JointTypeAt(x, y);
        if (type != 1 && type != 2) return false;
        for (std::size_t r = 0; r < m.RafterSegments.size(); ++r) {
          const Doan_dam& o = m.RafterSegments[r];
          const bool at = Near(o.X1, o.Y1, x, y) || Near(o.X2, o.Y2, x, y);
          const double cross = (o.X2 - o.X1) * uy - (o.Y2 - o.Y1) * ux;
          const bool mine = std::find(ch.segs.begin(), ch.segs.end(), static_cast<int>(r)) !=
                            ch.segs.end();
          if (at && !mine && std::fabs(cross) < 1e-4 * SegLength(o)) return true;
        }
        return false;
      };
      mem.splicedStart = i > 0 || splicedAt(mem.X1, mem.Y1);
      mem.splicedEnd = i + 2 < cuts.size() || splicedAt(mem.X2, mem.Y2);
      mem.spliced = mem.splicedStart || mem.splicedEnd;
      out.push_back(mem);
    }
  }
  return out;
}

std::vector<FrameMember> ColumnMembers() {
  const DrawingModel& m = Dwg();
  std::vector<FrameMember> out;
  for (const Chain& ch : Chains(m.ColumnSegments, true)) {
    FrameMember mem;
    mem.column = true;
    mem.length = ch.length;
    const Doan_cot& first = m.ColumnSegments[static_cast<std::size_t>(ch.segs.front())];
    const Doan_cot& last = m.ColumnSegments[static_cast<std::size_t>(ch.segs.back())];
    mem.X1 = first.X1, mem.Y1 = first.Y1, mem.X2 = last.X2, mem.Y2 = last.Y2;
    AddPieces(mem, ch, 0, EndCut{}, ColumnTopCut(mem, last));
    out.push_back(mem);
  }
  return out;
}

}  // namespace vek::dwg
