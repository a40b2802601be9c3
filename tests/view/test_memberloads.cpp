#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <memory>

#include "common/ui/symbols.h"
#include "common/vekini.h"
#include "model/modelupkeep.h"
#include "tests/support/examplemodels.h"
#include "tests/support/modelbuilders.h"
#include "view/graph3d.h"
#include "view/memberloads.h"
#include "view/viewstate.h"
#include "viewtesting.h"

namespace vek {
namespace {

using examplemodels::Points;
using examplemodels::SelfWeight;
using examplemodels::Uniform;
using examplemodels::Wind;
using testsupport::AddBar;
using testsupport::AddNode;

class MemberLoadsTest : public ::testing::Test {
 protected:
  void SetUp() override { Program().ActiveView = 1; }

  // The XZ plane at 50 pixels per model unit: a model point (x, z) is at DXF (100 + 50 x,
  // 50 z - 100).
  static std::unique_ptr<TGraph3D> PlaneXZ() { return PlaneXZControl(); }
  // The view of case loadCase exported into a recording.
  static RecordingDxf Export(int loadCase) {
    Model().CurrentLoadCase = loadCase;
    auto g = PlaneXZ();
    RecordingDxf dxf;
    ExportView(*g, dxf);
    return dxf;
  }
  static std::size_t LinesEndingAt(const RecordingDxf& dxf, double x, double y) {
    return static_cast<std::size_t>(std::count_if(
        dxf.lines.begin(), dxf.lines.end(), [&](const RecordingDxf::LineRec& l) {
          return l.layer == "Bieudo" && l.x2 == x && l.y2 == y;
        }));
  }
  static bool HasLine(const RecordingDxf& dxf, double x1, double y1, double x2, double y2) {
    return std::any_of(dxf.lines.begin(), dxf.lines.end(), [&](const RecordingDxf::LineRec& l) {
      return l.layer == "Bieudo" && ((l.x1 == x1 && l.y1 == y1 && l.x2 == x2 && l.y2 == y2) ||
                                     (l.x1 == x2 && l.y1 == y2 && l.x2 == x1 && l.y2 == y1));
    });
  }
  static void SetWind(const char* zone, int terrain, double factor) {
    Model().WindZone = zone;
    Model().TerrainType = static_cast<std::int16_t>(terrain);
    Model().WindCsn = factor;
  }
};

TEST(LoadClassTableTest, ClassesOfTheKinds) {
  EXPECT_EQ(LoadClassTable.size(), 25u);
  struct Case {
    int kind;
    LoadClass cls;
  };
  for (const Case& c : {Case{1, LoadClass::None}, Case{12, LoadClass::None},
                        Case{13, LoadClass::Uniform}, Case{14, LoadClass::Uniform},
                        Case{15, LoadClass::Piecewise}, Case{20, LoadClass::Piecewise},
                        Case{21, LoadClass::None}, Case{24, LoadClass::None},
                        Case{25, LoadClass::SelfWeight}, Case{26, LoadClass::Wind},
                        Case{31, LoadClass::Wind}, Case{32, LoadClass::Crane},
                        Case{37, LoadClass::Crane}, Case{38, LoadClass::None}})
    EXPECT_EQ(LoadClassOf(c.kind), c.cls) << c.kind;
}

TEST_F(MemberLoadsTest, ScalesFromTheLongestShownBar) {
  AddNode(1, 0, 0, 0);
  AddNode(2, 12, 0, 0);
  AddNode(3, 0, 0, 40);
  AddBar(1, 1, 2);               // 12 long
  AddBar(2, 1, 3).Visible1 = 0;  // longer, hidden in the active view
  TBarLoad force;
  force.Kind = 9;  // global Z
  force.Pos1 = 0.5;
  force.Val1 = -20;
  Model().Bars[0].Loads[1].push_back(force);
  Model().Bars[0].Loads[1].push_back(Uniform(13, 0, -2.5, 0));
  Model().Bars[1].Loads[1].push_back(Uniform(13, 0, -100, 0));  // hidden: does not count

  auto g = PlaneXZ();
  const double conc = g->ConcScale(1);
  EXPECT_DOUBLE_EQ(conc, 0.2);
  const MemberLoadScales s = FindMemberLoadScales(1, conc);
  EXPECT_DOUBLE_EQ(s.MaxLen, 12);
  EXPECT_DOUBLE_EQ(s.MaxQ, 2.5);
  EXPECT_DOUBLE_EQ(s.Dist, 0.8);
  EXPECT_DOUBLE_EQ(s.Conc, 0.2);
  ViewSettings().DistLoadScale = 2;
  EXPECT_DOUBLE_EQ(FindMemberLoadScales(1, conc).Dist, 1.6);
  ViewSettings().DistLoadScale = 1;

  // The force arrow is 20 x 0.2 = 4 long (200 pixels), ends on the bar at mid-span and points
  // down.
  const RecordingDxf dxf = Export(1);
  EXPECT_TRUE(HasLine(dxf, 400, 100, 400, -100));
  EXPECT_EQ(LinesEndingAt(dxf, 400, -100), 3u + 3u);  // the force and the middle ordinate

  // A crane item makes the concentrated scale 0.3 and passes the early exit on its own.
  TBarLoad crane;
  crane.Kind = kLoadCraneDmaxAtStart;
  Model().Bars[0].Loads[2].push_back(crane);
  const MemberLoadScales c = FindMemberLoadScales(2, 0);
  EXPECT_DOUBLE_EQ(c.Conc, 0.3);
  EXPECT_TRUE(c.AnythingToDraw);
  // Nothing in a case: nothing to draw; the longest bar of none shown is 1.
  EXPECT_FALSE(FindMemberLoadScales(3, 0).AnythingToDraw);
  Model().Bars[0].Visible1 = 0;
  EXPECT_DOUBLE_EQ(FindMemberLoadScales(1, 0).MaxLen, 1);
}

TEST_F(MemberLoadsTest, SelfWeightTextAtMidSpan) {
  AddNode(1, 0, 0, 0);
  AddNode(2, 6, 0, 0);
  AddBar(1, 1, 2).Loads[1].push_back(SelfWeight(1, 0, -1.1));
  const RecordingDxf dxf = Export(1);
  EXPECT_EQ(dxf.TextsOn("Giatribieudo"), (std::vector<std::string>{"X=1 Z=-1.1", "X", "Z"}));
  const auto& t = *std::find_if(dxf.texts.begin(), dxf.texts.end(),
                                [](const RecordingDxf::TextRec& r) { return r.layer == "Giatribieudo"; });
  EXPECT_EQ(t.x, 250);
  EXPECT_EQ(t.y, -100);
  // The self weight alone draws no glyph.
  EXPECT_EQ(dxf.LinesOn("Bieudo"), 2u);  // the axis cross only (X and Z; Y is seen end on)
}

TEST_F(MemberLoadsTest, PiecewiseSharedOrdinateOnceForLocalTwiceForGlobal) {
  AddNode(1, 0, 0, 0);
  AddNode(2, 4, 0, 0);
  AddBar(1, 1, 2);
  const auto ordinates = std::vector<std::pair<double, double>>{{0, 0}, {0.5, 2}, {1, 2}, {1, 2}};
  Model().Bars[0].Loads[1].push_back(Points(15, ordinates));  // along local 1 = +X
  Model().Bars[0].Loads[2].push_back(Points(18, ordinates));  // along global X
  // The ordinate at 0.5 ends on the bar at model (2, 0): a shaft and two barbs each time.
  const RecordingDxf local = Export(1), global = Export(2);
  EXPECT_EQ(LinesEndingAt(local, 200, -100), 3u);
  EXPECT_EQ(LinesEndingAt(global, 200, -100), 6u);
  // The ordinates at 1 (segment 2 and the zero-length segment 3) once each; the zero ordinate
  // at 0 draws nothing.
  EXPECT_EQ(LinesEndingAt(local, 300, -100), 3u);
  EXPECT_EQ(LinesEndingAt(local, 100, -100), 0u);
}

TEST_F(MemberLoadsTest, UniformLoadThreeArrowsAndATwoPieceOutline) {
  AddNode(1, 0, 0, 0);
  AddNode(2, 6, 0, 0);
  AddBar(1, 1, 2).Loads[1].push_back(Uniform(13, 0, -1, 0));  // down along local 2 (up)
  Program().ShowLoadValues = 1;
  const RecordingDxf dxf = Export(1);
  // Q = 6 / (6 x 1) = 1: the tails stand 1 above the bar (DXF y -50).
  for (double x : {100.0, 250.0, 400.0}) {
    EXPECT_EQ(LinesEndingAt(dxf, x, -100), 3u) << x;
    EXPECT_TRUE(HasLine(dxf, x, -50, x, -100)) << x;
  }
  EXPECT_TRUE(HasLine(dxf, 100, -50, 250, -50));
  EXPECT_TRUE(HasLine(dxf, 250, -50, 400, -50));
  EXPECT_EQ(dxf.LinesOn("Bieudo"), 9u + 2u + 2u);  // arrows, outline, axis cross
  EXPECT_EQ(dxf.TextsOn("Giatribieudo"), (std::vector<std::string>{"-1", "-1", "-1", "X", "Z"}));
}

TEST_F(MemberLoadsTest, WindProfileInTheModelUnits) {
  // Half a unit of the last decimal given.
  struct Case {
    int force, length;
    double top, start, end, tolerance;
  };
  // 1.2 x 0.095 x k x 0.8 x 6 T/m with k(3 m) 0.804935 at the base (heights below 3 m take the
  // 3 m value) and k(6 m) 0.911902.
  for (const Case& c : {Case{1, 1, 6, 0.440461, 0.498991, 5e-7},
                        Case{10, 100, 600, 0.0440461, 0.0498991, 5e-8}}) {
    Model() = TModel{};
    Model().ForceUnitFactor = c.force;
    Model().LengthUnitFactor = c.length;
    SetWind("II,B", kTerrainB, 1.2);
    AddNode(1, 0, 0, 0);
    AddNode(2, 0, 0, c.top);
    AddBar(1, 1, 2).Loads[3].push_back(Wind(29, 6.0 * c.length, 0.8));
    TBarLoad profile;
    ASSERT_TRUE(BarWindProfile(Model().Bars[0], 3, 1, profile));
    EXPECT_DOUBLE_EQ(profile.Pos1, 0);
    EXPECT_DOUBLE_EQ(profile.Pos2, 1);
    EXPECT_NEAR(profile.Val1, c.start, c.tolerance) << c.force;
    EXPECT_NEAR(profile.Val2, c.end, c.tolerance) << c.force;
    EXPECT_NEAR(FindMemberLoadScales(3, 0).MaxQ, c.end, c.tolerance);
  }
}

TEST_F(MemberLoadsTest, WindOutlineAndNoWindWithoutADefinition) {
  AddNode(1, 0, 0, 0);
  AddNode(2, 0, 0, 6);
  AddBar(1, 1, 2).Loads[3].push_back(Wind(29, 6, 0.8));
  Program().ShowLoadValues = 1;
  // Without a wind definition the item has no profile: nothing is drawn, nothing breaks.
  EXPECT_FALSE(FindMemberLoadScales(3, 0).AnythingToDraw);
  EXPECT_EQ(Export(3).LinesOn("Bieudo"), 2u);
  SetWind("II", kTerrainB, 1.2);  // no sub-zone letter
  EXPECT_EQ(Export(3).LinesOn("Bieudo"), 2u);

  SetWind("II,B", kTerrainB, 1.2);
  const RecordingDxf dxf = Export(3);
  // The top ordinate is the largest: one sixth of the column, 1 long, pointing along +X.
  EXPECT_TRUE(HasLine(dxf, 50, 200, 100, 200));
  EXPECT_EQ(LinesEndingAt(dxf, 100, 200), 3u);
  EXPECT_EQ(LinesEndingAt(dxf, 100, -100), 3u);
  EXPECT_EQ(dxf.LinesOn("Bieudo"), 6u + 1u + 2u);  // two ordinates, outline, axis cross
  const auto texts = dxf.TextsOn("Giatribieudo");
  EXPECT_NE(std::find(texts.begin(), texts.end(), "0.44"), texts.end());  // k(3 m) at the foot
  EXPECT_NE(std::find(texts.begin(), texts.end(), "0.5"), texts.end());

  // A column wholly below the base level carries no wind.
  Model().BaseLevel = 10;
  EXPECT_EQ(Export(3).LinesOn("Bieudo"), 2u);
}

TEST_F(MemberLoadsTest, LoadsOnScreenAreYellowOnTheBar) {
  AddNode(1, 0, 0, 0);
  AddNode(2, 2, 0, 0);
  AddBar(1, 1, 2).Loads[1].push_back(Uniform(14, 0, 0, -1));
  Model().CurrentLoadCase = 1;
  auto g = PlaneXZ();
  g->DrawView(nullptr, 1);
  // The outline runs one third of the bar (Q = 2 / 6) above it: 17 pixels.
  EXPECT_EQ(g->OffscreenBitmap().pixelColor(150, 100 - 17), QColor(255, 255, 0));
  EXPECT_EQ(g->OffscreenBitmap().pixelColor(150, 100 - 8), QColor(255, 255, 0));
}

// Pictures of the example frame's load cases for a look, in the build folder: case 1 (self weight
// and the uniform roof load, with a piecewise load and a point force added) and case 3 (wind).
TEST_F(MemberLoadsTest, PicturesOfTheExampleInTheBuildFolder) {
  ASSERT_TRUE(examplemodels::OpenExample("portal-24m.vef"));
  Model().Bars[0].Loads[1].push_back(Points(18, {{0, 0}, {0.5, 0.3}, {1, 0.1}, {1, 0.1}}));
  TBarLoad force;
  force.Kind = 9;
  force.Pos1 = 0.5;
  force.Val1 = -2;
  Model().Bars[1].Loads[1].push_back(force);
  Program().ShowLoadValues = 1;
  for (int loadCase : {1, 3}) {
    Model().CurrentLoadCase = loadCase;
    auto g = ViewControl(800, 500);
    g->SetTheta(90);
    g->SetPhi(0);
    g->ZoomToFit(40);
    g->DrawView(nullptr, 1);
    const std::string file =
        std::string(VEK_BIN_DIR) + "/../view-loads-case" + std::to_string(loadCase) + ".png";
    EXPECT_TRUE(g->OffscreenBitmap().save(QString::fromStdString(file)));
  }
}

}  // namespace
}  // namespace vek
