/*
 * Converts the result records declared in the header to and from their little-endian file bytes,
 * and reads and writes whole record files. Each record type has one Layout function template that
 * walks its fields in file order. Run with a Writer over a const record it encodes; run with a
 * Reader over a cleared record it decodes; its At checks throw whenever the running offset leaves
 * the file layout. On little-endian hosts the position, design result, force and envelope records
 * are instead copied from memory whole, with their reserved bytes zeroed in the copy, so both
 * paths must yield the same bytes. Record files are plain concatenations: RecordFileWriter
 * collects and commits them, and ReadRecordFile and DecodeRecordFile split them back record by
 * record.
 */
#include "common/resultrecords.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <type_traits>
#include <utility>

#include "common/platform/scratchfiles.h"
#include "common/textfile.h"
#include "common/platform/files.h"

namespace vek::rec {
namespace {

// Writes the fields of a record one after the other into a byte string, little-endian.
class Writer {
 public:
  // start_ is the string's length when the writer is made, so Offset counts from this record's
  // first byte even when out already holds earlier records; the At checks depend on that.
  explicit Writer(std::string& out) : out_(out), start_(out.size()) {}
  // Writer methods take their field by const reference and Reader methods by reference, so one
  // Layout template compiles for both: io.U8(p.PositionTask) writes from a const record or fills a
  // mutable one.
  void U8(const std::uint8_t& v) { out_.push_back(static_cast<char>(v)); }
  // Signed values go through the unsigned type of the same width, so -2 is written as the bytes FE
  // FF.
  void I16(const std::int16_t& v) { Put(static_cast<std::uint16_t>(v), 2); }
  void U16(const std::uint16_t& v) { Put(v, 2); }
  void I32(const std::int32_t& v) { Put(static_cast<std::uint32_t>(v), 4); }
  // Reals are stored as their IEEE bit patterns, so the sign of zero and NaN bits pass through
  // unchanged.
  void F32(const float& v) { Put(std::bit_cast<std::uint32_t>(v), 4); }
  void F64(const double& v) { Put(std::bit_cast<std::uint64_t>(v), 8); }
  void Chars(const char* p, std::size_t n) { out_.append(p, n); }
  // Reserved or unused bytes: zeros.
  void Reserved(std::size_t n) { out_.append(n, '\0'); }
  std::size_t Offset() const { return out_.size() - start_; }

 private:
  // Emits the low `bytes` bytes of v, lowest first: v = 0x1234 with bytes 2 appends 0x34 then
  // 0x12.
  void Put(std::uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out_.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  }
  std::string& out_;
  std::size_t start_;
};

// Reads the fields of a record one after the other from its bytes, little-endian.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : in_(bytes) {}
  // These reads index in_ directly, so the input must hold every byte the layout reads; Decode and
  // DecodeDesignResultSummary check the size before reading.
  void U8(std::uint8_t& v) { v = static_cast<std::uint8_t>(in_[pos_++]); }
  // Assembles the bytes lowest first and converts through uint16_t: FE FF gives 0xFFFE, read as
  // -2.
  void I16(std::int16_t& v) { v = static_cast<std::int16_t>(static_cast<std::uint16_t>(Get(2))); }
  void U16(std::uint16_t& v) { v = static_cast<std::uint16_t>(Get(2)); }
  void I32(std::int32_t& v) { v = static_cast<std::int32_t>(static_cast<std::uint32_t>(Get(4))); }
  void F32(float& v) { v = std::bit_cast<float>(static_cast<std::uint32_t>(Get(4))); }
  void F64(double& v) { v = std::bit_cast<double>(Get(8)); }
  void Chars(char* p, std::size_t n) {
    std::memcpy(p, in_.data() + pos_, n);
    pos_ += n;
  }
  // Skipped bytes are not looked at; they read as zero only because Decode clears the record
  // first.
  void Reserved(std::size_t n) { pos_ += n; }
  std::size_t Offset() const { return pos_; }

