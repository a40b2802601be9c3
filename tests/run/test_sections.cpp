#include <gtest/gtest.h>

#include "run/buildmodel.h"
#include "run/members.h"
#include "run/sections.h"
#include "runtestutil.h"

namespace vek {
namespace {

using namespace runtest;

// The steps of a first preparation, without the files.
std::unique_ptr<TTructure> Prepare() {
  std::unique_ptr<TTructure> t;
  BuildAnalysisModel(Model(), t);
  BuildMembers(*t);
  DivideMembers(*t);
  MakeEndSections(*t, Model().IsDesignProblem);
  SetMemberKinds(*t);
  AssignEndSections(*t);
  BuildSections(*t);
  return t;
}

// A check problem: a straight member of `bars` bars along X (bar i from x = i to i + 1, bars at
// odd positions drawn backwards), every bar checked with depth 0.6 at its start and 0.3 at its
// end, flange 0.2 x 0.012, web 0.008.
void MakeCheckedMember(int bars) {
  FreshModel();
  Model().IsDesignProblem = 0;
  TKTraThep k;
  k.Name = "KT";
  k.KTD = "ITH";
  k.H1TD = 0.6;
  k.H2TD = 0.3;
  k.BTD = 0.2;
  k.DBUNG = 0.008;
  k.DCANH = 0.012;
  Model().CheckDefs.push_back(k);
  for (int i = 0; i <= bars; ++i) AddNode(static_cast<std::uint16_t>(i + 1), i, 0, 0);
  for (int i = 0; i < bars; ++i) {
    const auto a = static_cast<std::uint16_t>(i + 1), b = static_cast<std::uint16_t>(i + 2);
    TGraphLine& bar = i % 2 ? AddBar(a, b, a) : AddBar(a, a, b);
    bar.CheckDef = "KT";
  }
}

TEST(Sections, DesignProblemStartsFromTheUnitSection) {
  FreshModel();
  Model().LengthUnitFactor = 100;
  AddNode(1, 0, 0, 0);
  AddNode(2, 0, 0, 600);
  AddBar(1, 1, 2);
  const auto t = Prepare();
  ASSERT_EQ(t->EndSections.size(), 44u);
  for (std::size_t k = 0; k < 44; ++k) {
    const TFrameSec& s = t->EndSections[k];
    EXPECT_EQ(s.Depth, 20);
    EXPECT_EQ(s.FlangeWidth, 20);
    EXPECT_EQ(s.FlangeThickness, 0.6L);
    EXPECT_EQ(s.WebThickness, 0.6L);
    EXPECT_EQ(s.Tag, "TH");
    EXPECT_EQ(s.Element, t->Frames[k / 2].Number);
  }
  // One material: every element joins the last of the 44 equal I sections.
  ASSERT_EQ(t->Sections.size(), 44u);
  ASSERT_EQ(t->SectionChanges.size(), 22u);
  for (std::size_t e = 0; e < 22; ++e) {
    const TFrameSectionChange& c = t->SectionChanges[e];
    EXPECT_EQ(c.Number, static_cast<std::int32_t>(e));
    EXPECT_EQ(c.Kind, "NONPR");
    EXPECT_EQ(c.StartSection, 43);
    EXPECT_EQ(c.EndSection, 43);
    EXPECT_EQ(t->Frames[e].SectionChange, static_cast<std::int32_t>(e));
    EXPECT_EQ(t->Frames[e].StartSection, t->EndSections[2 * e]);
  }
  EXPECT_EQ(t->Sections[7].Number, 7);
  EXPECT_EQ(t->Sections[7].SectionShape, "I");
  EXPECT_EQ(t->Sections[7].Material, "THEP");
  EXPECT_EQ(StartSectionOfUnit(0).Depth, 0.2L);
  EXPECT_EQ(StartSectionOfUnit(2).WebThickness, 6);
}

// The depth runs linearly along every bar from 0.6 at its start to 0.3 at its end. The bars
// drawn backwards are turned round with their sections, so along the chain their depth rises
// from 0.3 to 0.6. A member of 44 bars keeps its bars whole.
TEST(Sections, CheckProblemTapersEachBar) {
  struct Case {
    int bars, perBar;
  };
  for (const Case c : {Case{1, 22}, Case{2, 11}, Case{3, 7}, Case{15, 1}, Case{44, 1}}) {
    SCOPED_TRACE(std::to_string(c.bars) + " bars");
    MakeCheckedMember(c.bars);
    const auto t = Prepare();
    const auto& elements = t->Members[0].ChainElements;
    ASSERT_EQ(elements.size(), static_cast<std::size_t>(c.bars * c.perBar));
    for (std::size_t k = 0; k < elements.size(); ++k) {
      const TFrame& e = elements[k];
      const std::size_t bar = k / static_cast<std::size_t>(c.perBar);
      const double r = double(k % static_cast<std::size_t>(c.perBar));
      const double start = bar % 2 ? 0.3 : 0.6, slope = bar % 2 ? 0.3 : -0.3;
      EXPECT_NEAR(double(e.StartSection.Depth), start + slope * r / c.perBar, 1e-15) << k;
      EXPECT_NEAR(double(e.EndSection.Depth), start + slope * (r + 1) / c.perBar, 1e-15) << k;
      EXPECT_EQ(e.EndSection.FlangeWidth, 0.2);
      EXPECT_EQ(e.StartSection.WebThickness, 0.008);
      EXPECT_EQ(e.EndSection.Tag, "TH");
      // The non-prismatic section joins I sections of the element's own sizes.
      const TFrameSectionChange& change = t->SectionChanges[static_cast<std::size_t>(e.SectionChange)];
      EXPECT_EQ(t->Sections[static_cast<std::size_t>(change.StartSection)].Depth, e.StartSection.Depth);
      EXPECT_EQ(t->Sections[static_cast<std::size_t>(change.EndSection)].Depth, e.EndSection.Depth);
    }
  }
  MakeCheckedMember(1);
  const auto t = Prepare();
  EXPECT_NEAR(double(t->Frames[0].EndSection.Depth), 0.586363636363636, 1e-14);
  EXPECT_NEAR(double(t->Frames[21].StartSection.Depth), 0.313636363636364, 1e-14);
}

TEST(Sections, SharingAndCounts) {
  // A prismatic checked bar: each element's change starts and ends at one I section. A second
  // bar of another material with the same sizes does not share it.
  FreshModel();
  Model().IsDesignProblem = 0;
  TKTraThep k;
  k.Name = "KT";
  k.H1TD = k.H2TD = 0.4;
  k.BTD = 0.2;
  k.DBUNG = 0.006;
  k.DCANH = 0.01;
  Model().CheckDefs.push_back(k);
  AddNode(1, 0, 0, 0);
  AddNode(2, 0, 0, 4);
  AddNode(3, 6, 0, 4);
  AddBar(1, 1, 2).CheckDef = "KT";
  TGraphLine& beam = AddBar(2, 2, 3);
  beam.CheckDef = "KT";
  beam.Material = "OTHER";
  const auto t = Prepare();
  ASSERT_EQ(t->Members.size(), 2u);
  ASSERT_EQ(t->SectionChanges.size(), 44u);
  for (std::size_t e = 0; e < 22; ++e) {
    EXPECT_EQ(t->SectionChanges[e].StartSection, 43);
    EXPECT_EQ(t->SectionChanges[e].EndSection, 43);
    EXPECT_EQ(t->SectionChanges[22 + e].StartSection, 87);
  }

  std::vector<TFrame> frames(3);
  frames[0].SectionChangeCount = 1;
  frames[1].SectionChangeCount = 2;
  frames[2].SectionChangeCount = 1;
  EXPECT_EQ(MaxSectionChangeCount(*t, frames, 2), 2);
  EXPECT_EQ(MaxSectionChangeCount(*t, frames, 0), 1);
  EXPECT_EQ(MaxSectionChangeCount(*t, {}, -1), 0);
}

}  // namespace
}  // namespace vek
