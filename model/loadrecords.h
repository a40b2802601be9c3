// Load and combination records held by the global model: bar loads, load cases, combination
// data by load-case kind, load groups, user combinations and SRSS groups. The loads dialogs,
// the model file, the view and the analysis run all read and write these.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "model/limitedlist.h"

namespace vek {

inline constexpr int kMaxLoadsPerCase = 50;  // loads of one bar in one load case
inline constexpr int kMaxLoadCaseNameLength = 20;

// ---- Bar loads --------------------------------------------------------------------------------

// The kind of a bar load (one byte): 1-3 point force along local axis 1, 2, 3; 4-6 point moment
// about local 1, 2, 3; 7-9 point force along global X, Y, Z; 10-12 point moment about X, Y, Z;
// 13 uniform load in local axes; 14 uniform load in global axes; 15-17 piecewise linear along
// local 1, 2, 3; 18-20 piecewise linear along X, Y, Z; 25 self weight; 26-28 wind along local
// 1, 2, 3; 29-31 wind along X, Y, Z; 32 crane reactions with Dmax at the start node, 33 at the
// end node; 34, 35 braking force at the start node in +X, -X; 36, 37 at the end node in +X, -X.
// 21 to 24 are no bar loads (21 and 22 are the keys of nodal loads and prescribed displacements).
using TBarLoadKind = std::uint8_t;

inline constexpr TBarLoadKind kLoadPointFirst = 1;
inline constexpr TBarLoadKind kLoadPointLast = 12;
inline constexpr TBarLoadKind kLoadUniformLocal = 13;
inline constexpr TBarLoadKind kLoadUniformGlobal = 14;
inline constexpr TBarLoadKind kLoadPiecewiseFirst = 15;
inline constexpr TBarLoadKind kLoadPiecewiseLast = 20;
inline constexpr TBarLoadKind kLoadNodalForceKey = 21;         // key "F" (nodal loads)
inline constexpr TBarLoadKind kLoadNodalDisplacementKey = 22;  // key "CV" (prescribed displ.)
inline constexpr TBarLoadKind kLoadSelfWeight = 25;
inline constexpr TBarLoadKind kLoadWindFirst = 26;  // 26-28 local 1..3, 29-31 global X..Z
inline constexpr TBarLoadKind kLoadWindLast = 31;
inline constexpr TBarLoadKind kLoadCraneDmaxAtStart = 32;  // "DMAX1"
inline constexpr TBarLoadKind kLoadCraneDmaxAtEnd = 33;    // "DMAX2"
inline constexpr TBarLoadKind kLoadCraneT1PlusX = 34;      // "T1X"
inline constexpr TBarLoadKind kLoadCraneT1MinusX = 35;     // "T1-X"
inline constexpr TBarLoadKind kLoadCraneT2PlusX = 36;      // "T2X"
inline constexpr TBarLoadKind kLoadCraneT2MinusX = 37;     // "T2-X"
inline constexpr TBarLoadKind kLoadCraneFirst = 32;
inline constexpr TBarLoadKind kLoadCraneLast = 37;

inline constexpr bool IsPointLoadKind(int k) { return k >= kLoadPointFirst && k <= kLoadPointLast; }
inline constexpr bool IsUniformLoadKind(int k) {
  return k == kLoadUniformLocal || k == kLoadUniformGlobal;
}
inline constexpr bool IsPiecewiseLoadKind(int k) {
  return k >= kLoadPiecewiseFirst && k <= kLoadPiecewiseLast;
}
inline constexpr bool IsWindLoadKind(int k) { return k >= kLoadWindFirst && k <= kLoadWindLast; }
inline constexpr bool IsCraneLoadKind(int k) { return k >= kLoadCraneFirst && k <= kLoadCraneLast; }

// The model-file key of a load kind ("F1" ... "T2-X"; "F" for 21, "CV" for 22); "" for a number
// that names no kind.
std::string_view BarLoadKindKey(int kind);

// One load on one bar in one load case. Positions are fractions of the bar length from the start
// node (0 to 1); values are in the model's units. Point and piecewise kinds use up to four
// (position, value) pairs; uniform kinds keep start and end in Pos1, Pos2 and the three
// components in Val1..Val3; self weight keeps the factors along X, Y, Z in Val1..Val3; wind keeps
// the aerodynamic coefficient in Val1 and the exposed width (model length unit) in Val2; the
// crane kinds keep the crane's position in Cranes (from 0) in Val1. Unused fields are 0.
struct TBarLoad {
  TBarLoadKind Kind = 0;
  double Pos1 = 0, Val1 = 0;
  double Pos2 = 0, Val2 = 0;
  double Pos3 = 0, Val3 = 0;
  double Pos4 = 0, Val4 = 0;

