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

const DetailRecord2& Record(const DetailContext& cx, int Index) {
  return RecordAt(cx.sheet.Details.Type2, Index);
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

std::pair<double, double> SpliceDepths(const DrawingModel& sheet, const DetailRecord2& r) {
  const double h = r.MemberDepth;
  double hL = h, hR = h;
  if (!MemberDepthsAtJoint(sheet, r.ConnectionNumber, hL, hR) || std::fabs(hL - hR) < 1)
    hL = hR = h;
  return {hL, hR};
}

joint::SpliceJoint JointOf(const DrawingModel& sheet, const DetailRecord2& r) {
  const auto [hL, hR] = SpliceDepths(sheet, r);
  // Each member's flange width and web at the node as the frame gives them (the record carries
  // one of each).
  SegmentEnd endL, endR;
  SegmentsAtJoint(sheet, r.ConnectionNumber, endL, endR);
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

void DrawDetail2(const DetailContext& cx, int Index, double X, double Y) {
  TVDRAW4* const ctl = cx.ctl;
  const DetailRecord2& r = Record(cx, Index);
  const double t = r.PlateThickness, b = r.PlateWidth, L = r.PlateLength, bs = r.SectionWidth;
  const double h = r.MemberDepth;
  const double d = r.BoltDiameter, g = r.BoltGauge;
  const double yT = Y - cx.U((L - h) / 2), yB = Y - cx.U((L + h) / 2);
  const double S = cx.StubLength();
  const std::string& outline = cx.OutlineLayer();

  DrawTitleMark(cx, r.DetailMark, X, Y);

  // The member stubs, each at its own depth where the design steps at the splice.
  const auto [hL, hR] = SpliceDepths(cx.sheet, r);

  // Side view: both plates (one mark for the pair) at their places along the bolts in the joint's
  // parts, X the left plate's outer face, and the bolts of the parts through them with their nuts
  // on the parts' side, one of each row. The pair is made L long (a stepped splice's shallower
  // member stands on a plate as long as the deeper one's).
  const joint::JointParts parts = PartsOf(cx.sheet, r);
  const std::vector<joint::Box> plates = PlatesOf(parts);
  const double z0 = plates.front().z0;
  const auto xAt = [&](double z) { return X + cx.U(z - z0); };
  DrawRectangle(ctl, outline, xAt(plates[0].z0), Y, xAt(plates[0].z1), Y - cx.U(L));
  const int plateMark = NewPlateMark(cx, 2, t, b, L, xAt(plates[0].z1), Y, 1);
  DrawRectangle(ctl, outline, xAt(plates[1].z0), Y, xAt(plates[1].z1), Y - cx.U(L));
  const std::vector<joint::Bolt> bolts = BoltsOf(parts);
  for (std::size_t i = 0; i < bolts.size(); i += 2)
    DrawBoltAlong(cx, bolts[i], {xAt(bolts[i].zLo), yT - cx.U(bolts[i].y)}, 0);
  DrawTwoMemberStubs(cx, r, xAt(plates[0].z0), xAt(plates[1].z1), yT, yT - cx.U(hL), yT - cx.U(hR));

  const int view = NewViewNumber(cx);
  DrawCutLabel(cx, view, X, Y + 5, 2);
  DrawCutLabel(cx, view, X, Y - cx.U(L) - 5, 2);

  // Front view of the first plate: section, bolts, weld leaders and the bolt callout.
  const double x0 = X + S + 35;
  const std::string plate = PlateText(t, b, L);
  DrawRectangle(ctl, outline, x0, Y, x0 + cx.U(b), Y - cx.U(L));
  DrawWeldedSection(cx, x0 + cx.U((b - bs) / 2), yT, r.FlangeWidth, r.FlangeThickness1,
                    h - 2 * r.FlangeThickness1, r.WebThickness);
  RepeatMark(cx, plate, plateMark, x0 + cx.U(b), Y - 2, 1);
  DrawViewTitle(cx, view, x0 + cx.U(b) / 2, Y - cx.U(L) - 30);
  DrawFrontViewBoltsOf(cx, bolts, x0, Y, b, L, g, yT, d, PlateStack(plates), yT - 1,
                       yB + cx.U(r.FlangeThickness2) + 1);
  DrawHoleViewOf(cx, bolts, x0 + 70, Y, b, L, plate, plateMark, g, yT, r.HoleDiameter);

  DimDetail2(cx, Index, X, Y);
}

void DimDetail2(const DetailContext& cx, int Index, double X, double Y) {
  const DetailRecord2& r = Record(cx, Index);
  const double b = r.PlateWidth, g = r.BoltGauge;
  const double x0 = X + cx.StubLength() + 35, x1 = x0 + 70;
  DimPlateFront(cx, x0, Y, r.PlateLength, b, r.SectionWidth, r.MemberDepth, 12, 6);
  DimGauge(cx, x0, Y, b, g);
  DimGauge(cx, x1, Y, b, g);
  DimBoltChain(cx, x1 - 6, Y, r.PlateLength, FirstBoltDistance(r),
               BoltPitch(RowDepth(r), r.BoltEdgeDistance, r.BoltsPerRow), r.BoltsPerRow);
}

}  // namespace vek::dwg
