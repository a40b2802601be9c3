#include "designcheck/resultrecords.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>
#include <stdexcept>

#include "common/tcvn3.h"

namespace vek::dc {
namespace {

std::size_t Index(int i, int count, const char* what) {
  if (i < 1 || i > count) throw std::out_of_range(std::string(what) + " outside the record");
  return static_cast<std::size_t>(i - 1);
}

bool Stored(int s, int set, int q) {
  return s >= 1 && s <= kMaxStations && set >= 1 && set <= kStoredForceSets && q >= 1 &&
         q <= kStoredComponents;
}

}  // namespace

void SetNameText::Set(std::string_view utf8) {
  Bytes = Utf8ToTcvn3(utf8);
  if (Bytes.size() > static_cast<std::size_t>(kCombinationNameCap)) Bytes.resize(kCombinationNameCap);
}

std::string SetNameText::Get() const { return Tcvn3ToUtf8(Bytes); }

float& ContinuousMemberRec::Force(int s, int loadCase, int q) {
  auto& station = forces_[Index(s, kMaxStations, "station")];
  const std::size_t k = Index(loadCase, kMaxLoadCases, "load case");
  const std::size_t c = Index(q, kStoredComponents, "force component");
  if (station.size() <= k) station.resize(k + 1);
  return station[k][c];
}

std::array<float, kStoredComponents>* ContinuousMemberRec::ResetForces(int s, int count) {
  auto& station = forces_[Index(s, kMaxStations, "station")];
  if (count > 0) Index(count, kMaxLoadCases, "load case");
  station.assign(static_cast<std::size_t>(count > 0 ? count : 0), Components{});
  return station.data();
}

float ContinuousMemberRec::Force(int s, int loadCase, int q) const {
  if (s < 1 || s > kMaxStations || loadCase < 1 || q < 1 || q > kStoredComponents) return 0;
  const auto& station = forces_[static_cast<std::size_t>(s - 1)];
  const std::size_t k = static_cast<std::size_t>(loadCase - 1);
  return k < station.size() ? station[k][static_cast<std::size_t>(q - 1)] : 0.0f;
}

float& ContinuousMemberRec::ForceSet(int s, int set, int q) {
  return forceSets_[Index(s, kMaxStations, "station")][Index(set, kStoredForceSets, "force set")]
                   [Index(q, kStoredComponents, "force component")];
}

float ContinuousMemberRec::ForceSet(int s, int set, int q) const {
  return Stored(s, set, q) ? forceSets_[s - 1][set - 1][q - 1] : 0.0f;
}

SetNameText& ContinuousMemberRec::SetName(int s, int set) {
  return setNames_[Index(s, kMaxStations, "station")][Index(set, kStoredForceSets, "force set")];
}

const SetNameText& ContinuousMemberRec::SetName(int s, int set) const {
  static const SetNameText kNone;
  return Stored(s, set, 1) ? setNames_[s - 1][set - 1] : kNone;
}

void ContinuousMemberRec::ToRecord(TDesignResultRec& r) const {
  std::memset(static_cast<void*>(&r), 0, sizeof r);
  r.MemberNumber = MemberNumber;
  r.StationCount = StationCount;
  std::memcpy(r.StationX, StationX, sizeof StationX);
  r.ElementCount = ElementCount;
  std::memcpy(r.ElementNumbers, ElementNumbers, sizeof ElementNumbers);
  std::memcpy(static_cast<void*>(r.Stations), Stations, sizeof Stations);
  for (int s = 1; s <= kMaxStations; ++s) {
    const auto& station = forces_[static_cast<std::size_t>(s - 1)];
    for (std::size_t k = 0; k < station.size(); ++k)
      for (int q = 1; q <= kStoredComponents; ++q)
        r.Force(s, static_cast<int>(k) + 1, q) = station[k][static_cast<std::size_t>(q - 1)];
    for (int set = 1; set <= kStoredForceSets; ++set) {
      for (int q = 1; q <= kStoredComponents; ++q) r.ForceSet(s, set, q) = ForceSet(s, set, q);
      const std::string& name = setNames_[s - 1][set - 1].Bytes;
      auto& to = r.SetName(s, set);
      to.length = static_cast<std::uint8_t>(name.size());
      std::memcpy(to.chars, name.data(), name.size());
    }
  }
  std::memcpy(r.ValueA, ValueA, sizeof ValueA);
  std::memcpy(r.ValueAForces, ValueAForces, sizeof ValueAForces);
  std::memcpy(r.ValueB, ValueB, sizeof ValueB);
  std::memcpy(r.ValueBForces, ValueBForces, sizeof ValueBForces);
  std::memcpy(r.ValueC, ValueC, sizeof ValueC);
  std::memcpy(r.ValueCForces, ValueCForces, sizeof ValueCForces);
  std::memcpy(r.RatioD, RatioD, sizeof RatioD);
  std::memcpy(r.RatioE, RatioE, sizeof RatioE);
  r.MemberKind = MemberKind;
  r.Weight = Weight;
}

DesignRecordImage::DesignRecordImage() : bytes_(rec::kDesignResultRecSize, '\0') {}

std::string_view DesignRecordImage::Of(const ContinuousMemberRec& c) {
  // The record's memory is its file layout (common/resultrecords.h); numbers are stored as the
  // host keeps them, which the serialiser's byte order is.
  static_assert(std::endian::native == std::endian::little);
  using R = TDesignResultRec;
  char* const r = bytes_.data();
  const auto put = [r](std::size_t at, const void* from, std::size_t size) {
    std::memcpy(r + at, from, size);
  };
  put(offsetof(R, MemberNumber), &c.MemberNumber, sizeof c.MemberNumber);
  put(offsetof(R, StationCount), &c.StationCount, sizeof c.StationCount);
  put(offsetof(R, StationX), c.StationX, sizeof c.StationX);
  put(offsetof(R, ElementCount), &c.ElementCount, sizeof c.ElementCount);
  put(offsetof(R, ElementNumbers), c.ElementNumbers, sizeof c.ElementNumbers);
  for (std::size_t s = 0; s < kMaxStations; ++s)
    rec::WriteRecordBytes(r + offsetof(R, Stations) + s * rec::kPositionRecSize, c.Stations[s]);

  constexpr std::size_t kEntry = kForceComponents * sizeof(float);  // one load case or force set
  constexpr std::size_t kKept = kStoredComponents * sizeof(float);  // its components written
  constexpr std::size_t kName = sizeof(rec::ShortString<kCombinationNameCap>);
  for (std::size_t s = 0; s < kMaxStations; ++s) {
    const auto& forces = c.forces_[s];
    const std::size_t station = offsetof(R, Forces) + s * kMaxLoadCases * kEntry;
    const std::size_t cases = std::min<std::size_t>(forces.size(), kMaxLoadCases);
    for (std::size_t k = 0; k < cases; ++k) put(station + k * kEntry, forces[k].data(), kKept);
    for (std::size_t k = cases; k < loadCases_[s]; ++k)
      std::memset(r + station + k * kEntry, 0, kKept);
    loadCases_[s] = cases;

    for (std::size_t set = 0; set < kStoredForceSets; ++set) {
      put(offsetof(R, ForceSets) + (s * rec::kResultSets + set) * kEntry, c.forceSets_[s][set],
          kKept);
      const std::string& name = c.setNames_[s][set].Bytes;
      const std::size_t n = std::min<std::size_t>(name.size(), kCombinationNameCap);
      char* const to = r + offsetof(R, SetNames) + (s * rec::kResultSets + set) * kName;
      to[0] = static_cast<char>(n);
      std::memcpy(to + 1, name.data(), n);
      std::size_t& before = nameLengths_[s][set];
      if (before > n) std::memset(to + 1 + n, 0, before - n);
      before = n;
    }
  }
  put(offsetof(R, ValueA), c.ValueA, sizeof c.ValueA);
  put(offsetof(R, ValueAForces), c.ValueAForces, sizeof c.ValueAForces);
  put(offsetof(R, ValueB), c.ValueB, sizeof c.ValueB);
  put(offsetof(R, ValueBForces), c.ValueBForces, sizeof c.ValueBForces);
  put(offsetof(R, ValueC), c.ValueC, sizeof c.ValueC);
  put(offsetof(R, ValueCForces), c.ValueCForces, sizeof c.ValueCForces);
  put(offsetof(R, RatioD), c.RatioD, sizeof c.RatioD);
  put(offsetof(R, RatioE), c.RatioE, sizeof c.RatioE);
  put(offsetof(R, MemberKind), &c.MemberKind, sizeof c.MemberKind);
  put(offsetof(R, Weight), &c.Weight, sizeof c.Weight);
  return bytes_;
}

}  // namespace vek::dc
