// The journal of a run: the files an earlier run left beside a model, kept while a new run
// replaces them, and the recovery of a run killed before its end.
#pragma once
#include <string>
#include <vector>

namespace vek {

// The model file a path leads to, made absolute, links followed (its folder's, and the file's
// own): the journal, the run's files and the model's lock all go beside it (the one resolution of
// a model's path). A model that is not there (a link that points nowhere among them) keeps its name
// in its folder resolved; where its folder is not there either, the path is resolved as far as
// its folders are there and the rest kept as written (the path as given where even that fails).
std::string ResolvedModelPath(const std::string& modelPath);

// The files an earlier run left beside a model, kept while a new run replaces them, so that the
// set of run files beside the model changes in one step: a run that ends without its model saved,
// or that failed, puts them back; a run that ends well lets them go. They are kept in the model's
// journal folder beside it (RunJournalFolder), as hard links (a run replaces its files by rename,
// never writes into them; a copy where no link can be made), with the model file itself and a
// journal naming them with their identities (device, inode, size, time), written and flushed to
// the disk before the run replaces anything. Each file the run writes whole beside the model is
// noted in the journal folder once its bytes are final, before it takes its name, and again as it
// stands at its name (NoteRunFileMade: device, inode, size, times); a file a library fills as it
// goes (the solver's log, a design marker) is made anew the same way, empty, before it takes its
// name (CreateFileAnew). Whatever ends the
// run, the set beside the model is the earlier run's or the finished run's: a signal that ends the
// program (CleanUpOnTermination) puts the kept files back on its way out, in the thread that
// keeps them (a signal that reaches another thread is passed on to it), and a run killed outright
// (SIGKILL, a power loss) is rolled back or completed by the next start (RecoverInterruptedRun).
// Putting back replaces only files that are still the kept ones or the run's own, exactly as the
// run left them, and removes only the run's own: a file changed after the run (saved by another
// program, edited in place) stays as it stands and is named. Only plain files are kept and put
// back: a run file of the model that is not a plain file (a symbolic link, a folder, a pipe, a
// socket, a device) is not run over (Keep refuses it, naming it). The journal folder is made so that no other user may write in it, and a journal is followed
// only when its folder is this user's own that no other user may write in, and its files are this
// user's plain files of a bounded length (opened without following links or waiting on a pipe).
// Everything keys on the model's resolved path (ResolvedModelPath).
class EarlierRunFiles {
 public:
  EarlierRunFiles() = default;
  EarlierRunFiles(const EarlierRunFiles&) = delete;
  EarlierRunFiles& operator=(const EarlierRunFiles&) = delete;
  // A journal still open is let go (Drop).
  ~EarlierRunFiles();
  // Keeps the run files of the model (its base name with a run file's extension,
  // IsRunFileExtension, and the files of its folder named in `alsoNamed`) and the model file.
  // Forgets (Drop) what was kept before. The journal names the run's work folder (`workFolder`,
  // common/handover.h), which the next start removes after a killed run. Returns the files that
  // could not be kept, with the reasons, in the user's language ("" when all were); nothing is
  // kept then, and nothing can be put back. A journal that cannot be written and flushed to the
  // disk is such a reason.
  std::string Keep(const std::string& modelPath, const std::vector<std::string>& alsoNamed = {},
                   const std::string& workFolder = "");
  // Puts the kept files and the model file back in place of what the run left and removes the run
  // files the run made; the journal is closed. Returns the files that could not be put back or
  // removed, with the reasons ("" when all were), in the user's language.
  std::string PutBack();
  // Lets the kept files go: the files the run left beside the model stand (the journal is closed
  // and the folder flushed to the disk; a signal that comes meanwhile waits until they stand).
  // Returns why the journal could not be let go ("" when it was), in the user's language.
  std::string Drop();
  bool Kept() const { return !modelPath_.empty(); }

