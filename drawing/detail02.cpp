// Type 2: two I-members, each welded to its own end plate, the plates bolted together through two
// rows of bolts. A side view (both plates edge-on, the bolts from the side, a 400 mm stub of each
// member), a front view of the first plate with the section and the bolts, and a view of the
// second plate with its holes.
#include "drawing/detailframe.h"
#include "drawing/details.h"
#include "drawing/drawingmodel.h"

namespace vek::dwg {

namespace {

const DetailRecord2& Record(int Index) {
  return Dwg().Details.Type2.at(static_cast<std::size_t>(Index - 1));
}

// Distance of the first bolt from the plate's top (mm).
double FirstBoltDistance(const DetailRecord2& r) {
  return r.PlateLength / 2.0 - r.MemberDepth / 2.0 + r.BoltEdgeDistance;
}

}  // namespace

void DrawDetail2(TVDRAW4* ctl, int Index, double X, double Y) {
  const DetailRecord2& r = Record(Index);
  const double t = r.PlateThickness, b = r.PlateWidth, L = r.PlateLength, bs = r.SectionWidth;
  const double h = r.MemberDepth, tfs = r.SideFlangeThickness;
  const double d = r.BoltDiameter, g = r.BoltGauge, e = r.BoltEdgeDistance;
  const int n = r.BoltsPerRow;
  const double yT = Y - U((L - h) / 2), yB = Y - U((L + h) / 2);
  const double p = BoltPitch(h, e, n);
  const double yFirst = yT - U(e);
  const double S = StubLength();
  const std::string& outline = OutlineLayer();

  DrawTitleMark(ctl, r.DetailMark, X, Y);

  // Side view: both plates (one mark for the pair) and the bolts through them.
  DrawRectangle(ctl, outline, X, Y, X + U(t), Y - U(L));
  const int plateMark = NewPlateMark(ctl, 2, t, b, L, X + U(t), Y, 1);
  DrawRectangle(ctl, outline, X + U(t), Y, X + 2 * U(t), Y - U(L));
  for (int k = 1; k <= n; ++k) DrawBolt(ctl, 0, X, yFirst - (k - 1) * U(p), 2 * t, d);

  // The member stubs.
  const double xR = X + 2 * U(t);
  const Point2 leftTop{X - S, yT - S * TanDeg(r.SlopeTopLeft)};
  const Point2 leftBottom{X - S, yB - S * TanDeg(r.SlopeBottomLeft)};
  const Point2 rightTop{xR + S, yT - S * TanDeg(r.SlopeTopRight)};
  const Point2 rightBottom{xR + S, yB - S * TanDeg(r.SlopeBottomRight)};
  DrawStubFlange(ctl, {X, yT}, leftTop, -U(tfs), r.SlopeTopLeft != 0 ? 1 : 0, r.FlangeThickness1,
                 true);
  DrawStubFlange(ctl, {xR, yT}, rightTop, -U(tfs), 0, r.FlangeThickness2, true);
  DrawStubFlange(ctl, {xR, yB}, rightBottom, U(tfs), 1, r.FlangeThickness2, false);
  DrawStubFlange(ctl, {X, yB}, leftBottom, U(tfs), r.SlopeBottomLeft != 0 ? 0 : 1,
                 r.FlangeThickness1, false);
  DrawBreakLine(ctl, outline, leftTop.x, leftTop.y, leftBottom.x, leftBottom.y);
  DrawBreakLine(ctl, outline, rightTop.x, rightTop.y, rightBottom.x, rightBottom.y);

  const int view = NewViewNumber();
  DrawCutLabel(ctl, view, X, Y + 5, 2);
  DrawCutLabel(ctl, view, X, Y - U(L) - 5, 2);

  // Front view of the first plate: section, bolts, weld leaders and the bolt callout.
  const double x0 = X + S + 35;
  const std::string plate = PlateText(t, b, L);
  DrawRectangle(ctl, outline, x0, Y, x0 + U(b), Y - U(L));
  DrawWeldedSection(ctl, x0 + U((b - bs) / 2), yT, r.FlangeWidth, r.FlangeThickness1,
                    h - 2 * r.FlangeThickness1, r.WebThickness);
  RepeatMark(ctl, plate, plateMark, x0 + U(b), Y - 2, 1);
  DrawViewTitle(ctl, view, x0 + U(b) / 2, Y - U(L) - 30);
  DrawBoltFaces(ctl, x0, b, g, yFirst, p, n, d);
  DrawWeldLeaders(ctl, x0, b, Y - U(L) / 2, yT - 1, yB + U(r.FlangeThickness2) + 1, kNoteLayer);
  DrawBoltCallout(ctl, n, d, x0 + U(b / 2 + g / 2), yFirst);

  // The second plate with its holes.
  const double x1 = x0 + 70;
  DrawRectangle(ctl, outline, x1, Y, x1 + U(b), Y - U(L));
  RepeatMark(ctl, plate, plateMark, x1 + U(b), Y - 2, 1);
  DrawHoles(ctl, x1, b, g, yFirst, p, n, r.HoleDiameter);
  if (n > 0)
    DrawHoleLabel(ctl, x1 + U(b / 2 + g / 2), LabelledHoleY(Y, L, h, e, n), x1 + U(b),
                  r.HoleDiameter);

  DimDetail2(ctl, Index, X, Y);
}

void DimDetail2(TVDRAW4* ctl, int Index, double X, double Y) {
  const DetailRecord2& r = Record(Index);
  const double b = r.PlateWidth, g = r.BoltGauge;
  const double x0 = X + StubLength() + 35, x1 = x0 + 70;
  DimPlateFront(ctl, x0, Y, r.PlateLength, b, r.SectionWidth, r.MemberDepth, 12, 6);
  DimInt(ctl, x0 + U((b - g) / 2), Y + 6, x0 + U((b + g) / 2), Y + 6, r.BoltGauge);
  DimInt(ctl, x1 + U((b - g) / 2), Y + 6, x1 + U((b + g) / 2), Y + 6, r.BoltGauge);
  DimBoltChain(ctl, x1 - 6, Y, FirstBoltDistance(r),
               BoltPitch(r.MemberDepth, r.BoltEdgeDistance, r.BoltsPerRow), r.BoltsPerRow);
}

}  // namespace vek::dwg
