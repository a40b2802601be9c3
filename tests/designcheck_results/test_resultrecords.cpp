// The record files of a pass written by the library and read back by the main program's reader
// (common/resultrecords.h): stations of the continuous members, forces, force sets and names,
// weights, the file names, the byte places of the layout, and the size check.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "common/messagesink.h"
#include "common/resultrecords.h"
#include "common/units.h"
#include "designcheck/datamodel.h"
#include "designcheck/resultfiles.h"
#include "designcheck/resultrecords.h"
#include "designcheck/units.h"
#include "scratchdir.h"

namespace vek::dc {
namespace {

namespace fs = std::filesystem;

// An element of length l whose positions are a welded I of h x b x tw x tf (model units), with
// distinct forces per position, load case and component, and distinct results.
Kpt& AddElement(int number, float l, float h, float b, float tw, float tf) {
  Kpt& e = Lib.Members.Add();
  e.Number = static_cast<std::uint16_t>(number);
  e.Length = l;
  e.MemberKind = kMemberColumn;
  for (int p = 1; p <= 5; ++p) {
    PositionRec& pos = e.Positions[static_cast<std::size_t>(p)];
    pos.h = h;
    pos.b = b;
    pos.tw = tw;
    pos.tf = tf;
    pos.PositionTask = kTaskDesign;
    pos.SigmaResult = static_cast<float>(number * 10 + p);
    for (int k = 1; k <= 3; ++k)
      for (int q = 1; q <= 3; ++q)
        e.CaseForces[static_cast<std::size_t>(p)][static_cast<std::size_t>(k)]
                    [static_cast<std::size_t>(q)] =
            static_cast<float>(number * 100 + p * 10 + k) + static_cast<float>(q) / 10;
    for (int r = 1; r <= 6; ++r) {
      for (int q = 1; q <= 3; ++q)
        e.GoverningForces[static_cast<std::size_t>(p)][static_cast<std::size_t>(r)]
                         [static_cast<std::size_t>(q)] =
            static_cast<float>(-(number * 100 + r)) - static_cast<float>(q) / 10;
      e.GoverningNames[static_cast<std::size_t>(p)][static_cast<std::size_t>(r)] =
          std::to_string(number) + "," + std::to_string(r);
    }
    e.ValueA[static_cast<std::size_t>(p)] = static_cast<float>(number * 1000 + p);
    e.ValueBForces[static_cast<std::size_t>(p)][kM] = static_cast<float>(p);
    e.RatioE[static_cast<std::size_t>(p)] = 0.5f;
  }
  return e;
}

ContinuousMemberRec& AddContinuous(int number, std::vector<int> elements) {
  ContinuousMemberRec& c = Lib.ContinuousMembers.Add();
  c.MemberNumber = static_cast<std::int16_t>(number);
  c.ElementCount = static_cast<std::uint8_t>(elements.size());
  for (std::size_t i = 0; i < elements.size(); ++i)
    c.Element(static_cast<int>(i) + 1) = static_cast<std::int16_t>(elements[i]);
  return c;
}

template <class T>
T LittleEndian(const std::string& bytes, std::size_t at) {
  T v;
  std::memcpy(&v, bytes.data() + at, sizeof v);
  return v;
}

class RecordFileTest : public testing::Test {
 protected:
  RecordFileTest() {
    ResetLibraryState();
    Lib.ModelPath = dir_.File("frame.vef");
    Lib.SchemeLoadCaseCount = 3;
    Lib.PositionCount = 5;
    Lib.LengthUnitCode = units::kLengthM;
  }
  dctest::ScratchDir dir_;
  RecordingMessageSink sink_;
};

// Member 1 of the two equal prismatic elements 11 and 12 (6 m, 400 x 200 x 8 x 10 mm), member 2 of
// element 21 alone, member 3 of 22 elements of 0.5 m.
TEST_F(RecordFileTest, WrittenAndReadBackAsTheMainProgramReadsThem) {
  AddElement(11, 6, 0.4f, 0.2f, 0.008f, 0.01f);
  AddElement(12, 6, 0.4f, 0.2f, 0.008f, 0.01f);
  AddElement(21, 4, 0.3f, 0.15f, 0.006f, 0.008f).MemberKind = kMemberBeam;
  std::vector<int> many;
  for (int i = 1; i <= 22; ++i) {
    AddElement(100 + i, 0.5f, 0.3f, 0.15f, 0.006f, 0.008f);
    many.push_back(100 + i);
  }
  AddContinuous(1, {11, 12});
  AddContinuous(2, {21});
  AddContinuous(3, many);

  WriteForceAndDesignRecordFiles();
  WriteEnvelopeFile();

  for (const char* ext : {".n1", ".n2", ".n3", ".n4", ".pt"})
    EXPECT_TRUE(fs::exists(dir_.File(std::string("frame") + ext))) << ext;
  EXPECT_FALSE(fs::exists(dir_.File("frame.n5")));

  const auto pt = rec::ReadRecordFile<rec::TDesignResultRec>(dir_.File("frame.pt"));
  ASSERT_EQ(pt.size(), 3u);
  const rec::TDesignResultRec& m1 = pt[0];
  EXPECT_EQ(m1.MemberNumber, 1);
  EXPECT_EQ(m1.StationCount, 3);
  EXPECT_EQ(m1.ElementCount, 2);
  EXPECT_EQ(m1.Element(2), 12);
  EXPECT_EQ(m1.MemberKind, kMemberColumn);
  EXPECT_FLOAT_EQ(m1.StationCoord(1), 0);
  EXPECT_FLOAT_EQ(m1.StationCoord(2), 6);
  EXPECT_FLOAT_EQ(m1.StationCoord(3), 12);
  // Station 1: position 1 of element 11; station 2: position 5 of element 11; station 3: position 5
  // of element 12.
  EXPECT_FLOAT_EQ(m1.Station(1).SigmaResult, 111);
  EXPECT_FLOAT_EQ(m1.Station(2).SigmaResult, 115);
  EXPECT_FLOAT_EQ(m1.Station(3).SigmaResult, 125);
  EXPECT_FLOAT_EQ(m1.Force(2, 3, kM), 1153.2f);
  EXPECT_FLOAT_EQ(m1.Force(3, 1, kN), 1251.3f);
  EXPECT_FLOAT_EQ(m1.Force(3, 4, kQ), 0);
  EXPECT_FLOAT_EQ(m1.ForceSet(1, kMmin, kM), -1104.2f);
  EXPECT_FLOAT_EQ(m1.ForceSet(3, kNmin, kQ), -1206.1f);
  EXPECT_FLOAT_EQ(m1.ForceSet(3, 7, kQ), 0);
  EXPECT_EQ(m1.SetName(3, kNmin).Get(), "12,6");
  EXPECT_EQ(m1.SetName(2, 7).Get(), "");
  EXPECT_FLOAT_EQ(m1.ValueA[2], 12005);
  EXPECT_FLOAT_EQ(m1.ValueBForces[1][kM - 1], 5);
  EXPECT_FLOAT_EQ(m1.RatioE[0], 0.5f);
  // Steel of one element: 7.85 t/m3 x 6 m x (0.38 x 0.008 + 2 x 0.2 x 0.01) m2 = 0.331584 t.
  EXPECT_NEAR(m1.Weight, 2 * 0.331584, 1e-5);

  // One element: two stations at 0 and the element length.
  EXPECT_EQ(pt[1].StationCount, 2);
  EXPECT_FLOAT_EQ(pt[1].StationCoord(2), 4);
  EXPECT_EQ(pt[1].MemberKind, kMemberBeam);
  // 22 elements: 23 stations, station 12 at the end of element 11.
  EXPECT_EQ(pt[2].StationCount, 23);
  EXPECT_FLOAT_EQ(pt[2].StationCoord(12), 5.5f);
  EXPECT_FLOAT_EQ(pt[2].Station(12).SigmaResult, 1115);
  EXPECT_FLOAT_EQ(pt[2].StationCoord(23), 11);

  // The force file of load case 2 and the envelope file.
  const auto n2 = rec::ReadRecordFile<rec::TBarForceRec>(dir_.File("frame.n2"));
  ASSERT_EQ(n2.size(), 3u);
  EXPECT_EQ(n2[0].Header.MemberNumber, 1);
  EXPECT_EQ(n2[0].Header.StationCount, 3);
  EXPECT_EQ(n2[0].Header.PositionsPerElement, 5);
  EXPECT_EQ(n2[2].Header.RecordIndex, 3);
  EXPECT_NEAR(n2[0].Component(kM, 2), 1152.2, 1e-4);
  EXPECT_NEAR(n2[0].StationX[2], 12, 1e-12);
  EXPECT_EQ(n2[0].Component(kQ, 4), 0);
  const auto env = rec::ReadRecordFile<rec::TBarEnvelopeRec>(dir_.File("frame.n4"));
  ASSERT_EQ(env.size(), 3u);
  EXPECT_FLOAT_EQ(env[0].Stations[2].Sets[kQmin - 1].N, -1202.3f);
  EXPECT_NEAR(env[2].StationX[22], 11, 1e-12);

  // The byte places the main program reads, straight from the files.
  const std::string bytes = dctest::ReadBytes(dir_.File("frame.pt"));
  ASSERT_EQ(bytes.size(), 3 * rec::kDesignResultRecSize);
  EXPECT_EQ(LittleEndian<std::int16_t>(bytes, 2), 3);                        // station count
  EXPECT_EQ(LittleEndian<float>(bytes, 4 + 4), 6.0f);                        // station 2 coordinate
  EXPECT_EQ(LittleEndian<float>(bytes, 144 + 44), 0.4f);                     // h of station 1
  EXPECT_EQ(static_cast<int>(bytes[144 + 260]), kTaskDesign);                // its task
  EXPECT_EQ(LittleEndian<float>(bytes, 15048 + 4 * (6 * 30 + 1)), 1151.2f);  // s 2, k 1, M
  EXPECT_EQ(static_cast<int>(bytes[48168]), 4);                              // "11,1"
  EXPECT_EQ(bytes.substr(48169, 4), "11,1");
  EXPECT_NEAR(LittleEndian<float>(bytes, 223480), 0.663168f, 1e-5f);  // weight
  const std::string n1 = dctest::ReadBytes(dir_.File("frame.n1"));
  ASSERT_EQ(n1.size(), 3 * rec::kBarForceRecSize);
  EXPECT_EQ(LittleEndian<std::int16_t>(n1, 8), 1);                    // record index in ".pt"
  EXPECT_NEAR(LittleEndian<double>(n1, 16 + 184 * 2), 1111.3, 1e-4);  // N at station 1
}

// More records than the writer holds in memory at a time (the records are 218 KB each) all reach
// the file, each the member's record; a continuous member keeps no room for load cases, force
// sets or components the library never fills: they read as 0 and "" and cannot be written.
TEST_F(RecordFileTest, ManyLargeRecordsAndTheRoomTheyLeaveOut) {
  for (int j = 1; j <= 30; ++j) {
    AddElement(200 + j, 2, 0.4f, 0.2f, 0.008f, 0.01f);
    AddContinuous(j, {200 + j});
  }
  WriteForceAndDesignRecordFiles();
  const auto pt = rec::ReadRecordFile<rec::TDesignResultRec>(dir_.File("frame.pt"));
  ASSERT_EQ(pt.size(), 30u);
  for (std::size_t j = 0; j < pt.size(); ++j) {
    EXPECT_EQ(pt[j].MemberNumber, static_cast<int>(j) + 1);
    EXPECT_FLOAT_EQ(pt[j].Station(2).SigmaResult, static_cast<float>((201 + j) * 10 + 5));
    EXPECT_EQ(pt[j].SetName(2, kMmax).Get(), std::to_string(201 + j) + ",3");
  }
  ContinuousMemberRec& c = Lib.ContinuousMembers[30];
  auto record = std::make_unique<rec::TDesignResultRec>();
  c.ToRecord(*record);
  EXPECT_EQ(*record, pt[29]);
  const ContinuousMemberRec& read = c;
  EXPECT_FLOAT_EQ(read.Force(2, 3, kM), 23053.2f);
  EXPECT_EQ(read.Force(2, 4, kM), 0.0f);
  EXPECT_EQ(read.Force(2, 1, 4), 0.0f);
  EXPECT_EQ(read.ForceSet(1, 7, kQ), 0.0f);
  EXPECT_EQ(read.SetName(1, 7).Get(), "");
  EXPECT_THROW(c.Force(2, 1, 4), std::out_of_range);
  EXPECT_THROW(c.Force(24, 1, kQ), std::out_of_range);
  EXPECT_THROW(c.ForceSet(1, 7, kQ), std::out_of_range);
  EXPECT_THROW(c.SetName(1, 7), std::out_of_range);
  // A name longer than the record's 250 bytes is cut as the record cuts it.
  c.SetName(1, 1).Set(std::string(300, 'x'));
  c.ToRecord(*record);
  EXPECT_EQ(record->SetName(1, 1).Get(), std::string(250, 'x'));
  EXPECT_EQ(c.SetName(1, 1).Get(), std::string(250, 'x'));
}

// The image of the design result records gives every member the bytes of its own record, however
// much more the member before it filled: more load cases, longer names (TCVN3 letters among them),
// other stations and results.
TEST(ResultRecords, RecordImageGivesEachMembersOwnRecord) {
  std::vector<std::unique_ptr<ContinuousMemberRec>> members;
  for (const auto& [cases, nameLength, stations] :
       {std::tuple{30, 250, 23}, {4, 12, 3}, {0, 0, 2}, {7, 40, 23}, {30, 250, 1}}) {
    auto c = std::make_unique<ContinuousMemberRec>();
    const int seed = static_cast<int>(members.size()) + 1;
    c->MemberNumber = static_cast<std::int16_t>(-seed);
    c->StationCount = static_cast<std::int16_t>(stations);
    c->ElementCount = static_cast<std::uint8_t>(stations - 1);
    c->MemberKind = static_cast<std::uint8_t>(seed % 2);
    c->Weight = 0.5f * static_cast<float>(seed);
    for (int s = 1; s <= stations; ++s) {
      c->StationCoord(s) = static_cast<float>(s * seed);
      if (s <= kMaxElements) c->Element(s) = static_cast<std::int16_t>(100 * seed + s);
      PositionRec& p = c->Station(s);
      p.h = static_cast<float>(s) / 7;
      p.Reserved72[3] = 0xEE;  // reserved bytes are written as zeros whatever they hold
      p.TLDBH = -1.0 / s;
      for (int k = 1; k <= cases; ++k)
        for (int q = 1; q <= kStoredComponents; ++q) c->Force(s, k, q) = static_cast<float>(k * q + seed);
      for (int set = 1; set <= kStoredForceSets; ++set) {
        for (int q = 1; q <= kStoredComponents; ++q) c->ForceSet(s, set, q) = -static_cast<float>(set + q);
        std::string name = "Tổ hợp " + std::to_string(seed);
        name.resize(static_cast<std::size_t>(nameLength) * (set % 2), 'x');
        c->SetName(s, set).Set(name);
      }
      c->ValueA[s - 1] = static_cast<float>(seed);
      c->ValueCForces[s - 1][kForceComponents - 1] = 1.5f;
      c->RatioD[s - 1] = 0.25f * static_cast<float>(s);
    }
    members.push_back(std::move(c));
  }
  DesignRecordImage image;
  auto record = std::make_unique<rec::TDesignResultRec>();
  for (const auto& c : members) {
    c->ToRecord(*record);
    const std::string_view bytes = image.Of(*c);
    ASSERT_EQ(bytes, rec::EncodeRecord(*record)) << "member " << c->MemberNumber;
  }
}

// A record written from its memory has the bytes the layout reads back into it: any file bytes,
// read and written again, come back as they were, but for the reserved bytes, which are zeros
// whatever the record holds there.
TEST(ResultRecords, WrittenAsTheLayoutReadsThem) {
  std::uint32_t state = 12345;
  auto randomBytes = [&](std::size_t n) {
    std::string b(n, '\0');
    for (char& c : b) {
      state = state * 1664525u + 1013904223u;
      c = static_cast<char>(state >> 24);
    }
    return b;
  };
  auto check = [&](auto record, auto spoil) {
    using T = typename decltype(record)::element_type;
    const std::string bytes = randomBytes(rec::RecordSize<T>());
    rec::DecodeRecord(bytes, *record);
    const std::string back = rec::EncodeRecord(*record);
    ASSERT_EQ(back.size(), bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i)
      ASSERT_TRUE(back[i] == bytes[i] || back[i] == 0) << rec::RecordSize<T>() << " byte " << i;
    spoil(*record);
    EXPECT_EQ(rec::EncodeRecord(*record), back);
  };
  check(std::make_unique<PositionRec>(), [](PositionRec& p) {
    p.Reserved0[0] = p.Reserved72[31] = p.Reserved566[1] = 0xFF;
  });
  check(std::make_unique<rec::TDesignResultRec>(), [](rec::TDesignResultRec& r) {
    r.Reserved97 = r.Reserved221358[1] = r.Reserved223484[3] = 0xFF;
    r.Stations[22].Reserved452[2] = 0xFF;
  });
  check(std::make_unique<rec::TBarForceRec>(),
        [](rec::TBarForceRec& r) { r.Header.Zero4[0] = r.Header.Reserved10[5] = 0xFF; });
  check(std::make_unique<rec::TBarEnvelopeRec>(), [](rec::TBarEnvelopeRec& r) {
    r.Header.Reserved10[0] = r.Stations[3].Sets[5].Unused[11] = r.Stations[22].Unused[0] = 0xFF;
    r.Unused[6351] = 0xFF;
  });
}

// The weight is in tonnes whatever the length unit: the same member in centimetres and in
// millimetres weighs what it weighs in metres.
TEST_F(RecordFileTest, WeightInTonnesInEveryLengthUnit) {
  struct Unit {
    std::uint8_t code;
    float factor;
  };
  for (Unit u :
       {Unit{units::kLengthM, 1}, Unit{units::kLengthCM, 100}, Unit{units::kLengthMM, 1000}}) {
    ResetLibraryState();
    Lib.ModelPath = dir_.File("frame.vef");
    Lib.SchemeLoadCaseCount = 1;
    Lib.PositionCount = 5;
    Lib.LengthUnitCode = u.code;
    const float f = u.factor;
    AddElement(1, 6 * f, 0.4f * f, 0.2f * f, 0.008f * f, 0.01f * f);
    AddContinuous(1, {1});
    CompleteContinuousMembers();
    EXPECT_NEAR(Lib.ContinuousMembers[1].Weight, 0.331584, 1e-5) << "unit " << int(u.code);
  }
}

// Every record survives its serialiser, and a file whose size is not a whole number of records
// is refused.
TEST(ResultRecords, RoundTripsAndSizeCheck) {
  auto d = std::make_unique<rec::TDesignResultRec>();
  d->MemberNumber = -7;
  d->Station(23).TLDBH = 0.125;
  d->Station(23).Thicknesses[39] = 0.04f;
  d->Station(5).SectionClass = 3;
  d->SetName(23, 30).Set("Tổ hợp 1,2");
  d->Force(23, 30, 6) = -1.5f;
  d->RatioE[22] = 2.5f;
  d->Weight = 1.25f;
  const std::string bytes = rec::EncodeRecord(*d);
  ASSERT_EQ(bytes.size(), rec::kDesignResultRecSize);
  auto back = std::make_unique<rec::TDesignResultRec>();
  rec::DecodeRecord(bytes, *back);
  EXPECT_TRUE(*back == *d);
  EXPECT_EQ(back->SetName(23, 30).Get(), "Tổ hợp 1,2");
  EXPECT_EQ(static_cast<unsigned char>(bytes[144 + 22 * 648 + 640 + 7]), 0x3F);  // 0.125 LE
  back->Weight = 2;
  EXPECT_FALSE(*back == *d);

  rec::TNodeResultRec n;
  n.Number = 65535;
  n.Values[5] = -2.5;
  rec::TNodeResultRec nb;
  rec::DecodeRecord(rec::EncodeRecord(n), nb);
  EXPECT_EQ(nb.Number, 65535);
  EXPECT_EQ(nb.Values[5], -2.5);

  dctest::ScratchDir dir;
  rec::RecordFileWriter<rec::TNodeResultRec> w;
  w.Add(n);
  w.Add(nb);
  w.Commit(dir.File("x.c1"));
  EXPECT_EQ(rec::ReadRecordFile<rec::TNodeResultRec>(dir.File("x.c1")).size(), 2u);
  dctest::WriteBytes(dir.Path() / "x.c2", std::string(57, '\0'));
  EXPECT_THROW(rec::ReadRecordFile<rec::TNodeResultRec>(dir.File("x.c2")), rec::RecordFileError);
  EXPECT_THROW(rec::ReadRecordFile<rec::TNodeResultRec>(dir.File("none.c1")), rec::RecordFileError);
  EXPECT_THROW(rec::DecodeRecord(std::string(55, '\0'), nb), rec::RecordFileError);
}

}  // namespace
}  // namespace vek::dc
