// The entries of libVekslvlkDll.so (abi/vekslvlkdll.h). Only these names leave the library;
// everything else it holds (its own copy of the foundation included) stays inside.
#include "abi/vekslvlkdll.h"

#include "common/libraryhost.h"
#include "platform/connconvert/convertlibrary.h"

extern "C" {

VEK_ABI_EXPORT void GanTenFileSLLKetDLL() { vek::connconvert::AssignFiles(); }
VEK_ABI_EXPORT unsigned char DocSoDoSLLKetDLL() { return vek::connconvert::ReadResults() ? 1 : 0; }
VEK_ABI_EXPORT unsigned char ChuyenSLLKetDLL() { return vek::connconvert::Convert() ? 1 : 0; }

VEK_ABI_EXPORT void VekAttachHost(const VekHostServices* host) { vek::AttachLibraryToHost(host); }

}  // extern "C"
