// Numbers in the system's text files: always '.', always the C locale.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vek {

// The general real format: at most 15 significant digits, no trailing zeros or trailing point,
// fixed notation for 0.0001 <= |x| < 1E15, otherwise one digit, the point and the rest of the
// mantissa, "E" and the exponent without '+' or leading zeros ("1E-5", "2.5E15").
std::string FormatRealTrimmed(double x);

// X with exactly `decimals` digits after '.', rounded half to even on the exact binary value;
// no point when decimals is 0. Negative zero is written without its sign.
std::string FormatFixed(int decimals, double x);

// The same texts appended to `out`, for lines put together from several parts.
void AppendRealTrimmed(std::string& out, double x);
void AppendFixed(std::string& out, int decimals, double x);

// Reads a real written with '.' (leading and trailing blanks allowed; an optional sign, digits,
// an optional fraction and exponent). Empty text, other characters or a value that is not finite
// give no value.
std::optional<double> ParseReal(std::string_view text);

// The plain decimal [+|-]digits[.digits][(e|E)[+|-]digits] that starts at p, read up to end at
// the latest: its value into `value` and the end of its text returned. Read only where one
// multiplication or division rounds the value as the nearest double (at most 19 significant
// digits whose whole number is at most 2^53, times a power of ten within 1e22 either way: both
// exact); nullptr for any other text ("1.", ".5", a long exponent, ...), which ParseReal reads
// the general way.
inline const char* ParsePlainDecimal(const char* p, const char* end, double& value) {
  static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                       1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  auto digitAt = [end](const char* c) {
    return c != end && static_cast<unsigned char>(*c - '0') < 10;
  };
  bool negative = false;
  if (p != end && (*p == '-' || *p == '+')) negative = *p++ == '-';
  if (!digitAt(p)) return nullptr;
  while (p != end && *p == '0') ++p;  // not significant
  std::uint64_t mantissa = 0;
  const char* significant = p;
  for (; digitAt(p); ++p) mantissa = mantissa * 10 + static_cast<unsigned>(*p - '0');
  auto count = p - significant;
  int scale = 0;
  if (p != end && *p == '.') {
    const char* fraction = ++p;
    if (!digitAt(p)) return nullptr;
    if (mantissa == 0)
      while (p != end && *p == '0') ++p;
    const char* digits = p;
    for (; digitAt(p); ++p) mantissa = mantissa * 10 + static_cast<unsigned>(*p - '0');
    count += p - digits;
    if (p - fraction > 400) return nullptr;
    scale = -static_cast<int>(p - fraction);
  }
  if (count > 19 || mantissa > (std::uint64_t{1} << 53)) return nullptr;
  if (p != end && (*p | 0x20) == 'e') {
    ++p;
    bool down = false;
    if (p != end && (*p == '-' || *p == '+')) down = *p++ == '-';
    if (!digitAt(p)) return nullptr;
    int e = 0;
    for (int k = 0; digitAt(p); ++p, ++k) {
      if (k == 4) return nullptr;
      e = e * 10 + (*p - '0');
    }
    scale += down ? -e : e;
  }
  if (scale < -22 || scale > 22) return nullptr;
  const double m = static_cast<double>(mantissa);
  const double v = scale >= 0 ? m * kPowers[scale] : m / kPowers[-scale];
  value = negative ? -v : v;
  return p;
}

// Reads a whole number in decimal (blanks around it allowed, an optional sign).
std::optional<std::int64_t> ParseInt(std::string_view text);

}  // namespace vek
