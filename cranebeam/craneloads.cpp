#include "cranebeam/craneloads.h"

#include <algorithm>
#include <cmath>

#include "common/units.h"

namespace vek::cranebeam {
namespace {

// Positions visited when a wheel set whose last wheel stands at `last` moves in steps of dx until
// that wheel reaches `end`.
double PositionCount(double last, double end, double dx) {
  if (!(dx > 0) || !std::isfinite(dx)) return HUGE_VAL;
  return std::max(1.0, std::ceil((end - last) / dx) + 1);
}

// The largest sum of the middle-support ordinates of the first `count` wheels moving over the two
// spans: in steps of dx from the wheels' own positions until the last of them reaches 2L, and
// with each wheel on the support, where a piecewise-linear line has its peaks and which steps
// may pass over.
double LargestReactionSum(const CraneLoadData& d, int count, double dx) {
  const double L = d.L;
  if (count <= 0 || !(dx > 0)) return 0;
  auto sumAt = [&](double shift) {
    double sum = 0;
    for (int j = 0; j < count; ++j) sum += SupportReactionInfluence(L, d.Wheels[j] + shift);
    return sum;
  };
  double best = 0;
  const double last = d.Wheels[count - 1];
  for (long long k = 0;; ++k) {
    const double shift = static_cast<double>(k) * dx;
    const double sum = sumAt(shift);
    if (std::fabs(sum) > std::fabs(best)) best = sum;
    if (last + shift >= 2 * L) break;
  }
  for (int j = 0; j < count; ++j) {
    const double sum = sumAt(L - d.Wheels[j]);
    if (std::fabs(sum) > std::fabs(best)) best = sum;
  }
  return best;
}

}  // namespace

double LoadFactor(double duty) { return duty == 1 ? 1.02 : 1.254; }

double TwoCraneFactor(double duty) { return duty == 1 ? 0.85 : 0.95; }

bool SetUpCraneLoads(const CraneSpanRow& row, double capacityKg, double spanCm, double duty,
                     CraneLoadData& data) {
  CraneLoadData d;
  d.B = row.B;
  d.K = row.K;
  d.D = row.D;
  d.D1 = row.D1;
  d.N0 = row.N0;
  d.P1 = row.P1 * units::kKgPerTonne;
  d.P2 = row.P2 * units::kKgPerTonne;
  d.Gct = row.GCT * units::kKgPerTonne;
  d.Gxc = row.GXC * units::kKgPerTonne;
  d.Q = capacityKg;
  d.L = spanCm;
  d.Duty = duty;
  const double f = LoadFactor(duty);
  d.Pmax = std::max(d.P1, d.P2);
  d.Pf = f * d.Pmax;

  const double c = d.D, e = d.D1, K = d.K, B = d.B;
  std::array<double, kMaxWheelsPerRail> one{};
  switch (d.N0) {
    case 2:
      one = {0, -K};
      break;
    case 4:
      one = {0, -c, -c - K, -2 * c - K};
      break;
    case 8:
      one = {0,
             -c,
             -c - e,
             -2 * c - e,
             -2 * c - e - K,
             -3 * c - e - K,
             -3 * c - 2 * e - K,
             -4 * c - 2 * e - K};
      break;
    default:
      return false;
  }
  d.Tl = f * 0.05 * (d.Q + d.Gxc) / d.N0;
  for (int j = 0; j < d.N0; ++j) {
    d.Wheels[j] = one[j];
    d.Wheels[d.N0 + j] = one[j] - B;
  }
  data = d;
  return true;
}

double MomentInfluence(double L, double A, double P, double X) {
  if (!(X > 0 && X < L)) return 0;
  if (X <= A) return X * P / A;
  return (L - X) * P / (L - A);
}

double ShearInfluence(double L, double A, double left, double right, double X) {
  if (!(X >= 0 && X <= L)) return 0;
  if (X <= A) return A == 0 ? (L - X) * right / L : X * left / A;
  return A == L ? X * left / L : (L - X) * right / (L - A);
}

double SupportReactionInfluence(double L, double X) {
  if (X < 0 || X > 2 * L) return 0;
  return X <= L ? X / L : (2 * L - X) / L;
}

double MomentScanPositions(const CraneLoadData& d, double steps) {
  if (d.N0 <= 0) return 0;
  return PositionCount(d.Wheels[d.WheelCount() - 1], d.L, d.L / steps);
}

double ReactionScanPositions(const CraneLoadData& d, double steps) {
  if (d.N0 <= 0) return 0;
  return PositionCount(d.Wheels[d.WheelCount() - 1], 2 * d.L, d.L / steps);
}

double MaxMomentAt(const CraneLoadData& d, double fraction, double steps) {
  const double L = d.L, dx = L / steps, A = fraction * L, P = A * (L - A) / L;
  const int n = d.WheelCount();
  if (n == 0 || !(dx > 0)) return 0;
  const double last = d.Wheels[n - 1];
  double best = 0;
  for (long long k = 1;; ++k) {
    const double shift = static_cast<double>(k) * dx;
    double sum = 0;
    for (int j = 0; j < n; ++j) sum += MomentInfluence(L, A, P, d.Wheels[j] + shift);
    if (sum > best) best = sum;
    if (last + shift >= L) break;
  }
  return best * d.Pf / 100;
}

double MaxShearAt(const CraneLoadData& d, double fraction, double steps) {
  const double L = d.L, dx = L / steps, A = fraction * L;
  const double left = -A / L, right = (L - A) / L;
  const int n = d.WheelCount();
  if (n == 0 || !(dx > 0)) return 0;
  const double last = d.Wheels[n - 1];
  double best = 0;
  for (long long k = 0;; ++k) {
    const double shift = static_cast<double>(k) * dx;
    double sum = 0;
    for (int j = 0; j < n; ++j) sum += ShearInfluence(L, A, left, right, d.Wheels[j] + shift);
    if (std::fabs(sum) > std::fabs(best)) best = sum;
    if (last + shift >= L) break;
  }
  return best * d.Pf;
}

void ComputeCraneReactions(const CraneLoadData& d, double steps, double& Dmax, double& Dmin,
                           double& T) {
  const double L = d.L, dx = L / steps;
  // Both cranes with the load factor f, which holds the factor of two cranes working together,
  // or the first crane alone without that factor, whichever loads the column more; the smaller
  // reaction and the lateral force come from the same wheels.
  const double together = LargestReactionSum(d, d.WheelCount(), dx);
  const double alone = LargestReactionSum(d, d.N0, dx) / TwoCraneFactor(d.Duty);
  const double best = std::max(together, alone);
  const double f = LoadFactor(d.Duty);
  Dmax = d.Pf * best;
  Dmin = f * ((d.Q + d.Gct) / d.N0 - d.Pmax) * best;
  T = d.Tl * best;
}

}  // namespace vek::cranebeam
