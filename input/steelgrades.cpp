/*
 * Defines the 13 built-in grade rows (name, R, Rc, Ry) and a lookup that writes a grade's
 * strengths together with the properties all grades share.
 */
#include "input/steelgrades.h"

namespace vek {

// Each row's position is its grade index, so reordering changes which grade every stored index
// names.
const std::array<TSteelGradeRow, kSteelGradeCount> kSteelGrades = {{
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

void SteelGradeProperties(int index, double& e, double& r, double& rc, double& ry,
                          double& unitWeight, double& poisson, double& alpha) {
  // An invalid index writes nothing, so the caller's variables keep their prior values.
  if (index < 0 || index >= kSteelGradeCount) return;
  const TSteelGradeRow& g = kSteelGrades[static_cast<std::size_t>(index)];
  // Example: index 3 yields R 27000, Rc 15500 and Ry 27500, plus the shared modulus and unit
  // weight.
  e = kSteelModulus;
  r = g.R;
  rc = g.Rc;
  ry = g.Ry;
  unitWeight = kSteelUnitWeight;
  poisson = kSteelPoisson;
  alpha = kSteelAlpha;
}

}  // namespace vek
