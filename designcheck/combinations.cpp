#include "designcheck/combinations.h"

#include "designcheck/datamodel.h"

namespace vek::dc {

// Still to be built: the combination list stays empty.
void BuildCombinations() {}

}  // namespace vek::dc
