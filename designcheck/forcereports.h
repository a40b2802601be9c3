// The member force reports ".nlt" (forces of every load case) and ".th" (governing combined
// forces, read by the connection calculation).
#pragma once
#include <cstdint>

namespace vek::dc {

void WriteMemberForceReport();
void WriteCombinedForceReport();

}  // namespace vek::dc
