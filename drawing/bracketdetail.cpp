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
void Texts(TVDRAW4* ctl, double thickness, const Point2& A, const Point2& B, const Point2& V,
           double dDx, double hDx) {
  const Point2 m = Mid(A, B);
  DrawFlangeTexts(ctl, static_cast<int>(thickness), m.x, m.y, AngleDeg(V.x, V.y), dDx, 0, hDx,
                  0);
}

Point2 Minus(const Point2& A, const Point2& B) { return {A.x - B.x, A.y - B.y}; }

// A flange face A-B moved by D, its outer face drawn with the line joining their first ends.
void OuterFace(TVDRAW4* ctl, const Point2& A, const Point2& B, double D, Point2& A1, Point2& B1) {
  OffsetPoints(A, B, D, A1, B1);
  DrawOutline(ctl, A1, B1);
  DrawOutline(ctl, A, A1);
}

}  // namespace

double LowerColumnShift(const BracketColumn& c) { return U((c.hL - c.hU) / 2); }

BracketColumnPoints DrawBracketColumn(TVDRAW4* ctl, const BracketColumn& c, double X, double Y) {
  const double S = StubLength();
  const double SUL = SinDeg(c.aUL), CUL = CosDeg(c.aUL), SUR = SinDeg(c.aUR), CUR = CosDeg(c.aUR);
  const double SLL = SinDeg(c.aLL), CLL = CosDeg(c.aLL);
  BracketColumnPoints pts;

  // The upper stub: its flanges' inner faces welded to the top plate, outer faces tU outside.
  const Point2 P1{X, Y}, P2{X - SUL * S, Y + CUL * S};
  DrawOutline(ctl, P1, P2);
  DrawTicks(ctl, c.aUL == 0 ? 1 : 0, P1, P2);
  Texts(ctl, c.tU, P1, P2, Minus(P2, P1), -2, 2);
  Point2 Q1, Q2;
  OuterFace(ctl, P1, P2, c.aUL == 0 ? -U(c.tU) : U(c.tU), Q1, Q2);
  const Point2 P3{X + U(c.hU), Y}, P4{P3.x + SUR * S, Y + CUR * S};
  DrawOutline(ctl, P3, P4);
  DrawTicks(ctl, c.aUR == 0 ? 0 : 1, P3, P4);
  Texts(ctl, c.tU, P3, P4, Minus(P4, P3), 2, -2);
  Point2 Q3, Q4;
  OuterFace(ctl, P3, P4, c.aUR == 0 ? U(c.tU) : -U(c.tU), Q3, Q4);
  DrawBreakLine(ctl, OutlineLayer(), Q2.x, Q2.y, Q4.x, Q4.y);

  // The lower column's left flange over the (deeper) bracket's depth at the column; a point of a
  // column face at another bracket's depth is found along that face.
  const double DL = c.bothSides && c.DL > 0 ? c.DL : c.DR, Dc = std::max(c.DR, DL);
  const auto along = [&](const Point2& top, const Point2& bottom, double topDepth, double depth) {
    if (depth == Dc) return bottom;
    const double k = (depth - topDepth) / (Dc - topDepth);
    return Point2{top.x + k * (bottom.x - top.x), top.y + k * (bottom.y - top.y)};
  };
  const double XL = X - LowerColumnShift(c);
  const Point2 A{XL, c.bothSides ? Y - CLL * U(c.tp) : Y};
  pts.Bp = {XL + SLL * U(Dc), Y - CLL * U(Dc)};
  Point2 A1, Bq;
  OffsetPoints(A, pts.Bp, -U(c.tL), A1, Bq);
  DrawQuad(ctl, OutlineLayer(), A.x, A.y, pts.Bp.x, pts.Bp.y, Bq.x, Bq.y, A1.x, A1.y);
  DrawTicks(ctl, 1, {XL + SLL * U(c.tp), Y - CLL * U(c.tp)}, pts.Bp);
  pts.Bq = along(A1, Bq, c.bothSides ? c.tp : 0, DL);
  if (c.bothSides) DrawTicks(ctl, 0, A1, pts.Bq);
  Texts(ctl, c.tL, A, pts.Bp, Minus(A, pts.Bp), c.bothSides ? -3 : -2, 2);

  // The lower stub below the bracket.
  const Point2 E{pts.Bp.x - SinDeg(c.aS1) * S, pts.Bp.y - CosDeg(c.aS1) * S};
  DrawOutline(ctl, pts.Bp, E);
  DrawTicks(ctl, 1, pts.Bp, E);
  Texts(ctl, c.tL, pts.Bp, E, Minus(pts.Bp, E), -2, 2);
  Point2 F1, F2;
  OuterFace(ctl, pts.Bp, E, -U(c.tL), F1, F2);
  const Point2 G1{XL + SLL * U(Dc) + U(c.hL), Y - CLL * U(Dc)};
  const Point2 G2{G1.x + SinDeg(c.aS2) * S, G1.y - CosDeg(c.aS2) * S};
  DrawOutline(ctl, G1, G2);
  DrawTicks(ctl, 0, G1, G2);
  Texts(ctl, c.tL, G1, G2, Minus(G1, G2), 2, -2);
  Point2 H1, H2;
  OuterFace(ctl, G1, G2, U(c.tL), H1, H2);
  DrawBreakLine(ctl, OutlineLayer(), F2.x, F2.y, H2.x, H2.y);

  // The lower column's right flange at the bracket, its outer face carrying the bottom plate.
  const Point2 J1{XL + SUL * U(c.tp) + U(c.hL), Y - CUL * U(c.tp)};
  DrawOutline(ctl, J1, G1);
  DrawTicks(ctl, 0, J1, G1);
  Texts(ctl, c.tL, {J1.x, P3.y}, G1, Minus(P3, G1), 3, -2);
  Point2 K1, K2;
  OffsetPoints(J1, G1, U(c.tL), K1, K2);
  DrawOutline(ctl, K1, K2);
  pts.K2 = along(K1, K2, c.tp, c.DR);
  pts.K2L = along(K1, K2, c.tp, DL);
  DrawTicks(ctl, 1, K1, {pts.K2.x, pts.K2.y + U(c.tb)});

  Point2 L1, L2;
  OffsetPoints({XL, Y}, {XL + SLL * U(c.tp), Y - CLL * U(c.tp)}, -U(c.tL), L1, L2);
  pts.xL = L1.x;
  pts.xA = XL;
  return pts;
}

