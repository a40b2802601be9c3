// One input file of the drawing library, read line by line from the top (8-bit TCVN3 text; lines
// come as UTF-8 without their line ends).
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "common/textfile.h"

namespace vek::dwg {

class InputFile {
 public:
  // Opens and reads the file; DrawingIoError when it cannot be opened or read.
  explicit InputFile(const std::string& path);
  // Opens the file; false when it cannot be opened or read.
  bool TryOpen(const std::string& path);
  InputFile() = default;

  bool AtEnd() const { return file_.Eof(); }
  // The next line; "" past the end of the file.
  std::string Next();
  // The next line; DrawingIoError past the end of the file (`what` says what was expected).
  std::string Required(std::string_view what);
  // Reads lines until one that, blanks and control characters trimmed and upper-cased, satisfies
  // the test, and gives that line so trimmed and upper-cased (the next read gives the line after
  // it); none when the file ends first. Comment lines ("//" first) are passed over.
  template <typename Test>
  std::optional<std::string> Find(Test test) {
    while (!AtEnd()) {
      std::string line = UpperTrimmed(Next());
      if (line.rfind("//", 0) == 0) continue;
      if (test(line)) return line;
    }
    return std::nullopt;
  }
  // The number (1-based) of the line read last.
  std::size_t LineNumber() const { return file_.LinesRead(); }
  const std::string& Path() const { return file_.Path(); }
  // "<path> line <n>" for messages.
  std::string Where() const;

  // Blanks and control characters trimmed from both ends, ASCII letters upper-cased.
  static std::string UpperTrimmed(std::string_view line);
  // Blanks and control characters trimmed from both ends.
  static std::string Trimmed(std::string_view line);

 private:
  TextFile file_;
};

}  // namespace vek::dwg
