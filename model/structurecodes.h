// Codes of the structure input that the model holds: restraint codes of supports, end-release
// codes and special-bar kinds of bars, and connection types of nodes.
#pragma once
#include <cstdint>
#include <string_view>

namespace vek {

// A restraint code: six characters "1" restrained / "0" free in the order UX UY UZ RX RY RZ.
// The model keeps each distinct code once (SupportCodes, at most 200); a node stores the 1-based
// index of its code, 0 meaning free.
inline constexpr int kMaxSupportCodes = 200;
inline constexpr std::string_view kFullyFixed = "111111";
inline constexpr std::string_view kFreeNode = "000000";

// An end-release code: six characters "1" connected / "0" released in the order
// N Q2 Q3 M1 M2 M3; "111111" is no release. Every bar has a start and an end code.
inline constexpr std::string_view kNoRelease = "111111";

// A special-bar kind: one character held in a bar's start-release field in place of a release
// code. A bar whose start field is exactly "5" (crane runway beam) stays out of the analysis.
inline constexpr std::string_view kTrussBar = "2";
inline constexpr std::string_view kTensionOnlyBar = "3";
inline constexpr std::string_view kCompressionOnlyBar = "4";
inline constexpr std::string_view kCraneRunwayBar = "5";

// True for the start-field texts "2" to "5".
inline bool IsSpecialBarKind(std::string_view startCode) {
  return startCode == kTrussBar || startCode == kTensionOnlyBar ||
         startCode == kCompressionOnlyBar || startCode == kCraneRunwayBar;
}

// Connection type of a node: 0 none, 1 to 21 bar connections, 22 to 25 column bases.
using TConnectionType = std::uint8_t;
inline constexpr TConnectionType kNoConnection = 0;
inline constexpr TConnectionType kFirstBarConnection = 1;
inline constexpr TConnectionType kLastBarConnection = 21;
inline constexpr TConnectionType kFirstColumnBase = 22;
inline constexpr TConnectionType kLastColumnBase = 25;

}  // namespace vek