 private:
  std::uint64_t Get(int bytes) {
    std::uint64_t v = 0;
    for (int i = 0; i < bytes; ++i)
      v |= static_cast<std::uint64_t>(static_cast<unsigned char>(in_[pos_++])) << (8 * i);
    return v;
  }
  std::string_view in_;
  std::size_t pos_ = 0;
};

// The layouts below are shared by writing and reading: Io is a Writer with a const record or a
// Reader with a record to fill. At checks the offset of the field that follows.
template <class Io>
void At(const Io& io, std::size_t offset) {
  // A layout one reserved byte short would reach 27 where 28 is expected and throw "field at 27
  // instead of 28"; a mismatch means the layout code and the record disagree, not that the file is
  // bad.
  if (io.Offset() != offset)
    throw std::logic_error("result record layout: field at " + std::to_string(io.Offset()) +
                           " instead of " + std::to_string(offset));
}

// Walks a one-dimensional array in index order; callers nest the loops outer index first, so
// Forces[s][lc][q] lands ((s * 30 + lc) * 6 + q) * 4 bytes past the array's start.
template <class Io, class Arr>
void F32s(Io& io, Arr& a) {
  for (auto& v : a) io.F32(v);
}

template <class Io, class P>
void LayoutPosition(Io& io, P& p) {
  // Positions sit inside the design result record at 144 + k * 648, so every offset check here is
  // relative to base; base is 0 when a position is encoded alone.
  const std::size_t base = io.Offset();
  // The Reserved calls here and the arrays ZeroReserved(PositionRec) clears must name the same
  // eleven gaps, or the two write paths give different bytes.
  io.Reserved(1);
  io.U8(p.MemberKindCopy);
  io.Reserved(2);
  for (auto* v : {&p.mu1, &p.mu2, &p.SegmentLength, &p.l0, &p.l0x, &p.l0y}) io.F32(*v);
  // One reserved byte, the kind copy, two reserved bytes and six floats: 4 + 24 = 28.
  At(io, base + 28);
  for (auto* v : {&p.SectionKind, &p.WebStiffener, &p.InPlaneMark, &p.OutOfPlaneMark, &p.RolledRow})
    io.U8(*v);
  io.Reserved(3);
  for (auto* v : {&p.b, &p.b0, &p.h}) io.F32(*v);
  io.Reserved(4);
  for (auto* v : {&p.hw, &p.tf, &p.tw, &p.HMinusTf, &p.HalfHMinusTf}) io.F32(*v);
  io.Reserved(32);
  // From 28: five marks and three reserved bytes (36), b, b0, h (48), four reserved (52), five
  // floats (72) and 32 reserved bytes reach 104.
  At(io, base + 104);
  for (auto* v : {&p.Af,
                  &p.Aw,
                  &p.A,
                  &p.AreaSum1,
                  &p.AreaSum2,
                  &p.Ix,
                  &p.Iy,
                  &p.ix,
                  &p.iy,
                  &p.Wx,
                  &p.Wy,
                  &p.Sx,
                  &p.LrfdWork,
                  &p.StiffenerSpacing,
                  &p.StiffenerWidth,
                  &p.StiffenerThickness,
                  &p.lambdaX,
                  &p.lambdaY,
                  &p.lambdaBarX,
                  &p.lambdaBarY,
                  &p.lambdaMax,
                  &p.lambdaBarMax,
                  &p.lambdaC,
                  &p.HSTD,
                  &p.E,
                  &p.R,
                  &p.Rc,
                  &p.Fy,
                  &p.HSPX,
                  &p.gammaC,
                  &p.SigmaResult,
                  &p.TauResult,
                  &p.Q})
    io.F32(*v);
  // 33 floats of 4 bytes after 104 reach 236.
  At(io, base + 236);
  io.Reserved(8);
  io.F32(p.M);
  io.F32(p.N);
  io.Reserved(4);
  io.F32(p.MPrime);
  At(io, base + 260);
  io.U8(p.PositionTask);
  io.U8(p.GrowthMode);
  io.Reserved(2);
  io.F32(p.FixedDepth);
  io.F32(p.FixedWidth);
  io.U8(p.ThicknessCount);
  io.Reserved(3);
  // All 40 slots are stored, whatever ThicknessCount says: 276 + 40 * 4 = 436.
  F32s(io, p.Thicknesses);
  At(io, base + 436);
  for (auto* v : {&p.m, &p.m1, &p.eta, &p.e}) io.F32(*v);
  io.Reserved(4);
  for (auto* v : {&p.phiY, &p.phiC, &p.phiE, &p.sigma, &p.tau, &p.SigmaInPlane, &p.SigmaOutOfPlane,
                  &p.WebLimit, &p.FlangeLimit})
    io.F32(*v);
  At(io, base + 492);
  for (auto* v : {&p.LocalMark, &p.StrengthMark, &p.OverallMark, &p.WebMark, &p.FlangeMark,
                  &p.AllChecksMark, &p.SectionValidMark, &p.SectionClass})
    io.U8(*v);
  for (auto* v : {&p.fa, &p.fb, &p.fv, &p.Fa, &p.Ft, &p.Fb, &p.FbUncapped, &p.Fv, &p.Lc, &p.rT,
                  &p.M1, &p.M2, &p.M3, &p.Cb, &p.QFactor, &p.ShearFactor})
    io.F32(*v);
  At(io, base + 564);
  io.U8(p.AiscStrengthMark);
  io.U8(p.AiscShearMark);
  io.Reserved(2);
  for (auto* v : {&p.InteractionRatio, &p.ShearRatio, &p.phiB, &p.phiV, &p.phiT, &p.Pn, &p.Pt,
                  &p.Pe, &p.Mn, &p.Vn, &p.MA, &p.MB, &p.MC, &p.Mmax})
    io.F32(*v);
  At(io, base + 624);
  io.F64(p.TLBH);
  io.F64(p.TLDCH);
  io.F64(p.TLDBH);
  // Three doubles from 624 end the position at 648, kPositionRecSize.
  At(io, base + kPositionRecSize);
}

template <class Io, class R>
void LayoutDesignResult(Io& io, R& r) {
  io.I16(r.MemberNumber);
  io.I16(r.StationCount);
  F32s(io, r.StationX);
  // Two int16 and 23 floats: 4 + 92 = 96.
  At(io, 96);
  io.U8(r.ElementCount);
  io.Reserved(1);
  // All 22 element numbers, 44 bytes from 98, then two reserved bytes reach 144.
  for (auto& v : r.ElementNumbers) io.I16(v);
  io.Reserved(2);
  At(io, 144);
  // 23 positions of 648 bytes from 144 end at 144 + 14904 = 15048.
  for (auto& p : r.Stations) LayoutPosition(io, p);
  At(io, 15048);
  for (auto& station : r.Forces)
    for (auto& entry : station) F32s(io, entry);
  // 23 stations x 30 load cases x 6 components x 4 bytes = 16560, and 15048 + 16560 = 31608; the
  // force sets take the same and end at 48168.
  At(io, 31608);
  for (auto& station : r.ForceSets)
    for (auto& entry : station) F32s(io, entry);
  At(io, 48168);
  for (auto& station : r.SetNames)
    for (auto& name : station) {
      io.U8(name.length);
      // The whole 250-byte buffer follows the length byte, whatever the length; ShortString::Set
      // zero-fills past the text, so names it stored carry zeros there. 23 x 30 x 251 bytes from
      // 48168 end at 221358.
      io.Chars(name.chars, kCombinationNameCap);
    }
  At(io, 221358);
  io.Reserved(2);
  F32s(io, r.ValueA);
  for (auto& v : r.ValueAForces) F32s(io, v);
  F32s(io, r.ValueB);
  for (auto& v : r.ValueBForces) F32s(io, v);
  F32s(io, r.ValueC);
  for (auto& v : r.ValueCForces) F32s(io, v);
  // Three value arrays of 92 bytes, each followed by its 23 x 6 force floats (552 bytes): 221360 +
  // 3 x 644 = 223292.
  At(io, 223292);
  F32s(io, r.RatioD);
  F32s(io, r.RatioE);
  At(io, 223476);
  io.U8(r.MemberKind);
  io.Reserved(3);
  io.F32(r.Weight);
  io.Reserved(4);
  // MemberKind, three reserved bytes, Weight and four reserved bytes: 223476 + 12 = 223488.
  At(io, kDesignResultRecSize);
}

template <class Io, class H>
void LayoutHeader(Io& io, H& h) {
  // These 16 bytes start both the force and the envelope records; the force diagram writes its
  // first 10 bytes by itself.
  io.I16(h.MemberNumber);
  io.U8(h.StationCount);
  io.U8(h.PositionsPerElement);
  io.Reserved(4);
  io.I16(h.RecordIndex);
  io.Reserved(6);
  At(io, 16);
}

template <class Io, class R>
void LayoutBarForce(Io& io, R& r) {
  LayoutHeader(io, r.Header);
  // Component-major: all 23 stations of component 1, then of component 2, and so on; 6 x 23 x 8 =
  // 1104 bytes from 16 end at 1120.
  for (auto& component : r.Components)
    for (auto& v : component) io.F64(v);
  At(io, 1120);
  for (auto& v : r.StationX) io.F64(v);
  At(io, kBarForceRecSize);
}

template <class Io, class R>
void LayoutEnvelope(Io& io, R& r) {
  LayoutHeader(io, r.Header);
  for (auto& v : r.StationX) io.F64(v);
  At(io, 200);
  // Each station holds six sets of Q, M, N and 12 unused bytes (24 each) plus 144 unused bytes,
  // 288 in all; 200 + 23 x 288 = 6824.
  for (auto& station : r.Stations) {
    for (auto& set : station.Sets) {
      io.F32(set.Q);
      io.F32(set.M);
      io.F32(set.N);
      io.Reserved(sizeof set.Unused);
    }
    io.Reserved(sizeof station.Unused);
  }
  At(io, 6824);
  // The 6352 trailing unused bytes complete the 13176.
  io.Reserved(sizeof r.Unused);
  At(io, kBarEnvelopeRecSize);
}

template <class Io, class R>
void LayoutNodeResult(Io& io, R& r) {
  // Number, six reserved bytes and six doubles: 2 + 6 + 48 = 56.
  io.U16(r.Number);
  io.Reserved(6);
  for (auto& v : r.Values) io.F64(v);
  At(io, kNodeResultRecSize);
}

template <class Io, class R>
void LayoutBarDisplacement(Io& io, R& r) {
  // Twelve doubles in declaration order fill the 96 bytes; there are no reserved bytes.
  for (auto* v : {&r.StartX, &r.StartY, &r.StartZ}) io.F64(*v);
  At(io, 24);
  for (auto* v : {&r.StartUX, &r.StartUY, &r.StartUZ}) io.F64(*v);
  At(io, 48);
  for (auto* v : {&r.EndX, &r.EndY, &r.EndZ}) io.F64(*v);
  At(io, 72);
  for (auto* v : {&r.EndUX, &r.EndUY, &r.EndUZ}) io.F64(*v);
  At(io, kBarDisplacementRecSize);
}

template <class Io, class C>
void LayoutCurvePoints(Io& io, C& c) {
  // The count byte, then 23 axis points and 23 end points of two int32 each: 1 + 368 = 369 bytes,
  // with no gap after the count.
  io.U8(c.Count);
  for (auto* points : {&c.Axis, &c.End})
    for (auto& p : *points) {
      io.I32(p.X);
      io.I32(p.Y);
    }
}

template <class Io, class C>
void LayoutCurveEntries(Io& io, C& c) {
  // All 23 entries are stored, 16 bytes each, whatever Count is.
  for (auto& e : c.Entries) {
    io.F64(e.Position);
    io.F64(e.Value);
  }
}

template <class Io, class R>
void LayoutForceDiagram(Io& io, R& r) {
  // Only the first 10 header bytes are stored, so the curve count sits at byte 10 and its points
  // start at 11; the header's Reserved10 is never written or read here.
  io.I16(r.Header.MemberNumber);
  io.U8(r.Header.StationCount);
  io.U8(r.Header.PositionsPerElement);
  io.Reserved(4);
  io.I16(r.Header.RecordIndex);
  At(io, 10);
  LayoutCurvePoints(io, r.A);
  // 10 + 369 = 379; five reserved bytes bring the entries to 384, and 23 x 16 bytes bring curve B
  // to 752. Curve B: 752 + 369 = 1121, seven reserved bytes, entries from 1128 to 1496.
  At(io, 379);
  io.Reserved(5);
  LayoutCurveEntries(io, r.A);
  At(io, 752);
  LayoutCurvePoints(io, r.B);
  At(io, 1121);
  io.Reserved(7);
  LayoutCurveEntries(io, r.B);
  At(io, 1496);
  // Each station value takes 16 bytes, its double and 8 zero bytes: 1496 + 368 = 1864; the 23
  // station positions then end at 2048.
  for (auto& v : r.StationValues) {
    io.F64(v);
    io.Reserved(8);
  }
  At(io, 1864);
  for (auto& v : r.StationX) io.F64(v);
  At(io, kForceDiagramRecSize);
}

// The size must match exactly; a shorter or longer slice throws RecordFileError naming the record
// kind.
void CheckSize(std::string_view bytes, std::size_t size, const char* what) {
  if (bytes.size() != size)
    throw RecordFileError(std::string(what) + ": " + std::to_string(bytes.size()) +
                          " bytes in place of " + std::to_string(size));
}

// Reads into a cleared record, so reserved bytes read as zeros.
template <class T, class Fn>
void Decode(std::string_view bytes, T& r, const char* what, Fn layout) {
  // The memset below needs a trivially copyable record.
  static_assert(std::is_trivially_copyable_v<T>);
  CheckSize(bytes, RecordSize<T>(), what);
  // Clearing first makes reserved and skipped bytes read as zero, including a force diagram
  // header's unstored bytes.
  std::memset(static_cast<void*>(&r), 0, sizeof r);
  Reader io(bytes);
  layout(io, r);
}

// A host that keeps numbers little-endian keeps these records as their files do (the layout is
// checked field by field in the header): their file bytes are their memory with the reserved bytes
// made zeros, copied whole rather than field by field.
constexpr bool kMemoryIsFileLayout = std::endian::native == std::endian::little;

// Zeroes the bytes of `field`, a member of `r`, in the copy of r's memory at `image`.
template <class R, class F>
void ZeroIn(char* image, const R& r, const F& field) {
  // field must be a member of r itself, or a member of one of its members, not a copy, since its
  // offset comes from the addresses; an envelope station's Unused thus gives its place in the
  // whole record.
  const auto at = reinterpret_cast<const char*>(&field) - reinterpret_cast<const char*>(&r);
  std::memset(image + at, 0, sizeof field);
}

void ZeroReserved(char* image, const PositionRec& p) {
  // Each pair is a reserved array, decayed to a pointer to its first byte, and its size; these
  // eleven arrays are the gaps LayoutPosition skips.
  for (const auto& [field, size] : {std::pair{p.Reserved0, sizeof p.Reserved0},
                                    {p.Reserved2, sizeof p.Reserved2},
                                    {p.Reserved33, sizeof p.Reserved33},
                                    {p.Reserved48, sizeof p.Reserved48},
                                    {p.Reserved72, sizeof p.Reserved72},
                                    {p.Reserved236, sizeof p.Reserved236},
                                    {p.Reserved252, sizeof p.Reserved252},
                                    {p.Reserved262, sizeof p.Reserved262},
                                    {p.Reserved273, sizeof p.Reserved273},
                                    {p.Reserved452, sizeof p.Reserved452},
                                    {p.Reserved566, sizeof p.Reserved566}}) {
    // The array's offset inside p, applied to the copy at image.
    const auto at = reinterpret_cast<const char*>(field) - reinterpret_cast<const char*>(&p);
    std::memset(image + at, 0, size);
  }
}

// Zero4 and Reserved10 are the 4- and 6-byte gaps LayoutHeader skips.
void ZeroReserved(char* image, const TBarRecordHeader& h) {
  ZeroIn(image, h, h.Zero4);
  ZeroIn(image, h, h.Reserved10);
}

// Appends the memory of r and returns where its copy starts.
template <class T>
char* AppendMemory(std::string& out, const T& r) {
  // The whole-memory path is valid only when the record's memory size equals its file size.
  static_assert(std::is_trivially_copyable_v<T> && sizeof(T) == RecordSize<T>());
  const std::size_t start = out.size();
  out.append(reinterpret_cast<const char*>(&r), sizeof r);
  // The pointer is into out's buffer and is invalidated by the next append or reserve, so callers
  // zero the reserved bytes before out changes again.
  return out.data() + start;
}

}  // namespace

