// Type 5: the plate and angles of type 4 with two rows of vertical bolts through the plate. A side
// view with the bolts, a plan of the plate with the section, the angles and the bolts, and a plan
// of the plate with its holes.
#include "drawing/detailframe.h"
#include "drawing/details.h"
#include "drawing/detailsloped.h"
#include "drawing/drawingmodel.h"

namespace vek::dwg {

namespace {

DetailRecord5& Record(int Index) {
  return RecordAt(Dwg().Details.Type5, Index);
}

}  // namespace

void DrawDetail5(TVDRAW4* ctl, int Index, double X, double Y) {
  DetailRecord5& r = Record(Index);
  const double t = r.PlateThickness, b = r.PlateWidth, L = r.PlateLength, h = r.MemberDepth;
  const double d = r.BoltDiameter, g = r.BoltGauge, eb = r.BoltEdgeDistance;
  const int n = r.BoltsPerRow;
  const double p = BoltPitch(h, eb, n);
  const SlopedJoint j(r, X, Y, r.JointHeight, t);
  const int plateMark = DrawPlateWithAngles(
      ctl, j, {r.AngleLeg, r.AngleThickness, r.AngleEdgeDistance, r.AngleLength},
      r.StiffenerLength);

  // The bolts clamp the plate onto the angles' outstanding legs (the holes clear the legs against
  // the web): seen from the side, their heads under those legs, the grip t + ta reaching the
  // plate's top; the callout and the row take the same grip.
  const double grip = t + r.AngleThickness;
  for (int k = 1; k <= n; ++k)
    DrawBolt(ctl, 90, X - U(eb) - (k - 1) * U(p), j.yc - U(r.AngleThickness), grip, d);

  // The bolts in the first plan and the plan of the plate with its holes.
  const double yFirst = j.yT - U(eb);
  DrawBoltFaces(ctl, j.x0, b, g, yFirst, p, n, d);
  DrawBoltCallout(ctl, n, d, grip, j.x0 + U(b / 2 + g / 2), yFirst);
  DrawHoleView(ctl, j.x0 + 70, Y, b, L, PlateText(t, b, L), plateMark, g, yFirst, p, n,
               r.HoleDiameter, LabelledHoleY(Y, L, h, eb, n));

  // The members' welds to the plate ("Hh=" flanges/web): leaders from the flanges and the web in
  // the first plan to a note below the angles' note.
  const double tw = r.WebThickness, tf = r.FlangeThickness1;
  const double jx = j.x0 + U(b) + 5, jy = Y - U(L / 2) - 3 * TextHeight();
  DrawLine(ctl, kNoteLayer, j.x0 + U(b / 2 + tw / 2), jy, jx + 10, jy);
  DrawLine(ctl, kNoteLayer, j.x0 + U(b / 2 + tw / 4), j.yT - U(tf), jx, jy);
  DrawLine(ctl, kNoteLayer, j.x0 + U(b / 2 + tw / 4), j.yB + U(tf), jx, jy);
  DrawTextAt(ctl, OutlineLayer(), MemberWeldText(), j.x0 + U(b) + 10, jy + 0.25 * TextHeight(),
             TextHeight());

  MarkSlopedMemberEnd(ctl, j, r.JointHeight);
  DimDetail5(ctl, Index, X, Y);
}

void DimDetail5(TVDRAW4* ctl, int Index, double X, double Y) {
  const DetailRecord5& r = Record(Index);
  const double h = r.MemberDepth, x1 = X + StubLength() + 105;
  DimPlateWithAngles(ctl, r, X, Y, r.JointHeight, r.AngleLength);
  DimGauge(ctl, x1, Y, r.PlateWidth, r.BoltGauge);
  DimBoltChain(ctl, x1 - 6, Y, r.PlateLength, r.PlateLength / 2.0 - h / 2 + r.BoltEdgeDistance,
               BoltPitch(h, r.BoltEdgeDistance, r.BoltsPerRow), r.BoltsPerRow);
}

}  // namespace vek::dwg
