#include "drawing/framedrawing.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "common/textbox.h"
#include "common/units.h"
#include "drawing/details.h"
#include "drawing/detailrecords.h"
#include "drawing/detailstatus.h"
#include "drawing/drawingmodel.h"
#include "drawing/elevationparts.h"
#include "drawing/membercuts.h"
#include "drawing/memberplates.h"
#include "drawing/numberformat.h"
#include "drawing/schedule.h"
#include "drawing/sheetlayout.h"

namespace vek::dwg {

namespace {

const std::string kTextLayer = "text";
// The room between two detail cells (drawing units).
constexpr double kDetailGap = 20;

double Length(const Doan_dam& s) { return std::hypot(s.X2 - s.X1, s.Y2 - s.Y1); }

int MarkOf(int connection) {
  const auto& marks = Dwg().MarkByConnection;
  const auto it = marks.find(connection);
  return it == marks.end() ? 0 : it->second;
}

// The part of a rafter segment in one member, in m along the segment (beyond its ends when the
// member's flange runs past the joint), and the web pieces at the member's ends.
struct SegmentPart {
  const FrameMember* member = nullptr;
  double from = 0;        // the segment's first end on the member
  double lo = 0, hi = 0;  // the part of the segment in the member
  double f1a = 0, f1b = 0, f2a = 0, f2b = 0;
  const PlatePiece* web1 = nullptr;  // the web piece at the member's first end
  const PlatePiece* web2 = nullptr;  // at its last
  bool first = false, last = false;  // the member's first (last) end lies on the segment
};

// The parts of rafter segment `seg` in the members that hold it (the whole segment when none
// does).
std::vector<SegmentPart> PartsOfSegment(const std::vector<FrameMember>& rafters, std::size_t seg) {
  const Doan_dam& s = Dwg().RafterSegments[seg];
  const double len = Length(s);
  std::vector<SegmentPart> parts;
  for (const FrameMember& mem : rafters)
    for (std::size_t i = 0; i < mem.segments.size(); ++i) {
      if (mem.segments[i] != static_cast<int>(seg)) continue;
      SegmentPart e;
      e.member = &mem;
      e.from = mem.segmentFrom[i];
      const double sA = -e.from, sB = mem.length - e.from;
      e.first = sA > -0.001, e.last = sB < len + 0.001;
      e.lo = e.first ? std::max(0.0, sA) : 0, e.hi = e.last ? std::min(len, sB) : len;
      e.f1a = e.f2a = e.lo, e.f1b = e.f2b = e.hi;
      // Each plate's first and last piece (a plate may stop short of the joint: a beam at a
      // column's face).
      for (const PlateKind kind : {PlateKind::Flange1, PlateKind::Web, PlateKind::Flange2}) {
        const PlatePiece *firstPiece = nullptr, *lastPiece = nullptr;
        for (const PlatePiece& p : mem.pieces) {
          if (p.kind != kind) continue;
          if (!firstPiece || p.from < firstPiece->from) firstPiece = &p;
          if (!lastPiece || p.to > lastPiece->to) lastPiece = &p;
        }
        if (e.first && firstPiece) {
          if (kind == PlateKind::Flange1) e.f1a = firstPiece->from - e.from;
          if (kind == PlateKind::Flange2) e.f2a = firstPiece->from - e.from;
          if (kind == PlateKind::Web) e.web1 = firstPiece;
        }
        if (e.last && lastPiece) {
          if (kind == PlateKind::Flange1) e.f1b = lastPiece->to - e.from;
          if (kind == PlateKind::Flange2) e.f2b = lastPiece->to - e.from;
          if (kind == PlateKind::Web) e.web2 = lastPiece;
        }
      }
      parts.push_back(e);
    }
  if (parts.empty()) {
    SegmentPart e;
    e.hi = e.f1b = e.f2b = len;
    e.first = e.last = true;
    parts.push_back(e);
  }
  return parts;
}

// Whether a member's end on a segment part is cut by its joint (seated, cut on a vertical plate,
// or a beam stopping at a column's face) rather than square across the member.
bool CutByJoint(const SegmentPart& e, const PlatePiece* web, bool first) {
  if (!web || !e.member) return false;
  const int type = first ? JointTypeAt(e.member->X1, e.member->Y1)
                         : JointTypeAt(e.member->X2, e.member->Y2);
  if ((type >= 7 && type <= 10) || type == 17) return true;
  if (!web->SkewedEnds()) return false;
  const std::size_t n = web->outline.size(), k0 = first ? 0 : web->firstEnd;
  const std::size_t k1 = first ? web->firstEnd : n;
  if (k1 < k0 + 2) return false;
  return k1 - k0 > 2 || std::fabs(web->outline[k0].first - web->outline[k1 - 1].first) > 5e-4;
}

// One rafter segment as the elevation draws it (k drawing units a metre), along which its points
// are set out.
class SegmentOnSheet {
 public:
  SegmentOnSheet(TVDRAW4* ctl, const Doan_dam& s, double k)
      : ctl_(ctl), s_(s), k_(k), len_(Length(s)), layer_(Dwg().Layer(1)) {
    ux_ = len_ > 0 ? (s.X2 - s.X1) / len_ : 0, uy_ = len_ > 0 ? (s.Y2 - s.Y1) / len_ : 0;
  }
  double Depth(double a) const {
    return len_ > 0 ? s_.h1 + std::clamp(a / len_, 0.0, 1.0) * (s_.h2 - s_.h1) : s_.h1;
  }
  // A line from a to b along the segment, d1 and d2 under its top there.
  void Line(double a, double b, double d1, double d2) const {
    DrawLine(ctl_, layer_, (s_.X1 + a * ux_) * k_, (s_.Y1 + a * uy_ - d1) * k_,
             (s_.X1 + b * ux_) * k_, (s_.Y1 + b * uy_ - d2) * k_);
  }
  // Across the segment at a point along it: plumb, from its top down its depth.
  void Across(double a) const {
    const double x = (s_.X1 + a * ux_) * k_, y = s_.Y1 + a * uy_;
    DrawLine(ctl_, layer_, x, (y - Depth(a)) * k_, x, y * k_);
  }
  // The pieces are set out square to the member, the elevation hangs its depth plumb: the
  // bottom flange drawn to where its end stands (on the seat at the column's inner face, on a
  // vertical plate's face), h sin(theta) on along the slope from where it is set out.
  double Plumb(double a) const {
    const double down = ux_ > 0 ? uy_ : -uy_;  // the x part of the unit normal down the depth
    return std::fabs(ux_) > 1e-9 ? a + Depth(a) * down / ux_ : a;
  }
  Point2 At(double a, double d) const {
    return Point2{(s_.X1 + a * ux_) * k_, (s_.Y1 + a * uy_ - d) * k_};
  }
  // An end cut by its joint: from the top flange's end (f1 along) down the web's outline to the
  // bottom flange's end (f2; a seat: the outer face, the seat, the inner face).
  void Cut(const FrameMember& mem, const PlatePiece& web, bool first, double f1, double f2) const {
    const double mux = (mem.X2 - mem.X1) / mem.length, muy = (mem.Y2 - mem.Y1) / mem.length;
    const double nx = mux > 0 ? muy : -muy, ny = mux > 0 ? -mux : mux;
    std::vector<Point2> pts;
    const auto onMember = [&](std::size_t q) {
      const auto& [a, d] = web.outline[q];
      return Point2{(mem.X1 + a * mux + d * nx) * k_, (mem.Y1 + a * muy + d * ny) * k_};
    };
    pts.push_back(At(f1, 0));
    const std::size_t n = web.outline.size();
    if (first) {
      for (std::size_t q = 1; q < web.firstEnd; ++q) pts.push_back(onMember(q));
    } else {
      for (std::size_t q = n - 1; q-- > web.firstEnd;) pts.push_back(onMember(q));
    }
    pts.push_back(At(f2, Depth(f2)));
    for (std::size_t q = 0; q + 1 < pts.size(); ++q)
      DrawLine(ctl_, layer_, pts[q].x, pts[q].y, pts[q + 1].x, pts[q + 1].y);
  }

