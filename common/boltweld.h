// Bolts and fillet welds: the rules the connection calculation, the connection dialogs and the
// drawing share (holes, thread pitches and areas, washers and lengths, the room a bolt's seat and a
// wrench need, the bolt classes and their strengths, the anchors' steels, fillet legs and their
// caps). Every other part of the program asks here; none keeps a copy.
#pragma once
#include <algorithm>
#include <cmath>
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
// The length of a bolt through a grip of `grip` mm: the grip, two washers, the nut (0.8 d) and two
// thread pitches beyond it, rounded up to 5 mm up to 80 mm and to 10 mm above.
int BoltLength(double d, double grip);

// The room a bolt's head or nut with its washer takes around the bolt's axis: half the larger of
// the washer's outside diameter (ISO 7089 / EN 14399-6) and the head's or nut's width across
// corners (EN 14399-4 HV heads from M16 to M36, ISO 4014 above), from a table of the standard
// diameters (about 0.96 d between and beyond them).
double BoltSeatRadius(int d);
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
// least leg of the thicker part, never above 1.2 times the thinner part (whole mm).
inline int UncheckedFilletLeg(int leg, double a, double b) {
  return std::min(std::max(leg, LeastFilletLeg(std::max(a, b))), FilletLegCap(std::min(a, b)));
}

// The root radius of an equal angle of leg a (the fillet between its legs' inner faces).
double AngleRootRadius(int leg);

}  // namespace vek
