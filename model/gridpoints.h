// The points of the grid: the crossings of the grid lines that the spacings along X, Y and Z lay
// out from the origin.
#pragma once

#include "model/globalmodel.h"

namespace vek {

// Rebuilds m.GridPoints from m.GridX, m.GridY and m.GridZ: every crossing of a line of Z
// (outermost), of Y and of X (innermost), so the points come ordered by Z, then Y, then X. Each
// coordinate starts at 0 and grows by the next spacing after each line, summed in single
// precision. Every point is visible in both views. Without spacings the grid is the origin alone.
void BuildGridPoints(TModel& m);

}  // namespace vek
