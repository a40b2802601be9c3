// One design position of a member: its section, material, lengths, the force set under evaluation,
// the section properties and check values the design codes compute, and the result marks. The
// record is stored in every station block of the design result file ".pt"; its layout and its
// serialiser are shared with the main program (common/resultrecords.h).
#pragma once
#include "common/resultrecords.h"

namespace vek::dc {

using rec::PositionRec;

// Values of PositionTask.
using rec::kTaskCheck;
using rec::kTaskDesign;
using rec::kTaskNone;

// Values of SectionKind.
using rec::kSectionRolled;
using rec::kSectionWelded;

// Values of MemberKind.
using rec::kMemberBeam;
using rec::kMemberColumn;

using rec::kMaxThicknesses;

}  // namespace vek::dc
