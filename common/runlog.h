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
// begins, so that the run removes none of them that it did not write (a user's "m.LOG").
std::vector<std::pair<std::string, FileStamp>> StandingSolverFiles(const std::string& baseName);

// With all: every per-case result file, the combination file, the design results and the solver's
// work files except ".OUT". Otherwise with solverOnly: the solver's work files, ".OUT" included.
// A solver work file that stood before the run (scope.standing) is removed only when it has been
// written since. Missing files are skipped.
void DeleteRunFiles(const RunFileScope& scope, bool solverOnly, bool all);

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