  // Pair i = 1..4.
  double& Pos(int i) { return i == 1 ? Pos1 : i == 2 ? Pos2 : i == 3 ? Pos3 : Pos4; }
  double& Val(int i) { return i == 1 ? Val1 : i == 2 ? Val2 : i == 3 ? Val3 : Val4; }
  double Pos(int i) const { return i == 1 ? Pos1 : i == 2 ? Pos2 : i == 3 ? Pos3 : Pos4; }
  double Val(int i) const { return i == 1 ? Val1 : i == 2 ? Val2 : i == 3 ? Val3 : Val4; }

  bool operator==(const TBarLoad&) const = default;
};

// The loads of one bar in one load case, in the order they were added: at most 50 (adding a 51st
// throws ModelLimitError). Its size() is the load count of the case.
using TBarLoadList = LimitedList<TBarLoad, kMaxLoadsPerCase, "loads of a bar in one load case">;

// ---- Load cases -------------------------------------------------------------------------------

// One load case: its name (at most 20 characters; cases made by the program carry the keyword
// of their kind, e.g. "TINHTAI") and the number of the crane bar it was made for (0 = none).
struct TLoadCase {
  std::string Name;
  std::uint16_t CraneBar = 0;
  bool operator==(const TLoadCase&) const = default;
};

// The 13 load-case kinds, 1..13 (0 = not set). A case's kind follows from its name.
using TLoadCaseKind = std::uint8_t;
inline constexpr TLoadCaseKind kCaseDead = 1;
inline constexpr TLoadCaseKind kCaseLive1 = 2;
inline constexpr TLoadCaseKind kCaseLive2 = 3;
inline constexpr TLoadCaseKind kCaseWindPlusX = 4;
inline constexpr TLoadCaseKind kCaseWindMinusX = 5;
inline constexpr TLoadCaseKind kCaseCraneDmax = 6;
inline constexpr TLoadCaseKind kCaseCraneDmin = 7;
inline constexpr TLoadCaseKind kCaseCraneT1Plus = 8;
inline constexpr TLoadCaseKind kCaseCraneT1Minus = 9;
inline constexpr TLoadCaseKind kCaseCraneT2Plus = 10;
inline constexpr TLoadCaseKind kCaseCraneT2Minus = 11;
inline constexpr TLoadCaseKind kCaseQuakePlus = 12;
inline constexpr TLoadCaseKind kCaseQuakeMinus = 13;
inline constexpr int kLoadCaseKindCount = 13;

inline constexpr bool IsCraneCaseKind(int k) { return k >= kCaseCraneDmax && k <= kCaseCraneT2Minus; }

// The keyword of a kind in the combination section of the model file ("TT", "HT1", "HT2", "GX1",
// "GX2", "DMAX", "DMIN", "THAM1" .. "THAM4", "DD1", "DD2"); "" outside 1..13.
std::string_view CombinationKindKeyword(int kind);

// The combination data of one load case: its kind (0 = not set), the main and additional factor
// of the basic combination, those of the special combination, and its crane bar (crane kinds).
struct TLoadCaseDef {
  TLoadCaseKind Kind = 0;
  double BasicMain = 0;
  double BasicAdditional = 0;
  double SpecialMain = 0;
  double SpecialAdditional = 0;
  std::uint16_t CraneBar = 0;
  bool operator==(const TLoadCaseDef&) const = default;
};

// ---- Combinations -----------------------------------------------------------------------------

// How load combinations are formed: 0 none, 1 factors by load-case kind (LoadCaseDefs), 2 load
// groups (LoadGroups), 3 user combinations (UserCombinations).
using TCombinationMode = std::uint8_t;
inline constexpr TCombinationMode kCombinationNone = 0;
inline constexpr TCombinationMode kCombinationByKind = 1;
inline constexpr TCombinationMode kCombinationLoadGroups = 2;
inline constexpr TCombinationMode kCombinationUser = 3;

// The decimals the model file keeps of a combination factor (by kind, in a load group, in a user
// combination): the dialogs refuse a factor with more, which the file would round unseen.
inline constexpr int kCombinationFactorDecimals = 2;

inline constexpr int kMaxGroupMembers = 20;
inline constexpr int kMaxNeverTogetherSets = 20;
inline constexpr int kMaxGroupsPerSet = 5;
inline constexpr int kMaxUserCombinations = 50;
inline constexpr int kMaxCombinationEntries = 20;
inline constexpr int kMaxSrssGroups = 10;

// One load case in a load group or an SRSS group, with its four combination factors.
struct TGroupMember {
  std::uint8_t CaseNumber = 0;
  double BasicMain = 0;
  double BasicAdditional = 0;
  double SpecialMain = 0;
  double SpecialAdditional = 0;
  bool operator==(const TGroupMember&) const = default;
};

// The members of one load group (its Count is size()).
using TLoadGroup = LimitedList<TGroupMember, kMaxGroupMembers, "members of a load group">;

// Load group codes and their keywords in the model file.
inline constexpr int kGroupLongTerm = 1;     // "TT"
inline constexpr int kGroupIndependent = 2;  // "HTDL"
inline constexpr int kGroupExclusive = 3;    // "HTXK"
inline constexpr int kGroupSimultaneous = 4; // "HTDT"
inline constexpr int kGroupSpecial = 5;      // "HTDB"
std::string_view LoadGroupKeyword(int code);  // "" outside 1..5
int LoadGroupCodeFromKeyword(std::string_view keyword);  // 0 for an unknown keyword

// A set of groups that never act together: 2 to 5 group codes (its Count is Groups.size()).
struct TNeverTogetherSet {
  LimitedList<std::uint8_t, kMaxGroupsPerSet, "groups of a never-together set"> Groups;
  bool operator==(const TNeverTogetherSet&) const = default;
};

// The data of combination mode 2: five groups and the sets of groups that never act together.
// (Group 5 is Special; its member count is Special.size().)
struct TLoadGroupTable {
  TLoadGroup LongTerm;      // code 1, "TT"
  TLoadGroup Independent;   // code 2, "HTDL"
  TLoadGroup Simultaneous;  // code 4, "HTDT"
  TLoadGroup Exclusive;     // code 3, "HTXK"
  std::uint8_t SpecialCombination = 0;  // group 5 and the special factors in use
  TLoadGroup Special;       // code 5, "HTDB"
  LimitedList<TNeverTogetherSet, kMaxNeverTogetherSets, "never-together sets"> NeverTogether;

