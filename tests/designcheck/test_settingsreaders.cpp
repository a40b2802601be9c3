// The model-file settings (HETHONG, TOHOPTAI, CHUYENVICP) and the design input (".tat") as the
// library reads them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/messagesink.h"
#include "common/programdir.h"
#include "common/units.h"
#include "designcheck/datamodel.h"
#include "designcheck/designinput.h"
#include "designcheck/errors.h"
#include "designcheck/modelsettings.h"
#include "designcheck/runsteps.h"
#include "designcheck/steeltables.h"
#include "designcheck/units.h"
#include "readers_support.h"
#include "scratchdir.h"

namespace vek::dc {
namespace {

namespace fs = std::filesystem;
using dctest::Fixture;
using dctest::ReadBytes;
using dctest::Replaced;
using dctest::ScratchDir;
using dctest::WriteBytes;

class SettingsTest : public testing::Test {
 protected:
  SettingsTest() { ResetLibraryState(); }
  // A model file made of the given lines (CR LF).
  std::string Model(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& l : lines) text += l + "\r\n";
    const std::string path = dir_.File("m" + std::to_string(++count_) + ".vef");
    WriteBytes(path, text);
    return path;
  }
  void UseModel(const std::string& path) { Lib.ModelPath = Lib.SecondModelPath = path; }
  ScratchDir dir_;
  RecordingMessageSink sink_;
  int count_ = 0;
};

TEST_F(SettingsTest, SystemSectionOfThePortal) {
  UseModel(Fixture("portal/portal.vef"));
  ASSERT_TRUE(ReadSystemSettings());
  EXPECT_EQ(Lib.TitleLine, "Khung cong thep 12 m");
  EXPECT_EQ(Lib.ForceUnitCode, units::kForceT);
  EXPECT_EQ(Lib.LengthUnitCode, units::kLengthM);
  EXPECT_TRUE(Lib.CheckOverallColumns && Lib.CheckOverallBeams);
  EXPECT_TRUE(Lib.CheckLocalColumns && Lib.CheckLocalBeams);
  // A stability design holds the model's limits too, growing for stiffness as CV does.
  EXPECT_TRUE(Lib.DisplacementRedesignColumns && Lib.DisplacementRedesignBeams);
  EXPECT_FALSE(Lib.DisplacementCheckChosen);
  ReadAllowedDisplacements();  // 2 and 3 cm
  EXPECT_DOUBLE_EQ(Lib.AllowedDx, 0.02);
  EXPECT_DOUBLE_EQ(Lib.AllowedDy, 0.03);
}

TEST_F(SettingsTest, SystemLines) {
  struct Case {
    std::string line;
    int force, length;
    bool overall, local, displacements, redesign;
  };
  // CV no longer clears the stability checks: with them the design holds both.
  const Case cases[] = {
      {"DONVI=KN,MM BAITOAN=PHANG PHANTICH=TH,TK NGAM=0", units::kForceKN, units::kLengthMM, false,
       false, false, false},
      {"DONVI=KN BAITOAN=PHANG", units::kForceKN, 0, false, false, false, false},
      {"DONVI=KIP,INCHES PHANTICH=TH,TK,ODCB", units::kForceKIP, units::kLengthINCHES, false, true,
       false, true},
      {"DONVI=T,M PHANTICH=TH,TK,CV", units::kForceT, units::kLengthM, false, false, true, true},
      {"DONVI=LB,M PHANTICH=TH,TK,ODTT,ODCB,CV", 0, units::kLengthM, true, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    UseModel(Model({"// Title", "HETHONG", c.line, "", "CHUYENVICP", "    DX=2 DY=3"}));
    ASSERT_TRUE(ReadSystemSettings());
    EXPECT_EQ(Lib.ForceUnitCode, c.force);
    EXPECT_EQ(Lib.LengthUnitCode, c.length);
    EXPECT_EQ(Lib.CheckOverallColumns, c.overall);
    EXPECT_EQ(Lib.CheckLocalBeams, c.local);
    EXPECT_EQ(Lib.DisplacementCheckChosen, c.displacements);
    EXPECT_EQ(Lib.DisplacementRedesignColumns, c.redesign);
    EXPECT_EQ(Lib.DisplacementRedesignBeams, c.redesign);
  }
  // Centimetres into millimetres.
  UseModel(Model({"// T", "HETHONG", "DONVI=T,MM", "CHUYENVICP", "    DY=3 DX=2"}));
  ASSERT_TRUE(ReadSystemSettings());
  ReadAllowedDisplacements();
  EXPECT_DOUBLE_EQ(Lib.AllowedDx, 20);
  EXPECT_DOUBLE_EQ(Lib.AllowedDy, 30);
  // A path that holds the section word is no section; without the section nothing is read.
  ResetLibraryState();
  UseModel(Model({"// Ten tep:/w/HETHONG CHUYENVICP/m.vef", "NUT"}));
  EXPECT_FALSE(ReadSystemSettings());
  ReadAllowedDisplacements();
  EXPECT_EQ(Lib.AllowedDx, 0.0);
  // A model file that cannot be opened.
  UseModel(dir_.File("none.vef"));
  EXPECT_FALSE(ReadSystemSettings());
  EXPECT_THROW(ReadAllowedDisplacements(), std::exception);
  EXPECT_THROW(ReadLoadCombinationSettings(), std::exception);
  EXPECT_TRUE(sink_.messages.empty());
}

TEST_F(SettingsTest, KindsByLoadCase) {
  UseModel(Fixture("portal/portal.vef"));
  Lib.SchemeLoadCaseCount = 6;
  ReadLoadCombinationSettings();
  EXPECT_EQ(Lib.KthMode, 1);
  EXPECT_EQ(Lib.TitleLine, "Khung cong thep 12 m");
  // TT, HT1, GX1, GX2, DMAX of the first crane, DD1 (earthquake); the line "  1 TK=COT1" after
  // the section changes nothing.
  const int kinds[] = {1, 2, 4, 5, 12, 8};
  for (int k = 1; k <= 6; ++k) EXPECT_EQ(Lib.LoadCases[k].Kind, kinds[k - 1]) << k;
  EXPECT_EQ(Lib.LoadCases[2].Factors[1], 1.0);
  EXPECT_EQ(Lib.LoadCases[2].Factors[2], 0.9);
  EXPECT_EQ(Lib.LoadCases[2].Factors[4], 0.8);
  EXPECT_EQ(Lib.LoadCases[5].Factors[1], 1.1);
  EXPECT_EQ(Lib.Cranes, std::vector<std::string>{"12"});

  UseModel(Model({"// T", "TOHOPTAI", "KTH=1", "C a comment line", "    1=TT       HSTH=1,1,1,1",
                  "    2=DMAX     HSTH=1.10,0.90,1.00,0.80  DCT=7",
                  "    3=DMAX     HSTH=1.10,0.90,1.00,0.80  DCT=9",
                  "    4=THAM2    HSTH=1,1,1,1  DCT=9", "    5=DMIN     HSTH=1,1,1,1",
                  "    6=DD2      HSTH=1,1,1,1", "    7=DX1      HSTH=1,1,1,1",
                  "    8=DMAX     HSTH=1,1,1,1  DCT=3", "    9=DMAX     HSTH=1,1,1,1  DCT=4",
                  "   10=DMAX     HSTH=1,1,1,1  DCT=5", "   11=HT2      HSTH=1,1,1,1",
                  "   12=TT       HSTH=1,1,1,1", "    x=TT       HSTH=1,1,1,1", "NUT",
                  "    13=TT      HSTH=1,1,1,1"}));
  Lib.SchemeLoadCaseCount = 11;  // case 12 is none of the analysis
  ReadLoadCombinationSettings();
  // Crane ordinals follow the first appearance of the DCT text, not the crane numbers; a crane
  // case without DCT= belongs to crane 1; a fifth crane has no kind.
  const int more[] = {1, 12, 18, 21, 13, 9, 8, 24, 30, 0, 3, 0, 0};
  for (int k = 1; k <= 13; ++k) EXPECT_EQ(Lib.LoadCases[k].Kind, more[k - 1]) << k;
  EXPECT_EQ(Lib.Cranes.size(), 5u);
  EXPECT_EQ(Lib.LoadCases[2].Factors[2], 0.9);
  EXPECT_TRUE(sink_.messages.empty());
}

// Every load case of the analysis is combined: a case without a line takes the kind its name
// (on its THTAI line) names, with the kind's default factors, as the main program gives it; a
// case whose name names no kind, or a line whose word is no kind, stops the run naming the case
// and the line, where once the case was left out of every combination without a word.
TEST_F(SettingsTest, EveryCaseOfTheAnalysisHasAKind) {
  const auto model = [&](const std::string& third, const std::string& lines) {
    return Model({"// T", "TAITRONG 4", "THTAI 1 TINHTAI 0", "THTAI 2 HOATTAI2 0", third,
                  "THTAI 4 CAUTRUCDmax 12", "THTAI 10 GIOX<= 0", "TOHOPTAI", "KTH=1",
                  "    1=TT       HSTH=1.00,1.00,1.00,0.95", lines, "TKTHANH"});
  };
  UseModel(model("THTAI 3 GIOX=> 0", ""));
  Lib.SchemeLoadCaseCount = 4;
  ReadLoadCombinationSettings();
  const struct {
    int kind;
    double factors[4];
  } expected[] = {{1, {1, 1, 1, 0.95}},
                  {3, {1, 0.9, 1, 0.8}},
                  {4, {1, 0.9, 0, 0}},
                  {12, {1, 0.9, 0, 0}}};  // DMAX of the case's crane bar, the first crane
  for (int k = 1; k <= 4; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(Lib.LoadCases[k].Kind, expected[k - 1].kind);
    for (int f = 1; f <= 4; ++f) EXPECT_EQ(Lib.LoadCases[k].Factors[f], expected[k - 1].factors[f - 1]);
  }
  EXPECT_EQ(Lib.Cranes, std::vector<std::string>{"12"});
  EXPECT_TRUE(sink_.messages.empty());

  const struct {
    std::string third, lines, message;
  } refused[] = {
      // "HOATTAI3" names no kind: never a second dead load.
      {"THTAI 3 HOATTAI3 0", "",
       ", line 5: load case 3 \"HOATTAI3\" has no kind: TOHOPTAI (KTH=1) has no line for it and "
       "its name names none; give its kind there (\"3=TT\", \"3=HT1\", ...)"},
      // No THTAI line at all.
      {"", "", ": load case 3 has no kind"},
      {"THTAI 3 GIOX=> 0", "    3=GIO      HSTH=1,1,1,1",
       ", line 11: load case 3: \"GIO\" is no load-case kind"},
  };
  for (const auto& r : refused) {
    SCOPED_TRACE(r.lines + r.third);
    sink_.messages.clear();
    UseModel(model(r.third, r.lines));
    try {
      ReadLoadCombinationSettings();
      ADD_FAILURE() << "not refused";
    } catch (const DesignInputError& e) {
      EXPECT_NE(std::string(e.what()).find(Lib.ModelPath + r.message), std::string::npos)
          << e.what();
    }
  }
}

TEST_F(SettingsTest, LoadGroupsInsideTheirSection) {
  UseModel(Fixture("portal/portal-groups.vef"));
  Lib.SchemeLoadCaseCount = 6;
  ReadLoadCombinationSettings();
  EXPECT_EQ(Lib.KthMode, 2);
  // The title line and the path line above hold "TT"; the group is the section's own line.
  const LoadGroupRec& tt = Lib.LoadGroups[kGroupTT];
  ASSERT_EQ(tt.Count, 1);
  EXPECT_EQ(tt.Entries[1].LoadCase, 1);
  EXPECT_EQ(tt.Entries[1].Factors[2], 1.1);
  const LoadGroupRec& dl = Lib.LoadGroups[kGroupHTDL];
  ASSERT_EQ(dl.Count, 2);
  EXPECT_EQ(dl.Entries[2].LoadCase, 5);
  EXPECT_EQ(dl.Entries[2].Factors[1], 1.1);
  ASSERT_EQ(Lib.LoadGroups[kGroupHTXK].Count, 2);
  EXPECT_EQ(Lib.LoadGroups[kGroupHTDT].Count, 0);
  ASSERT_EQ(Lib.GroupRelations.RowCount, 1);
  EXPECT_EQ(Lib.GroupRelations.Rows[1].ItemCount, 2);
  EXPECT_EQ(Lib.GroupRelations.Rows[1].Codes[1], kGroupHTDL);
  EXPECT_EQ(Lib.GroupRelations.Rows[1].Codes[2], kGroupHTXK);

  // Case numbers beyond the analysis' cases add nothing; a word that is no group has code 0.
  UseModel(Model({"// TT", "PTTHANH", "   1   1   2", "TOHOPTAI", "KTH=2", "  HTDT",
                  "   2      HSTH=1,1,1,1", "   7      HSTH=1,1,1,1", "   0      HSTH=1,1,1,1",
                  "", "  QHNT", "   HTDT  XX  TT", "", "KETQUA", "  TT", "   1  HSTH=1,1,1,1"}));
  const std::string path = Lib.ModelPath;
  ResetLibraryState();
  UseModel(path);
  Lib.SchemeLoadCaseCount = 6;
  ReadLoadCombinationSettings();
  EXPECT_EQ(Lib.LoadGroups[kGroupTT].Count, 0);  // its line lies after the section
  ASSERT_EQ(Lib.LoadGroups[kGroupHTDT].Count, 1);
  EXPECT_EQ(Lib.LoadGroups[kGroupHTDT].Entries[1].LoadCase, 2);
  const GroupRelationRow& row = Lib.GroupRelations.Rows[1];
  EXPECT_EQ(row.ItemCount, 3);
  EXPECT_EQ(row.Codes[1], kGroupHTDT);
  EXPECT_EQ(row.Codes[2], 0);
  EXPECT_EQ(row.Codes[3], kGroupTT);
}

TEST_F(SettingsTest, UserCombinationsWithSrssEntries) {
  UseModel(Fixture("portal/portal-user.vef"));
  Lib.SchemeLoadCaseCount = 6;
  ReadLoadCombinationSettings();
  EXPECT_EQ(Lib.KthMode, 3);
  EXPECT_EQ(Lib.LongTermCase, 1);
  ASSERT_EQ(Lib.Combinations.Count(), 4u);
  const Knhomtai& c3 = Lib.Combinations[3];
  ASSERT_EQ(c3.TermCount, 3);
  EXPECT_EQ(c3.Terms[2].LoadCase, 2);
  EXPECT_EQ(c3.Terms[2].AppliedFactor, 0.9);
  EXPECT_EQ(c3.Terms[2].Srss, 0);
  EXPECT_EQ(c3.Name, "");
  // 1,1.00  3,-1.00  6,-1.00: dead load plus the SRSS of cases 3 and 6.
  const Knhomtai& c4 = Lib.Combinations[4];
  ASSERT_EQ(c4.TermCount, 3);
  EXPECT_EQ(c4.Terms[1].Srss, 0);
  EXPECT_EQ(c4.Terms[2].LoadCase, 3);
  EXPECT_EQ(c4.Terms[2].AppliedFactor, 1.0);
  EXPECT_EQ(c4.Terms[2].Srss, 1);
  EXPECT_EQ(c4.Terms[3].LoadCase, 6);
  EXPECT_EQ(c4.Terms[3].Srss, 1);
  EXPECT_TRUE(sink_.messages.empty());

  UseModel(Model({"// T", "TOHOPTAI", "KTH=3", "C long-term case", "  X=TT", "   1  1,1.1  2,0.9",
                  "", "   2  1,1.00"}));
  ReadLoadCombinationSettings();
  EXPECT_EQ(sink_.messages,
            std::vector<std::string>{"Trường hợp tải trọng dài hạn không hợp lệ."});
  ASSERT_EQ(Lib.Combinations.Count(), 1u);  // the empty line ends the list
  EXPECT_EQ(Lib.Combinations[1].Terms[1].AppliedFactor, 1.1);
  EXPECT_EQ(Lib.Combinations[1].Terms[2].AppliedFactor, 0.9);

  // No section, or no usable mode: nothing read.
  ResetLibraryState();
  UseModel(Model({"// T", "TOHOPTAI", "KTH=A", "   1  1,1.00"}));
  ReadLoadCombinationSettings();
  EXPECT_EQ(Lib.KthMode, 0);
  EXPECT_EQ(Lib.Combinations.Count(), 0u);
}

// The example models shipped with the program, as the model file writer wrote them.
TEST_F(SettingsTest, ExampleModels) {
  const std::string examples = std::string(VEK_FIXTURES_DIR) + "/../../examples/";
  struct Example {
    const char* file;
    int cases, force, length, mode;
    double dx, dy;
    std::vector<int> kinds;
  };
  const Example list[] = {
      {"portal-24m.vef", 4, units::kForceT, units::kLengthM, 1, 0.05, 0.10, {1, 2, 4, 5}},
      {"portal-24m-crane.vef", 10, units::kForceT, units::kLengthM, 1, 0.05, 0.10,
       {1, 2, 4, 5, 12, 13, 14, 15, 16, 17}},
      {"two-span-kn-cm.vef", 5, units::kForceKN, units::kLengthCM, 3, 4, 7.2, {}},
  };
  for (const Example& e : list) {
    SCOPED_TRACE(e.file);
    ResetLibraryState();
    UseModel(examples + e.file);
    Lib.SchemeLoadCaseCount = static_cast<std::uint8_t>(e.cases);
    ASSERT_TRUE(ReadSystemSettings());
    // The title is the file's first comment line: the frame, its bracing and effective lengths.
    EXPECT_EQ(Lib.TitleLine.rfind("Khung ", 0), 0u) << Lib.TitleLine;
    EXPECT_EQ(Lib.ForceUnitCode, e.force);
    EXPECT_EQ(Lib.LengthUnitCode, e.length);
    // The examples run with the overall and local stability checks.
    EXPECT_TRUE(Lib.CheckOverallBeams && Lib.CheckLocalBeams);
    EXPECT_TRUE(Lib.CheckOverallColumns && Lib.CheckLocalColumns);
    EXPECT_TRUE(Lib.DisplacementRedesignBeams);
    ReadAllowedDisplacements();
    EXPECT_DOUBLE_EQ(Lib.AllowedDx, e.dx);
    EXPECT_DOUBLE_EQ(Lib.AllowedDy, e.dy);
    ReadLoadCombinationSettings();
    EXPECT_EQ(Lib.KthMode, e.mode);
    for (std::size_t k = 0; k < e.kinds.size(); ++k)
      EXPECT_EQ(Lib.LoadCases[k + 1].Kind, e.kinds[k]) << k + 1;
  }
  EXPECT_TRUE(sink_.messages.empty());
  // two-span-kn-cm: six combinations over the long-term case 1.
  EXPECT_EQ(Lib.LongTermCase, 1);
  ASSERT_EQ(Lib.Combinations.Count(), 6u);
  EXPECT_EQ(Lib.Combinations[5].TermCount, 4);
  EXPECT_EQ(Lib.Combinations[5].Terms[4].LoadCase, 4);
  EXPECT_EQ(Lib.Combinations[5].Terms[4].AppliedFactor, 0.9);
}

// The design input through the library's design-data step on the portal read from its solver
// input.
class DesignInputTest : public testing::Test {
 protected:
  DesignInputTest() {
    fs::create_directory(dir_.Path() / "prog");
    SetProgramDirOverride(dir_.File("prog"));
    for (const char* f : {"portal.S2K", "portal.tat", "portal.vef"})
      dctest::CopyFixture(dir_, std::string("portal/") + f, f);
    WriteBytes(dir_.Path() / "prog" / kHandOverFile, dir_.File("portal.vef") + "\r\n");
    StepReadConfiguration();
    StepReadStructure();
  }
  ~DesignInputTest() override { SetProgramDirOverride(""); }
  void Tat(const std::string& text) { WriteBytes(dir_.File("portal.tat"), text); }
  ScratchDir dir_;
  RecordingMessageSink sink_;
};

TEST_F(DesignInputTest, PortalDesignedToTcvn) {
  StepReadDesignData();
  EXPECT_TRUE(Lib.IsDesignRun);
  EXPECT_EQ(Lib.DesignCode, 1);
  EXPECT_EQ(Lib.ColumnCount, 2);
  EXPECT_EQ(Lib.BeamCount, 4);
  EXPECT_EQ(Lib.RolledBeamDesignCount + Lib.RolledColumnDesignCount, 0);
  const Kpt& column = Lib.Members[1];  // element 1
  EXPECT_EQ(column.MemberKind, kMemberColumn);
  for (int p = 1; p <= 5; ++p) {
    SCOPED_TRACE(p);
    const PositionRec& pos = column.Positions[p];
    EXPECT_EQ(pos.MemberKindCopy, kMemberColumn);
    EXPECT_EQ(pos.PositionTask, kTaskDesign);
    EXPECT_FLOAT_EQ(pos.E, 21000000);
    EXPECT_FLOAT_EQ(pos.R, 21000);
    EXPECT_FLOAT_EQ(pos.Rc, 12180);
    EXPECT_FLOAT_EQ(pos.Fy, 24000);
    EXPECT_FLOAT_EQ(pos.HSPX, 0.3f);
    EXPECT_FLOAT_EQ(pos.mu1, 1.5f);
    EXPECT_FLOAT_EQ(pos.l0x, 9.0f);  // 6 m x 1.5
    EXPECT_FLOAT_EQ(pos.l0y, 6.0f);
    EXPECT_FLOAT_EQ(pos.gammaC, 1);
    EXPECT_FLOAT_EQ(pos.HSTD, 1.1f);
    EXPECT_EQ(pos.GrowthMode, 1);
    ASSERT_EQ(pos.ThicknessCount, 40);  // "TC": 1 mm to 40 mm, in metres
    EXPECT_FLOAT_EQ(pos.Thicknesses[0], 0.001f);
    EXPECT_FLOAT_EQ(pos.Thicknesses[39], 0.040f);
    EXPECT_DOUBLE_EQ(pos.TLBH, 0.3);
  }
  const PositionRec& beam = Lib.Members[3].Positions[2];  // element 5
  EXPECT_EQ(Lib.Members[3].MemberKind, kMemberBeam);
  EXPECT_FLOAT_EQ(beam.mu1, 2);
  EXPECT_FLOAT_EQ(beam.mu2, 4);
  EXPECT_FLOAT_EQ(beam.gammaC, 0.95f);
  EXPECT_EQ(beam.GrowthMode, 2);
  EXPECT_FLOAT_EQ(beam.FixedDepth, 0.6f);
  ASSERT_EQ(beam.ThicknessCount, 4);
  EXPECT_FLOAT_EQ(beam.Thicknesses[3], 0.012f);
  // The continuous members and the corner nodes.
  ASSERT_EQ(Lib.ContinuousMembers.Count(), 4u);
  const ContinuousMemberRec& rafter = Lib.ContinuousMembers[2];
  EXPECT_EQ(rafter.MemberNumber, 2);
  ASSERT_EQ(rafter.ElementCount, 2);
  EXPECT_EQ(rafter.ElementNumbers[1], 5);
  EXPECT_EQ(Lib.CornerNodes.Count(), 5u);
  EXPECT_EQ(Lib.CornerNodes[5], 5);
  CheckSectionData();
  EXPECT_TRUE(Lib.DataValid);
  EXPECT_TRUE(sink_.messages.empty());
}

TEST_F(DesignInputTest, PortalCheckedToAiscLrfd) {
  Tat(ReadBytes(Fixture("portal/portal-check.tat")));
  StepReadDesignData();
  EXPECT_FALSE(Lib.IsDesignRun);
  EXPECT_EQ(Lib.DesignCode, 3);
  const PositionRec& beam = Lib.Members[2].Positions[1];
  EXPECT_EQ(beam.PositionTask, kTaskCheck);
  EXPECT_EQ(beam.mu1, 0.0f);  // AISC factors are taken as given
  EXPECT_FLOAT_EQ(beam.gammaC, 0.9f);
  EXPECT_EQ(beam.ThicknessCount, 0);
  CheckSectionData();
  EXPECT_TRUE(Lib.DataValid);
}

TEST_F(DesignInputTest, LinesAndTheirDefaults) {
  const std::string head = "VAT LIEU\r\nTC E=21000000 R=21000 RC=12180 FY=24000 HSPX=0.3\r\n";
  // Beam lines come before column lines whatever their order in the file; a member named on both
  // ends with the later kind.
  Tat(head + "THIET KE\r\nTCVN 4\r\nTKCOT\r\n2 KTK=3,0.25\r\nTKDAM\r\n*\r\n"
             "TC TD=ITH MUY=0,0 HSTD=0.8 KTK=1 CDT=TC\r\n1,X,99 MUY=0.5,2 GM=0.9 CDT=10,12\r\n"
             "4DEN6 MUY=7,7\r\nKET THUC\r\n");
  StepReadDesignData();
  const PositionRec& b = Lib.Members[6].Positions[3];  // element 4: the TC line only
  EXPECT_EQ(Lib.Members[6].MemberKind, kMemberBeam);
  EXPECT_FLOAT_EQ(b.mu1, 1);  // TCVN beams: 0 becomes 1
  EXPECT_FLOAT_EQ(b.mu2, 1);
  EXPECT_FLOAT_EQ(b.HSTD, 1);  // below 1 becomes 1
  EXPECT_FLOAT_EQ(b.gammaC, 1);  // no GM=: the factor 1
  EXPECT_EQ(b.ThicknessCount, 40);
  const PositionRec& one = Lib.Members[1].Positions[1];
  EXPECT_FLOAT_EQ(one.mu1, 0.5f);
  EXPECT_FLOAT_EQ(one.gammaC, 0.9f);
  EXPECT_EQ(one.ThicknessCount, 2);
  EXPECT_EQ(one.GrowthMode, 0);  // no KTK= on its line
  const Kpt& two = Lib.Members[2];  // element 2, named by TC and then as a column
  EXPECT_EQ(two.MemberKind, kMemberColumn);
  EXPECT_EQ(two.Positions[1].GrowthMode, 3);
  EXPECT_FLOAT_EQ(two.Positions[1].FixedWidth, 0.25f);
  EXPECT_FLOAT_EQ(two.Positions[1].mu1, 0);  // columns keep 0
  EXPECT_EQ(Lib.BeamCount, 7);               // TC (6) and element 1
  EXPECT_EQ(Lib.ColumnCount, 1);

  // AISC design: beam lines design rolled sections and count them.
  Tat(head + "THIET KE\r\nAISC-ASD 4\r\nTKDAM\r\n2,3 MUY=0,0 HSTD=0\r\nKET THUC\r\n");
  StepReadConfiguration();
  StepReadStructure();
  StepReadDesignData();
  EXPECT_EQ(Lib.DesignCode, 2);
  EXPECT_EQ(Lib.RolledBeamDesignCount, 2);
  EXPECT_FLOAT_EQ(Lib.Members[2].Positions[1].mu1, 0);
  EXPECT_FLOAT_EQ(Lib.Members[2].Positions[1].HSTD, 1);  // exactly 0 becomes 1
  // Without a design type "TD=" a beam line designs a rolled section.
  EXPECT_EQ(Lib.Members[2].Positions[1].SectionKind, kSectionRolled);
  EXPECT_EQ(Lib.Members[2].Positions[1].RolledRow, 0);

  // A code line of one word: no code under THIET KE, TCVN under KIEM TRA.
  for (const auto& [section, code] : {std::pair{"THIET KE", 0}, std::pair{"KIEM TRA", 1}}) {
    Tat(head + section + "\r\nTCVN\r\nKET THUC\r\n");
    StepReadConfiguration();
    StepReadStructure();
    StepReadDesignData();
    EXPECT_EQ(Lib.DesignCode, code) << section;
  }
}

// A fixed depth (KTK=2) or width (KTK=3) is its own line's: a line of another mode after it fixes
// nothing. Carried on, a column designed free took the fixed depth of the line before, and of two
// mirrored rafter ends one read after the fixed-depth middle of the rafter and one before it, so
// that the frame no longer read as symmetric and its mirrored members were not paired.
TEST_F(DesignInputTest, AFixedSizeStaysWithItsLine) {
  const std::string head = "VAT LIEU\r\nTC E=21000000 R=21000 RC=12180 FY=24000 HSPX=0.3\r\n";
  Tat(head + "THIET KE\r\nTCVN 4\r\nTKCOT\r\n1 TD=ITH KTK=2,0.5 MUY=1,1 CDT=TC HSTD=1.05\r\n"
             "4 TD=ITH KTK=1 MUY=1,1 CDT=TC HSTD=1.05\r\nTKDAM\r\n"
             "2,5 TD=ITH KTK=3,0.25 MUY=1,1 CDT=TC HSTD=1.05\r\n"
             "3,6 TD=ITH KTK=1 MUY=1,1 CDT=TC HSTD=1.05\r\nKET THUC\r\n");
  StepReadDesignData();
  struct Expect {
    int member;
    int mode;
    float depth, width;
  };
  // Beam lines are read first: 3 and 6 after the fixed width of 2 and 5, column 1 after them,
  // column 4 after the fixed depth of 1.
  const Expect expected[] = {{1, 2, 0.5f, 0}, {4, 1, 0, 0}, {2, 3, 0, 0.25f},
                             {5, 3, 0, 0.25f}, {3, 1, 0, 0},   {6, 1, 0, 0}};
  for (const Expect& e : expected) {
    SCOPED_TRACE(e.member);
    for (int p = 1; p <= 5; ++p) {
      const PositionRec& pos = Lib.Members[KptIndexByNumber(e.member)].Positions[p];
      EXPECT_EQ(pos.GrowthMode, e.mode);
      EXPECT_FLOAT_EQ(pos.FixedDepth, e.depth);
      EXPECT_FLOAT_EQ(pos.FixedWidth, e.width);
    }
  }
}

TEST_F(DesignInputTest, AiscDesignSectionKindFollowsTheDesignType) {
  const std::string head = "VAT LIEU\r\nTC E=21000000 R=21000 RC=12180 FY=24000 HSPX=0.3\r\n";
  Tat(head +
      "THIET KE\r\nAISC-LRFD 4\r\nTKCOT\r\n1 TD=ITH KTK=1 MUY=1,1 CDT=TC HSTD=1\r\n"
      "4 TD=I20 KTK=1 MUY=1,1 CDT=TC HSTD=1\r\nTKDAM\r\n2 TD=ITH KTK=1 MUY=1,1 HSTD=1\r\n"
      "3,5 TD=I18a KTK=1 MUY=1,1 HSTD=1\r\n6 TD=I99 KTK=1 MUY=1,1 HSTD=1\r\nKET THUC\r\n");
  StepReadDesignData();
  struct Expect {
    int member;
    std::uint8_t kind;
    const char* row;  // name of the rolled row, "" for none
  };
  const Expect expected[] = {{1, kSectionWelded, ""}, {4, kSectionRolled, "20"},
                             {2, kSectionWelded, ""}, {3, kSectionRolled, "18a"},
                             {5, kSectionRolled, "18a"}, {6, kSectionRolled, ""}};
  for (const Expect& e : expected) {
    SCOPED_TRACE(e.member);
    for (int p = 1; p <= 5; ++p) {
      const PositionRec& pos = Lib.Members[KptIndexByNumber(e.member)].Positions[p];
      EXPECT_EQ(pos.SectionKind, e.kind);
      EXPECT_EQ(pos.RolledRow == 0 ? std::string() : SteelTables.RolledSections[pos.RolledRow].Name,
                e.row);
    }
  }
  EXPECT_EQ(Lib.RolledColumnDesignCount, 1);
  EXPECT_EQ(Lib.RolledBeamDesignCount, 3);
}

TEST_F(DesignInputTest, SectionDataCheck) {
  StepReadDesignData();
  CheckSectionData();
  EXPECT_TRUE(Lib.DataValid);
  struct Case {
    const char* what;
    void (*spoil)(PositionRec&);
  };
  const Case cases[] = {
      {"b 0", [](PositionRec& p) { p.b = 0; }},
      {"h negative", [](PositionRec& p) { p.h = -0.3f; }},
      {"tf negative", [](PositionRec& p) { p.tf = -0.01f; }},
      {"tw 0", [](PositionRec& p) { p.tw = 0; }},
      {"E 0", [](PositionRec& p) { p.E = 0; }},
      {"R 0 (TCVN)", [](PositionRec& p) { p.R = 0; }},
      {"Rc negative (TCVN)", [](PositionRec& p) { p.Rc = -1; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PositionRec& pos = Lib.Members[4].Positions[5];
    const PositionRec keep = pos;
    c.spoil(pos);
    CheckSectionData();
    EXPECT_FALSE(Lib.DataValid);
    pos.PositionTask = kTaskNone;  // a position that is not treated is not checked
    CheckSectionData();
    EXPECT_TRUE(Lib.DataValid);
    pos = keep;
  }
  // Fy counts only for the AISC codes.
  Lib.Members[4].Positions[5].Fy = 0;
  CheckSectionData();
  EXPECT_TRUE(Lib.DataValid);
  Lib.DesignCode = 2;
  CheckSectionData();
  EXPECT_FALSE(Lib.DataValid);
}

}  // namespace
}  // namespace vek::dc
