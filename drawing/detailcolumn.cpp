#include "drawing/detailcolumn.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "drawing/drawingmodel.h"
#include "drawing/numberformat.h"
#include "drawing/sheetlayout.h"
#include "common/boltweld.h"
#include "common/textbox.h"

namespace vek::dwg {

namespace {

// The ribs' weld upright beside a rib seen edge-on, from yBottom to yTop: its inner edge at
// xInner, its outer face at xOuter (the upper flange's). The text stands by the inner edge,
// inside the column, or where the rib leaves no room there (the stiffeners' texts between the
// ribs) by its outer face, slid along the rib clear of the texts and lines around it.
void DrawRibWeld(const DetailContext& cx, const std::string& weld, double xInner, double xOuter,
                 double yBottom, double yTop) {
  const double h = cx.TextHeight(), ym = (yTop + yBottom) / 2;
  // Reading upwards the texts' up direction is -x. Inside, 2 units off the near rib's edge and
  // 2 + 0.3 h off the far one's (the places the welds have always taken); outside, 2 units off
  // the outer face.
  const bool outerLeft = xOuter < xInner;
  const double tr = std::fabs(xOuter - xInner);
  const double inside = outerLeft ? 2 : -2 - 0.3 * h;
  const double outside = outerLeft ? -tr - 2 : tr + 2;
  const PartEdge edge{{xInner, ym},
                      yBottom - ym,
                      yTop - ym,
                      outerLeft ? -kWeldTickReach : -tr - kWeldTickReach,
                      outerLeft ? tr + kWeldTickReach : kWeldTickReach};
  DrawTextsBeside(cx, edge, 90, {weld, {inside, 0}}, {"", {outside, 0}});
}

}  // namespace

Point2 Dir(double phi) { return {CosDeg(phi), SinDeg(phi)}; }

double StiffenerTextsX(const DetailContext& cx, double x) { return x - cx.TextHeight() / 2; }

double FlangeWeldOutside(const DetailContext& cx, double textDx) {
  return textDx + (textDx < 0 ? -1 : 1) * (cx.TextHeight() + 0.5);
}

long long StepInset(int lowerDepth, int upperDepth) {
  const long long d = static_cast<long long>(lowerDepth) - upperDepth;
  return d >= 0 ? d / 2 : -((-d) / 2);
}

namespace {

constexpr double kOnFace = 1e-6;

}  // namespace

joint::Box EndPlateOf(const joint::JointParts& parts) {
  return FirstWhere(parts, joint::PartKind::Plate,
                 [](const joint::Box& b) { return b.z1 <= kOnFace; });
}

std::vector<joint::Box> BeamFlangesOf(const joint::JointParts& parts) {
  std::vector<joint::Box> flanges =
      BoxesWhere(parts, joint::PartKind::Flange, [](const joint::Box& b) { return b.z1 < 0; });
  std::stable_sort(flanges.begin(), flanges.end(),
                   [](const joint::Box& a, const joint::Box& b) { return a.y0 < b.y0; });
  return flanges;
}

joint::Box FaceFlangeOf(const joint::JointParts& parts) {
  return FirstWhere(parts, joint::PartKind::Flange,
                 [](const joint::Box& b) { return std::fabs(b.z0) <= kOnFace; });
}

std::vector<joint::Box> StepRibsOf(const joint::JointParts& parts) {
  std::vector<joint::Box> sides =
      BoxesWhere(parts, joint::PartKind::Rib, [](const joint::Box& b) { return b.x0 >= 0; });
  std::sort(sides.begin(), sides.end(),
            [](const joint::Box& a, const joint::Box& b) { return a.z0 < b.z0; });
  return sides;
}

joint::Box CleatLegOf(const joint::JointParts& parts) {
  return FirstWhere(parts, joint::PartKind::AngleLeg, [](const joint::Box& b) {
    return b.x0 >= 0 && std::fabs(b.z1) <= kOnFace;
  });
}

bool RibsCanBeWelded(const StepRibFields& ribs) {
  constexpr int kLeast = 4, kToeClear = 2;
  return ribs.Thickness >= kLeast && ribs.Width >= kLeast && ribs.Width >= ribs.Weld + kToeClear;
}

int DrawStepRibs(const DetailContext& cx, const StepRibFields& ribs, int tU,
                 const joint::JointParts& parts, const StepFrame& frame, double Y, double yTop) {
  TVDRAW4* const ctl = cx.ctl;
  // One rib of each side's pair (across the web they stand alike in the elevation): the near side
  // first.
  const std::vector<joint::Box> sides = StepRibsOf(parts);
  if (sides.size() != 2 || sides[0].y1 <= sides[0].y0 || !RibsCanBeWelded(ribs)) return 0;
  const std::string& outline = cx.OutlineLayer();
  double inner[2] = {0, 0}, outer[2] = {0, 0};
  double yTopIn = 0, yBottomIn = 0;
  for (int i = 0; i < 2; ++i) {
    const joint::Box& b = sides[i];
    // The rib's outer face (the upper flange's) and its inner one; the flange's inner face.
    const double x0 = frame.X(i == 0 ? b.z0 : b.z1), xr = frame.X(i == 0 ? b.z1 : b.z0);
    const double x1 = x0 + (i == 0 ? 1 : -1) * cx.U(tU);
    inner[i] = xr;
    outer[i] = x0;
    yTopIn = frame.At(b.y0).y;
    yBottomIn = frame.At(b.y1).y;
    DrawLine(ctl, outline, x0, Y, x0, yTop);
    DrawLine(ctl, outline, x1, Y, x1, yTop);
    DrawLine(ctl, outline, x0, yTopIn, xr, yTopIn);
    DrawLine(ctl, outline, x0, yBottomIn, xr, yBottomIn);
    DrawTickedLine(cx, {x0, yTopIn}, {x0, yBottomIn}, i == 0 ? 1 : 0);
    DrawTickedLine(cx, {xr, yTopIn}, {xr, yBottomIn}, i == 0 ? 0 : 1);
  }
  const double ym = (yTopIn + yBottomIn) / 2;
  const int mark = NewPlateMark(cx, 4, ribs.Thickness, ribs.Width, ribs.Length, inner[1], ym, 1);
  for (int i = 0; i < 2; ++i)
    DrawRibWeld(cx, "Hh=" + IntText(ribs.Weld), inner[i], outer[i], yBottomIn, yTopIn);
  return mark;
}

namespace {

// The step on the far side (mm, outer face to outer face): what the beam's side leaves of the
// difference of the depths.
double FarStep(int lowerDepth, int upperDepth) {
  return static_cast<double>(lowerDepth - upperDepth - StepInset(lowerDepth, upperDepth));
}

// The bearing ribs of a record that has them (their thickness and length given) on the parts of
// a beam's (7) or the cleats' (8, 9) joint: in the upper flanges' planes on both sides.
template <class Joint, class Record>
void TakeStepRibs(Joint& c, const Record& r) {
  if (r.Ribs.Thickness <= 0 || r.Ribs.Length <= 0) return;
  c.tr = r.Ribs.Thickness;
  c.br = r.Ribs.Width;
  c.step = static_cast<double>(StepInset(r.LowerDepth, r.UpperDepth));
  c.farStep = FarStep(r.LowerDepth, r.UpperDepth);
}

}  // namespace

joint::BeamOnColumn JointOf(const DrawingModel& sheet, const DetailRecord7& r) {
  const DetailLegs detailLegs = LegsOnSheet(sheet, &r);
  joint::BeamOnColumn c;
  joint::PlateSide& s = c.beam;
  s.h = r.MemberDepth;
  s.bf = r.BeamFlangeWidth;
  s.tf = r.BeamFlangeThickness;
  s.tw = r.BeamWebThickness;
  s.t = r.PlateThickness;
  s.b = r.PlateWidth;
  s.cL = (r.PlateLength - r.MemberDepth) / 2.0;
  s.n = r.BoltsPerRow;
  s.d = r.BoltDiameter;
  s.e = r.BoltEdgeDistance;
  s.g = r.BoltGauge;
  if (s.n >= 2) s.rowsDepth = 2 * s.e + (s.n - 1) * BoltPitch(s.h, s.e, s.n);
  const RecordLegs legs = LegsOf(detailLegs);
  s.hfFlange = legs.flange;
  s.hfWeb = legs.web;
  c.tC = r.LowerFlangeThickness;
  c.twC = r.ColumnWebThickness;
  c.hf0 = detailLegs.starting;
  c.stiffenerFoot = legs.web;
  // The lower column's flange width the frame's (the record's stiffener width is in whole
  // millimetres), the stiffeners the record's.
  const EndSection column = ColumnBelowJoint(sheet, r.ConnectionNumber);
  c.bC = column.Given() ? column.b : 2.0 * r.StiffenerWidth + c.twC;
  c.bs = r.StiffenerWidth;
  c.hC = r.LowerDepth;
  c.ts = r.StiffenerThickness;
  TakeStepRibs(c, r);
  return c;
}

joint::CleatsOnColumn JointOf(const DrawingModel& sheet, const CleatFields& r,
                             const CleatAngles& a) {
  const DetailLegs legs = LegsOnSheet(sheet, &r);
  joint::CleatsOnColumn c;
  c.h = r.BeamDepth;
  c.tw = r.BeamWebThickness;
  c.a = a.LegWidth;
  c.ta = a.Thickness;
  c.e = a.EndDistance;
  if (a.Bolts) {
    c.n = a.Bolts->n;
    c.d = static_cast<int>(a.Bolts->d);
    c.eb = a.Bolts->edge;
    c.gb = a.Bolts->gauge;
    if (c.n >= 2) c.rowsDepth = 2 * c.eb + (c.n - 1) * BoltPitch(c.h, c.eb, c.n);
  }
  c.tC = r.LowerFlangeThickness;
  c.bC = r.FaceWidth;
  // An older record without the web: the ribs' faces beside it give it where they stand, else
  // it is not known (0).
  c.twC = r.ColumnWebThickness > 0 ? r.ColumnWebThickness
          : r.Ribs.Width > 0
              ? std::max(0, std::min(r.UpperFlangeWidth, r.FaceWidth) - 2 * r.Ribs.Width)
              : 0;
  c.hC = r.LowerDepth;
  c.ts = r.StiffenerThickness;
  c.bs = r.StiffenerWidth;
  // The column's web and the stiffeners welded at the starting leg, the cleats' root radius.
  c.hf0 = c.stiffenerFoot = legs.starting;
  c.r = AngleRootRadius(a.LegWidth);
  TakeStepRibs(c, r);
  return c;
}

void DimColumnStepAt(const DetailContext& cx, double x1, double x2, double Y, long long value) {
  if (value == 0 || std::fabs(x2 - x1) < 1e-9) return;
  DimInt(cx, std::min(x1, x2), Y + 4, std::max(x1, x2), Y + 4, value < 0 ? -value : value);
}

double UpAngle(const Point2& A, const Point2& B) {
  return B.y >= A.y ? AngleDeg(B.x - A.x, B.y - A.y) : AngleDeg(A.x - B.x, A.y - B.y);
}

Point2 DrawColumnFlange(const DetailContext& cx, const Point2& A, const Point2& B, int side,
                        int thickness, double textDx, double outerOffset, bool closeNear,
                        bool weldOutside) {
  DrawOutline(cx, A, B);
  DrawTicks(cx, side, A, B);
  const Point2 m = Mid(A, B);
  DrawFlangeTexts(cx, thickness, m.x, m.y, UpAngle(A, B), textDx, 0,
                  weldOutside ? FlangeWeldOutside(cx, textDx) : -textDx, 0);
  Point2 a1, b1;
  OffsetPoints(A, B, outerOffset, a1, b1);
  DrawOutline(cx, a1, b1);
  if (closeNear) DrawOutline(cx, A, a1);
  return b1;
}

bool ColumnWeldsOutside(const DetailContext& cx, double clear) {
  const double h = cx.TextHeight();
  return clear < 2 * 1.4 * h + TextWidth("Hh=10", h) + 0.4 * h;
}

void DrawColumnAbove(const DetailContext& cx, const Point2& P0, const Point2& P1, int aUL, int aUR,
                     int t, bool opening, bool weldOutside) {
  TVDRAW4* const ctl = cx.ctl;
  // A level segment moves up and a slanted one to the left of its direction:
  // the sign that keeps each outer face outside the column changes when the
  // flange leans.
  const double S = cx.StubLength();
  const Point2 left = DrawColumnFlange(cx, P0, P0 + S * Dir(90 + aUL), aUL == 0 ? 1 : 0, t, -2,
                                       aUL == 0 ? -cx.U(t) : cx.U(t), true, weldOutside);
  const Point2 right = DrawColumnFlange(cx, P1, P1 + S * Dir(opening ? 90 - aUR : 90 + aUR),
                                        aUR == 0 ? 0 : 1, t, 2, aUR == 0 ? cx.U(t) : -cx.U(t),
                                        true, weldOutside);
  DrawBreakLine(ctl, cx.OutlineLayer(), left.x, left.y, right.x, right.y);
}

Point2 DrawBeamFlange(const DetailContext& cx, const Point2& outerNear, const Point2& innerNear,
                      const Point2& along, int side, int thickness, double textDy) {
  const Point2 outerFar = outerNear + cx.StubLength() * along;
  const Point2 innerFar = innerNear + cx.StubLength() * along;
  DrawWeldedFlange(cx, outerNear, outerFar, innerNear, innerFar, side);
  const Point2 m = Mid(innerNear, innerFar);
  DrawFlangeTexts(cx, thickness, m.x, m.y, ReadingAngle(innerNear, innerFar), 0, textDy, 0,
                  -textDy);
  return outerFar;
}

int DrawPanelStiffeners(const DetailContext& cx, const Point2& P0, const Point2& F,
                        const Point2& P1, const Point2& R, double kTop, double kBottom, int tS,
                        int bS, bool callouts, int leg, double kMiddle, double textsX,
                        int tBottom, double above, double below) {
  if (std::fabs(R.y - P1.y) < 1e-9) return 0;
  const int tB = tBottom > 0 ? tBottom : tS;
  const auto S = [&](double k) { return P0 + cx.U(k) * F; };
  const auto E = [&](double k) {
    const Point2 s = S(k);
    return Point2{P1.x + (R.x - P1.x) * (s.y - P1.y) / (R.y - P1.y), s.y};
  };
  const auto Length = [&](double k) {
    const Point2 s = S(k), e = E(k);
    return static_cast<int>(RoundHalfEven(std::hypot(e.x - s.x, e.y - s.y) * cx.sheet.DetailScale));
  };
  // One face with its ticks; the outer faces carry the texts "D=" dDy and "Hh="
  // hDy.
  const auto Face = [&](double k, int side) {
    DrawOutline(cx, S(k), E(k));
    DrawTicks(cx, side, S(k), E(k));
  };
  // Beside the stiffener between the column's faces, its faces and their ticks either side of
  // the outer one.
  const auto Texts = [&](double k, int t, double dDy, double hDy) {
    const Point2 s = S(k), e = E(k);
    Point2 m = Mid(s, e);
    if (!std::isnan(textsX)) m.x = StiffenerTextsX(cx, textsX);
    const double angle = AngleDeg(e.x - s.x, e.y - s.y);
    const double across = cx.U(t) + kWeldTickReach;
    // On a leader the texts may stand anywhere within the column drawn, `above` over the joint's
    // top (P0) to `below` under the plates' ends (R).
    const double rad = angle * std::numbers::pi / 180;
    const Point2 up{-std::sin(rad), std::cos(rad)};
    const double vTop = (P0.x - m.x) * up.x + (P0.y - m.y) * up.y + above;
    const double vEnd = (R.x - m.x) * up.x + (R.y - m.y) * up.y - below;
    const PartEdge edge{m,
                        std::min(s.x, e.x) - m.x,
                        std::max(s.x, e.x) - m.x,
                        -across,
                        across,
                        std::min({vTop, vEnd, -across}),
                        std::max({vTop, vEnd, across})};
    DrawPartTexts(cx, edge, angle, t, leg > 0 ? leg : cx.legs.first, 0, dDy, 0, hDy);
  };

  // One mark per size: the pair at the panel's top and the pair at its bottom share one where
  // the clear depths there are equal, else each has its own.
  Face(kTop, 1);
  const int length = Length(kTop), lengthBottom = Length(kBottom);
  const bool oneSize = lengthBottom == length && tB == tS;
  const bool middle = kMiddle >= 0;
  const bool middleAlike = middle && Length(kMiddle) == length;
  const int count = (oneSize ? 4 : 2) + (middleAlike ? 2 : 0);
  const Point2 top = E(kTop);
  const int mark = callouts ? NewPlateMark(cx, count, tS, bS, length, top.x, top.y, 1)
                            : NewPlateRow(cx, count, tS, bS, length);
  if (middle) {
    // The shallower beam's bottom flange: its outer face at kMiddle, its inner face above.
    Face(kMiddle, 0);
    Face(kMiddle - tS, 1);
    const Point2 m = E(kMiddle);
    const int lengthMiddle = Length(kMiddle);
    if (callouts && middleAlike)
      RepeatMark(cx, PlateText(tS, bS, lengthMiddle), mark, m.x, m.y, 4);
    else if (callouts)
      NewPlateMark(cx, 2, tS, bS, lengthMiddle, m.x, m.y, 4);
    else if (!middleAlike)
      NewPlateRow(cx, 2, tS, bS, lengthMiddle);
  }
  Texts(kTop, tS, -3, 2);
  Face(kTop + tS, 0);
  Face(kBottom, 0);
  const Point2 bottom = E(kBottom);
  if (callouts && oneSize)
    RepeatMark(cx, PlateText(tS, bS, lengthBottom), mark, bottom.x, bottom.y, 4);
  else if (callouts)
    NewPlateMark(cx, 2, tB, bS, lengthBottom, bottom.x, bottom.y, 4);
  else if (!oneSize)
    NewPlateRow(cx, 2, tB, bS, lengthBottom);
  Texts(kBottom, tB, -2, 3);
  Face(kBottom - tB, 1);
  return length;
}

}  // namespace vek::dwg
