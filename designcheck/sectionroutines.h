// Plate routines of the section search: the web and flange thicknesses a welded I-section takes
// after a growth step, raised to a fraction of its depth (or width) and rounded up into the
// position's list of available thicknesses.
#pragma once
#include <algorithm>
#include <cstdint>

#include "designcheck/positionrec.h"

namespace vek::dc {

// The proportional minima: with the column flag 0.0429 b (growth mode 2) or 0.0185 h for the web,
// 0.0628 b or 0.022 h for the flange; without it 0.04 b or 0.015 h, 0.0489 b or 0.022 h.
inline double WebThicknessMinimum(double b, double h, std::uint8_t growthMode, bool column) {
  if (column) return growthMode == 2 ? 0.0429 * b : 0.0185 * h;
  return growthMode == 2 ? 0.04 * b : 0.015 * h;
}
inline double FlangeThicknessMinimum(double b, double h, std::uint8_t growthMode, bool column) {
  if (column) return growthMode == 2 ? 0.0628 * b : 0.022 * h;
  return growthMode == 2 ? 0.0489 * b : 0.022 * h;
}

// t rounded into a list of thicknesses: the first when t is not above it, the last when t is at or
// above it, otherwise the smallest listed thickness that is not below t. An empty list keeps t.
double RoundToThicknessList(double t, const float* list, int count);

// The web (tw) or flange (tf) thickness of a section b wide and h deep in growth mode `mode`: the
// present thickness raised to its proportional minimum, multiplied by `factor` (HSTD, or 1), and
// rounded into the position's list by `round` (RoundToThicknessList, or the section search's equal
// rounding of the same list, which remembers the range it rounded into last).
template <class Round>
double WebThickness(double tw, double b, double h, std::uint8_t mode, bool column, double factor,
                    Round&& round) {
  return round(std::max(tw, WebThicknessMinimum(b, h, mode, column)) * factor);
}
template <class Round>
double FlangeThickness(double tf, double b, double h, std::uint8_t mode, bool column,
                       double factor, Round&& round) {
  return round(std::max(tf, FlangeThicknessMinimum(b, h, mode, column)) * factor);
}

// The same on the position's section and list, multiplied by HSTD when hstd is set.
double RoundWebThickness(const PositionRec& p, bool column, bool hstd);
double RoundFlangeThickness(const PositionRec& p, bool column, bool hstd);

}  // namespace vek::dc
