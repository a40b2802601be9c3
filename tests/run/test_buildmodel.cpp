#include <gtest/gtest.h>

#include "model/windpressure.h"
#include "run/buildmodel.h"
#include "runtestutil.h"

namespace vek {
namespace {

using namespace runtest;

std::unique_ptr<TTructure> Build() {
  std::unique_ptr<TTructure> t;
  BuildAnalysisModel(Model(), t);
  return t;
}

TEST(BuildAnalysisModel, UnitsCodeLineAndCounts) {
  struct Case {
    int force, length;
    std::uint8_t forceCode, lengthCode;
  };
  for (const Case c : {Case{1, 1, 0, 0}, Case{10, 100, 1, 1}, Case{1000, 1000, 2, 2},
                       Case{10000, 1, 3, 0}}) {
    FreshModel();
    Model().ForceUnitFactor = c.force;
    Model().LengthUnitFactor = c.length;
    Model().SteelCode = kSteelCodeAiscLrfd;
    const auto t = Build();
    EXPECT_EQ(t->ForceUnit, c.forceCode) << c.force;
    EXPECT_EQ(t->LengthUnit, c.lengthCode) << c.length;
    EXPECT_EQ(t->CodeText, "AISC-LRFD 4");
    EXPECT_EQ(t->SegmentsPerMember, 22);
    EXPECT_TRUE(t->Loads.empty());
    EXPECT_FALSE(t->LengthTables);
  }
  FreshModel();
  Model().SteelCode = 7;
  SetCaseCount(3);
  const auto t = Build();
  EXPECT_EQ(t->CodeText, "");
  ASSERT_EQ(t->Loads.size(), 3u);
  EXPECT_EQ(t->Loads[2].Case, 3);
}

// A model in grams would reach the solver with its forces read as tonnes: it is refused with a
// message that names the unit, and the run can ask for that message before it builds.
TEST(BuildAnalysisModel, GramsAndUnknownUnitsAreRefused) {
  FreshModel();
  Model().ForceUnitFactor = 100000;
  EXPECT_NE(AnalysisUnitsProblem(Model()).find("(gram)"), std::string::npos);
  std::unique_ptr<TTructure> t;
  try {
    BuildAnalysisModel(Model(), t);
    FAIL() << "a model in grams was built";
  } catch (const AnalysisModelError& e) {
    EXPECT_EQ(std::string(e.what()), GetText(kMsgGramForceUnit));
  }
  EXPECT_TRUE(t);  // the model made so far stays with the caller
  Model().ForceUnitFactor = 1;
  Model().LengthUnitFactor = 10;
  EXPECT_EQ(AnalysisUnitsProblem(Model()), GetText(kMsgLengthUnit));
  EXPECT_THROW(Build(), AnalysisModelError);
  Model().LengthUnitFactor = 100;
  EXPECT_EQ(AnalysisUnitsProblem(Model()), "");
}

// Frame 10 is an ordinary bar with a design definition, 11 a crane runway bar, 12 a truss bar with
// a check definition and an architectural axis.
void MakeFrameModel() {
  FreshModel();
  auto& m = Model();
  AddNode(1, 0, 0, 0);
  AddNode(2, 0, 0, 5);
  AddNode(3, 6, 0, 5);
  AddNode(4, 12, 0, 5);
  AddNode(9, 20, 0, 0);  // used by no bar
  TGraphLine& a = AddBar(10, 1, 2);
  a.DesignDef = "DTK";
  a.NTD = 0;
  a.EndCode = "110110";
  a.Shape = 5;
  a.ICCT = 0.002;
  TGraphLine& crane = AddBar(11, 2, 3);
  crane.StartCode = "5";
  TGraphLine& truss = AddBar(12, 3, 4);
  truss.StartCode = "2";
  truss.CheckDef = "KT";
  truss.DesignDef = "DTK";
  truss.Material = "MISSING";
  m.Materials.push_back(TVlThanh{"THEP", "", 2.1e7, 21000, 12000, 24000, 7.85, 0.3, 1.2e-5});
  m.Materials.push_back(TVlThanh{"THEP", "", 2.0e7, 1, 2, 3, 4, 5, 6});  // the last one wins
  TTKeThep d;
  d.Name = "DTK";
  d.KTD = "ITH";
  d.FIXH = 0.3;
  d.FIXB = 0.2;
  d.FIXD = "TD";
  d.PX = 1.2;
  d.PY = 0.8;
  d.GM = 0.95;
  d.HSTD = 1.1;
  d.TLBH = 0.4;
  d.TLDCH = 0.03;
  d.TLDBH = 0.02;
  m.DesignDefs.push_back(d);
  d.FIXH = 9;
  m.DesignDefs.push_back(d);  // a second one of the same name is not used
  TKTraThep k;
  k.Name = "KT";
  k.KTD = "ITH";
  k.H1TD = 0.6;
  k.H2TD = 0.3;
  k.BTD = 0.2;
  k.DBUNG = 0.008;
  k.DCANH = 0.012;
  k.PX = 2;
  k.PY = 1;
  k.GM = 1;
  m.CheckDefs.push_back(k);
  m.ArchAxes.push_back(TTrucKT{"A", "X", 3});
  m.ArchAxes.push_back(TTrucKT{"12", "B", 2});
  Support(4, "111000");
  Support(1, "111111");
  Support(9, "111111");
}

TEST(BuildAnalysisModel, BarsJointsRestraintsMaterials) {
  MakeFrameModel();
  const auto t = Build();
  ASSERT_EQ(t->Frames.size(), 2u);
  EXPECT_EQ(t->CraneBeamJoints, (std::vector<std::int32_t>{2, 3}));

  const TFrame& a = t->Frames[0];
  EXPECT_EQ(a.Number, 10);
  EXPECT_EQ(a.StartJoint, 1);
  EXPECT_EQ(a.EndJoint, 2);
  EXPECT_EQ(a.SectionChangeCount, 2);
  EXPECT_EQ(Model().Bars[0].NTD, 2);  // an NTD of 0 becomes 2 in the model
  EXPECT_EQ(a.OutputStations, 5);
  EXPECT_EQ(a.CraneColumnValue, 0.002);
  EXPECT_EQ(a.Design.KeyTD, "TD=ITH");
  EXPECT_EQ(a.Design.KeyKTK, "KTK=3,0.2");
  EXPECT_EQ(a.Design.KeyCDT, "CDT=TC");
  EXPECT_EQ(a.Design.KeyGM, "GM=0.95");
  EXPECT_EQ(a.Design.KeyHSTD, "HSTD=1.1");
  EXPECT_EQ(a.Design.KeyTLBH, "TLBH=0.4");
  EXPECT_EQ(a.Design.KeyTLDCH, "TLDCH=0.03");
  EXPECT_EQ(a.Design.KeyTLDBH, "TLDBH=0.02");
  EXPECT_EQ(a.Design.PX, 1.2);
  EXPECT_EQ(a.MaterialText, "E=20000000 R=1 RC=2 FY=3 TLR=4 HSPX=5 ALPHA=6");
  EXPECT_EQ(a.StartSection, TFrameSec{});  // a design definition leaves the sections to size
  EXPECT_EQ(a.StartRelease, kConnected);
  EXPECT_EQ(a.EndRelease, (TReleaseFlags{1, 1, 0, 1, 1, 0}));
  EXPECT_EQ(a.AxisLabel, "");

  // The truss bar: the check definition over the design one, pinned at both ends.
  const TFrame& b = t->Frames[1];
  EXPECT_EQ(b.Design.KeyTD, "TD=ITH,0.6,0.3,0.2,0.008,0.012");
  EXPECT_EQ(b.Design.KeyKTK, "KTK=3,0.2");
  EXPECT_EQ(b.Design.KeyGM, "GM=1");
  EXPECT_EQ(b.Design.PX, 2);
  EXPECT_EQ(b.StartSection.Depth, 0.6);
  EXPECT_EQ(b.EndSection.Depth, 0.3);
  EXPECT_EQ(b.EndSection.FlangeWidth, 0.2);
  EXPECT_EQ(b.EndSection.FlangeThickness, 0.012);
  EXPECT_EQ(b.EndSection.WebThickness, 0.008);
  EXPECT_EQ(b.StartSection.Tag, "");
  EXPECT_EQ(b.Material, "MISSING");
  EXPECT_EQ(b.MaterialText, "");
  EXPECT_EQ(b.StartRelease, (TReleaseFlags{1, 1, 1, 1, 0, 0}));
  EXPECT_EQ(b.EndRelease, (TReleaseFlags{1, 1, 1, 1, 0, 0}));
  EXPECT_EQ(b.AxisLabel, "B");
  EXPECT_EQ(b.AxisAlignment, "2");

  ASSERT_EQ(t->Joints.size(), 5u);
  EXPECT_EQ(t->Joints[4].Number, 9);
  EXPECT_EQ(t->Joints[1].Coords[2], 5);
  // Ordered by support code, then by node order.
  ASSERT_EQ(t->Restraints.size(), 3u);
  EXPECT_EQ(t->Restraints[0].Joint, 4);
  EXPECT_EQ(t->Restraints[0].Dof, (std::array<std::uint8_t, 6>{1, 1, 1, 0, 0, 0}));
  EXPECT_EQ(t->Restraints[1].Joint, 1);
  EXPECT_EQ(t->Restraints[2].Joint, 9);

  ASSERT_EQ(t->MaterialList.size(), 2u);
  const TMaterial& mat = t->MaterialList[0];
  EXPECT_EQ(mat.SolverName, "THEP");
  EXPECT_EQ(mat.DesignType, "S");
  EXPECT_NEAR(double(mat.Mass), 0.785, 1e-15);
  EXPECT_EQ(mat.Weight, 7.85);
  EXPECT_EQ(mat.T, 1.2e-5);
  EXPECT_EQ(mat.Fy, 21000);
  EXPECT_EQ(mat.Poisson, 0.3);

  // Building again from the corrected model gives the same frames.
  const auto again = Build();
  EXPECT_EQ(again->Frames, t->Frames);
}

// What the writers need of the nodes comes with the analysis model: the springs along X and Z
// and about Y (1e-5, negatives and the other directions count as none), the restraint points
// (the first node of a number counts) and the problem kind.
TEST(BuildAnalysisModel, SpringsRestraintPointsAndProblemKind) {
  FreshModel();
  AddNode(1, 0, 0, 0).Springs.Values = {2e-5, 0, 0, 7, 0, 0};
  AddNode(2, 0, 0, 4).Springs.Values = {0, 5000, 0, 0, 0, 0};
  AddNode(3, 6, 0, 4).Springs.Values = {1e-5, 0, -3, 0, 0, 0};
  AddNode(4, 6, 0, 0).Springs.Values = {0, 0, 300, 0, 1000, 0};
  Model().Nodes[1].DiemCoKet = 1;
  AddNode(3, 9, 0, 4).DiemCoKet = 1;  // a second node 3: the first one counts
  Model().IsDesignProblem = 1;
  const auto t = Build();
  EXPECT_EQ(t->Springs, (std::vector<TSpring>{{1, 2e-5, 0, 0}, {4, 0, 300, 1000}}));
  EXPECT_EQ(t->RestraintPoints, (std::vector<std::int32_t>{2}));
  EXPECT_EQ(t->IsDesignProblem, 1);

  // The analysis model is built from the model it is given, not from the global one.
  TModel other = Model();
  other.IsDesignProblem = 0;
  other.Nodes[0].Springs.Values = {};
  std::unique_ptr<TTructure> fromOther;
  BuildAnalysisModel(other, fromOther);
  EXPECT_EQ(fromOther->IsDesignProblem, 0);
  EXPECT_EQ(fromOther->Springs, (std::vector<TSpring>{{4, 0, 300, 1000}}));
}

TEST(BuildAnalysisModel, ReleaseCodes) {
  struct Case {
    const char *start, *end;
    TReleaseFlags startFlags, endFlags;
  };
  const Case cases[] = {
      {"111111", "110110", kConnected, {1, 1, 0, 1, 1, 0}},
      {"", "111111", kConnected, kConnected},           // no code: no release
      {"3", "111110", {1, 1, 1, 1, 0, 0}, {1, 1, 1, 1, 0, 0}},  // tension-only: pinned
      {"4", "011111", {1, 1, 1, 1, 0, 0}, {0, 1, 1, 1, 0, 0}},  // compression-only
      {"1x1111", "111111", {1, 0, 1, 1, 1, 1}, kConnected},    // a non-digit releases
  };
  for (const Case& c : cases) {
    FreshModel();
    AddNode(1, 0, 0, 0);
    AddNode(2, 1, 0, 0);
    TGraphLine& bar = AddBar(1, 1, 2);
    bar.StartCode = c.start;
    bar.EndCode = c.end;
    const auto t = Build();
    EXPECT_EQ(t->Frames[0].StartRelease, c.startFlags) << c.start;
    EXPECT_EQ(t->Frames[0].EndRelease, c.endFlags) << c.end;
  }
  // "55" is no crane runway bar and no release code: the build stops with the bar named.
  Model().Bars[0].StartCode = "55";
  std::unique_ptr<TTructure> t;
  try {
    BuildAnalysisModel(Model(), t);
    FAIL();
  } catch (const AnalysisModelError& e) {
    EXPECT_EQ(std::string(e.what()), GetText(kMsgReleaseCode) + "1: \"55\"");
  }
  Model().Bars[0].StartCode = "111111";
  Model().Bars[0].EndNode = 7;
  EXPECT_THROW(Build(), AnalysisModelError);
}

// Each bar-load item becomes its records (values as given, positions relative).
TEST(LoadConversion, RecordsOfEachKind) {
  FreshModel();
  AddNode(1, 0, 0, 0);
  AddNode(2, 6, 0, 0);
  AddNode(3, 12, 0, 0);
  AddBar(1, 1, 2);
  AddBar(2, 2, 3).StartCode = "5";
  TGraphLine& bar = Model().Bars[0];
  TGraphLine& crane = Model().Bars[1];
  SetCaseCount(2);
  auto& l = bar.Loads[1];
  l.push_back(TBarLoad{2, 0.2, 2, 0, 0, 0, 0, 0.8, 5});             // two point loads
  l.push_back(TBarLoad{7, 0.1, 2e-6, 0.5, 2e-5, 0, 0, 0, 0});       // 2e-6 dropped, 2e-5 taken
  l.push_back(TBarLoad{13, 0.25, 0, 0.75, 0, 0, -2, 0, 0});          // uniform, component 3
  l.push_back(TBarLoad{20, 0, 0, 0.4, -3, 1, -3, 0, 0});             // triangle, then constant
  l.push_back(TBarLoad{18, 0, 0, 0.5, 0, 0.5, 4, 1, 4});             // a step: 0, then 4
  l.push_back(TBarLoad{25, 0, 0, 0, 0, 0, 0, 0, 0});                 // self weight, all zero
  l.push_back(TBarLoad{26, 0, 0, 0, 6, 0, 0, 0, 0});                 // wind coefficient 0
  l.push_back(TBarLoad{22, 0, 1, 0, 1, 0, 1, 0, 1});                 // not a bar load
  crane.Loads[1].push_back(TBarLoad{25, 0, 0, 0, 0, 0, -1.1, 0, 0});
  bar.Loads[3].push_back(TBarLoad{2, 0.5, 1, 0, 0, 0, 0, 0, 0});     // beyond LoadCaseCount

  const auto t = Build();
  const TLoad& c1 = t->Loads[0];
  ASSERT_EQ(c1.Concentrated.size(), 3u);
  EXPECT_EQ(c1.Concentrated[0].Distance, 0.2);
  EXPECT_EQ(c1.Concentrated[0].Axes, "DP");
  EXPECT_EQ(c1.Concentrated[0].Values, (std::array<Extended, 6>{0, 2, 0, 0, 0, 0}));
  EXPECT_EQ(c1.Concentrated[1].Distance, 0.8);
  EXPECT_EQ(c1.Concentrated[2].Axes, "TT");
  EXPECT_EQ(c1.Concentrated[2].Distance, 0.5);
  EXPECT_EQ(c1.Concentrated[2].Values[0], 2e-5);

  ASSERT_EQ(c1.Distributed.size(), 4u);
  const TDistributed& u = c1.Distributed[0];
  EXPECT_EQ(u.Direction, "U3");
  EXPECT_EQ(u.StartDistance, 0.25);
  EXPECT_EQ(u.EndDistance, 0.75);
  EXPECT_EQ(u.StartValue, -2);
  EXPECT_EQ(u.EndValue, -2);
  // The triangle rising from 0 is kept, and so is the constant part after it.
  const TDistributed& tri = c1.Distributed[1];
  EXPECT_EQ(tri.Direction, "UZ");
  EXPECT_EQ(tri.StartDistance, 0);
  EXPECT_EQ(tri.StartValue, 0);
  EXPECT_EQ(tri.EndDistance, 0.4);
  EXPECT_EQ(tri.EndValue, -3);
  EXPECT_EQ(c1.Distributed[2].StartDistance, 0.4);
  EXPECT_EQ(c1.Distributed[2].EndDistance, 1);
  // The step: the zero segment and the zero-length jump carry nothing, the part after it does.
  EXPECT_EQ(c1.Distributed[3], (TDistributed{1, 1, 0.5, "UX", 4, 4}));

  ASSERT_EQ(c1.Gravity.size(), 2u);
  EXPECT_EQ(c1.Gravity[0].Bar, 1);
  EXPECT_EQ(c1.Gravity[0].Factors, (std::array<Extended, 3>{0, 0, 0}));
  EXPECT_EQ(c1.Gravity[1].Bar, 2);  // a crane runway bar's loads are converted too
  EXPECT_EQ(c1.Gravity[1].Factors[2], -1.1);
  EXPECT_TRUE(c1.JointForces.empty());
  EXPECT_EQ(t->Loads[1], (TLoad{2, 0, {}, {}, {}, {}, {}}));
}

TEST(LoadConversion, NodalLoadsAndCraneLoads) {
  FreshModel();
  AddNode(1, 0, 0, 5);
  AddNode(2, 6, 0, 5);
  AddNode(3, 0, 0, 0);
  TGraphLine& crane = AddBar(1, 1, 2);
  crane.StartCode = "5";
  SetCaseCount(2);
  auto& m = Model();
  // Case 1: crane loads on the marked nodes; node 1 also holds a prescribed displacement.
  m.Nodes[0].NodeLoads[1] = TNodeValueBlock{1, {0.3, 0, -20, 0, 4, 0}};
  m.Nodes[0].NodeDisplacements[1].Values[kUZ] = -0.01;
  m.Nodes[1].NodeLoads[1] = TNodeValueBlock{1, {-0.3, 0, -8, 0, -1.6, 0}};
  crane.Loads[1].push_back(TBarLoad{32, 0, 0, 0, 0, 0, 0, 0, 0});
  crane.Loads[1].push_back(TBarLoad{34, 0, 0, 0, 0, 0, 0, 0, 0});
  crane.Loads[1].push_back(TBarLoad{37, 0, 0, 0, 0, 0, 0, 0, 0});
  // Case 2: ordinary loads on the same nodes, and a crane item without a mark.
  m.Nodes[0].NodeLoads[2].Values[kFX] = 2;
  m.Nodes[2].NodeDisplacements[2].Values[kRY] = 0.001;
  crane.Loads[2].push_back(TBarLoad{33, 0, 0, 0, 0, 0, 0, 0, 0});

  const auto t = Build();
  const auto& f1 = t->Loads[0].JointForces;
  ASSERT_EQ(f1.size(), 6u);
  EXPECT_EQ(f1[0].Joint, 1);
  EXPECT_EQ(f1[0].Values[2], -20);
  EXPECT_EQ(f1[1].Joint, 2);
  EXPECT_EQ(f1[1].Values[2], -8);
  EXPECT_EQ(f1[2].Values[4], -1.6);
  EXPECT_EQ(f1[3].Joint, 1);
  EXPECT_EQ(f1[3].Values[4], 4);
  EXPECT_EQ(f1[4].Values[0], 0.3);   // T1 at the start node
  EXPECT_EQ(f1[5].Joint, 2);          // T2 at the end node
  EXPECT_EQ(f1[5].Values[0], -0.3);
  ASSERT_EQ(t->Loads[0].JointDisplacements.size(), 1u);
  EXPECT_EQ(t->Loads[0].JointDisplacements[0].Joint, 1);
  EXPECT_EQ(t->Loads[0].JointDisplacements[0].Values[kUZ], -0.01);

  const auto& f2 = t->Loads[1].JointForces;
  ASSERT_EQ(f2.size(), 1u);
  EXPECT_EQ(f2[0].Values, (std::array<Extended, 6>{2, 0, 0, 0, 0, 0}));
  ASSERT_EQ(t->Loads[1].JointDisplacements.size(), 1u);
  EXPECT_EQ(t->Loads[1].JointDisplacements[0].Joint, 3);
  EXPECT_EQ(t->Loads[1].JointDisplacements[0].Values[4], 0.001);
}

// A node that carries crane reactions in a case keeps its own loads and prescribed displacements
// of that case: the crane bar's items carry the components the crane step set (own loads of those
// components included, as the node holds their sum), the node's own record carries the rest. Per
// node and case the analysis gets exactly what the node holds.
TEST(LoadConversion, NodeWithCraneReactionsKeepsItsOwnLoads) {
  FreshModel();
  AddNode(1, 0, 0, 5);
  AddNode(2, 6, 0, 5);
  TGraphLine& crane = AddBar(1, 1, 2);
  crane.StartCode = "5";
  SetCaseCount(1);
  auto& m = Model();
  // Crane reactions of DMAX at the start and T1: FZ -20, MY 4, FX 0.3 at node 1; FZ -8, MY -1.6
  // at node 2. Own loads of the case: node 1 FX 1.5 (on top of T1), FY 0.7, FZ -2 (on top of
  // Dmax), MZ 0.25; node 2 MX 0.9. Node 2 also has a prescribed settlement.
  m.Nodes[0].NodeLoads[1] = TNodeValueBlock{1, {0.3 + 1.5, 0.7, -20 - 2, 0, 4, 0.25}};
  m.Nodes[1].NodeLoads[1] = TNodeValueBlock{1, {0, 0, -8, 0.9, -1.6, 0}};
  m.Nodes[1].NodeDisplacements[1].Values[kUZ] = -0.015;
  crane.Loads[1].push_back(TBarLoad{32, 0, 0, 0, 0, 0, 0, 0, 0});
  crane.Loads[1].push_back(TBarLoad{34, 0, 0, 0, 0, 0, 0, 0, 0});

  const auto t = Build();
  const TLoad& load = t->Loads[0];
  for (const TGraphPoint& node : m.Nodes) {
    std::array<double, 6> sum{};
    for (const TNodeLoad& f : load.JointForces)
      if (f.Joint == node.Number)
        for (std::size_t c = 0; c < 6; ++c) sum[c] += static_cast<double>(f.Values[c]);
    for (std::size_t c = 0; c < 6; ++c)
      EXPECT_NEAR(sum[c], node.NodeLoads[1].Values[c], 1e-12) << node.Number << " " << c;
  }
  ASSERT_EQ(load.JointDisplacements.size(), 1u);
  EXPECT_EQ(load.JointDisplacements[0].Joint, 2);
  EXPECT_EQ(load.JointDisplacements[0].Values[kUZ], -0.015);
}

TEST(LoadConversion, WindLoadFromTheWindDefinition) {
  FreshModel();
  auto& m = Model();
  m.WindZone = "II,B";
  m.TerrainType = kTerrainB;
  m.WindCsn = 1.2;
  AddNode(1, 0, 0, 0);
  AddNode(2, 0, 0, 8);
  TGraphLine& col = AddBar(1, 1, 2);
  SetCaseCount(1);
  col.Loads[1].push_back(TBarLoad{29, 0, 0.8, 0, 6, 0, 0, 0, 0});
  TBarLoad profile;
  ComputeBarWindLoad(col, 1, 1, profile);
  const auto t = Build();
  ASSERT_EQ(t->Loads[0].Distributed.size(), 1u);
  const TDistributed& w = t->Loads[0].Distributed[0];
  EXPECT_EQ(w.Direction, "UX");
  EXPECT_EQ(w.StartDistance, profile.Pos1);
  EXPECT_EQ(w.StartValue, profile.Val1);
  EXPECT_EQ(w.EndDistance, profile.Pos2);
  EXPECT_EQ(w.EndValue, profile.Val2);
  EXPECT_GT(w.EndValue, w.StartValue);
  EXPECT_GT(w.StartValue, 0);
  // Without a wind definition the wind item cannot be converted.
  m.TerrainType = 0;
  EXPECT_THROW(Build(), WindDefinitionError);
}

}  // namespace
}  // namespace vek