void WriteRecordBytes(char* to, const PositionRec& r) {
  // On a little-endian host this copies the raw memory and then clears the reserved gaps at the
  // destination, giving the same 648 bytes the field-by-field path writes.
  if constexpr (kMemoryIsFileLayout) {
    std::memcpy(to, &r, sizeof r);
    ZeroReserved(to, r);
  } else {
    // On other hosts the record is encoded field by field into a temporary, and its 648 bytes are
    // copied.
    const std::string bytes = EncodeRecord(r);
    std::memcpy(to, bytes.data(), bytes.size());
  }
}

void AppendRecord(std::string& out, const PositionRec& r) {
  if constexpr (kMemoryIsFileLayout) {
    ZeroReserved(AppendMemory(out, r), r);
  } else {
    Writer io(out);
    LayoutPosition(io, r);
  }
}
void AppendRecord(std::string& out, const TDesignResultRec& r) {
  if constexpr (kMemoryIsFileLayout) {
    // Each station is cleared through its own offset inside the record; station 2 (index 1) starts
    // at image + 144 + 648 = image + 792.
    char* image = AppendMemory(out, r);
    ZeroIn(image, r, r.Reserved97);
    ZeroIn(image, r, r.Reserved142);
    for (const PositionRec& p : r.Stations)
      ZeroReserved(image + (reinterpret_cast<const char*>(&p) - reinterpret_cast<const char*>(&r)),
                   p);
    ZeroIn(image, r, r.Reserved221358);
    ZeroIn(image, r, r.Reserved223477);
    ZeroIn(image, r, r.Reserved223484);
  } else {
    Writer io(out);
    LayoutDesignResult(io, r);
  }
}
void AppendRecord(std::string& out, const TBarForceRec& r) {
  if constexpr (kMemoryIsFileLayout) {
    // Force records have reserved bytes only in their header.
    ZeroReserved(AppendMemory(out, r), r.Header);
  } else {
    Writer io(out);
    LayoutBarForce(io, r);
  }
}
void AppendRecord(std::string& out, const TBarEnvelopeRec& r) {
  if constexpr (kMemoryIsFileLayout) {
    char* image = AppendMemory(out, r);
    ZeroReserved(image, r.Header);
    for (const EnvelopeStation& station : r.Stations) {
      // set and station refer into r, so ZeroIn finds each unused block at its place in the whole
      // record.
      for (const EnvelopeSet& set : station.Sets) ZeroIn(image, r, set.Unused);
      ZeroIn(image, r, station.Unused);
    }
    ZeroIn(image, r, r.Unused);
  } else {
    Writer io(out);
    LayoutEnvelope(io, r);
  }
}
void AppendRecord(std::string& out, const TNodeResultRec& r) {
  // Node result, bar displacement and force diagram records are always written field by field.
  Writer io(out);
  LayoutNodeResult(io, r);
}

