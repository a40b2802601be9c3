// Type 24: a stiffened column base: gusset plates in the web's plane from each flange to the
// plate's ends, a pair of middle stiffeners across the plate at its centre and four anchor bolts
// in the corners. A plan of the base plate and above it the elevation n-n with the gussets and
// the middle stiffener, the gussets and the stiffeners marked there.
#include <cmath>

#include "drawing/columnbase.h"
#include "drawing/details.h"
#include "drawing/drawingmodel.h"

namespace vek::dwg {

namespace {

const DetailRecord24& Record(const DetailContext& cx, int Index) {
  return RecordAt(cx.sheet.Details.Type24, Index);
}

// A plate welded along two of its edges: the rectangle and weld ticks along A1-B1 on side1 and
// A2-B2 on side2.
void DrawWeldedStrip(const DetailContext& cx, double x1, double y1, double x2, double y2,
                     const Point2& A1, const Point2& B1, int side1, const Point2& A2,
                     const Point2& B2, int side2) {
  TVDRAW4* const ctl = cx.ctl;
  DrawRectangle(ctl, cx.OutlineLayer(), x1, y1, x2, y2);
  DrawWeldTicks(ctl, cx.OutlineLayer(), side1, A1.x, A1.y, B1.x, B1.y, 0.5);
  DrawWeldTicks(ctl, cx.OutlineLayer(), side2, A2.x, A2.y, B2.x, B2.y, 0.5);
}

}  // namespace

void DrawDetail24(const DetailContext& cx, int Index, double X, double Y) {
  TVDRAW4* const ctl = cx.ctl;
  const DetailRecord24& r = Record(cx, Index);
  const double h = r.ColumnDepth, tf = r.FlangeThickness, tw = r.WebThickness;
  const double bf = r.FlangeWidth, B = r.BasePlateWidth, L = r.BasePlateLength;
  const double t = r.BasePlateThickness, hs = r.StiffenerHeight, ts = r.StiffenerThickness;
  const double g = r.GussetEndSize, a = r.CornerSize, d = r.AnchorBoltDiameter;
  const double dh = r.HoleDiameter;
  const double Ye = BaseElevationTop(cx, Y, t);
  const double xc1 = X + cx.U(L / 2 - h / 2), xc2 = X + cx.U(L / 2 + h / 2);
  const double yw1 = Y - cx.U(B / 2 - tw / 2), yw2 = Y - cx.U(B / 2 + tw / 2);
  const double xs1 = X + cx.U(L / 2 - ts / 2), xs2 = X + cx.U(L / 2 + ts / 2), xE = X + cx.U(L);
  const std::string& outline = cx.OutlineLayer();

  DrawBaseTitle(cx, r.DetailMark, X, Y);
  DrawBasePlatePlan(cx, X, Y, t, B, L);
  DrawBaseColumnSection(cx, xc1, Y - cx.U(B / 2 - bf / 2), h, tf, bf, tw);
  DrawBaseWebWeld(cx, X + cx.U(L) / 4, yw2, 15);

  // Gussets in the web's plane and the middle stiffeners across the plate.
  DrawWeldedStrip(cx, X, yw1, xc1, yw2, {X, yw1}, {xc1, yw1}, 1, {X, yw2}, {xc1, yw2}, 0);
  DrawWeldedStrip(cx, xc2, yw1, xE, yw2, {xc2, yw1}, {xE, yw1}, 1, {xc2, yw2}, {xE, yw2}, 0);
  DrawWeldedStrip(cx, xs1, Y, xs2, yw1, {xs1, Y}, {xs1, yw1}, 0, {xs2, Y}, {xs2, yw1}, 1);
  const double yS = yw2 - cx.U(B / 2 - tw / 2);
  DrawWeldedStrip(cx, xs1, yw2, xs2, yS, {xs1, yw2}, {xs1, yS}, 0, {xs2, yw2}, {xs2, yS}, 1);

  // The corner squares with a hole in the middle of each.
  const double yE = Y - cx.U(B);
  DrawRectangle(ctl, outline, X, Y, X + cx.U(a), Y - cx.U(a));
  DrawRectangle(ctl, outline, X, yE, X + cx.U(a), yE + cx.U(a));
  DrawRectangle(ctl, outline, xE, Y, xE - cx.U(a), Y - cx.U(a));
  DrawRectangle(ctl, outline, xE, yE, xE - cx.U(a), yE + cx.U(a));
  // The holes in the middle of the squares, set out in whole millimetres from the plate's left
  // and lower edges.
  const std::vector<double> along = WholeMmHoles({a / 2, L - a / 2});
  const std::vector<double> across = WholeMmHoles({a / 2, B - a / 2});
  const double xh1 = X + cx.U(along[0]), xh2 = X + cx.U(along[1]);
  const double yh1 = yE + cx.U(across[1]), yh2 = yE + cx.U(across[0]);
  DrawFourAnchorHoles(cx, xh1, xh2, yh1, yh2, dh);
  const int view = DrawBaseCut(cx, X, xE, Y, B);

  // The elevation n-n.
  DrawBaseAndPedestal(cx, X, Ye, L, t, r.PedestalWidth);
  DrawAnchorBolts(cx, {xh1, xh2}, Ye, Ye, t, d, t, 4, cx.sheet.Layer(6));
  DrawBaseColumnStub(cx, xc1, xc2, Ye, tf, r.LeftFlangeAngle, r.RightFlangeAngle, 400);
  // The gussets: upright at the plate's ends g high, sloping up to their level top g long.
  const double yg = Ye + cx.U(g), yh = Ye + cx.U(hs);
  DrawGussetOutlines(cx, X, Ye, L, h, hs, g, g);
  DrawWeldTicks(ctl, outline, 0, xc1, Ye, xc1, yh, 0.5);
  DrawWeldTicks(ctl, outline, 1, xc2, Ye, xc2, yh, 0.5);
  // The middle stiffener.
  DrawRectangle(ctl, outline, xs1, Ye, xs2, yh);
  DrawLine(ctl, outline, xs1, yg, xs2, yg);
  DrawWeldTicks(ctl, outline, 0, xs1, Ye, xs1, yh, 0.5);
  DrawWeldTicks(ctl, outline, 1, xs2, Ye, xs2, yh, 0.5);
  // The gusset pair (hs high at the column and level for g, g at the plate's end, (L - h) / 2
  // long) and the middle stiffener pair (from the web to the plate's edge, hs high).
  // Whole millimetres: a plate whose column stands half a millimetre off its middle keeps both
  // gussets the shorter length.
  NewGussetMark(cx, 2, ts, hs, g, g, std::floor((L - h) / 2 + 1e-9), (X + xc1 - cx.U(g)) / 2,
                (yg + yh) / 2, 2);
  NewPlateMark(cx, 2, ts, std::floor((B - tw) / 2), hs, xs2, yh, 1);  // whole mm, to fit
  DrawViewTitle(cx, view, X + cx.U(L) / 2, Ye + cx.StubLength() + 10);
  // The welds of the gussets and the middle stiffeners (as thick as the gussets) were sized with
  // the joint's leg, as the column's were.
  DrawUnmarkedWeldsNote(cx, X + cx.U(L) / 2, yE - 37, cx.legs.second);

  DimDetail24(cx, Index, X, Y);
}

void DimDetail24(const DetailContext& cx, int Index, double X, double Y) {
  const DetailRecord24& r = Record(cx, Index);
  const double h = r.ColumnDepth, tw = r.WebThickness, bf = r.FlangeWidth;
  const double B = r.BasePlateWidth, L = r.BasePlateLength, t = r.BasePlateThickness;
  const double P = r.PedestalWidth, hs = r.StiffenerHeight, g = r.GussetEndSize;
  const double a = r.CornerSize;
  const double Ye = BaseElevationTop(cx, Y, t), xp = X - cx.U(P - L) / 2, yt = Ye + cx.U(hs) + 12;
  const double xE = X + cx.U(L);
  const double yB = Y - cx.U(B), yw1 = Y - cx.U(B / 2 - tw / 2), yw2 = Y - cx.U(B / 2 + tw / 2);
  DimBaseLengthChain(cx, X, Y, L, B, h);
  DimInt(cx, X, yB - 18, X + cx.U(a), yB - 18, r.CornerSize);
  DimInt(cx, X + cx.U(a), yB - 18, X + cx.U(L - a), yB - 18, r.BasePlateLength - 2 * r.CornerSize);
  DimInt(cx, X + cx.U(L - a), yB - 18, xE, yB - 18, r.CornerSize);
  // Upright dimensions run upwards, so that their texts read from below or the right.
  DimInt(cx, xE + 24, yB, xE + 24, Y, r.BasePlateWidth);
  // The holes from the plate's edges (edge, pitch, edge) both ways.
  DimHoleChain(cx, xE + 18, yB, xE + 18, Y, B, WholeMmHoles({a / 2, B - a / 2}));
  DimHoleChain(cx, X, yB - 12, xE, yB - 12, L, WholeMmHoles({a / 2, L - a / 2}));
  DimInt(cx, X - 12, yw2, X - 12, yw1, r.WebThickness);
  DimInt(cx, X - 18, Y - cx.U(B / 2 + bf / 2), X - 18, Y - cx.U(B / 2 - bf / 2), r.FlangeWidth);
  DimInt(cx, xp, Y + 12, xp + cx.U(P), Y + 12, r.PedestalWidth);
  DimInt(cx, xp - 6, Ye - cx.U(t), xp - 6, Ye, r.BasePlateThickness);
  DimInt(cx, xp - 6, Ye, xp - 6, Ye + cx.U(hs), r.StiffenerHeight);
  DimGussetTops(cx, X, yt, L, h, g);
}

}  // namespace vek::dwg
