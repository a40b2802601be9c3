#include "common/textfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>

#include "common/companion.h"
#include "common/realformat.h"
#include "common/tcvn3.h"
#include "common/wholetext.h"
#include "common/texts.h"
#include "common/platform/files.h"

namespace vek {

bool ReadFileBytes(const std::string& path, std::string& bytes) {
  // A file of a run's folder is read through the folder the run holds (OpenToRead).
  const int fd = OpenToRead(path);
  if (fd < 0) return false;
  // A folder opens like an empty file on some systems: it is no file to read. The buffer takes
  // the size the file has when opened, in one read; a file that grows meanwhile is read on to its
  // end.
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0 && !S_ISDIR(st.st_mode);
  std::string out;
  if (ok && S_ISREG(st.st_mode) && st.st_size > 0) out.reserve(static_cast<std::size_t>(st.st_size));
  char buf[65536];
  while (ok) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    // A read error (not the end of the file) is a failure, not a shorter file.
    if (n < 0) ok = false;
    if (n <= 0) break;
    out.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);
  if (!ok) return false;
  bytes = std::move(out);
  return true;
}

void TextFile::Close() {
  open_ = false;
  bytes_.clear();
  lines_.clear();
  next_ = 0;
  stream_.reset();
  pending_.reset();
  held_ = room_ = 0;
  at_ = scanned_ = 0;
  lineFound_ = false;
  drained_ = false;
  size_ = unread_ = 0;
}

bool TextFile::Open(const std::string& path) {
  std::string bytes;
  Close();
  if (!ReadFileBytes(path, bytes)) return false;
  OpenFromBytes(std::move(bytes), path);
  return true;
}

bool TextFile::OpenStreamed(const std::string& path) {
  Close();
  // Opened in the folder a run holds (OpenStreamToRead).
  auto in = std::make_unique<std::ifstream>();
  std::uint64_t size = 0;
  if (!OpenStreamToRead(path, *in, size)) return false;
  stream_ = std::move(in);
  path_ = path;
  open_ = true;
  size_ = unread_ = size;
  return true;
}

void TextFile::Reset() {
  next_ = 0;
  if (!stream_) return;
  stream_->clear();
  stream_->seekg(0);
  held_ = 0;
  at_ = scanned_ = 0;
  lineFound_ = false;
  drained_ = false;
  unread_ = size_;
}

// True when a line is left: the pending bytes hold a line end after at_, or the file has no more
// and bytes are left. Reads on as needed, dropping the lines already read.
bool TextFile::StreamHasLine() const {
  constexpr std::size_t kPiece = std::size_t{1} << 20, kLeastPiece = std::size_t{1} << 16;
  if (lineFound_) return true;
  for (;;) {
    if (scanned_ < held_) {
      if (const void* hit = std::memchr(pending_.get() + scanned_, '\n', held_ - scanned_)) {
        eol_ = static_cast<std::size_t>(static_cast<const char*>(hit) - pending_.get());
        lineFound_ = true;
        return true;
      }
    }
    eol_ = std::string::npos;
    scanned_ = held_;
    if (drained_) return at_ < held_;
    if (at_ > 0) {
      std::memmove(pending_.get(), pending_.get() + at_, held_ - at_);
      held_ -= at_;
      scanned_ -= at_;
      at_ = 0;
    }
    // (One byte more than is left finds the end of the file in the same read.)
    const std::size_t piece =
        unread_ >= kPiece ? kPiece : std::max(static_cast<std::size_t>(unread_) + 1, kLeastPiece);
    if (room_ < held_ + piece) {
      const std::size_t room = std::max(held_ + piece, room_ + room_ / 2);
      auto larger = std::make_unique_for_overwrite<char[]>(room);
      if (held_ > 0) std::memcpy(larger.get(), pending_.get(), held_);
      pending_ = std::move(larger);
      room_ = room;
    }
    stream_->read(pending_.get() + held_, static_cast<std::streamsize>(piece));
    const auto got = static_cast<std::size_t>(stream_->gcount());
    held_ += got;
    unread_ -= std::min<std::uintmax_t>(unread_, got);
    if (stream_->bad()) throw TextFileError("cannot read " + path_);
    if (!*stream_) drained_ = true;
  }
}

