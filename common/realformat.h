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

// Reads a whole number in decimal (blanks around it allowed, an optional sign).
std::optional<std::int64_t> ParseInt(std::string_view text);

}  // namespace vek
