/*
 * Builds the drawing's number texts. FormatSig takes the 15 significant digits that printf's
 * exponent form gives, rounds them by hand, and writes them in fixed or exponent notation. The
 * other routines wrap FormatSig or the shared real format, or count characters and round.
 */
#include "drawing/numberformat.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <string>
#include <vector>

#include "common/realformat.h"

namespace vek::dwg {

std::string FormatShort(double v) { return FormatRealTrimmed(v); }

std::string FormatSig(double v, int precision, int decimals) {
  if (precision < 1) precision = 1;
  if (decimals < 0) decimals = 0;
  const bool negative = std::signbit(v);
  const double a = std::fabs(v);
  // The value as 15 significant digits: digit i stands at the place 10^(e - i).
  std::vector<int> digits;
  int e = 0;
  if (a != 0 && std::isfinite(a)) {
    char buf[64];
    // %.14e writes one digit before the point and fourteen after, so digits gets 15 entries and e
    // is the decimal exponent: 1234.567 gives 1,2,3,4,5,6,7,0,… and e 3.
    std::snprintf(buf, sizeof buf, "%.14e", a);
    for (const char* p = buf; *p != 'e'; ++p)
      if (*p >= '0' && *p <= '9') digits.push_back(*p - '0');
    e = std::atoi(std::strchr(buf, 'e') + 1);
  }
  // Keep the digits down to the place 10^-decimals, and no more than `precision` of them.
  int keep = e + 1 + decimals;
  // For 1234.567 at precision 6 and decimals 3, keep is 3 + 1 + 3 = 7, cut to 6. The digits 123456
  // are kept, and the next digit, 7, rounds them up to 123457.
  if (keep > precision) keep = precision;
  std::vector<int> kept;
  // A negative keep means even the first digit lies below half of the last decimal place (0.06 at
  // no decimals), so nothing is kept and the value reads as zero.
  if (!digits.empty() && keep >= 0) {
    kept.assign(digits.begin(), digits.begin() + std::min<int>(keep, static_cast<int>(digits.size())));
    const bool up = keep < static_cast<int>(digits.size()) && digits[static_cast<std::size_t>(keep)] >= 5;
    if (up) {
      int i = static_cast<int>(kept.size()) - 1;
      while (i >= 0 && kept[static_cast<std::size_t>(i)] == 9) kept[static_cast<std::size_t>(i--)] = 0;
      if (i >= 0) {
        ++kept[static_cast<std::size_t>(i)];
      } else {
        // Every kept digit was 9, or none was kept. The carry then adds a leading 1 one place
        // higher: 999.6 at no decimals becomes 1000 with e 3, and 0.6 becomes 1.
        kept.insert(kept.begin(), 1);
        ++e;
      }
    }
  }
  bool zero = true;
  for (int d : kept)
    if (d != 0) zero = false;
  // A value rounded away entirely prints without a sign: -0.0001 at two decimals gives 0.00.
  if (zero) {
    kept.clear();
    e = 0;
  }
  // The digit at the place 10^place.
  auto digitAt = [&](int place) {
    const int i = e - place;
    return (i >= 0 && i < static_cast<int>(kept.size())) ? kept[static_cast<std::size_t>(i)] : 0;
  };
  std::string out = (negative && !zero) ? "-" : "";
  const int intDigits = zero ? 1 : (e >= 0 ? e + 1 : 1);
  // Fixed form is used while the integer digits fit the precision. 24000 at precision 6 has five
  // and prints as is; 1200 at precision 3 has four and goes to exponent form.
  if (zero || e < 0 || intDigits <= precision) {
    for (int place = std::max(e, 0); place >= 0; --place) out += static_cast<char>('0' + digitAt(place));
    if (decimals > 0) {
      out += '.';
      for (int place = -1; place >= -decimals; --place) out += static_cast<char>('0' + digitAt(place));
    }
    return out;
  }
  while (kept.size() > 1 && kept.back() == 0) kept.pop_back();
  out += static_cast<char>('0' + kept[0]);
  if (kept.size() > 1) {
    out += '.';
    for (std::size_t i = 1; i < kept.size(); ++i) out += static_cast<char>('0' + kept[i]);
  }
  out += 'E' + std::to_string(e);
  return out;
}

std::string FormatFix(double v, int precision) { return FormatSig(v, precision, 0); }

double RoundHalfEven(double v) { return std::nearbyint(v); }

int CharCount(std::string_view text) {
  int n = 0;
  for (char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  return n;
}

std::string PlateWidthText(double b1, double b2, int precision) {
  const std::string w1 = FormatFix(b1, precision), w2 = FormatFix(b2, precision);
  // The widths are compared as printed texts, so widths that round to the same text show as one.
  return w1 == w2 ? w1 : w1 + "/" + w2;
}

}  // namespace vek::dwg
