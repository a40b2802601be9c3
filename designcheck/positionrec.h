// One design position of a member: its section, material, lengths, the force set under evaluation,
// the section properties and check values the design codes compute, and the result marks. The
// record is stored in every station block of the design result file ".pt"; its layout and its
// serialiser are shared with the main program (common/resultrecords.h).
#pragma once
#include <type_traits>
#include <utility>

#include "common/resultrecords.h"

namespace vek::dc {

using rec::PositionRec;

// Values of PositionTask.
using rec::kTaskCheck;
using rec::kTaskDesign;
using rec::kTaskNone;

// Values of SectionKind.
using rec::kSectionRolled;
using rec::kSectionWelded;

// Values of MemberKind.
using rec::kMemberBeam;
using rec::kMemberColumn;

using rec::kMaxThicknesses;

// A design position in double precision: the fields of PositionRec under the same names, without
// the file layout. The evaluations of the design codes are written once for both records; the
// member design program runs them on this one.
struct PositionD {
  std::uint8_t MemberKindCopy{};  // 0 beam, 1 column; the column flag of the AISC rounding
  double mu1{};                  // effective-length factor in the frame plane (AISC: K)
  double mu2{};                  // effective-length factor out of the plane (AISC: K)
  double SegmentLength{};        // L; the unbraced length Lb of AISC ASD
  double l0{};                   // lateral buckling length, set to l0y by the TCVN stability checks
  double l0x{};                  // L * mu1
  double l0y{};                  // L * mu2
  std::uint8_t SectionKind{};   // kSectionWelded or (any other value) rolled
  std::uint8_t WebStiffener{};  // TCVN beams: nonzero lifts the plain web-slenderness limit
  std::uint8_t InPlaneMark{};   // TCVN columns
  std::uint8_t OutOfPlaneMark{};  // TCVN columns
  std::uint8_t RolledRow{};       // row of the rolled-section table, 1..23; 0 none
  double b{};   // flange width
  double b0{};  // flange outstand
  double h{};   // overall depth
  double hw{};            // web height h - 2 tf
  double tf{};            // flange thickness
  double tw{};            // web thickness
  double HMinusTf{};      // distance between flange centres
  double HalfHMinusTf{};  // (h - tf) / 2
  double Af{};        // one flange b tf
  double Aw{};        // web hw tw
  double A{};         // 2 Af + Aw
  double AreaSum1{};  // TCVN columns: tw hw; AISC: 2 b tf
  double AreaSum2{};  // TCVN columns: 2 b tf; AISC: tw hw
  double Ix{};
  double Iy{};
  double ix{};
  double iy{};
  double Wx{};
  double Wy{};
  double Sx{};        // first moment of the half section about the major axis
  double LrfdWork{};  // an AISC LRFD working value that never returns to the record
  double StiffenerSpacing{};
  double StiffenerWidth{};
  double StiffenerThickness{};
  double lambdaX{};
  double lambdaY{};
  double lambdaBarX{};  // AISC LRFD: lambda c,x
  double lambdaBarY{};  // AISC LRFD: lambda c,y
  double lambdaMax{};
  double lambdaBarMax{};  // AISC LRFD: lambda c,max
  double lambdaC{};       // TCVN columns: 3.14 sqrt(E/R); AISC LRFD: column slenderness parameter
  double HSTD{};          // growth factor of the displacement redesign
  double E{};
  double R{};
  double Rc{};
  double Fy{};
  double HSPX{};    // Poisson's ratio (AISC LRFD)
  double gammaC{};  // working-condition factor
  double SigmaResult{};
  double TauResult{};
  double Q{};
  double M{};
  double N{};  // axial force of the force set as the driver sets it (compression positive)
  double MPrime{};               // equivalent moment of the TCVN column out-of-plane check
  std::uint8_t PositionTask{};  // kTaskNone, kTaskDesign, kTaskCheck
  std::uint8_t GrowthMode{};    // 1 depth (width follows), 2 width, 3 depth, 4 adaptive
  double FixedDepth{};             // depth of growth mode 2
  double FixedWidth{};             // width of growth mode 3
  std::uint8_t ThicknessCount{};  // at most 40
  double Thicknesses[kMaxThicknesses]{};  // [0 .. ThicknessCount - 1], ascending
  double m{};                             // relative eccentricity (TCVN columns)
  double m1{};                            // reduced relative eccentricity
  double eta{};                           // shape factor
  double e{};                             // eccentricity M / N
  double phiY{};
  double phiC{};  // AISC LRFD: compression resistance factor
  double phiE{};
  double sigma{};
  double tau{};
  double SigmaInPlane{};
  double SigmaOutOfPlane{};
  double WebLimit{};
  double FlangeLimit{};
  std::uint8_t LocalMark{};  // marks: 1 satisfied, 0 not
  std::uint8_t StrengthMark{};
  std::uint8_t OverallMark{};
  std::uint8_t WebMark{};
  std::uint8_t FlangeMark{};
  std::uint8_t AllChecksMark{};
  std::uint8_t SectionValidMark{};
  std::uint8_t SectionClass{};  // AISC compactness class
  double fa{};                   // ASD actual stresses
  double fb{};
  double fv{};
  double Fa{};  // ASD working values (kips and inches)
  double Ft{};
  double Fb{};
  double FbUncapped{};
  double Fv{};
  double Lc{};
  double rT{};
  double M1{};  // end moments and span moment for Cb (set by the driver)
  double M2{};
  double M3{};
  double Cb{};
  double QFactor{};
  double ShearFactor{};
  std::uint8_t AiscStrengthMark{};
  std::uint8_t AiscShearMark{};
  double InteractionRatio{};
  double ShearRatio{};
  double phiB{};  // LRFD resistance factors
  double phiV{};
  double phiT{};
  double Pn{};  // LRFD nominal strengths
  double Pt{};
  double Pe{};
  double Mn{};
  double Vn{};
  double MA{};  // quarter-point moments (set by the driver)
  double MB{};
  double MC{};
  double Mmax{};
  double TLBH{};  // least flange-width to depth ratio of the welded design; < 1e-5: default
  double TLDCH{};
  double TLDBH{};
};

// The real type of a position record (float for PositionRec, double for PositionD).
template <class P>
using RealOf = std::remove_cvref_t<decltype(std::declval<P&>().b)>;

// The largest moment of the segment that the LRFD moment gradient divides by: the library takes
// the larger of the span moment and the larger end moment of the force set; the member design
// program gives it itself.
double SegmentMaxMoment(const PositionRec& w);
inline double SegmentMaxMoment(const PositionD& w) { return w.Mmax; }

}  // namespace vek::dc