double DrawCraneBeamSection(TVDRAW4* ctl, double x1, int dir, double bb, double hb, double tc,
                            double Y) {
  const std::string& outline = OutlineLayer();
  const double x2 = x1 + dir * U(bb), yTop = Y + U(hb);
  DrawQuad(ctl, outline, x1, Y, x2, Y, x2, yTop, x1, yTop);
  for (const double y : {Y + U(tc), Y + 2 * U(tc), yTop - U(tc)})
    DrawLine(ctl, outline, x1, y, x2, y);
  const double xw1 = x1 + dir * U(bb / 2 - tc / 2), xw2 = xw1 + dir * U(tc);
  DrawLine(ctl, outline, xw1, Y + 2 * U(tc), xw1, yTop - U(tc));
  DrawLine(ctl, outline, xw2, Y + 2 * U(tc), xw2, yTop - U(tc));
  return (xw1 + xw2) / 2;
}

double Bracket::Depth(double z) const {
  if (p <= te) return d;
  return d + (z - te) * (r - tb) / (p - te);
}

bool Bracket::HasPositiveSizes() const {
  return tp > 0 && tb > 0 && tr > 0 && te > 0 && e > 0 && e + tr / 2 < p && WebLength() > 0 &&
         WebTipDepth() > 0 && WebRootDepth() >= WebTipDepth();
}

int DrawBracketRibs(TVDRAW4* ctl, const Bracket& b, double xm, double Y, double ribWidth,
                    double textDx, int dirMark, int& height) {
  const double yt = Y - U(b.tp);
  const double xl = xm - U(b.tr) / 2, xr = xm + U(b.tr) / 2;
  const double yl = Y - U(b.Depth(b.e + b.dir * b.tr / 2));
  const double yr = Y - U(b.Depth(b.e - b.dir * b.tr / 2));
  DrawOutline(ctl, {xl, yt}, {xl, yl});
  DrawTicks(ctl, 0, {xl, yt}, {xl, yl});
  DrawOutline(ctl, {xr, yt}, {xr, yr});
  DrawTicks(ctl, 1, {xr, yt}, {xr, yr});
  const double yOuter = b.dir > 0 ? yr : yl;
  height = static_cast<int>(RoundHalfEven(std::fabs(yOuter - yt) * Dwg().DetailScale));
  const double ym = (yt + yr) / 2;
  DrawTextCentred(ctl, OutlineLayer(), "Hh=" + IntText(Dwg().WeldHeight2), xl + textDx, ym,
                  TextHeight(), AngleDeg(0, yt - yr));
  return NewPlateMark(ctl, 2, b.tr, ribWidth, height, xl, ym, dirMark);
}

double DrawBracketEndPlate(TVDRAW4* ctl, const Bracket& b, double xm, double Y, int tickSide) {
  const double tip = xm + b.dir * U(b.e), inner = tip - b.dir * U(b.te), yd = Y - U(b.d);
  DrawOutline(ctl, {tip, Y}, {tip, yd});
  DrawOutline(ctl, {inner, Y}, {inner, yd});
  DrawOutline(ctl, {tip, Y}, {inner, Y});
  DrawOutline(ctl, {tip, yd}, {inner, yd});
  if (tickSide == 0 || tickSide == 1) DrawTicks(ctl, tickSide, {inner, Y - U(b.tp)}, {inner, yd});
  return inner;
}

