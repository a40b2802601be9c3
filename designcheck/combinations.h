// The load combinations of the pass, built from the TOHOPTAI settings.
#pragma once
#include <cstdint>

namespace vek::dc {

// Fills Lib.Combinations (and names them) from KthMode and the load-case table, the load groups or
// the user combinations.
void BuildCombinations();

}  // namespace vek::dc
