// The files of a model's runs and the run log.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vek {

// What a deletion of run files needs of the model: its base name (path without extension), the
// folder of the scratch files and the number of load cases.
struct RunFileScope {
  std::string baseName;
  std::string workDir;
  int loadCaseCount = 0;
};

// The solver's work files beside the model.
const std::vector<std::string>& SolverWorkExtensions();

// With all: every per-case result file, the combination file, the design results and the solver's
// work files except ".OUT". Otherwise with solverOnly: the solver's work files, ".OUT" included.
// Missing files are skipped.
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
