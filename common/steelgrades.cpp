#include "common/steelgrades.h"

namespace vek {

void SteelGradeProperties(int index, double& e, double& r, double& rc, double& ry,
                          double& unitWeight, double& poisson, double& alpha) {
  if (index < 0 || index >= kSteelGradeCount) return;
  const TSteelGradeRow& g = kSteelGrades[static_cast<std::size_t>(index)];
  e = kSteelModulus;
  r = g.R;
  rc = g.Rc;
  ry = g.Ry;
  unitWeight = kSteelUnitWeight;
  poisson = kSteelPoisson;
  alpha = kSteelAlpha;
}

}  // namespace vek
