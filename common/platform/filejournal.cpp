#include "common/platform/filejournal.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "common/bytelines.h"
#include "common/companion.h"
#include "common/platform/entries.h"
#include "common/platform/process.h"
#include "common/platform/termination.h"

namespace vek {
namespace {

namespace fs = std::filesystem;

constexpr char kJournalFile[] = "#journal";
constexpr char kJournalDraft[] = "#journal.new";
constexpr char kDoneFile[] = "#done";
// The files the replacement made beside the file: one line for each note of one (NoteFileMade), the
// name, a tab and its identity as then known: device and inode (open at its name), then its size
// and time of last write (its bytes final, before it takes its name), then its time of last
// change (at its name) (ReadMadeLine).
constexpr char kMadeFile[] = "#made";
constexpr char kJournalTitle[] = "VEK run journal";

// Which file stands under a name: its device and inode, and its size and time of last write.
struct Identity {
  std::uint64_t device = 0, inode = 0, size = 0;
  std::int64_t modifiedNs = 0;
};

// A time of the system in nanoseconds.
std::int64_t TimeNs(const timespec& t) {
  return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

Identity IdentityOf(const struct stat& st) {
  return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
          static_cast<std::uint64_t>(st.st_size), TimeNs(st.st_mtim)};
}

bool SameIdentity(const Identity& a, const struct stat& st) {
  const Identity b = IdentityOf(st);
  return a.inode != 0 && a.device == b.device && a.inode == b.inode && a.size == b.size &&
         a.modifiedNs == b.modifiedNs;
}

std::string IdentityText(const Identity& id) {
  return std::to_string(id.device) + " " + std::to_string(id.inode) + " " +
         std::to_string(id.size) + " " + std::to_string(id.modifiedNs);
}

// The identity a journal line gives ("" or a text that does not read: none, which matches no file).
Identity IdentityFromText(const std::string& text) {
  Identity id;
  std::uint64_t v[4] = {};
  std::size_t at = 0;
  for (int i = 0; i < 4; ++i) {
    if (at >= text.size() || text[at] < '0' || text[at] > '9') return {};
    while (at < text.size() && text[at] >= '0' && text[at] <= '9')
      v[i] = v[i] * 10 + static_cast<std::uint64_t>(text[at++] - '0');
    if (i < 3 && (at >= text.size() || text[at++] != ' ')) return {};
  }
  if (at != text.size()) return {};
  id.device = v[0];
  id.inode = v[1];
  id.size = v[2];
  id.modifiedNs = static_cast<std::int64_t>(v[3]);
  return id;
}


std::string FileNameOf(const std::string& path) {
  const std::string folder = DirOf(path);
  return path.substr(folder.empty() ? 0 : folder.size() + 1);
}

std::string FolderOf(const std::string& path) {
  const std::string folder = DirOf(path);
  return folder.empty() ? std::string(".") : folder;
}

std::string RealPathOf(const std::string& path) {
  char* real = ::realpath(path.c_str(), nullptr);
  if (!real) return "";
  std::string r(real);
  std::free(real);
  return r;
}

// A plain name of a file in a folder: no '/', not "." or "..", no line end or tab.
bool IsPlainName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of("/\n\r\t") == std::string::npos;
}

// What putting the kept files back takes, in storage of its own, so that a signal handler can do
// it with the calls that are safe there.
struct RollBackPlan {
  char folder[4096];      // the model's folder (resolved)
  char journal[4096];     // its journal folder
  int folderFd;           // the model's folder, held open
  int journalFd;          // its journal folder, held open (checked: this user's, made by the keeping)
  char stem[1024];        // the model file's name without its extension
  char model[1024];       // the model file's name
  char names[65536];      // the members there were (kept or not), each ended by '\0'
  std::size_t namesLength;
  Identity kept[2048];    // the identity of each of them as it was kept, in the order of names
  Identity modelKept;     // the model file's
  char also[4096];        // the other names of members, each ended by '\0'
  bool (*isMember)(std::string_view stem, std::string_view name);  // JournalRules::isMember
  std::size_t alsoLength;
  int madeFd;             // the files made (kMadeFile), open while putting back; -1 none
  char left[8192];        // the names left as they stand (changed after), each ended by '\0'
  std::size_t leftLength;
};

// What a journal file may hold at most: more is no journal of this program's.
constexpr off_t kJournalBound = off_t{4} << 20;
constexpr off_t kMadeBound = off_t{16} << 20;

// Whether the journal folder open as `fd` is to be trusted: a folder of this user's own in which
// no other user may write (a stranger's folder, or one others may fill, says nothing of this
// user's files).
bool TrustedFolder(int fd) {
  struct stat st {};
  return ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
         (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// Opens the file `name` of the journal folder open as `dir` to read it: a link is not followed,
// nothing blocks (a FIFO), and only a regular file of this user's of at most `bound` bytes is
// taken. The file open, else -1 and errno: ENOENT when nothing stands under the name, EINVAL
// when something else than such a file does, EFBIG when it is too long. Safe in a signal handler.
int OpenJournalFile(int dir, const char* name, off_t bound) {
  const int fd = ::openat(dir, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno != ENOENT) errno = EINVAL;
    return -1;
  }
  struct stat st {};
  int error = 0;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid())
    error = EINVAL;
  else if (st.st_size > bound)
    error = EFBIG;
  if (error == 0) return fd;
  ::close(fd);
  errno = error;
  return -1;
}

// Reads a journal file whole (OpenJournalFile): 0, else the error number.
int ReadJournalFile(int dir, const char* name, off_t bound, std::string& text) {
  text.clear();
  const int fd = OpenJournalFile(dir, name, bound);
  if (fd < 0) return errno;
  char block[65536];
  int error = 0;
  for (;;) {
    const ssize_t n = ::read(fd, block, sizeof block);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) error = errno;
    if (n <= 0) break;
    text.append(block, static_cast<std::size_t>(n));
    if (static_cast<off_t>(text.size()) > bound) {
      error = EFBIG;
      break;
    }
  }
  ::close(fd);
  return error;
}

