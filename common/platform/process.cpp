#include "common/platform/process.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstddef>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <system_error>

#include "common/globalstate.h"
#include "common/companion.h"
#include "common/platform/entries.h"
#include "common/platform/files.h"
#include "common/platform/runenvironment.h"
#include "common/platform/termination.h"

namespace vek {

std::string TemporaryFolder() {
  // A folder the user names is taken as it stands: one that does not exist is not replaced by
  // another behind the user's back.
  if (const char* dir = ::getenv("TMPDIR"); dir && *dir) return dir;
  std::error_code ec;
  const auto dir = std::filesystem::temp_directory_path(ec);
  return ec ? std::string("/tmp") : dir.string();
}

std::string MakeFreshFolder(const std::string& parent, const std::string& prefix,
                            std::string& error) {
  std::string pattern = (std::filesystem::path(parent) / (prefix + "XXXXXX")).string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    error = "cannot make a folder in " + parent + ": " + std::strerror(errno);
    return "";
  }
  error.clear();
  return pattern;
}

int HoldFolder(const std::string& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return -1;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

void LetGoOfFolder(int handle) {
  if (handle >= 0) ::close(handle);  // the lock goes with it
}

namespace {

// Takes a lock on `fd` (flock's `how`), trying again for a few seconds while another holds it: a
// maker of a folder holds the gate for microseconds, a sweep for as long as its removals take.
// False when it stays taken (a stranger's lock): the caller goes on without it.
bool LockWithin(int fd, int how) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (::flock(fd, how | LOCK_NB) != 0) {
    if ((errno != EWOULDBLOCK && errno != EINTR) || std::chrono::steady_clock::now() > deadline)
      return false;
    const timespec pause{0, 2000000};
    ::nanosleep(&pause, nullptr);
  }
  return true;
}

// The gate of this user's folders being made in a parent folder: a file of the user's own there
// (".vek-gate-<the user's number>.lock", readable by the user alone, so that no other user can
// take its lock), locked. A maker holds it shared from making its folder to holding it; a sweep
// that holds it alone knows that no folder of the user's in the parent is between the two (a
// sweep removes only the user's own), so that every folder no process holds is a dead one's,
// whatever its age (a process killed between making its folder and holding it included). The
// last to let go of it removes it; one that finds its name no longer leads to the file it locked
// takes the gate again. Where the name is another user's file, or no file can be made, there is
// no gate.
std::string FolderGatePath(const std::string& parent) {
  return (std::filesystem::path(parent) / (".vek-gate-" + std::to_string(::geteuid()) + ".lock"))
      .string();
}

// Whether the file open as `fd` is the one the name `path` leads to.
bool NamedAs(int fd, const std::string& path) {
  struct stat locked {}, named {};
  return ::fstat(fd, &locked) == 0 && ::lstat(path.c_str(), &named) == 0 &&
         locked.st_dev == named.st_dev && locked.st_ino == named.st_ino;
}

// Removes the gate of a parent folder where nobody holds it (two makers that let go of it at
// once may both have left it).
void RemoveFreeFolderGate(const std::string& parent) {
  const std::string path = FolderGatePath(parent);
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
      ::flock(fd, LOCK_EX | LOCK_NB) == 0 && NamedAs(fd, path))
    ::unlink(path.c_str());
  ::close(fd);
}

class FolderGate {
 public:
  FolderGate(const std::string& parent, int how) : path_(FolderGatePath(parent)) {
    for (int attempt = 0; attempt < 8; ++attempt) {
      fd_ = ::open(path_.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
      if (fd_ < 0) return;
      struct stat st {};
      if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() ||
          (st.st_mode & 077) != 0 || !LockWithin(fd_, how)) {
        ::close(fd_);
        fd_ = -1;
        return;
      }
      if (NamedAsLocked()) return;
      ::close(fd_);
      fd_ = -1;
    }
  }
  ~FolderGate() {
    if (fd_ < 0) return;
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0 && NamedAsLocked()) ::unlink(path_.c_str());
    ::close(fd_);  // the lock goes with it
  }
  FolderGate(const FolderGate&) = delete;
  FolderGate& operator=(const FolderGate&) = delete;
  bool Held() const { return fd_ >= 0; }

 private:
  // Whether the gate's name still leads to the file locked.
  bool NamedAsLocked() const { return NamedAs(fd_, path_); }
  std::string path_;
  int fd_ = -1;
};

}  // namespace

