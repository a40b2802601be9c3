#include "common/realformat.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <system_error>

namespace vek {

namespace {

// The general real format by way of std::to_chars: every double, at the cost of its general
// rounding. QuickRealTrimmed writes the same characters for the common numbers.
std::string SlowRealTrimmed(double x) {
  if (std::isnan(x)) return "NAN";
  if (std::isinf(x)) return x > 0 ? "INF" : "-INF";
  if (x == 0) return "0";
  // A whole number of up to 15 digits is its digits (the rounding below keeps it as it is).
  if (std::fabs(x) < 1e15 && x == std::trunc(x)) return std::to_string(static_cast<long long>(x));
  // Round to 15 significant digits first: the rounding decides the notation (9.99999999999999E14
  // rounds up to 1E15).
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific, 14);
  std::string sci(buf, res.ptr);  // "-d.dddddddddddddde+XX"
  const auto ePos = sci.find('e');
  int exponent = 0;
  std::from_chars(sci.data() + ePos + 1 + (sci[ePos + 1] == '+' ? 1 : 0), sci.data() + sci.size(),
                  exponent);
  const bool negative = sci[0] == '-';
  std::string digits;
  for (std::size_t i = negative ? 1 : 0; i < ePos; ++i)
    if (sci[i] != '.') digits += sci[i];
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  std::string out = negative ? "-" : "";
  if (exponent >= -4 && exponent < 15) {
    if (exponent < 0) {
      out += "0.";
      out.append(static_cast<std::size_t>(-exponent - 1), '0');
      out += digits;
    } else {
      const auto intDigits = static_cast<std::size_t>(exponent) + 1;
      if (digits.size() <= intDigits) {
        out += digits;
        out.append(intDigits - digits.size(), '0');
      } else {
        out += digits.substr(0, intDigits);
        out += '.';
        out += digits.substr(intDigits);
      }
    }
  } else {
    out += digits[0];
    if (digits.size() > 1) {
      out += '.';
      out += digits.substr(1);
    }
    out += 'E';
    out += std::to_string(exponent);
  }
  return out;
}

// The product of two 64-bit numbers, 128 bits wide.
struct Wide {
  std::uint64_t high, low;
};

Wide Multiply(std::uint64_t a, std::uint64_t b) {
#if defined(__SIZEOF_INT128__)
  __extension__ using Unsigned128 = unsigned __int128;
  const Unsigned128 p = static_cast<Unsigned128>(a) * b;
  return {static_cast<std::uint64_t>(p >> 64), static_cast<std::uint64_t>(p)};
#else
  const std::uint64_t a0 = a & 0xFFFFFFFFu, a1 = a >> 32, b0 = b & 0xFFFFFFFFu, b1 = b >> 32;
  const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
  const std::uint64_t middle = (p00 >> 32) + (p01 & 0xFFFFFFFFu) + (p10 & 0xFFFFFFFFu);
  return {p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32), (middle << 32) | (p00 & 0xFFFFFFFFu)};
#endif
}

