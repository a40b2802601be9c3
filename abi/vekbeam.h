// libVEKBEAM.so, the crane runway beam library, linked by the main program.
//
// Its entry sizes a welded, doubly symmetric I-section crane runway beam for one crane and one
// beam span and gives the crane reactions the beam passes to the frame column. It reads its
// tables on every call from "bangtra/" in the program folder: "CAU TRUC.txt" (cranes, rails,
// plates, steels) and "bang 3.7.txt", "bang 3.8.txt", "bang 3.9.txt" (web stability
// coefficients). The host lends it its message box and program folder with VekAttachHost
// (abi/libraryhost.h) for each use.
#pragma once
#include <cstdint>

#include "abi/libraryhost.h"

extern "C" {

// Mode      1: height from the larger of the economic and the stiffness height (what the main
//           program passes); 0: the stiffness height with a web of at most 1.8 cm and its web rule.
// Capacity  crane capacity, t (> 0); must equal a capacity of the crane table exactly.
// CraneSpan crane span, m (> 0); selects the first span row at least as long (else the last).
// BeamSpan  runway beam span, m (> 0).
// Duty      1 light or medium duty, any other value heavy duty.
// E, R, Rc  the steel's modulus, design strength and design shear strength, kG/cm2 (> 0).
// Hw, Tw, Bf, Tf  receive the web height, web thickness, flange width, flange thickness, cm.
// Dmax, Dmin, T   receive the largest vertical reaction on the column, the reaction of the wheels
//           on the other rail at the same wheel positions and the lateral force, kG.
// Steps     moving-load positions per beam span for the reactions (> 0; only read).
//
// Returns true when the beam was sized: all seven results are written. False, with the library's
// warning shown, when the crane is not in the table or the input cannot be sized (a capacity,
// crane or beam span, steel value or step count that is not a finite number above 0, a height
// out of range, no section found within the iteration limits); the plate results are then not
// written, and the reactions only when the crane's loads could be set up. (Mode 0 only: a
// section that cannot meet the mode's web rule is written as reached, with its message, and
// false is returned.) A table file that cannot be read (a folder included), or a table value
// that is not a number, throws an exception derived from std::runtime_error naming the file and
// the line.
bool TinhDamCauTruc(std::uint8_t Mode, double Capacity, double CraneSpan, double BeamSpan,
                    double Duty, double E, double R, double Rc, double& Hw, double& Tw, double& Bf,
                    double& Tf, double& Dmax, double& Dmin, double& T, const double& Steps);

}  // extern "C"

namespace vek::abi::vekbeam {

inline constexpr const char* kLibrary = "VEKBEAM";

using TinhDamCauTrucFn = decltype(&TinhDamCauTruc);

inline constexpr const char* kSizeBeam = VEK_ABI_ENTRY_NAME(TinhDamCauTruc);

// Every entry of the library.
inline constexpr const char* kExports[] = {kSizeBeam, kAttachHost};

// The horizontal (lateral) girder that the sizing counts on: the lateral moment of the crane is
// taken by the beam's top flange together with a girder of an 8 mm plate and an edge member of
// 30.6 cm2 (own inertia 248 cm4, centroid 3.0 cm from its back) whose axis lies 100 cm from the
// beam axis. The plate reaches from the edge member to 6 cm over the top flange, so its width is
// 100 - 3.0 - bf/2 + 6 cm, fixed with the flange width bf of the first choice of the section (an
// enlarged flange keeps the plate). Without that girder the beam is not checked: it must be built.
inline constexpr double kGirderLeverCm = 100;
inline constexpr double kGirderEdgeAreaCm2 = 30.6;
inline constexpr double kGirderEdgeInertiaCm4 = 248;
inline constexpr double kGirderEdgeCentroidCm = 3.0;
inline constexpr double kGirderPlateThicknessCm = 0.8;
inline constexpr double kGirderPlateOverlapCm = 6;
constexpr double GirderPlateWidthCm(double flangeWidthCm) {
  return kGirderLeverCm - kGirderEdgeCentroidCm - flangeWidthCm / 2 + kGirderPlateOverlapCm;
}

}  // namespace vek::abi::vekbeam
