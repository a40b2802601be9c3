#include "common/modellock.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <set>
#include <system_error>
#include <utility>
#include <vector>

#include "common/companion.h"
#include "common/platform/filejournal.h"
#include "common/platform/files.h"
#include "common/platform/process.h"
#include "common/platform/termination.h"
#include "common/texts.h"

namespace vek {
namespace {

constexpr int kTextModelHeld = 1990;
constexpr int kTextLockUnreadable = 1991;
constexpr int kTextHeldUnderOtherName = 1992;
constexpr int kTextStaleLockInStickyFolder = 1993;
constexpr int kTextWriteOverHeldModel = 1994;
constexpr int kTextWriteOverUnreadableLock = 1995;
constexpr int kTextWriteOverOtherName = 1996;
constexpr int kTextModelRun = 18787;
constexpr int kTextModelRunUnderWay = 18788;
// The third line of a run's lock.
constexpr const char* kRunLine = "run";

// Everyone reads a lock (it tells who holds the model); only its holder writes it.
constexpr unsigned kLockMode = 0644;

bool SameProcess(const ModelLockHolder& a, const ModelLockHolder& b) {
  return a.pid == b.pid && a.host == b.host;
}

// The path a model's path leads to (ResolvedModelPath): the lock goes beside the model the
// journal and the run's files go beside.
std::filesystem::path ResolvedPath(const std::string& modelPath) {
  return std::filesystem::path(ResolvedModelPath(modelPath));
}

enum class LockState { Absent, Unreadable, Read };

// Reads the lock file at path into holder (pid 0 when it names nobody).
LockState ReadLock(const std::string& path, ModelLockHolder& holder) {
  holder = {};
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    // No lock can be there: none, or a name too long for the folder to hold one.
    if (errno == ENOENT || errno == ENAMETOOLONG || errno == ENOTDIR) return LockState::Absent;
    holder.unreadable = true;
    return LockState::Unreadable;
  }
  std::string bytes;
  char buffer[1024];
  bool failed = false;
  while (bytes.size() < 4096) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) failed = true;
    if (n <= 0) break;
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  if (failed) {
    holder.unreadable = true;
    return LockState::Unreadable;
  }
  holder = ParseModelLockText(bytes);
  return LockState::Read;
}

// A lock that no live process of its own holds: one that names nobody, or a process of this
// computer that has ended, or whose number now belongs to another process (of a later boot, or
// started at another time). Another computer's lock cannot be checked and holds.
bool Stale(const ModelLockHolder& other, const ModelLockHolder& self) {
  if (other.pid == 0) return true;
  if (other.host != self.host) return false;
  if (!ProcessAlive(other.pid)) return true;
  if (!other.boot.empty() && !self.boot.empty() && other.boot != self.boot) return true;
  if (!other.start.empty()) {
    const std::string now = ProcessStartTime(other.pid);
    if (!now.empty() && now != other.start) return true;
  }
  return false;
}

// The model files (device and inode) this process holds locked (a child forked without exec
// starts with none: the locks are its parent's).
std::set<std::pair<dev_t, ino_t>>& HeldModelFiles() {
  static std::set<std::pair<dev_t, ino_t>> held;
  static pid_t holder = ::getpid();
  if (holder != ::getpid()) {
    held.clear();
    holder = ::getpid();
  }
  return held;
}

// Holds the model file itself locked (flock), so that another process reaching the same file by
// another name (a hard link) finds it held. False when another process holds it; fd is then -1,
// as it is where the file cannot be opened or locked (a file not there yet, a file system that
// takes no lock) or this process holds it already.
bool HoldModelFile(const std::string& path, int& fd) {
  fd = -1;
  const int f = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (f < 0) return true;
  struct stat st {};
  if (::fstat(f, &st) != 0 || !S_ISREG(st.st_mode) ||
      HeldModelFiles().count({st.st_dev, st.st_ino}) != 0) {
    ::close(f);
    return true;
  }
  if (::flock(f, LOCK_EX | LOCK_NB) != 0) {
    const bool held = errno == EWOULDBLOCK;
    ::close(f);
    return !held;
  }
  HeldModelFiles().insert({st.st_dev, st.st_ino});
  fd = f;
  return true;
}

