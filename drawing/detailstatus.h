// What a detail carries from the calculation besides its geometry: the flag of a joint that did
// not pass (on the sheet beside its title, and on every schedule row of the plates and bolts it
// marked).
#pragma once
#include <string>

#include "abi/vdrawlib.h"
#include "drawing/detailcontext.h"
#include "drawing/detailrecords.h"

namespace vek::dwg {

using abi::vdraw::TVDRAW4;

// The flag of a detail whose status is not 0: "KHÔNG ĐẠT k=3.148" (status 1), "KHÔNG ĐẠT" (status
// 1 at k 1 or less: a rule of its own fails, named under the flag), "CHƯA TÍNH" (status 2); empty
// for a joint that passed.
std::string FailedDetailText(const DetailHeader& h);

// The note of a detail drawn as the mirror image of the joint as it stands in the elevation.
inline constexpr const char* kMirroredNote = "LẤY ĐỐI XỨNG HÌNH VẼ";
// The detail of the joint is drawn as the mirror image of the joint in the elevation: a knee
// (types 3 to 6) whose sloped member leaves the column towards +X (the details draw it coming
// from -X), a one-sided crane bracket (type 20) the elevation turns towards -X.
bool DrawnMirrored(const DetailHeader& h, const DrawingModel& sheet);

// After a detail is drawn with cx: the note of a detail drawn as the mirror image under its title
// mark; a failed joint's framed flag right of the title mark, under it what the joint fails by or
// needs as the run log names it (DrawingModel::FailureByJoint), and the schedule rows marked
// since the detail began flagged. A detail whose record cannot be built (cx's misfit) is flagged
// with that reason after the calculation's verdict ("KHÔNG ĐẠT k=1.204: " + reason, "KHÔNG ĐẠT: "
// + reason for a joint that passed its calculation).
void FlagDetail(const DetailContext& cx);

}  // namespace vek::dwg
