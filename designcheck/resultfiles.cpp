#include "designcheck/resultfiles.h"

#include "designcheck/datamodel.h"

namespace vek::dc {

// Still to be built: nothing is written.
void WriteForceAndDesignRecordFiles() {}
void WriteEnvelopeFile() {}

}  // namespace vek::dc
