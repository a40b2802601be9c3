#include "designcheck/noderesults.h"

#include "designcheck/datamodel.h"

namespace vek::dc {

// Still to be built: nothing is written.
void WriteDisplacementRecordFiles() {}
void WriteDisplacementReport() {}
void WriteCombinedDisplacementReport() {}
void WriteReactionFiles() {}
void WriteCombinedReactionReport() {}

}  // namespace vek::dc
