// The node results of a pass: displacements of the corner nodes (".c" + load case, ".cvi",
// ".thc") and support reactions (".pl" + load case, ".pl", ".thp").
#pragma once
#include <cstdint>

namespace vek::dc {

void WriteDisplacementRecordFiles();
void WriteDisplacementReport();
void WriteCombinedDisplacementReport();
void WriteReactionFiles();
void WriteCombinedReactionReport();

}  // namespace vek::dc
