// The crane runway beam library's one call, behind its export TinhDamCauTruc (abi/vekbeam.h, where
// the arguments and the result are described). The library's messages go to the installed message
// sink and its tables are read from "bangtra/" in ProgramDir(): in the shared library the host's,
// lent through the attach entry; in a test that links the core, the test's own.
#pragma once
#include <cstdint>

namespace vek::cranebeam {

bool TinhDamCauTruc(std::uint8_t Mode, double Capacity, double CraneSpan, double BeamSpan,
                    double Duty, double E, double R, double Rc, double& Hw, double& Tw, double& Bf,
                    double& Tf, double& Dmax, double& Dmin, double& T, const double& Steps);

}  // namespace vek::cranebeam
