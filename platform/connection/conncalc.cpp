#include "platform/connection/conncalc.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <optional>
#include <span>

#include "common/idtext.h"
#include "common/realformat.h"
#include "platform/connection/connrules.h"

namespace vek::connection {
namespace {

constexpr const char* kSetNames[] = {"Dmax", "Qmax", "Qmin", "Mmax", "Mmin", "Nmax", "Nmin"};
constexpr double kDeg = 180 / std::numbers::pi;

std::string Int(double v) { return FormatFixed(0, std::nearbyint(v)); }
std::string Deg(double radians) { return Int(radians * kDeg); }

struct NotComputed {
  std::string reason;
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

class Joint {
 public:
  Joint(const FrameInput& frame, const std::map<int, MemberData>& members, int node)
      : frame_(frame) {
    for (const Node& n : frame.Nodes)
      if (n.Number == node) node_ = &n;
    if (!node_) throw NotComputed{"KHONG PHU HOP KIEU"};
    const double verticalTol = 1e-5 * 1000 / frame.LengthFactor;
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

  const Node& N() const { return *node_; }
  const std::vector<Arm>& Arms() const { return arms_; }

  // The arms that fit a pattern, or status 2 "KHONG PHU HOP KIEU".
  std::vector<const Arm*> Select(const std::function<bool(const Arm&)>& pick) const {
    std::vector<const Arm*> out;
    for (const Arm& a : arms_)
      if (pick(a)) out.push_back(&a);
    return out;
  }
  const Arm& One(const std::function<bool(const Arm&)>& pick) const {
    const auto found = Select(pick);
    if (found.size() != 1) throw NotComputed{"KHONG PHU HOP KIEU"};
    return *found.front();
  }
  void ExactlyArms(std::size_t count) const {
    if (arms_.size() != count) throw NotComputed{"KHONG PHU HOP KIEU"};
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
void NeedData(std::initializer_list<const Arm*> sized, std::initializer_list<const Arm*> loaded) {
  for (const Arm* a : sized)
    if (!a->atNode || !a->atFar) throw NotComputed{"KHONG CO TIET DIEN"};
  for (const Arm* a : loaded)
    if (!a->forces) throw NotComputed{"KHONG CO NOI LUC"};
}
void NeedData(std::initializer_list<const Arm*> arms) { NeedData(arms, arms); }

bool IsVerticalBelow(const Arm& a) { return a.vertical && !a.Above(); }
bool IsVerticalAbove(const Arm& a) { return a.vertical && a.Above(); }
bool IsSloped(const Arm& a) { return !a.vertical; }

// Depth across a plate whose normal makes the angle phi with the member's axis.
double DepthOnPlate(double h, double phi) { return CeilMm(h / std::cos(phi)); }

// ---------------------------------------------------------------------------------------------
// A. Bolted end plates.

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

EndPlateChoice SearchEndPlate(const Settings& set, double hp, double tf, double tw, double bf,
                              double twForM, double tMinPlate, const std::vector<Demand>& demands,
                              const PlateExtra& extra, const LeastGauge& leastGauge = nullptr,
                              const LeastEnd& leastEnd = nullptr) {
  EndPlateChoice last;
  bool tried = false;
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
      const double Bt = set.BoltTension * NetArea(d);
      for (int t : kPlates) {
        tried = true;
        // A wider gauge where the rule's leaves no room: the plate widens with it, so its holes
        // keep 1.5 dh from its edges.
        BoltLayout at = lay;
        if (leastGauge) {
          const double g = Ceil5(leastGauge(lay, t));
          if (g > at.g) {
            at.g = g;
            at.b = Ceil10(std::max(bf + 20, g + 3 * at.dh));
          }
        }
        const TStub stub = EndPlateStub(at.g, twForM, set.Hf0, at.b, p);
        Worst w;
        for (const Demand& dm : demands) {
          const double tMin = tMinPlate > 0 ? std::min<double>(t, tMinPlate) : t;
          AddEndPlateBolts(w, dm, d, n, p, tMin, set);
          w.Add(TStubK(stub, t, TopBoltTension(dm.M, dm.C, n, p), Bt, set), dm.set, "BAN MA: UON");
        }
        if (t < tf - 1e-9) w.Fail("BAN MA: MONG HON CANH " + MmText(t) + " " + MmText(tf));
        if (p > 12.0 * t + 1e-9)
          w.Fail("BAN MA: BUOC BULONG " + MmText(p) + " " + MmText(12.0 * t));
        const WeldLegs legs = extra(at, n, p, t);
        w.Add(legs.worst);
        last = {at, n, p, t, w, legs.flange, legs.web, w.Ok()};
        if (last.ok) return last;
      }
    }
  }
  // A plate too shallow for two rows of the bolts at their least spacing has no choice at all.
  if (!tried) throw NotComputed{"KHONG DU CHO BULONG " + MmText(hp)};
  return last;
}

std::string BoltText(int n, int d) { return " 2x" + std::to_string(n) + " M" + std::to_string(d); }

double EndPlateCL(int hf, const BoltLayout& lay) {
  return std::max(Ceil5(hf + 10), Ceil5(2 * lay.dh - lay.e));
}

// A member's welds: hf on its flanges, hfWeb on its web (a record of one leg gives it twice).
void Finish(Record& r, const Worst& w, int hf, int hfWeb) {
  r.k = w.k;
  r.Set = w.set;
  r.Hf = hf;
  r.HfWeb = hfWeb != hf ? hfWeb : 0;
  r.Status = w.Ok() ? 0 : 1;
  r.Governing = w.Ok() ? std::string() : w.Governing();
}

// ---------------------------------------------------------------------------------------------
// Types.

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
    return std::vector<std::string>{Int(L.Sec().tw), Int(L.Sec().tf), Int(L.Sec().b),
                                    Int(R.Sec().tf), Deg(aTL), Deg(aTR), Deg(aTL - L.delta),
                                    Deg(aTR - R.delta)};
  };
  auto welds = [&](int t) {
    return SizeWelds(set.Hf0, std::max<double>(t, big.tf), FlangeSide(big.tf, t),
                     WebSide(big.tw, t), [&](int hff, int hfw) {
                       Worst w;
                       for (std::size_t i = 0; i < demands.size(); ++i)
                         w.Add(WeldGroupK(i < fromLeft ? onPlateL : onPlateR, hff, hfw,
                                          demands[i], set),
                               demands[i].set, "HAN THANH: UNG SUAT");
                       return w;
                     });
  };
  if (r.Code == 1) {
    const int t = PlateAtLeast(std::max({L.Sec().tf, R.Sec().tf, 8.0}));
    const double b = Ceil10(std::max(L.Sec().b, R.Sec().b) + 20);
    const WeldLegs legs = welds(t);
    const double cL = Ceil5(legs.flange + 10);
    Finish(r, legs.worst, legs.flange, legs.web);
    r.Values = {Int(b), Int(hp), Int(hp + 2 * cL), Int(t), Deg(angle), Int(cL)};
    r.Detail = " t=" + std::to_string(t);
    r.Extras = extras();
    return;
  }
  const EndPlateChoice c = SearchEndPlate(
      set, hp, big.tf, big.tw, big.b, big.tw, 0, demands,
      [&](const BoltLayout&, int, double, int t) { return welds(t); });
  const double cL = EndPlateCL(c.hf, c.lay);
  Finish(r, c.worst, c.hf, c.hfWeb);
  r.Values = {Int(c.n),   Int(c.lay.d), Int(c.lay.e),     Int(c.lay.g), Int(c.lay.b),
              Int(hp),    Int(hp + 2 * cL), Int(c.t),     Deg(angle),   Int(cL)};
  r.Detail = BoltText(c.n, c.lay.d) + " t=" + std::to_string(c.t);
  r.Extras = extras();
}

// 3 to 6: a sloped member on a column below.
void ComputeKnee(const Joint& j, const Settings& set, Record& r) {
  j.ExactlyArms(2);
  const Arm& V = j.One(IsVerticalBelow);
  const Arm& S = j.One(IsSloped);
  NeedData({&V, &S}, {&V});
  const Section& cv = V.Sec();
  const Section& cs = S.Sec();
  // A tapered column is as deep as it is where the seat stands: H1 under the rafter's top at the
  // column's outer face, h/2 tan(theta) under the node's level on a column centred on its node.
  // The plate, its angles and the column's weld group take that depth, in whole millimetres.
  double h = cv.h;
  if (V.atFar && V.length > 0 && std::abs(cv.h - V.atFar->h) > 1e-9) {
    const double taper = (cv.h - V.atFar->h) / V.length, tanT = std::tan(S.theta);
    for (int i = 0; i < 4; ++i) {
      const double seat = CeilMm(cs.h / std::cos(S.theta) - h * tanT) + h / 2 * tanT;
      h = std::nearbyint(cv.h - taper * seat);
    }
  }
  const std::vector<Demand> demands = AllSets(V, 0, 1);
  const double H1 = CeilMm(cs.h / std::cos(S.theta) - h * std::tan(S.theta));
  const int ts = PlateAtLeast(cs.tf);
  const double bst = (cs.b - cs.tw) / 2;
  Section column = cv, sloped = cs;
  column.h = h;
  sloped.h = h;
  const double tfMax = std::max(cv.tf, cs.tf), twMax = std::max(cv.tw, cs.tw);
  const double twMin = std::min(cv.tw, cs.tw), tfMin = std::min(cv.tf, cs.tf);
  auto welds = [&](double t) {
    return SizeWelds(set.Hf0, std::max(t, tfMax), FlangeSide(tfMin, t), WebSide(twMin, t),
                     [&](int hff, int hfw) {
                       Worst w;
                       for (const Demand& d : demands) {
                         w.Add(WeldGroupK(column, hff, hfw, d, set), d.set, "HAN COT: UNG SUAT");
                         w.Add(WeldGroupK(sloped, hff, hfw, d, set), d.set,
                               "HAN THANH: UNG SUAT");
                       }
                       return w;
                     });
  };
  const std::vector<std::string> knee = {Int(cv.tw), Int(h - 2 * cv.tf), Int(cv.tf),
                                         Int(cv.b),  Int(cs.tf),        Int(bst),
                                         Deg(S.theta), Deg(S.theta + S.delta), Deg(V.delta)};
  if (r.Code == 3) {
    const EndPlateChoice c = SearchEndPlate(
        set, h, tfMax, twMax, std::max(cv.b, cs.b), std::min(cv.tw, cs.tw), 0, demands,
        [&](const BoltLayout&, int, double, int t) { return welds(t); });
    const double cL = EndPlateCL(c.hf, c.lay);
    Finish(r, c.worst, c.hf, c.hfWeb);
    r.Values = {Int(c.n), Int(c.lay.d), Int(c.lay.e), Int(c.lay.g), Int(c.t),
                Int(H1),  Int(c.lay.b), Int(h),       Int(cL),      Int(ts)};
    r.Detail = BoltText(c.n, c.lay.d) + " t=" + std::to_string(c.t);
    r.Extras = knee;
    return;
  }
  // 4, 6: one welded plate; 4, 5 with two angles under it; 5 with the bolts of a bolted plate.
  const int t = PlateAtLeast(std::max({cv.tf, cs.tf, 8.0}));
  double b = Ceil10(std::max(cv.b, cs.b) + 20);
  const bool angles = r.Code != 6;
  // The angles stand ea from the column's faces (La = h - 2 ea along its web). Type 5's bolt rows
  // pass through their outstanding legs and keep the bolts' edge distance along the force, 2 dh,
  // from the angles' ends: an angle reaches toward the flange for it, down to the least end that
  // clears the flange's inner face and the flange-to-web fillet (tf + h_f0 + 5 of fit-up), and
  // the rows move inward where that is not enough.
  const double eaRule = 30, eaLeast = std::min(eaRule, std::ceil(cv.tf + set.Hf0 + 5 - 1e-9));
  auto angleEnd = [&](const BoltLayout& lay) {
    return lay.e - eaRule >= 2.0 * lay.dh - 1e-9 ? eaRule
                                                 : std::max(eaLeast, lay.e - 2.0 * lay.dh);
  };
  auto check = [&](double La) {
    return [&, La](int hff, int hfw) {
      Worst w;
      for (const Demand& d : demands) {
        w.Add(WeldGroupK(column, hff, hfw, d, set), d.set, "HAN COT: UNG SUAT");
        w.Add(WeldGroupK(sloped, hff, hfw, d, set), d.set, "HAN THANH: UNG SUAT");
        // Each angle takes half the shear on its two welds (of the web's leg).
        if (angles)
          w.Add(d.S / 2 / (2 * hfw * (La - 10)) / (set.Weld * set.GammaC), d.set,
                "HAN GOC: UNG SUAT");
      }
      return w;
    };
  };
  auto sizeWelds = [&](double plate, double ea) {
    return SizeWelds(set.Hf0, std::max(plate, tfMax), FlangeSide(tfMin, plate),
                     WebSide(twMin, plate), check(h - 2 * ea));
  };
  std::optional<EndPlateChoice> bolts;
  if (r.Code == 5) {
    // The angles stand against the web with their heels g/2 - tw/2 from the bolts: a hole that
    // reaches into an angle's leg cannot be drilled, and a bolt whose nut (or head) and washer do
    // not fit between the angle's upright leg, its root fillet r and the bolt's axis cannot be
    // seated: ta + r + the seat's radius from the heel. Above the plate the head and washer stand
    // beside the rafter's web and its welds. The gauge widens to give them room before the
    // choice fails.
    auto angleOf = [&](int tt) { return AngleAtLeast(63, std::max(tt, t) / 2.0); };
    auto seatFromHeel = [&](const BoltLayout& lay, int tt) {
      const Angle a = angleOf(tt);
      return a.t + AngleRootRadius(a.a) + BoltSeatRadius(lay.d);
    };
    bolts = SearchEndPlate(
        set, h, tfMax, twMax, std::max(cv.b, cs.b), std::min(cv.tw, cs.tw), 0, demands,
        [&](const BoltLayout& lay, int, double, int tt) {
          const double ea = angleEnd(lay);
          WeldLegs leg = sizeWelds(std::max(tt, t), ea);
          const double ta = angleOf(tt).t;
          const double fromHeel = lay.g / 2 - twMax / 2;
          const double least = ta + lay.dh / 2.0;
          const double seat = seatFromHeel(lay, tt);
          const double besideWeb = lay.g / 2 - cs.tw / 2 - leg.web;
          if (fromHeel < least - 1e-9) {
            leg.worst.Fail("BULONG: LO CHAM GOC " + MmText(lay.dh) + " " +
                           MmText(least - fromHeel) + " " + MmText(least));
          } else if (fromHeel < seat - 1e-9) {
            leg.worst.Fail("BULONG: CHO DAI OC " + MmText(lay.d) + " " + MmText(fromHeel - ta) +
                           " " + MmText(seat - ta));
          } else if (besideWeb < BoltSeatRadius(lay.d) - 1e-9) {
            leg.worst.Fail("BULONG: CHO DAI OC " + MmText(lay.d) + " " + MmText(besideWeb) + " " +
                           MmText(BoltSeatRadius(lay.d)));
          }
          if (lay.e - ea < 2.0 * lay.dh - 1e-9)
            leg.worst.Fail("BULONG: LO GAN DAU GOC " + MmText(lay.dh) + " " +
                           MmText(lay.e - ea) + " " + MmText(2.0 * lay.dh));
          return leg;
        },
        [&](const BoltLayout& lay, int tt) {
          return std::max({twMax + 2.0 * angleOf(tt).t + lay.dh,
                           twMax + 2.0 * seatFromHeel(lay, tt),
                           cs.tw + 2.0 * (set.Hf0 + BoltSeatRadius(lay.d))});
        },
        [&](const BoltLayout& lay) { return eaLeast + 2.0 * lay.dh; });
    b = std::max(b, bolts->lay.b);
  }
  const double ea = bolts ? angleEnd(bolts->lay) : eaRule;
  const WeldLegs leg = sizeWelds(std::max(t, bolts ? bolts->t : 0), ea);
  Worst w = leg.worst;
  if (bolts) w.Add(bolts->worst);
  const int tPlate = bolts ? std::max(t, bolts->t) : t;
  const double cL = bolts ? EndPlateCL(leg.flange, bolts->lay) : Ceil5(leg.flange + 10);
  Finish(r, w, leg.flange, leg.web);
  std::vector<std::string> extras = knee;
  extras.insert(extras.begin() + 5, {Int(b), Int(ts)});
  if (r.Code == 6) {
    r.Values = {Int(h), Int(H1), Int(tPlate), Int(cL)};
  } else {
    r.Values = {AngleName(AngleAtLeast(63, tPlate / 2.0)), Int(h), Int(ea), Int(tPlate), Int(cL)};
    if (bolts)
      r.Values.insert(r.Values.begin(), {Int(bolts->n), Int(bolts->lay.d), Int(bolts->lay.e),
                                         Int(bolts->lay.g)});
    extras.push_back(Int(H1));
  }
  r.Detail = (bolts ? BoltText(bolts->n, bolts->lay.d) : std::string()) + " t=" +
             std::to_string(tPlate);
  r.Extras = extras;
}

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

StepRibs SizeStepRibs(const Settings& set, const Arm& lower, const Arm& upper, double clear) {
  const Section &lo = lower.Sec(), &up = upper.Sec();
  // The flange's force per set: the upper column's own sets, else its flange's strength.
  std::vector<std::pair<double, int>> forces;
  if (upper.forces)
    for (int s = 1; s <= 6; ++s) {
      const Demand d = On(upper, s, 0, -1);
      forces.emplace_back(d.M / (up.h - up.tf) + std::abs(d.C) / 2, s);
    }
  else
    for (int s = 1; s <= 6; ++s) forces.emplace_back(up.b * up.tf * set.f * set.GammaC, s);
  double Nf = 0;
  for (const auto& f : forces) Nf = std::max(Nf, f.first);
  StepRibs r;
  r.b = static_cast<int>(std::floor((std::min(up.b, lo.b) - lo.tw) / 2 + 1e-9));
  r.l = static_cast<int>(std::floor(clear + 1e-9));
  const double fw = set.Weld * set.GammaC;
  r.t = PlateAtLeast(std::max(up.tf, r.b > 0 ? Nf / (2 * r.b * set.f * set.GammaC) : 0.0));
  if (r.b <= 0 || r.l <= 10) {
    r.worst.Fail("SUON DO: NEN");  // no rib fits: nothing carries the flange
    return r;
  }
  const WeldLeg leg =
      SizeWeld(set.Hf0, std::max<double>(r.t, lo.tw), ThinPart{lo.tw, "BUNG"}, [&](int hf) {
        Worst w;
        for (const auto& [n, s] : forces)
          w.Add(n / (4 * hf * (r.l - 10) * fw), s, "HAN SUON DO: UNG SUAT");
        return w;
      });
  r.hf = leg.hf;
  r.worst = leg.worst;
  for (const auto& [n, s] : forces) {
    r.worst.Add(n / (2 * r.b * r.t * set.f * set.GammaC), s, "SUON DO: NEN");
    r.worst.Add(n / (2 * r.l * lo.tw * set.fv * set.GammaC), s, "BUNG COT: CAT");
  }
  return r;
}

// A stepped joint whose upper flanges stand clear of the lower flanges, (h_L - h_U)/2 (the
// smaller side, whole mm) not less than tf_L, takes the ribs: their checks join the joint's and
// their sizes close its record, after its web leg (t b l h_r). A smaller step is left as it was.
void AddStepRibs(const Settings& set, const Arm& lower, const Arm& upper, double clear, Worst& w,
                 Record& r) {
  const double step = std::floor((lower.Sec().h - upper.Sec().h) / 2 + 1e-9);
  if (step < lower.Sec().tf - 1e-9) return;
  const StepRibs ribs = SizeStepRibs(set, lower, upper, clear);
  w.Add(ribs.worst);
  r.Closing = {Int(ribs.t), Int(ribs.b), Int(ribs.l), Int(ribs.hf)};
}

// 7, 10, 17: beams bolted through end plates to a column; the column flange checked as a T-stub.
struct BeamPlate {
  EndPlateChoice c;
  double hp = 0, cL = 0;
};

BeamPlate BeamEndPlate(const Settings& set, const Arm& beam, const Section& column,
                       double columnFlange) {
  const Section& s = beam.Sec();
  const double nx = beam.Left() ? 1 : -1;
  const double hp = DepthOnPlate(s.h, beam.theta);
  const std::vector<Demand> demands = AllSets(beam, nx, 0);
  Section onPlate = s;
  onPlate.h = hp;
  const EndPlateChoice c = SearchEndPlate(
      set, hp, s.tf, s.tw, s.b, s.tw, columnFlange, demands,
      [&](const BoltLayout& lay, int n, double p, int t) {
        WeldLegs leg = SizeWelds(set.Hf0, std::max<double>(t, s.tf), FlangeSide(s.tf, t),
                                 WebSide(s.tw, t), [&](int hff, int hfw) {
                                   Worst w;
                                   for (const Demand& d : demands)
                                     w.Add(WeldGroupK(onPlate, hff, hfw, d, set), d.set,
                                           "HAN DAM: UNG SUAT");
                                   return w;
                                 });
        // The column flange: the same two T-stub modes with the column's web and flange width.
        const TStub stub = EndPlateStub(lay.g, column.tw, set.Hf0, column.b, p);
        const double Bt = set.BoltTension * NetArea(lay.d);
        for (const Demand& d : demands)
          leg.worst.Add(TStubK(stub, columnFlange, TopBoltTension(d.M, d.C, n, p), Bt, set), d.set,
                        "CANH COT: UON");
        return leg;
      });
  return {c, hp, EndPlateCL(c.hf, c.lay)};
}

// A joint whose column flange fails in bending cannot be mended inside it: its stiffeners are
// there and its end plates already searched. It names the least flange of the plate list with
// which every beam's end plate passes ("CANH COT: CAN DAY UON 8 16": an 8 mm flange, 16 needed);
// where none does (the bolts fail too), the least with which the flange carries the end plates
// written.
void NameNeededColumnFlange(Record& r, double tC, const std::function<bool(double)>& passesWith,
                            const std::function<bool(double)>& flangeHolds) {
  if (r.Status != 1 || !r.Governing.starts_with("CANH COT: UON")) return;
  for (const auto* test : {&passesWith, &flangeHolds})
    for (int t : kPlates)
      if (t > tC + 1e-9 && (*test)(t)) {
        r.Governing = "CANH COT: CAN DAY UON " + MmText(tC) + " " + std::to_string(t);
        return;
      }
}

// The column flange of thickness tC under a beam's end plate as chosen: its T-stub's two modes.
bool ColumnFlangeHolds(const Settings& set, const Arm& beam, const Section& column,
                       const EndPlateChoice& c, double tC) {
  const TStub stub = EndPlateStub(c.lay.g, column.tw, set.Hf0, column.b, c.p);
  const double Bt = set.BoltTension * NetArea(c.lay.d);
  for (const Demand& d : AllSets(beam, beam.Left() ? 1 : -1, 0))
    if (TStubK(stub, tC, TopBoltTension(d.M, d.C, c.n, c.p), Bt, set) > 1 + 1e-9) return false;
  return true;
}

void ComputeBeamToColumn(const Joint& j, const Settings& set, Record& r) {
  if (r.Code == 7) {
    j.ExactlyArms(3);
    const Arm& Lo = j.One(IsVerticalBelow);
    const Arm& U = j.One(IsVerticalAbove);
    const Arm& B = j.One(IsSloped);
    NeedData({&Lo, &U, &B}, {&B});
    const BeamPlate bp = BeamEndPlate(set, B, Lo.Sec(), Lo.Sec().tf);
    const double angle = std::acos(std::clamp(
        (B.dx * U.dx + B.dz * U.dz) / (B.length * U.length), -1.0, 1.0));
    const int ts = PlateAtLeast(B.Sec().tf);
    Worst w = bp.c.worst;
    AddStepRibs(set, Lo, U, bp.hp - 2 * ts, w, r);
    Finish(r, w, bp.c.hf, bp.c.hfWeb);
    NameNeededColumnFlange(
        r, Lo.Sec().tf,
        [&](double tC) { return BeamEndPlate(set, B, Lo.Sec(), tC).c.worst.Ok(); },
        [&](double tC) { return ColumnFlangeHolds(set, B, Lo.Sec(), bp.c, tC); });
    r.Values = {Int(bp.c.n),   Int(bp.c.lay.d), Int(bp.c.lay.e), Int(bp.c.lay.g), Int(bp.hp),
                Deg(angle),    Int(bp.c.t),     Int(bp.c.lay.b), Int(bp.cL),      Int(ts)};
    r.Detail = BoltText(bp.c.n, bp.c.lay.d) + " t=" + std::to_string(bp.c.t);
    const Section &l = Lo.Sec(), &u = U.Sec(), &b = B.Sec();
    r.Extras = {Int(l.h), Int(l.tf), Int(b.tw), Int(b.tf), Int(b.b),
                Int(u.h), Int(u.tf), Int((l.b - l.tw) / 2), Deg(B.theta),
                Deg(B.theta + B.delta), Deg(U.delta), Deg(Lo.delta)};
    return;
  }
  // 10: column below, a beam each side; 17: a continuous column with a beam each side.
  j.ExactlyArms(r.Code == 10 ? 3 : 4);
  const Arm& C = j.One(IsVerticalBelow);
  const Arm* U = r.Code == 17 ? &j.One(IsVerticalAbove) : nullptr;
  const Arm& B1 = j.One([](const Arm& a) { return IsSloped(a) && a.Left(); });
  const Arm& B2 = j.One([](const Arm& a) { return IsSloped(a) && !a.Left(); });
  if (U) NeedData({&C, U, &B1, &B2}, {&B1, &B2});
  else NeedData({&C, &B1, &B2}, {&B1, &B2});
  const BeamPlate p1 = BeamEndPlate(set, B1, C.Sec(), C.Sec().tf);
  const BeamPlate p2 = BeamEndPlate(set, B2, C.Sec(), C.Sec().tf);
  Worst w = p1.c.worst;
  w.Add(p2.c.worst);
  const int hf = std::max(p1.c.hf, p2.c.hf);
  const int ts = PlateAtLeast(std::max(B1.Sec().tf, B2.Sec().tf));
  Finish(r, w, hf, std::max(p1.c.hfWeb, p2.c.hfWeb));
  NameNeededColumnFlange(
      r, C.Sec().tf,
      [&](double tC) {
        return BeamEndPlate(set, B1, C.Sec(), tC).c.worst.Ok() &&
               BeamEndPlate(set, B2, C.Sec(), tC).c.worst.Ok();
      },
      [&](double tC) {
        return ColumnFlangeHolds(set, B1, C.Sec(), p1.c, tC) &&
               ColumnFlangeHolds(set, B2, C.Sec(), p2.c, tC);
      });
  r.Values = {Int(p1.c.n), Int(p1.c.lay.d), Int(p1.c.lay.e), Int(p1.c.lay.g), Int(p1.hp),
              Int(p2.c.n), Int(p2.c.lay.d), Int(p2.c.lay.e), Int(p2.c.lay.g), Int(p2.hp),
              Int(p1.c.t), Int(p1.c.lay.b), Int(p1.cL),      Int(p2.c.t),     Int(p2.c.lay.b),
              Int(p2.cL),  Int(ts)};
  r.Detail = BoltText(p1.c.n, p1.c.lay.d) + "+" + BoltText(p2.c.n, p2.c.lay.d).substr(1) +
             " t=" + std::to_string(std::max(p1.c.t, p2.c.t));
  const Section &c = C.Sec(), &b1 = B1.Sec(), &b2 = B2.Sec();
  std::vector<std::string> ex = {Int(c.h), Int(c.tf), Int(b1.tw), Int(b1.tf),
                                 Int(b1.b),            Int(b2.tw), Int(b2.tf), Int(b2.b),
                                 Int((c.b - c.tw) / 2), Deg(B1.theta), Deg(B2.theta),
                                 Deg(B1.theta + B1.delta), Deg(B2.theta + B2.delta),
                                 Deg(-C.delta / 2), Deg(C.delta / 2)};
  if (U) {
    ex.insert(ex.begin(), Int(U->Sec().tf));
    ex.push_back(Deg(-U->delta / 2));
    ex.push_back(Deg(-U->delta / 2));
  }
  r.Extras = ex;
}

void ComputeUnderChordOf(const Arm& U1, const Arm& U2, const Arm& Lo, const Settings& set,
                         Record& r);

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
  if (!U1 || !U2 || !Lo || Lo->dz >= 0) throw NotComputed{"KHONG PHU HOP KIEU"};
  ComputeUnderChordOf(*U1, *U2, *Lo, set, r);
}

void ComputeUnderChordOf(const Arm& U1, const Arm& U2, const Arm& Lo, const Settings& set,
                         Record& r) {
  NeedData({&U1, &U2, &Lo}, {&Lo});
  // The joint line is U2's bottom flange: its normal points down into the lower member.
  const double jx = std::cos(U2.theta + U2.delta), jz = std::sin(U2.theta + U2.delta);
  const double nx = jz, nz = -jx;  // downward normal of the joint line
  const Section& s = Lo.Sec();
  const double axisX = -Lo.dx / Lo.length, axisZ = -Lo.dz / Lo.length;
  const double phi = std::acos(std::clamp(std::abs(axisX * nx + axisZ * nz), 0.0, 1.0));
  const double hp = DepthOnPlate(s.h, phi);
  const std::vector<Demand> demands = AllSets(Lo, -nx, -nz);
  Section onPlate = s;
  onPlate.h = hp;
  const EndPlateChoice c = SearchEndPlate(
      set, hp, s.tf, s.tw, s.b, s.tw, U2.Sec().tf, demands,
      [&](const BoltLayout&, int, double, int t) {
        return SizeWelds(set.Hf0, std::max<double>(t, s.tf), FlangeSide(s.tf, t),
                         WebSide(s.tw, t), [&](int hff, int hfw) {
                           Worst w;
                           for (const Demand& d : demands)
                             w.Add(WeldGroupK(onPlate, hff, hfw, d, set), d.set,
                                   "HAN THANH: UNG SUAT");
                           return w;
                         });
      });
  const double cL = EndPlateCL(c.hf, c.lay);
  const double angle = std::acos(std::clamp(
      (Lo.dx * U2.dx + Lo.dz * U2.dz) / (Lo.length * U2.length), -1.0, 1.0));
  const int ts = PlateAtLeast(s.tf);
  Finish(r, c.worst, c.hf, c.hfWeb);
  r.Values = {Int(c.n), Int(c.lay.d), Int(c.lay.e),   Int(c.lay.g), Int(hp), Deg(angle),
              Int(c.t), Int(cL),      Int(c.lay.b), Int(U2.Sec().h), Int(ts)};
  r.Detail = BoltText(c.n, c.lay.d) + " t=" + std::to_string(c.t);
  r.Extras = {Int(s.tw), Int(s.h - 2 * s.tf), Int(s.tf), Int(s.b), Int(U1.Sec().tf),
              Int(U2.Sec().tf), Deg(U2.theta), Deg(-(U1.theta + U1.delta)),
              Deg(std::atan2(Lo.dx, -Lo.dz)), Deg(U2.theta + U2.delta),
              Int((U2.Sec().b - U2.Sec().tw) / 2)};
}

// 16: the second member welded to the carrier's flange.
void ComputeWelded(const Joint& j, const Settings& set, Record& r) {
  j.ExactlyArms(2);
  const auto verticals = j.Select([](const Arm& a) { return a.vertical; });
  const Arm* carrier = nullptr;
  const Arm* second = nullptr;
  if (verticals.size() == 1) {
    carrier = verticals.front();
    for (const Arm& a : j.Arms())
      if (&a != carrier) second = &a;
  } else {
    carrier = j.Arms()[0].Left() ? &j.Arms()[0] : &j.Arms()[1];
    second = carrier == &j.Arms()[0] ? &j.Arms()[1] : &j.Arms()[0];
  }
  NeedData({carrier, second}, {second});
  // Normal to the carrier's axis, from the second member into the joint.
  double nx = -carrier->dz / carrier->length, nz = carrier->dx / carrier->length;
  if (nx * second->dx + nz * second->dz > 0) {
    nx = -nx;
    nz = -nz;
  }
  const Section& s = second->Sec();
  const double axisX = second->dx / second->length, axisZ = second->dz / second->length;
  const double phi = std::acos(std::clamp(std::abs(axisX * nx + axisZ * nz), 0.0, 1.0));
  const double hp = DepthOnPlate(s.h, phi);
  Section onPlate = s;
  onPlate.h = hp;
  const std::vector<Demand> demands = AllSets(*second, nx, nz);
  const double carrierFlange = carrier->Sec().tf;
  const WeldLegs leg = SizeWelds(set.Hf0, std::max(carrierFlange, s.tf),
                                 FlangeSide(s.tf, carrierFlange), WebSide(s.tw, carrierFlange),
                                 [&](int hff, int hfw) {
                                   Worst w;
                                   for (const Demand& d : demands)
                                     w.Add(WeldGroupK(onPlate, hff, hfw, d, set), d.set,
                                           "HAN THANH: UNG SUAT");
                                   return w;
                                 });
  const double lf = 2 * s.b - s.tw - 30, lw = 2 * (hp - 2 * s.tf - 10);
  const double angle = std::acos(std::clamp(
      (carrier->dx * second->dx + carrier->dz * second->dz) / (carrier->length * second->length),
      -1.0, 1.0));
  Finish(r, leg.worst, leg.flange, leg.web);
  r.Values = {Int(hp), Int(s.b), Int(2 * lf + lw), Deg(angle), Int(PlateAtLeast(s.tf))};
}

// 8, 9: a beam on flange plates and angle cleats at a stepped column.
void ComputeCleats(const Joint& j, const Settings& set, Record& r) {
  j.ExactlyArms(3);
  const Arm& Lo = j.One(IsVerticalBelow);
  const Arm& U = j.One(IsVerticalAbove);
  const Arm& B = j.One(IsSloped);
  NeedData({&Lo, &U, &B}, {&B});
  const Section& s = B.Sec();
  const double h = s.h;
  const std::vector<Demand> demands = AllSets(B, B.Left() ? 1 : -1, 0);
  const double fw = set.Weld * set.GammaC;
  double Nf = 0;
  for (const Demand& d : demands) Nf = std::max(Nf, d.M / (h - s.tf) + std::abs(d.C) / 2);
  // The flange plates are welded to the column's flange: never wider than it (the narrower of the
  // two column parts at the joint), and wide enough to take the beam's flange with its welds.
  const double bC = std::min(Lo.Sec().b, U.Sec().b);
  const double bp = std::min(Ceil10(s.b + 40), std::floor(bC / 10 + 1e-9) * 10);
  const double Lp = Ceil10(std::max(bp, Nf / (2 * set.Hf0 * fw) + 10));
  const int tp = PlateAtLeast(std::max(8.0, Nf / (bp * set.f * set.GammaC)));
  const double e = 30, LA = h - 2 * e;
  double maxS = 0;
  for (const Demand& d : demands) maxS = std::max(maxS, d.S);
  Worst w;
  const double cleat = std::max(6.0, maxS / (2 * LA * set.fv * set.GammaC));
  Angle angle = AngleAtLeast(63, cleat);
  int nb = 0, db = 0;
  double gb = 0, eb = 0;
  if (r.Code == 9) {
    // One row of n bolts per cleat: the first diameter, then the first count, that carries the
    // shear (the largest count tried of the last diameter when none does).
    Worst bolts;
    for (int d : set.Bolts) {
      const int dh = BoltHole(d);
      angle = AngleAtLeast(std::max(63.0, 3.0 * dh), cleat);
      eb = Ceil5(e + 2 * dh);
      // The holes through the cleats' outstanding legs keep 1.5 dh from the toe and clear the
      // other leg (ta + dh/2 from the heel), and the bolts' heads and washers there fit beside
      // that leg and its root fillet (ta + r + s from the heel): the rule's gauge tw + a + ta
      // where it leaves that, else the widest multiple of 5 that does, else the next leg of the
      // table.
      for (;;) {
        gb = Ceil5(s.tw + angle.a + angle.t);
        const double widest = s.tw + 2 * (angle.a - 1.5 * dh);
        if (gb > widest + 1e-9) gb = std::floor(widest / 5 + 1e-9) * 5;
        const double fromHeel = std::max(angle.t + dh / 2.0,
                                         angle.t + AngleRootRadius(angle.a) + BoltSeatRadius(d));
        if (gb / 2 - s.tw / 2 >= fromHeel - 1e-9) break;
        const Angle next = AngleAtLeast(angle.a + 1, angle.t);
        if (next.a == angle.a && next.t == angle.t) break;
        angle = next;
      }
      const double A = std::numbers::pi / 4 * d * d;
      const double perBolt =
          set.BoltKind == 3
              ? set.Friction * set.GammaB / set.GammaB2 * set.BoltTension * NetArea(d)
              : std::min(set.BoltShear * set.GammaB * A,
                         set.BoltBearing * d * std::min<double>(angle.t, Lo.Sec().tf) * set.GammaB);
      for (int n = 2;; ++n) {
        bolts = Worst{};
        for (const Demand& dm : demands) bolts.Add(dm.S / (2 * n) / perBolt, dm.set, "BULONG: CAT");
        nb = n;
        db = d;
        if (bolts.Ok() || (h - 2 * eb) / n < 2.5 * dh - 1e-9) break;
      }
      if (bolts.Ok()) break;
    }
    w.Add(bolts);
  }
  const WeldLeg leg =
      SizeWeld(set.Hf0, std::max<double>(tp, s.tf), std::min<double>(s.tw, tp), [&](int hf) {
        Worst ww;
        for (const Demand& d : demands) {
          const double nf = d.M / (h - s.tf) + std::abs(d.C) / 2;
          ww.Add(nf / (fw * hf * 2 * (Lp - 10)), d.set, "HAN BAN CANH: UNG SUAT");
          ww.Add(nf / (bp * tp * set.f * set.GammaC), d.set, "BAN CANH: KEO");
          ww.Add(d.S / (2 * LA * angle.t * set.fv * set.GammaC), d.set, "THEP GOC: CAT");
          if (r.Code == 8)
            ww.Add(d.S / (fw * hf * 2 * (LA - 10)), d.set, "HAN GOC: UNG SUAT");
        }
        return ww;
      });
  w.Add(leg.worst);
  if (bp < s.b + 20 - 1e-9)
    w.Fail("BAN CANH: HEP " + MmText(bp) + " " + MmText(bC) + " " + MmText(s.b + 20));
  const int ts = PlateAtLeast(s.tf);
  AddStepRibs(set, Lo, U, h - 2 * ts, w, r);
  Finish(r, w, leg.hf, leg.hf);
  r.Values = {AngleName(angle), Int(h), Int(e), Int(tp), Int(ts)};
  if (r.Code == 9)
    r.Values.insert(r.Values.begin(), {Int(nb), Int(db), Int(eb), Int(gb)});
  r.Detail = (r.Code == 9 ? BoltText(nb, db) : std::string()) + " t=" + std::to_string(tp);
  const Section &l = Lo.Sec(), &u = U.Sec();
  // The column parts at their depths over the flanges: the detail takes the clear depth between
  // the flanges (and its stiffeners' length) from them.
  r.Extras = {Int(l.h), Int(l.tf), Int(s.tw), Int(s.tf), Int(s.b), Int(u.tw),
              Int(u.h), Int(u.tf), Int(u.b), Int(l.b), Int((l.b - l.tw) / 2),
              Int(Lp), Deg(B.theta), Deg(B.theta + B.delta), Deg(U.delta), Deg(Lo.delta),
              Int(bp)};
}

// ---------------------------------------------------------------------------------------------
// D. Crane brackets.

struct BracketSide {
  int t = 0, DR = 0, tw = 0, ts = 0;
  double d = 0, r = 0, hb = 0, p = 0, e = 0, bb = 0;
  Worst worst;
  int hf = 0;
};

// The bracket plates stop at 25 mm: a thicker plate welded onto a column flange is not built.
constexpr int kBracketPlateMax = 25;

// The crane beam's flange clears the face of the column a bracket is welded to by this much at the
// least: below it the beam would stand on the column, and no bracket stands out to carry it.
constexpr double kBracketClearance = 30;

// The least eccentricity (mm, crane axis to column axis) that leaves a bracket an outstand on a
// column of depth D: the beam's half flange and the clearance beyond the column's face.
double LeastBracketEccentricity(const CraneBeam& beam, double D) {
  return D / 2 + beam.FlangeWidth / 2 + kBracketClearance;
}

// One bracket side at plate thickness t and root depth DR on a column of depth D (the column the
// bracket is welded to, centred on its node: the bracket's lever and projection are taken from
// its face); tC is the column flange the bracket is welded onto (its welds are capped by it as by
// the bracket's own plates).
BracketSide SizeBracketAt(const Settings& set, const CraneBeam& beam, double D, double B, double tC,
                          int t, int DR) {
  BracketSide s;
  s.t = t;
  s.DR = DR;
  s.ts = PlateAtLeast(t);
  const double V = beam.Dmax;
  const double a = beam.Eccentricity - D / 2;
  s.bb = beam.FlangeWidth;
  s.hb = beam.WebHeight + 2 * beam.FlangeThickness;
  s.e = Ceil10(s.bb / 2 + 30);
  s.p = a + s.e;
  const double M = V * a;
  s.d = Ceil10(DR / 2.0);
  s.r = DR - s.d;
  const double hw = DR - 2.0 * t;
  // The web is never thicker than the plates it joins: a web that would need more fails here.
  const int twNeeded = PlateAtLeast(std::max(8.0, V / (hw * set.fv * set.GammaC)));
  s.tw = std::min(twNeeded, t);
  const double fg = set.f * set.GammaC;
  const double arm = (DR - t) / 2.0;
  const double I = s.tw * hw * hw * hw / 12 + 2 * (B * t * t * t / 12.0 + B * t * arm * arm);
  Worst& w = s.worst;
  w.Add(M * (DR / 2.0) / I / fg, 0, "VAI COT: UON");
  const double tau = V / (s.tw * hw);
  w.Add(tau / (set.fv * set.GammaC), 0, "VAI COT: CAT");
  const double sigma1 = M * (hw / 2) / I;
  w.Add(std::sqrt(sigma1 * sigma1 + 3 * tau * tau) / (1.15 * fg), 0, "VAI COT: UNG SUAT");
  const double tanBeta = s.r / (s.p - t);
  const double Cb = M / (DR - t) * std::sqrt(1 + tanBeta * tanBeta);
  w.Add(Cb / (B * t * fg), 0, "VAI COT: NEN");
  if ((B - s.tw) / 2 > 15.0 * t + 1e-9)
    w.Fail("VAI COT: CANH THUA " + MmText((B - s.tw) / 2) + " " + MmText(15.0 * t));
  w.Add(V / (t * (B - s.tw) * fg), 0, "VAI COT: EP");
  const double fw = set.Weld * set.GammaC;
  const WeldLeg leg = SizeWeld(set.Hf0, std::max<double>(t, s.tw), ThinnestOf(s.tw, tC, t),
                               [&](int hf) {
                                 Worst ww;
                                 ww.Add(V / (2 * hf * (hw - 10)) / fw, 0, "HAN VAI COT: UNG SUAT");
                                 ww.Add(Cb / (2 * hf * (B - 10)) / fw, 0, "HAN VAI COT: UNG SUAT");
                                 return ww;
                               });
  s.hf = leg.hf;
  w.Add(leg.worst);
  return s;
}

std::vector<std::string> BracketValues(const BracketSide& s) {
  return {Int(s.t), Int(s.t), Int(s.t), Int(s.t), Int(s.ts), Int(s.tw),
          Int(s.r), Int(s.d), Int(s.hb), Int(s.p), Int(s.e), Int(s.bb)};
}

void ComputeBracket(const Joint& j, const FrameInput& frame, const Settings& set, Record& r) {
  const CraneBeamAt* at = nullptr;
  for (const auto& [node, a] : frame.CranePositions)
    if (node == r.Node) at = &a;
  auto beam = [&](int i) -> const CraneBeam* {
    if (i < 1 || i > static_cast<int>(frame.CraneBeams.size())) return nullptr;
    return &frame.CraneBeams[static_cast<std::size_t>(i - 1)];
  };
  // The beams at the node and the side each lies on (toward the beam's other node).
  struct Side {
    const CraneBeam* beam;
    bool right;
  };
  std::vector<Side> sides;
  if (at) {
    for (int i : {at->Ending, at->Starting}) {
      if (!beam(i)) continue;
      double otherX = j.N().X;
      for (const auto& [node, a] : frame.CranePositions)
        if (node != r.Node && (a.Ending == i || a.Starting == i))
          for (const Node& n : frame.Nodes)
            if (n.Number == node) otherX = n.X;
      const bool right = otherX != j.N().X ? otherX > j.N().X : i == at->Starting;
      sides.push_back({beam(i), right});
    }
  }
  if (sides.empty() || (r.Code == 21 && sides.size() < 2)) throw NotComputed{"KHONG CO DAM CAU TRUC"};
  if (r.Code == 20) sides.resize(1);
  if (r.Code == 21 && sides[0].right) std::swap(sides[0], sides[1]);
  // sides: for 21 [left, right]
  const Arm& Lo = j.One(IsVerticalBelow);
  const Arm& U = j.One(IsVerticalAbove);
  if (!Lo.atNode || !U.atNode || !Lo.atFar || !U.atFar) throw NotComputed{"KHONG CO TIET DIEN"};
  const Section &u = U.Sec(), &l = Lo.Sec();
  // Both columns are centred on the node: an upper column deeper than the lower one stands with
  // its outer flange beyond the lower column's face, on nothing the bracket provides.
  if (u.h > l.h + 1e-9) throw NotComputed{"COT TREN SAU HON COT DUOI " + MmText(u.h) + " " + MmText(l.h)};
  // The bracket is welded to the column below it (its web and bottom plate meet that column's
  // flange): its lever and projection are taken from that column's face, whatever the depth of
  // the column above. Its width is the upper column's flange, on which that column stands.
  const double D = l.h, B = u.b;
  // An eccentricity that leaves the crane beam on the column itself gives no bracket: refused
  // with the eccentricity and the least value (m, whole mm up) that leaves an outstand.
  for (const Side& side : sides) {
    const double least = LeastBracketEccentricity(*side.beam, D);
    if (side.beam->Eccentricity < least - 1e-9)
      throw NotComputed{BracketEccentricityReason(side.beam->Eccentricity, least)};
  }
  // One thickness for every side: the first that each side passes at some depth.
  std::vector<BracketSide> chosen(sides.size());
  // The column flange under the bracket's welds: the thinner of the two column parts at the node.
  const double tC = std::min(u.tf, l.tf);
  for (int t : kPlates) {
    if (t < 10 || t > kBracketPlateMax) continue;
    bool all = true;
    for (std::size_t i = 0; i < sides.size(); ++i) {
      bool found = false;
      for (int DR = 300; DR <= 1200; DR += 50) {
        chosen[i] = SizeBracketAt(set, *sides[i].beam, D, B, tC, t, DR);
        if (chosen[i].worst.Ok()) {
          found = true;
          break;
        }
      }
      all = all && found;
    }
    if (all) break;
  }
  Worst w;
  int hf = 0, DR = 0, tw = 0;
  for (const BracketSide& s : chosen) {
    w.Add(s.worst);
    hf = std::max(hf, s.hf);
    DR = std::max(DR, s.DR);
    tw = std::max(tw, s.tw);
  }
  Finish(r, w, hf, hf);
  r.Set = 0;
  r.Detail = " DR=" + std::to_string(DR) + " t=" + std::to_string(chosen[0].t) +
             " tw=" + std::to_string(tw);
  // Each column part at its own depth: the lower column may be deeper than the upper one. The
  // lower column's web and flange width close the extras: its stiffeners stand between them.
  const std::string hL = Int(l.h - 2 * l.tf);
  if (r.Code == 20) {
    r.Values = BracketValues(chosen[0]);
    r.Extras = {hL, Int(l.tf), Int(u.tw), Int(u.h - 2 * u.tf), Int(u.tf), Int(B),
                Deg(-U.delta / 2), Deg(-U.delta / 2), Deg(-Lo.delta / 2), Deg(-Lo.delta / 2),
                Int(l.tw), Int(l.b)};
  } else {
    r.Values = BracketValues(chosen[1]);
    r.Values.push_back(Int(B));
    for (const std::string& v : BracketValues(chosen[0])) r.Values.push_back(v);
    r.Extras = {hL, Int(l.tf), Int(u.tw), Int(u.h - 2 * u.tf), Int(u.tf), Deg(-U.delta / 2),
                Deg(-U.delta / 2), Deg(-Lo.delta / 2), Int(l.tw), Int(l.b)};
  }
}

// ---------------------------------------------------------------------------------------------
// E. Column bases.

struct BaseGeometry {
  int d = 0, dh = 0;
  double B = 0, L = 0, c = 0, a = 0, tg = 0, tt = 0, tc = 0, xb = 0, P = 0;
  // The anchors' rows at each end along the traverses (25: one, or two a pitch pr apart on a
  // chair the wider by it), two anchors c apart in each.
  int rows = 1;
  double pr = 0;
  int PerSide() const { return 2 * rows; }
  bool fits = true;
  std::string misfit;  // why the anchors do not fit (a joint reason)
};

// The least distance of an anchor hole from the edge of the plate it passes through: the detail
// draws no hole nearer.
double LeastAnchorHoleEdge(double dh) { return 1.5 * dh; }

std::string AnchorHoleEdgeReason(const char* plate, double dh, double edge) {
  return std::string(plate) + ": LO NEO CACH MEP " + MmText(dh) + " " + MmText(edge) + " " +
         MmText(LeastAnchorHoleEdge(dh));
}

struct BaseForces {
  double sigmaMax = 0, sigmaMin = 0, Z = 0, T = 0, Va = 0;
  bool bears = true;  // the eccentric bearing of a pinned base can take the moment
};

BaseForces BaseAt(int code, const BaseGeometry& g, const Demand& dm) {
  BaseForces f;
  const double C = dm.C, M = dm.M, B = g.B, L = g.L;
  const double Cp = std::max(0.0, C);
  if (code == 22) {
    f.T = std::max(0.0, -C) / 2;
    if (M > 1e-6) {
      if (C <= 0 || M / C >= L / 2) {
        f.bears = false;
        f.sigmaMax = 0;
      } else {
        const double e = M / C;
        f.sigmaMax = e > L / 6 ? 2 * C / (3 * B * (L / 2 - e)) : C / (B * L) + 6 * M / (B * L * L);
      }
    } else {
      f.sigmaMax = C / (B * L);
    }
    f.sigmaMin = C / (B * L) - 6 * M / (B * L * L);
    f.Va = std::max(0.0, dm.S - 0.3 * Cp) / 2;
    return f;
  }
  f.sigmaMax = C / (B * L) + 6 * M / (B * L * L);
  f.sigmaMin = C / (B * L) - 6 * M / (B * L * L);
  f.Z = AnchorSidePull(M, C, L, g.xb);
  f.T = f.Z / g.PerSide();
  f.Va = std::max(0.0, dm.S - 0.3 * Cp) / (2 * g.PerSide());
  return f;
}

void ComputeBase(const Joint& j, const Settings& set, Record& r) {
  const Arm& C = j.One(IsVerticalAbove);
  if (!j.Select(IsVerticalBelow).empty()) throw NotComputed{"KHONG PHU HOP KIEU"};
  NeedData({&C});
  const Section& s = C.Sec();
  const double h = s.h, hf0 = set.Hf0;
  const std::vector<Demand> demands = AllSets(C, 0, -1);
  const double Rb = j.N().Rb;
  const int code = r.Code;
  auto geometryFor = [&](int d, double L, int rows = 1) {
    BaseGeometry g;
    g.d = d;
    g.dh = AnchorHole(d);
    g.L = L;
    if (code == 22 || code == 23) {
      g.B = s.b;
      g.c = Ceil5(s.tw + 2 * hf0 + 2 * d);
      g.fits = (g.B - g.c) / 2 >= LeastAnchorHoleEdge(g.dh) - 1e-9;
      if (!g.fits) g.misfit = AnchorHoleEdgeReason("BAN DE", g.dh, (g.B - g.c) / 2);
      g.xb = L / 6;
    } else if (code == 24) {
      g.a = Ceil5(3 * g.dh);
      g.tg = PlateAtLeast(std::max(8.0, s.tw));
      g.B = Ceil10(std::max(s.b + 100, g.a + g.tg + 2 * hf0 + 2 * d));
      g.xb = L / 2 - g.a / 2;
    } else {
      g.tt = PlateAtLeast(std::max(10.0, s.tf));
      g.B = Ceil10(s.b + 2 * g.tt + 100);
      // The chairs span bf + 2 tt across the traverses: the anchors c apart stand 1.5 dh at the
      // least from their ends, closer together where half the flange width would leave less.
      const double chair = s.b + 2 * g.tt;
      const double cMax = std::floor((chair - 2 * LeastAnchorHoleEdge(g.dh)) / 5 + 1e-9) * 5;
      g.c = std::min(Ceil5(s.b / 2), cMax);
      if ((chair - g.c) / 2 < LeastAnchorHoleEdge(g.dh) - 1e-9 || g.c < 2 * d - 1e-9) {
        g.c = std::max(g.c, Ceil5(2 * d));
        g.fits = false;
        g.misfit = AnchorHoleEdgeReason("BAN DO NEO", g.dh, (chair - g.c) / 2);
      } else if ((s.b - g.c) / 2 < d - 1e-9) {
        g.fits = false;
        g.misfit = "BULONG NEO: CACH SUON " + MmText((s.b - g.c) / 2) + " " + MmText(d);
      }
      // The inner row stands 2 d beyond the plate's end, a second row pr = 2.5 dh further out (the
      // least spacing of bolts) on the same chair: the anchors' lever is their rows' middle.
      const double tc = Ceil5(3 * g.dh);
      g.rows = rows;
      g.pr = rows > 1 ? Ceil5(2.5 * g.dh) : 0;
      g.tc = tc + (rows - 1) * g.pr;
      g.xb = L / 2 + 2 * d + (rows - 1) * g.pr / 2;
      g.P = L + 4 * d + 2 * (rows - 1) * g.pr + tc;
    }
    return g;
  };
  auto startL = [&](int d) {
    if (code == 24) {
      const double a = Ceil5(3 * AnchorHole(d));
      return Ceil10(h + a + 2 * d + 2 * hf0);
    }
    return Ceil10(h + 100);
  };
  auto foundationLength = [&](const BaseGeometry& g) { return (code == 25 ? g.P : g.L) + 300; };
  // The concrete's utilisation; none where bearing cannot carry the moment at all.
  auto concreteK = [&](const BaseGeometry& g, const Demand& dm) -> std::optional<double> {
    const BaseForces f = BaseAt(code, g, dm);
    if (!f.bears) return std::nullopt;
    const double Ap = g.B * g.L, Af = (g.B + 300) * foundationLength(g);
    const double Rloc = std::min(1.5, std::cbrt(Af / Ap)) * Rb;
    return std::max(0.0, f.sigmaMax) / Rloc;
  };
  auto concreteBears = [&](const BaseGeometry& g, const Demand& dm) {
    const std::optional<double> k = concreteK(g, dm);
    return k && *k <= 1 + 1e-9;
  };
  auto anchorK = [&](const BaseGeometry& g, const Demand& dm) {
    const BaseForces f = BaseAt(code, g, dm);
    const double An = NetArea(g.d);
    return std::hypot(f.T / (An * set.AnchorTension * set.GammaBa), f.Va / (An * set.fv));
  };
  BaseGeometry g;
  std::optional<BaseGeometry> lastFitting;  // the largest diameter whose anchors fit
  bool found = false;
  // The anchors of `rows` rows at each end: each diameter at the shortest plate under which the
  // concrete bears, then, none passing, each diameter in turn on a longer plate (up to the same
  // 3 h; the anchors' lever grows with the plate).
  auto search = [&](int rows) {
    for (int d : set.Anchors) {
      const double L0 = startL(d);
      g = geometryFor(d, L0, rows);
      if (!g.fits) continue;
      bool bears = false;
      for (double L = L0; L <= std::max(L0, 3 * h) + 1e-9; L += 10) {
        g = geometryFor(d, L, rows);
        bears = true;
        for (const Demand& dm : demands) bears = bears && concreteBears(g, dm);
        if (bears) break;
      }
      if (rows == 1) lastFitting = g;
      if (!bears) continue;
      bool anchorsPass = true;
      for (const Demand& dm : demands) anchorsPass = anchorsPass && anchorK(g, dm) <= 1 + 1e-9;
      if (anchorsPass) return true;
    }
    for (int d : set.Anchors) {
      const double L0 = startL(d);
      if (!geometryFor(d, L0, rows).fits) continue;
      for (double L = L0; L <= std::max(L0, 3 * h) + 1e-9; L += 10) {
        const BaseGeometry longer = geometryFor(d, L, rows);
        bool passes = true;
        for (const Demand& dm : demands)
          passes = passes && concreteBears(longer, dm) && anchorK(longer, dm) <= 1 + 1e-9;
        if (passes) {
          g = longer;
          return true;
        }
      }
    }
    return false;
  };
  found = search(1);
  // A base with traverses whose four anchors fail at every diameter and plate takes a second row
  // at each end (eight anchors) before it fails; one that fails with them too is written with its
  // four as before.
  if (!found && code == 25) found = search(2);
  Worst w;
  if (!found) {
    // None passed: the largest diameter whose anchors the plate holds, which fails its checks
    // below (status 1); when no diameter fits, the smallest (the nearest to fitting), failed for
    // its anchors' place.
    if (lastFitting) {
      g = *lastFitting;
    } else {
      g = geometryFor(set.Anchors.front(), startL(set.Anchors.front()));
      w.Fail(g.misfit);
    }
  }
  // Plate panels and the anchor strip, per force set.
  const double fg = set.f * set.GammaC;
  std::vector<double> mSet(demands.size());
  double mMax = 0;
  for (std::size_t i = 0; i < demands.size(); ++i) {
    const BaseForces f = BaseAt(code, g, demands[i]);
    const double sg = std::max(0.0, f.sigmaMax);
    double m = 0;
    if (code == 22 || code == 23) {
      m = std::max(CantileverMoment(sg, (g.L - h) / 2),
                   ThreeSidesMoment(sg, h - 2 * s.tf, (g.B - s.tw) / 2));
      const double ca = g.c / 2 - s.tw / 2 - hf0;
      if (ca > 0) m = std::max(m, f.T * ca / (2 * ca));
    } else if (code == 24) {
      m = std::max(TwoSidesMoment(sg, (g.L - h) / 2, (g.B - g.tg) / 2),
                   ThreeSidesMoment(sg, (h - 2 * s.tf - g.tg) / 2, (g.B - s.tw) / 2));
      // The anchor in the plate's corner (its square a wide) is held by the gusset beside it and,
      // where the flange reaches the anchor's line, by the column's flange across the plate: the
      // two crossed strips share its force. A flange that stops short of that line leaves the
      // strip to the nearer weld to carry it all.
      const double toGusset = g.B / 2 - g.a / 2 - g.tg / 2 - hf0;
      const double toFlange = (g.L - h) / 2 - g.a / 2 - hf0;
      if ((g.B - s.b) / 2 <= g.a / 2 + 1e-9) {
        m = std::max(m, CrossedStripsMoment(f.T, toGusset, toFlange, g.a));
      } else if (const double ca = std::min(toGusset, toFlange); ca > 0) {
        m = std::max(m, f.T * ca / g.a);
      }
    } else {
      m = std::max({CantileverMoment(sg, (g.B - s.b - 2 * g.tt) / 2),
                    ThreeSidesMoment(sg, (s.b - s.tw) / 2, (g.L - h) / 2),
                    FourSidesMoment(sg, (h - 3 * s.tf) / 2, (s.b - s.tw) / 2)});
    }
    mSet[i] = m;
    mMax = std::max(mMax, m);
  }
  const int t = PlateAtLeast(std::max(std::sqrt(6 * mMax / fg), s.tf));
  for (std::size_t i = 0; i < demands.size(); ++i) {
    const Demand& dm = demands[i];
    if (const std::optional<double> k = concreteK(g, dm)) {
      w.Add(*k, dm.set, "BE TONG MONG: EP");
    } else if (dm.C <= 0) {
      w.Fail("CHAN COT: KHONG CHIU MO MEN");
    } else {
      w.Fail("CHAN COT: LECH TAM " + MmText(dm.M / dm.C) + " " + MmText(g.L / 2));
    }
    w.Add(anchorK(g, dm), dm.set, "BULONG NEO: UNG SUAT");
    w.Add(6 * mSet[i] / (double(t) * t * fg), dm.set, "BAN DE: UON");
  }
  const double fw = set.Weld * set.GammaC;
  Section column = s;
  // Gussets (24) and traverses (25): a cantilever plate from the flange.
  double hs = 0, gg = 0;
  double hc = 0, ge = 0;
  auto gussetWorst = [&](double thick, double height, int hf, const std::vector<double>& Mg,
                         const std::vector<double>& Vg) {
    Worst gw;
    for (std::size_t i = 0; i < demands.size(); ++i) {
      gw.Add(Vg[i] / (thick * height * set.fv * set.GammaC), demands[i].set, "SUON: CAT");
      gw.Add(6 * Mg[i] / (thick * height * height * fg), demands[i].set, "SUON: UON");
      const double tM = 6 * Mg[i] / (2 * hf * (height - 10) * (height - 10));
      const double tV = Vg[i] / (2 * hf * (height - 10));
      gw.Add(std::hypot(tM, tV) / fw, demands[i].set, "HAN SUON: UNG SUAT");
    }
    return gw;
  };
  std::vector<double> Mg(demands.size()), Vg(demands.size());
  double plateThick = 0;
  if (code == 24 || code == 25) {
    plateThick = code == 24 ? g.tg : g.tt;
    for (std::size_t i = 0; i < demands.size(); ++i) {
      const BaseForces f = BaseAt(code, g, demands[i]);
      const double sg = std::max(0.0, f.sigmaMax);
      if (code == 24) {
        const double q = sg * g.B, lg = (g.L - h) / 2;
        Mg[i] = std::max(q * lg * lg / 2, f.Z * (g.L / 2 - g.a / 2 - h / 2));
        Vg[i] = std::max(q * lg, f.Z);
      } else {
        const double c = (g.L - h) / 2;
        Mg[i] = std::max(sg * (g.B / 2) * c * c / 2, (f.Z / 2) * (g.xb - h / 2));
        Vg[i] = std::max(sg * (g.B / 2) * c, f.Z / 2);
      }
    }
    const double MgMax = *std::max_element(Mg.begin(), Mg.end());
    const double VgMax = *std::max_element(Vg.begin(), Vg.end());
    hs = Ceil10(std::max({150.0, std::sqrt(6 * MgMax / (plateThick * fg)),
                          VgMax / (plateThick * set.fv * set.GammaC)}));
  }
  // The column's own weld to the plate takes what reaches the plate directly. Per set and per
  // side, the gussets (24) or the two traverses (25) welded to a flange take that set's own force
  // out of it: on a pressed side the bearing they are sized for, sigma B (L - h)/2; on a pulled
  // side the share of the anchors' pull the plate delivers to them (24: the gusset's crossed strip
  // of each anchor; 25: all of it, the anchors standing on the traverses' chairs).
  std::vector<Demand> direct = demands;
  if (code == 24 || code == 25) {
    double pulled = 1;  // the share of an anchor's pull that reaches the gusset or traverses
    if (code == 24) {
      const double toGusset = g.B / 2 - g.a / 2 - g.tg / 2 - hf0;
      const double toFlange = (g.L - h) / 2 - g.a / 2 - hf0;
      pulled = (g.B - s.b) / 2 <= g.a / 2 + 1e-9 ? CrossedStripShare(toGusset, toFlange)
                                                  : (toGusset <= toFlange ? 1.0 : 0.0);
    }
    const double end = (g.L - h) / 2;
    for (std::size_t i = 0; i < direct.size(); ++i) {
      const Demand& dm = demands[i];
      const BaseForces f = BaseAt(code, g, dm);
      double V1 = 0, V2 = 0;
      if (dm.C < 0 && dm.M <= -dm.C * g.xb) {  // every anchor pulls
        V1 = -pulled * (-dm.C - f.Z);
        V2 = -pulled * f.Z;
      } else {
        V1 = std::max(0.0, f.sigmaMax) * g.B * end;
        V2 = f.Z > 0 ? -pulled * f.Z : std::max(0.0, f.sigmaMin) * g.B * end;
      }
      direct[i] = WeldDemandBesideFlangeParts(dm, V1, V2, h, s.tf);
    }
  }
  const WeldLeg leg = SizeWeld(
      hf0, std::max<double>({double(t), s.tf, plateThick}),
      ThinnestOf(s.tw, s.tf, std::min(double(t), plateThick > 0 ? plateThick : double(t))),
      [&](int hf) {
        Worst ww;
        for (const Demand& d : direct)
          ww.Add(WeldGroupK(column, hf, d, set), d.set, "HAN COT: UNG SUAT");
        return ww;
      });
  w.Add(leg.worst);
  int hf = leg.hf;
  if (code == 24 || code == 25) {
    // The gussets' (traverses') welds take the leg their own forces need, from the same start and
    // cap, before the plates grow taller; the record's leg is the larger of the two.
    const WeldLeg gusset = SizeWeld(
        hf0, std::max<double>({double(t), s.tf, plateThick}),
        ThinnestOf(s.tw, s.tf, std::min(double(t), plateThick)),
        [&](int legMm) { return gussetWorst(plateThick, hs, legMm, Mg, Vg); });
    hf = std::max(hf, gusset.hf);
    while (hs < 3 * h && !gussetWorst(plateThick, hs, hf, Mg, Vg).Ok()) hs += 10;
    w.Add(gussetWorst(plateThick, hs, hf, Mg, Vg));
    gg = Ceil10(std::max(50.0, hs / 3));
  }
  if (code == 25) {
    double Tmax = 0;
    for (const Demand& dm : demands) Tmax = std::max(Tmax, BaseAt(code, g, dm).T);
    // Each chair spans bf + tt between the traverses' middles under its anchors, two to a row c
    // apart; its section is the chair's width less a hole for each row.
    const double Mc = g.rows * Tmax * (s.b + g.tt - g.c) / 2;
    hc = PlateAtLeast(std::sqrt(6 * Mc / ((g.tc - g.rows * g.dh) * fg)));
    ge = Ceil10(hs / 3);
  }
  Finish(r, w, hf, hf);
  const double Bf = g.B + 300, P = foundationLength(g);
  r.Values = {std::to_string(r.Node), std::to_string(code - 21), Int(h), Int(s.tf), Int(s.tw),
              Int(s.b), Int(g.L), Int(t), std::to_string(g.d), Int(Bf), Int(P)};
  const std::string aL = Deg(-C.delta / 2);
  if (code == 22 || code == 23) {
    r.Extras = {Int(g.c), aL, aL};
  } else if (code == 24) {
    r.Values.push_back(Int(hs));
    r.Values.push_back(Int(g.B));
    r.Extras = {Int(g.tg), Int(gg), Int(g.a), aL, aL};
  } else {
    r.Values.push_back(Int(hs));
    r.Values.push_back(Int(g.B));
    r.Values.push_back(Int(hs));
    r.Extras = {Int(g.tc), Int(ge), Int(ge), Int(hc), Int(g.tt), Int(g.tc), "50", Int(g.c), aL, aL};
    // Anchors other than four close the record with their count.
    if (g.rows > 1) r.Extras.push_back(std::to_string(2 * g.PerSide()));
  }
}

// Dialog positions of each member type (zeros of a record that is not computed).
int DialogCount(int code) {
  static const int kCounts[] = {0, 6,  10, 10, 5,  9, 4, 10, 5,  9, 17,
                                7, 15, 11, 10, 6,  5, 17, 7, 15, 12, 25};
  return code >= 1 && code <= 21 ? kCounts[code] : 0;
}

}  // namespace

