#include "designcheck/nodecombination.h"

#include "designcheck/datamodel.h"

namespace vek::dc {

// Still to be built: the extremes stay 0.
void CombineNodeDisplacements() {}
void CombineReactions() {}

}  // namespace vek::dc
