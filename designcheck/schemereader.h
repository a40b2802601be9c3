// The structure scheme from the solver input ".S2K": load-case and position counts, nodes,
// members with their stations and the sections of their design positions.
#pragma once
#include <cstdint>

namespace vek::dc {

// Reads S2kPath into the node and member lists; sets StructureRead, SchemeLoadCaseCount and
// PositionCount.
void ReadStructureScheme();

}  // namespace vek::dc