int DrawBracketBottomPlate(TVDRAW4* ctl, const Point2& Ttip, const Point2& Tcol, const Point2& K,
                           double offset, int tickSide, double tb, double B, int dirMark) {
  DrawOutline(ctl, Ttip, Tcol);
  DrawTicks(ctl, tickSide, Ttip, Tcol);
  Point2 Ucol, Utip;
  OffsetPoints(Tcol, Ttip, offset, Ucol, Utip);
  DrawOutline(ctl, K, Utip);
  DrawOutline(ctl, Utip, Ttip);
  const double length =
      RoundHalfEven(std::hypot(Utip.x - K.x, Utip.y - K.y) * Dwg().DetailScale);
  DrawBottomPlateCutAngle(ctl, K, Utip, Tcol);
  const Point2 m = Mid(Utip, K);
  return NewPlateMark(ctl, 1, tb, B, length, m.x, m.y, dirMark);
}

void DrawBottomPlateCutAngle(TVDRAW4* ctl, const Point2& K, const Point2& U, const Point2& T) {
  if (Deferred([=] { DrawBottomPlateCutAngle(ctl, K, U, T); })) return;
  const double a = std::atan2(U.y - K.y, U.x - K.x), c = std::atan2(T.y - K.y, T.x - K.x);
  double angle = units::Degrees(std::fabs(a - c));
  if (angle > 180) angle = 360 - angle;
  const std::string text = IntText(static_cast<long long>(RoundHalfEven(angle))) + "%%d";
  // Outside the plate, below its face at the column: along the face away from the cut, and down.
  const double H = TextHeight(), side = U.x >= K.x ? 1 : -1;
  const double x = K.x + side * 3 * H, y = K.y - 2 * H;
  const TextBox box = BoxOfText(text, x, y - H / 2, H, 0, TextAlignH::Centre);
  const GroupLine leader{K, {x - side * TextWidth(text, H) / 2, y}, true};
  const Point2 d = ClearOffset({&box, 1}, 0.5 * H, {&leader, 1});
  const PlacedGroup group;
  DrawLine(ctl, kNoteLayer, K.x, K.y, leader.b.x + d.x, leader.b.y + d.y);
  DrawTextCentred(ctl, kNoteLayer, text, x + d.x, y + d.y, H, 0);
}

void DrawLateralGirderNote(TVDRAW4* ctl, double xm, double yTop, double bb, int dir) {
  if (!(bb > 0)) return;  // a runway beam of no width: nothing sized to name
  if (Deferred([=] { DrawLateralGirderNote(ctl, xm, yTop, bb, dir); })) return;
  namespace vb = abi::vekbeam;
  std::string plate = "DẦM HÃM: TẤM -";
  plate.append(FormatShort(vb::kGirderPlateThicknessCm * 10)).append("x");
  plate.append(FormatShort(std::round(vb::GirderPlateWidthCm(bb / 10) * 10)));
  std::string edge = "THANH BIÊN ";
  edge.append(FormatShort(vb::kGirderEdgeAreaCm2)).append("cm2 CÁCH TRỤC DẦM ");
  edge.append(FormatShort(vb::kGirderLeverCm * 10));
  const double H = TextHeight(), w = std::max(TextWidth(plate, H), TextWidth(edge, H));
  const double ys = yTop + 4 * H, x1 = xm + dir * 2 * H, x2 = x1 + dir * (w + H);
  const double cx = (x1 + x2) / 2;
  const TextBox boxes[] = {BoxOfText(edge, cx, ys + 0.5 * H, H, 0, TextAlignH::Centre),
                           BoxOfText(plate, cx, ys + 2 * H, H, 0, TextAlignH::Centre)};
  const GroupLine lines[] = {{{xm, yTop}, {x1, ys}, true}, {{x1, ys}, {x2, ys}, false}};
  const Point2 d = ClearOffset(boxes, 0.5 * H, lines);
  const PlacedGroup group;
  DrawLine(ctl, kNoteLayer, xm, yTop, x1 + d.x, ys + d.y);
  DrawLine(ctl, kNoteLayer, x1 + d.x, ys + d.y, x2 + d.x, ys + d.y);
  DrawTextCentred(ctl, kNoteLayer, edge, cx + d.x, ys + d.y + H, H, 0);
  DrawTextCentred(ctl, kNoteLayer, plate, cx + d.x, ys + d.y + 2.5 * H, H, 0);
}

