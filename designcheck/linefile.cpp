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

namespace {

std::size_t FindKey(std::string_view line, std::string_view key) {
  if (key.empty()) return std::string_view::npos;
  for (std::size_t p = line.find(key); p != std::string_view::npos; p = line.find(key, p + 1))
    if (p == 0 || line[p - 1] == ' ' || key.front() == ' ') return p;
  return std::string_view::npos;
}

}  // namespace

std::string KeyWord(std::string_view line, std::string_view key) {
  const std::size_t p = FindKey(line, key);
  if (p == std::string_view::npos) return {};
  std::string_view rest = line.substr(p + key.size());
  const auto first = rest.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  rest = rest.substr(first);
  return std::string(rest.substr(0, rest.find(' ')));
}

bool HasKey(std::string_view line, std::string_view key) {
  return FindKey(line, key) != std::string_view::npos;
}

double RealOrZero(std::string_view text) { return ParseReal(text).value_or(0.0); }

std::optional<std::int64_t> IntOf(std::string_view text) { return ParseInt(text); }

std::vector<std::string> ListItems(std::string_view text, char sep) {
  std::vector<std::string> items;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t p = text.find(sep, start);
    if (p == std::string_view::npos) p = text.size();
    std::string item = Trimmed(text.substr(start, p - start));
    if (!item.empty()) items.push_back(std::move(item));
    start = p + 1;
  }
  return items;
}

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

}  // namespace vek::dc
