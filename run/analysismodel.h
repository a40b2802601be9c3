// The analysis model: the run's own picture of the frame for one pass.
//
// One TTructure holds everything the solver input (".S2K"), the design input (".tat"), the frame
// drawing data (".khu") and the section trace are written from: joints, restraints, materials,
// the bars (later the analysis elements) with their design settings, the continuous members, the
// prismatic I sections and the non-prismatic sections that join them, the loads of every load
// case, the unit codes and the design-code line.
//
// Who fills what, in the order of a pass:
//   run/buildmodel.h    BuildAnalysisModel: units, code line, problem kind, joints, restraints,
//                       springs, restraint points, materials, one TFrame per bar (crane runway
//                       bars left out), the loads of every case
//   run/lengthtables.h  LoadLengthTables: the effective-length tables (LengthTables)
//   run/members.h       BuildMembers, DivideMembers, SetMemberKinds: continuous members, elements,
//                       added joints, loads moved onto the elements; FindJoint and the other
//                       look-ups of this header
//   run/sections.h      MakeEndSections, AssignEndSections, BuildSections: the element end
//                       sections, Sections, SectionChanges; Frames becomes the element list
// The writers of the input files read the model and change nothing.
//
// Conventions: lengths and coordinates are in the model's length unit, forces in its force unit;
// nothing is converted. Joints, bars and elements are named by their numbers, never by list
// positions. A relative position is a fraction of a bar (or element) from its start joint (0) to
// its end joint (1). Lists are indexed from 0. Copying a record copies its lists and texts.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace vek {

// The widest real the platform offers, for the fields the analysis model keeps at extended
// precision (section sizes, coordinates, load values). Files receive them as double.
using Extended = long double;

// ---- Records ----------------------------------------------------------------------------------

// A welded I section at one point.
struct TFrameSec {
  Extended Depth = 0;
  Extended FlangeWidth = 0;
  Extended FlangeThickness = 0;
  Extended WebThickness = 0;
  std::string Tag;      // "TH" on sections made by the section step or read from design results
  std::int32_t Element = 0;  // number of the element the section belongs to, 0 when not set
  bool operator==(const TFrameSec&) const = default;
};

// The design or check settings of a bar: the two effective-length factors and the complete
// key=value items the design input writer copies unchanged ("" when the bar's definitions do not
// give them).
struct TConj {
  Extended PX = 0;  // effective-length factor in the frame plane
  Extended PY = 0;  // effective-length factor out of the frame plane
  std::string KeyTD;     // "TD=ITH" / "TD=I..." (design) or "TD=kind,h1,h2,b,tw,tf" (check)
  std::string KeyKTK;    // "KTK=1", "KTK=2,<fixed height>", "KTK=3,<fixed width>"
  std::string KeyCDT;    // "CDT=<thicknesses>" or "CDT=TC"
  std::string KeyGM;     // "GM=<working-condition factor>"
  std::string KeyHSTD;   // "HSTD=<section increase factor>"
  std::string KeyTLBH;   // "TLBH=<flange width / depth>"
  std::string KeyTLDCH;  // "TLDCH=<flange thickness / depth>"
  std::string KeyTLDBH;  // "TLDBH=<web thickness / depth>"
  bool operator==(const TConj&) const = default;
};

// Six end flags in the order N Q2 Q3 M1 M2 M3: 1 connected, 0 released.
using TReleaseFlags = std::array<std::uint8_t, 6>;
inline constexpr TReleaseFlags kConnected = {1, 1, 1, 1, 1, 1};

// A bar of the model or an analysis element.
struct TFrame {
  std::int32_t Number = 0;  // bar number; for an element, the element number
  // On the first element of a bar (the one that keeps the bar's number): the numbers of all
  // elements made from the bar, from the bar's start to its end, its own number first; a bar
  // that stays whole lists only itself. Empty on the other elements.
  std::vector<std::int32_t> SplitElements;
  std::int32_t StartJoint = 0;
  std::int32_t EndJoint = 0;
  std::int32_t SectionChange = 0;       // number of the element's TFrameSectionChange
  std::int32_t SectionChangeCount = 0;  // the bar's number of section changes (1 or 2)
  std::int32_t Angle = 0;               // local-axis angle written with the element; always 0
  std::int32_t OutputStations = 0;     // the bar's output-section code
  TConj Design;
  std::string MaterialText;  // "E=.. R=.. RC=.. FY=.. TLR=.. HSPX=.. ALPHA=.."
  std::vector<TFrameSec> ResultSections;  // designed sections of this element (later passes)
  std::string Material;       // material name
  std::string AxisLabel;      // label of the architectural axis on the bar, else ""
  std::string AxisAlignment;  // that axis's alignment code as text, else ""
  TFrameSec StartSection;
  TFrameSec EndSection;
  TReleaseFlags StartRelease{};
  TReleaseFlags EndRelease{};
  double CraneColumnValue = 0;  // the bar's ICCT, 0 when none
  bool operator==(const TFrame&) const = default;
};

