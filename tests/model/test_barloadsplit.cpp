// The loads of a divided bar: each piece takes the share of the loads that lies on it.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "model/barloadsplit.h"
#include "model/modelupkeep.h"
#include "tests/support/modelbuilders.h"

namespace vek {
namespace {

using testsupport::AddBar;
using testsupport::AddNode;

constexpr double kTol = 1e-9;

// A bar along X from 0 to 9 (nodes 1, 2) with nodes at its thirds (3 at 3, 4 at 6) and at its
// middle (5 at 4.5), and one load case.
class SplitLoads : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetModel();
    AddNode(1, 0, 0, 0);
    AddNode(2, 9, 0, 0);
    AddNode(3, 3, 0, 0);
    AddNode(4, 6, 0, 0);
    AddNode(5, 4.5, 0, 0);
    source_ = AddBar(1, 1, 2);
    Model().LoadCaseCount = 1;
  }

  // The case-1 loads of the pieces (start, end node) when the bar carries `loads`.
  std::vector<TBarLoadList> Pieces(const std::vector<TBarLoad>& loads,
                                   const std::vector<std::pair<int, int>>& ends) {
    for (const TBarLoad& l : loads) source_.Loads[1].push_back(l);
    std::vector<TBarLoadList> out;
    for (auto [s, e] : ends) {
      TGraphLine part = source_;
      part.StartNode = static_cast<std::uint16_t>(s);
      part.EndNode = static_cast<std::uint16_t>(e);
      SplitBarLoads(source_, part);
      out.push_back(part.Loads[1]);
    }
    return out;
  }
  std::vector<TBarLoadList> Thirds(const std::vector<TBarLoad>& loads) {
    return Pieces(loads, {{1, 3}, {3, 4}, {4, 2}});
  }
  std::vector<TBarLoadList> Halves(const std::vector<TBarLoad>& loads) {
    return Pieces(loads, {{1, 5}, {5, 2}});
  }

  TGraphLine source_;
};

TBarLoad Item(int kind, std::vector<std::pair<double, double>> points) {
  TBarLoad l;
  l.Kind = static_cast<TBarLoadKind>(kind);
  for (std::size_t i = 0; i < points.size(); ++i) {
    l.Pos(static_cast<int>(i + 1)) = points[i].first;
    l.Val(static_cast<int>(i + 1)) = points[i].second;
  }
  return l;
}

TBarLoad UniformItem(int kind, double from, double to) {
  TBarLoad l;
  l.Kind = static_cast<TBarLoadKind>(kind);
  l.Pos1 = from;
  l.Pos2 = to;
  l.Val1 = 1;
  l.Val2 = -2;
  l.Val3 = 3;
  return l;
}

void ExpectPoints(const TBarLoadList& list, std::vector<std::pair<double, double>> expected) {
  ASSERT_EQ(list.size(), 1u);
  for (int i = 1; i <= 4; ++i) {
    SCOPED_TRACE("point " + std::to_string(i));
    EXPECT_NEAR(list[0].Pos(i), expected[static_cast<std::size_t>(i - 1)].first, kTol);
    EXPECT_NEAR(list[0].Val(i), expected[static_cast<std::size_t>(i - 1)].second, kTol);
  }
}

void ExpectStretch(const TBarLoadList& list, double from, double to) {
  ASSERT_EQ(list.size(), 1u);
  EXPECT_NEAR(list[0].Pos1, from, kTol);
  EXPECT_NEAR(list[0].Pos2, to, kTol);
  EXPECT_EQ(list[0].Val1, 1);
  EXPECT_EQ(list[0].Val2, -2);
  EXPECT_EQ(list[0].Val3, 3);
  EXPECT_EQ(list[0].Pos3, 0);
  EXPECT_EQ(list[0].Pos4, 0);
}

TEST_F(SplitLoads, PiecewiseLoadStaysContinuousOverTheCuts) {
  const auto p = Thirds({Item(17, {{0, 0}, {0.2, 6}, {0.8, 6}, {1, 0}})});
  ExpectPoints(p[0], {{0, 0}, {0.6, 6}, {1, 6}, {1, 0}});
  ExpectPoints(p[1], {{0, 6}, {1, 6}, {1, 0}, {1, 0}});
  ExpectPoints(p[2], {{0, 6}, {0.4, 6}, {1, 0}, {1, 0}});
  EXPECT_EQ(p[0][0].Kind, 17);

  source_.Loads[1].clear();
  const auto h = Pieces({Item(16, {{0, 2}, {0.25, 2}, {0.75, 4}, {1, 4}})}, {{1, 5}, {5, 2}});
  ExpectPoints(h[0], {{0, 2}, {0.5, 2}, {1, 3}, {1, 0}});
  ExpectPoints(h[1], {{0, 3}, {0.5, 4}, {1, 4}, {1, 0}});

  // A jump at the cut: the piece ending there takes the value before it, the piece starting
  // there the value after it. A load that ends at the cut leaves the next piece unloaded.
  source_.Loads[1].clear();
  const auto j = Halves({Item(17, {{0, 0}, {0.5, 5}, {0.5, 10}, {1, 0}})});
  ExpectPoints(j[0], {{0, 0}, {1, 5}, {1, 0}, {1, 0}});
  ExpectPoints(j[1], {{0, 10}, {1, 0}, {1, 0}, {1, 0}});
  source_.Loads[1].clear();
  const auto e = Halves({Item(18, {{0, 0}, {0.5, 5}, {0.5, 0}, {0, 0}})});
  ExpectPoints(e[0], {{0, 0}, {1, 5}, {1, 0}, {1, 0}});
  EXPECT_TRUE(e[1].empty());
}

