/*
 * Draws the side view of a stepped column at a crane bracket and the bracket's plates, welds,
 * notes and dimensions, all in sheet units through cx.U and on the layers cx gives.
 * DrawBracketColumn lays out the upper stub, the lower column and its stubs, and returns the
 * points the later calls hang their parts on: K2 and K2L for the bottom plate and stiffeners, and
 * xL for DimColumnStep. Each plate drawer adds a schedule row with NewPlateMark, or adds quantity
 * to a given mark and repeats it, and returns the mark number. The two notes may be handed to
 * Deferred, and are shifted as a group by ClearOffset before drawing.
 */
#include "drawing/bracketdetail.h"

#include <algorithm>
#include <cmath>

#include "abi/vekbeam.h"
#include "common/textbox.h"
#include "common/units.h"
#include "drawing/drawingmodel.h"
#include "drawing/numberformat.h"
#include "drawing/sheetlayout.h"

namespace vek::dwg {

namespace {

// The flange texts at the middle of A-B, "D=" dDx and "Hh=" hDx to the side, turned to the
// direction of the vector V.
void Texts(const DetailContext& cx, double thickness, const Point2& A, const Point2& B,
           const Point2& V, double dDx, double hDx) {
  const Point2 m = Mid(A, B);
  DrawFlangeTexts(cx, static_cast<int>(thickness), m.x, m.y, AngleDeg(V.x, V.y), dDx, 0, hDx,
                  0);
}

Point2 Minus(const Point2& A, const Point2& B) { return {A.x - B.x, A.y - B.y}; }

// A flange face A-B moved by D, its outer face drawn with the line joining their first ends.
void OuterFace(const DetailContext& cx, const Point2& A, const Point2& B, double D, Point2& A1,
               Point2& B1) {
  // OffsetPoints gives the copy of A-B moved by D; the sign of D picks the side, so callers flip
  // it with the flange's angle.
  OffsetPoints(A, B, D, A1, B1);
  DrawOutline(cx, A1, B1);
  // Closes the flange's end between the inner and outer faces.
  DrawOutline(cx, A, A1);
}

}  // namespace

// The lower column's left face lies this far left of the upper one's, so both are centred: hL 1000
// and hU 500 give cx.U(250).
double LowerColumnShift(const DetailContext& cx, const BracketColumn& c) {
  return cx.U((c.hL - c.hU) / 2);
}

BracketColumnPoints DrawBracketColumn(const DetailContext& cx, const BracketColumn& c, double X,
                                      double Y) {
  TVDRAW4* const ctl = cx.ctl;
  const double S = cx.StubLength();
  // Sines and cosines of the flange angles in degrees; S is the stub length drawn above and below
  // the bracket.
  const double SUL = SinDeg(c.aUL), CUL = CosDeg(c.aUL), SUR = SinDeg(c.aUR), CUR = CosDeg(c.aUR);
  const double SLL = SinDeg(c.aLL), CLL = CosDeg(c.aLL);
  BracketColumnPoints pts;

  // The upper stub: its flanges' inner faces welded to the top plate, outer faces tU outside.
  const Point2 P1{X, Y}, P2{X - SUL * S, Y + CUL * S};
  DrawOutline(cx, P1, P2);
  // The tick side and the offset sign below both turn on whether the upper left flange is vertical
  // (aUL 0).
  DrawTicks(cx, c.aUL == 0 ? 1 : 0, P1, P2);
  Texts(cx, c.tU, P1, P2, Minus(P2, P1), -2, 2);
  Point2 Q1, Q2;
  OuterFace(cx, P1, P2, c.aUL == 0 ? -cx.U(c.tU) : cx.U(c.tU), Q1, Q2);
  const Point2 P3{X + cx.U(c.hU), Y}, P4{P3.x + SUR * S, Y + CUR * S};
  DrawOutline(cx, P3, P4);
  DrawTicks(cx, c.aUR == 0 ? 0 : 1, P3, P4);
  Texts(cx, c.tU, P3, P4, Minus(P4, P3), 2, -2);
  Point2 Q3, Q4;
  OuterFace(cx, P3, P4, c.aUR == 0 ? cx.U(c.tU) : -cx.U(c.tU), Q3, Q4);
  // The break line across the stubs' far ends shows that the column goes on.
  DrawBreakLine(ctl, cx.OutlineLayer(), Q2.x, Q2.y, Q4.x, Q4.y);

  // The lower column's left flange over the (deeper) bracket's depth at the column; a point of a
  // column face at another bracket's depth is found along that face.
  const double DL = c.bothSides && c.DL > 0 ? c.DL : c.DR, Dc = std::max(c.DR, DL);
  // Returns the point at depth on a face running from topDepth to Dc, linear between its ends; Dc
  // itself returns bottom exactly. From tp 20 to Dc 800, depth 600 gives k = 580/780, about 0.74.
  const auto along = [&](const Point2& top, const Point2& bottom, double topDepth, double depth) {
    if (depth == Dc) return bottom;
    const double k = (depth - topDepth) / (Dc - topDepth);
    return Point2{top.x + k * (bottom.x - top.x), top.y + k * (bottom.y - top.y)};
  };
  const double XL = X - LowerColumnShift(cx, c);
  // With a bracket on both sides the flange starts below the top plate, tp down along its slope.
  const Point2 A{XL, c.bothSides ? Y - CLL * cx.U(c.tp) : Y};
  pts.Bp = {XL + SLL * cx.U(Dc), Y - CLL * cx.U(Dc)};
  Point2 A1, Bq;
  // The outer face lies tL outside the inner one; the quad draws the flange as one closed shape.
  OffsetPoints(A, pts.Bp, -cx.U(c.tL), A1, Bq);
  DrawQuad(ctl, cx.OutlineLayer(), A.x, A.y, pts.Bp.x, pts.Bp.y, Bq.x, Bq.y, A1.x, A1.y);
  DrawTicks(cx, 1, {XL + SLL * cx.U(c.tp), Y - CLL * cx.U(c.tp)}, pts.Bp);
  // The outer face starts at depth tp when both sides have a bracket and at 0 otherwise, matching
  // where A was placed.
  pts.Bq = along(A1, Bq, c.bothSides ? c.tp : 0, DL);
  if (c.bothSides) DrawTicks(cx, 0, A1, pts.Bq);
  Texts(cx, c.tL, A, pts.Bp, Minus(A, pts.Bp), c.bothSides ? -3 : -2, 2);

  // The lower stub below the bracket.
  const Point2 E{pts.Bp.x - SinDeg(c.aS1) * S, pts.Bp.y - CosDeg(c.aS1) * S};
  DrawOutline(cx, pts.Bp, E);
  DrawTicks(cx, 1, pts.Bp, E);
  Texts(cx, c.tL, pts.Bp, E, Minus(pts.Bp, E), -2, 2);
  Point2 F1, F2;
  OuterFace(cx, pts.Bp, E, -cx.U(c.tL), F1, F2);
  // G1 is the foot of the right flange, hL across from Bp at the same depth.
  const Point2 G1{XL + SLL * cx.U(Dc) + cx.U(c.hL), Y - CLL * cx.U(Dc)};
  const Point2 G2{G1.x + SinDeg(c.aS2) * S, G1.y - CosDeg(c.aS2) * S};
  DrawOutline(cx, G1, G2);
  DrawTicks(cx, 0, G1, G2);
  Texts(cx, c.tL, G1, G2, Minus(G1, G2), 2, -2);
  Point2 H1, H2;
  OuterFace(cx, G1, G2, cx.U(c.tL), H1, H2);
  DrawBreakLine(ctl, cx.OutlineLayer(), F2.x, F2.y, H2.x, H2.y);

  // The lower column's right flange at the bracket, its outer face carrying the bottom plate.
  const Point2 J1{XL + SUL * cx.U(c.tp) + cx.U(c.hL), Y - CUL * cx.U(c.tp)};
  DrawOutline(cx, J1, G1);
  DrawTicks(cx, 0, J1, G1);
  // The text sits at the height of the upper right flange's root, not at J1.
  Texts(cx, c.tL, {J1.x, P3.y}, G1, Minus(P3, G1), 3, -2);
  Point2 K1, K2;
  // K1-K2 is the right flange's outer face, on which the bottom plate of the bracket lands.
  OffsetPoints(J1, G1, cx.U(c.tL), K1, K2);
  DrawOutline(cx, K1, K2);
  // K2 and K2L are that face's points at each bracket's depth; the ticks stop tb above K2, the
  // bottom plate's thickness.
  pts.K2 = along(K1, K2, c.tp, c.DR);
  pts.K2L = along(K1, K2, c.tp, DL);
  DrawTicks(cx, 1, K1, {pts.K2.x, pts.K2.y + cx.U(c.tb)});

  Point2 L1, L2;
  // xL is the outer face's x at the top of the lower column, which DimColumnStep measures the step
  // from.
  OffsetPoints({XL, Y}, {XL + SLL * cx.U(c.tp), Y - CLL * cx.U(c.tp)}, -cx.U(c.tL), L1, L2);
  pts.xL = L1.x;
  pts.xA = XL;
  return pts;
}

double DrawCraneBeamSection(const DetailContext& cx, double x1, int dir, double bb, double hb,
                            double tc, double Y) {
  TVDRAW4* const ctl = cx.ctl;
  const std::string& outline = cx.OutlineLayer();
  // The section runs bb wide from x1 towards dir (1 or -1) and hb high above Y.
  const double x2 = x1 + dir * cx.U(bb), yTop = Y + cx.U(hb);
  DrawQuad(ctl, outline, x1, Y, x2, Y, x2, yTop, x1, yTop);
  // Flange lines at tc and 2tc above Y and tc below the top.
  for (const double y : {Y + cx.U(tc), Y + 2 * cx.U(tc), yTop - cx.U(tc)})
    DrawLine(ctl, outline, x1, y, x2, y);
  // The web is tc thick and centred, so the returned x is the section's middle: bb 300 and tc 20
  // give x1 + dir U(150).
  const double xw1 = x1 + dir * cx.U(bb / 2 - tc / 2), xw2 = xw1 + dir * cx.U(tc);
  DrawLine(ctl, outline, xw1, Y + 2 * cx.U(tc), xw1, yTop - cx.U(tc));
  DrawLine(ctl, outline, xw2, Y + 2 * cx.U(tc), xw2, yTop - cx.U(tc));
  return (xw1 + xw2) / 2;
}

double Bracket::Depth(double z) const {
  // With no taper length (p not beyond te) the depth stays d.
  if (p <= te) return d;
  // Past te the depth grows by r - tb over p - te: d 400, r 300, tb 20, te 20, p 520 give 540 at z
  // 270.
  return d + (z - te) * (r - tb) / (p - te);
}

bool Bracket::HasPositiveSizes() const {
  // e + tr/2 < p keeps the whole rib short of the bracket's end p.
  return tp > 0 && tb > 0 && tr > 0 && te > 0 && e > 0 && e + tr / 2 < p && WebLength() > 0 &&
         WebTipDepth() > 0 && WebRootDepth() >= WebTipDepth();
}

int DrawBracketRibs(const DetailContext& cx, const Bracket& b, double xm, double Y, double ribWidth,
                    double textDx, int dirMark, int& height) {
  TVDRAW4* const ctl = cx.ctl;
  const double yt = Y - cx.U(b.tp);
  const double xl = xm - cx.U(b.tr) / 2, xr = xm + cx.U(b.tr) / 2;
  // Each rib face takes the bracket's depth at its own position, e plus or minus half the rib
  // thickness toward dir.
  const double yl = Y - cx.U(b.Depth(b.e + b.dir * b.tr / 2));
  const double yr = Y - cx.U(b.Depth(b.e - b.dir * b.tr / 2));
  DrawOutline(cx, {xl, yt}, {xl, yl});
  DrawTicks(cx, 0, {xl, yt}, {xl, yl});
  DrawOutline(cx, {xr, yt}, {xr, yr});
  DrawTicks(cx, 1, {xr, yt}, {xr, yr});
  const double yOuter = b.dir > 0 ? yr : yl;
  // The rib height is measured on the outer face, turned into millimetres by the detail scale and
  // rounded halves to even; the caller gets it through height.
  height = static_cast<int>(RoundHalfEven(std::fabs(yOuter - yt) * cx.sheet.DetailScale));
  const double ym = (yt + yr) / 2;
  DrawTextCentred(ctl, cx.OutlineLayer(), "Hh=" + IntText(cx.legs.second), xl + textDx, ym,
                  cx.TextHeight(), AngleDeg(0, yt - yr));
  return NewPlateMark(cx, 2, b.tr, ribWidth, height, xl, ym, dirMark);
}

double DrawBracketEndPlate(const DetailContext& cx, const Bracket& b, double xm, double Y,
                           int tickSide) {
  // The end plate's tip lies e from xm toward dir and its inner face te back; the inner x is
  // returned.
  const double tip = xm + b.dir * cx.U(b.e), inner = tip - b.dir * cx.U(b.te), yd = Y - cx.U(b.d);
  DrawOutline(cx, {tip, Y}, {tip, yd});
  DrawOutline(cx, {inner, Y}, {inner, yd});
  DrawOutline(cx, {tip, Y}, {inner, Y});
  DrawOutline(cx, {tip, yd}, {inner, yd});
  // Any other tickSide draws the plate without ticks.
  if (tickSide == 0 || tickSide == 1) DrawTicks(cx, tickSide, {inner, Y - cx.U(b.tp)}, {inner, yd});
  return inner;
}

int DrawBracketBottomPlate(const DetailContext& cx, const Point2& Ttip, const Point2& Tcol,
                           const Point2& K, double offset, int tickSide, double tb, double B,
                           int dirMark) {
  DrawOutline(cx, Ttip, Tcol);
  DrawTicks(cx, tickSide, Ttip, Tcol);
  Point2 Ucol, Utip;
  // Utip-Ucol is the plate's other face, offset from Tcol-Ttip.
  OffsetPoints(Tcol, Ttip, offset, Ucol, Utip);
  DrawOutline(cx, K, Utip);
  DrawOutline(cx, Utip, Ttip);
  // The plate's length in millimetres is taken along K-Utip, the face meeting the column.
  const double length =
      RoundHalfEven(std::hypot(Utip.x - K.x, Utip.y - K.y) * cx.sheet.DetailScale);
  DrawBottomPlateCutAngle(cx, K, Utip, Tcol);
  const Point2 m = Mid(Utip, K);
  return NewPlateMark(cx, 1, tb, B, length, m.x, m.y, dirMark);
}

void DrawBottomPlateCutAngle(const DetailContext& cx, const Point2& K, const Point2& U,
                             const Point2& T) {
  TVDRAW4* const ctl = cx.ctl;
  // When Deferred takes a redraw with the same arguments, nothing is drawn now.
  if (Deferred([=] { DrawBottomPlateCutAngle(cx, K, U, T); })) return;
  const double a = std::atan2(U.y - K.y, U.x - K.x), c = std::atan2(T.y - K.y, T.x - K.x);
  double angle = units::Degrees(std::fabs(a - c));
  // The angle between K-U and K-T folded into 0..180: a difference of 200 degrees gives 160.
  if (angle > 180) angle = 360 - angle;
  const std::string text = IntText(static_cast<long long>(RoundHalfEven(angle))) + "%%d";
  // Outside the plate, below its face at the column: along the face away from the cut, and down.
  const double H = cx.TextHeight(), side = U.x >= K.x ? 1 : -1;
  const double x = K.x + side * 3 * H, y = K.y - 2 * H;
  const TextBox box = BoxOfText(text, x, y - H / 2, H, 0, TextAlignH::Centre);
  const GroupLine leader{K, {x - side * TextWidth(text, H) / 2, y}, true};
  // The box and the leader's free end are moved together by d, with half a text height of
  // clearance; the leader still starts at K.
  const Point2 d = ClearOffset({&box, 1}, 0.5 * H, {&leader, 1});
  const PlacedGroup group;
  DrawLine(ctl, kNoteLayer, K.x, K.y, leader.b.x + d.x, leader.b.y + d.y);
  DrawTextCentred(ctl, kNoteLayer, text, x + d.x, y + d.y, H, 0);
}

void DrawLateralGirderNote(const DetailContext& cx, double xm, double yTop, double bb, int dir) {
  TVDRAW4* const ctl = cx.ctl;
  if (!(bb > 0)) return;  // a runway beam of no width: nothing sized to name
  if (Deferred([=] { DrawLateralGirderNote(cx, xm, yTop, bb, dir); })) return;
  namespace vb = abi::vekbeam;
  std::string plate = "DẦM HÃM: TẤM -";
  // Thickness and width in millimetres from the centimetre values; the width comes from bb in
  // centimetres, rounded to a whole millimetre.
  plate.append(FormatShort(vb::kGirderPlateThicknessCm * 10)).append("x");
  plate.append(FormatShort(std::round(vb::GirderPlateWidthCm(bb / 10) * 10)));
  std::string edge = "THANH BIÊN ";
  edge.append(FormatShort(vb::kGirderEdgeAreaCm2)).append("cm2 CÁCH TRỤC DẦM ");
  edge.append(FormatShort(vb::kGirderLeverCm * 10));
  const double H = cx.TextHeight(), w = std::max(TextWidth(plate, H), TextWidth(edge, H));
  // The shelf lies 4H above the beam's top; the leader reaches it 2H aside toward dir, and the
  // shelf is the longer text plus H.
  const double ys = yTop + 4 * H, x1 = xm + dir * 2 * H, x2 = x1 + dir * (w + H);
  const double xMid = (x1 + x2) / 2;
  // Each box starts half a height below the centre its text is drawn at, the edge text below the
  // plate text.
  const TextBox boxes[] = {BoxOfText(edge, xMid, ys + 0.5 * H, H, 0, TextAlignH::Centre),
                           BoxOfText(plate, xMid, ys + 2 * H, H, 0, TextAlignH::Centre)};
  const GroupLine lines[] = {{{xm, yTop}, {x1, ys}, true}, {{x1, ys}, {x2, ys}, false}};
  const Point2 d = ClearOffset(boxes, 0.5 * H, lines);
  const PlacedGroup group;
  DrawLine(ctl, kNoteLayer, xm, yTop, x1 + d.x, ys + d.y);
  DrawLine(ctl, kNoteLayer, x1 + d.x, ys + d.y, x2 + d.x, ys + d.y);
  DrawTextCentred(ctl, kNoteLayer, edge, xMid + d.x, ys + d.y + H, H, 0);
  DrawTextCentred(ctl, kNoteLayer, plate, xMid + d.x, ys + d.y + 2.5 * H, H, 0);
}

int DrawBracketStiffeners(const DetailContext& cx, const Point2& K2, double tL, double hL,
                          double ts, double aLL, double aLR, double B, double tw, bool right,
                          int dirMark, int mark, int textSide) {
  TVDRAW4* const ctl = cx.ctl;
  // The stiffener spans the clear depth hL inside the flange, whose outer face is at K2.x; its top
  // is ts above K2.
  const double xs2 = K2.x - cx.U(tL), xs1 = xs2 - cx.U(hL), yTop = K2.y + cx.U(ts);
  DrawOutline(cx, {xs1, K2.y}, {xs2, K2.y});
  DrawTicks(cx, 0, {xs1, K2.y}, {xs2, K2.y});
  // The top edge is widened by the flanges' slopes over the thickness ts.
  const Point2 T1{xs1 - SinDeg(aLL) * cx.U(ts), yTop}, T2{xs2 + SinDeg(aLR) * cx.U(ts), yTop};
  DrawOutline(cx, T1, T2);
  DrawTicks(cx, 1, T1, T2);
  const double xText = (xs1 + xs2) / 2, angle = AngleDeg(xs2 - xs1, 0);
  if (textSide == 0)
    DrawFlangeTexts(cx, static_cast<int>(ts), xText, K2.y, angle, 0, 3, 0, -2);
  else  // a second pair of a mark already called out: its weld size on the side away
    DrawTextShifted(ctl, cx.OutlineLayer(), "Hh=" + IntText(cx.legs.first), xText,
                    K2.y + (textSide > 0 ? 3 : -2), cx.TextHeight(), angle);
  const double x = right ? xs2 - 1 : xs1 + 1;
  // Cut to whole millimetres within the flange's outstand.
  const double width = std::floor((B - tw) / 2);
  // A new mark counts 2 pieces; a given mark gets its row's quantity raised by 2 and is repeated.
  if (mark <= 0) return NewPlateMark(cx, 2, ts, width, hL, x, K2.y + cx.U(ts) / 2, dirMark);
  cx.sheet.ScheduleRow(mark).Quantity += 2;
  RepeatMark(cx, PlateText(ts, width, hL), mark, x, K2.y + cx.U(ts) / 2, dirMark);
  return mark;
}

void DimColumnStep(const DetailContext& cx, const BracketColumn& c, const BracketColumnPoints& pts,
                   double X, double Y) {
  const double upper = X - cx.U(c.tU);
  // The step between the upper and lower outer faces in millimetres; a step rounding to 0 draws no
  // dimension.
  const long long step = std::llround(std::fabs(upper - pts.xL) * cx.sheet.DetailScale);
  if (step == 0) return;
  DimInt(cx, std::min(pts.xL, upper), Y + 4, std::max(pts.xL, upper), Y + 4, step);
}

void DrawLowerColumnPlan(const DetailContext& cx, double x0, double yMid, double tL, double bL,
                         double hL, double twL) {
  TVDRAW4* const ctl = cx.ctl;
  const int s = cx.sheet.DetailScale;
  // The plan is centred on yMid; the welds go to layer 2.
  const double top = yMid + cx.U(bL) / 2;
  DrawIPlateOutline2(ctl, s, cx.OutlineLayer(), x0, top, tL, bL, hL, twL, tL, bL);
  DrawIPlateWelds2(ctl, s, cx.sheet.Layer(2), x0, top, tL, bL, hL, twL, tL, bL);
}

std::string BracketWeb::Text() const { return TaperedPlateText(t, deep, shallow, w); }

int BracketWeb::NewRow(const DetailContext& cx) const {
  // The schedule row takes the mean depth: deep 600 and shallow 400 give 500.
  return NewPlateRow(cx, 1, t, (deep + shallow) / 2, w);
}

void DrawBracketWebPlate(const DetailContext& cx, double xa, double y0, const BracketWeb& web,
                         int mark) {
  const double xb = xa + cx.U(web.w);
  DrawOutline(cx, {xa, y0}, {xb, y0});
  DrawOutline(cx, {xa, y0}, {xa, y0 - cx.U(web.deep)});
  DrawOutline(cx, {xb, y0}, {xb, y0 - cx.U(web.shallow)});
  DrawOutline(cx, {xa, y0 - cx.U(web.deep)}, {xb, y0 - cx.U(web.shallow)});
  // The mark sits at a third of the width, on the top edge.
  RepeatMark(cx, web.Text(), mark, xa + cx.U(web.w) / 3, y0, 1);
}

void DimBracketWebPlate(const DetailContext& cx, double xa, double y0, long long w, long long deep,
                        long long shallow, long long r) {
  const double xb = xa + cx.U(static_cast<double>(w));
  const double yDeep = y0 - cx.U(static_cast<double>(deep));
  const double yShallow = y0 - cx.U(static_cast<double>(shallow));
  DimInt(cx, xa, yDeep - 6, xb, yDeep - 6, w);
  DimInt(cx, xa - 6, yDeep, xa - 6, y0, deep);
  DimInt(cx, xb + 6, yShallow, xb + 6, y0, shallow);
  // r is dimensioned on the shallow side as the drop from the deep edge to the shallow one.
  DimInt(cx, xb + 6, yDeep, xb + 6, yShallow, r);
}

void DimBracketHeights(const DetailContext& cx, double x, double Y, long long d, long long hb,
                       long long r) {
  const double yd = Y - cx.U(static_cast<double>(d));
  DimInt(cx, x, yd, x, Y, d);
  DimInt(cx, x, Y, x, Y + cx.U(static_cast<double>(hb)), hb);
  // r is dimensioned below d, from Y - (r + d) up to its bottom.
  DimInt(cx, x, Y - cx.U(static_cast<double>(r + d)), x, yd, r);
}

}  // namespace vek::dwg
