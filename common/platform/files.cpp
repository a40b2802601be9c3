#include "common/platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <climits>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "common/companion.h"
#include "common/diagnostics.h"
#include "common/globalstate.h"
#include "common/platform/entries.h"
#include "common/platform/runenvironment.h"
#include "common/platform/runsave.h"
#include "common/platform/scratchfiles.h"
#include "common/platform/termination.h"

namespace vek {

namespace {

// A temporary file nobody has touched for this long, and that no process holds, is what a write
// killed midway left behind.
constexpr std::time_t kStaleTemporaryAge = 60;

// The models whose runs are going on (RunFilesBesideModel), with what their files take.
struct RunModel {
  const RunFilesBesideModel* owner;
  std::string folder;  // the model's folder, links followed (when the run began)
  std::string given;   // the same folder as the model's path named it, where it differs
  std::string model;   // the model file, links followed
  bool known = false;  // the model file exists: its mode and group are taken
  mode_t mode = 0;
  gid_t group = 0;
  int fd = -1;  // the folder, held open
};

// Keeps what a file the run made in its folder held is, as it stands now (MadeFiles).
void KeepMadeFile(const std::string& path, int fd, FileMadeStage stage);
// Forgets the files made in the folders held (a run begins, or the last hold ends).
void ForgetMadeFiles();

// The hook told of the files made (SetFileMadeHook).
std::atomic<FileMadeHook> gFileMadeHook{nullptr};
// The hook asked of the files a run reads (SetFileReadHook).
std::atomic<FileReadHook> gFileReadHook{nullptr};
[[maybe_unused]] const bool kFileMadeHookReset = RegisterStateReset([] {
  gFileMadeHook = nullptr;
  gFileReadHook = nullptr;
});

std::mutex gRunModelsMutex;
std::vector<RunModel>& RunModels() {
  static std::vector<RunModel> models;
  return models;
}

// The run (held folder) whose folder is `folder` as written; the lock held.
const RunModel* HeldFolderLocked(std::string_view folder) {
  if (folder.empty()) return nullptr;
  for (const RunModel& m : RunModels())
    if (m.fd >= 0 && (m.folder == folder || (!m.given.empty() && m.given == folder))) return &m;
  return nullptr;
}

// Whether `path` names a file of a held folder, as written: its folder the held one's, its name a
// plain one.
bool InHeldFolder(const std::string& path) {
  const std::string folder = DirOf(path);
  const std::string name = path.substr(folder.empty() ? 0 : folder.size() + 1);
  if (name.empty() || name == "." || name == "..") return false;
  const std::lock_guard<std::mutex> hold(gRunModelsMutex);
  return HeldFolderLocked(folder) != nullptr;
}

// What a run's own file at `path` takes from its model, when it is one: a path in the run's folder
// as the run names it, else one that resolves into it.
std::optional<RunModel> RunModelOfFile(const std::string& path) {
  {
    const std::lock_guard<std::mutex> hold(gRunModelsMutex);
    if (RunModels().empty()) return std::nullopt;
    if (const RunModel* m = HeldFolderLocked(DirOf(path))) {
      if (JoinPath(m->folder, path.substr(DirOf(path).size() + 1)) == m->model) return std::nullopt;
      return *m;
    }
  }
  const std::string file = ResolvePath(path, PathReading::InFolder);
  if (file.empty()) return std::nullopt;
  const std::string folder = DirOf(file);
  const std::lock_guard<std::mutex> hold(gRunModelsMutex);
  for (const RunModel& m : RunModels())
    if (m.folder == folder && m.model != file) return m;
  return std::nullopt;
}

// Why a replacement was refused, in full: in a folder with the sticky bit only the owner of a
// file (or of the folder) may replace or remove it.
std::string ReplaceRefusal(const std::string& path, int error, const std::string& why) {
  struct stat folder {}, file {};
  const std::string parent = DirOf(path);
  if ((error == EPERM || error == EACCES) &&
      ::stat(parent.empty() ? "." : PathThroughRunFolder(parent).c_str(), &folder) == 0 &&
      (folder.st_mode & S_ISVTX) != 0 && ::lstat(PathThroughRunFolder(path).c_str(), &file) == 0 &&
      file.st_uid != ::geteuid())
    return "cannot replace " + path + ": it is another user's file and the folder " +
           (parent.empty() ? std::string(".") : parent) +
           " has the sticky bit, where only a file's owner may replace it";
  return "cannot replace " + path + ": " + why;
}

// The temporary files this process is writing, for the signal handler: a program ended by a
// signal (CleanUpOnTermination) leaves none of them.
struct TemporarySlot {
  std::atomic<int> used{0};
  pid_t owner = 0;
  char path[4096] = {};
};
TemporarySlot gTemporaries[32];

void RemoveTemporariesOnTermination() {
  for (TemporarySlot& slot : gTemporaries)
    if (slot.used.load() == 2 && slot.owner == ::getpid()) ::unlink(slot.path);
}

// The slot taken for `path`, or -1 when none is free (the file is then only swept later).
int RegisterTemporary(const std::string& path) {
  if (path.size() >= sizeof TemporarySlot::path) return -1;
  CleanUpOnTermination(&RemoveTemporariesOnTermination);
  for (int i = 0; i < static_cast<int>(std::size(gTemporaries)); ++i) {
    int expected = 0;
    if (!gTemporaries[i].used.compare_exchange_strong(expected, 1)) continue;
    std::memcpy(gTemporaries[i].path, path.c_str(), path.size() + 1);
    gTemporaries[i].owner = ::getpid();
    gTemporaries[i].used = 2;
    return i;
  }
  return -1;
}

void UnregisterTemporary(int slot) {
  if (slot >= 0) gTemporaries[slot].used = 0;
}

// A temporary file in the folder of `path`, written and then renamed over it. A symbolic link at
// `path` is written through: the file it points to gets the new bytes and the link stays. The
// new file keeps the mode and the group of the file it replaces (and its owner where allowed).
class TemporaryFile {
 public:
  // Creates the temporary file; "" on success, else the reason (and error() the errno). A user's
  // document (`document`) that exists read-only is refused, and the folder is first rid of the
  // temporary files of killed writes.
  std::string Create(const std::string& path, bool document = false) {
    // (A write that finds the disk full, as the tests make one: VEK_FAIL_WRITE, counted here.)
    fault_ = WriteFaultForFile(path);
    // A run's own file is replaced where it stands, never written through a link (one planted
    // among the run's names would hand another's file to the run); any other file is written
    // through its links.
    std::optional<RunModel> run = RunModelOfFile(path);
    if (run) {
      path_ = ResolvePath(path, PathReading::InFolder);
    } else {
      path_ = ResolvePath(path, PathReading::WrittenTo);
      run = RunModelOfFile(path_);
    }
    // A file of a folder a run holds is reached through the folder held: the model's own name
    // replaced where it stands too (a link there is no file to write through).
    system_ = PathThroughRunFolder(path_);
    const bool held = system_ != path_;
    const std::string parent = DirOf(path_);
    const std::string dir = parent.empty() ? std::string(".") : parent;
    const std::string systemParent = DirOf(system_);
    const std::string systemDir = systemParent.empty() ? std::string(".") : systemParent;
    struct stat st {};
    if (run) {
      // A run's own file: the model's permission bits and group, whoever made the old one.
      if (run->known) {
        mode_ = run->mode;
        group_ = run->group;
        runGroup_ = true;
      }
    } else if ((held ? ::lstat(system_.c_str(), &st) : ::stat(system_.c_str(), &st)) == 0 &&
               S_ISREG(st.st_mode)) {
      mode_ = st.st_mode & 07777;
      owner_ = st.st_uid;
      group_ = st.st_gid;
      replaces_ = true;
      const int denied = !document                              ? 0
                         : ::access(system_.c_str(), W_OK) != 0 ? errno
                         : (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 ? EACCES
                                                                       : 0;
      if (denied != 0) {
        error_ = denied == EROFS ? EROFS : EACCES;
        return "cannot replace " + path_ + (error_ == EROFS
                                                ? ": the file system that holds it is read-only"
                                                : ": the file is read-only");
      }
    }
    if (document) RemoveUnheldTemporaries(dir, kStaleTemporaryAge);
    const std::string tmpl = JoinPath(systemDir, std::string(kTemporaryPrefix) + "XXXXXX");
    // Held to the rename: another process's sweep leaves a temporary file in use alone. One
    // swept between its making and its lock (its lock taken by the sweep, or its name gone) is
    // made again; never written unheld.
    for (int attempt = 0;; ++attempt) {
      std::vector<char> name(tmpl.begin(), tmpl.end());
      name.push_back('\0');
      fd_ = mkstemp(name.data());
      if (fd_ < 0) {
        error_ = errno;
        return "cannot create a temporary file in " + dir + ": " + std::strerror(error_);
      }
      struct stat made {}, named {};
      if (::flock(fd_, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd_, &made) == 0 &&
          ::lstat(name.data(), &named) == 0 && made.st_ino == named.st_ino &&
          made.st_dev == named.st_dev) {
        tmp_ = name.data();
        break;
      }
      ::close(fd_);
      fd_ = -1;
      if (attempt >= 16) {
        error_ = EAGAIN;
        return "cannot create a temporary file in " + dir +
               ": every one made was taken away by another process";
      }
    }
    slot_ = RegisterTemporary(tmp_);
    return "";
  }

  // Appends the bytes; "" on success, else the reason (the temporary file is gone then).
  std::string Write(std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t n = fault_ != 0        ? (errno = fault_, -1)
                        : NoSpaceFor(path_) ? (errno = ENOSPC, -1)
                                            : ::write(fd_, bytes.data() + done, bytes.size() - done);
      if (n < 0) {
        if (errno == EINTR) continue;
        error_ = errno;
        const std::string why = std::strerror(error_);
        Discard();
        return "cannot write " + path_ + ": " + why;
      }
      done += static_cast<std::size_t>(n);
    }
    return "";
  }

