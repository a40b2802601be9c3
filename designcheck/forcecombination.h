// The combination of the member forces over the load combinations: the governing force sets of
// every design position, and the scratch reports ".tt" and ".bdb".
#pragma once
#include <cstdint>

namespace vek::dc {

// Reads the element forces of OutPath, builds the combinations and combines every element.
void CombineMemberForces();

}  // namespace vek::dc
