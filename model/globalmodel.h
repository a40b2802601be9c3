// The global model: the one model of the main program, held for the life of the program.
//
// Model() is the one instance of TModel: nodes, bars, grid, support codes, materials, design and
// check definitions, architectural axes, cranes, connection settings, system data, run options,
// load cases, combinations, results of the last run, file names and the display options that go
// with a model. Every subsystem of the main program reads and writes its fields directly; code
// that needs a node or a bar finds it by number (model/modelupkeep.h). ResetModel() empties it.
// Program() holds what lives across models (rolled-section table, result display state). The
// program folder, which is also the folder of the temporary result files, is ProgramDir() of
// common/programdir.h.
//
// Where to find things (records of this header unless another header is named):
//   TGraphPoint      one node (number, coordinates, support code index, springs, connection
//                    type, per load case nodal loads and prescribed displacements)
//   TGraphLine       one bar (number, end nodes, local axis, material/section/design/check
//                    names, per load case bar loads, releases, section codes, crane-column
//                    values, rigid zones, end offsets, the section data of the last design pass)
//   TNodeValueBlock  mark byte + six values: springs, nodal loads, prescribed displacements
//   TVlThanh         material          TTKeThep   steel design definition
//   TKTraThep        check definition  TTrucKT    architectural axis
//   TCauTruc         crane             KieuDCT    crane runway beam with the library's results
//   TSlHan, TSlBuLong, TSlBuLongNeo    weld, bolt and anchor-bolt settings
//   TDThep           row of the rolled I-section table
//   TDisplayOptions  display options and view state reset with every model
//   TModel           the whole model;  TProgramState  program-wide state
//   model/loadrecords.h     TBarLoad, TBarLoadList, TLoadCase, TLoadCaseDef, TLoadGroupTable,
//                           Knhomtai, TSrssGroup, load kinds and combination modes
//   model/structurecodes.h  restraint and release codes, special bars, connection types
//   model/limitedlist.h     LimitedList (tables with a limit) and CaseArray (per load case)
//   model/modelerrors.h     the errors the model raises
//   common/resultrecords.h  the result records read back from the design-check library's files
//
// Conventions: values are in the model's units (LengthUnitFactor, ForceUnitFactor). Texts are
// UTF-8. Node and bar numbers are 16-bit unsigned (0 to 65,535). Per-load-case fields are
// CaseArray, indexed by the load case number 1..50. Counted tables are LimitedList: their count
// is size() (MaterialCount is Materials.size(), GridCountX is GridX.size(), ...); entries are
// 0-based in C++ and At1(k) gives the 1-based entry k that files and dialogs number.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/connectiondefaults.h"
#include "common/fieldranges.h"
#include "common/resultrecords.h"
#include "common/said.h"
#include "model/designresults.h"
#include "model/limitedlist.h"
#include "model/loadrecords.h"
#include "model/structurecodes.h"

namespace vek {

using rec::TDesignResultRec;
using rec::TNodeResultRec;

inline constexpr int kMaxMaterials = 20;
inline constexpr int kMaxDesignDefs = 20;
inline constexpr int kMaxCheckDefs = 20;
inline constexpr int kMaxArchAxes = 50;
inline constexpr int kMaxGridSpacings = 200;
inline constexpr int kMaxCranes = 255;
inline constexpr int kMaxDimensions = 20;
inline constexpr int kRolledIBeamRows = 27;
inline constexpr std::uint16_t kMaxNumber = 65535;  // largest node or bar number

// Indices of the six values of a node value block.
inline constexpr int kUX = 0, kUY = 1, kUZ = 2, kRX = 3, kRY = 4, kRZ = 5;  // springs, displ.
inline constexpr int kFX = 0, kFY = 1, kFZ = 2, kMX = 3, kMY = 4, kMZ = 5;  // nodal loads

// A mark byte and six values. In NodeLoads the mark is the crane-load flag (called CraneLoadFlag
// by the loads dialogs): 1 when the loads of that case were made from a crane bar load; the
// model file leaves such loads out and rebuilds them. In the other blocks it carries no meaning.
struct TNodeValueBlock {
  std::uint8_t Mark = 0;
  std::array<double, 6> Values{};
  bool operator==(const TNodeValueBlock&) const = default;
};

// One node.
struct TGraphPoint {
  std::uint16_t Number = 0;
  float X = 0, Y = 0, Z = 0;
  std::uint8_t Visible1 = 0;  // drawn in view window 1
  std::uint8_t Visible2 = 0;  // drawn in view window 2
  std::uint8_t Selected = 0;
  // Index into SupportCodes counted from 1 (SupportCodes.At1), 0 for a free node.
  // (Called SupportIndex by the structure-input dialogs.)
  std::uint8_t SupportCode = 0;
  double RNBT = 0;            // foundation concrete strength of a column base (T/m2)
  TNodeValueBlock Springs;    // spring constants K1..K6 in the order UX UY UZ RX RY RZ
  std::uint8_t DiemCoKet = 0; // 1: restraint point, a continuous member ends here
  TConnectionType ConnectionType = 0;
  // Per load case: nodal loads FX FY FZ MX MY MZ (global axes), the mark being the crane-load
  // flag. (Called NodalLoads with CraneLoadFlag by the loads dialogs.)
  CaseArray<TNodeValueBlock> NodeLoads;
  // Per load case: prescribed displacements UX UY UZ RX RY RZ.
  // (Called SupportDisplacements by the loads dialogs.)
  CaseArray<TNodeValueBlock> NodeDisplacements;

