// The welded, doubly symmetric I-section of a crane runway beam: the first choice of its plates,
// its checks (normal stress with lateral bending, local wheel pressure, combined stress at the
// web-to-flange junction, lateral-torsional stability, local stability of the web between
// stiffeners) and its enlargement until it passes. Units: cm, kG, kG/cm2, kG*cm.
//
// Plate thicknesses are integers in tenths of a millimetre (1 cm = 100), so that comparisons with
// the plate list and the limits are exact.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "abi/vekbeam.h"
#include "cranebeam/craneloads.h"

namespace vek::cranebeam {

// The library's messages, each with the id of its text in the host's tables ("#id:", shown in the
// host's language, common/idtext.h ShownTaggedText).
inline constexpr const char* kMsgCraneNotFound =
    "#18971:Loại cầu trục này không tồn tại. Xin kiểm tra lại số liệu.";
inline constexpr const char* kMsgBeamTooTall =
    "#18972:Lỗi! Dầm cầu trục có chiều cao quá lớn. Xin hãy kiểm tra lại số liệu.";
inline constexpr const char* kMsgCheckData = "#18973:Lỗi! Xin kiểm tra lại số liệu.";
inline constexpr const char* kMsgTooHard = "dieu kien ban chon qua kho de thuc hien";

// Safety limits: the sizing loop and the check-and-resize loop stop with a failure after so many
// passes, and a moving-load scan is refused when it would visit more wheel positions than this.
inline constexpr int kMaxSizingPasses = 100000;
inline constexpr int kMaxCheckRounds = 1000;
inline constexpr double kMaxScanPositions = 5e7;

struct SteelValues {
  double E = 0;   // modulus of elasticity
  double R = 0;   // design strength
  double Rc = 0;  // design shear strength
};

struct RunwaySection {
  double H = 0;        // total height, whole cm
  double hmin = 0;     // stiffness height
  double hreq = 0;     // larger of the economic and the stiffness height
  double lambdaW = 0;  // web slenderness of the height band
  int tf = 0;          // flange thickness, tenths of mm
  int tw = 0;          // web thickness, tenths of mm
  double bf = 0;       // flange width, whole cm
  double hw = 0;       // web height H - 2 tf
  double Ix = 0, Iy = 0, Wx = 0;
  double a = 0;  // stiffener spacing (0: no spacing fits)
  double Tf() const { return tf / 100.0; }
  double Tw() const { return tw / 100.0; }
};

// The horizontal girder that takes the lateral moment with the top flange (abi/vekbeam.h): lever
// from its edge member to the beam axis, the edge member (area, own inertia, centroid distance)
// and its plate.
struct LateralGirder {
  double c = abi::vekbeam::kGirderLeverCm, Ac = abi::vekbeam::kGirderEdgeAreaCm2,
         Ic = abi::vekbeam::kGirderEdgeInertiaCm4, z0 = abi::vekbeam::kGirderEdgeCentroidCm,
         tp = abi::vekbeam::kGirderPlateThicknessCm;
  double x = 0;  // plate width, fixed with the flange width of the first design
};

// Everything one sizing works on.
struct BeamDesign {
  // Inputs.
  CraneLoadData loads;
  SteelValues steel;
  std::uint8_t mode = 1;    // 1: height from the economic and the stiffness height; 0: stiffness
  std::vector<int> plates;  // plate list, tenths of mm, ascending
  double railJx = 0;        // rail moment of inertia, cm4
  std::string tableDir;     // folder that holds "bangtra/"

  // Design values and actions.
  double Pmax = 0, Pd = 0, Td = 0;
  double Mmax = 0, Vmax = 0, My = 0, Mf = 0, Vf = 0, W = 0;
  int webLimit = 0, flangeLimit = 0;  // tenths of mm
  bool designImpossible = false;
  RunwaySection sec;
  LateralGirder girder;
};

// Working values of one check, for reports and tests.
struct CheckValues {
  double sigma = 0, sigmaLoc = 0, sigmaEq = 0, sigmaSt = 0, phiB = 0, lambdaLoc = 0;
};

// Web slenderness value of the height band of H; sets webLimit and flangeLimit. 1 for a height
// outside 40 < H <= 400 (with the warning above 400).
double WebLimitsByHeight(BeamDesign& d, double H);

// base ^ exponent for positive base and exponent; otherwise the warning kMsgCheckData and 1.
double PowerChecked(double base, double exponent);

// The first plate of the list (from its second entry) that is at least x and at least min, else
// the last entry; never above limit. All in tenths of mm.
int RoundUpToPlate(const std::vector<int>& plates, double x, int min, int limit);

// Span factor for the beam's own weight.
double SpanFactor(double L);

// Critical-stress coefficient of the web for delta = 2 (bf/hw) (tf/tw)^3.
double WebBucklingCoefficient(double delta);

// First design of the section. False when it cannot be completed (height out of range, which
// shows its warning, or a plate list that cannot give the plates).
bool DesignRunwayBeamSection(BeamDesign& d);

// Checks the section: 0 when it passes, 1 when a stress (or the web's local stability) is too
// high, phiB when the stability stress is the one too high.
double CheckRunwayBeamSection(BeamDesign& d, CheckValues* values = nullptr);

// Larger plates for a taller section (r 1) or a larger section modulus (r = phiB). False when the
// height leaves its range or the plates cannot be found.
bool ResizeRunwayBeamSection(BeamDesign& d, double r);

enum class LoopResult { Passed, Failed, Impossible };

// Checks and enlarges the section until it passes; reaching maxRounds checks without a pass is a
// failure (with the warning kMsgCheckData).
LoopResult CheckAndResizeLoop(BeamDesign& d, int maxRounds = kMaxCheckRounds);

}  // namespace vek::cranebeam
