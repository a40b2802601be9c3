/*
 * Keeps the run log and clears away the files a model's run leaves behind. Log lines are formatted
 * against a fixed width, counted in a shared counter and handed to whichever sink was installed
 * last. Handlers registered with RegisterStateReset clear both the sink pointer and the counter.
 * Run file names are built from the model's base name plus an extension. Solver work files are
 * checked against the stamps StandingSolverFiles took before the run, so an unchanged one stays.
 */
#include "common/runlog.h"

#include <ctime>
#include <optional>
#include <utility>

#include "common/companion.h"
#include "common/globalstate.h"
#include "common/platform/clock.h"
#include "common/platform/files.h"
#include "common/tcvn3.h"

namespace vek {
namespace {
RunLogSink* gRunLogSink = nullptr;
int gRunLogLineCount = 0;

void ResetRunLogSink() { gRunLogSink = nullptr; }
void ResetRunLogLineCount() { gRunLogLineCount = 0; }
// The calls run during static initialization, so the reset handlers are registered before any run;
// the bools exist only to hold the calls.
[[maybe_unused]] const bool kSinkReset = RegisterStateReset(&ResetRunLogSink);
[[maybe_unused]] const bool kCountReset = RegisterStateReset(&ResetRunLogLineCount);

// Removed in the folder the run holds (by its name there, never through the folder's name).
void Remove(const std::string& path) { RemoveFile(path); }

// Measures in characters through Utf8Length rather than bytes, and leaves text at or past the
// column unchanged: "abc" at column 5 with '=' gives "abc==".
std::string PadTo(std::string_view text, std::size_t column, char fill) {
  std::string s(text);
  const std::size_t len = Utf8Length(text);
  if (len < column) s.append(column - len, fill);
  return s;
}

// The text with what stands at its right (a time, "OK") at the column, or one blank after a text
// that reaches it: the two never run into each other.
std::string ApartAt(std::string_view text, std::size_t column, std::string_view right) {
  std::string s = PadTo(text, column, ' ');
  // With column 5, "abc" becomes "abc  " followed by right, and "abcdef" becomes "abcdef "
  // followed by right.
  if (Utf8Length(text) >= column) s += ' ';
  return s.append(right);
}
}  // namespace

const std::vector<std::string>& SolverWorkExtensions() {
  static const std::vector<std::string> ext = {
      ".$OG", ".EKO", ".JOB", ".LBL", ".LBM", ".LDS", ".LFC", ".LIN", ".LIS", ".LOG", ".OUT",
      ".P3",  ".PDE", ".SEC", ".SEL", ".SEV", ".JCJ", ".MTL", ".PAT", ".RSI", ".XYZ"};
  return ext;
}

namespace {

// Looked at in the folder the run holds.
std::optional<FileStamp> StampOf(const std::string& path) {
  const NameLook look = LookAtName(path);
  if (look.holds == NameHolds::Nothing) return std::nullopt;
  return FileStamp{look.device, look.inode, look.size, look.modifiedNs};
}

// Removes a solver work file unless it stood before the run as it stands now.
void RemoveSolverFile(const RunFileScope& scope, const std::string& path) {
  // A file that is now missing yields nullopt, which never equals a recorded stamp, so Remove is
  // still called for it.
  for (const auto& [name, stamp] : scope.standing)
    if (name == path && StampOf(path) == stamp) return;
  Remove(path);
}

}  // namespace

std::vector<std::pair<std::string, FileStamp>> StandingSolverFiles(const std::string& baseName) {
  std::vector<std::pair<std::string, FileStamp>> standing;
  for (const auto& ext : SolverWorkExtensions()) {
    std::string path = CompanionOfBase(baseName, ext);
    // Only existing names are recorded, so a file absent at the start is never spared.
    if (const auto stamp = StampOf(path)) standing.emplace_back(std::move(path), *stamp);
  }
  return standing;
}

void DeleteRunFiles(const RunFileScope& scope, bool solverOnly, bool all) {
  const std::string& base = scope.baseName;
  if (all) {
    // Per-case files are numbered from 1; with zero load cases this loop does nothing.
    for (int n = 1; n <= scope.loadCaseCount; ++n) {
      for (const char* ext : {".n", ".c", ".pl"}) Remove(CompanionOfBase(base, ext + std::to_string(n)));
      Remove(JoinPath(scope.workDir, kChuyenviFile + std::to_string(n)));
    }
    // Names the file one past the last case: with 3 load cases this is ".n4".
    Remove(CompanionOfBase(base, ".n" + std::to_string(scope.loadCaseCount + 1)));
    Remove(JoinPath(scope.workDir, "Noiluc.tem"));
    for (const char* ext : {".bdb", ".nlt", ".th", ".tt", ".khu", ".tat", ".ktc", ".ktd", ".cvi",
                            ".pt", ".td", ".tdt", ".thc"})
      Remove(CompanionOfBase(base, ext));
    // This branch keeps ".OUT"; only the solverOnly branch removes it, and solverOnly is ignored
    // whenever all is set.
    for (const auto& ext : SolverWorkExtensions())
      if (ext != ".OUT") RemoveSolverFile(scope, CompanionOfBase(base, ext));
  } else if (solverOnly) {
    for (const auto& ext : SolverWorkExtensions()) RemoveSolverFile(scope, CompanionOfBase(base, ext));
  }
}

std::string FormatRunReportLine(std::uint8_t kind, std::string_view text, std::string_view timeText) {
  switch (kind) {
    case 1: {
      const std::size_t t = Utf8Length(timeText);
      // A time of "12:34:56" is 8 characters, so it starts at column 48; the check stops the
      // unsigned subtraction from wrapping for a time of 56 or more characters.
      return ApartAt(text, t < kRunLogWidth ? kRunLogWidth - t : 0, timeText);
    }
    case 2:
      return PadTo(text, kRunLogWidth, '=');
    case 4:
      // Puts "OK" in the last two columns, starting at column 54.
      return ApartAt(text, kRunLogWidth - 2, "OK");
    default:
      // Kinds 3 and 5, and any other value, pass the text through unpadded.
      return std::string(text);
  }
}

void InstallRunLogSink(RunLogSink* sink) { gRunLogSink = sink; }

int RunLogLineCount() { return gRunLogLineCount; }

void ResetRunLog() { gRunLogLineCount = 0; }

std::string CurrentTimeText() {
  const std::tm tm = LocalTimeNow();
  char buf[16];
  std::strftime(buf, sizeof buf, "%H:%M:%S", &tm);
  return buf;
}

void AddRunReportLine(std::uint8_t kind, std::string_view text) {
  // Only kind 1 asks for the time, so other kinds never read the clock.
  AddFormattedRunLogLine(FormatRunReportLine(kind, text, kind == 1 ? CurrentTimeText() : ""));
}

void AddFormattedRunLogLine(const std::string& line) {
  // The counter grows even when no sink is installed, so dropped lines are counted too.
  ++gRunLogLineCount;
  if (gRunLogSink) gRunLogSink->AddLine(line);
}

}  // namespace vek
