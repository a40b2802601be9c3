#include "designcheck/modelsettings.h"

#include "designcheck/datamodel.h"

namespace vek::dc {

// The model-file readers are still to be built: no settings are read, so the design-data step
// ends after this call and nothing of the design input is read.
bool ReadSystemSettings() { return false; }

void ReadLoadCombinationSettings() {}

void ReadAllowedDisplacements() {}

}  // namespace vek::dc
