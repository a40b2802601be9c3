// The drawing control: one drawing document, its commands and the window of the drawing that a
// view shows. It has no screen of its own (the view of vekvdraw_ui shows it), so a run without a
// screen draws into it and saves its document just the same.
#pragma once
#include <functional>
#include <optional>

#include "abi/vdrawlib.h"
#include "platform/vdraw/vdrawdocument.h"

namespace vek::vdraw {

class VdrawControl final : public abi::vdraw::TVDRAW4, private abi::vdraw::IVdCommand {
 public:
  VdrawControl() = default;
  VdrawControl(const VdrawControl&) = delete;
  VdrawControl& operator=(const VdrawControl&) = delete;
  virtual ~VdrawControl() = default;

  VdStatus ActiveDocument(abi::vdraw::IinterfaceVDRAWDocument** document) override;
  VdStatus CommandAction(abi::vdraw::IVdCommand** command) override;

  // The control as the drawing library receives it.
  abi::vdraw::TVDRAW4* Lent() { return this; }

  VdrawDocument& Document() { return document_; }
  const VdrawDocument& Document() const { return document_; }

  // The part of the drawing in view; none until a command or a view sets it.
  const std::optional<Extents>& ViewWindow() const { return view_; }
  void SetViewWindow(const std::optional<Extents>& window);
  // Called after the window in view or the document's figures have changed through a command.
  void SetViewListener(std::function<void()> listener) { listener_ = std::move(listener); }

  // The commands: "E" (with the arguments 0 and 0) puts the drawing's extents in view; any other
  // command fails. Counted and logged by the document like its own operations.
  VdStatus CommandAction(const char* command, std::int32_t arg1, std::int32_t arg2) override;

 private:
  VdrawDocument document_;
  std::optional<Extents> view_;
  std::function<void()> listener_;
};

}  // namespace vek::vdraw