void AppendRecord(std::string& out, const TBarDisplacementRec& r) {
  Writer io(out);
  LayoutBarDisplacement(io, r);
}

void DecodeRecord(std::string_view bytes, PositionRec& r) {
  // The lambda gives Decode the Reader instantiation of the layout template.
  Decode(bytes, r, "design position record",
         [](Reader& io, PositionRec& x) { LayoutPosition(io, x); });
}
void DecodeRecord(std::string_view bytes, TDesignResultRec& r) {
  Decode(bytes, r, "design result record",
         [](Reader& io, TDesignResultRec& x) { LayoutDesignResult(io, x); });
}
void DecodeRecord(std::string_view bytes, TBarForceRec& r) {
  Decode(bytes, r, "bar force record", [](Reader& io, TBarForceRec& x) { LayoutBarForce(io, x); });
}
void DecodeRecord(std::string_view bytes, TBarEnvelopeRec& r) {
  Decode(bytes, r, "bar envelope record",
         [](Reader& io, TBarEnvelopeRec& x) { LayoutEnvelope(io, x); });
}
void DecodeRecord(std::string_view bytes, TNodeResultRec& r) {
  Decode(bytes, r, "node result record",
         [](Reader& io, TNodeResultRec& x) { LayoutNodeResult(io, x); });
}

