#include "common/runlog.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>

#include "common/companion.h"
#include "common/globalstate.h"
#include "common/platform/clock.h"
#include "common/platform/files.h"
#include "common/platform/process.h"
#include "common/platform/scratchfiles.h"
#include "common/platform/termination.h"
#include "common/bytelines.h"
#include "common/tcvn3.h"
#include "common/textfile.h"

namespace vek {
namespace {
RunLogSink* gRunLogSink = nullptr;
RunLogSink* gRunLogTap = nullptr;
int gRunLogLineCount = 0;

void ResetRunLogSink() {
  gRunLogSink = nullptr;
  gRunLogTap = nullptr;
}
void ResetRunLogLineCount() { gRunLogLineCount = 0; }
[[maybe_unused]] const bool kSinkReset = RegisterStateReset(&ResetRunLogSink);
[[maybe_unused]] const bool kCountReset = RegisterStateReset(&ResetRunLogLineCount);

void Remove(const std::string& path) {
  std::error_code ec;
  std::filesystem::remove(path, ec);
}

std::string PadTo(std::string_view text, std::size_t column, char fill) {
  std::string s(text);
  const std::size_t len = Utf8Length(text);
  if (len < column) s.append(column - len, fill);
  return s;
}

// The text with what stands at its right (a time, "OK") at the column, or one blank after a text
// that reaches it: the two never run into each other.
std::string ApartAt(std::string_view text, std::size_t column, std::string_view right) {
  std::string s = PadTo(text, column, ' ');
  if (Utf8Length(text) >= column) s += ' ';
  return s.append(right);
}
}  // namespace

const std::vector<std::string>& SolverWorkExtensions() {
  static const std::vector<std::string> ext = {
      ".$OG", ".EKO", ".JOB", ".LBL", ".LBM", ".LDS", ".LFC", ".LIN", ".LIS", ".LOG", ".OUT",
      ".P3",  ".PDE", ".PDF", ".SEC", ".SEL", ".SEV", ".JCJ", ".MTL", ".PAT", ".RSI", ".XYZ"};
  return ext;
}

namespace {

std::optional<FileStamp> StampOf(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return std::nullopt;
  return FileStamp{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
                   static_cast<std::uint64_t>(st.st_size),
                   static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

// Removes a solver work file unless it stood before the run as it stands now.
void RemoveSolverFile(const RunFileScope& scope, const std::string& path) {
  for (const auto& [name, stamp] : scope.standing)
    if (name == path && StampOf(path) == stamp) return;
  Remove(path);
}

}  // namespace

std::vector<std::pair<std::string, FileStamp>> StandingSolverFiles(const std::string& baseName) {
  std::vector<std::pair<std::string, FileStamp>> standing;
  for (const auto& ext : SolverWorkExtensions()) {
    std::string path = CompanionOfBase(baseName, ext);
    if (const auto stamp = StampOf(path)) standing.emplace_back(std::move(path), *stamp);
  }
  return standing;
}

void DeleteRunFiles(const RunFileScope& scope, bool solverOnly, bool all) {
  const std::string& base = scope.baseName;
  if (all) {
    for (int n = 1; n <= scope.loadCaseCount; ++n) {
      for (const char* ext : {".n", ".c", ".pl"}) Remove(CompanionOfBase(base, ext + std::to_string(n)));
      Remove(JoinPath(scope.workDir, kChuyenviFile + std::to_string(n)));
    }
    Remove(CompanionOfBase(base, ".n" + std::to_string(scope.loadCaseCount + 1)));
    Remove(JoinPath(scope.workDir, "Noiluc.tem"));
    for (const char* ext : {".bdb", ".nlt", ".th", ".tt", ".khu", ".tat", ".ktc", ".ktd", ".cvi",
                            ".pt", ".td", ".tdt", ".thc"})
      Remove(CompanionOfBase(base, ext));
    for (const auto& ext : SolverWorkExtensions())
      if (ext != ".OUT") RemoveSolverFile(scope, CompanionOfBase(base, ext));
  } else if (solverOnly) {
    for (const auto& ext : SolverWorkExtensions()) RemoveSolverFile(scope, CompanionOfBase(base, ext));
  }
}

namespace {

namespace fs = std::filesystem;

constexpr char kJournalFile[] = "#journal";
constexpr char kJournalDraft[] = "#journal.new";
constexpr char kDoneFile[] = "#done";
constexpr char kJournalTitle[] = "VEK run journal";

// The run files of a model that are there now (as the run names them), sorted.
std::vector<std::string> RunFilesOf(const std::string& modelPath,
                                    const std::vector<std::string>& alsoNamed) {
  std::vector<std::string> files;
  const std::string base = BaseNameOf(modelPath);
  const std::string folder = DirOf(base);
  const std::string stem = base.substr(folder.empty() ? 0 : folder.size() + 1);
  std::error_code ec;
  for (fs::directory_iterator it(folder.empty() ? "." : folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if ((name.size() > stem.size() && name.compare(0, stem.size(), stem) == 0 &&
         IsRunFileExtension(std::string_view(name).substr(stem.size()))) ||
        std::find(alsoNamed.begin(), alsoNamed.end(), name) != alsoNamed.end())
      files.push_back(JoinPath(folder, name));
  }
  std::sort(files.begin(), files.end());
  return files;
}

void AddReason(std::string& reasons, const std::string& reason) {
  if (!reasons.empty()) reasons += "; ";
  reasons += reason;
}

std::string FileNameOf(const std::string& path) {
  const std::string folder = DirOf(path);
  return path.substr(folder.empty() ? 0 : folder.size() + 1);
}

// What putting the kept files back takes, in storage of its own, so that a signal handler can do
// it with the calls that are safe there.
struct RollBackPlan {
  char folder[4096];    // the model's folder
  char realFolder[4096];  // the same with its links followed ("" when unknown)
  char journal[4096];   // its journal folder
  char stem[1024];      // the model file's name without its extension
  char model[1024];     // the model file's name
  char names[65536];    // the run files there were (kept or not), each ended by '\0'
  std::size_t namesLength;
  char also[4096];      // the other names of run files, each ended by '\0'
  std::size_t alsoLength;
};

bool CopyInto(char* to, std::size_t room, const std::string& text) {
  if (text.size() + 1 > room || text.find('\0') != std::string::npos) return false;
  std::memcpy(to, text.c_str(), text.size() + 1);
  return true;
}

bool AddName(char* list, std::size_t room, std::size_t& length, const std::string& name) {
  if (length + name.size() + 1 > room || name.empty() || name.find('\0') != std::string::npos)
    return false;
  std::memcpy(list + length, name.c_str(), name.size() + 1);
  length += name.size() + 1;
  return true;
}

bool InList(const char* list, std::size_t length, const char* name) {
  for (std::size_t at = 0; at < length; at += std::strlen(list + at) + 1)
    if (std::strcmp(list + at, name) == 0) return true;
  return false;
}

bool FillPlan(RollBackPlan& plan, const std::string& modelPath,
              const std::vector<std::string>& alsoNamed, const std::vector<std::string>& was) {
  plan.namesLength = plan.alsoLength = 0;
  const std::string folder = DirOf(modelPath);
  plan.realFolder[0] = '\0';
  if (char* real = ::realpath(folder.empty() ? "." : folder.c_str(), nullptr)) {
    CopyInto(plan.realFolder, sizeof plan.realFolder, real);
    std::free(real);
  }
  if (!CopyInto(plan.folder, sizeof plan.folder, folder.empty() ? "." : folder) ||
      !CopyInto(plan.journal, sizeof plan.journal, RunJournalFolder(modelPath)) ||
      !CopyInto(plan.stem, sizeof plan.stem, FileNameOf(BaseNameOf(modelPath))) ||
      !CopyInto(plan.model, sizeof plan.model, FileNameOf(modelPath)))
    return false;
  for (const std::string& name : alsoNamed)
    if (!AddName(plan.also, sizeof plan.also, plan.alsoLength, name)) return false;
  for (const std::string& name : was)
    if (!AddName(plan.names, sizeof plan.names, plan.namesLength, name)) return false;
  return true;
}

bool IsModelRunFile(const RollBackPlan& plan, const char* name) {
  const std::size_t stem = std::strlen(plan.stem);
  if (std::strncmp(name, plan.stem, stem) == 0 && name[stem] != '\0' &&
      IsRunFileExtension(name + stem))
    return true;
  return InList(plan.also, plan.alsoLength, name);
}

// Calls each entry name of the folder open as `dir` (not "." and ".."), read with getdents64 (a
// system call of its own, safe in a signal handler), from the start again until a reading
// removes nothing more (`visit` returns whether it removed the entry).
template <typename Visit>
void VisitEntries(int dir, Visit visit) {
  alignas(8) char entries[4096];
  for (int round = 0; round < 64; ++round) {
    if (::lseek(dir, 0, SEEK_SET) != 0) return;
    bool removed = false;
    for (;;) {
      const ssize_t n = ::getdents64(dir, entries, sizeof entries);
      if (n <= 0) break;
      for (ssize_t at = 0; at < n;) {
        unsigned short length = 0;
        std::memcpy(&length, entries + at + offsetof(struct dirent64, d_reclen), sizeof length);
        const char* name = entries + at + offsetof(struct dirent64, d_name);
        if (length == 0) return;
        at += length;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
        if (visit(name)) removed = true;
      }
    }
    if (!removed) return;
  }
}

// Removes the journal folder open as `kept` (at `path`): the journal first, so that a folder
// half emptied tells the next start that the run files beside the model stand.
void CloseJournal(int kept, const char* path) {
  ::unlinkat(kept, kJournalFile, 0);
  VisitEntries(kept, [kept](const char* name) { return ::unlinkat(kept, name, 0) == 0; });
  ::rmdir(path);
}

// Puts the kept files back, with calls that are safe in a signal handler only: the run files
// that were not there are removed, the kept ones renamed back, and the journal folder goes when
// all went back. The number of files that could not be put back.
int RollBack(const RollBackPlan& plan) {
  const int dir = ::open(plan.folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return 1;
  const int kept = ::open(plan.journal, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (kept < 0) {
    ::close(dir);
    return 1;
  }
  VisitEntries(dir, [&plan, dir](const char* name) {
    if (!IsModelRunFile(plan, name) || InList(plan.names, plan.namesLength, name)) return false;
    struct stat st {};
    if (::fstatat(dir, name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) return false;
    return ::unlinkat(dir, name, 0) == 0;
  });
  int failures = 0;
  // A kept file that is the one beside the model (the run left it alone) stays as it is.
  for (std::size_t at = 0; at < plan.namesLength; at += std::strlen(plan.names + at) + 1)
    if (::renameat(kept, plan.names + at, dir, plan.names + at) != 0 && errno != ENOENT)
      ++failures;
  // The model goes back in place of a model file only (not of a folder that took its name).
  struct stat model {};
  if ((::fstatat(dir, plan.model, &model, AT_SYMLINK_NOFOLLOW) != 0 || S_ISREG(model.st_mode)) &&
      ::renameat(kept, plan.model, dir, plan.model) != 0 && errno != ENOENT)
    ++failures;
  if (failures == 0) {
    ::fsync(dir);
    CloseJournal(kept, plan.journal);
  }
  ::close(kept);
  ::close(dir);
  return failures;
}

// The journal of this process's run, for the signal handler.
RollBackPlan gPlan;
volatile std::sig_atomic_t gPlanActive = 0;
volatile pid_t gPlanOwner = 0;

// Holds back the signals that end the program (CleanUpOnTermination) while the journal changes:
// a signal on the way waits until the journal is whole again.
class SignalsHeld {
 public:
  SignalsHeld() {
    sigset_t block;
    sigemptyset(&block);
    for (const int signal : {SIGTERM, SIGHUP, SIGINT, SIGPIPE}) sigaddset(&block, signal);
    ::pthread_sigmask(SIG_BLOCK, &block, &was_);
  }
  ~SignalsHeld() { ::pthread_sigmask(SIG_SETMASK, &was_, nullptr); }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t was_;
};

// The one object whose journal is open in this process (a run at a time), and its folder.
EarlierRunFiles* gActive = nullptr;
std::string gActiveJournal;

// Removes the temporary files of whole-file writes in the model's folder that this process has
// open (its own or a library's, cut short by the signal), found among its open files in
// /proc/self/fd; calls that are safe in a signal handler only.
void RemoveOpenTemporaries(const RollBackPlan& plan) {
  const std::size_t folderLength = std::strlen(plan.realFolder);
  if (folderLength == 0) return;
  const int fds = ::open("/proc/self/fd", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fds < 0) return;
  VisitEntries(fds, [&plan, folderLength](const char* name) {
    char link[64] = "/proc/self/fd/";
    const std::size_t at = std::strlen(link), length = std::strlen(name);
    if (at + length + 1 > sizeof link) return false;
    std::memcpy(link + at, name, length + 1);
    char target[4096 + 32];
    const ssize_t n = ::readlink(link, target, sizeof target - 1);
    if (n <= 0) return false;
    target[n] = '\0';
    // "<folder>/.vek-XXXXXX"
    if (static_cast<std::size_t>(n) != folderLength + 12 ||
        std::strncmp(target, plan.realFolder, folderLength) != 0 ||
        std::strncmp(target + folderLength, "/.vek-", 6) != 0)
      return false;
    ::unlink(target);
    return false;
  });
  ::close(fds);
}

void RollBackOnTermination() {
  if (gPlanActive && gPlanOwner == ::getpid()) {
    gPlanActive = 0;
    RemoveOpenTemporaries(gPlan);
    RollBack(gPlan);
  }
}

// Writes the journal whole and to the disk: the run may replace files once it stands.
std::string WriteJournal(const std::string& folder, const std::string& modelPath,
                         const std::vector<std::string>& alsoNamed,
                         const std::vector<std::string>& was, const std::string& workFolder) {
  std::string text = std::string(kJournalTitle) + "\nmodel\t" + FileNameOf(modelPath) + "\n";
  if (!workFolder.empty() && workFolder.find('\n') == std::string::npos)
    text += "work\t" + workFolder + "\n";
  for (const std::string& name : alsoNamed) text += "also\t" + name + "\n";
  for (const std::string& name : was) text += "was\t" + name + "\n";
  const std::string draft = JoinPath(folder, kJournalDraft);
  const int fd = ::open(draft.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return "cannot write " + draft + ": " + std::strerror(errno);
  std::size_t done = 0;
  int error = 0;
  while (done < text.size() && error == 0) {
    const ssize_t n =
        NoSpaceFor(draft) ? (errno = ENOSPC, -1) : ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno != EINTR) error = errno;
    if (n > 0) done += static_cast<std::size_t>(n);
  }
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && ::rename(draft.c_str(), JoinPath(folder, kJournalFile).c_str()) != 0)
    error = errno;
  if (error != 0) {
    ::unlink(draft.c_str());
    return "cannot write the journal in " + folder + ": " + std::strerror(error);
  }
  for (const std::string& dir : {folder, DirOf(modelPath).empty() ? std::string(".") : DirOf(modelPath)}) {
    const int d = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (d >= 0) {
      ::fsync(d);
      ::close(d);
    }
  }
  return "";
}

void RemoveJournalFolder(const std::string& folder) {
  const int kept = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (kept < 0) return;
  CloseJournal(kept, folder.c_str());
  ::close(kept);
}

// Removes the temporary files of whole-file writes in `folder` that no process holds.
void RemoveUnheldTemporaries(const std::string& folder) {
  std::error_code ec;
  for (fs::directory_iterator it(folder.empty() ? "." : folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.size() != 11 || name.rfind(".vek-", 0) != 0) continue;
    const int fd = ::open(it->path().c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) continue;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
      ::unlink(it->path().c_str());
    ::close(fd);
  }
}

}  // namespace

std::string RunJournalFolder(const std::string& modelPath) {
  return JoinPath(DirOf(modelPath), ".~run." + FileNameOf(modelPath) + "#");
}

EarlierRunFiles::~EarlierRunFiles() { Drop(); }

std::string EarlierRunFiles::Keep(const std::string& modelPath,
                                  const std::vector<std::string>& alsoNamed,
                                  const std::string& workFolder) {
  // A run of this process that ended without letting its files go (its driver still lives) has
  // them let go now, as its end would.
  if (gActive && gActive != this) gActive->Drop();
  Drop();
  const SignalsHeld held;
  if (!NamesAModel(modelPath)) return "";
  const std::string journal = RunJournalFolder(modelPath);
  std::error_code ec;
  if (fs::exists(fs::symlink_status(journal, ec)))
    return "cannot keep the run files of " + modelPath + ": " + journal +
           " is left from an interrupted run";
  if (::mkdir(journal.c_str(), 0777) != 0)
    return "cannot keep the run files of " + modelPath + ": cannot make " + journal + ": " +
           std::strerror(errno);
  std::vector<std::string> was;
  for (const std::string& file : RunFilesOf(modelPath, alsoNamed)) was.push_back(FileNameOf(file));
  std::string reasons;
  std::vector<std::string> files;
  for (const std::string& name : was) files.push_back(JoinPath(DirOf(modelPath), name));
  files.push_back(modelPath);
  for (const std::string& file : files) {
    // Only files: anything else the run does not replace.
    if (!fs::is_regular_file(fs::symlink_status(file, ec))) continue;
    const std::string copy = JoinPath(journal, FileNameOf(file));
    fs::create_hard_link(file, copy, ec);
    if (ec) {
      fs::copy_file(file, copy, ec);
      if (!ec) {
        const int fd = ::open(copy.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0 || ::fsync(fd) != 0) ec = std::error_code(errno, std::generic_category());
        if (fd >= 0) ::close(fd);
      }
    }
    if (ec) AddReason(reasons, "cannot keep " + file + ": " + ec.message());
  }
  gPlanActive = 0;
  if (reasons.empty() && !FillPlan(gPlan, modelPath, alsoNamed, was))
    AddReason(reasons, "cannot keep the run files of " + modelPath + ": too many or too long names");
  if (reasons.empty()) {
    for (const std::string& name : was)
      if (name.find('\n') != std::string::npos)
        AddReason(reasons, "cannot keep " + name + ": a line end in its name");
  }
  if (reasons.empty())
    AddReason(reasons, WriteJournal(journal, modelPath, alsoNamed, was, workFolder));
  if (!reasons.empty()) {
    RemoveJournalFolder(journal);
    return reasons;
  }
  modelPath_ = modelPath;
  gActive = this;
  gActiveJournal = journal;
  gPlanOwner = ::getpid();
  gPlanActive = 1;
  CleanUpOnTermination(&RollBackOnTermination, true);
  return "";
}

std::string EarlierRunFiles::PutBack() {
  if (modelPath_.empty()) return "";
  const SignalsHeld held;
  gPlanActive = 0;
  gActive = nullptr;
  const std::string model = modelPath_;
  modelPath_.clear();
  if (RollBack(gPlan) == 0) return "";
  return "cannot put back the earlier run files of " + model + " (kept in " +
         RunJournalFolder(model) + ")";
}

void EarlierRunFiles::Drop() {
  if (modelPath_.empty()) return;
  const SignalsHeld held;
  gPlanActive = 0;
  gActive = nullptr;
  const std::string journal = RunJournalFolder(modelPath_);
  modelPath_.clear();
  // The one step: from here on the run's files stand.
  ::rename(JoinPath(journal, kJournalFile).c_str(), JoinPath(journal, kDoneFile).c_str());
  RemoveJournalFolder(journal);
}

std::string RecoverInterruptedRun(const std::string& modelPath) {
  if (!NamesAModel(modelPath)) return "";
  const std::string journal = RunJournalFolder(modelPath);
  std::error_code ec;
  // The journal of a run of this process that has not ended is no interrupted run's.
  if (!fs::is_directory(fs::symlink_status(journal, ec)) || (gActive && gActiveJournal == journal))
    return "";
  const std::string found = "found an interrupted run of " + modelPath + "; ";
  RemoveUnheldTemporaries(DirOf(modelPath));
  std::string text;
  if (!ReadFileBytes(JoinPath(journal, kJournalFile), text)) {
    // No journal: the run had not replaced anything yet, or its files stood already.
    const bool done = fs::exists(JoinPath(journal, kDoneFile), ec);
    RemoveJournalFolder(journal);
    if (fs::exists(fs::symlink_status(journal, ec)))
      return found + "cannot remove " + journal;
    return found + (done ? "the finished run's files completed" : "the earlier run's files kept");
  }
  std::vector<std::string> also, was;
  std::string work;
  bool modelNamed = false;
  const std::vector<std::string> lines = SplitByteLines(text);
  if (lines.empty() || lines[0] != kJournalTitle)
    return found + "its journal " + JoinPath(journal, kJournalFile) + " does not read";
  for (const std::string& line : lines) {
    const std::size_t tab = line.find('\t');
    if (tab == std::string::npos) continue;
    const std::string key = line.substr(0, tab), name = line.substr(tab + 1);
    if (key == "also") also.push_back(name);
    if (key == "was") was.push_back(name);
    if (key == "work") work = name;
    if (key == "model") modelNamed = name == FileNameOf(modelPath);
  }
  // The killed run's work folder, now held by no process.
  if (!work.empty()) {
    struct stat st {};
    if (::lstat(work.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid()) {
      const int held = HoldFolder(work);
      if (held >= 0) {
        fs::remove_all(work, ec);
        LetGoOfFolder(held);
      }
    }
  }
  static RollBackPlan plan;
  if (!modelNamed || !FillPlan(plan, modelPath, also, was))
    return found + "its journal " + JoinPath(journal, kJournalFile) + " does not read";
  if (RollBack(plan) != 0)
    return found + "cannot restore the earlier run's files (kept in " + journal + ")";
  return found + "the earlier run's files restored";
}

std::string FormatRunReportLine(std::uint8_t kind, std::string_view text, std::string_view timeText) {
  switch (kind) {
    case 1: {
      const std::size_t t = Utf8Length(timeText);
      return ApartAt(text, t < kRunLogWidth ? kRunLogWidth - t : 0, timeText);
    }
    case 2:
      return PadTo(text, kRunLogWidth, '=');
    case 4:
      return ApartAt(text, kRunLogWidth - 2, "OK");
    default:
      return std::string(text);
  }
}

void InstallRunLogSink(RunLogSink* sink) { gRunLogSink = sink; }

RunLogSink* InstallRunLogTap(RunLogSink* tap) { return std::exchange(gRunLogTap, tap); }

int RunLogLineCount() { return gRunLogLineCount; }

void ResetRunLog() { gRunLogLineCount = 0; }

std::string CurrentTimeText() {
  const std::tm tm = LocalTimeNow();
  char buf[16];
  std::strftime(buf, sizeof buf, "%H:%M:%S", &tm);
  return buf;
}

void AddRunReportLine(std::uint8_t kind, std::string_view text) {
  AddFormattedRunLogLine(FormatRunReportLine(kind, text, kind == 1 ? CurrentTimeText() : ""));
}

void AddFormattedRunLogLine(const std::string& line) {
  ++gRunLogLineCount;
  if (gRunLogSink) gRunLogSink->AddLine(line);
  if (gRunLogTap) gRunLogTap->AddLine(line);
}

}  // namespace vek
