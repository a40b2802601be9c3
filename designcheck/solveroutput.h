// The pages of the solver output ".OUT" that the library reads: joint displacements, restraint
// forces (reactions) and frame element forces.
#pragma once
#include <cstdint>

namespace vek::dc {

// The displacements of every node and load case; false when the page is missing.
bool ReadJointDisplacements();

// The supports and their reactions per load case; false when the page is missing.
bool ReadRestraintForces();

}  // namespace vek::dc
