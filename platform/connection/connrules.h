// The sizing rules every connection shares: plate and angle lists, bolts, fillet-weld groups, the
// bolted end plate (equivalent T-stub), base-plate panels and the worst-case bookkeeping.
#pragma once
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/boltweld.h"
#include "common/connresults.h"
#include "common/jointfailure.h"
#include "platform/connection/conninput.h"

namespace vek::connection {

// The plates' thicknesses and the first of them not thinner than t: common/boltweld.h.
using vek::kPlates;
using vek::PlateAtLeast;
// (Rounding up to 5 and 10 mm, Ceil5 and Ceil10: common/boltweld.h.) Rounds up to a whole mm.
double CeilMm(double x);

// An equal-leg angle: leg a and thickness t (mm).
struct Angle {
  int a = 0, t = 0;
};
// The first angle of the table (from 63x5 on) whose leg and thickness are at least those given;
// the largest when none is.
Angle AngleAtLeast(double leg, double thickness);
// The first angle of the table whose leg and thickness are at least those given and whose leg is
// at most `most`; none where no angle of the table is.
std::optional<Angle> AngleWithin(double leg, double thickness, double most);
std::string AngleName(const Angle& a);

// (A bolt's hole, areas, rooms, set-out and capacity, the fillet legs and their effective lengths
// and an angle's root radius: common/boltweld.h.)
using ::vek::AngleRootRadius;

// The parts standing up beside an end plate's bolts on one side of the plate: a web whose face
// stands `webFace` from the bolts' centre line, and by the end rows a flange or a stiffener whose
// face stands `endFace` from the plate's end line, each with the fillet weld (or an angle's root)
// of leg `webFoot` or `endFoot` at its foot.
struct BoltSide {
  double webFace = 0, webFoot = 0, endFace = 0, endFoot = 0;
};
// The least gauge and distance of the rows from the plate's ends with which the bolts are seated on
// every side (each seat clear of the weld's toe: face + foot + the seat's room) and a wrench turns
// their nuts on one side (each face C1 from the axis), from the layout's g and e: the side that
// widens the layout least takes the nuts (the rows moved least, then the gauge). The rooms are the
// bolt's RoomsOfBolt, those the whole joint's check (common/jointparts.h) takes in three
// dimensions: this is that check in the plate's plane, before the joint's parts are sized.
struct BoltRoom {
  double g = 0, e = 0;
};
BoltRoom LeastBoltRoom(int d, const std::vector<BoltSide>& sides, double g, double e);
// What a layout at gauge g and rows e from the ends lacks of that room, as a joint's failure
// ("BULONG: CHO DAI OC CANH HAN 24 21.5 23.6", "BULONG: CHO CO LE 24 33.5 37": the diameter, the
// room there is and the room needed), or none.
JointFailure BoltRoomLack(int d, const std::vector<BoltSide>& sides, double g, double e);

// The largest utilisation of a check and the force set that gave it (1 to 6; 0 for a bracket),
// with the check that governs: the part and what it failed by (a JointFailure, "HAN COT: UNG
// SUAT" in ".con"), empty where the check is not named.
struct Worst {
  double k = 0;
  int set = 0;
  bool failed = false;   // a pass/fail rule without a utilisation broke
  JointFailure why;      // the check that gave k
  JointFailure failWhy;  // the first rule that broke
  // What the joint's bolts lack of their rooms as written, each kind of lack once (the largest
  // first): named beside what governs, whatever governs.
  std::vector<JointFailure> lacks;
  void Add(double kk, int s, const JointFailure& check = {}) {
    if (kk > k + 1e-12) {
      k = kk;
      set = s;
      why = check;
    }
  }
  void Add(const Worst& w) {
    if (w.k > k + 1e-12) {
      k = w.k;
      set = w.set;
      why = w.why;
    }
    if (w.failed) Fail(w.failWhy);
    lacks.insert(lacks.end(), w.lacks.begin(), w.lacks.end());
  }
  void Fail(const JointFailure& rule) {
    if (!failed) failWhy = rule;
    failed = true;
  }
  bool Ok() const { return !failed && k <= 1 + 1e-9; }
  // What a record that does not pass names: the broken rule, else the check over its capacity.
  JointFailure Governing() const {
    if (failed) return failWhy;
    return k > 1 + 1e-9 ? why : JointFailure{};
  }
};

// The thinnest part a fillet weld joins, which caps its leg at 1.2 times its thickness: a web, a
// flange or a plate, and the cause a weld failing at that cap names ("HF TOI DA BUNG", "HF TOI DA
// CANH", "HF TOI DA BAN").
struct ThinPart {
  double t = 0;
  JointCause cap = JointCause::WeldCapPlate;
};
// The thinnest of a member's web and flange and a plate of thickness `plate` (0: none).
ThinPart ThinnestOf(double tw, double tf, double plate = 0);

// A length in a reason: whole mm, or with its tenth where it has one ("60", "2.5").
std::string MmText(double mm);

// A force set on a joint plane: compression C, shear S, moment M (N, N mm), and its set number.
struct Demand {
  double C = 0, S = 0, M = 0;
  int set = 0;
};

// The effective length of a member's welds to a plate along one flange: its outer face and its
// inner faces either side of the web, each EffectiveWeldLength of its face, 2 b - tw - 30.
double FlangeWeldsLength(const Section& s);
// A member (depth h on the plate) welded to a plate all round: the utilisation of its weld group,
// the flange welds of leg hfFlange and the web welds of leg hfWeb (the shear on the web welds).
double WeldGroupK(const Section& s, double hfFlange, double hfWeb, const Demand& d,
                  const Settings& set);
inline double WeldGroupK(const Section& s, double hf, const Demand& d, const Settings& set) {
  return WeldGroupK(s, hf, hf, d, set);
}

// The weld leg of a record: at least the starting leg and the least leg of the thicker part, not
// above 1.2 x the thinnest part, raised by 1 mm while `check` (utilisation at a leg) exceeds 1. A
// weld that still fails at that cap names it: "<part>: HF TOI DA BUNG 9 8" (a 9 mm cap of an 8 mm
// web), the part being what the check named ("HAN COT: UNG SUAT" gives "HAN COT").
struct WeldLeg {
  int hf = 0;
  Worst worst;
};
template <class Check>
WeldLeg SizeWeld(double hf0, double thickerPart, ThinPart thinnest, Check check);
template <class Check>
WeldLeg SizeWeld(double hf0, double thickerPart, double thinnestPart, Check check) {
  return SizeWeld(hf0, thickerPart, ThinPart{thinnestPart, JointCause::WeldCapPlate}, check);
}

// The two legs of a member's welds: its flange welds, each capped at 1.2 x the thinner of the
// flange and the part it is welded to, and its web welds, capped by the web and that part. Both
// start as one leg would (at least the starting leg and the least leg of the thicker part, not
// above the lower cap) and are raised together by 1 mm while `check` (utilisation at the flange
// and web legs) exceeds 1, each stopping at its own cap: a flange weld goes on where the web's cap
// stops a web weld. A weld that still fails names the cap of the flange weld.
struct WeldLegs {
  int flange = 0, web = 0;
  Worst worst;
};
// The part a flange weld (or a web weld) joins that caps its leg: the member's flange (web), or
// the plate it is welded to where that is thinner (0: none).
ThinPart FlangeSide(double tf, double plate);
ThinPart WebSide(double tw, double plate);
template <class Check>
WeldLegs SizeWelds(double hf0, double thickerPart, ThinPart flange, ThinPart web, Check check);

// Bolt tension of the top row of two rows of n bolts at pitch p under M and C.
double TopBoltTension(double M, double C, int n, double p);

// The T-stub of an end plate per bolt: utilisation of the two plate failure modes.
struct TStub {
  double m = 0, ex = 0, ne = 0, w = 0;
};
TStub EndPlateStub(double g, double twForM, double hf0, double b, double p);
double TStubK(const TStub& s, double t, double Nb, double Bt, const Settings& set);

// The bolt group of an end plate for one diameter: e, g, b and the range of bolts per row.
struct BoltLayout {
  int d = 0, dh = 0;
  double e = 0, g = 0, b = 0, sb = 0;
  int nMin = 0, nMax = 0;
};
BoltLayout EndPlateLayout(int d, double hp, double tf, double hf0, double tw, double bf);
// The layout's rows moved to stand e from the plate's ends (hp deep): s_b and the range of bolts
// per row follow; nMax < 2 where two rows no longer fit.
void SetRowsFromEnds(BoltLayout& l, double e, double hp);

// The checks of the bolts of an end plate (tension, and shear by the bolt kind) under one demand
// added to `w`: n bolts per row at pitch p, tMin the thinner plate of the grip. Each is named
// ("BULONG: KEO", "BULONG: CAT"); friction bolts that tension leaves no clamping force to carry a
// shear break the rule "BULONG: HET MA SAT".
void AddEndPlateBolts(Worst& w, const Demand& dm, int d, int n, double p, double tMin,
                      const Settings& set);

// Base plate panels (moment per mm width under pressure sigma).
double CantileverMoment(double sigma, double c);
double ThreeSidesBeta(double ratio);  // b1 / a1 at or above 0.5
double ThreeSidesMoment(double sigma, double a1, double b1);
double TwoSidesMoment(double sigma, double c1, double b1);
double FourSidesMoment(double sigma, double a, double b);
// The moment per mm width that an anchor's force T bends the plate with where the plate around it
// is held by two parts welded at right angles to each other (a gusset along the plate and the
// column's flange across it, levers c1 and c2 from the anchor to their welds): two crossed
// cantilever strips w wide share T so that they bend alike under the anchor (T_i ~ 1 / c_i^3),
// each bent by its share over its lever. The strip to the nearer part takes the most:
// T c_min c_max^3 / ((c_min^3 + c_max^3) w). A lever at or below zero (the anchor over a weld)
// bends nothing.
double CrossedStripsMoment(double T, double c1, double c2, double w);
// The share of the force that the strip of lever `c` takes, the other strip's lever `cOther`:
// cOther^3 / (c^3 + cOther^3) (all of it where the other lever is at or below zero, none where
// its own is).
double CrossedStripShare(double c, double cOther);

// The pull of the anchors on a base's tension side (bases with anchors at x_b from the column's
// axis on each side, plate L long), under compression C (negative: uplift) and moment M >= 0.
// One rule for every sign of C: where every anchor pulls (C < 0 and M <= -C x_b, the far anchors'
// pull -C/2 - M/(2 x_b) not negative) no compressed zone remains and Z = M/(2 x_b) - C/2 by
// statics; otherwise the concrete's stress block holds the compression on the plate (its depth
// c_z = sigma_max L/(sigma_max - sigma_min) of the plate's linear pressure, its resultant
// a_N = L/2 - c_z/3 from the axis), Z = (M - C a_N)/(x_b + a_N); none where the whole plate is
// pressed. The two meet at M = -C x_b (Z = -C), and the block runs through C = 0, so Z is
// continuous and grows with the uplift.
double AnchorSidePull(double M, double C, double L, double xb);

// The force set a column's own weld to its base plate carries where parts welded to its flanges
// (gussets, traverses) take V1 out of the more pressed flange and V2 out of the other (compression
// positive), the flanges' centres h - tf apart. The flanges' equilibrium leaves
// M_w = |M - (V1 - V2)(h - tf)/2| and C_w = C - V1 - V2; the shear stays.
Demand WeldDemandBesideFlangeParts(const Demand& d, double V1, double V2, double h, double tf);

// A weld that fails at its cap hf of the part `thinnest`: the part the check named (the member's
// weld where it named none), the cap and the part's thickness.
JointFailure WeldCapFailure(const JointFailure& check, int hf, const ThinPart& thinnest);

template <class Check>
WeldLeg SizeWeld(double hf0, double thickerPart, ThinPart thinnest, Check check) {
  const int cap = FilletLegCap(thinnest.t);
  int hf = std::max(static_cast<int>(hf0), LeastFilletLeg(thickerPart));
  if (hf > cap) hf = cap;
  WeldLeg leg{hf, check(hf)};
  while (!leg.worst.Ok() && leg.hf < cap) {
    ++leg.hf;
    leg.worst = check(leg.hf);
  }
  if (!leg.worst.failed && leg.worst.k > 1 + 1e-9 && leg.hf >= cap)
    leg.worst.why = WeldCapFailure(leg.worst.why, leg.hf, thinnest);
  return leg;
}

template <class Check>
WeldLegs SizeWelds(double hf0, double thickerPart, ThinPart flange, ThinPart web, Check check) {
  const int capF = FilletLegCap(flange.t);
  const int capW = FilletLegCap(web.t);
  int hf = std::max(static_cast<int>(hf0), LeastFilletLeg(thickerPart));
  hf = std::min({hf, capF, capW});
  WeldLegs legs{hf, hf, check(hf, hf)};
  while (!legs.worst.Ok() && (legs.flange < capF || legs.web < capW)) {
    legs.flange = std::min(legs.flange + 1, capF);
    legs.web = std::min(legs.web + 1, capW);
    legs.worst = check(legs.flange, legs.web);
  }
  if (!legs.worst.failed && legs.worst.k > 1 + 1e-9) {
    const bool flangeLast = capF >= capW;
    legs.worst.why = WeldCapFailure(legs.worst.why, flangeLast ? legs.flange : legs.web,
                                    flangeLast ? flange : web);
  }
  return legs;
}

}  // namespace vek::connection
