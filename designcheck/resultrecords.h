// The fixed-size records of the result files that the design-check library writes and the main
// program reads: the design result record of ".pt" (made from the library's continuous member),
// the force records of ".n" + load case and of the envelope file, and the node result record of
// ".c" + load case and ".pl" + load case. Their layouts and the little-endian serialisers are
// shared with the main program (common/resultrecords.h).
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/resultrecords.h"
#include "designcheck/positionrec.h"
#include "designcheck/slots.h"

namespace vek::dc {

using rec::kCombinationNameCap;
using rec::kForceComponents;
using rec::kMaxElements;
using rec::kMaxLoadCases;
using rec::kMaxStations;

using rec::EnvelopeSet;
using rec::EnvelopeStation;
using rec::TBarEnvelopeRec;
using rec::TBarForceRec;
using rec::TBarRecordHeader;
using rec::TDesignResultRec;
using rec::TNodeResultRec;

// Force sets of a station that the library fills (Qmax .. Nmin) and their components (Q, M, N).
inline constexpr int kStoredForceSets = 6;
inline constexpr int kStoredComponents = 3;

// A force set's name as the design result record holds it: at most kCombinationNameCap bytes of
// TCVN3 text (Set and Get as those of the record's short string).
struct SetNameText {
  std::string Bytes;
  void Set(std::string_view utf8);
  std::string Get() const;
};

// The library's continuous member: the parent member number and its elements and, after the
// storing step, its stations and results. The fields and accessors are those of the design result
// record (ToRecord gives that record), without the room the record keeps for what the library
// never fills: load cases beyond those of the analysis, force sets beyond the six, components
// beyond Q, M and N (those read as 0 and "", and writing them throws std::out_of_range).
struct ContinuousMemberRec {
  std::int16_t MemberNumber{};
  std::int16_t StationCount{};     // element count + 1, at most 23
  float StationX[kMaxStations]{};  // distance of each station from the member's start
  std::uint8_t ElementCount{};
  std::int16_t ElementNumbers[kMaxElements]{};  // from the member's start
  PositionRec Stations[kMaxStations]{};  // station 1: position 1 of element 1; s >= 2: position 5
  float ValueA[kMaxStations]{};
  float ValueAForces[kMaxStations][kForceComponents]{};
  float ValueB[kMaxStations]{};
  float ValueBForces[kMaxStations][kForceComponents]{};
  float ValueC[kMaxStations]{};
  float ValueCForces[kMaxStations][kForceComponents]{};
  float RatioD[kMaxStations]{};
  float RatioE[kMaxStations]{};
  std::uint8_t MemberKind{};  // of the first element: 0 beam, 1 column
  float Weight{};             // tonnes
  // The slenderness beyond the limit of a TCVN column and that limit, per station, as the element
  // keeps them (Kpt); the record of ".pt" has no room for them.
  float SlendernessBeyondLimit[kMaxStations]{};
  float SlendernessLimit[kMaxStations]{};

  float& StationCoord(int s) { return StationX[s - 1]; }
  std::int16_t& Element(int i) { return ElementNumbers[i - 1]; }
  PositionRec& Station(int s) { return Stations[s - 1]; }
  float StationCoord(int s) const { return StationX[s - 1]; }
  std::int16_t Element(int i) const { return ElementNumbers[i - 1]; }
  const PositionRec& Station(int s) const { return Stations[s - 1]; }

  // Component q of load case k at station s (1-based).
  float& Force(int s, int loadCase, int q);
  // Gives station s `count` load cases (at most kMaxLoadCases) of zeros and returns them:
  // component q of load case k is [k - 1][q - 1].
  std::array<float, kStoredComponents>* ResetForces(int s, int count);
  float Force(int s, int loadCase, int q) const;
  // Component q of force set `set` at station s and that set's name.
  float& ForceSet(int s, int set, int q);
  float ForceSet(int s, int set, int q) const;
  SetNameText& SetName(int s, int set);
  const SetNameText& SetName(int s, int set) const;

  // The member as the record of ".pt" holds it; every byte of `r` is written.
  void ToRecord(TDesignResultRec& r) const;

 private:
  friend class DesignRecordImage;
  using Components = std::array<float, kStoredComponents>;
  std::vector<Components> forces_[kMaxStations];  // per station, load cases 1.. as stored
  float forceSets_[kMaxStations][kStoredForceSets][kStoredComponents]{};
  SetNameText setNames_[kMaxStations][kStoredForceSets];
};

// The file bytes of the design result records of continuous members made one after another (the
// bytes the serialiser gives for ToRecord's record): one record's bytes, in which a member writes
// only what it fills and clears what the member before it filled and it does not.
class DesignRecordImage {
 public:
  DesignRecordImage();
  // The record of c, valid until the next call.
  std::string_view Of(const ContinuousMemberRec& c);

 private:
  std::string bytes_;
  std::size_t loadCases_[kMaxStations]{};                     // load cases written per station
  std::size_t nameLengths_[kMaxStations][kStoredForceSets]{};  // name bytes written per set
};

}  // namespace vek::dc
