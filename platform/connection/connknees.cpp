// Knees (3 to 6): a sloped member on a column below, through bolted end plates (3), a welded plate
// on angles (4), a bolted plate on angles (5) or a welded plate (6).
#include <algorithm>
#include <cmath>
#include <optional>

#include "common/jointrecord.h"
#include "platform/connection/connjoint.h"

namespace vek::connection::calc {
namespace {

// A knee seen from its node: the column below and the rafter on it, the depth the seat takes,
// the column's forces on the plate and the values every knee writes.
struct Knee {
  Knee(const Joint& j, int code) {
    j.ExactlyArms(2);
    V = &j.One(IsVerticalBelow);
    S = &j.One(IsSloped);
    NeedData({V, S}, {V});
    const Section& cv = V->Sec();
    const Section& cs = S->Sec();
    // A tapered column is as deep as it is where the seat stands: H1 under the rafter's top at
    // the column's outer face, h/2 tan(theta) under the node's level on a column centred on its
    // node. The plate, its angles and the column's weld group take that depth, in whole
    // millimetres.
    h = cv.h;
    if (V->atFar && V->length > 0 && std::abs(cv.h - V->atFar->h) > 1e-9) {
      const double taper = (cv.h - V->atFar->h) / V->length, tanT = std::tan(S->theta);
      for (int i = 0; i < 4; ++i) {
        const double seat = CeilMm(cs.h / std::cos(S->theta) - h * tanT) + h / 2 * tanT;
        h = std::nearbyint(cv.h - taper * seat);
      }
    }
    demands = AllSets(*V, 0, 1);
    H1 = CeilMm(cs.h / std::cos(S->theta) - h * std::tan(S->theta));
    ts = PlateAtLeast(cs.tf);
    bst = (cs.b - cs.tw) / 2;
    column = cv;
    sloped = cs;
    column.h = h;
    sloped.h = h;
    tfMax = std::max(cv.tf, cs.tf);
    twMax = std::max(cv.tw, cs.tw);
    twMin = std::min(cv.tw, cs.tw);
    tfMin = std::min(cv.tf, cs.tf);
    angles = code == 4 || code == 5;
    extras = {{"tw_V", Int(cv.tw)}, {"hw_V", Int(h - 2 * cv.tf)}, {"tf_V", Int(cv.tf)},
              {"bf_V", Int(cv.b)},   {"tf_S", Int(cs.tf)},         {"bst", Int(bst)},
              {"aR", Deg(S->theta)}, {"aS", Deg(S->theta + S->delta)}, {"aC", Deg(V->delta)}};
  }
  const Section& Cv() const { return V->Sec(); }
  const Section& Cs() const { return S->Sec(); }

