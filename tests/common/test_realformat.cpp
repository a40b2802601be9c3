#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/realformat.h"
#include "common/sectioninertia.h"

namespace vek {
namespace {

TEST(RealFormat, GeneralRealFormatTable) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {
      {static_cast<double>(0.1f), "0.100000001490116"},  // single precision widened unrounded
      {1.0 / 3.0, "0.333333333333333"},
      {2.0 / 3.0, "0.666666666666667"},
      {5E-5, "5E-5"},
      {0.0001, "0.0001"},
      {1E15, "1E15"},
      {2.5E15, "2.5E15"},
      {999999999999999.0, "999999999999999"},
      {-1.25E-7, "-1.25E-7"},
      {123456789.123456789, "123456789.123457"},
      {3, "3"},
      {0, "0"},
      {2.5, "2.5"},
      {-0.5, "-0.5"},
      {9999999999999999.0, "1E16"},
      {999999999999999.9, "1E15"},  // rounds to 15 digits first, then chooses the notation
      {0.00009999999999999999, "0.0001"},
      {1E-300, "1E-300"},
      {-12.75, "-12.75"},
      {100, "100"},
      {-42, "-42"},
      {1E14, "100000000000000"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatRealTrimmed(c.value), c.text) << c.value;
}

TEST(RealFormat, FixedDecimals) {
  EXPECT_EQ(FormatFixed(3, 2), "2.000");
  EXPECT_EQ(FormatFixed(2, -0.5), "-0.50");
  EXPECT_EQ(FormatFixed(0, 2.4), "2");
  EXPECT_EQ(FormatFixed(2, -0.001), "0.00");
  EXPECT_EQ(FormatFixed(3, 12345.6789), "12345.679");
  // The digits std::to_chars writes (a result that rounds to zero without its sign), for numbers
  // of every size, halves and near halves, whole numbers and zeros.
  auto reference = [](int decimals, double x) {
    char buf[400];
    const auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed, decimals);
    std::string t(buf, res.ptr);
    if (t[0] == '-' && t.find_first_not_of("-0.") == std::string::npos) t.erase(0, 1);
    return t;
  };
  std::vector<double> values = {0.0, -0.0, 0.5, 1.5, 2.5, -2.5, 0.125, -0.125, 0.375, 1.005,
                                2.675, 1e-300, -1e-300, 0x1p40, 0x1p40 - 1, 1e11 + 0.5, 12345.6789};
  std::uint64_t seed = 987;
  auto next = [&seed] {
    seed = seed * 6364136223846793005ull + 1442695040888963407ull;
    return seed >> 11;
  };
  for (int i = 0; i < 100000; ++i) {
    const double unit = static_cast<double>(next()) / 0x1p53;  // [0, 1)
    const int exponent = static_cast<int>(next() % 19) - 8;
    double x = unit * std::pow(10.0, exponent);
    if (i % 4 == 1) x = std::round(x * 1000) / 1000 + 0.0005;  // near a half of the last digit
    if (i % 4 == 2) x = std::ldexp(std::round(std::ldexp(unit, 12)), -13) * 1000;  // exact halves
    values.push_back(next() % 2 ? -x : x);
  }
  for (const double x : values)
    for (int decimals = 0; decimals <= 10; ++decimals)
      ASSERT_EQ(FormatFixed(decimals, x), reference(decimals, x)) << decimals << " " << x;
  // Near and past 2^64 once scaled, many decimals, the smallest numbers; appended after a text.
  for (const double x : {0x1p64, 0x1p64 - 2048, 0x1p63 + 0.5e3, 1.8e19, 9.999999999999999e18,
                         1e19, 123456789.987654321, 0.1, -0.7, 5e-324, 2.2250738585072014e-308,
                         1.7976931348623157e308, 0x1.fffffffffffffp-1, 0.05, 1e-19, 5e-20}) {
    for (int decimals = 0; decimals <= 22; ++decimals) {
      ASSERT_EQ(FormatFixed(decimals, x), reference(decimals, x)) << decimals << " " << x;
      std::string line = "V=";
      AppendFixed(line, decimals, -x);
      ASSERT_EQ(line, "V=" + reference(decimals, -x)) << decimals << " " << x;
    }
  }
}

// The general real format as it is defined: std::to_chars rounds to 15 significant digits, the
// notation follows from the rounded exponent, the zeros at the end are dropped.
std::string ReferenceRealTrimmed(double x) {
  if (std::isnan(x)) return "NAN";
  if (std::isinf(x)) return x > 0 ? "INF" : "-INF";
  if (x == 0) return "0";
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific, 14);
  const std::string sci(buf, res.ptr);  // "-d.dddddddddddddde+XX"
  const auto ePos = sci.find('e');
  const int exponent = std::stoi(sci.substr(ePos + 1));
  const bool negative = sci[0] == '-';
  std::string digits;
  for (std::size_t i = negative ? 1 : 0; i < ePos; ++i)
    if (sci[i] != '.') digits += sci[i];
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  std::string out = negative ? "-" : "";
  if (exponent >= -4 && exponent < 15) {
    if (exponent < 0) return out + "0." + std::string(-exponent - 1, '0') + digits;
    const auto intDigits = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() <= intDigits)
      return out + digits + std::string(intDigits - digits.size(), '0');
    return out + digits.substr(0, intDigits) + "." + digits.substr(intDigits);
  }
  out += digits[0];
  if (digits.size() > 1) out += "." + digits.substr(1);
  return out + "E" + std::to_string(exponent);
}

