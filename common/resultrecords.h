// The fixed-size records of the result files that the design-check library writes and the main
// program reads back: the design result record of ".pt" (also the library's continuous-member
// record in memory) with its design positions, the force records of ".n" + load case and of the
// envelope file, and the node result record of ".c" + load case and ".pl" + load case; and the
// bar displacement record of the main program's scratch file "chuyenvi.c" + load case, which the
// result preparation writes and the views read.
//
// Both sides use these definitions and the serialisers below, so the files have one layout. The
// serialisers write every field at its place in the file, little-endian (int16 signed 16-bit,
// single and double IEEE 754), reserved bytes as zeros, whatever the in-memory layout; a record
// file is a plain sequence of records without header or trailer. Arrays are stored from their
// first index on; forces and lengths are in the model's units. The arrays are 0-based here; the
// accessors take the 1-based station, load case, force set and component numbers of the file
// descriptions. Components: 1 shear Q (the solver's V2), 2 moment M (M3), 3 axial force N (P).
#pragma once
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "common/tcvn3.h"

namespace vek::rec {

inline constexpr int kMaxStations = 23;     // stations of a continuous member
inline constexpr int kMaxElements = 22;     // elements of a continuous member
inline constexpr int kMaxLoadCases = 30;    // load cases kept per station
inline constexpr int kForceComponents = 6;  // components per force entry (1..3 used)
inline constexpr int kResultSets = 30;      // force set slots per station (1..6 used)
inline constexpr int kCombinationNameCap = 250;
inline constexpr int kMaxThicknesses = 40;

// Record sizes in the files, in bytes.
inline constexpr std::size_t kPositionRecSize = 648;
inline constexpr std::size_t kDesignResultRecSize = 223488;
inline constexpr std::size_t kBarForceRecSize = 1304;
inline constexpr std::size_t kBarEnvelopeRecSize = 13176;
inline constexpr std::size_t kNodeResultRecSize = 56;
inline constexpr std::size_t kBarDisplacementRecSize = 96;
inline constexpr std::size_t kForceDiagramRecSize = 2048;

// Values of PositionRec::PositionTask.
inline constexpr std::uint8_t kTaskNone = 0;
inline constexpr std::uint8_t kTaskDesign = 1;
inline constexpr std::uint8_t kTaskCheck = 2;

// Values of PositionRec::SectionKind.
inline constexpr std::uint8_t kSectionWelded = 0;
inline constexpr std::uint8_t kSectionRolled = 1;

// Values of the member kind.
inline constexpr std::uint8_t kMemberBeam = 0;
inline constexpr std::uint8_t kMemberColumn = 1;

// A string of at most Cap bytes stored as a length byte followed by the bytes (8-bit TCVN3).
template <std::size_t Cap>
struct ShortString {
  static_assert(Cap <= 255);
  std::uint8_t length{};
  char chars[Cap]{};

