// The design-check library's picture of one design pass: the records and lists that the run steps
// fill one after the other (scheme, solver output, combinations, design input, design results) and
// the run state between the steps. Everything lives in one object, Lib, which the first step of
// every pass resets, so nothing carries over from one pass to the next even when the host keeps
// the library loaded; further state of the library belongs here too (or is reset by
// ResetLibraryState). Lists and tables are used from index 1 (slot 0 unused; a list's slot 0 is a
// zero record). Reals are single precision unless a field says double.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <unordered_map>
#include <vector>

#include "abi/vekktradll.h"
#include "designcheck/positionrec.h"
#include "designcheck/resultrecords.h"
#include "designcheck/slots.h"

namespace vek::dc {

inline constexpr int kMaxPositions = 5;          // design positions (stations) per member
inline constexpr int kForceSetCount = 6;         // Qmax, Qmin, Mmax, Mmin, Nmax, Nmin
inline constexpr int kMaxNodeLoadCases = 200;    // displacement slots per node
inline constexpr int kMaxCombinationTerms = 30;  // terms per combination and entries per group
inline constexpr int kMaxLoadCaseTable = 100;    // slots of the load-case table
inline constexpr int kLoadGroupCount = 5;        // TT, HTDL, HTXK, HTDT, HTDB
inline constexpr int kMaxGroupRelationRows = 10;
inline constexpr int kMaxGroupRelationItems = 5;

// Force components: 1 shear Q (the solver's V2), 2 moment M (M3), 3 axial force N (P), then the
// out-of-plane V3, M2 and the torsion T.
inline constexpr int kQ = 1;
inline constexpr int kM = 2;
inline constexpr int kN = 3;

// Force sets of a position, in this order.
inline constexpr int kQmax = 1;
inline constexpr int kQmin = 2;
inline constexpr int kMmax = 3;
inline constexpr int kMmin = 4;
inline constexpr int kNmax = 5;
inline constexpr int kNmin = 6;

// Six force components (1..6).
using ForceVec = Slots<float, kForceComponents>;

// The components of a force set that the combination fills: Q, M and N (1..3; the components
// beyond read as 0 wherever a record holds six).
using SetForces = Slots<float, kN>;

// A combination's name as the records of elements and nodes keep it: by its number in the pass's
// table of names (LibraryState::SetNameTable), since every element keeps thirty of them and every
// node a dozen, and they repeat from record to record. A name of a table that a reset has cleared
// reads as an error (std::out_of_range).
class PooledName {
 public:
  PooledName() = default;
  template <class S>
    requires std::is_convertible_v<const S&, std::string_view>
  PooledName(const S& text) {  // NOLINT(google-explicit-constructor)
    Set(text);
  }
  template <class S>
    requires std::is_convertible_v<const S&, std::string_view>
  PooledName& operator=(const S& text) {
    Set(text);
    return *this;
  }
  void Set(std::string_view text);
  const std::string& Text() const;
  operator const std::string&() const { return Text(); }  // NOLINT(google-explicit-constructor)
  friend bool operator==(const PooledName& a, std::string_view b) { return a.Text() == b; }