void RemoveUnheldFolders(const std::string& parent, const std::string& prefix) {
  // Without the gate (none to be had), a folder just made may not be held yet: only one
  // untouched for this long is surely no longer being made.
  constexpr std::time_t kAge = 60;
  const FolderGate gate(parent, LOCK_EX);
  const int folder = ::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return;
  const std::time_t now = std::time(nullptr);
  VisitEntries(folder, [&](const char* entry, unsigned char) {
    const std::string name = entry;
    if (name.size() != prefix.size() + kFreshFolderLetters ||
        name.compare(0, prefix.size(), prefix) != 0)
      return false;
    const std::string full = (std::filesystem::path(parent) / name).string();
    struct stat st {};
    if (::lstat(full.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() ||
        (!gate.Held() && now - st.st_mtime < kAge))
      return false;
    const int held = HoldFolder(full);
    if (held < 0) return false;  // its run goes on
    std::error_code ec;
    const bool removed = std::filesystem::remove_all(full, ec) > 0 && !ec;
    LetGoOfFolder(held);
    return removed;
  });
  ::close(folder);
}

namespace {

// The cleanups of CleanUpOnTermination. Filled outside the handler; the handler only reads it.
constexpr int kMaxCleanups = 8;
void (*volatile gCleanups[kMaxCleanups])() = {};

// The thread the signals are passed on to (PassTerminationSignalsTo; 0 none).
std::atomic<long> gSignalThread{0};

void CleanUpAndEnd(int signal);

// The handler stays installed for every delivery (no SA_RESETHAND): a second signal that comes
// while the first is passed on, or while the cleanups run in another thread, finds the handler,
// never the default that would end the program without them. The handler sets the default itself,
// once the cleanups have run, right before it ends the program.
void InstallCleanUpHandler(int signal) {
  struct sigaction action {};
  action.sa_handler = &CleanUpAndEnd;
  action.sa_mask = TerminationSignalSet();
  ::sigaction(signal, &action, nullptr);
}

// The thread that runs the cleanups (0 none yet): the cleanups run once, and a signal that comes
// to another thread meanwhile waits for that thread to end the program.
std::atomic<long> gEndingThread{0};

void CleanUpAndEnd(int signal) {
  const int saved = errno;
  const long self = ::syscall(SYS_gettid);
  // Delivered to another thread than the one named: handled there, where its work holds the
  // signals while it changes what the cleanups undo.
  if (const long to = gSignalThread.load(); to != 0 && to != self) {
    if (::syscall(SYS_tgkill, ::getpid(), static_cast<pid_t>(to), signal) == 0) {
      errno = saved;
      return;
    }
    // That thread has gone: handled here.
  }
  long none = 0;
  if (!gEndingThread.compare_exchange_strong(none, self) && none != self) {
    // Another thread runs the cleanups and then ends the program: this one waits for it (the
    // signals held here while it waits, as in every handler of the set).
    for (;;) ::pause();
  }
  for (void (*cleanup)() : gCleanups)
    if (cleanup) cleanup();
  // The signal's default, set before the signal is sent again: it ends the program as the signal
  // would have, once this handler returns (the signal is held until then).
  struct sigaction byDefault {};
  byDefault.sa_handler = SIG_DFL;
  sigemptyset(&byDefault.sa_mask);
  ::sigaction(signal, &byDefault, nullptr);
  errno = saved;
  ::raise(signal);
}

// The held scratch folders of this process, for the handler: each folder's path.
struct HeldFolderSlot {
  volatile std::sig_atomic_t used = 0;
  pid_t owner = 0;  // the process that made it (a child forked without exec holds none)
  char path[4096] = {};
};
HeldFolderSlot gHeldFolders[16];

// Removes what the folder open as `dir` holds, subfolders to a few levels, with calls that are
// safe in a signal handler only (the entries read with getdents64, a system call of its own).
void EmptyFolderAt(int dir, int depth) {
  VisitEntries(dir, [dir, depth](const char* name, unsigned char type) {
    if (type != DT_DIR && ::unlinkat(dir, name, 0) == 0) return true;
    if (depth <= 0) return false;
    const int sub = ::openat(dir, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (sub < 0) return false;
    EmptyFolderAt(sub, depth - 1);
    ::close(sub);
    return ::unlinkat(dir, name, AT_REMOVEDIR) == 0;
  });
}

void RemoveHeldFolders() {
  for (HeldFolderSlot& slot : gHeldFolders) {
    if (!slot.used || slot.owner != ::getpid()) continue;
    const int dir = ::open(slot.path, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (dir < 0) continue;
    EmptyFolderAt(dir, 8);
    ::close(dir);
    ::rmdir(slot.path);
  }
}

void RegisterHeldFolder(const std::string& path) {
  if (path.size() >= sizeof HeldFolderSlot::path) return;
  CleanUpOnTermination(&RemoveHeldFolders);
  for (HeldFolderSlot& slot : gHeldFolders) {
    if (slot.used) continue;
    std::memcpy(slot.path, path.c_str(), path.size() + 1);
    slot.owner = ::getpid();
    slot.used = 1;
    return;
  }
}

void UnregisterHeldFolder(const std::string& path) {
  for (HeldFolderSlot& slot : gHeldFolders)
    if (slot.used && path == slot.path) {
      slot.used = 0;
      return;
    }
}

// Adds a cleanup to the list (once), the termination signals held while the list changes: the
// handler never sees it half changed.
void RegisterCleanup(void (*cleanup)(), bool first) {
  const TerminationSignalsHeld held;
  bool known = false;
  for (void (*c)() : gCleanups) known = known || c == cleanup;
  if (!known && first && !gCleanups[kMaxCleanups - 1]) {
    for (int i = kMaxCleanups - 1; i > 0; --i) gCleanups[i] = gCleanups[i - 1];
    gCleanups[0] = cleanup;
    known = true;
  }
  for (auto& slot : gCleanups) {
    if (known) break;
    if (slot) continue;
    slot = cleanup;
    known = true;
  }
}

}  // namespace

void CleanUpOnTermination(void (*cleanup)(), bool first) {
  RegisterCleanup(cleanup, first);
  for (const int signal : kTerminationSignals) {
    struct sigaction old {};
    if (::sigaction(signal, nullptr, &old) != 0 || (old.sa_flags & SA_SIGINFO) != 0 ||
        old.sa_handler != SIG_DFL)
      continue;
    InstallCleanUpHandler(signal);
  }
}

void PassTerminationSignalsTo(long thread) { gSignalThread = thread; }

long CurrentThreadId() { return static_cast<long>(::syscall(SYS_gettid)); }

namespace {

// VEK_STOP_AT as it read when the run began.
RunEnvironmentValue gStopPoint("VEK_STOP_AT");
[[maybe_unused]] const bool kStopPointReset = RegisterStateReset([] { gStopPoint.Forget(); });
// Whether the run has come to its stop point already: a point the run passes more than once (a
// frame solved in every design pass) stops it the first time only.
std::atomic<bool> gStopPointReached{false};

}  // namespace

// The mark of a stop point reached by this process (any copy of this code): its number.
constexpr char kStopReached[] = "VEK_STOP_REACHED";

void ReadStopPointForRun(bool anew) {
  gStopPoint.Read();
  gStopPointReached = false;
  if (anew && std::getenv(kStopReached)) ::unsetenv(kStopReached);
}

void StopPointForTests(const char* point) {
  const std::string stop = gStopPoint.Value();
  if (stop.empty()) return;
  const char* want = stop.c_str();
  const std::size_t length = std::strlen(point);
  if (std::strncmp(want, point, length) != 0 || want[length] != ':') return;
  if (gStopPointReached.exchange(true)) return;
  const std::string self = std::to_string(::getpid());
  if (const char* reached = std::getenv(kStopReached); reached && self == reached) return;
  ::setenv(kStopReached, self.c_str(), 1);
  const std::string signal = want + length + 1;
  const int number = signal == "INT" ? SIGINT : signal == "TERM" ? SIGTERM
                     : signal == "HUP" ? SIGHUP : signal == "KILL" ? SIGKILL
                     : signal == "STOP" ? SIGSTOP : 0;
  if (number == 0) return;
  // Paused as a job control stop would: the whole process, until a SIGCONT from outside.
  if (number == SIGSTOP) {
    ::raise(SIGSTOP);
    return;
  }
  // Where this thread holds the signal back (it is changing what the cleanups undo), it comes as
  // one from outside would: to the process, taken by a thread that does not hold it.
  sigset_t held;
  if (number != SIGKILL && ::pthread_sigmask(SIG_BLOCK, nullptr, &held) == 0 &&
      sigismember(&held, number) == 1) {
    ::kill(::getpid(), number);
    return;
  }
  ::raise(number);
}

HeldScratchFolder::HeldScratchFolder(const std::string& prefix) {
  const std::string parent = TemporaryFolder();
  RemoveUnheldFolders(parent, prefix);
  // Made and registered before a signal can end the program: it never leaves the folder.
  const TerminationSignalsHeld held;
  {
    // Held from its making on: a sweep of another process never finds it unheld and new.
    const FolderGate gate(parent, LOCK_SH);
    path_ = MakeFreshFolder(parent, prefix, error_);
    if (!path_.empty()) {
      hold_ = HoldFolder(path_);
      if (hold_ >= 0) {
        RegisterHeldFolder(path_);
      } else {
        // Unheld, another process's sweep would take it from under its maker: not used.
        error_ = "cannot hold the folder " + path_ + ": " + std::strerror(errno);
        ::rmdir(path_.c_str());
        path_.clear();
      }
    }
  }
}

HeldScratchFolder::~HeldScratchFolder() {
  if (path_.empty()) return;
  // Registered until it is gone: a signal on the way finishes the removal.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
  UnregisterHeldFolder(path_);
  LetGoOfFolder(hold_);
  RemoveFreeFolderGate(std::filesystem::path(path_).parent_path().string());
}

long CurrentProcessId() { return static_cast<long>(::getpid()); }

std::string HostName() {
  char name[256] = {};
  if (::gethostname(name, sizeof name - 1) != 0) return "";
  return name;
}

std::string UserName() {
  if (const passwd* pw = ::getpwuid(::geteuid()); pw && pw->pw_name) return pw->pw_name;
  if (const char* user = ::getenv("USER")) return user;
  return "";
}

bool ProcessAlive(long pid) {
  if (pid <= 0) return false;
  if (::kill(static_cast<pid_t>(pid), 0) == 0) return true;
  return errno != ESRCH;
}

namespace {

// The first line of a small file of the system ("" when it cannot be read).
std::string FirstLine(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  if (!in || !std::getline(in, line)) return "";
  return line;
}

}  // namespace

std::string BootId() {
  static const std::string id = FirstLine("/proc/sys/kernel/random/boot_id");
  return id;
}

std::string ProcessStartTime(long pid) {
  if (pid <= 0) return "";
  // "pid (name) state ppid ...": the name may hold blanks and parentheses, so the fields are
  // counted from the last ')'; the start time is field 22 of the line, the 20th after the name.
  const std::string line = FirstLine("/proc/" + std::to_string(pid) + "/stat");
  const std::size_t close = line.rfind(')');
  if (close == std::string::npos) return "";
  std::istringstream fields(line.substr(close + 1));
  std::string field;
  for (int i = 0; i < 20; ++i)
    if (!(fields >> field)) return "";
  return field.find_first_not_of("0123456789") == std::string::npos ? field : "";
}

}  // namespace vek

namespace vek {

namespace {

// Removes the temporary files of earlier makings of the file `path` (CreateNewFile) that no
// process holds: only this user's own, opened here, held here, and still at its name.
void RemoveUnheldMakings(const std::string& path) {
  const std::string parent = DirOf(path);
  const std::string name = path.substr(parent.empty() ? 0 : parent.size() + 1) + ".";
  const int dir = ::open(parent.empty() ? "." : parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return;
  VisitEntries(dir, [&](const char* entry, unsigned char) {
    if (std::strlen(entry) != name.size() + 6 || std::strncmp(entry, name.c_str(), name.size()) != 0)
      return false;
    const int fd = ::openat(dir, entry, O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat st {}, named {};
    const bool removed = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
                         st.st_uid == ::geteuid() && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
                         ::fstatat(dir, entry, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
                         named.st_dev == st.st_dev && named.st_ino == st.st_ino &&
                         ::unlinkat(dir, entry, 0) == 0;
    ::close(fd);
    return removed;
  });
  ::close(dir);
}

}  // namespace

int CreateNewFile(const std::string& path, const std::string& bytes, unsigned mode) {
  RemoveUnheldMakings(path);
  // Held locked from its making: another's sweep leaves it alone. One swept between its making
  // and its lock (its name gone, or another file's) is made again.
  std::string temp;
  int fd = -1;
  for (int attempt = 0; fd < 0; ++attempt) {
    temp = path + ".XXXXXX";
    fd = ::mkstemp(temp.data());
    if (fd < 0) return errno;
    struct stat made {}, named {};
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &made) == 0 &&
        ::lstat(temp.c_str(), &named) == 0 && made.st_ino == named.st_ino &&
        made.st_dev == named.st_dev)
      break;
    ::close(fd);
    fd = -1;
    if (attempt >= 16) return EAGAIN;
  }
  std::size_t done = 0;
  int error = ::fchmod(fd, static_cast<mode_t>(mode)) == 0 ? 0 : errno;
  while (error == 0 && done < bytes.size()) {
    // (A full disk as the tests make one: VEK_NO_SPACE_FOR, the end of the file's name.)
    const ssize_t n = NoSpaceFor(path) ? (errno = ENOSPC, -1)
                                       : ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = errno;
      break;
    }
    done += static_cast<std::size_t>(n);
  }
  // link() refuses a name that exists: the file appears whole or not at all.
  const bool linked = error == 0 && ::link(temp.c_str(), path.c_str()) == 0;
  if (error == 0 && !linked) error = errno;
  ::unlink(temp.c_str());
  if (::close(fd) != 0 && error == 0) {
    // Its bytes may not have reached the file: no file of this making stands.
    error = errno;
    if (linked) ::unlink(path.c_str());
  }
  return error;
}

}  // namespace vek
