// The parts of a bolted joint as its detail draws them: the joint's parts value (common/
// jointparts.h) built from the detail's record by the builders the connection calculation checks
// its rooms on, the rows at the whole-millimetre pitch and the gauge set out as the details
// dimension them, each bolt's nuts on the side the detail draws them.
#pragma once
#include "common/jointparts.h"
#include "drawing/detailrecords.h"

namespace vek::dwg {

// A member's side of a bolted plate from the fields the records of 2, 3, 5 and 13 share: the
// member h deep on the plate with flanges tf.
template <class R>
joint::PlateSide PlateSideOf(const R& r, double h, double tf) {
  joint::PlateSide s;
  s.h = h;
  s.bf = r.FlangeWidth;
  s.tf = tf;
  s.tw = r.WebThickness;
  s.t = r.PlateThickness;
  s.b = r.PlateWidth;
  s.cL = (r.PlateLength - r.MemberDepth) / 2.0;
  s.hfFlange = r.WeldLeg;
  s.hfWeb = r.WebWeldLeg > 0 ? r.WebWeldLeg : r.WeldLeg;
  s.n = r.BoltsPerRow;
  s.d = r.BoltDiameter;
  s.e = r.BoltEdgeDistance;
  s.g = r.BoltGauge;
  return s;
}

// A splice (2) of members hL and hR deep on the plates (their tops in one line).
joint::JointParts PartsOf(const DetailRecord2& r, double hL, double hR);
// A knee on two bolted plates (3): the sloped member's plate on the zLo side.
joint::JointParts PartsOf(const DetailRecord3& r);
// A knee's plate bolted to two angles (5): the plate on the zHi side of the angles' legs.
joint::JointParts PartsOf(const DetailRecord5& r);
// A member bolted under a member running over it (13): its plate on the zLo side.
joint::JointParts PartsOf(const DetailRecord13& r);

struct ColumnTopFields;
// Two beams bolted to a column's two flanges (10, 17): the left beam's bolts first, then the
// right one's; each plate's nuts placed on its own (PlaceNuts), preferring the zHi side (inside
// the column on the left, outside the right plate). The column's flange width is its stiffeners'
// outstands and its web.
joint::JointParts PartsOf(const ColumnTopFields& c);

}  // namespace vek::dwg
