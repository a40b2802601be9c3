// The example models and the section fixtures: each reads without a message and is written again
// byte for byte; a section fixture also reads back to the model its builder describes. The
// examples are their own source: their figures (spans, heights, slope, units, cases, the signs of
// the wind items) are checked by hand values.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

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
  m.LoadKindByName = {};  // which kinds the read took from the names: the opening's, too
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
// (ridge at 8.7 m), frames at 6 m, fixed bases; welded tapered I-sections designed by the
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
// All three examples run with the overall and local stability checks (ODTT, ODCB) and give every
// design or check type the effective lengths of the frame they describe (title line); their steel
// is the material dialog's grade BCT3KPC61-T with its own values.
//
// In the frame's plane, TCVN 5575's effective-length factor of a column of a one-storey sway frame
// on pinned bases: mu = 2 sqrt(1 + 0.38/n), on fixed bases mu = sqrt((n + 0.56)/(n + 0.14)),
// n = (Ir/L)/(Ic/H), rafter inertia Ir over the span L
// between the columns that hold it, column inertia Ic over its height H, at the sizes the example
// ends with. Ic is the inertia of the column's governing section: its largest, the largest of the
// frame's columns where they differ; Ir is the mean of the rafter's end inertias (welded I of
// h x b x tw x tf: I = tw (h - 2tf)^3/12 + 2 (b tf^3/12 + b tf ((h - tf)/2)^2)). The crane frame's
// columns are stepped on fixed bases: TCVN 5575's single-step column with a free upper end
// (TABLE41 of "Table.txt") gives mu1 of the lower part by alpha1 = (l2/l1) sqrt(J1/(beta J2)) and
// n = J2 l1/(J1 l2), beta = N1/N2, and mu2 = mu1/alpha1 of the upper part. Each l0x is at least the
// larger of the rule's length and the column's buckling length in the frame's own elastic buckling
// analysis (ExampleRun, 2 % tolerance), taken up to a round tenth of the bar's factor. Every
// column keeps lambda = l0/i <= 150 in both planes at its smallest radius of gyration (TCVN 5575's
// limit for main columns, 180 - 60 alpha with alpha >= 0.5).
//   portal-24m: fixed bases (on pinned bases the frame swayed 14 cm at the eaves under wind, three
//     times its DX), rafters of one depth, 500 x 200 x 10 x 10 (FIXH 0.5; I 33229 cm4, which
//     keeps the ridge within DY), columns 350 x 220/230 x 7 x 8 (I 12468/12936, ix 14.59, iy
//     4.92 cm): n = (33229/24)/(12936/7.5) = 0.803, mu = sqrt(1.363/0.943) = 1.20; the frame's
//     buckling gives 1.24: PX 1.3 on the 7.5 m column, l0x 9.75 m, lambda_x 975/14.59 = 66.8,
//     lambda_y 250.5/4.92 = 50.9.
//   portal-24m-crane: fixed bases, lower columns (5 m) 600 x 200 x 6 x 6 (FIXH 0.6; J1 31336),
//     upper columns (2.5 m) 290-350 x 250 x 7 x 8 (J2 13872 at the eaves) and, under the crane's
//     Dmax, 280-350 x 270 x 7 x 8, rafters 450 x 210 x 10 x 10. At the frame's buckling the column
//     with beta = N1/N2 = 4.80 gives alpha1 = 0.5 sqrt(31336/(4.80 x 13872)) = 0.343, n =
//     13872 x 5/(31336 x 2.5) = 0.885, mu1 = 2.245 (the other column, beta 3.17: 2.35), mu2 =
//     2.245/0.343 = 6.545 (the other: 5.76), beyond the code's cap of 3, which is not taken. PX
//     2.5 on the lower bar (l0x 12.5 m), 6.7 on the upper (16.75 m): its upper columns designed
//     as a mirrored pair, 290-350 x 260 x 7 x 8 (J2 14340), give alpha1 0.337, n 0.915 and mu2
//     6.661 (16.65 m), beyond the 6.6 (16.5 m) it took before. (The sets that lift the lower
//     columns took a beam's plate limits before, which held them to 600 x 200 x 9 x 10 and the
//     upper to PX 6.1; under the earlier web rule they grew to 600 x 240 x 11 x 15 and took PX 2.7
//     and 5.1. The frame's buckling of those sections gave the upper segment 4.98 (12.46 m) and
//     the lower 2.35 (11.75 m).)
//   two-span-kn-cm: outer column 600 x 200 x 8 x 10 over its height (47821, A 86.4, ix 23.53,
//     iy 3.93), rafters 600-500 and 500-600 x 250 x 7 x 10 each span (54898, 36468: 45683). The
//     middle column, pinned at both ends, holds the rafter up but not from turning: in the sway
//     the rafter bends as one span of 36 m between the outer columns, n = (45683/3600)/(47821/600)
//     = 0.159, mu = 3.68. It leans on the outer columns: with the reactions of a two-span beam
//     (0.375, 1.25, 0.375 qL) its load over its 7.8 m height adds to theirs over 6 m:
//     mu' = mu sqrt(1 + (1.25/7.8)/(0.75/6)) = 3.68 x 1.511 = 5.56: PX 5.6 (l0x 33.6 m,
//     lambda_x 142.8, lambda_y 300/3.93 = 76.3; the frame's buckling gives 4.74). The middle column
//     250 x 240 x 6 x 14 (its flanges thick enough for the rafters' end plates bolted to them;
//     iy 6.33): pinned at both ends, but its stiffer section buckles with the frame over 9.61 m:
//     PX 1.25 (l0x 9.75 m, lambda_x 975/11.10 = 87.8), PY 1 (7.8 m), lambda_y 123.2.
// Out of the plane: the columns are held by the wall bracing struts every 2.5 m (portal frames;
// the crane column's lower bar at its mid-height, its upper bar at the crane beam and the eaves)
// or at the mid-height of the 6 m outer columns (two-span); the rafters' bottom flanges by fly
// braces at every second purlin, about 3 m: PY 0.25 of the 12.06 m rafter (3.02 m) and 0.166 of
// the 18.09 m two-bar rafter member of a span (3.00 m).
// The run tests (ExampleRun) recompute mu and lambda from the sections each run ends with.
TEST(ExampleModels, RunWithStabilityChecksAndTheFramesEffectiveLengths) {
  const auto mu = [](double n) { return 2 * std::sqrt(1 + 0.38 / n); };
  const auto fixedMu = [](double n) { return std::sqrt((n + 0.56) / (n + 0.14)); };
  const auto inertia = [](double h, double b, double tw, double tf) {
    return tw * std::pow(h - 2 * tf, 3) / 12 +
           2 * (b * tf * tf * tf / 12 + b * tf * std::pow((h - tf) / 2, 2));
  };
  struct Type {
    const char* name;
    double px, py;     // expected factors
    double inPlane;    // l0x the frame gives (m), 0 when PX is 1 by the member's own ends
    double outOfPlane; // l0y of the braces (m)
    double length;     // the member the factors multiply (m)
  };
  const double portalIr = inertia(50, 20, 1, 1);
  const double portalMu = fixedMu((portalIr / 24) / (inertia(35, 23, 0.7, 0.8) / 7.5));
  EXPECT_NEAR(portalMu, 1.202, 0.001);
  // The crane frame's stepped columns as its run designs them: lower 600 x 200 x 6 x 6, upper
  // 350 x 250 x 7 x 8 at the eaves, beta = N1/N2 = 4.80.
  const double J1 = inertia(60, 20, 0.6, 0.6), J2 = inertia(35, 25, 0.7, 0.8);
  const double alpha1 = 2.5 / 5 * std::sqrt(J1 / (4.80 * J2));
  EXPECT_NEAR(alpha1, 0.343, 0.001);
  EXPECT_NEAR(J2 * 5 / (J1 * 2.5), 0.885, 0.001);
  // TABLE41 at alpha1 0.343 (rows 0.2, 0.4) and n 0.885 (columns 0.8, 0.9): 2.07 at 0.2 and
  // 2.28 + 0.04 x 0.854 = 2.3142 at 0.4, mu1 = 2.07 + (2.3142 - 2.07) x 0.715 = 2.245.
  const double craneMu2 = 2.245 / alpha1;
  EXPECT_NEAR(craneMu2, 6.545, 0.01);
  const double twoSpanIr = (inertia(60, 25, 0.7, 1) + inertia(50, 25, 0.7, 1)) / 2;
  const double twoSpanMu = mu((twoSpanIr / 3600) / (inertia(60, 20, 0.8, 1) / 600)) *
                           std::sqrt(1 + (1.25 / 7.8) / (0.75 / 6));
  EXPECT_NEAR(twoSpanMu, 5.560, 0.001);
  // The frame's l0x: the larger of the rule's mu H and the frame's buckling length.
  const double portalL0 = std::max(portalMu * 7.5, 1.24 * 7.5);
  const double craneLowerL0 = std::max(2.35 * 5, 11.75);
  const double craneUpperL0 = std::max(craneMu2 * 2.5, 12.46);
  const double twoSpanL0 = twoSpanMu * 6;
  const double rafter = std::hypot(12, 1.2), spanRafter = std::hypot(18, 1.8);
  const struct {
    const char* file;
    std::vector<Type> types;
  } examples[] = {
      {"portal-24m.vef",
       {{"COT1", 1.3, 0.334, portalL0, 2.5, 7.5}, {"KEO1", 1, 0.25, 0, 3, rafter}}},
      {"portal-24m-crane.vef",
       {{"COTD", 2.5, 0.5, craneLowerL0, 2.5, 5},
        {"COTT", 6.7, 1, craneUpperL0, 2.5, 2.5},
        {"KEO1", 1, 0.25, 0, 3, rafter}}},
      {"two-span-kn-cm.vef",
       {{"COTBIEN", 5.6, 0.5, twoSpanL0, 3, 6},
        {"COTGIUA", 1.25, 1, 9.61, 7.8, 7.8},
        {"KEODAU", 1, 0.166, 0, 3, spanRafter},
        {"KEODINH", 1, 0.166, 0, 3, spanRafter},
        {"KEODINH2", 1, 0.166, 0, 3, spanRafter},
        {"KEODAU2", 1, 0.166, 0, 3, spanRafter}}},
  };
  for (const auto& e : examples) {
    SCOPED_TRACE(e.file);
    ASSERT_TRUE(OpenModelFile(ExampleFile(e.file)));
    const TModel& m = Model();
    EXPECT_EQ(m.CheckOverallStability, 1);
    EXPECT_EQ(m.CheckLocalStability, 1);
    EXPECT_EQ(m.CheckDisplacements, 0);
    EXPECT_FALSE(m.ModelTitle.empty());  // the title states the bracing
    for (const Type& t : e.types) {
      SCOPED_TRACE(t.name);
      double px = 0, py = 0;
      bool found = false;
      for (const TTKeThep& d : m.DesignDefs)
        if (d.Name == t.name) px = d.PX, py = d.PY, found = true;
      for (const TKTraThep& d : m.CheckDefs)
        if (d.Name == t.name) px = d.PX, py = d.PY, found = true;
      ASSERT_TRUE(found);
      EXPECT_DOUBLE_EQ(px, t.px);
      EXPECT_DOUBLE_EQ(py, t.py);
      // Never shorter than the frame asks for, and no more than 12 % longer.
      if (t.inPlane > 0) {
        EXPECT_GE(px * t.length, t.inPlane);
        EXPECT_LE(px * t.length, 1.12 * t.inPlane);
      }
      EXPECT_NEAR(py * t.length, t.outOfPlane, 0.02 * t.outOfPlane);
    }
    // The steel is the grade it names, BCT3KPC61-T: R 2300, Rc 1300, yield 2350 kG/cm2
    // (1 kG/cm2 = 10 T/m2 = 0.01 kN/cm2 in the program's units).
    ASSERT_EQ(m.Materials.size(), 1u);
    const TVlThanh& steel = m.Materials[0];
    EXPECT_EQ(steel.Name, "BCT3KPC61-T");
    const double kgcm2 = m.ForceUnitFactor == 1 ? 10 : 0.01;
    EXPECT_DOUBLE_EQ(steel.R, 2300 * kgcm2);
    EXPECT_DOUBLE_EQ(steel.RC, 1300 * kgcm2);
    EXPECT_DOUBLE_EQ(steel.RCHAY, 2350 * kgcm2);
    for (const TGraphLine& b : m.Bars) EXPECT_EQ(b.Material, steel.Name) << b.Number;
  }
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
  EXPECT_EQ(m.SupportCodes.At1(m.Nodes[0].SupportCode), "111111");  // fixed bases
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