void DecodeRecord(std::string_view bytes, TBarDisplacementRec& r) {
  Decode(bytes, r, "bar displacement record",
         [](Reader& io, TBarDisplacementRec& x) { LayoutBarDisplacement(io, x); });
}

void AppendRecord(std::string& out, const TForceDiagramRec& r) {
  Writer io(out);
  LayoutForceDiagram(io, r);
}

void DecodeRecord(std::string_view bytes, TForceDiagramRec& r) {
  Decode(bytes, r, "force diagram record",
         [](Reader& io, TForceDiagramRec& x) { LayoutForceDiagram(io, x); });
}

// Copies the summary fields for all 23 stations, whatever StationCount says;
// DecodeDesignResultSummary must give the same values from the bytes.
TDesignResultSummary SummaryOf(const TDesignResultRec& r) {
  TDesignResultSummary s;
  s.MemberNumber = r.MemberNumber;
  s.StationCount = r.StationCount;
  s.MemberKind = r.MemberKind;
  s.Weight = r.Weight;
  for (std::size_t k = 0; k < kMaxStations; ++k) {
    s.ValueA[k] = r.ValueA[k];
    s.ValueB[k] = r.ValueB[k];
    s.OverallMark[k] = r.Stations[k].OverallMark;
    s.WebMark[k] = r.Stations[k].WebMark;
    s.FlangeMark[k] = r.Stations[k].FlangeMark;
  }
  return s;
}

