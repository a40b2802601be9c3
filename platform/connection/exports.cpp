// The entries of libVeklketDLL.so (abi/veklketdll.h). Only these names leave the library;
// everything else it holds (its own copy of the foundation included) stays inside.
#include "abi/veklketdll.h"

#include "common/libraryhost.h"
#include "platform/connection/connlibrary.h"

extern "C" {

VEK_ABI_EXPORT void GanTenFileDLL() { vek::connection::AssignFiles(); }
VEK_ABI_EXPORT unsigned char DocSoDoVELKDLL() { return vek::connection::ReadScheme() ? 1 : 0; }
VEK_ABI_EXPORT void SuLySoLieu() { vek::connection::Prepare(); }
VEK_ABI_EXPORT void TinhToanLienKet() { vek::connection::Calculate(); }

VEK_ABI_EXPORT void VekAttachHost(const VekHostServices* host) { vek::AttachLibraryToHost(host); }

}  // extern "C"
