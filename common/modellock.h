// The lock of an open model: a small file beside the model, as office programs keep one, that
// tells other windows of the program (and other users of a shared folder) that the model is open
// and by whom. Its name is ".~lock." + the model's file name + "#", beside the file the model's
// path leads to (links followed: a model opened through a symbolic link and by its own path has
// one lock). Its first line holds the user, the computer and the process number, separated by
// commas; a second line the boot id of the computer and the start time of the process, which tell
// a process number used again (after a restart, or by a later process) from the holder's; a third
// line "run" where the holder is a run without a window (the command line's), which a window
// that finds the model held says. The file is readable by everyone (it tells who holds the model)
// and written by its holder alone.
//
// A window opens a model only when it gets its lock; a model held by another live window is not
// opened (its text says by whom and names the lock file). A lock that exists but cannot be read
// (another user's, made unreadable) counts as held and is never removed. A lock whose process no
// longer runs on this computer (the program was killed), or whose number now belongs to another
// process, is taken over. While a window holds the lock it also holds the model file itself
// locked where the file system allows: a second hard link to the same file (same device and
// inode) under another name is refused too. A folder where no lock can be written (a read-only
// share) opens the model without one. After a save the window holds the file the save put in
// place (a hard link to the replaced file then leads to another file, which opens). A lock is
// removed when its window ends, also when the program is ended by SIGTERM, SIGHUP, SIGINT or
// SIGPIPE.
#pragma once
#include <string>

namespace vek {

// Who holds a lock.
struct ModelLockHolder {
  std::string user;
  std::string host;
  long pid = 0;
  std::string boot{};   // the boot id of the holder's computer ("" when not told)
  std::string start{};  // the start time of the holder's process ("" when not told)
  // The lock file is there but cannot be read: held by someone unknown.
  bool unreadable = false;
  // The model file is held through another of its names (a hard link): held by someone unknown.
  bool otherName = false;
  // The lock is stale but this user cannot remove it: it is another user's, in a folder with the
  // sticky bit (named here).
  std::string stickyFolder{};
  // No lock could be made (the system's reason: a read-only share, a full disk); the model was
  // taken without one (ModelLock::Take gave true), which a run does not go on with.
  std::string noLock{};
  // The holder is a run without a window (its lock's third line "run"), or, held under another
  // name (otherName), a run is under way: its journal folder stands beside the model (named here).
  bool run = false;
  std::string runJournal{};
};

// The lock file of a model (beside the file its path leads to).
std::string ModelLockFile(const std::string& modelPath);

// The first line of a lock file for a holder, and the holder a line names (nothing read from a
// line that is not one: pid stays 0).
std::string ModelLockLine(const ModelLockHolder& holder);
ModelLockHolder ParseModelLockLine(const std::string& line);
// The whole lock file of a holder (its line, and the line of boot id and start time when known),
// and the holder a lock file's bytes name.
std::string ModelLockText(const ModelLockHolder& holder);
ModelLockHolder ParseModelLockText(const std::string& bytes);

// This process as a holder.
ModelLockHolder ThisProcessAsHolder();

void ModelFileReplaced(const std::string& path);

// The lock a window holds on its model; released when it ends.
class ModelLock {
 public:
  ModelLock() = default;
  ~ModelLock();
  ModelLock(const ModelLock&) = delete;
  ModelLock& operator=(const ModelLock&) = delete;
  ModelLock(ModelLock&& other) noexcept;
  ModelLock& operator=(ModelLock&& other) noexcept;

  // Takes the lock of the model at modelPath. False when another live process holds it (or its
  // lock cannot be read, or the file is held under another name); holder then tells who. A lock
  // of this process is its own, a stale one is taken over, and a folder where no lock can be
  // written gives true without a lock (holder's noLock then says why). A run without a window
  // takes it as a run (`run`: its lock says so).
  bool Take(const std::string& modelPath, ModelLockHolder* holder = nullptr, bool run = false);
  // Removes the lock file, when this object wrote it and it still names this process.
  void Release();
  // The lock file held ("" when none).
  const std::string& File() const { return file_; }
  // Holds the file now at the model's path locked in place of the one held before, after a save
  // replaced it (the old file, which another name may still lead to, is let go).
  void HoldFileNowThere();

 private:
  friend void ModelFileReplaced(const std::string& path);
  std::string file_;
  std::string model_;  // the model file the path leads to
  int modelFd_ = -1;   // the model file, held locked (-1 when not)
};

// After a save has put a new file at path: every lock of this process on that model holds the
// new file locked, and no longer the one it replaced (ModelLock::HoldFileNowThere).
void ModelFileReplaced(const std::string& path);

// Whether the model at modelPath is held: its lock names a live process (this one too), or cannot
// be read, or the file itself is held locked by another process (under this name or another of
// its names). Links are followed, so every name of the model finds its lock. A stale lock holds
// nothing; holder then tells who holds it. Every command that writes a file asks here first: a
// model that any window or run holds is never written over.
bool ModelHeld(const std::string& modelPath, ModelLockHolder* holder = nullptr);

// The message for a file that is not written because a window or a run holds the model in it
// (texts 1994 to 1996, in the user's language).
std::string ModelHeldWriteText(const std::string& path, const ModelLockHolder& holder);

// The message for a model held elsewhere (texts 1990 to 1993, 18787 and 18788, in the user's
// language): who holds it, a window or a run, and the lock file to remove should it be gone (or,
// for a stale lock this user may not remove, the folder whose sticky bit keeps it; for a file held
// by a run whose lock is gone, the run's journal beside it).
std::string ModelHeldText(const std::string& modelPath, const ModelLockHolder& holder);

}  // namespace vek
