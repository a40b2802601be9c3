// Column bases (22 to 25): a plate on the concrete (22 pinned, its anchors on the plate's centre
// line; 23 fixed, its anchors at L/6), a plate with gussets (24), a plate with traverses and the
// anchors on their chairs (25). Each type its own function over the shared steps: the anchors and
// the plate's length, the plate's panels, the concrete, anchor and plate checks, the gussets or
// traverses, the column's weld to the plate and the record.
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <utility>

#include "common/jointrecord.h"
#include "platform/connection/connjoint.h"

namespace vek::connection::calc {
namespace {

struct BaseGeometry {
  int d = 0, dh = 0;
  double B = 0, L = 0, c = 0, a = 0, tg = 0, tt = 0, tc = 0, xb = 0, P = 0;
  // The anchors' rows at each end along the traverses (25: one, or two a pitch pr apart on a
  // chair the wider by it), two anchors c apart in each.
  int rows = 1;
  double pr = 0;
  int PerSide() const { return 2 * rows; }
  bool fits = true;
  JointFailure misfit;  // why the anchors do not fit
  // The plate made wider than the column's flange for the holes' edge distance (22, 23).
  bool widened = false;
};

// An anchor hole that stands `edge` from the edge of the plate it passes through, nearer than the
// bolt rules' LeastEdgeAcross (the detail draws no hole nearer).
JointFailure AnchorHoleEdgeFailure(JointPart plate, double dh, double edge) {
  return {plate, JointCause::AnchorHoleEdge,
          {MmText(dh), MmText(edge), MmText(LeastEdgeAcross(dh))}};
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

// The column standing on the base: its section, its forces on the plate per set, the concrete.
struct BaseColumn {
  const Arm& C;
  const Section& s;
  const Settings& set;
  int code = 0;
  double h = 0, hf0 = 0, Rb = 0;
  std::vector<Demand> demands;
};

BaseColumn ColumnOnBase(const Joint& j, const Settings& set, int code) {
  const Arm& C = j.One(IsVerticalAbove);
  if (!j.Select(IsVerticalBelow).empty()) throw NotComputed{JointCause::NotOfType};
  NeedData({&C});
  return {C, C.Sec(), set, code, C.Sec().h, set.Hf0, j.N().Rb, AllSets(C, 0, -1)};
}

// The anchors of diameter d at each end of a plate of length L, in `rows` rows (25).
using GeometryOf = std::function<BaseGeometry(int d, double L, int rows)>;
// The shortest plate a base of anchors of diameter d starts its search from.
using StartLength = std::function<double(int d)>;

BaseGeometry AnchorsOf(int d, double L) {
  BaseGeometry g;
  g.d = d;
  g.dh = AnchorHole(d);
  g.L = L;
  return g;
}

// The foundation's length under the plate (25: under the chairs).
double FoundationLength(const BaseColumn& c, const BaseGeometry& g) {
  return (c.code == 25 ? g.P : g.L) + 300;
}

// The concrete's utilisation; none where bearing cannot carry the moment at all.
std::optional<double> ConcreteK(const BaseColumn& c, const BaseGeometry& g, const Demand& dm) {
  const BaseForces f = BaseAt(c.code, g, dm);
  if (!f.bears) return std::nullopt;
  const double Ap = g.B * g.L, Af = (g.B + 300) * FoundationLength(c, g);
  const double Rloc = std::min(1.5, std::cbrt(Af / Ap)) * c.Rb;
  return std::max(0.0, f.sigmaMax) / Rloc;
}

bool ConcreteBears(const BaseColumn& c, const BaseGeometry& g, const Demand& dm) {
  const std::optional<double> k = ConcreteK(c, g, dm);
  return k && *k <= 1 + 1e-9;
}

double AnchorK(const BaseColumn& c, const BaseGeometry& g, const Demand& dm) {
  const BaseForces f = BaseAt(c.code, g, dm);
  const double An = BoltNetArea(g.d);
  return std::hypot(f.T / (An * c.set.AnchorTension * c.set.GammaBa), f.Va / (An * c.set.fv));
}

// The anchors and the plate's length chosen, and the joint's worst so far.
struct Anchorage {
  BaseGeometry g;
  Worst w;
};

// The anchors of one row at each end: each diameter at the shortest plate under which the
// concrete bears, then, none passing, each diameter in turn on a longer plate (up to the same
// 3 h; the anchors' lever grows with the plate). A base that may take `mostRows` = 2 (25, whose
// four anchors fail at every diameter and plate) takes a second row at each end (eight anchors)
// before it fails; one that fails with them too is written with its four as before.
Anchorage ChooseAnchors(const BaseColumn& c, const GeometryOf& geometryFor,
                        const StartLength& startL, int mostRows) {
  const double h = c.h;
  BaseGeometry g;
  std::optional<BaseGeometry> lastFitting;  // the largest diameter whose anchors fit
  auto search = [&](int rows) {
    for (int d : c.set.Anchors) {
      const double L0 = startL(d);
      g = geometryFor(d, L0, rows);
      if (!g.fits) continue;
      bool bears = false;
      for (double L = L0; L <= std::max(L0, 3 * h) + 1e-9; L += 10) {
        const BaseGeometry longer = geometryFor(d, L, rows);
        if (!longer.fits) break;  // a longer plate takes its anchors no further from misfit
        g = longer;
        bears = true;
        for (const Demand& dm : c.demands) bears = bears && ConcreteBears(c, g, dm);
        if (bears) break;
      }
      if (rows == 1 && !g.widened) lastFitting = g;
      if (!bears) continue;
      bool anchorsPass = true;
      for (const Demand& dm : c.demands) anchorsPass = anchorsPass && AnchorK(c, g, dm) <= 1 + 1e-9;
      if (anchorsPass) return true;
    }
    for (int d : c.set.Anchors) {
      const double L0 = startL(d);
      if (!geometryFor(d, L0, rows).fits) continue;
      for (double L = L0; L <= std::max(L0, 3 * h) + 1e-9; L += 10) {
        const BaseGeometry longer = geometryFor(d, L, rows);
        if (!longer.fits) break;
        bool passes = true;
        for (const Demand& dm : c.demands)
          passes = passes && ConcreteBears(c, longer, dm) && AnchorK(c, longer, dm) <= 1 + 1e-9;
        if (passes) {
          g = longer;
          return true;
        }
      }
    }
    return false;
  };
  bool found = search(1);
  if (!found && mostRows > 1) found = search(2);
  Worst w;
  if (!found) {
    // None passed: the largest diameter whose anchors the plate holds (without widening it),
    // which fails its checks below (status 1); when no diameter fits so, the smallest (the
    // nearest to fitting), failed for its anchors' place where no plate gives them their edges.
    if (lastFitting) {
      g = *lastFitting;
    } else {
      g = geometryFor(c.set.Anchors.front(), startL(c.set.Anchors.front()), 1);
      if (!g.fits) w.Fail(g.misfit);
    }
  }
  return {g, w};
}

// The plate's bending moment per unit width of one set: the worst of its panels (and of the
// strips that hold its anchors), sg the bearing stress under it (not below 0).
using PanelMoment = std::function<double(const BaseForces& f, double sg)>;

struct BasePlate {
  int t = 0;
  std::vector<double> mSet;  // each set's moment
};

BasePlate SizeBasePlate(const BaseColumn& c, const BaseGeometry& g, const PanelMoment& panels) {
  const double fg = c.set.f * c.set.GammaC;
  BasePlate p;
  p.mSet.resize(c.demands.size());
  double mMax = 0;
  for (std::size_t i = 0; i < c.demands.size(); ++i) {
    const BaseForces f = BaseAt(c.code, g, c.demands[i]);
    const double sg = std::max(0.0, f.sigmaMax);
    const double m = panels(f, sg);
    p.mSet[i] = m;
    mMax = std::max(mMax, m);
  }
  p.t = PlateAtLeast(std::max(std::sqrt(6 * mMax / fg), c.s.tf));
  return p;
}

// A plate failing in bending is the list's thickest (SizeBasePlate takes the first that serves):
// it names the thickness its bending needs, whole mm up, and that no plate of the list serves
// ("BAN DE: VUOT DANH MUC 60 72").
void NameThickerPlate(const BaseColumn& c, const BasePlate& p, Record& r) {
  if (r.Status != 1 || !r.Governing.Is(JointPart::BasePlate, JointCause::Bending) || p.mSet.empty())
    return;
  const double m = *std::max_element(p.mSet.begin(), p.mSet.end());
  const double t = std::sqrt(6 * m / (c.set.f * c.set.GammaC));
  r.Governing = {JointPart::BasePlate, JointCause::BeyondPlateList,
                 {std::to_string(p.t), Int(std::ceil(t - 1e-9))}};
}

// The concrete under the plate, the anchors and the plate's bending, set by set.
void CheckBase(const BaseColumn& c, const BaseGeometry& g, const BasePlate& p, Worst& w) {
  const double fg = c.set.f * c.set.GammaC;
  const int t = p.t;
  for (std::size_t i = 0; i < c.demands.size(); ++i) {
    const Demand& dm = c.demands[i];
    if (const std::optional<double> k = ConcreteK(c, g, dm)) {
      w.Add(*k, dm.set, {JointPart::Foundation, JointCause::Bearing});
    } else if (dm.C <= 0) {
      w.Fail({JointPart::ColumnBase, JointCause::NoMoment});
    } else {
      w.Fail({JointPart::ColumnBase,
              JointCause::Eccentricity,
              {MmText(dm.M / dm.C), MmText(g.L / 2)}});
    }
    w.Add(AnchorK(c, g, dm), dm.set, {JointPart::Anchors, JointCause::Stress});
    w.Add(6 * p.mSet[i] / (double(t) * t * fg), dm.set,
          {JointPart::BasePlate, JointCause::Bending});
  }
}

// The column's own weld to the plate (of thickness t, beside gussets or traverses plateThick
// thick where there are any), for the forces that reach the plate directly.
WeldLeg ColumnWeld(const BaseColumn& c, int t, double plateThick,
                   const std::vector<Demand>& direct) {
  const Section& s = c.s;
  const Section column = s;
  return SizeWeld(
      c.hf0, std::max<double>({double(t), s.tf, plateThick}),
      ThinnestOf(s.tw, s.tf, std::min(double(t), plateThick > 0 ? plateThick : double(t))),
      [&](int hf) {
        Worst ww;
        for (const Demand& d : direct)
          ww.Add(WeldGroupK(column, hf, d, c.set), d.set,
                 {JointPart::ColumnWeld, JointCause::Stress});
        return ww;
      });
}

// Gussets (24) and traverses (25): cantilever plates from the flange, thick, hs tall, with each
// set's moment Mg and shear Vg at their root.
struct Stiffeners {
  double thick = 0, hs = 0;
  std::vector<double> Mg, Vg;
};

Worst StiffenersWorst(const BaseColumn& c, const Stiffeners& st, double height, int hf) {
  const double fg = c.set.f * c.set.GammaC, fw = c.set.Weld * c.set.GammaC;
  Worst gw;
  for (std::size_t i = 0; i < c.demands.size(); ++i) {
    const double thick = st.thick;
    gw.Add(st.Vg[i] / (thick * height * c.set.fv * c.set.GammaC), c.demands[i].set,
           {JointPart::Stiffener, JointCause::Shear});
    gw.Add(6 * st.Mg[i] / (thick * height * height * fg), c.demands[i].set,
           {JointPart::Stiffener, JointCause::Bending});
    const double lw = EffectiveWeldLength(height);
    const double tM = 6 * st.Mg[i] / (2 * hf * lw * lw);
    const double tV = st.Vg[i] / (2 * hf * lw);
    gw.Add(std::hypot(tM, tV) / fw, c.demands[i].set,
           {JointPart::StiffenerWeld, JointCause::Stress});
  }
  return gw;
}

// The stiffeners' first height: what their largest moment and shear need, 150 mm at the least.
Stiffeners StiffenersOf(const BaseColumn& c, double thick, std::vector<double> Mg,
                        std::vector<double> Vg) {
  const double fg = c.set.f * c.set.GammaC;
  Stiffeners st;
  st.thick = thick;
  st.Mg = std::move(Mg);
  st.Vg = std::move(Vg);
  const double MgMax = *std::max_element(st.Mg.begin(), st.Mg.end());
  const double VgMax = *std::max_element(st.Vg.begin(), st.Vg.end());
  st.hs = Ceil10(std::max({150.0, std::sqrt(6 * MgMax / (thick * fg)),
                           VgMax / (thick * c.set.fv * c.set.GammaC)}));
  return st;
}

// What reaches the plate directly beside the stiffeners. Per set and per side, the gussets (24)
// or the two traverses (25) welded to a flange take that set's own force out of it: on a pressed
// side the bearing they are sized for, sigma B (L - h)/2; on a pulled side the share `pulled` of
// the anchors' pull the plate delivers to them (24: the gusset's crossed strip of each anchor;
// 25: all of it, the anchors standing on the traverses' chairs).
std::vector<Demand> DemandsBesideStiffeners(const BaseColumn& c, const BaseGeometry& g,
                                            double pulled) {
  const double h = c.h;
  std::vector<Demand> direct = c.demands;
  const double end = (g.L - h) / 2;
  for (std::size_t i = 0; i < direct.size(); ++i) {
    const Demand& dm = c.demands[i];
    const BaseForces f = BaseAt(c.code, g, dm);
    double V1 = 0, V2 = 0;
    if (dm.C < 0 && dm.M <= -dm.C * g.xb) {  // every anchor pulls
      V1 = -pulled * (-dm.C - f.Z);
      V2 = -pulled * f.Z;
    } else {
      V1 = std::max(0.0, f.sigmaMax) * g.B * end;
      V2 = f.Z > 0 ? -pulled * f.Z : std::max(0.0, f.sigmaMin) * g.B * end;
    }
    direct[i] = WeldDemandBesideFlangeParts(dm, V1, V2, h, c.s.tf);
  }
  return direct;
}

// The stiffeners' welds take the leg their own forces need, from the same start and cap as the
// column's weld, before the plates grow taller; the record's leg is the larger of the two
// (returned). Their checks join w.
int WeldStiffeners(const BaseColumn& c, int t, int columnHf, Stiffeners& st, Worst& w) {
  const Section& s = c.s;
  const WeldLeg gusset = SizeWeld(
      c.hf0, std::max<double>({double(t), s.tf, st.thick}),
      ThinnestOf(s.tw, s.tf, std::min(double(t), st.thick)),
      [&](int legMm) { return StiffenersWorst(c, st, st.hs, legMm); });
  const int hf = std::max(columnHf, gusset.hf);
  while (st.hs < 3 * c.h && !StiffenersWorst(c, st, st.hs, hf).Ok()) st.hs += 10;
  w.Add(StiffenersWorst(c, st, st.hs, hf));
  return hf;
}

// The record's values every base writes: node, type, the column, the plate, the anchors and the
// foundation.
// `more`: a base 24's or 25's own positions after them.
void WriteBase(const BaseColumn& c, const BaseGeometry& g, int t, Record& r,
               const jointrecord::Named& more = {}) {
  const Section& s = c.s;
  const double Bf = g.B + 300, P = FoundationLength(c, g);
  jointrecord::Named named = {
      {"node", std::to_string(r.Node)}, {"bt", std::to_string(c.code - 21)}, {"h", Int(c.h)},
      {"tf", Int(s.tf)}, {"tw", Int(s.tw)}, {"bf", Int(s.b)}, {"L", Int(g.L)}, {"t", Int(t)},
      {"d", std::to_string(g.d)}, {"Bf", Int(Bf)}, {"P", Int(P)}};
  named.insert(named.end(), more.begin(), more.end());
  r.Values = jointrecord::Positions(c.code, named);
}

// The column's angle at its foot, written twice after a base's extras.
std::string FootAngle(const BaseColumn& c) { return Deg(-c.C.delta / 2); }

// The width of a plate under a column's flange bf whose two anchors stand c apart across it, each
// hole dh LeastEdgeAcross from its edge: the flange's width, wider (in whole 10 mm) where the holes
// need it.
double PlainBaseWidth(double bf, double c, double dh) {
  return std::max(bf, Ceil10(c + HoleStripWidth(dh)));
}

// 23: each anchor, L/6 from the plate's middle along it and c/2 from the web's axis across it, has
// the room of its nut and washer (AnchorSeatRadius) from the toes of the column's welds (leg hf)
// beside it: the flange's, inside the column (L/6 <= h/2 - tf) or outside it, and the web's. A
// misfit names the anchor, the room it has from the nearer toe and the seat's radius it needs
// ("BULONG NEO: CHO DAI OC NEO 48 33.7 46").
JointFailure AnchorSeatLack(const Section& s, const BaseGeometry& g, double hf) {
  const double seat = AnchorSeatRadius(g.d);
  const double inner = s.h / 2 - s.tf;
  // From the flange's face the anchor faces (inner or outer); an anchor under the flange has none.
  const double fromFlange = g.xb <= inner ? inner - g.xb : std::max(0.0, g.xb - s.h / 2);
  const double fromWeb = g.c / 2 - s.tw / 2;
  const double room = std::min(fromFlange, fromWeb) - hf;
  if (room + 1e-9 >= seat) return {};
  return {JointPart::Anchors, JointCause::AnchorNutRoom,
          {std::to_string(g.d), MmText(std::max(0.0, room)), MmText(seat)}};
}

// 22, 23: a plate as wide as the column's flange, or wider where the anchors' holes need their
// edge distance across it, two anchors c apart at each end, at L/6 from the plate's middle (23;
// 22 its anchors in its centre line).
void ComputePlateBase(const BaseColumn& c, Record& r) {
  const Section& s = c.s;
  const double h = c.h, hf0 = c.hf0;
  const auto geometryFor = [&](int d, double L, int) {
    BaseGeometry g = AnchorsOf(d, L);
    g.c = Ceil5(s.tw + 2 * hf0 + 2 * d);
    g.B = PlainBaseWidth(s.b, g.c, g.dh);
    g.widened = g.B > s.b + 1e-9;
    g.xb = L / 6;
    if (c.code == 23)
      if (JointFailure lack = AnchorSeatLack(s, g, hf0); !lack.Empty()) {
        g.fits = false;
        g.misfit = std::move(lack);
      }
    return g;
  };
  Anchorage a = ChooseAnchors(c, geometryFor, [&](int) { return Ceil10(h + 100); }, 1);
  const BaseGeometry& g = a.g;
  const BasePlate plate = SizeBasePlate(c, g, [&](const BaseForces& f, double sg) {
    // The panels between the flanges, the plate's ends beyond them and, on a plate wider than
    // the flanges, its edges beyond their tips.
    double m = std::max({CantileverMoment(sg, (g.L - h) / 2),
                         ThreeSidesMoment(sg, h - 2 * s.tf, (s.b - s.tw) / 2),
                         CantileverMoment(sg, (g.B - s.b) / 2)});
    const double ca = g.c / 2 - s.tw / 2 - hf0;
    if (ca > 0) m = std::max(m, f.T * ca / (2 * ca));
    return m;
  });
  CheckBase(c, g, plate, a.w);
  const WeldLeg leg = ColumnWeld(c, plate.t, 0, c.demands);
  a.w.Add(leg.worst);
  // The anchors' seats beside the column's weld as sized (its leg may have grown from hf0).
  if (c.code == 23)
    if (JointFailure lack = AnchorSeatLack(s, g, leg.hf); !lack.Empty()) {
      if (a.w.Ok()) a.w.Fail(lack);
      else if (!a.w.Governing().Is(lack.part, lack.cause)) a.w.lacks.push_back(lack);
    }
  Finish(r, a.w, leg.hf, leg.hf);
  NameThickerPlate(c, plate, r);
  WriteBase(c, g, plate.t, r);
  r.Extras = jointrecord::Extras(c.code, {{"c", Int(g.c)}, {"aL", FootAngle(c)},
                                          {"aR", FootAngle(c)}});
  // A plate wider than the column's flange closes the record with its width.
  r.Closing.clear();
  if (g.B > s.b + 1e-9) r.Closing = {{"B", Int(g.B)}};
}

// 24: a plate with a gusset along each flange, its four anchors in the plate's corners, each in
// a square a wide beside the gusset.
void ComputeGussetBase(const BaseColumn& c, Record& r) {
  const Section& s = c.s;
  const double h = c.h, hf0 = c.hf0;
  const auto geometryFor = [&](int d, double L, int) {
    BaseGeometry g = AnchorsOf(d, L);
    g.a = Ceil5(HoleStripWidth(g.dh));
    g.tg = PlateAtLeast(std::max(8.0, s.tw));
    g.B = Ceil10(std::max(s.b + 100, g.a + g.tg + 2 * hf0 + 2 * d));
    g.xb = L / 2 - g.a / 2;
    return g;
  };
  const auto startL = [&](int d) {
    const double a = Ceil5(HoleStripWidth(AnchorHole(d)));
    return Ceil10(h + a + 2 * d + 2 * hf0);
  };
  Anchorage a = ChooseAnchors(c, geometryFor, startL, 1);
  const BaseGeometry& g = a.g;
  // The anchor in the plate's corner (its square a wide) is held by the gusset beside it and,
  // where the flange reaches the anchor's line, by the column's flange across the plate: the two
  // crossed strips share its force. A flange that stops short of that line leaves the strip to
  // the nearer weld to carry it all.
  const double toGusset = g.B / 2 - g.a / 2 - g.tg / 2 - hf0;
  const double toFlange = (g.L - h) / 2 - g.a / 2 - hf0;
  const bool crossed = (g.B - s.b) / 2 <= g.a / 2 + 1e-9;
  const BasePlate plate = SizeBasePlate(c, g, [&](const BaseForces& f, double sg) {
    double m = std::max(TwoSidesMoment(sg, (g.L - h) / 2, (g.B - g.tg) / 2),
                        ThreeSidesMoment(sg, (h - 2 * s.tf - g.tg) / 2, (g.B - s.tw) / 2));
    if (crossed) {
      m = std::max(m, CrossedStripsMoment(f.T, toGusset, toFlange, g.a));
    } else if (const double ca = std::min(toGusset, toFlange); ca > 0) {
      m = std::max(m, f.T * ca / g.a);
    }
    return m;
  });
  CheckBase(c, g, plate, a.w);
  std::vector<double> Mg(c.demands.size()), Vg(c.demands.size());
  for (std::size_t i = 0; i < c.demands.size(); ++i) {
    const BaseForces f = BaseAt(c.code, g, c.demands[i]);
    const double sg = std::max(0.0, f.sigmaMax);
    const double q = sg * g.B, lg = (g.L - h) / 2;
    Mg[i] = std::max(q * lg * lg / 2, f.Z * (g.L / 2 - g.a / 2 - h / 2));
    Vg[i] = std::max(q * lg, f.Z);
  }
  Stiffeners st = StiffenersOf(c, g.tg, std::move(Mg), std::move(Vg));
  const double pulled =
      crossed ? CrossedStripShare(toGusset, toFlange) : (toGusset <= toFlange ? 1.0 : 0.0);
  const WeldLeg leg = ColumnWeld(c, plate.t, st.thick, DemandsBesideStiffeners(c, g, pulled));
  a.w.Add(leg.worst);
  const int hf = WeldStiffeners(c, plate.t, leg.hf, st, a.w);
  const double gg = Ceil10(std::max(50.0, st.hs / 3));
  Finish(r, a.w, hf, hf);
  NameThickerPlate(c, plate, r);
  WriteBase(c, g, plate.t, r, {{"hs", Int(st.hs)}, {"B", Int(g.B)}});
  r.Extras = jointrecord::Extras(24, {{"ts", Int(g.tg)}, {"g", Int(gg)}, {"a", Int(g.a)},
                                      {"aL", FootAngle(c)}, {"aR", FootAngle(c)}});
}

// 25: a plate between two traverses welded to the flanges, its anchors on chairs across the
// traverses beyond the plate's ends (one row at each end, two where one does not carry).
void ComputeTraverseBase(const BaseColumn& c, Record& r) {
  const Section& s = c.s;
  const double h = c.h;
  const double fg = c.set.f * c.set.GammaC;
  const auto geometryFor = [&](int d, double L, int rows) {
    BaseGeometry g = AnchorsOf(d, L);
    g.tt = PlateAtLeast(std::max(10.0, s.tf));
    g.B = Ceil10(s.b + 2 * g.tt + 100);
    // The chairs span bf + 2 tt across the traverses: the anchors c apart stand 1.5 dh at the
    // least from their ends, closer together where half the flange width would leave less.
    const double chair = s.b + 2 * g.tt;
    const double cMax = std::floor(WidestGauge(chair, g.dh) / 5 + 1e-9) * 5;
    g.c = std::min(Ceil5(s.b / 2), cMax);
    if ((chair - g.c) / 2 < LeastEdgeAcross(g.dh) - 1e-9 || g.c < 2 * d - 1e-9) {
      g.c = std::max(g.c, Ceil5(2 * d));
      g.fits = false;
      g.misfit = AnchorHoleEdgeFailure(JointPart::AnchorChair, g.dh, (chair - g.c) / 2);
    } else if ((s.b - g.c) / 2 < d - 1e-9) {
      g.fits = false;
      g.misfit = {JointPart::Anchors, JointCause::BesideRib, {MmText((s.b - g.c) / 2), MmText(d)}};
    }
    // The inner row stands 2 d beyond the plate's end, a second row pr = 2.5 dh further out (the
    // least spacing of bolts) on the same chair: the anchors' lever is their rows' middle.
    const double tc = Ceil5(HoleStripWidth(g.dh));
    g.rows = rows;
    g.pr = rows > 1 ? AnchorRowPitch(g.dh) : 0;
    g.tc = tc + (rows - 1) * g.pr;
    g.xb = L / 2 + 2 * d + (rows - 1) * g.pr / 2;
    g.P = L + 4 * d + 2 * (rows - 1) * g.pr + tc;
    return g;
  };
  Anchorage a = ChooseAnchors(c, geometryFor, [&](int) { return Ceil10(h + 100); }, 2);
  const BaseGeometry& g = a.g;
  const BasePlate plate = SizeBasePlate(c, g, [&](const BaseForces&, double sg) {
    return std::max({CantileverMoment(sg, (g.B - s.b - 2 * g.tt) / 2),
                     ThreeSidesMoment(sg, (s.b - s.tw) / 2, (g.L - h) / 2),
                     FourSidesMoment(sg, (h - 3 * s.tf) / 2, (s.b - s.tw) / 2)});
  });
  CheckBase(c, g, plate, a.w);
  std::vector<double> Mg(c.demands.size()), Vg(c.demands.size());
  for (std::size_t i = 0; i < c.demands.size(); ++i) {
    const BaseForces f = BaseAt(c.code, g, c.demands[i]);
    const double sg = std::max(0.0, f.sigmaMax);
    const double cc = (g.L - h) / 2;
    Mg[i] = std::max(sg * (g.B / 2) * cc * cc / 2, (f.Z / 2) * (g.xb - h / 2));
    Vg[i] = std::max(sg * (g.B / 2) * cc, f.Z / 2);
  }
  Stiffeners st = StiffenersOf(c, g.tt, std::move(Mg), std::move(Vg));
  const WeldLeg leg = ColumnWeld(c, plate.t, st.thick, DemandsBesideStiffeners(c, g, 1));
  a.w.Add(leg.worst);
  const int hf = WeldStiffeners(c, plate.t, leg.hf, st, a.w);
  // Each chair spans bf + tt between the traverses' middles under its anchors, two to a row c
  // apart; its section is the chair's width less a hole for each row.
  double Tmax = 0;
  for (const Demand& dm : c.demands) Tmax = std::max(Tmax, BaseAt(c.code, g, dm).T);
  const double Mc = g.rows * Tmax * (s.b + g.tt - g.c) / 2;
  const double hc = PlateAtLeast(std::sqrt(6 * Mc / ((g.tc - g.rows * g.dh) * fg)));
  const double ge = Ceil10(st.hs / 3);
  Finish(r, a.w, hf, hf);
  NameThickerPlate(c, plate, r);
  WriteBase(c, g, plate.t, r, {{"HT", Int(st.hs)}, {"B", Int(g.B)}, {"hg", Int(st.hs)}});
  r.Extras = jointrecord::Extras(
      25, {{"tc", Int(g.tc)}, {"ge", Int(ge)}, {"ec", Int(ge)}, {"hc", Int(hc)},
           {"tt", Int(g.tt)}, {"oc", Int(g.tc)}, {"gf", "50"}, {"c", Int(g.c)},
           {"aL", FootAngle(c)}, {"aR", FootAngle(c)}});
  // Anchors other than four close the record with their count.
  r.Closing.clear();
  if (g.rows > 1) r.Closing = {{"nA", std::to_string(2 * g.PerSide())}};
}

}  // namespace

void ComputeBase(const Joint& j, const Settings& set, Record& r) {
  const BaseColumn c = ColumnOnBase(j, set, r.Code);
  switch (r.Code) {
    case 22: case 23: ComputePlateBase(c, r); break;
    case 24: ComputeGussetBase(c, r); break;
    default: ComputeTraverseBase(c, r); break;
  }
}

}  // namespace vek::connection::calc
