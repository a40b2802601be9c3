// The files of a model's runs and the run log.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vek {

// Which file stands under a name and when it was last written: a file written again (or made
// anew) has another stamp.
struct FileStamp {
  std::uint64_t device = 0, inode = 0, size = 0;
  std::int64_t modifiedNs = 0;
  bool operator==(const FileStamp&) const = default;
};

// What a deletion of run files needs of the model: its base name (path without extension), the
// folder of the scratch files, the number of load cases, and the solver's work files that stood
// beside the model before the run (StandingSolverFiles).
struct RunFileScope {
  std::string baseName;
  std::string workDir;
  int loadCaseCount = 0;
  std::vector<std::pair<std::string, FileStamp>> standing;
};

// The solver's work files beside the model.
const std::vector<std::string>& SolverWorkExtensions();

// The solver's work files of the model that stand now, with their stamps: taken when a run
// begins, so that the run removes none of them that it did not write (a user's "m.PDF").
std::vector<std::pair<std::string, FileStamp>> StandingSolverFiles(const std::string& baseName);

// With all: every per-case result file, the combination file, the design results and the solver's
// work files except ".OUT". Otherwise with solverOnly: the solver's work files, ".OUT" included.
// A solver work file that stood before the run (scope.standing) is removed only when it has been
// written since. Missing files are skipped.
void DeleteRunFiles(const RunFileScope& scope, bool solverOnly, bool all);

// Whether a file of the model's base name with this extension (its point included, any letter
// case, a load-case number where the kind takes one) is one a run writes: every extension of the
// table of companion files (common/companion.h) but those of the model and its working copies
// (".vef", ".tmp", ".vek", ".bak").
// Allocates nothing: safe in a signal handler.
bool IsRunFileExtension(std::string_view ext);

// The files an earlier run left beside a model, kept while a new run replaces them, so that the
// set of run files beside the model changes in one step: a run that ends without its model saved,
// or that failed, puts them back; a run that ends well lets them go. They are kept in the model's
// journal folder beside it (RunJournalFolder), as hard links (a run replaces its files by rename,
// never writes into them; a copy where no link can be made), with the model file itself and a
// journal naming them, written to the disk before the run replaces anything. Whatever ends the
// run, the set beside the model is the earlier run's or the finished run's: a signal that ends the
// program (CleanUpOnTermination) puts the kept files back on its way out, and a run killed outright
// (SIGKILL, a power loss) is rolled back or completed by the next start (RecoverInterruptedRun).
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
  // could not be kept, with the reasons ("" when all were); nothing is kept then, and nothing can
  // be put back.
  std::string Keep(const std::string& modelPath, const std::vector<std::string>& alsoNamed = {},
                   const std::string& workFolder = "");
  // Puts the kept files and the model file back in place of what the run left and removes the run
  // files that were not there when they were kept; the journal is closed. Returns the files that
  // could not be put back or removed, with the reasons ("" when all were).
  std::string PutBack();
  // Lets the kept files go: the files the run left beside the model stand (the journal is closed).
  void Drop();
  bool Kept() const { return !modelPath_.empty(); }

 private:
  std::string modelPath_;
};

// The model's journal folder beside it: ".~run." + the model file's name + "#".
std::string RunJournalFolder(const std::string& modelPath);

// Completes or rolls back a run of the model that was killed before it ended (its journal folder
// left beside the model): "" when there was none, else one line saying what was found and done
// ("found an interrupted run of m.vef; the earlier run's files restored"). The temporary files of
// whole-file writes the killed run left in the model's folder (".vek-XXXXXX", held by no process)
// go too, and so does the killed run's work folder. To be called with the model's lock held
// (common/modellock.h).
std::string RecoverInterruptedRun(const std::string& modelPath);

// The width of a run log line.
inline constexpr int kRunLogWidth = 56;

// One log line of the given kind: 1 a step with its time at the right, 2 a separator of '=',
// 3 and 5 plain, 4 a passed check with "OK" at the right. Widths count characters; a text too
// long for its time or "OK" is followed by one blank before it.
std::string FormatRunReportLine(std::uint8_t kind, std::string_view text, std::string_view timeText);

// Where the run log goes: the progress window in the program, a list in tests.
class RunLogSink {
 public:
  virtual ~RunLogSink() = default;
  virtual void AddLine(const std::string& line) = 0;
};

// Installs the sink (not owned); nullptr drops the lines.
void InstallRunLogSink(RunLogSink* sink);

// Sees every line handed to the sink while it is installed (whatever the sink), for a reader of
// lines that a library logs through its host. Installs `tap` (not owned; nullptr: none) and
// returns the one installed before.
RunLogSink* InstallRunLogTap(RunLogSink* tap);

// The number of lines added since the last ResetRunLog.
int RunLogLineCount();
void ResetRunLog();

// Formats one line with the current time of day and hands it to the sink.
void AddRunReportLine(std::uint8_t kind, std::string_view text);
// Hands a line formatted elsewhere (by a library, through its host) to the sink as it stands.
void AddFormattedRunLogLine(const std::string& line);

// The time of day as "HH:MM:SS".
std::string CurrentTimeText();

}  // namespace vek
