#include "designcheck/resultfiles.h"

#include <bit>
#include <memory>
#include <string>
#include <string_view>

#include "common/platform/scratchfiles.h"
#include "common/resultrecords.h"
#include "common/units.h"
#include "designcheck/datamodel.h"
#include "designcheck/errors.h"
#include "designcheck/units.h"

namespace vek::dc {
namespace {

// The load cases of the force files: those of the analysis that the records keep.
int ForceFileCount() {
  return Lib.SchemeLoadCaseCount < kMaxLoadCases ? Lib.SchemeLoadCaseCount : kMaxLoadCases;
}

// The last design position of an element.
int LastPosition() {
  return Lib.PositionCount >= 1 && Lib.PositionCount <= kMaxPositions ? Lib.PositionCount
                                                                      : kMaxPositions;
}

// The records of a file, written as they are made.
template <class T>
class RecordStream {
 public:
  RecordStream(std::string path, std::size_t count) : path_(std::move(path)), out_(path_) {
    out_.Expect(count * sizeof(T));
  }
  void Add(const T& r) {
    rec::AppendRecord(out_.Buffer(), r);
    out_.Written();
  }
  // A record's bytes, passed on to the file without a copy.
  void AddBytes(std::string_view bytes) { out_.AppendUncollected(bytes); }
  void Commit() {
    if (const std::string why = out_.Commit(); !why.empty())
      throw DesignIoError("cannot write " + path_ + ": " + why);
  }