  // Closes the file (flushed to the disk first with `flush`) and renames it over the target;
  // "" on success, else the reason, and `failure` the step that failed. With `open` the file stays
  // open at its name, its descriptor there, for the caller to write on and close.
  std::string Finish(bool flush, WriteFailure& failure, int* open = nullptr) {
    // A file the tests have find no space that had nothing written fails here.
    if (fault_ != 0) {
      error_ = fault_;
      Discard();
      failure = WriteFailure::Write;
      return "cannot write " + path_ + ": " + std::strerror(error_);
    }
    // The mode of the file replaced, else the permissions a new file would get.
    if (mode_ == kNoMode) {
      const mode_t mask = ::umask(0);
      ::umask(mask);
      mode_ = 0666 & ~mask;
    }
    // The owner and group of the file replaced: both where the user may (the owner of a shared
    // file is kept only by root), else the group (any group the user is in), else the user's own.
    // Before the mode: a change of owner clears the set-id bits.
    if (replaces_ && ::fchown(fd_, owner_, group_) != 0 &&
        ::fchown(fd_, static_cast<uid_t>(-1), group_) != 0) {
      // Not a group of the user: the new file is the user's own.
    }
    if (runGroup_ && ::fchown(fd_, static_cast<uid_t>(-1), group_) != 0) {
      // Not a group of the user: the folder's or the user's group.
    }
    ::fchmod(fd_, mode_);
    if (flush && ::fsync(fd_) != 0) {
      error_ = errno;
      const std::string why = std::strerror(error_);
      Discard();
      failure = WriteFailure::Write;
      return "cannot write " + path_ + ": " + why;
    }
    // Told of as it now is, before it takes its name (a kill may come right after), and as it
    // stands once it has it. One left open is written on after: known by its device and inode
    // alone. A file that cannot be accounted for never takes its name.
    if (const int noted =
            ReportFileMade(path_, fd_, open ? FileMadeStage::Opened : FileMadeStage::Written);
        noted != 0) {
      error_ = noted;
      Discard();
      failure = WriteFailure::Write;
      return "cannot write " + path_ + ": cannot note it in the run's journal: " +
             std::strerror(error_);
    }
    // Renamed while still open: until it has its name the file stays among this process's open
    // ".vek-" files, which the clean-up of a signal removes whichever copy of this code (the
    // program's or a library's) wrote it.
    if (std::rename(tmp_.c_str(), system_.c_str()) != 0) {
      error_ = errno;
      Discard();
      failure = WriteFailure::Replace;
      return ReplaceRefusal(path_, error_, std::strerror(error_));
    }
    // Where a test kills a run as one of its files has just taken its name.
    StopPointForTests("file named");
    tmp_.clear();
    UnregisterTemporary(slot_);
    slot_ = -1;
    if (!open) {
      if (const int noted = ReportFileMade(path_, fd_, FileMadeStage::Named); noted != 0) {
        // At its name, known by what was noted before: the write fails all the same.
        error_ = noted;
        ::close(fd_);
        fd_ = -1;
        failure = WriteFailure::Write;
        return "cannot write " + path_ + ": cannot note it in the run's journal: " +
               std::strerror(error_);
      }
    }
    if (open) {
      *open = fd_;
      fd_ = -1;
      return "";
    }
    const int closed = ::close(fd_);
    fd_ = -1;
    if (closed != 0) {
      error_ = errno;
      failure = WriteFailure::Write;
      return "cannot write " + path_ + ": " + std::strerror(error_);
    }
    return "";
  }

