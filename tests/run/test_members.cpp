#include <gtest/gtest.h>

#include <set>

#include "run/buildmodel.h"
#include "run/members.h"
#include "runtestutil.h"

namespace vek {
namespace {

using namespace runtest;

std::unique_ptr<TTructure> BuildAndDivide() {
  std::unique_ptr<TTructure> t;
  BuildAnalysisModel(Model(), t);
  BuildMembers(*t);
  DivideMembers(*t);
  SetMemberKinds(*t);
  return t;
}

// A straight beam along X of `bars` bars of length 1, nodes 1..bars+1 at x = 0..bars; the bars
// whose position i (from 0) satisfies reversed(i) are drawn from their right end to their left.
void MakeBeam(int bars, bool (*reversed)(int)) {
  FreshModel();
  for (int i = 0; i <= bars; ++i) AddNode(static_cast<std::uint16_t>(i + 1), i, 0, 0);
  for (int i = 0; i < bars; ++i) {
    const auto left = static_cast<std::uint16_t>(i + 1), right = static_cast<std::uint16_t>(i + 2);
    if (reversed(i))
      AddBar(static_cast<std::uint16_t>(i + 1), right, left);
    else
      AddBar(static_cast<std::uint16_t>(i + 1), left, right);
  }
}

bool None(int) { return false; }
bool EveryThird(int i) { return i % 3 == 1; }
bool AllButFirst(int i) { return i > 0; }

TEST(Members, ChainsOfManyBarsAreDividedInOrder) {
  struct Case {
    int bars;
    bool (*reversed)(int);
    int perBar;  // elements per bar
  };
  const Case cases[] = {{1, None, 22},        {2, None, 11},       {2, AllButFirst, 11},
                        {3, EveryThird, 7},   {5, None, 4},        {9, EveryThird, 2},
                        {15, EveryThird, 1},  {44, EveryThird, 1}, {44, AllButFirst, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.bars) + " bars");
    MakeBeam(c.bars, c.reversed);
    const auto t = BuildAndDivide();
    ASSERT_EQ(t->Members.size(), 1u);
    const TTotalFrame& member = t->Members[0];
    EXPECT_EQ(member.Kind, "B");
    ASSERT_EQ(member.ChainElements.size(), static_cast<std::size_t>(c.bars * c.perBar));
    EXPECT_EQ(t->MaxJoint, c.bars + 1);
    EXPECT_EQ(t->Joints.size(), static_cast<std::size_t>(c.bars + 1 + c.bars * (c.perBar - 1)));
    EXPECT_EQ(t->Frames, member.ChainElements);

    // The elements run end to end along the member, each 1/perBar long, all the same way.
    const double step = 1.0 / c.perBar;
    const double x0 = JointPoint(*t, member.ChainElements.front().StartJoint)[0];
    const double direction = x0 == 0 ? 1 : -1;
    EXPECT_TRUE(x0 == 0 || x0 == c.bars);
    std::set<std::int32_t> numbers, joints;
    for (std::size_t k = 0; k < member.ChainElements.size(); ++k) {
      const TFrame& e = member.ChainElements[k];
      EXPECT_NEAR(JointPoint(*t, e.StartJoint)[0], x0 + direction * step * double(k), 1e-12);
      EXPECT_NEAR(JointPoint(*t, e.EndJoint)[0], x0 + direction * step * double(k + 1), 1e-12);
      if (k > 0) {
        EXPECT_EQ(e.StartJoint, member.ChainElements[k - 1].EndJoint);
      }
      EXPECT_TRUE(numbers.insert(e.Number).second);
      joints.insert(e.StartJoint);
      joints.insert(e.EndJoint);
      // Every perBar-th element starts a bar and carries the bar's element list.
      if (k % static_cast<std::size_t>(c.perBar) == 0) {
        ASSERT_EQ(e.SplitElements.size(), static_cast<std::size_t>(c.perBar));
        EXPECT_EQ(e.SplitElements[0], e.Number);
        EXPECT_LE(e.Number, c.bars);
        for (int i = 0; i < c.perBar; ++i)
          EXPECT_EQ(e.SplitElements[static_cast<std::size_t>(i)],
                    member.ChainElements[k + static_cast<std::size_t>(i)].Number);
      } else {
        EXPECT_TRUE(e.SplitElements.empty());
        EXPECT_GT(e.Number, c.bars);
      }
    }
    EXPECT_EQ(joints.size(), t->Joints.size());
  }
}

TEST(Members, PassThroughRule) {
  // A portal frame: two columns and two rafters meeting at an angle: four members of 22.
  FreshModel();
  AddNode(1, 0, 0, 0);
  AddNode(2, 0, 0, 6);
  AddNode(3, 12, 0, 7.2);
  AddNode(4, 24, 0, 6);
  AddNode(5, 24, 0, 0);
  AddBar(1, 1, 2);
  AddBar(2, 2, 3);
  AddBar(3, 3, 4);
  AddBar(4, 5, 4);
  auto t = BuildAndDivide();
  ASSERT_EQ(t->Members.size(), 4u);
  EXPECT_EQ(t->Frames.size(), 88u);
  EXPECT_EQ(t->Members[0].Kind, "C");
  EXPECT_EQ(t->Members[1].Kind, "B");
  EXPECT_EQ(t->Members[2].Kind, "B");
  EXPECT_EQ(t->Members[3].Kind, "C");

  // A column of two bars with a beam framing in where they meet: the column stops there.
  FreshModel();
  AddNode(1, 0, 0, 0);
  AddNode(2, 0, 0, 3);
  AddNode(3, 0, 0, 6);
  AddNode(4, 5, 0, 3);
  AddBar(1, 1, 2);
  AddBar(2, 2, 3);
  AddBar(3, 2, 4);
  t = BuildAndDivide();
  EXPECT_EQ(t->Members.size(), 3u);

  // Three bars at a joint but the column above it, not below: the beam runs through.
  FreshModel();
  AddNode(1, -5, 0, 3);
  AddNode(2, 0, 0, 3);
  AddNode(3, 0, 0, 6);
  AddNode(4, 5, 0, 3);
  AddBar(1, 1, 2);
  AddBar(2, 2, 3);
  AddBar(3, 2, 4);
  t = BuildAndDivide();
  ASSERT_EQ(t->Members.size(), 2u);
  EXPECT_EQ(t->Members[0].ChainBars.size(), 2u);

  // Two collinear bars form one member unless their joint is a restraint point or an end of a
  // crane runway bar.
  for (int variant = 0; variant < 3; ++variant) {
    FreshModel();
    AddNode(1, 0, 0, 0);
    AddNode(2, 4, 0, 0);
    AddNode(3, 8, 0, 0);
    AddNode(4, 4, 0, 5);
    AddBar(1, 1, 2);
    AddBar(2, 2, 3);
    if (variant == 1) Model().Nodes[1].DiemCoKet = 1;
    if (variant == 2) AddBar(3, 4, 2).StartCode = "5";
    t = BuildAndDivide();
    EXPECT_EQ(t->Members.size(), variant == 0 ? 1u : 2u) << variant;
  }
}

TEST(Members, ReleasesOfDividedBars) {
  // Bar 2 of a two-bar member is released in M3 at its start, and bar 3, a truss bar in line with
  // them, is pinned at both ends: the releases stay at the bar ends, inner element ends connect.
  FreshModel();
  AddNode(1, 0, 0, 0);
  AddNode(2, 2, 0, 0);
  AddNode(3, 4, 0, 0);
  AddNode(4, 6, 0, 0);
  AddBar(1, 1, 2);
  AddBar(2, 2, 3).StartCode = "111110";
  AddBar(3, 3, 4).StartCode = "2";
  const auto t = BuildAndDivide();
  ASSERT_EQ(t->Members.size(), 1u);
  const auto& e = t->Members[0].ChainElements;
  ASSERT_EQ(e.size(), 21u);
  const TReleaseFlags pinned{1, 1, 1, 1, 0, 0};
  for (std::size_t k = 0; k < e.size(); ++k) {
    TReleaseFlags start = kConnected, end = kConnected;
    if (k == 7) start = TReleaseFlags{1, 1, 1, 1, 1, 0};
    if (k == 14) start = pinned;
    if (k == 20) end = pinned;
    EXPECT_EQ(e[k].StartRelease, start) << k;
    EXPECT_EQ(e[k].EndRelease, end) << k;
  }
}

TEST(Members, LookUps) {
  MakeBeam(2, None);
  std::unique_ptr<TTructure> t;
  BuildAnalysisModel(Model(), t);
  EXPECT_EQ(FrameIndexByNumber(*t, 2), 1u);
  EXPECT_FALSE(FrameIndexByNumber(*t, 3));
  EXPECT_FALSE(IsVerticalBar(*t, 1));
  TJoint j{};
  EXPECT_TRUE(FindJoint(*t, 2, j));
  EXPECT_EQ(j.Coords[0], 1);
  EXPECT_FALSE(FindJoint(*t, 99, j));
  EXPECT_EQ(j.Coords[0], 1);  // unchanged
  EXPECT_EQ(JointDistance(*t, t->Joints[0], t->Joints[2]), 2);
  TFrame reversed = t->Frames[0];
  std::swap(reversed.StartJoint, reversed.EndJoint);
  EXPECT_TRUE(SameBar(t->Frames[0], reversed));
  EXPECT_FALSE(SameBar(t->Frames[0], t->Frames[1]));
  EXPECT_TRUE(BarsCollinear(*t, t->Frames[0], t->Frames[1]));
  EXPECT_TRUE(JointContinues(*t, 2));
  EXPECT_FALSE(JointContinues(*t, 1));
  const std::pair<int, int> perBar[] = {{1, 22}, {2, 11}, {3, 7},  {4, 6},  {6, 4},
                                        {8, 3},  {14, 2}, {15, 1}, {43, 1}, {44, 0}};
  for (auto [bars, m] : perBar) EXPECT_EQ(ElementsPerBar(22, bars), m) << bars;
}

// One load of each kind on a member of two bars, the second drawn backwards: the loads on the
// bars and on the elements add up to the load's total force and moment (about the origin), which
// is worked out by hand. Beam from x = 0 to 6 along X; local axes of bar 1: 1 = +X, 2 = +Z,
// 3 = -Y; of bar 2 (drawn from x = 6 to 3): 1 = -X, 2 = +Z, 3 = +Y.
TEST(LoadRedistribution, EachKindKeepsItsResultant) {
  struct Case {
    const char* name;
    int bar;
    TBarLoad load;
    Vec F, M;
  };
  const Case cases[] = {
      {"point local 2", 1, {2, 0.5, -3, 0, 0, 0, 0, 0, 0}, {0, 0, -3}, {0, 4.5, 0}},
      {"point local 2 on bar 2", 2, {2, 0.25, -3, 0, 0, 0, 0, 0, 0}, {0, 0, -3}, {0, 15.75, 0}},
      {"point local 1 on bar 2", 2, {1, 0.5, 2, 0, 0, 0, 0, 0, 0}, {-2, 0, 0}, {0, 0, 0}},
      {"point local 3 on bar 2", 2, {3, 0.5, 1, 0, 0, 0, 0, 0, 0}, {0, 1, 0}, {0, 0, 4.5}},
      {"moment local 3 on bar 2", 2, {6, 0.5, 5, 0, 0, 0, 0, 0, 0}, {0, 0, 0}, {0, 5, 0}},
      {"moment local 3 on bar 1", 1, {6, 1, 5, 0, 0, 0, 0, 0, 0}, {0, 0, 0}, {0, -5, 0}},
      {"point global Z, two points", 2, {9, 0.5, -4, 1, -1, 0, 0, 0, 0}, {0, 0, -5}, {0, 21, 0}},
      {"moment global Y", 1, {11, 0.3, 2, 0, 0, 0, 0, 0, 0}, {0, 0, 0}, {0, 2, 0}},
      {"uniform local on bar 2", 2, {13, 0, 0, 1, -1, 0, 0, 0, 0}, {0, 0, -3}, {0, 13.5, 0}},
      {"uniform global, part", 2, {14, 0.5, 0, 1, 0, 0, -2, 0, 0}, {0, 0, -3}, {0, 11.25, 0}},
      {"uniform global, end first", 1, {14, 1, 0, 0, 0, 0, -2, 0, 0}, {0, 0, -6}, {0, 9, 0}},
      {"triangle local 2 on bar 2", 2, {16, 0, 0, 1, -2, 0, 0, 0, 0}, {0, 0, -3}, {0, 12, 0}},
      {"triangle global Z on bar 1", 1, {20, 0, 0, 1, -2, 0, 0, 0, 0}, {0, 0, -3}, {0, 6, 0}},
      {"ramp global Z inside bar 1", 1, {20, 0.35, 0, 0.8, -2, 0, 0, 0, 0}, {0, 0, -1.35}, {0, 2.6325, 0}},
      {"ramp local 2 inside bar 2", 2, {16, 0.3, 0, 0.8, -2, 0, 0, 0, 0}, {0, 0, -1.5}, {0, 6.15, 0}},
      {"piecewise local 1 on bar 2", 2, {15, 0, 1, 0.5, 1, 1, 3, 0, 0}, {-4.5, 0, 0}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreshModel();
    AddNode(1, 0, 0, 0);
    AddNode(2, 3, 0, 0);
    AddNode(3, 6, 0, 0);
    AddBar(1, 1, 2);
    AddBar(2, 3, 2);
    SetCaseCount(1);
    Model().Bars[static_cast<std::size_t>(c.bar - 1)].Loads[1].push_back(c.load);
    std::unique_ptr<TTructure> t;
    BuildAnalysisModel(Model(), t);
    for (int stage = 0; stage < 2; ++stage) {
      const Resultant r = LoadResultant(*t, 0);
      for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(r.F[i], c.F[i], 1e-12) << "stage " << stage << " F" << i;
        EXPECT_NEAR(r.M[i], c.M[i], 1e-12) << "stage " << stage << " M" << i;
      }
      if (stage == 0) {
        BuildMembers(*t);
        DivideMembers(*t);
      }
    }
    EXPECT_EQ(t->Frames.size(), 22u);
  }
}

TEST(LoadRedistribution, PiecesAndPlaces) {
  MakeBeam(1, None);
  SetCaseCount(1);
  auto& loads = Model().Bars[0].Loads[1];
  loads.push_back(TBarLoad{2, 0.5, -1, 1, -2, 0, 0, 0, 0});  // at 0.5 and at the end
  loads.push_back(TBarLoad{14, 0.1, 0, 0.13, 0, 0, -3, 0, 0});  // within one element
  loads.push_back(TBarLoad{25, 0, 0, 0, 0, 0, -1.1, 0, 0});
  std::unique_ptr<TTructure> t;
  BuildAnalysisModel(Model(), t);
  BuildMembers(*t);
  DivideMembers(*t);
  const TLoad& l = t->Loads[0];
  const auto& split = t->Frames[0].SplitElements;
  ASSERT_EQ(split.size(), 22u);
  ASSERT_EQ(l.Concentrated.size(), 2u);
  EXPECT_EQ(l.Concentrated[0].Bar, split[11]);  // on a boundary: the later element
  EXPECT_EQ(l.Concentrated[0].Distance, 0);
  EXPECT_EQ(l.Concentrated[1].Bar, split[21]);
  EXPECT_NEAR(double(l.Concentrated[1].Distance), 1, 1e-15);
  ASSERT_EQ(l.Distributed.size(), 1u);
  EXPECT_EQ(l.Distributed[0].Bar, split[2]);
  EXPECT_NEAR(double(l.Distributed[0].StartDistance), 0.2, 1e-12);
  EXPECT_NEAR(double(l.Distributed[0].EndDistance), 0.86, 1e-12);
  EXPECT_EQ(l.Distributed[0].StartValue, -3);
  ASSERT_EQ(l.Gravity.size(), 1u);  // self weight stays on the bar, whose list names its elements
  EXPECT_EQ(l.Gravity[0].Bar, 1);

  // Uniform loads over bars of 6 elements: the first piece of each load takes the load's place,
  // the other pieces follow at the end of the list, load by load. Bar 1's load ends on an element
  // boundary, so its last piece has no length.
  MakeBeam(4, None);
  SetCaseCount(1);
  Model().Bars[1].Loads[1].push_back(TBarLoad{14, 0, 0, 1, 0, 0, -2, 0, 0});
  Model().Bars[0].Loads[1].push_back(TBarLoad{14, 0, 0, 0.5, 0, 0, -1, 0, 0});
  BuildAnalysisModel(Model(), t);
  BuildMembers(*t);
  DivideMembers(*t);
  const auto& d = t->Loads[0].Distributed;
  const auto& split1 = t->Members[0].ChainElements[0].SplitElements;
  const auto& split2 = t->Members[0].ChainElements[6].SplitElements;
  ASSERT_EQ(split1.size(), 6u);
  ASSERT_EQ(split2.size(), 6u);
  ASSERT_EQ(d.size(), 10u);
  EXPECT_EQ(d[0], (TDistributed{split1[0], 1, 0, "UZ", -1, -1}));
  EXPECT_EQ(d[1], (TDistributed{split2[0], 1, 0, "UZ", -2, -2}));
  for (std::size_t i = 1; i < 3; ++i) EXPECT_EQ(d[i + 1], (TDistributed{split1[i], 1, 0, "UZ", -1, -1}));
  EXPECT_EQ(d[4], (TDistributed{split1[3], 0, 0, "UZ", -1, -1}));
  for (std::size_t i = 1; i < 6; ++i) EXPECT_EQ(d[i + 4], (TDistributed{split2[i], 1, 0, "UZ", -2, -2}));
}

// Loads on a crane runway bar have no element to go to: they are removed, never moved to the
// first bar of the model.
TEST(LoadRedistribution, LoadsOfBarsLeftOutAreRemoved) {
  FreshModel();
  AddNode(1, 0, 0, 0);
  AddNode(2, 0, 0, 5);
  AddNode(3, 6, 0, 5);
  AddNode(4, 6, 0, 0);
  AddBar(1, 1, 2);
  AddBar(2, 2, 3).StartCode = "5";
  AddBar(3, 4, 3);
  SetCaseCount(1);
  auto& crane = Model().Bars[1].Loads[1];
  crane.push_back(TBarLoad{14, 0, 0, 1, 0, 0, -1, 0, 0});
  crane.push_back(TBarLoad{9, 0.5, -4, 0, 0, 0, 0, 0, 0});
  crane.push_back(TBarLoad{25, 0, 0, 0, 0, 0, -1.1, 0, 0});
  Model().Bars[0].Loads[1].push_back(TBarLoad{8, 1, 2, 0, 0, 0, 0, 0, 0});
  std::unique_ptr<TTructure> t;
  BuildAnalysisModel(Model(), t);
  EXPECT_FALSE(FrameIndexByNumber(*t, 2));
  BuildMembers(*t);
  DivideMembers(*t);
  const TLoad& l = t->Loads[0];
  EXPECT_TRUE(l.Distributed.empty());
  EXPECT_TRUE(l.Gravity.empty());
  ASSERT_EQ(l.Concentrated.size(), 1u);
  EXPECT_EQ(l.Concentrated[0].Values[1], 2);
  const Resultant r = LoadResultant(*t, 0);
  EXPECT_NEAR(r.F[1], 2, 1e-12);
  EXPECT_NEAR(r.F[2], 0, 1e-12);
}

}  // namespace
}  // namespace vek
