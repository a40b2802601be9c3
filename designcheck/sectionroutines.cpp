#include "designcheck/sectionroutines.h"

#include <algorithm>

namespace vek::dc {

double RoundToThicknessList(double t, const float* list, int count) {
  count = std::min(count, kMaxThicknesses);
  if (count <= 0) return t;
  if (t <= list[0]) return list[0];
  if (t >= list[count - 1]) return list[count - 1];
  double best = list[count - 1];
  for (int i = 0; i < count; ++i)
    if (list[i] >= t && list[i] < best) best = list[i];
  return best;
}

namespace {
double Round(const PositionRec& p, double current, double minimum, bool hstd) {
  double t = std::max(current, minimum);
  if (hstd) t *= p.HSTD;
  return RoundToThicknessList(t, p.Thicknesses, p.ThicknessCount);
}
}  // namespace

double RoundWebThickness(const PositionRec& p, bool column, bool hstd) {
  return Round(p, p.tw, WebThicknessMinimum(p.b, p.h, p.GrowthMode, column), hstd);
}

double RoundFlangeThickness(const PositionRec& p, bool column, bool hstd) {
  return Round(p, p.tf, FlangeThicknessMinimum(p.b, p.h, p.GrowthMode, column), hstd);
}

}  // namespace vek::dc
