// The design input ".tat": the golden file of a small hand-made frame, the design and check
// forms, the node list and the effective-length factors scaled to the member.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/companion.h"
#include "common/tcvn3.h"
#include "common/textfile.h"
#include "model/globalmodel.h"
#include "run/designinput.h"
#include "analysismodels.h"
#include "tests/support/bytes.h"
#include "tests/support/golden.h"
#include "tests/support/scratch.h"

namespace vek {
namespace {

using namespace runtest;
using namespace testsupport;


TEST(DesignInput, SmallFrameMatchesTheGoldenFile) {
  TTructure t = SmallFrame();
  t.IsDesignProblem = 1;
  const std::string got = DesignInputBytes(t);
  ExpectMatchesGolden(got, FixtureFile("run/small.tat"));
  ScratchDir dir;
  WriteDesignInputFile(t, dir.File("small.tat"));
  EXPECT_EQ(ReadBytes(dir.File("small.tat")), got);
}

// A check problem: the check blocks, lines without the design-only keys and without a blank at
// the end; a code outside 1..3 gives an empty code line; only beams leave KTCOT empty.
TEST(DesignInput, CheckProblemLines) {
  TTructure t = SmallFrame();
  t.IsDesignProblem = 0;
  t.CodeText = "";
  t.Members.erase(t.Members.begin() + 2);
  t.Members.erase(t.Members.begin());
  for (TFrame& e : t.Members[0].ChainElements) {
    TConj c;
    c.PX = 0.7L;
    c.PY = 0.5L;
    c.KeyTD = "TD=ITH,0.45,0.25,0.18,0.005,0.008";
    c.KeyGM = "GM=0.9";
    e.Design = c;
  }
  const std::vector<std::string> lines = Lines(DesignInputBytes(t));
  const std::vector<std::string> want = {
      "VAT LIEU",
      "2 E=21000000 R=21000 RC=12500 FY=24000 TLR=7.85 HSPX=0.3 ALPHA=0.000012",
      "4 E=21000000 R=21000 RC=12500 FY=24000 TLR=7.85 HSPX=0.3 ALPHA=0.000012",
      "KIEM TRA",
      "",
      "KTCOT",
      "KTDAM",
      "2 TD=ITH,0.45,0.25,0.18,0.005,0.008  MUY=1.4,1  GM=0.9 ",
      "4 TD=ITH,0.45,0.25,0.18,0.005,0.008  MUY=1.4,1  GM=0.9 "};
  ASSERT_GE(lines.size(), want.size());
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + want.size()), want);
}

// NUT GOC: the model's own joints (not above MaxJoint), ten to a line.
TEST(DesignInput, NodeListTenToALine) {
  const struct {
    int nodes;
    std::vector<std::string> tail;
  } cases[] = {
      {11, {"NUT GOC", "1,2,3,4,5,6,7,8,9,10", "11,", "KET THUC"}},
      {10, {"NUT GOC", "1,2,3,4,5,6,7,8,9,10", "", "KET THUC"}},
      {3, {"NUT GOC", "1,2,3,", "KET THUC"}},
  };
  for (const auto& c : cases) {
    TTructure t;
    t.IsDesignProblem = 1;
    for (int n = 1; n <= c.nodes + 2; ++n) t.Joints.push_back(TJoint{n, {0, 0, 0}});
    t.MaxJoint = c.nodes;
    const std::vector<std::string> lines = Lines(DesignInputBytes(t));
    ASSERT_GE(lines.size(), c.tail.size());
    EXPECT_EQ(std::vector<std::string>(lines.end() - static_cast<long>(c.tail.size()), lines.end()),
              c.tail)
        << c.nodes;
  }
}

