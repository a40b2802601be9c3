// Turning a bar end for end: every attribute stays at its physical end, and twice is no change.
#include <gtest/gtest.h>

#include "model/barreversal.h"
#include "tests/support/modelbuilders.h"

namespace vek {
namespace {

TBarLoad Load(TBarLoadKind kind, std::array<double, 8> f) {
  return TBarLoad{kind, f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7]};
}

TEST(BarReversal, LoadsKeepTheirPlaceAlongTheBar) {
  struct Case {
    const char* what;
    TBarLoad before;
    TBarLoad after;
  };
  const Case cases[] = {
      // One force of 10 at a quarter of the bar: the pairs come in reverse order.
      {"point force", Load(9, {0.25, 10, 0, 0, 0, 0, 0, 0}),
       Load(9, {1, 0, 1, 0, 1, 0, 0.75, 10})},
      {"four point moments", Load(5, {0, 1, 0.25, 2, 0.5, 3, 1, 4}),
       Load(5, {0, 4, 0.5, 3, 0.75, 2, 1, 1})},
      // A triangle rising from the start: afterwards it falls towards the end.
      {"piecewise", Load(19, {0, 0, 0.5, -1, 0.75, -2, 1, -4}),
       Load(19, {0, -4, 0.25, -2, 0.5, -1, 1, 0})},
      // Uniform over 0.25 .. 0.5: afterwards over 0.5 .. 0.75, the components unchanged.
      {"uniform", Load(14, {0.25, 1, 0.5, 2, 0, -3, 0, 0}),
       Load(14, {0.5, 1, 0.75, 2, 0, -3, 0, 0})},
      {"self weight", Load(25, {0, 0, 0, 0, 0, -1.1, 0, 0}),
       Load(25, {0, 0, 0, 0, 0, -1.1, 0, 0})},
      {"wind", Load(27, {0, 0.8, 0, 6, 0, 0, 0, 0}), Load(27, {0, 0.8, 0, 6, 0, 0, 0, 0})},
      {"Dmax at the start", Load(32, {0, 1, 0, 0, 0, 0, 0, 0}), Load(33, {0, 1, 0, 0, 0, 0, 0, 0})},
      {"Dmax at the end", Load(33, {0, 1, 0, 0, 0, 0, 0, 0}), Load(32, {0, 1, 0, 0, 0, 0, 0, 0})},
      {"T1 +X", Load(34, {0, 2, 0, 0, 0, 0, 0, 0}), Load(36, {0, 2, 0, 0, 0, 0, 0, 0})},
      {"T2 +X", Load(36, {0, 2, 0, 0, 0, 0, 0, 0}), Load(34, {0, 2, 0, 0, 0, 0, 0, 0})},
      {"T1 -X", Load(35, {0, 2, 0, 0, 0, 0, 0, 0}), Load(37, {0, 2, 0, 0, 0, 0, 0, 0})},
      {"T2 -X", Load(37, {0, 2, 0, 0, 0, 0, 0, 0}), Load(35, {0, 2, 0, 0, 0, 0, 0, 0})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TBarLoad load = c.before;
    ReverseBarLoad(load);
    EXPECT_EQ(load, c.after);
    ReverseBarLoad(load);
    EXPECT_EQ(load, c.before);
  }
}

TEST(BarReversal, EndsChangePlacesWithEverythingAtThem) {
  testsupport::AddNode(1, 0, 0, 0);
  testsupport::AddNode(2, 6, 0, 0);
  TGraphLine& bar = testsupport::AddBar(1, 1, 2);
  bar.StartCode = "111110";
  bar.RigidZones = {0.5, 0, 0.8};
  bar.StartOffsets = {0.1, 0, 0.2};
  bar.LocalAxisCode = 1;
  bar.AxisValues = {1, 2, 3};
  bar.Loads[3].push_back(Load(9, {0.25, -5, 0, 0, 0, 0, 0, 0}));
  const TGraphLine before = bar;

  ReverseBar(bar);
  EXPECT_EQ(bar.StartNode, 2);
  EXPECT_EQ(bar.EndNode, 1);
  EXPECT_EQ(bar.StartCode, "111111");
  EXPECT_EQ(bar.EndCode, "111110");
  EXPECT_EQ(bar.RigidZones, (std::array<double, 3>{0, 0.5, 0.8}));
  EXPECT_EQ(bar.StartOffsets, (std::array<double, 3>{0, 0, 0}));
  EXPECT_EQ(bar.EndOffsets, (std::array<double, 3>{0.1, 0, 0.2}));
  EXPECT_EQ(bar.Loads[3][0].Pos4, 0.75);
  EXPECT_EQ(bar.Loads[3][0].Val4, -5);
  EXPECT_EQ(bar.LocalAxisCode, 1);
  EXPECT_EQ(bar.AxisValues, before.AxisValues);

  ReverseBar(bar);
  EXPECT_TRUE(bar == before);
}

TEST(BarReversal, SpecialKindStaysInTheStartField) {
  for (const char* kind : {"2", "3", "4", "5"}) {
    TGraphLine bar;
    bar.StartNode = 1;
    bar.EndNode = 2;
    bar.StartCode = kind;
    bar.EndCode = "011111";
    ReverseBar(bar);
    EXPECT_EQ(bar.StartCode, kind);
    EXPECT_EQ(bar.EndCode, "011111");
    EXPECT_EQ(bar.StartNode, 2);
  }
}

}  // namespace
}  // namespace vek