  bool operator==(const TGraphPoint&) const = default;
};

// A pair of extended reals of the section data that a design pass leaves on a bar: a point
// (distance along the member, distance across it) or a section end (position, depth).
struct TSectionPoint {
  long double Along = 0;
  long double Across = 0;
  bool operator==(const TSectionPoint&) const = default;
};

// One bar.
struct TGraphLine {
  std::uint16_t Number = 0;
  std::uint16_t StartNode = 0;  // node numbers
  std::uint16_t EndNode = 0;
  std::uint8_t Visible1 = 0;
  std::uint8_t Visible2 = 0;
  std::uint8_t Selected = 0;
  // 0: the local axes are given by the angle Beta (AxisValues[0], degrees);
  // 1: by an auxiliary point AxisValues = X, Y, Z. (Called AxisCode / AxisData elsewhere.)
  std::uint8_t LocalAxisCode = 0;
  std::array<double, 3> AxisValues{};
  std::string Material;   // name of an entry of Materials
  std::string Section;    // section name (read from files, never written)
  std::string DesignDef;  // name of an entry of DesignDefs
  std::string CheckDef;   // name of an entry of CheckDefs
  std::vector<TSectionPoint> SectionPoints;      // section data of the last design pass
  std::vector<std::uint8_t> SectionPointFlags;   // one per SectionPoints entry (Boolean)
  CaseArray<TBarLoadList> Loads;                 // the bar loads of each load case
  // Six characters "1" kept / "0" released in the order N Q2 Q3 M1 M2 M3 ("111111" no release),
  // or in StartCode one of the special-bar kinds "2" to "5" (model/structurecodes.h).
  std::string StartCode;
  std::string EndCode;
  std::uint8_t Shape = 0;  // output-section code 1..23, 0 unset (OutputSections elsewhere)
  std::uint8_t NTD = 0;    // number of section changes (SectionChanges elsewhere)
  double KCCCT = 0;        // distance from the crane-carrying column to the main column
  double ICCT = 0;         // moment of inertia of the crane-carrying column; > 0 marks one
  std::vector<TSectionPoint> SectionEnds;  // NTD + 1 entries filled by the last design pass
  // Rigid length at the start, rigid length at the end, rigid-zone factor
  // (RigidStart, RigidEnd, RigidFactor elsewhere).
  std::array<double, 3> RigidZones{};
  std::array<double, 3> StartOffsets{};
  std::array<double, 3> EndOffsets{};

  double& Beta() { return AxisValues[0]; }
  double Beta() const { return AxisValues[0]; }

