// The lines of a file's bytes as they stand (no code page conversion): for files of plain ASCII
// text that carry paths or stamps, read whole.
#pragma once
#include <string>
#include <vector>

namespace vek {

// Split at LF, a CR before it dropped; a last line without a line end counts too.
inline std::vector<std::string> SplitByteLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < bytes.size()) {
    std::size_t end = bytes.find('\n', at);
    const bool ended = end != std::string::npos;
    if (!ended) end = bytes.size();
    std::string line = bytes.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    at = ended ? end + 1 : end;
  }
  return lines;
}

}  // namespace vek