void LetGoOfModelFile(int& fd) {
  if (fd < 0) return;
  struct stat st {};
  if (::fstat(fd, &st) == 0) HeldModelFiles().erase({st.st_dev, st.st_ino});
  ::close(fd);  // the flock goes with it
  fd = -1;
}

// The holder of a model file that another process holds locked (flock) where no lock names it: a
// run under way, where its journal folder stands beside the model (its lock file was removed
// meanwhile), else a window that holds it under another of its names (a hard link).
ModelLockHolder HeldUnderOtherName(const std::string& model) {
  ModelLockHolder holder;
  holder.otherName = true;
  if (const std::string journal = JournalFolderOf(model);
      LookAtName(journal).holds == NameHolds::Folder)
    holder.runJournal = journal;
  return holder;
}

// The locks of this process that hold a lock file, for ModelFileReplaced.
std::vector<ModelLock*>& LiveLocks() {
  static std::vector<ModelLock*> locks;
  return locks;
}

void Forget(ModelLock* lock) { std::erase(LiveLocks(), lock); }

// The locks of this process, for the handler of SIGTERM and SIGHUP: each lock file with the bytes
// this process wrote in it. Filled and emptied outside the handler; the handler only reads it.
struct HeldLockSlot {
  volatile std::sig_atomic_t used = 0;
  pid_t owner = 0;  // the process that holds it (a child forked without exec holds none)
  char path[4096] = {};
  char reach[4096] = {};  // the same as the system reaches it (through the folder a run holds)
  char text[512] = {};
  std::size_t size = 0;
};
HeldLockSlot gHeldLocks[16];

// Removes the locks that still hold what this process wrote, on the way out of a program ended by
// a signal (CleanUpOnTermination). Only calls that are safe in a signal handler.
void ReleaseHeldLocks() {
  for (HeldLockSlot& slot : gHeldLocks) {
    if (!slot.used || slot.owner != ::getpid()) continue;
    const int fd = ::open(slot.reach, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
    if (fd < 0) continue;
    char bytes[sizeof slot.text];
    const ssize_t n = ::read(fd, bytes, sizeof bytes);
    ::close(fd);
    if (n == static_cast<ssize_t>(slot.size) && std::memcmp(bytes, slot.text, slot.size) == 0)
      ::unlink(slot.reach);
  }
}

void RegisterHeldLock(const std::string& file, const std::string& reach, const std::string& text) {
  if (file.size() >= sizeof HeldLockSlot::path || reach.size() >= sizeof HeldLockSlot::reach ||
      text.size() > sizeof HeldLockSlot::text)
    return;
  CleanUpOnTermination(&ReleaseHeldLocks);
  for (HeldLockSlot& slot : gHeldLocks) {
    if (slot.used) continue;
    std::memcpy(slot.path, file.c_str(), file.size() + 1);
    std::memcpy(slot.reach, reach.c_str(), reach.size() + 1);
    std::memcpy(slot.text, text.data(), text.size());
    slot.size = text.size();
    slot.owner = ::getpid();
    slot.used = 1;
    return;
  }
}

void UnregisterHeldLock(const std::string& file) {
  for (HeldLockSlot& slot : gHeldLocks)
    if (slot.used && file == slot.path) {
      slot.used = 0;
      return;
    }
}

}  // namespace

