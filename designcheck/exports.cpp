// The entries of libVEKKTRADLL.so (abi/vekktradll.h). Only these names leave the library;
// everything else it holds (its own copy of the foundation included) stays inside.
#include "abi/vekktradll.h"

#include "common/libraryhost.h"
#include "designcheck/runsteps.h"

extern "C" {

// Each step entry takes nothing and returns nothing: it only calls its vek::dc step, so what a
// step reads, writes or throws is decided there.
VEK_ABI_EXPORT void DocTepTinCauHinhDLL() { vek::dc::StepReadConfiguration(); }
VEK_ABI_EXPORT void DocSoDoKetCauDLL() { vek::dc::StepReadStructure(); }
VEK_ABI_EXPORT void ToHopNoiLucThanhDLL() { vek::dc::StepCombineMemberForces(); }
VEK_ABI_EXPORT void ToHopChuyenViDLL() { vek::dc::StepCombineDisplacements(); }
VEK_ABI_EXPORT void ToHopPhanLucDLL() { vek::dc::StepCombineReactions(); }
VEK_ABI_EXPORT void DocSoLieuThietKeKiemTraDLL() { vek::dc::StepReadDesignData(); }
VEK_ABI_EXPORT void ThietKeKiemTraCauKienDLL() { vek::dc::StepDesignCheckMembers(); }
VEK_ABI_EXPORT void LuuTruKetQuaDLL() { vek::dc::StepStoreResults(); }
VEK_ABI_EXPORT void TimTietDienDLL() { vek::dc::StepSearchSections(); }
// This entry runs StepClearStructure, as it stands.
VEK_ABI_EXPORT void KiemTraSoDoDLL() { vek::dc::StepClearStructure(); }

// Each flag goes out as the byte 1 for true and 0 for false, so a C caller never receives a C++
// bool.
VEK_ABI_EXPORT unsigned char knclsdx() { return vek::dc::CapacityFlag() ? 1 : 0; }
VEK_ABI_EXPORT unsigned char odttsdx() { return vek::dc::OverallStabilityFlag() ? 1 : 0; }
VEK_ABI_EXPORT unsigned char odcbsdx() { return vek::dc::LocalStabilityFlag() ? 1 : 0; }
VEK_ABI_EXPORT unsigned char Dxsdx() { return vek::dc::DxFlag() ? 1 : 0; }
VEK_ABI_EXPORT unsigned char dysdx() { return vek::dc::DyFlag() ? 1 : 0; }

// The pointer is handed on exactly as CheckRecord returns it.
VEK_ABI_EXPORT const VekCheckRecordData* VekCheckRecord() { return vek::dc::CheckRecord(); }

VEK_ABI_EXPORT void VekDesignPassesLeft(int passes) { vek::dc::SetDesignPassesLeft(passes); }

// The array and its count are passed together, unchanged, to SetSearchedBefore.
VEK_ABI_EXPORT void VekDesignSearchedBefore(const VekSearchedElement* searched, int count) {
  vek::dc::SetSearchedBefore(searched, count);
}

// The host's service table is passed unchanged to the shared AttachLibraryToHost.
VEK_ABI_EXPORT void VekAttachHost(const VekHostServices* host) { vek::AttachLibraryToHost(host); }

}  // extern "C"
