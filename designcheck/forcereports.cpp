#include "designcheck/forcereports.h"

#include "designcheck/datamodel.h"

namespace vek::dc {

// Still to be built: nothing is written.
void WriteMemberForceReport() {}
void WriteCombinedForceReport() {}

}  // namespace vek::dc
