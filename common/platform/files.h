// Replacing files whole. A user's file is written to a temporary file in its own folder and
// renamed over the old one, so a failure never leaves half a file and never destroys the old one.
#pragma once
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

namespace vek {

// The one resolution of a path, in the readings its users need; they differ only in the file's
// own symbolic link and where the path leads nowhere.
enum class PathReading {
  // Where a write to the path goes: the file's own links followed, link after link (one that
  // points nowhere gives the name it points to: the file the write makes); the folders as written
  // (a relative path stays relative). Never "" for a path given.
  WrittenTo,
  // The file's name kept (a link there not followed) in its folder made absolute with its links
  // followed (a run's own file, replaced where it stands). "" where the folder is not there.
  InFolder,
  // The file WrittenTo gives, in its folder made absolute with its links followed (the model
  // whose files a run makes). "" where that folder is not there.
  Target,
  // A model (ResolvedModelPath): made absolute, every link followed (its folders' and its own);
  // one that is not there (a link that points nowhere among them) keeps its own name in its
  // folder resolved; where its folder is not there either, the path is resolved as far as its
  // folders are there and the rest kept as written (the path as given where even that fails).
  Model,
};
std::string ResolvePath(const std::string& path, PathReading reading);

// The file a model's path leads to (ResolvePath, PathReading::Model): the journal of its files,
// its lock and the files beside it go beside it.
std::string ResolvedModelPath(const std::string& modelPath);

// Why a run does not follow the link at a model's name (or a link that one leads to, link after
// link): a link made by neither the user running nor the owner of the folder that holds it, as
// the system guards the links of folders with the sticky bit (a co-worker who may rename in a
// team folder must not lead the user's run, and its save, to a model of the user's elsewhere). ""
// when every link on the way may be followed, or the name is no link.
std::string WhyModelLinkIsNotFollowed(const std::string& modelPath);

// Where a link on the way of the model's path (its own name, or a link that one leads to) was
// made by another user than the one running, and may be followed all the same (its folder's owner
// made it: WhyModelLinkIsNotFollowed), what a run of it says: "<link> is a link to <target> made
// by <user>" (the first such link); "" otherwise. The note is kept for the model the path leads
// to (ResolvedModelPath), for its runs to say in their logs (ModelLinkNoteOf), until the model is
// given by another path.
std::string NoteModelLink(const std::string& modelPath);
std::string ModelLinkNoteOf(const std::string& model);

// What a writer of files tells of a file it makes (FileMadeHook): open at the name it will take
// (its device and inode known), its bytes final before it takes its name (its size and time of
// last write too), or at its name (its time of last change too).
enum class FileMadeStage { Opened = 0, Written = 1, Named = 2 };

// Told of every file the writers below make whole (WriteFileAtomically, WriteScratchFile,
// ScratchFileStream, CreateFileAnew), before it takes its name (its bytes final, or, for a file
// made anew to be filled as it goes, open and empty) and, for a file written whole, once more as
// it stands at its name: `path` the name it takes (its folder resolved), `fd` the new file open.
// Returns 0 when the file is accounted for (or there is nothing to account), else the system's
// error number: the write then fails, and a file not yet at its name never takes it. One hook for
// the process, installed by whoever keeps account of the files made (null: none); it may be
// called from any thread.
using FileMadeHook = int (*)(const char* path, int fd, FileMadeStage stage);
void SetFileMadeHook(FileMadeHook hook);
// Tells the hook installed (if any) of a file made: 0, else the hook's error number.
int ReportFileMade(const std::string& path, int fd, FileMadeStage stage);

// Writes bytes to a file as a whole: into a temporary file in the same folder, flushed and
// renamed over the target, so a failure leaves the old file as it was. A symbolic link is
// written through (the file it points to gets the bytes), the mode and the group of the old file
// are kept (its owner too where the user may give a file away: root), a read-only file is refused
// (EACCES; a run's own file is not, see RunFilesBesideModel), another user's file in a folder with
// the sticky bit is refused with a reason that names the folder, and the temporary files that
// killed writes left in the folder (hidden ".vek-XXXXXX" files no process holds, untouched for a
// minute) are removed. Returns "" on success, else the
// reason; `failure`, when given, tells which step failed, and `errorNumber` the system's error
// number of the failure (errno; 0 on success).
enum class WriteFailure { None, Create, Write, Replace };
std::string WriteFileAtomically(const std::string& path, std::string_view bytes,
                                WriteFailure* failure = nullptr, int* errorNumber = nullptr);

// The files a run makes beside its model. While an object of this class lives, a file written
// whole (WriteFileAtomically, WriteScratchFile) in the folder of the model, other than the model
// itself, is the run's own: it is replaced (by rename) even where this user may not write the old
// one (a co-worker's, made by an earlier run), and it gets the permission bits and the group of
// the model file, so that every user who may run the model may replace it next time. The model
// itself, read-only, stays refused.
//
// The model's folder is resolved once, when the object is made, and held open from then on: every
// file of that folder the writers of this file make, replace or remove, the journal of the run's
// files (common/platform/filejournal.h) and the model's own save are reached through the folder
// held (PathThroughRunFolder), never through its name again, so that a folder renamed while the
// run goes on, and a link left in its place (or in place of the model's name), never lead a write
// elsewhere. Paths in the folder as the run names them (its model's path, as resolved then, and
// the companion names made from it) are taken as resolved already (ResolvePath leaves them as
// they are). One made while another holds the same folder shares its hold; one made with the
// folder a host holds (`heldFolder`, a library's copy of this code: common/libraryhost.h) takes
// the model's folder as the path names it and the host's folder as held.
class RunFilesBesideModel {
 public:
  explicit RunFilesBesideModel(const std::string& modelPath, const int* heldFolder = nullptr);
  ~RunFilesBesideModel();
  RunFilesBesideModel(const RunFilesBesideModel&) = delete;
  RunFilesBesideModel& operator=(const RunFilesBesideModel&) = delete;
  // Why the model's folder is not held ("" when it is): it cannot be opened, or it is no longer
  // the folder its path was resolved to (renamed away as the run began). A run is not started
  // then.
  const std::string& Refusal() const { return refusal_; }