 private:
  std::string modelPath_;  // resolved
};

// The model's journal folder beside the file it leads to: ".~run." + the model file's name + "#".
std::string RunJournalFolder(const std::string& modelPath);

// Notes a file being made in the folder of a model whose run keeps its earlier files: `target`
// the name it will take (a path, its folder resolved), `fd` the new file open. Called by every
// writer of files before the new file takes its name (common/platform/files.h): in the program,
// for the journal this process keeps; in a library, for the journal beside `runModel`, the model
// of the host's run whose files these are (RunFilesBesideModel; "" none). Nothing happens for a
// file of another folder.
// `stage` tells what is known of the file: open at its name (its device and inode), its bytes final
// before it takes its name (its size and time of last write too), or at its name (its time of last
// change too). Putting back takes a file for the run's only while all that was noted of it holds.
enum class RunFileStage { Opened, Written, Named };
void NoteRunFileMade(const std::string& target, int fd, const std::string& runModel = "",
                     RunFileStage stage = RunFileStage::Opened);

// Completes or rolls back a run of the model that was killed before it ended (its journal folder
// left beside the model): "" when there was none, else one line in the user's language saying
// what was found and done ("found an interrupted run of m.vef; the earlier run's files
// restored"). A journal that is not followed (see EarlierRunFiles) is left as it stands, and the
// line names the journal folder to remove. Nothing the journal names is taken on trust: its work folder is removed only when it
// is a run folder of this user's ("vek-run-" and six characters, directly in the temporary
// folder, links followed), and only plain names of the model's own run files are put back; a file
// changed since the run stays as it stands, and the line names it. The temporary files of
// whole-file writes the killed run left in the model's folder (".vek-XXXXXX", held by no process)
// go too. To be called with the model's lock held (common/modellock.h).
std::string RecoverInterruptedRun(const std::string& modelPath);

// Texts of the journal (common/texts/*/2200-runjournal.txt).
inline constexpr int kTextJournalLeftOver = 2200;    // %1 model, %2 journal folder
inline constexpr int kTextJournalCannotMake = 2201;  // %1 model, %2 journal folder, %3 reason
inline constexpr int kTextCannotKeepFile = 2202;     // %1 file, %2 reason
inline constexpr int kTextJournalNamesTooLong = 2203;  // %1 model
inline constexpr int kTextNameWithLineEnd = 2204;    // %1 name
inline constexpr int kTextCannotWriteJournal = 2205;  // %1 journal folder, %2 reason
inline constexpr int kTextCannotPutBack = 2206;      // %1 model, %2 journal folder
inline constexpr int kTextFoundInterruptedRun = 2207;  // %1 model, %2 what was done
inline constexpr int kTextEarlierRestored = 2208;
inline constexpr int kTextFinishedCompleted = 2209;
inline constexpr int kTextEarlierKept = 2210;
inline constexpr int kTextCannotRemoveJournal = 2211;  // %1 journal folder
inline constexpr int kTextJournalDoesNotRead = 2212;   // %1 journal file
inline constexpr int kTextCannotRestore = 2213;        // %1 journal folder
inline constexpr int kTextChangedAfterRun = 2214;      // %1 the files
inline constexpr int kTextWorkFolderLeftAlone = 2215;  // %1 the folder named
inline constexpr int kTextNamesLeftAlone = 2216;       // %1 the names
// (common/texts/*/18780-runjournal.txt)
inline constexpr int kTextRunFileNotAFile = 18780;     // %1 file
inline constexpr int kTextJournalNotTrusted = 18781;   // %1 journal folder
inline constexpr int kTextRemoveToRunAgain = 18782;    // %1 journal folder
inline constexpr int kTextPutBackBut = 18783;          // %1 model, %2 the names
inline constexpr int kTextCannotLetGo = 18784;         // %1 journal folder, %2 reason
inline constexpr int kTextRunFileNotAPlainFile = 18785;  // %1 file

}  // namespace vek
