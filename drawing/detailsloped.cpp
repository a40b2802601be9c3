/*
 * Draws the side and plan views of a sloped member meeting a vertical member, for the types that
 * share them. SlopedJoint works out every drawing-unit position once from the record and the two
 * stacked heights, and each Draw function then reads those positions to draw one part.
 * DrawPlateWithAngles calls the parts in order for types 4 and 5, and DimPlateWithAngles adds
 * their dimensions afterwards. SlopedJoint keeps references to the context and the record, so both
 * must outlive it.
 */
#include "drawing/detailsloped.h"

#include <cmath>

#include "drawing/drawingmodel.h"
#include "drawing/numberformat.h"

namespace vek::dwg {

SlopedJoint::SlopedJoint(const DetailContext& context, const SlopedOnVerticalFields& rec,
                         double X_, double Y_, double jointHeight, double plateStack)
    : cx(context), r(rec), X(X_), Y(Y_) {
  // Plate length L and member depth h are in mm; cx.U turns each length into drawing units before
  // it is added to X or Y.
  const double L = r.PlateLength, h = r.MemberDepth;
  yP = Y - cx.U(jointHeight);
  yc = yP - cx.U(plateStack);
  xh = X - cx.U(h);
  // The plates are centred on the vertical member. For example, with L 500 and h 300, xa is X -
  // U(400) and the plate ends at X + U(100), so its middle is X - U(150), halfway between xh and
  // X.
  xa = X - cx.U(L / 2 + h / 2);
  // In the plan, the member's depth is centred on the plate's length. With L 500 and h 300, yT is
  // Y - U(100) and yB is Y - U(400), which are symmetric about Y - U(250).
  yT = Y - cx.U((L - h) / 2);
  yB = Y - cx.U((L + h) / 2);
  // The 35 is added in drawing units and is not scaled; DimPlateWithAngles repeats the same
  // formula, so the two must stay in step.
  x0 = X + cx.StubLength() + 35;
  // P has to be set before F, because the call below reads P.x and P.y.
  P = {xh, yP};
  // The top flange's inner face is the top edge lowered by U(tf2): it starts at (X, yi) and rises
  // by the same amount as TopFarEnd.
  const double yi = Y - cx.U(r.FlangeThickness2);
  LineCircleMidPoint(F.x, F.y, X, yi, xh - cx.StubLength(),
                     yi + cx.U(h + 400) * TanDeg(r.SlopeTop), P.x, P.y);
}

// The flange strip is tf1 wide, left of X. One piece runs from Y down to the plate, and a second
// piece hangs one stub length below yc; both have weld ticks on their left face.
void DrawSlopedMemberEnd(const DetailContext& cx, const SlopedJoint& j) {
  TVDRAW4* const ctl = cx.ctl;
  const std::string& outline = cx.OutlineLayer();
  const double xf = j.X - cx.U(j.r.FlangeThickness1);
  DrawRectangle(ctl, outline, xf, j.Y, j.X, j.yP);
  DrawWeldTicks(ctl, outline, 0, xf, j.Y, xf, j.yP, 0.5);
  const double yEnd = j.yc - cx.StubLength();
  DrawRectangle(ctl, outline, xf, j.yc, j.X, yEnd);
  DrawWeldTicks(ctl, outline, 0, xf, j.yc, xf, yEnd, 0.5);
  DrawFlangeTexts(cx, j.r.FlangeThickness1, xf, j.yc - cx.U(200), 90, 2, 0, -2, 0);
}

int MarkSlopedMemberEnd(const DetailContext& cx, const SlopedJoint& j, double jointHeight) {
  const double tf1 = j.r.FlangeThickness1;
  // The mark gives quantity 1 for a strip tf1 by FlangeWidth by jointHeight. Its callout sits on
  // the strip's centre line, a quarter of jointHeight below Y.
  return NewPlateMark(cx, 1, tf1, j.r.FlangeWidth, jointHeight, j.X - cx.U(tf1) / 2,
                      j.Y - cx.U(jointHeight) / 4, 1);
}

void DrawVerticalLeftFlange(const DetailContext& cx, const SlopedJoint& j) {
  TVDRAW4* const ctl = cx.ctl;
  const double S = cx.StubLength();
  // The outer face leans by S·tan(SlopeColumn) over its stub length S. The break line then runs
  // from its lower end back to X at the same depth.
  const Point2 a{j.xh, j.yc}, b{j.xh + S * TanDeg(j.r.SlopeColumn), j.yc - S};
  const double tf1 = cx.U(j.r.FlangeThickness1);
  DrawWeldedFlange(cx, a, b, {a.x + tf1, a.y}, {b.x + tf1, b.y}, 1);
  DrawBreakLine(ctl, cx.OutlineLayer(), b.x, b.y, j.X, j.yc - S);
}

namespace {

Point2 TopFarEnd(const DetailContext& cx, const SlopedJoint& j) {
  // The top edge rises from Y over the horizontal run U(h + 400), measured to a point one stub
  // length left of the vertical member's left face.
  return {j.xh - cx.StubLength(), j.Y + cx.U(j.r.MemberDepth + 400) * TanDeg(j.r.SlopeTop)};
}

Point2 BottomFarEnd(const DetailContext& cx, const SlopedJoint& j) {
  return {j.xh - cx.StubLength(), j.yP + cx.StubLength() * TanDeg(j.r.SlopeBottom)};
}

}  // namespace

void DrawSlopedTopEdge(const DetailContext& cx, const SlopedJoint& j, int tickSide) {
  const Point2 a{j.X, j.Y}, b = TopFarEnd(cx, j);
  const double tf2 = cx.U(j.r.FlangeThickness2);
  DrawWeldedFlange(cx, a, b, {a.x, a.y - tf2}, {b.x, b.y - tf2}, tickSide);
  const double uh = cx.U(j.r.MemberDepth), tanR = TanDeg(j.r.SlopeTop);
  // The texts stand halfway across the vertical member. They are lifted by half the rise over U(h)
  // and turned by the angle of that run.
  DrawFlangeTexts(cx, j.r.FlangeThickness2, (j.X + j.xh) / 2, j.Y + uh * tanR / 2,
                  AngleDeg(uh, -uh * tanR), 0, 2, 0, -3);
}

void DrawSlopedBottomEdge(const DetailContext& cx, const SlopedJoint& j) {
  TVDRAW4* const ctl = cx.ctl;
  const Point2 a = j.P, b = BottomFarEnd(cx, j);
  Point2 a1, b1;
  // The inner face is the bottom edge moved by -U(tf2) as one segment, so that it stays parallel
  // to the sloped edge.
  OffsetPoints(a, b, -cx.U(j.r.FlangeThickness2), a1, b1);
  DrawWeldedFlange(cx, a, b, a1, b1, 0);
  DrawFlangeTexts(cx, j.r.FlangeThickness2, (a1.x + b1.x) / 2, (a1.y + b1.y) / 2,
                  AngleDeg(a1.x - b1.x, a1.y - b1.y), 0, -2, 0, 3);
  const Point2 top = TopFarEnd(cx, j);
  // The break line joins the top edge's far end to the bottom edge's far end, which closes the
  // member's cut end.
  DrawBreakLine(ctl, cx.OutlineLayer(), top.x, top.y, b.x, b.y);
}

void DrawStiffenerFirstFace(const DetailContext& cx, const SlopedJoint& j) {
  TVDRAW4* const ctl = cx.ctl;
  DrawLine(ctl, cx.OutlineLayer(), j.P.x, j.P.y, j.F.x, j.F.y);
  DrawWeldTicks(ctl, cx.OutlineLayer(), 1, j.P.x, j.P.y, j.F.x, j.F.y, 0.5);
}

int DrawStiffenerSecondFace(const DetailContext& cx, const SlopedJoint& j, const Point2& A,
                            const Point2& B) {
  TVDRAW4* const ctl = cx.ctl;
  DrawLine(ctl, cx.OutlineLayer(), A.x, A.y, B.x, B.y);
  DrawWeldTicks(ctl, cx.OutlineLayer(), 0, A.x, A.y, B.x, B.y, 0.5);
  // The length is DetailScale times the drawn length of A-B, rounded. For example, A-B spanning 3
  // across and 4 up is 5 long, and at DetailScale 20 that gives 100.
  const int length =
      static_cast<int>(RoundHalfEven(cx.sheet.DetailScale * std::hypot(B.x - A.x, B.y - A.y)));
  NewPlateMark(cx, 2, j.r.StiffenerThickness, j.r.StiffenerWidth, length, B.x, B.y, 1);
  DrawStiffenerTexts(cx, j.r.StiffenerThickness, j.r.WebThickness, (A.x + B.x) / 2,
                     (A.y + B.y) / 2, AngleDeg(B.x - A.x, B.y - A.y), 2, 0, -3, 0);
  return length;
}

int DrawPlateCut(const DetailContext& cx, const SlopedJoint& j) {
  const int view = NewViewNumber(cx);
  // Both labels carry the same view number on the plate's top line yP: one just right of X, and
  // one left of the drawn stub.
  DrawCutLabel(cx, view, j.X + 10, j.yP, 1);
  DrawCutLabel(cx, view, j.X - cx.U(j.r.PlateLength) - cx.StubLength() - 5, j.yP, 1);
  return view;
}

int DrawStiffenerOnPlate(const DetailContext& cx, const SlopedJoint& j) {
  DrawStiffenerFirstFace(cx, j);
  Point2 p1, f1;
  // P and F are moved together, so f1 lies on the stiffener's second face. Only f1 is used, and
  // the second face starts on the plate at (xh + U(ts), yP).
  OffsetPoints(j.P, j.F, -cx.U(j.r.FlangeThickness2), p1, f1);
  return DrawStiffenerSecondFace(cx, j, {j.xh + cx.U(j.r.StiffenerThickness), j.yP}, f1);
}

int DrawPlateWithAngles(const DetailContext& cx, const SlopedJoint& j, const PlateAngles& angles,
                        std::int32_t& stiffenerLength) {
  TVDRAW4* const ctl = cx.ctl;
  const SlopedOnVerticalFields& r = j.r;
  const double t = r.PlateThickness, b = r.PlateWidth, L = r.PlateLength, h = r.MemberDepth;
  const double tw = r.WebThickness, bs = r.SectionWidth;
  const double a = angles.leg, ea = angles.edge, La = angles.length;
  const double X = j.X, Y = j.Y, x0 = j.x0;
  const std::string& outline = cx.OutlineLayer();

  DrawTitleMark(cx, r.DetailMark, X, Y);
  DrawSlopedMemberEnd(cx, j);
  DrawRectangle(ctl, outline, j.xa, j.yP, j.xa + cx.U(L), j.yc);
  // The plate's mark is kept so that the plan's callout below can repeat it rather than make a new
  // one.
  const int plateMark = NewPlateMark(cx, 1, t, b, L, j.xa + cx.U(L), j.yc, 1);

  // The angles seen from the side: one strip hanging under the plate, welded along its foot.
  DrawAngleStrip(ctl, outline, 1, X - cx.U(h / 2), j.yc, 0, cx.U(h - 2 * ea), cx.U(a),
                 cx.U(angles.thickness));
  // The weld runs along the angles' foot, U(a) below the plate, between points ea inside each
  // face. With h 300 and ea 20, it spans 260, which is the strip's length.
  DrawWeldTicks(ctl, outline, 0, X - cx.U(ea), j.yc - cx.U(a), X - cx.U(h - ea), j.yc - cx.U(a),
                0.5);

  DrawVerticalLeftFlange(cx, j);
  DrawSlopedTopEdge(cx, j, 1);
  DrawSlopedBottomEdge(cx, j);
  // The stiffener's length leaves through the out-parameter; the function's own return value is
  // the plate's mark.
  stiffenerLength = DrawStiffenerOnPlate(cx, j);
  const int view = DrawPlateCut(cx, j);

  // The plan: the section (its flanges welded to the plate along their outer faces).
  DrawRectangle(ctl, outline, x0, Y, x0 + cx.U(b), Y - cx.U(L));
  // The section is centred in the plate's width. With b 300 and bs 200, xs is x0 + U(50) and xe is
  // x0 + U(250).
  const double xs = x0 + cx.U((b - bs) / 2), xe = x0 + cx.U((b + bs) / 2);
  DrawIPlateOutline(ctl, cx.sheet.DetailScale, outline, xs, j.yT, r.FlangeThickness1, r.FlangeWidth,
                    r.WebHeight, tw, r.FlangeThickness1, r.FlangeWidth);
  DrawWeldTicks(ctl, outline, 1, xs, j.yT, xe, j.yT, 0.5);
  DrawWeldTicks(ctl, outline, 0, xs, j.yB, xe, j.yB, 0.5);

  // The angles on both sides of the web, welded along their outer legs.
  const double ym = Y - cx.U(L / 2), yA = j.yT - cx.U(ea);
  // The two angles stand against the web's two faces. The side argument 1 or 0 turns each angle's
  // leg away from the web, and both are centred on ym.
  DrawAngleStrip(ctl, outline, 1, x0 + cx.U((b - tw) / 2), ym, 90, cx.U(La), cx.U(a),
                 cx.U(angles.thickness));
  DrawAngleStrip(ctl, outline, 0, x0 + cx.U((b + tw) / 2), ym, 90, cx.U(La), cx.U(a),
                 cx.U(angles.thickness));
  // These are the outer edges of the angles' legs, one leg width beyond each web face; their welds
  // are drawn along them.
  const double xRight = x0 + cx.U(b / 2 + tw / 2 + a), xLeft = x0 + cx.U(b / 2 - tw / 2 - a);
  DrawWeldTicks(ctl, outline, 1, xRight, yA, xRight, yA - cx.U(La), 0.5);
  DrawWeldTicks(ctl, outline, 0, xLeft, yA, xLeft, yA - cx.U(La), 0.5);
  // The weld label's leader is on the note layer, 20 units long. Its text starts 10 units out and
  // is lifted by a quarter of a text height.
  DrawLine(ctl, kNoteLayer, xRight, ym, xRight + 20, ym);
  DrawTextAt(ctl, outline, WebWeldText(cx.legs), xRight + 10,
             ym + 0.25 * cx.TextHeight(), cx.TextHeight());

  RepeatMark(cx, PlateText(t, b, L), plateMark, x0 + cx.U(b), Y - 2, 1);
  // The angles' callout sits at the middle of the right-hand angle's leg, at the angles' lower
  // end, ym - U(La/2).
  NewAngleMark(cx, 2, a, angles.thickness, La, x0 + cx.U((b + tw + a) / 2), Y - cx.U((L + La) / 2),
               1);
  // The view title sits 18 units under the plate's lower edge in the plan.
  DrawViewTitle(cx, view, x0 + cx.U(b) / 2, Y - cx.U(L) - 18);
  return plateMark;
}

void DimPlateWithAngles(const DetailContext& cx, const SlopedOnVerticalFields& r, double X,
                        double Y, std::int32_t jointHeight, std::int32_t angleLength) {
  // x0 must match SlopedJoint::x0, so that these dimensions land on the plan that
  // DrawPlateWithAngles drew.
  const double L = r.PlateLength, La = angleLength, x0 = X + cx.StubLength() + 35;
  DimInt(cx, X + 6, Y - cx.U(jointHeight), X + 6, Y, jointHeight);
  DimPlateFront(cx, x0, Y, L, r.PlateWidth, r.SectionWidth, r.MemberDepth, 18, 12);
  // This dimension stands 6 units left of the plan and spans the angles' length, centred on Y -
  // U(L/2) as they are.
  DimInt(cx, x0 - 6, Y - cx.U((L + La) / 2), x0 - 6, Y - cx.U((L - La) / 2), angleLength);
}

}  // namespace vek::dwg
