// The member design program's data: the one member record, the steel grade and rolled I-section
// tables in double precision, the unit codes of the member data and the plate-thickness rule of
// the design loops.
//
// All member data are in metres and tonnes (forces T, moments T.m, strengths and E in T/m2); the
// window sets LengthUnit and ForceUnit to 1 (M, T).
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/fieldranges.h"
#include "designcheck/steeltables.h"

namespace vek::member {

inline constexpr int kMaxPlateThicknesses = 40;

// The sizes a welded section may have, in metres: the window's ranges of a checked section, and
// the bounds of a design (which starts within them and finds no section beyond them), as the
// range table gives them (common/fieldranges.h).
struct PlateSizeRange {
  double Min, Max;
};
inline constexpr PlateSizeRange kDepthRange{ranges::kMemberDepth.min,
                                            ranges::kMemberDepth.max};  // H
inline constexpr PlateSizeRange kWidthRange{ranges::kMemberFlangeWidth.min,
                                            ranges::kMemberFlangeWidth.max};  // B
inline constexpr PlateSizeRange kThicknessRange{ranges::kMemberPlateThickness.min,
                                                ranges::kMemberPlateThickness.max};  // Dtc, Dtb

// The member under design or check: input, section, properties, working values of the design
// codes and their results. Flags are 0 (false) or 1 (true).
struct MemberRecord {
  std::uint8_t IsColumn{};  // 0 beam, 1 column
  double MuX{};             // effective-length factor in the frame plane
  double MuY{};             // effective-length factor out of the plane
  double UnbracedLength{};  // unbraced length of the compression flange (AISC ASD)
  double Length{};          // member length L
  double LoX{};             // MuX * Length
  double LoY{};             // MuY * Length
  std::uint8_t Rolled{};        // 1 rolled I, 0 welded I
  std::uint8_t RolledNumber{};  // row of RolledSections, 1..23
  double B{};                   // flange width
  double Outstand{};            // flange outstand
  double H{};                   // section depth
  double WebDepth{};            // H - 2 Dtc
  double Dtc{};                 // flange thickness
  double Dtb{};                 // web thickness
  double FlangeCentreDistance{};
  double FlangeCentreHalf{};
  double OneFlangeArea{};
  double WebArea{};
  double Area{};
  double AreaPairA{}, AreaPairB{};
  double Ix{}, Iy{};
  double RadiusX{}, RadiusY{};
  double Wx{}, Wy{};
  double Sx{};
  double LambdaX{}, LambdaY{};
  double LambdaBarX{}, LambdaBarY{};
  double LambdaMax{};
  double LambdaBarMax{};
  double LimitSlenderness{};
  // TCVN columns: the limiting slenderness of a main column, 180 - 60 alpha (at most 150).
  double ColumnSlendernessLimit{};
  double ElasticModulus{};
  double DesignStrength{};  // Rkn
  double ShearStrength{};   // Rc
  double YieldStrength{};   // Fy
  double PoissonRatio{};
  double Gama{};  // working-condition factor
  double ReducedStress{};
  double ShearStressCopy{};
  double Qy{};
  double Mx{};
  double AxialForce{};
  double Mo{};
  std::uint8_t TaskKind{};    // 1 design, 2 check
  std::uint8_t GrowthRule{};  // 1 h (b >= ratio h), 2 b, 3 h
  double FixedDepth{}, FixedWidth{};
  std::uint8_t ThicknessCount{};
  std::array<double, kMaxPlateThicknesses> Thicknesses{};  // [0] is the first listed thickness
  double RelativeEccentricity{};
  double ReducedEccentricity{};
  double ShapeFactor{};
  double Eccentricity{};
  double PhiOut{};
  double PhiWork{};
  double PhiE{};
  double Sigma{};
  double Tau{};
  double InPlaneStress{}, OutOfPlaneStress{};
  double GoverningRatio{};  // the largest ratio of the checks of the last TCVN evaluation
  std::uint8_t GoverningCheck{};  // the dc::TcvnCheck it comes from
  double WebSlendernessLimit{};
  double OutstandLimit{};
  // TCVN, a member in compression whose web lies beyond WebSlendernessLimit: A and Wx of the
  // reduced section its checks take (only [hw/tw] tw of the web counts); 0 with the whole section.
  double ReducedArea{}, ReducedWx{};
  // With the reduced section: the most slender web it is carried to, the limit of the web's ratio.
  double ReducedWebLimit{};
  // TCVN, a column in compression whose web lies beyond WebSlendernessLimit: the interaction
  // sqrt((sigma1/sigma_cr)^2 + (tau/tau_cr)^2) of its web panel, which lets the web be reduced
  // within 1; 0 otherwise.
  double WebPanelRatio{};
  std::uint8_t LocalOk{};
  std::uint8_t StrengthOk{};
  std::uint8_t OverallOk{};
  std::uint8_t DesignFound{};
  std::uint8_t CheckPassed{};
  std::uint8_t CompactClass{};
  double AxialStress{}, BendingStress{}, ShearStress{};
  double AllowAxial{}, AllowTension{}, AllowBending{}, AllowBendingFirst{}, AllowShear{};
  double LimitLength{}, FlangeRadius{};
  double Ma{}, Mb{}, Mc{};
  double ReductionFactor{};
  double ShearFactor{};
  std::uint8_t StrengthOkAisc{};
  std::uint8_t ShearOkAisc{};
  double Gmu{};
  double Gmc{};
  double Cb{};
  double PhiB{}, PhiV{}, PhiT{};
  double Pn{}, PnTension{};
  double EulerLoad{};
  double Mn{};
  double Vn{};
  double M025{}, M050{}, M075{};  // moments at the quarter, middle and three-quarter points
  double MaxMoment{};
};

// A steel grade: strengths and modulus in T/m2.
struct KThep {
  std::string Name;
  double Rkn{};
  double Rkn2{};  // a second strength, set equal to Rkn by the built-in table only
  double Rc{};
  double E{};
  double Fy{};
};

// A rolled I-section row (units of the rolled section file: mm, cm2, cm4, cm3, cm, kg/m).
struct ktdtIdh {
  std::string SH;
  double N{}, h{}, b{}, d{}, t{}, R{}, r{}, A{}, Jx{}, Wx{}, ix{}, Sx{}, Jy{}, Wy{}, iy{};
};

inline constexpr int kMaxSteelGrades = dc::kMaxPlateGrades;
inline constexpr int kRolledRows = dc::kRolledSectionCount;

// The program's globals (live for the whole run, reset between tests).
extern MemberRecord Member;
extern std::uint8_t CodeIndex;   // 1 TCVN 5575, 2 AISC ASD, 3 AISC LRFD
extern std::uint8_t MemberKind;  // 1 beam, 2 column
extern std::uint8_t LengthUnit;  // 1 M, 2 CM, 3 MM, 4 INCHES
extern std::uint8_t ForceUnit;   // 1 T, 2 KG, 3 G, 4 KN, 5 N, 6 KIP
extern std::vector<KThep> SteelGrades;  // SteelGradeCount == SteelGrades.size()
extern std::array<ktdtIdh, kRolledRows> RolledSections;  // [0] is row 1
extern dc::EccentricityGrid BucklingTable;  // "ldfilt.dat"
extern bool InputOk;
extern bool ReportOk;
extern std::string ReportFileName;

inline int SteelGradeCount() { return static_cast<int>(SteelGrades.size()); }

// A file the member program writes: in the user's data folder (common/userfiles.h), never the
// folder it was started from; the tables are read from there first, then beside the program.
std::string WorkFile(const std::string& name);

// Reads "theptam.dat" (kG/cm2, times 10 into T/m2); when it cannot be opened or is damaged (a
// message names the file and the line), takes the 13 built-in grades and writes the file. At most
// 20 grades.
void ReadSteelPlateTable();
// Fills the rolled rows from the built-in sections and writes "thepI.dat".
void BuildRolledSectionTable();
// Reads "ldfilt.dat", writing it with the built-in values when it cannot be opened or is damaged
// (a message names the file and the line).
void ReadBucklingTable();

// The plate thickness of the next design step: the record's web thickness raised to the lower
// bound of the section (growth rule 2: 0.0429 B column, 0.04 B beam; otherwise 0.015 H column,
// 0.018 H beam), then the first listed thickness that is at least that, capped by the list.
double ChoosePlateThickness(const MemberRecord& m, bool isColumn);
// The same rule on plain values (the AISC loops run it on their working copy in inches).
double ChoosePlateThickness(double tw, double b, double h, std::uint8_t growthRule,
                            const double* thicknesses, int count, bool isColumn);

}  // namespace vek::member
