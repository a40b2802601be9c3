/*
 * Builds an ASCII DXF file in memory. DxfWriter appends each group as a code line and a value
 * line, each ending in CR LF, and Commit writes the whole buffer through WriteFileAtomically.
 * DxfReal and DxfEscapeText produce value text that DxfDecodeText and the reader's number parsing
 * read back.
 */
#include "common/dxfwriter.h"

#include <cmath>
#include <cstdio>

#include "common/realformat.h"
#include "common/textfile.h"

namespace vek {
namespace {

// The next code point of a UTF-8 text from position i (advanced); U+FFFD for a broken sequence.
char32_t NextCodePoint(std::string_view s, std::size_t& i) {
  // Always advances i by at least one byte, so the caller's loop cannot stall. A sequence cut
  // short yields U+FFFD, leaving i after the bytes read so far.
  const auto b0 = static_cast<unsigned char>(s[i++]);
  if (b0 < 0x80) return b0;
  int extra = 0;
  char32_t cp = 0;
  if ((b0 & 0xE0) == 0xC0) {
    extra = 1;
    cp = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    extra = 2;
    cp = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    extra = 3;
    cp = b0 & 0x07;
  } else {
    return 0xFFFD;
  }
  for (int k = 0; k < extra; ++k) {
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  }
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0xFFFD;
  return cp;
}

void AppendEscape(std::string& out, unsigned value) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "\\U+%04X", value & 0xFFFFu);
  out += buf;
}

}  // namespace

std::string DxfReal(double value) {
  if (!std::isfinite(value)) value = 0;
  // Assigning 0 turns -0.0, which compares equal to 0, into +0.0.
  if (value == 0) value = 0;  // no "-0"
  std::string s = FormatRealTrimmed(value);
  // A whole value gets ".0" so that it reads as a real: 5 gives "5.0".
  if (s.find_first_of(".E") == std::string::npos) s += ".0";
  return s;
}

std::string DxfEscapeText(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    const char32_t cp = NextCodePoint(utf8, i);
    // Control characters become blanks because a CR or LF would split the value line and break the
    // pairing of code and value lines.
    if (cp < 0x20 || cp == 0x7F) {
      out += ' ';
    } else if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp <= 0xFFFF) {
      AppendEscape(out, static_cast<unsigned>(cp));
    } else {
      // A code point above U+FFFF goes out as two UTF-16 halves, so U+1F600 is written as
      // \U+D83D\U+DE00.
      const char32_t v = cp - 0x10000;
      AppendEscape(out, static_cast<unsigned>(0xD800 + (v >> 10)));
      AppendEscape(out, static_cast<unsigned>(0xDC00 + (v & 0x3FF)));
    }
  }
  return out;
}

void DxfWriter::Code(int code, CodeForm form) {
  char buf[16];
  // Padded right-aligns the code in three columns, so code 10 is written as " 10".
  std::snprintf(buf, sizeof buf, form == CodeForm::Padded ? "%3d\r\n" : "%d\r\n", code);
  bytes_ += buf;
}

void DxfWriter::Value(std::string_view text, int width) {
  // The text is right-aligned in width by leading blanks; longer text is written as it is.
  if (static_cast<int>(text.size()) < width)
    bytes_.append(static_cast<std::size_t>(width) - text.size(), ' ');
  bytes_ += text;
  bytes_ += "\r\n";
}

void DxfWriter::Text(int code, std::string_view utf8, CodeForm form) {
  Code(code, form);
  Value(DxfEscapeText(utf8), 0);
}

void DxfWriter::Fixed(int code, double value, int width, int decimals, CodeForm form) {
  if (!std::isfinite(value)) value = 0;
  Code(code, form);
  Value(FormatFixed(decimals, value), width);
}

void DxfWriter::Real(int code, double value) {
  Code(code);
  bytes_ += DxfReal(value);
  bytes_ += "\r\n";
}

void DxfWriter::Int(int code, std::int64_t value, int width, CodeForm form) {
  Code(code, form);
  Value(std::to_string(value), width);
}

void DxfWriter::Point(int base, double x, double y, double z) {
  Real(base, x);
  Real(base + 10, y);
  Real(base + 20, z);
}

std::string DxfWriter::Commit(const std::string& path) const {
  return WriteFileAtomically(path, bytes_);
}

}  // namespace vek
