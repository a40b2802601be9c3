// What the library's file readers share beyond the line toolkit: a text file held as numbered
// lines (so a reader can name the line of a fault), searches for a line from a given line on,
// lenient numbers and the input error. Keys and lists are the foundation's (common/thuvien.h).
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/textfile.h"

namespace vek::dc {

class LineFile {
 public:
  static constexpr std::size_t npos = static_cast<std::size_t>(-1);

  // Reads the whole file (TCVN3, CR LF or LF) into lines of UTF-8 text; false when it cannot be
  // opened. A folder given for the file fails (RefuseFolder); a line over the foundation's limit
  // throws TextFileError.
  bool Open(const std::string& path);
  // The same from the file's bytes already read (path names it in messages).
  void OpenBytes(std::string bytes, const std::string& path);
  const std::string& Path() const { return path_; }
  std::size_t Count() const { return spans_.size(); }
  // Line i (0-based) as read, trimmed, and trimmed and upper-cased; i past the last line throws
  // std::out_of_range.
  std::string Raw(std::size_t i) const { return std::string(RawView(i)); }
  std::string Trim(std::size_t i) const { return std::string(TrimView(i)); }
  std::string Upper(std::size_t i) const { return std::string(UpperView(i)); }
  // The same as views into the file's text, valid while the file is open.
  std::string_view RawView(std::size_t i) const;
  std::string_view TrimView(std::size_t i) const;
  std::string_view UpperView(std::size_t i) const;

  // The first line from `from` on whose trimmed, upper-cased text begins with, equals or contains
  // key; npos when there is none.
  std::size_t FindStarting(std::string_view key, std::size_t from = 0) const;
  std::size_t FindEqual(std::string_view key, std::size_t from = 0) const;
  std::size_t FindContaining(std::string_view key, std::size_t from = 0) const;

  // "<path>, line <i + 1>" for messages.
  std::string Where(std::size_t i) const;

 private:
  // A line in both texts: where it begins, its length, and its trimmed part.
  struct Span {
    std::size_t begin, length, trimBegin, trimLength;
  };
  const Span& At(std::size_t i) const;
  std::string path_;
  // The file's text as UTF-8, and the same upper-cased (ASCII letters), the lines one after the
  // other.
  std::string text_, upper_;
  std::vector<Span> spans_;
};

// The items of a list (ListItems) as views into text: each trimmed of blanks, empty items left
// out; fn(item) for each in order.
template <class Fn>
void ForEachListItem(std::string_view text, char sep, Fn fn) {
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t p = text.find(sep, start);
    if (p == std::string_view::npos) p = text.size();
    std::size_t a = start, b = p;
    while (a < b && text[a] == ' ') ++a;
    while (b > a && text[b - 1] == ' ') --b;
    if (b > a) fn(text.substr(a, b - a));
    start = p + 1;
  }
}

// The first items of a list (ForEachListItem) and how many it has.
struct ListViews {
  static constexpr std::size_t kKept = 8;
  std::string_view item[kKept];
  std::size_t count = 0;
  explicit ListViews(std::string_view text, char sep = ',') {
    ForEachListItem(text, sep, [this](std::string_view x) {
      if (count < kKept) item[count] = x;
      ++count;
    });
  }
};

// A real, or 0 when the text is empty or not a number.
double RealOrZero(std::string_view text);
// A whole number (digits with an optional sign, blanks around allowed).
std::optional<std::int64_t> IntOf(std::string_view text);

// Input the library cannot use: shows the text through the host's message sink and throws
// DesignInputError with it, so the host logs the failed step and the user learns why.
[[noreturn]] void FailInput(const std::string& text);

// A folder given where a file is to be read fails the step (FailInput naming it): it is never
// taken for an empty file.
void RefuseFolder(const std::string& path);

// Opens an input file of the library into f: false when it cannot be opened; a folder fails
// (RefuseFolder).
bool OpenTextFile(TextFile& f, const std::string& path);

// The same for a file read a piece at a time as its lines are asked for (TextFile::OpenStreamed):
// the solver's output, which grows with the structure.
bool OpenStreamedTextFile(TextFile& f, const std::string& path);

}  // namespace vek::dc
