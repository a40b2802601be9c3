// Cells and unit names of the library's text reports (node results and member check reports).
// Values are printed in the model's units and the headings name them: forces in the model's force
// unit, moments in force x length, lengths and displacements in the model's length unit, stresses
// in force per length squared.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace vek::dc {

// "T", "KG", "G", "KN", "N", "KIP"; "" for a code outside the list.
std::string ForceUnitName(std::uint8_t code);
// "M", "CM", "MM", "IN"; "" for a code outside the list.
std::string LengthUnitName(std::uint8_t code);
// The moment unit "T*M" and the stress unit "T/M2" of the model ("" when a code is unknown).
std::string MomentUnitName(std::uint8_t force, std::uint8_t length);
std::string StressUnitName(std::uint8_t force, std::uint8_t length);
// Lower-case ASCII of a unit name ("cm").
std::string LowerUnit(std::string_view name);

// The decimals that print a steel strength of the order of 2100 kG/cm2 in the model's stress unit
// with at least three significant digits: 0 for T/M2, KG/CM2, KN/M2 or N/MM2, 1 for KN/CM2 or
// KIP/IN2, 2 for T/CM2, up to 4.
int StressDecimals(std::uint8_t force, std::uint8_t length);

// fixed(v, d) right-aligned in w characters (longer texts kept whole).
std::string FixedCell(double v, int decimals, std::size_t width);
// One blank and fixed(v, d), the whole right-aligned in w characters.
std::string BlankFixedCell(double v, int decimals, std::size_t width);

}  // namespace vek::dc
