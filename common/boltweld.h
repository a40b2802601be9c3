// Bolts and fillet welds: the rules the connection calculation, the connection dialogs and the
// drawing share (holes, thread pitches and areas, washers and lengths, the room a bolt's seat and a
// wrench need, the bolts' set-out on their plates, a bolt's capacity, the bolt classes and their
// strengths, the anchors' steels, fillet legs, their caps and their effective lengths). Every
// other part of the program asks here; none keeps a copy.
#pragma once
#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <span>
#include <string>

namespace vek {

// --- bolts ---

// The hole of a bolt of diameter d (mm): 2 mm larger up to M24, 3 mm above.
template <class Int>
constexpr Int BoltHole(Int d) {
  return d + (d <= 24 ? 2 : 3);
}

// The hole of an anchor bolt of diameter d (mm) in a base plate: 6 mm larger.
template <class Int>
constexpr Int AnchorHole(Int d) {
  return d + 6;
}

// The coarse thread pitch of a bolt of diameter d (mm).
constexpr double CoarsePitch(double d) {
  if (d <= 16) return 2;
  if (d <= 22) return 2.5;
  if (d <= 27) return 3;
  if (d <= 30) return 3.5;
  if (d <= 36) return 4;
  if (d <= 42) return 4.5;
  if (d <= 48) return 5;
  if (d <= 56) return 5.5;
  return 6;
}

// The shank area of a bolt of diameter d, pi/4 d^2 (mm2): the area its shear acts on.
double BoltArea(double d);
// The net (stressed) area of the threaded part, pi/4 (d - 0.9382 P)^2 with the coarse pitch P
// (mm2): the area its tension acts on (M20 244.8, M24 352.5).
double BoltNetArea(double d);

// The thickness of a bolt's flat washer (ISO 7089 series, rounded to the plates sold), mm.
double WasherThickness(double d);
// A bolt's listed length where it needs `need` mm: rounded up to 5 mm up to 80 mm and to 10 mm
// above.
int ListedBoltLength(double need);
// The length of a bolt through a grip of `grip` mm: the grip, two washers, the nut (0.8 d) and two
// thread pitches beyond it, its listed length (RoomsOfBolt(d).Length(grip)).
int BoltLength(double d, double grip);

// The room a bolt's head or nut with its washer takes around the bolt's axis: half the larger of
// the washer's outside diameter (ISO 7089 / EN 14399-6) and the head's or nut's width across
// corners (EN 14399-4 HV heads from M16 to M36, ISO 4014 above), from a table of the standard
// diameters (about 0.96 d between and beyond them).
double BoltSeatRadius(int d);
// The room an anchor's nut and washer take around its axis on a base plate: half the larger of the
// hexagon nut's width across corners (ISO 4032, e min) and the plain washer's outside diameter
// (ISO 7091, d2), from a table of the standard diameters M16 to M64 (0.9 d between and beyond
// them: the washer's 1.8 d). An anchor's hole gives no play towards a weld: it is cast in.
double AnchorSeatRadius(int d);
// The room a seated bolt needs from the toe of a fillet weld (or an angle's root) beside it: the
// seat's radius and the bolt's play in its hole, (dh - d)/2, by which the washer may stand nearer.
double BoltSeatRoom(int d);
// The room a wrench's socket needs to turn a bolt's nut beside a part standing up from the plate
// (a web, an angle's leg, a flange, a stiffener): the least distance from the bolt's axis to the
// part's face, the tightening clearance C1 of the AISC Manual's table of entering and tightening
// clearances, taken over to the metric nuts by their width across flats (whole mm).
double WrenchClearance(int d);
// The shank's extension a standard socket takes over the nut: H2 of the AISC Manual's table of
// entering and tightening clearances, 5/8 to 1 1/2 in 1 1/4, 1 3/8, 1 1/2, 1 5/8, 1 7/8, 2, 2 1/8,
// 2 1/4 in, read at the metric diameter nearest above (M16 5/8, M20 3/4, M22 7/8, M24 1, M27
// 1 1/8, M30 1 1/4, M36 1 1/2) in whole mm; beyond the table 1.5 d, as its largest bolts.
double SocketShankExtension(int d);

// The sizes a bolt's rooms need: the seat's room from a weld's toe beside it (BoltSeatRoom), the
// socket's tightening clearance C1 from a part's face (WrenchClearance), and along the axis the
// washer, the head, the nut, the two coarse pitches of shank beyond the nut and the room a socket
// and its wrench take from the washer's face where a part stands in front of the nut.
struct BoltRooms {
  double seat = 0, wrench = 0;
  double washer = 0, head = 0, nut = 0, tail = 0, socket = 0;
  // The bolt's listed length through a grip: the grip, two washers, the nut and the tail, as
  // ListedBoltLength rounds them up.
  int Length(double grip) const;
};
// The rooms of a bolt of diameter d along its axis, given its seat's room and C1: the washer (ISO
// 7089, as the bolts' listed lengths take it), the head (EN 14399-4 HV, 0.65 d) and the nut (0.8 d,
// as the listed lengths), two coarse pitches of shank beyond the nut, and for a socket turning the
// nut towards a part in front of it the washer, the nut, the shank's extension the socket takes
// over it (SocketShankExtension) and the socket's drive end with the wrench's head, taken as long
// as the socket is wide (2 (C1 - 3.2)).
BoltRooms AxialRooms(int d, double seat, double wrench);
// The rooms a bolt of diameter d needs by these rules: its seat's room, C1 and its sizes along the
// axis. The connection calculation's checks and the details' nuts take these and no others.
BoltRooms RoomsOfBolt(int d);

// --- set-out ---

// Sizes a shop sets out, rounded up to a multiple of 5 and of 10 mm (a value a hair above a
// multiple stays on it).
double Ceil5(double x);
double Ceil10(double x);

// The bolts' placement on their parts by TCVN 5575's table of bolt placement, dh the hole's
// diameter: a hole's centre stands at least 1.5 dh from a part's edge across the force (cut edges)
// and 2 dh along it; the holes' centres stand at least 2.5 dh apart, and in the outer rows at most
// 8 dh or 12 t apart, the smaller (t the thinner outer part the bolts clamp; without it, 8 dh).
constexpr double LeastEdgeAcross(double dh) { return 1.5 * dh; }
constexpr double LeastEdgeAlong(double dh) { return 2 * dh; }
constexpr double LeastPitch(double dh) { return 2.5 * dh; }
constexpr double MostPitch(double dh, double t = std::numeric_limits<double>::infinity()) {
  return std::min(8 * dh, 12 * t);
}
// The least width of a strip that holds a hole in its middle (an anchor's square, a chair's row,
// an angle's leg): LeastEdgeAcross on both sides, 3 dh.
constexpr double HoleStripWidth(double dh) { return 2 * LeastEdgeAcross(dh); }
// The widest gauge of two holes on a part b wide: each LeastEdgeAcross from its edge.
constexpr double WidestGauge(double b, double dh) { return b - HoleStripWidth(dh); }
// The thicknesses plates are rolled in (mm), as every joint and detail chooses its plates.
inline constexpr int kPlates[] = {6,  8,  10, 12, 14, 16, 18, 20, 22, 25,
                                  28, 30, 32, 36, 40, 45, 50, 56, 60};
// The first plate of the list not thinner than t (the thickest when none is).
constexpr int PlateAtLeast(double t) {
  for (int p : kPlates)
    if (p >= t - 1e-9) return p;
  return kPlates[std::size(kPlates) - 1];
}

// A plate under a member's flange reaches 10 mm beyond it on each side: at least bf + 20 wide.
inline constexpr double kPlateBeyondFlange = 10;
constexpr double LeastPlateWidthUnder(double bf) { return bf + 2 * kPlateBeyondFlange; }
// An end plate reaches beyond the fillet weld (leg hf) of the flange on it by 10 mm, up to 5 mm:
// ceil5(hf + 10).
inline constexpr double kPlateBeyondFlangeWeld = 10;
double PlateBeyondFlangeWeld(double hf);
// The pitch of two rows of anchors on one chair: the least pitch, up to 5 mm.
double AnchorRowPitch(double dh);
// The width of a plate under a member's flange bf wide whose two holes stand g apart across it:
// LeastPlateWidthUnder the flange and the holes LeastEdgeAcross from its edges, up to 10 mm,
// ceil10(max(bf + 20, g + 3 dh)).
double PlateWidthFor(double bf, double g, double dh);

// --- capacities ---

// The design capacity of one bolt of a bearing-type joint in one shear plane: the smaller of its
// shear, f_vb gamma_b A (A the shank's area, BoltArea), and its bearing on the thinner part t of
// the grip, f_cb d t gamma_b (strengths in MPa: N).
double BoltShearCapacity(double d, double t, double fvb, double fcb, double gammaB);
// The design capacity of a friction-grip joint in one friction plane by the force that clamps it
// (N): mu gamma_b / gamma_b2 times that force.
double FrictionCapacity(double mu, double gammaB, double gammaB2, double clamp);

// A bolt property class of TCVN 5575's table of bolt strengths: its name and its design shear
// strength f_vb, design tension strength f_tb and ultimate strength f_ub, in MPa.
struct BoltClass {
  const char* name;
  double fvb, ftb, fub;
};
// The classes in the order the bolt dialog lists them: 4.6, 4.8, 5.6, 5.8, 6.6, 8.8, 10.9.
std::span<const BoltClass> BoltClasses();
// The class whose shear strength is fvb MPa (to 0.5 MPa); none where no class has it.
const BoltClass* BoltClassOfShear(double fvb);

// The design tension strength of a friction-grip bolt by its ultimate strength: f_hb = 0.7 f_ub.
inline constexpr double kFrictionGripTensionFactor = 0.7;
// The high-strength class (8.8, 10.9) that covers a friction-grip bolt's design tension strength
// f_hb (MPa): the first whose 0.7 f_ub is at least f_hb (to 0.5 MPa); above them all, the strength
// itself to 0.1 MPa ("760MPa").
std::string HighStrengthBoltClass(double fhb);
// The anchor bolts' steel (TCVN 5575: CT38 and 09Mn2Si at f_ba 150 and 180 MPa, their values at
// the largest diameters they are rolled in) that covers a design tension strength f_ba (MPa); above
// them, the strength itself ("f=230MPa").
std::string AnchorBoltSteel(double fba);

// --- fillet welds ---

// The least leg the code's table allows (manual welding, T-joints welded on both sides, steels up
// to 430 MPa yield) by the thickness of the thicker part welded, in mm.
constexpr int LeastFilletLeg(double thickerPartMm) {
  if (thickerPartMm <= 10) return 5;
  if (thickerPartMm <= 16) return 6;
  if (thickerPartMm <= 22) return 7;
  if (thickerPartMm <= 32) return 8;
  if (thickerPartMm <= 40) return 9;
  return 10;
}

// The largest leg a fillet weld may have on a part t mm thick: 1.2 t, in whole mm (8 mm: 9).
inline int FilletLegCap(double thinnerPartMm) {
  return static_cast<int>(std::floor(1.2 * thinnerPartMm + 1e-9));
}

// The leg of a weld that no check sizes, joining parts a and b mm thick: at least `leg` and the
// least leg of the thicker part, never above 1.2 times the thinner part (whole mm). The one rule
// of such welds: the stiffeners' welds to a column's web and the base chairs' welds take it.
inline int UncheckedFilletLeg(int leg, double a, double b) {
  return std::min(std::max(leg, LeastFilletLeg(std::max(a, b))), FilletLegCap(std::min(a, b)));
}

// The effective length of a fillet weld l mm long: TCVN 5575's l_w, less 10 mm for the craters at
// its ends.
inline constexpr double kWeldEndsLoss = 10;
constexpr double EffectiveWeldLength(double l) { return l - kWeldEndsLoss; }

// The root radius of an equal angle of leg a (the fillet between its legs' inner faces).
double AngleRootRadius(int leg);

}  // namespace vek
