// The frame drawing data ".khu" of both variants against golden files of a hand-made frame.
#include <gtest/gtest.h>

#include "common/textfile.h"
#include "model/membersizes.h"
#include "run/framedrawing.h"
#include "analysismodels.h"
#include "tests/support/bytes.h"
#include "tests/support/golden.h"
#include "tests/support/scratch.h"

namespace vek {
namespace {

using runtest::Sec;
using namespace testsupport;

std::string Golden(const char* name) { return FixtureFile(std::string("run/") + name); }

TFrame Element(std::int32_t number, std::int32_t a, std::int32_t b, TFrameSec start,
               TFrameSec end, std::int32_t changes = 1) {
  TFrame e;
  e.Number = number;
  e.StartJoint = a;
  e.EndJoint = b;
  e.StartSection = start;
  e.EndSection = end;
  e.SectionChangeCount = changes;
  return e;
}

// Two columns of 6 m on axes A (centred) and B (aligned left), a rafter of 24 m between their
// heads in two bars of two elements each, with a break point at 12 m where the design asks 0.3.
TTructure Frame() {
  TTructure t;
  t.LengthUnit = 0;
  t.Joints = {{1, {0, 0, 0}},  {2, {0, 0, 6}},  {3, {24, 0, 0}}, {4, {24, 0, 6}},
              {5, {12, 0, 6}}, {6, {0, 0, 3}},  {7, {24, 0, 3}}, {8, {6, 0, 6}},
              {9, {18, 0, 6}}};
  TTotalFrame c1;
  c1.Kind = "C";
  c1.ChainBars = {Element(1, 1, 2, Sec(0.4567L, 0.2049L, 0.01L, 0.006L), Sec(0.125L, 0.2L, 0.012L, 0.008L))};
  c1.ChainElements = {Element(1, 1, 6, Sec(0.4567L, 0.2049L), Sec(0.3L)),
                      Element(10, 6, 2, Sec(0.3L), Sec(0.125L, 0.2049L, 0.012L, 0.008L))};
  c1.ChainElements[0].AxisLabel = "A";
  c1.ChainElements[0].AxisAlignment = "1";
  TTotalFrame c2 = c1;
  c2.ChainBars[0].StartJoint = 3;
  c2.ChainBars[0].EndJoint = 4;
  c2.ChainElements[0].StartJoint = 3;
  c2.ChainElements[0].EndJoint = 7;
  c2.ChainElements[1].StartJoint = 7;
  c2.ChainElements[1].EndJoint = 4;
  c2.ChainElements[0].AxisLabel = "B";
  c2.ChainElements[0].AxisAlignment = "2";
  TTotalFrame r;
  r.Kind = "B";
  r.ChainBars = {Element(2, 2, 5, Sec(0.6L, 0.25L), Sec(0.35L, 0.25L), 2),
                 Element(3, 5, 4, Sec(0.35L, 0.25L), Sec(0.6L, 0.25L), 2)};
  r.ChainElements = {Element(2, 2, 8, Sec(0.6L, 0.25L), Sec(0.45L, 0.25L), 2),
                     Element(11, 8, 5, Sec(0.45L, 0.25L), Sec(0.3L, 0.25L), 2),
                     Element(3, 5, 9, Sec(0.3L, 0.25L), Sec(0.45L, 0.25L), 2),
                     Element(12, 9, 4, Sec(0.45L, 0.25L), Sec(0.6L, 0.25L), 2)};
  r.Stations = {{0, 0}, {6, 0}, {12, 0}, {18, 0}, {24, 0}};
  r.Profile = {{0, 0.6L}, {6, 0.45L}, {12, 0.3L}, {18, 0.45L}, {24, 0.6L}};
  r.GeomIndexA = 2;
  r.GeomFlagA1 = r.GeomFlagA2 = 1;
  t.Members = {c1, r, c2};
  return t;
}

TEST(FrameDrawingData, GoldenFilesOfBothVariants) {
  const TTructure t = Frame();
  ExpectMatchesGolden(FrameDrawingBytes(t), Golden("design.khu"));
  ExpectMatchesGolden(CheckFrameDrawingBytes(t), Golden("check.khu"));
  ScratchDir dir;
  const std::string path = dir.File("frame.khu");
  WriteFrameDrawingFile(t, path);
  ExpectMatchesGolden(ReadBytes(path), Golden("design.khu"));
  EXPECT_THROW(WriteCheckFrameDrawingFile(t, "/nonexistent-folder/x.khu"), TextFileError);
}

TEST(FrameDrawingData, RoundingNamingAndCounts) {
  TTructure t = Frame();
  // Without a break point the rafter is one segment; a column without an axis makes all columns
  // numbered, its own value 1.
  t.Members[1].GeomFlagA2 = 0;
  t.Members[2].ChainElements[0].AxisLabel.clear();
  t.Members[2].ChainElements[0].AxisAlignment.clear();
  std::string bytes = FrameDrawingBytes(t);
  EXPECT_NE(bytes.find("\r\n1 2\r\nNhip\r\nTH 0.6 0.6 0.01 0.25 0.01 0.25 0.006\r\n0 6 24 6\r\n"),
            std::string::npos) << bytes;
  EXPECT_NE(bytes.find("COT 1 1\r\nTH 0.46 0.13 0.01 0.21 0.012 0.21 0.008\r\n"), std::string::npos)
      << bytes;
  EXPECT_NE(bytes.find("COT 2 1\r\n"), std::string::npos) << bytes;
  // The check variant numbers column bars; no column members at all gives a count of 0.
  t.Members.erase(t.Members.begin() + 2);
  t.Members.erase(t.Members.begin());
  EXPECT_EQ(CheckFrameDrawingBytes(t).substr(0, 31), "TEP TIN SO LIEU VE KHUNG\r\n2 0\r\n");
  // Millimetres: 454 is drawn 460 (up, never below the checked depth).
  TTructure mm;
  mm.LengthUnit = 2;
  mm.Joints = {{1, {0, 0, 0}}, {2, {1000, 0, 0}}};
  TTotalFrame b;
  b.Kind = "B";
  b.ChainElements = {Element(1, 1, 2, Sec(454, 207, 10, 6), Sec(456, 200, 10, 6))};
  mm.Members = {b};
  EXPECT_NE(FrameDrawingBytes(mm).find("TH 460 460 10 210 10 200 6\r\n"), std::string::npos)
      << FrameDrawingBytes(mm);
  // One depth in every file: 285 mm goes up to 290 as in the member size file, in both variants
  // and whatever the unit (0.285 m x 100 is 28.499... in doubles).
  EXPECT_EQ(RoundSectionSizeMm(285), 290);
  EXPECT_EQ(RoundSectionSizeMm(0.285 * 1000), 290);
  // A designed depth read back from ".td" a little off a whole millimetre: the member size file
  // has it as "285" or "390" (whole millimetres), so the frame data gives 290 and 390 too.
  EXPECT_EQ(RoundSectionSizeMm(285.000003), 290);
  EXPECT_EQ(RoundSectionSizeMm(static_cast<double>(285.00003f)), 290);
  EXPECT_EQ(RoundSectionSizeMm(390.0000001), 390);
  EXPECT_EQ(RoundSectionSizeMm(static_cast<double>(0.39f) * 1000), 390);
  EXPECT_EQ(RoundSectionSizeMm(284.6), 290);
  TTructure m;
  m.LengthUnit = 0;
  m.Joints = {{1, {0, 0, 0}}, {2, {1, 0, 0}}};
  TTotalFrame ridge;
  ridge.Kind = "B";
  ridge.ChainElements = {Element(1, 1, 2, Sec(0.285L, 0.2L), Sec(0.295L, 0.2L))};
  ridge.ChainBars = ridge.ChainElements;
  m.Members = {ridge};
  EXPECT_NE(FrameDrawingBytes(m).find("TH 0.29 0.3 "), std::string::npos) << FrameDrawingBytes(m);
  EXPECT_NE(CheckFrameDrawingBytes(m).find("TH 0.29 0.3 "), std::string::npos)
      << CheckFrameDrawingBytes(m);
  // A rafter designed 392 deep and 273 wide in metres is drawn 400 x 280, not 390 x 270.
  ridge.ChainElements = {Element(1, 1, 2, Sec(0.392L, 0.273L), Sec(0.392L, 0.273L))};
  ridge.ChainBars = ridge.ChainElements;
  m.Members = {ridge};
  EXPECT_NE(FrameDrawingBytes(m).find("TH 0.4 0.4 "), std::string::npos) << FrameDrawingBytes(m);
  EXPECT_NE(FrameDrawingBytes(m).find(" 0.28 "), std::string::npos) << FrameDrawingBytes(m);
  EXPECT_NE(CheckFrameDrawingBytes(m).find("TH 0.4 0.4 "), std::string::npos)
      << CheckFrameDrawingBytes(m);
}

}  // namespace
}  // namespace vek
