#include "tests/support/examplemodels.h"

#include <utility>

#include "common/realformat.h"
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

TTKeThep DesignDef(const std::string& name, const std::string& kind, double px, double py,
                   const std::string& plates) {
  TTKeThep d;
  d.Name = d.OldName = name;
  d.KIEU = kind;
  d.GM = 1;
  d.HSTD = 1.05;
  d.PX = px;
  d.PY = py;
  d.KTD = "ITH";
  d.FIXD = plates;
  return d;
}

TKTraThep CheckDef(const std::string& name, const std::string& kind, double px, double py,
                   double width, double h1, double h2, double web, double flange) {
  TKTraThep d;
  d.Name = d.OldName = name;
  d.KIEU = kind;
  d.GM = 1;
  d.PX = px;
  d.PY = py;
  d.KTD = "ITH";
  d.BTD = width;
  d.H1TD = h1;
  d.H2TD = h2;
  d.DBUNG = web;
  d.DCANH = flange;
  return d;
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

namespace {

// What the three examples share: design problem to TCVN 5575, allowed drifts.
void DesignProblem() {
  TModel& m = Model();
  m.SteelCode = kSteelCodeTcvn5575;
  m.IsDesignProblem = 1;
}

}  // namespace

// Single-span gable portal frame: span 24 m, eaves at 7.5 m, roof slope 10 % (ridge at 8.7 m),
// frames at 6 m, pinned bases. Welded tapered I-sections designed by the program. Loads are
// design values (tonnes, metres): self weight with factor 1.1, roof dead load 0.1 T/m (sheeting
// and purlins, 15 kG/m2 x 1.1 x 6 m), roof live load 0.234 T/m (30 kG/m2 x 1.3 x 6 m), wind to
// TCVN 2737-95 zone II-B, terrain B, with the walls' and the roof's aerodynamic coefficients.
void BuildPortal24() {
  StartModel(1, 1);
  TModel& m = Model();
  AddNode(1, 0, 0, 0);
  AddNode(2, 0, 0, 7.5);
  AddNode(3, 12, 0, 8.7);
  AddNode(4, 24, 0, 0);
  AddNode(5, 24, 0, 7.5);
  AddBar(1, 1, 2);  // left column
  AddBar(2, 2, 3);  // left rafter
  AddBar(3, 3, 5);  // right rafter
  AddBar(4, 4, 5);  // right column
  SetSupport(1, "111000");
  SetSupport(4, "111000");
  AddSteel("CCT34");
  DesignProblem();
  m.DesignDefs.push_back(DesignDef("COT1", "COT", 1, 1, "TD"));
  m.DesignDefs.push_back(DesignDef("KEO1", "DAM", 1, 1, "6,8,10,12"));
  for (TGraphLine& b : m.Bars) {
    b.Material = "CCT34";
    const bool column = b.Number == 1 || b.Number == 4;
    b.DesignDef = column ? "COT1" : "KEO1";
    b.Shape = column ? 3 : 5;
    b.NTD = column ? 1 : 2;
  }
  m.AllowedDriftX = 5;
  m.AllowedDriftY = 10;
  m.WindZone = "II,B";
  m.TerrainType = kTerrainB;
  m.WindCsn = 1.2;

  const int dead = AddCase("TINHTAI");
  for (std::uint16_t b = 1; b <= 4; ++b) AddLoad(b, dead, SelfWeight(0, 0, -1.1));
  AddLoad(2, dead, Uniform(kLoadUniformGlobal, 0, 0, -0.1));
  AddLoad(3, dead, Uniform(kLoadUniformGlobal, 0, 0, -0.1));
  const int live = AddCase("HOATTAI1");
  AddLoad(2, live, Uniform(kLoadUniformGlobal, 0, 0, -0.234));
  AddLoad(3, live, Uniform(kLoadUniformGlobal, 0, 0, -0.234));
  const int windRight = AddCase("GIOX=>");
  AddLoad(1, windRight, Wind(29, 6, 0.8));
  AddLoad(4, windRight, Wind(29, 6, 0.5));
  AddLoad(2, windRight, Wind(27, 6, -0.6));
  AddLoad(3, windRight, Wind(27, 6, -0.4));
  const int windLeft = AddCase("GIOX<=");
  AddLoad(4, windLeft, Wind(29, 6, -0.8));
  AddLoad(1, windLeft, Wind(29, 6, -0.5));
  AddLoad(3, windLeft, Wind(27, 6, -0.6));
  AddLoad(2, windLeft, Wind(27, 6, -0.4));

  m.CombinationMode = kCombinationByKind;
  m.CombinationCaseCount = static_cast<std::uint8_t>(m.LoadCaseCount);
}

// The same frame with a 5 t crane (light or medium duty) running on brackets at 5 m on both
// columns: the crane runway bar joins the two bracket nodes, the runway beam lies 0.5 m off the
// column axis, and the six crane cases carry its vertical and braking actions. The dead load
// case also carries the runway beam and rail (0.55 T per bracket with its eccentric moment).
void BuildPortal24Crane() {
  StartModel(1, 1);
  TModel& m = Model();
  AddNode(1, 0, 0, 0);
  AddNode(2, 24, 0, 0);
  AddNode(3, 0, 0, 5);
  AddNode(4, 24, 0, 5);
  AddNode(5, 0, 0, 7.5);
  AddNode(6, 24, 0, 7.5);
  AddNode(7, 12, 0, 8.7);
  AddBar(1, 1, 3);  // left column below the bracket
  AddBar(2, 3, 5);  // left column above the bracket
  AddBar(3, 2, 4);  // right column below the bracket
  AddBar(4, 4, 6);  // right column above the bracket
  AddBar(5, 5, 7);  // left rafter
  AddBar(6, 7, 6);  // right rafter
  AddBar(7, 3, 4);  // crane runway bar
  SetSupport(1, "111000");
  SetSupport(2, "111000");
  AddSteel("CCT34");
  DesignProblem();
  m.DesignDefs.push_back(DesignDef("COT1", "COT", 1, 1, "TD"));
  m.DesignDefs.push_back(DesignDef("KEO1", "DAM", 1, 1, "6,8,10,12"));
  for (TGraphLine& b : m.Bars) {
    b.Material = "CCT34";
    if (b.Number <= 4) {
      b.DesignDef = "COT1";
      b.NTD = 1;
    } else if (b.Number <= 6) {
      b.DesignDef = "KEO1";
      b.Shape = 5;
      b.NTD = 2;
    }
  }
  TGraphLine& runway = Bar(7);
  runway.StartCode = std::string(kCraneRunwayBar);
  runway.Shape = 0;
  runway.NTD = 0;
  m.AllowedDriftX = 5;
  m.AllowedDriftY = 10;
  m.WindZone = "II,B";
  m.TerrainType = kTerrainB;
  m.WindCsn = 1.2;
  m.Cranes.push_back(TCauTruc{"CT5T", 5, 0.5, 6, "NHE,TB", "BCT3KP2-G"});

  const int dead = AddCase("TINHTAI");
  for (std::uint16_t b = 1; b <= 6; ++b) AddLoad(b, dead, SelfWeight(0, 0, -1.1));
  AddLoad(5, dead, Uniform(kLoadUniformGlobal, 0, 0, -0.1));
  AddLoad(6, dead, Uniform(kLoadUniformGlobal, 0, 0, -0.1));
  SetNodeLoad(3, dead, {0, 0, -0.55, 0, 0.275, 0});
  SetNodeLoad(4, dead, {0, 0, -0.55, 0, -0.275, 0});
  const int live = AddCase("HOATTAI1");
  AddLoad(5, live, Uniform(kLoadUniformGlobal, 0, 0, -0.234));
  AddLoad(6, live, Uniform(kLoadUniformGlobal, 0, 0, -0.234));
  const int windRight = AddCase("GIOX=>");
  for (std::uint16_t b : {1, 2}) AddLoad(b, windRight, Wind(29, 6, 0.8));
  for (std::uint16_t b : {3, 4}) AddLoad(b, windRight, Wind(29, 6, 0.5));
  AddLoad(5, windRight, Wind(27, 6, -0.6));
  AddLoad(6, windRight, Wind(27, 6, -0.4));
  const int windLeft = AddCase("GIOX<=");
  for (std::uint16_t b : {3, 4}) AddLoad(b, windLeft, Wind(29, 6, -0.8));
  for (std::uint16_t b : {1, 2}) AddLoad(b, windLeft, Wind(29, 6, -0.5));
  AddLoad(6, windLeft, Wind(27, 6, -0.6));
  AddLoad(5, windLeft, Wind(27, 6, -0.4));
  const char* craneCases[] = {"CAUTRUCDMAX", "CAUTRUCDMIN", "CAUTRUCT1=>",
                              "CAUTRUCT1<=", "CAUTRUCT2=>", "CAUTRUCT2<="};
  for (int k = 0; k < 6; ++k) {
    const int c = AddCase(craneCases[k], 7);
    m.LoadCaseDefs[c].CraneBar = 7;
    AddLoad(7, c, Crane(static_cast<TBarLoadKind>(kLoadCraneFirst + k), 0));
  }

  m.CombinationMode = kCombinationByKind;
  m.CombinationCaseCount = static_cast<std::uint8_t>(m.LoadCaseCount);
}

// Two-span frame in kN and cm: spans 2 x 18 m, eaves at 6 m, one roof at 10 % over both spans
// with the ridge on the middle column (7.8 m), frames at 7.5 m. The middle column is pinned at
// both ends (a pendulum column). A check problem: given tapered welded I-sections (cm), depths
// running from the base to the knee and from the knee to the ridge. Loads in kN and cm: self
// weight x 1.1, roof dead load 0.0124 kN/cm (0.15 kN/m2 x 1.1 x 7.5 m), live load 0.02925 kN/cm
// (0.3 kN/m2 x 1.3 x 7.5 m) on each span in turn, wind zone II-B, terrain B; user combinations.
void BuildTwoSpanKnCm() {
  StartModel(10, 100);
  TModel& m = Model();
  AddNode(1, 0, 0, 0);
  AddNode(2, 1800, 0, 0);
  AddNode(3, 3600, 0, 0);
  AddNode(4, 0, 0, 600);
  AddNode(5, 3600, 0, 600);
  AddNode(6, 900, 0, 690);
  AddNode(7, 2700, 0, 690);
  AddNode(8, 1800, 0, 780);
  AddBar(1, 1, 4);  // left column
  AddBar(2, 2, 8);  // middle column
  AddBar(3, 3, 5);  // right column
  AddBar(4, 4, 6);  // left rafter, knee half
  AddBar(5, 6, 8);  // left rafter, ridge half
  AddBar(6, 8, 7);  // right rafter, ridge half
  AddBar(7, 7, 5);  // right rafter, knee half
  for (std::uint16_t n : {1, 2, 3}) SetSupport(n, "111000");
  Bar(2).StartCode = "111100";
  Bar(2).EndCode = "111100";
  AddSteel("CCT34");
  m.SteelCode = kSteelCodeTcvn5575;
  m.IsDesignProblem = 0;
  m.CheckDefs.push_back(CheckDef("COTBIEN", "COT", 1, 1, 20, 30, 60, 0.6, 1));
  m.CheckDefs.push_back(CheckDef("COTGIUA", "COT", 1, 1, 20, 25, 25, 0.6, 1));
  m.CheckDefs.push_back(CheckDef("KEODAU", "DAM", 1, 1, 20, 60, 35, 0.5, 0.8));
  m.CheckDefs.push_back(CheckDef("KEODINH", "DAM", 1, 1, 20, 35, 45, 0.5, 0.8));
  m.CheckDefs.push_back(CheckDef("KEODINH2", "DAM", 1, 1, 20, 45, 35, 0.5, 0.8));
  m.CheckDefs.push_back(CheckDef("KEODAU2", "DAM", 1, 1, 20, 35, 60, 0.5, 0.8));
  const char* checks[] = {"COTBIEN", "COTGIUA", "COTBIEN", "KEODAU",
                          "KEODINH", "KEODINH2", "KEODAU2"};
  for (TGraphLine& b : m.Bars) {
    b.Material = "CCT34";
    b.CheckDef = checks[b.Number - 1];
    b.Shape = b.Number <= 3 ? 3 : 5;
  }
  m.AllowedDriftX = 4;
  m.AllowedDriftY = 7.2;
  m.WindZone = "II,B";
  m.TerrainType = kTerrainB;
  m.WindCsn = 1.2;

  const int dead = AddCase("TINHTAI");
  for (std::uint16_t b = 1; b <= 7; ++b) AddLoad(b, dead, SelfWeight(0, 0, -1.1));
  for (std::uint16_t b = 4; b <= 7; ++b)
    AddLoad(b, dead, Uniform(kLoadUniformGlobal, 0, 0, -0.0124));
  const int liveLeft = AddCase("HOATTAI1");
  for (std::uint16_t b : {4, 5}) AddLoad(b, liveLeft, Uniform(kLoadUniformGlobal, 0, 0, -0.02925));
  const int liveRight = AddCase("HOATTAI2");
  for (std::uint16_t b : {6, 7})
    AddLoad(b, liveRight, Uniform(kLoadUniformGlobal, 0, 0, -0.02925));
  const int windRight = AddCase("GIOX=>");
  AddLoad(1, windRight, Wind(29, 750, 0.8));
  AddLoad(3, windRight, Wind(29, 750, 0.5));
  for (std::uint16_t b : {4, 5}) AddLoad(b, windRight, Wind(27, 750, -0.6));
  for (std::uint16_t b : {6, 7}) AddLoad(b, windRight, Wind(27, 750, -0.4));
  const int windLeft = AddCase("GIOX<=");
  AddLoad(3, windLeft, Wind(29, 750, -0.8));
  AddLoad(1, windLeft, Wind(29, 750, -0.5));
  for (std::uint16_t b : {6, 7}) AddLoad(b, windLeft, Wind(27, 750, -0.6));
  for (std::uint16_t b : {4, 5}) AddLoad(b, windLeft, Wind(27, 750, -0.4));

  // Basic combinations: dead with all live loads, dead with each wind, and dead with 0.9 of
  // the live loads and one wind.
  auto entry = [](int c, double f) {
    TCombinationEntry e;
    e.CaseNumber = static_cast<std::uint8_t>(c);
    e.Factor = f;
    e.AlgebraicSum = 1;
    return e;
  };
  m.CombinationMode = kCombinationUser;
  m.CombinationCaseCount = static_cast<std::uint8_t>(m.LoadCaseCount);
  m.LongTermCaseNumber = dead;
  Knhomtai c1, c2, c3, c4, c5, c6;
  c1.Entries = {entry(dead, 1), entry(liveLeft, 1), entry(liveRight, 1)};
  c2.Entries = {entry(dead, 1), entry(liveLeft, 1)};
  c3.Entries = {entry(dead, 1), entry(windRight, 1)};
  c4.Entries = {entry(dead, 1), entry(windLeft, 1)};
  c5.Entries = {entry(dead, 1), entry(liveLeft, 0.9), entry(liveRight, 0.9), entry(windRight, 0.9)};
  c6.Entries = {entry(dead, 1), entry(liveLeft, 0.9), entry(liveRight, 0.9), entry(windLeft, 0.9)};
  m.UserCombinations = {c1, c2, c3, c4, c5, c6};
}

const std::vector<NamedBuilder>& Examples() {
  static const std::vector<NamedBuilder> list = {
      {"portal-24m.vef", BuildPortal24},
      {"portal-24m-crane.vef", BuildPortal24Crane},
      {"two-span-kn-cm.vef", BuildTwoSpanKnCm},
  };
  return list;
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
