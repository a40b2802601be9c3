// The drawing control as the run lends it: the control itself for the drawing library, and the
// save of its active document.
#pragma once
#include <memory>
#include <string>

#include "platform/vdraw/vdrawcontrol.h"
#include "run/rundriver.h"

namespace vek {

// A control that belongs to someone else (the progress window's).
class ControlDrawingTarget : public RunDrawingTarget {
 public:
  explicit ControlDrawingTarget(vdraw::VdrawControl& control) : control_(control) {}
  // The control's TVDRAW4 interface (abi/vdrawlib.h).
  void* Control() override;
  // Saves the active document with the format 100. A save that fails, or a control that fails
  // the operation, gives 0; the reason goes to the diagnostic log.
  int SaveAs(const std::string& fileName) override;

 private:
  vdraw::VdrawControl& control_;
};

// A drawing control of its own, in memory: a run without a window draws and saves just the same.
std::shared_ptr<RunDrawingTarget> MakeInMemoryDrawingTarget();

}  // namespace vek
