#include "drawing/memberplates.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/textbox.h"
#include "common/units.h"
#include "drawing/drawingmodel.h"
#include "drawing/membercuts.h"
#include "drawing/numberformat.h"
#include "drawing/primitives.h"
#include "drawing/sheetlayout.h"

namespace vek::dwg {

namespace {

constexpr double kNear = 0.001;   // metres: a point at a segment's end
constexpr double kMm = units::kMillimetresPerMetre;  // the records' millimetres to the metre
constexpr double kLevel = 1e-4;   // metres: an upright rafter or a level column segment
const std::string kTextLayer = "text";

// A model length or coordinate (m) in drawing units.
double U(double v) { return v * 1000 / Dwg().DrawingScale; }
// Millimetres of a section view in drawing units.
double W(double mm) { return mm / Dwg().DetailScale; }

bool Near(double x, double y, double px, double py) {
  return std::fabs(x - px) < kNear && std::fabs(y - py) < kNear;
}

double Length(const Doan_dam& s) { return std::hypot(s.X2 - s.X1, s.Y2 - s.Y1); }

// The depth of the segment at P, interpolated along the coordinate `along` (X1/X2 or Y1/Y2);
// a segment without extent in that coordinate gives the depth of its nearer end.
double DepthAt(const Doan_dam& s, double a1, double a2, double a, double px, double py) {
  if (std::fabs(a2 - a1) < kLevel)
    return std::hypot(px - s.X1, py - s.Y1) <= std::hypot(px - s.X2, py - s.Y2) ? s.h1 : s.h2;
  return s.h1 + (a - a1) / (a2 - a1) * (s.h2 - s.h1);
}

// The plate text "-" t "x" b "x" L of sizes in millimetres; a tapered plate names both widths
// ("-6x414/374x4500"). Widths are written whole to four digits, as the schedule lists them
// ("-8x1180x5600"): three significant digits would leave a deep web's size to be guessed.
std::string PlateText(double t, double b1, double b2, double L) {
  return std::string(1, '-').append(FormatShort(t)) + "x" + PlateWidthText(b1, b2, 4) + "x" +
         FormatFix(L, 5);
}

// Schedule row n made afresh with a plate's values (metres).
void PlateRow(int n, int quantity, double t, double b1, double b2, double L) {
  kieu_pt_thongke& r = Dwg().ScheduleRow(n);
  r = kieu_pt_thongke{};
  r.Quantity = static_cast<std::uint16_t>(quantity);
  r.Thickness = t;
  r.WidthStart = b1;
  r.WidthEnd = b2;
  r.Length = L;
}

int NextScheduleRow() { return ++Dwg().ScheduleRowCount; }

double SplicePlateThickness(int node) {
  const DetailRecords& d = Dwg().Details;
  for (const DetailRecord1& r : d.Type1)
    if (r.ConnectionNumber == node) return r.PlateThickness / kMm;
  for (const DetailRecord2& r : d.Type2)
    if (r.ConnectionNumber == node) return r.PlateThickness / kMm;
  return 0;
}

bool OnLineOf(const Doan_dam& s, double x, double y) {
  const double L = Length(s);
  return L > kNear &&
         std::fabs((x - s.X1) * (s.Y2 - s.Y1) - (y - s.Y1) * (s.X2 - s.X1)) / L < kNear;
}

// A rafter splice on segment s: a joint of type 1 or 2 at a point of it where the rafter goes on
// in line beyond (inside the segment, or at an end another segment in line with it starts from).
struct Splice {
  int node = 0;
  double along = 0;  // m from the segment's first end
  double plate = 0;  // m from the joint to the face of the plate each piece ends at
};

std::vector<Splice> SplicesOn(const Doan_dam& s) {
  const DrawingModel& m = Dwg();
  std::vector<Splice> found;
  const double L = Length(s);
  for (const int n : m.ConnectionNodes) {
    const int j = DrawingNodeIndex(n);
    const auto type = m.TypeByConnection.find(n);
    if (j == 0 || type == m.TypeByConnection.end() || (type->second != 1 && type->second != 2))
      continue;
    const FrameNode& node = m.Nodes[static_cast<std::size_t>(j - 1)];
    if (!PointOnSegment(node.X, node.Y, s.X1, s.Y1, s.X2, s.Y2)) continue;
    const double a = std::hypot(node.X - s.X1, node.Y - s.Y1);
    bool inLine = a > kNear && a < L - kNear;
    for (const Doan_dam& r : m.RafterSegments) {
      if (&r == &s || !OnLineOf(s, r.X1, r.Y1) || !OnLineOf(s, r.X2, r.Y2)) continue;
      inLine = inLine || Near(r.X1, r.Y1, node.X, node.Y) || Near(r.X2, r.Y2, node.X, node.Y);
    }
    const bool again = std::any_of(found.begin(), found.end(),
                                   [&](const Splice& c) { return std::fabs(c.along - a) < kNear; });
    // Two bolted end plates (type 2): each piece ends at its own; one plate both pieces are
    // welded to (type 1): each ends at its face, half its thickness from the joint.
    const double plate = SplicePlateThickness(n) / (type->second == 1 ? 2 : 1);
    if (inLine && !again) found.push_back({n, a, plate});
  }
  std::sort(found.begin(), found.end(),
            [](const Splice& a, const Splice& b) { return a.along < b.along; });
  return found;
}

// The schedule rows of a member's plate pieces and their callouts: a flange 1 piece and a
// flange 2 piece alike share one row of two. Columns are called out beside their faces, rafters
// on theirs, each piece at its own middle.
struct PieceRows {
  std::vector<int> row;  // the schedule row of each piece of the member
};

PieceRows MemberRows(TVDRAW4* ctl, const FrameMember& mem) {
  const DrawingModel& m = Dwg();
  const double H = m.DrawingTextHeight;
  PieceRows out;
  out.row.assign(mem.pieces.size(), 0);
  const double L = mem.length;
  const double ux = L > 0 ? (mem.X2 - mem.X1) / L : 0, uy = L > 0 ? (mem.Y2 - mem.Y1) / L : 1;
  const double d = (mem.X1 - mem.X2) * (mem.Y1 - mem.Y2);
  const auto pointAt = [&](double along) {
    const double a = std::clamp(along, 0.0, L);
    return Point2{mem.X1 + a * ux, mem.Y1 + a * uy};
  };
  // The segment and its depth at a point of the member.
  const auto segmentAt = [&](double along) -> const Doan_dam& {
    std::size_t k = 0;
    for (std::size_t i = 0; i < mem.segments.size(); ++i)
      if (along >= mem.segmentFrom[i] - kNear) k = i;
    const std::size_t s = static_cast<std::size_t>(mem.segments[k]);
    return mem.column ? static_cast<const Doan_dam&>(m.ColumnSegments[s]) : m.RafterSegments[s];
  };
  const auto depthAt = [&](double along) {
    const double a = std::clamp(along, 0.0, L);
    const Doan_dam& s = segmentAt(a);
    const double l = Length(s);
    std::size_t k = 0;
    for (std::size_t i = 0; i < mem.segments.size(); ++i)
      if (a >= mem.segmentFrom[i] - kNear) k = i;
    const double t = l > 0 ? std::clamp((a - mem.segmentFrom[k]) / l, 0.0, 1.0) : 0;
    return s.h1 + t * (s.h2 - s.h1);
  };
  for (std::size_t i = 0; i < mem.pieces.size(); ++i) {
    if (out.row[i] != 0) continue;
    const PlatePiece& p = mem.pieces[i];
    int quantity = 1;
    // The flange 2 piece that is this flange 1 piece's twin.
    std::size_t twin = mem.pieces.size();
    if (p.kind == PlateKind::Flange1)
      for (std::size_t j = 0; j < mem.pieces.size(); ++j) {
        const PlatePiece& q = mem.pieces[j];
        if (q.kind == PlateKind::Flange2 && out.row[j] == 0 && std::fabs(q.from - p.from) < 5e-4 &&
            std::fabs(q.to - p.to) < 5e-4 && std::fabs(q.Length() - p.Length()) < 5e-4 &&
            q.t == p.t && q.b1 == p.b1) {
          twin = j, quantity = 2;
          break;
        }
      }
    const int n = NextScheduleRow();
    out.row[i] = n;
    if (twin < mem.pieces.size()) out.row[twin] = n;
    PlateRow(n, quantity, p.t, p.b1, p.b2, p.Length());
    const std::string text =
        PlateText(p.t * kMm, p.b1 * kMm, p.b2 * kMm, p.Length() * kMm);
    // The piece's middle, or as far in as half its length from a splice it reaches beyond (a
    // vertical cut's longer flange) or nearly so (a bottom flange longer along its taper than
    // along the member), so that its leader plainly stands between the splices.
    double mid = (p.from + p.to) / 2;
    if (mem.splicedStart) mid = std::max(mid, std::min(p.Length() / 2, p.to));
    if (mem.splicedEnd) mid = std::min(mid, std::max(L - p.Length() / 2, p.from));
    const double h = depthAt(mid);
    const Point2 at = pointAt(mid);
    if (mem.column) {
      const Doan_cot& c = static_cast<const Doan_cot&>(segmentAt(mid));
      double x = U(at.x);
      const bool web = p.kind == PlateKind::Web;
      // The flanges beside the section's -X face, the web at its middle.
      if (!web && c.ColumnSide == 1) x -= U(h / 2);
      if (!web && c.ColumnSide == 3) x -= U(h);
      if (web && c.ColumnSide == 2) x += U(h / 2);
      if (web && c.ColumnSide == 3) x -= U(h / 2);
      if (p.kind == PlateKind::Flange2 && quantity == 1) {
        if (c.ColumnSide == 1) x += U(h);
        if (c.ColumnSide == 2 || c.ColumnSide == 3) x += U(h);
      }
      DrawShortCallout(ctl, kTextLayer, "   " + text, x, U(at.y) - (web ? 0 : 6), H,
                       std::to_string(n));
      continue;
    }
    // The plate's edge (flange 1 its top, the web its middle, flange 2 its bottom) at a point
    // along the member, and other points of it a callout that finds no room may start from:
    // across its middle, then out towards its ends.
    const auto edge = [&](double a) {
      const Point2 q = pointAt(a);
      const double down = p.kind == PlateKind::Flange1 ? 0
                          : p.kind == PlateKind::Web   ? depthAt(a) / 2
                                                       : depthAt(a);
      return Point2{U(q.x), U(q.y - down)};
    };
    const auto others = [&](double first) {
      const double lo = std::max(p.from, 0.0), hi = std::min(p.to, L);
      std::vector<Point2> points;
      // A spliced member's callouts stay at their middles, plainly between the splices.
      if (mem.spliced) return points;
      for (const double f : {0.5, 0.35, 0.65, 0.2, 0.8}) {
        const double a = lo + f * (hi - lo);
        if (std::fabs(a - first) > 0.05 * (hi - lo)) points.push_back(edge(a));
      }
      return points;
    };
    // Flange 2 a third of the way along, clear of flange 1's callout at the middle; a spliced
    // member's at its middle, plainly between its splices.
    const double along = p.kind != PlateKind::Flange2 ? mid
                         : mem.spliced                ? mid
                         : d < 0                      ? (p.from + 2 * p.to) / 3
                                                      : (2 * p.from + p.to) / 3;
    const Point2 q = edge(along);
    const int dir = p.kind == PlateKind::Flange1 ? (d < 0 ? 1 : 2) : (d < 0 ? 3 : 4);
    DrawMarkCallout(ctl, kTextLayer, text, q.x, q.y, H, std::to_string(n), dir, others(along));
  }
  return out;
}

// Where the rows of a segment are found: its members (the member, the piece rows, and the
// segment's first end along the member).
struct SegmentPlace {
  const FrameMember* member;
  const PieceRows* rows;
  double from;
};

// The rows of the plates that a segment holds at a point (m from its first end).
void RowsAt(const std::vector<SegmentPlace>& places, double along, int& f1, int& f2, int& web) {
  for (const SegmentPlace& p : places) {
    const double a = p.from + along;
    if (a < -kNear || a > p.member->length + kNear) continue;
    // The piece there, else the nearest of its plate: a segment the model ends inside the column
    // a beam stops at belongs to the piece cut short of it.
    double miss[3] = {1e300, 1e300, 1e300};
    for (std::size_t i = 0; i < p.member->pieces.size(); ++i) {
      const PlatePiece& q = p.member->pieces[i];
      const double lo = std::max(q.from, 0.0) - kNear;
      const double hi = std::min(q.to, p.member->length) + kNear;
      const double off = a < lo ? lo - a : a > hi ? a - hi : 0;
      double& best = miss[static_cast<int>(q.kind) - 1];
      if (off > best) continue;
      best = off;
      const int n = p.rows->row[i];
      if (q.kind == PlateKind::Flange1) f1 = n;
      if (q.kind == PlateKind::Flange2) f2 = n;
      if (q.kind == PlateKind::Web) web = n;
    }
  }
}

// The two cuts of a segment, at 1/6 and 5/6 of its length, each naming the plates of the piece
// it cuts.
void AppendCuts(std::vector<MemberPlateRow>& list, const Doan_dam& s, char kind,
                const std::vector<SegmentPlace>& places) {
  MemberPlateRow r;
  r.FlangeWidth = s.bf1;
  r.FlangeThickness = s.tf1;
  r.WebThickness = s.tw;
  r.MemberKind = kind;
  const auto rowsAt = [&](double along) {
    r.Flange1Row = s.Flange1Row;
    r.Flange2Row = s.Flange2Row;
    r.WebRow = s.WebRow;
    RowsAt(places, along, r.Flange1Row, r.Flange2Row, r.WebRow);
  };
  rowsAt(Length(s) / 6);
  r.Depth = s.h1;
  r.ViewX = (5 * s.X1 + s.X2) / 6;
  r.ViewY = (5 * s.Y1 + s.Y2) / 6;
  list.push_back(r);
  rowsAt(5 * Length(s) / 6);
  r.Depth = s.h2;
  r.ViewX = (s.X1 + 5 * s.X2) / 6;
  r.ViewY = (s.Y1 + 5 * s.Y2) / 6;
  list.push_back(r);
}

bool SameSection(const MemberPlateRow& a, const MemberPlateRow& b) {
  return a.Depth == b.Depth && a.FlangeWidth == b.FlangeWidth &&
         a.FlangeThickness == b.FlangeThickness && a.WebThickness == b.WebThickness &&
         a.Flange1Row == b.Flange1Row && a.Flange2Row == b.Flange2Row && a.WebRow == b.WebRow;
}

// The cut marks of the list's rows on the elevation.
void DrawCutMarks(TVDRAW4* ctl) {
  const DrawingModel& m = Dwg();
  const double H = m.DrawingTextHeight;
  for (std::size_t k = 0; k < m.MemberPlates.size(); ++k) {
    const MemberPlateRow& r = m.MemberPlates[k];
    const std::string text = std::to_string(k + 1);
    const double x = U(r.ViewX), y = U(r.ViewY);
    if (r.MemberKind == 'D') {
      DrawLabel(ctl, kTextLayer, text, x, y + 6, H, 0, 2);
      DrawLabel(ctl, kTextLayer, text, x, y - 12, H, 0, 2);
      continue;
    }
    double xl = x - 6, xr = x + 6;
    for (const Doan_cot& c : m.ColumnSegments) {
      if (!PointOnSegment(r.ViewX, r.ViewY, c.X1, c.Y1, c.X2, c.Y2)) continue;
      const double depth = U((c.h1 + c.h2) / 2);
      if (c.ColumnSide == 1) xl -= depth / 2, xr += depth / 2;
      if (c.ColumnSide == 3) xl -= depth;
      if (c.ColumnSide == 2) xr += depth;
    }
    DrawLabel(ctl, kTextLayer, text, xl, y, H, 90, 1);
    DrawLabel(ctl, kTextLayer, text, xr, y, H, 90, 1);
  }
}

// The length in millimetres of schedule row n, none for row 0.
bool RowLength(int n, double& mm) {
  if (n < 1) return false;
  mm = Dwg().ScheduleRow(n).Length * 1000;
  return true;
}

// The webs whose ends are not square drawn apart under the section views at the drawing scale,
// their top edge level, one under the other: the outline, its mark and its dimensions in whole
// millimetres (the top and bottom edges, and each part of each end, along and across the web).
void DrawSkewedWebs(TVDRAW4* ctl, const std::vector<FrameMember>& members,
                    const std::vector<PieceRows>& rows) {
  const DrawingModel& m = Dwg();
  const double H = m.DrawingTextHeight;
  const SheetBox drawn = DrawnSoFar();
  double y0 = drawn.empty ? -300 : drawn.ymin - 40;
  const auto dim = [&](double x1, double y1, double x2, double y2, double mm) {
    if (std::fabs(mm) < 0.5) return;
    DrawAlignedDim(ctl, m.DrawingScale, m.DrawingScale, x1, y1, x2, y2, m.Layer(5),
                   std::to_string(std::llround(std::fabs(mm))));
  };
  for (std::size_t i = 0; i < members.size(); ++i)
    for (std::size_t j = 0; j < members[i].pieces.size(); ++j) {
      const PlatePiece& p = members[i].pieces[j];
      if (p.kind != PlateKind::Web || !p.SkewedEnds()) continue;
      double a0 = 1e300, a1 = -1e300, depth = 0;
      for (const auto& [a, d] : p.outline) {
        a0 = std::min(a0, a), a1 = std::max(a1, a);
        depth = std::max(depth, d);
      }
      const double top = p.outline.front().second;
      const auto X = [&](double a) { return U(a - a0); };
      const auto Y = [&](double d) { return y0 - U(d - top); };
      std::vector<Point2> pts;
      for (const auto& [a, d] : p.outline) pts.push_back({X(a), Y(d)});
      DrawClosedOutline(ctl, m.Layer(1), pts);
      const std::size_t n = p.outline.size();
      // The ends: the first from its top corner down, the last from its bottom corner up.
      const std::size_t firstEnd = p.firstEnd;
      const auto& tl = p.outline.front();
      const auto& tr = p.outline.back();
      const auto& bl = p.outline[firstEnd - 1];
      const auto& br = p.outline[firstEnd];
      dim(X(tl.first), y0 + 8, X(tr.first), y0 + 8, (tr.first - tl.first) * kMm);
      // The length listed: the web's whole extent along the member, when its top edge is shorter.
      if ((a1 - a0) - (tr.first - tl.first) > 5e-4)
        dim(X(a0), y0 + 16, X(a1), y0 + 16, (a1 - a0) * kMm);
      const double yb = Y(depth) - 8;
      dim(X(bl.first), yb, X(br.first), yb, (br.first - bl.first) * kMm);
      // Each part of each end, across the web at its side and along it under the web.
      for (std::size_t k = 0; k + 1 < n; ++k) {
        if (k + 1 == firstEnd) continue;  // the bottom edge
        const auto& q0 = p.outline[k];
        const auto& q1 = p.outline[k + 1];
        const bool left = k + 1 < firstEnd;
        const double xs = left ? X(a0) - 8 : X(a1) + 8;
        dim(xs, Y(q0.second), xs, Y(q1.second), (q1.second - q0.second) * kMm);
        const double ya = yb - 8;
        dim(X(q0.first), ya, X(q1.first), ya, (q1.first - q0.first) * kMm);
      }
      const int row = rows[i].row[j];
      const kieu_pt_thongke& r = Dwg().ScheduleRow(row);
      DrawMarkCallout(ctl, kTextLayer,
                      PlateText(r.Thickness * kMm, r.WidthStart * kMm, r.WidthEnd * kMm,
                                r.Length * kMm),
                      (X(a0) + X(a1)) / 2, Y((top + depth) / 2), H, std::to_string(row), 1);
      y0 = Y(depth) - 24 - 4 * H;
    }
}

}  // namespace

int FindOnRafter(double X, double Y, double& V) {
  V = 0;
  int result = 1;
  const DrawingModel& m = Dwg();
  for (const Doan_dam& s : m.RafterSegments) {
    if (!PointOnSegment(X, Y, s.X1, s.Y1, s.X2, s.Y2)) continue;
    result = 3;
    V = DepthAt(s, s.X1, s.X2, X, X, Y);
  }
  for (const Doan_dam& s : m.RafterSegments) {
    if (Near(s.X1, s.Y1, X, Y)) result = 2, V = s.h1;
    if (Near(s.X2, s.Y2, X, Y)) result = 2, V = s.h2;
  }
  return result;
}

int FindOnColumn(int Skip, double X, double Y, double& V, int& Index) {
  V = 0;
  Index = 0;
  int result = 4;
  const DrawingModel& m = Dwg();
  const int rafters = static_cast<int>(m.RafterSegments.size());
  for (int k = 1; k <= rafters; ++k) {
    const Doan_dam& s = m.RafterSegments[static_cast<std::size_t>(k - 1)];
    if (k != Skip && (Near(s.X1, s.Y1, X, Y) || Near(s.X2, s.Y2, X, Y))) result = 1, V = 0;
  }
  const bool own = Skip >= 1 && Skip <= rafters;
  const double xr1 = own ? m.RafterSegments[static_cast<std::size_t>(Skip - 1)].X1 : X;
  const double xr2 = own ? m.RafterSegments[static_cast<std::size_t>(Skip - 1)].X2 : X;
  // The part of the column depth V on the rafter's side of the reference line at xc.
  auto sideRule = [&](const Doan_cot& c, double xc) {
    if (c.ColumnSide == 1) {
      V /= 2;
    } else if (own && c.ColumnSide == 2 && xr1 <= xc && xr2 <= xc) {
      V = 0;
    } else if (own && c.ColumnSide == 3 && xr1 >= xc && xr2 >= xc) {
      V = 0;
    }
  };
  const int columns = static_cast<int>(m.ColumnSegments.size());
  for (int j = 1; j <= columns; ++j) {
    const Doan_cot& c = m.ColumnSegments[static_cast<std::size_t>(j - 1)];
    if (!PointOnSegment(X, Y, c.X1, c.Y1, c.X2, c.Y2)) continue;
    result = 3, Index = j;
    V = DepthAt(c, c.Y1, c.Y2, Y, X, Y);
    sideRule(c, c.X1);
  }
  // At a step the column below the point wins: a beam framing in there hangs beside it.
  for (int j = 1; j <= columns; ++j) {
    const Doan_cot& c = m.ColumnSegments[static_cast<std::size_t>(j - 1)];
    if (Near(c.X1, c.Y1, X, Y)) {
      result = 2, Index = j, V = c.h1;
      sideRule(c, c.X1);
    }
  }
  for (int j = 1; j <= columns; ++j) {
    const Doan_cot& c = m.ColumnSegments[static_cast<std::size_t>(j - 1)];
    if (Near(c.X2, c.Y2, X, Y)) {
      result = 2, Index = j, V = c.h2;
      sideRule(c, c.X2);
    }
  }
  return result;
}

void DrawMemberPlates(TVDRAW4* ctl) {
  DrawingModel& m = Dwg();
  m.ScheduleRowCount = 0;
  // The members as the shop makes them, columns first; each segment's rows are those of the
  // pieces at its middle.
  const std::vector<FrameMember> columns = ColumnMembers(), rafters = RafterMembers();
  std::vector<PieceRows> columnRows, rafterRows;
  for (const FrameMember& mem : columns) columnRows.push_back(MemberRows(ctl, mem));
  for (const FrameMember& mem : rafters) rafterRows.push_back(MemberRows(ctl, mem));
  std::vector<std::vector<SegmentPlace>> columnPlaces(m.ColumnSegments.size()),
      rafterPlaces(m.RafterSegments.size());
  for (std::size_t i = 0; i < columns.size(); ++i)
    for (std::size_t k = 0; k < columns[i].segments.size(); ++k)
      columnPlaces[static_cast<std::size_t>(columns[i].segments[k])].push_back(
          {&columns[i], &columnRows[i], columns[i].segmentFrom[k]});
  for (std::size_t i = 0; i < rafters.size(); ++i)
    for (std::size_t k = 0; k < rafters[i].segments.size(); ++k)
      rafterPlaces[static_cast<std::size_t>(rafters[i].segments[k])].push_back(
          {&rafters[i], &rafterRows[i], rafters[i].segmentFrom[k]});
  const auto ownRows = [](Doan_dam& s, const std::vector<SegmentPlace>& places) {
    int f1 = 0, f2 = 0, web = 0;
    RowsAt(places, Length(s) / 2, f1, f2, web);
    s.Flange1Row = static_cast<std::uint16_t>(f1);
    s.Flange2Row = static_cast<std::uint16_t>(f2);
    s.WebRow = static_cast<std::uint16_t>(web);
  };
  for (std::size_t i = 0; i < m.ColumnSegments.size(); ++i)
    ownRows(m.ColumnSegments[i], columnPlaces[i]);
  for (std::size_t i = 0; i < m.RafterSegments.size(); ++i)
    ownRows(m.RafterSegments[i], rafterPlaces[i]);

  std::vector<MemberPlateRow>& list = m.MemberPlates;
  list.clear();
  for (std::size_t i = 0; i < m.RafterSegments.size(); ++i)
    AppendCuts(list, m.RafterSegments[i], 'D', rafterPlaces[i]);
  for (std::size_t i = 0; i < m.ColumnSegments.size(); ++i)
    AppendCuts(list, m.ColumnSegments[i], 'C', columnPlaces[i]);
  for (std::size_t i = 0; i + 1 < list.size(); ++i)
    for (std::size_t j = i + 1; j < list.size();) {
      if (SameSection(list[i], list[j]))
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(j));
      else
        ++j;
    }
  m.MemberPlateCount = static_cast<int>(list.size());

