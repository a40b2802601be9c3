// A member welded to the carrier's flange (16), and a beam on flange plates and angle cleats at
// a stepped column (8, 9).
#include <algorithm>
#include <cmath>

#include "common/jointrecord.h"
#include "platform/connection/connjoint.h"

namespace vek::connection::calc {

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
  const WeldLegs leg =
      MemberWeldsOn(set, s, onPlate, carrierFlange, demands, JointPart::MemberWeld);
  const double lf = FlangeWeldsLength(s), lw = 2 * EffectiveWeldLength(hp - 2 * s.tf);
  const double angle = std::acos(std::clamp(
      (carrier->dx * second->dx + carrier->dz * second->dz) / (carrier->length * second->length),
      -1.0, 1.0));
  Finish(r, leg.worst, leg.flange, leg.web);
  r.Values = {Int(hp), Int(s.b), Int(2 * lf + lw), Deg(angle), Int(PlateAtLeast(s.tf))};
}

// 8, 9: a beam on flange plates and angle cleats at a stepped column.

namespace {

// The joint as its sizing steps see it: the lower and upper column, the beam, the beam's force
// sets on the column's face, the cleats' ends e from the beam's faces (LA = h - 2 e long) and the
// least thickness with which they carry the shear, the stiffeners across the column, and the
// step's bearing ribs where it takes them.
struct CleatJoint {
  CleatJoint(int code, const Settings& set, const Arm& lower, const Arm& upper, const Arm& beam)
      : code(code), set(set), Lo(lower), U(upper), B(beam), s(beam.Sec()),
        demands(AllSets(beam, beam.Left() ? 1 : -1, 0)), LA(s.h - 2 * e), ts(PlateAtLeast(s.tf)),
        ribs(code == 9 ? StepRibNeed(set, lower, upper) : RibNeed{}) {
    double maxS = 0;
    for (const Demand& d : demands) maxS = std::max(maxS, d.S);
    cleat = std::max(6.0, maxS / (2 * LA * set.fv * set.GammaC));
  }
  int code;
  const Settings& set;
  const Arm &Lo, &U, &B;
  const Section& s;
  std::vector<Demand> demands;
  double e = 30, LA = 0, cleat = 0;
  int ts = 0;
  RibNeed ribs;
};

// The force of one of the beam's flanges under a set: M/(h - tf) + |C|/2.
double FlangeForce(const Section& s, const Demand& d) {
  return d.M / (s.h - s.tf) + std::abs(d.C) / 2;
}

// The flange plates: bp wide, Lp long, tp thick, on the column's narrower flange bC.
struct FlangePlates {
  double bC = 0, bp = 0, Lp = 0;
  int tp = 0;
};

// The flange plates are welded to the column's flange: never wider than it (the narrower of the
// two column parts at the joint), and wide enough to take the beam's flange with its welds; long
// enough for the welds that carry the flange's force at the starting leg.
FlangePlates SizeFlangePlates(const CleatJoint& c) {
  const Settings& set = c.set;
  const double fw = set.Weld * set.GammaC;
  double Nf = 0;
  for (const Demand& d : c.demands) Nf = std::max(Nf, FlangeForce(c.s, d));
  FlangePlates p;
  p.bC = std::min(c.Lo.Sec().b, c.U.Sec().b);
  p.bp = std::min(Ceil10(c.s.b + 40), std::floor(p.bC / 10 + 1e-9) * 10);
  p.Lp = Ceil10(std::max(p.bp, Nf / (2 * set.Hf0 * fw) + kWeldEndsLoss));
  p.tp = PlateAtLeast(std::max(8.0, Nf / (p.bp * set.f * set.GammaC)));
  return p;
}

// The joint's record with the cleats `ang`, n bolts of diameter d a row, the rows eb from the beam's
// faces at gauge g, its ribs ribWidth wide (below 0: as wide as they may stand).
joint::CleatsOnColumn CleatRecord(const CleatJoint& j, const Angle& ang, int n, int d, double eb,
                             double g, double ribWidth) {
  const Section& lo = j.Lo.Sec();
  joint::CleatsOnColumn c;
  c.h = j.s.h;
  c.tw = j.s.tw;
  c.a = ang.a;
  c.ta = ang.t;
  c.r = AngleRootRadius(ang.a);
  c.e = j.e;
  c.n = n;
  c.d = d;
  c.eb = eb;
  c.gb = g;
  c.tC = lo.tf;
  c.bC = lo.b;
  c.twC = lo.tw;
  c.hf0 = j.set.Hf0;
  c.hC = lo.h;
  c.ts = j.ts;
  c.stiffenerFoot = j.set.Hf0;
  c.bs = joint::StiffenerWidth(lo.b, lo.tw);
  if (j.ribs.taken) {
    c.tr = j.ribs.t;
    c.br = ribWidth >= 0 ? ribWidth : std::max(0.0, RibWidthBesideBolts(g, lo.tw, d));
    c.step = j.ribs.step;
    c.farStep = j.ribs.farStep;
  }
  return c;
}

// The cleats and gauge of bolts of one diameter, and what the bolts lack there (empty: nothing).
struct CleatFit {
  Angle angle;
  double gb = 0;
  JointFailure lack;
};

// The holes through the cleats' outstanding legs keep LeastEdgeAcross from the toe and clear the
// other leg (ta + dh/2 from the heel); the bolts' heads or nuts and washers there are seated beside
// that leg and its root fillet (ta + r + the seat's room from the heel), and across the column's
// flange beside the column's web and its welds; a wrench turns the nuts on one of the two sides.
// Where the column steps onto bearing ribs, they stand behind the column's flange across the bolts'
// axes: the gauge widens so that ribs wide enough to carry the upper flange stop C1 short of the
// bolts, and the ribs stop there. From the least leg that holds a hole (HoleStripWidth): the rule's
// gauge tw + a + ta, or the least wider one that gives that room, where it keeps the toe's
// distance, else the widest multiple of 5 that does, else the next leg of the table.
CleatFit FitCleats(const CleatJoint& c, int d, double eb) {
  const Section& s = c.s;
  const double twL = c.Lo.Sec().tw;
  const int dh = BoltHole(d);
  CleatFit f;
  f.angle = AngleAtLeast(std::max(63.0, HoleStripWidth(dh)), c.cleat);
  for (;;) {
    const Angle& angle = f.angle;
    const std::vector<BoltSide> sides = {
        {s.tw / 2 + angle.t, AngleRootRadius(angle.a), 0, 0}, {twL / 2, c.set.Hf0, 0, 0}};
    const double hole = s.tw + 2 * angle.t + dh;
    f.gb = Ceil5(std::max(LeastBoltRoom(d, sides, Ceil5(s.tw + angle.a + angle.t), eb).g, hole));
    const double ribGauge =
        c.ribs.taken ? Ceil5(twL + 2 * (c.ribs.width + WrenchClearance(d))) : 0.0;
    f.gb = std::max(f.gb, ribGauge);
    const double widest = s.tw + 2 * (angle.a - LeastEdgeAcross(dh));
    if (f.gb > widest + 1e-9) f.gb = std::floor(widest / 5 + 1e-9) * 5;
    f.lack = f.gb < hole - 1e-9
                 ? JointFailure{JointPart::Bolts, JointCause::HoleAtRoot,
                                {MmText(dh), MmText(angle.t + dh / 2.0 - (f.gb - s.tw) / 2),
                                 MmText(angle.t + dh / 2.0)}}
                 : BoltRoomLack(d, sides, f.gb, eb);
    if (f.lack.Empty()) {
      joint::JointParts around = joint::PartsOf(CleatRecord(c, angle, 2, d, eb, f.gb, -1));
      f.lack = RoomsLack(around);
    }
    // Ribs that carry the upper flange do not fit beside these bolts: a wider cleat, unless
    // the bolts would leave the column's flange (their holes LeastEdgeAcross from its edges).
    const JointFailure flangePlates{JointPart::Bolts, JointCause::NeedsFlangePlates, {"9", "8"}};
    if (ribGauge > WidestGauge(c.Lo.Sec().b, dh) + 1e-9) {
      f.lack = flangePlates;
      break;
    }
    if (f.lack.Empty() && f.gb < ribGauge - 1e-9) f.lack = flangePlates;
    if (f.lack.Empty()) break;
    const Angle next = AngleAtLeast(angle.a + 1, angle.t);
    if (next.a == angle.a && next.t == angle.t) break;
    f.angle = next;
  }
  return f;
}

// Type 9's bolts: the cleats, n bolts of diameter d a row, the rows eb from the beam's faces at
// gauge gb, and their checks.
struct CleatBolts {
  Angle angle;
  int n = 0, d = 0;
  double eb = 0, gb = 0;
  Worst worst;
};

// One row of n bolts per cleat, its end rows LeastEdgeAlong from the cleats' ends: the first
// diameter, then the first count, that carries the shear (the largest count tried of the last
// diameter when none does), the count no larger than keeps the bolts LeastPitch apart.
CleatBolts ChooseCleatBolts(const CleatJoint& c) {
  const Settings& set = c.set;
  CleatBolts b;
  b.angle = AngleAtLeast(63, c.cleat);
  for (int d : set.Bolts) {
    const int dh = BoltHole(d);
    b.eb = Ceil5(c.e + LeastEdgeAlong(dh));
    const CleatFit fit = FitCleats(c, d, b.eb);
    b.angle = fit.angle;
    b.gb = fit.gb;
    const double perBolt =
        set.BoltKind == 3
            ? FrictionCapacity(set.Friction, set.GammaB, set.GammaB2,
                               set.BoltTension * BoltNetArea(d))
            : BoltShearCapacity(d, std::min<double>(b.angle.t, c.Lo.Sec().tf), set.BoltShear,
                                set.BoltBearing, set.GammaB);
    for (int n = 2;; ++n) {
      b.worst = Worst{};
      for (const Demand& dm : c.demands)
        b.worst.Add(dm.S / (2 * n) / perBolt, dm.set, {JointPart::Bolts, JointCause::Shear});
      b.n = n;
      b.d = d;
      if (b.worst.Ok() || (c.s.h - 2 * b.eb) / n < LeastPitch(dh) - 1e-9) break;
    }
    if (!fit.lack.Empty()) b.worst.Fail(fit.lack);
    if (b.worst.Ok()) break;
  }
  return b;
}

// The flange plates' welds to the column's flange and their tension, the cleats' shear and (8)
// their welds to the beam's web, at one leg.
WeldLeg SizeCleatWelds(const CleatJoint& c, const FlangePlates& p, const Angle& angle) {
  const Settings& set = c.set;
  const Section& s = c.s;
  const double fw = set.Weld * set.GammaC;
  return SizeWeld(
      set.Hf0, std::max<double>(p.tp, s.tf), std::min<double>(s.tw, p.tp), [&](int hf) {
        Worst ww;
        for (const Demand& d : c.demands) {
          const double nf = FlangeForce(s, d);
          ww.Add(nf / (fw * hf * 2 * EffectiveWeldLength(p.Lp)), d.set,
                 {JointPart::FlangePlateWeld, JointCause::Stress});
          ww.Add(nf / (p.bp * p.tp * set.f * set.GammaC), d.set,
                 {JointPart::FlangePlate, JointCause::Tension});
          ww.Add(d.S / (2 * c.LA * angle.t * set.fv * set.GammaC), d.set,
                 {JointPart::Angle, JointCause::Shear});
          if (c.code == 8)
            ww.Add(d.S / (fw * hf * 2 * EffectiveWeldLength(c.LA)), d.set,
                   {JointPart::AngleWeld, JointCause::Stress});
        }
        return ww;
      });
}

// The step's ribs (9: stopped clear of the bolts) join w and close r's record; 9's whole joint as
// written, its bolts against the cleats, the column and its ribs.
void AddCleatRibs(const CleatJoint& c, const CleatBolts& b, Worst& w, Record& r) {
  r.Closing.clear();
  const double ribWidth =
      c.ribs.taken && b.d > 0 ? RibWidthBesideBolts(b.gb, c.Lo.Sec().tw, b.d) : -1.0;
  const StepRibsTaken br = AddStepRibs(c.set, c.Lo, c.U, c.s.h - 2 * c.ts, w, r, ribWidth);
  if (c.code == 9 && b.d > 0) {
    // The whole joint as written: its bolts against the cleats, the column and its ribs as sized.
    CleatJoint sized = c;
    if (br.width > 0) sized.ribs.t = br.thickness;
    TakeJointParts(w, r, CleatRecord(sized, b.angle, b.n, b.d, b.eb, b.gb, br.width));
  }
}

void WriteCleats(const CleatJoint& c, const FlangePlates& p, const CleatBolts& b,
                 const WeldLeg& leg, const Worst& w, Record& r) {
  Finish(r, w, leg.hf, leg.hf);
  r.Values = c.code == 9
                 ? jointrecord::Positions(9, {{"n", Int(b.n)}, {"d", Int(b.d)}, {"eb", Int(b.eb)},
                                              {"gb", Int(b.gb)}, {"ang", AngleName(b.angle)},
                                              {"h", Int(c.s.h)}, {"e", Int(c.e)},
                                              {"tp", Int(p.tp)}, {"ts", Int(c.ts)}})
                 : jointrecord::Positions(8, {{"ang", AngleName(b.angle)}, {"h", Int(c.s.h)},
                                              {"e", Int(c.e)}, {"tp", Int(p.tp)},
                                              {"ts", Int(c.ts)}});
  r.Detail = (c.code == 9 ? BoltText(b.n, b.d) : std::string()) + " t=" + std::to_string(p.tp);
  const Section &l = c.Lo.Sec(), &u = c.U.Sec(), &s = c.s;
  // The column parts at their depths over the flanges: the detail takes the clear depth between
  // the flanges (and its stiffeners' length) from them.
  r.Extras = jointrecord::Extras(
      c.code, {{"hL", Int(l.h)}, {"tL", Int(l.tf)}, {"tw_B", Int(s.tw)}, {"tf_B", Int(s.tf)},
               {"bf_B", Int(s.b)}, {"twU", Int(u.tw)}, {"hU", Int(u.h)}, {"tU", Int(u.tf)},
               {"bU", Int(u.b)}, {"wF", Int(l.b)}, {"bst", Int((l.b - l.tw) / 2)},
               {"Lp", Int(p.Lp)}, {"aT", Deg(c.B.theta)}, {"aB", Deg(c.B.theta + c.B.delta)},
               {"aUR", Deg(c.U.delta)}, {"aLR", Deg(c.Lo.delta)}, {"bp", Int(p.bp)}});
  // The lower column's web, which the stiffeners across it are welded to, closes the record
  // after the ribs (zeros where the step takes none).
  if (r.Closing.empty()) r.Closing = {{"tr", "0"}, {"br", "0"}, {"lr", "0"}, {"hr", "0"}};
  r.Closing.emplace_back("twC", Int(l.tw));
}

}  // namespace

void ComputeCleats(const Joint& j, const Settings& set, Record& r) {
  j.ExactlyArms(3);
  const Arm& Lo = j.One(IsVerticalBelow);
  const Arm& U = j.One(IsVerticalAbove);
  const Arm& B = j.One(IsSloped);
  NeedData({&Lo, &U, &B}, {&B});
  const CleatJoint c(r.Code, set, Lo, U, B);
  const FlangePlates plates = SizeFlangePlates(c);
  Worst w;
  CleatBolts bolts;
  bolts.angle = AngleAtLeast(63, c.cleat);
  if (r.Code == 9) {
    bolts = ChooseCleatBolts(c);
    w.Add(bolts.worst);
  }
  const WeldLeg leg = SizeCleatWelds(c, plates, bolts.angle);
  w.Add(leg.worst);
  if (plates.bp < LeastPlateWidthUnder(c.s.b) - 1e-9)
    w.Fail({JointPart::FlangePlate, JointCause::Narrow,
            {MmText(plates.bp), MmText(plates.bC), MmText(LeastPlateWidthUnder(c.s.b))}});
  AddCleatRibs(c, bolts, w, r);
  WriteCleats(c, plates, bolts, leg, w, r);
}

}  // namespace vek::connection::calc
