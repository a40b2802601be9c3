// libVekslvlkDll.so, the conversion of the connection results into the drawing library's input
// ".lke", loaded by name for the drawing step of a run. The run lends it its message box and
// program folder (VekAttachHost, abi/libraryhost.h), then calls GanTenFileSLLKetDLL,
// DocSoDoSLLKetDLL and, when that read succeeded, ChuyenSLLKetDLL.
#pragma once

#include "abi/libraryhost.h"

extern "C" {

void GanTenFileSLLKetDLL();        // take the model's file names
unsigned char DocSoDoSLLKetDLL();  // read the connection data; 1 read, 0 not
unsigned char ChuyenSLLKetDLL();   // write ".lke"; 1 written, 0 not

}  // extern "C"

namespace vek::abi::vekslvlkdll {

inline constexpr const char* kLibrary = "VekslvlkDll";

using StepFn = decltype(&GanTenFileSLLKetDLL);
using ResultFn = decltype(&DocSoDoSLLKetDLL);

inline constexpr const char* kAssignFiles = VEK_ABI_ENTRY_NAME(GanTenFileSLLKetDLL);
inline constexpr const char* kRead = VEK_ABI_ENTRY_NAME(DocSoDoSLLKetDLL);
inline constexpr const char* kConvert = VEK_ABI_ENTRY_NAME(ChuyenSLLKetDLL);

inline constexpr const char* kExports[] = {kAssignFiles, kRead, kConvert, kAttachHost};

}  // namespace vek::abi::vekslvlkdll