// The factors scaled to the member: (member length x factor) / element length. Coincident joints
// give the definition's own factors rather than a division by zero.
TEST(DesignInput, EffectiveLengthFactorsScaledToTheMember) {
  TTructure t;
  t.Joints = {{1, {0, 0, 0}}, {2, {0, 0, 2}}, {3, {0, 0, 8}}, {4, {0, 0, 8}}, {5, {3, 0, 0}}};
  auto element = [](std::int32_t n, std::int32_t a, std::int32_t b) {
    TFrame f;
    f.Number = n;
    f.StartJoint = a;
    f.EndJoint = b;
    f.Design.PX = 1;
    f.Design.PY = 0.5L;
    return f;
  };
  TTotalFrame member;
  member.ChainElements = {element(1, 1, 2), element(2, 2, 3), element(3, 3, 4)};
  TTotalFrame closed;  // begins and ends at one joint
  closed.ChainElements = {element(4, 1, 5), element(5, 5, 1)};
  const struct {
    const TTotalFrame& member;
    std::size_t index;
    double mux, muy;
  } cases[] = {
      {member, 0, 4, 2},      // a quarter of the 8 m member
      {member, 1, 8.0 / 6, 8.0 / 12},
      {member, 2, 1, 0.5},    // zero length: unscaled
      {closed, 0, 1, 0.5},    // zero member length: unscaled
  };
  for (const auto& c : cases) {
    const auto [mux, muy] = ScaledLengthFactors(t, c.member, c.member.ChainElements[c.index]);
    EXPECT_NEAR(static_cast<double>(mux), c.mux, 1e-15) << c.index;
    EXPECT_NEAR(static_cast<double>(muy), c.muy, 1e-15) << c.index;
  }
  // The file carries them: no division by zero shows up as inf or nan.
  t.IsDesignProblem = 1;
  t.Members = {member};
  t.Frames = member.ChainElements;
  const std::string bytes = DesignInputBytes(t);
  EXPECT_NE(bytes.find("1   MUY=4,2 "), std::string::npos) << bytes;
  EXPECT_NE(bytes.find("3   MUY=1,0.5 "), std::string::npos) << bytes;
  EXPECT_EQ(bytes.find("inf"), std::string::npos);
  EXPECT_EQ(bytes.find("nan"), std::string::npos);
}

// A column split by a lean-to beam's joint (4.5 m up a 10.5 m column) keeps the column's length in
// the frame plane, base to knee: l0x = PX x 10.5 m on each part (it was PX x 4.5 and PX x 6.0),
// as the column on the other side of the frame without a lean-to (10.5 m whole); out of the plane
// each part keeps its own length. A crane runway joint at 4.5 m is a stepped column's step and a
// restraint point holds the column: there each part keeps its own length, as a beam always does.
TEST(DesignInput, ColumnSplitByALeanToJointKeepsItsWholeLengthInPlane) {
  auto element = [](std::int32_t n, std::int32_t a, std::int32_t b) {
    TFrame f;
    f.Number = n;
    f.StartJoint = a;
    f.EndJoint = b;
    f.Design.PX = 1.2L;
    f.Design.PY = 1;
    return f;
  };
  auto member = [&](std::vector<TFrame> elements) {
    TTotalFrame m;
    m.ChainElements = std::move(elements);
    return m;
  };
  enum class Joint { LeanTo, Crane, Restraint };
  for (const Joint kind : {Joint::LeanTo, Joint::Crane, Joint::Restraint}) {
    SCOPED_TRACE(static_cast<int>(kind));
    TTructure t;
    // Lean-to side: base 1, lean-to joint 2 (4.5 m), knee 3 (10.5 m); the lean-to beam 2-4, its
    // column 4-5; the rafter 3-6; the other column 7-6, whole.
    t.Joints = {{1, {0, 0, 0}},     {2, {0, 0, 4.5L}},  {3, {0, 0, 10.5L}}, {4, {-6, 0, 3.5L}},
                {5, {-6, 0, 0}},    {6, {24, 0, 10.5L}}, {7, {24, 0, 0}}};
    t.Members = {member({element(1, 1, 8), element(2, 8, 2)}),  // split in two elements
                 member({element(3, 2, 3)}),
                 member({element(4, 4, 2)}),
                 member({element(5, 5, 4)}),
                 member({element(6, 3, 6)}),
                 member({element(7, 7, 6)})};
    t.Joints.push_back({8, {0, 0, 2.25L}});
    if (kind == Joint::Crane) t.CraneBeamJoints = {2, 9};
    if (kind == Joint::Restraint) t.RestraintPoints = {2};
    const bool whole = kind == Joint::LeanTo;
    const struct {
      std::size_t member, index;
      double mux, muy;
    } cases[] = {
        {0, 0, (whole ? 10.5 : 4.5) * 1.2 / 2.25, 4.5 / 2.25},  // lower part, first element
        {1, 0, (whole ? 10.5 : 6.0) * 1.2 / 6.0, 1},            // upper part
        {5, 0, 1.2, 1},                                         // the other column, whole
        {2, 0, 1.2, 1},                                         // the lean-to beam: its own
    };
    for (const auto& c : cases) {
      const TTotalFrame& m = t.Members[c.member];
      const auto [mux, muy] = ScaledLengthFactors(t, m, m.ChainElements[c.index]);
      EXPECT_NEAR(static_cast<double>(mux), c.mux, 1e-12) << c.member;
      EXPECT_NEAR(static_cast<double>(muy), c.muy, 1e-12) << c.member;
    }
  }
}

}  // namespace
}  // namespace vek
