// Knees (3 to 6): a sloped member on a column below, through bolted end plates (3), a welded plate
// on angles (4), a bolted plate on angles (5) or a welded plate (6).
#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/connection/connjoint.h"

namespace vek::connection::calc {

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

}  // namespace vek::connection::calc
