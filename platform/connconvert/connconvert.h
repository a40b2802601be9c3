// The conversion of the connection results ".con" into the drawing library's connection data
// ".lke": one head line and four data lines per drawn connection, in ".con" order.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "common/connresults.h"

namespace vek::connconvert {

// The messages carry their text id, so that the host shows them in its language (the nodes
// follow the text).
// The message when there are no connection results to draw.
inline constexpr const char* kNoResultsMessage =
    "#18622:Chưa có kết quả tính liên kết: bản vẽ không có chi tiết liên kết.";
// The message naming the connections left out of the drawing.
inline constexpr const char* kLeftOutMessage = "#18621:Không vẽ chi tiết liên kết tại nút: ";

// A value as the detail dialogs may have left it: blanks around it, a sign, one '.' or ',' as
// decimal mark; rounded half to even. None when it does not read.
std::optional<long long> ReadValue(const std::string& text);

// An angle name "L63x6", "63X6", "L63x63x6": leg and thickness. None when it does not read.
struct AngleSize {
  long long a = 0, t = 0;
};
std::optional<AngleSize> ReadAngle(const std::string& text);

// The ".lke" bytes of the results (TCVN3, CR LF); `leftOut` receives "node (code: reason)" for
// every connection not drawn, the reason a tagged part the host says in the user's language
// (TaggedPart): a refused record by the calculation's reason (TaggedRefusal), else what the
// drawing misses (no detail for its type, values missing, a value that does not read).
std::string LkeBytes(const TReadDataConjunction& results, std::vector<std::string>& leftOut);

}  // namespace vek::connconvert