// Every kind of number the files hold and their edges: short decimals, sums with 17 digits,
// numbers within a few units of the last place of a 15-digit half, exact halves, whole numbers,
// the powers of ten and their neighbours, single precision widened, the smallest and largest.
TEST(RealFormat, GeneralRealFormatMatchesTheDefinition) {
  std::vector<double> values = {0.0, -0.0, 5e-324, 2.2250738585072014e-308, 1.7976931348623157e308,
                                std::nan(""), HUGE_VAL, -HUGE_VAL, 12345678901234.5,
                                1234567890123.25, 0.5, 1e15 - 0.5, 1e15 - 0.0625, 1e-5, 1e-4};
  for (int e = -30; e <= 30; ++e) {
    const double p = std::pow(10.0, e);
    for (const double v : {p, std::nextafter(p, 0.0), std::nextafter(p, 1e300),
                           9.99999999999999 * p, 9.999999999999995 * p, 9.9999999999999949 * p,
                           2.5 * p})
      values.push_back(v);
  }
  std::uint64_t seed = 4242;
  auto next = [&seed] {
    seed = seed * 6364136223846793005ull + 1442695040888963407ull;
    return seed >> 11;
  };
  for (int i = 0; i < 300000; ++i) {
    const double unit = static_cast<double>(next()) / 0x1p53;  // [0, 1)
    const int exponent = static_cast<int>(next() % 26) - 9;
    double x = unit * std::pow(10.0, exponent);
    switch (i % 6) {
      case 1:  // a short decimal, as typed
        x = std::round(unit * 1e4) / std::pow(10.0, static_cast<double>(next() % 8));
        break;
      case 2: {  // a 16-digit decimal ending in 5: within a few units of a 15-digit half
        const std::string t = std::to_string(100000000000000 + next() % 900000000000000) + "5e" +
                              std::to_string(exponent - 15);
        std::from_chars(t.data(), t.data() + t.size(), x);
        break;
      }
      case 3:  // whole numbers and exact binary halves
        x = std::ldexp(std::round(std::ldexp(unit, 50)), static_cast<int>(next() % 60) - 50);
        break;
      case 4:
        x = static_cast<double>(static_cast<float>(x));
        break;
      case 5:  // any bits at all
        x = std::bit_cast<double>((next() << 11) ^ next());
        break;
    }
    values.push_back(next() % 2 ? -x : x);
  }
  for (const double x : values) {
    const std::string expected = ReferenceRealTrimmed(x);
    ASSERT_EQ(FormatRealTrimmed(x), expected) << std::bit_cast<std::uint64_t>(x);
    std::string line = "X=";
    AppendRealTrimmed(line, x);
    ASSERT_EQ(line, "X=" + expected) << std::bit_cast<std::uint64_t>(x);
  }
}

TEST(RealFormat, ParsingIgnoresTheUserLocale) {
  // A locale with ',' as decimal separator must not change what files mean.
  const char* old = std::setlocale(LC_ALL, nullptr);
  std::string saved = old ? old : "C";
  std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
  EXPECT_EQ(ParseReal(" 1.5 ").value(), 1.5);
  EXPECT_EQ(FormatRealTrimmed(1.5), "1.5");
  std::setlocale(LC_ALL, saved.c_str());

  EXPECT_EQ(ParseReal("-2.5E15").value(), -2.5E15);
  EXPECT_EQ(ParseReal("+3").value(), 3.0);
  EXPECT_EQ(ParseReal(".5").value(), 0.5);
  for (const char* bad : {"", "  ", "1,5", "abc", "1.5x", "inf", "nan", "0x10", "1e999", "--1"})
    EXPECT_FALSE(ParseReal(bad).has_value()) << bad;
  EXPECT_EQ(ParseInt(" 42 ").value(), 42);
  EXPECT_EQ(ParseInt("-7").value(), -7);
  EXPECT_FALSE(ParseInt("4.2").has_value());
  EXPECT_FALSE(ParseInt("").has_value());
}

