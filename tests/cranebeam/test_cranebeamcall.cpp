#include <gtest/gtest.h>

#include <filesystem>

#include "abi/vekbeam.h"
#include "common/libraryhost.h"
#include "common/messagesink.h"
#include "common/programdir.h"
#include "common/texts.h"
#include "common/units.h"
#include "model/cranebeamcall.h"
#include "model/cranereactions.h"
#include "model/modelfile.h"
#include "model/modelupkeep.h"
#include "tabledir.h"

namespace vek {
namespace {

// A model in tonnes and metres with the fixture crane of 10 t on a 6 m frame spacing and one crane
// runway beam of 12 m span (the crane span) in steel of R 21000 T/m2 (2100 kG/cm2).
class CraneBeamCall : public ::testing::Test {
 protected:
  void SetUp() override {
    LoadLanguageTable(kTableEnglish);
    ResetModel();
    TModel& m = Model();
    TVlThanh steel;
    steel.Name = steel.OldName = "THEP";
    steel.E = 2.1e7;
    steel.R = 21000;
    steel.RC = 12500;
    m.Materials.push_back(steel);
    m.Cranes.push_back({"CT1", 10, 0.5, 6, "TB", "CCT34"});
    KieuDCT beam;
    beam.BarNumber = 7;
    beam.Span = 12;
    beam.SteelName = "THEP";
    m.CraneBeams.push_back(beam);
  }
  void TearDown() override { ResetModel(); }

