// A bolted joint's parts as one value: the plates its bolts clamp, the webs, flanges, stiffeners,
// bearing ribs and angles' legs standing round them, and the bolts themselves, each part a box in
// the joint's own frame; and the one check of every bolt's rooms against every part. Each bolted
// type has one record of the inputs its parts need and one PartsOf(record) (at the end): the
// connection calculation fills the record from the sizes it chooses and checks the rooms of its
// parts, the drawing fills it from the joint's record and draws its parts, so the rooms checked
// are the rooms drawn.
//
// The frame (mm): z along the bolts' axes, x across the plates (the gauge's direction), y along
// them (the rows' direction). A part on a face the bolts pass stands from it (its box starts at the
// face's z); a part further along the axis (a rib behind a column's flange) stands in front of the
// bolts' ends.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "common/boltweld.h"

namespace vek::joint {

struct Box {
  double x0 = 0, x1 = 0, y0 = 0, y1 = 0, z0 = 0, z1 = 0;
};

// What a part is: the check names it where a bolt lacks room beside it.
enum class PartKind : std::uint8_t { Plate, Web, Flange, Stiffener, Rib, AngleLeg };

struct Part {
  PartKind kind = PartKind::Plate;
  Box box;
  // The fillet weld's leg (an angle's root radius) at the part's foot, on the face it stands on.
  double foot = 0;
};

// A bolt: its axis at (x, y) through the plates it clamps, whose outer faces stand at zLo and zHi;
// nuts +1 on the zHi side, -1 on the zLo side, 0 where the check is to choose.
struct Bolt {
  int d = 0;
  double x = 0, y = 0;
  double zLo = 0, zHi = 0;
  int nuts = 0;
};

// The sizes a bolt's rooms need (common/boltweld.h), and the rule that gives them for each
// diameter (the bolt rules' RoomsOfBolt, or a caller's own).
using ::vek::BoltRooms;
using RoomsOf = std::function<BoltRooms(int d)>;

// What a bolt lacks beside a part.
enum class Lack : std::uint8_t {
  None,
  Seat,    // its nut or head and washer on a weld's toe: room from the toe, the seat's room
  Wrench,  // the socket against a part's face beside the nut: room from the face, C1
  Axis,    // a part in front of the nut or head along the axis: the room there, the room needed
           // to put the bolt in and turn its nut
};

struct RoomLack {
  Lack what = Lack::None;
  std::size_t bolt = 0, part = 0;
  double room = 0, needed = 0;
  int d = 0;
  bool Empty() const { return what == Lack::None; }
};

struct JointParts {
  std::vector<Part> parts;
  std::vector<Bolt> bolts;

