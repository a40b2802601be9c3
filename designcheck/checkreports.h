// The member check reports: beams ".ktd" and columns ".ktc".
#pragma once
#include <cstdint>

namespace vek::dc {

void WriteBeamCheckReport();
void WriteColumnCheckReport();

// TCVN 5575 with the overall stability of columns: one run log line for every column position of
// the column report whose slenderness exceeds the limit of a main column, with the member, the
// position and the reason ("lambda 159 > 150").
void LogColumnsBeyondLimitingSlenderness();

}  // namespace vek::dc
