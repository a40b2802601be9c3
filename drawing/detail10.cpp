// Type 10: the top of a column with a beam on each side, each beam welded to its end plate and
// each end plate bolted through two rows of bolts to one of the column's flanges; a stiffener
// pair crosses the column at every flange of either beam. The plates, the column's flanges and
// the stiffeners stand where the joint's parts value (PartsOf, the value the calculation checks
// the bolts' rooms on) puts them. The elevation, then for each plate a front view with the beam's
// section and bolts and a view of its holes, the right plate's views 1600 mm lower. Type 17 (the
// column continuing above the joint) draws the same after its upper column (DrawColumnTopJoint).
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "drawing/detailcolumn.h"
#include "drawing/detailparts.h"
#include "drawing/details.h"
#include "drawing/drawingmodel.h"
#include "drawing/sheetlayout.h"

namespace vek::dwg {

namespace {

// One end plate with its beam and bolts, as its views need them (mm unless stated).
struct PlateSide {
  // Plate width, length, section width, beam depth and plate thickness; the beam's flange
  // thickness and width and web thickness; bolts per row, bolt and hole diameters, gauge and edge
  // distance.
  PlateSide(int b_, int L_, int bs_, int h_, int t_, int tb_, int bf_, int tw_, int n_, int d_,
            int dh_, int g_, int e_)
      : b(b_),
        L(L_),
        bs(bs_),
        h(h_),
        t(t_),
        tb(tb_),
        bf(bf_),
        tw(tw_),
        n(n_),
        d(d_),
        dh(dh_),
        g(g_),
        e(e_),
        cL((L - h) / 2) {}
  double b, L, bs, h, t, tb, bf, tw;
  int n;
  double d, dh, g, e;
  double cL;  // the plate's reach over the beam's top
  double kT() const { return cL; }
  double kB() const { return cL + h; }
  double pitch() const { return BoltPitch(h, e, n); }
  double firstBolt() const { return e + kT(); }  // e' from the plate's top
};

PlateSide LeftSide(const ColumnTopFields& c) {
  const TwoPlateFields& p = *c.Plates;
  const TwoBoltGroupFields& q = *c.Bolts;
  return {p.PlateWidth1,      p.PlateLength1,        p.SectionWidth1,   p.MemberDepth1,
          p.PlateThickness1,  c.LeftFlangeThickness, c.LeftFlangeWidth, c.LeftWebThickness,
          q.BoltsPerRow1,     q.BoltDiameter1,       q.HoleDiameter1,   q.BoltGauge1,
          q.BoltEdgeDistance1};
}

PlateSide RightSide(const ColumnTopFields& c) {
  const TwoPlateFields& p = *c.Plates;
  const TwoBoltGroupFields& q = *c.Bolts;
  return {p.PlateWidth2,      p.PlateLength2,         p.SectionWidth2,    p.MemberDepth2,
          p.PlateThickness2,  c.RightFlangeThickness, c.RightFlangeWidth, c.RightWebThickness,
          q.BoltsPerRow2,     q.BoltDiameter2,        q.HoleDiameter2,    q.BoltGauge2,
          q.BoltEdgeDistance2};
}

// Where the joint's parts value puts what the elevation and the views draw: the two end plates,
// the column's flanges between them and one stiffener of each pair across the column (the one on
// the +x side of its web), the pairs from the top down.
struct PartsPlaces {
  joint::Box leftPlate, rightPlate, nearFlange, farFlange;
  std::vector<joint::Box> stiffeners;

