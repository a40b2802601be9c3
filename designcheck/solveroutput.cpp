#include "designcheck/solveroutput.h"

#include "designcheck/datamodel.h"

namespace vek::dc {

// Still to be built: no page is read, so the combinations of displacements and reactions do not
// run.
bool ReadJointDisplacements() { return false; }
bool ReadRestraintForces() { return false; }

}  // namespace vek::dc
