#include "designcheck/forcecombination.h"

#include "designcheck/datamodel.h"

namespace vek::dc {

// Still to be built: no forces are combined.
void CombineMemberForces() {}

}  // namespace vek::dc
