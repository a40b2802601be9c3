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
// The rounding into the position's list.
auto ListRounding(const PositionRec& p) {
  return [&p](double t) { return RoundToThicknessList(t, p.Thicknesses, p.ThicknessCount); };
}
}  // namespace

double RoundWebThickness(const PositionRec& p, bool column, bool hstd) {
  return WebThickness(p.tw, p.b, p.h, p.GrowthMode, column, hstd ? p.HSTD : 1.0, ListRounding(p));
}

double RoundFlangeThickness(const PositionRec& p, bool column, bool hstd) {
  return FlangeThickness(p.tf, p.b, p.h, p.GrowthMode, column, hstd ? p.HSTD : 1.0,
                         ListRounding(p));
}

}  // namespace vek::dc
