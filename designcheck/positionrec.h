// One design position of a member: its section, material, lengths, the force set under evaluation,
// the section properties and check values the design codes compute, and the result marks. The
// record is stored byte for byte in the design result file ".pt", so its layout is fixed: 648
// bytes, little-endian, reals 4-byte single precision, the three proportion limits 8-byte doubles.
// Reserved bytes are never written and stay 0. Forces, lengths and stresses are in the model's
// units unless a field says otherwise.
#pragma once
#include <bit>
#include <cstddef>
#include <cstdint>

namespace vek::dc {

static_assert(std::endian::native == std::endian::little, "the record files are little-endian");

// Values of PositionTask.
inline constexpr std::uint8_t kTaskNone = 0;
inline constexpr std::uint8_t kTaskDesign = 1;
inline constexpr std::uint8_t kTaskCheck = 2;

// Values of SectionKind.
inline constexpr std::uint8_t kSectionWelded = 0;
inline constexpr std::uint8_t kSectionRolled = 1;

// Values of MemberKind.
inline constexpr std::uint8_t kMemberBeam = 0;
inline constexpr std::uint8_t kMemberColumn = 1;

inline constexpr int kMaxThicknesses = 40;

struct PositionRec {
  std::uint8_t Reserved0[1]{};
  std::uint8_t MemberKindCopy{};  // 0 beam, 1 column; the column flag of the AISC rounding
  std::uint8_t Reserved2[2]{};
  float mu1{};            // effective-length factor in the frame plane (AISC: K)
  float mu2{};            // effective-length factor out of the plane (AISC: K)
  float SegmentLength{};  // L; the unbraced length Lb of AISC ASD
  float l0{};             // lateral buckling length, set to l0y by the TCVN stability checks
  float l0x{};            // L * mu1
  float l0y{};            // L * mu2
  std::uint8_t SectionKind{};     // kSectionWelded or (any other value) rolled
  std::uint8_t WebStiffener{};    // TCVN beams: nonzero lifts the plain web-slenderness limit
  std::uint8_t InPlaneMark{};     // TCVN columns
  std::uint8_t OutOfPlaneMark{};  // TCVN columns
  std::uint8_t RolledRow{};       // row of the rolled-section table, 1..23; 0 none
  std::uint8_t Reserved33[3]{};
  float b{};   // flange width
  float b0{};  // flange outstand
  float h{};   // overall depth
  std::uint8_t Reserved48[4]{};
  float hw{};  // web height h - 2 tf
  float tf{};  // flange thickness
  float tw{};  // web thickness
  float HMinusTf{};      // distance between flange centres
  float HalfHMinusTf{};  // (h - tf) / 2
  std::uint8_t Reserved72[32]{};
  float Af{};        // one flange b tf
  float Aw{};        // web hw tw
  float A{};         // 2 Af + Aw
  float AreaSum1{};  // TCVN columns: tw hw; AISC: 2 b tf
  float AreaSum2{};  // TCVN columns: 2 b tf; AISC: tw hw
  float Ix{};
  float Iy{};
  float ix{};
  float iy{};
  float Wx{};
  float Wy{};
  float Sx{};        // first moment of the half section about the major axis
  float LrfdWork{};  // an AISC LRFD working value that never returns to the record
  float StiffenerSpacing{};
  float StiffenerWidth{};
  float StiffenerThickness{};
  float lambdaX{};
  float lambdaY{};
  float lambdaBarX{};  // AISC LRFD: lambda c,x
  float lambdaBarY{};  // AISC LRFD: lambda c,y
  float lambdaMax{};
  float lambdaBarMax{};  // AISC LRFD: lambda c,max
  float lambdaC{};       // TCVN columns: 3.14 sqrt(E/R); AISC LRFD: column slenderness parameter
  float HSTD{};          // growth factor of the displacement redesign
  float E{};
  float R{};
  float Rc{};
  float Fy{};
  float HSPX{};    // Poisson's ratio (AISC LRFD)
  float gammaC{};  // working-condition factor
  float SigmaResult{};
  float TauResult{};
  float Q{};
  std::uint8_t Reserved236[8]{};
  float M{};
  float N{};  // axial force of the force set as the driver sets it (compression positive)
  std::uint8_t Reserved252[4]{};
  float MPrime{};  // equivalent moment of the TCVN column out-of-plane check
  std::uint8_t PositionTask{};  // kTaskNone, kTaskDesign, kTaskCheck
  std::uint8_t GrowthMode{};    // 1 depth (width follows), 2 width, 3 depth, 4 adaptive
  std::uint8_t Reserved262[2]{};
  float FixedDepth{};  // depth of growth mode 2
  float FixedWidth{};  // width of growth mode 3
  std::uint8_t ThicknessCount{};  // at most 40
  std::uint8_t Reserved273[3]{};
  float Thicknesses[kMaxThicknesses]{};  // [0 .. ThicknessCount - 1], ascending
  float m{};    // relative eccentricity (TCVN columns)
  float m1{};   // reduced relative eccentricity
  float eta{};  // shape factor
  float e{};    // eccentricity M / N
  std::uint8_t Reserved452[4]{};
  float phiY{};
  float phiC{};  // AISC LRFD: compression resistance factor
  float phiE{};
  float sigma{};
  float tau{};
  float SigmaInPlane{};
  float SigmaOutOfPlane{};
  float WebLimit{};
  float FlangeLimit{};
  std::uint8_t LocalMark{};  // marks: 1 satisfied, 0 not
  std::uint8_t StrengthMark{};
  std::uint8_t OverallMark{};
  std::uint8_t WebMark{};
  std::uint8_t FlangeMark{};
  std::uint8_t AllChecksMark{};
  std::uint8_t SectionValidMark{};
  std::uint8_t SectionClass{};  // AISC compactness class
  float fa{};  // ASD actual stresses
  float fb{};
  float fv{};
  float Fa{};  // ASD working values (kips and inches)
  float Ft{};
  float Fb{};
  float FbUncapped{};
  float Fv{};
  float Lc{};
  float rT{};
  float M1{};  // end moments and span moment for Cb (set by the driver)
  float M2{};
  float M3{};
  float Cb{};
  float QFactor{};
  float ShearFactor{};
  std::uint8_t AiscStrengthMark{};
  std::uint8_t AiscShearMark{};
  std::uint8_t Reserved566[2]{};
  float InteractionRatio{};
  float ShearRatio{};
  float phiB{};  // LRFD resistance factors
  float phiV{};
  float phiT{};
  float Pn{};  // LRFD nominal strengths
  float Pt{};
  float Pe{};
  float Mn{};
  float Vn{};
  float MA{};  // quarter-point moments (set by the driver)
  float MB{};
  float MC{};
  float Mmax{};
  double TLBH{};   // least flange-width to depth ratio of the welded design; < 1e-5: default
  double TLDCH{};
  double TLDBH{};
};

static_assert(sizeof(PositionRec) == 648);
static_assert(offsetof(PositionRec, mu1) == 4);
static_assert(offsetof(PositionRec, l0y) == 24);
static_assert(offsetof(PositionRec, SectionKind) == 28);
static_assert(offsetof(PositionRec, RolledRow) == 32);
static_assert(offsetof(PositionRec, b) == 36);
static_assert(offsetof(PositionRec, h) == 44);
static_assert(offsetof(PositionRec, hw) == 52);
static_assert(offsetof(PositionRec, HalfHMinusTf) == 68);
static_assert(offsetof(PositionRec, Af) == 104);
static_assert(offsetof(PositionRec, Sx) == 148);
static_assert(offsetof(PositionRec, StiffenerSpacing) == 156);
static_assert(offsetof(PositionRec, lambdaX) == 168);
static_assert(offsetof(PositionRec, lambdaC) == 192);
static_assert(offsetof(PositionRec, E) == 200);
static_assert(offsetof(PositionRec, gammaC) == 220);
static_assert(offsetof(PositionRec, Q) == 232);
static_assert(offsetof(PositionRec, M) == 244);
static_assert(offsetof(PositionRec, N) == 248);
static_assert(offsetof(PositionRec, MPrime) == 256);
static_assert(offsetof(PositionRec, PositionTask) == 260);
static_assert(offsetof(PositionRec, GrowthMode) == 261);
static_assert(offsetof(PositionRec, FixedDepth) == 264);
static_assert(offsetof(PositionRec, ThicknessCount) == 272);
static_assert(offsetof(PositionRec, Thicknesses) == 276);
static_assert(offsetof(PositionRec, m) == 436);
static_assert(offsetof(PositionRec, phiY) == 456);
static_assert(offsetof(PositionRec, FlangeLimit) == 488);
static_assert(offsetof(PositionRec, LocalMark) == 492);
static_assert(offsetof(PositionRec, SectionClass) == 499);
static_assert(offsetof(PositionRec, fa) == 500);
static_assert(offsetof(PositionRec, M1) == 540);
static_assert(offsetof(PositionRec, ShearFactor) == 560);
static_assert(offsetof(PositionRec, AiscStrengthMark) == 564);
static_assert(offsetof(PositionRec, InteractionRatio) == 568);
static_assert(offsetof(PositionRec, phiB) == 576);
static_assert(offsetof(PositionRec, Pn) == 588);
static_assert(offsetof(PositionRec, Mmax) == 620);
static_assert(offsetof(PositionRec, TLBH) == 624);
static_assert(offsetof(PositionRec, TLDBH) == 640);

}  // namespace vek::dc