 private:
  std::uint32_t id_ = 0;  // 0: the empty name
};

// One member (an element of the analysis). A frame holds thousands of them: the tables per
// position keep no spare entry 0.
template <class T>
using PerPosition = PackedSlots<T, kMaxPositions>;

struct Kpt {
  std::uint16_t Number{};
  PerPosition<float> StationX{};  // distance of each station from the start node
  PerPosition<PositionRec> Positions{};
  // Per position, the force sets Qmax .. Nmin of the governing combinations and their names.
  PerPosition<PackedSlots<SetForces, kForceSetCount>> GoverningForces{};
  PerPosition<PackedSlots<PooledName, kForceSetCount>> GoverningNames{};
  // Per position and force set, the moment M of that set's combination at every station (the
  // moment diagram of the combination along the member, station 1 at the start node).
  PerPosition<PackedSlots<Slots<float, kMaxPositions>, kForceSetCount>> SetStationMoments{};
  // Per position and force set, that set's combination (0: none) and its sign.
  PerPosition<PackedSlots<std::int32_t, kForceSetCount>> SetCombination{};
  PerPosition<PackedSlots<std::int8_t, kForceSetCount>> SetSign{};
  // Per position and force set, M' of the stability out of the plane over the braced length l0y
  // along the element's bar (SetBracedLengthMoments), when BracedMomentsSet.
  PerPosition<PackedSlots<float, kForceSetCount>> BracedMoments{};
  bool BracedMomentsSet = false;
  // TCVN columns, per end position: the combinations beyond the six sets that govern the strength
  // and the stability in and out of the frame plane under the section the pass checks (Q, M, N
  // with the solver's signs, and M' over the braced length), at most three, checked beside the
  // six sets by the check and the search of the pass (SetColumnCombinationSets); never written to
  // a result file.
  static constexpr int kMaxCombinationSets = 3;
  PerPosition<PackedSlots<SetForces, kMaxCombinationSets>> CombinationSets{};
  PerPosition<PackedSlots<float, kMaxCombinationSets>> CombinationMPrime{};
  PerPosition<std::uint8_t> CombinationSetCount{};
  // The solver's forces per station and load case (components Q, M, N, V3, M2, T).
  PerPosition<GrowingSlots<ForceVec, kMaxLoadCases>> CaseForces{};
  // Member result arrays of the design drivers, per position: values A, B, C with the force set
  // that gave each, ratios D and E.
  PerPosition<float> ValueA{};
  PerPosition<SetForces> ValueAForces{};
  PerPosition<float> ValueB{};
  PerPosition<SetForces> ValueBForces{};
  PerPosition<float> ValueC{};
  PerPosition<SetForces> ValueCForces{};
  PerPosition<float> RatioD{};
  PerPosition<float> RatioE{};
  // AISC, per position: the largest slenderness of a slender flange or web over the code's
  // noncompact limit under the force sets of the check (0 where none is slender), and which
  // (kVekCheckAiscFlange, kVekCheckAiscWeb); never written to a result file.
  PerPosition<float> PlateRatio{};
  PerPosition<std::uint8_t> PlateCheck{};
  // AISC, per position: the check that gave RatioD, kVekCheckInteraction with its formula and the
  // limit of its bending (VekInteractionCheck).
  PerPosition<std::int32_t> InteractionCheck{};
  // TCVN columns checked with the overall stability, per position: the slenderness lambda-max
  // beyond the limit of a main column under the force set that exceeds it most, and that limit;
  // both 0 where every set keeps within the limit (never written to a result file).
  PerPosition<float> SlendernessBeyondLimit{};
  PerPosition<float> SlendernessLimit{};
  float Length{};                 // in the model's length unit
  std::uint8_t MemberKind{};      // kMemberBeam or kMemberColumn
  std::uint8_t StationCount{};    // stations read for the member
  std::uint16_t StartNode{};      // index in the node list
  std::uint16_t EndNode{};        // index in the node list
};

// A displacement: horizontal Dx, vertical Dy, rotation Rz and the load case or combination name.
struct Kcvi {
  float Dx{};
  float Dy{};
  float Rz{};
  PooledName Name;
};

// Extreme entries of a node, a support and the structure, in this order.
inline constexpr int kDxMax = 1;
inline constexpr int kDxMin = 2;
inline constexpr int kDyMax = 3;
inline constexpr int kDyMin = 4;
inline constexpr int kRzMax = 5;
inline constexpr int kRzMin = 6;

// One node. The library works in the solver's X-Z plane: Z is the vertical axis.
struct Knut {
  double X{};
  double Z{};
  double Y{};
  std::int16_t Number{};
  GrowingSlots<Kcvi, kMaxNodeLoadCases> Cases;  // 1..SchemeLoadCaseCount
  Slots<Kcvi, 6> Extremes{};               // kDxMax .. kRzMin over the combinations
};

// A structure-wide displacement extreme: the node and its value.
struct KCVNut {
  std::uint16_t Node{};
  float Dx{};
  float Dy{};
  float Rz{};
  std::string Name;
};

// One support reaction in the solver's order; a plane frame fills F1 (horizontal), F3 (vertical)
// and M2.
struct KPhanLuc {
  float F1{}, F2{}, F3{}, M1{}, M2{}, M3{};
  std::string Name;
};

// Extreme entries of a support: F1 max/min, F3 max/min, M2 max/min.
inline constexpr int kF1Max = 1;
inline constexpr int kF1Min = 2;
inline constexpr int kF3Max = 3;
inline constexpr int kF3Min = 4;
inline constexpr int kM2Max = 5;
inline constexpr int kM2Min = 6;

struct Kpls {
  std::uint16_t Node{};
  OneBasedList<KPhanLuc> Cases;  // 1..SchemeLoadCaseCount
  Slots<KPhanLuc, 6> Extremes{};
};

// One term of a load combination.
struct CombinationTerm {
  std::uint8_t LoadCase{};              // 1-based position in the solver input's load list
  Slots<double, 4> Factors{};           // f1..f4 of the case
  double AppliedFactor{};
  std::uint8_t Active{};
  // 1: a user combination's term combined as the square root of the sum of squares with the other
  // such terms of its combination (AppliedFactor is then the factor's magnitude); 0: algebraic.
  std::uint8_t Srss{};
};

// One load combination.
struct Knhomtai {
  std::uint8_t TermCount{};
  std::string Name;  // the load-case numbers of the terms joined by ","
  Slots<CombinationTerm, kMaxCombinationTerms> Terms{};
  Slots<float, 3> Sums{};  // combined Q, M, N of the station being combined
};

// Load-case kinds of the combination settings.
inline constexpr std::uint8_t kKindNone = 0;
inline constexpr std::uint8_t kKindDead = 1;  // TT

// One slot of the load-case table: the four "HSTH=" factors and the kind.
struct LoadCaseEntry {
  Slots<double, 4> Factors{};
  std::uint8_t Kind{};
};

struct LoadGroupEntry {
  std::uint8_t LoadCase{};
  Slots<double, 4> Factors{};
};

// Load group codes.
inline constexpr std::uint8_t kGroupTT = 1;
inline constexpr std::uint8_t kGroupHTDL = 2;
inline constexpr std::uint8_t kGroupHTXK = 3;
inline constexpr std::uint8_t kGroupHTDT = 4;
inline constexpr std::uint8_t kGroupHTDB = 5;

struct LoadGroupRec {
  std::uint8_t Count{};
  Slots<LoadGroupEntry, kMaxCombinationTerms> Entries{};
};

struct GroupRelationRow {
  std::uint8_t ItemCount{};
  Slots<std::uint8_t, kMaxGroupRelationItems> Codes{};
};

struct GroupRelationRec {
  std::uint8_t RowCount{};
  Slots<GroupRelationRow, kMaxGroupRelationRows> Rows{};
};

// The element being combined: the solver's forces of one element block and what the combination
// computes from them per station.
struct StationExtremes {
  Slots<float, 3> MaxValue{};
  Slots<std::int32_t, 3> MaxIndex{};
  Slots<float, 3> MinValue{};
  Slots<std::int32_t, 3> MinIndex{};
  Slots<Slots<float, 3>, kForceSetCount> Sets{};  // Q, M, N of Qmax .. Nmin
  Slots<std::string, kForceSetCount> SetNames{};
  // The combination of each set (0 none) and its sign variant (+1, or -1 for the second set of a
  // combination with SRSS terms), and that combination's moment at every station of the element.
  Slots<std::int32_t, kForceSetCount> SetCombination{};
  Slots<std::int8_t, kForceSetCount> SetSign{};
  Slots<Slots<float, kMaxPositions>, kForceSetCount> SetMoments{};
  Slots<float, 3> LongTerm{};  // Q, M, N of the long-term combination
};

struct ElementScratch {
  std::uint16_t MemberNumber{};
  std::uint8_t StationCount{};
  Slots<Slots<ForceVec, kMaxLoadCases>, kMaxPositions> Forces{};
  Slots<double, kMaxPositions> StationPos{};
  Slots<StationExtremes, kMaxPositions> Stations{};
};

// An allowed displacement at or below this (in the model's length unit) tests nothing.
inline constexpr double kDisplacementLimitFloor = 1e-5;

// The run state of one pass.
// A support of the solver input as its RESTRAINT and SPRING lines give it: the joint, its
// restrained degrees of freedom (the DOF= list, its items sorted: "U1,U2,U3") and its spring
// stiffnesses U1, U3, R2 (0: none).
// The design codes of LibraryState::DesignCode.
inline constexpr std::uint8_t kCodeTcvn = 1;  // TCVN 5575
inline constexpr std::uint8_t kCodeAsd = 2;   // AISC ASD
inline constexpr std::uint8_t kCodeLrfd = 3;  // AISC LRFD

struct SchemeSupport {
  std::int64_t Joint = 0;
  std::string Dofs;
  double Springs[3]{};
};

// One load line of a load case of the solver input: the TYPE line it stands under ("FORCE",
// "DISTRIBUTED SPAN", ...; "SW" for the case's self-weight factor, with no target), its target
// (ADD=: a joint or an element), and its values by name ("RD", "UX", "U2", ...), each a list.
struct SchemeLoad {
  std::string Type;
  std::int64_t Target = 0;
  std::vector<std::pair<std::string, std::vector<double>>> Values;
};

struct LibraryState {
  // Hand-over file and file names.
  std::string ModelPath;        // first line of "vekin.sys"
  std::string SecondModelPath;  // the same line read again by the design-data step
  bool HandOverFileOpen = false;
  std::string S2kPath, OutPath, ThPath, TtPath, ThcPath, TatPath;
  std::string MarkerName;  // "XONGTH.TXT" or "XONGTD.TXT", whichever step ran last

