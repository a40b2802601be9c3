#include "common/programdir.h"

#include "common/companion.h"
#include "common/globalstate.h"
#include "common/platform/programfolder.h"

namespace vek {
namespace {
std::string& Override() {
  static std::string dir;
  return dir;
}

void ResetProgramDirOverride() { Override().clear(); }
[[maybe_unused]] const bool kOverrideReset = RegisterStateReset(&ResetProgramDirOverride);
}  // namespace

std::string ProgramDir() {
  if (!Override().empty()) return Override();
  return ExecutableDir();
}

std::string ProgramFile(const std::string& name) { return JoinPath(ProgramDir(), name); }

void SetProgramDirOverride(const std::string& dir) { Override() = dir; }

}  // namespace vek
