#include "designcheck/reportformat.h"

#include <cmath>

#include "common/realformat.h"
#include "common/units.h"
#include "designcheck/toolkit.h"
#include "designcheck/units.h"

namespace vek::dc {

std::string ForceUnitName(std::uint8_t code) {
  return code >= units::kForceT && code <= units::kForceKIP
             ? std::string(units::kForceCodeWords[code - 1])
             : std::string();
}

std::string LengthUnitName(std::uint8_t code) {
  static const char* const kNames[] = {"M", "CM", "MM", "IN"};
  return code >= 1 && code <= 4 ? kNames[code - 1] : "";
}

std::string MomentUnitName(std::uint8_t force, std::uint8_t length) {
  const std::string f = ForceUnitName(force), l = LengthUnitName(length);
  return f.empty() || l.empty() ? std::string() : f + "*" + l;
}

std::string StressUnitName(std::uint8_t force, std::uint8_t length) {
  const std::string f = ForceUnitName(force), l = LengthUnitName(length);
  return f.empty() || l.empty() ? std::string() : f + "/" + l + "2";
}

std::string LowerUnit(std::string_view name) {
  std::string s(name);
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

int StressDecimals(std::uint8_t force, std::uint8_t length) {
  const double cm = units::LengthConversionFactor(units::kLengthCM, length);
  const double strength = 2100 * units::ForceConversionFactor(units::kForceKG, force) / (cm * cm);
  const int d = 2 - static_cast<int>(std::floor(std::log10(strength)));
  return d < 0 ? 0 : d > 4 ? 4 : d;
}

std::string FixedCell(double v, int decimals, std::size_t width) {
  return PadLeft(FormatFixed(decimals, v), width);
}

std::string BlankFixedCell(double v, int decimals, std::size_t width) {
  return PadLeft(std::string(1, ' ').append(FormatFixed(decimals, v)), width);
}

}  // namespace vek::dc
