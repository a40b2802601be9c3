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
// All three examples run with the overall and local stability checks (ODTT, ODCB) and give every
// design or check type the effective lengths of the frame they describe (title line); their steel
// is the material dialog's grade BCT3KPC61-T with its own values.
//
// In the frame's plane, TCVN 5575's effective-length factor of a column of a one-storey sway frame
// on pinned bases: mu = 2 sqrt(1 + 0.38/n), n = (Ir/L)/(Ic/H), rafter inertia Ir over the span L,
// column inertia Ic over its height H (tapered members: the mean of their end inertias; welded I
// of h x b x tw x tf: I = tw (h - 2tf)^3/12 + 2 (b tf^3/12 + b tf ((h - tf)/2)^2)), at the sizes
// the example ends with; l0x = mu H over the whole column, whatever bars it is made of.
//   portal-24m: column 273-416 x 200 x 7 x 9 (I 7242 and 18588 cm4, Ic 12915), rafter
//     431-273 x 200 x 6 x 10 (21199 and 7730, Ir 14464): n = (14464/24)/(12915/7.5) = 0.350,
//     mu = 2 sqrt(1 + 0.38/0.350) = 2.89: PX 2.9 on the 7.5 m column (l0x 21.75 m).
//   portal-24m-crane: lower column (5 m) 313-446 x 200 x 9 x 10 (11071, 24811: 17941), upper
//     column (2.5 m) 409 x 200 x 7 x 10 (19357), Ic = (5 x 17941 + 2.5 x 19357)/7.5 = 18413;
//     rafter 447-273 x 200 x 6 x 10 (22993, 7730: 15361): n = (15361/24)/(18413/7.5) = 0.261,
//     mu = 3.13, taken 3.2: l0x = 3.2 x 7.5 = 24 m, PX 4.8 on the lower bar, 9.6 on the upper.
//   two-span-kn-cm: outer column 300-600 x 200 x 8 x 10 (9877, 47821: 28849), rafter of one span
//     600-350 x 200 x 7 x 8 and 350-450 x 200 x 5 x 8 (39657, 11532, 10911, 19037: 20285); the
//     sway of a span's rafter bends it as in a single span of 18 m: n = (20285/1800)/(28849/600)
//     = 0.234, mu = 3.24. The middle column, pinned at both ends, leans on the outer ones: with
//     the reactions of a two-span beam (0.375, 1.25, 0.375 qL) its load over its 7.8 m height
//     adds to theirs over 6 m: mu' = mu sqrt(1 + (1.25/7.8)/(0.75/6)) = 3.24 x 1.511 = 4.89:
//     PX 4.9 (l0x 29.4 m). The middle column itself: l0 = 7.8 m (PX = PY = 1).
// Out of the plane: the columns are held by the wall bracing struts every 2.5 m (portal frames;
// the crane column's lower bar at its mid-height, its upper bar at the crane beam and the eaves)
// or at the mid-height of the 6 m outer columns (two-span); the rafters' bottom flanges by fly
// braces at every second purlin, about 3 m: PY 0.25 of the 12.06 m rafter (3.02 m) and 0.166 of
// the 18.09 m two-bar rafter member of a span (3.00 m).
TEST(ExampleModels, RunWithStabilityChecksAndTheFramesEffectiveLengths) {
  const auto mu = [](double n) { return 2 * std::sqrt(1 + 0.38 / n); };
  const auto inertia = [](double h, double b, double tw, double tf) {
    return tw * std::pow(h - 2 * tf, 3) / 12 +
           2 * (b * tf * tf * tf / 12 + b * tf * std::pow((h - tf) / 2, 2));
  };
  const auto tapered = [&](double h1, double h2, double b, double tw, double tf) {
    return (inertia(h1, b, tw, tf) + inertia(h2, b, tw, tf)) / 2;
  };
  struct Type {
    const char* name;
    double px, py;     // expected factors
    double inPlane;    // l0x the frame gives (m), 0 when PX is 1 by the member's own ends
    double outOfPlane; // l0y of the braces (m)
    double length;     // the member the factors multiply (m)
  };
  const double portalMu = mu((tapered(43.1, 27.3, 20, 0.6, 1) / 24) /
                             (tapered(27.3, 41.6, 20, 0.7, 0.9) / 7.5));
  EXPECT_NEAR(portalMu, 2.89, 0.005);
  const double craneIc =
      (5 * tapered(31.3, 44.6, 20, 0.9, 1) + 2.5 * inertia(40.9, 20, 0.7, 1)) / 7.5;
  const double craneMu = mu((tapered(44.7, 27.3, 20, 0.6, 1) / 24) / (craneIc / 7.5));
  EXPECT_NEAR(craneMu, 3.13, 0.01);
  const double twoSpanIr = (inertia(60, 20, 0.7, 0.8) + inertia(35, 20, 0.7, 0.8) +
                            inertia(35, 20, 0.5, 0.8) + inertia(45, 20, 0.5, 0.8)) / 4;
  const double twoSpanMu = mu((twoSpanIr / 1800) / (tapered(30, 60, 20, 0.8, 1) / 600)) *
                           std::sqrt(1 + (1.25 / 7.8) / (0.75 / 6));
  EXPECT_NEAR(twoSpanMu, 4.89, 0.01);
  const double rafter = std::hypot(12, 1.2), spanRafter = std::hypot(18, 1.8);
  const struct {
    const char* file;
    std::vector<Type> types;
  } examples[] = {
      {"portal-24m.vef",
       {{"COT1", 2.9, 0.334, portalMu * 7.5, 2.5, 7.5}, {"KEO1", 1, 0.25, 0, 3, rafter}}},
      {"portal-24m-crane.vef",
       {{"COTD", 4.8, 0.5, craneMu * 7.5, 2.5, 5},
        {"COTT", 9.6, 1, craneMu * 7.5, 2.5, 2.5},
        {"KEO1", 1, 0.25, 0, 3, rafter}}},
      {"two-span-kn-cm.vef",
       {{"COTBIEN", 4.9, 0.5, twoSpanMu * 6, 3, 6},
        {"COTGIUA", 1, 1, 0, 7.8, 7.8},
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
      // Never shorter than the frame asks for, and no more than 5 % longer.
      if (t.inPlane > 0) {
        EXPECT_GE(px * t.length, t.inPlane);
        EXPECT_LE(px * t.length, 1.05 * t.inPlane);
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