  DrawCutMarks(ctl);
  m.ViewNumberCounter = 0;
  for (int k = 1; k <= m.MemberPlateCount; ++k) {
    const double x = 150.0 * ((k - 1) % 5), y = -300.0 - 150.0 * ((k - 1) / 5);
    // The dimensions first: the callouts keep off their lines.
    DimMemberPlate(ctl, k, x, y);
    DrawMemberPlate(ctl, k, x, y);
  }
  DrawSkewedWebs(ctl, rafters, rafterRows);
  DimColumnBases(ctl);
}

void DrawMemberPlate(TVDRAW4* ctl, int Row, double X, double Y) {
  DrawingModel& m = Dwg();
  const MemberPlateRow r = m.MemberPlates.at(static_cast<std::size_t>(Row - 1));
  const double H = m.DrawingTextHeight;
  const double tf = r.FlangeThickness * kMm, bf = r.FlangeWidth * kMm;
  const double tw = r.WebThickness * kMm, hw = (r.Depth - 2 * r.FlangeThickness) * kMm;
  double L1 = 0, L2 = 0, Lw = 0;
  const bool f1 = RowLength(r.Flange1Row, L1), f2 = RowLength(r.Flange2Row, L2),
             web = RowLength(r.WebRow, Lw);
  // The callout names the plate as its schedule row does (both widths of a tapered plate).
  auto callout = [&](bool has, double x, double y, int mark, int dir) {
    if (!has) return;
    const kieu_pt_thongke& row = m.ScheduleRow(mark);
    DrawMarkCallout(ctl, kTextLayer,
                    PlateText(row.Thickness * kMm, row.WidthStart * kMm, row.WidthEnd * kMm,
                              row.Length * kMm),
                    x, y, H, std::to_string(mark), dir);
  };
  std::string title;
  double tx = 0, ty = 0;
  if (r.MemberKind == 'D') {
    DrawIPlateOutline(ctl, m.DetailScale, m.Layer(1), X, Y, tf, bf, hw, tw, tf, bf);
    const double xc = X + W(bf) / 2;
    callout(f1, xc, Y, r.Flange1Row, 1);
    callout(web, xc, Y - W(hw) / 2, r.WebRow, 1);
    callout(f2, xc, Y - W(hw + 2 * tf), r.Flange2Row, 4);
    tx = xc, ty = Y - W(hw + 2 * tf) - 18;
  } else {
    DrawIPlateOutline2(ctl, m.DetailScale, m.Layer(1), X, Y, tf, bf, hw, tw, tf, bf);
    callout(f1, X, Y, r.Flange1Row, 2);
    callout(web, X + W(hw) / 2, Y - W(bf) / 2, r.WebRow, 1);
    callout(f2, X + W(hw + 2 * tf), Y - W(bf), r.Flange2Row, 4);
    tx = X + W(hw + 2 * tf) / 2, ty = Y - W(bf) - 18;
  }
  const std::string n = std::to_string(++m.ViewNumberCounter);
  DrawLabel(ctl, kTextLayer, n + "-" + n, tx, ty, H, 90, 1);
}