// A point of a member in its own plane: distance along the member and offset across it.
struct TMemberPoint {
  Extended Along = 0;
  Extended Across = 0;
  bool operator==(const TMemberPoint&) const = default;
};

struct TPointGroup {
  std::array<TMemberPoint, 4> Points{};  // Points[0..3] are the points 1..4 of the group
  std::uint8_t Flag1 = 0;
  std::uint8_t Flag2 = 0;
  bool operator==(const TPointGroup&) const = default;
};

// A continuous member: a chain of collinear bars.
struct TTotalFrame {
  // Copies of the model bars of the member. After BuildMembers: the order in which the chaining
  // found them; after DivideMembers: chain order, every bar pointing the member's way.
  std::vector<TFrame> ChainBars;
  std::vector<TFrame> ChainElements;  // the elements after division, in chain order
  std::vector<TMemberPoint> Profile;  // depth profile (later passes)
  std::vector<TMemberPoint> Stations;
  std::int32_t GeomIndexA = 0;
  std::uint8_t GeomFlagA1 = 0;
  std::uint8_t GeomFlagA2 = 0;
  std::int32_t GeomIndexB = 0;
  std::uint8_t GeomFlagB1 = 0;
  std::uint8_t GeomFlagB2 = 0;
  std::vector<TPointGroup> Groups;
  std::string Kind;  // "C" column, "B" beam (SetMemberKinds)
  bool operator==(const TTotalFrame&) const = default;
};

struct TJoint {
  std::int32_t Number = 0;
  std::array<Extended, 3> Coords{};  // X, Y, Z
  bool operator==(const TJoint&) const = default;
};

struct TRestraint {
  std::int32_t Joint = 0;
  std::array<std::uint8_t, 6> Dof{};  // UX UY UZ RX RY RZ: 1 restrained, 0 free
  bool operator==(const TRestraint&) const = default;
};

// The spring support of a joint: stiffness along X and Z and about Y in the model's units, 0 for
// a direction without a spring.
struct TSpring {
  std::int32_t Joint = 0;
  double UX = 0;
  double UZ = 0;
  double RY = 0;
  bool operator==(const TSpring&) const = default;
};

struct TMaterial {
  std::string Name;
  std::string SolverName;  // the name written to the solver input (the same name)
  std::string DesignType;  // "S"
  Extended Mass = 0;       // TLR / 10
  Extended Weight = 0;     // TLR
  Extended T = 0;          // ALP
  Extended E = 0;
  Extended Poisson = 0;    // HSPX
  Extended Alpha = 0;      // ALP
  Extended Fy = 0;         // R
  bool operator==(const TMaterial&) const = default;
};

// A prismatic I section of the solver input; Number is its position in Sections.
struct TFrameSection {
  std::int32_t Number = 0;
  std::string SectionShape;  // "I"
  std::string Material;
  Extended Depth = 0;
  Extended WebThickness = 0;
  Extended FlangeThickness = 0;
  Extended FlangeWidth = 0;
  double CraneColumnValue = 0;
  bool operator==(const TFrameSection&) const = default;
};

// A non-prismatic section joining two TFrameSection; Number is its position in SectionChanges.
struct TFrameSectionChange {
  std::int32_t Number = 0;
  std::string Kind;  // "NONPR"
  std::int32_t StartSection = 0;
  std::int32_t EndSection = 0;
  std::uint8_t EiVariation1 = 1;
  std::uint8_t EiVariation2 = 1;
  std::uint8_t VarLength = 1;
  bool operator==(const TFrameSectionChange&) const = default;
};

// Joint forces and moments, or prescribed joint displacements.
struct TNodeLoad {
  std::int32_t Joint = 0;
  std::array<Extended, 6> Values{};  // along and about UX, UY, UZ, RX, RY, RZ
  bool operator==(const TNodeLoad&) const = default;
};

// The self weight of a bar: multipliers of its weight along X, Y and Z.
struct TSelfWeight {
  std::int32_t Bar = 0;
  std::array<Extended, 3> Factors{};
  bool operator==(const TSelfWeight&) const = default;
};

// Axes of a concentrated load.
inline constexpr const char* kLocalAxes = "DP";   // the bar's local axes 1, 2, 3
inline constexpr const char* kGlobalAxes = "TT";  // global X, Y, Z

// A concentrated force or moment on a bar: one non-zero component of Values (forces along the
// three axes, then moments about them).
struct TConcentrated {
  std::int32_t Bar = 0;
  Extended Distance = 0;  // relative position
  std::string Axes;       // kLocalAxes or kGlobalAxes
  std::array<Extended, 6> Values{};
  bool operator==(const TConcentrated&) const = default;
};

