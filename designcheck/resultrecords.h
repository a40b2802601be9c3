// The fixed-size records of the result files that the design-check library writes and the main
// program reads: the design result record of ".pt" (also the library's continuous-member record
// in memory), the force records of ".n" + load case and of the envelope file, and the node result
// record of ".c" + load case and ".pl" + load case. Little-endian; int16 signed 16-bit; single and
// double IEEE 754; arrays stored from their first index on; forces and lengths in the model's
// units. The arrays are 0-based here; the accessors take the 1-based station, load case, force
// set and component numbers of the file descriptions.
#pragma once
#include <cstddef>
#include <cstdint>

#include "designcheck/positionrec.h"
#include "designcheck/slots.h"

namespace vek::dc {

inline constexpr int kMaxStations = 23;        // stations of a continuous member
inline constexpr int kMaxElements = 22;        // elements of a continuous member
inline constexpr int kMaxLoadCases = 30;       // load cases kept per station
inline constexpr int kForceComponents = 6;     // components per force entry (1..3 used)
inline constexpr int kCombinationNameCap = 250;

// One continuous member with its stations and design results: 223,488 bytes.
struct TDesignResultRec {
  std::int16_t MemberNumber{};
  std::int16_t StationCount{};  // element count + 1, at most 23
  float StationX[kMaxStations]{};  // distance of each station from the member's start
  std::uint8_t ElementCount{};
  std::uint8_t Reserved97{};
  std::int16_t ElementNumbers[kMaxElements]{};  // from the member's start
  std::uint8_t Reserved142[2]{};
  PositionRec Stations[kMaxStations]{};  // station 1: position 1 of element 1; s >= 2: position 5
                                         // of element s - 1
  float Forces[kMaxStations][kMaxLoadCases][kForceComponents]{};    // station, load case, q
  float ForceSets[kMaxStations][kMaxLoadCases][kForceComponents]{};  // station, set 1..6, q
  ShortString<kCombinationNameCap> SetNames[kMaxStations][kMaxLoadCases]{};  // station, set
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
  float Weight{};
  std::uint8_t Reserved223484[4]{};

  // 1-based accessors.
  float& StationCoord(int s) { return StationX[s - 1]; }
  std::int16_t& Element(int i) { return ElementNumbers[i - 1]; }
  PositionRec& Station(int s) { return Stations[s - 1]; }
  float& Force(int s, int loadCase, int q) { return Forces[s - 1][loadCase - 1][q - 1]; }
  float& ForceSet(int s, int set, int q) { return ForceSets[s - 1][set - 1][q - 1]; }
  ShortString<kCombinationNameCap>& SetName(int s, int set) { return SetNames[s - 1][set - 1]; }
};

static_assert(sizeof(TDesignResultRec) == 223488);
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

// The library's continuous member (the parent member number, its elements and, after the storing
// step, its stations and results) has the layout of the design result record.
using ContinuousMemberRec = TDesignResultRec;

// The first 16 bytes of the force records.
struct TBarRecordHeader {
  std::int16_t MemberNumber{};
  std::uint8_t StationCount{};
  std::uint8_t PositionsPerElement{};  // 5
  std::uint8_t Zero4[4]{};
  std::int16_t RecordIndex{};  // 1-based index of the member's record in ".pt"
  std::uint8_t Reserved10[6]{};
};
static_assert(sizeof(TBarRecordHeader) == 16);

// Forces of one load case per continuous member: 1,304 bytes.
struct TBarForceRec {
  TBarRecordHeader Header;
  double Components[kForceComponents][kMaxStations]{};  // component q (1..3 used), station s
  double StationX[kMaxStations]{};

  double& Component(int q, int s) { return Components[q - 1][s - 1]; }
};
static_assert(sizeof(TBarForceRec) == 1304);
static_assert(offsetof(TBarForceRec, Components) == 16);
static_assert(offsetof(TBarForceRec, StationX) == 1120);

// One governing force set of the envelope record: Q, M, N and 12 unused bytes.
struct EnvelopeSet {
  float Q{}, M{}, N{};
  std::uint8_t Unused[12]{};
};
static_assert(sizeof(EnvelopeSet) == 24);

struct EnvelopeStation {
  EnvelopeSet Sets[6]{};  // Qmax, Qmin, Mmax, Mmin, Nmax, Nmin
  std::uint8_t Unused[144]{};
};
static_assert(sizeof(EnvelopeStation) == 288);

// The governing combined forces per continuous member: 13,176 bytes.
struct TBarEnvelopeRec {
  TBarRecordHeader Header;
  double StationX[kMaxStations]{};
  EnvelopeStation Stations[kMaxStations]{};
  std::uint8_t Unused[6352]{};
};
static_assert(sizeof(TBarEnvelopeRec) == 13176);
static_assert(offsetof(TBarEnvelopeRec, StationX) == 16);
static_assert(offsetof(TBarEnvelopeRec, Stations) == 200);

// One node or support of a load case: 56 bytes. In ".c" files the values are the X, Y, Z
// translations (cm) and the rotations about X, Y, Z; in ".pl" files F1, F2, F3, M1, M2, M3.
struct TNodeResultRec {
  std::uint16_t Number{};
  std::uint8_t Reserved2[6]{};
  double Values[6]{};
};
static_assert(sizeof(TNodeResultRec) == 56);
static_assert(offsetof(TNodeResultRec, Values) == 8);

}  // namespace vek::dc
