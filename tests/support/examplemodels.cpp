#include "tests/support/examplemodels.h"

#include <utility>

#include "common/realformat.h"
#include "model/modelfile.h"
#include "tests/support/bytes.h"
#include "tests/support/scratch.h"
#include "model/cranereactions.h"
#include "model/kindsandgrades.h"
#include "model/modelupkeep.h"

namespace vek::examplemodels {

// ---- Building blocks ----------------------------------------------------------------------

TGraphLine& AddBar(std::uint16_t number, std::uint16_t start, std::uint16_t end) {
  TGraphLine& b = testsupport::AddBar(number, start, end);
  // What the writer makes of a fresh bar: three output sections, one section change.
  b.Shape = 3;
  b.NTD = 1;
  return b;
}

TBarLoad Uniform(TBarLoadKind kind, double q1, double q2, double q3, double from, double to) {
  TBarLoad l;
  l.Kind = kind;
  l.Pos1 = from;
  l.Pos2 = to;
  l.Val1 = q1;
  l.Val2 = q2;
  l.Val3 = q3;
  return l;
}

TBarLoad Points(TBarLoadKind kind, std::vector<std::pair<double, double>> points) {
  TBarLoad l;
  l.Kind = kind;
  for (std::size_t i = 0; i < points.size() && i < 4; ++i) {
    l.Pos(static_cast<int>(i + 1)) = points[i].first;
    l.Val(static_cast<int>(i + 1)) = points[i].second;
  }
  return l;
}

TBarLoad SelfWeight(double fx, double fy, double fz) {
  TBarLoad l;
  l.Kind = kLoadSelfWeight;
  l.Val1 = fx;
  l.Val2 = fy;
  l.Val3 = fz;
  return l;
}

TBarLoad Wind(TBarLoadKind kind, double width, double coefficient) {
  TBarLoad l;
  l.Kind = kind;
  l.Val1 = coefficient;
  l.Val2 = width;
  return l;
}

TBarLoad Crane(TBarLoadKind kind, int craneIndex) {
  TBarLoad l;
  l.Kind = kind;
  l.Val1 = craneIndex;
  return l;
}

void AddLoad(std::uint16_t bar, int loadCase, const TBarLoad& load) {
  TGraphLine& b = Model().Bars[BarIndexByNumber(bar)];
  b.Loads[loadCase].push_back(load);
  if (IsCraneLoadKind(load.Kind)) ApplyCraneLoad(Model(), b, load, loadCase);
}

int AddCase(const std::string& name, std::uint16_t craneBar) {
  TModel& m = Model();
  const int c = ++m.LoadCaseCount;
  m.LoadCases[c] = TLoadCase{name, craneBar};
  TLoadCaseDef& def = m.LoadCaseDefs[c];
  def = TLoadCaseDef{};
  def.Kind = LoadKindFromName(name);
  SetDefaultCombinationFactors(def);
  // A crane case belongs to its case's crane bar, as the model file's reader gives it.
  if (IsCraneCaseKind(def.Kind)) def.CraneBar = craneBar;
  m.CurrentLoadCase = 1;
  return c;
}

void SetMaterial(TVlThanh& v, const std::string& name, double e, double r, double rc, double ry,
                 double unitWeight, double poisson, double alpha) {
  v.Name = v.OldName = name;
  v.E = e;
  v.R = r;
  v.RC = rc;
  v.RCHAY = ry;
  v.TLR = unitWeight;
  v.HSPX = poisson;
  v.ALP = alpha;
}

namespace {

void StartModel(int forceFactor, int lengthFactor) {
  ResetModel();
  TModel& m = Model();
  m.ForceUnitFactor = forceFactor;
  m.LengthUnitFactor = lengthFactor;
  m.ProblemKind = kProblemPlaneFrame;
  m.ProblemKindText = "PHANG";
  m.ModelTitle.clear();
  m.ModelPlane = "XZ";
}

// A value as the file gives it back (at most 15 significant digits).
double AsWritten(double v) { return ParseReal(FormatRealTrimmed(v)).value_or(v); }

// The steel of grade BCT3KPC61-T in T and M, converted to the model's units.
void AddSteel(const std::string& name) {
  TModel& m = Model();
  const double f = m.ForceUnitFactor;
  const double l = m.LengthUnitFactor;
  SetMaterial(m.Materials.emplace_back(), name, AsWritten(21000000 * f / (l * l)),
              AsWritten(23000 * f / (l * l)), AsWritten(13000 * f / (l * l)),
              AsWritten(23500 * f / (l * l)), AsWritten(7.85 * f / (l * l * l)), 0.3, 0.000001);
}

void SetNodeLoad(std::uint16_t node, int loadCase, std::array<double, 6> values) {
  TNodeValueBlock& b = Model().Nodes[NodeIndexByNumber(node)].NodeLoads[loadCase];
  for (std::size_t i = 0; i < 6; ++i) b.Values[i] += values[i];
}

void SetSupport(std::uint16_t node, const std::string& code) {
  TModel& m = Model();
  std::size_t k = 0;
  while (k < m.SupportCodes.size() && m.SupportCodes[k] != code) ++k;
  if (k == m.SupportCodes.size()) m.SupportCodes.push_back(code);
  m.Nodes[NodeIndexByNumber(node)].SupportCode = static_cast<std::uint8_t>(k + 1);
}

TGraphLine& Bar(std::uint16_t number) { return Model().Bars[BarIndexByNumber(number)]; }

}  // namespace

// ---- Section fixtures ---------------------------------------------------------------------

void BuildBarPropertyModel() {
  StartModel(1, 1);
  TModel& m = Model();
  for (std::uint16_t i = 1; i <= 31; ++i) AddNode(i, i - 1, 0, 0);
  for (std::uint16_t i = 1; i <= 30; ++i) AddBar(i, i, static_cast<std::uint16_t>(i + 1));
  m.ModelPlane = "XY";
  AddSteel("THEP1");
  SetMaterial(m.Materials.emplace_back(), "THEP2", 21000000, 21500, 12500, 22500, 7.85, 0.3,
              0.000001);
  SetMaterial(m.Materials.emplace_back(), "THEP3", 21000000, 33500, 19500, 34500, 7.85, 0.3,
              0.000001);
  for (TGraphLine& b : m.Bars) b.Material = b.Number <= 25 ? "THEP1" : "THEP2";

  Bar(2).Shape = 7;
  Bar(5).Shape = 23;
  Bar(4).NTD = 2;
  // Releases: bar 7 M2 and M3 at the start and Q3 at the end; bar 22 as bar 7 at its start.
  Bar(7).StartCode = "111100";
  Bar(7).EndCode = "110111";
  Bar(8).StartCode = "111110";
  Bar(9).EndCode = "000000";
  Bar(10).EndCode = "000000";
  Bar(22).StartCode = "111100";
  // Special bars.
  Bar(11).StartCode = "2";
  Bar(12).StartCode = "3";
  Bar(13).StartCode = "4";
  Bar(14).StartCode = "5";
  Bar(14).Shape = 0;  // crane runway beams are left out of the output sections
  // Local axes: 25 bars at 30 degrees; two auxiliary points within 1e-5 of each other.
  for (std::uint16_t i = 1; i <= 25; ++i) Bar(i).Beta() = 30;
  Bar(28).LocalAxisCode = 1;
  Bar(28).AxisValues = {1, 2, 3};
  Bar(29).LocalAxisCode = 1;
  Bar(29).AxisValues = {1, 2, 3};
  // Crane column values, rigid zones, end offsets (a negative start component included).
  Bar(15).ICCT = 0.0025;
  Bar(15).KCCCT = 0.5;
  Bar(16).RigidZones = {0.2, 0.3, 0.5};
  Bar(17).RigidZones = {0.2, 0.3, 0.5};
  Bar(18).RigidZones = {0, 0.4, 1};
  Bar(19).StartOffsets = {-0.1, 0, 0.05};
  Bar(19).EndOffsets = {0.1, 0, 0};
  Bar(20).EndOffsets = {0, 0, -0.2};
  // Supports and springs.
  SetSupport(1, "111111");
  SetSupport(31, "111111");
  SetSupport(16, "111000");
  m.Nodes[1].Springs.Values = {0, 0, 1000, 0, 0, 0};
  m.Nodes[2].Springs.Values = {0, 0, 1000, 0, 0, 0};
  m.Nodes[3].Springs.Values = {0, 0, -5, 0, 0, 0};
  m.Nodes[4].Springs.Values = {150, 0, 0, 0, 2000, 0};
}

void BuildLoadModel() {
  StartModel(1, 1);
  TModel& m = Model();
  AddNode(1, 0, 0, 0);
  AddNode(2, 12, 0, 0);
  AddNode(3, 0, 0, 4);
  AddNode(4, 12, 0, 4);
  AddNode(5, 0, 0, 6);
  AddNode(6, 12, 0, 6);
  AddNode(7, 6, 0, 7);
  AddBar(1, 1, 3);
  AddBar(2, 3, 5);
  AddBar(3, 2, 4);
  AddBar(4, 4, 6);
  AddBar(5, 5, 7);
  AddBar(6, 7, 6);
  AddBar(7, 3, 4).StartCode = "5";
  AddBar(8, 4, 3).StartCode = "5";
  Bar(7).Shape = Bar(8).Shape = 0;
  Bar(7).NTD = Bar(8).NTD = 0;
  AddSteel("THEP");
  for (TGraphLine& b : m.Bars) b.Material = "THEP";
  m.SupportCodes.push_back("111000");
  m.Nodes[0].SupportCode = m.Nodes[1].SupportCode = 1;

  m.WindZone = "II,B";
  m.TerrainType = kTerrainC;
  m.BaseLevel = 0.5;
  m.WindCsn = 1.2;
  m.Cranes.push_back(TCauTruc{"CT5", 5, 0.5, 6, "NHE,TB", "BCT3KP2-G"});
  m.Cranes.push_back(TCauTruc{"CT10", 10, 0.75, 6, "NANG", "BCT3KPC61-T"});

  // Case 1: self weight, uniform, point and piecewise loads, nodal loads and a settlement.
  const int dead = AddCase("TINHTAI");
  for (std::uint16_t b = 1; b <= 8; ++b) AddLoad(b, dead, SelfWeight(0, 0, -1.1));
  AddLoad(5, dead, Uniform(kLoadUniformLocal, 0, -1.5, 0));
  AddLoad(6, dead, Uniform(kLoadUniformLocal, 0, -1.5, 0));
  AddLoad(5, dead, Uniform(kLoadUniformGlobal, 0, 0, -0.2, 0, 0.5));
  const std::pair<double, double> pointSets[][4] = {
      {{0.5, -2}, {0, 0}, {0, 0}, {0, 0}},
      {{0.25, 1}, {0.5, 1.5}, {0.75, 1}, {0, 0}},
      {{0.1, 0.3}, {0.2, 0.4}, {0.3, 0.5}, {0.4, 0.6}},
      {{0, 0}, {0, 0}, {0, 0}, {0, 0}},  // no point: the key alone
  };
  for (int k = 1; k <= 12; ++k) {
    const auto& set = pointSets[(k - 1) % 4];
    AddLoad(static_cast<std::uint16_t>(1 + (k - 1) % 4), dead,
            Points(static_cast<TBarLoadKind>(k), {set[0], set[1], set[2], set[3]}));
  }
  // Piecewise loads; the first has a leading zero point, which the file leaves out.
  AddLoad(5, dead, Points(20, {{0.3, 0}, {0.6, -1}, {1, -1}}));
  for (int k = 15; k <= 19; ++k)
    AddLoad(6, dead, Points(static_cast<TBarLoadKind>(k), {{0, -0.5}, {1, -0.25}}));
  SetNodeLoad(7, dead, {0, 0, -3, 0, 0, 0});
  SetNodeLoad(5, dead, {0, 0, -0.5, 0, 0, 0});
  SetNodeLoad(6, dead, {0, 0, -0.5, 0, 0, 0});
  m.Nodes[0].NodeDisplacements[dead].Values = {0, 0, -0.01, 0, 0, 0};

  // Case 2: wind in every direction.
  const int wind = AddCase("GIOX=>");
  AddLoad(1, wind, Wind(29, 6, 0.8));
  AddLoad(2, wind, Wind(29, 6, 0.8));
  AddLoad(3, wind, Wind(29, 6, 0.5));
  AddLoad(4, wind, Wind(29, 6, 0.5));
  AddLoad(5, wind, Wind(27, 6, -0.6));
  AddLoad(6, wind, Wind(27, 6, -0.4));
  AddLoad(5, wind, Wind(26, 6, 0.1));
  AddLoad(6, wind, Wind(28, 6, 0.1));
  AddLoad(1, wind, Wind(30, 3, 0.7));
  AddLoad(2, wind, Wind(31, 3, 0.7));

  // Cases 3 to 8: the six crane actions; bar 8 runs from right to left and carries the second
  // crane, and bar 7 carries both cranes (case 8). Node 3 has a load of its own in case 3.
  const char* craneCases[] = {"CAUTRUCDMAX", "CAUTRUCDMIN", "CAUTRUCT1=>",
                              "CAUTRUCT1<=", "CAUTRUCT2=>", "CAUTRUCT2<="};
  for (int k = 0; k < 6; ++k) {
    const int c = AddCase(craneCases[k], 7);
    AddLoad(7, c, Crane(static_cast<TBarLoadKind>(kLoadCraneFirst + k), 0));
  }
  AddLoad(8, 3, Crane(kLoadCraneDmaxAtStart, 1));
  AddLoad(7, 8, Crane(kLoadCraneDmaxAtStart, 1));
  SetNodeLoad(3, 3, {0, 0, -0.5, 0, 0.2, 0});

  // Case 9: small nodal loads that differ below 1e-4.
  const int live = AddCase("HOATTAI1");
  SetNodeLoad(5, live, {0, 0, -0.00001, 0, 0, 0});
  SetNodeLoad(6, live, {0, 0, -0.00002, 0, 0, 0});
  SetNodeLoad(7, live, {0, 0, -0.00001, 0, 0, 0});
  // Case 10: an earthquake case without loads.
  AddCase("DONGDAT1=>");
}

void BuildCombinationModel(int mode) {
  StartModel(1, 1);
  TModel& m = Model();
  AddNode(1, 0, 0, 0);
  AddNode(2, 0, 0, 6);
  AddNode(3, 6, 0, 6);
  AddBar(1, 1, 2);
  AddBar(2, 2, 3);
  // A material whose name begins with TT, as the load group TT does.
  AddSteel("TTHEP");
  for (TGraphLine& b : m.Bars) b.Material = "TTHEP";
  for (const char* name : {"TINHTAI", "HOATTAI1", "HOATTAI2", "GIOX=>", "GIOX<=", "CAUTRUCDMAX",
                           "CAUTRUCDMIN", "CAUTRUCT1=>", "CAUTRUCT1<=", "CAUTRUCT2=>",
                           "CAUTRUCT2<=", "DONGDAT1=>"})
    AddCase(name, IsCraneCaseKind(LoadKindFromName(name)) ? 12 : 0);
  m.CombinationCaseCount = static_cast<std::uint8_t>(m.LoadCaseCount);
  m.CombinationMode = static_cast<TCombinationMode>(mode);
  if (mode == kCombinationByKind) {
    for (int c = 6; c <= 11; ++c) m.LoadCaseDefs[c].CraneBar = 12;
    m.LoadCaseDefs[3].SpecialMain = 0.9;
    m.LoadCaseDefs[12].BasicMain = 0;
  }
  if (mode == kCombinationLoadGroups) {
    auto member = [](int c, double a, double b, double s1, double s2) {
      return TGroupMember{static_cast<std::uint8_t>(c), a, b, s1, s2};
    };
    m.LoadGroups.LongTerm.push_back(member(1, 1, 1, 1, 0.95));
    m.LoadGroups.Independent.push_back(member(2, 1, 0.9, 1, 0.8));
    m.LoadGroups.Independent.push_back(member(3, 1, 0.9, 1, 0.8));
    m.LoadGroups.Exclusive.push_back(member(4, 1, 0.9, 0, 0));
    m.LoadGroups.Exclusive.push_back(member(5, 1, 0.9, 0, 0));
    m.LoadGroups.Special.push_back(member(12, 0, 0, 1, 1));
    m.LoadGroups.SpecialCombination = 1;  // as a file read back has it
    TNeverTogetherSet a, b;
    a.Groups = {kGroupIndependent, kGroupExclusive};
    b.Groups = {kGroupExclusive, kGroupSpecial, kGroupLongTerm};
    m.LoadGroups.NeverTogether.push_back(a);
    m.LoadGroups.NeverTogether.push_back(b);
  }
  if (mode == kCombinationUser) {
    auto entry = [](int c, double f, bool srss) {
      TCombinationEntry e;
      e.CaseNumber = static_cast<std::uint8_t>(c);
      e.Factor = f;
      e.AlgebraicSum = srss ? 0 : 1;
      e.Srss = srss ? 1 : 0;
      return e;
    };
    m.LongTermCaseNumber = 1;
    Knhomtai c1, c2, c3;
    c1.Entries = {entry(1, 1, false), entry(2, 0.9, false), entry(4, 1, true)};
    c2.Entries = {entry(1, 1, false), entry(12, 1, true), entry(11, 1, true)};
    c3.Entries = {entry(1, 1.35, false), entry(2, 1.5, false), entry(10, 12.5, false)};
    m.UserCombinations = {c1, c2, c3};
  }
}

// ---- Examples -----------------------------------------------------------------------------

bool OpenExample(const std::string& name) {
  // The reader makes its working copy beside the file: read a copy in a folder of its own.
  testsupport::ScratchDir dir;
  const std::string copy = dir.File(name);
  std::filesystem::copy_file(testsupport::ExampleFile(name), copy);
  if (!OpenModelFile(copy)) return false;
  TModel& m = Model();
  m.DataFileName.clear();
  m.BaseName.clear();
  m.TmpFileName.clear();
  m.Modified = 0;
  return true;
}

const std::vector<NamedBuilder>& SectionFixtures() {
  static const std::vector<NamedBuilder> list = {
      {"barprops.vef", BuildBarPropertyModel},
      {"loads.vef", BuildLoadModel},
      {"combos-1.vef", [] { BuildCombinationModel(1); }},
      {"combos-2.vef", [] { BuildCombinationModel(2); }},
      {"combos-3.vef", [] { BuildCombinationModel(3); }},
  };
  return list;
}

}  // namespace vek::examplemodels