TDesignResultSummary DecodeDesignResultSummary(std::string_view bytes) {
  // Reads only the summary fields at their offsets, a few hundred of the 223488 bytes, without
  // decoding the rest of the record.
  CheckSize(bytes, kDesignResultRecSize, "design result record");
  // The file places every field where the record keeps it (the layout checks the offsets).
  TDesignResultSummary s;
  // Each Reader starts at a field's offset in a fresh substring; this relies on memory offsets
  // equalling file offsets, which the header's static_asserts and the At checks hold.
  Reader head(bytes.substr(offsetof(TDesignResultRec, MemberNumber)));
  head.I16(s.MemberNumber);
  head.I16(s.StationCount);
  for (std::size_t k = 0; k < kMaxStations; ++k) {
    // OverallMark, WebMark and FlangeMark are adjacent bytes at 494, 495 and 496 of a position;
    // station 2 (k = 1) reads from 144 + 648 + 494 = 1286.
    Reader marks(bytes.substr(offsetof(TDesignResultRec, Stations) + k * kPositionRecSize +
                              offsetof(PositionRec, OverallMark)));
    marks.U8(s.OverallMark[k]);
    marks.U8(s.WebMark[k]);
    marks.U8(s.FlangeMark[k]);
  }
  Reader a(bytes.substr(offsetof(TDesignResultRec, ValueA)));
  F32s(a, s.ValueA);
  Reader b(bytes.substr(offsetof(TDesignResultRec, ValueB)));
  F32s(b, s.ValueB);
  // MemberKind at 223476, then three reserved bytes, then Weight at 223480.
  Reader tail(bytes.substr(offsetof(TDesignResultRec, MemberKind)));
  tail.U8(s.MemberKind);
  tail.Reserved(3);
  tail.F32(s.Weight);
  return s;
}

