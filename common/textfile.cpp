#include "common/textfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

#include "common/companion.h"
#include "common/tcvn3.h"

namespace vek {

bool ReadFileBytes(const std::string& path, std::string& bytes) {
  // A folder opens like an empty file on some systems: it is no file to read.
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string out;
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

std::string WriteFileAtomically(const std::string& path, std::string_view bytes) {
  std::string dir = DirOf(path);
  if (dir.empty()) dir = ".";
  std::string tmpl = JoinPath(dir, ".vek-XXXXXX");
  std::vector<char> name(tmpl.begin(), tmpl.end());
  name.push_back('\0');
  const int fd = mkstemp(name.data());
  if (fd < 0) return "cannot create a temporary file in " + dir + ": " + std::strerror(errno);
  const std::string tmp(name.data());
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      const std::string why = std::strerror(errno);
      ::close(fd);
      ::unlink(tmp.c_str());
      return "cannot write " + path + ": " + why;
    }
    done += static_cast<std::size_t>(n);
  }
  // Keep the permissions a new file would get.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, 0666 & ~mask);
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    const std::string why = std::strerror(errno);
    ::unlink(tmp.c_str());
    return "cannot write " + path + ": " + why;
  }
  if (std::rename(tmp.c_str(), path.c_str()) != 0) {
    const std::string why = std::strerror(errno);
    ::unlink(tmp.c_str());
    return "cannot replace " + path + ": " + why;
  }
  return "";
}

void TextFileWriter::Line(std::string_view text) {
  bytes_ += Utf8ToTcvn3(text);
  bytes_ += "\r\n";
}

}  // namespace vek