void DimMemberPlate(TVDRAW4* ctl, int Row, double X, double Y) {
  const DrawingModel& m = Dwg();
  const MemberPlateRow& r = m.MemberPlates.at(static_cast<std::size_t>(Row - 1));
  const double b = r.FlangeWidth * kMm, d = r.Depth * kMm;
  auto dim = [&](double x1, double y1, double x2, double y2, double value) {
    DrawAlignedDim(ctl, m.DrawingScale, m.DetailScale, x1, y1, x2, y2, m.Layer(5),
                   FormatFix(value, 3));
  };
  if (r.MemberKind == 'D') {
    dim(X, Y + 6, X + W(b), Y + 6, b);
    dim(X - 6, Y - W(d), X - 6, Y, d);
  } else {
    dim(X - 6, Y - W(b), X - 6, Y, b);
    dim(X, Y + 6, X + W(d), Y + 6, d);
  }
}

void DimColumnBases(TVDRAW4* ctl) {
  const DrawingModel& m = Dwg();
  std::vector<double> bases;
  for (const Doan_cot& c : m.ColumnSegments)
    if (std::fabs(c.Y1 - m.FrameYMin) < 0.05) bases.push_back(c.X1);
  auto dim = [&](double a, double b, double below) {
    const double y = U(m.FrameYMin) - below;
    DrawAlignedDim(ctl, m.DrawingScale, m.DrawingScale, U(a), y, U(b), y, m.Layer(5),
                   FormatFix((b - a) * kMm, 6));
  };
  // Left to right, each base once: the chain of spans, and the overall length under it when the
  // chain has more than one span (one span is the overall length already).
  std::sort(bases.begin(), bases.end());
  bases.erase(std::unique(bases.begin(), bases.end(),
                          [](double a, double b) { return std::fabs(a - b) < 0.05; }),
              bases.end());
  for (std::size_t i = 0; i + 1 < bases.size(); ++i) dim(bases[i], bases[i + 1], 12);
  if (bases.size() >= 3) dim(bases.front(), bases.back(), 18);
}

