// The one export of the crane runway beam library VEKBEAM, which the main program links.
// Reals are x87 extended (long double on this platform), as the library passes them.
#pragma once
#include <cstdint>

extern "C" {

// Sizes a welded I crane runway beam for a crane of capacity Capacity (tonnes) on a crane span
// CraneSpan and a beam span BeamSpan (metres); Duty 1 light or medium duty, any other value
// (0 is passed) heavy duty; the steel's E, R and Rc. Writes the web height Hw, web thickness Tw,
// flange width Bf and flange thickness Tf (cm) and the crane reactions on the column Dmax, Dmin
// and the lateral force T. Steps is the number of moving-load positions per span (20 is passed).
// Mode 1 is what the main program passes. Failures reach the caller as exceptions.
void TinhDamCauTruc(std::uint8_t Mode, long double Capacity, long double CraneSpan,
                    long double BeamSpan, long double Duty, long double SteelE, long double SteelR,
                    long double SteelRc, long double& Hw, long double& Tw, long double& Bf,
                    long double& Tf, long double& Dmax, long double& Dmin, long double& T,
                    const long double& Steps);

}  // extern "C"

namespace vek {

using TinhDamCauTrucFn = decltype(&::TinhDamCauTruc);

inline constexpr const char* kCraneBeamLibraryName = "VEKBEAM";
inline constexpr std::uint8_t kCraneBeamMode = 1;
inline constexpr long double kCraneBeamSteps = 20.0L;  // moving-load positions per span

}  // namespace vek