std::vector<Job> PlanJobs(const FrameInput& frame) {
  std::vector<Job> jobs;
  for (const Node& n : frame.Nodes)
    if (n.Type >= 22 && n.Type <= 25) jobs.push_back({n.Number, n.Type});
  for (const Node& n : frame.Nodes) {
    int bracket = 0;
    for (const auto& [node, at] : frame.CranePositions)
      if (node == n.Number) bracket = at.Ending && at.Starting ? 21 : 20;
    const bool userBracket = n.Type == 20 || n.Type == 21;
    if (n.Type >= 1 && n.Type <= 21) jobs.push_back({n.Number, n.Type});
    if (bracket && !userBracket) jobs.push_back({n.Number, bracket});
  }
  return jobs;
}

// The diameters beyond the settings' list that a joint whose bolts fail in tension may name as the
// size it needs.
constexpr int kLargerBolts[] = {20, 22, 24, 27, 30, 36, 42, 48};

void ComputeWith(const Joint& j, const FrameInput& frame, const Settings& set, Record& r) {
  switch (r.Code) {
    case 1: case 2: ComputeRidge(j, set, r); break;
    case 3: case 4: case 5: case 6: ComputeKnee(j, set, r); break;
    case 7: case 10: case 17: ComputeBeamToColumn(j, set, r); break;
    case 8: case 9: ComputeCleats(j, set, r); break;
    case 13: ComputeUnderChord(j, set, r); break;
    case 16: ComputeWelded(j, set, r); break;
    case 20: case 21: ComputeBracket(j, frame, set, r); break;
    case 22: case 23: case 24: case 25: ComputeBase(j, set, r); break;
    default: throw NotComputed{"KHONG PHU HOP KIEU"};
  }
}

