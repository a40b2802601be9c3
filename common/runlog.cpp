#include "common/runlog.h"

#include <sys/stat.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>

#include "common/companion.h"
#include "common/globalstate.h"
#include "common/platform/clock.h"
#include "common/platform/files.h"
#include "common/platform/scratchfiles.h"
#include "common/tcvn3.h"
#include "common/textfile.h"

namespace vek {
namespace {
RunLogSink* gRunLogSink = nullptr;
RunLogSink* gRunLogTap = nullptr;
int gRunLogLineCount = 0;

void ResetRunLogSink() {
  gRunLogSink = nullptr;
  gRunLogTap = nullptr;
}
void ResetRunLogLineCount() { gRunLogLineCount = 0; }
[[maybe_unused]] const bool kSinkReset = RegisterStateReset(&ResetRunLogSink);
[[maybe_unused]] const bool kCountReset = RegisterStateReset(&ResetRunLogLineCount);

void Remove(const std::string& path) {
  std::error_code ec;
  std::filesystem::remove(path, ec);
}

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
  if (Utf8Length(text) >= column) s += ' ';
  return s.append(right);
}
}  // namespace

const std::vector<std::string>& SolverWorkExtensions() {
  static const std::vector<std::string> ext = {
      ".$OG", ".EKO", ".JOB", ".LBL", ".LBM", ".LDS", ".LFC", ".LIN", ".LIS", ".LOG", ".OUT",
      ".P3",  ".PDE", ".PDF", ".SEC", ".SEL", ".SEV", ".JCJ", ".MTL", ".PAT", ".RSI", ".XYZ"};
  return ext;
}