  // The five result flags.
  bool CapacityOk = false;
  bool OverallStabilityOk = false;
  bool LocalStabilityOk = false;
  bool DxOk = false;
  bool DyOk = false;

  bool RedesignRequested = false;
  bool IsDesignRun = false;
  std::uint8_t DesignCode = 0;  // 1 TCVN 5575, 2 AISC ASD, 3 AISC LRFD, 0 none
  bool DataValid = false;
  bool ResultFileOk = false;

  // Stability and displacement switches (HETHONG run words).
  bool CheckOverallColumns = false;
  bool CheckOverallBeams = false;
  bool CheckLocalColumns = false;
  bool CheckLocalBeams = false;
  bool DisplacementCheckChosen = false;  // CV: both limits must be given
  bool DisplacementRedesignColumns = false;
  bool DisplacementRedesignBeams = false;
  double AllowedDx = 0;  // model length unit; 0 switches the test off
  double AllowedDy = 0;
  Slots<KCVNut, 6> DisplacementExtremes{};  // kDxMax .. kRzMin over all nodes
  bool DisplacementsCombined = false;       // the extremes hold the solver's displacements

  // Scheme and units.
  std::uint8_t PositionCount = 0;
  std::uint8_t SchemeLoadCaseCount = 0;
  std::uint8_t ForceComponentCount = 0;
  std::uint8_t StructureRead = 0;  // 1 while the solver input's header is usable
  std::uint8_t ForceUnitCode = 0;
  std::uint8_t LengthUnitCode = 0;
  std::string TitleLine;

