#include <gtest/gtest.h>

#include "common/messagesink.h"
#include "model/modelupkeep.h"
#include "tests/support/modelbuilders.h"

namespace vek {
namespace {

using testsupport::AddBar;
using testsupport::AddNode;

TEST(ModelUpkeep, LookUpOfAMissingNumberIsNotFoundNeverIndexZero) {
  EXPECT_FALSE(FindNodeIndex(1).has_value());
  EXPECT_THROW(NodeIndexByNumber(1), ModelLookupError);
  EXPECT_THROW(BarIndexByNumber(1), ModelLookupError);
  AddNode(7, 0, 0, 0);
  AddNode(3, 1, 0, 0);
  AddNode(7, 2, 0, 0);  // a duplicate number: the first one is found
  AddBar(5, 7, 3);
  EXPECT_EQ(NodeIndexByNumber(7), 0u);
  EXPECT_EQ(NodeIndexByNumber(3), 1u);
  EXPECT_EQ(BarIndexByNumber(5), 0u);
  EXPECT_FALSE(FindNodeIndex(0).has_value());
  EXPECT_FALSE(FindBarIndex(6).has_value());
  try {
    NodeIndexByNumber(4);
    FAIL();
  } catch (const ModelLookupError& e) {
    EXPECT_NE(std::string(e.what()).find("node 4"), std::string::npos) << e.what();
  }
  AddBar(6, 3, 99);
  EXPECT_THROW(BarLength(Model().Bars[1]), ModelLookupError);
}

TEST(ModelUpkeep, ResetRecordsKeepIdentityAndClearState) {
  TGraphPoint& n = AddNode(4, 1, 2, 3);
  n.Selected = 1;
  n.SupportCode = 2;
  n.RNBT = 900;
  n.ConnectionType = 22;
  n.DiemCoKet = 1;
  n.Springs.Values[kUZ] = 5;
  n.NodeLoads[50] = {1, {0, 0, -1, 0, 0, 0}};
  n.NodeDisplacements[1].Values[kUX] = 0.01;
  ResetNodeRecord(0);
  const TGraphPoint& r = Model().Nodes[0];
  EXPECT_EQ(r.Number, 4);
  EXPECT_EQ(r.Z, 3.0f);
  EXPECT_EQ(r.RNBT, 900);
  EXPECT_EQ(r.ConnectionType, 22);
  EXPECT_EQ(r.Visible1 + r.Visible2, 2);
  EXPECT_EQ(r.Selected + r.SupportCode + r.DiemCoKet, 0);
  EXPECT_EQ(r.Springs, TNodeValueBlock{});
  EXPECT_EQ(r.NodeLoads, CaseArray<TNodeValueBlock>{});
  EXPECT_EQ(r.NodeDisplacements, CaseArray<TNodeValueBlock>{});

  TGraphLine& b = AddBar(9, 1, 2);
  b.Material = "THEP";
  b.CheckDef = "KT1";
  b.NTD = 2;
  b.ICCT = 1e-3;
  b.StartCode = "2";
  b.Shape = 5;
  b.RigidZones = {0.1, 0.2, 1};
  b.StartOffsets = {1, 0, 0};
  b.Beta() = 30;
  b.Loads[2].push_back(TBarLoad{kLoadSelfWeight, 0, 0, 0, 0, 0, -1});
  ResetBarRecord(0);
  const TGraphLine& rb = Model().Bars[0];
  EXPECT_EQ(rb.StartCode, "111111");
  EXPECT_EQ(rb.EndCode, "111111");
  EXPECT_EQ(rb.Material, "");
  EXPECT_EQ(rb.Shape, 0);
  EXPECT_EQ(rb.Beta(), 0);
  EXPECT_EQ(rb.RigidZones, (std::array<double, 3>{}));
  EXPECT_TRUE(rb.Loads[2].empty());
  EXPECT_EQ(rb.CheckDef, "KT1");
  EXPECT_EQ(rb.NTD, 2);
  EXPECT_EQ(rb.ICCT, 1e-3);
  EXPECT_EQ(rb.StartOffsets[0], 1);
}

TEST(ModelUpkeep, RenumberNodesByPositionAndBarsByOrder) {
  AddNode(10, 0, 0, 0);
  AddNode(20, 1, 0, 0);
  AddNode(30, 0, 0, 1);
  AddNode(40, 0, 1e-6, 0.5);
  AddBar(8, 10, 30);
  AddBar(3, 40, 20);
  RenumberNodesByPosition();
  const auto& m = Model();
  std::vector<int> numbers;
  for (const auto& n : m.Nodes) numbers.push_back(n.Number);
  EXPECT_EQ(numbers, (std::vector<int>{1, 2, 4, 3}));
  EXPECT_EQ(m.Bars[0].StartNode, 1);
  EXPECT_EQ(m.Bars[0].EndNode, 4);
  EXPECT_EQ(m.Bars[1].StartNode, 3);
  EXPECT_EQ(m.Bars[1].EndNode, 2);
  EXPECT_EQ(m.LastNodeNumber, 40);  // not changed
  RenumberBars();
  EXPECT_EQ(m.Bars[0].Number, 1);
  EXPECT_EQ(m.Bars[1].Number, 2);
  EXPECT_EQ(m.LastBarNumber, 8);
}

TEST(ModelUpkeep, RenumberingWithinTheToleranceOrdersByTheNextCoordinate) {
  // Node 2 lies 1e-6 higher than node 1, within the tolerance, so the lower X comes first.
  AddNode(1, 5, 0, 0);
  AddNode(2, 2, 0, 1e-6);
  RenumberNodesByPosition();
  std::vector<int> numbers;
  for (const auto& n : Model().Nodes) numbers.push_back(n.Number);
  EXPECT_EQ(numbers, (std::vector<int>{2, 1}));
}

struct MergeCase {
  const char* name;
  std::vector<std::array<double, 3>> nodes;  // node i + 1 at these coordinates
  std::vector<std::array<int, 3>> bars;      // number, start, end
  const char* list;
  int start, end;                            // expected ends of the new bar
};

TEST(ModelUpkeep, MergeBarsJoinsCollinearBarsFromTheLowestToTheHighestEnd) {
  const MergeCase cases[] = {
      {"two bars on the x axis", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, {{1, 1, 2}, {2, 2, 3}}, "1,2", 1, 3},
      {"direction where x + y + z is constant",  // a coordinate sum cannot order these ends
       {{0, 0, 0}, {1, -1, 0}, {2, -2, 0}}, {{1, 1, 2}, {2, 2, 3}}, "1,2", 1, 3},
      {"second bar reversed, first bar in the middle",
       {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {-1, -1, -1}}, {{5, 2, 3}, {6, 1, 4}, {7, 2, 1}}, "5,6,7", 4, 3},
      {"bar pointing down the negative direction", {{2, 0, 0}, {1, 0, 0}, {0, 0, 0}},
       {{1, 1, 2}, {2, 2, 3}}, "1,2", 1, 3},
  };
  for (const auto& c : cases) {
    ResetModel();
    Model().Nodes.clear();
    for (std::size_t i = 0; i < c.nodes.size(); ++i)
      AddNode(static_cast<std::uint16_t>(i + 1), c.nodes[i][0], c.nodes[i][1], c.nodes[i][2]);
    for (const auto& b : c.bars)
      AddBar(static_cast<std::uint16_t>(b[0]), static_cast<std::uint16_t>(b[1]),
             static_cast<std::uint16_t>(b[2]));
    auto& m = Model();
    m.Bars[0].Material = "THEP1";
    m.Bars[0].Selected = 1;
    const auto lastBefore = m.LastBarNumber;
    ASSERT_TRUE(MergeBars(c.list)) << c.name;
    ASSERT_EQ(m.Bars.size(), c.bars.size() + 1) << c.name;
    const TGraphLine& merged = m.Bars.back();
    EXPECT_EQ(merged.StartNode, c.start) << c.name;
    EXPECT_EQ(merged.EndNode, c.end) << c.name;
    EXPECT_EQ(merged.Number, lastBefore + 1) << c.name;
    EXPECT_EQ(m.LastBarNumber, lastBefore + 1) << c.name;
    EXPECT_EQ(merged.Material, "THEP1") << c.name;
    EXPECT_EQ(merged.Selected, 0) << c.name;
    EXPECT_GT(BarLength(merged), 1.5) << c.name;
  }
}

TEST(ModelUpkeep, MergeBarsKeepsEveryLoadAtItsPlace) {
  // Bar 1 from x = 1 to x = 2 (the middle), bar 2 from 0 to 1, bar 3 from 2 to 4: the new bar runs
  // from x = 0 to x = 4, so a place x on bar 1 becomes (x - 0) / 4.
  AddNode(1, 0, 0, 0);
  AddNode(2, 1, 0, 0);
  AddNode(3, 2, 0, 0);
  AddNode(4, 4, 0, 0);
  AddBar(1, 2, 3);
  AddBar(2, 1, 2);
  AddBar(3, 3, 4);
  TGraphLine& b1 = Model().Bars[0];
  b1.Loads[1].push_back(TBarLoad{kLoadUniformLocal, 0, 0, 1, -1.5});  // whole first bar
  b1.Loads[1].push_back(TBarLoad{9, 0.5, -2});                         // FZ at x = 1.5
  b1.Loads[2].push_back(TBarLoad{18, 0, 0, 0.5, 1, 1, 2});             // QX ordinates
  b1.Loads[2].push_back(TBarLoad{kLoadSelfWeight, 0, 0, 0, 0, 0, -1.1});
  ASSERT_TRUE(MergeBars("1,2,3"));
  const TGraphLine& merged = Model().Bars.back();
  EXPECT_EQ(merged.StartNode, 1);
  EXPECT_EQ(merged.EndNode, 4);
  const auto& case1 = merged.Loads[1];
  ASSERT_EQ(case1.size(), 2u);
  EXPECT_DOUBLE_EQ(case1[0].Pos1, 0.25);
  EXPECT_DOUBLE_EQ(case1[0].Pos2, 0.5);
  EXPECT_DOUBLE_EQ(case1[0].Val2, -1.5);
  EXPECT_DOUBLE_EQ(case1[1].Pos1, 0.375);
  EXPECT_DOUBLE_EQ(case1[1].Val1, -2);
  const auto& case2 = merged.Loads[2];
  EXPECT_DOUBLE_EQ(case2[0].Pos1, 0.25);
  EXPECT_DOUBLE_EQ(case2[0].Pos2, 0.375);
  EXPECT_DOUBLE_EQ(case2[0].Pos3, 0.5);
  EXPECT_DOUBLE_EQ(case2[0].Val3, 2);
  EXPECT_EQ(case2[1], (TBarLoad{kLoadSelfWeight, 0, 0, 0, 0, 0, -1.1}));  // no positions
}

TEST(ModelUpkeep, MergeBarsRefusesBarsOffTheLineAndZeroLengthBars) {
  RecordingMessageSink sink;
  AddNode(1, 0, 0, 0);
  AddNode(2, 1, 0, 0);
  AddNode(3, 1, 0, 1);
  AddBar(1, 1, 2);
  AddBar(2, 2, 3);
  const auto before = Model().Bars;
  const auto lastBefore = Model().LastBarNumber;
  EXPECT_FALSE(MergeBars("1,2"));
  ASSERT_EQ(sink.messages.size(), 1u);
  EXPECT_EQ(sink.messages[0],
            "Bạn không thể gộp các thanh không nằm trên một đường thẳng thành một phần tử thanh "
            "được!");
  EXPECT_EQ(Model().Bars, before);
  EXPECT_EQ(Model().LastBarNumber, lastBefore);

  AddNode(4, 1, 0, 0);
  AddBar(3, 2, 4);  // nodes 2 and 4 coincide
  EXPECT_THROW(MergeBars("3,1"), ZeroLengthBarError);
  EXPECT_THROW(NonZeroBarLength(Model().Bars[2]), ZeroLengthBarError);
  EXPECT_DOUBLE_EQ(NonZeroBarLength(Model().Bars[0]), 1.0);
  EXPECT_THROW(MergeBars("1,77"), ModelLookupError);
  EXPECT_THROW(MergeBars("1,x"), ModelLookupError);
  EXPECT_EQ(Model().Bars.size(), 3u);
}

TEST(ModelUpkeep, IsPointOnLine3D) {
  struct Case {
    std::array<float, 9> pab;
    bool onLine;
  };
  const Case cases[] = {
      {{0.5f, 0, 0, 0, 0, 0, 1, 0, 0}, true},
      {{3, 0, 0, 0, 0, 0, 1, 0, 0}, true},  // beyond the segment: still on the line
      {{0.5f, 1e-4f, 0, 0, 0, 0, 1, 0, 0}, false},
      {{0.5f, 5e-6f, 0, 0, 0, 0, 1, 0, 0}, true},
      {{0, 2, 4, 0, 1, 2, 0, 2, 4}, true},  // x equal: y decides t
      {{1, 1, 1, 0, 0, 0, 2, 2, 2.0001f}, false},
      {{0, 0, 0, 1, 1, 1, 1, 1, 1}, false},  // A = B: only A itself
      {{1, 1, 1, 1, 1, 1, 1, 1, 1}, true},
  };
  for (const auto& c : cases) {
    const auto& v = c.pab;
    EXPECT_EQ(IsPointOnLine3D(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8]), c.onLine)
        << v[0] << "," << v[1] << "," << v[2];
  }
}

TEST(ModelUpkeep, IntersectBars) {
  AddNode(1, 0, 0, 0);
  AddNode(2, 2, 0, 2);
  AddNode(3, 0, 0, 2);
  AddNode(4, 2, 0, 0);
  AddNode(5, 4, 0, 2);
  AddNode(6, 2, 0, 4);
  AddBar(1, 1, 2);  // crossing bar 2 at (1, 0, 1)
  AddBar(2, 3, 4);
  AddBar(3, 2, 5);  // meets bar 1 only at their shared end node 2
  AddBar(4, 3, 6);  // parallel to bar 1
  float x = -9, y = -9, z = -9;
  EXPECT_TRUE(IntersectBars(0, 1, x, y, z));
  EXPECT_FLOAT_EQ(x, 1);
  EXPECT_FLOAT_EQ(y, 0);
  EXPECT_FLOAT_EQ(z, 1);
  EXPECT_FALSE(IntersectBars(0, 2, x, y, z));
  x = y = z = -9;
  EXPECT_FALSE(IntersectBars(0, 3, x, y, z));
  EXPECT_EQ(x, -9);  // parallel: the point is not set
}

TEST(ModelUpkeep, NewNumbersStopAt65535) {
  Model().LastNodeNumber = 65534;
  EXPECT_EQ(TakeNewNodeNumber(), 65535);
  EXPECT_THROW(TakeNewNodeNumber(), ModelLimitError);
  Model().LastBarNumber = 65535;
  EXPECT_THROW(TakeNewBarNumber(), ModelLimitError);
  EXPECT_EQ(Model().LastBarNumber, 65535);
}

}  // namespace
}  // namespace vek
