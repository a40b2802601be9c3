// The check of a text file that the system writes whole, before a reader takes it line by line.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vek {

// Why the bytes of a text file that the system writes whole (every line ended by CR LF or LF) are
// not whole: the file is empty, a carriage return stands without its line feed (CR-only line
// ends), or the last line has no line end (the file is cut short). `line` is the 1-based line of
// the fault, 0 for an empty file.
struct TextFileFault {
  std::size_t line = 0;
  std::string what;
};
std::optional<TextFileFault> WholeTextFileFault(std::string_view bytes);

}  // namespace vek
