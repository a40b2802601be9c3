#include "run/drawingtarget.h"

#include <cstdint>

#include "common/diagnostics.h"

namespace vek {

using abi::vdraw::IinterfaceVDRAWDocument;
using abi::vdraw::VdSucceeded;

void* ControlDrawingTarget::Control() { return control_.Lent(); }

int ControlDrawingTarget::SaveAs(const std::string& fileName) {
  IinterfaceVDRAWDocument* doc = nullptr;
  if (!VdSucceeded(control_.ActiveDocument(&doc)) || !doc) {
    LogDiagnostic("saving the drawing " + fileName + ": the control has no document");
    return 0;
  }
  std::int32_t result = 0;
  if (!VdSucceeded(doc->SaveAs(fileName.c_str(), 100, &result)) || result < 1) {
    LogDiagnostic("saving the drawing " + fileName + ": " + doc->LastError());
    return 0;
  }
  return result;
}

namespace {

// The control comes first among the bases, so it exists when the target takes it.
struct OwnedControl {
  vdraw::VdrawControl control;
};

class InMemoryDrawingTarget : private OwnedControl, public ControlDrawingTarget {
 public:
  InMemoryDrawingTarget() : ControlDrawingTarget(OwnedControl::control) {}
};

}  // namespace

std::shared_ptr<RunDrawingTarget> MakeInMemoryDrawingTarget() {
  return std::make_shared<InMemoryDrawingTarget>();
}

}  // namespace vek
