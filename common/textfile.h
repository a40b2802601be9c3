// Reading and writing the system's 8-bit text files. Inside the program text is UTF-8; the files
// are TCVN3 with CR LF line ends (LF alone is read too).
#pragma once
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "common/platform/files.h"  // WriteFileAtomically

namespace vek {

// A file could not be read or written, or a line or a list exceeds what a reader can hold.
class TextFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The longest line a reader takes (the rest of the system never needs more).
inline constexpr std::size_t kMaxLineLength = 1 << 20;

// A text file read into memory, read line by line and rewound at will (the section search starts
// again at the top). Lines are given as UTF-8, without their line end.
class TextFile {
 public:
  TextFile() = default;
  // Reads the whole file; false when it cannot be opened or read.
  bool Open(const std::string& path);
  // Takes the content from memory (8-bit TCVN3 text) in place of a file.
  void OpenFromBytes(std::string bytes, std::string name = "");
  // The same reading of a file too large to hold whole (the solver's output): the file is read
  // a piece at a time as the lines are asked for, again from the top after Reset. Throws
  // TextFileError when the file cannot be read further.
  bool OpenStreamed(const std::string& path);
  bool IsOpen() const { return open_; }
  const std::string& Path() const { return path_; }
  void Reset();
  bool Eof() const { return stream_ ? !StreamHasLine() : next_ >= lines_.size(); }
  // How many lines have been read since the last rewind: the number (1-based) of the last one.
  std::size_t LinesRead() const { return next_; }
  // The next line; throws TextFileError at the end of the file or for a line over kMaxLineLength.
  std::string ReadLine();
  // The same line's bytes as the file holds them, without the code-page conversion (ASCII stands
  // as it is there too); valid until the file is next asked anything. Throws as ReadLine.
  std::string_view ReadLineBytes();
  // Reads on past the lines that hold neither byte a nor byte b (counting them as read), up to
  // the next line that holds one of them or the end of the file; may stop before a line that it
  // leaves to ReadLineBytes (a very long one). A quick way past the lines a search cannot match.
  void SkipLinesWithout(char a, char b);
  std::size_t LineCount() const;

 private:
  struct Span {
    std::size_t begin, length;
  };
  void Close();
  bool StreamHasLine() const;
  std::string bytes_;
  std::vector<Span> lines_;
  std::size_t next_ = 0;
  bool open_ = false;
  std::string path_;
  // Streamed: the file, the bytes read from it from `at` on, and whether it has no more.
  std::unique_ptr<std::ifstream> stream_;
  // (held_ bytes of the room_ that pending_ has; the room is not cleared before a read.)
  mutable std::unique_ptr<char[]> pending_;
  mutable std::size_t held_ = 0;
  mutable std::size_t room_ = 0;
  mutable std::size_t at_ = 0;
  mutable std::size_t scanned_ = 0;  // pending_ from at_ to here holds no line end
  mutable std::size_t eol_ = 0;      // the end of the line at at_ that StreamHasLine found
  mutable bool lineFound_ = false;   // eol_ holds it
  mutable bool drained_ = false;
  // The size of the file when opened and how much of it is not read yet: a piece is read at that
  // size (within bounds), so that no more room is made than the file fills.
  std::uintmax_t size_ = 0;
  mutable std::uintmax_t unread_ = 0;
};

// Reads a whole file as bytes; false when it cannot be read.
bool ReadFileBytes(const std::string& path, std::string& bytes);

// Why a file could not be written, in the current language, from the system's error number
// (errno, as WriteFileAtomically gives it): a full disk, a read-only disk or folder, access
// denied, a missing folder, a path through something that is not a folder, a name that is a
// folder; any other error in the system's own words.
std::string WriteErrorText(int errorNumber);

// Collects lines of UTF-8 text and writes them as TCVN3 with CR LF, atomically.
class TextFileWriter {
 public:
  void Line(std::string_view text = {});
  // The same line put together straight in the file's bytes from texts, reals in the general
  // real format (FormatRealTrimmed) and whole numbers; EndLine ends the line (and turns it into
  // TCVN3, so the bytes of a line not ended yet are still UTF-8).
  TextFileWriter& Add(std::string_view text) {
    bytes_ += text;
    return *this;
  }
  TextFileWriter& AddReal(double x);
  TextFileWriter& AddInt(std::int64_t n);
  void EndLine();
  const std::string& Bytes() const { return bytes_; }
  // "" on success, else the reason.
  std::string Commit(const std::string& path) const { return WriteFileAtomically(path, bytes_); }

 private:
  std::string bytes_;
  std::size_t lineStart_ = 0;  // where the line being built begins in bytes_
};

}  // namespace vek
