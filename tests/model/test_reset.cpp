#include <gtest/gtest.h>

#include "common/globalstate.h"
#include "model/modelupkeep.h"

namespace vek {
namespace {

// Gives every field of the model a value other than its empty-model value.
void FillEverything(TModel& m) {
  TGraphPoint n = MakeNode(1, 2, 3);
  n.Number = 4;
  n.Visible1 = n.Visible2 = n.Selected = n.SupportCode = n.DiemCoKet = 1;
  n.RNBT = 900;
  n.Springs = {1, {1, 2, 3, 4, 5, 6}};
  n.ConnectionType = 22;
  n.NodeLoads[3] = {1, {0, 0, -5, 0, 0, 0}};
  n.NodeDisplacements[50].Values[kUZ] = 0.01;
  m.Nodes = {n, n};
  m.LastNodeNumber = 4;

  TGraphLine b;
  b.Number = 2;
  b.StartNode = 4;
  b.EndNode = 5;
  b.Visible1 = b.Visible2 = b.Selected = b.LocalAxisCode = 1;
  b.AxisValues = {1, 2, 3};
  b.Material = "THEP";
  b.Section = "TD1";
  b.DesignDef = "TK1";
  b.CheckDef = "KT1";
  b.SectionPoints = {TSectionPoint{1, 2}};
  b.SectionPointFlags = {1};
  b.Loads[7].push_back(TBarLoad{kLoadWindFirst + 3, 0, 0.8, 0, 6});
  b.StartCode = "111110";
  b.EndCode = "011111";
  b.Shape = 3;
  b.NTD = 2;
  b.KCCCT = 0.5;
  b.ICCT = 1e-4;
  b.SectionEnds = {TSectionPoint{0, 0.5}, TSectionPoint{1, 0.8}};
  b.RigidZones = {0.1, 0.2, 1};
  b.StartOffsets = {1, 0, 0};
  b.EndOffsets = {0, 0, 1};
  m.Bars = {b};
  m.LastBarNumber = 2;

  m.GridX = {6, 6};
  m.GridY = {5};
  m.GridZ = {3};
  m.GridPoints = {MakeNode(6, 0, 0)};
  m.SupportCodes = {"111111", "110101"};
  const TVlThanh mat{"THEP", "THEP", 2.1e7, 21000, 12500, 22500, 7.85, 0.3, 1e-6};
  m.Materials = {mat};
  m.MaterialsWork = {mat, mat};
  TTKeThep design{"TK1", "TK1", "TD", 1, 1, 1, 1, 0, 0, 0, 0, 0, "ITH", "COT"};
  m.DesignDefs = {design};
  m.DesignDefsWork = {design};
  TKTraThep check{"KT1", "KT1", "ITH", "DAM", 1, 1, 1, 200, 500, 400, 8, 10};
  m.CheckDefs = {check};
  m.CheckDefsWork = {check};
  m.CurrentMaterial = mat;
  m.CurrentDesignDef = 1;
  m.CurrentCheckDef = 1;
  m.SteelCode = 3;
  m.IsDesignProblem = 0;
  m.TrussDesignDefined = 1;
  m.MemberInputEnabled = 1;
  m.ArchAxes = {TTrucKT{"3", "A", 2}};
  m.ArchAxesWork = {TTrucKT{"4", "B", 1}};
  m.Cranes = {TCauTruc{"CT1", 10, 0.75, 600, "NANG", "BCT3KP2-G"}};
  KieuDCT beam;
  beam.BarNumber = 2;
  beam.Span = 6;
  beam.SteelName = "THEP";
  beam.Computed = 1;
  beam.CraneIndex = 1;
  beam.Dmax = beam.Dmin = beam.T = beam.Eccentricity = 1;
  beam.WebHeight = beam.FlangeWidth = beam.WebThickness = beam.FlangeThickness = 1;
  m.CraneBeams = {beam};
  m.SelectedCrane = 1;
  m.SlHan.HHAN = 8;
  m.SlBuLong.Diameters = "20";
  m.SlBuLongNeo.RK = 1;
  m.BaseLevel = -1.5;
  m.ModelPlane = "XZ";
  m.RunCombine = 0;
  m.RunDesign = 0;
  m.RunConnections = m.RunDrawings = m.RunFromScratch = 1;
  m.CheckOverallStability = m.CheckLocalStability = m.CheckDisplacements = 1;
  m.IterationCount = 5;
  m.AllowedDriftX = 300;
  m.AllowedDriftY = 250;
  m.AnalysisPassed = 1;
  m.RunCount = 3;
  m.DesignResults.resize(2);
  m.DesignResults[1].MemberNumber = 7;
  m.Modified = 1;
  m.ModelLocked = 1;
  m.LoadCases[1] = {"TINHTAI", 0};
  m.LoadCases[2] = {"CAUTRUCDmax", 2};
  m.LoadCaseCount = 2;
  m.CurrentLoadCase = 2;
  m.LoadCaseList[1] = {"HOATTAI1", 0};
  m.LoadCaseListCount = 1;
  m.LoadCaseDefs[2] = {6, 1, 0.9, 1, 0.8, 2};
  m.LoadCaseDefs[40] = {1, 1, 1, 1, 0.95, 0};  // above the case count
  m.LoadCaseDefList[1] = {2, 1, 0.9, 1, 0.8, 0};
  m.WindZone = "II,B";
  m.TerrainType = kTerrainC;
  m.WindCsn = 1.2;
  m.CombinationMode = kCombinationUser;
  m.CombinationCaseCount = 2;
  const TGroupMember member{1, 1, 0.9, 1, 0.8};
  m.LoadGroups.LongTerm = {member};
  m.LoadGroups.Independent = {member};
  m.LoadGroups.Simultaneous = {member};
  m.LoadGroups.Exclusive = {member};
  m.LoadGroups.SpecialCombination = 1;
  m.LoadGroups.Special = {member};
  TNeverTogetherSet set;
  set.Groups = {2, 3};
  m.LoadGroups.NeverTogether = {set};
  Knhomtai comb;
  comb.Name = "TH1";
  comb.Entries = {TCombinationEntry{1, 1, 1, 0}, TCombinationEntry{2, 0.9, 0, 1}};
  comb.SrssFactor = 1;
  m.UserCombinations = {comb};
  m.LongTermCaseNumber = 1;
  TSrssGroup srss;
  srss.Members = {member};
  srss.SrssFactor = 1;
  m.SrssWindGroups = {srss};
  m.SrssQuakeGroups = {srss, srss};
  auto& d = m.Display;
  for (std::uint8_t* flag :
       {&d.ShowNodes, &d.ShowNodeNames, &d.ShowBarNames, &d.ShowBarSections, &d.ShowSupports,
        &d.ShowGrid, &d.ShowBarLoads, &d.ShowNodeLoads, &d.ShowLocalAxes, &d.ShowToolbar,
        &d.ShowMaterials, &d.ShowDesignDefs, &d.ShowLoadDiagram, &d.ShowContinuousBeams,
        &d.ShowTrussBars, &d.ShowTensionBars, &d.ShowCompressionBars, &d.ShowRigidZones,
        &d.ShowReleases, &d.DragFinished, &d.MouseStage, &d.PickPending, &d.RegionViewMode})
    *flag = static_cast<std::uint8_t>(*flag == 0 ? 2 : 0);
  d.DimNodes = {TDimPair{1, 2}};

  // Kept by the reset.
  m.LengthUnitFactor = 100;
  m.ForceUnitFactor = 10;
  m.ProblemKind = kProblemPlaneFrame;
  m.ProblemKindText = "PHANG";
  m.ModelTitle = "Nhà xưởng";
  m.DataFileName = "/w/frame.vef";
  m.BaseName = "/w/frame";
  m.TmpFileName = "/w/frame.tmp";
}

TEST(ResetModel, LeavesNothingOfTheModelBefore) {
  FillEverything(Model());
  const TModel filled = Model();
  ASSERT_NE(filled, TModel{});
  ResetModel();

  TModel expected;  // an empty model that keeps only the units, problem kind, title and files
  expected.LengthUnitFactor = 100;
  expected.ForceUnitFactor = 10;
  expected.ProblemKind = kProblemPlaneFrame;
  expected.ProblemKindText = "PHANG";
  expected.ModelTitle = "Nhà xưởng";
  expected.DataFileName = "/w/frame.vef";
  expected.BaseName = "/w/frame";
  expected.TmpFileName = "/w/frame.tmp";
  const TModel& m = Model();
  // The data a second model must never inherit, one by one for a readable failure.
  EXPECT_EQ(m.LoadCaseDefs, expected.LoadCaseDefs);
  EXPECT_EQ(m.LoadGroups, expected.LoadGroups);
  EXPECT_TRUE(m.UserCombinations.empty());
  EXPECT_TRUE(m.SrssWindGroups.empty());
  EXPECT_TRUE(m.SrssQuakeGroups.empty());
  EXPECT_EQ(m.LongTermCaseNumber, 0);
  EXPECT_EQ(m.AllowedDriftX, 0);
  EXPECT_EQ(m.AllowedDriftY, 0);
  EXPECT_EQ(m.RunCount, 0);
  EXPECT_TRUE(m.DesignResults.empty());
  EXPECT_EQ(m.Display, expected.Display);
  // And the whole model.
  EXPECT_TRUE(m == expected);
}

TEST(ResetModel, RestoresTheDefaultOptions) {
  FillEverything(Model());
  ResetModel();
  const TModel& m = Model();
  EXPECT_EQ(m.IterationCount, 1);
  EXPECT_EQ(m.SteelCode, kSteelCodeTcvn5575);
  EXPECT_EQ(m.IsDesignProblem, 1);
  EXPECT_EQ(m.SlBuLong.Diameters, "24,27,30");
  EXPECT_EQ(m.SlBuLongNeo.Diameters, "24,36,42,48,64,72,90,100");
  EXPECT_EQ(m.SlHan.RGT, 16425);
  EXPECT_EQ(m.SlBuLong.HSTC, 1.02);
  EXPECT_EQ(m.RunCombine, 1);
  EXPECT_EQ(m.RunDesign, 1);
  EXPECT_EQ(m.RunConnections + m.RunDrawings + m.RunFromScratch, 0);
  EXPECT_EQ(m.Display.ShowNodes + m.Display.ShowSupports + m.Display.ShowGrid +
                m.Display.ShowBarLoads + m.Display.ShowNodeLoads + m.Display.ShowToolbar +
                m.Display.ShowLoadDiagram + m.Display.DragFinished,
            8);
  EXPECT_EQ(m.Display.ShowNodeNames + m.Display.ShowReleases + m.Display.MouseStage, 0);
  EXPECT_TRUE(m.Nodes.empty());
  EXPECT_TRUE(m.Bars.empty());
  EXPECT_EQ(m.LastNodeNumber + m.LastBarNumber, 0);
}

TEST(ResetModel, ConnectionSettingsBackToTheirDefaults) {
  auto& m = Model();
  m.SlHan = TSlHan{2, 1, 1, 1, 1, 1, 1, 2, 1, 1};
  m.SlBuLong.LOAI = 1;
  m.SlBuLongNeo.Diameters = "30";
  SetDefaultConnectionSettings();
  EXPECT_EQ(m.SlHan.PPHAN, 0);
  EXPECT_EQ(m.SlHan.HHAN, 10);
  EXPECT_EQ(m.SlHan.RK, 18275);
  EXPECT_EQ(m.SlHan.RN, 21500);
  EXPECT_EQ(m.SlHan.RC, 12500);
  EXPECT_EQ(m.SlHan.RGH, 18000);
  EXPECT_EQ(m.SlHan.DKLV, 1);
  EXPECT_EQ(m.SlHan.BH, 0.7);
  EXPECT_EQ(m.SlHan.BB, 1);
  EXPECT_EQ(m.SlBuLong.LOAI, 3);
  EXPECT_EQ(m.SlBuLong.RK, 25550);
  EXPECT_EQ(m.SlBuLong.RC, 19000);
  EXPECT_EQ(m.SlBuLong.REM, 37000);
  EXPECT_EQ(m.SlBuLong.HSMS, 0.5);
  EXPECT_EQ(m.SlBuLongNeo.Diameters, "24,36,42,48,64,72,90,100");
  EXPECT_EQ(m.SlBuLongNeo.RK, 14600);
}

// The reset before each test (common/globalstate.h) also gives back what ResetModel keeps: the
// units, the title and the file names; and the program state of a first start.
TEST(GlobalModel, StateResetGivesTheModelAndProgramStateOfAStart) {
  FillEverything(Model());
  Model().ForceUnitFactor = 10;
  Model().LengthUnitFactor = 100;
  Model().DataFileName = "/w/frame.vef";
  Program().ActiveView = 2;
  Program().ShowReactions = 1;
  ResetGlobalState();
  EXPECT_TRUE(Model() == TModel());
  EXPECT_EQ(Program().ActiveView, 0);
  EXPECT_EQ(Program().ShowReactions, 0);
}

TEST(GlobalModel, MakeNodeRoundsToSinglePrecision) {
  const TGraphPoint p = MakeNode(1.1, 2.2, 3.3);
  EXPECT_EQ(p.X, 1.1f);
  EXPECT_EQ(p.Y, 2.2f);
  EXPECT_EQ(p.Z, 3.3f);
}

}  // namespace
}  // namespace vek