 private:
  std::string path_;
  ScratchFileStream out_;
};

rec::TBarRecordHeader HeaderOf(const ContinuousMemberRec& c, std::size_t index) {
  rec::TBarRecordHeader h;
  h.MemberNumber = c.MemberNumber;
  h.StationCount = static_cast<std::uint8_t>(c.StationCount);
  h.PositionsPerElement = kMaxPositions;
  h.RecordIndex = static_cast<std::int16_t>(index);
  return h;
}

}  // namespace

double ElementWeight(const Kpt& element) {
  const PositionRec& a = element.Positions[1];
  const PositionRec& b = element.Positions[static_cast<std::size_t>(LastPosition())];
  const double tf = (static_cast<double>(a.tf) + b.tf) / 2;
  const double web =
      ((static_cast<double>(a.h) + b.h) / 2 - 2 * tf) * ((static_cast<double>(a.tw) + b.tw) / 2);
  const double flanges = 2 * ((static_cast<double>(a.b) + b.b) / 2) * tf;
  const double toMetres = units::LengthConversionFactor(Lib.LengthUnitCode, units::kLengthM);
  return units::kSteelUnitWeight * element.Length * (web + flanges) * toMetres * toMetres * toMetres;
}

void CompleteContinuousMembers() {
  const int cases = ForceFileCount();
  const int last = LastPosition();
  for (std::size_t j = 1; j <= Lib.ContinuousMembers.Count(); ++j) {
    ContinuousMemberRec& c = Lib.ContinuousMembers[j];
    const int m = c.ElementCount < kMaxElements ? c.ElementCount : kMaxElements;
    c.StationCount = 0;
    c.Weight = 0;
    c.MemberKind = Lib.Members[KptIndexByNumber(c.Element(1))].MemberKind;
    double weight = 0;
    float x = 0;
    for (int i = 0; i <= m; ++i) {
      const Kpt& e = Lib.Members[KptIndexByNumber(c.Element(i == 0 ? 1 : i))];
      const int p = i == 0 ? 1 : last;
      const std::size_t pi = static_cast<std::size_t>(p);
      if (i >= 1) {
        x += e.Length;
        weight += ElementWeight(e);
      }
      const int s = i + 1;
      c.StationCount = static_cast<std::int16_t>(s);
      c.StationCoord(s) = x;
      c.Station(s) = e.Positions[pi];
      auto* const forces = c.ResetForces(s, cases);
      for (int k = 1; k <= cases; ++k) {
        const auto& from = e.CaseForces[pi][static_cast<std::size_t>(k)];
        for (int q = 1; q <= kStoredComponents; ++q)
          forces[k - 1][static_cast<std::size_t>(q - 1)] = from[static_cast<std::size_t>(q)];
      }
      for (int r = 1; r <= kForceSetCount; ++r) {
        const std::size_t ri = static_cast<std::size_t>(r);
        for (int q = 1; q <= kStoredComponents; ++q)
          c.ForceSet(s, r, q) = e.GoverningForces[pi][ri][static_cast<std::size_t>(q)];
        c.SetName(s, r).Set(e.GoverningNames[pi][ri].Text());
      }
      const int si = s - 1;
      c.ValueA[si] = e.ValueA[pi];
      c.ValueB[si] = e.ValueB[pi];
      c.ValueC[si] = e.ValueC[pi];
      for (int q = 1; q <= kForceComponents; ++q) {
        // The element keeps Q, M and N of a set; the record's further components are 0.
        const std::size_t qi = static_cast<std::size_t>(q);
        const bool kept = q <= kN;
        c.ValueAForces[si][q - 1] = kept ? e.ValueAForces[pi][qi] : 0.0f;
        c.ValueBForces[si][q - 1] = kept ? e.ValueBForces[pi][qi] : 0.0f;
        c.ValueCForces[si][q - 1] = kept ? e.ValueCForces[pi][qi] : 0.0f;
      }
      c.RatioD[si] = e.RatioD[pi];
      c.RatioE[si] = e.RatioE[pi];
      c.SlendernessBeyondLimit[si] = e.SlendernessBeyondLimit[pi];
      c.SlendernessLimit[si] = e.SlendernessLimit[pi];
    }
    c.Weight = static_cast<float>(weight);
  }
}

void WriteForceAndDesignRecordFiles() {
  CompleteContinuousMembers();
  const std::size_t count = Lib.ContinuousMembers.Count();
  for (int k = 1; k <= ForceFileCount(); ++k) {
    RecordStream<TBarForceRec> w(CompanionPath(".n" + std::to_string(k)), count);
    for (std::size_t j = 1; j <= count; ++j) {
      const ContinuousMemberRec& c = Lib.ContinuousMembers[j];
      TBarForceRec r;
      r.Header = HeaderOf(c, j);
      for (int s = 1; s <= c.StationCount && s <= kMaxStations; ++s) {
        for (int q = 1; q <= 3; ++q) r.Component(q, s) = c.Force(s, k, q);
        r.StationX[s - 1] = c.StationCoord(s);
      }
      w.Add(r);
    }
    w.Commit();
  }
  // One record at a time: the records are large, and mostly the zeros of what the library never
  // fills, which stay in the image from one record to the next.
  RecordStream<TDesignResultRec> pt(CompanionPath(".pt"), 0);
  DesignRecordImage image;
  for (std::size_t j = 1; j <= count; ++j) pt.AddBytes(image.Of(Lib.ContinuousMembers[j]));
  pt.Commit();
}

void ReleaseElementCaseForces() {
  for (std::size_t i = 1; i <= Lib.Members.Count(); ++i)
    for (auto& station : Lib.Members[i].CaseForces) station = {};
}

void WriteEnvelopeFile() {
  RecordStream<TBarEnvelopeRec> w(CompanionPath(".n" + std::to_string(ForceFileCount() + 1)), 0);
  // One record for all members: each writes every field that carries a value (zeros past its
  // stations), the rest stays zero. Its memory is its file bytes (common/resultrecords.h), so it
  // goes to the file as it is.
  static_assert(std::endian::native == std::endian::little);
  const auto r = std::make_unique<TBarEnvelopeRec>();
  const std::string_view bytes(reinterpret_cast<const char*>(r.get()), sizeof *r);
  for (std::size_t j = 1; j <= Lib.ContinuousMembers.Count(); ++j) {
    const ContinuousMemberRec& c = Lib.ContinuousMembers[j];
    r->Header = HeaderOf(c, j);
    for (int s = 1; s <= kMaxStations; ++s) {
      const bool kept = s <= c.StationCount;
      r->StationX[s - 1] = kept ? c.StationCoord(s) : 0.0f;
      for (int set = 1; set <= kForceSetCount; ++set) {
        EnvelopeSet& e = r->Stations[s - 1].Sets[set - 1];
        e.Q = kept ? c.ForceSet(s, set, kQ) : 0.0f;
        e.M = kept ? c.ForceSet(s, set, kM) : 0.0f;
        e.N = kept ? c.ForceSet(s, set, kN) : 0.0f;
      }
    }
    w.AddBytes(bytes);
  }
  w.Commit();
}

}  // namespace vek::dc
