#include "designcheck/designinput.h"

#include "designcheck/datamodel.h"

namespace vek::dc {

// The design input readers are still to be built: they read nothing, and the section data check
// leaves DataValid false, so the check step keeps all five result flags false.
void ReadMaterials() {}
void ReadDesignProblem() {}
void ReadCheckProblem() {}
void ReadContinuousMembers() {}
void ReadCornerNodes() {}
void CheckSectionData() {}

}  // namespace vek::dc