// Every number reads to the double nearest its decimal value, the one std::from_chars gives, by
// whichever way it is read: the solver's fixed and exponent forms, long digit strings, exponents
// beyond 1e22, zeros and their signs.
TEST(RealFormat, ParsedNumbersAreTheNearestDouble) {
  std::vector<std::string> texts = {"0",        "-0",         "0.0",      "-0.000",   "1",
                                    "-1.5",     "123.456",    "0.1",      "1E22",     "1E23",
                                    "9.99E-23", "1.0E-22",    "4.5E+01",  "-7.25e-3", "00012.50",
                                    "123456789012345", "1234567890123456", "0.30000000000000004",
                                    "2.2250738585072014E-308", "1.7976931348623157E308"};
  std::uint64_t seed = 12345;
  auto next = [&seed] {
    seed = seed * 6364136223846793005ull + 1442695040888963407ull;
    return seed >> 33;
  };
  for (int i = 0; i < 20000; ++i) {
    std::string t = next() % 2 ? "-" : "";
    const int whole = static_cast<int>(next() % 9), fraction = static_cast<int>(next() % 12);
    t += std::to_string(next() % 10);
    for (int k = 0; k < whole; ++k) t += static_cast<char>('0' + next() % 10);
    if (fraction > 0) t += '.';
    for (int k = 0; k < fraction; ++k) t += static_cast<char>('0' + next() % 10);
    if (next() % 2) {
      t += next() % 2 ? 'E' : 'e';
      t += std::to_string(static_cast<int>(next() % 61) - 30);
    }
    texts.push_back(t);
  }
  for (const std::string& t : texts) {
    double expected = 0;
    const auto res = std::from_chars(t.data(), t.data() + t.size(), expected);
    ASSERT_EQ(res.ec, std::errc()) << t;
    const auto v = ParseReal(t);
    ASSERT_TRUE(v.has_value()) << t;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(*v), std::bit_cast<std::uint64_t>(expected)) << t;
  }
  for (const char* bad : {"1.", ".5", "1e", "1e+", "--1", "1-2", "1.2.3", "e5", "-"})
    EXPECT_EQ(ParseReal(bad).has_value(),
              [&] {
                double x;
                const std::string_view s(bad);
                const auto r = std::from_chars(s.data(), s.data() + s.size(), x);
                return r.ec == std::errc() && r.ptr == s.data() + s.size();
              }())
        << bad;
}

// The reading of a real by the library's general path alone (the quick path of plain decimals
// left out): blanks, one '+', the characters of a decimal and std::from_chars.
std::optional<double> GeneralParseReal(std::string_view t) {
  while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
  while (!t.empty() && (t.back() == ' ' || t.back() == '\t' || t.back() == '\r')) t.remove_suffix(1);
  if (t.empty()) return std::nullopt;
  if (t.front() == '+') {
    t.remove_prefix(1);
    if (t.empty() || t.front() == '-' || t.front() == '+') return std::nullopt;
  }
  for (char c : t)
    if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
      return std::nullopt;
  double v = 0;
  const auto res = std::from_chars(t.data(), t.data() + t.size(), v, std::chars_format::general);
  if (res.ec != std::errc() || res.ptr != t.data() + t.size() || !std::isfinite(v))
    return std::nullopt;
  return v;
}