  // Stores UTF-8 text in TCVN3, cut to the capacity.
  void Set(std::string_view utf8) {
    const std::string bytes = Utf8ToTcvn3(utf8);
    const std::size_t n = bytes.size() < Cap ? bytes.size() : Cap;
    length = static_cast<std::uint8_t>(n);
    for (std::size_t i = 0; i < Cap; ++i) chars[i] = i < n ? bytes[i] : '\0';
  }
  // The text as UTF-8.
  std::string Get() const {
    const std::size_t n = length < Cap ? length : Cap;
    return Tcvn3ToUtf8(std::string_view(chars, n));
  }
};

// One design position of a member: its section, material, lengths, the force set under evaluation,
// the section properties and check values the design codes compute, and the result marks; 648
// bytes in the files, reals single precision, the three proportion limits double. Reserved bytes
// are written as zeros. Forces, lengths and stresses are in the model's units unless a field says
// otherwise.
struct PositionRec {
  std::uint8_t Reserved0[1]{};
  std::uint8_t MemberKindCopy{};  // 0 beam, 1 column; the column flag of the AISC rounding
  std::uint8_t Reserved2[2]{};
  float mu1{};                  // effective-length factor in the frame plane (AISC: K)
  float mu2{};                  // effective-length factor out of the plane (AISC: K)
  float SegmentLength{};        // L; the unbraced length Lb of AISC ASD
  float l0{};                   // lateral buckling length, set to l0y by the TCVN stability checks
  float l0x{};                  // L * mu1
  float l0y{};                  // L * mu2
  std::uint8_t SectionKind{};   // kSectionWelded or (any other value) rolled
  std::uint8_t WebStiffener{};  // TCVN beams: nonzero lifts the plain web-slenderness limit
  std::uint8_t InPlaneMark{};   // TCVN columns
  std::uint8_t OutOfPlaneMark{};  // TCVN columns
  std::uint8_t RolledRow{};       // row of the rolled-section table, 1..23; 0 none
  std::uint8_t Reserved33[3]{};
  float b{};   // flange width
  float b0{};  // flange outstand
  float h{};   // overall depth
  std::uint8_t Reserved48[4]{};
  float hw{};            // web height h - 2 tf
  float tf{};            // flange thickness
  float tw{};            // web thickness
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
  float MPrime{};               // equivalent moment of the TCVN column out-of-plane check
  std::uint8_t PositionTask{};  // kTaskNone, kTaskDesign, kTaskCheck
  std::uint8_t GrowthMode{};    // 1 depth (width follows), 2 width, 3 depth, 4 adaptive
  std::uint8_t Reserved262[2]{};
  float FixedDepth{};             // depth of growth mode 2
  float FixedWidth{};             // width of growth mode 3
  std::uint8_t ThicknessCount{};  // at most 40
  std::uint8_t Reserved273[3]{};
  float Thicknesses[kMaxThicknesses]{};  // [0 .. ThicknessCount - 1], ascending
  float m{};                             // relative eccentricity (TCVN columns)
  float m1{};                            // reduced relative eccentricity
  float eta{};                           // shape factor
  float e{};                             // eccentricity M / N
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
  float fa{};                   // ASD actual stresses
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
  double TLBH{};  // least flange-width to depth ratio of the welded design; < 1e-5: default
  double TLDCH{};
  double TLDBH{};
};

// One continuous member with its stations and design results (".pt", 223,488 bytes).
struct TDesignResultRec {
  std::int16_t MemberNumber{};
  std::int16_t StationCount{};     // element count + 1, at most 23
  float StationX[kMaxStations]{};  // distance of each station from the member's start
  std::uint8_t ElementCount{};
  std::uint8_t Reserved97{};
  std::int16_t ElementNumbers[kMaxElements]{};  // from the member's start
  std::uint8_t Reserved142[2]{};
  PositionRec Stations[kMaxStations]{};  // station 1: position 1 of element 1; s >= 2: position 5
                                         // of element s - 1
  float Forces[kMaxStations][kMaxLoadCases][kForceComponents]{};           // station, load case, q
  float ForceSets[kMaxStations][kResultSets][kForceComponents]{};          // station, set 1..6, q
  ShortString<kCombinationNameCap> SetNames[kMaxStations][kResultSets]{};  // station, set
  std::uint8_t Reserved221358[2]{};
  float ValueA[kMaxStations]{};
  float ValueAForces[kMaxStations][kForceComponents]{};
  float ValueB[kMaxStations]{};
  float ValueBForces[kMaxStations][kForceComponents]{};
  float ValueC[kMaxStations]{};
  float ValueCForces[kMaxStations][kForceComponents]{};
  float RatioD[kMaxStations]{};
  float RatioE[kMaxStations]{};
  std::uint8_t MemberKind{};  // of the first element: 0 beam, 1 column
  std::uint8_t Reserved223477[3]{};
  float Weight{};  // tonnes
  std::uint8_t Reserved223484[4]{};

