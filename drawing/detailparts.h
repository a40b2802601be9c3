// The parts of a bolted joint as its detail draws them: the joint's parts value (common/
// jointparts.h) built from the detail's record by the builders the connection calculation checks
// its rooms on, the rows at the whole-millimetre pitch and the gauge set out as the details
// dimension them, each bolt's nuts on the side the detail draws them.
#pragma once
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "common/jointparts.h"
#include "drawing/detailcontext.h"
#include "drawing/detailrecords.h"

namespace vek::dwg {

struct DrawingModel;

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

// A detail's flange and web weld legs as its parts take them (the web's where it has one of its
// own, else the flange leg). The parts builders below take a record's legs on its sheet
// (LegsOnSheet); the leg of the members' webs to their own flanges is the legs' `starting`.
struct RecordLegs {
  double flange = 0, web = 0;
};
RecordLegs LegsOf(const DetailLegs& legs);

// --- each bolted type's record of the joint (common/jointparts.h) from its detail's record ---
//
// The converter fills the one record each bolted type's parts are built from (joint::PartsOf) with
// the sizes the ".lke" record gives in whole millimetres and, where the record lacks an input, the
// frame's at the joint's node; the calculation fills the same record from the sizes it chose.

// Each type's JointOf takes the sheet the record is on: its weld legs there (LegsOnSheet) and
// its frame.

// A splice's (2) members' depths on the plates, left and right: the frame's where the design
// steps at the joint (by 1 mm or more), else the record's member depth for both.
std::pair<double, double> SpliceDepths(const DrawingModel& sheet, const DetailRecord2& r);
// A splice (2): its members at their depths (SpliceDepths, their tops in one line), each one's
// flange width and web the frame's at the node (the record carries one of each).
joint::SpliceJoint JointOf(const DrawingModel& sheet, const DetailRecord2& r);
// A knee on two bolted plates (3): the sloped member's plate on the zLo side, its web and flange
// width the frame's rafter's at the node (the record carries the column's).
joint::KneeOnPlates JointOf(const DrawingModel& sheet, const DetailRecord3& r);
// A knee's plate bolted to two angles (5): the plate on the zHi side of the angles' legs, the
// sloped member's web and flange width as type 3's.
joint::KneeOnAngles JointOf(const DrawingModel& sheet, const DetailRecord5& r);
// The upper member's side over a type 13's plates at a joint's node as the frame's rafter
// segments give it: of the two segments meeting there, the one whose bottom flange runs over the
// plates (joint::LeftRunsOver, as the calculation and the schedule take it), its web and that
// flange's thickness (whole mm); zeros where the frame does not hold one segment on each side.
struct UpperOver {
  double web = 0, flange = 0;
  double width = 0;  // that flange's width (0: the web and the stiffeners' outstands)
};
UpperOver UpperOverAtJoint(const DrawingModel& sheet, int connection);
// A member bolted under a member running over it (13): its plate on the zLo side, the upper
// member's side over the plates `over` (zeros: the record's lower member's web stands for its
// web, the thicker of its two flanges for its flange).
joint::UnderChord JointOf(const DrawingModel& sheet, const DetailRecord13& r,
                         const UpperOver& over = {});

struct ColumnTopFields;
// Two beams bolted to a column's two flanges (10, 17): the left beam's bolts first, then the
// right one's. The column's flange width is the frame's below the node (where the frame holds
// none, its stiffeners' widths and its web), the stiffeners as wide as the record gives them.
joint::TwoBeamsOnColumn JointOf(const DrawingModel& sheet, const ColumnTopFields& c);

// The parts a detail on the sheet draws: the joint's record from the detail's (JointOf), built
// as the calculation builds them (joint::PartsOf), the nuts on the side the detail draws them.
template <class Record, class... More>
joint::JointParts PartsOf(const DrawingModel& sheet, const Record& r, const More&... more) {
  return joint::PartsOf(JointOf(sheet, r, more...));
}

// The parts the detail of record Index (1-based) of a bolted type code draws (2, 3, 5, 7, 9, 10,
// 13, 17), from the sheet's records and frame as the detail takes them; empty for any other code.
joint::JointParts DrawnParts(DrawingModel& sheet, int code, int Index);

// --- reading a joint's parts for a detail's views ---
//
// A detail draws each part the parts value holds at the box the value gives it: its thickness
// along the bolts (z), its length along the rows (y) and its width across them (x).

inline double Thickness(const joint::Box& b) { return b.z1 - b.z0; }
inline double Length(const joint::Box& b) { return b.y1 - b.y0; }
inline double Width(const joint::Box& b) { return b.x1 - b.x0; }

// The boxes of a joint's parts of one kind that `keep` takes, in the order the builder set them.
template <class Keep>
std::vector<joint::Box> BoxesWhere(const joint::JointParts& parts, joint::PartKind kind,
                                   Keep keep) {
  std::vector<joint::Box> out;
  for (const joint::Part& p : parts.parts)
    if (p.kind == kind && keep(p.box)) out.push_back(p.box);
  return out;
}

// The first of them, else an empty box.
template <class Keep>
joint::Box FirstWhere(const joint::JointParts& parts, joint::PartKind kind, Keep keep) {
  const std::vector<joint::Box> boxes = BoxesWhere(parts, kind, keep);
  return boxes.empty() ? joint::Box{} : boxes.front();
}

// The boxes of a joint's parts of one kind: all of them (side 0), those wholly on the zLo side of
// the joint's contact face z = 0 (side -1) or wholly on its zHi side (side +1).
inline std::vector<joint::Box> BoxesOf(const joint::JointParts& parts, joint::PartKind kind,
                                       int side = 0) {
  return BoxesWhere(parts, kind, [side](const joint::Box& b) {
    return side == 0 || (side < 0 ? b.z1 <= 1e-9 : b.z0 >= -1e-9);
  });
}

// The plates the bolts clamp, from the zLo side to the zHi side.
inline std::vector<joint::Box> PlatesOf(const joint::JointParts& parts) {
  std::vector<joint::Box> plates = BoxesOf(parts, joint::PartKind::Plate);
  std::stable_sort(plates.begin(), plates.end(),
                   [](const joint::Box& a, const joint::Box& b) { return a.z0 < b.z0; });
  return plates;
}

// The plates' stack along the bolts: from the first plate's outer face to the last one's.
inline double PlateStack(const std::vector<joint::Box>& plates) {
  return plates.empty() ? 0 : plates.back().z1 - plates.front().z0;
}

// The stiffener pairs: one box of each pair (the one on the x > 0 side of the web), top down.
inline std::vector<joint::Box> StiffenerPairsOf(const joint::JointParts& parts) {
  std::vector<joint::Box> pairs =
      BoxesWhere(parts, joint::PartKind::Stiffener, [](const joint::Box& b) { return b.x0 >= 0; });
  std::stable_sort(pairs.begin(), pairs.end(),
                   [](const joint::Box& a, const joint::Box& b) { return a.y0 < b.y0; });
  return pairs;
}

// The leg of the stiffeners' welds to the web as the parts hold it (AddStiffenerPair: the one the
// rooms are checked on), 0 where the joint has none.
inline int StiffenerLegOf(const joint::JointParts& parts) {
  for (const joint::Part& p : parts.parts)
    if (p.kind == joint::PartKind::Stiffener) return static_cast<int>(std::lround(p.foot));
  return 0;
}

// The angles' legs the bolts clamp (those standing on the plate's face, the nearest the joint's
// contact face on the zLo side), the one on the x > 0 side of the web.
inline joint::Box ClampedAngleLegOf(const joint::JointParts& parts) {
  joint::Box leg;
  bool found = false;
  for (const joint::Box& b : BoxesOf(parts, joint::PartKind::AngleLeg, -1))
    if (b.x0 >= 0 && (!found || b.z1 > leg.z1)) {
      leg = b;
      found = true;
    }
  return leg;
}

}  // namespace vek::dwg
