// Type 5: the plate and angles of type 4 with two rows of vertical bolts through the plate. A side
// view with the bolts, a plan of the plate with the section, the angles and the bolts, and a plan
// of the plate with its holes.
#include <cmath>
#include <cstdint>

#include "drawing/detailframe.h"
#include "drawing/detailparts.h"
#include "drawing/details.h"
#include "drawing/detailsloped.h"
#include "drawing/drawingmodel.h"

namespace vek::dwg {

namespace {

DetailRecord5& Record(const DetailContext& cx, int Index) {
  return RecordAt(cx.sheet.Details.Type5, Index);
}

}  // namespace

joint::KneeOnAngles JointOf(const DrawingModel& sheet, const DetailRecord5& r) {
  joint::KneeOnAngles k;
  k.member = PlateSideOf(r, r.MemberDepth, r.FlangeThickness2);
  // The sloped member over the plate: its web and flange width the frame's rafter's at the node
  // (the record carries the column's).
  if (const EndSection m = RafterAtKnee(sheet, r.ConnectionNumber); m.Given()) {
    k.member.bf = m.b;
    k.member.tw = m.tw;
  }
  k.a = r.AngleLeg;
  k.ta = r.AngleThickness;
  k.r = AngleRootRadius(r.AngleLeg);
  k.ea = r.AngleEdgeDistance;
  k.tfC = r.FlangeThickness1;
  k.twC = r.WebThickness;
  k.bC = r.FlangeWidth;
  k.hfC = r.WeldLeg;
  return k;
}

void DrawDetail5(const DetailContext& cx, int Index, double X, double Y) {
  TVDRAW4* const ctl = cx.ctl;
  DetailRecord5& r = Record(cx, Index);
  const double t = r.PlateThickness, b = r.PlateWidth, L = r.PlateLength;
  const double d = r.BoltDiameter, g = r.BoltGauge;
  // The joint's parts: the plate on the zHi side of the angles' legs it is bolted to; the side
  // view and the plan take the plate's thickness and the legs' sizes and places from them.
  const joint::JointParts parts = PartsOf(cx.sheet, r);
  const joint::Box plate = PlatesOf(parts).front(), leg = ClampedAngleLegOf(parts);
  const SlopedJoint j(cx, r, X, Y, r.JointHeight, Thickness(plate));
  const auto whole = [](double mm) { return static_cast<std::int32_t>(std::lround(mm)); };
  const int plateMark = DrawPlateWithAngles(
      cx, j, {whole(Width(leg)), whole(Thickness(leg)), whole(leg.y0), whole(Length(leg))},
      r.StiffenerLength);

  // The bolts clamp the plate onto the angles' outstanding legs (the holes clear the legs against
  // the web): seen from the side, their heads under those legs, the grip t + ta reaching the
  // plate's top; the callout and the row take the same grip.
  // The bolts are the joint's parts': one of each row seen from the side, the parts' zLo face the
  // legs' underside (the plate's underside, yc, is the parts' z = plate.z0), their axis up.
  const std::vector<joint::Bolt> bolts = BoltsOf(parts);
  for (std::size_t i = 0; i < bolts.size(); i += 2)
    DrawBoltAlong(cx, bolts[i], {X - cx.U(bolts[i].y), j.yc - cx.U(plate.z0 - bolts[i].zLo)}, 90);

  // The bolts in the first plan and the plan of the plate with its holes.
  const double grip = plate.z1 - leg.z0;
  DrawBoltFacesOf(cx, bolts, j.x0, b, j.yT, d);
  if (!bolts.empty())
    DrawBoltCallout(cx, r.BoltsPerRow, d, grip, j.x0 + cx.U(b / 2 + g / 2),
                    j.yT - cx.U(bolts.front().y));
  DrawHoleViewOf(cx, bolts, j.x0 + 70, Y, b, L, PlateText(t, b, L), plateMark, g, j.yT,
                 r.HoleDiameter);

  // The members' welds to the plate ("Hh=" flanges/web): leaders from the flanges and the web in
  // the first plan to a note below the angles' note.
  const double tw = r.WebThickness, tf = r.FlangeThickness1;
  const double jx = j.x0 + cx.U(b) + 5, jy = Y - cx.U(L / 2) - 3 * cx.TextHeight();
  DrawLine(ctl, kNoteLayer, j.x0 + cx.U(b / 2 + tw / 2), jy, jx + 10, jy);
  DrawLine(ctl, kNoteLayer, j.x0 + cx.U(b / 2 + tw / 4), j.yT - cx.U(tf), jx, jy);
  DrawLine(ctl, kNoteLayer, j.x0 + cx.U(b / 2 + tw / 4), j.yB + cx.U(tf), jx, jy);
  DrawTextAt(ctl, cx.OutlineLayer(), MemberWeldText(cx.legs), j.x0 + cx.U(b) + 10,
             jy + 0.25 * cx.TextHeight(), cx.TextHeight());

  MarkSlopedMemberEnd(cx, j, r.JointHeight);
  DimDetail5(cx, Index, X, Y);
}

void DimDetail5(const DetailContext& cx, int Index, double X, double Y) {
  const DetailRecord5& r = Record(cx, Index);
  const double h = r.MemberDepth, x1 = X + cx.StubLength() + 105;
  DimPlateWithAngles(cx, r, X, Y, r.JointHeight, r.AngleLength);
  DimGauge(cx, x1, Y, r.PlateWidth, r.BoltGauge);
  DimBoltChain(cx, x1 - 6, Y, r.PlateLength, r.PlateLength / 2.0 - h / 2 + r.BoltEdgeDistance,
               BoltPitch(h, r.BoltEdgeDistance, r.BoltsPerRow), r.BoltsPerRow);
}

}  // namespace vek::dwg
