// The journal of a set of files beside a file: the files a set had, kept while they are replaced,
// so that the set changes in one step, and the recovery of a replacement killed before its end.
// What belongs to a set, and the words of the journal's reasons, are its owner's (JournalRules).
#pragma once
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "common/platform/files.h"
#include "common/said.h"

namespace vek {

// What a journal says (JournalRules::say), with its arguments.
enum class JournalSay {
  LeftOver,             // %1 the file, %2 its journal folder: a journal stands already
  CannotMake,           // %1 the file, %2 journal folder, %3 reason
  CannotKeepFile,       // %1 file, %2 reason
  NamesTooLong,         // %1 the file
  NameWithLineEnd,      // %1 name
  CannotWrite,          // %1 journal folder, %2 reason
  CannotPutBack,        // %1 the file, %2 journal folder
  FoundInterrupted,     // %1 the file, %2 what was done
  EarlierRestored,      // the set as it was kept stands again
  FinishedCompleted,    // the set that replaced it stands
  EarlierKept,          // nothing had been replaced
  CannotRemove,         // %1 journal folder
  DoesNotRead,          // %1 journal file
  CannotRestore,        // %1 journal folder
  ChangedAfter,         // %1 the names
  WorkFolderLeftAlone,  // %1 the folder named
  NamesLeftAlone,       // %1 the names
  NotAFile,             // %1 file: a symbolic link
  NotTrusted,           // %1 journal folder
  RemoveToFree,         // %1 journal folder
  PutBackBut,           // %1 the file, %2 the names
  CannotLetGo,          // %1 journal folder, %2 reason
  NotAPlainFile,        // %1 file: a folder, a pipe, a socket, a device
  LinkAtJournal,        // %1 the file, %2 its journal folder's name, %3 where the link there leads
};

// What the owner of a journal decides.
struct JournalRules {
  // Whether the file `name` of the folder belongs to the set of the file whose name without its
  // extension is `stem`. Called in a signal handler: may allocate nothing.
  bool (*isMember)(std::string_view stem, std::string_view name);
  // Whether a journal may name `name` as one more file of the set (besides the members), a name
  // the keeper was told of (KeptFileSet::Keep's `alsoNamed`).
  bool (*mayAlsoName)(std::string_view name);
  // The reason or note `what` with its arguments, as a value said where it is shown (never one
  // that says nothing).
  Said (*say)(JournalSay what, std::vector<Said> args);
  // The prefix of the work folders a journal may name (directly in the temporary folder, the
  // prefix and six characters): the recovery removes only such a folder of this user's.
  const char* workFolderPrefix;
};

// The files a set had beside a file, kept while they are replaced, so that the set beside the
// file changes in one step: a replacement that ends without the file saved, or that failed, puts
// them back; one that ends well lets them go. They are kept in the file's journal folder beside it
// (JournalFolderOf), as hard links (the files are replaced by rename, never written into; a copy
// where no link can be made), with the file itself and a journal naming them with their
// identities (device, inode, size, time), written and flushed to the disk before anything is
// replaced. Each file the writers make beside the file (common/platform/files.h) is noted in the
// journal folder before it takes its name: a file written whole once its bytes are final, and
// again as it stands at its name; a file filled as it goes as it is made, empty (NoteFileMade:
// device, inode, size, times). A note that cannot be written fails the write it was for, and the
// file does not take its name: no file of the replacement's stands unknown to the journal.
// Whatever ends the replacement, the set beside the file is the earlier or the new one: a signal
// that ends the program (CleanUpOnTermination) puts the kept files back on its way out, in the
// thread that keeps them (a signal that reaches another thread is passed on to it), and a
// replacement killed outright (SIGKILL) is rolled back or completed by the next start
// (RecoverKeptFileSet). Putting back replaces only files that are still the kept ones or the set's
// new ones, exactly as they were left, and removes only the new ones: a file changed after (saved
// by another program, edited in place) stays as it stands and is named. Only plain files are kept
// and put back: a member of the set that is not a plain file (a symbolic link, a folder, a pipe, a
// socket, a device) is not replaced (Keep refuses it, naming it). The journal folder is made so
// that no other user may write in it, and a journal is followed only when its folder is this
// user's own that no other user may write in, and its files are this user's plain files of a
// bounded length (opened without following links or waiting on a pipe). Everything keys on the
// file's resolved path (ResolvedModelPath).
//
// No name is trusted between two steps: another user who may rename in the folder (a team folder
// without the sticky bit) may swap the file's name, its journal folder or the folder itself for a
// link while the set is kept. So the file's folder is opened once when the set is kept (through
// the folder a run holds, RunFilesBesideModel of common/platform/files.h, where it holds one), and
// the journal folder is made in it and opened at once (O_DIRECTORY | O_NOFOLLOW), taken only as a
// folder of this user's that no other user may write in; both stay open until the set is let go
// or put back. Every open, link, rename and removal of the journal is made relative to these two
// folders open, never through their names: by the calls that take a folder open (openat,
// renameat, unlinkat, fstatat, mkdirat), or, for the calls that take none (link, and the open of
// the notes and of a kept file's copy), by the path through the folder open ("/proc/self/fd/<n>/"
// and the name), a name that may be a link opened with O_NOFOLLOW or looked at with
// AT_SYMLINK_NOFOLLOW. So guarded are: the kept files' links (or copies) into the journal, the
// journal and its draft ("#journal.new" renamed to "#journal"), the notes of files made
// ("#made"), the mark of the end ("#journal" renamed to "#done"), putting back (the kept files
// renamed back over the names, the new members removed), and the temporary files a signal cuts
// short. The journal folder's own name is removed only while
// it is still the journal folder open (device and inode); a journal folder renamed away is
// emptied where it went and left there. The files the writers make are reached through the folder
// the run holds too (PathThroughRunFolder), the libraries' included (they are lent the run's
// folder open: abi/libraryhost.h), so that a folder swapped for a link never takes a write, and
// the next start's recovery opens the folder once and the journal folder in it without following
// a link, likewise. A link at the journal folder's name (no run makes one) is no journal: Keep
// refuses the run naming where it leads (JournalSay::LinkAtJournal), to be removed by hand.
//
// What else the run does to its folder goes through the folder held too: every look at a name
// (existence, kind, size, identity: the steps' checks for their input, the solver files' stamps
// taken as the run begins and compared before their removal), every open for reading and every
// removal and rename are made by the at-calls on the folder open (fstatat, openat, unlinkat,
// renameat: LookAtName, NameStands, OpenToRead, RemoveFile and ReplaceFile of
// common/platform/files.h), so that a folder swapped for a link to a folder holding files of the
// same names (m.LOG, m.OUT, m.td, m.vef) has none of them seen, read or removed. By name, and why,
// are only: the model's path, resolved once before the run holds its folder (the folder opened is
// then checked to be the one resolved), its own link followed only where the user running or the
// owner of the folder that holds the link made it (WhyModelLinkIsNotFollowed, as the system
// guards links in folders with the sticky bit); the run's work folder under the temporary folder
// (this user's, that no other user may write in); the journal's and the lock's names, reached by
// the path through the folder open ("/proc/self/fd/<n>/name", the lock's removal by a signal
// handler too); and the program's own folder. A test holds the run's code to these
// (`FileWriters.NoRunFileIsReachedByItsNameButInThePlacesAllowed`).
//
// A crash of the system (a power loss) at any moment leaves the earlier or the new set after the
// next start, as far as the disk keeps what a flush (fsync, fdatasync, syncfs) reported written:
// the journal and every kept copy are on the disk before anything is replaced; each note of a file
// made before the file takes its name; every file of the replacement and every rename into the
// folder (the whole file system that holds it flushed, syncfs) before the mark that the
// replacement is done ("#done"), and that mark before the journal goes; the files put back and
// removed before the journal goes. The files of the replacement written without a flush of their
// own (scratch files) may be lost or empty after a crash before that mark: the journal rolls them
// back. Not survived: a disk that reports a flush done that it has not made (a write cache without
// power-loss protection), a file system that reorders renames across a flush, or a flush that
// fails with no error reported.
class KeptFileSet {
 public:
  KeptFileSet() = default;
  KeptFileSet(const KeptFileSet&) = delete;
  KeptFileSet& operator=(const KeptFileSet&) = delete;
  // A journal still open, neither let go nor put back by its owner, is put back (PutBack): a
  // replacement that was not ended is no replacement that ended well.
  ~KeptFileSet();
  // Keeps the set of the file `modelPath` (its members, JournalRules::isMember, and the files of
  // its folder named in `alsoNamed`) and the file itself. What this process kept before and did
  // not end is put back first (PutBack).
  // The journal names `workFolder`, which the next start removes after a kill. Returns the files
  // that could not be kept, with the reasons (rules.say; nothing said when all were); nothing is
  // kept then, and nothing can be put back. A journal that cannot be written and flushed to the disk is such
  // a reason. The rules must outlive the keeping.
  Said Keep(const std::string& modelPath, const JournalRules& rules,
            const std::vector<std::string>& alsoNamed = {}, const std::string& workFolder = "");
  // Puts the kept files and the file itself back in place of what stands now and removes the new
  // members; the journal is closed. Returns the files that could not be put back or removed, with
  // the reasons (nothing said when all were).
  Said PutBack();
  // Lets the kept files go: the files beside the file stand (their file system flushed to the
  // disk, then the journal marked done and closed, and the folder flushed; a signal that comes
  // meanwhile waits until they stand). Returns why the journal could not be let go (nothing said
  // when it was). A journal whose end cannot be marked (a file system turned read-only) stays
  // kept as it stands (Kept()): its owner puts the files back (PutBack), or the next start does;
  // one marked whose removal or flush failed is let go, and the next start completes it.
  Said Drop();
  bool Kept() const { return !modelPath_.empty(); }

