// The section result files ".td" and ".tdt" and the force reports ".nlt" and ".th" against golden
// files checked by hand; ".tdt" as the main program's normalisation reads it and ".td" as the
// rebuild of the next pass classifies its lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "common/messagesink.h"
#include "common/textfile.h"
#include "common/units.h"
#include "designcheck/datamodel.h"
#include "designcheck/errors.h"
#include "designcheck/forcereports.h"
#include "designcheck/resultfiles.h"
#include "designcheck/sectionfiles.h"
#include "designcheck/steeltables.h"
#include "designcheck/units.h"
#include "model/membersizes.h"
#include "scratchdir.h"
#include "tests/support/bytes.h"

namespace vek::dc {
namespace {

std::string Golden(const std::string& name) {
  return dctest::ReadBytes(std::string(VEK_FIXTURES_DIR) + "/designcheck_results/" + name);
}

using testsupport::Lines;

// An element whose five positions taper from depth h1 to h5 (metres).
Kpt& AddMember(int number, std::uint8_t kind, std::uint8_t task, float h1, float h5, float b,
               float tw, float tf) {
  Kpt& m = Lib.Members.Add();
  m.Number = static_cast<std::uint16_t>(number);
  m.MemberKind = kind;
  m.Length = 6;
  for (int p = 1; p <= 5; ++p) {
    PositionRec& pos = m.Positions[static_cast<std::size_t>(p)];
    pos.h = h1 + (h5 - h1) * static_cast<float>(p - 1) / 4;
    pos.b = b;
    pos.tw = tw;
    pos.tf = tf;
    pos.PositionTask = task;
  }
  return m;
}

void Rolled(Kpt& m, std::uint8_t row) {
  for (PositionRec& pos : m.Positions) {
    pos.SectionKind = kSectionRolled;
    pos.RolledRow = row;
  }
}

void Growth(Kpt& m, std::uint8_t mode, float factor) {
  for (PositionRec& pos : m.Positions) {
    pos.GrowthMode = mode;
    pos.HSTD = factor;
  }
}

// The plate list 6, 8, 10, 12 mm and the local limits of the web and the flange (0: none).
void ListPlates(Kpt& m, double webLimit, double flangeLimit) {
  for (PositionRec& pos : m.Positions) {
    pos.hw = pos.h - 2 * pos.tf;
    pos.b0 = (pos.b - pos.tw) / 2;
    pos.WebLimit = webLimit;
    pos.FlangeLimit = flangeLimit;
    pos.ThicknessCount = 4;
    for (int i = 0; i < 4; ++i) pos.Thicknesses[i] = 0.006 + 0.002 * i;
  }
}

// A beam designed by growth (`mode`, 5 % a step) with the listed plates.
void AddGrowingBeam(int number, std::uint8_t mode, float h, float b, float tw, float tf,
                    double webLimit, double flangeLimit) {
  Kpt& m = AddMember(number, kMemberBeam, kTaskDesign, h, h, b, tw, tf);
  Growth(m, mode, 1.05f);
  ListPlates(m, webLimit, flangeLimit);
}

class ReportFileTest : public testing::Test {
 protected:
  ReportFileTest() {
    ResetLibraryState();
    Lib.ModelPath = dir_.File("frame.vef");
  }
  dctest::ScratchDir dir_;
  RecordingMessageSink sink_;
};

// Elements 11 (welded beam 600 -> 400, growth of the depth 1.1), 12 (welded column 300 -> 500),
// 13 (rolled beam I20), 14 (rolled column I45), 15 (a welded beam that is not treated) and 16
// (welded beam, growth of the width 1.2), each the one element of continuous member 1 .. 6. The
// beams' deflection failed while the capacity held; the column switch of the displacement redesign
// is off.
TEST_F(ReportFileTest, SectionResultFiles) {
  LoadRolledSections();
  Lib.SchemeLoadCaseCount = 1;
  Lib.PositionCount = 5;
  Lib.LengthUnitCode = units::kLengthM;
  Growth(AddMember(11, kMemberBeam, kTaskDesign, 0.6f, 0.4f, 0.2f, 0.006f, 0.01f), 1, 1.1f);
  Growth(AddMember(12, kMemberColumn, kTaskCheck, 0.3f, 0.5f, 0.25f, 0.008f, 0.012f), 1, 1.1f);
  Rolled(AddMember(13, kMemberBeam, kTaskDesign, 0.2f, 0.2f, 0.1f, 0.0052f, 0.0084f), 7);
  Rolled(AddMember(14, kMemberColumn, kTaskDesign, 0.45f, 0.45f, 0.16f, 0.009f, 0.0142f), 20);
  AddMember(15, kMemberBeam, kTaskNone, 0.5f, 0.5f, 0.2f, 0.006f, 0.01f);
  Growth(AddMember(16, kMemberBeam, kTaskDesign, 0.5f, 0.5f, 0.25f, 0.006f, 0.01f), 2, 1.2f);
  for (int j = 1; j <= 6; ++j) {
    ContinuousMemberRec& c = Lib.ContinuousMembers.Add();
    c.MemberNumber = static_cast<std::int16_t>(j);
    c.ElementCount = 1;
    c.Element(1) = static_cast<std::int16_t>(10 + j);
  }
  Lib.BeamCount = 3;
  Lib.RolledBeamDesignCount = 1;
  Lib.ColumnCount = 2;
  Lib.RolledColumnDesignCount = 1;
  Lib.DisplacementRedesignBeams = true;
  Lib.CapacityOk = true;
  // The vertical limit given and exceeded: the beams grow (a direction without a limit fails
  // nothing and grows nothing).
  Lib.AllowedDy = 0.1;
  Lib.DyOk = Lib.DxOk = false;

  CompleteContinuousMembers();
  WriteSectionSizeFile();
  EXPECT_TRUE(Lib.ResultFileOk);
  WriteSectionResultFile();
  EXPECT_TRUE(Lib.ResultFileOk);

  const std::string tdt = dctest::ReadBytes(dir_.File("frame.tdt"));
  const std::string td = dctest::ReadBytes(dir_.File("frame.td"));
  EXPECT_EQ(tdt, Golden("frame.tdt"));
  EXPECT_EQ(td, Golden("frame.td"));
  // Without a vertical limit (a stability design whose model gives no DY) the flag is false but
  // nothing failed: the beams keep their sizes (member 11 starts at 600, not 660).
  Lib.AllowedDy = 0;
  WriteSectionResultFile();
  const std::string ungrown = dctest::ReadBytes(dir_.File("frame.td"));
  EXPECT_NE(ungrown.find("\r\n  11    600     200       6      10\r\n"), std::string::npos);

  // The main program reads the sizes of ".tdt" back.
  const std::vector<TMemberSizeRec> sizes = ParseMemberSizes(tdt);
  ASSERT_EQ(sizes.size(), 5u);
  EXPECT_EQ(sizes[0], (TMemberSizeRec{1, 600, 200, 6, 10, 400, 200, 6, 10}));
  EXPECT_EQ(sizes[2].Number, 3);
  EXPECT_EQ(sizes[2].tw1, 5);
  EXPECT_EQ(sizes[4].Number, 6);

  // The rebuild of the next pass takes a welded line with four fields followed by a blank for a
  // new element and one with three for a further position; no line ends with a blank.
  int firstLines = 0, furtherLines = 0;
  for (const std::string& line : Lines(td)) {
    ASSERT_FALSE(!line.empty() && line.back() == ' ') << line;
    if (line == "KET QUA THIET KE TIET DIEN") continue;
    int followed = 0;
    for (std::size_t i = 0; i + 1 < line.size(); ++i)
      if (line[i] != ' ' && line[i + 1] == ' ') ++followed;
    firstLines += followed == 4;
    furtherLines += followed == 3;
  }
  EXPECT_EQ(firstLines, 3);    // elements 11, 16 and 12
  EXPECT_EQ(furtherLines, 9);  // four and four further beam positions, the column's last one

  // A file that cannot be written clears the flag and fails the step with the writer's reason.
  Lib.ModelPath = dir_.File("missing/frame.vef");
  EXPECT_THROW(WriteSectionSizeFile(), DesignIoError);
  EXPECT_FALSE(Lib.ResultFileOk);
}

// A stability design whose sag exceeds DY grows its beams, each within the plate limits its last
// check found (units m; plates 6, 8, 10, 12 mm; HSTD 1.05; the local stability of beams checked):
// - 21, width grown (mode 2), 500 x 360 x 10 x 10, b0/tf limit 15.11: 378 wide, b0 = 184 mm
//   would need tf 184/15.11 = 12.18 mm, more than the list has: tf 12 and the width only up to
//   10 + 2 x 15.11 x 12 = 372.6, written 372 ((372 - 10)/2/12 = 15.08 holds);
// - 22, width grown, 500 x 300 x 10 x 10: 315 wide, b0 = 152.5 mm needs tf 10.09 mm: 12 mm;
// - 23, depth grown (mode 1), 600 x 200 x 6 x 10, hw/tw limit 100: 630 deep, hw = 610 mm needs
//   tw 6.1 mm: 8 mm;
// - 24, depth grown, 400 x 200 x 6 x 10, hw/tw limit 100: 420 deep, hw/tw = 400/6 = 66.7 holds:
//   tw 6 as it was.
// Without the local check the plates stay and the size grows by the factor alone (21: 378 x 10).
TEST_F(ReportFileTest, GrowthForStiffnessKeepsThePlateLimits) {
  Lib.SchemeLoadCaseCount = 1;
  Lib.PositionCount = 5;
  Lib.LengthUnitCode = units::kLengthM;
  struct Case {
    int number;
    std::uint8_t mode;
    float h, b, tw, tf;
    double webLimit, flangeLimit;
  };
  const Case cases[] = {{21, 2, 0.5f, 0.36f, 0.010f, 0.010f, 0, 15.11},
                        {22, 2, 0.5f, 0.30f, 0.010f, 0.010f, 0, 15.11},
                        {23, 1, 0.6f, 0.2f, 0.006f, 0.010f, 100, 0},
                        {24, 1, 0.4f, 0.2f, 0.006f, 0.010f, 100, 0}};
  for (const Case& c : cases)
    AddGrowingBeam(c.number, c.mode, c.h, c.b, c.tw, c.tf, c.webLimit, c.flangeLimit);
  Lib.BeamCount = 4;
  Lib.DisplacementRedesignBeams = true;
  Lib.CapacityOk = true;
  Lib.AllowedDy = 0.1;
  Lib.DyOk = false;
  Lib.CheckLocalBeams = true;
  WriteSectionResultFile();
  ASSERT_TRUE(Lib.ResultFileOk);
  const std::string td = dctest::ReadBytes(dir_.File("frame.td"));
  EXPECT_NE(td.find("\r\n  21    500     372      10      12\r\n"), std::string::npos) << td;
  EXPECT_NE(td.find("\r\n  22    500     315      10      12\r\n"), std::string::npos) << td;
  EXPECT_NE(td.find("\r\n  23    630     200       8      10\r\n"), std::string::npos) << td;
  EXPECT_NE(td.find("\r\n  24    420     200       6      10\r\n"), std::string::npos) << td;

  Lib.CheckLocalBeams = false;
  WriteSectionResultFile();
  const std::string unchecked = dctest::ReadBytes(dir_.File("frame.td"));
  EXPECT_NE(unchecked.find("\r\n  21    500     378      10      10\r\n"), std::string::npos)
      << unchecked;
}

// The stiffness factor of the growth for a displacement, from what the growth of the pass before
// did (sectionfiles.h). Without one, r^1.5. After a growth by 1.8371 for 1.5 times the limit that
// left 1.1: the grown members carry phi = (1 - 1.1 / 1.5) / (1 - 1 / 1.8371) = 0.5852 of the
// displacement, and phi / (1 / 1.1 - 1 + phi) = 1.1839 brings it to the limit. After a growth by
// 2 for 1.3 that left 1.28 (phi 0.031), or by 1.5 for 2 that left 1.8 (phi 0.3, and 1 / 1.8 - 1 +
// 0.3 < 0: no stiffening of theirs reaches it), one growth step, 1.05^2.
TEST(DisplacementStiffnessTest, IsSizedFromWhatTheGrowthBeforeDid) {
  EXPECT_NEAR(DisplacementStiffness(1.5), 1.8371, 1e-4);
  EXPECT_EQ(DisplacementStiffness(1.0), 0);
  EXPECT_NEAR(DisplacementStiffness(1.1, 1.5, std::pow(1.5, 1.5), 1.1025), 1.1839, 1e-4);
  EXPECT_NEAR(DisplacementStiffness(1.28, 1.3, 2, 1.1025), 1.1025, 1e-12);
  EXPECT_NEAR(DisplacementStiffness(1.8, 2, 1.5, 1.1025), 1.1025, 1e-12);
}

// The growth for a displacement r times its limit raises the second moments of area of the
// members it grows by r^1.5 (designcheck/sectionfiles.h; docs/displacement-limits.md), whatever
// their growth factor (HSTD 1.05 here; units m; plates 6, 8, 10, 12 mm; local checks on):
// - 31, depth grown (mode 1), 600 x 200 x 6 x 10 (no web limit): DY 11.72 > 10 cm, 1.2688: 667
//   deep (Ix 1.2724 times; 666: 1.2681); DY 10.2 > 10, 1.0301: 608 deep (607: 1.0267);
// - 32, a fixed depth (mode 2), 500 x 200 x 6 x 6, no flange limit: at 1.2688 the 6 mm flange
//   reaches it at 276 wide (62.40 cm2), the 8 mm one at 210 (62.64 cm2), 10 mm at 200 (68.8 cm2):
//   276 x 6; at 1.0301, 209 x 6 (54.36 cm2) before 200 x 8 (61.04 cm2);
// - 33, as 32 with the flange outstand held to 15 thicknesses: 6 mm holds only 186 mm, below the
//   200 it has: 210 x 8 at 1.2688 ((210 - 6)/2/8 = 12.75), 200 x 8 at 1.0301.
TEST_F(ReportFileTest, GrowthForADisplacementIsSizedFromItsExcess) {
  struct Case {
    double sag;  // the largest vertical displacement over DY
    const char* lines[3];
  } const cases[] = {
      {1.172,
       {"  31    667     200       6      10", "  32    500     276       6       6",
        "  33    500     210       6       8"}},
      {1.02,
       {"  31    608     200       6      10", "  32    500     209       6       6",
        "  33    500     200       6       8"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sag);
    ResetLibraryState();
    Lib.ModelPath = dir_.File("frame.vef");
    Lib.SchemeLoadCaseCount = 1;
    Lib.PositionCount = 5;
    Lib.LengthUnitCode = units::kLengthM;
    const struct {
      int number;
      std::uint8_t mode;
      float h, b, tw, tf;
      double flangeLimit;
    } members[] = {{31, 1, 0.6f, 0.2f, 0.006f, 0.010f, 0},
                   {32, 2, 0.5f, 0.2f, 0.006f, 0.006f, 0},
                   {33, 2, 0.5f, 0.2f, 0.006f, 0.006f, 15}};
    for (const auto& d : members) AddGrowingBeam(d.number, d.mode, d.h, d.b, d.tw, d.tf, 0, d.flangeLimit);
    Lib.BeamCount = 3;
    Lib.DisplacementRedesignBeams = true;
    Lib.CheckLocalBeams = true;
    Lib.CapacityOk = true;
    Lib.DisplacementsCombined = true;
    Lib.AllowedDy = 0.1;
    Lib.DisplacementExtremes[kDyMin].Dy = static_cast<float>(-0.1 * c.sag);
    Lib.DyOk = false;
    WriteSectionResultFile();
    ASSERT_TRUE(Lib.ResultFileOk);
    const std::string td = dctest::ReadBytes(dir_.File("frame.td"));
    for (const char* line : c.lines)
      EXPECT_NE(td.find(std::string("\r\n") + line + "\r\n"), std::string::npos) << line << "\n" << td;
  }
}

// A failed displacement grows the other kind's members too where a member of the kind that answers
// for it is held at its bound (units m; plates 6, 8, 10, 12 mm; HSTD 1.05; local checks on):
// rafter 1 grows in width (mode 2), its flange limit 15.11: at 372 x 12 it would grow to
// 10 + 2 x 15.11 x 12 = 372.6, written 372, no wider: held; at 360 x 12 it grows to 372.
// Column 2 grows in depth (mode 1), 600 x 200 x 9 x 13, web limit 100: 630 deep (hw/tw = 604/9 =
// 67.1 holds). Column 3 grows in width (mode 2), 600 x 372 x 10 x 12, flange limit 15.11: held.
//   DY fails, rafter 360:                 the rafter 372, the columns as they were;
//   DY fails, rafter 372 (held):          the columns grow too: column 2 630 deep;
//   DX fails, rafter 360, column 3 held:  the columns (column 2 630) and the rafter (372) grow.
TEST_F(ReportFileTest, AFailedDisplacementGrowsTheOtherKindWhereItsOwnIsHeld) {
  struct Case {
    const char* name;
    float rafterWidth;
    bool dyFails, dxFails;
    const char* rafter;  // the rafter's line, then column 2's first line
    const char* column;
  } const cases[] = {
      {"DY, rafter free", 0.36f, true, false, "   1    500     372      10      12",
       "   2    600     200       9      13"},
      {"DY, rafter held", 0.372f, true, false, "   1    500     372      10      12",
       "   2    630     200       9      13"},
      {"DX, column held", 0.36f, false, true, "   1    500     372      10      12",
       "   2    630     200       9      13"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetLibraryState();
    Lib.ModelPath = dir_.File("frame.vef");
    Lib.SchemeLoadCaseCount = 1;
    Lib.PositionCount = 5;
    Lib.LengthUnitCode = units::kLengthM;
    Kpt& rafter = AddMember(1, kMemberBeam, kTaskDesign, 0.5f, 0.5f, c.rafterWidth, 0.010f, 0.012f);
    Growth(rafter, 2, 1.05f);
    ListPlates(rafter, 0, 15.11);
    Kpt& free = AddMember(2, kMemberColumn, kTaskDesign, 0.6f, 0.6f, 0.2f, 0.009f, 0.013f);
    Growth(free, 1, 1.05f);
    ListPlates(free, 100, 0);
    Kpt& held = AddMember(3, kMemberColumn, kTaskDesign, 0.6f, 0.6f, 0.372f, 0.010f, 0.012f);
    Growth(held, 2, 1.05f);
    ListPlates(held, 0, 15.11);
    Lib.BeamCount = 1;
    Lib.ColumnCount = 2;
    Lib.DisplacementRedesignBeams = Lib.DisplacementRedesignColumns = true;
    Lib.CheckLocalBeams = Lib.CheckLocalColumns = true;
    Lib.CapacityOk = true;
    Lib.AllowedDx = Lib.AllowedDy = 0.1;
    Lib.DyOk = !c.dyFails;
    Lib.DxOk = !c.dxFails;
    WriteSectionResultFile();
    ASSERT_TRUE(Lib.ResultFileOk);
    const std::string td = dctest::ReadBytes(dir_.File("frame.td"));
    EXPECT_NE(td.find(std::string("\r\n") + c.rafter + "\r\n"), std::string::npos) << td;
    EXPECT_NE(td.find(std::string("\r\n") + c.column + "\r\n"), std::string::npos) << td;
  }
}

// Sizes wider than their columns (a depth of 10 000 km, 11 digits in millimetres) stand apart
// from the member number before them, so both files read back as the main program reads them.
TEST_F(ReportFileTest, SizesWiderThanTheirColumnsReadBack) {
  Lib.SchemeLoadCaseCount = 1;
  Lib.PositionCount = 5;
  Lib.LengthUnitCode = units::kLengthM;
  AddMember(7, kMemberBeam, kTaskDesign, 1e7f, 1e7f, 0.2f, 0.006f, 0.01f);
  AddMember(8, kMemberColumn, kTaskDesign, 0.3f, 1e4f, 1e4f, 0.008f, 0.012f);
  for (int j = 1; j <= 2; ++j) {
    ContinuousMemberRec& c = Lib.ContinuousMembers.Add();
    c.MemberNumber = static_cast<std::int16_t>(j);
    c.ElementCount = 1;
    c.Element(1) = static_cast<std::int16_t>(6 + j);
  }
  Lib.BeamCount = Lib.ColumnCount = 1;
  CompleteContinuousMembers();
  WriteSectionSizeFile();
  EXPECT_TRUE(Lib.ResultFileOk);
  WriteSectionResultFile();
  EXPECT_TRUE(Lib.ResultFileOk);

  const std::vector<TMemberSizeRec> sizes =
      ParseMemberSizes(dctest::ReadBytes(dir_.File("frame.tdt")));
  ASSERT_EQ(sizes.size(), 2u);
  EXPECT_EQ(sizes[0], (TMemberSizeRec{1, 1e10, 200, 6, 10, 1e10, 200, 6, 10}));
  EXPECT_EQ(sizes[1], (TMemberSizeRec{2, 300, 1e7, 8, 12, 1e7, 1e7, 8, 12}));

  // ".td": each member's first line holds its number and four sizes, split at blanks.
  std::vector<std::vector<std::string>> firstLines;
  for (const std::string& line : Lines(dctest::ReadBytes(dir_.File("frame.td")))) {
    std::vector<std::string> fields;
    for (std::size_t i = 0; i < line.size();) {
      const std::size_t b = line.find_first_not_of(' ', i);
      if (b == std::string::npos) break;
      i = std::min(line.find(' ', b), line.size());
      fields.push_back(line.substr(b, i - b));
    }
    if (fields.size() == 5) firstLines.push_back(fields);
  }
  EXPECT_EQ(firstLines, (std::vector<std::vector<std::string>>{
                            {"7", "10000000000", "200", "6", "10"},
                            {"8", "300", "10000000", "8", "12"}}));
}

// One continuous member 7 of four elements (five stations, 150 cm apart) in a model in kN and cm,
// two load cases; ".nlt" shows stations 1, 3 and 5, ".th" stations 1, 2 (n div 2) and 5, forces
// times 0.1 and moments times 0.001 (to tonnes and metres).
TEST_F(ReportFileTest, ForceReports) {
  Lib.SchemeLoadCaseCount = 2;
  Lib.ForceUnitCode = units::kForceKN;
  Lib.LengthUnitCode = units::kLengthCM;
  WriteMemberForceReport();  // before the design steps: the heading alone
  EXPECT_EQ(Lines(dctest::ReadBytes(dir_.File("frame.nlt"))).size(), 5u);

  ContinuousMemberRec& c = Lib.ContinuousMembers.Add();
  c.MemberNumber = 7;
  c.StationCount = 5;
  for (int s = 1; s <= 5; ++s) {
    c.StationCoord(s) = 150.0f * static_cast<float>(s - 1);
    for (int k = 1; k <= 2; ++k) {
      c.Force(s, k, kQ) = static_cast<float>(10 * s + k);
      c.Force(s, k, kM) = static_cast<float>(1000 * s + 100 * k);
      c.Force(s, k, kN) = -static_cast<float>(100 * s + k);
    }
    for (int r = 1; r <= 6; ++r) {
      c.ForceSet(s, r, kQ) = static_cast<float>(10 * r);
      c.ForceSet(s, r, kM) = -static_cast<float>(1000 * r + s);
      c.ForceSet(s, r, kN) = static_cast<float>(100 * r);
      c.SetName(s, r).Set(std::to_string(r) + ",2");
    }
  }
  c.SetName(5, 6).Set("1,2,3,4,5,6,7,8");  // longer than its cell: the line grows

  WriteMemberForceReport();
  WriteCombinedForceReport();
  EXPECT_EQ(dctest::ReadBytes(dir_.File("frame.nlt")), Golden("frame.nlt"));
  EXPECT_EQ(dctest::ReadBytes(dir_.File("frame.th")), Golden("frame.th"));

  // The stations of a member's report: first, middle and last, each once.
  EXPECT_EQ(ReportStations(23), (std::vector<int>{1, 12, 23}));
  EXPECT_EQ(ReportStations(5), (std::vector<int>{1, 3, 5}));
  EXPECT_EQ(ReportStations(2), (std::vector<int>{1, 2}));
  EXPECT_EQ(ReportStations(1), (std::vector<int>{1}));
}

}  // namespace
}  // namespace vek::dc