  // 1-based accessors.
  float& StationCoord(int s) { return StationX[s - 1]; }
  std::int16_t& Element(int i) { return ElementNumbers[i - 1]; }
  PositionRec& Station(int s) { return Stations[s - 1]; }
  float& Force(int s, int loadCase, int q) { return Forces[s - 1][loadCase - 1][q - 1]; }
  float& ForceSet(int s, int set, int q) { return ForceSets[s - 1][set - 1][q - 1]; }
  ShortString<kCombinationNameCap>& SetName(int s, int set) { return SetNames[s - 1][set - 1]; }
  float StationCoord(int s) const { return StationX[s - 1]; }
  std::int16_t Element(int i) const { return ElementNumbers[i - 1]; }
  const PositionRec& Station(int s) const { return Stations[s - 1]; }
  float Force(int s, int loadCase, int q) const { return Forces[s - 1][loadCase - 1][q - 1]; }
  float ForceSet(int s, int set, int q) const { return ForceSets[s - 1][set - 1][q - 1]; }
  const ShortString<kCombinationNameCap>& SetName(int s, int set) const {
    return SetNames[s - 1][set - 1];
  }
};

// Records are equal when their file bytes are.
bool operator==(const TDesignResultRec& a, const TDesignResultRec& b);

// The fields of a design result record that the results view draws and the weight table sums,
// readable from the record's bytes without the rest of the record.
struct TDesignResultSummary {
  std::int16_t MemberNumber{};
  std::int16_t StationCount{};
  std::uint8_t MemberKind{};
  float Weight{};
  float ValueA[kMaxStations]{};
  float ValueB[kMaxStations]{};
  // The overall-stability, web and flange marks of each station.
  std::uint8_t OverallMark[kMaxStations]{};
  std::uint8_t WebMark[kMaxStations]{};
  std::uint8_t FlangeMark[kMaxStations]{};
};

TDesignResultSummary SummaryOf(const TDesignResultRec& r);

// The stations that the force reports and the result grids show of a member of stationCount
// stations: its first, middle ((n + 1) / 2) and last station, each once (a member of one station
// shows one, of two stations two; none for a count below 1).
std::vector<int> ReportStations(int stationCount);

// The first 16 bytes of the force records.
struct TBarRecordHeader {
  std::int16_t MemberNumber{};
  std::uint8_t StationCount{};
  std::uint8_t PositionsPerElement{};  // 5
  std::uint8_t Zero4[4]{};
  std::int16_t RecordIndex{};  // 1-based index of the member's record in ".pt"
  std::uint8_t Reserved10[6]{};
};

// Forces of one load case per continuous member (".n" + load case, 1,304 bytes).
struct TBarForceRec {
  TBarRecordHeader Header;
  double Components[kForceComponents][kMaxStations]{};  // component q (1..3 used), station s
  double StationX[kMaxStations]{};

