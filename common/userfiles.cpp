#include "common/userfiles.h"

#include <filesystem>
#include <system_error>

#include "common/companion.h"
#include "common/globalstate.h"
#include "common/platform/process.h"
#include "common/programdir.h"

namespace vek {
namespace {

namespace fs = std::filesystem;

struct Folders {
  std::string config, data;
};

Folders& UserFolders() {
  static Folders f;
  return f;
}

void ResetUserFolders() { UserFolders() = {}; }
[[maybe_unused]] const bool kUserFoldersReset = RegisterStateReset(&ResetUserFolders);

bool IsFile(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

// name in dir, or beside the program when dir is "".
std::string FileIn(const std::string& dir, const std::string& name) {
  return dir.empty() ? ProgramFile(name) : JoinPath(dir, name);
}

std::string Writable(const std::string& dir, const std::string& name) {
  const std::string path = FileIn(dir, name);
  if (dir.empty()) return path;
  std::error_code ec;
  fs::create_directories(dir, ec);
  const std::string shipped = ProgramFile(name);
  if (!IsFile(path) && IsFile(shipped)) fs::copy_file(shipped, path, ec);
  return path;
}

std::string ToRead(const std::string& dir, const std::string& name) {
  const std::string path = FileIn(dir, name);
  return IsFile(path) ? path : ProgramFile(name);
}

constexpr const char* kScratchFolderPrefix = "vek-";

}  // namespace

void SetUserFolders(const std::string& configDir, const std::string& dataDir) {
  UserFolders() = {configDir, dataDir};
}

std::string WritableConfigFile(const std::string& name) {
  return Writable(UserFolders().config, name);
}

std::string ConfigFileToRead(const std::string& name) { return ToRead(UserFolders().config, name); }

std::string WritableDataFile(const std::string& name) { return Writable(UserFolders().data, name); }

std::string DataFileToRead(const std::string& name) { return ToRead(UserFolders().data, name); }

std::string ProcessScratchFile(const std::string& name) {
  if (UserFolders().data.empty()) return ProgramFile(name);
  static const ProcessScratchFolder folder;
  return folder.Path().empty() ? ProgramFile(name) : JoinPath(folder.Path(), name);
}

ProcessScratchFolder::ProcessScratchFolder() : HeldScratchFolder(kScratchFolderPrefix) {}

}  // namespace vek
