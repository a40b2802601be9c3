#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include "common/messagesink.h"
#include "common/cranetables.h"
#include "common/programdir.h"
#include "cranebeam/beamsection.h"
#include "cranebeam/vekbeam.h"
#include "tabledir.h"

namespace vek::cranebeam {
namespace {

constexpr double kUnset = -12345;

struct Call {
  std::uint8_t mode = 1;
  double capacity = 10, craneSpan = 12, beamSpan = 6, duty = 1;
  double E = 2100000, R = 2100, Rc = 1250, steps = 20;
  double Hw = kUnset, Tw = kUnset, Bf = kUnset, Tf = kUnset;
  double Dmax = kUnset, Dmin = kUnset, T = kUnset;
  bool Run() {
    return TinhDamCauTruc(mode, capacity, craneSpan, beamSpan, duty, E, R, Rc, Hw, Tw, Bf, Tf, Dmax,
                          Dmin, T, steps);
  }
  bool PlatesUnset() const { return Hw == kUnset && Tw == kUnset && Bf == kUnset && Tf == kUnset; }
  bool ReactionsUnset() const { return Dmax == kUnset && Dmin == kUnset && T == kUnset; }
};

// The whole call for the fixture crane of 10 t on a 6 m beam, light duty (the section is worked
// out by hand in test_beamsection.cpp, the reactions in test_craneloads.cpp).
TEST(VekBeam, WholeCallByHand) {
  test::TableDir tables;
  RecordingMessageSink sink;
  Call c;
  ASSERT_TRUE(c.Run());
  EXPECT_NEAR(c.Hw, 53.8, 1e-12);
  EXPECT_EQ(c.Tw, 0.8);  // exact plate values
  EXPECT_EQ(c.Bf, 18);
  EXPECT_EQ(c.Tf, 1.6);
  EXPECT_NEAR(c.Dmax, 19890, 1e-6);
  EXPECT_NEAR(c.Dmin, 5967, 1e-6);
  EXPECT_NEAR(c.T, 696.15, 1e-6);
  EXPECT_EQ(c.steps, 20);  // only read
  EXPECT_TRUE(sink.messages.empty());

  Call again;
  ASSERT_TRUE(again.Run());
  EXPECT_EQ(std::vector<double>(
                {again.Hw, again.Tw, again.Bf, again.Tf, again.Dmax, again.Dmin, again.T}),
            std::vector<double>({c.Hw, c.Tw, c.Bf, c.Tf, c.Dmax, c.Dmin, c.T}));
}

TEST(VekBeam, SpanRowSelection) {
  test::TableDir tables;
  RecordingMessageSink sink;
  const double best = 1.95;  // both cranes, one wheel on the support (test_craneloads.cpp)
  for (auto [craneSpan, wheelLoad] : {std::pair{5.0, 10.0}, {12, 10}, {12.01, 11}, {30, 11}}) {
    Call c;
    c.craneSpan = craneSpan;
    ASSERT_TRUE(c.Run()) << craneSpan;
    EXPECT_NEAR(c.Dmax, 1.02 * wheelLoad * 1000 * best, 1e-6) << craneSpan;
  }
}

// A beam whose web has to climb to its limit in 0.1 cm steps before the height is raised: the
// thicknesses are compared exactly, so the raise happens and the beam is sized.
TEST(VekBeam, WebLimitReachedInSteps) {
  test::TableDir tables;
  RecordingMessageSink sink;
  Call c;
  c.capacity = 100;
  c.craneSpan = 24;
  c.beamSpan = 9;
  c.duty = 0;
  ASSERT_TRUE(c.Run());
  EXPECT_GT(c.Hw, 140);
  EXPECT_EQ(c.Tw, std::nearbyint(c.Tw * 10) / 10);
}

TEST(VekBeam, InputThatCannotBeSizedFails) {
  test::TableDir tables;
  struct Case {
    const char* what;
    void (*set)(Call&);
    const char* message;
    bool reactions;  // the reactions are still written
  } cases[] = {
      {"beam span 0", [](Call& c) { c.beamSpan = 0; }, kMsgCheckData, false},
      {"beam span < 0", [](Call& c) { c.beamSpan = -6; }, kMsgCheckData, false},
      {"steps 0", [](Call& c) { c.steps = 0; }, kMsgCheckData, false},
      {"steps < 0", [](Call& c) { c.steps = -20; }, kMsgCheckData, false},
      {"steps NaN", [](Call& c) { c.steps = std::numeric_limits<double>::quiet_NaN(); },
       kMsgCheckData, false},
      {"steps too many", [](Call& c) { c.steps = 1e12; }, kMsgCheckData, false},
      {"E 0", [](Call& c) { c.E = 0; }, kMsgCheckData, false},
      {"R < 0", [](Call& c) { c.R = -1; }, kMsgCheckData, false},
      // Values that are not finite numbers above 0 are refused before the tables are searched.
      {"capacity NaN", [](Call& c) { c.capacity = std::numeric_limits<double>::quiet_NaN(); },
       kMsgCheckData, false},
      {"capacity < 0", [](Call& c) { c.capacity = -10; }, kMsgCheckData, false},
      {"capacity infinite", [](Call& c) { c.capacity = HUGE_VAL; }, kMsgCheckData, false},
      {"crane span 0", [](Call& c) { c.craneSpan = 0; }, kMsgCheckData, false},
      {"crane span < 0", [](Call& c) { c.craneSpan = -12; }, kMsgCheckData, false},
      {"crane span NaN", [](Call& c) { c.craneSpan = std::numeric_limits<double>::quiet_NaN(); },
       kMsgCheckData, false},
      {"crane span infinite", [](Call& c) { c.craneSpan = HUGE_VAL; }, kMsgCheckData, false},
      {"beam span infinite", [](Call& c) { c.beamSpan = HUGE_VAL; }, kMsgCheckData, false},
      {"E infinite", [](Call& c) { c.E = HUGE_VAL; }, kMsgCheckData, false},
      {"Rc NaN", [](Call& c) { c.Rc = std::numeric_limits<double>::quiet_NaN(); }, kMsgCheckData,
       false},
      {"capacity not in the table", [](Call& c) { c.capacity = 10.0000001; }, kMsgCraneNotFound,
       false},
      {"wheel count without a layout", [](Call& c) { c.capacity = 7; }, kMsgCheckData, false},
      {"beam too short", [](Call& c) { c.beamSpan = 4; }, kMsgCheckData, true},
      {"beam too tall", [](Call& c) { c.beamSpan = 60; }, kMsgBeamTooTall, true},
  };
  for (const auto& k : cases) {
    RecordingMessageSink sink;
    Call c;
    k.set(c);
    EXPECT_FALSE(c.Run()) << k.what;
    EXPECT_TRUE(c.PlatesUnset()) << k.what;
    EXPECT_EQ(!c.ReactionsUnset(), k.reactions) << k.what;
    EXPECT_EQ(sink.messages, std::vector<std::string>{k.message}) << k.what;
  }
}

TEST(VekBeam, RailNamedByTheRowMissing) {
  test::TableDir tables;
  RecordingMessageSink sink;
  Call c;
  c.capacity = 8;  // its row names a rail the table lacks: the rail selected before is used
  EXPECT_TRUE(c.Run());
  tables.Write("CAU TRUC.txt",
               "TU 5 DEN 250 TAN\n"
               "  SUCTRUC=8  NHIP=12  B=6300  K=4400  RAY=NONE  P1=9  P2=9  D=0  GXC=4  GCT=16"
               "  N0=2\nKET THUC BANG\nCHIEU DAY BAN THEP\n  D=6\n  D=8\n  D=10\n  D=12\n"
               "  D=14\n  D=16\n  D=18\nKET THUC BANG\n");
  Call noRails;
  noRails.capacity = 8;
  EXPECT_FALSE(noRails.Run());
  EXPECT_TRUE(noRails.PlatesUnset());
  EXPECT_EQ(sink.messages, std::vector<std::string>{kMsgCheckData});
}

TEST(VekBeam, UnreadableTablesThrow) {
  {
    test::TableDir tables;
    tables.Remove("CAU TRUC.txt");
    Call c;
    EXPECT_THROW(c.Run(), std::runtime_error);
    EXPECT_TRUE(c.PlatesUnset() && c.ReactionsUnset());
  }
  {
    test::TableDir tables;
    tables.Remove("bang 3.8.txt");  // the check of the fixture beam needs it
    Call c;
    EXPECT_THROW(c.Run(), std::runtime_error);
    EXPECT_TRUE(c.PlatesUnset() && c.ReactionsUnset());
  }
  {
    test::TableDir tables;
    tables.Write("bang 3.8.txt", "T38 2 3 1 1\nx - 0.8 2\nr 1 0.5 O.5\n");
    Call c;
    EXPECT_THROW(c.Run(), std::runtime_error);
  }
  // A folder in place of a table file is no empty table: it cannot be read.
  for (const char* name : {"CAU TRUC.txt", "bang 3.8.txt"}) {
    test::TableDir tables;
    tables.Remove(name);
    std::filesystem::create_directory(tables.File(name));
    RecordingMessageSink sink;
    Call c;
    EXPECT_THROW(c.Run(), std::runtime_error) << name;
    EXPECT_TRUE(c.PlatesUnset() && c.ReactionsUnset()) << name;
    EXPECT_TRUE(sink.messages.empty()) << name;
  }
}

// The shipped tables beside the program: every capacity the program offers is sized on a 6 m
// beam for both duties.
TEST(VekBeam, ShippedTablesSizeEveryCapacity) {
  SetProgramDirOverride(VEK_BIN_DIR);
  RecordingMessageSink sink;
  CraneTables t;
  ReadCraneTables(std::string(VEK_BIN_DIR) + "/" + kCraneTablesFile, t);
  for (double capacity : {5, 10, 15, 20, 30, 50, 75, 100, 125, 150, 200, 250}) {
    for (double duty : {1.0, 0.0}) {
      Call c;
      c.capacity = capacity;
      c.craneSpan = 22.5;
      c.duty = duty;
      EXPECT_TRUE(c.Run()) << capacity << " t, duty " << duty;
      EXPECT_GT(c.Dmin, 0) << capacity;
      EXPECT_GT(c.Dmax, c.Dmin) << capacity;
    }
  }
  EXPECT_TRUE(sink.messages.empty());
  SetProgramDirOverride("");
}

}  // namespace
}  // namespace vek::cranebeam
