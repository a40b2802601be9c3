#include "common/tcvn3.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <unordered_map>

namespace vek {
namespace {

struct Entry {
  unsigned char byte;
  char32_t cp;
};

// Byte and Unicode character of every Vietnamese letter of the code page.
constexpr Entry kTable[] = {
    {0xA1, 0x0102}, {0xA2, 0x00C2}, {0xA3, 0x00CA}, {0xA4, 0x00D4}, {0xA5, 0x01A0},
    {0xA6, 0x01AF}, {0xA7, 0x0110}, {0xA8, 0x0103}, {0xA9, 0x00E2}, {0xAA, 0x00EA},
    {0xAB, 0x00F4}, {0xAC, 0x01A1}, {0xAD, 0x01B0}, {0xAE, 0x0111}, {0xB5, 0x00E0},
    {0xB6, 0x1EA3}, {0xB7, 0x00E3}, {0xB8, 0x00E1}, {0xB9, 0x1EA1}, {0xBB, 0x1EB1},
    {0xBC, 0x1EB3}, {0xBD, 0x1EB5}, {0xBE, 0x1EAF}, {0xC6, 0x1EB7}, {0xC7, 0x1EA7},
    {0xC8, 0x1EA9}, {0xC9, 0x1EAB}, {0xCA, 0x1EA5}, {0xCB, 0x1EAD}, {0xCC, 0x00E8},
    {0xCE, 0x1EBB}, {0xCF, 0x1EBD}, {0xD0, 0x00E9}, {0xD1, 0x1EB9}, {0xD2, 0x1EC1},
    {0xD3, 0x1EC3}, {0xD4, 0x1EC5}, {0xD5, 0x1EBF}, {0xD6, 0x1EC7}, {0xD7, 0x00EC},
    {0xD8, 0x1EC9}, {0xDC, 0x0129}, {0xDD, 0x00ED}, {0xDE, 0x1ECB}, {0xDF, 0x00F2},
    {0xE1, 0x1ECF}, {0xE2, 0x00F5}, {0xE3, 0x00F3}, {0xE4, 0x1ECD}, {0xE5, 0x1ED3},
    {0xE6, 0x1ED5}, {0xE7, 0x1ED7}, {0xE8, 0x1ED1}, {0xE9, 0x1ED9}, {0xEA, 0x1EDD},
    {0xEB, 0x1EDF}, {0xEC, 0x1EE1}, {0xED, 0x1EDB}, {0xEE, 0x1EE3}, {0xEF, 0x00F9},
    {0xF1, 0x1EE7}, {0xF2, 0x0169}, {0xF3, 0x00FA}, {0xF4, 0x1EE5}, {0xF5, 0x1EEB},
    {0xF6, 0x1EED}, {0xF7, 0x1EEF}, {0xF8, 0x1EE9}, {0xF9, 0x1EF1}, {0xFA, 0x1EF3},
    {0xFB, 0x1EF7}, {0xFC, 0x1EF9}, {0xFD, 0x00FD}, {0xFE, 0x1EF5},
};

// Bytes 80-FF without a Vietnamese letter read as private-use characters, so that they are
// written back as the same byte.
constexpr char32_t kUnmappedBase = 0xF700;

// The UTF-8 bytes of one character (every character of the code page takes 1 to 3).
struct Utf8Bytes {
  std::array<char, 3> bytes{};
  std::uint8_t length = 0;
};

Utf8Bytes EncodeUtf8(char32_t cp) {
  Utf8Bytes u;
  if (cp < 0x80) {
    u.bytes[0] = static_cast<char>(cp);
    u.length = 1;
  } else if (cp < 0x800) {
    u.bytes[0] = static_cast<char>(0xC0 | (cp >> 6));
    u.bytes[1] = static_cast<char>(0x80 | (cp & 0x3F));
    u.length = 2;
  } else {
    u.bytes[0] = static_cast<char>(0xE0 | (cp >> 12));
    u.bytes[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    u.bytes[2] = static_cast<char>(0x80 | (cp & 0x3F));
    u.length = 3;
  }
  return u;
}

struct Tables {
  std::array<char32_t, 256> toUnicode{};
  std::array<Utf8Bytes, 256> toUtf8{};
  std::unordered_map<char32_t, unsigned char> fromUnicode;
  Tables() {
    for (int b = 0; b < 256; ++b)
      toUnicode[b] = b < 0x80 ? static_cast<char32_t>(b) : kUnmappedBase + static_cast<char32_t>(b);
    for (const Entry& e : kTable) {
      toUnicode[e.byte] = e.cp;
      fromUnicode[e.cp] = e.byte;
    }
    for (int b = 0; b < 256; ++b) toUtf8[b] = EncodeUtf8(toUnicode[b]);
  }
};

const Tables& GetTables() {
  static const Tables t;
  return t;
}

// Decodes one code point at s[i]; advances i. Invalid sequences give the byte itself.
char32_t NextCodePoint(std::string_view s, std::size_t& i) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  int len = 0;
  char32_t cp = 0;
  if (b0 < 0x80) {
    ++i;
    return b0;
  } else if ((b0 & 0xE0) == 0xC0) {
    len = 2;
    cp = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    len = 3;
    cp = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    len = 4;
    cp = b0 & 0x07;
  } else {
    ++i;
    return b0;
  }
  if (i + len > s.size()) {
    ++i;
    return b0;
  }
  for (int k = 1; k < len; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xC0) != 0x80) {
      ++i;
      return b0;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  i += len;
  return cp;
}

// The small letter of a Vietnamese capital that the code page has no code for.
char32_t SmallLetter(char32_t cp) {
  if (cp >= 0x1EA0 && cp <= 0x1EF9 && (cp % 2) == 0) return cp + 1;  // Latin Extended Additional
  if (cp >= 0x00C0 && cp <= 0x00DD && cp != 0x00D7) return cp + 0x20;  // Latin-1 capitals
  switch (cp) {
    case 0x0128: return 0x0129;  // I tilde
    case 0x0168: return 0x0169;  // U tilde
    default: return cp;
  }
}

}  // namespace

// (Eight bytes at a time.)
bool AllAscii(std::string_view s) {
  std::size_t i = 0;
  for (; i + 8 <= s.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, s.data() + i, 8);
    if (word & 0x8080808080808080u) return false;
  }
  for (; i < s.size(); ++i)
    if (static_cast<unsigned char>(s[i]) >= 0x80) return false;
  return true;
}

