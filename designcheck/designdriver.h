// The design and check driver: every member position through the code procedure of DesignCode,
// with the member-wide result flags.
#pragma once
#include <cstdint>

namespace vek::dc {

// Runs the drivers of DesignCode with the given search limit (1 checks the present sections,
// 1000 searches new ones).
void DesignCheckAllMembers(std::uint16_t stepLimit);

}  // namespace vek::dc
