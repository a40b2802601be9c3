#include "common/fieldranges.h"

#include <cmath>
#include <string_view>
#include <vector>

#include "common/idtext.h"
#include "common/realformat.h"

namespace vek {

namespace {

constexpr IdText kRangeFromTo{18840, "%1 đến %2"};
constexpr IdText kRangeAboveTo{18841, "trên %1 đến %2"};

double UnitScale(FieldUnit unit, double forceFactor, double lengthFactor) {
  switch (unit) {
    case FieldUnit::None: return 1;
    case FieldUnit::Length: return lengthFactor;
    case FieldUnit::Stress: return forceFactor / (lengthFactor * lengthFactor);
    case FieldUnit::Load: return forceFactor * lengthFactor;
  }
  return 1;
}

}  // namespace

bool InFieldRange(double value, const FieldRange& range) {
  if (std::isnan(value)) return false;
  return (range.aboveMin ? value > range.min : value >= range.min) && value <= range.max;
}

FieldRange InUnits(const FieldRange& range, double forceFactor, double lengthFactor) {
  FieldRange r = range;
  const double scale = UnitScale(range.unit, forceFactor, lengthFactor);
  // A model without units read yet (factors 0) keeps the bounds in tonnes and metres.
  if (!(scale > 0) || !std::isfinite(scale)) return r;
  r.min *= scale;
  r.max *= scale;
  return r;
}

std::string FieldRangeText(const FieldRange& range) {
  return FormatTextOf(range.aboveMin ? kRangeAboveTo : kRangeFromTo,
                      {FormatRealTrimmed(range.min), FormatRealTrimmed(range.max)});
}

bool BoltDiameterListReads(const std::string& list, std::string* badItem) {
  if (list.empty()) return true;
  std::string_view rest(list);
  while (true) {
    const auto comma = rest.find(',');
    const std::string_view item = rest.substr(0, comma);
    const auto v = ParseReal(item);
    if (!v || *v != std::floor(*v) || !InFieldRange(*v, ranges::kBoltDiameter)) {
      if (badItem) *badItem = std::string(item);
      return false;
    }
    if (comma == std::string_view::npos) return true;
    rest.remove_prefix(comma + 1);
  }
}

bool WeldStrengthsAtReset(double rk, double rn, double rc, double rgh, double rgt) {
  return rk == 18275 && rn == 21500 && rc == 12500 && rgh == 18000 && rgt == 16425;
}

bool BoltStrengthsAtReset(double rk, double rc, double rem) {
  return rk == 25550 && rc == 19000 && rem == 37000;
}

bool AnchorStrengthAtReset(double rk) { return rk == 14600; }

}  // namespace vek
