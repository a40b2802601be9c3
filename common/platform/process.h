// What the program asks the system about itself and its fellow processes: fresh private folders,
// the process number, the host and user names, and whether a process still lives.
#pragma once
#include <cstddef>
#include <string>

namespace vek {

// The temporary folder of the user: TMPDIR as it stands, else the system's.
std::string TemporaryFolder();

// Makes a fresh folder named prefix + six characters in parent, readable only by the user; its
// path, or "" with the reason in error.
std::string MakeFreshFolder(const std::string& parent, const std::string& prefix,
                            std::string& error);

// Holds a folder for this process (a lock on it that ends with the process, however it ends):
// the handle to give to LetGoOfFolder, or -1 when the folder cannot be held.
int HoldFolder(const std::string& dir);
void LetGoOfFolder(int handle);

// The number of characters a fresh folder's name has after its prefix (mkdtemp's "XXXXXX").
inline constexpr std::size_t kFreshFolderLetters = 6;

// The prefix of a run's work folder in the temporary folder (common/handover.h).
inline constexpr char kRunFolderPrefix[] = "vek-run-";

// Removes the folders named prefix + six characters in parent that a killed process left: the
// user's own held by no process (HoldFolder), with all they hold, whenever the process was killed
// (between making its folder and holding it too: a maker holds the user's gate in the parent, a
// file of the user's own that no other user can lock, see HeldScratchFolder). Where there is no
// gate to be had, only those untouched for a minute go.
void RemoveUnheldFolders(const std::string& parent, const std::string& prefix);

// A fresh folder of this process under the temporary folder (prefix + six characters, readable
// only by the user), held (HoldFolder) while the object lives and removed with all it holds when
// it ends. The folders of the same prefix that ended processes left are removed first
// (RemoveUnheldFolders). Path() is "" when no folder could be made and held, and Error() then
// tells why.
class HeldScratchFolder {
 public:
  explicit HeldScratchFolder(const std::string& prefix);
  ~HeldScratchFolder();
  HeldScratchFolder(const HeldScratchFolder&) = delete;
  HeldScratchFolder& operator=(const HeldScratchFolder&) = delete;
  const std::string& Path() const { return path_; }
  const std::string& Error() const { return error_; }

 private:
  std::string path_;
  std::string error_;
  int hold_ = -1;
};

// The number of this process.
long CurrentProcessId();
// The name of this machine ("" when the system does not tell).
std::string HostName();
// The name of the user running the program ("" when the system does not tell).
std::string UserName();
// False only when no process of that number exists on this machine.
bool ProcessAlive(long pid);

// What tells one life of a process number from another: the id of the system's boot (a new one
// after each restart) and the start time of the process of that number in this boot (in clock
// ticks since the boot). "" where the system does not tell (or no such process runs).
std::string BootId();
std::string ProcessStartTime(long pid);

}  // namespace vek

namespace vek {

// Creates a file that must not exist yet, whole with its bytes, in one step: two processes never
// both create it, and nobody sees it half written. The file gets the permissions `mode` as they
// stand (0600: the user's alone). 0 when created, else the system's error number (EEXIST when the
// file is there). It is written as a temporary file beside it (its name, "." and six characters),
// held locked (flock) from its making to its removal, and linked to its name; the temporary files
// of earlier makings of the name that no process holds (a process killed midway), this user's own, are removed
// first.
int CreateNewFile(const std::string& path, const std::string& bytes, unsigned mode = 0600);

}  // namespace vek
