// Depth profiles of hand-made members and the taper lines chosen over them.
#include <gtest/gtest.h>

#include "common/messagesink.h"
#include "run/passrebuild.h"
#include "run/profiles.h"
#include "analysismodels.h"

namespace vek {
namespace {

using runtest::AddMember;
using runtest::Sec;

constexpr double kTol = 1e-12;

// The profile steps and the re-derivation of the element ends on the model.
void Derive(TTructure& t) {
  BuildMemberProfiles(t);
  BuildProfileGroups(t);
  LocateSectionChange(t);
  RederiveEndSections(t);
}

std::vector<double> EndDepths(const TTotalFrame& m) {
  std::vector<double> d;
  for (const TFrame& e : m.ChainElements) {
    d.push_back(static_cast<double>(e.StartSection.Depth));
    d.push_back(static_cast<double>(e.EndSection.Depth));
  }
  return d;
}

void ExpectNear(const std::vector<double>& got, const std::vector<double>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], kTol) << "at " << i;
}

// Four elements of 0.5 m along X; three stations per element.
TEST(MemberProfiles, LinearRiseAcceptsTheLineThroughTheEndPoints) {
  TTructure t;
  TTotalFrame& m = AddMember(t, "B", 0, 0, 2, 0,
                             {{0.30, 0.325, 0.35}, {0.35, 0.375, 0.40}, {0.40, 0.425, 0.45},
                              {0.45, 0.475, 0.50}},
                             1);
  Derive(t);
  ASSERT_EQ(m.Profile.size(), 9u);
  ASSERT_EQ(m.Stations.size(), 9u);
  for (std::size_t k = 0; k < 9; ++k) {
    EXPECT_NEAR(static_cast<double>(m.Stations[k].Along), 0.25 * static_cast<double>(k), kTol);
    EXPECT_NEAR(static_cast<double>(m.Profile[k].Across), 0.30 + 0.025 * static_cast<double>(k),
                kTol);
  }
  ASSERT_TRUE(m.GeomFlagB1 || m.GeomFlagB2);
  const TPointGroup& g = m.Groups[static_cast<std::size_t>(m.GeomIndexB)];
  const TMemberPoint s = m.GeomFlagB1 ? g.Points[2] : g.Points[0];
  const TMemberPoint e = m.GeomFlagB1 ? g.Points[3] : g.Points[1];
  // The area under the chosen line equals the profile's: 2 m x (0.3 + 0.5) / 2.
  EXPECT_NEAR(static_cast<double>(QuadArea(m.Stations.front(), m.Stations.back(), e, s)), 0.8,
              kTol);
  EXPECT_NEAR(static_cast<double>(ProfileArea(m.Profile, m.Stations.back(), m.Stations.front())),
              0.8, kTol);
  ExpectNear(EndDepths(m), {0.30, 0.35, 0.35, 0.40, 0.40, 0.45, 0.45, 0.50});
  // Plates of the first result section; the start of a later element is the previous end.
  EXPECT_EQ(m.ChainElements[1].StartSection, m.ChainElements[0].EndSection);
  EXPECT_NEAR(static_cast<double>(m.ChainElements[3].EndSection.FlangeWidth), 0.2, kTol);
}

TEST(MemberProfiles, ConstantDepthKeepsTheDepthAndAPeakGetsTheLeastCoveringLine) {
  TTructure t;
  AddMember(t, "C", 0, 0, 0, 3, {{0.4, 0.4}, {0.4, 0.4}, {0.4, 0.4}}, 1);
  // A peak of 0.5 at 0.5 m in a straight-taper member: only lines through the peak cover it;
  // the least of them goes through the end point (2, 0.3), slope -2/15.
  AddMember(t, "B", 0, 0, 2, 0, {{0.3, 0.5, 0.4}, {0.4, 0.35, 0.3}}, 1);
  Derive(t);
  const TTotalFrame& flat = t.Members[0];
  const TTotalFrame& peak = t.Members[1];
  ExpectNear(EndDepths(flat), {0.4, 0.4, 0.4, 0.4, 0.4, 0.4});
  ExpectNear(EndDepths(peak), {0.5 + 1.0 / 15, 0.5 - 1.0 / 15, 0.5 - 1.0 / 15, 0.3});
}

