// Ridges and splices (1, 2): two sloped members, one on each side of the node, through one
// welded plate (1) or bolted end plates (2).
#include <algorithm>
#include <cmath>

#include "common/jointrecord.h"
#include "platform/connection/connjoint.h"

namespace vek::connection::calc {

// 1, 2: two sloped members, one on each side.
void ComputeRidge(const Joint& j, const Settings& set, Record& r) {
  j.ExactlyArms(2);
  const Arm& L = j.One([](const Arm& a) { return IsSloped(a) && a.Left(); });
  const Arm& R = j.One([](const Arm& a) { return IsSloped(a) && !a.Left(); });
  NeedData({&L, &R});
  const Section& big =
      L.Sec().h > R.Sec().h || (L.Sec().h == R.Sec().h && L.Sec().b >= R.Sec().b) ? L.Sec()
                                                                                  : R.Sec();
  const double hp = std::max(DepthOnPlate(big.h, L.theta), DepthOnPlate(big.h, R.theta));
  std::vector<Demand> demands = AllSets(L, 1, 0);
  const std::size_t fromLeft = demands.size();
  for (const Demand& d : AllSets(R, -1, 0)) demands.push_back(d);
  Section onPlate = big;
  onPlate.h = hp;
  // A member up to 10 mm shallower is built as deep as the other; one the design stepped down at
  // the joint meets the plate with its own section, and its welds carry its forces on its depth.
  const auto ownOnPlate = [&](const Arm& a) {
    if (big.h - a.Sec().h <= 10) return onPlate;
    Section own = a.Sec();
    own.h = DepthOnPlate(own.h, a.theta);
    return own;
  };
  const Section onPlateL = ownOnPlate(L), onPlateR = ownOnPlate(R);
  const double angle = std::acos(std::clamp(
      (L.dx * R.dx + L.dz * R.dz) / (L.length * R.length), -1.0, 1.0));
  const double aTL = -L.theta, aTR = -R.theta;
  auto extras = [&] {
    return jointrecord::Extras(
        r.Code, {{"tw1", Int(L.Sec().tw)}, {"tf1", Int(L.Sec().tf)}, {"bf1", Int(L.Sec().b)},
                 {"tf2", Int(R.Sec().tf)}, {"aTL", Deg(aTL)}, {"aTR", Deg(aTR)},
                 {"aBL", Deg(aTL - L.delta)}, {"aBR", Deg(aTR - R.delta)}});
  };
  auto welds = [&](int t) {
    return SizeWelds(set.Hf0, std::max<double>(t, big.tf), FlangeSide(big.tf, t),
                     WebSide(big.tw, t), [&](int hff, int hfw) {
                       Worst w;
                       for (std::size_t i = 0; i < demands.size(); ++i)
                         w.Add(WeldGroupK(i < fromLeft ? onPlateL : onPlateR, hff, hfw,
                                          demands[i], set),
                               demands[i].set, {JointPart::MemberWeld, JointCause::Stress});
                       return w;
                     });
  };
  if (r.Code == 1) {
    const int t = PlateAtLeast(std::max({L.Sec().tf, R.Sec().tf, 8.0}));
    const double b = Ceil10(LeastPlateWidthUnder(std::max(L.Sec().b, R.Sec().b)));
    const WeldLegs legs = welds(t);
    const double cL = PlateBeyondFlangeWeld(legs.flange);
    Finish(r, legs.worst, legs.flange, legs.web);
    r.Values = jointrecord::Positions(1, {{"b", Int(b)}, {"hp", Int(hp)}, {"L", Int(hp + 2 * cL)},
                                          {"t", Int(t)}, {"angle", Deg(angle)}, {"cL", Int(cL)}});
    r.Detail = " t=" + std::to_string(t);
    r.Extras = extras();
    return;
  }
  // Each member's web and flanges stand beside the bolts on its own plate, welded to it.
  const auto sides = [&](const WeldLegs& legs, int) {
    std::vector<BoltSide> out;
    for (const Section* m : {&onPlateL, &onPlateR})
      out.push_back(MemberSide(m->tw, legs.web, m->tf, legs.flange));
    return out;
  };
  // Where the design steps at the splice (more than the 10 mm of the rounding) the two plates are
  // bolted together within both members: the rows stand inside the shallower member's flanges
  // (the members' tops in one line), e from its depth's ends by the thicker flange, over the
  // gauge of the thicker web; the plate is as deep as the deeper member and as wide as the wider,
  // and its bolts and T-stub carry each member's forces on that group.
  const Section& small = &big == &L.Sec() ? R.Sec() : L.Sec();
  const bool stepped = big.h - small.h > 10;
  const double hRows = stepped ? std::max(DepthOnPlate(small.h, L.theta),
                                          DepthOnPlate(small.h, R.theta))
                               : hp;
  // The rows' flange, web and width: the larger of the two members' where the design steps.
  const auto rows = [&](double Section::*part) {
    return stepped ? std::max(L.Sec().*part, R.Sec().*part) : big.*part;
  };
  const EndPlateChoice c = SearchEndPlate(
      set, hRows, rows(&Section::tf), rows(&Section::tw), rows(&Section::b), big.tw, 0, demands,
      [&](const BoltLayout&, int, double, int t) { return welds(t); }, nullptr, nullptr, sides);
  const double cL = EndPlateCL(c.hf, c.lay);
  // The whole joint as written: its bolts against both plates and both members' webs and flanges,
  // each member at its depth on the plate with its own flanges and web (a member built as deep as
  // the other keeps its own flange width: the shop welds the member as the frame lists it).
  Worst w = c.worst;
  {
    const auto side = [&](const Arm& a, const Section& m) {
      const Section& own = a.Sec();
      return joint::PlateSide{m.h, own.b, own.tf, own.tw, 0, 0, static_cast<double>(c.t),
                              c.lay.b, cL, static_cast<double>(c.hf),
                              static_cast<double>(c.hfWeb), c.n, c.lay.d, c.lay.e, c.lay.g,
                              hRows};
    };
    TakeJointParts(w, r, joint::SpliceJoint{side(L, onPlateL), side(R, onPlateR)});
  }
  Finish(r, w, c.hf, c.hfWeb);
  // The depth the rows are set on closes the record (after the web leg): the drawing pitches
  // the rows over it from the members' tops.
  if (stepped) r.Closing = {{"hR", Int(hRows)}};
  r.Values = jointrecord::Positions(
      2, {{"n", Int(c.n)}, {"d", Int(c.lay.d)}, {"e", Int(c.lay.e)}, {"g", Int(c.lay.g)},
          {"b", Int(c.lay.b)}, {"hp", Int(hp)}, {"L", Int(hp + 2 * cL)}, {"t", Int(c.t)},
          {"angle", Deg(angle)}, {"cL", Int(cL)}});
  r.Detail = BoltText(c.n, c.lay.d) + " t=" + std::to_string(c.t);
  r.Extras = extras();
}

}  // namespace vek::connection::calc