  cranebeam::test::TableDir tables_;
};

// The results of the whole call worked out by hand in test_vekbeam.cpp: web 53.8 x 0.8 cm,
// flanges 18 x 1.6 cm; Dmax 19890, Dmin 5967, T 696.15 kG (both cranes).
TEST_F(CraneBeamCall, SizesTheBeamOnce) {
  RecordingMessageSink sink;
  ComputeCraneBeams();
  const KieuDCT& b = Model().CraneBeams[0];
  EXPECT_EQ(b.Computed, kCraneBeamSized);
  EXPECT_NEAR(static_cast<double>(b.WebHeight), 538, 1e-9);  // millimetres
  EXPECT_NEAR(static_cast<double>(b.WebThickness), 8, 1e-9);
  EXPECT_NEAR(static_cast<double>(b.FlangeWidth), 180, 1e-9);
  EXPECT_NEAR(static_cast<double>(b.FlangeThickness), 16, 1e-9);
  EXPECT_NEAR(static_cast<double>(b.Dmax), 19890, 1e-6);
  EXPECT_NEAR(static_cast<double>(b.Dmin), 5967, 1e-6);
  EXPECT_NEAR(static_cast<double>(b.T), 696.15, 1e-6);
  EXPECT_EQ(Model().CurrentMaterial.Name, "THEP");
  EXPECT_TRUE(AllCraneBeamsSized());
  EXPECT_TRUE(sink.messages.empty());

  // A record sized before is not passed to the library again.
  Model().CraneBeams[0].Dmax = 7;
  KieuDCT second = Model().CraneBeams[0];
  second.BarNumber = 8;
  second.Computed = kCraneBeamNotTried;
  Model().CraneBeams.push_back(second);
  ComputeCraneBeams();
  EXPECT_EQ(Model().CraneBeams[0].Dmax, 7);
  EXPECT_NEAR(static_cast<double>(Model().CraneBeams[1].Dmax), 19890, 1e-6);
}

TEST_F(CraneBeamCall, UnitsAndDuty) {
  // Kilonewtons and centimetres: spans in cm, stresses in kN/cm2.
  TModel& m = Model();
  m.ForceUnitFactor = 10;
  m.LengthUnitFactor = 100;
  m.Materials[0].E = 21000;
  m.Materials[0].R = 21;
  m.Materials[0].RC = 12.5;
  m.Cranes[0].BKhung = 600;
  m.CraneBeams[0].Span = 1200;
  EXPECT_DOUBLE_EQ(units::KgPerSquareCm(21, 10, 100), 2100);
  EXPECT_DOUBLE_EQ(units::KgPerSquareCm(21000, 1, 1), 2100);
  EXPECT_DOUBLE_EQ(units::KgPerSquareCm(210, 10000, 1000), 2100);  // N/mm2
  RecordingMessageSink sink;
  ComputeCraneBeams();
  EXPECT_NEAR(static_cast<double>(m.CraneBeams[0].FlangeWidth), 180, 1e-9);
  EXPECT_NEAR(static_cast<double>(m.CraneBeams[0].Dmax), 19890, 1e-6);  // still kG

  // "Nang" is heavy duty, whatever its letter case: factor 1.254.
  for (const char* duty : {"Nang", "NANG"}) {
    m.Cranes[0].CDLViec = duty;
    m.CraneBeams[0].Computed = kCraneBeamNotTried;
    ComputeCraneBeams();
    EXPECT_NEAR(static_cast<double>(m.CraneBeams[0].Dmax), 1.254 * 10000 * 1.95, 1e-6)
        << duty;
  }
  EXPECT_TRUE(sink.messages.empty());
}

TEST_F(CraneBeamCall, BeamsThatCannotBeSizedAreReported) {
  struct Case {
    const char* what;
    void (*set)(TModel&);
    std::string message;
    std::string problem;  // kept with the record for the run's readiness checks
  } cases[] = {
      {"no such material", [](TModel& m) { m.CraneBeams[0].SteelName = "OTHER"; },
       "The crane runway beam of bar 7 (crane CT1) could not be sized: the material OTHER does "
       "not exist.",
       "The crane runway beam of bar 7 (crane CT1) could not be sized: the material OTHER does "
       "not exist."},
      {"no such crane", [](TModel& m) { m.CraneBeams[0].CraneIndex = 3; },
       "The crane runway beam of bar 7 could not be sized: crane 3 does not exist.",
       "The crane runway beam of bar 7 could not be sized: crane 3 does not exist."},
      {"capacity not in the tables", [](TModel& m) { m.Cranes[0].SucTruc = 12; },
       "The crane runway beam of bar 7 (crane CT1) could not be sized.",
       "This crane type does not exist. Please check the data."},
  };
  for (const auto& c : cases) {
    SetUp();
    c.set(Model());
    // The material that a record names must be found: the one filled before is not used.
    Model().CurrentMaterial = Model().Materials[0];
    RecordingMessageSink sink;
    ComputeCraneBeams();
    const KieuDCT& b = Model().CraneBeams[0];
    EXPECT_EQ(b.Computed, kCraneBeamNotSized) << c.what;
    EXPECT_EQ(b.Dmax, 0) << c.what;
    EXPECT_EQ(b.WebHeight, 0) << c.what;
    EXPECT_FALSE(AllCraneBeamsSized()) << c.what;
    ASSERT_FALSE(sink.messages.empty()) << c.what;
    EXPECT_EQ(sink.messages.back(), c.message) << c.what;
    EXPECT_EQ(Say(b.Problem), c.problem) << c.what;
    // Reported once: it is not tried again.
    ComputeCraneBeams();
    EXPECT_EQ(sink.messages.back(), c.message) << c.what;
    EXPECT_LE(sink.messages.size(), 2u) << c.what;
  }

  // A beam the library cannot size but whose crane loads it knows keeps the reactions.
  SetUp();
  Model().Cranes[0].BKhung = 60;  // far too tall a beam
  RecordingMessageSink sink;
  ComputeCraneBeams();
  EXPECT_EQ(Model().CraneBeams[0].Computed, kCraneBeamNotSized);
  EXPECT_GT(Model().CraneBeams[0].Dmax, 0);
  EXPECT_EQ(Model().CraneBeams[0].WebHeight, 0);
  EXPECT_EQ(sink.messages.back(), "The crane runway beam of bar 7 (crane CT1) could not be sized.");
  // What the library said of it comes before the program's own message.
  ASSERT_EQ(sink.messages.size(), 2u);
  EXPECT_EQ(Say(Model().CraneBeams[0].Problem), sink.messages[0]);

  // A missing table: reported with the reason, the model stays usable.
  SetUp();
  tables_.Remove("CAU TRUC.txt");
  RecordingMessageSink sink2;
  EXPECT_NO_THROW(ComputeCraneBeams());
  EXPECT_EQ(Model().CraneBeams[0].Computed, kCraneBeamNotSized);
  ASSERT_EQ(sink2.messages.size(), 1u);
  EXPECT_EQ(sink2.messages[0].rfind("The crane runway beam of bar 7 (crane CT1) could not be "
                                    "sized.\n",
                                    0),
            0u);
  EXPECT_NE(sink2.messages[0].find("CAU TRUC.txt"), std::string::npos);
  EXPECT_NE(Say(Model().CraneBeams[0].Problem).find("CAU TRUC.txt"), std::string::npos);
}

// The example model with a crane, read as the program reads it (the sizing connected to the model
// reader, the shipped tables beside the program): its crane runway beam is sized and the crane
// reactions stand on the end nodes of the crane bar.
TEST(CraneBeamExample, ModelReadPutsTheCraneReactionsOnTheNodes) {
  LoadLanguageTable(kTableEnglish);
  const testsupport::ScratchDir dir;
  const std::filesystem::path model = dir.File("portal-24m-crane.vef");
  std::filesystem::copy_file(std::string(VEK_FIXTURES_DIR) + "/../../examples/portal-24m-crane.vef",
                             model);
  SetProgramDirOverride(VEK_BIN_DIR);
  const CraneBeamSizing before = SetCraneBeamSizing(&ComputeCraneBeams);
  RecordingMessageSink sink;
  const bool read = OpenModelFile(model.string());
  SetCraneBeamSizing(before);
  SetProgramDirOverride("");
  ASSERT_TRUE(read);
  EXPECT_TRUE(sink.messages.empty());

  const TModel& m = Model();
  ASSERT_EQ(m.CraneBeams.size(), 1u);
  const KieuDCT& beam = m.CraneBeams[0];
  EXPECT_EQ(beam.Computed, kCraneBeamSized);
  EXPECT_TRUE(AllCraneBeamsSized());
  // The library's own answer for this crane: 5 t, crane span 24 m, frame spacing 6 m, light duty,
  // steel BCT3KPC61-T of R 23000 T/m2.
  double hw = 0, tw = 0, bf = 0, tf = 0, dmax = 0, dmin = 0, t = 0;
  {
    const LibraryAttachment library(&VekAttachHost, VEK_BIN_DIR);
    ASSERT_TRUE(TinhDamCauTruc(1, 5, 24, 6, 1, 2.1e6, 2300, 1300, hw, tw, bf, tf, dmax, dmin, t,
                               kCraneBeamStepCount));
  }
  EXPECT_NEAR(static_cast<double>(beam.Dmax), dmax, 1e-9);
  EXPECT_NEAR(static_cast<double>(beam.WebHeight), hw * 10, 1e-9);
  EXPECT_GT(dmax, dmin);
  EXPECT_GT(dmin, 0);

  // Case 5 "DMAX1" on bar 7 from node 3 (X 0) to node 4 (X 24), eccentricity 0.5 m, tonnes and
  // metres; cases 7 and 10 the lateral force at the start and at the end.
  const TGraphPoint& s = m.Nodes[NodeIndexByNumber(3)];
  const TGraphPoint& e = m.Nodes[NodeIndexByNumber(4)];
  EXPECT_EQ(s.NodeLoads[5].Mark, 1);
  EXPECT_NEAR(s.NodeLoads[5].Values[kFZ], -dmax / 1000, 1e-9);
  EXPECT_NEAR(e.NodeLoads[5].Values[kFZ], -dmin / 1000, 1e-9);
  EXPECT_NEAR(s.NodeLoads[5].Values[kMY], dmax / 1000 * 0.5, 1e-9);
  EXPECT_NEAR(e.NodeLoads[6].Values[kFZ], -dmax / 1000, 1e-9);
  EXPECT_NEAR(s.NodeLoads[7].Values[kFX], t / 1000, 1e-9);
  EXPECT_NEAR(e.NodeLoads[10].Values[kFX], -t / 1000, 1e-9);
  ResetModel();
}

}  // namespace
}  // namespace vek
