#include "platform/vdraw/vdrawcontrol.h"

#include <string>

namespace vek::vdraw {

using abi::vdraw::kVdFailed;
using abi::vdraw::kVdInvalidArgument;
using abi::vdraw::kVdOk;

VdStatus VdrawControl::ActiveDocument(abi::vdraw::IinterfaceVDRAWDocument** document) {
  if (!document) return kVdInvalidArgument;
  *document = &document_;
  return kVdOk;
}

VdStatus VdrawControl::CommandAction(abi::vdraw::IVdCommand** command) {
  if (!command) return kVdInvalidArgument;
  *command = this;
  return kVdOk;
}

void VdrawControl::SetViewWindow(const std::optional<Extents>& window) {
  view_ = window;
  if (listener_) listener_();
}

VdStatus VdrawControl::CommandAction(const char* command, std::int32_t arg1, std::int32_t arg2) {
  const std::string name = command ? command : "";
  const VdStatus s = document_.CountOperation("CommandAction \"" + name + "\" " +
                                              std::to_string(arg1) + " " + std::to_string(arg2));
  if (s != kVdOk) return s;
  if (name == "E" || name == "e") {
    SetViewWindow(document_.DrawingExtents());
    return kVdOk;
  }
  return document_.FailOperation(kVdFailed, "unknown command \"" + name + "\"");
}

}  // namespace vek::vdraw