void DrawRafterSplices(TVDRAW4* ctl, SpliceDrawing part) {
  const DrawingModel& m = Dwg();
  const double H = m.DrawingTextHeight;
  // The joints as read (the marks move those on a column drawn beside its line).
  const std::vector<FrameNode>& nodes = m.NodesAsRead.empty() ? m.Nodes : m.NodesAsRead;
  // Each dimension once: its ends in drawing units, to a thousandth.
  std::vector<std::array<long long, 4>> drawn;
  for (const Doan_dam& s : m.RafterSegments) {
    const double L = Length(s);
    if (L < kNear) continue;
    const double ux = (s.X2 - s.X1) / L, uy = (s.Y2 - s.Y1) / L;
    const auto along = [&](double x, double y) { return (x - s.X1) * ux + (y - s.Y1) * uy; };
    for (const Splice& c : SplicesOn(s)) {
      // A line across the rafter where a splice cuts the segment (its ends have theirs).
      if (part == SpliceDrawing::Lines && c.along > kNear && c.along < L - kNear) {
        const double x = s.X1 + c.along * ux, y = s.Y1 + c.along * uy;
        const double h = s.h1 + c.along / L * (s.h2 - s.h1);
        DrawLine(ctl, m.Layer(1), U(x), U(y), U(x), U(y - h));
      }
      if (part != SpliceDrawing::Dimensions) continue;
      // Set out between the joints either side of it on the rafter's line: the nearest
      // connections, or the ends of the run of segments in line with this one.
      std::vector<std::pair<double, double>> parts;
      for (const Doan_dam& r : m.RafterSegments)
        if (OnLineOf(s, r.X1, r.Y1) && OnLineOf(s, r.X2, r.Y2))
          parts.emplace_back(std::min(along(r.X1, r.Y1), along(r.X2, r.Y2)),
                             std::max(along(r.X1, r.Y1), along(r.X2, r.Y2)));
      double before = c.along, after = c.along;
      for (bool grew = true; grew;) {
        grew = false;
        for (const auto& [a, b] : parts) {
          if (a > after + kNear || b < before - kNear) continue;
          if (a < before - kNear) before = a, grew = true;
          if (b > after + kNear) after = b, grew = true;
        }
      }
      for (const int other : m.ConnectionNodes) {
        const int k = DrawingNodeIndex(other);
        if (k == 0 || other == c.node) continue;
        const FrameNode& o = nodes[static_cast<std::size_t>(k - 1)];
        if (!OnLineOf(s, o.X, o.Y)) continue;
        const double t = along(o.X, o.Y);
        if (t < c.along - kNear && t > before) before = t;
        if (t > c.along + kNear && t < after) after = t;
      }
      // Above the rafter, square to it, six text heights out; where the chain would cross a
      // joint's mark (the splice's own bubble stands over it), further out a text height at a
      // time until it keeps half of one off every mark's bubble.
      const double nx = ux >= 0 ? -uy : uy, ny = ux >= 0 ? ux : -ux;
      const std::array<std::pair<double, double>, 2> spans{std::pair{before, c.along},
                                                           std::pair{c.along, after}};
      const auto chainClear = [&](double off) {
        for (const auto& [t1, t2] : spans) {
          if (t2 - t1 < kNear) continue;
          const double a = U(t1) - kDimTickReach, b = U(t2) + kDimTickReach;
          const double x0 = U(s.X1) + nx * off, y0 = U(s.Y1) + ny * off;
          if (!LineClearOfBubbles(x0 + a * ux, y0 + a * uy, x0 + b * ux, y0 + b * uy, 0.5 * H))
            return false;
        }
        return true;
      };
      double off = 6 * H;
      for (int k = 0; k < 8 && !chainClear(off); ++k) off += H;
      for (const auto& [t1, t2] : spans) {
        if (t2 - t1 < kNear) continue;
        double x1 = U(s.X1 + t1 * ux) + nx * off, y1 = U(s.Y1 + t1 * uy) + ny * off;
        double x2 = U(s.X1 + t2 * ux) + nx * off, y2 = U(s.Y1 + t2 * uy) + ny * off;
        // Each span once, by its ends on the rafter's line.
        const auto key = [](double v) { return std::llround(v * kMm); };
        std::array<long long, 4> id{key(U(s.X1 + t1 * ux)), key(U(s.Y1 + t1 * uy)),
                                    key(U(s.X1 + t2 * ux)), key(U(s.Y1 + t2 * uy))};
        if (id[0] > id[2]) std::swap(id[0], id[2]), std::swap(id[1], id[3]);
        if (x1 > x2) std::swap(x1, x2), std::swap(y1, y2);  // read from the left
        if (std::find(drawn.begin(), drawn.end(), id) != drawn.end()) continue;
        drawn.push_back(id);
        DrawAlignedDim(ctl, m.DrawingScale, m.DrawingScale, x1, y1, x2, y2, m.Layer(5),
                       std::to_string(std::llround((t2 - t1) * kMm)));
      }
    }
  }
}

