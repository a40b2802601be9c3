// Beams bolted through end plates to a column (7, 10, 17), the column flange checked under them.
#include <algorithm>
#include <cmath>

#include "common/jointrecord.h"
#include "platform/connection/connjoint.h"

namespace vek::connection::calc {

namespace {

// 7, 10, 17: beams bolted through end plates to a column; the column flange checked as a T-stub.
struct BeamPlate {
  EndPlateChoice c;
  double hp = 0, cL = 0;
};

// The whole joint's rooms of a choice: what its bolts lack against its parts (none: they fit).
using ChoiceRooms =
    std::function<JointFailure(const BoltLayout&, int n, int t, const WeldLegs& legs)>;

// A beam's side of the joint as chosen: its plate and bolts, the column's flange (tC) and inside.
joint::BeamOnColumn BeamSideParts(const Settings& set, const Arm& beam, const Section& column,
                                  double tC, int ts, const BoltLayout& lay, int n, int t,
                                  const WeldLegs& legs) {
  const Section& s = beam.Sec();
  joint::BeamOnColumn c;
  c.beam.h = DepthOnPlate(s.h, beam.theta);
  c.beam.bf = s.b;
  c.beam.tf = s.tf;
  c.beam.tw = s.tw;
  c.beam.t = t;
  c.beam.b = lay.b;
  c.beam.cL = EndPlateCL(legs.flange, lay);
  c.beam.hfFlange = legs.flange;
  c.beam.hfWeb = legs.web;
  c.beam.n = n;
  c.beam.d = lay.d;
  c.beam.e = lay.e;
  c.beam.g = lay.g;
  c.tC = tC;
  c.bC = column.b;
  c.twC = column.tw;
  c.hC = column.h;
  c.hf0 = set.Hf0;
  c.ts = ts;
  c.stiffenerFoot = legs.web;
  c.bs = joint::StiffenerWidth(column.b, column.tw);
  return c;
}

// Beside the bolts, the beam's web and flanges welded to its plate; across the column's flange
// the column's web with its welds to the flange (the starting leg) and, by the end rows, the
// stiffeners at the beam's flanges (ts thick, flush with the beam flange's outer face) with their
// welds (the beam's web leg).
BeamPlate BeamEndPlate(const Settings& set, const Arm& beam, const Section& column,
                       double columnFlange, int ts, const LeastGauge& leastGauge = nullptr,
                       const ChoiceRooms& rooms = nullptr) {
  const Section& s = beam.Sec();
  const double nx = beam.Left() ? 1 : -1;
  const double hp = DepthOnPlate(s.h, beam.theta);
  const std::vector<Demand> demands = AllSets(beam, nx, 0);
  Section onPlate = s;
  onPlate.h = hp;
  const EndPlateChoice c = SearchEndPlate(
      set, hp, s.tf, s.tw, s.b, s.tw, columnFlange, demands,
      [&](const BoltLayout& lay, int n, double p, int t) {
        WeldLegs leg = MemberWeldsOn(set, s, onPlate, t, demands, JointPart::BeamWeld);
        // The column flange: the same two T-stub modes with the column's web and flange width.
        const TStub stub = EndPlateStub(lay.g, column.tw, set.Hf0, column.b, p);
        const double Bt = set.BoltTension * BoltNetArea(lay.d);
        for (const Demand& d : demands)
          leg.worst.Add(TStubK(stub, columnFlange, TopBoltTension(d.M, d.C, n, p), Bt, set), d.set,
                        {JointPart::ColumnFlange, JointCause::Bending});
        if (rooms)
          if (const JointFailure lack = rooms(lay, n, t, leg); !lack.Empty()) leg.worst.Fail(lack);
        return leg;
      },
      leastGauge, nullptr,
      [&](const WeldLegs& legs, int) {
        return std::vector<BoltSide>{MemberSide(s.tw, legs.web, s.tf, legs.flange),
                                     MemberSide(column.tw, set.Hf0, ts, legs.web)};
      });
  // A choice that fails by its strength names that (the column flange it needs, say); what its
  // bolts lack of room among the joint's other parts comes after.
  EndPlateChoice written = c;
  if (rooms && written.worst.failed && written.worst.k > 1 + 1e-9 &&
      written.worst.failWhy == rooms(c.lay, c.n, c.t, {c.hf, c.hfWeb, {}})) {
    written.worst.failed = false;
    written.worst.failWhy = {};
  }
  return {written, hp, EndPlateCL(c.hf, c.lay)};
}

// A joint whose column flange fails in bending cannot be mended inside it: its stiffeners are
// there and its end plates already searched. It names the least flange of the plate list with
// which every beam's end plate passes ("CANH COT: CAN DAY UON 8 16": an 8 mm flange, 16 needed);
// where none does (the bolts fail too), the least with which the flange carries the end plates
// written.
void NameNeededColumnFlange(Record& r, double tC, const std::function<bool(double)>& passesWith,
                            const std::function<bool(double)>& flangeHolds) {
  if (r.Status != 1 || !r.Governing.Is(JointPart::ColumnFlange, JointCause::Bending)) return;
  for (const auto* test : {&passesWith, &flangeHolds})
    for (int t : kPlates)
      if (t > tC + 1e-9 && (*test)(t)) {
        r.Governing = {JointPart::ColumnFlange, JointCause::NeedsFlange,
                       {MmText(tC), std::to_string(t)}};
        return;
      }
}

// The column flange of thickness tC under a beam's end plate as chosen: its T-stub's two modes.
bool ColumnFlangeHolds(const Settings& set, const Arm& beam, const Section& column,
                       const EndPlateChoice& c, double tC) {
  const TStub stub = EndPlateStub(c.lay.g, column.tw, set.Hf0, column.b, c.p);
  const double Bt = set.BoltTension * BoltNetArea(c.lay.d);
  for (const Demand& d : AllSets(beam, beam.Left() ? 1 : -1, 0))
    if (TStubK(stub, tC, TopBoltTension(d.M, d.C, c.n, c.p), Bt, set) > 1 + 1e-9) return false;
  return true;
}

// The bolts of a beam's plate as written through the column's flange: where they stand off it the
// joint fails by that (after what governs where something else fails).
void AddFlangeWidthLack(Worst& w, const BoltLayout& lay, const Section& column) {
  const JointFailure lack = FlangeWidthForBolts(lay.d, lay.dh, lay.g, column.b);
  if (lack.Empty()) return;
  if (w.Ok()) w.Fail(lack);
  else w.lacks.push_back(lack);
}

}  // namespace

void ComputeBeamToColumn(const Joint& j, const Settings& set, Record& r) {
  if (r.Code == 7) {
    j.ExactlyArms(3);
    const Arm& Lo = j.One(IsVerticalBelow);
    const Arm& U = j.One(IsVerticalAbove);
    const Arm& B = j.One(IsSloped);
    NeedData({&Lo, &U, &B}, {&B});
    const int ts = PlateAtLeast(B.Sec().tf);
    // Where the column steps onto bearing ribs, they stand in the upper flanges' planes behind the
    // lower column's flange, across the bolts' axes: the gauge widens so that ribs wide enough to
    // carry the flange stop C1 short of the bolts (a socket turns the nuts beside them, the bolts
    // go in past them), and the ribs stop there.
    const RibNeed ribs = StepRibNeed(set, Lo, U);
    const auto ribWidth = [&](const BoltLayout& lay) {
      return ribs.taken ? RibWidthBesideBolts(lay.g, Lo.Sec().tw, lay.d) : -1.0;
    };
    // Never so wide that the plate, its holes 1.5 dh from its edges, outgrows the column's flange.
    const LeastGauge ribGauge = [&](const BoltLayout& lay, int) {
      return std::min(Lo.Sec().tw + 2 * (ribs.width + WrenchClearance(lay.d)),
                      std::floor(WidestGauge(Lo.Sec().b, lay.dh) / 5 + 1e-9) * 5);
    };
    const ChoiceRooms rooms = [&](const BoltLayout& lay, int n, int t, const WeldLegs& legs) {
      if (JointFailure off = FlangeWidthForBolts(lay.d, lay.dh, lay.g, Lo.Sec().b); !off.Empty())
        return off;
      joint::BeamOnColumn c = BeamSideParts(set, B, Lo.Sec(), Lo.Sec().tf, ts, lay, n, t, legs);
      if (ribs.taken) {
        c.tr = ribs.t;
        c.br = std::max(0.0, ribWidth(lay));
        c.step = ribs.step;
        c.farStep = ribs.farStep;
      }
      joint::JointParts parts = joint::PartsOf(c);
      return RoomsLack(parts);
    };
    const auto plateWith = [&](double tC) {
      return BeamEndPlate(set, B, Lo.Sec(), tC, ts, ribs.taken ? ribGauge : nullptr, rooms);
    };
    const BeamPlate bp = plateWith(Lo.Sec().tf);
    const double angle = std::acos(std::clamp(
        (B.dx * U.dx + B.dz * U.dz) / (B.length * U.length), -1.0, 1.0));
    Worst w = bp.c.worst;
    r.Closing.clear();
    const StepRibsTaken br = AddStepRibs(set, Lo, U, bp.hp - 2 * ts, w, r, ribWidth(bp.c.lay));
    // The whole joint as written: its bolts against its plate, beam, column, stiffeners and ribs.
    {
      joint::BeamOnColumn c = BeamSideParts(set, B, Lo.Sec(), Lo.Sec().tf, ts, bp.c.lay, bp.c.n,
                                            bp.c.t, {bp.c.hf, bp.c.hfWeb, {}});
      if (br.width > 0) {
        c.tr = br.thickness;
        c.br = br.width;
        c.step = ribs.step;
        c.farStep = ribs.farStep;
      }
      TakeJointParts(w, r, c);
    }
    AddFlangeWidthLack(w, bp.c.lay, Lo.Sec());
    Finish(r, w, bp.c.hf, bp.c.hfWeb);
    NameNeededColumnFlange(
        r, Lo.Sec().tf, [&](double tC) { return plateWith(tC).c.worst.Ok(); },
        [&](double tC) { return ColumnFlangeHolds(set, B, Lo.Sec(), bp.c, tC); });
    r.Values = jointrecord::Positions(
        7, {{"n", Int(bp.c.n)}, {"d", Int(bp.c.lay.d)}, {"e", Int(bp.c.lay.e)},
            {"g", Int(bp.c.lay.g)}, {"hp", Int(bp.hp)}, {"angle", Deg(angle)},
            {"t", Int(bp.c.t)}, {"b", Int(bp.c.lay.b)}, {"cL", Int(bp.cL)}, {"ts", Int(ts)}});
    r.Detail = BoltText(bp.c.n, bp.c.lay.d) + " t=" + std::to_string(bp.c.t);
    const Section &l = Lo.Sec(), &u = U.Sec(), &b = B.Sec();
    r.Extras = jointrecord::Extras(
        7, {{"hL", Int(l.h)}, {"tL", Int(l.tf)}, {"tw_B", Int(b.tw)}, {"tf_B", Int(b.tf)},
            {"bf_B", Int(b.b)}, {"hU", Int(u.h)}, {"tU", Int(u.tf)},
            {"bst", Int((l.b - l.tw) / 2)}, {"aT", Deg(B.theta)},
            {"aB", Deg(B.theta + B.delta)}, {"aUR", Deg(U.delta)}, {"aLR", Deg(Lo.delta)}});
    // The lower column's web, which the stiffeners across it are welded to, closes the record
    // after the ribs (zeros where the step takes none).
    if (r.Closing.empty()) r.Closing = {{"tr", "0"}, {"br", "0"}, {"lr", "0"}, {"hr", "0"}};
    r.Closing.emplace_back("twC", Int(l.tw));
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
  const int ts = PlateAtLeast(std::max(B1.Sec().tf, B2.Sec().tf));
  // The beams' tops stand level at the column: a stiffener pair across it at the flanges of
  // either beam (one covering both bottom flanges where two would stand too close to be welded),
  // and each beam's bolts clear of every pair with their seats and wrench's room.
  const std::vector<joint::Span> levels = joint::StiffenerSpans(
      DepthOnPlate(B1.Sec().h, B1.theta), DepthOnPlate(B2.Sec().h, B2.theta), ts);
  const auto roomsOf = [&](const Arm& beam) -> ChoiceRooms {
    const Arm* arm = &beam;
    return [&, arm](const BoltLayout& lay, int n, int t, const WeldLegs& legs) {
      if (JointFailure off = FlangeWidthForBolts(lay.d, lay.dh, lay.g, C.Sec().b); !off.Empty())
        return off;
      joint::BeamOnColumn c = BeamSideParts(set, *arm, C.Sec(), C.Sec().tf, ts, lay, n, t, legs);
      c.levels = levels;
      joint::JointParts parts = joint::PartsOf(c);
      return RoomsLack(parts);
    };
  };
  const ChoiceRooms rooms1 = roomsOf(B1), rooms2 = roomsOf(B2);
  const auto plate1 = [&](double tC) { return BeamEndPlate(set, B1, C.Sec(), tC, ts, nullptr, rooms1); };
  const auto plate2 = [&](double tC) { return BeamEndPlate(set, B2, C.Sec(), tC, ts, nullptr, rooms2); };
  const BeamPlate p1 = plate1(C.Sec().tf);
  const BeamPlate p2 = plate2(C.Sec().tf);
  Worst w = p1.c.worst;
  w.Add(p2.c.worst);
  // The whole joint as written: both beams' bolts against every part of it. The record gives one
  // flange leg and one web leg for the joint, the larger of the two beams' (the detail's "Hh="):
  // both beams and the stiffeners are welded at them.
  {
    joint::BeamOnColumn left = BeamSideParts(set, B1, C.Sec(), C.Sec().tf, ts, p1.c.lay, p1.c.n,
                                             p1.c.t, {p1.c.hf, p1.c.hfWeb, {}});
    joint::BeamOnColumn right = BeamSideParts(set, B2, C.Sec(), C.Sec().tf, ts, p2.c.lay, p2.c.n,
                                              p2.c.t, {p2.c.hf, p2.c.hfWeb, {}});
    const double hfWritten = std::max(p1.c.hf, p2.c.hf);
    const double hfWebWritten = std::max(p1.c.hfWeb, p2.c.hfWeb);
    for (joint::PlateSide* s : {&left.beam, &right.beam}) {
      s->hfFlange = hfWritten;
      s->hfWeb = hfWebWritten;
    }
    left.stiffenerFoot = hfWebWritten;
    TakeJointParts(w, r, joint::TwoBeamsOnColumn{left, right.beam});
  }
  AddFlangeWidthLack(w, p1.c.lay, C.Sec());
  AddFlangeWidthLack(w, p2.c.lay, C.Sec());
  const int hf = std::max(p1.c.hf, p2.c.hf);
  Finish(r, w, hf, std::max(p1.c.hfWeb, p2.c.hfWeb));
  NameNeededColumnFlange(
      r, C.Sec().tf,
      [&](double tC) { return plate1(tC).c.worst.Ok() && plate2(tC).c.worst.Ok(); },
      [&](double tC) {
        return ColumnFlangeHolds(set, B1, C.Sec(), p1.c, tC) &&
               ColumnFlangeHolds(set, B2, C.Sec(), p2.c, tC);
      });
  r.Values = jointrecord::Positions(
      r.Code, {{"n1", Int(p1.c.n)}, {"d1", Int(p1.c.lay.d)}, {"e1", Int(p1.c.lay.e)},
               {"g1", Int(p1.c.lay.g)}, {"h1", Int(p1.hp)}, {"n2", Int(p2.c.n)},
               {"d2", Int(p2.c.lay.d)}, {"e2", Int(p2.c.lay.e)}, {"g2", Int(p2.c.lay.g)},
               {"h2", Int(p2.hp)}, {"t1", Int(p1.c.t)}, {"b1", Int(p1.c.lay.b)},
               {"cL1", Int(p1.cL)}, {"t2", Int(p2.c.t)}, {"b2", Int(p2.c.lay.b)},
               {"cL2", Int(p2.cL)}, {"ts", Int(ts)}});
  r.Detail = BoltText(p1.c.n, p1.c.lay.d) + "+" + BoltText(p2.c.n, p2.c.lay.d).substr(1) +
             " t=" + std::to_string(std::max(p1.c.t, p2.c.t));
  const Section &c = C.Sec(), &b1 = B1.Sec(), &b2 = B2.Sec();
  const jointrecord::Named column = {
      {"dC", Int(c.h)}, {"tC", Int(c.tf)}, {"tw1", Int(b1.tw)}, {"tf1", Int(b1.tf)},
      {"bf1", Int(b1.b)}, {"tw2", Int(b2.tw)}, {"tf2", Int(b2.tf)}, {"bf2", Int(b2.b)},
      {"bst", Int((c.b - c.tw) / 2)}, {"a1T", Deg(B1.theta)}, {"a2T", Deg(B2.theta)},
      {"a1B", Deg(B1.theta + B1.delta)}, {"a2B", Deg(B2.theta + B2.delta)},
      {"aLL", Deg(-C.delta / 2)}, {"aLR", Deg(C.delta / 2)}};
  if (U) {
    jointrecord::Named all = column;
    all.insert(all.end(), {{"tCB", Int(U->Sec().tf)}, {"aUL", Deg(-U->delta / 2)},
                           {"aUR", Deg(-U->delta / 2)}});
    r.Extras = jointrecord::Extras(17, all);
  } else {
    r.Extras = jointrecord::Extras(10, column);
  }
  // The column's web, which the stiffeners across it are welded to, closes the record.
  r.Closing = {{"twC", Int(c.tw)}};
}

}  // namespace vek::connection::calc
