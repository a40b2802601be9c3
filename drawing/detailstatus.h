// What a detail carries from the calculation besides its geometry: its own weld leg for the "Hh="
// labels, and the flag of a joint that did not pass (on the sheet beside its title, and on every
// schedule row of the plates and bolts it marked).
#pragma once
#include <string>

#include "abi/vdrawlib.h"
#include "drawing/detailrecords.h"

namespace vek::dwg {

using abi::vdraw::TVDRAW4;

// The flag of a detail whose status is not 0: "KHÔNG ĐẠT k=3.148" (status 1), "CHƯA TÍNH"
// (status 2); empty for a joint that passed.
std::string FailedDetailText(const DetailHeader& h);

// Drawing one detail: while it lives, the "Hh=" labels read the connection's own weld leg (a head
// without one keeps the file's global weld heights). Finish, after the detail is drawn: a failed
// joint gets its framed flag right of the title mark of the detail at (X, Y), under it what the
// joint fails by or needs as the run log names it (DrawingModel::FailureByJoint), and the
// schedule rows marked since the scope began are flagged.
// The note of a detail drawn as the mirror image of the joint as it stands in the elevation.
inline constexpr const char* kMirroredNote = "LẤY ĐỐI XỨNG HÌNH VẼ";
// The detail of the joint is drawn as the mirror image of the joint in the elevation: a knee
// (types 3 to 6) whose sloped member leaves the column towards +X (the details draw it coming
// from -X), a one-sided crane bracket (type 20) the elevation turns towards -X.
bool DrawnMirrored(const DetailHeader& h);

class DetailScope {
 public:
  // The title mark of the detail being drawn, circled with radius r at (x, y): its flag stands
  // beside it.
  static void NoteTitleMark(double x, double y, double r);
  // The detail being drawn cannot be built as its record gives it (holes that do not fit on
  // their plate): its flag names the reason after the calculation's ("KHÔNG ĐẠT k=1.204: " +
  // reason, "KHÔNG ĐẠT: " + reason for a joint that passed its calculation).
  static void NoteFailure(const std::string& reason);

  DetailScope(TVDRAW4* ctl, const DetailHeader& h, double X, double Y);
  ~DetailScope();
  void Finish();
  DetailScope(const DetailScope&) = delete;
  DetailScope& operator=(const DetailScope&) = delete;

 private:
  TVDRAW4* ctl_;
  const DetailHeader& h_;
  double x_, y_;
  int weld1_, weld2_, webWeld_, firstRow_;
  double titleX_, titleY_, titleR_;
  std::string reason_;
  DetailScope* outer_;
};

}  // namespace vek::dwg