// The joint at r's node, computed as a joint of type `code` with the settings given, passes (one
// that cannot be computed so does not).
bool PassesAs(const Joint& j, const FrameInput& frame, const Settings& set, const Record& r,
              int code) {
  Record trial;
  trial.Node = r.Node;
  trial.Code = code;
  try {
    ComputeWith(j, frame, set, trial);
  } catch (const NotComputed&) {
    return false;  // e.g. no row of these bolts fits the plate
  }
  return trial.Status == 0;
}

// The largest diameter of the settings' list (`list` of the settings) and the least diameter of
// `larger` beyond it with which the joint passes, that list holding it alone; "CAN BULONG 30 36"
// then reads "30 36". Nothing when none passes (or the list is empty).
std::optional<std::string> LeastPassingDiameter(const Joint& j, const FrameInput& frame,
                                                const Record& r, std::vector<int> Settings::*list,
                                                std::span<const int> larger) {
  const std::vector<int>& given = frame.Set.*list;
  if (given.empty()) return std::nullopt;
  const int largest = *std::max_element(given.begin(), given.end());
  for (int d : larger) {
    if (d <= largest) continue;
    Settings trialSet = frame.Set;
    trialSet.*list = {d};
    if (PassesAs(j, frame, trialSet, r, r.Code))
      return std::to_string(largest) + " " + std::to_string(d);
  }
  return std::nullopt;
}

