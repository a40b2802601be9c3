/*
 * Keeps the hand-over file named by kVekinSys, which passes a model path between programs. Its
 * folder is the program's folder unless SetHandOverDir set another, and the global reset clears
 * that setting. A path is written as one CR LF line: in TCVN3 when it survives the round trip,
 * otherwise as UTF-8 behind the UTF-8 mark. Reading takes the first line and undoes either form.
 * RunWorkFolder records its folder's path as the current run folder while it lives.
 */
#include "common/handover.h"

#include <string_view>

#include "common/companion.h"
#include "common/globalstate.h"
#include "common/platform/files.h"
#include "common/platform/process.h"
#include "common/programdir.h"
#include "common/tcvn3.h"
#include "common/textfile.h"

namespace vek {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

std::string& DirOverride() {
  static std::string dir;
  return dir;
}

void ResetHandOverDir() { DirOverride().clear(); }
[[maybe_unused]] const bool kHandOverReset = RegisterStateReset(&ResetHandOverDir);

}  // namespace

std::string HandOverDir() { return DirOverride().empty() ? ProgramDir() : DirOverride(); }

std::string HandOverFile() { return JoinPath(HandOverDir(), kVekinSys); }

void SetHandOverDir(const std::string& dir) { DirOverride() = dir; }

// Unlike HandOverDir, this returns only the override, which is empty when none is set.
std::string LentHandOverDir() { return DirOverride(); }

std::string HandOverBytes(const std::string& modelPath) {
  const std::string coded = Utf8ToTcvn3(modelPath);
  // A path holding a character TCVN3 cannot keep comes back changed, so it is written as UTF-8
  // after the mark that HandOverLineText looks for.
  if (Tcvn3ToUtf8(coded) == modelPath) return coded + "\r\n";
  return std::string(kUtf8Mark) + modelPath + "\r\n";
}

std::string WriteHandOver(const std::string& folder, const std::string& modelPath) {
  return WriteFileAtomically(JoinPath(folder, kVekinSys), HandOverBytes(modelPath));
}

bool ReadHandOver(const std::string& path, std::string& modelPath) {
  // A folder or a missing name reads as no hand-over and leaves modelPath untouched.
  if (LookAtName(path).holds != NameHolds::File) return false;
  std::string bytes;
  if (!ReadFileBytes(path, bytes)) return false;
  const std::string_view text(bytes);
  // Only the text before the first CR or LF is used; a file with no line end is taken whole.
  modelPath = HandOverLineText(text.substr(0, text.find_first_of("\r\n")));
  return true;
}

std::string HandOverLineText(std::string_view line) {
  if (line.substr(0, kUtf8Mark.size()) == kUtf8Mark)
    return std::string(line.substr(kUtf8Mark.size()));
  return Tcvn3ToUtf8(line);
}

namespace {
std::string& CurrentRunFolder() {
  static std::string folder;
  return folder;
}
}  // namespace

RunWorkFolder::RunWorkFolder() : folder_(kRunFolderPrefix) { CurrentRunFolder() = folder_.Path(); }

RunWorkFolder::~RunWorkFolder() {
  // The record is cleared only while it still names this folder, so a path recorded by a later
  // object stays in place.
  if (CurrentRunFolder() == folder_.Path()) CurrentRunFolder().clear();
}

std::string RunWorkFolder::Current() { return CurrentRunFolder(); }

}  // namespace vek
