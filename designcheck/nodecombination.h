// The combination of node displacements and support reactions over the load combinations, with
// the extremes per node, per support and over the structure.
#pragma once
#include <cstdint>

namespace vek::dc {

// Every node's six extremes (largest and smallest Dx, Dy, Rz), each the whole combined
// displacement of its combination with the combination's name, and the six structure-wide
// extremes (the node and its value). Of equal values the earlier combination and the earlier node
// win; a combination with SRSS terms gives two records (plus, then minus the root of the sum of
// squares).
void CombineNodeDisplacements();

// Every support's six extremes (largest and smallest F1, F3, M2), each holding F1, F3 and M2 of
// its combination (F2, M1, M3 zero) and the combination's name.
void CombineReactions();

}  // namespace vek::dc
