#include "drawing/detailcolumn.h"

#include <algorithm>
#include <cmath>

#include "drawing/drawingmodel.h"
#include "drawing/numberformat.h"

namespace vek::dwg {

namespace {

}  // namespace

Point2 Dir(double phi) { return {CosDeg(phi), SinDeg(phi)}; }

long long StepInset(int lowerDepth, int upperDepth) {
  const long long d = static_cast<long long>(lowerDepth) - upperDepth;
  return d >= 0 ? d / 2 : -((-d) / 2);
}

int DrawStepRibs(TVDRAW4* ctl, const StepRibFields& ribs, int tU, double xNear, double xFar,
                 double Y, double yTop, double yTopIn, double yBottomIn) {
  if (ribs.Thickness <= 0 || ribs.Length <= 0 || yBottomIn >= yTopIn) return 0;
  const std::string& outline = OutlineLayer();
  const double t = U(ribs.Thickness);
  // Each side: the flange's two faces down to the top stiffener, then the rib under it.
  const double inward[] = {1, -1};
  const double outer[] = {xNear, xFar};
  for (int i = 0; i < 2; ++i) {
    const double x0 = outer[i], x1 = x0 + inward[i] * U(tU);
    DrawLine(ctl, outline, x0, Y, x0, yTop);
    DrawLine(ctl, outline, x1, Y, x1, yTop);
    const double xr = x0 + inward[i] * t;
    DrawLine(ctl, outline, x0, yTopIn, xr, yTopIn);
    DrawLine(ctl, outline, x0, yBottomIn, xr, yBottomIn);
    DrawTickedLine(ctl, {x0, yTopIn}, {x0, yBottomIn}, i == 0 ? 1 : 0);
    DrawTickedLine(ctl, {xr, yTopIn}, {xr, yBottomIn}, i == 0 ? 0 : 1);
  }
  const double ym = (yTopIn + yBottomIn) / 2;
  const int mark = NewPlateMark(ctl, 4, ribs.Thickness, ribs.Width, ribs.Length, xFar - t, ym, 1);
  DrawTextShifted(ctl, outline, "Hh=" + IntText(ribs.Weld), xNear + t + 2, ym, TextHeight(), 90);
  return mark;
}

void DimColumnStepAt(TVDRAW4* ctl, double x1, double x2, double Y, long long value) {
  if (value == 0 || std::fabs(x2 - x1) < 1e-9) return;
  DimInt(ctl, std::min(x1, x2), Y + 4, std::max(x1, x2), Y + 4, value < 0 ? -value : value);
}

double UpAngle(const Point2& A, const Point2& B) {
  return B.y >= A.y ? AngleDeg(B.x - A.x, B.y - A.y) : AngleDeg(A.x - B.x, A.y - B.y);
}

Point2 DrawColumnFlange(TVDRAW4* ctl, const Point2& A, const Point2& B, int side, int thickness,
                        double textDx, double outerOffset, bool closeNear) {
  DrawOutline(ctl, A, B);
  DrawTicks(ctl, side, A, B);
  const Point2 m = Mid(A, B);
  DrawFlangeTexts(ctl, thickness, m.x, m.y, UpAngle(A, B), textDx, 0, -textDx, 0);
  Point2 a1, b1;
  OffsetPoints(A, B, outerOffset, a1, b1);
  DrawOutline(ctl, a1, b1);
  if (closeNear) DrawOutline(ctl, A, a1);
  return b1;
}

void DrawColumnAbove(TVDRAW4* ctl, const Point2& P0, const Point2& P1, int aUL, int aUR, int t,
                     bool opening) {
  // A level segment moves up and a slanted one to the left of its direction:
  // the sign that keeps each outer face outside the column changes when the
  // flange leans.
  const double S = StubLength();
  const Point2 left = DrawColumnFlange(ctl, P0, P0 + S * Dir(90 + aUL), aUL == 0 ? 1 : 0, t, -2,
                                       aUL == 0 ? -U(t) : U(t));
  const Point2 right = DrawColumnFlange(ctl, P1, P1 + S * Dir(opening ? 90 - aUR : 90 + aUR),
                                        aUR == 0 ? 0 : 1, t, 2, aUR == 0 ? U(t) : -U(t));
  DrawBreakLine(ctl, OutlineLayer(), left.x, left.y, right.x, right.y);
}

Point2 DrawBeamFlange(TVDRAW4* ctl, const Point2& outerNear, const Point2& innerNear,
                      const Point2& along, int side, int thickness, double textDy) {
  const Point2 outerFar = outerNear + StubLength() * along;
  const Point2 innerFar = innerNear + StubLength() * along;
  DrawWeldedFlange(ctl, outerNear, outerFar, innerNear, innerFar, side);
  const Point2 m = Mid(innerNear, innerFar);
  DrawFlangeTexts(ctl, thickness, m.x, m.y, ReadingAngle(innerNear, innerFar), 0, textDy, 0,
                  -textDy);
  return outerFar;
}

int DrawPanelStiffeners(TVDRAW4* ctl, const Point2& P0, const Point2& F, const Point2& P1,
                        const Point2& R, double kTop, double kBottom, int tS, int bS,
                        bool callouts, int webThickness, double kMiddle) {
  if (std::fabs(R.y - P1.y) < 1e-9) return 0;
  const auto S = [&](double k) { return P0 + U(k) * F; };
  const auto E = [&](double k) {
    const Point2 s = S(k);
    return Point2{P1.x + (R.x - P1.x) * (s.y - P1.y) / (R.y - P1.y), s.y};
  };
  const auto Length = [&](double k) {
    const Point2 s = S(k), e = E(k);
    return static_cast<int>(RoundHalfEven(std::hypot(e.x - s.x, e.y - s.y) * Dwg().DetailScale));
  };
  // One face with its ticks; the outer faces carry the texts "D=" dDy and "Hh="
  // hDy.
  const auto Face = [&](double k, int side) {
    DrawOutline(ctl, S(k), E(k));
    DrawTicks(ctl, side, S(k), E(k));
  };
  const auto Texts = [&](double k, double dDy, double hDy) {
    const Point2 s = S(k), e = E(k), m = Mid(s, e);
    const double angle = AngleDeg(e.x - s.x, e.y - s.y);
    if (webThickness > 0)
      DrawStiffenerTexts(ctl, tS, webThickness, m.x, m.y, angle, 0, dDy, 0, hDy);
    else
      DrawFlangeTexts(ctl, tS, m.x, m.y, angle, 0, dDy, 0, hDy);
  };

  // One mark per size: the pair at the panel's top and the pair at its bottom share one where
  // the clear depths there are equal, else each has its own.
  Face(kTop, 1);
  const int length = Length(kTop), lengthBottom = Length(kBottom);
  const bool oneSize = lengthBottom == length;
  const bool middle = kMiddle >= 0;
  const bool middleAlike = middle && Length(kMiddle) == length;
  const int count = (oneSize ? 4 : 2) + (middleAlike ? 2 : 0);
  const Point2 top = E(kTop);
  const int mark = callouts ? NewPlateMark(ctl, count, tS, bS, length, top.x, top.y, 1)
                            : NewPlateRow(count, tS, bS, length);
  if (middle) {
    // The shallower beam's bottom flange: its outer face at kMiddle, its inner face above.
    Face(kMiddle, 0);
    Face(kMiddle - tS, 1);
    const Point2 m = E(kMiddle);
    const int lengthMiddle = Length(kMiddle);
    if (callouts && middleAlike)
      RepeatMark(ctl, PlateText(tS, bS, lengthMiddle), mark, m.x, m.y, 4);
    else if (callouts)
      NewPlateMark(ctl, 2, tS, bS, lengthMiddle, m.x, m.y, 4);
    else if (!middleAlike)
      NewPlateRow(2, tS, bS, lengthMiddle);
  }
  Texts(kTop, -3, 2);
  Face(kTop + tS, 0);
  Face(kBottom, 0);
  const Point2 bottom = E(kBottom);
  if (callouts && oneSize)
    RepeatMark(ctl, PlateText(tS, bS, lengthBottom), mark, bottom.x, bottom.y, 4);
  else if (callouts)
    NewPlateMark(ctl, 2, tS, bS, lengthBottom, bottom.x, bottom.y, 4);
  else if (!oneSize)
    NewPlateRow(2, tS, bS, lengthBottom);
  Texts(kBottom, -2, 3);
  Face(kBottom - tS, 1);
  return length;
}

}  // namespace vek::dwg