  // Structure and results.
  OneBasedList<Kpt> Members;
  OneBasedList<Knut> Nodes;
  OneBasedList<Kpls> Supports;
  OneBasedList<ContinuousMemberRec> ContinuousMembers;
  OneBasedList<std::uint16_t> CornerNodes;
  ElementScratch Element;

  // Combination settings and combinations.
  std::int32_t KthMode = 0;
  Slots<LoadCaseEntry, kMaxLoadCaseTable> LoadCases{};
  std::vector<std::string> Cranes;  // distinct "DCT=" texts in order of first appearance
  Slots<LoadGroupRec, kLoadGroupCount> LoadGroups{};
  GroupRelationRec GroupRelations{};
  OneBasedList<Knhomtai> Combinations;
  // The distinct force-set names of the elements (PooledName), entry 0 the empty name.
  std::vector<std::string> SetNameTable{std::string()};
  std::unordered_map<std::string, std::uint32_t> SetNameIds;
  std::int32_t LongTermCase = 0;

  // The elements (Kpt numbers) that failed a check of the last check of the members, each with
  // the largest ratio of its checks (0 where the code gives none) and its check, and why the section search of
  // the pass could not make an element pass (its first such position), in element order.
  struct FailingElement {
    std::uint16_t Element = 0;
    double Ratio = 0;
    int Check = kVekCheckUnnamed;  // the check the ratio comes from (VekFailedCheck)
  };
  std::vector<FailingElement> FailingElements;
  std::vector<std::pair<std::uint16_t, std::string>> UngrownElements;
  // AISC: the elements in compression beyond the slenderness KL/r of 200 the code advises, with
  // their largest KL/r, at the last check of the members (whether they pass or not).
  std::vector<std::pair<std::uint16_t, double>> SlenderElements;
  // The elements whose design positions the last check of the members took with other sections
  // than it read (a fixed width or depth of the design type, a rolled member made uniform).
  std::vector<std::uint16_t> ChangedElements;
  // What the host last read of the check (VekCheckRecord): it keeps the lists the record points to.
  std::vector<VekFailingMember> RecordedFailing;
  std::vector<int> RecordedChanged;
  VekCheckRecordData Record{};

