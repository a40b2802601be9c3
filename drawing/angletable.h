// The catalogue of equal-leg angles of the drawing: 84 sizes with their mass per metre, which the
// steel schedule gives the mass of an angle from.
#pragma once
#include <array>
#include <string>

namespace vek::dwg {

// One row of a section table: the name and seventeen values. In the angle table: b, t, R, r (mm),
// A (cm2), M (ten times the mass in kg/m), Ix (cm4), ix (cm), Ix0 (cm4), ix0 (cm), Iy0 (cm4),
// iy0 (cm), Ix1 (cm4), z0 (cm) and three zeros.
struct TDThep {
  std::string Name;
  std::array<double, 17> Values{};
  double Mass() const { return Values[5]; }  // stored as ten times kg/m
};

inline constexpr int kAngleRowCount = 84;
using AngleSectionTable = std::array<TDThep, kAngleRowCount>;

// The library's angle table (rows 1 to 84 at indices 0 to 83).
AngleSectionTable& AngleSections();

// Writes all 84 rows: names "b" "x" "t" in millimetres (50x5, 56x3.5), the stored masses, the full
// values of 20x3, 100x10 and 250x30, and 0 for the values of the other rows that nothing reads.
void FillAngleSectionTable();

}  // namespace vek::dwg
