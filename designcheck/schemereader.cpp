#include "designcheck/schemereader.h"

#include "designcheck/datamodel.h"

namespace vek::dc {

// Still to be built: no scheme is read, StructureRead stays 0 and the lists stay empty, so the
// force combination is skipped.
void ReadStructureScheme() {}

}  // namespace vek::dc
