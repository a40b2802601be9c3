#include "drawing/columnbase.h"

#include <algorithm>
#include <cmath>

#include "common/boltweld.h"
#include "drawing/detailstatus.h"
#include "drawing/drawingmodel.h"
#include "drawing/numberformat.h"
#include "drawing/schedule.h"

namespace vek::dwg {

double BaseElevationTop(double Y, double t) { return Y + U(t + 400) + 18; }

void DrawBaseTitle(DetailContext& cx, int detailMark, double X, double Y) {
  DrawTitleMark(cx, detailMark, X - 30, Y - 30);
}

int DrawBasePlatePlan(DetailContext& cx, double X, double Y, double t, double B, double L) {
  TVDRAW4* const ctl = cx.ctl;
  DrawRectangle(ctl, OutlineLayer(), X, Y, X + U(L), Y - U(B));
  return NewPlateMark(cx, 1, t, B, L, X + U(L) / 2, Y, 1);
}

void DrawBaseColumnSection(DetailContext& cx, double x, double y, double h, double tf, double bf,
                           double tw) {
  TVDRAW4* const ctl = cx.ctl;
  const int s = cx.sheet.DetailScale;
  DrawIPlateOutline2(ctl, s, OutlineLayer(), x, y, tf, bf, h - 2 * tf, tw, tf, bf);
  DrawIPlateWelds2(ctl, s, cx.sheet.Layer(2), x, y, tf, bf, h - 2 * tf, tw, tf, bf);
}

void DrawBaseWebWeld(DetailContext& cx, double xw, double yw, double drop) {
  TVDRAW4* const ctl = cx.ctl;
  DrawLine(ctl, kNoteLayer, xw, yw, xw, yw - drop);
  DrawLine(ctl, kNoteLayer, xw - 10, yw - drop, xw, yw - drop);
  DrawTextCentred(ctl, kNoteLayer, "Hh=" + IntText(cx.legs.second), xw - 5, yw - drop + 2,
                  TextHeight(), 0);
}

void DrawAnchorHole(TVDRAW4* ctl, double x, double y, double dh) {
  DrawCentreCross(ctl, AxisLayer7(), x, y, U(dh));
  DrawCircle(ctl, OutlineLayer(), x, y, U(dh) / 2);
}

void DrawFourAnchorHoles(TVDRAW4* ctl, double x1, double x2, double y1, double y2, double dh) {
  for (double x : {x1, x2})
    for (double y : {y1, y2}) DrawAnchorHole(ctl, x, y, dh);
  DrawAnchorHoleLabel(ctl, x2, y2, dh);
}

void DrawAnchorHoleLabel(TVDRAW4* ctl, double xh, double yh, double dh) {
  const std::string text = "LO BU LONG %%c" + FormatShort(dh);
  const double end = xh + CharCount(text) * TextHeight();
  DrawLine(ctl, kNoteLayer, xh, yh, xh, yh - 10);
  DrawLine(ctl, kNoteLayer, xh, yh - 10, end, yh - 10);
  DrawTextCentred(ctl, kNoteLayer, text, (xh + end) / 2, yh - 8, TextHeight(), 0);
}

int DrawBaseCut(DetailContext& cx, double xLeft, double xRight, double Y, double B) {
  TVDRAW4* const ctl = cx.ctl;
  const int view = NewViewNumber(cx);
  DrawCutLabel(ctl, view, xLeft - 5, Y - U(B) / 2, 1);
  DrawCutLabel(ctl, view, xRight + 5, Y - U(B) / 2, 1);
  return view;
}

void DrawBaseAndPedestal(TVDRAW4* ctl, double X, double Ye, double L, double t, double P) {
  const std::string& outline = OutlineLayer();
  DrawRectangle(ctl, outline, X, Ye, X + U(L), Ye - U(t));
  const double xp = X - U(P - L) / 2, top = Ye - U(t), cut = Ye - U(t + 400);
  DrawLine(ctl, outline, xp, top, xp + U(P), top);
  DrawLine(ctl, outline, xp, top, xp, cut);
  DrawLine(ctl, outline, xp + U(P), top, xp + U(P), cut);
  DrawBreakLine(ctl, outline, xp, cut, xp + U(P), cut);
}

Point2 DrawAnchorBolt(DetailContext& cx, double x, double yb, double Ye, double t, double d) {
  TVDRAW4* const ctl = cx.ctl;
  const double top = yb + U(2 * d), bottom = Ye - U(t + 400);
  DrawRectangle(ctl, cx.sheet.Layer(6), x - U(d / 2), top, x + U(d / 2), bottom);
  return {x - U(d / 2), (top + bottom) / 2};
}

void DrawAnchorNut(TVDRAW4* ctl, double x, double yb, double d, const std::string& layer) {
  DrawRectangle(ctl, layer, x - U(d), yb + U(d), x + U(d), yb);
}

int AnchorThreadLength(double d, double seat) {
  return static_cast<int>(std::ceil((seat + 3 * d) / 10 - 1e-9) * 10);
}

std::string AnchorBoltText(const DrawingModel& m, int quantity, double d, double seat,
                           double above) {
  std::string text = IntText(quantity) + " BULONG NEO %%c" + FormatShort(d);
  if (!m.AnchorSteel.empty()) text.append(" ").append(m.AnchorSteel);
  text.append(" REN ").append(IntText(AnchorThreadLength(d, seat)));
  // Its projection from the datum a setter measures from: the base plate's top face.
  text.append(" NHÔ ").append(IntText(std::llround(above + 2 * d))).append(" TRÊN BẢN ĐẾ");
  return text;
}

int DrawAnchorBoltMark(DetailContext& cx, int quantity, double d, double seat, double above,
                       const Point2& P) {
  TVDRAW4* const ctl = cx.ctl;
  DrawingModel& m = cx.sheet;
  const int mark = ++m.PlateMarkCounter;
  const std::string size = FormatShort(d);
  DrawShelfCallout(ctl, OutlineLayer(), AnchorBoltText(cx.sheet, quantity, d, seat, above), P.x, P.y,
                   TextHeight(), IntText(mark));
  kieu_pt_thongke& row = m.ScheduleRow(mark);
  row.Quantity = static_cast<std::uint16_t>(quantity);
  row.ShapeText = "BU LONG NEO %%c" + size + (m.AnchorSteel.empty() ? "" : " " + m.AnchorSteel);
  row.Area = 0;
  row.Length = AnchorBoltLength(d);
  row.MassPerMetre = RoundBarMassPerMetre(d);
  return mark;
}

int DrawAnchorBolts(DetailContext& cx, const std::vector<double>& xs, double yb, double Ye,
                    double t, double d, double seat, int quantity,
                    const std::string& lastNutLayer) {
  TVDRAW4* const ctl = cx.ctl;
  int mark = 0;
  std::size_t k = 0;
  const double above = std::llround((yb - Ye) * cx.sheet.DetailScale);
  for (const double x : xs) {
    const Point2 side = DrawAnchorBolt(cx, x, yb, Ye, t, d);
    const bool last = ++k == xs.size();
    if (last) mark = DrawAnchorBoltMark(cx, quantity, d, seat, above, side);
    DrawAnchorNut(ctl, x, yb, d, last ? lastNutLayer : cx.sheet.Layer(6));
  }
  return mark;
}

void DrawBaseColumnStub(DetailContext& cx, double xf, double xg, double Ye, double tf, double aL,
                        double aR, double height) {
  TVDRAW4* const ctl = cx.ctl;
  const double lean = StubLength(), top = Ye + U(height);
  const Point2 leftTop{xf - SinDeg(aL) * lean, top}, rightTop{xg + SinDeg(aR) * lean, top};
  const Point2 leftIn{xf + U(tf), Ye}, leftInTop{leftTop.x + U(tf), top};
  const Point2 rightIn{xg - U(tf), Ye}, rightInTop{rightTop.x - U(tf), top};
  DrawWeldedFlange(ctl, {xf, Ye}, leftTop, leftIn, leftInTop, aL == 0 ? 1 : 0);
  DrawWeldedFlange(ctl, {xg, Ye}, rightTop, rightIn, rightInTop, aR == 0 ? 0 : 1);
  DrawBreakLine(ctl, OutlineLayer(), leftTop.x, top, rightTop.x, top);
  for (const auto& [a, b] : {std::pair{leftIn, leftInTop}, std::pair{rightIn, rightInTop}})
    DrawFlangeTexts(cx, static_cast<int>(tf), (a.x + b.x) / 2, (a.y + b.y) / 2,
                    AngleDeg(b.x - a.x, b.y - a.y), -2, 0, 2, 0);
}

}  // namespace vek::dwg

