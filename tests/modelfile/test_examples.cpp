// The example models and the section fixtures: each reads without a message and is written again
// byte for byte; a section fixture also reads back to the model its builder describes. The
// examples are their own source: their figures (spans, heights, slope, units, cases, the signs of
// the wind items) are checked by hand values.
#include <gtest/gtest.h>

#include <cmath>

#include "common/messagesink.h"
#include "tests/support/examplemodels.h"
#include "modeltexts.h"

namespace vek::modelfiletest {
namespace {

using namespace examplemodels;

// The model as it is once written (the writer settles output sections and section changes),
// without the file names and state that belong to the opening, not to the file.
TModel Settled() {
  ModelFileBytes("settle.vef");
  TModel m = Model();
  m.DataFileName.clear();
  m.BaseName.clear();
  m.TmpFileName.clear();
  m.Modified = 0;
  return m;
}

// Reads without a message and is written again byte for byte (the file names itself by its bare
// name).
void ExpectRoundTrip(const std::string& path, const std::string& name) {
  const std::string bytes = ReadBytes(path);
  RecordingMessageSink sink;
  ASSERT_TRUE(OpenModelFile(path));
  EXPECT_TRUE(sink.messages.empty());
  EXPECT_EQ(FileText(ModelFileBytes(name)), FileText(bytes));
  EXPECT_EQ(ModelFileBytes(name), bytes);
}

void ExpectReadsBackAndRoundTrips(const std::string& path, const std::string& name,
                                  void (*build)()) {
  SCOPED_TRACE(name);
  ExpectRoundTrip(path, name);
  const TModel read = Settled();
  build();
  const TModel built = Settled();
  EXPECT_TRUE(read.Nodes == built.Nodes);
  EXPECT_TRUE(read.Bars == built.Bars);
  EXPECT_TRUE(read.LoadCases == built.LoadCases);
  EXPECT_TRUE(read.LoadCaseDefs == built.LoadCaseDefs);
  EXPECT_TRUE(read.Cranes == built.Cranes);
  EXPECT_TRUE(read.CraneBeams == built.CraneBeams);
  EXPECT_TRUE(read.UserCombinations == built.UserCombinations);
  EXPECT_TRUE(read.LoadGroups == built.LoadGroups);
  EXPECT_TRUE(read == built);
}

const char* const kExamples[] = {"portal-24m.vef", "portal-24m-crane.vef", "two-span-kn-cm.vef"};

TEST(ExampleModels, ReadAndRoundTripByteForByte) {
  for (const char* e : kExamples) {
    SCOPED_TRACE(e);
    ExpectRoundTrip(ExampleFile(e), e);
  }
}

TEST(SectionFixtures, ReadBackToTheirModelsAndRoundTripByteForByte) {
  for (const NamedBuilder& f : SectionFixtures())
    ExpectReadsBackAndRoundTrips(FixturePath(f.file), f.file, f.build);
}

// A wind coefficient acts along the axis its item names: pressure toward a surface, suction away
// from it. The walls' GX items therefore point downwind whatever their sign in the standard
// (windward pressure +0.8, leeward suction 0.5 both along the wind), and the roof's G2 items,
// all suction (-0.6 / -0.4 after TCVN 2737-95 for a 10 % slope), lift the roof: local axis 2 of
// a rafter points up, so they are entered positive.
TEST(ExampleModels, WindItemsPressTowardAndSuckAwayFromTheSurfaces) {
  for (const char* e : kExamples) {
    SCOPED_TRACE(e);
    ASSERT_TRUE(OpenModelFile(ExampleFile(e)));
    const TModel& m = Model();
    int items = 0;
    for (int c = 1; c <= m.LoadCaseCount; ++c) {
      const int kind = m.LoadCaseDefs[c].Kind;
      if (kind != kCaseWindPlusX && kind != kCaseWindMinusX) continue;
      const double downwind = kind == kCaseWindPlusX ? 1 : -1;
      for (const TGraphLine& bar : m.Bars)
        for (const TBarLoad& l : bar.Loads[c]) {
          if (!IsWindLoadKind(l.Kind)) continue;
          ++items;
          const bool vertical = std::fabs(StartNodeOf(bar).X - EndNodeOf(bar).X) < 1e-6;
          if (vertical) {
            EXPECT_EQ(l.Kind, kLoadWindFirst + 3) << "wall " << bar.Number;  // GX
            EXPECT_GT(l.Val1 * downwind, 0) << "wall " << bar.Number << " case " << c;
          } else {
            EXPECT_EQ(l.Kind, kLoadWindFirst + 1) << "roof " << bar.Number;  // G2
            EXPECT_GT(l.Val1, 0) << "roof " << bar.Number << " case " << c;
          }
        }
    }
    EXPECT_GT(items, 0);
  }
}

// portal-24m.vef: single-span gable portal frame, span 24 m, eaves at 7.5 m, roof slope 10 %
// (ridge at 8.7 m), frames at 6 m, pinned bases; welded tapered I-sections designed by the
// program. Design loads in tonnes and metres: self weight x 1.1, roof dead load 0.1 T/m (sheeting
// and purlins, 15 kG/m2 x 1.1 x 6 m), roof live load 0.234 T/m (30 kG/m2 x 1.3 x 6 m), wind to
// TCVN 2737-95 zone II-B, terrain B, walls 0.8 / 0.5 and roof suction 0.6 / 0.4.
// portal-24m-crane.vef: the same frame with a 5 t crane on brackets at 5 m on both columns: the
// crane runway bar joins the two bracket nodes, the runway beam lies 0.5 m off the column axis,
// six crane cases carry its vertical and braking actions, and the dead load case carries the
// runway beam and rail (0.55 T per bracket with its eccentric moment).
// two-span-kn-cm.vef: two spans of 18 m in kN and cm, eaves at 6 m, one roof at 10 % over both
// spans with the ridge on the middle column (7.8 m), frames at 7.5 m, the middle column pinned at
// both ends; a check problem of given tapered sections: self weight x 1.1, roof dead load
// 0.0124 kN/cm (0.15 kN/m2 x 1.1 x 7.5 m), live load 0.02925 kN/cm (0.3 kN/m2 x 1.3 x 7.5 m) on
// each span in turn, wind zone II-B, terrain B; user combinations.
TEST(ExampleModels, PortalFrameFigures) {
  ASSERT_TRUE(OpenModelFile(ExampleFile("portal-24m.vef")));
  const TModel& m = Model();
  EXPECT_EQ(m.ForceUnitFactor, 1);
  EXPECT_EQ(m.LengthUnitFactor, 1);
  ASSERT_EQ(m.Nodes.size(), 5u);
  // Span 24 m, eaves 7.5 m, ridge at mid-span 1.2 m higher: slope 1.2 / 12 = 10 %.
  EXPECT_FLOAT_EQ(m.Nodes[4].X - m.Nodes[0].X, 24.0f);
  EXPECT_FLOAT_EQ(m.Nodes[1].Z, 7.5f);
  EXPECT_NEAR((m.Nodes[2].Z - m.Nodes[1].Z) / (m.Nodes[2].X - m.Nodes[1].X), 0.1, 1e-6);
  EXPECT_EQ(m.SupportCodes.At1(m.Nodes[0].SupportCode), "111000");  // pinned bases
  EXPECT_EQ(m.LoadCaseCount, 4);
  const TLoadCaseKind kinds[] = {kCaseDead, kCaseLive1, kCaseWindPlusX, kCaseWindMinusX};
  for (int c = 1; c <= 4; ++c) EXPECT_EQ(m.LoadCaseDefs[c].Kind, kinds[c - 1]);
  EXPECT_EQ(m.CombinationMode, kCombinationByKind);
  EXPECT_EQ(m.IsDesignProblem, 1);
  EXPECT_EQ(m.Bars[0].DesignDef, "COT1");
  EXPECT_EQ(m.Bars[1].DesignDef, "KEO1");
  EXPECT_EQ(m.TerrainType, kTerrainB);
}

TEST(ExampleModels, CraneFrameHasItsRunwayAndSixCraneCases) {
  ASSERT_TRUE(OpenModelFile(ExampleFile("portal-24m-crane.vef")));
  const TModel& m = Model();
  ASSERT_EQ(m.Cranes.size(), 1u);
  EXPECT_EQ(m.Cranes[0].SucTruc, 5);
  const TGraphLine& runway = m.Bars[BarIndexByNumber(7)];
  EXPECT_EQ(runway.StartCode, "5");
  EXPECT_FLOAT_EQ(static_cast<float>(BarLength(runway)), 24.0f);
  EXPECT_EQ(m.LoadCaseCount, 10);
  for (int c = 5; c <= 10; ++c) {
    EXPECT_EQ(m.LoadCaseDefs[c].Kind, kCaseCraneDmax + (c - 5));
    EXPECT_EQ(m.LoadCaseDefs[c].CraneBar, 7);
    EXPECT_EQ(m.LoadCases[c].CraneBar, 7);
  }
  // Reading sizes the runway through the crane runway beam library.
  ASSERT_EQ(m.CraneBeams.size(), 1u);
  EXPECT_EQ(m.CraneBeams[0].BarNumber, 7);
  EXPECT_EQ(m.CraneBeams[0].Computed, 1);
  EXPECT_DOUBLE_EQ(static_cast<double>(m.CraneBeams[0].Eccentricity), 0.5);
}

TEST(ExampleModels, TwoSpanFrameInKilonewtonsAndCentimetres) {
  ASSERT_TRUE(OpenModelFile(ExampleFile("two-span-kn-cm.vef")));
  const TModel& m = Model();
  EXPECT_EQ(m.ForceUnitFactor, 10);
  EXPECT_EQ(m.LengthUnitFactor, 100);
  EXPECT_EQ(m.IsDesignProblem, 0);
  // The middle column is pinned at both ends.
  const TGraphLine& middle = m.Bars[BarIndexByNumber(2)];
  EXPECT_EQ(middle.StartCode, "111100");
  EXPECT_EQ(middle.EndCode, "111100");
  // Roof dead load 0.15 kN/m2 x 1.1 x 7.5 m = 1.2375 kN/m, given as 0.0124 kN/cm.
  EXPECT_DOUBLE_EQ(m.Bars[BarIndexByNumber(4)].Loads[1][1].Val3, -0.0124);
  ASSERT_EQ(m.UserCombinations.size(), 6u);
  EXPECT_EQ(m.LongTermCaseNumber, 1);
  EXPECT_EQ(m.UserCombinations[4].Entries.size(), 4u);
  EXPECT_DOUBLE_EQ(m.UserCombinations[4].Entries[3].Factor, 0.9);
}

}  // namespace
}  // namespace vek::modelfiletest
