// The member force reports ".nlt" (forces of every load case) and ".th" (governing combined
// forces, read by the connection calculation), written from the continuous-member records in
// tonnes and metres.
#pragma once
#include <cstdint>
#include <vector>

#include "common/resultrecords.h"

namespace vek::dc {

// The stations a member's report shows (common/resultrecords.h).
using rec::ReportStations;

// ".nlt": per continuous member and reported station one line per load case with Q, M and N.
// Throws DesignIoError when the file cannot be written.
void WriteMemberForceReport();

// ".th": per continuous member its first, n div 2-th and last station with the six (middle: four)
// force sets and the names of their combinations. Throws DesignIoError when it cannot be written.
void WriteCombinedForceReport();

}  // namespace vek::dc
