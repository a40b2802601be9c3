// Type 6: a sloped member on a vertical member through one horizontal plate welded to both, with
// a diagonal stiffener in the sloped member's end. A side view and a plan of the plate with the
// vertical member's section.
#include "drawing/detailframe.h"
#include "drawing/details.h"
#include "drawing/detailsloped.h"
#include "drawing/drawingmodel.h"

namespace vek::dwg {

namespace {

DetailRecord6& Record(const DetailContext& cx, int Index) {
  return RecordAt(cx.sheet.Details.Type6, Index);
}

}  // namespace

void DrawDetail6(const DetailContext& cx, int Index, double X, double Y) {
  TVDRAW4* const ctl = cx.ctl;
  DetailRecord6& r = Record(cx, Index);
  const double t = r.PlateThickness, b = r.PlateWidth, L = r.PlateLength;
  const double tw = r.WebThickness, tf1 = r.FlangeThickness1;
  const SlopedJoint j(cx, r, X, Y, r.JointHeight, t);
  const std::string& outline = cx.OutlineLayer();

  DrawTitleMark(cx, r.DetailMark, X, Y);
  DrawSlopedMemberEnd(cx, j);
  DrawRectangle(ctl, outline, j.xa, j.yP, j.xa + cx.U(L), j.yc);
  const int plateMark = NewPlateMark(cx, 1, t, b, L, j.xa + cx.U(L), j.yc, 1);
  DrawVerticalLeftFlange(cx, j);
  DrawSlopedTopEdge(cx, j, 1);

  // The plate's welds between the vertical member's flanges, above and below it.
  DrawWeldTicks(ctl, outline, 1, X - cx.U(tf1), j.yP, j.xh + cx.U(tf1), j.yP, 0.5);
  DrawWeldTicks(ctl, outline, 0, X - cx.U(tf1), j.yc, j.xh + cx.U(tf1), j.yc, 0.5);
  DrawSlopedBottomEdge(cx, j);

  r.StiffenerLength = DrawStiffenerOnPlate(cx, j);

  const int view = DrawPlateCut(cx, j);

  // Plan of the plate with the vertical member's section and its weld leaders.
  const double x0 = j.x0;
  DrawRectangle(ctl, outline, x0, Y, x0 + cx.U(b), Y - cx.U(L));
  DrawWeldedSection(cx, x0 + cx.U((b - r.SectionWidth) / 2), j.yT, r.FlangeWidth, tf1, r.WebHeight,
                    tw);
  const double jx = x0 + cx.U(b) + 5, jy = Y - cx.U(L / 2);
  DrawLine(ctl, kNoteLayer, x0 + cx.U(b / 2 + tw / 2), jy, jx + 10, jy);
  DrawLine(ctl, kNoteLayer, x0 + cx.U(b / 2 + tw / 4), j.yT - cx.U(tf1), jx, jy);
  DrawLine(ctl, kNoteLayer, x0 + cx.U(b / 2 + tw / 4), j.yB + cx.U(tf1), jx, jy);
  DrawTextAt(ctl, outline, MemberWeldText(cx.legs), x0 + cx.U(b) + 10,
             jy + 0.25 * cx.TextHeight(), cx.TextHeight());
  RepeatMark(cx, PlateText(t, b, L), plateMark, x0 + cx.U(b), Y - 2, 1);
  DrawViewTitle(cx, view, x0 + cx.U(b) / 2, Y - cx.U(L) - 18);

  MarkSlopedMemberEnd(cx, j, r.JointHeight);
  DimDetail6(cx, Index, X, Y);
}

void DimDetail6(const DetailContext& cx, int Index, double X, double Y) {
  const DetailRecord6& r = Record(cx, Index);
  DimInt(cx, X + 6, Y - cx.U(r.JointHeight), X + 6, Y, r.JointHeight);
  DimPlateFront(cx, X + cx.StubLength() + 35, Y, r.PlateLength, r.PlateWidth, r.SectionWidth,
                r.MemberDepth, 12, 6);
}

}  // namespace vek::dwg
