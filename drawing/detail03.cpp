// Type 3: a sloped member on top of a vertical member, each ending in a horizontal plate, the two
// plates bolted together with vertical bolts in two rows; a diagonal stiffener in the sloped
// member's end. A side view, a plan of the first plate with the vertical member's section and the
// bolts, and a plan of the second plate with its holes.
#include "drawing/detailframe.h"
#include "drawing/details.h"
#include "drawing/detailsloped.h"
#include "drawing/drawingmodel.h"

namespace vek::dwg {

namespace {

DetailRecord3& Record(int Index) {
  return RecordAt(Dwg().Details.Type3, Index);
}

}  // namespace

void DrawDetail3(TVDRAW4* ctl, int Index, double X, double Y) {
  DetailRecord3& r = Record(Index);
  const double t = r.PlateThickness, b = r.PlateWidth, L = r.PlateLength, h = r.MemberDepth;
  const double d = r.BoltDiameter, g = r.BoltGauge, e = r.BoltEdgeDistance;
  const int n = r.BoltsPerRow;
  const double p = BoltPitch(h, e, n);
  const SlopedJoint j(r, X, Y, r.JointHeight, 2 * t);
  const std::string& outline = OutlineLayer();

  DrawTitleMark(ctl, r.DetailMark, X, Y);
  DrawSlopedMemberEnd(ctl, j);

  // The two plates (one mark for the pair).
  DrawRectangle(ctl, outline, j.xa, j.yP, j.xa + U(L), j.yP - U(t));
  const int plateMark = NewPlateMark(ctl, 2, t, b, L, j.xa + U(L), j.yP - U(t), 1);
  DrawRectangle(ctl, outline, j.xa, j.yP - U(t), j.xa + U(L), j.yc);

  DrawVerticalLeftFlange(ctl, j);
  for (int k = 1; k <= n; ++k) DrawBolt(ctl, 90, X - U(e) - (k - 1) * U(p), j.yc, 2 * t, d);
  DrawSlopedTopEdge(ctl, j, r.SlopeTop == 0 ? 0 : 1);
  DrawSlopedBottomEdge(ctl, j);

  // The stiffener: its second face is the first moved by the sloped member's flange thickness.
  DrawStiffenerFirstFace(ctl, j);
  Point2 p1, f1;
  OffsetPoints(j.P, j.F, -U(r.FlangeThickness2), p1, f1);
  r.StiffenerLength = DrawStiffenerSecondFace(ctl, j, p1, f1);

  const int view = DrawPlateCut(ctl, j);

  // Plan of the first plate: the vertical member's section, the bolts and their callout.
  const double x0 = j.x0, yFirst = j.yT - U(e);
  const std::string plate = PlateText(t, b, L);
  DrawRectangle(ctl, outline, x0, Y, x0 + U(b), Y - U(L));
  DrawWeldedSection(ctl, x0 + U((b - r.SectionWidth) / 2), j.yT, r.FlangeWidth,
                    r.FlangeThickness1, r.WebHeight, r.WebThickness);
  RepeatMark(ctl, plate, plateMark, x0 + U(b), Y - 2, 1);
  DrawViewTitle(ctl, view, x0 + U(b) / 2, Y - U(L) - 18);
  DrawFrontViewBolts(ctl, x0, Y, b, L, g, yFirst, p, n, d, 2 * t, j.yT - 1,
                     j.yB + U(r.FlangeThickness2) + 1);
  DrawHoleView(ctl, x0 + 70, Y, b, L, plate, plateMark, g, yFirst, p, n, r.HoleDiameter,
               LabelledHoleY(Y, L, h, e, n));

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
