// The entries of libvekdwg.so (abi/vekdwg.h). Only these names leave the library; everything
// else it holds (its own copy of the foundation included) stays inside. Failures reach the host as
// exceptions.
#include "abi/vekdwg.h"

#include "common/libraryhost.h"
#include "drawing/exportrun.h"

extern "C" {

VEK_ABI_EXPORT unsigned char DocSoLieuDWGDLL() { return vek::dwg::ReadDrawingData() ? 1 : 0; }

VEK_ABI_EXPORT void XuatBanVeDWGDLL(void* control) { vek::dwg::ExportDrawing(control); }

VEK_ABI_EXPORT void VekAttachHost(const VekHostServices* host) { vek::AttachLibraryToHost(host); }

}  // extern "C"