  bool operator==(const TGraphLine&) const = default;
};

// One material.
struct TVlThanh {
  std::string Name;
  std::string OldName;  // the name when the list was last committed or read
  double E = 0, R = 0, RC = 0, RCHAY = 0, TLR = 0, HSPX = 0, ALP = 0;
  bool operator==(const TVlThanh&) const = default;
};

// One steel design definition.
struct TTKeThep {
  std::string Name;
  std::string OldName;
  std::string FIXD;  // plate thicknesses to use (mm), or "TD"
  double PX = 0, PY = 0, HSTD = 0, GM = 0, FIXH = 0, FIXB = 0, TLBH = 0, TLDBH = 0, TLDCH = 0;
  std::string KTD;   // "ITH" welded I, or "I" + a rolled section name
  std::string KIEU;  // member kind, at most 4 characters: "COT", "DAM", "DAN"
  // A truss definition (kind "DAN", an older form) keeps the rest of its line so that it is
  // written back as read: MUY (two values), AGY, LDG (two values), R, RC, E. GM, PX and the
  // yield strength FY (held in PY) are the fields above.
  std::array<double, 8> TrussValues{};
  bool operator==(const TTKeThep&) const = default;
};

// One steel check definition.
struct TKTraThep {
  std::string Name;
  std::string OldName;
  std::string KTD;
  std::string KIEU;  // at most 4 characters
  double GM = 0, PX = 0, PY = 0, BTD = 0, H1TD = 0, H2TD = 0, DBUNG = 0, DCANH = 0;
  bool operator==(const TKTraThep&) const = default;
};

// One architectural axis. (Called Element / AxisName by the axis dialog.)
struct TTrucKT {
  std::string Name;      // number of the column bar that carries the axis, as the file gives it
  std::string Label;     // the axis name shown at the axis
  double Alignment = 0;  // 1 centred on the column, 2 aligned left, 3 aligned right
  bool operator==(const TTrucKT&) const = default;
};

// One crane. (Columns "TenCT", "L.Tam", "B.Khung", "CD.LViec" of the crane table.)
struct TCauTruc {
  std::string Name;
  double SucTruc = 0;   // capacity, tonnes
  double LTam = 0;      // eccentricity of the runway beam
  double BKhung = 0;    // frame spacing (span of the runway beam), model length unit
  std::string CDLViec;  // duty: "NANG" heavy, any other text light or medium
  std::string NhomThep; // steel grade
  bool operator==(const TCauTruc&) const = default;
};

// One crane runway beam, kept for each crane runway bar that carries crane loads.
// (Called DMAX, DMIN, TMAX, LECHTAM, H, B, Db, Dc elsewhere.)
struct KieuDCT {
  std::uint16_t BarNumber = 0;
  double Span = 0;          // distance between the bar's two nodes
  std::string SteelName;    // material name (an entry of Materials)
  std::uint8_t Computed = 0;  // 1 once sized by the crane runway beam library (sized once)
  int CraneIndex = 0;       // position in Cranes, from 0
  long double Dmax = 0, Dmin = 0, T = 0;  // reactions on the column as the library returns them
  long double Eccentricity = 0;
  long double WebHeight = 0, FlangeWidth = 0, WebThickness = 0, FlangeThickness = 0;  // mm
  // Why the beam could not be sized (Computed 2): what the sizing said, said where it is shown.
  Said Problem;
  bool operator==(const KieuDCT&) const = default;
};

// Weld settings.
struct TSlHan {
  std::uint8_t PPHAN = 0;  // welding method: 0 manual, 1 semi-automatic, 2 automatic
  double HHAN = kResetWeldLeg, RK = kResetWeldRk, RN = kResetWeldRn, RC = kResetWeldRc,
         RGH = kResetWeldRgh, RGT = kResetWeldRgt;
  std::uint8_t DKLV = kResetWeldCondition;
  double BH = kResetWeldBh, BB = kResetWeldBb;
  bool operator==(const TSlHan&) const = default;
};

// Bolt settings.
struct TSlBuLong {
  std::string Diameters = DiameterListText(kResetBoltDiameters);
  std::uint8_t LOAI = kResetBoltKind;  // 1 ordinary, 2 precise, 3 high strength
  double RK = kResetBoltRk, RC = kResetBoltRc, REM = kResetBoltRem, DKLV = kResetBoltCondition,
         HSMS = kResetFriction, HSTC = kResetBoltHstc;
  bool operator==(const TSlBuLong&) const = default;
};

// Anchor-bolt settings.
struct TSlBuLongNeo {
  std::string Diameters = DiameterListText(kResetAnchorDiameters);
  double RK = kResetAnchorRk, DKLV = kResetAnchorCondition;
  bool operator==(const TSlBuLongNeo&) const = default;
};

// One row of a rolled-section table: a name and the section's properties.
struct TDThep {
  std::string Name;
  std::array<double, 17> Values{};
  bool operator==(const TDThep&) const = default;
};

// A distance measured between two nodes.
struct TDimPair {
  std::uint16_t Node1 = 0;
  std::uint16_t Node2 = 0;
  bool operator==(const TDimPair&) const = default;
};

// Display options and view state that every new or opened model starts from (values below).
struct TDisplayOptions {
  std::uint8_t ShowNodes = 1, ShowNodeNames = 0, ShowBarNames = 0, ShowBarSections = 0;
  std::uint8_t ShowSupports = 1, ShowGrid = 1, ShowBarLoads = 1, ShowNodeLoads = 1;
  std::uint8_t ShowLocalAxes = 0, ShowToolbar = 1, ShowMaterials = 0, ShowDesignDefs = 0;
  std::uint8_t ShowLoadDiagram = 1;
  // Bar filters: continuous beams, truss, tension-only, compression-only, rigid zones, releases.
  std::uint8_t ShowContinuousBeams = 0, ShowTrussBars = 0, ShowTensionBars = 0;
  std::uint8_t ShowCompressionBars = 0, ShowRigidZones = 0, ShowReleases = 0;
  std::uint8_t DragFinished = 1, MouseStage = 0, PickPending = 0, RegionViewMode = 0;
  LimitedList<TDimPair, kMaxDimensions, "measured distances"> DimNodes;  // DimNodeCount = size()
  bool operator==(const TDisplayOptions&) const = default;
};

using TMaterialTable = LimitedList<TVlThanh, kMaxMaterials, "materials">;
using TDesignDefTable = LimitedList<TTKeThep, kMaxDesignDefs, "design definitions">;
using TCheckDefTable = LimitedList<TKTraThep, kMaxCheckDefs, "check definitions">;
using TArchAxisTable = LimitedList<TTrucKT, kMaxArchAxes, "architectural axes">;
using TGridSpacings = LimitedList<double, kMaxGridSpacings, "grid spacings of one direction">;
using TSrssGroupTable = LimitedList<TSrssGroup, kMaxSrssGroups, "SRSS groups">;

// Steel design standard (SteelCode).
inline constexpr std::uint8_t kSteelCodeTcvn5575 = 1;
inline constexpr std::uint8_t kSteelCodeAiscAsd = 2;
inline constexpr std::uint8_t kSteelCodeAiscLrfd = 3;

// Problem kind (ProblemKind).
inline constexpr std::uint8_t kProblemPlaneFrame = 1;  // PHANG
inline constexpr std::uint8_t kProblemSpaceFrame = 2;  // KHONGGIAN
inline constexpr std::uint8_t kProblemTruss = 3;       // DAN

// The whole model. A default-constructed TModel is an empty model as ResetModel leaves it.
struct TModel {
  // Nodes and bars, in the order of the file or of creation (indices valid until the next
  // insertion or deletion). Last...Number is the largest number in use, not the count.
  std::vector<TGraphPoint> Nodes;
  std::uint16_t LastNodeNumber = 0;
  std::vector<TGraphLine> Bars;
  std::uint16_t LastBarNumber = 0;