 private:
  std::string modelPath_;  // resolved
  const JournalRules* rules_ = nullptr;
};

// The journal folder beside the file a path leads to: ".~run." + the file's name + "#" (the name
// journal folders have always had).
std::string JournalFolderOf(const std::string& modelPath);

// Notes a file being made in the folder of the file whose set this process keeps (KeptFileSet):
// `target` the name it will take (a path, its folder resolved), `fd` the new file open, `stage`
// what is known of it (FileMadeStage). Putting back takes a file for a new member only while all
// that was noted of it holds. Nothing happens for a file of another folder, or when no set is kept.
// A FileMadeHook: 0 when the note is written (flushed to the disk, but for a file at its name) or
// none was needed, else the system's error number (the write that needed it fails).
int NoteFileMade(const char* target, int fd, FileMadeStage stage);

// Completes or rolls back a replacement of the set of `modelPath` that was killed before it ended
// (its journal folder left beside the file): nothing said when there was none, else one line
// (rules.say) saying what was found and done. A journal that is not followed (see KeptFileSet) is left as it
// stands, and the line names the journal folder to remove. Nothing the journal names is taken on
// trust: its work folder is removed only when it is a work folder of this user's
// (rules.workFolderPrefix and six characters, directly in the temporary folder, links followed),
// and only plain names of members are put back; a file changed since stays as it stands, and the
// line names it. The temporary files of whole-file writes the killed process left in the file's
// folder (".vek-XXXXXX", held by no process) go too. To be called with the file's lock held
// (common/modellock.h).
Said RecoverKeptFileSet(const std::string& modelPath, const JournalRules& rules);

}  // namespace vek