namespace {

// The lowest bottom and highest top (drawing units) of the rafters drawn over [x0, x1] whose
// depth, hung plumb under their tops, meets the band from y0 to y1; none where no rafter does.
std::optional<std::pair<double, double>> RafterBandOver(double x0, double x1, double y0,
                                                        double y1) {
  std::optional<std::pair<double, double>> out;
  for (const Doan_dam& s : Dwg().RafterSegments) {
    const double a = std::max(x0, U(std::min(s.X1, s.X2)));
    const double b = std::min(x1, U(std::max(s.X1, s.X2)));
    if (!(b > a) || std::fabs(s.X2 - s.X1) < 1e-9) continue;
    // Top and bottom are straight over the segment: the band's ends and the range's ends hold
    // their extremes.
    const auto topAt = [&](double x) {
      const double t = (x / U(1) - s.X1) / (s.X2 - s.X1);
      return std::pair{U(s.Y1 + t * (s.Y2 - s.Y1) - (s.h1 + t * (s.h2 - s.h1))),
                       U(s.Y1 + t * (s.Y2 - s.Y1))};
    };
    bool meets = false;
    double lo = 1e300, hi = -1e300;
    for (int q = 0; q <= 8; ++q) {
      const auto [bottom, top] = topAt(a + q * (b - a) / 8);
      meets = meets || (bottom < y1 && top > y0);
      lo = std::min(lo, bottom), hi = std::max(hi, top);
    }
    if (!meets) continue;
    out = out ? std::pair{std::min(out->first, lo), std::max(out->second, hi)}
              : std::pair{lo, hi};
  }
  return out;
}

}  // namespace

