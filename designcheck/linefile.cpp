#include "designcheck/linefile.h"

#include <filesystem>
#include <system_error>

#include "common/messagesink.h"
#include "common/realformat.h"
#include "common/textfile.h"
#include "common/thuvien.h"
#include "designcheck/errors.h"

namespace vek::dc {

bool LineFile::Open(const std::string& path) {
  path_ = path;
  lines_.clear();
  TextFile f;
  if (!OpenTextFile(f, path)) return false;
  lines_.reserve(f.LineCount());
  while (!f.Eof()) lines_.push_back(f.ReadLine());
  return true;
}

std::string LineFile::Trim(std::size_t i) const { return Trimmed(lines_.at(i)); }

std::string LineFile::Upper(std::size_t i) const { return UpperAscii(Trimmed(lines_.at(i))); }

std::size_t LineFile::FindStarting(std::string_view key, std::size_t from) const {
  for (std::size_t i = from; i < lines_.size(); ++i)
    if (Upper(i).starts_with(key)) return i;
  return npos;
}

std::size_t LineFile::FindEqual(std::string_view key, std::size_t from) const {
  for (std::size_t i = from; i < lines_.size(); ++i)
    if (Upper(i) == key) return i;
  return npos;
}

std::size_t LineFile::FindContaining(std::string_view key, std::size_t from) const {
  for (std::size_t i = from; i < lines_.size(); ++i)
    if (Upper(i).find(key) != std::string::npos) return i;
  return npos;
}

std::string LineFile::Where(std::size_t i) const {
  return path_ + ", line " + std::to_string(i + 1);
}

double RealOrZero(std::string_view text) { return ParseReal(text).value_or(0.0); }

std::optional<std::int64_t> IntOf(std::string_view text) { return ParseInt(text); }

void FailInput(const std::string& text) {
  ShowMessageBox(text);
  throw DesignInputError(text);
}

void RefuseFolder(const std::string& path) {
  std::error_code ec;
  if (!path.empty() && std::filesystem::is_directory(path, ec))
    FailInput(path + " is a folder, not a file");
}

bool OpenTextFile(TextFile& f, const std::string& path) {
  RefuseFolder(path);
  return f.Open(path);
}

bool OpenStreamedTextFile(TextFile& f, const std::string& path) {
  RefuseFolder(path);
  return f.OpenStreamed(path);
}

}  // namespace vek::dc
