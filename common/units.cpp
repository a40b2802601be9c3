#include "common/units.h"

#include <span>

namespace vek::units {

namespace {

int FactorOf(std::span<const UnitWord> table, std::string_view word) {
  for (const UnitWord& u : table)
    if (u.word == word) return u.factor;
  return 0;
}

std::string_view WordOf(std::span<const UnitWord> table, int factor) {
  for (const UnitWord& u : table)
    if (u.factor == factor) return u.word;
  return {};
}

std::string_view SymbolOf(std::span<const UnitWord> table, int factor) {
  for (const UnitWord& u : table)
    if (u.factor == factor) return u.symbol;
  return table.front().symbol;
}

// Each coded unit's size in tenths of a millimetre, and in grams-force (a tonne-force taken as 10
// kN, so a gram-force is 0.01 N): whole numbers but for the kip, so a factor between any two other
// units is the double nearest the exact ratio.
constexpr double kLengthTenthsOfMm[] = {10 * kMillimetresPerMetre, 100, 10,
                                        10 * kMillimetresPerInch};
// The kip in grams-force: kKilonewtonsPerKip times 1e5, written out so that no rounding comes in.
constexpr double kGramsForcePerKip = 444822.16152605;
constexpr double kGramsForce[] = {1e6, 1e3, 1, 1e5, 1e2, kGramsForcePerKip};

}  // namespace

int ForceUnitFactor(std::string_view word) { return FactorOf(kForceUnits, word); }
int LengthUnitFactor(std::string_view word) { return FactorOf(kLengthUnits, word); }
std::string_view ForceUnitWord(int factor) { return WordOf(kForceUnits, factor); }
std::string_view LengthUnitWord(int factor) { return WordOf(kLengthUnits, factor); }
std::string_view ForceUnitSymbol(int factor) { return SymbolOf(kForceUnits, factor); }
std::string_view LengthUnitSymbol(int factor) { return SymbolOf(kLengthUnits, factor); }

double LengthConversionFactor(std::uint8_t from, std::uint8_t to) {
  if (from < kLengthM || from > kLengthINCHES || to < kLengthM || to > kLengthINCHES) return 1.0;
  return kLengthTenthsOfMm[from - 1] / kLengthTenthsOfMm[to - 1];
}

double ForceConversionFactor(std::uint8_t from, std::uint8_t to) {
  if (from < kForceT || from > kForceKIP || to < kForceT || to > kForceKIP) return 1.0;
  return kGramsForce[from - 1] / kGramsForce[to - 1];
}

}  // namespace vek::units