void DrawButtWelds(TVDRAW4* ctl, const std::vector<MarkCircle>& marks) {
  const DrawingModel& m = Dwg();
  const double H = m.DrawingTextHeight;
  const std::string kWeld = "HÀN ĐỐI ĐẦU";
  for (const FrameMember& mem : RafterMembers()) {
    if (mem.buttWelds.empty() || mem.length <= 0) continue;
    const double ux = (mem.X2 - mem.X1) / mem.length, uy = (mem.Y2 - mem.Y1) / mem.length;
    const double nx = ux >= 0 ? -uy : uy, ny = ux >= 0 ? ux : -ux, off = 9 * H;
    const double angle = AngleDeg(ux >= 0 ? ux : -ux, ux >= 0 ? uy : -uy);
    for (const double w : mem.buttWelds) {
      const double x = mem.X1 + w * ux, y = mem.Y1 + w * uy;
      // The depth there: the segment that starts at the weld.
      double h = 0;
      for (std::size_t i = 0; i < mem.segments.size(); ++i)
        if (std::fabs(mem.segmentFrom[i] - w) < 0.001)
          h = m.RafterSegments[static_cast<std::size_t>(mem.segments[i])].h1;
      // The weld's name over its set-out's end, along the rafter.
      (void)h;
      // Placed with the elevation's other annotations, after the levels' leaders, so that it
      // keeps off them too.
      const double tx = U(x) + nx * (off + 2 * H), ty = U(y) + ny * (off + 2 * H);
      const auto name = [ctl, kWeld, tx, ty, H, angle] {
        DrawTextCentred(ctl, kTextLayer, kWeld, tx, ty, H, angle);
      };
      if (!Deferred(name)) name();
      // Set out from the member's first joint, above the rafter, square to it.
      double x1 = U(mem.X1) + nx * off, y1 = U(mem.Y1) + ny * off;
      double x2 = U(x) + nx * off, y2 = U(y) + ny * off;
      if (x1 > x2) std::swap(x1, x2), std::swap(y1, y2);
      DrawAlignedDim(ctl, m.DrawingScale, m.DrawingScale, x1, y1, x2, y2, m.Layer(5),
                     std::to_string(std::llround(w * kMm)));
    }
  }
  for (const FrameMember& mem : ColumnMembers()) {
    for (const double w : mem.buttWelds) {
      const double y = mem.Y1 + w * (mem.Y2 > mem.Y1 ? 1 : -1);
      // Across the wider of the two sections it joins (a step: the lower column's).
      const Doan_cot* c = nullptr;
      double h = 0;
      for (std::size_t i = 0; i < mem.segments.size(); ++i)
        if (std::fabs(mem.segmentFrom[i] - w) < 0.001) {
          c = &m.ColumnSegments[static_cast<std::size_t>(mem.segments[i])];
          h = c->h1;
          if (i > 0)
            h = std::max(h, m.ColumnSegments[static_cast<std::size_t>(mem.segments[i - 1])].h2);
        }
      if (!c) continue;
      const double x = c->X1;
      const double xl = c->ColumnSide == 1 ? x - h / 2 : c->ColumnSide == 3 ? x - h : x;
      DrawLine(ctl, m.Layer(1), U(xl), U(y), U(xl + h), U(y));
      // Its name placed with the elevation's other annotations, beside the column from a text
      // height off its face, and past the joints' rings and bubbles there by half a text height.
      // A circle over the name's middle sends it under the circle where that is the shorter way.
      const double width = TextWidth(kWeld, H), gap = H / 2;
      double left = U(xl + h) + H, ty = U(y) - H / 2;
      const auto onMark = [marks, width, H, gap](double l, double b) -> const MarkCircle* {
        const MarkCircle* hit = nullptr;
        for (const MarkCircle& r : marks) {
          const double dx = std::max({l - r.x, 0.0, r.x - (l + width)});
          const double dy = std::max({b - r.y, 0.0, r.y - (b + H)});
          if (std::hypot(dx, dy) < r.r + gap) hit = &r;
        }
        return hit;
      };
      for (int i = 0; i < 8; ++i) {
        const MarkCircle* hit = onMark(left, ty);
        if (!hit) break;
        const double right = hit->x + hit->r + gap - left;
        const double down = ty + H - (hit->y - hit->r - gap);
        if (hit->y > ty + H / 2 && down < right)
          ty -= down;
        else
          left += right;
      }
      // A weld within a rafter's depth (a column running up past the rafters) has its name
      // off the rafters beside it, half a text height off their flanges: inside a rafter's web it
      // would read as the rafter's and stand where its callouts start. It goes to the nearest
      // place, by half text heights up, down and away from the column, that keeps so off them,
      // off the marks, and a text height off the sheet's texts and lines; where there is none,
      // where the sheet's search puts it.
      const auto name = [ctl, kWeld, left, ty, width, H, gap, onMark] {
        if (RafterBandOver(left, left + width, ty - gap, ty + H + gap)) {
          std::vector<std::pair<int, int>> order;
          for (int i = 0; i <= 16; ++i)
            for (int j = -16; j <= 16; ++j) order.push_back({i, j});
          std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
            return a.first * a.first + a.second * a.second <
                   b.first * b.first + b.second * b.second;
          });
          for (const auto& [i, j] : order) {
            const double l = left + i * H / 2, b = ty + j * H / 2;
            if (RafterBandOver(l, l + width, b - gap, b + H + gap) || onMark(l, b)) continue;
            if (!ClearOfTextsBy(BoxOfText(kWeld, l + width / 2, b, H, 0, TextAlignH::Centre), H))
              continue;
            const PlacedGroup here;
            DrawTextAt(ctl, kTextLayer, kWeld, l + width / 2, b, H);
            return;
          }
        }
        DrawTextAt(ctl, kTextLayer, kWeld, left + width / 2, ty, H);
      };
      if (!Deferred(name)) name();
      // Six text heights left of the column; where it would cross a joint's mark there, further
      // out a text height at a time until it keeps half of one off every mark's bubble.
      double out = 6 * H;
      for (int k = 0; k < 8 && !LineClearOfBubbles(U(xl) - out, U(mem.Y1), U(xl) - out, U(y),
                                                   kDimTickReach + 0.5 * H);
           ++k)
        out += H;
      DrawAlignedDim(ctl, m.DrawingScale, m.DrawingScale, U(xl) - out, U(mem.Y1), U(xl) - out,
                     U(y), m.Layer(5), std::to_string(std::llround(w * kMm)));
    }
  }
}

