#include "model/loadrecords.h"

#include <array>

namespace vek {

namespace {

constexpr std::array<std::string_view, 38> kLoadKeys = {
    "",   "F1", "F2", "F3", "M1", "M2", "M3", "FX", "FY", "FZ", "MX", "MY", "MZ",
    "QD", "QT", "Q1", "Q2", "Q3", "QX", "QY", "QZ", "F",  "CV", "",   "",   "TL",
    "G1", "G2", "G3", "GX", "GY", "GZ", "DMAX1", "DMAX2", "T1X", "T1-X", "T2X", "T2-X"};

constexpr std::array<std::string_view, 14> kCombinationKeywords = {
    "",    "TT",   "HT1",   "HT2",   "GX1",   "GX2", "DMAX",
    "DMIN", "THAM1", "THAM2", "THAM3", "THAM4", "DD1", "DD2"};

constexpr std::array<std::string_view, 6> kGroupKeywords = {"", "TT", "HTDL", "HTXK", "HTDT",
                                                            "HTDB"};

}  // namespace

std::string_view BarLoadKindKey(int kind) {
  return kind >= 0 && kind < static_cast<int>(kLoadKeys.size()) ? kLoadKeys[kind] : "";
}

std::string_view CombinationKindKeyword(int kind) {
  return kind >= 1 && kind <= kLoadCaseKindCount ? kCombinationKeywords[kind] : "";
}

std::string_view LoadGroupKeyword(int code) {
  return code >= 1 && code <= 5 ? kGroupKeywords[code] : "";
}

int LoadGroupCodeFromKeyword(std::string_view keyword) {
  for (int code = 1; code <= 5; ++code)
    if (kGroupKeywords[code] == keyword) return code;
  return 0;
}

TLoadGroup& TLoadGroupTable::Group(int code) {
  switch (code) {
    case kGroupLongTerm: return LongTerm;
    case kGroupIndependent: return Independent;
    case kGroupExclusive: return Exclusive;
    case kGroupSimultaneous: return Simultaneous;
    case kGroupSpecial: return Special;
    default: throw ModelLimitError("load group code " + std::to_string(code) + " is outside 1 to 5");
  }
}

const TLoadGroup& TLoadGroupTable::Group(int code) const {
  return const_cast<TLoadGroupTable*>(this)->Group(code);
}

}  // namespace vek
