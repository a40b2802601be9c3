// The plane-frame buckling analysis the example tests rely on, against closed forms: Euler's
// columns and the sway buckling of single-bay portals.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <utility>

#include "tests/support/framebuckling.h"

namespace vek {
namespace {

using testsupport::BucklingLengthFactor;
using testsupport::CriticalLoadFactor;
using testsupport::PlaneFrame;

constexpr double kE = 2.1e7, kI = 1e-4, kA = 1e-2, kH = 6;
const auto kConstant = [](double v) { return [v](double) { return v; }; };

// A vertical column of height kH in `pieces` pieces under 1 T: the factor mu of its buckling.
double ColumnMu(bool fixedBase, bool holdTop, int pieces) {
  PlaneFrame f;
  const std::size_t base = f.AddJoint(0, 0), top = f.AddJoint(0, kH);
  f.joints[base].holdX = f.joints[base].holdZ = true;
  f.joints[base].holdRotation = fixedBase;
  f.joints[top].holdX = holdTop;
  for (std::size_t p : f.AddMember(base, top, pieces, kE, kConstant(kA), kConstant(kI)))
    f.pieces[p].N = 1;
  return BucklingLengthFactor(kE, kI, 1, CriticalLoadFactor(f), kH);
}

TEST(FrameBuckling, EulerColumnsBuckleOverTheirClosedFormLengths) {
  // Cantilever: N_cr = pi^2 E I / (2 H)^2, mu 2; pinned at both ends: mu 1.
  EXPECT_NEAR(ColumnMu(true, false, 10), 2.0, 2.0e-4);
  EXPECT_NEAR(ColumnMu(false, true, 10), 1.0, 1.0e-4);
  // A bar with a hinge of its own at each end (not held at the joints) is the same bar.
  PlaneFrame f;
  const std::size_t a = f.AddJoint(0, 0), b = f.AddJoint(0, kH);
  f.joints[a].holdX = f.joints[a].holdZ = f.joints[b].holdX = true;
  for (std::size_t p : f.AddMember(a, b, 12, kE, kConstant(kA), kConstant(kI), true, true))
    f.pieces[p].N = 1;
  EXPECT_NEAR(BucklingLengthFactor(kE, kI, 1, CriticalLoadFactor(f), kH), 1.0, 1.0e-4);
  // No compression: nothing buckles.
  for (auto& p : f.pieces) p.N = -1;
  EXPECT_EQ(CriticalLoadFactor(f), 0);
}

// The root in (lo, hi) of a continuous function with a change of sign there, by halving.
template <class F>
double Root(F f, double lo, double hi) {
  for (int i = 0; i < 200; ++i) {
    const double mid = (lo + hi) / 2;
    ((f(lo) < 0) == (f(mid) < 0) ? lo : hi) = mid;
  }
  return (lo + hi) / 2;
}

// A portal of span L and height H, both columns under N = 1, the beam unloaded, its members in
// ten pieces; mu of the columns. The closed forms take the members as inextensible (a large A).
// In the sway mode each column top turns against the beam's 6 E Ib / L, with n = (Ib/L)/(Ic/H):
//   pinned bases: kH tan(kH) = 6 n;  fixed bases: kH cot(kH) = -6 n;  mu = pi / (kH).
TEST(FrameBuckling, PortalsSwayAtTheirExactEffectiveLengths) {
  const double L = 18, Ic = kI;
  for (const double Ib : {0.5 * kI, 2 * kI, 8 * kI}) {
    const double n = (Ib / L) / (Ic / kH);
    const double pinned = std::numbers::pi /
                          Root([n](double x) { return x * std::tan(x) - 6 * n; }, 1e-9,
                               std::numbers::pi / 2 - 1e-12);
    const double fixed = std::numbers::pi /
                         Root([n](double x) { return x / std::tan(x) + 6 * n; },
                              std::numbers::pi / 2 + 1e-12, std::numbers::pi - 1e-12);
    for (const bool fixedBases : {false, true}) {
      SCOPED_TRACE(testing::Message() << "Ib " << Ib << (fixedBases ? " fixed" : " pinned"));
      PlaneFrame f;
      const std::size_t b1 = f.AddJoint(0, 0), t1 = f.AddJoint(0, kH), t2 = f.AddJoint(L, kH),
                        b2 = f.AddJoint(L, 0);
      for (std::size_t b : {b1, b2}) {
        f.joints[b].holdX = f.joints[b].holdZ = true;
        f.joints[b].holdRotation = fixedBases;
      }
      const double stiff = 1e4 * kA;
      for (auto [from, to] : {std::pair{b1, t1}, std::pair{b2, t2}})
        for (std::size_t p : f.AddMember(from, to, 10, kE, kConstant(stiff), kConstant(Ic)))
          f.pieces[p].N = 1;
      f.AddMember(t1, t2, 10, kE, kConstant(stiff), kConstant(Ib));
      const double mu = BucklingLengthFactor(kE, Ic, 1, CriticalLoadFactor(f), kH);
      const double exact = fixedBases ? fixed : pinned;
      EXPECT_NEAR(mu, exact, 1e-4 * exact);
    }
  }
}

}  // namespace
}  // namespace vek