  // The clear depth between the column's flanges.
  double ClearDepth() const { return farFlange.z0 - nearFlange.z1; }
  double NearFlange() const { return Thickness(nearFlange); }
  double FarFlange() const { return Thickness(farFlange); }
};

PartsPlaces PlacesOf(const joint::JointParts& parts) {
  PartsPlaces at;
  const std::vector<joint::Box> plates = PlatesOf(parts);
  if (!plates.empty()) {
    at.leftPlate = plates.front();
    at.rightPlate = plates.back();
  }
  at.stiffeners = StiffenerPairsOf(parts);
  // The column's flanges stand between the plates, the beams' flanges beyond them.
  const std::vector<joint::Box> flanges =
      BoxesWhere(parts, joint::PartKind::Flange, [&](const joint::Box& b) {
        return b.z0 >= at.leftPlate.z1 - 1e-9 && b.z1 <= at.rightPlate.z0 + 1e-9;
      });
  if (!flanges.empty()) at.nearFlange = at.farFlange = flanges.front();
  for (const joint::Box& b : flanges) {
    if (b.z0 < at.nearFlange.z0) at.nearFlange = b;
    if (b.z1 > at.farFlange.z1) at.farFlange = b;
  }
  return at;
}

// A side's plate where the parts value holds it: its thickness, width, length and reach over the
// beam's top.
PlateSide OnPlate(PlateSide s, const joint::Box& plate) {
  s.t = Thickness(plate);
  s.b = Width(plate);
  s.L = Length(plate);
  s.cL = -plate.y0;
  return s;
}

// The left edge of the front views and of the hole views.
double FrontViewX(const DetailContext& cx, double X) { return X + cx.StubLength() + 70; }

void Quad(const DetailContext& cx, const Point2& a, const Point2& b, const Point2& c,
          const Point2& d) {
  TVDRAW4* const ctl = cx.ctl;
  DrawQuad(ctl, cx.OutlineLayer(), a.x, a.y, b.x, b.y, c.x, c.y, d.x, d.y);
}

// A beam on its end plate seen from the side: its flanges from the plate's outer face J (down
// along F) out along `top` and `bottom`, and the break line across their far ends.
void DrawBeamOnPlate(const DetailContext& cx, const PlateSide& s, const Point2& J, const Point2& F,
                     const Point2& top, int topSide, const Point2& bottom, int bottomSide) {
  TVDRAW4* const ctl = cx.ctl;
  const int tb = static_cast<int>(s.tb);
  const Point2 a =
      DrawBeamFlange(cx, J + cx.U(s.kT()) * F, J + cx.U(s.kT() + s.tb) * F, top, topSide, tb, 2);
  const Point2 b = DrawBeamFlange(cx, J + cx.U(s.kB()) * F, J + cx.U(s.kB() - s.tb) * F, bottom,
                                  bottomSide, tb, -2);
  DrawBreakLine(ctl, cx.OutlineLayer(), a.x, a.y, b.x, b.y);
  // The beam's outline from its plate to the break: the column's texts stand outside it.
  const std::array<Point2, 4> outline{J + cx.U(s.kT()) * F, a, b, J + cx.U(s.kB()) * F};
  RecordPartOutline(outline);
}

// The bolts of a plate seen from the side, one of each row: the head's face along F from
// `start` (the plate's top at the bolts' zLo face) at the row's level below the beam's top, the
// axis at `angle` through the plate and the column's flange.
void DrawPlateBolts(const DetailContext& cx, const PlateSide& s,
                    const std::vector<joint::Bolt>& bolts, const Point2& start, const Point2& F,
                    int angle) {
  for (std::size_t i = 0; i < bolts.size(); i += 2)
    DrawBoltAlong(cx, bolts[i], start + cx.U(s.kT() + bolts[i].y) * F, angle);
}

// The front view (with the beam's section, bolts, weld leaders and bolt callout) and the hole
// view of one plate, their tops at y; the hole label's text 10 units right of the hole or
// centred between the plate's edge and the end of its line.
void DrawPlateViews(const DetailContext& cx, const PlateSide& s,
                    const std::vector<joint::Bolt>& bolts, double X, double y, int view, int mark,
                    bool labelBesideHole, double grip) {
  TVDRAW4* const ctl = cx.ctl;
  const std::string& outline = cx.OutlineLayer();
  const double x1 = FrontViewX(cx, X), x3 = x1 + 70;
  const std::string text = PlateText(s.t, s.b, s.L);
  const double yTop = y - cx.U(s.kT());
  DrawRectangle(ctl, outline, x1, y, x1 + cx.U(s.b), y - cx.U(s.L));
  DrawWeldedSection(cx, x1 + cx.U((s.b - s.bs) / 2), yTop, s.bf, s.tb, s.h - 2 * s.tb, s.tw);
  RepeatMark(cx, text, mark, x1 + cx.U(s.b), y - 2, 1);
  DrawViewTitle(cx, view, x1 + cx.U(s.b / 2), y - cx.U(s.L) - 18);
  DrawFrontViewBoltsOf(cx, bolts, x1, y, s.b, s.L, s.g, yTop, s.d, grip, yTop - 1,
                       y - cx.U(s.kB() - s.tb) + 1);
  if (!labelBesideHole) {
    DrawHoleViewOf(cx, bolts, x3, y, s.b, s.L, text, mark, s.g, yTop, s.dh);
    return;
  }
  DrawRectangle(ctl, outline, x3, y, x3 + cx.U(s.b), y - cx.U(s.L));
  RepeatMark(cx, text, mark, x3 + cx.U(s.b), y - 2, 1);
  DrawHolesOf(cx, bolts, x3, s.b, yTop, s.dh);
  const double hx = x3 + cx.U((s.b + s.g) / 2);
  if (!bolts.empty())
    DrawHoleLabelAt(cx, hx, LabelledHoleYOf(cx, bolts, yTop), x3 + cx.U(s.b), s.dh, hx + 10);
}

void DimPlateViews(const DetailContext& cx, const PlateSide& s, double X, double y) {
  const double x1 = FrontViewX(cx, X), x3 = x1 + 70;
  DimPlateFront(cx, x1, y, s.L, s.b, s.bs, s.h, 12, 6);
  DimGauge(cx, x1, y, s.b, s.g);
  DimGauge(cx, x3, y, s.b, s.g);
  DimBoltChain(cx, x3 - 6, y, s.L, s.firstBolt(), s.pitch(), s.n);
}

// A bolt's direction taken into 0 .. 359 degrees.
int BoltAngle(int a) { return a < 0 ? a + 360 : a; }

// The plate side of the parts' builders: its rows at the whole-millimetre pitch.
joint::PlateSide PartsSide(const PlateSide& s, double weld, double webWeld) {
  joint::PlateSide p;
  p.h = s.h;
  p.bf = s.bf;
  p.tf = s.tb;
  p.tw = s.tw;
  p.t = s.t;
  p.b = s.b;
  p.cL = s.kT();
  p.hfFlange = weld;
  p.hfWeb = webWeld;
  p.n = s.n;
  p.d = static_cast<int>(s.d);
  p.e = s.e;
  p.g = s.g;
  return p;
}

}  // namespace

joint::TwoBeamsOnColumn JointOf(const DrawingModel& sheet, const ColumnTopFields& c) {
  const PlateSide left = LeftSide(c), right = RightSide(c);
  const TwoPlateFields& plates = *c.Plates;
  const DetailLegs detailLegs = LegsOnSheet(sheet, c.Header);
  const RecordLegs legs = LegsOf(detailLegs);
  const double weld = legs.flange, webWeld = legs.web;
  joint::BeamOnColumn l;
  l.beam = PartsSide(left, weld, webWeld);
  l.tC = c.ColumnFlangeThickness;
  l.twC = c.ColumnWebThickness;
  // The column's flange width the frame's below the node (the record's stiffener width is in
  // whole millimetres), the stiffeners the record's.
  const EndSection column = c.Header ? ColumnBelowJoint(sheet, c.Header->ConnectionNumber) : EndSection{};
  l.bC = column.Given() ? column.b : l.twC + 2.0 * plates.StiffenerWidth;
  l.bs = plates.StiffenerWidth;
  l.hC = c.ColumnDepth;
  l.hf0 = detailLegs.starting;
  l.ts = plates.StiffenerThickness;
  l.stiffenerFoot = webWeld;
  return {l, PartsSide(right, weld, webWeld)};
}

void DrawColumnTopJoint(const DetailContext& cx, const ColumnTopFields& c, double X, double Y) {
  TVDRAW4* const ctl = cx.ctl;
  const joint::JointParts parts = PartsOf(cx.sheet, c);
  const PartsPlaces at = PlacesOf(parts);
  const PlateSide left = OnPlate(LeftSide(c), at.leftPlate),
                  right = OnPlate(RightSide(c), at.rightPlate);
  const std::size_t leftCount = 2 * static_cast<std::size_t>(std::max(left.n, 0));
  const auto split = parts.bolts.begin() + static_cast<std::ptrdiff_t>(leftCount);
  const std::vector<joint::Bolt> leftBolts(parts.bolts.begin(), split),
      rightBolts(split, parts.bolts.end());
  const double tC = at.NearFlange(), tCFar = at.FarFlange();
  const int tCB = c.LowerFlangeThickness;
  const int aF1 = c.SlopeFaceLeft, aF2 = c.SlopeFaceRight;
  const Point2 F1{SinDeg(aF1), -CosDeg(aF1)}, F2{-SinDeg(aF2), -CosDeg(aF2)};
  // P0 and P1 the flanges' inner faces at the left plate's top. The beams' tops stand level at the
  // column: the right plate's top stands as much lower than the left one's as its reach over its
  // beam is shorter.
  const Point2 P0{X, Y},
      P1 = Point2{X + cx.U(at.ClearDepth()), Y} + cx.U(left.kT() - right.kT()) * F2;
  const Point2 Q1 = P0 + cx.U(left.L) * F1, Q2 = P1 + cx.U(right.L) * F2;
  const TwoPlateFields& plates = *c.Plates;
  const double S = cx.StubLength();
  const std::string& outline = cx.OutlineLayer();

  // The left flange at its plate, the plate and its bolts, the left beam, the column below.
  Point2 o2a, o2b, o4a, o4b;
  OffsetPoints(P0, Q1, -cx.U(tC), o2a, o2b);
  Quad(cx, P0, Q1, o2b, o2a);
  OffsetPoints(o2a, o2b, -cx.U(left.t), o4a, o4b);
  Quad(cx, o4a, o4b, o2b, o2a);
  const int leftMark = NewPlateMark(cx, 2, left.t, left.b, left.L, o4a.x, o4a.y, 2);
  DrawPlateBolts(cx, left, leftBolts, o4a, F1, BoltAngle(aF1));
  DrawBeamOnPlate(cx, left, o4a, F1, Dir(180 - plates.SlopeLeftTop),
                  plates.SlopeLeftTop == 0 ? 0 : 1, Dir(180 - plates.SlopeLeftBottom),
                  plates.SlopeLeftBottom == 0 ? 1 : 0);
  const bool weldsOutside = ColumnWeldsOutside(cx, cx.U(at.ClearDepth()));
  const Point2 lowLeft = DrawColumnFlange(
      cx, Q1, Q1 + S * Point2{-SinDeg(c.SlopeLowerLeft), -CosDeg(c.SlopeLowerLeft)}, 1, tCB, -2,
      -cx.U(tCB), true, weldsOutside);

  // The right flange at its plate, the plate and its bolts, the column below, the right beam.
  DrawLine(ctl, outline, P1.x, P1.y, Q2.x, Q2.y);
  Point2 o30a, o30b, o33a, o33b;
  OffsetPoints(P1, Q2, cx.U(tCFar), o30a, o30b);
  DrawLine(ctl, outline, o30a.x, o30a.y, o30b.x, o30b.y);
  DrawLine(ctl, outline, Q2.x, Q2.y, o30b.x, o30b.y);
  OffsetPoints(o30a, o30b, cx.U(right.t), o33a, o33b);
  Quad(cx, o33a, o33b, o30b, o30a);
  const int rightMark = NewPlateMark(cx, 2, right.t, right.b, right.L, o33a.x, o33a.y, 1);
  DrawPlateBolts(cx, right, rightBolts, P1, F2, BoltAngle(-aF2));
  const Point2 lowRight = DrawColumnFlange(
      cx, Q2, Q2 + S * Point2{-SinDeg(c.SlopeLowerRight), -CosDeg(c.SlopeLowerRight)}, 0, tCB, 2,
      cx.U(tCB), true, weldsOutside);
  DrawBreakLine(ctl, outline, lowLeft.x, lowLeft.y, lowRight.x, lowRight.y);
  DrawBeamOnPlate(cx, right, o33a, F2, Dir(plates.SlopeRightTop), 0, Dir(plates.SlopeRightBottom),
                  1);

  // The stiffener pairs across the column where the parts hold them (at the flanges of either
  // beam, the beams' tops level; the bottom one covering both beams' bottom flanges where they
  // stand too close for two), measured down from the left plate's top.
  c.Plates->StiffenerLength = 0;
  if (!at.stiffeners.empty()) {
    const joint::Box& top = at.stiffeners.front();
    const double kMiddle =
        at.stiffeners.size() > 2 ? left.kT() + at.stiffeners[1].y1 : -1;
    c.Plates->StiffenerLength = DrawPanelStiffeners(
        cx, P0, F1, P1, Q2, left.kT() + top.y0, left.kT() + at.stiffeners.back().y1,
        static_cast<int>(Length(top)), static_cast<int>(Width(top)), true,
        StiffenerLegOf(parts), kMiddle, std::numeric_limits<double>::quiet_NaN(),
        static_cast<int>(std::lround(Length(at.stiffeners.back()))), c.ColumnAbove ? S : 0, S);
  }

  // The cuts and the views of both plates.
  const int leftView = NewViewNumber(cx);
  DrawCutLabel(cx, leftView, X - 8, Y + 10, 2);
  DrawCutLabel(cx, leftView, X - 10 - cx.U(left.L * SinDeg(aF1)), Y - cx.U(left.L) - 10, 2);
  DrawPlateViews(cx, left, leftBolts, X, Y, leftView, leftMark, !c.LeftLabelCentred,
                 tC + left.t);
  const int rightView = NewViewNumber(cx);
  DrawCutLabel(cx, rightView, X + cx.U(c.ColumnDepth) + 8, P1.y + 10, 2);
  DrawCutLabel(cx, rightView, X + cx.U(c.ColumnDepth + right.L * SinDeg(aF2)) + 10,
               P1.y - cx.U(right.L) - 10, 2);
  DrawPlateViews(cx, right, rightBolts, X, Y - cx.U(1600), rightView, rightMark, false,
                 right.t + tCFar);
}

void DimColumnTopJoint(const DetailContext& cx, const ColumnTopFields& c, double X, double Y) {
  const PartsPlaces at = PlacesOf(PartsOf(cx.sheet, c));
  DimPlateViews(cx, OnPlate(LeftSide(c), at.leftPlate), X, Y);
  DimPlateViews(cx, OnPlate(RightSide(c), at.rightPlate), X, Y - cx.U(1600));
}

namespace {

DetailRecord10& Record(const DetailContext& cx, int Index) {
  return RecordAt(cx.sheet.Details.Type10, Index);
}

}  // namespace

void DrawDetail10(const DetailContext& cx, int Index, double X, double Y) {
  DetailRecord10& r = Record(cx, Index);
  DrawTitleMark(cx, r.DetailMark, X, Y);
  DrawColumnTopJoint(cx, ColumnTopOf(r), X, Y);
  DimDetail10(cx, Index, X, Y);
}

void DimDetail10(const DetailContext& cx, int Index, double X, double Y) {
  DimColumnTopJoint(cx, ColumnTopOf(Record(cx, Index)), X, Y);
}

}  // namespace vek::dwg
