// The journal of a run: the files an earlier run left beside a model, kept while a new run
// replaces them, and the recovery of a run killed before its end. What a run's files are and how
// the journal speaks are the run's; the keeping itself is the file journal's
// (common/platform/filejournal.h: KeptFileSet, with its guarantees).
#pragma once
#include <string>
#include <vector>

#include "common/platform/filejournal.h"
#include "common/said.h"

namespace vek {

// What the run tells the file journal: a run's files are the model's base name with a run file's
// extension (IsRunFileOf), a journal may name besides them only the scratch files of fixed names
// an earlier version of the program left beside the model ("Noiluc.tem", "chuyenvi.c<n>"), the
// work folder it names is a run folder ("vek-run-"), and it speaks with the texts below.
const JournalRules& RunJournalRules();

// The files an earlier run left beside a model, kept while a new run replaces them, so that the
// set of run files beside the model changes in one step (KeptFileSet under RunJournalRules). While
// they are kept, every file the writers of this process (and of the libraries the run lends its
// services to, common/libraryhost.h) make beside the model is noted in the journal before it takes
// its name (NoteFileMade), and a file whose note cannot be written does not take it: its write
// fails, and with it the run's step. Keep installs the file writers' hook (SetFileMadeHook), and
// letting go or putting back takes it away. Dropped without either (a run not ended), they are put
// back.
class EarlierRunFiles {
 public:
  EarlierRunFiles() = default;
  EarlierRunFiles(const EarlierRunFiles&) = delete;
  EarlierRunFiles& operator=(const EarlierRunFiles&) = delete;
  ~EarlierRunFiles();
  // Keeps the run files of the model and the files of its folder named in `alsoNamed`, and the
  // model file (KeptFileSet::Keep); the journal names the run's work folder (`workFolder`,
  // common/handover.h). The files that could not be kept, with the reasons (nothing said when all
  // were).
  Said Keep(const std::string& modelPath, const std::vector<std::string>& alsoNamed = {},
            const std::string& workFolder = "");
  // KeptFileSet::PutBack and Drop.
  Said PutBack();
  Said Drop();
  bool Kept() const { return files_.Kept(); }

 private:
  KeptFileSet files_;
};

// The model's journal folder beside the file it leads to: ".~run." + the model file's name + "#".
inline std::string RunJournalFolder(const std::string& modelPath) {
  return JournalFolderOf(modelPath);
}

// Completes or rolls back a run of the model that was killed before it ended
// (RecoverKeptFileSet under RunJournalRules): nothing said when there was none, else one line
// saying what was found and done ("found an interrupted run of m.vef; the earlier run's files
// restored"), said where it is shown. To be called with the model's lock held
// (common/modellock.h).
Said RecoverInterruptedRun(const std::string& modelPath);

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
inline constexpr int kTextJournalIsALink = 18786;  // %1 model, %2 journal folder, %3 link's target

}  // namespace vek
