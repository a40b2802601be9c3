// The one writer of DXF groups: every DXF file of the system (the drawing document's save, the
// view's DXF export) is written through it. A group is its code on one line and its value on the
// next, each line ended by CR LF; numbers in the C locale with '.'; texts in Unicode, every
// character outside ASCII written as "\U+XXXX" (the drawing's own codes such as "%%c" are kept).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace vek {

class DxfWriter {
 public:
  // How a group code is written: right-aligned in 3 characters ("  0"), or bare ("0").
  enum class CodeForm { Padded, Plain };

  // A group with a text value (UTF-8; escaped as above, line ends become blanks).
  void Text(int code, std::string_view utf8, CodeForm form = CodeForm::Padded);
  // A group with a real value: at most 15 significant digits, always with a point ("1.0").
  void Real(int code, double value);
  // A group with a real value with `decimals` digits after the point (half to even),
  // right-aligned in `width` characters; a longer value is written whole.
  void Fixed(int code, double value, int width, int decimals, CodeForm form = CodeForm::Padded);
  // A group with an integer value, right-aligned in `width` characters (0: as it is).
  void Int(int code, std::int64_t value, int width = 0, CodeForm form = CodeForm::Padded);
  // A point: the groups base, base + 10 and base + 20 (x, y, z).
  void Point(int base, double x, double y, double z = 0);

  const std::string& Bytes() const { return bytes_; }
  // Writes the groups to path through a temporary file renamed over it, so a failure leaves an
  // old file whole. "" on success, else the reason.
  std::string Commit(const std::string& path) const;

 private:
  void Code(int code, CodeForm form = CodeForm::Padded);
  void Value(std::string_view text, int width);
  std::string bytes_;
};

// The text of a real as the writer puts it.
std::string DxfReal(double value);

// A UTF-8 text with every character outside ASCII written as "\U+XXXX" (a character beyond
// U+FFFF as its two UTF-16 halves), control characters as blanks.
std::string DxfEscapeText(std::string_view utf8);

}  // namespace vek
