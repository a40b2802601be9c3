// The 13 built-in structural steel grades. A grade is known by its index 0..12 (TSteelGrade); the
// order is fixed, since the material dialog and the weld and bolt dialogs choose their defaults by
// index. The names are those of kSteelGradeNames (model/kindsandgrades.h).
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

namespace vek {

using TSteelGrade = std::uint8_t;
inline constexpr int kSteelGradeCount = 13;

// One grade in tonnes and metres: strengths in T/m2, unit weight in T/m3.
struct TSteelGradeRow {
  std::string_view Name;
  double R;   // tension and compression
  double Rc;  // shear
  double Ry;  // yield limit
};

extern const std::array<TSteelGradeRow, kSteelGradeCount> kSteelGrades;

// Every grade shares the modulus, unit weight, Poisson's ratio and thermal coefficient.
inline constexpr double kSteelModulus = 21000000;  // T/m2
inline constexpr double kSteelUnitWeight = 7.85;   // T/m3
inline constexpr double kSteelPoisson = 0.3;
inline constexpr double kSteelAlpha = 0.000001;

// The values of grade index in T and m; an index outside 0..12 leaves every output untouched.
void SteelGradeProperties(int index, double& e, double& r, double& rc, double& ry,
                          double& unitWeight, double& poisson, double& alpha);

}  // namespace vek
