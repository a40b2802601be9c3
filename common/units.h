// The units of the system, in one place: the words of the model's force and length units and
// their factors, the conversions of stresses between the model's units, T/m2, kG/cm2 and MPa, the
// unit weight of steel and the angle conversions. Every reader, writer and dialog that names a
// unit or converts a value takes it from here. No Qt.
//
// A model keeps its values in its own units: a force unit is a number of units to the tonne
// (ForceUnitFactor: T 1, KN 10, KG 1000, N 10000, G 100000), a length unit a number of units to
// the metre (LengthUnitFactor: M 1, CM 100, MM 1000).
#pragma once
#include <cstdint>
#include <numbers>
#include <string_view>

namespace vek::units {

// A unit's word as the files write it, its factor, and its symbol as captions and the names of
// quantities show it ("kN", "kN/m2").
struct UnitWord {
  std::string_view word;
  int factor;
  std::string_view symbol;
};
inline constexpr UnitWord kForceUnits[] = {
    {"T", 1, "T"}, {"KN", 10, "kN"}, {"KG", 1000, "kG"}, {"N", 10000, "N"}, {"G", 100000, "g"}};
inline constexpr UnitWord kLengthUnits[] = {{"M", 1, "m"}, {"CM", 100, "cm"}, {"MM", 1000, "mm"}};

// The factor of a unit's word (upper case as the files write it); 0 for a word that is none.
int ForceUnitFactor(std::string_view word);
int LengthUnitFactor(std::string_view word);
// The word of a factor; "" for a factor that is none.
std::string_view ForceUnitWord(int factor);
std::string_view LengthUnitWord(int factor);
// The symbol of a factor; the tonne's and the metre's for a factor that is none.
std::string_view ForceUnitSymbol(int factor);
std::string_view LengthUnitSymbol(int factor);

// Lengths: millimetres to the metre, and a model length unit in millimetres (1000 / factor: M 1000,
// CM 10, MM 1). Forces: kilograms-force to the tonne.
inline constexpr double kMillimetresPerMetre = 1000;
constexpr double MillimetresPerUnit(double lengthFactor) {
  return kMillimetresPerMetre / lengthFactor;
}
inline constexpr double kCentimetresPerMetre = 100;
inline constexpr double kKgPerTonne = 1000;
// Newtons to the kilonewton.
inline constexpr double kNewtonsPerKilonewton = 1000;
// Newtons to the tonne-force, taken as 10 kN.
inline constexpr double kNewtonsPerTonne = 10000;

// The unit codes of the design-check library and the member design program, as their settings
// give them: force T 1, KG 2, G 3, KN 4, N 5, KIP 6; length M 1, CM 2, MM 3, INCHES 4.
inline constexpr std::uint8_t kForceT = 1;
inline constexpr std::uint8_t kForceKG = 2;
inline constexpr std::uint8_t kForceG = 3;
inline constexpr std::uint8_t kForceKN = 4;
inline constexpr std::uint8_t kForceN = 5;
inline constexpr std::uint8_t kForceKIP = 6;
inline constexpr std::uint8_t kLengthM = 1;
inline constexpr std::uint8_t kLengthCM = 2;
inline constexpr std::uint8_t kLengthMM = 3;
inline constexpr std::uint8_t kLengthINCHES = 4;

// The words of the coded units as the settings line writes them ("DONVI=KN,MM"), the code's
// word at code - 1.
inline constexpr std::string_view kForceCodeWords[] = {"T", "KG", "G", "KN", "N", "KIP"};
inline constexpr std::string_view kLengthCodeWords[] = {"M", "CM", "MM", "INCHES"};

// The inch is 25.4 mm exactly; the kip, 1000 lbf, is 4.4482216152605 kN exactly (0.44482216152605
// of the tonne-force as this system takes it, 10 kN).
inline constexpr double kMillimetresPerInch = 25.4;
inline constexpr double kKilonewtonsPerKip = 4.4482216152605;

// The factor that turns a length in the coded unit `from` into the coded unit `to`, and the same
// for forces. A code outside the lists (0 included) gives 1.
double LengthConversionFactor(std::uint8_t from, std::uint8_t to);
double ForceConversionFactor(std::uint8_t from, std::uint8_t to);

// Stresses. 1 T/m2 is 1000 kG on 10000 cm2, 0.1 kG/cm2, and is taken as 0.01 MPa (a tonne-force
// as 10 kN), as the steel tables of the codes are written.
inline constexpr double kMpaPerTonnePerSquareMetre = 0.01;
inline constexpr double kTonnesPerSquareMetreInMpa = 100;
inline constexpr double kTonnesPerSquareMetreInKgPerSquareCm = 10;

// Model stress units to the T/m2: forceFactor / lengthFactor^2 (a stress in T/m2 times this is
// the stress in the model's units).
constexpr double StressFactor(double forceFactor, double lengthFactor) {
  return forceFactor / (lengthFactor * lengthFactor);
}
// A stress in T/m2, and a unit weight in T/m3, in the model's units.
constexpr double ModelStress(double tonnesPerSquareMetre, double forceFactor, double lengthFactor) {
  return tonnesPerSquareMetre * forceFactor / (lengthFactor * lengthFactor);
}
constexpr double ModelUnitWeight(double tonnesPerCubicMetre, double forceFactor,
                                 double lengthFactor) {
  return tonnesPerCubicMetre * forceFactor / (lengthFactor * lengthFactor * lengthFactor);
}
// MPa to the model's stress unit: a stress in the model's units times this is the stress in MPa.
constexpr double MpaPerModelStress(double forceFactor, double lengthFactor) {
  return lengthFactor * lengthFactor / forceFactor * kMpaPerTonnePerSquareMetre;
}
// A stress in the model's units in T/m2 and in kG/cm2.
constexpr double TonnesPerSquareMetre(double stress, double forceFactor, double lengthFactor) {
  return stress * (lengthFactor * lengthFactor) / forceFactor;
}
constexpr double KgPerSquareCm(double stress, double forceFactor, double lengthFactor) {
  return TonnesPerSquareMetre(stress, forceFactor, lengthFactor) /
         kTonnesPerSquareMetreInKgPerSquareCm;
}

// Steel: its unit weight, 7.85 T/m3 (7850 kg/m3).
inline constexpr double kSteelUnitWeight = 7.85;
inline constexpr double kSteelKgPerCubicMetre = kSteelUnitWeight * kKgPerTonne;

// Angles.
inline constexpr double kRadiansPerDegree = std::numbers::pi / 180;
inline constexpr double kDegreesPerRadian = 180 / std::numbers::pi;
// An angle in degrees in radians (deg pi / 180), in radians in degrees (rad 180 / pi) and in
// tenths of a degree (rad 1800 / pi, as a font's escapement takes it).
constexpr double Radians(double degrees) { return degrees * std::numbers::pi / 180; }
constexpr double Degrees(double radians) { return radians * 180 / std::numbers::pi; }
constexpr double TenthsOfDegree(double radians) { return radians * 1800 / std::numbers::pi; }

}  // namespace vek::units
