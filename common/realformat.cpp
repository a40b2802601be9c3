#include "common/realformat.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <system_error>

namespace vek {

std::string FormatRealTrimmed(double x) {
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

namespace {

// x with `decimals` decimals where the nearest whole number of x * 10^decimals is plain: that
// product below 2^40 (then rounded by less than 2^-13) and not within 2^-12 of a half, so that
// the product's nearest whole number is the nearest whole number of the exact value, the digits
// std::to_chars writes. A result that rounds to zero has no sign. Nothing otherwise.
bool QuickFixed(int decimals, double x, std::string& out) {
  static constexpr double kPowers[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
  if (decimals >= static_cast<int>(std::size(kPowers))) return false;
  const double scaled = std::fabs(x) * kPowers[decimals];
  if (!(scaled < 0x1p40)) return false;
  const double whole = std::nearbyint(scaled);
  if (!(std::fabs(scaled - whole) < 0.5 - 0x1p-12)) return false;
  char digits[24];
  char* end = std::to_chars(digits, digits + sizeof digits, static_cast<std::uint64_t>(whole)).ptr;
  const auto count = static_cast<int>(end - digits);
  out.clear();
  if (std::signbit(x) && whole != 0) out += '-';
  if (count <= decimals) {
    out += "0.";
    out.append(static_cast<std::size_t>(decimals - count), '0');
    out.append(digits, end);
  } else {
    out.append(digits, end - decimals);
    if (decimals > 0) {
      out += '.';
      out.append(end - decimals, end);
    }
  }
  return true;
}

}  // namespace

std::string FormatFixed(int decimals, double x) {
  if (decimals < 0) decimals = 0;
  if (!std::isfinite(x)) return FormatRealTrimmed(x);
  if (std::string quick; QuickFixed(decimals, x, quick)) return quick;
  char buf[400];
  auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed, decimals);
  if (res.ec != std::errc()) return FormatRealTrimmed(x);
  std::string s(buf, res.ptr);
  if (!s.empty() && s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
  return s;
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