 private:
  TVDRAW4* ctl_;
  const Doan_dam& s_;
  double k_, len_, ux_ = 0, uy_ = 0;
  const std::string& layer_;
};

// A butt weld of a part's member at a point along its segment (where the model parts two
// segments of the member).
bool ButtWeldAt(const SegmentPart& e, double a) {
  if (!e.member) return false;
  for (const double w : e.member->buttWelds)
    if (std::fabs(w - (e.from + a)) < 0.001) return true;
  return false;
}

// One part of a rafter segment: its flanges' lines and its ends, each as its joint cuts it,
// across it at a butt weld.
void DrawSegmentPart(const SegmentOnSheet& seg, const Doan_dam& s, const SegmentPart& e) {
  const bool cutA = e.first && CutByJoint(e, e.web1, true);
  const bool cutB = e.last && CutByJoint(e, e.web2, false);
  const double a1 = cutA ? e.f1a : e.lo, a2 = cutA ? seg.Plumb(e.f2a) : e.lo;
  const double b1 = cutB ? e.f1b : e.hi, b2 = cutB ? seg.Plumb(e.f2b) : e.hi;
  seg.Line(a1, b1, 0, 0);
  seg.Line(a1, b1, s.tf1, s.tf1);
  seg.Line(a2, b2, seg.Depth(a2), seg.Depth(b2));
  seg.Line(a2, b2, seg.Depth(a2) - s.tf2, seg.Depth(b2) - s.tf2);
  if (cutA) seg.Cut(*e.member, *e.web1, true, a1, a2);
  else if (e.first || ButtWeldAt(e, e.lo)) seg.Across(e.lo);
  if (cutB) seg.Cut(*e.member, *e.web2, false, b1, b2);
  else if (e.last || ButtWeldAt(e, e.hi)) seg.Across(e.hi);
}

// Each rafter segment is drawn member by member (a splice may part one segment of the model in
// two): a member's end as its joint cuts it, across it where a butt weld joins two pieces, never
// where the model only parts two segments of one piece.
void DrawRafterSegments(TVDRAW4* ctl, double k) {
  const DrawingModel& m = Dwg();
  const std::vector<FrameMember> rafters = RafterMembers();
  for (std::size_t i = 0; i < m.RafterSegments.size(); ++i) {
    const Doan_dam& s = m.RafterSegments[i];
    const SegmentOnSheet seg(ctl, s, k);
    for (const SegmentPart& e : PartsOfSegment(rafters, i)) DrawSegmentPart(seg, s, e);
  }
}

// How much each plate of a column's last segment loses at its top where its member stops under a
// rafter (on a knee's seat, or under its depth) or runs up between two (negative: to their end
// plates' top, type 10): flange 1, flange 2 and the web, m.
struct TopLoss {
  double flange1 = 0, flange2 = 0, web = 0;
};
TopLoss ColumnTopLoss(const std::vector<FrameMember>& columns, std::size_t j) {
  const Doan_cot& c = Dwg().ColumnSegments[j];
  TopLoss out;
  // (A bracket's top plate over a step is left to its detail: the step is drawn at its level.)
  double rafterDepth = 0;
  // (A post under a rafter, type 13: the rafter may run over it within one of its segments.)
  const int onRafter = FindOnRafter(c.X2, c.Y2, rafterDepth);
  const bool underRafter = onRafter == 2 || (onRafter == 3 && JointTypeAt(c.X2, c.Y2) == 13);
  for (const FrameMember& mem : columns)
    if (underRafter && !mem.segments.empty() && mem.segments.back() == static_cast<int>(j)) {
      // Each plate's last piece (a member through a lean-to's joint has more below it).
      double to1 = -1e300, to2 = -1e300, toWeb = -1e300;
      for (const PlatePiece& p : mem.pieces) {
        double& to = p.kind == PlateKind::Flange1   ? to1
                     : p.kind == PlateKind::Flange2 ? to2
                                                    : toWeb;
        to = std::max(to, p.to);
      }
      const bool upBetween = JointTypeAt(c.X2, c.Y2) == 10;
      const auto lossOf = [&](double to) {
        if (to <= -1e300) return 0.0;
        return upBetween ? mem.length - to : std::max(0.0, mem.length - to);
      };
      out = {lossOf(to1), lossOf(to2), lossOf(toWeb)};
    }
  return out;
}

// One column segment: its four faces from its foot, each flange to where its piece ends, and the
// column's top across where its member stops short of (or runs past) the segment's top.
void DrawColumnSegment(TVDRAW4* ctl, double k, const Doan_cot& c, const TopLoss& loss) {
  const std::string& L = Dwg().Layer(1);
  // The four faces as offsets from the reference line, in units of (h, tf1, tf2).
  struct Face {
    double h, tf1, tf2;
  };
  Face faces[4];
  switch (c.ColumnSide) {
    case 1: faces[0] = {-0.5, 0, 0}, faces[1] = {-0.5, 1, 0}, faces[2] = {0.5, 0, 0},
            faces[3] = {0.5, 0, -1}; break;
    case 2: faces[0] = {0, 0, 0}, faces[1] = {0, 1, 0}, faces[2] = {1, 0, 0},
            faces[3] = {1, 0, -1}; break;
    case 3: faces[0] = {0, 0, 0}, faces[1] = {0, 0, -1}, faces[2] = {-1, 0, 0},
            faces[3] = {-1, 1, 0}; break;
    default: return;
  }
  const double len = Length(c);
  const auto faceX = [&](const Face& f, double t) {  // t: 0 at the first end, 1 at the second
    const double x1 = c.X1 + f.h * c.h1 + f.tf1 * c.tf1 + f.tf2 * c.tf2;
    const double x2 = c.X2 + f.h * c.h2 + f.tf1 * c.tf1 + f.tf2 * c.tf2;
    return x1 + t * (x2 - x1);
  };
  for (int q = 0; q < 4; ++q) {
    const Face& f = faces[q];
    // Faces 0 and 1 are flange 1's (the -X side) but for a section on the -X side of its line.
    const bool first = c.ColumnSide == 3 ? q >= 2 : q < 2;
    const double lost = len > 0 ? (first ? loss.flange1 : loss.flange2) : 0;
    const double t = len > 0 ? 1 - lost / len : 1;
    DrawLine(ctl, L, faceX(f, 0) * k, c.Y1 * k, faceX(f, t) * k, (c.Y1 + t * (c.Y2 - c.Y1)) * k);
  }
  if (std::fabs(loss.web) > 1e-6 && len > 0) {
    // Across from face 0 to face 2, each where its flange stops (a post under a rafter: along
    // the plate it stands on).
    const auto at = [&](int q) {
      const bool first = c.ColumnSide == 3 ? q >= 2 : q < 2;
      const double t = 1 - (first ? loss.flange1 : loss.flange2) / len;
      return Point2{faceX(faces[q], t) * k, (c.Y1 + t * (c.Y2 - c.Y1)) * k};
    };
    const Point2 a = at(0), b = at(2);
    DrawLine(ctl, L, a.x, a.y, b.x, b.y);
  }
}

void DrawColumnSegments(TVDRAW4* ctl, double k) {
  const DrawingModel& m = Dwg();
  const std::vector<FrameMember> columns = ColumnMembers();
  for (std::size_t j = 0; j < m.ColumnSegments.size(); ++j)
    DrawColumnSegment(ctl, k, m.ColumnSegments[j], ColumnTopLoss(columns, j));
}

void DrawSegments(TVDRAW4* ctl, double k) {
  DrawRafterSegments(ctl, k);
  DrawColumnSegments(ctl, k);
}

// The end plates at the column-top joints, between the column's faces and the beams' ends, and
// the plates of the rafters' splices and ridges, where the rafters' ends stop.
void DrawColumnTopEndPlates(TVDRAW4* ctl, double k) {
  const std::string& L = Dwg().Layer(1);
  for (const ColumnTopEndPlate& p : ColumnTopEndPlates())
    DrawRectangle(ctl, L, p.xInner * k, p.top * k, p.xOuter * k, p.bottom * k);
  for (const ColumnTopEndPlate& p : SplicePlates())
    DrawRectangle(ctl, L, p.xInner * k, p.top * k, p.xOuter * k, p.bottom * k);
  // The two plates a post stands on under a rafter (type 13), the line between them.
  for (const std::vector<Point2>& p : UnderChordPlates())
    for (std::size_t i = 0; i < p.size(); ++i) {
      const Point2& a = p[i];
      const Point2& b = p[(i + 1) % p.size()];
      if (p.size() == 2 && i == 1) break;
      DrawLine(ctl, L, a.x * k, a.y * k, b.x * k, b.y * k);
    }
}

// A circle the elevation's marks draw (drawing units).
struct Ring {
  double x, y, r;
};

// The marks of the connections and column bases; a node missing from the node table gets none.
// Gives the circles it drew: each node's ring and its mark's bubble where it is asked to stand
// (the mark is placed with the annotations, clear of the lines and the dimensions).
std::vector<Ring> DrawConnectionMarks(TVDRAW4* ctl, double k, double D) {
  std::vector<Ring> rings;
  DrawingModel& m = Dwg();
  const double H = m.DrawingTextHeight;
  for (const int n : m.ConnectionNodes) {
    const int mark = MarkOf(n);
    const int j = DrawingNodeIndex(n);
    if (j == 0) continue;
    FrameNode& node = m.Nodes[static_cast<std::size_t>(j - 1)];
    const double x0 = node.X;
    const Doan_cot* on = nullptr;
    for (const Doan_cot& c : m.ColumnSegments)
      if (PointsCollinearBetween(node.X, node.Y, c.X1, c.Y1, c.X2, c.Y2)) on = &c;
    if (on && !m.ColumnSegments.empty()) {
      const double half = m.ColumnSegments.front().h1 / 2;
      if (on->ColumnSide == 2) node.X += half;
      if (on->ColumnSide == 3) node.X -= half;
    }
    const double y = std::fabs(node.Y - m.FrameYMin) < 0.05 ? node.Y * k : (node.Y - D / 2) * k;
    // A beam that meets a column below its top (a lean-to's) has the mark on the column's other
    // side, off the beam.
    int side = -1;
    bool columnGoesOn = false;
    for (const Doan_cot& c : m.ColumnSegments)
      if (PointsCollinearBetween(x0, node.Y + 0.1, c.X1, c.Y1, c.X2, c.Y2)) columnGoesOn = true;
    if (columnGoesOn)
      for (const Doan_dam& s : m.RafterSegments)
        for (const auto& [xe, ye, xo] : {std::tuple{s.X1, s.Y1, s.X2}, std::tuple{s.X2, s.Y2, s.X1}})
          if (std::hypot(xe - x0, ye - node.Y) < 1 && xo < xe - 1) side = 1;
    if (mark > 0) {
      const double R = 3 * H, X = node.X * k;
      const double ring = DrawAxisRings(ctl, m.Layer(1), X, y, R);
      rings.push_back({X, y, ring});
      const Point2 at = DrawJointMark(ctl, m.Layer(1), std::to_string(mark), X, y, ring,
                                      X + side * 1.6 * R, y + 1.6 * R, R);
      rings.push_back({at.x, at.y, R});
    }
  }
  return rings;
}

void DrawColumnBases(TVDRAW4* ctl, double k) {
  const DrawingModel& m = Dwg();
  if (m.ColumnSegments.empty()) return;
  const double H = m.DrawingTextHeight;
  const double a = 3 * m.ColumnSegments.front().tf1, b = 3 * a;
  for (const Doan_cot& c : m.ColumnSegments) {
    if (std::fabs(c.Y1 - m.FrameYMin) >= 0.05) continue;
    double xl = 0, xr = 0;
    switch (c.ColumnSide) {
      case 1: xl = c.X1 - c.h1 / 2, xr = c.X1 + c.h1 / 2; break;
      case 2: xl = c.X1, xr = c.X1 + c.h1; break;
      case 3: xl = c.X1 - c.h1, xr = c.X1; break;
      default: continue;
    }
    // The base plate as its detail draws it, centred on the column's section under its foot (the
    // column stands on it at its node); a sign of one where no record gives it.
    double L = 0, t = 0;
    if (BasePlateAt(c.X1, c.Y1, L, t)) {
      const double xc = (xl + xr) / 2;
      DrawRectangle(ctl, m.Layer(1), (xc - L / 2) * k, c.Y1 * k, (xc + L / 2) * k, (c.Y1 - t) * k);
    } else {
      DrawRectangle(ctl, m.Layer(1), (xl - b) * k, c.Y1 * k, (xr + b) * k, c.Y1 * k - a * k);
    }
    const double x = c.X1 * k, top = c.Y1 * k - 0.3 * H * k, bottom = top - 2 * H;
    DrawLine(ctl, m.Layer(5), x, top, x, bottom);
    DrawLeaderBubble(ctl, c.ColumnName, m.Layer(6), x, bottom, 0, 2 * H);
  }
}

// The place of a joint the calculation did not compute (a crane bracket without a row of sizes, a
// node without a joint type): the framed flag "CHƯA TÍNH" three text heights over the node's
// level and beside it, on its left or its right, clear of the lines and texts around it: placed
// with the elevation's other annotations (its level marks), after them.
void FlagNotComputed(TVDRAW4* ctl, double x, double y, bool left) {
  if (Deferred([=] { FlagNotComputed(ctl, x, y, left); })) return;
  const DrawingModel& m = Dwg();
  const double H = m.DrawingTextHeight;
  const std::string flag = FailedDetailText(DetailHeader{.Status = 2});
  const double w = TextWidth(flag, H);
  double cx = left ? x - 3 * H - w / 2 : x + 3 * H + w / 2, cy = y + 3 * H;
  TextBox box = BoxOfText(flag, cx, cy, H, 0, TextAlignH::Centre);
  box.halfWidth += H / 2;
  box.halfHeight += H / 2;
  const Point2 d = [&] {
    const KeepOffLines offLines;
    return ClearOffset({&box, 1}, 0.5 * H, {}, {}, 0.5 * H);
  }();
  cx += d.x;
  cy += d.y;
  const PlacedGroup placed;
  DrawTextAt(ctl, m.Layer(1), flag, cx, cy, H);
  DrawRectangle(ctl, m.Layer(1), cx - w / 2 - H / 2, cy + 1.5 * H, cx + w / 2 + H / 2, cy - H / 2);
}

// The corbels at the crane-beam nodes with their level and detail marks; a node missing from the
// node table gets none, one without a crane-bracket row (not computed) its flag.
void DrawCorbels(TVDRAW4* ctl, double k) {
  const DrawingModel& m = Dwg();
  const double H = m.DrawingTextHeight;
  // One corbel, level and mark per node: a node the list gives twice (the beam that ends there,
  // then the one that starts there) carries a bracket on each side.
  std::vector<CraneBeamNode> nodes;
  for (const CraneBeamNode& cb : m.CraneBeamNodes) {
    const auto same = std::find_if(nodes.begin(), nodes.end(),
                                   [&](const CraneBeamNode& n) { return n.Node == cb.Node; });
    if (same == nodes.end()) {
      nodes.push_back(cb);
      continue;
    }
    if (same->EndingBeam == 0) same->EndingBeam = cb.EndingBeam;
    if (same->StartingBeam == 0) same->StartingBeam = cb.StartingBeam;
  }
  for (const CraneBeamNode& cb : nodes) {
    const bool ends = cb.EndingBeam != 0, starts = cb.StartingBeam != 0;
    if (!ends && !starts) continue;
    const int j = DrawingNodeIndex(cb.Node);
    const CraneBracketRow* row = nullptr;
    for (const CraneBracketRow& r : m.CraneBracketRows)
      if (r[0] == cb.Node) row = &r;
    if (j == 0) continue;
    const FrameNode& node = m.Nodes[static_cast<std::size_t>(j - 1)];
    if (!row) {
      // A bracket the calculation did not compute has no sizes to draw: its place is flagged, on
      // the bracket's side of the column (its left where the crane beam ends there only).
      FlagNotComputed(ctl, node.X * k, node.Y * k, ends && !starts);
      continue;
    }
    double e[9] = {};
    for (int i = 2; i <= 8; ++i)
      e[i] = (*row)[static_cast<std::size_t>(i - 1)] / units::kMillimetresPerMetre;
    // The reference point moves from the column's line to the face away from the bracket (for
    // the brackets on both sides, to the section's middle), once for the column the node is on.
    double Xd = node.X * k;
    const double Yd = node.Y * k;
    for (const Doan_cot& c : m.ColumnSegments) {
      if (!PointOnSegment(node.X, node.Y, c.X1, c.Y1, c.X2, c.Y2)) continue;
      const int side = c.ColumnSide;
      if (ends && !starts) Xd += side == 1 ? e[3] * k / 2 : side == 2 ? e[3] * k : 0;
      if (!ends && starts) Xd -= side == 1 ? e[3] * k / 2 : side == 3 ? e[3] * k : 0;
      if (ends && starts) Xd += side == 2 ? e[3] * k : side == 3 ? -e[3] * k : 0;
      break;
    }
    double levelX = 0, markX = 0;
    if (ends && !starts) {
      DrawCraneBracket1(ctl, Xd, Yd, e[5], e[6], e[2], e[3], e[4], e[8], e[7]);
      levelX = Xd + 6, markX = Xd - e[2] * k - 6;
    } else if (starts && !ends) {
      DrawCraneBracket2(ctl, Xd, Yd, e[5], e[6], e[2], e[3], e[4], e[8], e[7]);
      levelX = Xd + e[2] * k + 6, markX = Xd - 6;
    } else {
      DrawCraneBracketBoth(ctl, Xd, Yd, e[5], e[6], e[2], e[3], e[4], e[8], e[7]);
      levelX = Xd + e[2] * k / 2 + 6, markX = Xd - e[2] * k - 6;
    }
    DrawLevelMark(ctl, m.Layer(1), kTextLayer, levelX, Yd, H,
                  LevelText(node.Y - m.DrawingBaseLevel));
    // A beam that passes the column there (a lean-to's) has the mark over it.
    double markY = Yd;
    for (const Doan_dam& s : m.RafterSegments) {
      const double x = markX / k, xa = std::min(s.X1, s.X2), xb = std::max(s.X1, s.X2);
      if (x < xa || x > xb || xb - xa < 0.001) continue;
      const double t = (x - s.X1) / (s.X2 - s.X1), y = s.Y1 + t * (s.Y2 - s.Y1);
      const double h = std::max(s.h1, s.h2);
      if (markY - 3 * H < (y + h) * k && markY + 3 * H > (y - h) * k)
        markY = (y + h) * k + 4 * H;
    }
    DrawDetailMark(ctl, kTextLayer, std::to_string(MarkOf(cb.Node)), markX, markY, 3 * H);
  }
}

// The places of the nodes the run computed no joint at for want of a joint type, each flagged
// inside the frame, on its side towards the frame's middle (a ridge's on its right), clear of the
// level marks outside it; a node missing from the node table gets none.
void FlagNodesWithoutJointType(TVDRAW4* ctl, double k) {
  const DrawingModel& m = Dwg();
  const double middle = (m.FrameXMin + m.FrameXMax) / 2;
  for (const int n : m.NodesWithoutJointType) {
    const int j = DrawingNodeIndex(n);
    if (j == 0) continue;
    const FrameNode& node = m.Nodes[static_cast<std::size_t>(j - 1)];
    FlagNotComputed(ctl, node.X * k, node.Y * k, node.X > middle + 0.001);
  }
}

// The ridge: the highest end of a sloping rafter segment (x, m) with the top of the deepest
// rafter there (m); none on a frame without sloping rafters.
std::optional<std::pair<double, double>> FindRidge() {
  const DrawingModel& m = Dwg();
  std::optional<std::pair<double, double>> ridge;
  for (const Doan_dam& s : m.RafterSegments) {
    if (std::fabs(s.Y1 - s.Y2) < 0.001) continue;
    for (const auto& [X, Y, h] : {std::tuple{s.X1, s.Y1, s.h1}, std::tuple{s.X2, s.Y2, s.h2}}) {
      if (std::fabs(Y - m.FrameYMax) > 0.001) continue;
      ridge = {X, std::max(ridge ? ridge->second : Y, Y + h)};
    }
  }
  return ridge;
}

// A level over a member at x (m): the mark raised over the member's top there (m) on a leader down
// to the level y (m), until it touches no text drawn before it (the joint's mark); placed with the
// elevation's other annotations, before the slope labels, which then keep off it.
void DrawRaisedLevel(TVDRAW4* ctl, double k, double x, double y, double top,
                     const std::string& text) {
  const double H = Dwg().DrawingTextHeight;
  // Its leader reaches a text height over the top at least: the annotations placed before it
  // (the dimensions, the joints' marks) keep their texts and bubbles off that much of it, and off
  // as much more as its mark moved up off the texts may take (eight text heights), so that the
  // leader runs through none of them.
  RecordLine(x * k, y * k, x * k, top * k + H);
  const std::size_t reserved = ReserveLine(x * k, top * k + H, x * k, top * k + 9 * H);
  const auto draw = [ctl, text, x, y, top, k, H, reserved] {
    ReleaseLine(reserved);
    const double reach = LevelMarkReach(text, H) + 0.71 * H;
    double tip = top * k + H;
    for (int i = 0; i < 30; ++i, tip += H) {
      TextBox mark;
      mark.cx = x * k + reach / 2 - 0.71 * H;
      mark.cy = tip + 1.5 * H;
      mark.halfWidth = reach / 2;
      mark.halfHeight = 1.5 * H;
      mark.height = H;
      if (ClearOfTexts(mark, 0.5 * H)) break;
    }
    DrawLine(ctl, Dwg().Layer(1), x * k, y * k, x * k, tip);
    DrawLevelMark(ctl, Dwg().Layer(1), kTextLayer, x * k, tip, H, text);
  };
  if (!Deferred(draw)) draw();
}

// The levels a shop and an erector set out from, each written once: on the left of the frame the
// ground, the level rafters and the left column's top (a mark that would stand on another moved
// one column further out); the ridge's at the ridge and every other column's top over the rafter
// on it, on a leader; the level where a beam meets a column below its top (a lean-to's beam)
// beside that column, away from the beam.
void DrawLevelMarks(TVDRAW4* ctl, double k, const std::vector<Ring>& rings) {
  const DrawingModel& m = Dwg();
  const double H = m.DrawingTextHeight, x = m.FrameXMin * k - 24, base = m.DrawingBaseLevel;
  std::vector<std::string> written;
  std::vector<Point2> placed;
  auto level = [&](double y, double value) {
    const std::string text = LevelText(value);
    if (std::find(written.begin(), written.end(), text) != written.end()) return;
    written.push_back(text);
    double at = x;
    const auto taken = [&](double X) {
      return std::any_of(placed.begin(), placed.end(), [&](const Point2& p) {
        return std::fabs(p.x - X) < 1e-6 && std::fabs(p.y - y * k) < 3.5 * H;
      });
    };
    while (taken(at)) at -= 7 * H;
    placed.push_back({at, y * k});
    DrawLevelMark(ctl, m.Layer(1), kTextLayer, at, y * k, H, LevelText(value), -1);
  };
  for (const Doan_dam& s : m.RafterSegments)
    if (std::fabs(s.Y1 - s.Y2) < 0.001) level(s.Y1, s.Y1 - base);
  level(m.FrameYMin, 0 - base);

  // The ridge's at the ridge.
  if (const auto ridge = FindRidge()) {
    written.push_back(LevelText(m.FrameYMax - base));
    DrawRaisedLevel(ctl, k, ridge->first, m.FrameYMax, ridge->second, written.back());
  } else {
    level(m.FrameYMax, m.FrameYMax - base);
  }

  // Each column line's top (the leftmost's on the left, the others' over the rafter on them) and
  // the beam ends meeting it lower down, beside the column away from the beam.
  struct ColumnLine {
    double x, top, depth;
  };
  std::vector<ColumnLine> columns;
  for (const Doan_cot& c : m.ColumnSegments) {
    if (std::fabs(c.X1 - c.X2) > 0.001) continue;
    const auto same = std::find_if(columns.begin(), columns.end(),
                                   [&](const ColumnLine& l) { return std::fabs(l.x - c.X1) < 0.001; });
    if (same == columns.end())
      columns.push_back({c.X1, std::max(c.Y1, c.Y2), std::max(c.h1, c.h2)});
    else
      *same = {same->x, std::max({same->top, c.Y1, c.Y2}), std::max({same->depth, c.h1, c.h2})};
  }
  std::sort(columns.begin(), columns.end(),
            [](const ColumnLine& a, const ColumnLine& b) { return a.x < b.x; });
  for (const ColumnLine& col : columns) {
    if (std::fabs(col.x - m.FrameXMin) < 0.001) {
      level(col.top, col.top - base);
    } else if (const std::string text = LevelText(col.top - base);
               std::find(written.begin(), written.end(), text) == written.end()) {
      written.push_back(text);
      double over = col.top;
      for (const Doan_dam& s : m.RafterSegments)
        for (const auto& [Xe, Ye, h] : {std::tuple{s.X1, s.Y1, s.h1}, std::tuple{s.X2, s.Y2, s.h2}})
          if (std::fabs(Xe - col.x) < 0.001 && std::fabs(Ye - col.top) < 0.001)
            over = std::max(over, Ye + h);
      DrawRaisedLevel(ctl, k, col.x, col.top, over, text);
    }
    for (const Doan_dam& s : m.RafterSegments)
      for (const auto& [Xe, Ye, Xo] : {std::tuple{s.X1, s.Y1, s.X2}, std::tuple{s.X2, s.Y2, s.X1}}) {
        if (std::fabs(Xe - col.x) > 0.001 || Ye > col.top - 0.001 || Ye < m.FrameYMin + 0.001)
          continue;
        const std::string text = LevelText(Ye - base);
        if (std::find(written.begin(), written.end(), text) != written.end()) continue;
        written.push_back(text);
        // On the column's face away from the beam, its level line from that face outwards; where
        // the joint's mark stands there (its bubble on the same side, off the beam), past it.
        const double side = Xo < col.x ? 1 : -1;
        const double face = (col.x + side * col.depth / 2) * k + side * 0.71 * H;
        const double reach = LevelMarkReach(text, H);
        double at = side > 0 ? face : face - reach;
        const double y0 = Ye * k, y1 = Ye * k + 3 * H, gap = 0.5 * H;
        for (int i = 0; i < 8; ++i) {
          const Ring* hit = nullptr;
          for (const Ring& r : rings) {
            const double x0 = at - 0.71 * H, x1 = at + reach;
            const double dx = std::max({x0 - r.x, 0.0, r.x - x1});
            const double dy = std::max({y0 - r.y, 0.0, r.y - y1});
            if (std::hypot(dx, dy) < r.r + gap) hit = &r;
          }
          if (!hit) break;
          at = side > 0 ? hit->x + hit->r + gap + 0.71 * H : hit->x - hit->r - gap - reach;
        }
        DrawLevelMark(ctl, m.Layer(1), kTextLayer, at, Ye * k, H, text, static_cast<int>(side));
      }
  }
}

// The distance of (x, y) from the segment (ax, ay)-(bx, by).
double DistanceToSegment(double x, double y, double ax, double ay, double bx, double by) {
  const double dx = bx - ax, dy = by - ay, l2 = dx * dx + dy * dy;
  const double t = l2 > 0 ? std::clamp(((x - ax) * dx + (y - ay) * dy) / l2, 0.0, 1.0) : 0;
  return std::hypot(ax + t * dx - x, ay + t * dy - y);
}

// The rafters' slope labels. Each stands on its own segment, clear of the joints' marks by half a
// text height: its arrow starts 1.5 m (at the drawing scale) up the slope from the lower end, or
// further up as far as the segment holds it. A segment that holds it nowhere (one shorter than
// twice the arrow, or crowded by marks) leaves its slope to a segment of the same slope that
// joins it and holds its label; with none, its label stands where it did (1.5 m along).
void DrawSlopeLabels(TVDRAW4* ctl, double k, const std::vector<Ring>& rings) {
  const DrawingModel& m = Dwg();
  const double H = m.DrawingTextHeight, r = SlopeLabelLength(), gap = 0.5 * H;
  const std::vector<Doan_dam>& segments = m.RafterSegments;
  const auto sloped = [](const Doan_dam& s) {
    return std::fabs(s.Y1 - s.Y2) > 0.1 && std::fabs(s.X1 - s.X2) > 0;
  };
  const auto slope = [](const Doan_dam& s) { return (s.Y2 - s.Y1) / (s.X2 - s.X1); };
  std::vector<std::optional<double>> start(segments.size());
  for (std::size_t i = 0; i < segments.size(); ++i) {
    const Doan_dam& s = segments[i];
    if (!sloped(s)) continue;
    // From the lower end up the slope, in drawing units.
    const bool firstLower = s.Y1 < s.Y2;
    const double lx = (firstLower ? s.X1 : s.X2) * k, ly = (firstLower ? s.Y1 : s.Y2) * k;
    const double hx = (firstLower ? s.X2 : s.X1) * k, hy = (firstLower ? s.Y2 : s.Y1) * k;
    const double length = std::hypot(hx - lx, hy - ly), ux = (hx - lx) / length,
                 uy = (hy - ly) / length;
    const double t = std::nearbyint(std::fabs(slope(s)) * 100) / 100;
    const double half = TextWidth("i=" + FormatShort(t * 100) + "%", H) / 2;
    for (double a = r; a <= length - r + 1e-9 && !start[i]; a += 0.25 * H) {
      const double px = lx + a * ux, py = ly + a * uy + 2, qx = px + r * ux, qy = py + r * uy;
      const double cx = (px + qx) / 2, cy = (py + qy) / 2 + 3;
      bool clear = true;
      for (const Ring& ring : rings)
        clear = clear && DistanceToSegment(ring.x, ring.y, px, py, qx, qy) >= ring.r + gap &&
                DistanceToSegment(ring.x, ring.y, cx - half * ux, cy - half * uy,
                                  cx + half * ux, cy + half * uy) >= ring.r + H / 2 + gap;
      if (clear) start[i] = a;
    }
  }
  for (std::size_t i = 0; i < segments.size(); ++i) {
    const Doan_dam& s = segments[i];
    if (!sloped(s)) continue;
    if (start[i]) {
      DrawSlopeLabel(ctl, s.X1 * k, s.Y1 * k, s.X2 * k, s.Y2 * k, *start[i]);
      continue;
    }
    bool readElsewhere = false;
    for (std::size_t j = 0; j < segments.size() && !readElsewhere; ++j) {
      const Doan_dam& o = segments[j];
      const auto meets = [](double x1, double y1, double x2, double y2) {
        return std::fabs(x1 - x2) < 1e-3 && std::fabs(y1 - y2) < 1e-3;
      };
      readElsewhere = j != i && start[j] && std::fabs(slope(o) - slope(s)) < 1e-3 &&
                      (meets(s.X1, s.Y1, o.X2, o.Y2) || meets(s.X2, s.Y2, o.X1, o.Y1) ||
                       meets(s.X1, s.Y1, o.X1, o.Y1) || meets(s.X2, s.Y2, o.X2, o.Y2));
    }
    if (!readElsewhere) DrawSlopeLabel(ctl, s.X1 * k, s.Y1 * k, s.X2 * k, s.Y2 * k);
  }
}

}  // namespace

std::string LevelText(double v) {
  const std::string text = FormatSig(v, 5, 2);
  return v > 0.001 ? "+" + text : text;
}

void DrawFrame(TVDRAW4* ctl) {
  DrawingModel& m = Dwg();
  const double k = units::kMillimetresPerMetre / m.DrawingScale;
  DrawSegments(ctl, k);
  DrawColumnTopEndPlates(ctl, k);
  DrawRafterSplices(ctl, SpliceDrawing::Lines);

  double D = m.ColumnSegments.empty() ? 0 : m.ColumnSegments.front().h1;
  for (const Doan_cot& c : m.ColumnSegments) D = std::max({D, c.h1, c.h2});
  for (const Doan_dam& s : m.RafterSegments) D = std::max({D, s.h1, s.h2});

  SetCurrentColour(ctl, 9);
  DrawLine(ctl, m.Layer(1), (m.FrameXMin - 4) * k, m.FrameYMin * k, (m.FrameXMax + 4) * k,
           m.FrameYMin * k);
  SetCurrentColour(ctl, 0);

  // The pieces are cut at the joints where the model has them, wherever the marks go.
  m.NodesAsRead = m.Nodes;
  const std::vector<Ring> rings = DrawConnectionMarks(ctl, k, D);
  DrawColumnBases(ctl, k);
  DrawCorbels(ctl, k);
  DrawRafterSplices(ctl, SpliceDrawing::Dimensions);
  // The level marks before the slope labels, which keep off them.
  DrawLevelMarks(ctl, k, rings);
  std::vector<MarkCircle> marks;
  for (const Ring& r : rings) marks.push_back({r.x, r.y, r.r});
  DrawButtWelds(ctl, marks);
  DrawSlopeLabels(ctl, k, rings);
  FlagNodesWithoutJointType(ctl, k);

  m.ClearScheduleRows();
  switch (m.FrameVariant) {
    case 1: DrawSectionTable(ctl); break;
    case 2: DrawMemberPlates(ctl); break;
    case 3: DrawRolledMembers(ctl); break;
    default: break;
  }
  // The node table as read stays for the details, which find the members at their joints' nodes.
}

Point2 DetailPitch(int detailScale) {
  if (detailScale >= 20) return {380, 150};
  if (detailScale >= 16) return {450, 210};
  return {650, 300};
}

void DrawAllDetails(TVDRAW4* ctl) {
  DrawingModel& m = Dwg();
  m.ViewNumberCounter = m.MemberPlateCount;
  m.PlateMarkCounter = m.ScheduleRowCount;
  // The steel schedule stands right beside the frame and its member drawing; the details follow
  // it in rows as wide as five grid pitches, each in a cell as large as it draws (measured first),
  // kDetailGap apart, so that no detail reaches into the next.
  const SheetBox drawn = DrawnSoFar();
  const double x0 =
      drawn.empty ? (m.FrameXMax - m.FrameXMin) * units::kMillimetresPerMetre / m.DrawingScale + 50
                  : drawn.xmax + 50;
  const double left = x0 + kScheduleWidth + 50, rowWidth = 5 * DetailPitch(m.DetailScale).x;
  double x = left, top = 0, rowHeight = 0;
  for (const int code : kStoredTypeCodes) {
    const DrawDetailFn draw = DetailRoutine(code);
    if (!draw) continue;
    // One detail with its status: the failed joint's flag and schedule marks are part of it.
    const auto detail = [&](TVDRAW4* c, int index, double X, double Y) {
      DetailContext cx(c, m, &m.Details.HeaderAt(code, index), X, Y);
      {
        // Its texts and dimensions after its lines, placed clear of them.
        DeferredAnnotations annotations;
        draw(cx, index, X, Y);
        annotations.Flush();
      }
      FlagDetail(cx);
    };
    for (int index = 1; index <= m.Details.TypeCounter(code); ++index) {
      const SheetBox cell = MeasureDrawing([&](TVDRAW4* c) { detail(c, index, 0, 0); });
      if (cell.empty) {
        detail(ctl, index, x, top);
        continue;
      }
      if (x > left && x + cell.Width() > left + rowWidth) {
        x = left;
        top -= rowHeight + kDetailGap;
        rowHeight = 0;
      }
      detail(ctl, index, x - cell.xmin, top - cell.ymax);
      x += cell.Width() + kDetailGap;
      rowHeight = std::max(rowHeight, cell.Height());
    }
  }
  m.ScheduleRowCount = m.PlateMarkCounter;
  DrawSteelSchedule(ctl, x0, 0, m.DrawingTextHeight);
}

}  // namespace vek::dwg