void DrawRolledMembers(TVDRAW4* ctl) {
  DrawingModel& m = Dwg();
  m.ScheduleRowCount = 0;
  auto member = [&](Doan_dam& s) {
    const int n = NextScheduleRow();
    s.RolledRow = static_cast<std::uint16_t>(n);
    kieu_pt_thongke& r = m.ScheduleRow(n);
    r = kieu_pt_thongke{};
    r.Quantity = 1;
    r.Length = Length(s);
    r.ShapeText = s.SegmentKindText;
    r.MassPerMetre = RolledIMassPerMetre(s.SegmentKindText);
    DrawShortCallout(ctl, kTextLayer, "     " + s.SegmentKindText, U((s.X1 + s.X2) / 2),
                     U((s.Y1 + s.Y2) / 2), m.DrawingTextHeight, std::to_string(n));
  };
  for (Doan_cot& c : m.ColumnSegments) member(c);
  for (Doan_dam& s : m.RafterSegments) member(s);
  DimColumnBases(ctl);
}

double RolledIMassPerMetre(const std::string& Name) {
  struct Row {
    const char* name;
    double kgPerMetre;
  };
  static constexpr std::array<Row, 27> kRows = {{
      {"I10", 11.1},  {"I12", 13.0},  {"I14", 14.8},  {"I16", 16.9},  {"I18", 18.7},
      {"I18A", 19.9}, {"I20", 20.7},  {"I20A", 22.2}, {"I22", 23.7},  {"I22A", 25.4},
      {"I24", 27.3},  {"I24A", 29.4}, {"I27", 31.5},  {"I27A", 33.9}, {"I30", 36.5},
      {"I30A", 39.2}, {"I33", 42.2},  {"I36", 48.6},  {"I40", 56.1},  {"I45", 65.2},
      {"I50", 76.1},  {"I55", 88.6},  {"I60", 103},   {"I65", 119},   {"I70", 137},
      {"I70A", 158},  {"I70B", 184}}};
  std::string upper = Name;
  for (char& ch : upper)
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  for (const Row& r : kRows)
    if (upper == r.name) return r.kgPerMetre;
  return 0;
}

int DrawingNodeIndex(int Number) {
  const std::vector<FrameNode>& nodes = Dwg().Nodes;
  int index = 0;
  for (std::size_t i = 0; i < nodes.size(); ++i)
    if (nodes[i].Number == Number) index = static_cast<int>(i + 1);
  return index;
}

}  // namespace vek::dwg
