// Type 2: two I-members, each welded to its own end plate, the plates bolted together through two
// rows of bolts. A side view (both plates edge-on, the bolts from the side, a 400 mm stub of each
// member), a front view of the first plate with the section and the bolts, and a view of the
// second plate with its holes.
#include <cmath>

#include "drawing/detailframe.h"
#include "drawing/detailparts.h"
#include "drawing/details.h"
#include "drawing/drawingmodel.h"

namespace vek::dwg {

namespace {

const DetailRecord2& Record(int Index) {
  return RecordAt(Dwg().Details.Type2, Index);
}

// Distance of the first bolt from the plate's top (mm).
double FirstBoltDistance(const DetailRecord2& r) {
  return r.PlateLength / 2.0 - r.MemberDepth / 2.0 + r.BoltEdgeDistance;
}

// The depth the rows are pitched over from the members' tops: the shallower member's where the
// design steps at the splice, the rows inside both members' flanges.
double RowDepth(const DetailRecord2& r) {
  return r.BoltRowDepth > 0 ? r.BoltRowDepth : r.MemberDepth;
}

}  // namespace

std::pair<double, double> SpliceDepths(const DetailRecord2& r) {
  const double h = r.MemberDepth;
  double hL = h, hR = h;
  if (!MemberDepthsAtJoint(r.ConnectionNumber, hL, hR) || std::fabs(hL - hR) < 1) hL = hR = h;
  return {hL, hR};
}

joint::SpliceJoint JointOf(const DetailRecord2& r) {
  const auto [hL, hR] = SpliceDepths(r);
  // Each member's flange width and web at the node as the frame gives them (the record carries
  // one of each).
  SegmentEnd endL, endR;
  SegmentsAtJoint(r.ConnectionNumber, endL, endR);
  const auto side = [&](double h, double tf, const SegmentEnd& end) {
    joint::PlateSide s = PlateSideOf(r, h, tf);
    if (const EndSection m = SectionAt(end); m.Given()) {
      s.bf = m.b;
      s.tw = m.tw;
    }
    s.rowsDepth = RowDepth(r);
    return s;
  };
  // The two plates, each member at its depth from the tops in one line.
  return {side(hL, r.FlangeThickness1, endL), side(hR, r.FlangeThickness2, endR)};
}

void DrawDetail2(TVDRAW4* ctl, int Index, double X, double Y) {
  const DetailRecord2& r = Record(Index);
  const double t = r.PlateThickness, b = r.PlateWidth, L = r.PlateLength, bs = r.SectionWidth;
  const double h = r.MemberDepth;
  const double d = r.BoltDiameter, g = r.BoltGauge;
  const double yT = Y - U((L - h) / 2), yB = Y - U((L + h) / 2);
  const double S = StubLength();
  const std::string& outline = OutlineLayer();

  DrawTitleMark(ctl, r.DetailMark, X, Y);

  // The member stubs, each at its own depth where the design steps at the splice.
  const auto [hL, hR] = SpliceDepths(r);

  // Side view: both plates (one mark for the pair) at their places along the bolts in the joint's
  // parts, X the left plate's outer face, and the bolts of the parts through them with their nuts
  // on the parts' side, one of each row. The pair is made L long (a stepped splice's shallower
  // member stands on a plate as long as the deeper one's).
  const joint::JointParts parts = PartsOf(r);
  const std::vector<joint::Box> plates = PlatesOf(parts);
  const double z0 = plates.front().z0;
  const auto xAt = [&](double z) { return X + U(z - z0); };
  DrawRectangle(ctl, outline, xAt(plates[0].z0), Y, xAt(plates[0].z1), Y - U(L));
  const int plateMark = NewPlateMark(ctl, 2, t, b, L, xAt(plates[0].z1), Y, 1);
  DrawRectangle(ctl, outline, xAt(plates[1].z0), Y, xAt(plates[1].z1), Y - U(L));
  const std::vector<joint::Bolt> bolts = BoltsOf(parts);
  for (std::size_t i = 0; i < bolts.size(); i += 2)
    DrawBoltAlong(ctl, bolts[i], {xAt(bolts[i].zLo), yT - U(bolts[i].y)}, 0);
  DrawTwoMemberStubs(ctl, r, xAt(plates[0].z0), xAt(plates[1].z1), yT, yT - U(hL), yT - U(hR));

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
  DrawFrontViewBoltsOf(ctl, bolts, x0, Y, b, L, g, yT, d, PlateStack(plates), yT - 1,
                       yB + U(r.FlangeThickness2) + 1);
  DrawHoleViewOf(ctl, bolts, x0 + 70, Y, b, L, plate, plateMark, g, yT, r.HoleDiameter);

  DimDetail2(ctl, Index, X, Y);
}

void DimDetail2(TVDRAW4* ctl, int Index, double X, double Y) {
  const DetailRecord2& r = Record(Index);
  const double b = r.PlateWidth, g = r.BoltGauge;
  const double x0 = X + StubLength() + 35, x1 = x0 + 70;
  DimPlateFront(ctl, x0, Y, r.PlateLength, b, r.SectionWidth, r.MemberDepth, 12, 6);
  DimGauge(ctl, x0, Y, b, g);
  DimGauge(ctl, x1, Y, b, g);
  DimBoltChain(ctl, x1 - 6, Y, r.PlateLength, FirstBoltDistance(r),
               BoltPitch(RowDepth(r), r.BoltEdgeDistance, r.BoltsPerRow), r.BoltsPerRow);
}

}  // namespace vek::dwg