int DrawBracketStiffeners(TVDRAW4* ctl, const Point2& K2, double tL, double hL, double ts,
                          double aLL, double aLR, double B, double tw, bool right, int dirMark,
                          int mark, int textSide) {
  const double xs2 = K2.x - U(tL), xs1 = xs2 - U(hL), yTop = K2.y + U(ts);
  DrawOutline(ctl, {xs1, K2.y}, {xs2, K2.y});
  DrawTicks(ctl, 0, {xs1, K2.y}, {xs2, K2.y});
  const Point2 T1{xs1 - SinDeg(aLL) * U(ts), yTop}, T2{xs2 + SinDeg(aLR) * U(ts), yTop};
  DrawOutline(ctl, T1, T2);
  DrawTicks(ctl, 1, T1, T2);
  const double xText = (xs1 + xs2) / 2, angle = AngleDeg(xs2 - xs1, 0);
  if (textSide == 0)
    DrawFlangeTexts(ctl, static_cast<int>(ts), xText, K2.y, angle, 0, 3, 0, -2);
  else  // a second pair of a mark already called out: its weld size on the side away
    DrawTextShifted(ctl, OutlineLayer(), "Hh=" + IntText(Dwg().WeldHeight1), xText,
                    K2.y + (textSide > 0 ? 3 : -2), TextHeight(), angle);
  const double x = right ? xs2 - 1 : xs1 + 1;
  // Cut to whole millimetres within the flange's outstand.
  const double width = std::floor((B - tw) / 2);
  if (mark <= 0) return NewPlateMark(ctl, 2, ts, width, hL, x, K2.y + U(ts) / 2, dirMark);
  Dwg().ScheduleRow(mark).Quantity += 2;
  RepeatMark(ctl, PlateText(ts, width, hL), mark, x, K2.y + U(ts) / 2, dirMark);
  return mark;
}

void DimColumnStep(TVDRAW4* ctl, const BracketColumn& c, const BracketColumnPoints& pts, double X,
                   double Y) {
  const double upper = X - U(c.tU);
  const long long step = std::llround(std::fabs(upper - pts.xL) * Dwg().DetailScale);
  if (step == 0) return;
  DimInt(ctl, std::min(pts.xL, upper), Y + 4, std::max(pts.xL, upper), Y + 4, step);
}

void DrawLowerColumnPlan(TVDRAW4* ctl, double x0, double yMid, double tL, double bL, double hL,
                         double twL) {
  const int s = Dwg().DetailScale;
  const double top = yMid + U(bL) / 2;
  DrawIPlateOutline2(ctl, s, OutlineLayer(), x0, top, tL, bL, hL, twL, tL, bL);
  DrawIPlateWelds2(ctl, s, Dwg().Layer(2), x0, top, tL, bL, hL, twL, tL, bL);
}

std::string BracketWeb::Text() const { return TaperedPlateText(t, deep, shallow, w); }

int BracketWeb::NewRow() const { return NewPlateRow(1, t, (deep + shallow) / 2, w); }

void DrawBracketWebPlate(TVDRAW4* ctl, double xa, double y0, const BracketWeb& web, int mark) {
  const double xb = xa + U(web.w);
  DrawOutline(ctl, {xa, y0}, {xb, y0});
  DrawOutline(ctl, {xa, y0}, {xa, y0 - U(web.deep)});
  DrawOutline(ctl, {xb, y0}, {xb, y0 - U(web.shallow)});
  DrawOutline(ctl, {xa, y0 - U(web.deep)}, {xb, y0 - U(web.shallow)});
  RepeatMark(ctl, web.Text(), mark, xa + U(web.w) / 3, y0, 1);
}

void DimBracketWebPlate(TVDRAW4* ctl, double xa, double y0, long long w, long long deep,
                        long long shallow, long long r) {
  const double xb = xa + U(static_cast<double>(w));
  const double yDeep = y0 - U(static_cast<double>(deep));
  const double yShallow = y0 - U(static_cast<double>(shallow));
  DimInt(ctl, xa, yDeep - 6, xb, yDeep - 6, w);
  DimInt(ctl, xa - 6, yDeep, xa - 6, y0, deep);
  DimInt(ctl, xb + 6, yShallow, xb + 6, y0, shallow);
  DimInt(ctl, xb + 6, yDeep, xb + 6, yShallow, r);
}

void DimBracketHeights(TVDRAW4* ctl, double x, double Y, long long d, long long hb, long long r) {
  const double yd = Y - U(static_cast<double>(d));
  DimInt(ctl, x, yd, x, Y, d);
  DimInt(ctl, x, Y, x, Y + U(static_cast<double>(hb)), hb);
  DimInt(ctl, x, Y - U(static_cast<double>(r + d)), x, yd, r);
}

}  // namespace vek::dwg
