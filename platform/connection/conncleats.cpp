// A member welded to the carrier's flange (16), and a beam on flange plates and angle cleats at
// a stepped column (8, 9).
#include <algorithm>
#include <cmath>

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
  const int ts = PlateAtLeast(s.tf);
  // Where the column steps onto bearing ribs, they stand behind the column's flange across the
  // bolts' axes: the cleats' gauge widens so that ribs wide enough to carry the upper flange stop
  // C1 short of the bolts, and the ribs stop there.
  const RibNeed ribs = r.Code == 9 ? StepRibNeed(set, Lo, U) : RibNeed{};
  // The joint's parts at a choice, its ribs ribWidth wide (below 0: as wide as they may stand) and
  // ribThickness thick (the need's while the ribs are not sized).
  double ribThickness = ribs.t;
  const auto parts = [&](const Angle& ang, int n, int d, double g, double ribWidth) {
    joint::CleatsOnColumn c;
    c.h = h;
    c.tw = s.tw;
    c.a = ang.a;
    c.ta = ang.t;
    c.r = AngleRootRadius(ang.a);
    c.e = e;
    c.n = n;
    c.d = d;
    c.eb = eb;
    c.gb = g;
    c.tC = Lo.Sec().tf;
    c.bC = Lo.Sec().b;
    c.twC = Lo.Sec().tw;
    c.hf0 = set.Hf0;
    c.hC = Lo.Sec().h;
    c.ts = ts;
    c.stiffenerFoot = set.Hf0;
    if (ribs.taken) {
      c.tr = ribThickness;
      c.br = ribWidth >= 0 ? ribWidth : std::max(0.0, RibWidthBesideBolts(g, Lo.Sec().tw, d));
      c.step = ribs.step;
    }
    return joint::CleatsOnColumnParts(c);
  };
  if (r.Code == 9) {
    // One row of n bolts per cleat: the first diameter, then the first count, that carries the
    // shear (the largest count tried of the last diameter when none does).
    Worst bolts;
    for (int d : set.Bolts) {
      const int dh = BoltHole(d);
      angle = AngleAtLeast(std::max(63.0, 3.0 * dh), cleat);
      eb = Ceil5(e + 2 * dh);
      // The holes through the cleats' outstanding legs keep 1.5 dh from the toe and clear the
      // other leg (ta + dh/2 from the heel); the bolts' heads or nuts and washers there are seated
      // beside that leg and its root fillet (ta + r + the seat's room from the heel), and across
      // the column's flange beside the column's web and its welds; a wrench turns the nuts on one
      // of the two sides. The rule's gauge tw + a + ta, or the least wider one that gives that
      // room, where it keeps the toe's distance, else the widest multiple of 5 that does, else
      // the next leg of the table.
      const double twL = Lo.Sec().tw;
      JointFailure lack;
      for (;;) {
        const std::vector<BoltSide> sides = {
            {s.tw / 2 + angle.t, AngleRootRadius(angle.a), 0, 0}, {twL / 2, set.Hf0, 0, 0}};
        const double hole = s.tw + 2 * angle.t + dh;
        gb = Ceil5(std::max(LeastBoltRoom(d, sides, Ceil5(s.tw + angle.a + angle.t), eb).g, hole));
        const double ribGauge =
            ribs.taken ? Ceil5(twL + 2 * (ribs.width + WrenchClearance(d))) : 0.0;
        gb = std::max(gb, ribGauge);
        const double widest = s.tw + 2 * (angle.a - 1.5 * dh);
        if (gb > widest + 1e-9) gb = std::floor(widest / 5 + 1e-9) * 5;
        lack = gb < hole - 1e-9
                   ? JointFailure{JointPart::Bolts, JointCause::HoleAtRoot,
                                  {MmText(dh), MmText(angle.t + dh / 2.0 - (gb - s.tw) / 2),
                                   MmText(angle.t + dh / 2.0)}}
                   : BoltRoomLack(d, sides, gb, eb);
        if (lack.Empty()) {
          joint::JointParts around = parts(angle, 2, d, gb, -1);
          lack = RoomsLack(around);
        }
        // Ribs that carry the upper flange do not fit beside these bolts: a wider cleat, unless
        // the bolts would leave the column's flange (their holes 1.5 dh from its edges).
        const JointFailure flangePlates{JointPart::Bolts, JointCause::NeedsFlangePlates,
                                        {"9", "8"}};
        if (ribGauge > Lo.Sec().b - 3 * dh + 1e-9) {
          lack = flangePlates;
          break;
        }
        if (lack.Empty() && gb < ribGauge - 1e-9) lack = flangePlates;
        if (lack.Empty()) break;
        const Angle next = AngleAtLeast(angle.a + 1, angle.t);
        if (next.a == angle.a && next.t == angle.t) break;
        angle = next;
      }
      const double A = BoltArea(d);
      const double perBolt =
          set.BoltKind == 3
              ? set.Friction * set.GammaB / set.GammaB2 * set.BoltTension * BoltNetArea(d)
              : std::min(set.BoltShear * set.GammaB * A,
                         set.BoltBearing * d * std::min<double>(angle.t, Lo.Sec().tf) * set.GammaB);
      for (int n = 2;; ++n) {
        bolts = Worst{};
        for (const Demand& dm : demands)
          bolts.Add(dm.S / (2 * n) / perBolt, dm.set, {JointPart::Bolts, JointCause::Shear});
        nb = n;
        db = d;
        if (bolts.Ok() || (h - 2 * eb) / n < 2.5 * dh - 1e-9) break;
      }
      if (!lack.Empty()) bolts.Fail(lack);
      if (bolts.Ok()) break;
    }
    w.Add(bolts);
  }
  const WeldLeg leg =
      SizeWeld(set.Hf0, std::max<double>(tp, s.tf), std::min<double>(s.tw, tp), [&](int hf) {
        Worst ww;
        for (const Demand& d : demands) {
          const double nf = d.M / (h - s.tf) + std::abs(d.C) / 2;
          ww.Add(nf / (fw * hf * 2 * (Lp - 10)), d.set,
                 {JointPart::FlangePlateWeld, JointCause::Stress});
          ww.Add(nf / (bp * tp * set.f * set.GammaC), d.set,
                 {JointPart::FlangePlate, JointCause::Tension});
          ww.Add(d.S / (2 * LA * angle.t * set.fv * set.GammaC), d.set,
                 {JointPart::Angle, JointCause::Shear});
          if (r.Code == 8)
            ww.Add(d.S / (fw * hf * 2 * (LA - 10)), d.set,
                   {JointPart::AngleWeld, JointCause::Stress});
        }
        return ww;
      });
  w.Add(leg.worst);
  if (bp < s.b + 20 - 1e-9)
    w.Fail(
        {JointPart::FlangePlate, JointCause::Narrow, {MmText(bp), MmText(bC), MmText(s.b + 20)}});
  r.Closing.clear();
  const double ribWidth = ribs.taken && db > 0 ? RibWidthBesideBolts(gb, Lo.Sec().tw, db) : -1.0;
  const int br = AddStepRibs(set, Lo, U, h - 2 * ts, w, r, ribWidth);
  if (r.Code == 9 && db > 0) {
    // The whole joint as written: its bolts against the cleats, the column and its ribs as sized.
    if (br > 0) ribThickness = std::stoi(r.Closing[0]);
    joint::JointParts around = parts(angle, nb, db, gb, br);
    AddRoomsLack(w, around);
    r.Parts = around;
  }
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
  // The lower column's web, which the stiffeners across it are welded to, closes the record
  // after the ribs (zeros where the step takes none).
  if (r.Closing.empty()) r.Closing = {"0", "0", "0", "0"};
  r.Closing.push_back(Int(l.tw));
}

}  // namespace vek::connection::calc