namespace vek::dwg {

void DrawPlainBase(DetailContext& cx, const ColumnBaseFields& r, double X, double Y,
                   std::initializer_list<double> boltFractions) {
  TVDRAW4* const ctl = cx.ctl;
  const double h = r.ColumnDepth, tf = r.FlangeThickness, tw = r.WebThickness;
  const double B = r.BasePlateWidth, L = r.BasePlateLength, t = r.BasePlateThickness;
  const double d = r.AnchorBoltDiameter, c = r.BoltSpacing;
  const double Ye = BaseElevationTop(Y, t);

  DrawBaseTitle(cx, r.DetailMark, X, Y);
  DrawBasePlatePlan(cx, X, Y, t, B, L);
  DrawBaseColumnSection(cx, X + U(L / 2 - h / 2), Y, h, tf, B, tw);
  DrawBaseWebWeld(cx, X + U(L) / 4, Y - U(B / 2 + tw / 2), 10);
  const int view = DrawBaseCut(cx, X, X + U(L), Y, B);
  const std::vector<double> along = PlainBaseHolesAlong(L, boltFractions);
  const bool fit = PlainBaseHolesFit(r);
  if (!fit) {
    // No plate with holes off it or at its edge: the plate and the column with the reason.
    cx.NoteMisfit({JointPart::BasePlate, static_cast<double>(r.HoleDiameter), (B - c) / 2});
    DrawBaseAndPedestal(ctl, X, Ye, L, t, r.PedestalWidth);
    DrawBaseColumnStub(cx, X + U(L - h) / 2, X + U(L + h) / 2, Ye, tf, r.LeftFlangeAngle,
                       r.RightFlangeAngle, 400);
    DrawViewTitle(ctl, view, X + U(L) / 2, Ye + StubLength() + 10);
    DrawUnmarkedWeldsNote(ctl, X + U(L) / 2, Y - U(B) - 31, cx.legs.second);
    return;
  }

  // The holes in pairs across the width, set out in whole millimetres from the plate's left
  // and lower edges; the label at the last one.
  const std::vector<double> across = WholeMmHoles({(B - c) / 2, (B + c) / 2});
  Point2 last;
  for (const double a : along)
    for (auto b = across.rbegin(); b != across.rend(); ++b) {
      last = {X + U(a), Y - U(B) + U(*b)};
      DrawAnchorHole(ctl, last.x, last.y, r.HoleDiameter);
    }
  DrawAnchorHoleLabel(ctl, last.x, last.y, r.HoleDiameter);

  // The elevation n-n.
  DrawBaseAndPedestal(ctl, X, Ye, L, t, r.PedestalWidth);
  std::vector<double> xs;
  for (const double a : along) xs.push_back(X + U(a));
  const int quantity = 2 * static_cast<int>(boltFractions.size());
  DrawAnchorBolts(cx, xs, Ye, Ye, t, d, t, quantity, cx.sheet.Layer(6));
  DrawBaseColumnStub(cx, X + U(L - h) / 2, X + U(L + h) / 2, Ye, tf, r.LeftFlangeAngle,
                     r.RightFlangeAngle, 400);
  DrawViewTitle(ctl, view, X + U(L) / 2, Ye + StubLength() + 10);
  // Its welds are the column's, sized with the joint's leg: named once for the plan and the stub.
  DrawUnmarkedWeldsNote(ctl, X + U(L) / 2, Y - U(B) - 31, cx.legs.second);
}

namespace {

long long RoundedMm(double v) { return static_cast<long long>(RoundHalfEven(v)); }

}  // namespace

void DimBaseLengthChain(DetailContext& cx, double X, double Y, double L, double B, double h) {
  const double yB = Y - U(B), xE = X + U(L);
  const double xc1 = X + U(L / 2 - h / 2), xc2 = X + U(L / 2 + h / 2);
  // The two ends in whole millimetres that add up with the column's depth to the plate's length.
  const long long left = static_cast<long long>(std::floor((L - h) / 2 + 1e-9));
  DimInt(cx, X, yB - 30, xE, yB - 30, RoundedMm(L));
  DimInt(cx, xc1, yB - 24, xc2, yB - 24, RoundedMm(h));
  DimInt(cx, X, yB - 24, xc1, yB - 24, left);
  DimInt(cx, xc2, yB - 24, xE, yB - 24, RoundedMm(L - h) - left);
}

void DimGussetTops(DetailContext& cx, double X, double y, double L, double h, double g) {
  const double xc1 = X + U(L / 2 - h / 2), xc2 = X + U(L / 2 + h / 2);
  const long long rest = static_cast<long long>(std::floor((L - h) / 2 - g + 1e-9));
  DimInt(cx, xc1 - U(g), y, xc1, y, RoundedMm(g));
  DimInt(cx, xc2, y, xc2 + U(g), y, RoundedMm(g));
  DimInt(cx, X, y, xc1 - U(g), y, rest);
  DimInt(cx, xc2 + U(g), y, X + U(L), y, RoundedMm(L - h - 2 * g) - rest);
}

void DrawGussetOutlines(TVDRAW4* ctl, double X, double Ye, double L, double h, double hCol,
                        double hEnd, double flat) {
  const double length = L / 2 - h / 2, f = std::clamp(flat, 0.0, length);
  const double yEnd = Ye + U(hEnd), yCol = Ye + U(hCol);
  for (const double side : {-1.0, 1.0}) {
    const double xCol = X + U(L / 2 + side * h / 2), xEnd = xCol + side * U(length);
    DrawClosedOutline(ctl, OutlineLayer(),
                      {{xEnd, Ye}, {xEnd, yEnd}, {xCol + side * U(f), yCol}, {xCol, yCol},
                       {xCol, Ye}});
  }
}

int NewGussetMark(DetailContext& cx, int quantity, double t, double hCol, double hEnd, double flat,
                  double length, double x, double y, int dir) {
  TVDRAW4* const ctl = cx.ctl;
  const double f = std::clamp(flat, 0.0, length);
  const double area = f * hCol + (length - f) * (hCol + hEnd) / 2;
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
  RepeatMark(ctl, text, mark, x, y, dir);
  return mark;
}

int NewTraverseMark(DetailContext& cx, int quantity, double t, double hCol, double hEnd, double flat,
                    double length, double endLeft, double x, double y, int dir) {
  TVDRAW4* const ctl = cx.ctl;
  const double endRight = length - flat - endLeft;
  if (!(endLeft > 0) || !(endRight > 0) || hCol == hEnd)
    return NewPlateMark(cx, quantity, t, hCol, length, x, y, dir);
  const double area = flat * hCol + (endLeft + endRight) * (hCol + hEnd) / 2;
  const int mark = NewPlateRow(cx, quantity, t, area / length, length);
  std::string text;
  text.append("-").append(FormatShort(t)).append("x").append(FormatShort(hCol)).append("/");
  text.append(FormatShort(hEnd)).append("x").append(FormatShort(endLeft)).append("+");
  text.append(FormatShort(flat)).append("+").append(FormatShort(endRight));
  RepeatMark(ctl, text, mark, x, y, dir);
  return mark;
}

void DrawUnmarkedWeldsNote(TVDRAW4* ctl, double x, double y, int leg) {
  std::string text = "CÁC ĐƯỜNG HÀN KHÔNG GHI: Hh=";
  text.append(IntText(leg));
  DrawTextCentred(ctl, kNoteLayer, text, x, y, TextHeight(), 0);
}

bool PlainBaseHolesFit(const ColumnBaseFields& r) {
  const double dh = r.HoleDiameter, B = r.BasePlateWidth, c = r.BoltSpacing;
  return c > 0 && (B - c) / 2 >= LeastEdgeAcross(dh) - 1e-9;
}

std::vector<double> PlainBaseHolesAlong(double L, std::initializer_list<double> fractions) {
  std::vector<double> at;
  for (const double f : fractions) at.push_back(L * f);
  return WholeMmHoles(at);
}

void DimPlainBase(DetailContext& cx, const ColumnBaseFields& r, double X, double Y,
                  std::initializer_list<double> boltFractions) {
  const double h = r.ColumnDepth, tw = r.WebThickness, B = r.BasePlateWidth;
  const double L = r.BasePlateLength, t = r.BasePlateThickness, P = r.PedestalWidth;
  const double c = r.BoltSpacing;
  const double Ye = BaseElevationTop(Y, t), xp = X - U(P - L) / 2, yB = Y - U(B);
  // The holes from the plate's edges: along its length under the plan, across its width right
  // of it (edge, c, edge).
  const bool fit = PlainBaseHolesFit(r);
  if (fit)
    DimHoleChain(cx, X, yB - 12, X + U(L), yB - 12, L, PlainBaseHolesAlong(L, boltFractions));
  DimInt(cx, X, yB - 24, X + U(L), yB - 24, r.BasePlateLength);
  DimInt(cx, X + U(L / 2 - h / 2), yB - 18, X + U(L / 2 + h / 2), yB - 18, r.ColumnDepth);
  DimInt(cx, X + U(L) + 18, Y - U(B), X + U(L) + 18, Y, r.BasePlateWidth);
  if (fit)
    DimHoleChain(cx, X + U(L) + 12, yB, X + U(L) + 12, Y, B,
                 WholeMmHoles({(B - c) / 2, (B + c) / 2}));
  DimInt(cx, X - 12, Y - U(B / 2 + tw / 2), X - 12, Y - U(B / 2 - tw / 2), r.WebThickness);
  DimInt(cx, xp, Y + 12, xp + U(P), Y + 12, r.PedestalWidth);
  DimInt(cx, xp - 6, Ye - U(t), xp - 6, Ye, r.BasePlateThickness);
}

}  // namespace vek::dwg