void TextFile::SkipLinesWithout(char a, char b) {
  if (!stream_) {
    for (; next_ < lines_.size(); ++next_) {
      const Span s = lines_[next_];
      const char* line = bytes_.data() + s.begin;
      if (std::memchr(line, a, s.length) || std::memchr(line, b, s.length)) return;
    }
    return;
  }
  while (StreamHasLine()) {
    const char* const from = pending_.get() + at_;
    // Lines that end within kMaxLineLength bytes: none of them is too long to read.
    const char* limit = from + std::min(held_ - at_, kMaxLineLength);
    if (const void* hit = std::memchr(from, a, static_cast<std::size_t>(limit - from)))
      limit = static_cast<const char*>(hit);
    if (const void* hit = std::memchr(from, b, static_cast<std::size_t>(limit - from)))
      limit = static_cast<const char*>(hit);
    const char* end = limit;
    while (end != from && end[-1] != '\n') --end;
    if (end == from) return;
    for (const char* line = from; line != end; ++next_)
      line = static_cast<const char*>(std::memchr(line, '\n', static_cast<std::size_t>(end - line))) + 1;
    at_ = scanned_ = static_cast<std::size_t>(end - pending_.get());
    lineFound_ = false;
  }
}

std::size_t TextFile::LineCount() const {
  if (!stream_) return lines_.size();
  // Counted on a reading of its own, the way Open splits the file.
  std::ifstream in;
  std::uint64_t size = 0;
  OpenStreamToRead(path_, in, size);
  std::size_t count = 0;
  char piece[65536];
  char last = '\n';
  while (in.read(piece, sizeof piece) || in.gcount() > 0) {
    const std::size_t n = static_cast<std::size_t>(in.gcount());
    for (std::size_t i = 0; i < n; ++i) count += piece[i] == '\n';
    last = piece[n - 1];
  }
  return count + (last != '\n');
}

void TextFile::OpenFromBytes(std::string bytes, std::string name) {
  Close();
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

std::string TextFile::ReadLine() { return Tcvn3ToUtf8(ReadLineBytes()); }

std::string_view TextFile::ReadLineBytes() {
  if (Eof()) throw TextFileError("read past the end of " + path_);
  std::string_view bytes;
  if (!stream_) {
    const Span s = lines_[next_++];
    bytes = std::string_view(bytes_).substr(s.begin, s.length);
  } else {
    // (Eof found the line end, or that the last line has none.)
    std::size_t eol = eol_;
    const bool last = eol == std::string::npos;
    if (last) eol = held_;
    std::size_t length = eol - at_;
    if (length > 0 && pending_[at_ + length - 1] == '\r') --length;
    const std::size_t begin = at_;
    at_ = scanned_ = last ? eol : eol + 1;
    lineFound_ = false;
    ++next_;
    bytes = std::string_view(pending_.get() + begin, length);
  }
  if (bytes.size() > kMaxLineLength)
    throw TextFileError("line " + std::to_string(next_) + " of " + path_ + " is longer than " +
                        std::to_string(kMaxLineLength) + " characters");
  return bytes;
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
  Add(text);
  EndLine();
}

void TextFileWriter::EndLine() {
  // ASCII is the same in both (most of the lines written).
  if (const std::string_view line = std::string_view(bytes_).substr(lineStart_); !AllAscii(line)) {
    const std::string converted = Utf8ToTcvn3(line);
    bytes_.resize(lineStart_);
    bytes_ += converted;
  }
  bytes_ += "\r\n";
  lineStart_ = bytes_.size();
}

TextFileWriter& TextFileWriter::AddReal(double x) {
  AppendRealTrimmed(bytes_, x);
  return *this;
}

TextFileWriter& TextFileWriter::AddInt(std::int64_t n) {
  char digits[24];
  bytes_.append(digits, std::to_chars(digits, digits + sizeof digits, n).ptr);
  return *this;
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
