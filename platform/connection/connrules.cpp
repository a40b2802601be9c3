#include "platform/connection/connrules.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "common/realformat.h"

namespace vek::connection {
namespace {

// The whole-mm equal-leg angles from 63x5 on, in table order.
constexpr Angle kAngles[] = {
    {63, 5},   {63, 6},   {70, 5},   {70, 6},   {70, 7},   {70, 8},   {75, 5},   {75, 6},
    {75, 7},   {75, 8},   {75, 9},   {80, 6},   {80, 7},   {80, 8},   {90, 6},   {90, 7},
    {90, 8},   {90, 9},   {100, 7},  {100, 8},  {100, 10}, {100, 12}, {100, 14}, {100, 16},
    {110, 7},  {110, 8},  {125, 8},  {125, 9},  {125, 10}, {125, 12}, {125, 14}, {125, 16},
    {140, 9},  {140, 10}, {140, 12}, {160, 10}, {160, 11}, {160, 12}, {160, 14}, {160, 16},
    {160, 18}, {160, 20}, {180, 11}, {180, 12}, {200, 12}, {200, 13}, {200, 14}, {200, 16},
    {200, 20}, {200, 25}, {200, 30}, {220, 14}, {220, 16}, {250, 16}, {250, 18}, {250, 20},
    {250, 22}, {250, 25}, {250, 28}, {250, 30}};

constexpr double kEps = 1e-9;

double Interpolate(const double* xs, const double* ys, int count, double x) {
  if (x <= xs[0]) return ys[0];
  for (int i = 1; i < count; ++i)
    if (x <= xs[i]) return ys[i - 1] + (ys[i] - ys[i - 1]) * (x - xs[i - 1]) / (xs[i] - xs[i - 1]);
  return ys[count - 1];
}

}  // namespace

double CeilMm(double x) { return std::ceil(x - 1e-6); }

Angle AngleAtLeast(double leg, double thickness) {
  for (const Angle& a : kAngles)
    if (a.a >= leg - kEps && a.t >= thickness - kEps) return a;
  return kAngles[std::size(kAngles) - 1];
}

std::optional<Angle> AngleWithin(double leg, double thickness, double most) {
  for (const Angle& a : kAngles)
    if (a.a >= leg - kEps && a.t >= thickness - kEps && a.a <= most + kEps) return a;
  return std::nullopt;
}

std::string AngleName(const Angle& a) {
  return std::string(1, 'L').append(std::to_string(a.a)) + "x" + std::to_string(a.t);
}

namespace {
// The room one side gives a layout's bolts: the least from a weld's toe, and for the wrench.
double SeatRoomOf(const BoltSide& s, double g, double e) {
  return std::min(g / 2 - s.webFace - s.webFoot, e - s.endFace - s.endFoot);
}
double WrenchRoomOf(const BoltSide& s, double g, double e) {
  return std::min(g / 2 - s.webFace, e - s.endFace);
}
}  // namespace

BoltRoom LeastBoltRoom(int d, const std::vector<BoltSide>& sides, double g, double e) {
  const BoltRooms rooms = RoomsOfBolt(d);
  const double seat = rooms.seat, wrench = rooms.wrench;
  BoltRoom least{g, e};
  for (const BoltSide& s : sides) {
    least.g = std::max(least.g, 2 * (s.webFace + s.webFoot + seat));
    least.e = std::max(least.e, s.endFace + s.endFoot + seat);
  }
  std::optional<BoltRoom> best;
  for (const BoltSide& s : sides) {
    const BoltRoom r{std::max(least.g, 2 * (s.webFace + wrench)),
                     std::max(least.e, s.endFace + wrench)};
    if (!best || r.e < best->e - kEps || (r.e < best->e + kEps && r.g < best->g - kEps)) best = r;
  }
  return best ? *best : least;
}

JointFailure BoltRoomLack(int d, const std::vector<BoltSide>& sides, double g, double e) {
  const BoltRooms rooms = RoomsOfBolt(d);
  const double seat = rooms.seat, wrench = rooms.wrench;
  std::optional<double> seatRoom, wrenchRoom;
  for (const BoltSide& s : sides) {
    const double r = SeatRoomOf(s, g, e);
    if (!seatRoom || r < *seatRoom) seatRoom = r;
    const double w = WrenchRoomOf(s, g, e);
    if (!wrenchRoom || w > *wrenchRoom) wrenchRoom = w;
  }
  if (seatRoom && *seatRoom < seat - kEps)
    return {JointPart::Bolts, JointCause::NutRoomBesideWeld,
            {std::to_string(d), MmText(*seatRoom), MmText(seat)}};
  if (wrenchRoom && *wrenchRoom < wrench - kEps)
    return {JointPart::Bolts, JointCause::WrenchRoom,
            {std::to_string(d), MmText(*wrenchRoom), MmText(wrench)}};
  return {};
}

double FlangeWeldsLength(const Section& s) { return 2 * s.b - s.tw - 3 * kWeldEndsLoss; }

double WeldGroupK(const Section& s, double hfFlange, double hfWeb, const Demand& d,
                  const Settings& set) {
  const double lf = FlangeWeldsLength(s);
  const double web = EffectiveWeldLength(s.h - 2 * s.tf);
  const double lw = 2 * web;
  const double Aw = hfFlange * 2 * lf + hfWeb * lw;
  const double arm = (s.h - s.tf) / 2;
  const double Iw = hfFlange * 2 * lf * arm * arm + hfWeb * 2 * web * web * web / 12;
  const double Ww = 2 * Iw / s.h;
  const double sigma = std::abs(d.M) / Ww + std::abs(d.C) / Aw;
  const double tau = d.S / (hfWeb * lw);
  return std::hypot(sigma, tau) / (set.Weld * set.GammaC);
}

double TopBoltTension(double M, double C, int n, double p) {
  return 3 * M / (p * n * (2 * n - 1)) - C / (2 * n);
}

TStub EndPlateStub(double g, double twForM, double hf0, double b, double p) {
  TStub s;
  s.m = g / 2 - twForM / 2 - 0.8 * hf0;
  s.ex = (b - g) / 2;
  s.ne = std::min(s.ex, 1.25 * s.m);
  s.w = std::min(p, 4 * s.m + 1.25 * s.ex);
  return s;
}

double TStubK(const TStub& s, double t, double Nb, double Bt, const Settings& set) {
  if (Nb <= 0) return 0;
  const double Mpl = s.w * t * t * set.f * set.GammaC / 4;
  return std::max(Nb / (2 * Mpl / s.m), Nb / ((Mpl + s.ne * Bt) / (s.m + s.ne)));
}

BoltLayout EndPlateLayout(int d, double hp, double tf, double hf0, double tw, double bf) {
  BoltLayout l;
  l.d = d;
  l.dh = BoltHole(d);
  l.e = Ceil5(tf + hf0 + d);
  l.g = Ceil5(std::max(tw + 2 * hf0 + 2 * d, LeastPitch(l.dh)));
  l.b = PlateWidthFor(bf, l.g, l.dh);
  SetRowsFromEnds(l, l.e, hp);
  return l;
}

void SetRowsFromEnds(BoltLayout& l, double e, double hp) {
  l.e = e;
  l.sb = hp - 2 * l.e;
  l.nMin = std::max(2, 1 + static_cast<int>(std::ceil(l.sb / MostPitch(l.dh) - kEps)));
  l.nMax = 1 + static_cast<int>(std::floor(l.sb / LeastPitch(l.dh) + kEps));
}

void AddEndPlateBolts(Worst& w, const Demand& dm, int d, int n, double p, double tMin,
                      const Settings& set) {
  const double Bt = set.BoltTension * BoltNetArea(d);
  const double top = TopBoltTension(dm.M, dm.C, n, p);
  w.Add(std::max(0.0, top) / Bt, dm.set, {JointPart::Bolts, JointCause::Tension});
  if (set.BoltKind == 3) {
    // Rows j = 0 .. n-1 from the compression side, two bolts each.
    double sumY2 = 0;
    for (int j = 0; j < n; ++j) sumY2 += (j * p) * (j * p);
    double reserve = 0;
    for (int j = 0; j < n; ++j) {
      const double Nb = std::abs(dm.M) * j * p / (2 * sumY2) - dm.C / (2 * n);
      reserve += 2 * (Bt - std::max(0.0, Nb));
    }
    const double capacity = FrictionCapacity(set.Friction, set.GammaB, set.GammaB2, reserve);
    if (capacity > 0)
      w.Add(dm.S / capacity, dm.set, {JointPart::Bolts, JointCause::Shear});
    else if (dm.S > 0)
      w.Fail({JointPart::Bolts, JointCause::FrictionUsedUp});
  } else {
    const double perBolt =
        BoltShearCapacity(d, tMin, set.BoltShear, set.BoltBearing, set.GammaB);
    w.Add(dm.S / (2 * n) / perBolt, dm.set, {JointPart::Bolts, JointCause::Shear});
  }
}

std::string MmText(double mm) { return FormatRealTrimmed(std::nearbyint(mm * 10) / 10); }

ThinPart ThinnestOf(double tw, double tf, double plate) {
  ThinPart thin{tw, JointCause::WeldCapWeb};
  if (tf < thin.t) thin = {tf, JointCause::WeldCapFlange};
  if (plate > 0 && plate < thin.t) thin = {plate, JointCause::WeldCapPlate};
  return thin;
}

ThinPart FlangeSide(double tf, double plate) {
  return plate > 0 && plate < tf ? ThinPart{plate, JointCause::WeldCapPlate}
                                 : ThinPart{tf, JointCause::WeldCapFlange};
}

ThinPart WebSide(double tw, double plate) {
  return plate > 0 && plate < tw ? ThinPart{plate, JointCause::WeldCapPlate}
                                 : ThinPart{tw, JointCause::WeldCapWeb};
}

JointFailure WeldCapFailure(const JointFailure& check, int hf, const ThinPart& thinnest) {
  return {check.part == JointPart::None ? JointPart::MemberWeld : check.part, thinnest.cap,
          {std::to_string(hf), MmText(thinnest.t)}};
}

double CantileverMoment(double sigma, double c) { return sigma * c * c / 2; }

double ThreeSidesBeta(double ratio) {
  static const double xs[] = {0.5, 0.6, 0.7, 0.8, 0.9, 1.0, 1.2, 1.4, 2.0};
  static const double ys[] = {0.060, 0.074, 0.088, 0.097, 0.107, 0.112, 0.120, 0.126, 0.132};
  if (ratio > 2) return 0.133;
  return Interpolate(xs, ys, 9, ratio);
}

double ThreeSidesMoment(double sigma, double a1, double b1) {
  if (a1 <= 0) return 0;
  // A ratio of one half takes the table: the tolerance keeps a square corner, whose ratio the
  // diagonal's rounding puts a hair either side of it, off the cantilever that bends twice as much.
  if (b1 / a1 < 0.5 - 1e-9) return CantileverMoment(sigma, b1);
  return ThreeSidesBeta(b1 / a1) * sigma * a1 * a1;
}

double TwoSidesMoment(double sigma, double c1, double b1) {
  const double diagonal = std::hypot(c1, b1);
  if (diagonal <= 0) return 0;
  return ThreeSidesMoment(sigma, diagonal, c1 * b1 / diagonal);
}

double CrossedStripsMoment(double T, double c1, double c2, double w) {
  const double cMin = std::min(c1, c2), cMax = std::max(c1, c2);
  if (cMin <= 0 || w <= 0) return 0;
  const double cube = cMax * cMax * cMax;
  return T * cMin * cube / ((cMin * cMin * cMin + cube) * w);
}

double CrossedStripShare(double c, double cOther) {
  if (cOther <= 0) return 1;
  if (c <= 0) return 0;
  const double own = c * c * c, other = cOther * cOther * cOther;
  return other / (own + other);
}

double AnchorSidePull(double M, double C, double L, double xb) {
  if (C < 0 && M <= -C * xb) return M / (2 * xb) - C / 2;
  const double sigmaMax = C / L + 6 * M / (L * L), sigmaMin = C / L - 6 * M / (L * L);
  if (sigmaMin >= 0) return 0;
  const double cz = sigmaMax * L / (sigmaMax - sigmaMin);
  const double aN = L / 2 - cz / 3;
  return std::max(0.0, (M - C * aN) / (xb + aN));
}

Demand WeldDemandBesideFlangeParts(const Demand& d, double V1, double V2, double h, double tf) {
  Demand w = d;
  w.M = std::abs(d.M - (V1 - V2) * (h - tf) / 2);
  w.C = d.C - V1 - V2;
  return w;
}

double FourSidesMoment(double sigma, double a, double b) {
  if (a > b) std::swap(a, b);
  if (a <= 0) return 0;
  static const double xs[] = {1.0, 1.1, 1.2, 1.3, 1.4, 1.5, 1.6, 1.7, 1.8, 1.9, 2.0};
  static const double ys[] = {0.048, 0.055, 0.063, 0.069, 0.075, 0.081,
                              0.086, 0.091, 0.094, 0.098, 0.100};
  const double ratio = b / a;
  const double alpha = ratio > 2 ? 0.125 : Interpolate(xs, ys, 11, ratio);
  return alpha * sigma * a * a;
}

}  // namespace vek::connection
