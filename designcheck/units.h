// The small arithmetic routines of the design codes. The unit codes and their conversion factors
// live in common/units.h.
#pragma once

namespace vek::dc {

// Y1 when X equals X1, else the straight line through (X1, Y1) and (X2, Y2) at X.
double Interpolate(double x1, double x2, double x, double y1, double y2);

inline double Square(double x) { return x * x; }
inline double Cube(double x) { return x * x * x; }
inline double FourthPower(double x) { return (x * x) * (x * x); }
double SquareRoot(double x);

}  // namespace vek::dc
