// A member bolted under a continuous member through two plates (13).
#include <algorithm>
#include <cmath>

#include "common/jointrecord.h"
#include "common/units.h"
#include "platform/connection/connjoint.h"

namespace vek::connection::calc {

namespace {

// The lower member Lo under the upper member's second bar U2 (U1 the first).
void ComputeUnderChordOf(const Arm& U1, const Arm& U2, const Arm& Lo, const Settings& set,
                         Record& r) {
  NeedData({&U1, &U2, &Lo}, {&Lo});
  // The joint line is U2's bottom flange: its normal points down into the lower member.
  const double jx = std::cos(U2.theta + U2.delta), jz = std::sin(U2.theta + U2.delta);
  const double nx = jz, nz = -jx;  // downward normal of the joint line
  const double axisX = -Lo.dx / Lo.length, axisZ = -Lo.dz / Lo.length;
  const double phi = std::acos(std::clamp(std::abs(axisX * nx + axisZ * nz), 0.0, 1.0));
  const std::vector<Demand> demands = AllSets(Lo, -nx, -nz);
  // The upper member runs through the joint at the larger of its two sections where the design
  // steps there: its depth the deeper; over the plates the bottom flange that runs over them (the
  // larger of the two, joint::LeftRunsOver), the one flange in the bolts' grip, the stiffeners on
  // it with that member's outstand and its web beside the nuts inside the upper member, in the
  // search as in the whole joint's check.
  const double chordDepth = std::max(U1.Sec().h, U2.Sec().h);
  const Section& a1 = U1.Sec();
  const Section& a2 = U2.Sec();
  const Section& over = joint::LeftRunsOver(a1.b, a1.tf, a2.b, a2.tf) ? a1 : a2;
  const double chordFlange = over.tf;
  // The lower member stands on the lower plate's underside, the upper member's depth and the two
  // plates square under its top at the node (as the elevation draws it): a tapered member is
  // sized there, its depth taken along its taper (dU + 2t) / cos phi from the node, so that the
  // plates, the bolts and the stiffeners in line with its faces are those of the member drawn.
  // The plates' thickness comes of the search: it is searched again with the depth at the
  // thickness found until the two agree (a taper changes the depth by little over 2t).
  const auto sectionAt = [&](double t) {
    Section at = Lo.Sec();
    if (Lo.atFar && Lo.length > 0) {
      const double along = std::min((chordDepth + 2 * t) / std::cos(phi), Lo.length);
      // Whole millimetres, as the record carries it and the detail draws it.
      if (Lo.atFar->h != at.h)
        at.h = std::nearbyint(at.h + (Lo.atFar->h - at.h) * along / Lo.length);
    }
    return at;
  };
  Section s = sectionAt(0);
  double hp = 0;
  Section onPlate = s;
  const auto search = [&]() {
    hp = DepthOnPlate(s.h, phi);
    onPlate = s;
    onPlate.h = hp;
    return SearchEndPlate(
      set, hp, s.tf, s.tw, s.b, s.tw, chordFlange, demands,
      [&](const BoltLayout&, int, double, int t) {
        return MemberWeldsOn(set, s, onPlate, t, demands, JointPart::MemberWeld);
      },
      nullptr, nullptr,
      [&](const WeldLegs& legs, int) {
        // The lower member's flanges stand (hp - h)/2 inside the ends of the zone its depth on the
        // plates takes, as the detail draws its section. Inside the upper member its web with its
        // welds to the flange (the starting leg) and the stiffeners at the zone's ends.
        return std::vector<BoltSide>{
            MemberSide(s.tw, legs.web, s.tf + (hp - s.h) / 2, legs.flange),
            MemberSide(over.tw, set.Hf0, PlateAtLeast(s.tf), legs.web)};
      });
  };
  EndPlateChoice c = search();
  for (int again = 0; again < 3 && std::nearbyint(sectionAt(c.t).h) != std::nearbyint(s.h);
       ++again) {
    s = sectionAt(c.t);
    c = search();
  }
  const double cL = EndPlateCL(c.hf, c.lay);
  const double angle = std::acos(std::clamp(
      (Lo.dx * U2.dx + Lo.dz * U2.dz) / (Lo.length * U2.length), -1.0, 1.0));
  const int ts = PlateAtLeast(s.tf);
  // The whole joint as written: its bolts against the member, the plates, the upper member's web
  // and its stiffeners.
  Worst w = c.worst;
  {
    joint::UnderChord u;
    u.post = {hp, s.b, s.tf, s.tw, 0, 0, static_cast<double>(c.t), c.lay.b, cL,
              static_cast<double>(c.hf), static_cast<double>(c.hfWeb), c.n, c.lay.d, c.lay.e,
              c.lay.g, 0};
    u.section = s.h;
    u.tfU = chordFlange;
    u.twU = over.tw;
    u.bU = over.b;
    u.hf0 = set.Hf0;
    u.ts = ts;
    u.stiffenerFoot = c.hfWeb;
    u.bs = joint::StiffenerWidth(over.b, over.tw);
    // The stiffeners between the upper member's flanges (its top flange the first side's, as the
    // detail draws it), in line with the lower member's faces: the lower member's axis leans from
    // the joint line's normal by the joint line's slope less its own lean, in the whole
    // millimetres and degrees the record carries, as the detail sets them out.
    u.clear = joint::UnderChordClearHeight(std::nearbyint(chordDepth), std::nearbyint(a1.tf),
                                           chordFlange);
    const double slope = std::nearbyint((U2.theta + U2.delta) * units::kDegreesPerRadian),
                 lean = std::nearbyint(std::atan2(Lo.dx, -Lo.dz) * units::kDegreesPerRadian);
    u.lean = std::tan((slope - lean) * units::kRadiansPerDegree);
    TakeJointParts(w, r, u);
  }
  Finish(r, w, c.hf, c.hfWeb);
  r.Values = jointrecord::Positions(
      13, {{"n", Int(c.n)}, {"d", Int(c.lay.d)}, {"e", Int(c.lay.e)}, {"g", Int(c.lay.g)},
           {"hp", Int(hp)}, {"angle", Deg(angle)}, {"t", Int(c.t)}, {"cL", Int(cL)},
           {"b", Int(c.lay.b)}, {"dU", Int(chordDepth)}, {"ts", Int(ts)}});
  r.Detail = BoltText(c.n, c.lay.d) + " t=" + std::to_string(c.t);
  r.Extras = jointrecord::Extras(
      13, {{"tw_Lo", Int(s.tw)}, {"hw_Lo", Int(s.h - 2 * s.tf)}, {"tf_Lo", Int(s.tf)},
           {"bf_Lo", Int(s.b)}, {"tf_U1", Int(U1.Sec().tf)}, {"tf_U2", Int(U2.Sec().tf)},
           {"a1", Deg(U2.theta)}, {"aBL", Deg(-(U1.theta + U1.delta))},
           {"a3", Deg(std::atan2(Lo.dx, -Lo.dz))}, {"aBR", Deg(U2.theta + U2.delta)},
           {"bst", Int((over.b - over.tw) / 2)}});
}

}  // namespace

// 13: a member bolted under a continuous member through two plates.
void ComputeUnderChord(const Joint& j, const Settings& set, Record& r) {
  j.ExactlyArms(3);
  // The upper member: the two collinear sloped bars; the third bar, below, is the lower member.
  const Arm *U1 = nullptr, *U2 = nullptr, *Lo = nullptr;
  for (const Arm& a : j.Arms())
    for (const Arm& b : j.Arms())
      if (&a != &b && IsSloped(a) && IsSloped(b) && a.Left() && !b.Left() &&
          (a.dx * b.dx + a.dz * b.dz) / (a.length * b.length) < -0.9999) {
        U1 = &a;
        U2 = &b;
      }
  for (const Arm& a : j.Arms())
    if (&a != U1 && &a != U2) Lo = &a;
  if (!U1 || !U2 || !Lo || Lo->dz >= 0) throw NotComputed{JointCause::NotOfType};
  ComputeUnderChordOf(*U1, *U2, *Lo, set, r);
}

}  // namespace vek::connection::calc
