// Where the shop cuts the frame's members: each member (a run of segments from one joint to the
// next) and where each of its plates ends at the joint that ends it, so that the member plates,
// their schedule rows and the elevation take one geometry.
//
// A joint ends a member where the joint's detail ends it:
// - a knee seated on the column top (types 3 to 6): the rafter runs over the whole column depth,
//   its top flange to the column's outer face, its bottom flange from the column's inner face at
//   the seat (JointHeight under the top at the outer face), both faces where the seat stands (a
//   tapered column is shallower there than at the node); the column stops under the seat's
//   plates (two for type 3, one for 4 to 6);
// - a rafter splice or ridge (types 1 and 2): a vertical plate, each piece ending at its face (its
//   own plate for type 2, half the shared plate for type 1), the plates at depth d cut on that
//   vertical line;
// - a beam at a column's side: it stops at the column's face; the column runs through beam joints
//   (types 7 to 9);
// - two beams bolted through end plates to a column's flanges (type 10 on a column's top, 17 on a
//   column going on): each beam stops at its plate's outer face (the column's face and the
//   plate's thickness from the node); under type 10 the column runs up between the beams to the
//   plates' top, cL over the beam's top flange at the plate (the higher of the two);
// - a post bolted under a rafter that runs over it (type 13): the rafter is one member through
//   the joint, the post stops on the underside of the two plates under the rafter's bottom
//   flange (each face where that line, along the flange, crosses it);
// - a crane bracket (types 20 and 21): the lower column's flange on the bracket's side and its web
//   stop under the bracket's top plate, the upper column stands on it.
// Inside a member, a plate that changes (another thickness, width or taper) is joined by a shop
// butt weld set out in whole millimetres from the member's first joint.
#pragma once
#include <cstddef>
#include <utility>
#include <vector>

#include "drawing/primitives.h"

namespace vek::dwg {

struct DrawingModel;

// One plate of a member: 1 flange 1 (a rafter's top, a column's -X side), 2 the web, 3 flange 2.
enum class PlateKind { Flange1 = 1, Web = 2, Flange2 = 3 };

// A piece of one plate: from and to are metres along the member's reference line from its first
// joint (negative before it, beyond the member's length past its last); widths at its two ends.
struct PlatePiece {
  PlateKind kind = PlateKind::Flange1;
  double from = 0, to = 0;
  double t = 0, b1 = 0, b2 = 0;
  // A web's outline: (along the member, depth under its reference line) in metres, round from its
  // first end's top corner down that end, then up its last end.
  std::vector<std::pair<double, double>> outline;
  std::size_t firstEnd = 2;  // the points of the outline that make its first end
  // A rafter's bottom flange follows the member's depth: its length along its own line, bent
  // where the taper changes (0: the plate runs along the reference line, to - from).
  double along = 0;
  double Length() const { return along > 0 ? along : to - from; }
  // A web whose ends are not both square to the member (a knee's seat, a vertical cut).
  bool SkewedEnds() const;
};

// A member as the shop makes it: segments (0-based indices of the rafter or column segments, in
// order from its first end) that no joint parts, its ends, its butt welds and its plate pieces.
struct FrameMember {
  bool column = false;
  std::vector<int> segments;
  double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  double length = 0;
  std::vector<double> buttWelds;  // m along the member, whole millimetres
  // Its first and its last end at a splice of the member's line (not a ridge); either.
  bool splicedStart = false, splicedEnd = false, spliced = false;
  std::vector<double> segmentFrom;  // m along the member of each segment's first end
  std::vector<PlatePiece> pieces;
};

// The rafter members and the column members of the drawing model.
std::vector<FrameMember> RafterMembers();
std::vector<FrameMember> ColumnMembers();

// The end plates of the beams at the column-top joints (types 10 and 17) as the elevation draws
// them (m): each between the column's face (xInner) and the beam's end (xOuter), from cL over the
// beam's top flange at its outer face down its length.
struct ColumnTopEndPlate {
  double xInner = 0, xOuter = 0, top = 0, bottom = 0;
};
std::vector<ColumnTopEndPlate> ColumnTopEndPlates();

// The plates of the rafter splices and ridges (types 1 and 2: two rafters meeting in one node and
// no column there) as the elevation draws them (m): the one plate both rafters are welded to
// (type 1, t thick, centred on the node) or each rafter's end plate (type 2, t thick each side of
// the node), each where the rafters' ends stop, from (L - h)/2 over the rafters' top at the node
// down its length L (h the depth on the plate, as its record gives them); xInner the face at the
// node's side.
std::vector<ColumnTopEndPlate> SplicePlates();

// The two plates under a rafter at a post bolted under it (type 13) as the elevation draws them
// (m): for each joint their outline (four corners) and the line between them (two points).
std::vector<std::vector<Point2>> UnderChordPlates();

// The base plate of a column base (types 22 to 25) at a point: its length along the column's depth
// and its thickness (m); false where no base record gives them.
bool BasePlateAt(double X, double Y, double& length, double& thickness);

// The type code of the connection at a point of the frame (metres), 0 for none.
int JointTypeAt(double X, double Y);

// The rafters at a ridge or splice plate (types 1 and 2) as deep as the plate was designed for: the
// plate takes the deeper of the two ends meeting on it, and an end up to 10 mm shallower (the two
// members' depths rounded up to 10 mm apart, one design) is drawn, cut and listed as deep as the
// other. A real step of the depth (more than 10 mm) stays, but over a post bolted under the rafter
// (type 13): there the rafter runs through at the deeper section whatever the step, the shallower
// side made as deep at the post and tapering to its own depth at its far end. A beam bolted to a
// column's flange through an end plate (types 10 and 17) is made as deep where its web meets the
// plate as the plate was designed for (floor(h_p cos theta), h_p the record's depth on the plate):
// where its taper leaves it shallower there, its depth at the node is raised, never lowered.
void MatchDepthsAtPlates(DrawingModel& m);

}  // namespace vek::dwg