  const Arm* V = nullptr;  // the column below
  const Arm* S = nullptr;  // the rafter
  double h = 0, H1 = 0, bst = 0;
  int ts = 0;
  std::vector<Demand> demands;
  Section column, sloped;  // both at the depth h on the plate
  double tfMax = 0, twMax = 0, twMin = 0, tfMin = 0;
  bool angles = false;  // types 4 and 5 stand on two angles
  jointrecord::Named extras;  // the extras every knee writes (by name)
};

// The column's and the rafter's weld groups on a plate `plate` thick; types 4 and 5 add the
// angles' welds, the angles ea from the column's faces (La = h - 2 ea along its web), each angle
// taking half the shear on its two welds (of the web's leg).
WeldLegs KneeWelds(const Knee& k, const Settings& set, double plate, double ea) {
  const double La = k.h - 2 * ea;
  return SizeWelds(set.Hf0, std::max(plate, k.tfMax), FlangeSide(k.tfMin, plate),
                   WebSide(k.twMin, plate), [&](int hff, int hfw) {
                     Worst w;
                     for (const Demand& d : k.demands) {
                       w.Add(WeldGroupK(k.column, hff, hfw, d, set), d.set,
                             {JointPart::ColumnWeld, JointCause::Stress});
                       w.Add(WeldGroupK(k.sloped, hff, hfw, d, set), d.set,
                             {JointPart::MemberWeld, JointCause::Stress});
                       if (k.angles)
                         w.Add(d.S / 2 / (2 * hfw * EffectiveWeldLength(La)) / (set.Weld * set.GammaC), d.set,
                               {JointPart::AngleWeld, JointCause::Stress});
                     }
                     return w;
                   });
}

// 3: bolted end plates on the column and the rafter.
void ComputeBoltedKnee(const Knee& k, const Settings& set, Record& r) {
  const Section &cv = k.Cv(), &cs = k.Cs();
  // The column's plate and the sloped member's, each with its member welded to it.
  const auto sides = [&](const WeldLegs& legs, int) {
    return std::vector<BoltSide>{MemberSide(cv.tw, legs.web, cv.tf, legs.flange),
                                 MemberSide(cs.tw, legs.web, cs.tf, legs.flange)};
  };
  const EndPlateChoice c = SearchEndPlate(
      set, k.h, k.tfMax, k.twMax, std::max(cv.b, cs.b), std::min(cv.tw, cs.tw), 0, k.demands,
      [&](const BoltLayout&, int, double, int t) { return KneeWelds(k, set, t, 0); }, nullptr,
      nullptr, sides);
  const double cL = EndPlateCL(c.hf, c.lay);
  // The whole joint as written: its bolts against both plates and both members.
  Worst w = c.worst;
  {
    const auto side = [&](const Section& m) {
      return joint::PlateSide{k.h, m.b, m.tf, m.tw, 0, 0, static_cast<double>(c.t), c.lay.b, cL,
                              static_cast<double>(c.hf), static_cast<double>(c.hfWeb), c.n,
                              c.lay.d, c.lay.e, c.lay.g, 0};
    };
    TakeJointParts(w, r, joint::KneeOnPlates{side(cs), side(cv)});
  }
  Finish(r, w, c.hf, c.hfWeb);
  r.Values = jointrecord::Positions(
      3, {{"n", Int(c.n)}, {"d", Int(c.lay.d)}, {"e", Int(c.lay.e)}, {"g", Int(c.lay.g)},
          {"t", Int(c.t)}, {"H1", Int(k.H1)}, {"b", Int(c.lay.b)}, {"h", Int(k.h)},
          {"cL", Int(cL)}, {"ts", Int(k.ts)}});
  r.Detail = BoltText(c.n, c.lay.d) + " t=" + std::to_string(c.t);
  r.Extras = jointrecord::Extras(3, k.extras);
}

// The angles' ends: the rule's ea from the column's faces. Type 5's bolt rows pass through their
// outstanding legs and keep the bolts' edge distance along the force, 2 dh, from the angles'
// ends: an angle reaches toward the flange for it, down to the least end that clears the flange's
// inner face and the flange-to-web fillet (tf + h_f0 + 5 of fit-up), and the rows move inward
// where that is not enough.
struct AngleEnds {
  double rule = 30, least = 30;
  double At(const BoltLayout& lay) const {
    const double along = LeastEdgeAlong(lay.dh);
    return lay.e - rule >= along - 1e-9 ? rule : std::max(least, lay.e - along);
  }
};

// The angles under a type 5 knee's plate, `plate` thick: the first of the table at least 63 wide
// and half the plate thick whose leg stays within the column's flange, (bf - tw)/2 from the web's
// face their heels stand against (the plate, bf + 20 wide at least, reaches further). Where no
// angle of the table that thick is so short, the first thick enough, and the knee fails by it.
struct KneeAngles {
  Angle angle;
  JointFailure lack;
};
KneeAngles AnglesUnderPlate(const Section& column, int plate) {
  const double room = (column.b - column.tw) / 2, least = plate / 2.0;
  if (const std::optional<Angle> a = AngleWithin(63, least, room)) return {*a, {}};
  const Angle a = AngleAtLeast(63, least);
  return {a, {JointPart::Angle, JointCause::PastColumnFlange,
              {MmText(a.a), MmText(room), MmText(least)}}};
}

// Type 5's bolts through the plate and the angles' outstanding legs, on a plate at least t. The
// angles stand against the web with their heels g/2 - tw/2 from the bolts: a hole that reaches
// into an angle's leg cannot be drilled, and a bolt whose nut (or head) and washer do not fit
// between the angle's upright leg, its root fillet r and the bolt's axis cannot be seated: ta + r
// + the seat's room from the heel. Under the plate the nuts also stand, by the end rows, beside
// the column's flanges with their welds to the plate; above it beside the sloped member's web and
// flanges and their welds; a wrench turns them on one side (the end plate's search, BoltSides).
// The gauge widens to give them room before the choice fails.
EndPlateChoice KneeBoltsOnAngles(const Knee& k, const Settings& set, int t, const AngleEnds& ends) {
  const Section &cv = k.Cv(), &cs = k.Cs();
  const double twMax = k.twMax;
  auto angleOf = [&](int tt) { return AnglesUnderPlate(cv, std::max(tt, t)).angle; };
  auto seatFromHeel = [&](const BoltLayout& lay, int tt) {
    const Angle a = angleOf(tt);
    return a.t + AngleRootRadius(a.a) + BoltSeatRoom(lay.d);
  };
  const auto sides = [&](const WeldLegs& legs, int tt) {
    const Angle a = angleOf(tt);
    return std::vector<BoltSide>{
        {twMax / 2 + a.t, AngleRootRadius(a.a), cv.tf, static_cast<double>(legs.flange)},
        MemberSide(cs.tw, legs.web, cs.tf, legs.flange)};
  };
  return SearchEndPlate(
      set, k.h, k.tfMax, twMax, std::max(cv.b, cs.b), std::min(cv.tw, cs.tw), 0, k.demands,
      [&](const BoltLayout& lay, int, double, int tt) {
        const double ea = ends.At(lay);
        WeldLegs leg = KneeWelds(k, set, std::max(tt, t), ea);
        const KneeAngles angles = AnglesUnderPlate(cv, std::max(tt, t));
        const double ta = angles.angle.t;
        const double fromHeel = lay.g / 2 - twMax / 2;
        const double least = ta + lay.dh / 2.0;
        const double seat = seatFromHeel(lay, tt);
        if (fromHeel < least - 1e-9) {
          leg.worst.Fail({JointPart::Bolts, JointCause::HoleAtRoot,
                          {MmText(lay.dh), MmText(least - fromHeel), MmText(least)}});
        } else if (fromHeel < seat - 1e-9) {
          leg.worst.Fail({JointPart::Bolts, JointCause::NutRoom,
                          {MmText(lay.d), MmText(fromHeel - ta), MmText(seat - ta)}});
        }
        if (lay.e - ea < LeastEdgeAlong(lay.dh) - 1e-9)
          leg.worst.Fail({JointPart::Bolts, JointCause::HoleNearAngleEnd,
                          {MmText(lay.dh), MmText(lay.e - ea), MmText(LeastEdgeAlong(lay.dh))}});
        // After the bolts' own rules: a choice whose bolts fail names them first.
        if (!angles.lack.Empty()) leg.worst.Fail(angles.lack);
        return leg;
      },
      [&](const BoltLayout& lay, int tt) {
        return std::max(twMax + 2.0 * angleOf(tt).t + lay.dh,
                        twMax + 2.0 * seatFromHeel(lay, tt));
      },
      [&](const BoltLayout& lay) { return ends.least + LeastEdgeAlong(lay.dh); }, sides);
}

// 4, 6: one welded plate; 4, 5 with two angles under it; 5 with the bolts of a bolted plate.
void ComputeKneeOnPlate(const Knee& k, const Settings& set, Record& r) {
  const Section &cv = k.Cv(), &cs = k.Cs();
  const int t = PlateAtLeast(std::max({cv.tf, cs.tf, 8.0}));
  double b = Ceil10(LeastPlateWidthUnder(std::max(cv.b, cs.b)));
  AngleEnds ends;
  ends.least = std::min(ends.rule, std::ceil(cv.tf + set.Hf0 + 5 - 1e-9));
  std::optional<EndPlateChoice> bolts;
  if (r.Code == 5) {
    bolts = KneeBoltsOnAngles(k, set, t, ends);
    b = std::max(b, bolts->lay.b);
  }
  const double ea = bolts ? ends.At(bolts->lay) : ends.rule;
  const WeldLegs leg = KneeWelds(k, set, std::max(t, bolts ? bolts->t : 0), ea);
  Worst w = leg.worst;
  if (bolts) w.Add(bolts->worst);
  const int tPlate = bolts ? std::max(t, bolts->t) : t;
  const double cL = bolts ? EndPlateCL(leg.flange, bolts->lay) : PlateBeyondFlangeWeld(leg.flange);
  if (bolts) {
    // The whole joint as written: its bolts against the plate, the member over it, the angles'
    // legs and the column's flanges and web under it.
    const Angle a = AnglesUnderPlate(cv, tPlate).angle;
    joint::KneeOnAngles parts;
    parts.member = {k.h, cs.b, cs.tf, cs.tw, 0, 0, static_cast<double>(tPlate), bolts->lay.b, cL,
                    static_cast<double>(leg.flange), static_cast<double>(leg.web), bolts->n,
                    bolts->lay.d, bolts->lay.e, bolts->lay.g, 0};
    parts.a = a.a;
    parts.ta = a.t;
    parts.r = AngleRootRadius(a.a);
    parts.ea = ea;
    parts.tfC = cv.tf;
    parts.twC = cv.tw;
    parts.bC = cv.b;
    parts.hfC = leg.flange;
    TakeJointParts(w, r, parts);
  }
  Finish(r, w, leg.flange, leg.web);
  jointrecord::Named extras = k.extras;
  extras.insert(extras.end(), {{"b", Int(b)}, {"ts", Int(k.ts)}});
  if (r.Code == 6) {
    r.Values = jointrecord::Positions(
        6, {{"h", Int(k.h)}, {"H1", Int(k.H1)}, {"t", Int(tPlate)}, {"cL", Int(cL)}});
  } else {
    const std::string angle = AngleName(bolts ? AnglesUnderPlate(cv, tPlate).angle
                                              : AngleAtLeast(63, tPlate / 2.0));
    r.Values = bolts ? jointrecord::Positions(
                           5, {{"n", Int(bolts->n)}, {"d", Int(bolts->lay.d)},
                               {"eb", Int(bolts->lay.e)}, {"g", Int(bolts->lay.g)},
                               {"ang", angle}, {"h", Int(k.h)}, {"ea", Int(ea)},
                               {"t", Int(tPlate)}, {"cL", Int(cL)}})
                     : jointrecord::Positions(4, {{"ang", angle}, {"h", Int(k.h)}, {"ea", Int(ea)},
                                                  {"t", Int(tPlate)}, {"cL", Int(cL)}});
    extras.emplace_back("H1", Int(k.H1));
  }
  r.Detail = (bolts ? BoltText(bolts->n, bolts->lay.d) : std::string()) + " t=" +
             std::to_string(tPlate);
  r.Extras = jointrecord::Extras(r.Code, extras);
}

}  // namespace

// 3 to 6: a sloped member on a column below.
void ComputeKnee(const Joint& j, const Settings& set, Record& r) {
  const Knee k(j, r.Code);
  if (r.Code == 3)
    ComputeBoltedKnee(k, set, r);
  else
    ComputeKneeOnPlate(k, set, r);
}

}  // namespace vek::connection::calc