TEST(MemberProfiles, TwoSectionChangesBreakAtThePeak) {
  TTructure t;
  TTotalFrame& m = AddMember(t, "B", 0, 0, 4, 0,
                             {{0.3, 0.35, 0.4}, {0.4, 0.45, 0.5}, {0.5, 0.45, 0.4}, {0.4, 0.35, 0.3}},
                             2);
  Derive(t);
  ASSERT_EQ(m.GeomFlagA1, 1);
  ASSERT_EQ(m.GeomFlagA2, 1);
  EXPECT_EQ(m.GeomIndexA, 4);  // the profile point at 2 m, depth 0.5
  const TPointGroup& g = m.Groups[4];
  EXPECT_NEAR(static_cast<double>(g.Points[0].Across), 0.3, kTol);
  EXPECT_NEAR(static_cast<double>(g.Points[3].Across), 0.3, kTol);
  ExpectNear(EndDepths(m), {0.3, 0.4, 0.4, 0.5, 0.5, 0.4, 0.4, 0.3});
  // The first and last profile points are never break points.
  EXPECT_FALSE(m.Groups.front().Flag2);
  EXPECT_FALSE(m.Groups.back().Flag1);
  ClearGeometryFlags(t);
  EXPECT_EQ(m.GeomFlagA1 | m.GeomFlagA2 | m.GeomFlagB1 | m.GeomFlagB2, 0);
  EXPECT_EQ(m.GeomIndexA, 4);
  for (const TPointGroup& group : m.Groups) EXPECT_EQ(group.Flag1 | group.Flag2, 0);
}

TEST(MemberProfiles, ElementJointTakesTheLargerDepthAndPlatesBecomeUniform) {
  TTructure t;
  AddMember(t, "B", 0, 0, 2, 0, {{}, {}}, 1);
  t.DesignedSections = {Sec(0.40, 0.20, 0.010, 0.006, 1), Sec(0.50, 0.22, 0.008, 0.006, 1),
                        Sec(0.45, 0.18, 0.010, 0.008, 2), Sec(0.30, 0.20, 0.012, 0.006, 2),
                        Sec(0.9, 0.9, 0.9, 0.9, 7)};
  GatherResultSections(t);
  BuildMemberProfiles(t);
  const TTotalFrame& m = t.Members[0];
  ASSERT_EQ(m.Profile.size(), 3u);
  EXPECT_NEAR(static_cast<double>(m.Profile[1].Across), 0.50, kTol);
  EXPECT_NEAR(static_cast<double>(m.Profile[1].Along), 1.0, kTol);
  EXPECT_NEAR(static_cast<double>(m.ChainElements[1].ResultSections[0].Depth), 0.50, kTol);
  for (const TFrame& e : m.ChainElements) {
    ASSERT_EQ(e.ResultSections.size(), 2u);
    for (const TFrameSec& s : e.ResultSections) {
      EXPECT_NEAR(static_cast<double>(s.FlangeWidth), 0.22, kTol);
      EXPECT_NEAR(static_cast<double>(s.FlangeThickness), 0.012, kTol);
      EXPECT_NEAR(static_cast<double>(s.WebThickness), 0.008, kTol);
    }
  }
}