bool operator==(const TDesignResultRec& a, const TDesignResultRec& b) {
  // Comparing file bytes ignores reserved bytes and compares reals bit for bit: +0 and -0 differ,
  // while equal NaN bit patterns are equal.
  return EncodeRecord(a) == EncodeRecord(b);
}

std::vector<int> ReportStations(int n) {
  std::vector<int> stations;
  // A candidate is kept only if it lies in 1..n and is above the last one kept: n = 5 gives 1, 3,
  // 5; n = 4 gives 1, 2, 4; for n = 2, (3 / 2) = 1 repeats and is dropped, giving 1, 2; n = 0
  // gives none.
  for (int s : {1, (n + 1) / 2, n})
    if (s >= 1 && s <= n && (stations.empty() || stations.back() < s)) stations.push_back(s);
  return stations;
}

// Record files are the run's results, made again by every run: scratch files.
template <class T>
void RecordFileWriter<T>::Commit(const std::string& path) const {
  // WriteScratchFile reports failure as a non-empty reason; an empty string means the file was
  // written.
  const std::string why = WriteScratchFile(path, bytes_);
  if (!why.empty()) throw RecordFileError("cannot write " + path + ": " + why);
}

namespace {

void RequireWholeRecords(std::uintmax_t bytes, std::size_t size, const std::string& name) {
  // A file of zero bytes is accepted as zero records; 3 x 1304 + 1 = 3913 bytes of force records
  // throws.
  if (bytes % size != 0)
    throw RecordFileError(name + ": " + std::to_string(bytes) +
                          " bytes are not a whole number of records of " + std::to_string(size) +
                          " bytes");
}

}  // namespace