// A load varying linearly from StartValue at StartDistance to EndValue at EndDistance (relative
// positions), per unit length, along Direction: "U1", "U2", "U3" local, "UX", "UY", "UZ" global.
struct TDistributed {
  std::int32_t Bar = 0;
  Extended EndDistance = 0;
  Extended StartDistance = 0;
  std::string Direction;
  Extended EndValue = 0;
  Extended StartValue = 0;
  bool operator==(const TDistributed&) const = default;
};

// The loads of one load case.
struct TLoad {
  std::int32_t Case = 0;    // 1 to the number of load cases
  Extended SelfWeight = 0;  // always 0: self weight is given per bar in Gravity
  std::vector<TNodeLoad> JointForces;
  std::vector<TNodeLoad> JointDisplacements;
  std::vector<TSelfWeight> Gravity;
  std::vector<TDistributed> Distributed;
  std::vector<TConcentrated> Concentrated;
  bool operator==(const TLoad&) const = default;
};

// ---- Classes ----------------------------------------------------------------------------------

// Empty common bases of the analysis model and of its length tables.
class TShape {
 public:
  virtual ~TShape() = default;
};
class TTg : public TShape {};

// One table of the effective-length tables file: its name and its rows of values.
struct TTable {
  std::string Name;  // "TABLE1" ... "TABLE72"
  std::vector<std::vector<Extended>> Rows;
  bool operator==(const TTable&) const = default;
};

// The effective-length tables (run/lengthtables.h).
class TLengthFrame : public TTg {
 public:
  std::vector<TTable> Tables;
  std::vector<std::string> Lines;  // the non-empty lines of the file, in file order
};

// The analysis model of one pass. Lists are owned; LengthTables is absent until loaded.
class TTructure : public TTg {
 public:
  std::int32_t MaxJoint = 0;  // highest joint number before the bars were divided
  std::vector<TTotalFrame> Members;
  std::string CodeText;  // "TCVN 4", "AISC-ASD 4", "AISC-LRFD 4" or ""
  std::int32_t SegmentsPerMember = 0;  // 22 once built
  std::uint8_t LengthUnit = 0;  // 0 M, 1 CM, 2 MM
  std::uint8_t ForceUnit = 0;   // 0 T, 1 KN, 2 KG, 3 N
  std::vector<TJoint> Joints;   // every model node in model order, then the added joints
  std::unique_ptr<TLengthFrame> LengthTables;
  // For every crane runway bar left out: its start joint number, then its end joint number.
  std::vector<std::int32_t> CraneBeamJoints;
  std::vector<TRestraint> Restraints;
  std::vector<TSpring> Springs;  // the nodes with a spring, in model order
  // The numbers of the nodes marked as restraint points (the first node of a number counts):
  // the member chaining does not join bars through them.
  std::vector<std::int32_t> RestraintPoints;
  std::uint8_t IsDesignProblem = 0;  // 1 design problem, 0 check problem
  // First one entry per model bar taken into the analysis, in model order; after the division
  // the elements of all members, member by member.
  std::vector<TFrame> Frames;
  std::vector<TMaterial> MaterialList;
  std::vector<TFrameSection> Sections;              // two per element (start, end)
  std::vector<TFrameSectionChange> SectionChanges;  // one per element
  std::vector<TLoad> Loads;                         // case k at position k - 1
  std::vector<TFrameSec> EndSections;               // two per element, in element order
  std::vector<TFrameSec> DesignedSections;          // read from the previous pass's results

  // The look-up of FindJoint: the position of the last joint of each number among the first
  // `indexed` joints, extended when joints are appended and made again when it no longer fits.
  struct JointLookup {
    std::size_t indexed = 0;
    std::unordered_map<std::int32_t, std::size_t> last;
  };
  mutable JointLookup JointIndex;
};

// ---- Look-ups -------------------------------------------------------------------------------

// The joint with that number (with several, the last one in Joints); nullptr when none. Joints
// are indexed by number on the first look-up and as they are appended.
const TJoint* FindJoint(const TTructure& model, std::int32_t number);

// The same with an out parameter: copies the joint into `joint` when found and
// leaves it unchanged otherwise; true when found.
bool FindJoint(const TTructure& model, std::int32_t number, TJoint& joint);

// Straight distance between two joints.
Extended JointDistance(const TTructure& model, const TJoint& a, const TJoint& b);

// Position in Frames of the last entry with that number, or nothing when no entry has it (a crane
// runway bar, which the analysis leaves out, has none).
std::optional<std::size_t> FrameIndexByNumber(const TTructure& model, std::int32_t number);

// True when the first entry of Frames with that number runs vertically: its end joints differ by
// less than 1e-5 in X and in Y. False when there is no such entry or a joint is missing.
bool IsVerticalBar(const TTructure& model, std::int32_t number);
// The same test on one entry.
bool IsVerticalFrame(const TTructure& model, const TFrame& f);

}  // namespace vek
