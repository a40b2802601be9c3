#include <gtest/gtest.h>

#include <filesystem>

#include "common/messagesink.h"
#include "common/programdir.h"
#include "common/units.h"
#include "designcheck/datamodel.h"
#include "designcheck/errors.h"
#include "designcheck/runsteps.h"
#include "designcheck/steeltables.h"
#include "designcheck/toolkit.h"
#include "designcheck/units.h"
#include "scratchdir.h"

namespace vek::dc {
namespace {

namespace fs = std::filesystem;
using dctest::ScratchDir;
using dctest::WriteBytes;

// The current folder is a scratch folder; the program folder (where "vekin.sys" lies) is its
// subfolder "prog".
class RunStepsTest : public testing::Test {
 protected:
  RunStepsTest() {
    fs::create_directory(dir_.Path() / "prog");
    SetProgramDirOverride(dir_.File("prog"));
  }
  ~RunStepsTest() override { SetProgramDirOverride(""); }
  void HandOver(const std::string& modelPath) {
    WriteBytes(dir_.Path() / "prog" / kHandOverFile, modelPath + "\r\n");
  }
  ScratchDir dir_;
  RecordingMessageSink sink_;
};

TEST_F(RunStepsTest, FirstStepResetsEverythingAPassCouldHaveLeft) {
  Lib.CapacityOk = Lib.OverallStabilityOk = Lib.LocalStabilityOk = Lib.DxOk = Lib.DyOk = true;
  Lib.RedesignRequested = Lib.IsDesignRun = Lib.DataValid = true;
  Lib.DesignCode = 2;
  Lib.AllowedDy = 0.5;
  Lib.ModelPath = "/old/model.vef";
  Lib.HandOverFileOpen = true;
  Lib.Members.Add().Number = 7;
  Lib.Nodes.Add();
  Lib.Combinations.Add().Name = "1,2";
  Lib.LoadCases[3].Kind = 4;
  Lib.DisplacementExtremes[kDyMax].Dy = 0.7f;
  SteelTables.Eccentricity[2][2] = 0.5f;
  HeadBuf[1] = "old";

  StepReadConfiguration();  // no "vekin.sys": silently no model path

  EXPECT_FALSE(Lib.CapacityOk || Lib.OverallStabilityOk || Lib.LocalStabilityOk || Lib.DxOk ||
               Lib.DyOk || Lib.RedesignRequested || Lib.IsDesignRun || Lib.DataValid);
  EXPECT_EQ(Lib.DesignCode, 0);
  EXPECT_EQ(Lib.AllowedDy, 0.0);
  EXPECT_EQ(Lib.ModelPath, "");
  EXPECT_FALSE(Lib.HandOverFileOpen);
  EXPECT_EQ(Lib.Members.Count(), 0u);
  EXPECT_EQ(Lib.Nodes.Count(), 0u);
  EXPECT_EQ(Lib.Combinations.Count(), 0u);
  EXPECT_EQ(Lib.LoadCases[3].Kind, 0);
  EXPECT_EQ(Lib.DisplacementExtremes[kDyMax].Dy, 0.0f);
  EXPECT_EQ(SteelTables.Eccentricity[2][2], 0.0f);
  EXPECT_EQ(HeadBuf[1], "");
  // The built-in tables are loaded again; without a model there is no work folder, so no table is
  // written, and never into the current folder.
  EXPECT_EQ(SteelTables.PlateGradeCount, 13);
  EXPECT_EQ(SteelTables.RolledSections[23].Name, "60");
  EXPECT_FALSE(fs::exists(kPlateGradeFile));
  EXPECT_FALSE(fs::exists(kRolledSectionFile));
  EXPECT_TRUE(sink_.messages.empty());
}

TEST_F(RunStepsTest, CompanionNamesFromTheHandOverFile) {
  fs::create_directory(dir_.Path() / "w");
  const std::string w = dir_.File("w");
  HandOver(w + "/Frame.VEF");
  StepReadConfiguration();
  EXPECT_EQ(Lib.ModelPath, w + "/Frame.VEF");
  StepReadStructure();
  EXPECT_EQ(Lib.S2kPath, w + "/Frame.S2K");
  EXPECT_EQ(Lib.OutPath, w + "/Frame.OUT");
  EXPECT_EQ(Lib.ForceComponentCount, 3);
  // The hand-over file was closed by step 2; closing it again fails.
  EXPECT_THROW(StepReadStructure(), DesignIoError);

  HandOver(w + "/frame");  // a path without an extension keeps its whole text
  StepReadDesignData();
  EXPECT_EQ(Lib.SecondModelPath, w + "/frame");
  EXPECT_EQ(Lib.TatPath, w + "/Frame.tat");  // the names come from the path of step 1
  Lib.ModelPath = w + "/frame";
  EXPECT_EQ(CompanionPath(".S2K"), w + "/frame.S2K");
  EXPECT_EQ(CompanionPath(".TH"), w + "/frame.th");
  // The only message: step 2 found no solver input under the name.
  EXPECT_EQ(sink_.messages,
            std::vector<std::string>{
                "Tệp tin " + w + "/Frame.S2K không thấy trên thư mục hiện hành..."});
}

TEST_F(RunStepsTest, MissingHandOverFile) {
  StepReadConfiguration();
  EXPECT_TRUE(sink_.messages.empty());
  // One message for each of the two names, then the close of the never opened file fails.
  EXPECT_THROW(StepReadStructure(), DesignIoError);
  EXPECT_EQ(sink_.messages,
            std::vector<std::string>(2, "Tên tệp tin không hợp lệ!"));
  EXPECT_THROW(StepReadDesignData(), DesignIoError);
}

// A hand-over file whose first line is "." or empty names no model: as if it were missing.
TEST_F(RunStepsTest, AHandOverFileNamingNoModelIsRefused) {
  for (const char* line : {".", ""}) {
    sink_.messages.clear();
    HandOver(line);
    StepReadConfiguration();
    EXPECT_THROW(StepReadStructure(), DesignIoError) << line;
    EXPECT_EQ(sink_.messages, std::vector<std::string>(2, "Tên tệp tin không hợp lệ!")) << line;
  }
}

TEST_F(RunStepsTest, MarkerFiles) {
  HandOver(dir_.File("frame.vef"));  // the storing step writes the result files beside it
  StepReadConfiguration();
  StepReadStructure();
  WriteBytes(kForceMarkerFile, "x");
  StepCombineMemberForces();
  EXPECT_FALSE(fs::exists(kForceMarkerFile));
  EXPECT_EQ(Lib.MarkerName, kForceMarkerFile);
  WriteBytes(kDesignMarkerFile, "x");
  StepReadDesignData();
  EXPECT_FALSE(fs::exists(kDesignMarkerFile));
  StepStoreResults();
  EXPECT_TRUE(fs::exists(kDesignMarkerFile));
  EXPECT_EQ(fs::file_size(kDesignMarkerFile), 0u);
  EXPECT_FALSE(fs::exists(kForceMarkerFile));  // no step creates it
}

// The displacement tests compare the structure-wide extremes with the allowed values: a limit of
// at most 1e-5 switches its test off, a value equal to the limit passes.
TEST_F(RunStepsTest, DisplacementTests) {
  struct Case {
    double allowed;
    float largest, smallest;
    bool ok;
  };
  const Case cases[] = {
      {0.5, 0.6f, 0.0f, false}, {0.5, 0.0f, -0.6f, false}, {0.5, 0.5f, -0.5f, true},
      {0.0, 0.6f, -0.6f, true}, {1e-5, 0.6f, 0.0f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.allowed << " " << c.largest << " " << c.smallest);
    for (bool vertical : {true, false}) {
      ResetLibraryState();
      Lib.DxOk = Lib.DyOk = true;
      Lib.DisplacementRedesignColumns = Lib.DisplacementRedesignBeams = true;
      if (vertical) {
        Lib.AllowedDy = c.allowed;
        Lib.DisplacementExtremes[kDyMax].Dy = c.largest;
        Lib.DisplacementExtremes[kDyMin].Dy = c.smallest;
      } else {
        Lib.AllowedDx = c.allowed;
        Lib.DisplacementExtremes[kDxMax].Dx = c.largest;
        Lib.DisplacementExtremes[kDxMin].Dx = c.smallest;
      }
      TestNodeDisplacements();
      EXPECT_EQ(vertical ? Lib.DyOk : Lib.DxOk, c.ok);
      EXPECT_TRUE(vertical ? Lib.DxOk : Lib.DyOk);
      EXPECT_EQ(Lib.RedesignRequested, !c.ok);
    }
  }
  ResetLibraryState();
  Lib.DyOk = true;
  Lib.AllowedDy = 0.5;
  Lib.DisplacementExtremes[kDyMax].Dy = 0.6f;
  TestNodeDisplacements();  // without the redesign switch only the flag falls
  EXPECT_FALSE(Lib.DyOk);
  EXPECT_FALSE(Lib.RedesignRequested);
}

// A flag holds only where its check ran: a pass that checks no position, or tests no
// displacement against a limit, reports that check false; a check that runs and holds sets it.
TEST_F(RunStepsTest, FlagsHoldOnlyForChecksThatRan) {
  // A column of 6 m, 400 x 200 x 8 x 10 mm, to be checked without forces: every check holds.
  auto column = [] {
    Kpt& m = Lib.Members.Add();
    m.Number = 1;
    m.Length = 6;
    m.StationCount = 5;
    m.MemberKind = kMemberColumn;
    for (int p = 1; p <= 5; ++p) {
      PositionRec& pos = m.Positions[p];
      pos.PositionTask = kTaskCheck;
      pos.MemberKindCopy = kMemberColumn;
      pos.E = 2.1e7f;
      pos.R = 21000;
      pos.Rc = 12180;
      pos.Fy = 24000;
      pos.b = 0.2f;
      pos.h = 0.4f;
      pos.tf = 0.01f;
      pos.tw = 0.008f;
      pos.mu1 = pos.mu2 = 1;
      pos.l0x = pos.l0y = 6;
      pos.gammaC = 1;
      pos.SegmentLength = 6;
    }
  };
  struct Case {
    const char* what;
    std::uint8_t code;
    bool member, combined;
    double dx, dy;
    bool members, dxOk, dyOk;
  };
  const Case cases[] = {
      {"no member", 1, false, true, 0.02, 0.03, false, true, true},
      {"no code the driver knows", 0, true, true, 0.02, 0.03, false, true, true},
      {"no displacements combined", 1, true, false, 0.02, 0.03, true, false, false},
      {"no horizontal limit", 1, true, true, 0, 0.03, true, false, true},
      {"every check runs", 1, true, true, 0.02, 0.03, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetLibraryState();
    sink_.messages.clear();
    Lib.PositionCount = 5;
    Lib.DesignCode = c.code;
    Lib.ForceUnitCode = units::kForceT;
    Lib.LengthUnitCode = units::kLengthM;
    if (c.member) column();
    Lib.DisplacementsCombined = c.combined;  // every extreme 0: within any limit
    Lib.AllowedDx = c.dx;
    Lib.AllowedDy = c.dy;
    StepDesignCheckMembers();
    EXPECT_EQ(Lib.CapacityOk, c.members);
    EXPECT_EQ(Lib.OverallStabilityOk, c.members);
    EXPECT_EQ(Lib.LocalStabilityOk, c.members);
    EXPECT_EQ(Lib.DxOk, c.dxOk);
    EXPECT_EQ(Lib.DyOk, c.dyOk);
    // A pass that checks no member says so.
    EXPECT_EQ(sink_.messages.size(), c.members ? 0u : 1u);
  }
}

// A folder in place of a table file or of the hand-over file fails the first step rather than
// read as an empty table (no plate grades, an eccentricity table of zeros) or no model path.
TEST_F(RunStepsTest, AFolderInPlaceOfAFileFailsTheFirstStep) {
  // The tables lie beside the model the hand-over file names.
  fs::create_directory(dir_.Path() / "w");
  HandOver(dir_.File("w") + "/frame.vef");
  fs::create_directory(dir_.Path() / "w" / kPlateGradeFile);
  EXPECT_THROW(StepReadConfiguration(), DesignIoError);
  fs::remove(dir_.Path() / "w" / kPlateGradeFile);
  fs::create_directory(dir_.Path() / "w" / kEccentricityFile);
  EXPECT_THROW(LoadEccentricityTable(), DesignIoError);
  fs::remove(dir_.Path() / "w" / kEccentricityFile);
  fs::remove(dir_.Path() / "prog" / kHandOverFile);
  fs::create_directory(dir_.Path() / "prog" / kHandOverFile);
  EXPECT_THROW(StepReadConfiguration(), DesignInputError);
  ASSERT_EQ(sink_.messages.size(), 1u);
  EXPECT_NE(sink_.messages[0].find(std::string(kHandOverFile) + " is a folder, not a file"),
            std::string::npos);
}

TEST_F(RunStepsTest, SectionSearchOnlyInADesignProblem) {
  ResetLibraryState();
  StepSearchSections();
  EXPECT_FALSE(Lib.RedesignRequested);
  Lib.IsDesignRun = true;
  Lib.DataValid = true;  // the check step ran on valid section data
  Lib.CapacityOk = true;
  Lib.OverallStabilityOk = false;  // fails, but its switch is off
  StepSearchSections();
  EXPECT_FALSE(Lib.RedesignRequested);
  Lib.CheckOverallBeams = true;
  StepSearchSections();
  EXPECT_TRUE(Lib.RedesignRequested);
}

TEST(DataModel, LookUpsByNumber) {
  ResetLibraryState();
  for (int n : {4, 9, 4}) Lib.Members.Add().Number = static_cast<std::uint16_t>(n);
  Lib.Members[3].Length = 2.5f;
  for (int n : {1, 2}) Lib.Nodes.Add().Number = static_cast<std::int16_t>(n);
  EXPECT_EQ(KptIndexByNumber(4), 1);  // the first of two members with one number
  EXPECT_EQ(KptIndexByNumber(9), 2);
  EXPECT_EQ(KptIndexByNumber(5), 0);
  EXPECT_EQ(KnutIndexByNumber(2), 2);
  std::uint16_t i = 99;
  EXPECT_FALSE(FindNodeByNumber(3, i));
  EXPECT_EQ(i, 0);
  EXPECT_TRUE(FindMemberByNumber(9, i));
  EXPECT_EQ(i, 2);
  // A number that no record carries reads the zero record of slot 0.
  EXPECT_EQ(Lib.Members[KptIndexByNumber(5)].Length, 0.0f);
  EXPECT_THROW(Lib.Members[4], std::out_of_range);

  // The look-ups follow records added, renumbered in place and cleared since the last one.
  Lib.Members.Add().Number = 5;
  EXPECT_EQ(KptIndexByNumber(5), 4);
  Lib.Members[1].Number = 6;
  EXPECT_EQ(KptIndexByNumber(6), 1);
  EXPECT_EQ(KptIndexByNumber(4), 3);
  Lib.Members[2].Number = 7;
  EXPECT_EQ(KptIndexByNumber(9), 0);
  EXPECT_EQ(KptIndexByNumber(7), 2);
  Lib.Members.Clear();
  Lib.Members.Add().Number = 9;
  EXPECT_EQ(KptIndexByNumber(9), 1);
  EXPECT_EQ(KptIndexByNumber(7), 0);
}

TEST(DataModel, ShortStringsOfTheRecordFiles) {
  ShortString<250> s;
  s.Set("1,2,5");
  EXPECT_EQ(s.length, 5);
  EXPECT_EQ(s.Get(), "1,2,5");
  s.Set(std::string(300, '7'));
  EXPECT_EQ(s.length, 250);
  s.Set("Tổ hợp");
  EXPECT_EQ(s.length, 6);  // one byte a character in TCVN3
  EXPECT_EQ(s.Get(), "Tổ hợp");
}

}  // namespace
}  // namespace vek::dc
