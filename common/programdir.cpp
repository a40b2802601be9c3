#include "common/programdir.h"

#include <filesystem>
#include <system_error>

#include "common/companion.h"
#include "common/globalstate.h"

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
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return std::filesystem::current_path(ec).string();
  return exe.parent_path().string();
}

std::string ProgramFile(const std::string& name) { return JoinPath(ProgramDir(), name); }

void SetProgramDirOverride(const std::string& dir) { Override() = dir; }

}  // namespace vek