// A joint whose bolts fail in tension at the largest diameter of the list, every count and plate
// searched, names the least larger diameter with which it passes ("BULONG: CAN BULONG 30 36":
// M30 written, M36 needed), when one does.
void NameNeededBolts(const Joint& j, const FrameInput& frame, Record& r) {
  if (r.Status != 1 || (r.Governing != "BULONG: KEO" && r.Governing != "BULONG: HET MA SAT"))
    return;
  if (const auto sizes = LeastPassingDiameter(j, frame, r, &Settings::Bolts, kLargerBolts))
    r.Governing = "BULONG: CAN BULONG " + *sizes;
}

// A base whose anchors have no lever for the moment it is given fails where no plate or anchor of
// its own type mends it: a pinned base (22, its anchors on the plate's centre line) whose moment
// finds no compression to bear on or an eccentricity beyond the plate, a base 23 (its anchors at
// L/6, the plate's length at most 3 h) whose anchors fail in tension at every diameter that fits
// its flange (one whose anchors no flange holds names their holes' place instead).
// It names the first base of a longer lever (23 to 25) with which the joint passes ("CHAN COT:
// CAN KIEU 22 24"), when one does.
void NameNeededBase(const Joint& j, const FrameInput& frame, Record& r) {
  if (r.Status != 1) return;
  const bool noLever =
      r.Code == 22 && (r.Governing == "CHAN COT: KHONG CHIU MO MEN" ||
                       r.Governing.starts_with("CHAN COT: LECH TAM"));
  const bool anchors = r.Code == 23 && r.Governing == "BULONG NEO: UNG SUAT";
  if (!noLever && !anchors) return;
  for (int code = r.Code + 1; code <= 25; ++code) {
    if (PassesAs(j, frame, frame.Set, r, code)) {
      r.Governing = "CHAN COT: CAN KIEU " + std::to_string(r.Code) + " " + std::to_string(code);
      return;
    }
  }
}

