#include "common/boltweld.h"

#include <cmath>
#include <numbers>

#include "common/realformat.h"

namespace vek {
namespace {

constexpr double kEps = 1e-9;

// TCVN 5575's table of bolt strengths (MPa): class, f_vb, f_tb, f_ub.
constexpr BoltClass kClasses[] = {{"4.6", 150, 175, 400},  {"4.8", 160, 160, 400},
                                  {"5.6", 190, 210, 500},  {"5.8", 200, 200, 500},
                                  {"6.6", 230, 250, 600},  {"8.8", 320, 400, 800},
                                  {"10.9", 400, 500, 1000}};

// The high-strength classes, from which friction-grip bolts are made.
constexpr double kHighStrengthUltimate = 800;

// A strength that a text names where no class or grade covers it, to 0.1 MPa.
std::string StrengthText(double mpa) { return FormatRealTrimmed(std::nearbyint(mpa * 10) / 10); }

}  // namespace

double BoltArea(double d) { return std::numbers::pi / 4 * d * d; }

double BoltNetArea(double d) {
  const double core = d - 0.9382 * CoarsePitch(d);
  return std::numbers::pi / 4 * core * core;
}

double WasherThickness(double d) {
  if (d <= 14) return 2.5;
  if (d <= 22) return 3;
  if (d <= 30) return 4;
  if (d <= 36) return 5;
  if (d <= 48) return 8;
  return 10;
}

int ListedBoltLength(double need) {
  const double step = need <= 80 + kEps ? 5 : 10;
  return static_cast<int>(std::ceil(need / step - kEps) * step);
}

int BoltLength(double d, double grip) {
  return RoomsOfBolt(static_cast<int>(std::lround(d))).Length(grip);
}

int BoltRooms::Length(double grip) const {
  return ListedBoltLength(grip + 2 * washer + nut + tail);
}

BoltRooms AxialRooms(int d, double seat, double wrench) {
  BoltRooms r;
  r.seat = seat;
  r.wrench = wrench;
  r.washer = WasherThickness(d);
  r.head = std::ceil(0.65 * d);
  r.nut = 0.8 * d;
  r.tail = 2 * CoarsePitch(d);
  r.socket = r.washer + r.nut + SocketShankExtension(d) + 2 * (wrench - 3.2);
  return r;
}

BoltRooms RoomsOfBolt(int d) { return AxialRooms(d, BoltSeatRoom(d), WrenchClearance(d)); }

double Ceil5(double x) { return std::ceil(x / 5 - kEps) * 5; }
double Ceil10(double x) { return std::ceil(x / 10 - kEps) * 10; }

double AnchorRowPitch(double dh) { return Ceil5(LeastPitch(dh)); }

double PlateWidthFor(double bf, double g, double dh) {
  return Ceil10(std::max(LeastPlateWidthUnder(bf), g + HoleStripWidth(dh)));
}

double PlateBeyondFlangeWeld(double hf) { return Ceil5(hf + kPlateBeyondFlangeWeld); }

double BoltShearCapacity(double d, double t, double fvb, double fcb, double gammaB) {
  return std::min(fvb * gammaB * BoltArea(d), fcb * d * t * gammaB);
}

double FrictionCapacity(double mu, double gammaB, double gammaB2, double clamp) {
  return mu * gammaB / gammaB2 * clamp;
}

double SocketShankExtension(int d) {
  static constexpr int kH2[][2] = {{16, 32}, {18, 35}, {20, 35}, {22, 39},
                                   {24, 42}, {27, 48}, {30, 51}, {36, 58}};
  for (const auto& h : kH2)
    if (d <= h[0]) return h[1];
  return std::ceil(1.5 * d);
}

double BoltSeatRadius(int d) {
  // d, washer outside diameter, width across corners of the head or nut.
  static constexpr double kSeats[][3] = {
      {16, 30, 29.56}, {18, 34, 30.14}, {20, 37, 37.29}, {22, 39, 39.55}, {24, 44, 45.20},
      {27, 50, 50.85}, {30, 56, 55.37}, {36, 66, 66.44}, {42, 78, 71.30}, {48, 92, 82.60},
      {56, 105, 93.56}, {64, 115, 104.86}};
  for (const auto& s : kSeats)
    if (static_cast<int>(s[0]) == d) return std::max(s[1], s[2]) / 2;
  return 0.96 * d;
}

double AnchorSeatRadius(int d) {
  // d, the nut's width across corners (ISO 4032), the washer's outside diameter (ISO 7091).
  static constexpr double kSeats[][3] = {
      {16, 26.75, 30}, {18, 29.56, 34}, {20, 32.95, 37}, {22, 35.03, 39},  {24, 39.55, 44},
      {27, 45.2, 50},  {30, 50.85, 56}, {33, 55.37, 60}, {36, 60.79, 66},  {39, 66.44, 72},
      {42, 71.3, 78},  {45, 76.95, 85}, {48, 82.6, 92},  {52, 88.25, 98},  {56, 93.56, 105},
      {60, 99.21, 110}, {64, 104.86, 115}};
  for (const auto& s : kSeats)
    if (static_cast<int>(s[0]) == d) return std::max(s[1], s[2]) / 2;
  return 0.9 * d;
}

double BoltSeatRoom(int d) { return BoltSeatRadius(d) + (BoltHole(d) - d) / 2.0; }

double WrenchClearance(int d) {
  // d, the tightening clearance C1 (mm). AISC's C1 against the heavy hex nuts' widths across
  // flats (5/8 to 1 1/2 in: 27.0 25.4, 31.8 31.8, 36.5 34.9, 41.3 36.5, 46.0 39.7, 50.8 42.9,
  // 55.6 44.5, 60.3 49.2), read at the metric nut's width (EN 14399-4 HV: M16 27, M20 34, M22 36,
  // M24 41, M27 46, M30 50, M36 60; ISO 4032 M18 27) and rounded up; beyond the table (M42 65,
  // M48 75, M56 85, M64 95) the socket's radius, (s + 28.6)/2 as the table's largest sockets, and
  // its 1/8 in (3.2 mm) of play, as the table's C1 has them.
  static constexpr int kClearances[][2] = {{16, 26}, {18, 26}, {20, 34}, {22, 35},
                                           {24, 37}, {27, 40}, {30, 43}, {36, 49},
                                           {42, 50}, {48, 55}, {56, 60}, {64, 65}};
  for (const auto& c : kClearances)
    if (c[0] == d) return c[1];
  return std::ceil((1.5 * d + 28.6) / 2 + 3.2 - kEps);
}

std::span<const BoltClass> BoltClasses() { return kClasses; }

const BoltClass* BoltClassOfShear(double fvb) {
  for (const BoltClass& c : kClasses)
    if (std::fabs(fvb - c.fvb) < 0.5) return &c;
  return nullptr;
}

std::string HighStrengthBoltClass(double fhb) {
  for (const BoltClass& c : kClasses)
    if (c.fub >= kHighStrengthUltimate && fhb < kFrictionGripTensionFactor * c.fub + 0.5)
      return c.name;
  return StrengthText(fhb) + "MPa";
}

std::string AnchorBoltSteel(double fba) {
  struct Grade {
    const char* name;
    double fba;
  };
  static constexpr Grade kGrades[] = {{"CT38", 150}, {"09Mn2Si", 180}};
  for (const Grade& g : kGrades)
    if (fba < g.fba + 0.5) return g.name;
  return "f=" + StrengthText(fba) + "MPa";
}

double AngleRootRadius(int leg) {
  // Equal angles: leg, root radius.
  static constexpr int kRoots[][2] = {{63, 7},   {70, 8},   {75, 9},   {80, 9},   {90, 10},
                                      {100, 12}, {110, 12}, {125, 14}, {140, 14}, {160, 16},
                                      {180, 16}, {200, 18}, {220, 21}, {250, 24}};
  for (const auto& r : kRoots)
    if (leg <= r[0]) return r[1];
  return 24;
}

}  // namespace vek
