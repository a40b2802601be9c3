#include "common/modellock.h"

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <utility>

#include "common/companion.h"
#include "common/platform/files.h"
#include "common/platform/process.h"
#include "common/textfile.h"
#include "common/texts.h"

namespace vek {
namespace {

constexpr int kTextModelHeld = 1990;

bool SameProcess(const ModelLockHolder& a, const ModelLockHolder& b) {
  return a.pid == b.pid && a.host == b.host;
}

// The holder of the lock file at path; nothing (pid 0) when it cannot be read.
ModelLockHolder ReadHolder(const std::string& path) {
  std::string bytes;
  if (!ReadFileBytes(path, bytes)) return {};
  return ParseModelLockLine(bytes.substr(0, bytes.find_first_of("\r\n")));
}

}  // namespace

std::string ModelLockFile(const std::string& modelPath) {
  const std::filesystem::path p(modelPath);
  return (p.parent_path() / (".~lock." + p.filename().string() + "#")).string();
}

std::string ModelLockLine(const ModelLockHolder& holder) {
  return holder.user + "," + holder.host + "," + std::to_string(holder.pid);
}

ModelLockHolder ParseModelLockLine(const std::string& line) {
  ModelLockHolder h;
  const std::size_t a = line.find(',');
  const std::size_t b = line.rfind(',');
  if (a == std::string::npos || b == a) return h;
  try {
    std::size_t used = 0;
    const std::string number = line.substr(b + 1);
    const long pid = std::stol(number, &used);
    if (used != number.size() || pid <= 0) return h;
    h.pid = pid;
  } catch (const std::exception&) {
    return h;
  }
  h.user = line.substr(0, a);
  h.host = line.substr(a + 1, b - a - 1);
  return h;
}

ModelLockHolder ThisProcessAsHolder() { return {UserName(), HostName(), CurrentProcessId()}; }

ModelLock::~ModelLock() { Release(); }

ModelLock::ModelLock(ModelLock&& other) noexcept : file_(std::exchange(other.file_, {})) {}

ModelLock& ModelLock::operator=(ModelLock&& other) noexcept {
  if (this != &other) {
    Release();
    file_ = std::exchange(other.file_, {});
  }
  return *this;
}

bool ModelLock::Take(const std::string& modelPath, ModelLockHolder* holder) {
  const std::string file = ModelLockFile(modelPath);
  if (file == file_) return true;
  const ModelLockHolder self = ThisProcessAsHolder();
  // Twice at most: a stale lock removed, then taken.
  for (int attempt = 0; attempt < 2; ++attempt) {
    const int error = CreateNewFile(file, ModelLockLine(self) + "\n");
    if (error == 0) {
      Release();
      file_ = file;
      return true;
    }
    // A folder that takes no lock: the model opens without one.
    if (error != EEXIST) return true;
    const ModelLockHolder other = ReadHolder(file);
    if (other.pid != 0 && SameProcess(other, self)) {
      // This process holds it already (another of its locks, or one left by a failed release).
      Release();
      file_ = file;
      return true;
    }
    const bool stale = other.pid == 0 || (other.host == self.host && !ProcessAlive(other.pid));
    if (!stale) {
      if (holder) *holder = other;
      return false;
    }
    RemoveFile(file);
  }
  if (holder) *holder = ReadHolder(file);
  return false;
}

void ModelLock::Release() {
  if (file_.empty()) return;
  const ModelLockHolder other = ReadHolder(file_);
  if (SameProcess(other, ThisProcessAsHolder())) RemoveFile(file_);
  file_.clear();
}

std::string ModelHeldText(const std::string& modelPath, const ModelLockHolder& holder) {
  return FormatText(kTextModelHeld,
                    {modelPath, holder.user, holder.host, std::to_string(holder.pid)});
}

}  // namespace vek
