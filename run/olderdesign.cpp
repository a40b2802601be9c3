#include "run/olderdesign.h"

#include <filesystem>
#include <system_error>

#include "common/companion.h"
#include "common/idtext.h"
#include "common/platform/files.h"
#include "common/runlog.h"

namespace vek {
namespace {

constexpr IdText kRemoved{kTextOlderDesignRemoved,
                          " + Đã xoá tệp liên kết và bản vẽ của thiết kế cũ (lần chạy này không "
                          "lập lại): %1."};
constexpr IdText kStays{kTextOlderDesignStays,
                        " + Không xoá được tệp %1 của thiết kế cũ: %2."};

std::string FileNameOf(const std::string& path) {
  return std::filesystem::path(path).filename().string();
}

}  // namespace

std::vector<std::string> OlderDesignFileExtensions(const TModel& m) {
  const bool anew = m.RunCombine || (m.IsDesignProblem && m.RunFromScratch);
  if (!anew) return {};
  const bool joints = m.RunConnections && m.AnalysisPassed;
  const bool drawing = m.RunDrawings && m.AnalysisPassed;
  std::vector<std::string> older;
  if (!joints) older.push_back(".con");
  if (!drawing) {
    older.push_back(".lke");
    older.push_back(".dxf");
  }
  older.push_back(".dwg");
  return older;
}

void RemoveOlderDesignFiles(const TModel& m) {
  std::string removed;
  for (const std::string& ext : OlderDesignFileExtensions(m)) {
    const std::string file = Companion(m.DataFileName, ext);
    // Only a file: a folder of that name is the user's, and no file of the run.
    if (LookAtName(file).holds != NameHolds::File) continue;
    if (const std::string why = RemoveFile(file); !why.empty()) {
      AddRunReportLine(3, FormatTextOf(kStays, {FileNameOf(file), why}));
      continue;
    }
    removed += (removed.empty() ? "" : ", ") + FileNameOf(file);
  }
  if (!removed.empty()) AddRunReportLine(3, FormatTextOf(kRemoved, {removed}));
}

}  // namespace vek
