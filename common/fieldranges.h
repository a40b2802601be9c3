// The range of every number a model holds that has one: defined here once, and used by the model
// file reader (a value outside its range is refused at its line), by the dialogs that edit the
// value (a value outside its range is refused naming the field and the range) and by the member
// program, so that no dialog stores a value that the reader would refuse, and no file the reader
// takes holds a value that a run refuses later.
//
// Bounds are given in tonnes and metres; a range of a quantity with a unit (a length, a stress) is
// said in the model's units through InUnits. No Qt here: the reader and the run use it too.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "common/connectiondefaults.h"
#include "common/idtext.h"

namespace vek {

// What the bounds of a range measure, and so how they follow the model's units.
enum class FieldUnit : unsigned char {
  None,    // a factor, a count, or a value in a fixed unit (cm, mm, MPa)
  Length,  // metres
  Stress,  // tonnes per square metre
  Load,    // tonnes times metres: a force, a moment, a load per length or a length of a load
  LoadPerLength,  // tonnes per metre: a load spread along a bar
  UnitWeight,     // tonnes per cubic metre
  Inertia,        // metres to the fourth power: a second moment of area
};

struct FieldRange {
  const char* key;        // the key of the value in the model file ("PY")
  double min;             // the lowest value, in tonnes and metres
  double max;             // the highest value
  bool aboveMin = false;  // min itself is refused (a value must be above it)
  FieldUnit unit = FieldUnit::None;
  bool belowMax = false;  // max itself is refused (a value must be below it)
};

// True when value lies within the range (never for NaN).
bool InFieldRange(double value, const FieldRange& range);

// The range with its bounds in the model's units (forceFactor: model force units per tonne,
// lengthFactor: model length units per metre, as the model's unit factors give them).
FieldRange InUnits(const FieldRange& range, double forceFactor, double lengthFactor);

// The bounds as a message says them, in the current language: "0 to 100", "above 0 to 1.2",
// "0 to below 0.5", "above 0 to 1E11".
std::string FieldRangeText(const FieldRange& range);
// The same in the words of another sentence (the member program's: "từ %1 đến %2"): the texts
// with %1 and %2 for a range from min, above min, to below max and above min to below max.
struct FieldRangeWords {
  IdText fromTo, aboveTo, fromToBelow, aboveToBelow;
};
std::string FieldRangeText(const FieldRange& range, const FieldRangeWords& words);
// A bound as a message says it: its shortest form, one of eight digits or more as "1E11".
std::string FieldBoundText(double bound);

namespace ranges {

// Effective-length factors of a design or check type (in the plane of the frame, out of it): 100
// is already far beyond any member of a frame; a larger one only overflows the design's forces.
inline constexpr FieldRange kInPlaneFactor{"PX", 0, 100, true};
inline constexpr FieldRange kOutOfPlaneFactor{"PY", 0, 100, true};
// The working-condition factor: at most 1.2, the largest factor of TCVN 5575's table (base
// plates); a larger one would pass members the code does not.
inline constexpr FieldRange kConditionFactor{"GM", 0, 1.2, true};

// Materials: the modulus of elasticity above 0 (the analysis divides by it) and at most 1E11 T/m2:
// a bar meant to be rigid is given a material some thousand times stiffer than steel (2.1E7
// T/m2), and a larger modulus only spoils the stiffness matrix. Poisson's ratio of an isotropic
// engineering material, from 0 to below 0.5: 0.5 is the bound of an incompressible one, whose
// bulk modulus E / 3(1 - 2 ratio) is infinite, and the analysis refuses it.
inline constexpr FieldRange kElasticModulus{"E", 0, 1e11, true, FieldUnit::Stress};
inline constexpr FieldRange kPoissonRatio{"HSPX", 0, 0.5, false, FieldUnit::None, true};

// The other values of a material. Strengths (R, RC and the yield RCHAY) from 0: a material that
// no member of the design takes may leave them 0. Steel's are some 20000 to 60000 T/m2; the bound
// is a thousand times that, room for a material meant for a rigid bar, whose values files give in
// the modulus's order (2.1E7 T/m2). The unit weight from 0 (a bar whose weight is left out) to
// 1E6 T/m3, the same room over steel's 7.85. The coefficient of thermal expansion (per degree)
// from 0 to 0.001: steel's is 1.2E-5, no solid expands a hundred times more.
inline constexpr FieldRange kMaterialStrength{"R", 0, 1e8, false, FieldUnit::Stress};
inline constexpr FieldRange kUnitWeight{"TLR", 0, 1e6, false, FieldUnit::UnitWeight};
inline constexpr FieldRange kThermalExpansion{"ALP", 0, 0.001};

// The springs of a support: a stiffness along an axis (tonnes per metre) and about one (tonne
// metres per radian), from 0 (no spring) to 1E11, far stiffer than any foundation and short of
// spoiling the stiffness matrix. The dialog adds to or replaces them with values of this range;
// the file holds them from -1E11, a spring taken off being written as a negative one.
inline constexpr FieldRange kSpring{"K", 0, 1e11, false, FieldUnit::LoadPerLength};
inline constexpr FieldRange kRotationalSpring{"K", 0, 1e11, false, FieldUnit::Load};
inline constexpr FieldRange kSpringInFile{"K", -1e11, 1e11, false, FieldUnit::LoadPerLength};
inline constexpr FieldRange kRotationalSpringInFile{"K", -1e11, 1e11, false, FieldUnit::Load};
// The rigid zones at a bar's ends: lengths from 0 to 100 m (beyond any bar of a frame), and the
// factor that reduces them, 0 to 1.
inline constexpr FieldRange kRigidLength{"LKC", 0, 100, false, FieldUnit::Length};
inline constexpr FieldRange kRigidFactor{"LKC", 0, 1};
// The angle a bar's local axes are turned by about its axis, in degrees: the dialog takes 0 to
// 360, a file -360 to 360 (an angle turned the other way is the same axes).
inline constexpr FieldRange kAxisAngle{"BETA", 0, 360};
inline constexpr FieldRange kAxisAngleInFile{"BETA", -360, 360};
// A coordinate of a node, a grid point, the point that sets a bar's local axes or a bar's end
// offset: 1E5 m, a hundred kilometres, beyond any frame; a larger one loses the precision the
// analysis needs.
inline constexpr FieldRange kCoordinate{"", -1e5, 1e5, false, FieldUnit::Length};
// The crane column beside a bar (ICOTCT): the second moment of area it adds, 0 (none) to 1E4 m4
// (a solid square of 10 m, the greatest plates the dialog takes, has 833 m4), and its distance
// from the bar, 0 to 100 m.
inline constexpr FieldRange kCraneColumnInertia{"ICCT", 0, 1e4, false, FieldUnit::Inertia};
inline constexpr FieldRange kCraneColumnDistance{"KCCCT", 0, 100, false, FieldUnit::Length};
// A span or a height of a frame template (a roof's slope in per cent where it is given instead):
// above 0 to the bound of a coordinate.
inline constexpr FieldRange kFrameDimension{"", 0, 1e5, true, FieldUnit::Length};
// The strength of a column base's foundation concrete, in T/m2 whatever the model's units, as the
// connection step takes it: 300 to 5000 (3 to 50 MPa; the grades the dialog offers give 650 to
// 2500).
inline constexpr FieldRange kConcreteStrength{"RNBT", 300, 5000};
// The welding method: 0 manual, 1 semi-automatic, 2 automatic.
inline constexpr FieldRange kWeldingMethod{"PPHAN", 0, 2};

// The wind load factor multiplies the pressure; the sign of a wind load is that of its
// aerodynamic coefficient, so the factor is above 0. TCVN 2737 gives 1.2; 3 leaves room for a
// load factor of a special structure.
inline constexpr FieldRange kWindLoadFactor{"N", 0, 3, true};
// The level of the fixed bases (the fixity depth) from which wind heights are measured.
inline constexpr FieldRange kBaseLevel{"NGAM", -100, 100, false, FieldUnit::Length};
// Allowed displacements, in centimetres: 0 sets the test off; 10 m is beyond any frame.
inline constexpr FieldRange kAllowedDrift{"DX", 0, 1000};
// The frame spacing of a crane, the span of its runway beam.
inline constexpr FieldRange kCraneFrameSpacing{"B.Khung", 0, 30, true, FieldUnit::Length};
// The eccentricity of a crane's rail from the axis of the column below it: the arm of the
// moment its wheel loads give the column. 0 puts the rail over the axis; the bracket of a
// portal frame's column carries a rail at most some metres out, and 3 m leaves room for it.
inline constexpr FieldRange kCraneEccentricity{"L.Tam", 0, 3, false, FieldUnit::Length};
// The factor a design type grows a section by at each step of the design: 1 keeps the section
// (the design then only checks it); 2 doubles it at each step, beyond any step a design takes.
inline constexpr FieldRange kSectionGrowth{"HSTD", 1, 2};

// The sizes a design type fixes for a built-up section (FIXH the depth, FIXB the flange width,
// 0 when not fixed) and the sizes of a check type's section (BTD the width, H1TD and H2TD the
// depths at the ends, each above 0): at most 10 m, beyond any member of a frame. The proportions a
// design type keeps (TLBH width to depth, TLDCH and TLDBH the flange's and the web's thickness to
// their width and depth, 0 when not kept): 0 to 1, none of them is above 1 in a section. The
// plate thicknesses a design takes, in whole mm, above 0 to 100; a plate's thickness given as a
// length (a check type's web and flanges DBUNG and DCANH, the plates of a crane column) is held to
// the same 100 mm.
inline constexpr FieldRange kFixedSectionSize{"FIXH", 0, 10, false, FieldUnit::Length};
inline constexpr FieldRange kPlateSize{"BTD", 0, 10, true, FieldUnit::Length};
inline constexpr FieldRange kSectionProportion{"TLBH", 0, 1};
inline constexpr FieldRange kPlateThickness{"FIXD", 0, 100, true};
inline constexpr double kMillimetresInMetre = 1000;
inline constexpr FieldRange kPlateThicknessLength{"DBUNG", kPlateThickness.min / kMillimetresInMetre,
                                                  kPlateThickness.max / kMillimetresInMetre, true,
                                                  FieldUnit::Length};

// A truss definition of the older form (KIEU=DAN), read and written as it stands, no dialog
// editing it: its limiting slenderness (AGY, TCVN 5575 gives 150 to 400 for tension and
// compression members), above 0 to 1000; its lengths (LDG), 0 to 100 m, as a rigid zone's. Its
// length factors (MUY), strengths (R, RC, FY) and modulus (E) keep the ranges of a design type's
// and a material's.
inline constexpr FieldRange kSlendernessLimit{"AGY", 0, 1000, true};
inline constexpr FieldRange kTrussLength{"LDG", 0, 100, false, FieldUnit::Length};

// The number of design passes of a run.
inline constexpr FieldRange kPasses{"LAP", 1, 20};
// A combination factor: a load taken more than a hundred times, or against itself, is no
// combination of a frame's loads but a typing slip.
inline constexpr FieldRange kCombinationFactor{"HSTH", -100, 100};
// The factor of a case in a user combination: the file marks an SRSS entry by its sign, so the
// factor typed is not below 0.
inline constexpr FieldRange kCombinationEntryFactor{"", 0, 100};
// A value of a bar or node load: beyond a million tonnes (tonne-metres, tonnes per metre, metres)
// it is no load of a frame and only overflows its forces.
inline constexpr FieldRange kLoadValue{"", -1e6, 1e6, false, FieldUnit::Load};
// The distance of a load from a bar's start, given in the length unit (given as a part of the bar
// it is 0 to 1): from 0 to 1E5 m, the bound of a coordinate.
inline constexpr FieldRange kLoadDistance{"", 0, 1e5, false, FieldUnit::Length};
// A load spread over an area (a roof's or a wall's weight, T/m2) and the spacing or height it is
// gathered over into a load along a bar (0 to 100 m): their product stays within the million
// tonnes per metre of a load along a bar.
inline constexpr FieldRange kAreaLoadValue{"", -1e4, 1e4, false, FieldUnit::Stress};
inline constexpr FieldRange kAreaLoadWidth{"", 0, 100, false, FieldUnit::Length};
// A value of a load spread along a bar (uniform, trapezoidal), the same million tonnes per metre
// said in the model's force per length unit.
inline constexpr FieldRange kSpreadLoadValue{"", -1e6, 1e6, false, FieldUnit::LoadPerLength};
// The number of section changes along a bar that the dialog offers: 1 or 2, the only counts the
// model file keeps. The file's reader takes any whole number (a byte) and a count above 2 as 2, as
// the save writes it.
inline constexpr FieldRange kSectionChanges{"NTD", 1, 2};

// The member program (VEKCKIEN), which designs or checks one member of steel, in tonnes and
// metres: its length, 0.1 to 60 m; its forces and moments, -10000 to 10000 T and T.m; the
// strengths of its steel (Rkn, Rc, Fy), 1000 to 100000 T/m2 (10 to 1000 MPa), narrower than a
// material's of a frame, which also serves rigid bars and bars no design takes; the sizes of a
// welded section, which a design starts within and grows no further than: depth 0.05 to 3 m,
// flange width 0.03 to 1.5 m, plates from 2 mm (the thinnest a design starts from) to the 100 mm
// of kPlateThickness.
inline constexpr FieldRange kMemberLength{"L", 0.1, 60, false, FieldUnit::Length};
inline constexpr FieldRange kMemberForce{"N", -1e4, 1e4, false, FieldUnit::Load};
inline constexpr FieldRange kSteelStrength{"R", 1000, 100000, false, FieldUnit::Stress};
inline constexpr FieldRange kMemberDepth{"H", 0.05, 3, false, FieldUnit::Length};
inline constexpr FieldRange kMemberFlangeWidth{"B", 0.03, 1.5, false, FieldUnit::Length};
inline constexpr FieldRange kMemberPlateThickness{"", 0.002, kPlateThicknessLength.max, false,
                                                  FieldUnit::Length};

// Connection settings, as the connection step takes them. Strengths of welds, bolts and anchor
// bolts from 50 to 1000 MPa (5000 to 100000 T/m2, 1 T/m2 taken as 0.01 MPa); a settings line
// whose strengths all keep their reset values (kResetWeldRk ..) holds them in T/m2 whatever the
// model's units (WeldStrengthsAtReset, BoltStrengthsAtReset, AnchorStrengthAtReset).
inline constexpr FieldRange kConnectionStrength{"RK", 5000, 100000, false, FieldUnit::Stress};
// The weld leg of the connections, in mm.
inline constexpr FieldRange kWeldLeg{"HHAN", 0, 100, true};
// Weld factors (BH, BB) and the working-condition factors of bolts and anchor bolts (DKLV, HSTC).
inline constexpr FieldRange kConnectionFactor{"BH", 0, 2, true};
// The weld's working condition: 0 (a factor of 0.8) or 1.
inline constexpr FieldRange kWeldCondition{"DKLV", 0, 1};
// The factor each of those stands for: kWeldConditionFactors[DKLV].
inline constexpr double kWeldConditionFactors[] = {0.8, 1.0};
// The friction coefficient of high-strength bolts.
inline constexpr FieldRange kFriction{"HSMS", 0, 0.9, true};
// The kind of the bolts: 1 to 3.
inline constexpr FieldRange kBoltKind{"LOAI", 1, 3};
// A bolt or anchor-bolt diameter, a whole number of mm.
inline constexpr FieldRange kBoltDiameter{"", 10, 120};

}  // namespace ranges

// Names of the model's entries that a dialog names (materials, design and check types, cranes):
// the model file writes a name as one word among blanks and keys ("  BCT3 E=...", "VL=BCT3", a
// crane's row of six words), in the TCVN3 code page, and a name is shown in tables and drawings of
// fixed width: so it holds no blank or control character, no "=", does not begin with "//" (a
// comment line), holds only characters of the code page that read back as written, and has at
// most kMaxModelNameLength characters (the width of a load case's name).
inline constexpr std::size_t kMaxModelNameLength = 20;
enum class NameFault : unsigned char { None, Blank, Separator, NotInCodePage, TooLong, CommentStart };
struct NameCheck {
  NameFault fault = NameFault::None;
  std::string character;  // the character at fault (UTF-8), for Separator and NotInCodePage
};
NameCheck CheckModelName(std::string_view utf8, std::size_t maxLength = kMaxModelNameLength);

// A list of bolt diameters: whole numbers of mm within ranges::kBoltDiameter joined by ","
// (an empty list is none). The first item that is not one ("" for an empty item, "24,"), or
// nothing when every item is.
bool BoltDiameterListReads(const std::string& list, std::string* badItem = nullptr);
// A list that BoltDiameterListReads takes with each item written as the whole number it reads as:
// "+24,1e1,0024,24.0" is "24,10,24,24".
std::string WholeDiameterList(const std::string& list);
// A list of diameters as typed into a dialog ("24, 27"): its items with the blanks around them
// dropped, joined by "," ("24,27"), the one word the model file keeps. A blank inside an item
// ("24 27") stays, and BoltDiameterListReads refuses the item.
std::string JoinedDiameterList(std::string_view typed);

// A support code as the model keeps it (cut to six characters): a place of each direction (the
// displacements along X, Y, Z and the rotations about them), "1" held and "0" free. A code reads
// when its first six bytes are each 0 or 1: a "9" would be given to the analysis as a flag it
// cannot mean, and a letter ("1111l1", the letter l typed for the digit 1) would free a place the
// user meant held.
bool SupportCodeReads(std::string_view code);

// The reset strengths of the settings lines (T/m2): a line that holds all of them is taken in
// T/m2 whatever the model's units, so its strengths are not held to the range in model units.
bool WeldStrengthsAtReset(double rk, double rn, double rc, double rgh, double rgt);
bool BoltStrengthsAtReset(double rk, double rc, double rem);
bool AnchorStrengthAtReset(double rk);

}  // namespace vek
