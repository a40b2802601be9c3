// The 13 built-in structural steel grades, the one table of both programs: the main program's
// material, weld and bolt dialogs and grade names (kSteelGradeNames, model/kindsandgrades.h), and
// the member program's grades and the steel tables it writes (designcheck BuiltInPlateGrades). A
// grade is known by its index 0..12 (TSteelGrade); the order is fixed, since the material dialog
// and the weld and bolt dialogs choose their defaults by index.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "common/units.h"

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

inline constexpr std::array<TSteelGradeRow, kSteelGradeCount> kSteelGrades = {{
    {"BCT3KP2-G", 21500, 12500, 22500},
    {"BCT3KP2-T", 22000, 12500, 22500},
    {"BCT3KPC61-T", 23000, 13000, 23500},
    {"BCT3KPC62-T", 27000, 15500, 27500},
    {"BCT3KPC51-T", 24000, 14000, 24500},
    {"BCT3KPC52-T", 27000, 15500, 27500},
    {"09G2-G", 29000, 17000, 30500},
    {"18KP-G", 22000, 12500, 22500},
    {"2CGp1-T", 33500, 19500, 34500},
    {"G2CGp2-T", 33500, 20500, 36500},
    {"14G2-G", 32000, 18500, 33500},
    {"15XCHD-G", 33000, 19000, 34500},
    {"10XCHD-G", 33500, 20500, 39000},
}};

// Every grade shares the modulus, unit weight, Poisson's ratio and thermal coefficient.
inline constexpr double kSteelModulus = 21000000;  // T/m2
using units::kSteelUnitWeight;                    // T/m3
inline constexpr double kSteelPoisson = 0.3;
inline constexpr double kSteelAlpha = 0.000001;

// The values of grade index in T and m; an index outside 0..12 leaves every output untouched.
void SteelGradeProperties(int index, double& e, double& r, double& rc, double& ry,
                          double& unitWeight, double& poisson, double& alpha);

}  // namespace vek