std::string Tcvn3ToUtf8(std::string_view tcvn3) {
  // ASCII stands as it is (most lines of the files read).
  if (AllAscii(tcvn3)) return std::string(tcvn3);
  // Byte by byte through the table of UTF-8 sequences, into a text sized beforehand: a whole
  // file is converted at the speed of a copy.
  const Tables& t = GetTables();
  std::size_t length = 0;
  for (char c : tcvn3) length += t.toUtf8[static_cast<unsigned char>(c)].length;
  std::string out(length, '\0');
  char* o = out.data();
  for (char c : tcvn3) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x80) {
      *o++ = c;
      continue;
    }
    const Utf8Bytes& u = t.toUtf8[b];
    for (std::uint8_t k = 0; k < u.length; ++k) *o++ = u.bytes[k];
  }
  return out;
}

std::string Utf8ToTcvn3(std::string_view utf8) {
  if (AllAscii(utf8)) return std::string(utf8);
  const Tables& t = GetTables();
  std::string out;
  out.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    const char32_t cp = NextCodePoint(utf8, i);
    if (cp < 0x80) {
      out += static_cast<char>(cp);
      continue;
    }
    auto it = t.fromUnicode.find(cp);
    if (it == t.fromUnicode.end()) it = t.fromUnicode.find(SmallLetter(cp));
    if (it != t.fromUnicode.end()) {
      out += static_cast<char>(it->second);
    } else if (cp >= kUnmappedBase + 0x80 && cp <= kUnmappedBase + 0xFF) {
      out += static_cast<char>(cp - kUnmappedBase);  // a byte with no Vietnamese meaning
    } else {
      out += '?';
    }
  }
  return out;
}

std::size_t Utf8Length(std::string_view utf8) {
  std::size_t n = 0;
  std::size_t i = 0;
  const std::size_t size = utf8.size();
  while (i < size) {
    // Eight ASCII characters at a time, else one code point.
    if (i + 8 <= size) {
      std::uint64_t word;
      std::memcpy(&word, utf8.data() + i, 8);
      if ((word & 0x8080808080808080u) == 0) {
        i += 8;
        n += 8;
        continue;
      }
    }
    if (static_cast<unsigned char>(utf8[i]) < 0x80)
      ++i;
    else
      NextCodePoint(utf8, i);
    ++n;
  }
  return n;
}

}  // namespace vek