  // Closes and removes the temporary file, if any.
  void Discard() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!tmp_.empty()) ::unlink(tmp_.c_str());
    tmp_.clear();
    UnregisterTemporary(slot_);
    slot_ = -1;
  }

  int error() const { return error_; }
  ~TemporaryFile() { Discard(); }

 private:
  std::string path_, tmp_;
  std::string system_;  // path_ as the system is given it (PathThroughRunFolder)
  int fd_ = -1;
  int slot_ = -1;  // its place among the temporary files being written (gTemporaries)
  int error_ = 0;  // errno of the failing call, taken before the clean-up can change it
  int fault_ = 0;  // the error a test has this file's write fail with (WriteFaultForFile)
  static constexpr mode_t kNoMode = static_cast<mode_t>(-1);
  mode_t mode_ = kNoMode;  // the mode of the file replaced
  bool replaces_ = false;  // a file is replaced: its owner and group are kept
  bool runGroup_ = false;  // a run's own file: it takes the model's group
  uid_t owner_ = 0;
  gid_t group_ = 0;
};

std::string WriteWhole(const std::string& path, std::string_view bytes, WriteFailure* failure,
                       int* errorNumber, bool flush) {
  TemporaryFile file;
  WriteFailure step = WriteFailure::Create;
  std::string why = file.Create(path, flush);
  if (why.empty()) {
    step = WriteFailure::Write;
    why = file.Write(bytes);
  }
  if (why.empty()) why = file.Finish(flush, step);
  if (why.empty()) step = WriteFailure::None;
  if (failure) *failure = step;
  if (errorNumber) *errorNumber = why.empty() ? 0 : file.error();
  return why;
}

}  // namespace

std::string ResolvePath(const std::string& path, PathReading reading) {
  if (path.empty()) return path;
  // A file of a folder a run holds, as the run names it, was resolved when the run began.
  if (InHeldFolder(path)) return path;
  // A model that is there: every link followed.
  if (reading == PathReading::Model) {
    if (char* real = ::realpath(path.c_str(), nullptr)) {
      std::string r(real);
      std::free(real);
      return r;
    }
  }
  // The file's own links, link after link (at most 40, as the system follows them); a model's
  // (not there) keeps its own name.
  std::string p = path;
  if (reading == PathReading::WrittenTo || reading == PathReading::Target) {
    for (int hops = 0; hops < 40; ++hops) {
      struct stat st {};
      if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) break;
      std::vector<char> target(PATH_MAX + 1);
      const ssize_t n = ::readlink(p.c_str(), target.data(), target.size() - 1);
      if (n <= 0) break;
      std::string next(target.data(), static_cast<std::size_t>(n));
      if (next[0] != '/' && !DirOf(p).empty()) next = JoinPath(DirOf(p), next);
      p = std::move(next);
    }
  }
  if (reading == PathReading::WrittenTo) return p;
  const std::string parent = DirOf(p);
  const std::string name = p.substr(parent.empty() ? 0 : parent.size() + 1);
  if (char* real = ::realpath(parent.empty() ? "." : parent.c_str(), nullptr)) {
    std::string folder(real);
    std::free(real);
    return JoinPath(folder, name);
  }
  if (reading != PathReading::Model) return "";
  // A model whose folder is not there: resolved as far as its folders are, the rest as written.
  std::error_code ec;
  if (const std::filesystem::path w = std::filesystem::weakly_canonical(p, ec); !ec)
    return w.string();
  if (const std::filesystem::path w = std::filesystem::absolute(p, ec); !ec) return w.string();
  return p;
}