  double& Component(int q, int s) { return Components[q - 1][s - 1]; }
  double Component(int q, int s) const { return Components[q - 1][s - 1]; }
};

// One governing force set of the envelope record: Q, M, N and 12 unused bytes.
struct EnvelopeSet {
  float Q{}, M{}, N{};
  std::uint8_t Unused[12]{};
};

struct EnvelopeStation {
  EnvelopeSet Sets[6]{};  // Qmax, Qmin, Mmax, Mmin, Nmax, Nmin
  std::uint8_t Unused[144]{};
};

// The governing combined forces per continuous member (the envelope file, 13,176 bytes).
struct TBarEnvelopeRec {
  TBarRecordHeader Header;
  double StationX[kMaxStations]{};
  EnvelopeStation Stations[kMaxStations]{};
  std::uint8_t Unused[6352]{};
};

// One node or support of a load case (".c" and ".pl" + load case, 56 bytes). In ".c" files the
// values are the X, Y, Z translations (cm) and the rotations about X, Y, Z; in ".pl" files F1,
// F2, F3, M1, M2, M3.
struct TNodeResultRec {
  std::uint16_t Number{};
  std::uint8_t Reserved2[6]{};
  double Values[6]{};
};

// The displacements of both ends of one bar in one load case: the record of the scratch file
// "chuyenvi.c" + load case (common/companion.h, kChuyenviFile), one per bar in the order of the
// model's bars, 96 bytes of twelve doubles. Coordinates in the model's length unit (the nodes'
// single-precision coordinates widened), translations as the node result record holds them (cm).
struct TBarDisplacementRec {
  double StartX{}, StartY{}, StartZ{};     // the bar's start node
  double StartUX{}, StartUY{}, StartUZ{};  // its X, Y, Z translations
  double EndX{}, EndY{}, EndZ{};           // the bar's end node
  double EndUX{}, EndUY{}, EndUZ{};        // its X, Y, Z translations
  bool operator==(const TBarDisplacementRec&) const = default;
};

// A screen point of the force diagram file (pixels, y downwards), two 32-bit integers.
struct DiagramPoint {
  std::int32_t X{}, Y{};
  bool operator==(const DiagramPoint&) const = default;
};

// A point of an envelope diagram: its position along the bar (model length unit, from the start
// node) and its value.
struct DiagramEntry {
  double Position{}, Value{};
  bool operator==(const DiagramEntry&) const = default;
};

// One diagram of the force diagram file: its point count, the points on the bar axis, the
// ordinate ends and (envelope only) the position and value of each point.
struct DiagramCurve {
  std::uint8_t Count{};
  DiagramPoint Axis[kMaxStations]{};
  DiagramPoint End[kMaxStations]{};
  DiagramEntry Entries[kMaxStations]{};
  bool operator==(const DiagramCurve&) const = default;
};

// The force diagram of one bar in screen coordinates of the view that prepared it: the record of
// the scratch file "Noiluc.tem" (common/companion.h, kNoilucFile), 2,048 bytes, points unaligned
// (diagram A's points start at byte 11). Bytes that carry nothing are zeros.
//   0  the first 10 bytes of the force record: bar number, station count, 5, zeros, the index
//      of the member's design record
//   10 A.Count, 11 A.Axis, 195 A.End, 384 A.Entries (envelope)
//   752 B.Count, 753 B.Axis, 937 B.End, 1128 B.Entries (envelope)
//   1496 the value at each station of a single load case (16 bytes apart, the first 8 used)
//   1864 the station positions (envelope)
struct TForceDiagramRec {
  TBarRecordHeader Header;  // only bytes 0..9 are stored
  DiagramCurve A, B;
  double StationValues[kMaxStations]{};
  double StationX[kMaxStations]{};
};

// The in-memory records keep the file layout too (the library holds its continuous members as
// design result records and the main program keeps the records whole).
static_assert(sizeof(PositionRec) == kPositionRecSize);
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

static_assert(sizeof(TDesignResultRec) == kDesignResultRecSize);
static_assert(offsetof(TDesignResultRec, StationX) == 4);
static_assert(offsetof(TDesignResultRec, ElementCount) == 96);
static_assert(offsetof(TDesignResultRec, ElementNumbers) == 98);
static_assert(offsetof(TDesignResultRec, Stations) == 144);
static_assert(offsetof(TDesignResultRec, Forces) == 15048);
static_assert(offsetof(TDesignResultRec, ForceSets) == 31608);
static_assert(offsetof(TDesignResultRec, SetNames) == 48168);
static_assert(offsetof(TDesignResultRec, ValueA) == 221360);
static_assert(offsetof(TDesignResultRec, ValueAForces) == 221452);
static_assert(offsetof(TDesignResultRec, ValueB) == 222004);
static_assert(offsetof(TDesignResultRec, ValueBForces) == 222096);
static_assert(offsetof(TDesignResultRec, ValueC) == 222648);
static_assert(offsetof(TDesignResultRec, ValueCForces) == 222740);
static_assert(offsetof(TDesignResultRec, RatioD) == 223292);
static_assert(offsetof(TDesignResultRec, RatioE) == 223384);
static_assert(offsetof(TDesignResultRec, MemberKind) == 223476);
static_assert(offsetof(TDesignResultRec, Weight) == 223480);

static_assert(sizeof(TBarRecordHeader) == 16);
static_assert(sizeof(TBarForceRec) == kBarForceRecSize);
static_assert(offsetof(TBarForceRec, Components) == 16);
static_assert(offsetof(TBarForceRec, StationX) == 1120);
static_assert(sizeof(EnvelopeSet) == 24);
static_assert(sizeof(EnvelopeStation) == 288);
static_assert(sizeof(TBarEnvelopeRec) == kBarEnvelopeRecSize);
static_assert(offsetof(TBarEnvelopeRec, StationX) == 16);
static_assert(offsetof(TBarEnvelopeRec, Stations) == 200);
static_assert(sizeof(TNodeResultRec) == kNodeResultRecSize);
static_assert(offsetof(TNodeResultRec, Values) == 8);
static_assert(sizeof(TBarDisplacementRec) == kBarDisplacementRecSize);
static_assert(sizeof(DiagramPoint) == 8);

// A record file that cannot be read or written, or whose size is not a whole number of records.
class RecordFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The size of one record of a type in its file.
template <class T>
constexpr std::size_t RecordSize();
template <>
constexpr std::size_t RecordSize<PositionRec>() {
  return kPositionRecSize;
}
template <>
constexpr std::size_t RecordSize<TDesignResultRec>() {
  return kDesignResultRecSize;
}
template <>
constexpr std::size_t RecordSize<TBarForceRec>() {
  return kBarForceRecSize;
}
template <>
constexpr std::size_t RecordSize<TBarEnvelopeRec>() {
  return kBarEnvelopeRecSize;
}
template <>
constexpr std::size_t RecordSize<TNodeResultRec>() {
  return kNodeResultRecSize;
}
template <>
constexpr std::size_t RecordSize<TBarDisplacementRec>() {
  return kBarDisplacementRecSize;
}
template <>
constexpr std::size_t RecordSize<TForceDiagramRec>() {
  return kForceDiagramRecSize;
}

// Appends the file bytes of one record (exactly RecordSize<T>() bytes) to out.
void AppendRecord(std::string& out, const PositionRec& r);
void AppendRecord(std::string& out, const TDesignResultRec& r);
void AppendRecord(std::string& out, const TBarForceRec& r);
void AppendRecord(std::string& out, const TBarEnvelopeRec& r);
void AppendRecord(std::string& out, const TNodeResultRec& r);
void AppendRecord(std::string& out, const TBarDisplacementRec& r);
void AppendRecord(std::string& out, const TForceDiagramRec& r);

// Writes the kPositionRecSize file bytes of r (those AppendRecord appends) at `to`.
void WriteRecordBytes(char* to, const PositionRec& r);

// Reads one record from exactly RecordSize<T>() bytes; reserved bytes read as zeros. Throws
// RecordFileError when the size differs.
void DecodeRecord(std::string_view bytes, PositionRec& r);
void DecodeRecord(std::string_view bytes, TDesignResultRec& r);
void DecodeRecord(std::string_view bytes, TBarForceRec& r);
void DecodeRecord(std::string_view bytes, TBarEnvelopeRec& r);
void DecodeRecord(std::string_view bytes, TNodeResultRec& r);
void DecodeRecord(std::string_view bytes, TBarDisplacementRec& r);
void DecodeRecord(std::string_view bytes, TForceDiagramRec& r);
// The summary of a design result record from its exactly kDesignResultRecSize bytes: the same
// values SummaryOf gives for the decoded record. Throws RecordFileError when the size differs.
TDesignResultSummary DecodeDesignResultSummary(std::string_view bytes);

// The file bytes of one record.
template <class T>
std::string EncodeRecord(const T& r) {
  std::string out;
  out.reserve(RecordSize<T>());
  AppendRecord(out, r);
  return out;
}

// Collects records and writes them as one file, atomically (a temporary file renamed over the
// old one).
template <class T>
class RecordFileWriter {
 public:
  void Add(const T& r) {
    AppendRecord(bytes_, r);
    ++count_;
  }
  std::size_t Count() const { return count_; }
  const std::string& Bytes() const { return bytes_; }
  // Throws RecordFileError naming the file and the reason when it cannot be written.
  void Commit(const std::string& path) const;

 private:
  std::string bytes_;
  std::size_t count_ = 0;
};

// The records of a record file, in file order. Throws RecordFileError when the file cannot be
// read or its size is not a whole number of records.
template <class T>
std::vector<T> ReadRecordFile(const std::string& path);

// The same from the file's bytes (name for messages).
template <class T>
std::vector<T> DecodeRecordFile(std::string_view bytes, const std::string& name);

}  // namespace vek::rec
