// The entries of libVEKBEAM.so (abi/vekbeam.h). Only these names leave the library; everything
// else it holds (its own copy of the foundation included) stays inside.
#include "abi/vekbeam.h"

#include "common/libraryhost.h"
#include "cranebeam/vekbeam.h"

extern "C" {

VEK_ABI_EXPORT bool TinhDamCauTruc(std::uint8_t Mode, double Capacity, double CraneSpan,
                                   double BeamSpan, double Duty, double E, double R, double Rc,
                                   double& Hw, double& Tw, double& Bf, double& Tf, double& Dmax,
                                   double& Dmin, double& T, const double& Steps) {
  return vek::cranebeam::TinhDamCauTruc(Mode, Capacity, CraneSpan, BeamSpan, Duty, E, R, Rc, Hw,
                                        Tw, Bf, Tf, Dmax, Dmin, T, Steps);
}

VEK_ABI_EXPORT void VekAttachHost(const VekHostServices* host) { vek::AttachLibraryToHost(host); }

}  // extern "C"
