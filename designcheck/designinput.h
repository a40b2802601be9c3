// The design input ".tat": materials, the design or check problem with its code and the beam and
// column lines, the continuous members and the corner nodes; and the check of the section data.
#pragma once
#include <cstdint>

namespace vek::dc {

void ReadMaterials();
void ReadDesignProblem();
void ReadCheckProblem();
void ReadContinuousMembers();
void ReadCornerNodes();

// Sets DataValid: every treated position has its section and material data.
void CheckSectionData();

}  // namespace vek::dc