  void Add(PartKind kind, const Box& box, double foot = 0) { parts.push_back({kind, box, foot}); }
};

// The rooms of one bolt with its nuts on side `nuts` (+1 or -1): the lack of the part that leaves
// the least of what it needs (none where every part leaves its room). Every part outside the grip
// counts: on a face the bolt passes, its face keeps the seat's room beyond its foot from the axis
// on both sides and C1 on the side of the nuts; in front of the bolt's end, within the seat's room
// (head) or C1 (nut) of its axis, it stands at least the length that puts the bolt in (the head's
// side: the head, the washer and the bolt's listed length through its grip, BoltRooms::Length) or
// turns its nut (the washer and the socket's room) from the plate's face.
RoomLack BoltLack(const JointParts& j, std::size_t bolt, int nuts, const BoltRooms& rooms);

// Every bolt checked: each takes its nuts where it has them, else on the side where it has its
// rooms (zHi first); a bolt that has them on neither side keeps the side it had (zHi where it had
// none) and its lack there is returned. The largest lack (needed less room) first; empty where every
// bolt has its rooms.
std::vector<RoomLack> CheckRooms(JointParts& j, const RoomsOf& rooms);

// The side of the bolts (+1: beyond zHi, -1: beyond zLo) where their nuts have the more room: the
// least, over the bolts, of the distance from each bolt's axis to the parts on that side (to a
// part in front of the bolt's end, the larger of that and its distance along the axis); +1 where
// the two are equal. The side a detail draws the nuts on.
int RoomierSide(const JointParts& j);

// The distance in the plane of the plates from a bolt's axis to a part's box (0 where the box
// stands on the axis).
double AxisDistance(const Bolt& b, const Box& box);

// ---------------------------------------------------------------------------------------------
// The parts of each bolted joint from its sizes (the record's values). Frames: y down from the top
// of the member's face on the plate (its top flange's outer face), x across from the member's web
// centre, z along the bolts from the joint's contact face.

// A member welded to an end plate, the plate bolted to a column's flange (7, 10, 17) or to another
// end plate (2) or a member's flange (13): the member's side of one bolt group.
struct PlateSide {
  double h = 0;                     // the member's depth on the plate
  double bf = 0, tf = 0, tw = 0;    // its flange width and thickness, its web
  double bfBottom = 0, tfBottom = 0;  // its bottom flange where it differs (0: as the top)
  double t = 0, b = 0, cL = 0;      // the plate: thickness, width, reach beyond the flanges
  double hfFlange = 0, hfWeb = 0;   // the member's welds to the plate
  int n = 0, d = 0;                 // bolts per row, diameter
  double e = 0, g = 0;              // the rows from the member's faces, the gauge
  double rowsDepth = 0;             // the depth the rows are pitched over (0: h)
};

// The bolts of a plate side as the shop sets them out: two rows of n g apart, the first the whole
// millimetres of (b - g)/2 from the plate's left edge (the half millimetre of an odd b - g on the
// far edge; +-g/2 where the side has no plate width), at y = e + k p (p = WholeMmPitch(rowsDepth,
// e, n)), clamping from zLo to zHi.
void AddPlateBolts(JointParts& j, const PlateSide& s, double zLo, double zHi, double y0 = 0);
// The member of a plate side standing from the plate's outer face at zFace along `dir` (+1 or -1):
// the plate (from zFace back across its thickness), the member's web and flanges at their legs.
void AddPlateMember(JointParts& j, const PlateSide& s, double zFace, int dir, double y0 = 0);

// A column's flange (or a member's flange the plates are bolted to) from zFace along dir, tC
// thick, bC wide, from y0 to y1; behind it the web (twC, welded at hfWeb) to zFar.
void AddColumn(JointParts& j, double zFace, int dir, double tC, double bC, double twC,
               double hfWeb, double zFar, double y0, double y1);

// A pair of stiffeners across a column (either side of its web), ts thick from y0 down, between
// its flanges' inner faces zIn0 .. zIn1, from the web's face bs wide (0: to the flanges' tips),
// their welds to the web and the flanges of leg `foot` as UncheckedFilletLeg takes it between the
// web and the stiffener (`foot` itself where either thickness is unknown).
void AddStiffenerPair(JointParts& j, double y0, double ts, double zIn0, double zIn1, double twC,
                      double bC, double foot, double bs = 0);
// The width of a column's stiffeners from its web's face as the shop cuts them: the half of the
// flange's outstand beyond the web (bC - twC) / 2 in whole millimetres (a half to the even one).
double StiffenerWidth(double bC, double twC);

// A stepped column's bearing ribs (types 7 to 9): a rib either side of the lower web, tr thick in
// from zFace (the upper flange's outer face) along dir, br wide from the web's face, from y0 to y1.
void AddStepRibs(JointParts& j, double zFace, int dir, double tr, double br, double twL, double y0,
                 double y1);

// A stiffener pair's extent down a column from the beams' tops: y of its top and bottom faces.
struct Span {
  double y0 = 0, y1 = 0;
};

// The parts of a beam bolted through its end plate to a column's flange (7, 10, 17; one beam), as
// the calculation sizes them: the plate and the beam on the zLo side (z < 0), the column's flange
// (z 0 .. tC) and its inside on the other, the beam's stiffener pairs flush with its flanges, the
// bolts.
struct BeamOnColumn {
  PlateSide beam;
  double tC = 0, bC = 0, twC = 0, hC = 0;  // the column: flange, its width, web, depth
  double hf0 = 0;                           // the column web's welds to its flanges
  double ts = 0, stiffenerFoot = 0;         // the stiffeners and their welds to the web
  double bs = 0;                            // their width from the web's face (0: to the tips)
  // The stepped column's ribs (7): tr > 0 where it takes them, standing `step` from the column's
  // outer face on both sides (on the far side `farStep` where it is not negative: the upper
  // column on the lower one's axis, an odd difference of their depths leaves the far side 1 mm
  // more).
  double tr = 0, br = 0, step = 0, twL = 0, farStep = -1;
  // The stiffener pairs across the column where another beam's flanges add to the beam's own
  // (StiffenerSpans; empty: the beam's own two, ts thick at 0 and h - ts).
  std::vector<Span> levels;
};
JointParts BeamOnColumnParts(const BeamOnColumn& c);

// Two beams bolted to a column's two flanges (10, 17): the left beam's plate on the column's face
// at z = 0, the right one's on its far face at z = hC; the beams' tops level (y = 0) and the
// stiffener pairs across the column at the beams' flanges (StiffenerSpans).
JointParts TwoBeamsOnColumnParts(const BeamOnColumn& left, const PlateSide& right);
// The clear room a welder needs between two stiffener pairs across a column to lay the fillets
// that face each other: two legs of up to 10 mm and 25 mm for the torch's nozzle between them.
inline constexpr double kStiffenerWeldRoom = 45;
// The stiffener pairs of two beams on a column, their tops level, from the top down: one ts thick
// at the tops' flanges, one at each beam's bottom flange flush with its outer face; where the
// shallower beam's pair would stand less than kStiffenerWeldRoom clear of the deeper one's (or
// overlap it), one stiffener covering both bottom flanges, from the deeper one's outer face up
// past the shallower one's pair's top face, as thick as the first rolled plate (PlateAtLeast)
// that covers them.
std::vector<Span> StiffenerSpans(double hLeft, double hRight, double ts);

// A beam on cleats bolted to a stepped column's face (9): the cleats' outstanding legs (ta thick,
// a wide, from the beam's web face) against the column's flange from z = -ta to 0, their upright
// legs along the beam's web (root radius r), rows of n bolts gb apart from eb to h - eb, set out
// across the column's face bC as AddPlateBolts sets them out across a plate; the column's flange,
// web and ribs on the other side.
struct CleatsOnColumn {
  double h = 0, tw = 0;               // the beam
  double a = 0, ta = 0, r = 0, e = 0;  // the angles, their ends' distance from the beam's faces
  int n = 0, d = 0;
  double eb = 0, gb = 0;
  double tC = 0, bC = 0, twC = 0, hf0 = 0, hC = 0;
  double ts = 0, stiffenerFoot = 0;
  double bs = 0;  // the stiffeners' width from the web's face (0: to the flange's tips)
  double tr = 0, br = 0, step = 0, farStep = -1;  // farStep as BeamOnColumn's
  double rowsDepth = 0;  // the depth the rows are pitched over from eb (0: h)
};
JointParts CleatsOnColumnParts(const CleatsOnColumn& c);

// A splice (2) of two members on their end plates, the plates bolted together: the left member's
// plate from z = -t to 0, the right one's from 0 to t; the rows pitched over the shallower depth.
JointParts SpliceParts(const PlateSide& left, const PlateSide& right);

// A member bolted under a member that runs over it (13): the member's plate (welded to its end)
// and the plate under the upper member's flange, both t thick, the flange tfU over them, all in
// the grip; the member's section `section` deep centred on the plates' zone (its depth on the
// plates, post.h, over which the rows are pitched), and inside the upper member its web twU with
// its welds at hf0 and the stiffeners over the member's flanges (ts thick, their outer faces in
// line with the member's, bU wide, welded at stiffenerFoot, `clear` high).
struct UnderChord {
  PlateSide post;
  double section = 0;
  double tfU = 0, twU = 0, bU = 0, hf0 = 0, ts = 0, stiffenerFoot = 0;
  double bs = 0;  // the stiffeners' width from the web's face (0: to the flange's tips)
  // The stiffeners' height: the upper member's clear height between its flanges
  // (UnderChordClearHeight); 0 where it is not known (a stub's).
  double clear = 0;
  // The lean of the member's axis from the plates' normal: the tangent of the angle, positive
  // where going up the axis moves along +y. The stiffeners stand on the flange's upper face in
  // line with the member's faces under the plates, (tfU + 2 t) x lean further along y.
  double lean = 0;
};
// The clear height of the upper member of a type 13 joint between its flanges, which its
// stiffeners take: its depth less its top flange and the bottom flange over the plates.
inline double UnderChordClearHeight(double depth, double tfTop, double tfBottom) {
  return depth - tfTop - tfBottom;
}
JointParts UnderChordParts(const UnderChord& c);
// Of the upper member's two sides at a type 13's node (their bottom flanges b wide, tf thick), the
// one whose flange runs over the plates, is the one flange in the bolts' grip and carries the
// stiffeners (the other butt-welded to it at the plates' far end): the larger flange by area, the
// thicker where the areas are equal; true for the left (first) side, false for the right.
bool LeftRunsOver(double bL, double tfL, double bR, double tfR);

// A knee's plate on two angles (5): the plate (t) on the angles' outstanding legs (ta thick, a
// wide, their heels against the column's web, from ea to h - ea along it), bolted through both;
// the sloped member over the plate (its side's web, flanges and welds: `member`, whose t is the
// plate's), under the legs the angles' upright legs (root radius r) and the column's flanges
// (tfC, welded to the plate at hfC) and web (twC).
struct KneeOnAngles {
  PlateSide member;
  double a = 0, ta = 0, r = 0, ea = 0;
  double tfC = 0, twC = 0, bC = 0, hfC = 0;
};
JointParts KneeOnAnglesParts(const KneeOnAngles& k);

// The bolts' rows of a plate side: y of each row from the member's top face, at WholeMmPitch.
std::vector<double> RowLevels(const PlateSide& s);

// ---------------------------------------------------------------------------------------------
// The parts as a detail sets them out for the shop, from the record's whole millimetres.

// The pitch of n rows over `depth` with the end rows e from its faces, in whole millimetres
// rounded down, as the details dimension it and the rooms are checked on: set out from the top
// row, the last row stands e or more from the far face (never nearer a flange than e); 0 for
// fewer than two rows.
double WholeMmPitch(double depth, double e, int n);

// The side of a bolt's nuts as a detail draws them: `preferred` where the bolt has its rooms
// there, else the other side where it has them there, else `preferred`.
int NutSide(const JointParts& j, std::size_t bolt, int preferred, const RoomsOf& rooms);
// The nuts of a joint's bolts as a detail draws them, all on one side where they can be: on
// `preferred` where every bolt has its rooms there, else on the other side where every bolt has
// them there, else each bolt on its own side (NutSide).
void PlaceNuts(JointParts& j, int preferred, const RoomsOf& rooms);
// The nuts of a bolted joint of type `code` as the shop turns them and its detail draws them (by
// the bolt rules): a splice's (2) all on the side its parts leave them the more room where the
// members step at it (RoomierSide), else on the right plate; a knee's on two plates (3) on the
// sloped member's side (zLo), a knee's on angles (5) and a post's under a member (13) on the zHi
// side, where they all have their rooms there (PlaceNuts); two beams' on a column (10, 17) each
// plate's on its own so (the first `leftBolts` the left plate's), preferring zHi (the plates are
// bolted up apart: neither's rooms decide the other's side); any other type's as they are.
void PlaceNutsOfJoint(JointParts& j, int code, bool stepped = false, std::size_t leftBolts = 0);

// ---------------------------------------------------------------------------------------------
// One record of each bolted type's inputs and the one PartsOf of it: the connection calculation
// fills the record from the sizes it chooses and checks the rooms of its parts; the drawing fills
// it from the joint's ".lke" record (and the frame at the node where the record lacks an input)
// and draws its parts. Each PartsOf gives the parts with the nuts on the side the detail draws
// them (PlaceNutsOfJoint).

// A splice (2): the left member's plate on the zLo side, the right one's on the zHi side, the
// rows pitched over the left side's rowsDepth (0: the shallower member's depth); the members step
// at it where their depths differ by 1 mm or more.
struct SpliceJoint {
  PlateSide left, right;
};
// A knee on two bolted plates (3): the sloped member's plate on the zLo side (over the column's),
// the column's on the zHi side.
struct KneeOnPlates {
  PlateSide sloped, column;
};
// Two beams bolted to a column's two flanges (10, 17): the left beam with the column (its sizes,
// welds and stiffeners), the right beam.
struct TwoBeamsOnColumn {
  BeamOnColumn left;
  PlateSide right;
};

JointParts PartsOf(const SpliceJoint& s);
JointParts PartsOf(const KneeOnPlates& k);
JointParts PartsOf(const KneeOnAngles& k);    // 5
JointParts PartsOf(const BeamOnColumn& c);    // 7: the nuts left to the check (0)
JointParts PartsOf(const CleatsOnColumn& c);  // 9: as 7
JointParts PartsOf(const TwoBeamsOnColumn& c);
JointParts PartsOf(const UnderChord& u);      // 13

}  // namespace vek::joint
