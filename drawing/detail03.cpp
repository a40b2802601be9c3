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

DetailRecord3& Record(int Index) {
  return RecordAt(Dwg().Details.Type3, Index);
}

}  // namespace

joint::KneeOnPlates JointOf(const DetailRecord3& r) {
  const auto side = [&](double tf) { return PlateSideOf(r, r.MemberDepth, tf); };
  // The sloped member's plate on the zLo side, its web and flange width the frame's rafter's at
  // the node (the record carries the column's); the vertical member's on the other.
  joint::PlateSide sloped = side(r.FlangeThickness2);
  if (const EndSection m = RafterAtKnee(r.ConnectionNumber); m.Given()) {
    sloped.bf = m.b;
    sloped.tw = m.tw;
  }
  return {sloped, side(r.FlangeThickness1)};
}

void DrawDetail3(TVDRAW4* ctl, int Index, double X, double Y) {
  DetailRecord3& r = Record(Index);
  const double t = r.PlateThickness, b = r.PlateWidth, L = r.PlateLength;
  const double d = r.BoltDiameter, g = r.BoltGauge;
  // The joint's parts: the sloped member's plate on the zLo side (on top), the vertical
  // member's under it; the side view sets them out down from the upper plate's top (yP) and
  // along the rows leftwards from the vertical member's right face (X).
  const joint::JointParts parts = PartsOf(r);
  const std::vector<joint::Box> plates = PlatesOf(parts);
  const SlopedJoint j(r, X, Y, r.JointHeight, PlateStack(plates));
  const double z0 = plates.front().z0;
  const auto yAt = [&](double z) { return j.yP - U(z - z0); };
  const std::string& outline = OutlineLayer();

  DrawTitleMark(ctl, r.DetailMark, X, Y);
  DrawSlopedMemberEnd(ctl, j);

  // The two plates (one mark for the pair, at the upper one's lower right corner), each at its
  // box: its left end y1 along the rows from X.
  const auto right = [&](const joint::Box& p) { return X - U(p.y1) + U(Length(p)); };
  const auto plateAt = [&](const joint::Box& p) {
    DrawRectangle(ctl, outline, X - U(p.y1), yAt(p.z0), right(p), yAt(p.z1));
  };
  plateAt(plates[0]);
  const int plateMark = NewPlateMark(ctl, 2, t, b, L, right(plates[0]), yAt(plates[0].z1), 1);
  plateAt(plates[1]);

  DrawVerticalLeftFlange(ctl, j);
  // The bolts of the joint's parts, one of each row seen from the side: the parts' zLo face is
  // the upper plate's top, their axis down through both plates.
  const std::vector<joint::Bolt> bolts = BoltsOf(parts);
  for (std::size_t i = 0; i < bolts.size(); i += 2)
    DrawBoltAlong(ctl, bolts[i], {X - U(bolts[i].y), yAt(bolts[i].zLo)}, 270);
  DrawSlopedTopEdge(ctl, j, r.SlopeTop == 0 ? 0 : 1);
  DrawSlopedBottomEdge(ctl, j);

  // The stiffener: its second face is the first moved by the sloped member's flange thickness.
  DrawStiffenerFirstFace(ctl, j);
  Point2 p1, f1;
  OffsetPoints(j.P, j.F, -U(r.FlangeThickness2), p1, f1);
  r.StiffenerLength = DrawStiffenerSecondFace(ctl, j, p1, f1);

  const int view = DrawPlateCut(ctl, j);

  // Plan of the first plate: the vertical member's section, the bolts and their callout.
  const double x0 = j.x0;
  const std::string plate = PlateText(t, b, L);
  DrawRectangle(ctl, outline, x0, Y, x0 + U(b), Y - U(L));
  DrawWeldedSection(ctl, x0 + U((b - r.SectionWidth) / 2), j.yT, r.FlangeWidth,
                    r.FlangeThickness1, r.WebHeight, r.WebThickness);
  RepeatMark(ctl, plate, plateMark, x0 + U(b), Y - 2, 1);
  DrawViewTitle(ctl, view, x0 + U(b) / 2, Y - U(L) - 18);
  DrawFrontViewBoltsOf(ctl, bolts, x0, Y, b, L, g, j.yT, d, PlateStack(plates), j.yT - 1,
                       j.yB + U(r.FlangeThickness2) + 1);
  DrawHoleViewOf(ctl, bolts, x0 + 70, Y, b, L, plate, plateMark, g, j.yT, r.HoleDiameter);

  MarkSlopedMemberEnd(ctl, j, r.JointHeight);
  DimDetail3(ctl, Index, X, Y);
}

void DimDetail3(TVDRAW4* ctl, int Index, double X, double Y) {
  const DetailRecord3& r = Record(Index);
  const double b = r.PlateWidth, g = r.BoltGauge, L = r.PlateLength, h = r.MemberDepth;
  const double x0 = X + StubLength() + 35, x1 = x0 + 70;
  DimInt(ctl, X + 6, Y - U(r.JointHeight), X + 6, Y, r.JointHeight);
  DimPlateFront(ctl, x0, Y, L, b, r.SectionWidth, h, 12, 6);
  DimGauge(ctl, x0, Y, b, g);
  DimGauge(ctl, x1, Y, b, g);
  DimBoltChain(ctl, x1 - 6, Y, L, L / 2 - h / 2 + r.BoltEdgeDistance,
               BoltPitch(h, r.BoltEdgeDistance, r.BoltsPerRow), r.BoltsPerRow);
}

}  // namespace vek::dwg