namespace {

std::optional<FileStamp> StampOf(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return std::nullopt;
  return FileStamp{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
                   static_cast<std::uint64_t>(st.st_size),
                   static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

// Removes a solver work file unless it stood before the run as it stands now.
void RemoveSolverFile(const RunFileScope& scope, const std::string& path) {
  for (const auto& [name, stamp] : scope.standing)
    if (name == path && StampOf(path) == stamp) return;
  Remove(path);
}

}  // namespace

std::vector<std::pair<std::string, FileStamp>> StandingSolverFiles(const std::string& baseName) {
  std::vector<std::pair<std::string, FileStamp>> standing;
  for (const auto& ext : SolverWorkExtensions()) {
    std::string path = CompanionOfBase(baseName, ext);
    if (const auto stamp = StampOf(path)) standing.emplace_back(std::move(path), *stamp);
  }
  return standing;
}

void DeleteRunFiles(const RunFileScope& scope, bool solverOnly, bool all) {
  const std::string& base = scope.baseName;
  if (all) {
    for (int n = 1; n <= scope.loadCaseCount; ++n) {
      for (const char* ext : {".n", ".c", ".pl"}) Remove(CompanionOfBase(base, ext + std::to_string(n)));
      Remove(JoinPath(scope.workDir, kChuyenviFile + std::to_string(n)));
    }
    Remove(CompanionOfBase(base, ".n" + std::to_string(scope.loadCaseCount + 1)));
    Remove(JoinPath(scope.workDir, "Noiluc.tem"));
    for (const char* ext : {".bdb", ".nlt", ".th", ".tt", ".khu", ".tat", ".ktc", ".ktd", ".cvi",
                            ".pt", ".td", ".tdt", ".thc"})
      Remove(CompanionOfBase(base, ext));
    for (const auto& ext : SolverWorkExtensions())
      if (ext != ".OUT") RemoveSolverFile(scope, CompanionOfBase(base, ext));
  } else if (solverOnly) {
    for (const auto& ext : SolverWorkExtensions()) RemoveSolverFile(scope, CompanionOfBase(base, ext));
  }
}

namespace {

namespace fs = std::filesystem;

// The run files of a model that are there now (as the run names them), sorted.
std::vector<std::string> RunFilesOf(const std::string& modelPath,
                                    const std::vector<std::string>& alsoNamed) {
  std::vector<std::string> files;
  const std::string base = BaseNameOf(modelPath);
  const std::string folder = DirOf(base);
  const std::string stem = base.substr(folder.empty() ? 0 : folder.size() + 1);
  std::error_code ec;
  for (fs::directory_iterator it(folder.empty() ? "." : folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if ((name.size() > stem.size() && name.compare(0, stem.size(), stem) == 0 &&
         IsRunFileExtension(std::string_view(name).substr(stem.size()))) ||
        std::find(alsoNamed.begin(), alsoNamed.end(), name) != alsoNamed.end())
      files.push_back(JoinPath(folder, name));
  }
  std::sort(files.begin(), files.end());
  return files;
}

void AddReason(std::string& reasons, const std::string& reason) {
  if (!reasons.empty()) reasons += "; ";
  reasons += reason;
}

}  // namespace

std::string EarlierRunFiles::Keep(const std::string& modelPath, const std::string& folder,
                                  const std::vector<std::string>& alsoNamed) {
  Drop();
  if (!NamesAModel(modelPath)) return "";
  modelPath_ = modelPath;
  alsoNamed_ = alsoNamed;
  before_ = RunFilesOf(modelPath, alsoNamed_);
  std::string reasons;
  std::error_code ec;
  fs::create_directories(folder, ec);
  for (const std::string& file : before_) {
    // Only files: anything else the run does not replace.
    if (!fs::is_regular_file(fs::symlink_status(file, ec))) continue;
    const std::string copy = JoinPath(folder, fs::path(file).filename().string());
    fs::create_hard_link(file, copy, ec);
    if (ec) fs::copy_file(file, copy, ec);
    if (ec)
      AddReason(reasons, "cannot keep " + file + ": " + ec.message());
    else
      kept_.push_back({file, copy});
  }
  return reasons;
}

std::string EarlierRunFiles::PutBack() {
  std::string reasons;
  if (modelPath_.empty()) return reasons;
  std::error_code ec;
  for (const std::string& file : RunFilesOf(modelPath_, alsoNamed_)) {
    if (std::binary_search(before_.begin(), before_.end(), file) ||
        !fs::is_regular_file(fs::symlink_status(file, ec)))
      continue;
    if (const std::string why = RemoveFile(file); !why.empty())
      AddReason(reasons, "cannot remove " + file + ": " + why);
  }
  for (const Kept& k : kept_) {
    // A file the run left alone is there as it was.
    if (fs::equivalent(k.file, k.copy, ec)) continue;
    std::string bytes, now;
    if (ReadFileBytes(k.file, now) && ReadFileBytes(k.copy, bytes) && now == bytes) continue;
    fs::rename(k.copy, k.file, ec);
    if (!ec) continue;
    // Kept in another file system: written back.
    const std::string why = ReadFileBytes(k.copy, bytes)
                                ? WriteScratchFile(k.file, bytes)
                                : "the kept copy " + k.copy + " does not read";
    if (!why.empty()) AddReason(reasons, "cannot put back " + k.file + ": " + why);
  }
  Drop();
  return reasons;
}

void EarlierRunFiles::Drop() {
  modelPath_.clear();
  alsoNamed_.clear();
  kept_.clear();
  before_.clear();
}

std::string FormatRunReportLine(std::uint8_t kind, std::string_view text, std::string_view timeText) {
  switch (kind) {
    case 1: {
      const std::size_t t = Utf8Length(timeText);
      return ApartAt(text, t < kRunLogWidth ? kRunLogWidth - t : 0, timeText);
    }
    case 2:
      return PadTo(text, kRunLogWidth, '=');
    case 4:
      return ApartAt(text, kRunLogWidth - 2, "OK");
    default:
      return std::string(text);
  }
}

void InstallRunLogSink(RunLogSink* sink) { gRunLogSink = sink; }

RunLogSink* InstallRunLogTap(RunLogSink* tap) { return std::exchange(gRunLogTap, tap); }

int RunLogLineCount() { return gRunLogLineCount; }

void ResetRunLog() { gRunLogLineCount = 0; }

std::string CurrentTimeText() {
  const std::tm tm = LocalTimeNow();
  char buf[16];
  std::strftime(buf, sizeof buf, "%H:%M:%S", &tm);
  return buf;
}

void AddRunReportLine(std::uint8_t kind, std::string_view text) {
  AddFormattedRunLogLine(FormatRunReportLine(kind, text, kind == 1 ? CurrentTimeText() : ""));
}

void AddFormattedRunLogLine(const std::string& line) {
  ++gRunLogLineCount;
  if (gRunLogSink) gRunLogSink->AddLine(line);
  if (gRunLogTap) gRunLogTap->AddLine(line);
}

}  // namespace vek
