/*
 * Checks model values against the ranges the header defines and turns those ranges into message
 * text. InFieldRange tests a value, and InUnits scales a range's bounds by the model's force and
 * length factors. FieldRangeText picks one of four sentences by whether each end is open, then
 * fills it with FieldBoundText. Alongside these are checks of model names (blanks, "=", a leading
 * "//", the TCVN3 round trip, length), of bolt-diameter lists (JoinedDiameterList tidies typed
 * text, WholeDiameterList respells the items as whole numbers), of six-place support codes, and of
 * connection strengths left at their reset values.
 */
#include "common/fieldranges.h"

#include <cmath>
#include <string_view>
#include <vector>

#include "common/idtext.h"
#include "common/realformat.h"
#include "common/tcvn3.h"

namespace vek {

namespace {

// The default sentences, one for each pairing of aboveMin and belowMax; %1 takes the min and %2
// the max.
constexpr IdText kRangeFromTo{18840, "%1 đến %2"};
constexpr IdText kRangeAboveTo{18841, "trên %1 đến %2"};
constexpr IdText kRangeFromToBelow{18962, "%1 đến dưới %2"};
constexpr IdText kRangeAboveToBelow{18963, "trên %1 đến dưới %2"};

// The factor that turns a tonne-and-metre bound into model units. For example, forceFactor 10 and
// lengthFactor 100 give Stress 10 / 10000 = 0.001, so a bound of 2.1E7 becomes 21000.
double UnitScale(FieldUnit unit, double forceFactor, double lengthFactor) {
  switch (unit) {
    case FieldUnit::None: return 1;
    case FieldUnit::Length: return lengthFactor;
    case FieldUnit::Stress: return forceFactor / (lengthFactor * lengthFactor);
    case FieldUnit::Load: return forceFactor * lengthFactor;
    case FieldUnit::LoadPerLength: return forceFactor / lengthFactor;
    case FieldUnit::UnitWeight: return forceFactor / (lengthFactor * lengthFactor * lengthFactor);
    case FieldUnit::Inertia: return lengthFactor * lengthFactor * lengthFactor * lengthFactor;
  }
  // Reached only for a value outside the enumerators, which is left unscaled.
  return 1;
}

}  // namespace

bool InFieldRange(double value, const FieldRange& range) {
  if (std::isnan(value)) return false;
  // An end is closed unless its flag is set. kPoissonRatio takes 0 and 0.49 but refuses 0.5.
  return (range.aboveMin ? value > range.min : value >= range.min) &&
         (range.belowMax ? value < range.max : value <= range.max);
}

FieldRange InUnits(const FieldRange& range, double forceFactor, double lengthFactor) {
  FieldRange r = range;
  const double scale = UnitScale(range.unit, forceFactor, lengthFactor);
  // A model without units read yet (factors 0) keeps the bounds in tonnes and metres.
  if (!(scale > 0) || !std::isfinite(scale)) return r;
  // Both bounds scale by the same positive factor, so their order and the open-end flags stay
  // valid.
  r.min *= scale;
  r.max *= scale;
  return r;
}

std::string FieldBoundText(double bound) {
  // Bounds below 1E7 in size, and infinities, go straight to the trimmed form.
  const double size = std::fabs(bound);
  if (std::isfinite(size) && size >= 1e7) {
    // For 1E11 the exponent is 11 and the mantissa 1, which rounds to itself, giving the header's
    // "1E11". For -2.5E8 the exponent is 8 and the mantissa -2.5.
    const int exponent = static_cast<int>(std::floor(std::log10(size)));
    const double mantissa = bound / std::pow(10.0, exponent);
    // Six digits of the mantissa say every bound of the table; one that needs more is said whole.
    const double rounded = std::round(mantissa * 1e5) / 1e5;
    if (std::fabs(rounded * std::pow(10.0, exponent) - bound) <= 1e-12 * size)
      return FormatRealTrimmed(rounded) + "E" + std::to_string(exponent);
  }
  return FormatRealTrimmed(bound);
}

std::string FieldRangeText(const FieldRange& range, const FieldRangeWords& words) {
  // kElasticModulus, which sets only aboveMin, takes aboveTo, which gives "above 0 to 1E11".
  const IdText& text = range.aboveMin ? (range.belowMax ? words.aboveToBelow : words.aboveTo)
                                      : (range.belowMax ? words.fromToBelow : words.fromTo);
  return FormatTextOf(text, {FieldBoundText(range.min), FieldBoundText(range.max)});
}

std::string FieldRangeText(const FieldRange& range) {
  return FieldRangeText(range,
                        {kRangeFromTo, kRangeAboveTo, kRangeFromToBelow, kRangeAboveToBelow});
}

NameCheck CheckModelName(std::string_view utf8, std::size_t maxLength) {
  NameCheck check;
  // A leading "//" would read back as a comment line, so it is reported before any character is
  // examined.
  if (utf8.starts_with("//")) return {NameFault::CommentStart, "//"};
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    // The byte count of a UTF-8 character is taken from its lead byte, and a stray continuation
    // byte counts alone. substr stops at the text's end, so a cut-off last character advances i
    // only by what is there.
    const std::size_t width = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    const std::string_view c = utf8.substr(i, width);
    i += c.size();
    // A blank, control byte, DEL or "=" ends the check at once, even when a code-page fault was
    // found earlier in the name.
    if (lead <= 0x20 || lead == 0x7F) return {NameFault::Blank, std::string(c)};
    if (c == "=") return {NameFault::Separator, "="};
    // A character the code page holds reads back as written; another (or a capital with a tone
    // mark, which the code page writes as its small letter) would come back otherwise.
    if (lead >= 0x80 && Tcvn3ToUtf8(Utf8ToTcvn3(c)) != c)
      if (check.fault == NameFault::None) check = {NameFault::NotInCodePage, std::string(c)};
  }
  // Only the first character outside the code page is reported. The length in characters is tested
  // last, so TooLong is returned only for a name with no other fault.
  if (check.fault != NameFault::None) return check;
  if (Utf8Length(utf8) > maxLength) return {NameFault::TooLong, {}};
  return check;
}

