// The special-bar commands.
#include <gtest/gtest.h>

#include "input/barkindcommands.h"
#include "inputtest.h"
#include "model/structurecodes.h"

namespace vek {
namespace {

using namespace inputtest;

TEST(SpecialBars, KindsGoIntoTheStartField) {
  for (std::string_view kind : {kTrussBar, kTensionOnlyBar, kCompressionOnlyBar}) {
    BuildFrame();
    BarNo(2).StartCode = "111110";
    BarNo(2).EndCode = "011111";
    SelectBars({2, 3});
    MakeSpecialBars(kind);
    EXPECT_EQ(BarNo(2).StartCode, kind);
    EXPECT_EQ(BarNo(2).EndCode, "011111");  // a special bar keeps its end code
    EXPECT_EQ(BarNo(3).StartCode, kind);
    EXPECT_EQ(BarNo(1).StartCode, "111111");
    EXPECT_EQ(SelectedCount(), 0);
    EXPECT_EQ(Model().Modified, 1);
  }
}

TEST(SpecialBars, CraneRunwayBarsRunTowardsPlusX) {
  BuildFrame();
  // A bar drawn from X = 6 to X = 0 with crane loads, a start release and a rigid start.
  TGraphLine& beam = testsupport::AddBar(5, 3, 2);
  beam.StartCode = "111110";
  beam.RigidZones = {0.4, 0, 1};
  beam.Loads[6].push_back(TBarLoad{kLoadCraneDmaxAtStart, 0, 1, 0, 0, 0, 0, 0, 0});
  beam.Loads[8].push_back(TBarLoad{kLoadCraneT1PlusX, 0, 1, 0, 0, 0, 0, 0, 0});
  SelectBars({1, 5});  // bar 1 is vertical
  MakeCraneRunwayBars();
  const TGraphLine& b = BarNo(5);
  EXPECT_EQ(b.StartNode, 2);
  EXPECT_EQ(b.EndNode, 3);
  EXPECT_EQ(b.StartCode, "5");
  EXPECT_EQ(b.EndCode, "111110");  // the release stays at node 3
  EXPECT_EQ(b.RigidZones, (std::array<double, 3>{0, 0.4, 1}));
  // Dmax and the braking force stay at node 3, now the end node.
  EXPECT_EQ(b.Loads[6][0].Kind, kLoadCraneDmaxAtEnd);
  EXPECT_EQ(b.Loads[8][0].Kind, kLoadCraneT2PlusX);
  // Equal X at both ends: the direction stays.
  EXPECT_EQ(BarNo(1).StartNode, 1);
  EXPECT_EQ(BarNo(1).EndNode, 2);
  EXPECT_EQ(BarNo(1).StartCode, "5");
  EXPECT_EQ(SelectedCount(), 0);
  EXPECT_EQ(Model().Modified, 1);
  // A bar that already runs towards +X keeps its direction.
  SelectBars({2});
  MakeCraneRunwayBars();
  EXPECT_EQ(BarNo(2).StartNode, 2);
}

TEST(SpecialBars, ClearingGivesOrdinaryBarsWithTwoOutputSections) {
  BuildFrame();
  for (std::uint16_t n : {2, 3}) {
    TGraphLine& bar = BarNo(n);
    bar.LocalAxisCode = 1;
    bar.AxisValues = {1, 2, 3};
    bar.StartCode = '5';
    bar.EndCode = "111110";
    bar.RigidZones = {0.5, 0.5, 0.5};
    bar.Shape = 7;
    bar.NTD = 2;
  }
  const TGraphLine untouched = BarNo(3);
  SelectBars({2});
  ClearSpecialBars();
  const TGraphLine& b = BarNo(2);
  EXPECT_EQ(b.LocalAxisCode, 0);
  EXPECT_EQ(b.AxisValues, (std::array<double, 3>{0, 0, 0}));
  EXPECT_EQ(b.StartCode, "111111");
  EXPECT_EQ(b.EndCode, "111111");
  EXPECT_EQ(b.RigidZones, (std::array<double, 3>{0, 0, 0}));
  EXPECT_EQ(b.Shape, 2);  // not the new-bar default 0
  EXPECT_EQ(b.NTD, 2);
  EXPECT_EQ(b.Selected, 0);
  EXPECT_TRUE(BarNo(3) == untouched);
  EXPECT_EQ(Model().Modified, 1);
}

}  // namespace
}  // namespace vek