// The quick reading of plain decimals gives what the general path gives, bit for bit, and
// accepts and refuses the same texts: random digit strings of every length around the limits of
// the quick path (2^53, 19 digits, 1e22), fractions, exponents of either letter case and sign,
// zeros and their signs, blanks, stray characters; and a plain decimal read as the start of a
// longer text ends where the number ends.
TEST(RealFormat, QuickReadingMatchesTheGeneralPath) {
  std::vector<std::string> texts = {
      "",   " ",    "-",     "+",     "-0",    "+0",    "0",     "-0.0",  "0.0000000E+00",
      "1.", ".5",   "-.5",   "1.e5",  "1E+02", "1e-02", "1D+02", "1E",    "1E+",   "1E-",
      "+-1", "-+1", "--1",   "++1",   "1..2",  "1.2.3", "1e5e5", " \t1.5\r", "1 2", "inf",
      "nan", "0x10", "1,5",  "9007199254740992",  "9007199254740993",  "9007199254740991",
      "-9007199254740993.0", "18446744073709551615", "18446744073709551616",
      "9999999999999999999", "99999999999999999999", "1E22", "1E23", "1E-22", "1E-23",
      "9007199254740993E22", "9007199254740992E-22", "1.7976931348623157E308", "1E309",
      "4.9406564584124654E-324", "2.4703282292062327E-324", "1E-400", "0E400", "-0E-400",
      "0.30000000000000004", "1.00000000000000000000001", "00000000000000000000001.5",
      "0.000000000000000000000000000001", "1E0000", "1E00001", "-1.2345678E+03",
      "   1.2345678E-03", "1.2345678E+03x", "1.2345678E+03 "};
  std::uint64_t seed = 68;
  auto next = [&seed](std::uint64_t n) {
    seed = seed * 6364136223846793005ull + 1442695040888963407ull;
    return (seed >> 33) % n;
  };
  auto digits = [&](std::string& t, std::uint64_t most) {
    const auto count = next(most + 1);
    const bool zeros = next(4) == 0;
    for (std::uint64_t k = 0; k < count; ++k)
      t += static_cast<char>('0' + (zeros && next(3) != 0 ? 0 : next(10)));
  };
  static constexpr const char* kBlanks[] = {"", "", "", " ", "  ", "\t", "\r"};
  static constexpr const char* kSigns[] = {"", "", "-", "-", "+", "--", "+-", "-+"};
  static constexpr char kStray[] = {'x', '.', ',', 'e', 'E', 'd', 'D', '+', '-', ' ', '0', '9'};
  for (int i = 0; i < 300000; ++i) {
    std::string t = kBlanks[next(7)];
    t += kSigns[next(8)];
    digits(t, next(3) == 0 ? 24 : 9);
    if (next(3) != 0) {
      t += '.';
      digits(t, next(3) == 0 ? 24 : 9);
    }
    if (next(2) == 0) {
      t += "eEdD"[next(next(8) == 0 ? 4 : 2)];
      t += kSigns[next(5)];
      digits(t, next(4) == 0 ? 6 : 2);
    }
    if (next(20) == 0) t.insert(next(t.size() + 1), 1, kStray[next(sizeof kStray)]);
    t += kBlanks[next(7)];
    texts.push_back(t);
  }
  for (const std::string& t : texts) {
    const auto expected = GeneralParseReal(t);
    const auto v = ParseReal(t);
    ASSERT_EQ(v.has_value(), expected.has_value()) << '"' << t << '"';
    if (v) {
      ASSERT_EQ(std::bit_cast<std::uint64_t>(*v), std::bit_cast<std::uint64_t>(*expected)) << t;
    }
    double quick = 0;
    const char* end = ParsePlainDecimal(t.data(), t.data() + t.size(), quick);
    if (!end) continue;
    double whole = 0;
    const std::string_view head(t.data(), static_cast<std::size_t>(end - t.data()));
    const auto res = std::from_chars(head.data() + (head.front() == '+'), end, whole);
    ASSERT_TRUE(res.ec == std::errc() && res.ptr == end) << t;
    ASSERT_EQ(std::bit_cast<std::uint64_t>(quick), std::bit_cast<std::uint64_t>(whole)) << t;
    ASSERT_FALSE(end != t.data() + t.size() && *end >= '0' && *end <= '9') << t;
  }
}

TEST(SectionInertia, UnequalFlangesAgainstHandCalculation) {
  // Doubly symmetric: 2 flanges 20x1, web 1x28 (H = 30): I = 28^3/12 + 2(20/12 + 20*14.5^2).
  EXPECT_NEAR(ComputeISectionInertia(1, 30, 20, 20, 1, 1), 1829.333333 + 2 * (20.0 / 12 + 4205),
              1e-6);
  // Unequal: flange 1 30x2, flange 2 10x1, web 1x27 (H = 30). Centroid from the bottom face:
  // y = (10*0.5 + 27*14.5 + 60*29) / 97 = 22.0515...; I by parallel axes about it.
  const double y = (10 * 0.5 + 27 * 14.5 + 60 * 29.0) / 97;
  const double expected = 10.0 / 12 + 10 * (y - 0.5) * (y - 0.5) + 27.0 * 27 * 27 / 12 +
                          27 * (y - 14.5) * (y - 14.5) + 30 * 8.0 / 12 + 60 * (29 - y) * (29 - y);
  EXPECT_NEAR(ComputeISectionInertia(1, 30, 30, 10, 2, 1), expected, 1e-9 * expected);
}

}  // namespace
}  // namespace vek
