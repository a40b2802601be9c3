// The three sections of the model file that the library reads itself: HETHONG (units and run
// words), TOHOPTAI (load-case kinds, load groups or user combinations) and CHUYENVICP (allowed
// node displacements).
#pragma once
#include <cstdint>

namespace vek::dc {

// HETHONG of the model file named by SecondModelPath: TitleLine, the unit codes and the six
// stability and displacement switches. False when the file or the section is missing.
bool ReadSystemSettings();

// TOHOPTAI of the model file: KthMode, the load-case table, the cranes, the load groups and their
// relations, or the user combinations with LongTermCase.
void ReadLoadCombinationSettings();

// CHUYENVICP of the model file: AllowedDx and AllowedDy in the model's length unit.
void ReadAllowedDisplacements();

}  // namespace vek::dc
