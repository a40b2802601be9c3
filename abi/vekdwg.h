// libvekdwg.so, the drawing library, loaded by name for the drawing step of a run. The run lends
// it its message box and program folder (VekAttachHost, abi/libraryhost.h; the library finds the
// model through "vekin.sys" there), then calls DocSoLieuDWGDLL and, when that read succeeded,
// XuatBanVeDWGDLL with the drawing control it lends for that one call; the run then saves the
// control's document as the model's ".dwg".
#pragma once

#include "abi/libraryhost.h"

extern "C" {

unsigned char DocSoLieuDWGDLL();         // read the run's files; 1 read, 0 not
void XuatBanVeDWGDLL(void* control);     // draw the shop drawing into the control

}  // extern "C"

namespace vek::abi::vekdwg {

inline constexpr const char* kLibrary = "vekdwg";

using ReadFn = decltype(&DocSoLieuDWGDLL);
using DrawFn = decltype(&XuatBanVeDWGDLL);

inline constexpr const char* kRead = VEK_ABI_ENTRY_NAME(DocSoLieuDWGDLL);
inline constexpr const char* kDraw = VEK_ABI_ENTRY_NAME(XuatBanVeDWGDLL);

inline constexpr const char* kExports[] = {kRead, kDraw, kAttachHost};

}  // namespace vek::abi::vekdwg
