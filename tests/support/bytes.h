// Files as bytes, texts as lines, and the paths of fixtures and example models.
#pragma once
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace vek::testsupport {

// The bytes of a file as they stand; "" when the file is missing or cannot be read.
inline std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Writes bytes to a file as they stand; false when the file cannot be written (some tests write
// over a folder on purpose).
inline bool WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  out.close();
  return static_cast<bool>(out);
}

// The lines of a text without their CR LF; a last line without CR LF counts too.
inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find("\r\n", start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

#ifdef VEK_FIXTURES_DIR
// A file of tests/fixtures/, e.g. FixtureFile("run/small.S2K").
inline std::string FixtureFile(const std::string& relative) {
  return std::string(VEK_FIXTURES_DIR) + "/" + relative;
}
#endif

#ifdef VEK_EXAMPLES_DIR
// An example model of examples/.
inline std::string ExampleFile(const std::string& name) {
  return std::string(VEK_EXAMPLES_DIR) + "/" + name;
}
#endif

}  // namespace vek::testsupport