bool BoltDiameterListReads(const std::string& list, std::string* badItem) {
  if (list.empty()) return true;
  // Items are split at each comma, so "24," leaves an empty last item and "24,,27" an empty middle
  // one.
  std::string_view rest(list);
  while (true) {
    const auto comma = rest.find(',');
    const std::string_view item = rest.substr(0, comma);
    const auto v = ParseReal(item);
    // An item must parse, be whole and lie in 10 to 120: "24.5" fails the floor test, "8" the
    // range.
    if (!v || *v != std::floor(*v) || !InFieldRange(*v, ranges::kBoltDiameter)) {
      if (badItem) *badItem = std::string(item);
      return false;
    }
    if (comma == std::string_view::npos) return true;
    rest.remove_prefix(comma + 1);
  }
}

// Each item's parsed value is truncated to long long, and the 1E15 limit keeps the cast in range.
// For a list BoltDiameterListReads took, this changes only the spelling, as "0024" becomes "24".
// An empty list gives "".
std::string WholeDiameterList(const std::string& list) {
  std::string whole;
  std::string_view rest(list);
  while (!rest.empty()) {
    const auto comma = rest.find(',');
    const auto v = ParseReal(rest.substr(0, comma));
    if (!whole.empty()) whole += ',';
    // An item that does not read (a list BoltDiameterListReads refuses) stays as it is.
    whole += v && std::fabs(*v) < 1e15 ? std::to_string(static_cast<long long>(*v))
                                       : std::string(rest.substr(0, comma));
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  return whole;
}

std::string JoinedDiameterList(std::string_view typed) {
  const auto trimmed = [](std::string_view t) {
    while (!t.empty() && static_cast<unsigned char>(t.front()) <= ' ') t.remove_prefix(1);
    while (!t.empty() && static_cast<unsigned char>(t.back()) <= ' ') t.remove_suffix(1);
    return t;
  };
  typed = trimmed(typed);
  std::string list;
  // An all-blank input gives "". " 24 , " becomes "24,", whose empty last item
  // BoltDiameterListReads then refuses.
  while (!typed.empty()) {
    const auto comma = typed.find(',');
    list += trimmed(typed.substr(0, comma));
    if (comma == std::string_view::npos) break;
    list += ',';
    typed.remove_prefix(comma + 1);
  }
  return list;
}

bool SupportCodeReads(std::string_view code) {
  // Only the first six bytes count, so "1110001" reads, and a code shorter than six never does.
  if (code.size() < 6) return false;
  for (const char c : code.substr(0, 6))
    if (c != '0' && c != '1') return false;
  return true;
}

bool WeldStrengthsAtReset(double rk, double rn, double rc, double rgh, double rgt) {
  // Equality is exact: a strength that differs by any amount from its reset constant is held to
  // the range in model units.
  return rk == kResetWeldRk && rn == kResetWeldRn && rc == kResetWeldRc && rgh == kResetWeldRgh &&
         rgt == kResetWeldRgt;
}

bool BoltStrengthsAtReset(double rk, double rc, double rem) {
  return rk == kResetBoltRk && rc == kResetBoltRc && rem == kResetBoltRem;
}

bool AnchorStrengthAtReset(double rk) { return rk == kResetAnchorRk; }

}  // namespace vek