// A name as a message shows it: one a journal gives may be of any length, and a message names it
// by its first characters.
std::string ShownName(const std::string& name) {
  constexpr std::size_t kShown = 120;
  if (name.size() <= kShown) return name;
  std::size_t cut = kShown;
  while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
  return name.substr(0, cut) + "...";
}

bool CopyInto(char* to, std::size_t room, const std::string& text) {
  if (text.size() + 1 > room || text.find('\0') != std::string::npos) return false;
  std::memcpy(to, text.c_str(), text.size() + 1);
  return true;
}

bool AddName(char* list, std::size_t room, std::size_t& length, const char* name) {
  const std::size_t size = std::strlen(name);
  if (length + size + 1 > room || size == 0) return false;
  std::memcpy(list + length, name, size + 1);
  length += size + 1;
  return true;
}

bool InList(const char* list, std::size_t length, const char* name) {
  for (std::size_t at = 0; at < length; at += std::strlen(list + at) + 1)
    if (std::strcmp(list + at, name) == 0) return true;
  return false;
}

struct KeptFile {
  std::string name;
  Identity id;
};

bool FillPlan(RollBackPlan& plan, const std::string& modelPath, const JournalRules& rules,
              const std::vector<std::string>& also, const std::vector<KeptFile>& was,
              const Identity& model) {
  plan.namesLength = plan.alsoLength = plan.leftLength = 0;
  plan.madeFd = -1;
  plan.folderFd = plan.journalFd = -1;
  plan.isMember = rules.isMember;
  if (was.size() > std::size(plan.kept) || !CopyInto(plan.folder, sizeof plan.folder, FolderOf(modelPath)) ||
      !CopyInto(plan.journal, sizeof plan.journal, JournalFolderOf(modelPath)) ||
      !CopyInto(plan.stem, sizeof plan.stem, FileNameOf(BaseNameOf(modelPath))) ||
      !CopyInto(plan.model, sizeof plan.model, FileNameOf(modelPath)))
    return false;
  for (const std::string& name : also)
    if (!AddName(plan.also, sizeof plan.also, plan.alsoLength, name.c_str())) return false;
  for (std::size_t i = 0; i < was.size(); ++i) {
    if (!AddName(plan.names, sizeof plan.names, plan.namesLength, was[i].name.c_str())) return false;
    plan.kept[i] = was[i].id;
  }
  plan.modelKept = model;
  return true;
}

bool IsModelRunFile(const RollBackPlan& plan, const char* name) {
  return (plan.isMember && plan.isMember(plan.stem, name)) ||
         InList(plan.also, plan.alsoLength, name);
}

// Reads a decimal number at `at` (moved past it); false when there is none.
bool ReadNumber(const char*& at, const char* end, std::uint64_t& value) {
  value = 0;
  const char* from = at;
  while (at < end && *at >= '0' && *at <= '9' && at - from < 20)
    value = value * 10 + static_cast<std::uint64_t>(*at++ - '0');
  return at != from;
}

// What a line of kMadeFile says of the file under `name`: "name\tdevice inode" (a file opened at
// its name), then its size and time of last write (its bytes final, before it takes its name),
// then its time of last change (as it stands at its name). `fields` the count of numbers (2, 4
// or 5); 0 when the line is not of `name` or does not read.
struct MadeLine {
  int fields = 0;
  std::uint64_t v[5] = {};
};

MadeLine ReadMadeLine(const char* line, std::size_t length, const char* name, std::size_t nameLength) {
  MadeLine m;
  if (length <= nameLength + 1 || std::memcmp(line, name, nameLength) != 0 || line[nameLength] != '\t')
    return m;
  const char* p = line + nameLength + 1;
  const char* const end = line + length;
  int fields = 0;
  while (fields < 5) {
    if (!ReadNumber(p, end, m.v[fields])) return {};
    ++fields;
    if (p == end) break;
    if (*p++ != ' ') return {};
  }
  if (p != end || (fields != 2 && fields != 4 && fields != 5)) return {};
  m.fields = fields;
  return m;
}

// Whether the file `st` standing under `name` is one the replacement made, as it left it: the last
// line of kMadeFile (open as plan.madeFd) for its name and its device and inode gives what the
// replacement knew of it, and all of that must still hold (a file edited in place, or a later file
// that was handed the same inode, is not the replacement's). Reads the file a block at a time (no
// allocation, safe in a signal handler), whatever its length.
bool RunMade(const RollBackPlan& plan, const char* name, const struct stat& st) {
  if (plan.madeFd < 0) return false;
  const std::size_t nameLength = std::strlen(name);
  char block[4096];
  char line[1024];
  std::size_t lineLength = 0;
  bool lineTooLong = false;
  MadeLine last;
  off_t offset = 0;
  for (;;) {
    const ssize_t n = ::pread(plan.madeFd, block, sizeof block, offset);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    offset += n;
    for (ssize_t i = 0; i < n; ++i) {
      if (block[i] != '\n') {
        if (lineLength < sizeof line)
          line[lineLength++] = block[i];
        else
          lineTooLong = true;
        continue;
      }
      if (!lineTooLong) {
        const MadeLine m = ReadMadeLine(line, lineLength, name, nameLength);
        if (m.fields != 0 && m.v[0] == static_cast<std::uint64_t>(st.st_dev) &&
            m.v[1] == static_cast<std::uint64_t>(st.st_ino))
          last = m;
      }
      lineLength = 0;  // a line cut short by a kill has no end: never read
      lineTooLong = false;
    }
  }
  if (last.fields == 0) return false;
  if (last.fields >= 4 && (last.v[2] != static_cast<std::uint64_t>(st.st_size) ||
                           last.v[3] != static_cast<std::uint64_t>(TimeNs(st.st_mtim))))
    return false;
  return last.fields < 5 || last.v[4] == static_cast<std::uint64_t>(TimeNs(st.st_ctim));
}