TEST_F(SplitLoads, PiecewiseOrdinatesAreTakenByPositionAndUnusedOnesDropped) {
  // Two stretches running forwards, given out of order.
  auto h = Halves({Item(19, {{0, 2}, {0.75, 4}, {0.25, 2}, {1, 4}})});
  ExpectPoints(h[0], {{0, 2}, {0.5, 2}, {1, 3}, {1, 0}});
  ExpectPoints(h[1], {{0, 3}, {0.5, 4}, {1, 4}, {1, 0}});

  // The last ordinate as a load read from a model file has it when it carries nothing: at 0.
  source_.Loads[1].clear();
  h = Halves({Item(15, {{0, 5}, {0.25, 5}, {0.75, 0}, {0, 0}})});
  ExpectPoints(h[0], {{0, 5}, {0.5, 5}, {1, 2.5}, {1, 0}});
  ExpectPoints(h[1], {{0, 2.5}, {0.5, 0}, {1, 0}, {1, 0}});
}

TEST_F(SplitLoads, UniformLoadIsClippedToEachPiece) {
  const auto p = Thirds({UniformItem(14, 0.1, 0.5)});
  ExpectStretch(p[0], 0.3, 1);
  ExpectStretch(p[1], 0, 0.5);
  EXPECT_TRUE(p[2].empty());

  const struct {
    double from, to;
    double first[2];   // {-1, -1}: none
    double second[2];
  } halves[] = {{0, 1, {0, 1}, {0, 1}},
                {0.2, 0.4, {0.4, 0.8}, {-1, -1}},
                {0.3, 0.7, {0.6, 1}, {0, 0.4}},
                {0.5, 1, {-1, -1}, {0, 1}}};
  for (const auto& c : halves) {
    SCOPED_TRACE(std::to_string(c.from) + " .. " + std::to_string(c.to));
    source_.Loads[1].clear();
    const auto h = Halves({UniformItem(13, c.from, c.to)});
    for (int i = 0; i < 2; ++i) {
      const double* want = i == 0 ? c.first : c.second;
      if (want[0] < 0)
        EXPECT_TRUE(h[static_cast<std::size_t>(i)].empty());
      else
        ExpectStretch(h[static_cast<std::size_t>(i)], want[0], want[1]);
    }
  }
}

TEST_F(SplitLoads, SelfWeightAndWindGoToEveryPieceCraneLoadsToNone) {
  TBarLoad weight = Item(25, {});
  weight.Val3 = -1.1;
  std::vector<TBarLoad> loads = {weight};
  for (int kind = 26; kind <= 31; ++kind) {
    TBarLoad wind = Item(kind, {});
    wind.Val1 = 0.8;
    wind.Val2 = 6;
    loads.push_back(wind);
  }
  for (int kind = 32; kind <= 37; ++kind) loads.push_back(Item(kind, {{0, 1}}));
  for (const TBarLoadList& piece : Thirds(loads)) {
    ASSERT_EQ(piece.size(), 7u);
    EXPECT_EQ(piece[0], weight);
    for (std::size_t i = 1; i < 7; ++i) EXPECT_EQ(piece[i], loads[i]) << i;
  }
}

TEST_F(SplitLoads, APointLoadGoesToOnePieceOnly) {
  // At the cut: only the piece that starts there.
  auto h = Halves({Item(9, {{0, 0}, {0, 0}, {0, 0}, {0.5, 10}})});
  EXPECT_TRUE(h[0].empty());
  ExpectPoints(h[1], {{0, 10}, {1, 0}, {1, 0}, {1, 0}});

  source_.Loads[1].clear();
  h = Halves({Item(2, {{0, 0}, {0.25, 5}, {0.75, 0}, {1, 0}})});
  ExpectPoints(h[0], {{0, 0}, {0.5, 5}, {1, 0}, {1, 0}});
  EXPECT_TRUE(h[1].empty());

  // At the bar's end, in any of the four points: the last piece, at its end.
  source_.Loads[1].clear();
  h = Halves({Item(7, {{1, 4}, {0.25, 3}, {0, 0}, {0, 0}})});
  ExpectPoints(h[0], {{0.5, 3}, {0, 0}, {0, 0}, {1, 0}});
  ExpectPoints(h[1], {{1, 4}, {1, 0}, {1, 0}, {1, 0}});
}

TEST_F(SplitLoads, OnlyTheCasesInUseAreRewritten) {
  Model().LoadCaseCount = 2;
  source_.Loads[1].push_back(UniformItem(14, 0, 1));
  TGraphLine part = source_;
  part.EndNode = 5;
  part.Loads[2].push_back(UniformItem(14, 0.6, 0.9));  // case 2 in use but empty on the bar
  part.Loads[3].push_back(UniformItem(14, 0.7, 0.8));  // case 3 not in use
  SplitBarLoads(source_, part);
  ExpectStretch(part.Loads[1], 0, 1);
  EXPECT_TRUE(part.Loads[2].empty());
  ExpectStretch(part.Loads[3], 0.7, 0.8);
}

TEST(LoadRemap, ClipAndDistanceByHand) {
  double a = 0, b = 0;
  ClipLoadInterval(0.25, 0.75, 0, 0.5, a, b);
  EXPECT_NEAR(a, 0, kTol);
  EXPECT_NEAR(b, 0.5, kTol);
  ClipLoadInterval(0.25, 0.75, 0.8, 0.9, a, b);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 0);
  EXPECT_DOUBLE_EQ(PointDistance({1, 2, 3}, {4, 6, 15}), 13);
}

}  // namespace
}  // namespace vek