TEST(MemberProfiles, CoverToleranceAndTies) {
  const std::vector<TMemberPoint> profile = {{0, 0.3}, {1, 0.4}, {2, 0.3}};
  EXPECT_TRUE(LineCoversProfile({0, 0.399995L}, {2, 0.399995L}, profile));
  EXPECT_FALSE(LineCoversProfile({0, 0.39998L}, {2, 0.39998L}, profile));
  EXPECT_NEAR(static_cast<double>(PolygonArea({{0, 0}, {2, 0}, {2, 1}, {0, 1}})), 2.0, kTol);
  const TMemberPoint x = IntersectWithNormal({0, 1}, {2, 3}, {0, 0}, {4, 0}, {1.5L, 0});
  EXPECT_NEAR(static_cast<double>(x.Along), 1.5, kTol);
  EXPECT_NEAR(static_cast<double>(x.Across), 2.5, kTol);
  // A symmetric valley in a straight-taper member: both level lines through the end points have
  // the same area, the one of the later group wins.
  TTructure t;
  TTotalFrame& m = AddMember(t, "B", 0, 0, 2, 0, {{0.5, 0.4, 0.3}, {0.3, 0.4, 0.5}}, 1);
  BuildMemberProfiles(t);
  BuildProfileGroups(t);
  LocateSectionChange(t);
  EXPECT_EQ(m.GeomIndexB, 4);
}

// Each side of a group keeps the line through the farthest accepted point: the groups equal those
// of trying every pair in order with the last accepted one kept, on profiles of every shape (a
// rise, a valley, a peak, steps and depths without order).
TEST(MemberProfiles, GroupsKeepTheLastAcceptedPairOfEachSide) {
  const std::vector<std::vector<std::vector<Extended>>> members = {
      {{0.30, 0.325, 0.35}, {0.35, 0.375, 0.40}},
      {{0.5, 0.4, 0.3}, {0.3, 0.4, 0.5}},
      {{0.3, 0.5, 0.4}, {0.4, 0.35, 0.3}},
      {{0.4, 0.4, 0.45}, {0.45, 0.45, 0.5}, {0.5, 0.3, 0.3}},
      {{0.31, 0.47, 0.29, 0.52}, {0.52, 0.33, 0.61, 0.44}, {0.44, 0.38, 0.57, 0.35}},
      // Points just within and just beyond the cover tolerance above the level lines.
      {{0.4, 0.400009, 0.4}, {0.4, 0.4, 0.4}, {0.4, 0.4000095, 0.4}},
      {{0.4, 0.400011, 0.4}, {0.4, 0.399995, 0.4}, {0.4, 0.4, 0.4}},
  };
  for (const auto& depths : members) {
    TTructure t;
    TTotalFrame& m = AddMember(t, "B", 0, 0, 3, 0, depths, 1);
    BuildMemberProfiles(t);
    BuildProfileGroups(t);
    const std::vector<TMemberPoint>& p = m.Profile;
    const TMemberPoint first = m.Stations.front(), last = m.Stations.back();
    const Extended area = ProfileArea(p, last, first);
    ASSERT_EQ(m.Groups.size(), p.size());
    for (std::size_t j = 0; j < p.size(); ++j) {
      TPointGroup want{};
      for (std::size_t k = 0; k < p.size(); ++k) {
        if (k == j) continue;
        const TMemberPoint s = IntersectWithNormal(p[j], p[k], first, last, first);
        const TMemberPoint e = IntersectWithNormal(p[j], p[k], first, last, last);
        if (!(QuadArea(first, last, e, s) >= area - 1e-9L * std::max<Extended>(1, area) &&
              s.Across >= p.front().Across - 0.000001L && e.Across >= p.back().Across - 0.00001L &&
              LineCoversProfile(s, e, p)))
          continue;
        want.Points[k > j ? 0 : 2] = s;
        want.Points[k > j ? 1 : 3] = e;
        (k > j ? want.Flag2 : want.Flag1) = 1;
      }
      const TPointGroup& got = m.Groups[j];
      EXPECT_EQ(got.Flag1, want.Flag1) << "at " << j;
      EXPECT_EQ(got.Flag2, want.Flag2) << "at " << j;
      for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(got.Points[c].Along, want.Points[c].Along) << "at " << j << ", " << c;
        EXPECT_EQ(got.Points[c].Across, want.Points[c].Across) << "at " << j << ", " << c;
      }
    }
  }
}