// A knee of type 5 whose bolts fail, no larger diameter named, once its rows keep their distance
// from the angles' ends (they stand inside the column's depth, where the flanges leave the angles
// no room to reach them), names the knee of type 3 when that passes: its bolts clamp two plates
// ("BULONG: CAN KIEU HAI BAN 5 3"); else the knee of type 4 when that passes, its plate welded on
// the angles ("BULONG: CAN KIEU HAN 5 4").
void NameNeededKnee(const Joint& j, const FrameInput& frame, Record& r) {
  if (r.Status != 1 || r.Code != 5 || !r.Governing.starts_with("BULONG: ") ||
      r.Governing.starts_with("BULONG: CAN BULONG"))
    return;
  for (const auto& [code, reason] : {std::pair{3, "BULONG: CAN KIEU HAI BAN 5 3"},
                                     std::pair{4, "BULONG: CAN KIEU HAN 5 4"}}) {
    if (PassesAs(j, frame, frame.Set, r, code)) {
      r.Governing = reason;
      return;
    }
  }
}

// Anchor diameters beyond the settings' list a base may name.
constexpr int kLargerAnchors[] = {24, 27, 30, 36, 42, 48, 56, 64, 72, 80, 90, 100};

// A base whose anchors fail at the largest diameter of the list, every plate (and, for a base 25,
// every row count) searched, and which no base of a longer lever mends, names the least larger
// anchor diameter with which it passes ("BULONG NEO: CAN NEO 24 36": M24 written, M36 needed),
// when one does.
void NameNeededAnchors(const Joint& j, const FrameInput& frame, Record& r) {
  if (r.Status != 1 || r.Code < 22 || r.Code > 25 || r.Governing != "BULONG NEO: UNG SUAT") return;
  if (const auto sizes = LeastPassingDiameter(j, frame, r, &Settings::Anchors, kLargerAnchors))
    r.Governing = "BULONG NEO: CAN NEO " + *sizes;
}