  // The group of a code 1..5; throws ModelLimitError for any other code.
  TLoadGroup& Group(int code);
  const TLoadGroup& Group(int code) const;

  bool operator==(const TLoadGroupTable&) const = default;
};

// One load case of a user combination: exactly one of the two flags is 1.
struct TCombinationEntry {
  std::uint8_t CaseNumber = 0;
  double Factor = 0;
  std::uint8_t AlgebraicSum = 0;
  std::uint8_t Srss = 0;
  bool operator==(const TCombinationEntry&) const = default;
};

// One user combination of mode 3 (its entry count is Entries.size()). Name and SrssFactor are
// kept in memory only; the model file does not carry them.
struct Knhomtai {
  std::string Name;
  LimitedList<TCombinationEntry, kMaxCombinationEntries, "entries of a load combination"> Entries;
  double SrssFactor = 0;
  bool operator==(const Knhomtai&) const = default;
};

// One SRSS group of wind or earthquake cases (only the members' case numbers are used).
struct TSrssGroup {
  LimitedList<TGroupMember, kMaxGroupMembers, "members of an SRSS group"> Members;
  double SrssFactor = 0;
  bool operator==(const TSrssGroup&) const = default;
};

// Terrain types of the wind definition (TerrainType; 0 = no wind definition).
inline constexpr int kTerrainNone = 0;
inline constexpr int kTerrainA = 1;
inline constexpr int kTerrainB = 2;
inline constexpr int kTerrainC = 3;

}  // namespace vek
