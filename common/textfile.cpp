#include "common/textfile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <iterator>
#include <sstream>

#include "common/companion.h"
#include "common/tcvn3.h"
#include "common/wholetext.h"
#include "common/texts.h"

namespace vek {

bool ReadFileBytes(const std::string& path, std::string& bytes) {
  // A folder opens like an empty file on some systems: it is no file to read.
  std::error_code ec;
  const std::filesystem::file_status st = std::filesystem::status(path, ec);
  if (ec || std::filesystem::is_directory(st)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  // The buffer takes the size the file has when opened, in one read; a file that grows meanwhile
  // is read on to its end.
  std::string out;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (!ec && size > 0) {
    out.resize(static_cast<std::size_t>(size));
    in.read(out.data(), static_cast<std::streamsize>(out.size()));
    out.resize(static_cast<std::size_t>(in.gcount()));
  }
  char buf[65536];
  while (in) {
    in.read(buf, sizeof buf);
    out.append(buf, static_cast<std::size_t>(in.gcount()));
  }
  // A read error (not the end of the file) is a failure, not a shorter file.
  if (in.bad()) return false;
  bytes = std::move(out);
  return true;
}

bool TextFile::Open(const std::string& path) {
  std::string bytes;
  open_ = false;
  lines_.clear();
  next_ = 0;
  if (!ReadFileBytes(path, bytes)) return false;
  OpenFromBytes(std::move(bytes), path);
  return true;
}

void TextFile::OpenFromBytes(std::string bytes, std::string name) {
  bytes_ = std::move(bytes);
  path_ = std::move(name);
  lines_.clear();
  next_ = 0;
  std::size_t pos = 0;
  while (pos < bytes_.size()) {
    auto eol = bytes_.find('\n', pos);
    const bool last = eol == std::string::npos;
    if (last) eol = bytes_.size();
    std::size_t len = eol - pos;
    if (len > 0 && bytes_[pos + len - 1] == '\r') --len;
    lines_.push_back({pos, len});
    pos = last ? eol : eol + 1;
  }
  open_ = true;
}

std::string TextFile::ReadLine() {
  if (Eof()) throw TextFileError("read past the end of " + path_);
  const Span s = lines_[next_++];
  if (s.length > kMaxLineLength)
    throw TextFileError("line " + std::to_string(next_) + " of " + path_ + " is longer than " +
                        std::to_string(kMaxLineLength) + " characters");
  return Tcvn3ToUtf8(std::string_view(bytes_).substr(s.begin, s.length));
}

std::optional<TextFileFault> WholeTextFileFault(std::string_view bytes) {
  if (bytes.empty()) return TextFileFault{0, "the file is empty"};
  std::size_t line = 1;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\n') {
      ++line;
    } else if (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n')) {
      return TextFileFault{line, "a carriage return ends the line without a line feed"};
    }
  }
  if (bytes.back() != '\n')
    return TextFileFault{line, "the file is cut short: its last line has no line end"};
  return std::nullopt;
}

void TextFileWriter::Line(std::string_view text) {
  bytes_ += Utf8ToTcvn3(text);
  bytes_ += "\r\n";
}

std::string WriteErrorText(int errorNumber) {
  struct Reason {
    int error;
    int textId;
  };
  static constexpr Reason kReasons[] = {
      {ENOSPC, 2901}, {EDQUOT, 2901}, {EROFS, 2902},  {EACCES, 2903},
      {EPERM, 2903},  {ENOENT, 2904}, {ENOTDIR, 2905}, {EISDIR, 2906}};
  for (const Reason& r : kReasons)
    if (r.error == errorNumber) return GetText(r.textId);
  return std::strerror(errorNumber);
}

}  // namespace vek
