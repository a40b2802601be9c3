/*
 * Linear interpolation with an exact return at the first point, and the standard square root.
 */
#include "designcheck/units.h"

#include <cmath>

namespace vek::dc {

double Interpolate(double x1, double x2, double x, double y1, double y2) {
  if (x == x1) return y1;
  return y1 + (y2 - y1) * (x - x1) / (x2 - x1);
}

double SquareRoot(double x) { return std::sqrt(x); }

}  // namespace vek::dc