  // Grid: the spacings along X, Y, Z (GridCountX = GridX.size(), ...) and the grid points (only
  // X, Y, Z and the visibility bytes carry meaning).
  TGridSpacings GridX, GridY, GridZ;
  std::vector<TGraphPoint> GridPoints;

  // Distinct restraint codes (SupportCodeCount = SupportCodes.size()); a node's SupportCode k
  // names SupportCodes.At1(k).
  LimitedList<std::string, kMaxSupportCodes, "support codes"> SupportCodes;

  // Definitions, each with the working copy that its dialog edits and commits on OK
  // (MaterialCount = Materials.size(), MaterialWorkCount = MaterialsWork.size(), ...).
  TMaterialTable Materials, MaterialsWork;
  TDesignDefTable DesignDefs, DesignDefsWork;
  TCheckDefTable CheckDefs, CheckDefsWork;
  TVlThanh CurrentMaterial;           // filled by name for the crane runway beam sizing
  int CurrentDesignDef = 0;           // the definition being edited by a dialog
  std::uint8_t CurrentCheckDef = 0;
  std::uint8_t SteelCode = kSteelCodeTcvn5575;
  std::uint8_t IsDesignProblem = 1;   // 1 design problem, 0 check problem
  std::uint8_t TrussDesignDefined = 0;
  std::uint8_t MemberInputEnabled = 0;

  // Architectural axes and the axis dialog's working copy.
  TArchAxisTable ArchAxes, ArchAxesWork;

  // Cranes (a crane's position from 0 is its crane index) and crane runway beams.
  LimitedList<TCauTruc, kMaxCranes, "cranes"> Cranes;
  std::vector<KieuDCT> CraneBeams;
  std::uint8_t SelectedCrane = 0;  // 1-based row picked last in the crane dialog, 0 none

  // Connection settings (defaults: SetDefaultConnectionSettings).
  TSlHan SlHan;
  TSlBuLong SlBuLong;
  TSlBuLongNeo SlBuLongNeo;

