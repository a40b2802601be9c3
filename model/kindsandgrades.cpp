#include "model/kindsandgrades.h"

#include <cmath>

#include "common/steelgrades.h"
#include "common/thuvien.h"

namespace vek {

const std::array<std::string_view, kLoadCaseKindCount> kLoadKindNames = {
    "TINHTAI",     "HOATTAI1",    "HOATTAI2",    "GIOX=>",      "GIOX<=",
    "CAUTRUCDmax", "CAUTRUCDmin", "CAUTRUCT1=>", "CAUTRUCT1<=", "CAUTRUCT2=>",
    "CAUTRUCT2<=", "DONGDAT1=>",  "DONGDAT1<="};

// The names of the one steel table.
constinit const std::array<std::string_view, 13> kSteelGradeNames = [] {
  std::array<std::string_view, 13> names{};
  for (std::size_t i = 0; i < names.size(); ++i) names[i] = kSteelGrades[i].Name;
  return names;
}();

const std::array<std::string_view, 12> kCraneCapacityTexts = {
    "5", "10", "15", "20", "30", "50", "75", "100", "125", "150", "200", "250"};

std::string LoadKindName(int kind) {
  if (kind >= 1 && kind <= kLoadCaseKindCount)
    return std::string(kLoadKindNames[static_cast<std::size_t>(kind - 1)]);
  return std::string(kUnnamedLoadKind);
}

TLoadCaseKind LoadKindNamedBy(std::string_view name) {
  const std::string up = UpperAscii(name);
  for (int k = 1; k <= kLoadCaseKindCount; ++k)
    if (UpperAscii(kLoadKindNames[static_cast<std::size_t>(k - 1)]) == up)
      return static_cast<TLoadCaseKind>(k);
  return 0;
}

TLoadCaseKind LoadKindFromName(std::string_view name) {
  const TLoadCaseKind kind = LoadKindNamedBy(name);
  return kind != 0 ? kind : kCaseDead;
}

void SetDefaultCombinationFactors(TLoadCaseDef& def) {
  switch (def.Kind) {
    case kCaseDead:
      def.BasicMain = 1;
      def.BasicAdditional = 1;
      def.SpecialMain = 1;
      def.SpecialAdditional = 0.95;
      break;
    case kCaseLive1:
    case kCaseLive2:
      def.BasicMain = 1;
      def.BasicAdditional = 0.9;
      def.SpecialMain = 1;
      def.SpecialAdditional = 0.8;
      break;
    case kCaseQuakePlus:
    case kCaseQuakeMinus:
      def.SpecialMain = 1;
      def.SpecialAdditional = 1;
      break;
    default:
      if (def.Kind >= kCaseWindPlusX && def.Kind <= kCaseCraneT2Minus) {
        def.BasicMain = 1;
        def.BasicAdditional = 0.9;
      }
      break;
  }
}

int SteelGradeIndex(std::string_view name) {
  for (std::size_t i = 0; i < kSteelGradeNames.size(); ++i)
    if (kSteelGradeNames[i] == name) return static_cast<int>(i);
  return 0;
}

int CraneCapacityIndex(std::string_view text) {
  for (std::size_t i = 0; i < kCraneCapacityTexts.size(); ++i)
    if (kCraneCapacityTexts[i] == text) return static_cast<int>(i);
  return 0;
}

bool MaterialByName(std::string_view name, TVlThanh& material) {
  return MaterialByName(Model(), name, material);
}

bool MaterialValuesUsable(const TVlThanh& material) {
  return std::isfinite(material.E) && material.E > 0 && std::isfinite(material.HSPX) &&
         material.HSPX > -1;
}

bool MaterialByName(const TModel& m, std::string_view name, TVlThanh& material) {
  for (const TVlThanh& v : m.Materials)
    if (v.Name == name) {
      material = v;
      return true;
    }
  return false;
}

}  // namespace vek
