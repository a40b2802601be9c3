// The combination of node displacements and support reactions over the load combinations, with
// the extremes per node, per support and over the structure.
#pragma once
#include <cstdint>

namespace vek::dc {

void CombineNodeDisplacements();
void CombineReactions();

}  // namespace vek::dc
