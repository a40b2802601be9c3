#include "run/runlibrary.h"

#include <utility>

#include "common/programdir.h"

namespace vek {

RunLibrary::RunLibrary(const std::string& name)
    : name_(name), lib_(SharedLibrary::ByName(name)) {}

RunLibrary::~RunLibrary() {
  attachment_.reset();
  lib_.Keep();
}

void RunLibrary::AttachHost(const std::string& handOverDir) {
  if (const auto attach = Entry<abi::AttachHostFn>(abi::kAttachHost))
    attachment_.emplace(attach, ProgramDir(), handOverDir);
}

void RunLibrary::TakeJointVerdicts(std::function<void(const VekJointVerdict&)> take) {
  if (attachment_) attachment_->TakeJointVerdicts(std::move(take));
}

void RunLibrary::Unload() {
  attachment_.reset();
  if (lib_.Loaded()) {
    lib_.Close();
    UnloadModule(name_);
  }
}

}  // namespace vek
