// Type 1: two welded I-members meeting at one plate, each welded to one face of it. A side view
// (the plate edge-on with a 400 mm stub of each member) and a front view of the plate with the
// member's section.
#include <cmath>

#include "drawing/detailframe.h"
#include "drawing/details.h"
#include "drawing/drawingmodel.h"

namespace vek::dwg {

void DrawDetail1(const DetailContext& cx, int Index, double X, double Y) {
  TVDRAW4* const ctl = cx.ctl;
  const DetailRecord1& r = RecordAt(cx.sheet.Details.Type1, Index);
  const double t = r.PlateThickness, b = r.PlateWidth, L = r.PlateLength, bs = r.SectionWidth;
  const double h = r.MemberDepth;
  const double yT = Y - cx.U((L - h) / 2), yB = Y - cx.U((L + h) / 2);
  const double S = cx.StubLength();
  const std::string& outline = cx.OutlineLayer();

  DrawTitleMark(cx, r.DetailMark, X, Y);

  // Side view: the plate and its web welds on both faces.
  DrawRectangle(ctl, outline, X, Y, X + cx.U(t), Y - cx.U(L));
  const int mark = NewPlateMark(cx, 1, t, b, L, (2 * X + cx.U(t)) / 2, Y, 1);
  // Each member at its own depth on the plate (the record gives one): its web's weld as deep.
  double hL = h, hR = h;
  if (!MemberDepthsAtJoint(cx.sheet, r.ConnectionNumber, hL, hR) || std::fabs(hL - hR) < 1)
    hL = hR = h;
  const double yBL = yT - cx.U(hL), yBR = yT - cx.U(hR);
  DrawWeldTicks(ctl, outline, 0, X, yT - cx.U(r.FlangeThickness1), X,
                yBL + cx.U(r.FlangeThickness1), 0.5);
  DrawWeldTicks(ctl, outline, 1, X + cx.U(t), yT - cx.U(r.FlangeThickness1), X + cx.U(t),
                yBR + cx.U(r.FlangeThickness1), 0.5);

  // The member stubs: left of the plate and right of it.
  DrawTwoMemberStubs(cx, r, X, X + cx.U(t), yT, yBL, yBR);

  // The cut through the plate and its front view.
  const int view = NewViewNumber(cx);
  DrawCutLabel(cx, view, X, Y + 5, 2);
  DrawCutLabel(cx, view, X, Y - cx.U(L) - 5, 2);
  const double x0 = X + S + 35;
  DrawRectangle(ctl, outline, x0, Y, x0 + cx.U(b), Y - cx.U(L));
  DrawWeldedSection(cx, x0 + cx.U((b - bs) / 2), yT, r.FlangeWidth, r.FlangeThickness1,
                    h - 2 * r.FlangeThickness1, r.WebThickness);
  RepeatMark(cx, PlateText(t, b, L), mark, x0 + cx.U(b), Y - 2, 1);
  DrawViewTitle(cx, view, x0 + cx.U(b) / 2, Y - cx.U(L) - 30);
  DrawWeldLeaders(cx, x0, b, Y - cx.U(L) / 2, yT - 1, yB + cx.U(r.FlangeThickness2) + 1, outline);

  DimDetail1(cx, Index, X, Y);
}

void DimDetail1(const DetailContext& cx, int Index, double X, double Y) {
  const DetailRecord1& r = RecordAt(cx.sheet.Details.Type1, Index);
  DimPlateFront(cx, X + cx.StubLength() + 35, Y, r.PlateLength, r.PlateWidth, r.SectionWidth,
                r.MemberDepth, 12, 6);
}

}  // namespace vek::dwg
