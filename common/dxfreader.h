// Reading DXF groups from an ASCII DXF file: the counterpart of common/dxfwriter.h. A group is a
// line with its integer code and a line with its value; CR LF and LF line ends are both read.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vek {

struct DxfGroup {
  int code = 0;
  std::string value;  // the raw value line, without its line end
};

class DxfGroupReader {
 public:
  // Takes the file's bytes. A binary DXF is not read (Next fails at once with its reason).
  explicit DxfGroupReader(std::string bytes);
  // The next group; false at the end of the bytes or at a broken group (Error() says which).
  bool Next(DxfGroup& group);
  // "" when the bytes simply ended, else what is wrong and on which line.
  const std::string& Error() const { return error_; }
  // The line number (1-based) of the last code line read.
  std::size_t Line() const { return codeLine_; }

 private:
  bool ReadLine(std::string_view& line);
  std::string bytes_;
  std::size_t pos_ = 0;
  std::size_t line_ = 0;
  std::size_t codeLine_ = 0;
  std::string error_;
};

// Why the bytes are not an ASCII DXF file ("" when they start like one: comments, then the group
// 0 SECTION).
std::string DxfNotDxfReason(std::string_view bytes);

// A DXF text value as UTF-8: "\U+XXXX" escapes decoded (two UTF-16 halves joined), bytes that are
// not UTF-8 taken as Windows-1252. Other codes ("%%c") are kept.
std::string DxfDecodeText(std::string_view value);

// A real or integer value of a group (blanks around it allowed); no value when it does not read.
std::optional<double> DxfRealValue(std::string_view value);
std::optional<long long> DxfIntValue(std::string_view value);

}  // namespace vek