template <class T>
std::vector<T> DecodeRecordFile(std::string_view bytes, const std::string& name) {
  const std::size_t size = RecordSize<T>();
  RequireWholeRecords(bytes.size(), size, name);
  // Default-constructs the records, then DecodeRecord clears and fills each one from its own
  // slice.
  std::vector<T> records(bytes.size() / size);
  for (std::size_t i = 0; i < records.size(); ++i)
    DecodeRecord(bytes.substr(i * size, size), records[i]);
  return records;
}

template <class T>
std::vector<T> ReadRecordFile(const std::string& path) {
  // Record by record through one record's buffer: a file of large records (the design results
  // of a big frame run to hundreds of megabytes) is never held twice.
  // (Opened in the folder a run holds.)
  std::ifstream in;
  std::uint64_t total = 0;
  // total is the file size the open reports; the loop below reads exactly total / size records.
  if (!OpenStreamToRead(path, in, total)) throw RecordFileError("cannot read " + path);
  const std::size_t size = RecordSize<T>();
  RequireWholeRecords(total, size, path);
  std::vector<T> records;
  records.reserve(static_cast<std::size_t>(total / size));
  // One reusable buffer of one record's size; DecodeRecord takes the fields out of it, so each
  // read may overwrite it.
  std::string buffer(size, '\0');
  for (std::uintmax_t k = 0; k < total / size; ++k) {
    // A read that falls short of a full record throws instead of returning fewer records.
    if (!in.read(buffer.data(), static_cast<std::streamsize>(size)))
      throw RecordFileError("cannot read " + path);
    DecodeRecord(buffer, records.emplace_back());
  }
  return records;
}

// The templates are defined in this file, so other files can use them only for the types
// instantiated below; any other type fails to link.
template class RecordFileWriter<TDesignResultRec>;
template class RecordFileWriter<TBarForceRec>;
template class RecordFileWriter<TBarEnvelopeRec>;
template class RecordFileWriter<TNodeResultRec>;
template class RecordFileWriter<TBarDisplacementRec>;
template class RecordFileWriter<TForceDiagramRec>;
template std::vector<TDesignResultRec> ReadRecordFile<TDesignResultRec>(const std::string&);
template std::vector<TBarForceRec> ReadRecordFile<TBarForceRec>(const std::string&);
template std::vector<TBarEnvelopeRec> ReadRecordFile<TBarEnvelopeRec>(const std::string&);
template std::vector<TNodeResultRec> ReadRecordFile<TNodeResultRec>(const std::string&);
template std::vector<TBarDisplacementRec> ReadRecordFile<TBarDisplacementRec>(const std::string&);
template std::vector<TForceDiagramRec> ReadRecordFile<TForceDiagramRec>(const std::string&);
template std::vector<TDesignResultRec> DecodeRecordFile<TDesignResultRec>(std::string_view,
                                                                          const std::string&);
template std::vector<TBarForceRec> DecodeRecordFile<TBarForceRec>(std::string_view,
                                                                  const std::string&);
template std::vector<TBarEnvelopeRec> DecodeRecordFile<TBarEnvelopeRec>(std::string_view,
                                                                        const std::string&);
template std::vector<TNodeResultRec> DecodeRecordFile<TNodeResultRec>(std::string_view,
                                                                      const std::string&);
template std::vector<TBarDisplacementRec> DecodeRecordFile<TBarDisplacementRec>(
    std::string_view, const std::string&);

}  // namespace vek::rec
