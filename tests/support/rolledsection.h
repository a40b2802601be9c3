// The section values of a rolled I-beam worked out from its dimensions, to check catalogue rows:
// depth h, flange width b, web s, mean flange thickness t (taken halfway along the outstand, the
// inner flange faces sloping 12 %), root radius R and toe radius r, all in millimetres. The web
// runs the full depth, each of the four outstands is a trapezoid, each root fillet adds
// (1 - pi/4) R^2 and each rounded toe takes off (1 - pi/4) r^2, with their centroids 0.2234 R
// (0.2234 r) from the faces they join. The integrals over an outstand are cubics in its width, so
// Simpson's rule gives them exactly. Results in cm2, cm3, cm4.
#pragma once
#include <cmath>
#include <numbers>

namespace vek::testsupport {

struct RolledValues {
  double A, Ix, Wx, Sx, Iy, Wy;
};

inline RolledValues RolledFromDimensions(double h, double b, double s, double t, double R,
                                         double r) {
  constexpr double kSlope = 0.12;
  const double a = (b - s) / 2;  // outstand
  auto thickness = [&](double u) { return t + kSlope * (u - a / 2); };  // u from the tip
  auto simpson = [&](auto f) { return a / 6 * (f(0.0) + 4 * f(a / 2) + f(a)); };
  const double H = h / 2;
  const double c = (10 - 3 * std::numbers::pi) / (12 - 3 * std::numbers::pi);  // 0.2234
  const double root = (1 - std::numbers::pi / 4) * R * R;
  const double toe = (1 - std::numbers::pi / 4) * r * r;
  const double tTip = thickness(0), tRoot = thickness(a);
  const double yRoot = H - tRoot - c * R, yToe = H - tTip + c * r;  // fillet centroids
  const double A = h * s + 4 * simpson(thickness) + 4 * root - 4 * toe;
  const double Ix = s * h * h * h / 12 +
                    4 * simpson([&](double u) { return (H * H * H - std::pow(H - thickness(u), 3)) / 3; }) +
                    4 * root * yRoot * yRoot - 4 * toe * yToe * yToe;
  const double Sx = s * H * H / 2 +
                    2 * simpson([&](double u) { return (H * H - std::pow(H - thickness(u), 2)) / 2; }) +
                    2 * root * yRoot - 2 * toe * yToe;
  const double Iy = h * s * s * s / 12 +
                    4 * simpson([&](double u) { return thickness(u) * (b / 2 - u) * (b / 2 - u); }) +
                    4 * root * std::pow(s / 2 + c * R, 2) - 4 * toe * std::pow(b / 2 - c * r, 2);
  return {A / 1e2, Ix / 1e4, Ix / H / 1e3, Sx / 1e3, Iy / 1e4, Iy / (b / 2) / 1e3};
}

}  // namespace vek::testsupport
