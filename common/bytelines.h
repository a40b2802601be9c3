// The lines of a file's bytes as they stand (no code page conversion): for files of plain ASCII
// text that carry paths or stamps, read whole.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace vek {

// Split at LF, a CR before it dropped; a last line without a line end counts too. The lines are
// views into bytes.
inline std::vector<std::string_view> SplitByteLineViews(std::string_view bytes) {
  std::vector<std::string_view> lines;
  std::size_t at = 0;
  while (at < bytes.size()) {
    std::size_t end = bytes.find('\n', at);
    const bool ended = end != std::string_view::npos;
    if (!ended) end = bytes.size();
    std::string_view line = bytes.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    at = ended ? end + 1 : end;
  }
  return lines;
}

// The same lines as strings.
inline std::vector<std::string> SplitByteLines(const std::string& bytes) {
  std::vector<std::string> lines;
  for (const std::string_view line : SplitByteLineViews(bytes)) lines.emplace_back(line);
  return lines;
}

}  // namespace vek
