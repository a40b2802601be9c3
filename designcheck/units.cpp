#include "designcheck/units.h"

#include <cmath>

namespace vek::dc {
namespace {

// Row: to, column: from, codes 1..4 (M, CM, MM, INCHES).
constexpr double kLength[4][4] = {
    {1.0, 0.01, 0.001, 0.0254},
    {100.0, 1.0, 0.1, 2.54},
    {1000.0, 10.0, 1.0, 25.4},
    {1.0 / 0.0254, 0.01 / 0.0254, 0.001 / 0.0254, 1.0},
};

// Row: to, column: from, codes 1..6 (T, KG, G, KN, N, KIP).
constexpr double kForce[6][6] = {
    {1.0, 0.001, 1e-6, 0.1, 1e-4, 0.4448},
    {1000.0, 1.0, 0.001, 100.0, 0.1, 444.8},
    {1e6, 1000.0, 1.0, 1e5, 100.0, 444800.0},
    {10.0, 0.01, 1e-5, 1.0, 0.001, 4.448},
    {10000.0, 10.0, 0.01, 1000.0, 1.0, 4448.0},
    {1.0 / 0.4448, 0.001 / 0.4448, 1e-6 / 0.4448, 0.1 / 0.4448, 1e-4 / 0.4448, 1.0},
};

}  // namespace

double LengthConversionFactor(std::uint8_t from, std::uint8_t to) {
  if (from < 1 || from > 4 || to < 1 || to > 4) return 1.0;
  return kLength[to - 1][from - 1];
}

double ForceConversionFactor(std::uint8_t from, std::uint8_t to) {
  if (from < 1 || from > 6 || to < 1 || to > 6) return 1.0;
  return kForce[to - 1][from - 1];
}

double Interpolate(double x1, double x2, double x, double y1, double y2) {
  if (x == x1) return y1;
  return y1 + (y2 - y1) * (x - x1) / (x2 - x1);
}

double SquareRoot(double x) { return std::sqrt(x); }

}  // namespace vek::dc
