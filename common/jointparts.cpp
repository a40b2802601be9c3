#include "common/jointparts.h"

#include <algorithm>
#include <cmath>

#include "common/boltweld.h"
#include "common/connresults.h"

namespace vek::joint {

namespace {

constexpr double kEps = 1e-6;
// How far the members and the column are drawn out from the joint: a stub long enough to stand
// beside and in front of every bolt end.
constexpr double kStub = 400;

// The lack of one part beside a bolt on side `side` (+1: beyond zHi), the nuts on `nuts`.
RoomLack PartLack(const Bolt& b, const Part& p, int side, int nuts, const BoltRooms& r) {
  RoomLack none;
  double a = 0;
  if (side > 0) {
    if (p.box.z0 < b.zHi - kEps) return none;
    a = p.box.z0 - b.zHi;
  } else {
    if (p.box.z1 > b.zLo + kEps) return none;
    a = b.zLo - p.box.z1;
  }
  const double dist = AxisDistance(b, p.box);
  const bool nutSide = side == nuts;
  if (a < kEps) {
    // Standing on the face: the seat beside its foot, and on the nuts' side the socket's wall.
    if (dist - p.foot < r.seat - kEps) return {Lack::Seat, 0, 0, dist - p.foot, r.seat, b.d};
    if (nutSide && dist < r.wrench - kEps) return {Lack::Wrench, 0, 0, dist, r.wrench, b.d};
    return none;
  }
  if (nutSide) {
    if (dist < r.wrench - kEps && a < r.socket - kEps)
      return {Lack::Axis, 0, 0, a, r.socket, b.d};
    return none;
  }
  // The head's side: the bolt goes in from here, its listed length and its head.
  const double entering = r.washer + r.head + r.Length(b.zHi - b.zLo);
  if (dist < r.seat - kEps && a < entering - kEps) return {Lack::Axis, 0, 0, a, entering, b.d};
  return none;
}

double Shortfall(const RoomLack& l) { return l.Empty() ? 0 : l.needed - l.room; }

}  // namespace

double AxisDistance(const Bolt& b, const Box& box) {
  const double dx = std::max({box.x0 - b.x, 0.0, b.x - box.x1});
  const double dy = std::max({box.y0 - b.y, 0.0, b.y - box.y1});
  return std::hypot(dx, dy);
}

RoomLack BoltLack(const JointParts& j, std::size_t bolt, int nuts, const BoltRooms& rooms) {
  RoomLack worst;
  const Bolt& b = j.bolts[bolt];
  for (std::size_t i = 0; i < j.parts.size(); ++i)
    for (int side : {1, -1}) {
      RoomLack l = PartLack(b, j.parts[i], side, nuts, rooms);
      if (l.Empty()) continue;
      l.bolt = bolt;
      l.part = i;
      if (worst.Empty() || Shortfall(l) > Shortfall(worst) + kEps) worst = l;
    }
  return worst;
}

std::vector<RoomLack> CheckRooms(JointParts& j, const RoomsOf& rooms) {
  std::vector<RoomLack> lacks;
  for (std::size_t i = 0; i < j.bolts.size(); ++i) {
    Bolt& b = j.bolts[i];
    const BoltRooms r = rooms(b.d);
    if (b.nuts != 0) {
      const RoomLack l = BoltLack(j, i, b.nuts, r);
      if (!l.Empty()) lacks.push_back(l);
      continue;
    }
    const RoomLack hi = BoltLack(j, i, 1, r);
    if (hi.Empty()) {
      b.nuts = 1;
      continue;
    }
    const RoomLack lo = BoltLack(j, i, -1, r);
    if (lo.Empty()) {
      b.nuts = -1;
      continue;
    }
    b.nuts = 1;
    lacks.push_back(hi);
  }
  std::stable_sort(lacks.begin(), lacks.end(), [](const RoomLack& a, const RoomLack& b) {
    return Shortfall(a) > Shortfall(b) + kEps;
  });
  return lacks;
}

int RoomierSide(const JointParts& j) {
  double room[2] = {1e300, 1e300};  // [0]: beyond zHi, [1]: beyond zLo
  for (const Bolt& b : j.bolts)
    for (const Part& p : j.parts) {
      const bool hi = p.box.z0 >= b.zHi - kEps, lo = p.box.z1 <= b.zLo + kEps;
      if (!hi && !lo) continue;
      const double a = hi ? p.box.z0 - b.zHi : b.zLo - p.box.z1;
      const double r = a < kEps ? AxisDistance(b, p.box) : std::max(AxisDistance(b, p.box), a);
      double& least = room[hi ? 0 : 1];
      least = std::min(least, r);
    }
  return room[1] > room[0] + kEps ? -1 : 1;
}

// ---------------------------------------------------------------------------------------------

std::vector<double> RowLevels(const PlateSide& s) {
  std::vector<double> rows;
  const double depth = s.rowsDepth > 0 ? s.rowsDepth : s.h;
  if (s.n <= 0) return rows;
  if (s.n == 1) return {s.e};
  // Set out from the top row at the pitch the shop measures (WholeMmPitch).
  const double p = WholeMmPitch(depth, s.e, s.n);
  for (int k = 0; k < s.n; ++k) rows.push_back(s.e + k * p);
  return rows;
}

void AddPlateBolts(JointParts& j, const PlateSide& s, double zLo, double zHi, double y0) {
  // Set out from the plate's left edge in whole millimetres, as the shop marks them: the half
  // millimetre of an odd b - g goes to the far edge.
  const double left = s.b > 0 ? -s.b / 2 + std::floor((s.b - s.g) / 2 + 1e-9) : -s.g / 2;
  for (double y : RowLevels(s))
    for (double x : {left, left + s.g}) j.bolts.push_back({s.d, x, y0 + y, zLo, zHi, 0});
}

void AddPlateMember(JointParts& j, const PlateSide& s, double zFace, int dir, double y0) {
  const double zBack = zFace - dir * s.t, zFar = zFace + dir * kStub;
  j.Add(PartKind::Plate, {-s.b / 2, s.b / 2, y0 - s.cL, y0 + s.h + s.cL, std::min(zFace, zBack),
                          std::max(zFace, zBack)});
  const double z0 = std::min(zFace, zFar), z1 = std::max(zFace, zFar);
  const double bfB = s.bfBottom > 0 ? s.bfBottom : s.bf, tfB = s.tfBottom > 0 ? s.tfBottom : s.tf;
  j.Add(PartKind::Web, {-s.tw / 2, s.tw / 2, y0, y0 + s.h, z0, z1}, s.hfWeb);
  j.Add(PartKind::Flange, {-s.bf / 2, s.bf / 2, y0, y0 + s.tf, z0, z1}, s.hfFlange);
  j.Add(PartKind::Flange, {-bfB / 2, bfB / 2, y0 + s.h - tfB, y0 + s.h, z0, z1}, s.hfFlange);
}

void AddColumn(JointParts& j, double zFace, int dir, double tC, double bC, double twC,
               double hfWeb, double zFar, double y0, double y1) {
  const double zIn = zFace + dir * tC;
  j.Add(PartKind::Flange,
        {-bC / 2, bC / 2, y0, y1, std::min(zFace, zIn), std::max(zFace, zIn)});
  j.Add(PartKind::Web, {-twC / 2, twC / 2, y0, y1, std::min(zIn, zFar), std::max(zIn, zFar)},
        hfWeb);
}

void AddStiffenerPair(JointParts& j, double y0, double ts, double zIn0, double zIn1, double twC,
                      double bC, double foot, double bs) {
  const double z0 = std::min(zIn0, zIn1), z1 = std::max(zIn0, zIn1);
  const double tip = bs > 0 ? twC / 2 + bs : bC / 2;
  // Their welds to the web no check sizes: the leg given as the rule of such welds takes it, the
  // one leg the rooms are checked on and the details name.
  const double leg = twC > 0 && ts > 0 && foot > 0
                         ? UncheckedFilletLeg(static_cast<int>(std::lround(foot)), twC, ts)
                         : foot;
  j.Add(PartKind::Stiffener, {twC / 2, tip, y0, y0 + ts, z0, z1}, leg);
  j.Add(PartKind::Stiffener, {-tip, -twC / 2, y0, y0 + ts, z0, z1}, leg);
}

double StiffenerWidth(double bC, double twC) { return std::nearbyint((bC - twC) / 2); }

void AddStepRibs(JointParts& j, double zFace, int dir, double tr, double br, double twL, double y0,
                 double y1) {
  const double z0 = std::min(zFace, zFace + dir * tr), z1 = std::max(zFace, zFace + dir * tr);
  j.Add(PartKind::Rib, {twL / 2, twL / 2 + br, y0, y1, z0, z1});
  j.Add(PartKind::Rib, {-twL / 2 - br, -twL / 2, y0, y1, z0, z1});
}

namespace {

// The column of a beam joint from its face at z = 0 to its far face at hC: both flanges and the
// web between them, over the beams' depths and well beyond.
void AddWholeColumn(JointParts& j, double tC, double bC, double twC, double hf0, double hC,
                    double y0, double y1) {
  AddColumn(j, 0, 1, tC, bC, twC, hf0, hC - tC, y0, y1);
  j.Add(PartKind::Flange, {-bC / 2, bC / 2, y0, y1, hC - tC, hC});
}

// Both bearing ribs' pairs of a stepped column, `step` in from its faces (the far one farStep
// where that is not negative), between the stiffeners.
void AddBothRibs(JointParts& j, double hC, double step, double tr, double br, double twL,
                 double y0, double y1, double farStep = -1) {
  if (tr <= 0 || br <= 0) return;
  AddStepRibs(j, step, 1, tr, br, twL, y0, y1);
  AddStepRibs(j, hC - (farStep >= 0 ? farStep : step), -1, tr, br, twL, y0, y1);
}

}  // namespace

JointParts BeamOnColumnParts(const BeamOnColumn& c) {
  JointParts j;
  const PlateSide& s = c.beam;
  AddPlateMember(j, s, -s.t, -1);
  AddPlateBolts(j, s, -s.t, c.tC);
  AddWholeColumn(j, c.tC, c.bC, c.twC, c.hf0, c.hC, -s.cL - kStub, s.h + s.cL + kStub);
  const std::vector<Span> levels =
      c.levels.empty() ? std::vector<Span>{{0.0, c.ts}, {s.h - c.ts, s.h}} : c.levels;
  for (const Span& y : levels)
    AddStiffenerPair(j, y.y0, y.y1 - y.y0, c.tC, c.hC - c.tC, c.twC, c.bC, c.stiffenerFoot, c.bs);
  AddBothRibs(j, c.hC, c.step, c.tr, c.br, c.twL > 0 ? c.twL : c.twC, c.ts, s.h - c.ts,
              c.farStep);
  return j;
}

std::vector<Span> StiffenerSpans(double hLeft, double hRight, double ts) {
  const double deep = std::max(hLeft, hRight), shallow = std::min(hLeft, hRight);
  if (deep - ts - shallow >= kStiffenerWeldRoom - kEps)
    return {{0, ts}, {shallow - ts, shallow}, {deep - ts, deep}};
  // The one stiffener as thick as a rolled plate: the thickness both flanges need, rounded up
  // to the list (beyond its thickest, as needed), its face flush with the deeper beam's; beams
  // of one depth keep their pair ts thick.
  const double need = deep - (shallow - ts);
  const double joined =
      need > ts + kEps && PlateAtLeast(need) >= need - kEps ? PlateAtLeast(need) : need;
  return {{0, ts}, {std::max(ts, deep - joined), deep}};
}

JointParts TwoBeamsOnColumnParts(const BeamOnColumn& left, const PlateSide& right) {
  JointParts j;
  const PlateSide& l = left.beam;
  const double hC = left.hC, tC = left.tC;
  AddPlateMember(j, l, -l.t, -1);
  AddPlateBolts(j, l, -l.t, tC);
  AddPlateMember(j, right, hC + right.t, 1);
  AddPlateBolts(j, right, hC - tC, hC + right.t);
  const double reach = std::max(l.h + l.cL, right.h + right.cL) + kStub;
  AddWholeColumn(j, tC, left.bC, left.twC, left.hf0, hC, -std::max(l.cL, right.cL) - kStub, reach);
  for (const Span& y : StiffenerSpans(l.h, right.h, left.ts))
    AddStiffenerPair(j, y.y0, y.y1 - y.y0, tC, hC - tC, left.twC, left.bC, left.stiffenerFoot,
                     left.bs);
  return j;
}

JointParts CleatsOnColumnParts(const CleatsOnColumn& c) {
  JointParts j;
  const double y0 = c.e, y1 = c.h - c.e;
  for (int side : {1, -1}) {
    const double xw = side * c.tw / 2, xa = xw + side * c.a, xt = xw + side * c.ta;
    j.Add(PartKind::AngleLeg, {std::min(xw, xa), std::max(xw, xa), y0, y1, -c.ta, 0});
    j.Add(PartKind::AngleLeg, {std::min(xw, xt), std::max(xw, xt), y0, y1, -c.a, -c.ta}, c.r);
  }
  j.Add(PartKind::Web, {-c.tw / 2, c.tw / 2, 0, c.h, -c.ta - kStub, -c.ta});
  PlateSide rows;
  rows.h = c.h;
  rows.n = c.n;
  rows.d = c.d;
  rows.e = c.eb;
  rows.g = c.gb;
  rows.b = c.bC;  // the rows set out across the column's face
  rows.rowsDepth = c.rowsDepth;
  AddPlateBolts(j, rows, -c.ta, c.tC);
  AddWholeColumn(j, c.tC, c.bC, c.twC, c.hf0, c.hC, -kStub, c.h + kStub);
  for (double y : {0.0, c.h - c.ts})
    AddStiffenerPair(j, y, c.ts, c.tC, c.hC - c.tC, c.twC, c.bC, c.stiffenerFoot, c.bs);
  AddBothRibs(j, c.hC, c.step, c.tr, c.br, c.twC, c.ts, c.h - c.ts, c.farStep);
  return j;
}

JointParts SpliceParts(const PlateSide& left, const PlateSide& right) {
  JointParts j;
  AddPlateMember(j, left, -left.t, -1);
  AddPlateMember(j, right, right.t, 1);
  PlateSide rows = left;
  rows.rowsDepth = left.rowsDepth > 0 ? left.rowsDepth : std::min(left.h, right.h);
  AddPlateBolts(j, rows, -left.t, right.t);
  return j;
}

bool LeftRunsOver(double bL, double tfL, double bR, double tfR) {
  // Equal to the sizes' rounding: the drawing gives them in metres (0.15 x 0.008 and 0.2 x 0.006
  // differ in their last bits), the calculation in millimetres.
  const double areaL = bL * tfL, areaR = bR * tfR;
  const double tol = 1e-9 * std::max(std::fabs(areaL), std::fabs(areaR));
  return areaL > areaR + tol || (std::fabs(areaL - areaR) <= tol && tfL > tfR);
}

JointParts UnderChordParts(const UnderChord& c) {
  JointParts j;
  const PlateSide& p = c.post;
  PlateSide member = p;
  member.h = c.section > 0 ? c.section : p.h;
  const double y0 = (p.h - member.h) / 2;
  // The member's plate from -2t to -t, the member under it; the other plate from -t to 0.
  AddPlateMember(j, member, -2 * p.t, -1, y0);
  j.Add(PartKind::Plate, {-p.b / 2, p.b / 2, -p.cL, p.h + p.cL, -p.t, 0});
  AddPlateBolts(j, p, -2 * p.t, c.tfU);
  const double reach = p.h + p.cL + kStub, depth = kStub;
  AddColumn(j, 0, 1, c.tfU, c.bU, c.twU, c.hf0, c.tfU + depth, -p.cL - kStub, reach);
  const double shift = (c.tfU + 2 * p.t) * c.lean, high = c.clear > 0 ? c.clear : depth;
  for (double y : {0.0, p.h - c.ts})
    AddStiffenerPair(j, y + shift, c.ts, c.tfU, c.tfU + high, c.twU, c.bU, c.stiffenerFoot, c.bs);
  return j;
}

JointParts KneeOnAnglesParts(const KneeOnAngles& k) {
  JointParts j;
  const PlateSide& m = k.member;
  AddPlateMember(j, m, m.t, 1);
  const double y0 = k.ea, y1 = m.h - k.ea;
  for (int side : {1, -1}) {
    const double xw = side * k.twC / 2, xa = xw + side * k.a, xt = xw + side * k.ta;
    j.Add(PartKind::AngleLeg, {std::min(xw, xa), std::max(xw, xa), y0, y1, -k.ta, 0});
    j.Add(PartKind::AngleLeg, {std::min(xw, xt), std::max(xw, xt), y0, y1, -k.a, -k.ta}, k.r);
  }
  // The column under the plate: its flanges welded to the plate beside the angles' legs stand,
  // for the bolts' heads under the legs, from the legs' face on.
  const double zC = -k.ta - kStub;
  j.Add(PartKind::Web, {-k.twC / 2, k.twC / 2, 0, m.h, zC, -k.ta}, k.hfC);
  j.Add(PartKind::Flange, {-k.bC / 2, k.bC / 2, 0, k.tfC, zC, -k.ta}, k.hfC);
  j.Add(PartKind::Flange, {-k.bC / 2, k.bC / 2, m.h - k.tfC, m.h, zC, -k.ta}, k.hfC);
  AddPlateBolts(j, m, -k.ta, m.t);
  return j;
}

// ---------------------------------------------------------------------------------------------

double WholeMmPitch(double depth, double e, int n) {
  return n >= 2 ? std::floor((depth - 2 * e) / (n - 1) + 1e-9) : 0;
}

int NutSide(const JointParts& j, std::size_t bolt, int preferred, const RoomsOf& rooms) {
  const BoltRooms r = rooms(j.bolts[bolt].d);
  if (BoltLack(j, bolt, preferred, r).Empty()) return preferred;
  return BoltLack(j, bolt, -preferred, r).Empty() ? -preferred : preferred;
}

void PlaceNuts(JointParts& j, int preferred, const RoomsOf& rooms) {
  const auto allHave = [&](int side) {
    for (std::size_t i = 0; i < j.bolts.size(); ++i)
      if (!BoltLack(j, i, side, rooms(j.bolts[i].d)).Empty()) return false;
    return true;
  };
  const int side = allHave(preferred) ? preferred : allHave(-preferred) ? -preferred : 0;
  for (std::size_t i = 0; i < j.bolts.size(); ++i)
    j.bolts[i].nuts = side != 0 ? side : NutSide(j, i, preferred, rooms);
}

void PlaceNutsOfJoint(JointParts& j, int code, bool stepped, std::size_t leftBolts) {
  switch (code) {
    case 2: {
      const int nuts = stepped && RoomierSide(j) < 0 ? -1 : 1;
      for (Bolt& b : j.bolts) b.nuts = nuts;
      break;
    }
    case 3:
      PlaceNuts(j, -1, RoomsOfBolt);
      break;
    case 5:
    case 13:
      PlaceNuts(j, 1, RoomsOfBolt);
      break;
    case 10:
    case 17: {
      const std::size_t count = j.bolts.size(), split = std::min(leftBolts, count);
      for (const auto& [from, to] : {std::pair{std::size_t{0}, split}, std::pair{split, count}}) {
        JointParts plate;
        plate.parts = j.parts;
        plate.bolts.assign(j.bolts.begin() + static_cast<std::ptrdiff_t>(from),
                           j.bolts.begin() + static_cast<std::ptrdiff_t>(to));
        PlaceNuts(plate, 1, RoomsOfBolt);
        for (std::size_t i = from; i < to; ++i) j.bolts[i].nuts = plate.bolts[i - from].nuts;
      }
      break;
    }
    default:
      break;
  }
}

// ---------------------------------------------------------------------------------------------

JointParts PartsOf(const SpliceJoint& s) {
  JointParts j = SpliceParts(s.left, s.right);
  PlaceNutsOfJoint(j, 2, std::fabs(s.left.h - s.right.h) >= 1);
  return j;
}

JointParts PartsOf(const KneeOnPlates& k) {
  JointParts j = SpliceParts(k.sloped, k.column);
  PlaceNutsOfJoint(j, 3);
  return j;
}

JointParts PartsOf(const KneeOnAngles& k) {
  JointParts j = KneeOnAnglesParts(k);
  PlaceNutsOfJoint(j, 5);
  return j;
}

JointParts PartsOf(const BeamOnColumn& c) { return BeamOnColumnParts(c); }

JointParts PartsOf(const CleatsOnColumn& c) { return CleatsOnColumnParts(c); }

JointParts PartsOf(const TwoBeamsOnColumn& c) {
  JointParts j = TwoBeamsOnColumnParts(c.left, c.right);
  PlaceNutsOfJoint(j, 10, false, 2 * static_cast<std::size_t>(std::max(c.left.beam.n, 0)));
  return j;
}

JointParts PartsOf(const UnderChord& u) {
  JointParts j = UnderChordParts(u);
  PlaceNutsOfJoint(j, 13);
  return j;
}

}  // namespace vek::joint
