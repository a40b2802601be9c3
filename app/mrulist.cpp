/*
 * Keeps the recent-file list in an INI-style file. Load reads keys File1 to File4 of section
 * Files; Add moves or inserts a path at the front and trims the list to kMaxItems; Save rewrites
 * the file with the other sections' lines kept and a fresh Files section appended. Paths are
 * compared in their weakly canonical form, so a link and its target count once. The file's path is
 * a test override when one is set, otherwise the writable application configuration folder.
 */
#include "app/mrulist.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include <QStandardPaths>

#include "common/companion.h"
#include "common/globalstate.h"
#include "common/textfile.h"
#include "common/thuvien.h"

namespace vek {
namespace {

// An empty text means no override. Clearing is registered with RegisterStateReset.
std::string& CfgOverride() {
  static std::string path;
  return path;
}

void ResetCfgOverride() { CfgOverride().clear(); }
[[maybe_unused]] const bool kCfgOverrideReset = RegisterStateReset(&ResetCfgOverride);

// The file's lines as bytes (paths are kept as the file system spells them).
std::vector<std::string> Lines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    // A last line without a newline is still taken, and a trailing newline adds no empty line:
    // "a\r\nb\n" gives {"a", "b"}.
    auto eol = bytes.find('\n', pos);
    if (eol == std::string::npos) eol = bytes.size();
    std::string line = bytes.substr(pos, eol - pos);
    // Dropping the '\r' handles CRLF endings.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    pos = eol + 1;
  }
  return lines;
}

bool IsHeader(const std::string& line) {
  const std::string t = Trimmed(line);
  // Any line starting with '[' after trimming ends the Files section.
  return !t.empty() && t.front() == '[';
}

// Upper-casing makes "[files]" match, but "[ Files ]" does not.
bool IsFilesHeader(const std::string& line) { return UpperAscii(Trimmed(line)) == "[FILES]"; }

// Whether two entries name one file: the same path once links and "." and ".." are resolved (a
// symbolic link and its target; a file not there by its path as written).
bool SameEntry(const std::string& a, const std::string& b) {
  // Identical text matches without touching the file system. If either path cannot be
  // canonicalised, the two count as different.
  if (a == b) return true;
  std::error_code ea, eb;
  const auto ca = std::filesystem::weakly_canonical(a, ea);
  const auto cb = std::filesystem::weakly_canonical(b, eb);
  return !ea && !eb && ca == cb;
}

}  // namespace

void TMRUList::Add(const std::string& path) {
  // Every entry naming the same file is removed before the insert. For example, {a, b, c, d} with
  // Add(c) gives {c, a, b, d}, and Add(e) gives {e, a, b, c}.
  std::erase_if(items_, [&path](const std::string& item) { return SameEntry(item, path); });
  items_.insert(items_.begin(), path);
  if (items_.size() > kMaxItems) items_.resize(kMaxItems);
}

void TMRUList::Load(const std::string& iniPath) {
  // Cleared first, so an unreadable file leaves an empty list.
  items_.clear();
  std::string bytes;
  if (!ReadFileBytes(iniPath, bytes)) return;
  // Indexed 1 to kMaxItems to match the key numbers; element 0 is unused.
  std::string values[kMaxItems + 1];
  bool inFiles = false;
  for (const std::string& line : Lines(bytes)) {
    if (IsHeader(line)) {
      inFiles = IsFilesHeader(line);
      continue;
    }
    if (!inFiles) continue;
    const auto eq = line.find('=');
    if (eq == std::string::npos) continue;
    const std::string key = UpperAscii(Trimmed(line.substr(0, eq)));
    // Keys are matched without regard to case. Only the first value of each key is kept, and keys
    // such as FILE0 or FILE5 are ignored.
    for (std::size_t k = 1; k <= kMaxItems; ++k)
      if (key == "FILE" + std::to_string(k) && values[k].empty())
        values[k] = Trimmed(line.substr(eq + 1));
  }
  // A file listed twice (by a link and by its target) stands once, where it was listed first.
  for (std::size_t k = 1; k <= kMaxItems; ++k)
    if (!values[k].empty() &&
        std::none_of(items_.begin(), items_.end(),
                     [&](const std::string& item) { return SameEntry(item, values[k]); }))
      items_.push_back(values[k]);
}

bool TMRUList::Save(const std::string& iniPath) const {
  std::string old;
  std::vector<std::string> kept;
  if (ReadFileBytes(iniPath, old)) {
    bool inFiles = false;
    for (const std::string& line : Lines(old)) {
      // The header updates inFiles before the test, so the [Files] header itself is dropped and
      // the header of a following section is kept.
      if (IsHeader(line)) inFiles = IsFilesHeader(line);
      if (!inFiles) kept.push_back(line);
    }
  }
  std::string bytes;
  // Lines has stripped any '\r', so every kept line is written with CRLF. The Files section always
  // comes last, even if it stood elsewhere before.
  for (const std::string& line : kept) bytes += line + "\r\n";
  bytes += "[Files]\r\n";
  for (std::size_t k = 0; k < items_.size(); ++k)
    bytes += "File" + std::to_string(k + 1) + "=" + items_[k] + "\r\n";
  std::error_code ec;
  const std::string dir = DirOf(iniPath);
  // A failure to create the folder is ignored; success is an empty result from
  // WriteFileAtomically.
  if (!dir.empty()) std::filesystem::create_directories(dir, ec);
  return WriteFileAtomically(iniPath, bytes).empty();
}

std::string VekCfgPath() {
  // A non-empty override always wins over the configuration folder.
  if (!CfgOverride().empty()) return CfgOverride();
  const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
  return JoinPath(dir.toStdString(), kVekCfgIni);
}

void SetVekCfgPathOverride(const std::string& path) { CfgOverride() = path; }

}  // namespace vek
