// Second moment of area of a welded I-section.
#pragma once

namespace vek {

// About the section's own centroidal axis parallel to the flanges: web thickness tw, overall
// height h, flange 1 of b1 x t1 and flange 2 of b2 x t2, all in one length unit.
inline double ComputeISectionInertia(double tw, double h, double b1, double b2, double t1,
                                     double t2) {
  const double hw = h - t1 - t2;
  const double a1 = b1 * t1, a2 = b2 * t2, aw = tw * hw;
  const double r = (hw + t1) / 2, u = (hw + t2) / 2;
  const double area = a1 + a2 + aw;
  const double v = area != 0 ? (a1 * r - a2 * u) / area : 0.0;
  return tw * hw * hw * hw / 12 + aw * v * v + b1 * t1 * t1 * t1 / 12 + a1 * (r - v) * (r - v) +
         b2 * t2 * t2 * t2 / 12 + a2 * (u + v) * (u + v);
}

}  // namespace vek