std::string ModelLockFile(const std::string& modelPath) {
  const std::filesystem::path p = ResolvedPath(modelPath);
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

std::string ModelLockText(const ModelLockHolder& holder) {
  std::string text = ModelLockLine(holder) + "\n";
  if (!holder.boot.empty() || !holder.start.empty() || holder.run)
    text += holder.boot + "," + holder.start + "\n";
  if (holder.run) text += std::string(kRunLine) + "\n";
  return text;
}

ModelLockHolder ParseModelLockText(const std::string& bytes) {
  const std::size_t end = bytes.find_first_of("\r\n");
  ModelLockHolder h = ParseModelLockLine(bytes.substr(0, end));
  if (h.pid == 0 || end == std::string::npos) return h;
  const std::size_t from = bytes.find_first_not_of("\r\n", end);
  if (from == std::string::npos) return h;
  const std::size_t secondEnd = bytes.find_first_of("\r\n", from);
  const std::string second = bytes.substr(from, secondEnd - from);
  const std::size_t comma = second.rfind(',');
  if (comma == std::string::npos) return h;
  h.boot = second.substr(0, comma);
  h.start = second.substr(comma + 1);
  if (const std::size_t third = bytes.find_first_not_of("\r\n", secondEnd);
      third != std::string::npos)
    h.run = bytes.substr(third, bytes.find_first_of("\r\n", third) - third) == kRunLine;
  return h;
}

ModelLockHolder ThisProcessAsHolder() {
  const long pid = CurrentProcessId();
  return {UserName(), HostName(), pid, BootId(), ProcessStartTime(pid)};
}

ModelLock::~ModelLock() { Release(); }

ModelLock::ModelLock(ModelLock&& other) noexcept
    : file_(std::exchange(other.file_, {})),
      model_(std::exchange(other.model_, {})),
      modelFd_(std::exchange(other.modelFd_, -1)) {
  Forget(&other);
  if (!file_.empty()) LiveLocks().push_back(this);
}

ModelLock& ModelLock::operator=(ModelLock&& other) noexcept {
  if (this != &other) {
    Release();
    file_ = std::exchange(other.file_, {});
    model_ = std::exchange(other.model_, {});
    modelFd_ = std::exchange(other.modelFd_, -1);
    Forget(&other);
    if (!file_.empty()) LiveLocks().push_back(this);
  }
  return *this;
}

void ModelLock::HoldFileNowThere() {
  if (file_.empty()) return;
  struct stat held {};
  // (Looked at in the folder a run holds, where it holds it.)
  const NameLook now = LookAtName(model_);
  if (now.holds == NameHolds::Nothing) return;
  if (modelFd_ >= 0 && ::fstat(modelFd_, &held) == 0 && held.st_dev == now.device &&
      held.st_ino == now.inode)
    return;
  LetGoOfModelFile(modelFd_);
  int fd = -1;
  HoldModelFile(model_, fd);
  modelFd_ = fd;
}

void ModelFileReplaced(const std::string& path) {
  const std::string model = ResolvedPath(path).string();
  for (ModelLock* lock : LiveLocks())
    if (lock->model_ == model) lock->HoldFileNowThere();
}

bool ModelLock::Take(const std::string& modelPath, ModelLockHolder* holder, bool run) {
  const std::string model = ResolvedPath(modelPath).string();
  const std::string file = ModelLockFile(modelPath);
  if (file == file_) return true;
  ModelLockHolder self = ThisProcessAsHolder();
  self.run = run;
  const std::string text = ModelLockText(self);
  // Made, read and removed in the model's folder as a run holds it (where a run holds it).
  const std::string reached = PathThroughRunFolder(file);
  ModelLockHolder other;
  // Three times at most: a stale lock removed, or one removed by its holder meanwhile, then taken.
  for (int attempt = 0; attempt < 3; ++attempt) {
    const int error = CreateNewFile(reached, text, kLockMode);
    // A folder that takes no lock: the model opens without one (a run does not: noLock says why).
    if (error != 0 && error != EEXIST) {
      if (holder) {
        *holder = {};
        holder->noLock = std::strerror(error);
      }
      return true;
    }
    const LockState state = error == 0 ? LockState::Absent : ReadLock(reached, other);
    if (state == LockState::Unreadable) {
      // Someone's lock this user cannot read: held, and left alone.
      if (holder) *holder = other;
      return false;
    }
    if (error == EEXIST && state == LockState::Absent) continue;  // gone meanwhile: again
    const bool own = error == 0 || (other.pid != 0 && SameProcess(other, self));
    if (!own) {
      if (!Stale(other, self)) {
        if (holder) *holder = other;
        return false;
      }
      if (const int removal = RemoveFileError(file); removal == EPERM || removal == EACCES) {
        // Another user's stale lock in a folder with the sticky bit: only its owner may remove
        // it. Said as it is, not as a window that is open.
        const std::string folder = std::filesystem::path(file).parent_path().string();
        if (const NameLook look = LookAtName(folder);
            look.holds == NameHolds::Folder && (look.mode & S_ISVTX) != 0)
          other.stickyFolder = folder;
        if (holder) *holder = other;
        return false;
      }
      continue;
    }
    // The lock is this process's (written now, or another of its locks, or one left by a failed
    // release). The model file under another name must not be held elsewhere.
    int fd = -1;
    if (!HoldModelFile(model, fd)) {
      if (error == 0) RemoveFile(file);
      if (holder) *holder = HeldUnderOtherName(model);
      return false;
    }
    Release();
    file_ = file;
    model_ = model;
    modelFd_ = fd;
    LiveLocks().push_back(this);
    RegisterHeldLock(file_, reached, text);
    return true;
  }
  if (holder) ReadLock(file, *holder);
  return false;
}

void ModelLock::Release() {
  LetGoOfModelFile(modelFd_);
  if (file_.empty()) return;
  Forget(this);
  model_.clear();
  UnregisterHeldLock(file_);
  ModelLockHolder other;
  // Read and removed in the folder a run holds, where it holds it (RemoveFile goes through it too).
  if (ReadLock(PathThroughRunFolder(file_), other) == LockState::Read &&
      SameProcess(other, ThisProcessAsHolder()))
    RemoveFile(file_);
  file_.clear();
}

bool ModelHeld(const std::string& modelPath, ModelLockHolder* holder) {
  ModelLockHolder other;
  const LockState state = ReadLock(ModelLockFile(modelPath), other);
  if (state == LockState::Unreadable ||
      (state == LockState::Read && !Stale(other, ThisProcessAsHolder()))) {
    if (holder) *holder = other;
    return true;
  }
  // The file itself, held locked by another process under another of its names. A file this
  // process holds is the model of its own window, which the caller knows by name.
  const std::string model = ResolvedPath(modelPath).string();
  const int f = ::open(model.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (f < 0) return false;
  struct stat st {};
  bool held = false;
  if (::fstat(f, &st) == 0 && S_ISREG(st.st_mode) &&
      HeldModelFiles().count({st.st_dev, st.st_ino}) == 0) {
    if (::flock(f, LOCK_SH | LOCK_NB) != 0)
      held = errno == EWOULDBLOCK;
    else
      ::flock(f, LOCK_UN);
  }
  ::close(f);
  if (held && holder) *holder = HeldUnderOtherName(model);
  return held;
}

std::string ModelHeldWriteText(const std::string& path, const ModelLockHolder& holder) {
  if (holder.otherName) return FormatText(kTextWriteOverOtherName, {path});
  const std::string lock = ModelLockFile(path);
  if (holder.unreadable) return FormatText(kTextWriteOverUnreadableLock, {path, lock});
  return FormatText(kTextWriteOverHeldModel,
                    {path, holder.user, holder.host, std::to_string(holder.pid), lock});
}

std::string ModelHeldText(const std::string& modelPath, const ModelLockHolder& holder) {
  if (holder.otherName && !holder.runJournal.empty())
    return FormatText(kTextModelRunUnderWay, {modelPath, holder.runJournal});
  if (holder.otherName) return FormatText(kTextHeldUnderOtherName, {modelPath});
  const std::string lock = ModelLockFile(modelPath);
  if (holder.unreadable) return FormatText(kTextLockUnreadable, {modelPath, lock});
  if (!holder.stickyFolder.empty())
    return FormatText(kTextStaleLockInStickyFolder,
                      {modelPath, lock, holder.user, holder.host, std::to_string(holder.pid),
                       holder.stickyFolder});
  if (holder.run)
    return FormatText(kTextModelRun, {modelPath, holder.user, holder.host,
                                      std::to_string(holder.pid), lock});
  return FormatText(kTextModelHeld, {modelPath, holder.user, holder.host,
                                     std::to_string(holder.pid), lock});
}

}  // namespace vek
