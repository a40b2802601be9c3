#include "designcheck/slots.h"

#include "common/tcvn3.h"

namespace vek::dc {

std::string ShortStringEncode(std::string_view utf8) { return Utf8ToTcvn3(utf8); }
std::string ShortStringDecode(std::string_view tcvn3) { return Tcvn3ToUtf8(tcvn3); }

}  // namespace vek::dc