Record Compute(const FrameInput& frame, const std::map<int, MemberData>& members, const Job& job) {
  Record r;
  r.Node = job.Node;
  r.Code = job.Code;
  r.Hf0 = static_cast<int>(std::nearbyint(frame.Set.Hf0));
  try {
    switch (job.Code) {
      case 11: case 12: case 14: case 15: case 18: case 19:
        throw NotComputed{"KIEU KHONG HO TRO"};
      default:
        break;
    }
    const Joint j(frame, members, job.Node);
    ComputeWith(j, frame, frame.Set, r);
    NameNeededBolts(j, frame, r);
    NameNeededKnee(j, frame, r);
    NameNeededBase(j, frame, r);
    NameNeededAnchors(j, frame, r);
  } catch (const NotComputed& nc) {
    r.Status = 2;
    r.k = 0;
    r.Set = 0;
    r.Hf = r.Hf0;
    r.HfWeb = 0;
    r.Reason = nc.reason;
    r.Extras.clear();
    r.Closing.clear();
    r.Detail.clear();
    const int count = r.IsBase() ? 9 : DialogCount(r.Code);
    r.Values.assign(static_cast<std::size_t>(count), "0");
    if (r.IsBase()) {
      r.Values.insert(r.Values.begin(), {std::to_string(r.Node), std::to_string(r.Code - 21)});
      if (r.Code >= 24) r.Values.insert(r.Values.end(), {"0", "0"});
      if (r.Code == 25) r.Values.push_back("0");
    }
  }
  return r;
}

