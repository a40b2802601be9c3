// Units of the design-check library and the member design program: the unit codes, the conversion
// factors between them and the small arithmetic routines of the design codes.
#pragma once
#include <cstdint>

namespace vek::dc {

// Force unit codes.
inline constexpr std::uint8_t kForceT = 1;
inline constexpr std::uint8_t kForceKG = 2;
inline constexpr std::uint8_t kForceG = 3;
inline constexpr std::uint8_t kForceKN = 4;
inline constexpr std::uint8_t kForceN = 5;
inline constexpr std::uint8_t kForceKIP = 6;

// Length unit codes.
inline constexpr std::uint8_t kLengthM = 1;
inline constexpr std::uint8_t kLengthCM = 2;
inline constexpr std::uint8_t kLengthMM = 3;
inline constexpr std::uint8_t kLengthINCHES = 4;

// The factor that turns a length in unit `from` into unit `to`. A code outside 1..4 (0 included)
// gives 1.
double LengthConversionFactor(std::uint8_t from, std::uint8_t to);

// The factor that turns a force in unit `from` into unit `to`. A code outside 1..6 (0 included)
// gives 1.
double ForceConversionFactor(std::uint8_t from, std::uint8_t to);

// Y1 when X equals X1, else the straight line through (X1, Y1) and (X2, Y2) at X.
double Interpolate(double x1, double x2, double x, double y1, double y2);

inline double Square(double x) { return x * x; }
inline double Cube(double x) { return x * x * x; }
inline double FourthPower(double x) { return (x * x) * (x * x); }
double SquareRoot(double x);

}  // namespace vek::dc
