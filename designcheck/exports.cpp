// The entries of libVEKKTRADLL.so. Only these names leave the library; everything else it holds
// (its own copy of the foundation included) stays inside.
#include "designcheck/vekktradll.h"

#include "common/messagesink.h"
#include "common/programdir.h"
#include "designcheck/runsteps.h"

#define VEK_EXPORT __attribute__((visibility("default")))

extern "C" {

VEK_EXPORT void DocTepTinCauHinhDLL() { vek::dc::StepReadConfiguration(); }
VEK_EXPORT void DocSoDoKetCauDLL() { vek::dc::StepReadStructure(); }
VEK_EXPORT void ToHopNoiLucThanhDLL() { vek::dc::StepCombineMemberForces(); }
VEK_EXPORT void ToHopChuyenViDLL() { vek::dc::StepCombineDisplacements(); }
VEK_EXPORT void ToHopPhanLucDLL() { vek::dc::StepCombineReactions(); }
VEK_EXPORT void DocSoLieuThietKeKiemTraDLL() { vek::dc::StepReadDesignData(); }
VEK_EXPORT void ThietKeKiemTraCauKienDLL() { vek::dc::StepDesignCheckMembers(); }
VEK_EXPORT void LuuTruKetQuaDLL() { vek::dc::StepStoreResults(); }
VEK_EXPORT void TimTietDienDLL() { vek::dc::StepSearchSections(); }
VEK_EXPORT void KiemTraSoDoDLL() { vek::dc::StepClearStructure(); }

VEK_EXPORT unsigned char knclsdx() { return vek::dc::CapacityFlag() ? 1 : 0; }
VEK_EXPORT unsigned char odttsdx() { return vek::dc::OverallStabilityFlag() ? 1 : 0; }
VEK_EXPORT unsigned char odcbsdx() { return vek::dc::LocalStabilityFlag() ? 1 : 0; }
VEK_EXPORT unsigned char Dxsdx() { return vek::dc::DxFlag() ? 1 : 0; }
VEK_EXPORT unsigned char dysdx() { return vek::dc::DyFlag() ? 1 : 0; }

VEK_EXPORT void AttachHostDLL(vek::MessageSink* sink, const char* programDir) {
  vek::InstallMessageSink(sink);
  vek::SetProgramDirOverride(programDir ? programDir : "");
}

}  // extern "C"