void AddLeft(RollBackPlan& plan, const char* name) {
  if (!InList(plan.left, plan.leftLength, name)) AddName(plan.left, sizeof plan.left, plan.leftLength, name);
}

// Removes the journal folder open as `kept` (at `path`): the journal first, so that a folder
// half emptied tells the next start that the set's files beside the file stand, and the mark of a
// finished replacement ("#done") last, so that it tells which replacement's they are.
void CloseJournal(int kept, int parent, const char* name) {
  ::unlinkat(kept, kJournalFile, 0);
  VisitEntries(kept, [kept](const char* entry, unsigned char) {
    return std::strcmp(entry, kDoneFile) != 0 && ::unlinkat(kept, entry, 0) == 0;
  });
  ::unlinkat(kept, kDoneFile, 0);
  // The name goes only while it is the journal folder held (not a folder that took it since).
  struct stat held {}, named {};
  if (::fstat(kept, &held) == 0 && ::fstatat(parent, name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
      named.st_dev == held.st_dev && named.st_ino == held.st_ino)
    ::unlinkat(parent, name, AT_REMOVEDIR);
}

// The name of the last part of a path (after its last '/').
const char* LastPart(const char* path) {
  const char* slash = std::strrchr(path, '/');
  return slash ? slash + 1 : path;
}

// Puts back the kept file `name` in place of what stands under it (`id` its identity when kept):
// only where nothing stands, or the file the replacement made; the kept file itself, or a copy's
// original, stays. Anything else changed after the replacement and stays as it stands (plan.left).
// False when a rename failed.
bool PutBackOne(RollBackPlan& plan, int dir, int kept, const char* name, const Identity& id) {
  struct stat keptFile {}, now {};
  if (::fstatat(kept, name, &keptFile, AT_SYMLINK_NOFOLLOW) != 0) return true;  // nothing kept
  if (!S_ISREG(keptFile.st_mode)) {
    // Not what a set keeps (a link, a pipe): never put in place.
    AddLeft(plan, name);
    return true;
  }
  bool back = false;
  if (::fstatat(dir, name, &now, AT_SYMLINK_NOFOLLOW) != 0) {
    back = errno == ENOENT;
  } else if (now.st_dev == keptFile.st_dev && now.st_ino == keptFile.st_ino) {
    return true;  // the replacement left it alone
  } else if (SameIdentity(id, now)) {
    return true;  // kept as a copy, the original still there
  } else if (S_ISREG(now.st_mode) && RunMade(plan, name, now)) {
    back = true;
  }
  if (!back) {
    AddLeft(plan, name);
    return true;
  }
  return ::renameat(kept, name, dir, name) == 0 || errno == ENOENT;
}

// Puts the kept files back, with calls that are safe in a signal handler only: the set's files the
// replacement made are removed, the kept ones renamed back, and the journal folder goes when all
// went back. Files changed after the replacement stay (plan.left). The number of files that could
// not be put back.
int RollBack(RollBackPlan& plan) {
  plan.leftLength = 0;
  // The model's folder and its journal folder as they were opened (not others that took their
  // names since).
  const int dir = plan.folderFd;
  if (dir < 0) return 1;
  const char* journalName = LastPart(plan.journal);
  const int kept = plan.journalFd;
  // Only this user's own journal is followed, and only a list of made files that reads.
  int madeError = EINVAL;
  if (kept >= 0 && TrustedFolder(kept)) {
    plan.madeFd = OpenJournalFile(kept, kMadeFile, kMadeBound);
    madeError = plan.madeFd >= 0 ? 0 : errno;
  }
  if (kept < 0 || (madeError != 0 && madeError != ENOENT)) return 1;
  VisitEntries(dir, [&plan, dir](const char* name, unsigned char) {
    if (!IsModelRunFile(plan, name) || InList(plan.names, plan.namesLength, name)) return false;
    struct stat st {};
    if (::fstatat(dir, name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) return false;
    if (!RunMade(plan, name, st)) {
      AddLeft(plan, name);
      return false;
    }
    return ::unlinkat(dir, name, 0) == 0;
  });
  int failures = 0;
  std::size_t index = 0;
  for (std::size_t at = 0; at < plan.namesLength; at += std::strlen(plan.names + at) + 1, ++index)
    if (!PutBackOne(plan, dir, kept, plan.names + at, plan.kept[index])) ++failures;
  // The model goes back in place of a model file only (not of a folder that took its name).
  struct stat model {};
  if ((::fstatat(dir, plan.model, &model, AT_SYMLINK_NOFOLLOW) != 0 || S_ISREG(model.st_mode)) &&
      !PutBackOne(plan, dir, kept, plan.model, plan.modelKept))
    ++failures;
  // The files back on the disk before the journal goes, and its going after.
  if (failures == 0 && ::fsync(dir) != 0) ++failures;
  if (failures == 0) {
    CloseJournal(kept, dir, journalName);
    if (::fsync(dir) != 0) ++failures;
  }
  if (plan.madeFd >= 0) ::close(plan.madeFd);
  plan.madeFd = -1;
  return failures;
}

// The journal of this process's replacement, for the signal handler.
RollBackPlan gPlan;
volatile std::sig_atomic_t gPlanActive = 0;
volatile pid_t gPlanOwner = 0;

// Holds back the signals that end the program (CleanUpOnTermination) while the journal changes:
// a signal on the way waits until the journal is whole again. The thread that keeps the files
// takes every such signal of the process (PassTerminationSignalsTo), so holding them here holds
// them for every thread.
using SignalsHeld = TerminationSignalsHeld;

// The one object whose journal is open in this process (one replacement at a time), its journal
// folder and the model's folder (resolved), for the writers of files of other threads.
KeptFileSet* gActive = nullptr;
std::mutex gActiveMutex;
std::string gActiveJournal;       // as held ("/proc/self/fd/<n>")
std::string gActiveJournalShown;  // as named
std::string gActiveFolder;

void SetActive(KeptFileSet* files, const std::string& journal, const std::string& shown,
               const std::string& folder) {
  const std::lock_guard<std::mutex> hold(gActiveMutex);
  gActive = files;
  gActiveJournal = journal;
  gActiveJournalShown = shown;
  gActiveFolder = folder;
}

// Removes the temporary files of whole-file writes in the model's folder that this process has
// open (its own or a library's, cut short by the signal), found among its open files in
// /proc/self/fd; calls that are safe in a signal handler only.
void RemoveOpenTemporaries(const RollBackPlan& plan) {
  if (plan.folderFd < 0) return;
  const int fds = ::open("/proc/self/fd", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fds < 0) return;
  VisitEntries(fds, [&plan](const char* name, unsigned char) {
    char link[64] = "/proc/self/fd/";
    const std::size_t at = std::strlen(link), length = std::strlen(name);
    if (at + length + 1 > sizeof link) return false;
    std::memcpy(link + at, name, length + 1);
    char target[4096 + 32];
    const ssize_t n = ::readlink(link, target, sizeof target - 1);
    if (n <= static_cast<ssize_t>(kTemporaryPathTailLength)) return false;
    target[n] = '\0';
    // ".../.vek-XXXXXX", the file of that name in the model's folder held (whatever the folder is
    // called now).
    const char* tail = target + n - kTemporaryPathTailLength;
    if (tail[0] != '/' || std::strncmp(tail + 1, kTemporaryPrefix, kTemporaryPrefixLength) != 0)
      return false;
    int fd = 0;
    for (const char* c = name; *c; ++c) {
      if (*c < '0' || *c > '9') return false;
      fd = fd * 10 + (*c - '0');
    }
    struct stat open {}, named {};
    if (::fstat(fd, &open) == 0 && ::fstatat(plan.folderFd, tail + 1, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
        open.st_dev == named.st_dev && open.st_ino == named.st_ino)
      ::unlinkat(plan.folderFd, tail + 1, 0);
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

// Flushes a folder's entries to the disk (the folder open as `fd`): 0, else the system's error
// number.
int FlushFolder(int fd) { return ::fsync(fd) == 0 ? 0 : errno; }

// A new description of the folder open as `fd` (its own reading position: a folder held is read
// by more than one reader), or -1.
int ReopenFolder(int fd) {
  return ::open(("/proc/self/fd/" + std::to_string(fd)).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

// Writes the journal whole and to the disk, the folders that hold it flushed: the replacement may
// replace files once it stands. `journal` the journal folder as it is named, open as `kept`, in
// the model's folder open as `folder`. Nothing said on success, else the reason.
Said WriteJournal(const JournalRules& rules, const std::string& journal, int kept, int folder,
                  const std::string& modelPath, const Identity& model,
                  const std::vector<std::string>& alsoNamed, const std::vector<KeptFile>& was,
                  const std::string& workFolder) {
  std::string text = std::string(kJournalTitle) + "\nmodel\t" + FileNameOf(modelPath) + "\t" +
                     IdentityText(model) + "\n";
  if (!workFolder.empty() && workFolder.find('\n') == std::string::npos)
    text += "work\t" + workFolder + "\n";
  for (const std::string& name : alsoNamed) text += "also\t" + name + "\n";
  for (const KeptFile& k : was) text += "was\t" + k.name + "\t" + IdentityText(k.id) + "\n";
  const bool noSpace = NoSpaceFor(JoinPath(journal, kJournalDraft));
  int error = 0;
  const int fd = ::openat(kept, kJournalDraft, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) error = errno;
  std::size_t done = 0;
  while (fd >= 0 && done < text.size() && error == 0) {
    const ssize_t n =
        noSpace ? (errno = ENOSPC, -1) : ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno != EINTR) error = errno;
    if (n > 0) done += static_cast<std::size_t>(n);
  }
  if (fd >= 0) {
    if (error == 0 && ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && error == 0) error = errno;
  }
  if (error == 0 && ::renameat(kept, kJournalDraft, kept, kJournalFile) != 0) error = errno;
  // The journal stands only once the folder that holds it, and the model's folder that holds that,
  // are on the disk.
  if (error == 0) error = FlushFolder(kept);
  if (error == 0) error = FlushFolder(folder);
  if (error != 0) {
    ::unlinkat(kept, kJournalDraft, 0);
    return rules.say(JournalSay::CannotWrite, {journal, std::strerror(error)});
  }
  return {};
}

// Removes the journal folder open as `kept`, named `name` in the folder open as `folder`.
void RemoveJournalFolder(int folder, int kept, const std::string& name) {
  const int entries = ReopenFolder(kept);
  if (entries < 0) return;
  CloseJournal(entries, folder, name.c_str());
  ::close(entries);
}

// The members of a file's set that are there now (their names), sorted.
std::vector<std::string> MembersOf(const JournalRules& rules, const std::string& modelPath,
                                    const std::vector<std::string>& alsoNamed, int held) {
  std::vector<std::string> files;
  const std::string stem = FileNameOf(BaseNameOf(modelPath));
  const int folder = ReopenFolder(held);
  if (folder < 0) return files;
  VisitEntries(folder, [&](const char* name, unsigned char) {
    if (rules.isMember(stem, name) ||
        std::find(alsoNamed.begin(), alsoNamed.end(), name) != alsoNamed.end())
      files.push_back(name);
    return false;
  });
  ::close(folder);
  std::sort(files.begin(), files.end());
  return files;
}

// Keeps `name` of the model's folder in the journal folder: a hard link, else (another user's
// file where links to such files are refused) a copy flushed to the disk. The file kept is the one
// `seen` there (device and inode, lstat): one that took the name since (a link swapped in) is not
// kept, and a copy is read from the file opened without following a link, checked as it is open
// (`seen` then gives its size and times as copied). "" on success, else the system's reason.
std::string KeepFile(const std::string& folder, const std::string& journal, const std::string& name,
                     struct stat& seen) {
  const std::string from = JoinPath(folder, name), to = JoinPath(journal, name);
  const auto same = [&seen](const struct stat& st) {
    return S_ISREG(st.st_mode) && st.st_dev == seen.st_dev && st.st_ino == seen.st_ino;
  };
  const char* const swapped = "it changed while it was kept";
  if (::link(from.c_str(), to.c_str()) == 0) {
    struct stat linked {};
    if (::lstat(to.c_str(), &linked) == 0 && same(linked)) return "";
    ::unlink(to.c_str());
    return swapped;
  }
  const int in = ::open(from.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (in < 0) return std::strerror(errno);
  struct stat opened {};
  if (::fstat(in, &opened) != 0 || !same(opened)) {
    ::close(in);
    return swapped;
  }
  const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (out < 0) {
    const int error = errno;
    ::close(in);
    return std::strerror(error);
  }
  int error = 0;
  char block[65536];
  for (;;) {
    const ssize_t n = ::read(in, block, sizeof block);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) error = errno;
    if (n <= 0) break;
    for (ssize_t done = 0; done < n && error == 0;) {
      const ssize_t w = ::write(out, block + done, static_cast<std::size_t>(n - done));
      if (w < 0 && errno != EINTR) error = errno;
      if (w > 0) done += w;
    }
    if (error != 0) break;
  }
  if (error == 0 && ::fchmod(out, opened.st_mode & 07777) != 0) error = errno;
  if (error == 0 && ::fsync(out) != 0) error = errno;
  if (::close(out) != 0 && error == 0) error = errno;
  // What was copied: its size and time of last write as they stood once it was read.
  struct stat copied {};
  if (error == 0 && (::fstat(in, &copied) != 0 || !same(copied))) error = EAGAIN;
  if (error == 0) seen = copied;
  ::close(in);
  if (error == 0) return "";
  ::unlink(to.c_str());
  return error == EAGAIN ? swapped : std::strerror(error);
}

// A work folder of this user named by a journal's work line, resolved: directly in the temporary
// folder, named the prefix and six characters, a folder (not a link) the user owns. "" otherwise.
std::string WorkFolderOfThisUser(const std::string& work, const char* prefixText) {
  if (work.empty() || work[0] != '/') return "";
  const std::string name = FileNameOf(work);
  const std::size_t prefix = std::strlen(prefixText);
  if (prefix == 0 || name.size() != prefix + kFreshFolderLetters ||
      name.compare(0, prefix, prefixText) != 0 ||
      !IsPlainName(name))
    return "";
  const std::string parent = RealPathOf(FolderOf(work)), temporary = RealPathOf(TemporaryFolder());
  if (parent.empty() || parent != temporary) return "";
  const std::string folder = JoinPath(parent, name);
  struct stat st {};
  if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
    return "";
  return folder;
}

std::string JoinNames(const char* list, std::size_t length) {
  std::string names;
  for (std::size_t at = 0; at < length; at += std::strlen(list + at) + 1)
    names += (names.empty() ? "" : ", ") + std::string(list + at);
  return names;
}

}  // namespace

std::string JournalFolderOf(const std::string& modelPath) {
  const std::string model = ResolvedModelPath(modelPath);
  return JoinPath(DirOf(model), ".~run." + FileNameOf(model) + "#");
}

int NoteFileMade(const char* target, int fd, FileMadeStage stage) {
  {
    // No set kept by this process: nothing to note (and no folder to resolve).
    const std::lock_guard<std::mutex> hold(gActiveMutex);
    if (gActiveFolder.empty()) return 0;
  }
  // The folder as the writer names it (a run's files are named in its folder as resolved when
  // it began), else resolved.
  std::string journal;
  for (const std::string& folder : {FolderOf(target), std::string()}) {
    const std::string compared = folder.empty() ? RealPathOf(FolderOf(target)) : folder;
    const std::lock_guard<std::mutex> hold(gActiveMutex);
    if (!gActiveFolder.empty() && compared == gActiveFolder) {
      journal = gActiveJournal;
      break;
    }
  }
  if (journal.empty()) return 0;
  struct stat st {};
  if (::fstat(fd, &st) != 0) return errno;
  // What identifies the file as it is left: its device and inode; once its bytes are
  // final, its size and time of last write; at its name, its time of last change too.
  std::string line = FileNameOf(target) + "\t" + std::to_string(st.st_dev) + " " +
                     std::to_string(st.st_ino);
  if (stage != FileMadeStage::Opened)
    line += " " + std::to_string(st.st_size) + " " + std::to_string(TimeNs(st.st_mtim));
  if (stage == FileMadeStage::Named) line += " " + std::to_string(TimeNs(st.st_ctim));
  line += "\n";
  // One write of a line: lines of several threads never mix. A line not written whole (a full
  // disk) is no note: the file it was for does not take its name.
  // The journal folder as it is held (gActiveJournal: "/proc/self/fd/<n>").
  const std::string madePath = JoinPath(journal, kMadeFile);
  const int made = ::open(madePath.c_str(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC);
  if (made < 0) return errno;
  int error = 0;
  const ssize_t n =
      NoSpaceFor(madePath) ? (errno = ENOSPC, -1) : ::write(made, line.data(), line.size());
  if (n < 0)
    error = errno;
  else if (static_cast<std::size_t>(n) != line.size())
    error = ENOSPC;
  if (error != 0 && n > 0) {
    // Ends the part written with a tab that no line that reads has, so that it reads as no note
    // and the next note as a line of its own.
    if (::write(made, "\t\n", 2) != 2) {
      // The part stays unended: a line cut short is never read (RunMade).
    }
  }
  // On the disk before the file takes its name: a power loss after the name leaves it known. (The
  // note of a file at its name is flushed with the rest when the set is let go or put back.)
  if (error == 0 && stage != FileMadeStage::Named && ::fdatasync(made) != 0) error = errno;
  ::close(made);
  return error;
}

KeptFileSet::~KeptFileSet() { PutBack(); }

Said KeptFileSet::Keep(const std::string& modelPath, const JournalRules& rules,
                       const std::vector<std::string>& alsoNamed, const std::string& workFolder) {
  // A set of this process whose keeper has not ended it (its driver still lives) is put back
  // now, as its end without an ending would.
  if (gActive && gActive != this) gActive->PutBack();
  PutBack();
  const SignalsHeld held;
  if (!NamesAModel(modelPath)) return {};
  // The model resolved (as the run resolved it when it began, where it holds its folder), its
  // folder opened once: every name below is taken in the folder open.
  const std::string model = ResolvedModelPath(modelPath);
  const std::string folder = FolderOf(model);
  const std::string journal = JournalFolderOf(model);
  const std::string journalName = FileNameOf(journal);
  const int dir = ::open(PathThroughRunFolder(folder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return rules.say(JournalSay::CannotMake, {model, journal, std::strerror(errno)});
  struct stat st {};
  if (::fstatat(dir, journalName.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
    // A link in its place is no journal (no run makes one): said as it is, to be removed.
    if (S_ISLNK(st.st_mode)) {
      std::vector<char> target(PATH_MAX + 1);
      const ssize_t n = ::readlinkat(dir, journalName.c_str(), target.data(), target.size() - 1);
      ::close(dir);
      return rules.say(JournalSay::LinkAtJournal,
                       {model, journal, n > 0 ? std::string(target.data(), static_cast<std::size_t>(n))
                                              : std::string("?")});
    }
    ::close(dir);
    return rules.say(JournalSay::LeftOver, {model, journal});
  }
  // No other user may write in it: the next start trusts only such a journal folder. Opened
  // without following a link, and taken only as this user's folder that no other may write in:
  // one put in its place between its making and its opening is not written in.
  int kept = -1;
  if (::mkdirat(dir, journalName.c_str(), 0755) != 0 ||
      (kept = ::openat(dir, journalName.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)) < 0 ||
      !TrustedFolder(kept)) {
    const int error = kept >= 0 ? EEXIST : errno;
    if (kept >= 0) ::close(kept);
    ::close(dir);
    return rules.say(JournalSay::CannotMake, {model, journal, std::strerror(error)});
  }
  // The two folders as the system reaches them from here on.
  const std::string folderHeld = "/proc/self/fd/" + std::to_string(dir);
  const std::string journalHeld = "/proc/self/fd/" + std::to_string(kept);
  Said reasons;
  const auto reason = [&reasons](Said why) { reasons.Then(std::move(why)); };
  std::vector<KeptFile> was;
  Identity modelId;
  std::vector<std::string> names = MembersOf(rules, model, alsoNamed, dir);
  names.push_back(FileNameOf(model));
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string& name = names[i];
    const bool isModel = i + 1 == names.size();
    if (name.find_first_of("\n\r\t") != std::string::npos) {
      reason(rules.say(JournalSay::NameWithLineEnd, {name}));
      continue;
    }
    // One of the set's names that is not a plain file is not replaced: a link (to a drawing
    // elsewhere, into a colleague's home) would have the replacement write over another's file,
    // and a folder, a pipe, a socket or a device is nothing a replacement made (a pipe would hold
    // it, the file's lock with it). Only plain files are kept and put back.
    if (::fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
      if (!isModel) was.push_back({name, {}});
      continue;
    }
    if (!S_ISREG(st.st_mode)) {
      if (!isModel)
        reason(rules.say(S_ISLNK(st.st_mode) ? JournalSay::NotAFile : JournalSay::NotAPlainFile,
                    {JoinPath(folder, name)}));
      continue;
    }
    if (std::string why = KeepFile(folderHeld, journalHeld, name, st); !why.empty()) {
      reason(rules.say(JournalSay::CannotKeepFile, {JoinPath(folder, name), std::move(why)}));
      continue;
    }
    if (isModel)
      modelId = IdentityOf(st);
    else
      was.push_back({name, IdentityOf(st)});
  }
  // Where a test kills the process while it keeps its files (the journal not written yet).
  StopPointForTests("keeping");
  gPlanActive = 0;
  if (reasons.Empty() && !FillPlan(gPlan, model, rules, alsoNamed, was, modelId))
    reason(rules.say(JournalSay::NamesTooLong, {model}));
  if (reasons.Empty()) {
    const int made = ::openat(kept, kMadeFile, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (made < 0)
      reason(rules.say(JournalSay::CannotWrite, {journal, std::strerror(errno)}));
    else
      ::close(made);
  }
  if (reasons.Empty())
    reason(WriteJournal(rules, journal, kept, dir, model, modelId, alsoNamed, was, workFolder));
  if (!reasons.Empty()) {
    RemoveJournalFolder(dir, kept, journalName);
    ::close(kept);
    ::close(dir);
    return reasons;
  }
  gPlan.folderFd = dir;
  gPlan.journalFd = kept;
  modelPath_ = model;
  rules_ = &rules;
  SetActive(this, journalHeld, journal, folder);
  gPlanOwner = ::getpid();
  gPlanActive = 1;
  PassTerminationSignalsTo(CurrentThreadId());
  CleanUpOnTermination(&RollBackOnTermination, true);
  return {};
}

// Closes the folders the journal of this process held (after it was let go or put back).
void CloseHeldFolders() {
  for (int* fd : {&gPlan.folderFd, &gPlan.journalFd}) {
    if (*fd >= 0) ::close(*fd);
    *fd = -1;
  }
}

Said KeptFileSet::PutBack() {
  if (modelPath_.empty()) return {};
  const SignalsHeld held;
  SetActive(nullptr, "", "", "");
  const std::string model = modelPath_;
  modelPath_.clear();
  const int failures = RollBack(gPlan);
  // Switched off last, as in Drop: a signal meanwhile waits in this thread.
  gPlanActive = 0;
  CloseHeldFolders();
  PassTerminationSignalsTo(0);
  if (failures != 0) return rules_->say(JournalSay::CannotPutBack, {model, JournalFolderOf(model)});
  // Files changed during the replacement by another program are not put back: no success then.
  if (gPlan.leftLength > 0)
    return rules_->say(JournalSay::PutBackBut, {model, JoinNames(gPlan.left, gPlan.leftLength)});
  return {};
}

Said KeptFileSet::Drop() {
  if (modelPath_.empty()) return {};
  const SignalsHeld held;
  const std::string journal = JournalFolderOf(modelPath_);
  const int dir = gPlan.folderFd, kept = gPlan.journalFd;
  // Until the journal is gone, a signal waits in this thread (the signals are passed on to it): a
  // signal never finds the journal half let go. Where a test sends a signal as the kept files are
  // let go.
  StopPointForTests("letting go");
  // The replacement's files on the disk first, with their names: those written without a flush
  // of their own (scratch files, a library's) included, and the folder's renames. The whole file
  // system that holds the folder is flushed (syncfs): one call in place of one for each file.
  int error = ::syncfs(dir) == 0 ? 0 : errno;
  // The one step: from here on the replacement's files stand ("#done", flushed with its folder).
  // A mark that cannot be made (a file system turned read-only) leaves the journal as it stands,
  // still kept: its owner puts the kept files back, or the next start does.
  int marked = NoSpaceFor(JoinPath(journal, kDoneFile))             ? ENOSPC
               : ::renameat(kept, kJournalFile, kept, kDoneFile) == 0 ? 0
                                                                      : errno;
  if (marked != 0 && marked != ENOSPC && ::unlinkat(kept, kJournalFile, 0) == 0) marked = 0;
  if (marked != 0) return rules_->say(JournalSay::CannotLetGo, {journal, std::strerror(marked)});
  if (const int flushed = FlushFolder(kept); error == 0) error = flushed;
  // Then the journal goes, its going flushed with the model's folder.
  RemoveJournalFolder(dir, kept, FileNameOf(journal));
  if (const int flushed = FlushFolder(dir); error == 0) error = flushed;
  // Switched off last: a signal that came meanwhile has waited in this thread, and now finds
  // nothing to undo.
  gPlanActive = 0;
  SetActive(nullptr, "", "", "");
  CloseHeldFolders();
  PassTerminationSignalsTo(0);
  modelPath_.clear();
  if (error == 0) return {};
  // Marked done: the files stand, and a journal left behind is completed by the next start.
  return rules_->say(JournalSay::CannotLetGo, {journal, std::strerror(error)});
}

Said RecoverKeptFileSet(const std::string& modelPath, const JournalRules& rules) {
  if (!NamesAModel(modelPath)) return {};
  const std::string model = ResolvedModelPath(modelPath);
  const std::string journal = JournalFolderOf(model);
  std::error_code ec;
  {
    // The journal of a replacement of this process that has not ended is no interrupted one's.
    const std::lock_guard<std::mutex> hold(gActiveMutex);
    if (gActive && gActiveJournalShown == journal) return {};
  }
  // The model's folder opened once (held by the run, where it holds it), the journal folder in it
  // opened without following a link: what is checked is what is read and changed.
  const std::string journalName = FileNameOf(journal);
  struct Held {
    int folder = -1, journal = -1;
    ~Held() {
      if (journal >= 0) ::close(journal);
      if (folder >= 0) ::close(folder);
    }
  } held;
  held.folder = ::open(PathThroughRunFolder(FolderOf(model)).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  struct stat st {};
  if (held.folder < 0 || ::fstatat(held.folder, journalName.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 ||
      !S_ISDIR(st.st_mode))
    return {};
  const auto found = [&modelPath, &rules](Said what) {
    return rules.say(JournalSay::FoundInterrupted, {modelPath, std::move(what)});
  };
  RemoveUnheldTemporaries(DirOf(model), 0);
  // What frees the model from a journal that is not followed: its removal by hand.
  const Said freeIt = rules.say(JournalSay::RemoveToFree, {journal});
  // Only this user's own journal folder, that no other user may write in, is followed (as it is
  // open: what is checked is what is read), and only files of this user's in it.
  std::string text;
  bool done = false;
  int textError = 0, madeError = 0;
  {
    const int kept = held.journal =
        ::openat(held.folder, journalName.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (kept < 0 || !TrustedFolder(kept))
      return found(Said::Joined({rules.say(JournalSay::NotTrusted, {journal}), freeIt}));
    textError = ReadJournalFile(kept, kJournalFile, kJournalBound, text);
    done = ::fstatat(kept, kDoneFile, &st, AT_SYMLINK_NOFOLLOW) == 0;
    const int made = OpenJournalFile(kept, kMadeFile, kMadeBound);
    madeError = made >= 0 ? 0 : errno;
    if (made >= 0) ::close(made);
  }
  if (textError == ENOENT) {
    // No journal: the replacement had not replaced anything yet, or its files stood already.
    RemoveJournalFolder(held.folder, held.journal, journalName);
    if (::fstatat(held.folder, journalName.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0)
      return found(rules.say(JournalSay::CannotRemove, {journal}));
    return found(rules.say(done ? JournalSay::FinishedCompleted : JournalSay::EarlierKept, {}));
  }
  const Said notRead = found(
      Said::Joined({rules.say(JournalSay::DoesNotRead, {JoinPath(journal, kJournalFile)}), freeIt}));
  if (textError != 0) return notRead;
  if (madeError != 0 && madeError != ENOENT)
    return found(
        Said::Joined({rules.say(JournalSay::DoesNotRead, {JoinPath(journal, kMadeFile)}), freeIt}));
  std::vector<std::string> also, ignored;
  std::vector<KeptFile> was;
  std::string work;
  Identity modelId;
  bool modelNamed = false;
  const std::vector<std::string> lines = SplitByteLines(text);
  if (lines.empty() || lines[0] != kJournalTitle) return notRead;
  const std::string stem = FileNameOf(BaseNameOf(model));
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    const std::size_t tab = line.find('\t');
    if (tab == std::string::npos) continue;
    const std::string key = line.substr(0, tab);
    std::string name = line.substr(tab + 1), id;
    if (key == "work") {
      work = name;
      continue;
    }
    if (const std::size_t last = name.rfind('\t'); last != std::string::npos && key != "also") {
      id = name.substr(last + 1);
      name.resize(last);
    }
    if (key == "model") {
      modelNamed = name == FileNameOf(model);
      modelId = IdentityFromText(id);
    } else if (key == "also") {
      if (IsPlainName(name) && rules.mayAlsoName(name))
        also.push_back(name);
      else
        ignored.push_back(name);
    } else if (key == "was") {
      // Only the file's own set, by plain names.
      const bool own = IsPlainName(name) && (rules.isMember(stem, name) ||
                                             std::find(also.begin(), also.end(), name) != also.end());
      if (own)
        was.push_back({name, IdentityFromText(id)});
      else
        ignored.push_back(name);
    }
  }
  if (!modelNamed) return notRead;
  std::vector<Said> notes;
  // The killed replacement's work folder, now held by no process: only a work folder of this
  // user's.
  if (!work.empty()) {
    if (const std::string folder = WorkFolderOfThisUser(work, rules.workFolderPrefix); !folder.empty()) {
      const int workHeld = HoldFolder(folder);
      if (workHeld >= 0) {
        fs::remove_all(folder, ec);
        LetGoOfFolder(workHeld);
      }
    } else if (::lstat(work.c_str(), &st) == 0) {
      notes.push_back(rules.say(JournalSay::WorkFolderLeftAlone, {ShownName(work)}));
    }
  }
  static RollBackPlan plan;
  if (!FillPlan(plan, model, rules, also, was, modelId)) return notRead;
  plan.folderFd = held.folder;
  plan.journalFd = held.journal;
  if (RollBack(plan) != 0) return found(rules.say(JournalSay::CannotRestore, {journal}));
  Said line = rules.say(JournalSay::EarlierRestored, {});
  if (plan.leftLength > 0)
    line.Then(rules.say(JournalSay::ChangedAfter, {JoinNames(plan.left, plan.leftLength)}));
  if (!ignored.empty()) {
    std::string names;
    // Named by their first characters, the first few of them: a journal may give any number.
    constexpr std::size_t kShownNames = 20;
    for (std::size_t i = 0; i < ignored.size() && i < kShownNames; ++i)
      names += (names.empty() ? "" : ", ") + ShownName(ignored[i]);
    if (ignored.size() > kShownNames) names += ", ...";
    line.Then(rules.say(JournalSay::NamesLeftAlone, {names}));
  }
  for (Said& note : notes) line.Then(std::move(note));
  return found(std::move(line));
}

}  // namespace vek
