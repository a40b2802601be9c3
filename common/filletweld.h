// Fillet welds: the least leg the code's table allows (manual welding, T-joints welded on both
// sides, steels up to 430 MPa yield) by the thickness of the thicker part welded, in mm.
#pragma once
#include <algorithm>
#include <cmath>

namespace vek {

constexpr int LeastFilletLeg(double thickerPartMm) {
  if (thickerPartMm <= 10) return 5;
  if (thickerPartMm <= 16) return 6;
  if (thickerPartMm <= 22) return 7;
  if (thickerPartMm <= 32) return 8;
  if (thickerPartMm <= 40) return 9;
  return 10;
}

// The leg of a weld that no check sizes, joining parts a and b mm thick: at least `leg` and the
// least leg of the thicker part, never above 1.2 times the thinner part (whole mm).
inline int UncheckedFilletLeg(int leg, double a, double b) {
  const int cap = static_cast<int>(std::floor(1.2 * std::min(a, b) + 1e-9));
  return std::min(std::max(leg, LeastFilletLeg(std::max(a, b))), cap);
}

}  // namespace vek
