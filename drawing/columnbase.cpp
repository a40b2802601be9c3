/*
 * Column bases are drawn as a plan with its upper-left corner at (X, Y) and an elevation above it
 * whose base plate top is Ye. DrawPlainBase runs the steps in a fixed order: title, plate and its
 * mark, column section, web weld and cut labels, then either the holes, pedestal, anchor bolts and
 * stub, or, when the holes do not fit, only the pedestal and the stub with a misfit note. Marks
 * and view numbers are taken as the calls run, so this order sets their numbering. DimPlainBase
 * recomputes the same hole positions through PlainBaseHolesAlong and WholeMmHoles, so the
 * dimensions match the drawn holes.
 */
#include "drawing/columnbase.h"

#include <algorithm>
#include <cmath>

#include "common/boltweld.h"
#include "drawing/detailstatus.h"
#include "drawing/drawingmodel.h"
#include "drawing/numberformat.h"
#include "drawing/schedule.h"

namespace vek::dwg {

double BaseElevationTop(const DetailContext& cx, double Y, double t) {
  // The elevation sits above the plan, leaving room for the plate, the 400 mm of pedestal drawn
  // above its cut and an 18-unit gap; with t = 20 the offset is U(420) + 18.
  return Y + cx.U(t + 400) + 18;
}

void DrawBaseTitle(const DetailContext& cx, int detailMark, double X, double Y) {
  DrawTitleMark(cx, detailMark, X - 30, Y - 30);
}

int DrawBasePlatePlan(const DetailContext& cx, double X, double Y, double t, double B, double L) {
  TVDRAW4* const ctl = cx.ctl;
  // The plate runs right by L and down by B from the corner; its callout is centred on the top
  // edge, facing direction 1.
  DrawRectangle(ctl, cx.OutlineLayer(), X, Y, X + cx.U(L), Y - cx.U(B));
  return NewPlateMark(cx, 1, t, B, L, X + cx.U(L) / 2, Y, 1);
}

void DrawBaseColumnSection(const DetailContext& cx, double x, double y, double h, double tf,
                           double bf, double tw) {
  TVDRAW4* const ctl = cx.ctl;
  const int s = cx.sheet.DetailScale;
  // The web's clear height between the flanges is h - 2 tf. The outline and the welds take the
  // same geometry, and the welds go on layer 2.
  DrawIPlateOutline2(ctl, s, cx.OutlineLayer(), x, y, tf, bf, h - 2 * tf, tw, tf, bf);
  DrawIPlateWelds2(ctl, s, cx.sheet.Layer(2), x, y, tf, bf, h - 2 * tf, tw, tf, bf);
}

void DrawBaseWebWeld(const DetailContext& cx, double xw, double yw, double drop) {
  TVDRAW4* const ctl = cx.ctl;
  // A vertical drop, then 10 units to the left; the text sits 5 left of the drop and 2 above the
  // shelf.
  DrawLine(ctl, kNoteLayer, xw, yw, xw, yw - drop);
  DrawLine(ctl, kNoteLayer, xw - 10, yw - drop, xw, yw - drop);
  DrawTextCentred(ctl, kNoteLayer, "Hh=" + IntText(cx.legs.second), xw - 5, yw - drop + 2,
                  cx.TextHeight(), 0);
}

void DrawAnchorHole(const DetailContext& cx, double x, double y, double dh) {
  TVDRAW4* const ctl = cx.ctl;
  DrawCentreCross(ctl, cx.AxisLayer7(), x, y, cx.U(dh));
  DrawCircle(ctl, cx.OutlineLayer(), x, y, cx.U(dh) / 2);
}

void DrawFourAnchorHoles(const DetailContext& cx, double x1, double x2, double y1, double y2,
                         double dh) {
  // The holes are drawn at (x1,y1), (x1,y2), (x2,y1), (x2,y2), and only the last corner gets the
  // label.
  for (double x : {x1, x2})
    for (double y : {y1, y2}) DrawAnchorHole(cx, x, y, dh);
  DrawAnchorHoleLabel(cx, x2, y2, dh);
}

void DrawAnchorHoleLabel(const DetailContext& cx, double xh, double yh, double dh) {
  TVDRAW4* const ctl = cx.ctl;
  const std::string text = "LO BU LONG %%c" + FormatShort(dh);
  // The shelf length grows with the text: a text counted as 16 characters at text height 2.5 gives
  // a 40-unit shelf.
  const double end = xh + CharCount(text) * cx.TextHeight();
  DrawLine(ctl, kNoteLayer, xh, yh, xh, yh - 10);
  DrawLine(ctl, kNoteLayer, xh, yh - 10, end, yh - 10);
  DrawTextCentred(ctl, kNoteLayer, text, (xh + end) / 2, yh - 8, cx.TextHeight(), 0);
}

int DrawBaseCut(const DetailContext& cx, double xLeft, double xRight, double Y, double B) {
  // One view number is shared by both labels, 5 units outside each plate edge at mid-width; it is
  // returned so the elevation can be titled with the same number.
  const int view = NewViewNumber(cx);
  DrawCutLabel(cx, view, xLeft - 5, Y - cx.U(B) / 2, 1);
  DrawCutLabel(cx, view, xRight + 5, Y - cx.U(B) / 2, 1);
  return view;
}

void DrawBaseAndPedestal(const DetailContext& cx, double X, double Ye, double L, double t,
                         double P) {
  TVDRAW4* const ctl = cx.ctl;
  const std::string& outline = cx.OutlineLayer();
  DrawRectangle(ctl, outline, X, Ye, X + cx.U(L), Ye - cx.U(t));
  // xp centres the pedestal on the plate; with L = 400 and P = 500 it starts U(50) left of X. The
  // pedestal's top meets the plate's underside, and the cut lies 400 mm lower.
  const double xp = X - cx.U(P - L) / 2, top = Ye - cx.U(t), cut = Ye - cx.U(t + 400);
  DrawLine(ctl, outline, xp, top, xp + cx.U(P), top);
  DrawLine(ctl, outline, xp, top, xp, cut);
  DrawLine(ctl, outline, xp + cx.U(P), top, xp + cx.U(P), cut);
  DrawBreakLine(ctl, outline, xp, cut, xp + cx.U(P), cut);
}

Point2 DrawAnchorBolt(const DetailContext& cx, double x, double yb, double Ye, double t, double d) {
  TVDRAW4* const ctl = cx.ctl;
  // The bolt ends at the same cut level as the pedestal. The returned point, the middle of its
  // left side, is where DrawAnchorBolts hangs the callout.
  const double top = yb + cx.U(2 * d), bottom = Ye - cx.U(t + 400);
  DrawRectangle(ctl, cx.sheet.Layer(6), x - cx.U(d / 2), top, x + cx.U(d / 2), bottom);
  return {x - cx.U(d / 2), (top + bottom) / 2};
}

void DrawAnchorNut(const DetailContext& cx, double x, double yb, double d,
                   const std::string& layer) {
  TVDRAW4* const ctl = cx.ctl;
  DrawRectangle(ctl, layer, x - cx.U(d), yb + cx.U(d), x + cx.U(d), yb);
}

int AnchorThreadLength(double d, double seat) {
  // (seat + 3 d) is rounded up to the next 10 mm; the 1e-9 keeps exact multiples from rising. With
  // d = 36 and seat = 30, 138 gives 140; with seat = 12, 120 stays 120.
  return static_cast<int>(std::ceil((seat + 3 * d) / 10 - 1e-9) * 10);
}

std::string AnchorBoltText(const DrawingModel& m, int quantity, double d, double seat,
                           double above) {
  std::string text = IntText(quantity) + " BULONG NEO %%c" + FormatShort(d);
  // The steel grade is named only when the sheet has one set.
  if (!m.AnchorSteel.empty()) text.append(" ").append(m.AnchorSteel);
  text.append(" REN ").append(IntText(AnchorThreadLength(d, seat)));
  // Its projection from the datum a setter measures from: the base plate's top face.
  text.append(" NHÔ ").append(IntText(std::llround(above + 2 * d))).append(" TRÊN BẢN ĐẾ");
  return text;
}

int DrawAnchorBoltMark(const DetailContext& cx, int quantity, double d, double seat, double above,
                       const Point2& P) {
  TVDRAW4* const ctl = cx.ctl;
  DrawingModel& m = cx.sheet;
  // Pre-incrementing the sheet's counter gives each call the next mark. The schedule row for that
  // mark is then filled, with the quantity narrowed to 16 bits and the area set to 0.
  const int mark = ++m.PlateMarkCounter;
  const std::string size = FormatShort(d);
  DrawShelfCallout(ctl, cx.OutlineLayer(), AnchorBoltText(cx.sheet, quantity, d, seat, above), P.x,
                   P.y, cx.TextHeight(), IntText(mark));
  kieu_pt_thongke& row = m.ScheduleRow(mark);
  row.Quantity = static_cast<std::uint16_t>(quantity);
  row.ShapeText = "BU LONG NEO %%c" + size + (m.AnchorSteel.empty() ? "" : " " + m.AnchorSteel);
  row.Area = 0;
  row.Length = AnchorBoltLength(d);
  row.MassPerMetre = RoundBarMassPerMetre(d);
  return mark;
}

int DrawAnchorBolts(const DetailContext& cx, const std::vector<double>& xs, double yb, double Ye,
                    double t, double d, double seat, int quantity,
                    const std::string& lastNutLayer) {
  int mark = 0;
  std::size_t k = 0;
  // The height of the nut level yb above the plate top Ye, converted back to mm by the detail
  // scale. DrawPlainBase passes yb = Ye, so it gets 0 and the callout's projection is 2 d.
  const double above = std::llround((yb - Ye) * cx.sheet.DetailScale);
  for (const double x : xs) {
    const Point2 side = DrawAnchorBolt(cx, x, yb, Ye, t, d);
    // Only the final axis is marked, between its bolt and its nut. An empty xs draws nothing and
    // returns mark 0.
    const bool last = ++k == xs.size();
    if (last) mark = DrawAnchorBoltMark(cx, quantity, d, seat, above, side);
    DrawAnchorNut(cx, x, yb, d, last ? lastNutLayer : cx.sheet.Layer(6));
  }
  return mark;
}

void DrawBaseColumnStub(const DetailContext& cx, double xf, double xg, double Ye, double tf,
                        double aL, double aR, double height) {
  TVDRAW4* const ctl = cx.ctl;
  const double lean = cx.StubLength(), top = Ye + cx.U(height);
  // The flanges lean outward: the left top shifts left by SinDeg(aL) times the stub length and the
  // right top shifts right by SinDeg(aR) times it.
  const Point2 leftTop{xf - SinDeg(aL) * lean, top}, rightTop{xg + SinDeg(aR) * lean, top};
  const Point2 leftIn{xf + cx.U(tf), Ye}, leftInTop{leftTop.x + cx.U(tf), top};
  const Point2 rightIn{xg - cx.U(tf), Ye}, rightInTop{rightTop.x - cx.U(tf), top};
  // The weld-side flag depends on whether the flange leans: an upright left flange passes 1 and an
  // upright right one passes 0, and each flips when it leans.
  DrawWeldedFlange(cx, {xf, Ye}, leftTop, leftIn, leftInTop, aL == 0 ? 1 : 0);
  DrawWeldedFlange(cx, {xg, Ye}, rightTop, rightIn, rightInTop, aR == 0 ? 0 : 1);
  DrawBreakLine(ctl, cx.OutlineLayer(), leftTop.x, top, rightTop.x, top);
  // The flange texts sit at the middle of each inner face, rotated to that face's angle.
  for (const auto& [a, b] : {std::pair{leftIn, leftInTop}, std::pair{rightIn, rightInTop}})
    DrawFlangeTexts(cx, static_cast<int>(tf), (a.x + b.x) / 2, (a.y + b.y) / 2,
                    AngleDeg(b.x - a.x, b.y - a.y), -2, 0, 2, 0);
}

}  // namespace vek::dwg

