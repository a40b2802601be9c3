// The joint calculation's shared parts: a joint seen from its node, the forces on a joint plane,
// the bolted end plate's search, the step ribs of a stepped column and the record's finish.
#include <algorithm>
#include <cmath>

#include "common/realformat.h"
#include "common/units.h"
#include "platform/connection/connjoint.h"

namespace vek::connection::calc {

std::string Int(double v) { return FormatFixed(0, std::nearbyint(v)); }
std::string Deg(double radians) { return Int(radians * units::kDegreesPerRadian); }

// The forces of one set on a joint plane with unit normal (nx, nz) from the member into the joint.
Demand On(const Arm& a, int set, double nx, double nz) {
  const ForceSet& f = (*a.forces)[static_cast<std::size_t>(set - 1)];
  const double s = a.nodeIsStart ? -1 : 1;
  const double Fx = s * (f.N * a.e1x - f.Q * a.e2x), Fz = s * (f.N * a.e1z - f.Q * a.e2z);
  return {Fx * nx + Fz * nz, std::abs(-Fx * nz + Fz * nx), std::abs(f.M), set};
}

std::vector<Demand> AllSets(const Arm& a, double nx, double nz) {
  std::vector<Demand> out;
  for (int set = 1; set <= 6; ++set) out.push_back(On(a, set, nx, nz));
  return out;
}

Joint::Joint(const FrameInput& frame, const std::map<int, MemberData>& members, int node)
    : frame_(frame) {
  for (const Node& n : frame.Nodes)
    if (n.Number == node) node_ = &n;
  if (!node_) throw NotComputed{JointCause::NotOfType};
  const double verticalTol = 1e-5 * units::kMillimetresPerMetre / frame.LengthFactor;
  for (const Bar& b : frame.Bars) {
    if (b.Start != node && b.End != node) continue;
    if (b.Start == b.End) continue;
    const Node* far = Find(b.Start == node ? b.End : b.Start);
    const Node* start = Find(b.Start);
    const Node* end = Find(b.End);
    if (!far || !start || !end) continue;
    Arm a;
    a.bar = b.Number;
    a.nodeIsStart = b.Start == node;
    a.dx = far->X - node_->X;
    a.dz = far->Z - node_->Z;
    a.length = std::hypot(a.dx, a.dz);
    if (a.length <= 0) continue;
    a.vertical = std::abs(a.dx) < verticalTol;
    a.e1x = (end->X - start->X) / a.length;
    a.e1z = (end->Z - start->Z) / a.length;
    if (a.vertical) {
      a.e2x = 1;
      a.e2z = 0;
    } else {
      a.e2x = -a.e1z;
      a.e2z = a.e1x;
      if (a.e2z < 0) {
        a.e2x = -a.e2x;
        a.e2z = -a.e2z;
      }
    }
    a.theta = std::atan2(a.dz, std::abs(a.dx));
    if (const auto it = members.find(b.Number); it != members.end()) {
      const MemberData& m = it->second;
      a.atNode = a.nodeIsStart ? m.AtStart : m.AtEnd;
      a.atFar = a.nodeIsStart ? m.AtEnd : m.AtStart;
      a.forces = a.nodeIsStart ? m.StartForces : m.EndForces;
    }
    if (a.atNode && a.atFar) a.delta = std::atan((a.atNode->h - a.atFar->h) / a.length);
    arms_.push_back(a);
  }
}

void NeedData(std::initializer_list<const Arm*> sized, std::initializer_list<const Arm*> loaded) {
  for (const Arm* a : sized)
    if (!a->atNode || !a->atFar) throw NotComputed{JointCause::NoSection};
  for (const Arm* a : loaded)
    if (!a->forces) throw NotComputed{JointCause::NoForces};
}
void NeedData(std::initializer_list<const Arm*> arms) { NeedData(arms, arms); }

// Depth across a plate whose normal makes the angle phi with the member's axis.
double DepthOnPlate(double h, double phi) { return CeilMm(h / std::cos(phi)); }

// ---------------------------------------------------------------------------------------------
// Bolted end plates.

EndPlateChoice SearchEndPlate(const Settings& set, double hp, double tf, double tw, double bf,
                              double twForM, double tMinPlate, const std::vector<Demand>& demands,
                              const PlateExtra& extra, const LeastGauge& leastGauge,
                              const LeastEnd& leastEnd, const BoltSides& sides) {
  EndPlateChoice last;
  bool tried = false;
  // Whether the last choice kept its bolts' room: a joint that fails is written with the last
  // choice whose rows could stand where the room needs them, not with a count they cannot hold.
  bool lastHasRoom = false;
  for (int d : set.Bolts) {
    BoltLayout lay = EndPlateLayout(d, hp, tf, set.Hf0, tw, bf);
    // Rows moved inward where they must: the pitch shortens with them. Where two rows no longer
    // fit, the rule's rows stay and the extra checks say what they lack.
    if (leastEnd) {
      BoltLayout moved = lay;
      SetRowsFromEnds(moved, Ceil5(leastEnd(lay)), hp);
      if (moved.e > lay.e && moved.nMax >= moved.nMin) lay = moved;
    }
    for (int n = lay.nMin; n <= lay.nMax; ++n) {
      const double p = lay.sb / (n - 1);
      const double Bt = set.BoltTension * BoltNetArea(d);
      for (int t : kPlates) {
        tried = true;
        // A wider gauge where the rule's leaves no room: the plate widens with it, so its holes
        // keep 1.5 dh from its edges.
        BoltLayout at = lay;
        if (leastGauge) {
          const double g = Ceil5(leastGauge(lay, t));
          if (g > at.g) {
            at.g = g;
            at.b = PlateWidthFor(bf, g, at.dh);
          }
        }
        double pitch = p;
        Worst w;
        WeldLegs legs;
        const auto check = [&] {
          const TStub stub = EndPlateStub(at.g, twForM, set.Hf0, at.b, pitch);
          w = Worst{};
          for (const Demand& dm : demands) {
            const double tMin = tMinPlate > 0 ? std::min<double>(t, tMinPlate) : t;
            AddEndPlateBolts(w, dm, d, n, pitch, tMin, set);
            w.Add(TStubK(stub, t, TopBoltTension(dm.M, dm.C, n, pitch), Bt, set), dm.set,
                  {JointPart::EndPlate, JointCause::Bending});
          }
          if (t < tf - 1e-9)
            w.Fail({JointPart::EndPlate, JointCause::ThinnerThanFlange, {MmText(t), MmText(tf)}});
          if (pitch > MostPitch(at.dh, t) + 1e-9)
            w.Fail({JointPart::EndPlate, JointCause::BoltPitch,
                    {MmText(pitch), MmText(MostPitch(at.dh, t))}});
          legs = extra(at, n, pitch, t);
          w.Add(legs.worst);
        };
        check();
        // The nuts, heads and washers seated clear of the welds' toes beside them, and a wrench's
        // room on the side that takes the nuts: the gauge widens (the plate with it) and the rows
        // move inward (the pitch shortening) where the layout lacks it, as long as the n bolts of
        // a row still keep 2.5 dh apart.
        bool hasRoom = true;
        if (sides) {
          const BoltRoom room = LeastBoltRoom(d, sides(legs, t), at.g, at.e);
          bool moved = false;
          if (Ceil5(room.g) > at.g + 1e-9) {
            at.g = Ceil5(room.g);
            at.b = PlateWidthFor(bf, at.g, at.dh);
            moved = true;
          }
          if (Ceil5(room.e) > at.e + 1e-9) {
            BoltLayout rows = at;
            SetRowsFromEnds(rows, Ceil5(room.e), hp);
            if (n <= rows.nMax) {
              at = rows;
              pitch = at.sb / (n - 1);
              moved = true;
            } else {
              hasRoom = false;
            }
          }
          if (moved) check();
          const JointFailure lack = BoltRoomLack(d, sides(legs, t), at.g, at.e);
          if (!lack.Empty()) w.Fail(lack);
        }
        const EndPlateChoice choice{at, n, pitch, t, w, legs.flange, legs.web, w.Ok()};
        if (choice.ok) return choice;
        if (hasRoom || !lastHasRoom) {
          last = choice;
          lastHasRoom = hasRoom;
        }
      }
    }
  }
  // A plate too shallow for two rows of the bolts at their least spacing has no choice at all.
  if (!tried)
    throw NotComputed{JointCause::NoRoomForBolts, {MmText(hp)}};
  return last;
}

BoltSide MemberSide(double tw, double webFoot, double endFace, double endFoot) {
  return {tw / 2, webFoot, endFace, endFoot};
}

std::string BoltText(int n, int d) { return " 2x" + std::to_string(n) + " M" + std::to_string(d); }

double EndPlateCL(int hf, const BoltLayout& lay) {
  return std::max(PlateBeyondFlangeWeld(hf), Ceil5(LeastEdgeAlong(lay.dh) - lay.e));
}

// A member's welds: hf on its flanges, hfWeb on its web (a record of one leg gives it twice).
void Finish(Record& r, const Worst& w, int hf, int hfWeb) {
  r.k = w.k;
  r.Set = w.set;
  r.Hf = hf;
  r.HfWeb = hfWeb != hf ? hfWeb : 0;
  r.Status = w.Ok() ? 0 : 1;
  r.Governing = w.Ok() ? JointFailure{} : w.Governing();
  r.Lacks = w.Ok() ? std::vector<JointFailure>{} : w.lacks;
}

// ---------------------------------------------------------------------------------------------
// Weld groups.

WeldLegs MemberWeldsOn(const Settings& set, const Section& s, const Section& onPlate,
                       double plate, const std::vector<Demand>& demands, JointPart part) {
  return SizeWelds(set.Hf0, std::max(plate, s.tf), FlangeSide(s.tf, plate), WebSide(s.tw, plate),
                   [&](int hff, int hfw) {
                     Worst w;
                     for (const Demand& d : demands)
                       w.Add(WeldGroupK(onPlate, hff, hfw, d, set), d.set,
                             {part, JointCause::Stress});
                     return w;
                   });
}

// ---------------------------------------------------------------------------------------------
// Plates and panels.

namespace {

// 7, 8, 9: the column steps at the beam's joint, the upper column standing on the lower one's
// axis, so each upper flange stands inside the lower column, clear of its flanges. The flange
// reaches the top pair of horizontal stiffeners and stands on them; under it a pair of bearing
// ribs, one each side of the lower column's web, in the flange's plane, runs down to the bottom
// pair, welded to the web along its length (two fillets a rib) and to both pairs. The flange's
// force N_f = M/(h_U - tf_U) + |C|/2 (the upper column's forces at the node; its strength
// bf_U tf_U f where it has none) passes through the top stiffeners into the ribs, which hand it
// to the web:
//   ribs    N_f <= 2 b_r t_r f gamma_c,          b_r = floor((min(bf_U, bf_L) - tw_L)/2)
//   welds   N_f <= 4 h_r (l_r - 10) (beta f_w)min gamma_c,   l_r the clear depth between pairs
//   web     N_f <= 2 l_r tw_L f_v gamma_c        (the web sheared either side of the ribs' line)
// t_r = list >= max(tf_U, N_f/(2 b_r f gamma_c)); h_r from the starting leg to 1.2 tw_L.
struct StepRibs {
  int t = 0, b = 0, l = 0, hf = 0;
  Worst worst;
};

// The flange's force per set: the upper column's own sets, else its flange's strength.
std::vector<std::pair<double, int>> FlangeForces(const Settings& set, const Arm& upper) {
  const Section& up = upper.Sec();
  std::vector<std::pair<double, int>> forces;
  if (upper.forces)
    for (int s = 1; s <= 6; ++s) {
      const Demand d = On(upper, s, 0, -1);
      forces.emplace_back(d.M / (up.h - up.tf) + std::abs(d.C) / 2, s);
    }
  else
    for (int s = 1; s <= 6; ++s) forces.emplace_back(up.b * up.tf * set.f * set.GammaC, s);
  return forces;
}

int RuleRibWidth(const Section& lo, const Section& up) {
  return static_cast<int>(std::floor((std::min(up.b, lo.b) - lo.tw) / 2 + 1e-9));
}

StepRibs SizeStepRibs(const Settings& set, const Arm& lower, const Arm& upper, double clear,
                      double maxWidth) {
  const Section &lo = lower.Sec(), &up = upper.Sec();
  const std::vector<std::pair<double, int>> forces = FlangeForces(set, upper);
  double Nf = 0;
  for (const auto& f : forces) Nf = std::max(Nf, f.first);
  StepRibs r;
  r.b = RuleRibWidth(lo, up);
  if (maxWidth >= 0) r.b = std::min(r.b, static_cast<int>(std::floor(maxWidth + 1e-9)));
  r.l = static_cast<int>(std::floor(clear + 1e-9));
  const double fw = set.Weld * set.GammaC;
  r.t = PlateAtLeast(std::max(up.tf, r.b > 0 ? Nf / (2 * r.b * set.f * set.GammaC) : 0.0));
  if (r.b <= 0 || r.l <= 10) {
    // No rib fits: nothing carries the flange.
    r.worst.Fail({JointPart::BearingRibs, JointCause::Compression});
    return r;
  }
  const WeldLeg leg = SizeWeld(
      set.Hf0, std::max<double>(r.t, lo.tw), ThinPart{lo.tw, JointCause::WeldCapWeb}, [&](int hf) {
        Worst w;
        for (const auto& [n, s] : forces)
          w.Add(n / (4 * hf * EffectiveWeldLength(r.l) * fw), s,
                {JointPart::BearingRibWeld, JointCause::Stress});
        return w;
      });
  r.hf = leg.hf;
  r.worst = leg.worst;
  for (const auto& [n, s] : forces) {
    r.worst.Add(n / (2 * r.b * r.t * set.f * set.GammaC), s,
                {JointPart::BearingRibs, JointCause::Compression});
    r.worst.Add(n / (2 * r.l * lo.tw * set.fv * set.GammaC), s,
                {JointPart::ColumnWeb, JointCause::Shear});
  }
  return r;
}

}  // namespace

// A stepped joint whose upper flanges stand clear of the lower flanges, (h_L - h_U)/2 (the
// smaller side, whole mm) not less than tf_L, takes the ribs: their checks join the joint's and
// their sizes close its record, after its web leg (t b l h_r). A smaller step is left as it was.
StepRibsTaken AddStepRibs(const Settings& set, const Arm& lower, const Arm& upper, double clear,
                          Worst& w, Record& r, double maxWidth) {
  if (upper.Sec().h > lower.Sec().h + 1e-9) {
    FailAtDeeperUpperColumn(lower.Sec().h, upper.Sec().h, w);
    return {};
  }
  const double step = std::floor((lower.Sec().h - upper.Sec().h) / 2 + 1e-9);
  if (step < lower.Sec().tf - 1e-9) return {};
  const bool narrowed = maxWidth >= 0 && maxWidth < RuleRibWidth(lower.Sec(), upper.Sec());
  const StepRibs ribs = SizeStepRibs(set, lower, upper, clear, narrowed ? std::max(maxWidth, 0.0) : -1);
  r.Closing = {{"tr", Int(ribs.t)}, {"br", Int(ribs.b)}, {"lr", Int(ribs.l)}, {"hr", Int(ribs.hf)}};
  const JointFailure flangePlates{JointPart::Bolts, JointCause::NeedsFlangePlates,
                                  {std::to_string(r.Code), "8"}};
  if (narrowed && ribs.b < 1) {
    w.Fail(flangePlates);
    return {};
  }
  if (narrowed && !ribs.worst.Ok() && SizeStepRibs(set, lower, upper, clear, -1).worst.Ok()) {
    w.Add(ribs.worst.k, ribs.worst.set, ribs.worst.why);
    w.Fail(flangePlates);
    return {ribs.b, ribs.t};
  }
  w.Add(ribs.worst);
  return {ribs.b, ribs.t};
}

void FailAtDeeperUpperColumn(double hL, double hU, Worst& w) {
  std::vector<JointFailure> before;
  if (w.failed) before.push_back(w.failWhy);
  else if (w.k > 1 + 1e-9) before.push_back(w.why);
  w.failed = false;
  w.Fail({JointPart::ColumnWeb, JointCause::NeedsLowerColumn, {MmText(hU), MmText(hL)}});
  w.lacks.insert(w.lacks.begin(), before.begin(), before.end());
}

JointFailure FlangeWidthForBolts(int d, double dh, double g, double b) {
  if (g <= WidestGauge(b, dh) + 1e-9) return {};
  return {JointPart::ColumnFlange, JointCause::NarrowForBolts,
          {std::to_string(d), MmText(g), MmText(b), MmText(g + HoleStripWidth(dh))}};
}

RibNeed StepRibNeed(const Settings& set, const Arm& lower, const Arm& upper) {
  RibNeed need;
  need.step = std::floor((lower.Sec().h - upper.Sec().h) / 2 + 1e-9);
  need.farStep = lower.Sec().h - upper.Sec().h - need.step;
  if (need.step < lower.Sec().tf - 1e-9) return need;
  need.taken = true;
  double Nf = 0;
  for (const auto& f : FlangeForces(set, upper)) Nf = std::max(Nf, f.first);
  need.t = PlateAtLeast(upper.Sec().tf);
  need.width = std::ceil(Nf / (2 * need.t * set.f * set.GammaC) - 1e-9);
  return need;
}

double RibWidthBesideBolts(double g, double tw, int d) {
  return std::floor(g / 2 - tw / 2 - WrenchClearance(d) + 1e-9);
}

// ---------------------------------------------------------------------------------------------
// The joint's rooms.

void AddRoomsLack(Worst& w, joint::JointParts& parts) {
  const std::vector<JointFailure> lacks = EveryRoomsLack(parts);
  if (lacks.empty()) return;
  if (w.Ok()) w.Fail(lacks.front());
  w.lacks.insert(w.lacks.end(), lacks.begin(), lacks.end());
}

namespace {

JointFailure LackFailure(const joint::RoomLack& l) {
  const JointCause cause = l.what == joint::Lack::Seat     ? JointCause::NutRoomBesideWeld
                           : l.what == joint::Lack::Wrench ? JointCause::WrenchRoom
                                                           : JointCause::AxisRoom;
  return {JointPart::Bolts, cause, {std::to_string(l.d), MmText(l.room), MmText(l.needed)}};
}

}  // namespace

JointFailure RoomsLack(joint::JointParts& parts) {
  const std::vector<joint::RoomLack> lacks = joint::CheckRooms(parts, RoomsOfBolt);
  return lacks.empty() ? JointFailure{} : LackFailure(lacks.front());
}

std::vector<JointFailure> EveryRoomsLack(joint::JointParts& parts) {
  std::vector<JointFailure> out;
  for (const joint::RoomLack& l : joint::CheckRooms(parts, RoomsOfBolt)) {
    const JointFailure f = LackFailure(l);
    if (std::none_of(out.begin(), out.end(), [&](const JointFailure& o) {
          return o.cause == f.cause && o.values.front() == f.values.front();
        }))
      out.push_back(f);
  }
  return out;
}

}  // namespace vek::connection::calc