// The break-point search gives the groups of FindSegment point by point, on outlines whose upper
// chains have collinear points, equal depths, points exactly on a candidate line or within and
// just beyond the cover tolerance below it, and on outlines with repeated or falling distances
// (no chain).
TEST(MemberProfiles, BreakPointSearchGivesTheGroupsOfFindSegment) {
  const std::vector<std::vector<TMemberPoint>> outlines = {
      {{0, 0.3L}, {1, 0.35L}, {2, 0.4L}, {3, 0.45L}, {4, 0.5L}, {5, 0.45L}, {6, 0.4L}},
      {{0, 0.4L}, {1, 0.4L}, {2, 0.4L}, {3, 0.4L}, {4, 0.4L}},
      {{0, 0.3L}, {0.5L, 0.5L}, {1, 0.4L}, {1.5L, 0.5L}, {2, 0.3L}, {2.5L, 0.5L}, {3, 0.35L}},
      {{0, 0.4L}, {1, 0.400009L}, {2, 0.4L}, {3, 0.4000099L}, {4, 0.4L}, {5, 0.400011L}, {6, 0.4L}},
      {{0, 0.3L}, {1, 0.5L}, {2, 0.49999L}, {3, 0.5L}, {4, 0.3L}, {5, 0.3000101L}, {6, 0.3L}},
      {{0, 0.31L}, {1, 0.47L}, {2, 0.29L}, {3, 0.52L}, {4, 0.33L}, {5, 0.61L}, {6, 0.44L},
       {7, 0.38L}, {8, 0.57L}, {9, 0.35L}},
      {{0, 0.3L}, {1, 0.4L}, {1, 0.45L}, {2, 0.5L}, {3, 0.4L}},
      {{0, 0.3L}, {2, 0.5L}, {1, 0.45L}, {3, 0.4L}},
      {{0, 300}, {250, 350}, {500, 400}, {750, 380}, {1000, 300}},
      // Level lines whose area falls short of the profile's by less and by more than the area
      // tolerance (about 2.4e-9 here).
      {{0, 0.4L}, {1, 0.4L}, {2, 0.4L}, {3, 0.400000001L}, {4, 0.4L}, {5, 0.4L}, {6, 0.4L}},
      {{0, 0.4L}, {1, 0.4L}, {2, 0.4L}, {3, 0.400000003L}, {4, 0.4L}, {5, 0.4L}, {6, 0.4L}},
  };
  for (std::size_t o = 0; o < outlines.size(); ++o) {
    TFindFoint search;
    search.LoadProfile(outlines[o]);
    search.SearchBreakPoints();
    ASSERT_EQ(search.Groups.size(), outlines[o].size());
    for (std::size_t i = 0; i < outlines[o].size(); ++i) {
      TPointGroup want;
      search.FindSegment(i, true, want);
      search.FindSegment(i, false, want);
      EXPECT_EQ(search.Groups[i], want) << "outline " << o << ", point " << i;
    }
  }
}

TEST(MemberProfiles, MemberWithoutAcceptedLineFailsTheRederivation) {
  TTructure t;
  // One element with a single result section: no profile of two points, no line.
  AddMember(t, "B", 0, 0, 2, 0, {{0.4}}, 1);
  BuildMemberProfiles(t);
  BuildProfileGroups(t);
  LocateSectionChange(t);
  const TFrameSec before = t.Members[0].ChainElements[0].EndSection;
  RecordingMessageSink messages;
  EXPECT_THROW(RederiveEndSections(t), RebuildError);
  ASSERT_EQ(messages.messages.size(), 1u);
  EXPECT_EQ(messages.messages[0],
            "Có lỗi khi thực hiện bài toán. Xin gửi file số liệu cho chúng tôi.!");
  EXPECT_EQ(t.Members[0].ChainElements[0].EndSection, before);
}

}  // namespace
}  // namespace vek