  // Counters of the design input.
  std::uint16_t BeamCount = 0;
  std::uint16_t ColumnCount = 0;
  std::uint16_t RolledBeamDesignCount = 0;
  std::uint16_t RolledColumnDesignCount = 0;
  std::uint16_t SectionWriterCount1 = 0;
  std::uint16_t SectionWriterCount2 = 0;
  // The elements whose column flanges the pass narrowed to the least width that passes every
  // force set (NarrowTcvnColumnFlanges): their sections go to the next pass's analysis.
  std::vector<std::uint16_t> NarrowedElements;
  // The column flanges narrowed over the passes (designcheck/narrowing.h), per element: the widest
  // flange before the narrowing the last analysis within the displacement limits had, and that
  // analysis's displacements over their limits, while the narrowing is yet to be analysed; the
  // width a narrowing given back holds the flange at. And the elements whose narrowing this pass
  // gave back, its analysis past DX or DY.
  struct Narrowing {
    double From = 0, DxBefore = 0, DyBefore = 0, Held = 0;
  };
  std::unordered_map<std::uint16_t, Narrowing> Narrowings;
  std::vector<std::uint16_t> GivenBackElements;
  // The elements of a symmetric frame whose sections this pass's search made those of their
  // mirror images (PairMirroredSections).
  std::vector<std::uint16_t> PairedElements;
  // The supports and the load lines of each load case (in the order of the LOAD block) of the
  // solver input, for the symmetry of the frame (designcheck/narrowing.h).
  std::vector<SchemeSupport> SchemeSupports;
  std::vector<std::vector<SchemeLoad>> SchemeLoads;

  // The factor of the forces an element grows for in this pass's search (StartSectionSearch: an
  // element the last search grew whose ratio has risen since; absent: 1), and what this pass's
  // search changed, for the record (VekCheckRecordData::searched).
  std::unordered_map<std::uint16_t, double> Rises;
  std::vector<VekSearchedElement> Searched;
};

extern LibraryState Lib;

// Everything back to the state of a freshly loaded library: the run state, the steel tables and
// the split buffers.
void ResetLibraryState();

// Index of the first node (member) that carries the number, 0 when none.
std::uint16_t KnutIndexByNumber(std::int32_t number);
std::uint16_t KptIndexByNumber(std::int32_t number);

// The same with a found flag.
bool FindMemberByNumber(std::int32_t number, std::uint16_t& index);
bool FindNodeByNumber(std::int32_t number, std::uint16_t& index);

// A companion file of the model named in "vekin.sys": the model path with its extension replaced
// by ext (one spelling per extension). An empty model path shows "Tên tệp tin không hợp lệ!" and
// gives the bare extension.
std::string CompanionPath(std::string_view ext);

static_assert(std::is_trivially_copyable_v<PositionRec>);
static_assert(std::is_trivially_copyable_v<TDesignResultRec>);

}  // namespace vek::dc
