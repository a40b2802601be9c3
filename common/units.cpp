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

}  // namespace

int ForceUnitFactor(std::string_view word) { return FactorOf(kForceUnits, word); }
int LengthUnitFactor(std::string_view word) { return FactorOf(kLengthUnits, word); }
std::string_view ForceUnitWord(int factor) { return WordOf(kForceUnits, factor); }
std::string_view LengthUnitWord(int factor) { return WordOf(kLengthUnits, factor); }
std::string_view ForceUnitSymbol(int factor) { return SymbolOf(kForceUnits, factor); }
std::string_view LengthUnitSymbol(int factor) { return SymbolOf(kLengthUnits, factor); }

}  // namespace vek::units