namespace vek::dwg {

void DrawPlainBase(const DetailContext& cx, const ColumnBaseFields& r, double X, double Y,
                   std::initializer_list<double> boltFractions) {
  const double h = r.ColumnDepth, tf = r.FlangeThickness, tw = r.WebThickness;
  const double B = r.BasePlateWidth, L = r.BasePlateLength, t = r.BasePlateThickness;
  const double d = r.AnchorBoltDiameter, c = r.BoltSpacing;
  // Ye comes from the plate thickness alone, the same way DimPlainBase computes it, so both place
  // the elevation alike.
  const double Ye = BaseElevationTop(cx, Y, t);

  DrawBaseTitle(cx, r.DetailMark, X, Y);
  DrawBasePlatePlan(cx, X, Y, t, B, L);
  // The column's flanges across the plate's middle (a plate wider than them, for its holes'
  // edge distance, reaches beyond their tips on both sides).
  const double bf = r.ColumnFlangeWidth > 0 ? r.ColumnFlangeWidth : B;
  // The section is centred on the plate both ways: h/2 left of mid-length, and (B - bf)/2 below
  // the top edge; with B = 300 and bf = 200 it starts 50 mm down.
  DrawBaseColumnSection(cx, X + cx.U(L / 2 - h / 2), Y - cx.U(B - bf) / 2, h, tf, bf, tw);
  // The leader starts a quarter along the plate, on the web's lower face, which is centred across
  // the width.
  DrawBaseWebWeld(cx, X + cx.U(L) / 4, Y - cx.U(B / 2 + tw / 2), 10);
  const int view = DrawBaseCut(cx, X, X + cx.U(L), Y, B);
  const std::vector<double> along = PlainBaseHolesAlong(L, boltFractions);
  // The holes fit only when c > 0 and the edge distance (B - c)/2 reaches the least edge distance;
  // B = 300 and c = 200 give 50.
  const bool fit = PlainBaseHolesFit(r);
  if (!fit) {
    // No plate with holes off it or at its edge: the plate and the column with the reason.
    cx.NoteMisfit({JointPart::BasePlate, static_cast<double>(r.HoleDiameter), (B - c) / 2});
    DrawBaseAndPedestal(cx, X, Ye, L, t, r.PedestalWidth);
    DrawBaseColumnStub(cx, X + cx.U(L - h) / 2, X + cx.U(L + h) / 2, Ye, tf, r.LeftFlangeAngle,
                       r.RightFlangeAngle, 400);
    DrawViewTitle(cx, view, X + cx.U(L) / 2, Ye + cx.StubLength() + 10);
    DrawUnmarkedWeldsNote(cx, X + cx.U(L) / 2, Y - cx.U(B) - 31, cx.legs.second);
    return;
  }

  // The holes in pairs across the width, set out in whole millimetres from the plate's left
  // and lower edges; the label at the last one.
  const std::vector<double> across = WholeMmHoles({(B - c) / 2, (B + c) / 2});
  Point2 last;
  for (const double a : along)
    for (auto b = across.rbegin(); b != across.rend(); ++b) {
      last = {X + cx.U(a), Y - cx.U(B) + cx.U(*b)};
      DrawAnchorHole(cx, last.x, last.y, r.HoleDiameter);
    }
  DrawAnchorHoleLabel(cx, last.x, last.y, r.HoleDiameter);

  // The elevation n-n.
  DrawBaseAndPedestal(cx, X, Ye, L, t, r.PedestalWidth);
  std::vector<double> xs;
  for (const double a : along) xs.push_back(X + cx.U(a));
  // Each axis carries a pair across the width, but the elevation shows one bolt of each pair,
  // hence twice the count of fractions.
  const int quantity = 2 * static_cast<int>(boltFractions.size());
  // The nuts bear directly on the plate top (yb = Ye), which is t thick, and the last nut stays on
  // the hidden layer like the others.
  DrawAnchorBolts(cx, xs, Ye, Ye, t, d, t, quantity, cx.sheet.Layer(6));
  DrawBaseColumnStub(cx, X + cx.U(L - h) / 2, X + cx.U(L + h) / 2, Ye, tf, r.LeftFlangeAngle,
                     r.RightFlangeAngle, 400);
  DrawViewTitle(cx, view, X + cx.U(L) / 2, Ye + cx.StubLength() + 10);
  // Its welds are the column's, sized with the joint's leg: named once for the plan and the stub.
  DrawUnmarkedWeldsNote(cx, X + cx.U(L) / 2, Y - cx.U(B) - 31, cx.legs.second);
}

namespace {

// Halves go to the even neighbour, so 12.5 gives 12 and 13.5 gives 14.
long long RoundedMm(double v) { return static_cast<long long>(RoundHalfEven(v)); }

}  // namespace

void DimBaseLengthChain(const DetailContext& cx, double X, double Y, double L, double B, double h) {
  const double yB = Y - cx.U(B), xE = X + cx.U(L);
  const double xc1 = X + cx.U(L / 2 - h / 2), xc2 = X + cx.U(L / 2 + h / 2);
  // The two ends in whole millimetres that add up with the column's depth to the plate's length.
  const long long left = static_cast<long long>(std::floor((L - h) / 2 + 1e-9));
  DimInt(cx, X, yB - 30, xE, yB - 30, RoundedMm(L));
  DimInt(cx, xc1, yB - 24, xc2, yB - 24, RoundedMm(h));
  DimInt(cx, X, yB - 24, xc1, yB - 24, left);
  DimInt(cx, xc2, yB - 24, xE, yB - 24, RoundedMm(L - h) - left);
}

void DimGussetTops(const DetailContext& cx, double X, double y, double L, double h, double g) {
  const double xc1 = X + cx.U(L / 2 - h / 2), xc2 = X + cx.U(L / 2 + h / 2);
  // As in the length chain, the outer left piece is floored and the right one takes the remainder;
  // L = 500, h = 245 and g = 60 give 67 and 68.
  const long long rest = static_cast<long long>(std::floor((L - h) / 2 - g + 1e-9));
  DimInt(cx, xc1 - cx.U(g), y, xc1, y, RoundedMm(g));
  DimInt(cx, xc2, y, xc2 + cx.U(g), y, RoundedMm(g));
  DimInt(cx, X, y, xc1 - cx.U(g), y, rest);
  DimInt(cx, xc2 + cx.U(g), y, X + cx.U(L), y, RoundedMm(L - h - 2 * g) - rest);
}

void DrawGussetOutlines(const DetailContext& cx, double X, double Ye, double L, double h,
                        double hCol, double hEnd, double flat) {
  TVDRAW4* const ctl = cx.ctl;
  // flat is clamped to [0, length]. Each outline goes from the plate-end foot up to hEnd, slopes
  // to the end of the level part, runs level to the column face and drops to Ye.
  const double length = L / 2 - h / 2, f = std::clamp(flat, 0.0, length);
  const double yEnd = Ye + cx.U(hEnd), yCol = Ye + cx.U(hCol);
  for (const double side : {-1.0, 1.0}) {
    const double xCol = X + cx.U(L / 2 + side * h / 2), xEnd = xCol + side * cx.U(length);
    DrawClosedOutline(ctl, cx.OutlineLayer(),
                      {{xEnd, Ye}, {xEnd, yEnd}, {xCol + side * cx.U(f), yCol}, {xCol, yCol},
                       {xCol, Ye}});
  }
}

int NewGussetMark(const DetailContext& cx, int quantity, double t, double hCol, double hEnd,
                  double flat, double length, double x, double y, int dir) {
  const double f = std::clamp(flat, 0.0, length);
  // The area is the level rectangle plus the sloping trapezoid; the row's width is area / length,
  // the mean height.
  const double area = f * hCol + (length - f) * (hCol + hEnd) / 2;
  // A fully level gusset or equal heights give a rectangle, which gets the plain hCol x length
  // mark.
  if (f >= length || hCol == hEnd) return NewPlateMark(cx, quantity, t, hCol, length, x, y, dir);
  const int mark = NewPlateRow(cx, quantity, t, area / length, length);
  // The level part and the sloping rest: a plain trapezoid names its length alone.
  std::string text;
  if (f > 0) {
    text.append("-").append(FormatShort(t)).append("x").append(FormatShort(hCol)).append("/");
    text.append(FormatShort(hEnd)).append("x").append(FormatShort(f)).append("+");
    text.append(FormatShort(length - f));
  } else {
    text = TaperedPlateText(t, hCol, hEnd, length);
  }
  RepeatMark(cx, text, mark, x, y, dir);
  return mark;
}

int NewTraverseMark(const DetailContext& cx, int quantity, double t, double hCol, double hEnd,
                    double flat, double length, double endLeft, double x, double y, int dir) {
  const double endRight = length - flat - endLeft;
  // Writing !(x > 0) also sends NaN ends to the rectangular mark, and equal heights make a
  // rectangle too.
  if (!(endLeft > 0) || !(endRight > 0) || hCol == hEnd)
    return NewPlateMark(cx, quantity, t, hCol, length, x, y, dir);
  // With flat 420, ends of 93, hCol 150 and hEnd 100: 63000 + 186 x 125 = 86250 mm2, so the row
  // width is 86250 / 606, about 142.3.
  const double area = flat * hCol + (endLeft + endRight) * (hCol + hEnd) / 2;
  const int mark = NewPlateRow(cx, quantity, t, area / length, length);
  std::string text;
  text.append("-").append(FormatShort(t)).append("x").append(FormatShort(hCol)).append("/");
  text.append(FormatShort(hEnd)).append("x").append(FormatShort(endLeft)).append("+");
  text.append(FormatShort(flat)).append("+").append(FormatShort(endRight));
  RepeatMark(cx, text, mark, x, y, dir);
  return mark;
}

void DrawUnmarkedWeldsNote(const DetailContext& cx, double x, double y, int leg) {
  TVDRAW4* const ctl = cx.ctl;
  std::string text = "CÁC ĐƯỜNG HÀN KHÔNG GHI: Hh=";
  text.append(IntText(leg));
  DrawTextCentred(ctl, kNoteLayer, text, x, y, cx.TextHeight(), 0);
}

bool PlainBaseHolesFit(const ColumnBaseFields& r) {
  const double dh = r.HoleDiameter, B = r.BasePlateWidth, c = r.BoltSpacing;
  // The 1e-9 lets an edge distance exactly equal to the least one pass.
  return c > 0 && (B - c) / 2 >= LeastEdgeAcross(dh) - 1e-9;
}

std::vector<double> PlainBaseHolesAlong(double L, std::initializer_list<double> fractions) {
  std::vector<double> at;
  // With L = 400 and fractions {0.25, 0.75}, the positions are 100 and 300 before WholeMmHoles
  // rounds them.
  for (const double f : fractions) at.push_back(L * f);
  return WholeMmHoles(at);
}

void DimPlainBase(const DetailContext& cx, const ColumnBaseFields& r, double X, double Y,
                  std::initializer_list<double> boltFractions) {
  const double h = r.ColumnDepth, tw = r.WebThickness, B = r.BasePlateWidth;
  const double L = r.BasePlateLength, t = r.BasePlateThickness, P = r.PedestalWidth;
  const double c = r.BoltSpacing;
  const double Ye = BaseElevationTop(cx, Y, t), xp = X - cx.U(P - L) / 2, yB = Y - cx.U(B);
  // The holes from the plate's edges: along its length under the plan, across its width right
  // of it (edge, c, edge).
  const bool fit = PlainBaseHolesFit(r);
  // The hole chains are drawn only when the holes fit, matching DrawPlainBase, which draws no
  // holes otherwise.
  if (fit)
    DimHoleChain(cx, X, yB - 12, X + cx.U(L), yB - 12, L, PlainBaseHolesAlong(L, boltFractions));
  DimInt(cx, X, yB - 24, X + cx.U(L), yB - 24, r.BasePlateLength);
  DimInt(cx, X + cx.U(L / 2 - h / 2), yB - 18, X + cx.U(L / 2 + h / 2), yB - 18, r.ColumnDepth);
  // The width B is dimensioned 18 units right of the plate, outside the hole chain at 12.
  DimInt(cx, X + cx.U(L) + 18, Y - cx.U(B), X + cx.U(L) + 18, Y, r.BasePlateWidth);
  if (fit)
    DimHoleChain(cx, X + cx.U(L) + 12, yB, X + cx.U(L) + 12, Y, B,
                 WholeMmHoles({(B - c) / 2, (B + c) / 2}));
  DimInt(cx, X - 12, Y - cx.U(B / 2 + tw / 2), X - 12, Y - cx.U(B / 2 - tw / 2), r.WebThickness);
  DimInt(cx, xp, Y + 12, xp + cx.U(P), Y + 12, r.PedestalWidth);
  // The plate's thickness is dimensioned 6 units left of the pedestal, from its underside up to
  // Ye.
  DimInt(cx, xp - 6, Ye - cx.U(t), xp - 6, Ye, r.BasePlateThickness);
}

}  // namespace vek::dwg