std::string FactorText(const Record& r) {
  if (r.Status != 1) return FormatFixed(3, r.k);
  // (The thousandths up, less a hair that keeps an exact 1.2 at 1.200; above 1 stays above.)
  double up = std::ceil(r.k * 1000 - 1e-6) / 1000;
  if (r.k > 1 && up <= 1) up = 1.001;
  return FormatFixed(3, up);
}

TReadDataConjunction ResultsOf(const FrameInput& frame, const std::vector<Record>& records,
                               const std::string& basePath) {
  TReadDataConjunction c;
  c.BasePath = basePath;
  c.Present = true;
  c.Title = "VEK LIEN KET - TCVN 5575 - mm";
  if (!frame.CraneBeams.empty() && !frame.HasCranePositions) c.Title += " - KHONG CO VITRIDAM";
  for (const Record& r : records) {
    TConjunction t;
    t.Node = r.Node;
    t.Kind = 0;
    t.Group = r.IsBase() ? 0 : 1;
    t.TypeCode = r.IsBase() ? r.Code - 21 : r.Code;
    t.Values = r.Values;
    for (const std::string& v :
         {std::to_string(r.Status), FactorText(r), std::to_string(r.Hf),
          std::to_string(r.Set), std::to_string(r.Hf0)})
      t.Values.push_back(v);
    for (const std::string& v : r.Extras) t.Values.push_back(v);
    // A member whose web welds have a leg of their own closes its values with it: a record
    // without it has one leg for flanges and web.
    if (!r.IsBase() && r.Status != 2 && r.HfWeb > 0) t.Values.push_back(std::to_string(r.HfWeb));
    // Values that came later close the record after the web leg, written then whatever it is.
    if (!r.IsBase() && r.Status != 2 && !r.Closing.empty()) {
      if (r.HfWeb <= 0) t.Values.push_back(std::to_string(r.Hf));
      for (const std::string& v : r.Closing) t.Values.push_back(v);
    }
    if (!r.IsBase()) {
      if (r.Status == 2)
        t.Text = "KHONG TINH: " + r.Reason;
      else
        t.Text = std::string(r.Status == 0 ? "DAT" : "KHONG DAT") + " k=" + FactorText(r) +
                 r.Detail + " hf=" + std::to_string(r.Hf) +
                 (r.HfWeb > 0 ? "/" + std::to_string(r.HfWeb) : std::string()) + " (" +
                 kSetNames[std::clamp(r.Set, 0, 6)] + ")" +
                 (r.Status == 1 && !r.Governing.empty() ? " - " + r.Governing : std::string());
    } else if (const std::string why = r.Status == 2 ? r.Reason : r.Governing;
               r.Status != 0 && !why.empty()) {
      t.Values.push_back(BaseReasonToken(why));
    }
    (r.IsBase() ? c.BaseCount : c.ConnectionCount) += 1;
    c.Records.push_back(std::move(t));
  }
  // Bases first, as the reader expects them.
  std::stable_partition(c.Records.begin(), c.Records.end(),
                        [](const TConjunction& t) { return t.Group == 0; });
  return c;
}

// The texts of a joint in the message that names the joints not passed: its type and verdict.
constexpr std::int32_t kTextNotSatisfied = 18660;
constexpr std::int32_t kTextNotComputed = 18661;

std::string FailedNodes(const std::vector<Record>& records) {
  std::string out;
  for (const Record& r : records) {
    if (r.Status == 0) continue;
    const std::string code = std::to_string(r.Code);
    out += (out.empty() ? "" : ", ") + std::to_string(r.Node) + " (" +
           (r.Status == 1 ? TaggedPart(kTextNotSatisfied, {code, FactorText(r)}) +
                                (r.Governing.empty() ? std::string()
                                                     : ": " + TaggedJointReason(r.Governing))
                          : TaggedPart(kTextNotComputed, {code}) + TaggedJointReason(r.Reason)) +
           ")";
  }
  return out;
}

}  // namespace vek::connection