// 10^0 to 10^19, every power of ten below 2^64.
constexpr auto kPowersOfTen = [] {
  std::array<std::uint64_t, 20> p{};
  p[0] = 1;
  for (std::size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 10;
  return p;
}();
constexpr int kMaxPower = static_cast<int>(kPowersOfTen.size()) - 1;

// "00" to "99".
constexpr auto kDigitPairs = [] {
  std::array<char, 200> p{};
  for (int i = 0; i < 100; ++i) {
    p[static_cast<std::size_t>(2 * i)] = static_cast<char>('0' + i / 10);
    p[static_cast<std::size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
  }
  return p;
}();

// The decimal digits of v at `out` (room for 20); the end. Two digits at a time from the last.
char* WriteDigits(char* out, std::uint64_t v) {
  int count = 1;
  while (count <= kMaxPower && v >= kPowersOfTen[static_cast<std::size_t>(count)]) ++count;
  char* p = out + count;
  while (v >= 100) {
    const auto pair = static_cast<std::size_t>(v % 100) * 2;
    v /= 100;
    p -= 2;
    std::memcpy(p, kDigitPairs.data() + pair, 2);
  }
  if (v >= 10)
    std::memcpy(p - 2, kDigitPairs.data() + v * 2, 2);
  else
    p[-1] = static_cast<char>('0' + v);
  return out + count;
}

// The nearest whole number of |x| * 10^power (0 <= power <= kMaxPower) worked out exactly on the
// binary value, where that number is below 2^64 and the exact value is no half: nothing otherwise
// (the caller then takes the general way). `whole` is the exact value's whole part.
bool ScaledNearest(double x, int power, std::uint64_t& nearest, std::uint64_t& whole) {
  std::uint64_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  const int biased = static_cast<int>((bits >> 52) & 0x7FF);
  std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
  int shift;  // |x| = mantissa * 2^-shift
  if (biased == 0) {
    shift = 1074;
  } else {
    mantissa |= std::uint64_t{1} << 52;
    shift = 1075 - biased;
  }
  const Wide n = Multiply(mantissa, kPowersOfTen[power]);
  if (shift <= 0) {
    // A whole number: n * 2^-shift must stay below 2^64.
    const int up = -shift;
    if (n.high != 0 || up >= 64 || (up > 0 && (n.low >> (64 - up)) != 0)) return false;
    whole = nearest = n.low << up;
    return true;
  }
  // Below 2^117 (53 + 64 bits), so past 117 bits of shift the whole part is 0 and the rest less
  // than a half.
  if (shift > 117) {
    whole = nearest = 0;
    return true;
  }
  bool above, half;  // the part shifted out against a half
  if (shift < 64) {
    if ((n.high >> shift) != 0) return false;
    whole = (n.high << (64 - shift)) | (n.low >> shift);
    const std::uint64_t rest = n.low & ((std::uint64_t{1} << shift) - 1);
    const std::uint64_t halfValue = std::uint64_t{1} << (shift - 1);
    above = rest > halfValue;
    half = rest == halfValue;
  } else if (shift == 64) {
    whole = n.high;
    above = n.low > (std::uint64_t{1} << 63);
    half = n.low == (std::uint64_t{1} << 63);
  } else {
    whole = n.high >> (shift - 64);
    const std::uint64_t rest = n.high & ((std::uint64_t{1} << (shift - 64)) - 1);
    const std::uint64_t halfValue = std::uint64_t{1} << (shift - 65);
    above = rest > halfValue || (rest == halfValue && n.low != 0);
    half = rest == halfValue && n.low == 0;
  }
  if (half) return false;
  if (above && whole == ~std::uint64_t{0}) return false;
  nearest = whole + (above ? 1 : 0);
  return true;
}

// The general real format of a finite x written at `out` (room for 32 characters): 0, or the
// exact 15-digit rounding of its binary value for 1E-5 <= |x| < 1E15 where that rounding has no
// half; nullptr otherwise.
char* QuickRealTrimmed(double x, char* out) {
  if (x == 0) {
    *out = '0';
    return out + 1;
  }
  const double magnitude = std::fabs(x);
  if (!(magnitude >= 1e-5 && magnitude < 1e15)) return nullptr;
  if (x < 0) *out++ = '-';
  // A whole number is its digits.
  if (const auto whole = static_cast<std::uint64_t>(magnitude);
      static_cast<double>(whole) == magnitude)
    return WriteDigits(out, whole);
  std::uint64_t bits;
  std::memcpy(&bits, &magnitude, sizeof bits);
  const int binary = static_cast<int>(bits >> 52) - 1023;
  // The decimal exponent: floor(binary * log10 2) at first, which is at most one too small.
  int exponent = (binary * 78913) >> 18;
  std::uint64_t digits = 0, whole = 0;
  bool found = false;
  for (int tries = 0; tries < 3 && !found; ++tries) {
    const int power = 14 - exponent;
    if (power > kMaxPower) {
      ++exponent;
      continue;
    }
    if (power < 0 || !ScaledNearest(magnitude, power, digits, whole)) return nullptr;
    if (whole >= kPowersOfTen[15])
      ++exponent;
    else if (whole < kPowersOfTen[14])
      --exponent;
    else
      found = true;
  }
  if (!found) return nullptr;
  if (digits == kPowersOfTen[15]) {  // the rounding carries into the next decade
    digits = kPowersOfTen[14];
    ++exponent;
  }
  // The significant digits without the zeros at the end (at most 14 of the 15).
  int count = 15;
  for (const int zeros : {8, 4, 2, 1}) {
    if (digits % kPowersOfTen[zeros] == 0) {
      digits /= kPowersOfTen[zeros];
      count -= zeros;
    }
  }
  if (exponent >= -4 && exponent < 15) {
    if (exponent < 0) {
      *out++ = '0';
      *out++ = '.';
      for (int i = exponent + 1; i < 0; ++i) *out++ = '0';
      return WriteDigits(out, digits);
    }
    const int integerDigits = exponent + 1;
    char* const end = WriteDigits(out, digits);
    if (count <= integerDigits) return std::fill_n(end, integerDigits - count, '0');
    std::memmove(out + integerDigits + 1, out + integerDigits,
                 static_cast<std::size_t>(count - integerDigits));
    out[integerDigits] = '.';
    return end + 1;
  }
  char* end = WriteDigits(out, digits);
  if (count > 1) {
    std::memmove(out + 2, out + 1, static_cast<std::size_t>(count - 1));
    out[1] = '.';
    ++end;
  }
  *end++ = 'E';
  return std::to_chars(end, end + 8, exponent).ptr;
}

// FormatFixed of a finite x written at `out` (room for 48 characters) from the exact rounding of
// its binary value, where x * 10^decimals is below 2^64 and no half; nullptr otherwise. A result
// that rounds to zero has no sign.
char* QuickFixed(int decimals, double x, char* out) {
  if (decimals > kMaxPower) return nullptr;
  std::uint64_t nearest, whole;
  if (!ScaledNearest(x, decimals, nearest, whole)) return nullptr;
  if (std::signbit(x) && nearest != 0) *out++ = '-';
  char* const end = WriteDigits(out, nearest);
  const auto count = static_cast<int>(end - out);
  if (count > decimals) {
    if (decimals == 0) return end;
    std::memmove(end - decimals + 1, end - decimals, static_cast<std::size_t>(decimals));
    end[-decimals] = '.';
    return end + 1;
  }
  // "0.", zeros, the digits.
  const int lead = 2 + decimals - count;
  std::memmove(out + lead, out, static_cast<std::size_t>(count));
  out[0] = '0';
  out[1] = '.';
  std::fill_n(out + 2, decimals - count, '0');
  return out + lead + count;
}

// FormatFixed by way of std::to_chars: every double and count of decimals.
std::string SlowFixed(int decimals, double x) {
  char buf[400];
  auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed, decimals);
  if (res.ec != std::errc()) return SlowRealTrimmed(x);
  std::string s(buf, res.ptr);
  if (!s.empty() && s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
  return s;
}

}  // namespace

std::string FormatRealTrimmed(double x) {
  char buf[32];
  if (std::isfinite(x))
    if (char* end = QuickRealTrimmed(x, buf)) return std::string(buf, end);
  return SlowRealTrimmed(x);
}

void AppendRealTrimmed(std::string& out, double x) {
  char buf[32];
  if (std::isfinite(x))
    if (char* end = QuickRealTrimmed(x, buf)) {
      out.append(buf, end);
      return;
    }
  out += SlowRealTrimmed(x);
}

std::string FormatFixed(int decimals, double x) {
  if (decimals < 0) decimals = 0;
  if (!std::isfinite(x)) return SlowRealTrimmed(x);
  char buf[48];
  if (char* end = QuickFixed(decimals, x, buf)) return std::string(buf, end);
  return SlowFixed(decimals, x);
}

void AppendFixed(std::string& out, int decimals, double x) {
  if (decimals < 0) decimals = 0;
  char buf[48];
  char* end = std::isfinite(x) ? QuickFixed(decimals, x, buf) : nullptr;
  if (end)
    out.append(buf, end);
  else
    out += FormatFixed(decimals, x);
}

namespace {
std::string_view TrimAsciiBlanks(std::string_view t) {
  while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
  while (!t.empty() && (t.back() == ' ' || t.back() == '\t' || t.back() == '\r')) t.remove_suffix(1);
  return t;
}
}  // namespace

std::optional<double> ParseReal(std::string_view text) {
  text = TrimAsciiBlanks(text);
  if (text.empty()) return std::nullopt;
  const char* const end = text.data() + text.size();
  if (double v = 0; ParsePlainDecimal(text.data(), end, v) == end) return v;
  if (text.front() == '+') {
    text.remove_prefix(1);
    if (text.empty() || text.front() == '-' || text.front() == '+') return std::nullopt;
  }
  // Only digits, one '.', a sign and an exponent: no "inf", "nan" or hexadecimal.
  for (char c : text) {
    if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
      return std::nullopt;
  }
  double v = 0;
  auto res = std::from_chars(text.data(), text.data() + text.size(), v,
                             std::chars_format::general);
  if (res.ec != std::errc() || res.ptr != text.data() + text.size() || !std::isfinite(v))
    return std::nullopt;
  return v;
}

std::optional<std::int64_t> ParseInt(std::string_view text) {
  text = TrimAsciiBlanks(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  std::int64_t v = 0;
  auto res = std::from_chars(text.data(), text.data() + text.size(), v);
  if (res.ec != std::errc() || res.ptr != text.data() + text.size()) return std::nullopt;
  return v;
}

}  // namespace vek
