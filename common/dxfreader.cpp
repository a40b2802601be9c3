/*
 * Reads an ASCII DXF file as pairs of lines. DxfGroupReader walks the bytes line by line and turns
 * each code line and the line after it into a DxfGroup. Its first failure is kept in error_ and
 * stops every later Next. DxfNotDxfReason runs the same reader over the head of a file to judge
 * its format, while DxfDecodeText, DxfRealValue and DxfIntValue interpret group values.
 */
#include "common/dxfreader.h"

#include <cstdint>

#include "common/realformat.h"

namespace vek {
namespace {

constexpr std::string_view kBinaryDxfSentinel = "AutoCAD Binary DXF";

// Strips blanks and tabs at both ends and a CR at the end, since code and value lines may be
// padded.
std::string_view Trim(std::string_view t) {
  while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
  while (!t.empty() && (t.back() == ' ' || t.back() == '\t' || t.back() == '\r'))
    t.remove_suffix(1);
  return t;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Windows-1252 bytes 80-9F; the rest of the upper half is Latin-1.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

// Length of the valid UTF-8 sequence at i, 0 when there is none.
std::size_t Utf8SequenceAt(std::string_view s, std::size_t i) {
  // Takes a lead byte of a 2-, 3- or 4-byte form, refusing leads below 0xC2 and above 0xF4, then
  // checks that enough continuation bytes of the form 10xxxxxx follow within the text.
  const auto b0 = static_cast<unsigned char>(s[i]);
  std::size_t n = 0;
  if ((b0 & 0xE0) == 0xC0 && b0 >= 0xC2)
    n = 2;
  else if ((b0 & 0xF0) == 0xE0)
    n = 3;
  else if ((b0 & 0xF8) == 0xF0 && b0 <= 0xF4)
    n = 4;
  else
    return 0;
  if (i + n > s.size()) return 0;
  for (std::size_t k = 1; k < n; ++k)
    if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 0;
  return n;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The code unit of "\U+XXXX" at i, or -1.
long EscapeAt(std::string_view s, std::size_t i) {
  // An escape needs seven characters: a backslash, 'U' or 'u', '+' and exactly four hex digits, so
  // "\U+00e9" gives 0xE9.
  if (i + 7 > s.size() || s[i] != '\\' || (s[i + 1] != 'U' && s[i + 1] != 'u') || s[i + 2] != '+')
    return -1;
  long v = 0;
  for (std::size_t k = 3; k < 7; ++k) {
    const int d = HexDigit(s[i + k]);
    if (d < 0) return -1;
    v = v * 16 + d;
  }
  return v;
}

}  // namespace

DxfGroupReader::DxfGroupReader(std::string bytes) : bytes_(std::move(bytes)) {
  if (bytes_.compare(0, 3, "\xEF\xBB\xBF") == 0) pos_ = 3;  // a UTF-8 byte order mark
  if (bytes_.compare(0, kBinaryDxfSentinel.size(), kBinaryDxfSentinel) == 0)
    error_ = "a binary DXF file, which is not read";
}

bool DxfGroupReader::ReadLine(std::string_view& line) {
  if (pos_ >= bytes_.size()) return false;
  const std::size_t end = bytes_.find('\n', pos_);
  const std::size_t stop = end == std::string::npos ? bytes_.size() : end;
  line = std::string_view(bytes_).substr(pos_, stop - pos_);
  // A CR before the LF is dropped so that CR LF and LF files read alike; a last line without an LF
  // is still returned.
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  pos_ = end == std::string::npos ? bytes_.size() : end + 1;
  ++line_;
  return true;
}

bool DxfGroupReader::Next(DxfGroup& group) {
  if (!error_.empty()) return false;
  std::string_view codeLine;
  if (!ReadLine(codeLine)) return false;
  // The code line's number is kept apart from line_, which the value line advances, so errors and
  // Line() point at the start of the group.
  codeLine_ = line_;
  const auto code = ParseInt(Trim(codeLine));
  // A code outside 0 to 1071 is taken as a broken file and not read on.
  if (!code || *code < 0 || *code > 1071) {
    error_ = "line " + std::to_string(codeLine_) + ": a group code was expected, not \"" +
             std::string(codeLine.substr(0, 40)) + "\"";
    return false;
  }
  std::string_view value;
  if (!ReadLine(value)) {
    error_ =
        "line " + std::to_string(codeLine_) + ": group " + std::to_string(*code) + " has no value";
    return false;
  }
  group.code = static_cast<int>(*code);
  group.value.assign(value);
  return true;
}

std::string DxfNotDxfReason(std::string_view bytes) {
  if (bytes.substr(0, kBinaryDxfSentinel.size()) == kBinaryDxfSentinel)
    return "it is a binary DXF file, which is not read";
  if (bytes.size() >= 6 && bytes.substr(0, 4) == "AC10")
    return "it is a DWG drawing, not a DXF file";
  // Only the first 64 KiB are copied, enough to reach the first group without copying a large
  // file.
  DxfGroupReader r{std::string(bytes.substr(0, 1 << 16))};
  DxfGroup g;
  while (r.Next(g)) {
    if (g.code == 999) continue;  // comments before the first section
    if (g.code == 0 && Trim(g.value) == "SECTION") return "";
    // Any other first group, or a reader error, falls through to the refusal below.
    break;
  }
  return "it does not start with a DXF section";
}

std::string DxfDecodeText(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size()) {
    const long unit = EscapeAt(s, i);
    if (unit >= 0) {
      i += 7;
      char32_t cp = static_cast<char32_t>(unit);
      // A high-half escape followed by a low-half escape joins the two: \U+D83D\U+DE00 gives
      // 0x10000 + (0x3D << 10) + 0x200 = U+1F600. A high half without a low half, or a lone low
      // half, becomes U+FFFD, and the escape after an unpaired high half is decoded on its own.
      if (unit >= 0xD800 && unit <= 0xDBFF) {
        const long low = EscapeAt(s, i);
        if (low >= 0xDC00 && low <= 0xDFFF) {
          i += 7;
          cp = 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) +
               (static_cast<char32_t>(low) - 0xDC00);
        } else {
          cp = 0xFFFD;
        }
      } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
        cp = 0xFFFD;
      }
      AppendUtf8(out, cp);
      continue;
    }
    const auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) {
      out += static_cast<char>(b);
      ++i;
      continue;
    }
    // Valid UTF-8 sequences are copied as they stand, so text already in UTF-8 passes through
    // unchanged.
    if (const std::size_t n = Utf8SequenceAt(s, i)) {
      out.append(s.substr(i, n));
      i += n;
      continue;
    }
    // A byte that starts no valid sequence is read as one Windows-1252 character. Bytes 0x80 to
    // 0x9F go through the table, and 0xA0 and above become the same code point, so a lone 0xE9
    // becomes the bytes C3 A9.
    AppendUtf8(out, b < 0xA0 ? kCp1252High[b - 0x80] : static_cast<char32_t>(b));
    ++i;
  }
  return out;
}

std::optional<double> DxfRealValue(std::string_view value) { return ParseReal(Trim(value)); }

std::optional<long long> DxfIntValue(std::string_view value) {
  const auto v = ParseInt(Trim(value));
  if (!v) return std::nullopt;
  return static_cast<long long>(*v);
}

}  // namespace vek