std::string ResolvedModelPath(const std::string& modelPath) {
  return ResolvePath(modelPath, PathReading::Model);
}

namespace {

// The name of a user, or the number where the system knows no name for it.
std::string UserNameOf(uid_t uid) {
  if (const passwd* pw = ::getpwuid(uid); pw && pw->pw_name) return pw->pw_name;
  return "user " + std::to_string(uid);
}

}  // namespace

std::string WhyModelLinkIsNotFollowed(const std::string& modelPath) {
  std::string p = modelPath;
  // (Looked at by name: the model's folder is not held yet; this decides what it will be.)
  for (int hops = 0; hops < 40; ++hops) {
    struct stat link {}, folder {};
    if (::lstat(p.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return "";
    const std::string parent = DirOf(p);
    const std::string dir = parent.empty() ? std::string(".") : parent;
    std::vector<char> target(PATH_MAX + 1);
    const ssize_t n = ::readlink(p.c_str(), target.data(), target.size() - 1);
    if (n <= 0) return "";
    std::string next(target.data(), static_cast<std::size_t>(n));
    if (::stat(dir.c_str(), &folder) != 0) return "";
    if (link.st_uid != ::geteuid() && link.st_uid != folder.st_uid)
      return p + " is a link to " + next + " made by " + UserNameOf(link.st_uid) +
             ", who is neither " + UserNameOf(::geteuid()) + " nor the owner of the folder " +
             dir + " (" + UserNameOf(folder.st_uid) +
             "): a link of another user's is not followed";
    if (next[0] != '/' && !parent.empty()) next = JoinPath(parent, next);
    p = std::move(next);
  }
  return "";
}

namespace {

// The notes of NoteModelLink, by the model each path led to.
std::mutex gModelLinkNotesMutex;
std::map<std::string, std::string>& ModelLinkNotes() {
  static std::map<std::string, std::string> notes;
  return notes;
}

}  // namespace

std::string NoteModelLink(const std::string& modelPath) {
  std::string p = modelPath, note;
  // (Looked at by name, as WhyModelLinkIsNotFollowed looks.)
  for (int hops = 0; hops < 40 && note.empty(); ++hops) {
    struct stat link {};
    if (::lstat(p.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) break;
    std::vector<char> target(PATH_MAX + 1);
    const ssize_t n = ::readlink(p.c_str(), target.data(), target.size() - 1);
    if (n <= 0) break;
    std::string next(target.data(), static_cast<std::size_t>(n));
    if (link.st_uid != ::geteuid())
      note = p + " is a link to " + next + " made by " + UserNameOf(link.st_uid);
    const std::string parent = DirOf(p);
    if (next[0] != '/' && !parent.empty()) next = JoinPath(parent, next);
    p = std::move(next);
  }
  const std::string model = ResolvedModelPath(modelPath);
  const std::lock_guard<std::mutex> hold(gModelLinkNotesMutex);
  if (note.empty())
    ModelLinkNotes().erase(model);
  else
    ModelLinkNotes()[model] = note;
  return note;
}

std::string ModelLinkNoteOf(const std::string& model) {
  const std::lock_guard<std::mutex> hold(gModelLinkNotesMutex);
  const auto found = ModelLinkNotes().find(model);
  return found == ModelLinkNotes().end() ? std::string() : found->second;
}

void SetFileMadeHook(FileMadeHook hook) { gFileMadeHook = hook; }

int ReportFileMade(const std::string& path, int fd, FileMadeStage stage) {
  const FileMadeHook hook = gFileMadeHook.load();
  const int noted = hook ? hook(path.c_str(), fd, stage) : 0;
  // A file at its name (or one made anew, open to be filled as it goes, that takes it next) is the
  // run's own from now on, as it stands.
  if (stage == FileMadeStage::Named || (noted == 0 && stage == FileMadeStage::Opened))
    KeepMadeFile(path, fd, stage);
  return noted;
}

int CreateFileAnew(const std::string& path, std::string* why) {
  TemporaryFile file;
  WriteFailure step = WriteFailure::Create;
  int fd = -1;
  std::string reason = file.Create(path);
  if (reason.empty()) reason = file.Finish(false, step, &fd);
  if (reason.empty()) return fd;
  if (why) *why = reason;
  errno = file.error();
  return -1;
}

void RemoveUnheldTemporaries(const std::string& given, std::time_t age) {
  const std::string dir = given.empty() ? std::string(".") : PathThroughRunFolder(given);
  const int folder = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return;
  const std::time_t now = std::time(nullptr);
  VisitEntries(folder, [&](const char* entry, unsigned char) {
    const std::string name = entry;
    if (name.size() != kTemporaryNameLength || name.rfind(kTemporaryPrefix, 0) != 0) return false;
    const std::string full = JoinPath(dir, name);
    const int fd = ::open(full.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat st {}, named {};
    // Removed only while held here, and only the file that was opened (not one that took its
    // name since); only this user's own: another user's is theirs to sweep.
    const bool removed = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
                         now - st.st_mtime >= age &&
                         ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::lstat(full.c_str(), &named) == 0 &&
                         named.st_dev == st.st_dev && named.st_ino == st.st_ino &&
                         ::unlink(full.c_str()) == 0;
    ::close(fd);
    return removed;
  });
  ::close(folder);
}

namespace {

// VEK_NO_SPACE_FOR as it read when the run began (ReadNoSpaceForRun).
RunEnvironmentValue gNoSpaceFor("VEK_NO_SPACE_FOR");
[[maybe_unused]] const bool kNoSpaceReset = RegisterStateReset([] { gNoSpaceFor.Forget(); });

}  // namespace

void ReadNoSpaceForRun() { gNoSpaceFor.Read(); }

namespace {

// VEK_FAIL_WRITE as it read when the run began, and the files begun since.
RunEnvironmentValue gFailWrite("VEK_FAIL_WRITE");
std::atomic<long> gFilesBegun{0};
std::atomic<WriteFaultHook> gWriteFaultHook{nullptr};
[[maybe_unused]] const bool kFailWriteReset = RegisterStateReset([] {
  gFailWrite.Forget();
  gFilesBegun = 0;
  gWriteFaultHook = nullptr;
});

// The program's run begins: the variable is read and the files are counted anew.
void BeginWriteFaultCount() {
  gFailWrite.Read();
  gFilesBegun = 0;
}

}  // namespace

void SetWriteFaultHook(WriteFaultHook hook) { gWriteFaultHook = hook; }

int WriteFaultForFile(const std::string& path) {
  if (const WriteFaultHook hook = gWriteFaultHook.load()) return hook(path.c_str());
  const std::string nth = gFailWrite.Value();
  if (nth.empty()) return 0;
  const long begun = ++gFilesBegun;
  return nth == std::to_string(begun) ? ENOSPC : 0;
}

bool NoSpaceFor(const std::string& path) {
  const std::string ext = gNoSpaceFor.Value();
  return !ext.empty() && path.size() > ext.size() &&
         path.compare(path.size() - ext.size(), ext.size(), ext) == 0;
}

std::string WriteFileAtomically(const std::string& path, std::string_view bytes,
                                WriteFailure* failure, int* errorNumber) {
  return WriteWhole(path, bytes, failure, errorNumber, true);
}

std::string WriteScratchFile(const std::string& path, std::string_view bytes) {
  return WriteWhole(path, bytes, nullptr, nullptr, false);
}

struct ScratchFileStream::File : TemporaryFile {};

ScratchFileStream::ScratchFileStream(std::string path) : path_(std::move(path)) {}

ScratchFileStream::~ScratchFileStream() = default;

void ScratchFileStream::Flush() {
  if (!why_.empty() || buffer_.empty()) return;
  if (!file_) {
    file_ = std::make_unique<File>();
    why_ = file_->Create(path_);
  }
  if (why_.empty()) why_ = file_->Write(buffer_);
  buffer_.clear();
}

void ScratchFileStream::AppendUncollected(std::string_view bytes) {
  Flush();
  if (!why_.empty() || bytes.empty()) return;
  if (!file_) {
    file_ = std::make_unique<File>();
    why_ = file_->Create(path_);
  }
  if (why_.empty()) why_ = file_->Write(bytes);
}

std::string ScratchFileStream::Commit() {
  if (!file_ && why_.empty()) {
    // Small enough to have stayed in memory: written whole.
    why_ = WriteScratchFile(path_, buffer_);
    buffer_.clear();
    buffer_.shrink_to_fit();
    return why_;
  }
  Flush();
  buffer_.shrink_to_fit();
  if (!why_.empty()) {
    file_->Discard();
    return why_;
  }
  WriteFailure step = WriteFailure::None;
  why_ = file_->Finish(false, step);
  return why_;
}

RunFilesBesideModel::RunFilesBesideModel(const std::string& modelPath, const int* heldFolder) {
  // A run reads the test's faults once, as it begins.
  ReadNoSpaceForRun();
  ReadStopPointForRun(heldFolder == nullptr);
  if (heldFolder == nullptr) BeginWriteFaultCount();
  if (modelPath.empty()) return;
  RunModel m{this, "", "", "", false, 0, 0, -1};
  if (heldFolder) {
    // A library's: the host's folder, named as the host's run names it.
    m.model = modelPath;
    m.folder = DirOf(modelPath);
    if (m.folder.empty() || *heldFolder < 0) return;
    m.fd = ::fcntl(*heldFolder, F_DUPFD_CLOEXEC, 0);
  } else {
    m.model = ResolvePath(modelPath, PathReading::Target);
    if (m.model.empty()) return;
    m.folder = DirOf(m.model);
    {
      // Held already (the run's start, and now its driver): the same hold.
      const std::lock_guard<std::mutex> hold(gRunModelsMutex);
      if (const RunModel* held = HeldFolderLocked(m.folder)) {
        m.fd = ::fcntl(held->fd, F_DUPFD_CLOEXEC, 0);
        m.given = held->given;
      }
    }
    if (m.fd < 0) {
      // A run begins: what an earlier run of this process made is no longer its own to read.
      ForgetMadeFiles();
      m.fd = ::open(m.folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      if (m.fd < 0) {
        refusal_ = "cannot open the folder " + m.folder + ": " + std::strerror(errno);
        return;
      }
      // The folder opened is the one the path was resolved to, not one that took its name since.
      char* real = ::realpath(("/proc/self/fd/" + std::to_string(m.fd)).c_str(), nullptr);
      const bool same = real && m.folder == real;
      std::free(real);
      if (!same) {
        ::close(m.fd);
        refusal_ = "the folder " + m.folder + " changed as the run began (renamed or replaced)";
        return;
      }
      // The folder as the model's path names it, where that is the same folder by another name.
      const std::string given = DirOf(modelPath);
      if (!given.empty() && given[0] == '/' && given != m.folder) {
        if (char* named = ::realpath(given.c_str(), nullptr)) {
          if (m.folder == named) m.given = given;
          std::free(named);
        }
      }
    }
  }
  if (m.fd < 0) {
    refusal_ = "cannot hold the folder " + m.folder + ": " + std::strerror(errno);
    return;
  }
  struct stat st {};
  const std::string name = m.model.substr(m.folder.size() + 1);
  if (::fstatat(m.fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode)) {
    m.known = true;
    m.mode = st.st_mode & 0777;
    m.group = st.st_gid;
  }
  const std::lock_guard<std::mutex> hold(gRunModelsMutex);
  RunModels().push_back(std::move(m));
}

RunFilesBesideModel::~RunFilesBesideModel() {
  bool last = false;
  {
    const std::lock_guard<std::mutex> hold(gRunModelsMutex);
    std::erase_if(RunModels(), [this](const RunModel& m) {
      if (m.owner != this) return false;
      if (m.fd >= 0) ::close(m.fd);
      return true;
    });
    last = RunModels().empty();
  }
  if (last) ForgetMadeFiles();
}

std::string PathThroughRunFolder(const std::string& path) {
  const std::lock_guard<std::mutex> hold(gRunModelsMutex);
  if (RunModels().empty()) return path;
  if (const RunModel* m = HeldFolderLocked(path)) return "/proc/self/fd/" + std::to_string(m->fd);
  const std::string folder = DirOf(path);
  const std::string name = path.substr(folder.empty() ? 0 : folder.size() + 1);
  if (name.empty() || name == "." || name == "..") return path;
  if (const RunModel* m = HeldFolderLocked(folder))
    return "/proc/self/fd/" + std::to_string(m->fd) + "/" + name;
  return path;
}

int HeldRunFolder() {
  const std::lock_guard<std::mutex> hold(gRunModelsMutex);
  for (auto m = RunModels().rbegin(); m != RunModels().rend(); ++m)
    if (m->fd >= 0) return m->fd;
  return -1;
}

namespace {

// A name as the at-calls take it: the folder a run holds and the file's name in it, where `path`
// names a file of a held folder (or the folder itself: "."), else the current folder's mark and
// the path.
struct AtName {
  int dir = AT_FDCWD;
  std::string name;
};
AtName AtNameOf(const std::string& path) {
  const std::lock_guard<std::mutex> hold(gRunModelsMutex);
  if (!RunModels().empty()) {
    if (const RunModel* m = HeldFolderLocked(path)) return {m->fd, "."};
    const std::string folder = DirOf(path);
    const std::string name = path.substr(folder.empty() ? 0 : folder.size() + 1);
    if (!name.empty() && name != "." && name != "..")
      if (const RunModel* m = HeldFolderLocked(folder)) return {m->fd, name};
  }
  return {AT_FDCWD, path};
}

// What a file a run made in a folder it holds was as it took its name: its device and inode and,
// for a file written whole, its size and time of last write (a file made anew to be filled as it
// goes is known by its device and inode alone).
struct MadeFile {
  std::uint64_t device = 0, inode = 0, size = 0;
  std::int64_t modifiedNs = 0;
  bool filled = false;  // made anew, filled as it goes
};
std::mutex gMadeFilesMutex;
// Keyed by the held folder's device and inode and the file's name in it (MadeFileKey).
std::map<std::string, MadeFile>& MadeFiles() {
  static std::map<std::string, MadeFile> files;
  return files;
}

// The key of the file `at` of a held folder; "" for a path of no folder held.
std::string MadeFileKey(const AtName& at) {
  struct stat folder {};
  if (at.dir == AT_FDCWD || at.name == "." || ::fstat(at.dir, &folder) != 0) return "";
  return std::to_string(folder.st_dev) + ":" + std::to_string(folder.st_ino) + "/" + at.name;
}

void KeepMadeFile(const std::string& path, int fd, FileMadeStage stage) {
  struct stat st {};
  if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return;
  const std::string key = MadeFileKey(AtNameOf(path));
  if (key.empty()) return;
  MadeFile made;
  made.device = static_cast<std::uint64_t>(st.st_dev);
  made.inode = static_cast<std::uint64_t>(st.st_ino);
  made.size = static_cast<std::uint64_t>(st.st_size);
  made.modifiedNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  made.filled = stage == FileMadeStage::Opened;
  const std::lock_guard<std::mutex> hold(gMadeFilesMutex);
  MadeFiles()[key] = made;
}

// The first read of a file the run made that was refused (CheckFileRead), "" while none was.
std::string& RefusedRead() {
  static std::string first;
  return first;
}

void ForgetMadeFiles() {
  const std::lock_guard<std::mutex> hold(gMadeFilesMutex);
  MadeFiles().clear();
  RefusedRead().clear();
}

// A read of a file the run made refused: the reason logged and kept, the first one to be said
// again when the run fails its step for it (FirstRefusedRead).
void RefuseRead(const std::string& why) {
  LogDiagnostic(why);
  const std::lock_guard<std::mutex> hold(gMadeFilesMutex);
  if (RefusedRead().empty()) RefusedRead() = why;
}

// The record of the file `at` the run made, if it made one.
std::optional<MadeFile> MadeFileAt(const AtName& at) {
  const std::string key = MadeFileKey(at);
  if (key.empty()) return std::nullopt;
  const std::lock_guard<std::mutex> hold(gMadeFilesMutex);
  const auto found = MadeFiles().find(key);
  if (found == MadeFiles().end()) return std::nullopt;
  return found->second;
}

// A file the run made that is removed, or renamed to another name, is no longer at its name.
void MoveMadeFile(const AtName& from, const AtName* to) {
  const std::string a = MadeFileKey(from), b = to ? MadeFileKey(*to) : std::string();
  const std::lock_guard<std::mutex> hold(gMadeFilesMutex);
  const auto found = a.empty() ? MadeFiles().end() : MadeFiles().find(a);
  std::optional<MadeFile> moved;
  if (found != MadeFiles().end()) {
    moved = found->second;
    MadeFiles().erase(found);
  }
  if (b.empty()) return;
  if (moved)
    MadeFiles()[b] = *moved;
  else
    MadeFiles().erase(b);
}

// What stands at the name `at` now, whose it is: "a link of <user>'s to <target>", "a file of
// <user>'s", ...
std::string WhatStandsAt(const AtName& at) {
  struct stat st {};
  if (::fstatat(at.dir, at.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
    return std::string("nothing (") + std::strerror(errno) + ")";
  const std::string whose = UserNameOf(st.st_uid);
  if (S_ISLNK(st.st_mode)) {
    std::vector<char> target(PATH_MAX + 1);
    const ssize_t n = ::readlinkat(at.dir, at.name.c_str(), target.data(), target.size() - 1);
    return "a link of " + whose + "'s to " +
           (n > 0 ? std::string(target.data(), static_cast<std::size_t>(n)) : std::string("?"));
  }
  return std::string(S_ISREG(st.st_mode) ? "a file" : S_ISDIR(st.st_mode) ? "a folder" : "an entry") +
         " of " + whose + "'s";
}

// Why the file open as `fd` at `path` is not the one the run made there ("" when it is, or the
// run made none of that name): replaced (by a file, or a link), or changed since it was made.
std::string WhyNotTheFileMade(const std::string& path, const AtName& at, int fd) {
  const std::optional<MadeFile> made = MadeFileAt(at);
  if (!made) return "";
  struct stat st {};
  if (fd >= 0 && ::fstat(fd, &st) == 0 && static_cast<std::uint64_t>(st.st_dev) == made->device &&
      static_cast<std::uint64_t>(st.st_ino) == made->inode) {
    const std::int64_t modifiedNs =
        static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    if (made->filled || (static_cast<std::uint64_t>(st.st_size) == made->size &&
                         modifiedNs == made->modifiedNs))
      return "";
    return "cannot read " + path + ": the file this run made was changed since (it belongs to " +
           UserNameOf(st.st_uid) + ")";
  }
  return "cannot read " + path + ": it is no longer the file this run made: " + WhatStandsAt(at) +
         " took its place";
}

}  // namespace

void SetFileReadHook(FileReadHook hook) { gFileReadHook = hook; }

int CheckFileRead(const std::string& path, int fd) {
  if (const FileReadHook hook = gFileReadHook.load()) return hook(path.c_str(), fd);
  const AtName at = AtNameOf(path);
  if (at.dir == AT_FDCWD) return 0;
  const std::string why = WhyNotTheFileMade(path, at, fd);
  if (why.empty()) return 0;
  RefuseRead(why);
  return ESTALE;
}

std::string FirstRefusedRead() {
  const std::lock_guard<std::mutex> hold(gMadeFilesMutex);
  return RefusedRead();
}

std::string ReplaceFile(const std::string& from, const std::string& to) {
  const AtName a = AtNameOf(from), b = AtNameOf(to);
  if (::renameat(a.dir, a.name.c_str(), b.dir, b.name.c_str()) != 0) return std::strerror(errno);
  MoveMadeFile(a, &b);
  return "";
}

int RemoveFileError(const std::string& path) {
  const AtName at = AtNameOf(path);
  if (::unlinkat(at.dir, at.name.c_str(), 0) == 0) {
    MoveMadeFile(at, nullptr);
    return 0;
  }
  return errno;
}

std::string RemoveFile(const std::string& path) {
  const int error = RemoveFileError(path);
  return error == 0 || error == ENOENT ? std::string() : std::strerror(error);
}

NameLook LookAtName(const std::string& path) {
  NameLook look;
  if (path.empty()) {
    look.error = ENOENT;
    return look;
  }
  const AtName at = AtNameOf(path);
  struct stat st {};
  if (::fstatat(at.dir, at.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
    look.error = errno;
    return look;
  }
  look.holds = S_ISREG(st.st_mode)   ? NameHolds::File
               : S_ISDIR(st.st_mode) ? NameHolds::Folder
               : S_ISLNK(st.st_mode) ? NameHolds::Link
                                     : NameHolds::Other;
  look.device = static_cast<std::uint64_t>(st.st_dev);
  look.inode = static_cast<std::uint64_t>(st.st_ino);
  look.size = static_cast<std::uint64_t>(st.st_size);
  look.modifiedNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  look.mode = st.st_mode & 07777;
  look.owner = st.st_uid;
  return look;
}

bool NameStands(const std::string& path) {
  if (path.empty()) return false;
  const AtName at = AtNameOf(path);
  struct stat st {};
  return ::fstatat(at.dir, at.name.c_str(), &st, 0) == 0 &&
         (S_ISREG(st.st_mode) || S_ISDIR(st.st_mode));
}

int OpenToRead(const std::string& path) {
  const AtName at = AtNameOf(path);
  // A file the run made is read as it made it: a link at its name is not followed.
  const bool made = at.dir != AT_FDCWD && MadeFileAt(at).has_value();
  int fd;
  do {
    fd = ::openat(at.dir, at.name.c_str(),
                  O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | (made ? O_NOFOLLOW : 0));
  } while (fd < 0 && errno == EINTR);
  if (fd < 0 && made && errno == ELOOP) {
    RefuseRead("cannot read " + path + ": it is no longer the file this run made: " +
               WhatStandsAt(at) + " took its place");
    errno = ESTALE;
    return -1;
  }
  if (fd >= 0 && at.dir != AT_FDCWD) {
    if (const int refused = CheckFileRead(path, fd); refused != 0) {
      ::close(fd);
      errno = refused;
      return -1;
    }
  }
  return fd;
}

bool OpenStreamToRead(const std::string& path, std::ifstream& in, std::uint64_t& size) {
  const int fd = OpenToRead(path);
  if (fd < 0) return false;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    ::close(fd);
    return false;
  }
  // The file open, reached again through its descriptor: the stream reads the file opened.
  in.open("/proc/self/fd/" + std::to_string(fd), std::ios::binary);
  ::close(fd);
  size = S_ISREG(st.st_mode) ? static_cast<std::uint64_t>(st.st_size) : UINT64_MAX;
  return static_cast<bool>(in);
}

namespace {

std::string ModeText(mode_t mode) {
  char text[8];
  std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode & 07777));
  return text;
}

}  // namespace

std::string WhyRunCannotSave(const std::string& modelPath) {
  const std::string model = ResolvePath(modelPath, PathReading::WrittenTo);
  const std::string parent = DirOf(model);
  const std::string dir = parent.empty() ? std::string(".") : parent;
  const std::string self = UserNameOf(::geteuid());
  // Asked of the files as the run reaches them (through its folder held, where it holds one).
  const std::string systemModel = PathThroughRunFolder(model), systemDir = PathThroughRunFolder(dir);
  struct stat st {};
  // A model that is not there, or not a file, is for the reading of the model to report.
  if (::stat(systemModel.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return "";
  // A file system mounted read-only takes no file, whoever asks.
  if (::access(systemModel.c_str(), W_OK) != 0 && errno == EROFS)
    return "cannot save " + model + ": the file system that holds it is read-only";
  if (::access(systemModel.c_str(), W_OK) != 0 || (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
    return "cannot save " + model + ": the file belongs to " + UserNameOf(st.st_uid) +
           " (mode " + ModeText(st.st_mode) + ") and " + self + " may not write it";
  struct stat folder {};
  if (::stat(systemDir.c_str(), &folder) != 0)
    return "cannot save " + model + ": " + std::strerror(errno);
  if (::access(systemDir.c_str(), W_OK | X_OK) != 0)
    return "cannot save " + model + ": the folder " + dir + " belongs to " +
           UserNameOf(folder.st_uid) + " (mode " + ModeText(folder.st_mode) + ") and " + self +
           " may not write in it";
  if ((folder.st_mode & S_ISVTX) == 0 || folder.st_uid == ::geteuid() || ::geteuid() == 0)
    return "";
  // In a folder with the sticky bit only a file's owner may replace it: the model, saved by
  // rename, as much as the files of its run.
  const auto sticky = [&dir](const std::string& file, uid_t owner) {
    return "cannot replace " + file + ": it belongs to " + UserNameOf(owner) + " and the folder " +
           dir + " has the sticky bit, where only a file's owner may replace it";
  };
  if (st.st_uid != ::geteuid()) return sticky(model, st.st_uid);
  const std::string stem = BaseNameOf(model).substr(parent.empty() ? 0 : parent.size() + 1) + ".";
  const int entries = ::open(systemDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (entries < 0) return "";
  std::string why;
  VisitEntries(entries, [&](const char* entry, unsigned char) {
    const std::string name = entry;
    const std::string file = JoinPath(dir, name);
    if (!why.empty() || name.compare(0, stem.size(), stem) != 0) return false;
    struct stat other {};
    if (::lstat(PathThroughRunFolder(file).c_str(), &other) != 0 || other.st_uid == ::geteuid()) return false;
    why = sticky(file, other.st_uid);
    return false;
  });
  ::close(entries);
  return why;
}

}  // namespace vek