 private:
  std::string refusal_;
};

// The path by which the system reaches the file `path` of a folder a run holds
// (RunFilesBesideModel): "/proc/self/fd/<n>/" and the file's name, where the path's folder, as
// written, is the held folder's (or the folder itself: "/proc/self/fd/<n>"); the path itself
// otherwise. Only such a path is given to the system for a file of the run: a name in it may
// still be a link (opened without following it, or replaced), but no folder on the way can be.
std::string PathThroughRunFolder(const std::string& path);

// The descriptor of the folder the latest run of this process holds (RunFilesBesideModel), for
// the libraries the run lends it to; -1 when no run holds one.
int HeldRunFolder();

// A new, empty file at `path`, open for writing, for a writer that fills it as it goes (a log, a
// marker): made as a whole-file write makes its file (a temporary file in the folder; a run's own
// file gets the model's group and mode, and the hook is told of it before it takes its name, so
// that a kill never leaves it unknown to whoever keeps account of the files made) and renamed over
// whatever stands at the name (a run's own file is replaced where it stands, never written
// through a link). The open descriptor, or -1 (errno set, and `why` the reason where given).
int CreateFileAnew(const std::string& path, std::string* why = nullptr);

// Renames `from` to `to`, replacing a file of that name (in one step within one file system).
// Returns "" on success, else the system's reason.
std::string ReplaceFile(const std::string& from, const std::string& to);

// Removes a file; a file that does not exist is no fault. Returns "" on success, else the
// system's reason.
std::string RemoveFile(const std::string& path);
// The same, the system's error number (0 on success, ENOENT too).
int RemoveFileError(const std::string& path);

// What stands at a name, the name itself looked at (a link there is not followed).
enum class NameHolds { Nothing, File, Folder, Link, Other };
struct NameLook {
  NameHolds holds = NameHolds::Nothing;
  int error = 0;  // why nothing was seen (errno), where nothing was
  std::uint64_t device = 0, inode = 0, size = 0;
  std::int64_t modifiedNs = 0;
  unsigned mode = 0;  // permission bits and the sticky bit
  unsigned owner = 0;
};

// The names a run reaches: every removal, look (existence, size, identity), open for reading and
// rename of a file of a folder a run holds (RunFilesBesideModel) is made relative to the folder
// held, by the calls that take a folder open (unlinkat, fstatat, openat, renameat), never through
// the folder's name, so that a folder renamed away and a link left in its place lead no look and
// no removal elsewhere; a file of any other folder (the run's own work folder under the temporary
// folder, the program's) by its path. The run's code reaches names only through these (a test
// holds it to that).
//
// What stands at the name `path` (a link there not followed).
NameLook LookAtName(const std::string& path);
// Whether a file or folder stands at the name (a link there followed to what it leads to, as the
// program's own files may be links into its installation).
bool NameStands(const std::string& path);
// A file opened for reading (O_RDONLY, close-on-exec, never waiting on a pipe; a link at the name
// followed): its descriptor, or -1 with errno set.
int OpenToRead(const std::string& path);
// A file of a held folder the run made itself (told of as it was made: ReportFileMade) is read
// only as it made it: opened without following a link at its name, and refused (-1, errno
// ESTALE, the reason in the diagnostic log: the file, what stands in its place and whose it is)
// where another file stands at its name or the file was changed since it took it
// (CheckFileRead). What the run made is forgotten when the run's last hold ends.
//
// The same as a stream (binary), with the file's size as opened: false, `in` not open, where it
// cannot be opened or is a folder.
bool OpenStreamToRead(const std::string& path, std::ifstream& in, std::uint64_t& size);

// Whether the file open as `fd`, read at `path`, is the file the run made there (its device and
// inode, and for a file written whole its size and time of last write, as they were when it took
// its name): 0 when it is, or the run made no file of that name, or `path` is of no folder held;
// else ESTALE, and the reason (the file, and what stands in its place and whose it is, or that it
// was changed) is logged (common/diagnostics.h). OpenToRead asks it of every file it opens.
int CheckFileRead(const std::string& path, int fd);
// The reason of the first read this process's run refused (CheckFileRead, its libraries' reads
// asked of it included), "" while none was: whatever its reader made of it (a missing file), the
// run fails the step it came in. Forgotten with what the run made.
std::string FirstRefusedRead();
// Where a library's copy of this code asks its host instead (null: it asks its own account of
// the files made): the host keeps the account of every file of its run, the libraries' too.
using FileReadHook = int (*)(const char* path, int fd);
void SetFileReadHook(FileReadHook hook);

// A write that fails as on a full disk, for the tests: set by VEK_NO_SPACE_FOR, the end of the
// names (an extension with its point) of the files whose writes fail. The variable is read when a
// run begins (RunFilesBesideModel reads it again: ReadNoSpaceForRun), else at the first write.
bool NoSpaceFor(const std::string& path);
void ReadNoSpaceForRun();

// A write that fails as on a full disk at one file, whatever its name, for the tests: set by
// VEK_FAIL_WRITE, a number n, the n-th file the writers make in a run (WriteFileAtomically,
// WriteScratchFile, ScratchFileStream, CreateFileAnew, counted from 1 in the order they are begun,
// the files of the libraries the run lends its services to included: their host counts them,
// abi/libraryhost.h) finds no space: its first write fails with ENOSPC, or, nothing written, its
// completion (a file made anew to be filled as it goes is not made). The variable is read and the
// count begun anew when the program's run begins (RunFilesBesideModel), else at the first file.
// Returns the system's error number the write of the file `path`, begun now, is to fail with, else
// 0. Each call counts one file.
int WriteFaultForFile(const std::string& path);
// Where a library's copy of the writers asks its host instead (null: it counts its own files).
using WriteFaultHook = int (*)(const char* path);
void SetWriteFaultHook(WriteFaultHook hook);

}  // namespace vek
