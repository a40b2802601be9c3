// The joint calculation's own parts, shared by the files of its joint families (connridges.cpp,
// connknees.cpp, connbeams.cpp, conncleats.cpp, connunderchord.cpp, connbrackets.cpp,
// connbases.cpp) and the dispatch in conncalc.cpp: a joint seen from its node, the forces on a
// joint plane, the bolted end plate's search, the step ribs and the record's finish. Not part of
// the library's interface.
#pragma once
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/jointparts.h"
#include "platform/connection/conncalc.h"
#include "platform/connection/connrules.h"

namespace vek::connection::calc {


std::string Int(double v);
std::string Deg(double radians);

// Why a record is not computed (status 2): a cause that names no part ("KHONG PHU HOP KIEU").
struct NotComputed {
  NotComputed(JointCause cause, std::vector<std::string> values = {})
      : reason(JointPart::None, cause, std::move(values)) {}
  explicit NotComputed(JointFailure failure) : reason(std::move(failure)) {}
  JointFailure reason;
};

// A bar seen from the node: the member, its section and forces at the node.
struct Arm {
  int bar = 0;
  bool nodeIsStart = false;
  double dx = 0, dz = 0, length = 0;  // node to far node (mm)
  bool vertical = false;
  std::optional<Section> atNode, atFar;
  std::optional<ForceSets> forces;
  double e1x = 0, e1z = 0, e2x = 0, e2z = 0;  // the bar's axes 1 and 2
  double theta = 0, delta = 0;                  // radians

  const Section& Sec() const { return *atNode; }
  bool Left() const { return dx < 0; }
  bool Above() const { return dz > 0; }
};

// The forces of one set on a joint plane with unit normal (nx, nz) from the member into the joint.
Demand On(const Arm& a, int set, double nx, double nz);
// The six sets on that plane.
std::vector<Demand> AllSets(const Arm& a, double nx, double nz);

// A node and the bars that meet at it.
class Joint {
 public:
  Joint(const FrameInput& frame, const std::map<int, MemberData>& members, int node);

  const Node& N() const { return *node_; }
  const std::vector<Arm>& Arms() const { return arms_; }

  // The arms that fit a pattern, or status 2 (the node does not fit its type).
  std::vector<const Arm*> Select(const std::function<bool(const Arm&)>& pick) const {
    std::vector<const Arm*> out;
    for (const Arm& a : arms_)
      if (pick(a)) out.push_back(&a);
    return out;
  }
  const Arm& One(const std::function<bool(const Arm&)>& pick) const {
    const auto found = Select(pick);
    if (found.size() != 1) throw NotComputed{JointCause::NotOfType};
    return *found.front();
  }
  void ExactlyArms(std::size_t count) const {
    if (arms_.size() != count) throw NotComputed{JointCause::NotOfType};
  }