  // System data. ResetModel keeps the units, the problem kind and the title (the new-model
  // command sets them before it resets).
  int LengthUnitFactor = 1;  // to metres: 1 M, 100 CM, 1000 MM
  int ForceUnitFactor = 1;   // to tonnes: 1 T, 10 KN, 1000 KG, 10000 N, 100000 G
  std::uint8_t ProblemKind = 0;  // kProblem...
  std::string ProblemKindText;   // the problem kind word as read, written back unchanged
  double BaseLevel = 0;          // level of the fixed bases, from which wind heights count
  std::string ModelPlane;        // "XY", "XZ", "YZ" when every node lies in one, else empty
  std::string ModelTitle;

  // Run options and run state.
  std::uint8_t RunCombine = 1, RunDesign = 1, RunConnections = 0, RunDrawings = 0;
  std::uint8_t RunFromScratch = 0;
  std::uint8_t CheckOverallStability = 0, CheckLocalStability = 0, CheckDisplacements = 0;
  int IterationCount = 1;  // design passes of a run
  double AllowedDriftX = 0, AllowedDriftY = 0;  // allowed displacement ratios
  std::uint8_t AnalysisPassed = 0;  // the model has an accepted analysis
  int RunCount = 0;                 // design passes since the last run from scratch
  // Design results of the last run, one per designed member (DesignResultCount = size();
  // record k counted from 1 is DesignResults[k - 1]), decoded as they are asked for.
  TDesignResults DesignResults;
  std::uint8_t Modified = 0;
  std::uint8_t ModelLocked = 0;

  // Files. ResetModel keeps them (the open command sets them after it resets).
  std::string DataFileName;  // full path of the model file
  std::string BaseName;      // DataFileName without its extension
  std::string TmpFileName;   // the model file reader's working copy

  // Load cases: LoadCases[1..LoadCaseCount] are the cases; LoadCaseList with
  // LoadCaseListCount is the working copy of the load-case dialog. LoadCaseDefs[i] is the
  // combination data of case i; LoadCaseDefList the working copy of the naming dialog.
  CaseArray<TLoadCase> LoadCases;
  int LoadCaseCount = 0;
  int CurrentLoadCase = 0;  // the case shown and edited; 0 none
  CaseArray<TLoadCase> LoadCaseList;
  int LoadCaseListCount = 0;
  CaseArray<TLoadCaseDef> LoadCaseDefs;
  CaseArray<TLoadCaseDef> LoadCaseDefList;
  // Cases whose kind the model file did not give and their names named (not saved: the next save
  // writes the kind, and the file then gives it).
  CaseArray<std::uint8_t> LoadKindByName;

  // Wind definition: zone numeral, comma and sub-zone letter ("II,B"); terrain 0 none, 1..3 A..C
  // (kTerrain...); the wind load factor.
  std::string WindZone;
  std::int16_t TerrainType = 0;
  double WindCsn = 0;

  // Combinations.
  TCombinationMode CombinationMode = kCombinationNone;
  std::uint8_t CombinationCaseCount = 0;  // cases the combination dialogs and mode 1 work with
  TLoadGroupTable LoadGroups;             // mode 2
  // Mode 3 (CombinationCount = UserCombinations.size(); called Combinations in the model file).
  LimitedList<Knhomtai, kMaxUserCombinations, "load combinations"> UserCombinations;
  int LongTermCaseNumber = 0;
  TSrssGroupTable SrssWindGroups;   // SrssWindGroupCount = size()
  TSrssGroupTable SrssQuakeGroups;  // SrssQuakeGroupCount = size()

  TDisplayOptions Display;

  bool operator==(const TModel&) const = default;
};

// The one model of the program.
TModel& Model();

// What lives for the whole run of the program, across models.
struct TProgramState {
  LimitedList<TDThep, kRolledIBeamRows, "rows of the rolled I-section table"> RolledIBeams;

  // Result and drawing state of the views.
  std::uint8_t ActiveView = 0;
  std::uint8_t LastLeftView = 0;  // the view the mouse last left
  std::uint8_t DiagramKind = 0;  // force component drawn: 0 none, 1 Q shear, 2 M moment, 3 P axial
  std::uint8_t ShowForceDiagram = 0, ShowDisplacedShape = 0, ShowDesignResults = 0;
  std::uint8_t ShowReactions = 0, ShowLoadValues = 0, ShowSectionLines = 0;
  std::uint8_t ResultsLoaded = 0, AnimationRunning = 0;
  std::uint8_t OutputTarget = 0;  // 0 screen, 1 DXF file, 2 printer
  std::uint8_t DxfLayer = 0;
};

TProgramState& Program();

// A node record with only X, Y, Z set (rounded to single precision), for temporary points.
TGraphPoint MakeNode(double x, double y, double z);

}  // namespace vek
