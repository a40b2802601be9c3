// Messages of the model file's load and combination readers beyond the reader's shared ones
// (model/modelfile.h); each is shown followed by the number of the line it concerns.
#pragma once

namespace vek {

inline constexpr int kMsgTooManyLoadCases = 1940;  // a load-case count above 50
inline constexpr int kMsgTooManyBarLoads = 1941;   // a 51st load of one bar in one load case
inline constexpr int kMsgNoSuchCrane = 1942;       // a crane load naming no crane of the table
inline constexpr int kMsgBadCombination = 1943;    // a combination entry out of range or unread
inline constexpr int kMsgShortCraneTable = 1944;   // fewer crane rows than DNTAICT announces
inline constexpr int kMsgBadCraneRow = 1945;       // a crane row without its name

}  // namespace vek
