// Type 4: a sloped member on a vertical member through one horizontal plate, with two equal-leg
// angles under the plate beside the vertical member's web and a diagonal stiffener in the sloped
// member's end. A side view and a plan of the plate with the section and the angles.
#include "drawing/detailframe.h"
#include "drawing/details.h"
#include "drawing/detailsloped.h"
#include "drawing/drawingmodel.h"

namespace vek::dwg {

namespace {

DetailRecord4& Record(const DetailContext& cx, int Index) {
  return RecordAt(cx.sheet.Details.Type4, Index);
}

}  // namespace

void DrawDetail4(const DetailContext& cx, int Index, double X, double Y) {
  DetailRecord4& r = Record(cx, Index);
  const SlopedJoint j(cx, r, X, Y, r.JointHeight, r.PlateThickness);
  DrawPlateWithAngles(cx, j,
                      {r.AngleLeg, r.AngleThickness, r.AngleEdgeDistance, r.AngleLength},
                      r.StiffenerLength);
  MarkSlopedMemberEnd(cx, j, r.JointHeight);
  DimDetail4(cx, Index, X, Y);
}

void DimDetail4(const DetailContext& cx, int Index, double X, double Y) {
  const DetailRecord4& r = Record(cx, Index);
  DimPlateWithAngles(cx, r, X, Y, r.JointHeight, r.AngleLength);
}

}  // namespace vek::dwg
