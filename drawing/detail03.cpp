// Type 3: a sloped member on top of a vertical member, each ending in a horizontal plate, the two
// plates bolted together with vertical bolts in two rows; a diagonal stiffener in the sloped
// member's end. A side view, a plan of the first plate with the vertical member's section and the
// bolts, and a plan of the second plate with its holes.
#include "drawing/detailframe.h"
#include "drawing/detailparts.h"
#include "drawing/details.h"
#include "drawing/detailsloped.h"
#include "drawing/drawingmodel.h"

namespace vek::dwg {

namespace {

DetailRecord3& Record(const DetailContext& cx, int Index) {
  return RecordAt(cx.sheet.Details.Type3, Index);
}

}  // namespace

joint::KneeOnPlates JointOf(const DrawingModel& sheet, const DetailRecord3& r) {
  const auto side = [&](double tf) { return PlateSideOf(r, r.MemberDepth, tf); };
  // The sloped member's plate on the zLo side, its web and flange width the frame's rafter's at
  // the node (the record carries the column's); the vertical member's on the other.
  joint::PlateSide sloped = side(r.FlangeThickness2);
  if (const EndSection m = RafterAtKnee(sheet, r.ConnectionNumber); m.Given()) {
    sloped.bf = m.b;
    sloped.tw = m.tw;
  }
  return {sloped, side(r.FlangeThickness1)};
}

void DrawDetail3(const DetailContext& cx, int Index, double X, double Y) {
  TVDRAW4* const ctl = cx.ctl;
  DetailRecord3& r = Record(cx, Index);
  const double t = r.PlateThickness, b = r.PlateWidth, L = r.PlateLength;
  const double d = r.BoltDiameter, g = r.BoltGauge;
  // The joint's parts: the sloped member's plate on the zLo side (on top), the vertical
  // member's under it; the side view sets them out down from the upper plate's top (yP) and
  // along the rows leftwards from the vertical member's right face (X).
  const joint::JointParts parts = PartsOf(cx.sheet, r);
  const std::vector<joint::Box> plates = PlatesOf(parts);
  const SlopedJoint j(cx, r, X, Y, r.JointHeight, PlateStack(plates));
  const double z0 = plates.front().z0;
  const auto yAt = [&](double z) { return j.yP - cx.U(z - z0); };
  const std::string& outline = cx.OutlineLayer();

  DrawTitleMark(cx, r.DetailMark, X, Y);
  DrawSlopedMemberEnd(cx, j);

  // The two plates (one mark for the pair, at the upper one's lower right corner), each at its
  // box: its left end y1 along the rows from X.
  const auto right = [&](const joint::Box& p) { return X - cx.U(p.y1) + cx.U(Length(p)); };
  const auto plateAt = [&](const joint::Box& p) {
    DrawRectangle(ctl, outline, X - cx.U(p.y1), yAt(p.z0), right(p), yAt(p.z1));
  };
  plateAt(plates[0]);
  const int plateMark = NewPlateMark(cx, 2, t, b, L, right(plates[0]), yAt(plates[0].z1), 1);
  plateAt(plates[1]);

  DrawVerticalLeftFlange(cx, j);
  // The bolts of the joint's parts, one of each row seen from the side: the parts' zLo face is
  // the upper plate's top, their axis down through both plates.
  const std::vector<joint::Bolt> bolts = BoltsOf(parts);
  for (std::size_t i = 0; i < bolts.size(); i += 2)
    DrawBoltAlong(cx, bolts[i], {X - cx.U(bolts[i].y), yAt(bolts[i].zLo)}, 270);
  DrawSlopedTopEdge(cx, j, r.SlopeTop == 0 ? 0 : 1);
  DrawSlopedBottomEdge(cx, j);

  // The stiffener: its second face is the first moved by the sloped member's flange thickness.
  DrawStiffenerFirstFace(cx, j);
  Point2 p1, f1;
  OffsetPoints(j.P, j.F, -cx.U(r.FlangeThickness2), p1, f1);
  r.StiffenerLength = DrawStiffenerSecondFace(cx, j, p1, f1);

  const int view = DrawPlateCut(cx, j);

  // Plan of the first plate: the vertical member's section, the bolts and their callout.
  const double x0 = j.x0;
  const std::string plate = PlateText(t, b, L);
  DrawRectangle(ctl, outline, x0, Y, x0 + cx.U(b), Y - cx.U(L));
  DrawWeldedSection(cx, x0 + cx.U((b - r.SectionWidth) / 2), j.yT, r.FlangeWidth,
                    r.FlangeThickness1, r.WebHeight, r.WebThickness);
  RepeatMark(cx, plate, plateMark, x0 + cx.U(b), Y - 2, 1);
  DrawViewTitle(cx, view, x0 + cx.U(b) / 2, Y - cx.U(L) - 18);
  DrawFrontViewBoltsOf(cx, bolts, x0, Y, b, L, g, j.yT, d, PlateStack(plates), j.yT - 1,
                       j.yB + cx.U(r.FlangeThickness2) + 1);
  DrawHoleViewOf(cx, bolts, x0 + 70, Y, b, L, plate, plateMark, g, j.yT, r.HoleDiameter);

  MarkSlopedMemberEnd(cx, j, r.JointHeight);
  DimDetail3(cx, Index, X, Y);
}

void DimDetail3(const DetailContext& cx, int Index, double X, double Y) {
  const DetailRecord3& r = Record(cx, Index);
  const double b = r.PlateWidth, g = r.BoltGauge, L = r.PlateLength, h = r.MemberDepth;
  const double x0 = X + cx.StubLength() + 35, x1 = x0 + 70;
  DimInt(cx, X + 6, Y - cx.U(r.JointHeight), X + 6, Y, r.JointHeight);
  DimPlateFront(cx, x0, Y, L, b, r.SectionWidth, h, 12, 6);
  DimGauge(cx, x0, Y, b, g);
  DimGauge(cx, x1, Y, b, g);
  DimBoltChain(cx, x1 - 6, Y, L, L / 2 - h / 2 + r.BoltEdgeDistance,
               BoltPitch(h, r.BoltEdgeDistance, r.BoltsPerRow), r.BoltsPerRow);
}

}  // namespace vek::dwg
