// The example models and the section fixtures: each reads without a message, reads back to the
// model its builder describes, and is written again byte for byte. The examples' own figures
// (spans, heights, slope, units, cases) are checked by hand values.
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

void ExpectReadsBackAndRoundTrips(const std::string& path, const std::string& name,
                                  void (*build)()) {
  SCOPED_TRACE(name);
  const std::string bytes = ReadBytes(path);
  RecordingMessageSink sink;
  ASSERT_TRUE(OpenModelFile(path));
  EXPECT_TRUE(sink.messages.empty());
  // Byte for byte: the file names itself by its bare name.
  EXPECT_EQ(FileText(ModelFileBytes(name)), FileText(bytes));
  EXPECT_EQ(ModelFileBytes(name), bytes);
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

TEST(ExampleModels, ReadBackToTheirModelsAndRoundTripByteForByte) {
  for (const NamedBuilder& e : Examples())
    ExpectReadsBackAndRoundTrips(ExampleFile(e.file), e.file, e.build);
}

TEST(SectionFixtures, ReadBackToTheirModelsAndRoundTripByteForByte) {
  for (const NamedBuilder& f : SectionFixtures())
    ExpectReadsBackAndRoundTrips(FixturePath(f.file), f.file, f.build);
}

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
