#include "drawing/memberplates.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "drawing/drawingmodel.h"
#include "drawing/numberformat.h"
#include "drawing/primitives.h"

namespace vek::dwg {

namespace {

constexpr double kNear = 0.001;   // metres: a point at a segment's end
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
// ("-6x414/374x4500").
std::string PlateText(double t, double b1, double b2, double L) {
  return std::string(1, '-').append(FormatShort(t)) + "x" + PlateWidthText(b1, b2, 3) + "x" +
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

// The plates of a column segment: its flange row (both flanges) and its web row.
void ColumnPlates(TVDRAW4* ctl, Doan_cot& c) {
  const double H = Dwg().DrawingTextHeight;
  double vs = 0, ve = 0;
  const bool knee = FindOnRafter(c.X1, c.Y1, vs) == 1 && FindOnRafter(c.X2, c.Y2, ve) == 2;
  const double L = Length(c) - (knee ? ve : 0);
  const double ym = (U(c.Y1) + U(c.Y2)) / 2;

  int n = NextScheduleRow();
  c.Flange1Row = c.Flange2Row = static_cast<std::uint16_t>(n);
  PlateRow(n, 2, c.tf1, c.bf1, knee ? c.bf2 : c.bf1, L);
  double xs = U(c.X1), xe = U(c.X2);
  if (c.ColumnSide == 1) xs -= U(c.h1 / 2), xe -= U(c.h2 / 2);
  if (c.ColumnSide == 3) xs -= U(c.h1), xe -= U(c.h2);
  DrawShortCallout(ctl, kTextLayer,
                   "   " + PlateText(c.tf1 * 1000, c.bf1 * 1000, (knee ? c.bf2 : c.bf1) * 1000,
                                     L * 1000),
                   (xs + xe) / 2, ym - 6, H, std::to_string(n));

  n = NextScheduleRow();
  c.WebRow = static_cast<std::uint16_t>(n);
  const double web1 = c.h1 - c.tf1 - c.tf2, web2 = c.h2 - c.tf1 - c.tf2;
  PlateRow(n, 1, c.tw, web1, web2, L);
  xs = U(c.X1), xe = U(c.X2);
  if (c.ColumnSide == 2) xs += U(c.h1 / 2), xe += U(c.h2 / 2);
  if (c.ColumnSide == 3) xs -= U(c.h1 / 2), xe -= U(c.h2 / 2);
  DrawShortCallout(ctl, kTextLayer, "   " + PlateText(c.tw * 1000, web1 * 1000, web2 * 1000, L * 1000),
                   (xs + xe) / 2, ym, H, std::to_string(n));
}

// A piece of a rafter segment between its ends and the splices that cut it: from and to are
// distances (m) from the segment's first end, with the schedule rows of its plates.
struct RafterPiece {
  double from = 0, to = 0;
  std::uint16_t Flange1Row = 0, Flange2Row = 0, WebRow = 0;
};

double SplicePlateThickness(int node) {
  const DetailRecords& d = Dwg().Details;
  for (const DetailRecord1& r : d.Type1)
    if (r.ConnectionNumber == node) return r.PlateThickness / 1000.0;
  for (const DetailRecord2& r : d.Type2)
    if (r.ConnectionNumber == node) return r.PlateThickness / 1000.0;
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

// The plates of rafter segment i (1-based): at a knee a row per flange and the web row; between
// rafters, or spanning between column sides, one row for both flanges and the web row; no rows
// when it fits none of these. A segment that splices cut gets these rows for each piece, each
// piece ending at the splice's end plate; its pieces are returned.
std::vector<RafterPiece> RafterPlates(TVDRAW4* ctl, int i, Doan_dam& s) {
  const DrawingModel& m = Dwg();
  const double H = m.DrawingTextHeight;
  double V1 = 0, V2 = 0;
  int i1 = 0, i2 = 0;
  const int cS = FindOnColumn(i, s.X1, s.Y1, V1, i1);
  const int cE = FindOnColumn(i, s.X2, s.Y2, V2, i2);
  const bool knee = (cS == 1 && cE == 2) || (cS == 2 && cE == 1);
  const bool inner = cS == 1 && cE == 1;
  const bool spanning = cS == 3 && cE == 3;
  if (!knee && !inner && !spanning) return {};

  const double L = Length(s);
  const double d = (s.X1 - s.X2) * (s.Y1 - s.Y2);
  const bool bare = V1 == 0 && V2 == 0;
  // What each plate gains (+) or loses (-) at the segment's first and second end: flange 1 of a
  // bare knee runs on over the column's top; plates spanning between columns stop at their sides.
  const double h =
      knee && bare ? m.ColumnSegments[static_cast<std::size_t>((cS == 2 ? i1 : i2) - 1)].h2 : 0;
  const double f1Start = spanning ? -V1 : cS == 2 ? h : 0;
  const double f1End = spanning ? -V2 : cE == 2 ? h : 0;
  const double wStart = spanning ? -V1 : 0, wEnd = spanning ? -V2 : 0;
  const double f2Start = bare ? 0 : -V1, f2End = bare ? 0 : -V2;

  // The splices cut the segment into pieces; one at an end shortens its plates by its end plate.
  const std::vector<Splice> splices = SplicesOn(s);
  std::vector<Splice> cuts;
  double startPlate = 0, endPlate = 0;
  for (const Splice& c : splices) {
    if (c.along < kNear) startPlate = c.plate;
    else if (c.along > L - kNear) endPlate = c.plate;
    else cuts.push_back(c);
  }
  std::vector<RafterPiece> pieces;
  for (std::size_t k = 0; k <= cuts.size(); ++k) {
    RafterPiece piece;
    piece.from = k == 0 ? 0 : cuts[k - 1].along;
    piece.to = k == cuts.size() ? L : cuts[k].along;
    const bool first = k == 0, last = k == cuts.size();
    // Each plate's ends along the segment: the piece's, moved by the end plates of its splices,
    // and by what the plate gains or loses at the segment's ends.
    const double a = piece.from + (first ? startPlate : cuts[k - 1].plate);
    const double b = piece.to - (last ? endPlate : cuts[k].plate);
    const double f1a = a - (first ? f1Start : 0), f1b = b + (last ? f1End : 0);
    const double wa = a - (first ? wStart : 0), wb = b + (last ? wEnd : 0);
    const double f2a = a - (first ? f2Start : 0), f2b = b + (last ? f2End : 0);
    const double Lf = f1b - f1a, Lw = wb - wa, L2 = f2b - f2a;
    // The piece's ends on the reference line, and its depths there.
    const auto at = [&](double along, double v1, double v2) {
      return along <= 0 ? v1 : along >= L ? v2 : v1 + along / L * (v2 - v1);
    };
    const double X1 = at(piece.from, s.X1, s.X2), Y1 = at(piece.from, s.Y1, s.Y2);
    const double X2 = at(piece.to, s.X1, s.X2), Y2 = at(piece.to, s.Y1, s.Y2);
    const double h1 = at(piece.from, s.h1, s.h2), h2 = at(piece.to, s.h1, s.h2);
    // A callout's point: a spliced segment's plates are called out at their own middles, so that
    // each plainly stops short of the splices; the others at the segment's middle.
    const auto point = [&](double from, double to, double x, double y) {
      if (splices.empty()) return Point2{x, y};
      const double t = (from + to) / 2;
      return Point2{U(s.X1 + t / L * (s.X2 - s.X1)), U(s.Y1 + t / L * (s.Y2 - s.Y1))};
    };

    // Flange 1 (with flange 2 when one row holds both).
    int n = NextScheduleRow();
    piece.Flange1Row = static_cast<std::uint16_t>(n);
    if (!knee) piece.Flange2Row = piece.Flange1Row;
    PlateRow(n, knee ? 1 : 2, s.tf1, s.bf1, s.bf1, Lf);
    const Point2 p1 = point(f1a, f1b, U((X1 + X2) / 2), U((Y1 + Y2) / 2));
    DrawMarkCallout(ctl, kTextLayer,
                    PlateText(s.tf1 * 1000, s.bf1 * 1000, s.bf1 * 1000, Lf * 1000), p1.x, p1.y,
                    H, std::to_string(n), d < 0 ? 1 : 2);

    n = NextScheduleRow();
    piece.WebRow = static_cast<std::uint16_t>(n);
    const double web1 = h1 - s.tf1 - s.tf2, web2 = h2 - s.tf1 - s.tf2;
    PlateRow(n, 1, s.tw, web1, web2, Lw);
    const double wm = (wa + wb) / 2, hm = at(wm, s.h1, s.h2);
    Point2 pw = point(wa, wb, U((X1 + X2) / 2), (U(Y1 - h1 / 2) + U(Y2 - h2 / 2)) / 2);
    if (!splices.empty()) pw.y -= U(hm / 2);
    DrawMarkCallout(ctl, kTextLayer, PlateText(s.tw * 1000, web1 * 1000, web2 * 1000, Lw * 1000),
                    pw.x, pw.y, H, std::to_string(n), d < 0 ? 3 : 4);

    if (knee) {
      n = NextScheduleRow();
      piece.Flange2Row = static_cast<std::uint16_t>(n);
      PlateRow(n, 1, s.tf2, s.bf2, s.bf2, L2);
      const double x1 = U(X1), x2 = U(X2), y1 = U(Y1 - h1), y2 = U(Y2 - h2);
      const std::string text = PlateText(s.tf2 * 1000, s.bf2 * 1000, s.bf2 * 1000, L2 * 1000);
      Point2 p2 = d < 0 ? Point2{(x1 + 2 * x2) / 3, (y1 + 2 * y2) / 3}
                        : Point2{(2 * x1 + x2) / 3, (2 * y1 + y2) / 3};
      if (!splices.empty()) {
        p2 = point(f2a, f2b, 0, 0);
        p2.y -= U(at((f2a + f2b) / 2, s.h1, s.h2));
      }
      DrawMarkCallout(ctl, kTextLayer, text, p2.x, p2.y, H, std::to_string(n), d < 0 ? 3 : 4);
    }
    pieces.push_back(piece);
  }
  // The segment's own rows: its first piece's.
  s.Flange1Row = pieces.front().Flange1Row;
  s.Flange2Row = pieces.front().Flange2Row;
  s.WebRow = pieces.front().WebRow;
  return pieces;
}

// The two cuts of a segment, at 1/6 and 5/6 of its length, each naming the plates of the piece
// it cuts (a segment without pieces: its own rows).
void AppendCuts(std::vector<MemberPlateRow>& list, const Doan_dam& s, char kind,
                const std::vector<RafterPiece>& pieces = {}) {
  MemberPlateRow r;
  r.FlangeWidth = s.bf1;
  r.FlangeThickness = s.tf1;
  r.WebThickness = s.tw;
  r.MemberKind = kind;
  const auto rowsAt = [&](double along) {
    r.Flange1Row = s.Flange1Row;
    r.Flange2Row = s.Flange2Row;
    r.WebRow = s.WebRow;
    for (const RafterPiece& p : pieces)
      if (along >= p.from && along <= p.to)
        r.Flange1Row = p.Flange1Row, r.Flange2Row = p.Flange2Row, r.WebRow = p.WebRow;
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
  for (int j = 1; j <= columns; ++j) {
    const Doan_cot& c = m.ColumnSegments[static_cast<std::size_t>(j - 1)];
    if (Near(c.X1, c.Y1, X, Y)) {
      result = 2, Index = j, V = c.h1;
      sideRule(c, c.X1);
    }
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
  for (Doan_cot& c : m.ColumnSegments) ColumnPlates(ctl, c);
  std::vector<std::vector<RafterPiece>> pieces;
  for (std::size_t i = 0; i < m.RafterSegments.size(); ++i)
    pieces.push_back(RafterPlates(ctl, static_cast<int>(i + 1), m.RafterSegments[i]));

  std::vector<MemberPlateRow>& list = m.MemberPlates;
  list.clear();
  for (std::size_t i = 0; i < m.RafterSegments.size(); ++i)
    AppendCuts(list, m.RafterSegments[i], 'D', pieces[i]);
  for (const Doan_cot& c : m.ColumnSegments) AppendCuts(list, c, 'C');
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
  DimColumnBases(ctl);
}

void DrawMemberPlate(TVDRAW4* ctl, int Row, double X, double Y) {
  DrawingModel& m = Dwg();
  const MemberPlateRow r = m.MemberPlates.at(static_cast<std::size_t>(Row - 1));
  const double H = m.DrawingTextHeight;
  const double tf = r.FlangeThickness * 1000, bf = r.FlangeWidth * 1000;
  const double tw = r.WebThickness * 1000, hw = (r.Depth - 2 * r.FlangeThickness) * 1000;
  double L1 = 0, L2 = 0, Lw = 0;
  const bool f1 = RowLength(r.Flange1Row, L1), f2 = RowLength(r.Flange2Row, L2),
             web = RowLength(r.WebRow, Lw);
  // The callout names the plate as its schedule row does (both widths of a tapered plate).
  auto callout = [&](bool has, double x, double y, int mark, int dir) {
    if (!has) return;
    const kieu_pt_thongke& row = m.ScheduleRow(mark);
    DrawMarkCallout(ctl, kTextLayer,
                    PlateText(row.Thickness * 1000, row.WidthStart * 1000, row.WidthEnd * 1000,
                              row.Length * 1000),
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
  const double b = r.FlangeWidth * 1000, d = r.Depth * 1000;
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
                   FormatFix((b - a) * 1000, 6));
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

void DrawRafterSplices(TVDRAW4* ctl) {
  const DrawingModel& m = Dwg();
  const double H = m.DrawingTextHeight;
  // Each dimension once: its ends in drawing units, to a thousandth.
  std::vector<std::array<long long, 4>> drawn;
  for (const Doan_dam& s : m.RafterSegments) {
    const double L = Length(s);
    if (L < kNear) continue;
    const double ux = (s.X2 - s.X1) / L, uy = (s.Y2 - s.Y1) / L;
    const auto along = [&](double x, double y) { return (x - s.X1) * ux + (y - s.Y1) * uy; };
    for (const Splice& c : SplicesOn(s)) {
      // A line across the rafter where a splice cuts the segment (its ends have theirs).
      if (c.along > kNear && c.along < L - kNear) {
        const double x = s.X1 + c.along * ux, y = s.Y1 + c.along * uy;
        const double h = s.h1 + c.along / L * (s.h2 - s.h1);
        DrawLine(ctl, m.Layer(1), U(x), U(y), U(x), U(y - h));
      }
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
        const FrameNode& o = m.Nodes[static_cast<std::size_t>(k - 1)];
        if (!OnLineOf(s, o.X, o.Y)) continue;
        const double t = along(o.X, o.Y);
        if (t < c.along - kNear && t > before) before = t;
        if (t > c.along + kNear && t < after) after = t;
      }
      // Above the rafter, square to it.
      const double nx = ux >= 0 ? -uy : uy, ny = ux >= 0 ? ux : -ux, off = 6 * H;
      for (const auto& [t1, t2] : {std::pair{before, c.along}, std::pair{c.along, after}}) {
        if (t2 - t1 < kNear) continue;
        double x1 = U(s.X1 + t1 * ux) + nx * off, y1 = U(s.Y1 + t1 * uy) + ny * off;
        double x2 = U(s.X1 + t2 * ux) + nx * off, y2 = U(s.Y1 + t2 * uy) + ny * off;
        if (x1 > x2) std::swap(x1, x2), std::swap(y1, y2);  // read from the left
        const auto key = [](double v) { return std::llround(v * 1000); };
        const std::array<long long, 4> id{key(x1), key(y1), key(x2), key(y2)};
        if (std::find(drawn.begin(), drawn.end(), id) != drawn.end()) continue;
        drawn.push_back(id);
        DrawAlignedDim(ctl, m.DrawingScale, m.DrawingScale, x1, y1, x2, y2, m.Layer(5),
                       std::to_string(std::llround((t2 - t1) * 1000)));
      }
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