 private:
  const Node* Find(int number) const {
    for (const Node& n : frame_.Nodes)
      if (n.Number == number) return &n;
    return nullptr;
  }
  const FrameInput& frame_;
  const Node* node_ = nullptr;
  std::vector<Arm> arms_;
};

// The sections of `sized` and the forces of `loaded` must be there.
void NeedData(std::initializer_list<const Arm*> sized, std::initializer_list<const Arm*> loaded);
void NeedData(std::initializer_list<const Arm*> arms);

inline bool IsVerticalBelow(const Arm& a) { return a.vertical && !a.Above(); }
inline bool IsVerticalAbove(const Arm& a) { return a.vertical && a.Above(); }
inline bool IsSloped(const Arm& a) { return !a.vertical; }

// Depth across a plate whose normal makes the angle phi with the member's axis.
double DepthOnPlate(double h, double phi);

// ---------------------------------------------------------------------------------------------
// Bolted end plates.

struct EndPlateChoice {
  BoltLayout lay;
  int n = 0;
  double p = 0;
  int t = 0;
  Worst worst;
  int hf = 0, hfWeb = 0;
  bool ok = false;
};

// Extra checks of a choice (welds, the column flange): their worst and the weld legs.
using PlateExtra = std::function<WeldLegs(const BoltLayout&, int n, double p, int t)>;
// The least gauge a layout may take at plate thickness t where something beside the bolts needs
// room (0: the rule's gauge).
using LeastGauge = std::function<double(const BoltLayout&, int t)>;
// The least distance of the bolt rows from the plate's ends where something beside the bolts
// needs it (at or below the rule's e: the rule's rows).
using LeastEnd = std::function<double(const BoltLayout&)>;
// The parts standing up beside the bolts on each side of the plate, with the weld legs a choice
// has (its flange and web legs) at plate thickness t.
using BoltSides = std::function<std::vector<BoltSide>(const WeldLegs&, int t)>;

// One side of an end plate: a member (or a column's flange) whose web, tw thick, stands on the
// bolts' centre line and whose flange (or stiffener) by the end rows has its face endFace from the
// plate's end line, with the legs of the welds at their feet.
BoltSide MemberSide(double tw, double webFoot, double endFace, double endFoot);

// The first bolt diameter, row count and plate thickness (in that order) that passes, else the
// last tried; status 2 where no two rows fit the plate's depth hp at all. Where `sides` is given,
// the bolts' nuts, heads and washers are seated clear of the welds' toes beside them and a wrench
// has its room on the side that takes the nuts (LeastBoltRoom): the gauge widens (the plate with
// it) and the rows move inward (the pitch shortening) where the layout lacks that, as long as the
// n bolts of a row keep 2.5 dh apart; a choice that still lacks it fails by BoltRoomLack.
EndPlateChoice SearchEndPlate(const Settings& set, double hp, double tf, double tw, double bf,
                              double twForM, double tMinPlate, const std::vector<Demand>& demands,
                              const PlateExtra& extra, const LeastGauge& leastGauge = nullptr,
                              const LeastEnd& leastEnd = nullptr,
                              const BoltSides& sides = nullptr);

// The bolts of the text line: " 2x4 M24".
std::string BoltText(int n, int d);

// The end plate's reach beyond the member's flanges.
double EndPlateCL(int hf, const BoltLayout& lay);

// ---------------------------------------------------------------------------------------------
// The joint's rooms, checked on its parts as one value (common/jointparts.h).

// Every bolt of the joint's parts against every part, each with its rooms by the bolt rules
// (RoomsOfBolt, common/boltweld.h): what the bolt that lacks the most lacks, as a joint's failure
// ("BULONG: CHO DAI OC CANH HAN", "BULONG: CHO CO LE", "BULONG: CHO DOC TRUC"), none where every
// bolt has its rooms.
JointFailure RoomsLack(joint::JointParts& parts);
// Every kind of lack of the joint's bolts, once for each kind and diameter (the bolt that lacks
// the most of it), the largest first; none where every bolt has its rooms.
std::vector<JointFailure> EveryRoomsLack(joint::JointParts& parts);
// The whole joint as written, once its sizes are chosen: each of its bolts' lacks joins w's
// lacks, named beside what governs, and a joint that otherwise passes fails by the largest (one
// that fails already names what governs it, or what it needs, first).
void AddRoomsLack(Worst& w, joint::JointParts& parts);
// The whole joint as written from its record: r.Parts its parts as the detail draws them
// (joint::PartsOf), and w the rooms of those parts, each bolt's nuts on the side where it has them
// (the side of a bolt that has them on neither as the check takes it).
template <class JointRecord>
void TakeJointParts(Worst& w, Record& r, const JointRecord& joint) {
  r.Parts = joint::PartsOf(joint);
  joint::JointParts checked = r.Parts;
  for (joint::Bolt& b : checked.bolts) b.nuts = 0;
  AddRoomsLack(w, checked);
}

// ---------------------------------------------------------------------------------------------
// Weld groups.

// A member's welds to a plate (or flange) `plate` thick: its section s, onPlate as it meets the
// plate, its weld group under every demand, the check named `part`.
WeldLegs MemberWeldsOn(const Settings& set, const Section& s, const Section& onPlate,
                       double plate, const std::vector<Demand>& demands, JointPart part);

// ---------------------------------------------------------------------------------------------
// Plates and panels.

// The bearing ribs of a stepped column (7 to 9) where its step takes them: their checks join w,
// their sizes close r (see connshared.cpp).
// Where the ribs stand in front of the bolts through the lower column's flange (7, 9), they stop
// clear of them: no wider than `maxWidth` from the web's face (below 0: the rule's width), their
// thickness taken for that width. A joint whose ribs so narrowed fail where the rule's width would
// carry the flange, or which leave no rib at all, names the flange plates of type 8 ("BULONG: CAN
// KIEU BAN CANH 7 8"). Returns the ribs as sized (width 0: no ribs).
struct StepRibsTaken {
  int width = 0, thickness = 0;
};
StepRibsTaken AddStepRibs(const Settings& set, const Arm& lower, const Arm& upper, double clear,
                          Worst& w, Record& r, double maxWidth = -1);
// An upper column deeper than the lower one at the step (hU > hL, both centred on the node) stands
// its outer flange beyond the lower column's face, on nothing: the joint fails by that ("BUNG COT:
// CAN COT DUOI SAU 400 200": the lower column needs the upper's depth), which governs; a failure
// named before it follows it.
void FailAtDeeperUpperColumn(double hL, double hU, Worst& w);
// Bolts at gauge g (holes dh) through a column's flange b wide stand within it, each hole
// LeastEdgeAcross from the flange's edge (g + 3 dh <= b); where they do not, the failure naming
// the flange's width needed ("CANH COT: HEP CHO BULONG 24 95 80 173"), else none.
JointFailure FlangeWidthForBolts(int d, double dh, double g, double b);
// The step's ribs as the joint would take them: whether it takes any, and the least width with
// which ribs of the rule's thickness carry the upper flange.
struct RibNeed {
  bool taken = false;
  // The step on the beam's side and on the far side (the upper column on the lower one's axis: an
  // odd difference of their depths leaves the far side 1 mm more).
  double step = 0, farStep = 0, width = 0;
  int t = 0;
};
RibNeed StepRibNeed(const Settings& set, const Arm& lower, const Arm& upper);
// The widest rib beside bolts at gauge g through a flange on a web tw thick: the rib's edge C1 from
// the bolts' axes, so a socket turns their nuts beside it and the bolts go in past it.
double RibWidthBesideBolts(double g, double tw, int d);

// ---------------------------------------------------------------------------------------------
// The record.

// A member's welds: hf on its flanges, hfWeb on its web (a record of one leg gives it twice).
void Finish(Record& r, const Worst& w, int hf, int hfWeb);

// ---------------------------------------------------------------------------------------------
// The families, each computing r (its Code given) or throwing NotComputed.

void ComputeRidge(const Joint& j, const Settings& set, Record& r);         // 1, 2
void ComputeKnee(const Joint& j, const Settings& set, Record& r);          // 3 to 6
void ComputeBeamToColumn(const Joint& j, const Settings& set, Record& r);  // 7, 10, 17
void ComputeCleats(const Joint& j, const Settings& set, Record& r);        // 8, 9
void ComputeUnderChord(const Joint& j, const Settings& set, Record& r);    // 13
void ComputeWelded(const Joint& j, const Settings& set, Record& r);        // 16
void ComputeBracket(const Joint& j, const FrameInput& frame, const Settings& set,
                    Record& r);                                            // 20, 21
void ComputeBase(const Joint& j, const Settings& set, Record& r);          // 22 to 25

}  // namespace vek::connection::calc
