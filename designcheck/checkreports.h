// The member check reports: beams ".ktd" and columns ".ktc".
#pragma once
#include <cstdint>

namespace vek::dc {

void WriteBeamCheckReport();
void WriteColumnCheckReport();

}  // namespace vek::dc
