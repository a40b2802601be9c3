// The readiness checks with their log lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "common/programdir.h"
#include "common/runlog.h"
#include "common/texts.h"
#include "model/cranebeamcall.h"
#include "model/globalmodel.h"
#include "model/modelupkeep.h"
#include "run/readiness.h"
#include "run/rundriver.h"
#include "run/readinessstep.h"
#include "run/runstate.h"
#include "run/runtexts.h"
#include "tests/support/modelbuilders.h"
#include "tests/support/runlog.h"

namespace vek {
namespace {

using testsupport::RecordingRunLog;

// A model that passes every check: two nodes, one bar, a material, a support, a connection
// type, one load case, a wind definition, a combination mode and a design definition.
void CompleteModel() {
  LoadLanguageTable(kTableVietnamese);
  ResetModel();
  TModel& m = Model();
  for (std::uint16_t n = 1; n <= 2; ++n) {
    TGraphPoint p = MakeNode(0, 0, 4.0 * (n - 1));
    p.Number = n;
    m.Nodes.push_back(p);
  }
  TGraphLine b;
  b.Number = 1;
  b.StartNode = 1;
  b.EndNode = 2;
  b.Material = "THEP";
  b.DesignDef = "COT";
  b.StartCode = b.EndCode = "111111";
  m.Bars.push_back(b);
  TVlThanh steel;
  steel.Name = "THEP";
  steel.E = 2.1e6;
  steel.TLR = 7.85e-3;
  m.Materials.push_back(steel);
  m.SupportCodes.push_back("111111");
  m.Nodes[0].SupportCode = 1;
  m.Nodes[1].ConnectionType = 1;
  m.LoadCaseCount = 1;
  m.LoadCases[1].Name = "TINHTAI";
  m.LoadCaseDefs[1].Kind = kCaseDead;
  m.TerrainType = 2;
  m.CombinationMode = kCombinationByKind;
  TTKeThep design;
  design.Name = "COT";
  m.DesignDefs.push_back(design);
}

const char* const kPassed[9] = {" + Sơ đồ hình học.",
                                " + Thông số vật liệu.",
                                " + Số liệu về điều kiện biên.",
                                " + Số liệu về liên kết.",
                                " + Số liệu về Tải trọng.",
                                " + Định nghĩa tải trọng gió.",
                                " + Số liệu về Tổ hợp tải trọng.",
                                " + Định nghĩa thông số thiết kế, kiểm tra.",
                                " + Thông số thiết kế, kiểm tra của thanh."};
const char* const kFailed[9] = {" + Sơ đồ hình học có lỗi.",
                                " + Thông số vật liệu có lỗi.",
                                " + Lỗi! Chưa nhập số liệu điều kiện biên.",
                                " + Thông báo: Chưa có số liệu liên kết.",
                                " + Lỗi! Chưa Nhập tải trọng.",
                                " + Thông báo: Chưa định nghĩa tải trọng gió.",
                                " + Lỗi! Chưa có số liệu về tổ hợp tải trọng.",
                                " + Lỗi! Chưa định nghĩa thông số thiết kế, kiểm tra.",
                                " + Lỗi! Chưa gán thông số thiết kế, kiểm tra cho thanh."};

// The nine lines expected when the checks in `failing` fail.
// The lines of the nine checks passed, in English.
const char* const kPassedInEnglish[] = {
    " + Frame geometry.", " + Materials.", " + Supports.", " + Connections.", " + Loads.",
    " + Wind load definition.", " + Load combinations.", " + Design and check definitions.",
    " + Design and check settings of the frames."};

std::vector<std::string> ExpectedLog(const std::vector<int>& failing) {
  std::vector<std::string> lines;
  for (int i = 0; i < 9; ++i) {
    const bool fails = std::find(failing.begin(), failing.end(), i) != failing.end();
    lines.push_back(fails ? FormatRunReportLine(5, kFailed[i], "")
                          : FormatRunReportLine(4, kPassed[i], ""));
  }
  return lines;
}

enum Check { kGeometry, kMaterials, kSupports, kConnections, kLoads, kWind, kCombinations,
             kDefinitions, kBarSettings };

TEST(Readiness, OneMissingItemAtATime) {
  struct Case {
    const char* what;
    std::function<void(TModel&)> change;
    std::vector<int> failing;
    bool goesOn;
    // The lines that name what fails a check, after its line: the check and the line.
    std::vector<std::pair<int, std::string>> named = {};
  };
  const Case cases[] = {
      {"complete", [](TModel&) {}, {}, true},
      {"one node, no bars",
       [](TModel& m) {
         m.Nodes.pop_back();  // the node with the connection type
         m.Bars.clear();
       },
       {kGeometry, kMaterials, kConnections, kBarSettings},
       false},
      {"nodes, no bars", [](TModel& m) { m.Bars.clear(); },
       {kGeometry, kMaterials, kBarSettings}, false},
      {"no materials", [](TModel& m) { m.Materials.clear(); }, {kMaterials}, false,
       {{kMaterials, "   Vật liệu \"THEP\" của thanh 1 chưa được định nghĩa."}}},
      {"a bar names an undefined material",
       [](TModel& m) {
         m.Bars.push_back(m.Bars[0]);
         m.Bars[1].Number = 2;
         m.Bars[1].Material = "THEp";
       },
       {kMaterials},
       false,
       {{kMaterials, "   Vật liệu \"THEp\" của thanh 2 chưa được định nghĩa."}}},
      {"no bar names a material", [](TModel& m) { m.Bars[0].Material.clear(); }, {kMaterials},
       false, {{kMaterials, "   Thanh 1 chưa được gán vật liệu."}}},
      {"no supports", [](TModel& m) { m.Nodes[0].SupportCode = 0; }, {kSupports}, false},
      {"a spring of 2e-5 is a support",
       [](TModel& m) {
         m.Nodes[0].SupportCode = 0;
         m.Nodes[1].Springs.Values[kRZ] = 2e-5;
       },
       {},
       true},
      {"springs of 1e-5 are none",
       [](TModel& m) {
         m.Nodes[0].SupportCode = 0;
         m.Nodes[1].Springs.Values = {1e-5, 1e-5, 1e-5, 1e-5, 1e-5, 1e-5};
       },
       {kSupports},
       false},
      {"no connection types", [](TModel& m) { m.Nodes[1].ConnectionType = 0; }, {kConnections},
       true},
      {"no load cases", [](TModel& m) { m.LoadCaseCount = 0; }, {kLoads}, false},
      {"no wind", [](TModel& m) { m.TerrainType = 0; }, {kWind}, true},
      {"no combinations", [](TModel& m) { m.CombinationMode = kCombinationNone; },
       {kCombinations}, false},
      {"no definitions", [](TModel& m) { m.DesignDefs.clear(); }, {kDefinitions, kBarSettings},
       false, {{kBarSettings, "   Thông số thiết kế \"COT\" của thanh 1 chưa được định nghĩa."}}},
      {"a bar without its design definition",
       [](TModel& m) {
         m.Bars.push_back(m.Bars[0]);
         m.Bars[1].Number = 2;
         m.Bars[1].DesignDef.clear();
       },
       {kBarSettings},
       false,
       {{kBarSettings, "   Thanh 2 chưa được gán thông số thiết kế."}}},
      {"a crane runway beam needs no definition",
       [](TModel& m) {
         m.Bars.push_back(m.Bars[0]);
         m.Bars[1].Number = 2;
         m.Bars[1].DesignDef.clear();
         m.Bars[1].StartCode = "5";
       },
       {},
       true},
      {"check definitions on every bar",
       [](TModel& m) {
         m.Bars[0].DesignDef = "NONE";
         TKTraThep c;
         c.Name = "KT";
         m.CheckDefs.push_back(c);
         m.Bars[0].CheckDef = "KT";
       },
       {},
       true},
      {"check definitions only, without the design ones",
       [](TModel& m) {
         m.DesignDefs.clear();
         m.Bars[0].DesignDef.clear();
         TKTraThep c;
         c.Name = "KT";
         m.CheckDefs.push_back(c);
         m.Bars[0].CheckDef = "KT";
       },
       {},
       true},
      // Only crane runway beams, which need no defined definition: the missing definitions are
      // logged as failed and the run still goes on.
      {"no definitions, only crane runway beams",
       [](TModel& m) {
         m.DesignDefs.clear();
         m.Bars[0].StartCode = "5";
       },
       {kDefinitions},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CompleteModel();
    c.change(Model());
    const TModel before = Model();
    RecordingRunLog sink;
    EXPECT_EQ(LogReadinessChecks(), c.goesOn);
    std::vector<std::string> expected = ExpectedLog(c.failing);
    std::ptrdiff_t added = 0;
    for (const auto& [check, line] : c.named)
      expected.insert(expected.begin() + check + 1 + added++, FormatRunReportLine(5, line, ""));
    EXPECT_EQ(sink.lines, expected);
    EXPECT_TRUE(Model() == before);  // the checks change nothing
  }
}

// Values the solver would refuse fail their check before anything is built, each named on a line
// of its own after the failed check's line: a bar whose nodes coincide (a frame of zero span), a
// material without stiffness or weight, a welded check definition with a plate of no size. An
// unused material or definition holds nothing up.
TEST(Readiness, ValuesTheSolverRefusesAreNamed) {
  const auto checkDef = [](TModel& m, double flangeThickness) {
    TKTraThep c;
    c.Name = "KT1";
    c.KTD = "ITH";
    c.BTD = 200;
    c.H1TD = c.H2TD = 400;
    c.DBUNG = 8;
    c.DCANH = flangeThickness;
    m.CheckDefs.push_back(c);
    m.Bars[0].CheckDef = "KT1";
  };
  struct Case {
    const char* what;
    std::function<void(TModel&)> change;
    int failing;  // -1: none
    std::vector<std::string> named;
  };
  const Case cases[] = {
      {"a bar of zero length", [](TModel& m) { m.Nodes[1].Z = 0; }, kGeometry,
       {"   Thanh 1: chiều dài thanh bằng 0."}},
      {"zero unit weight", [](TModel& m) { m.Materials[0].TLR = 0; }, kMaterials,
       {"   Vật liệu THEP: mô đun đàn hồi và trọng lượng riêng phải lớn hơn 0."}},
      {"negative modulus", [](TModel& m) { m.Materials[0].E = -1; }, kMaterials,
       {"   Vật liệu THEP: mô đun đàn hồi và trọng lượng riêng phải lớn hơn 0."}},
      {"an unused material of no weight",
       [](TModel& m) {
         TVlThanh v;
         v.Name = "KHAC";
         m.Materials.push_back(v);
       },
       -1, {}},
      {"a flange of zero thickness", [&](TModel& m) { checkDef(m, 0); }, kBarSettings,
       {"   Định nghĩa kiểm tra KT1: kích thước các bản thép phải lớn hơn 0."}},
      {"a negative flange thickness", [&](TModel& m) { checkDef(m, -10); }, kBarSettings,
       {"   Định nghĩa kiểm tra KT1: kích thước các bản thép phải lớn hơn 0."}},
      {"plates with their sizes", [&](TModel& m) { checkDef(m, 10); }, -1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CompleteModel();
    c.change(Model());
    RecordingRunLog sink;
    EXPECT_EQ(LogReadinessChecks(), c.failing < 0);
    std::vector<std::string> expected = ExpectedLog(c.failing < 0 ? std::vector<int>{}
                                                                   : std::vector<int>{c.failing});
    for (std::size_t i = 0; i < c.named.size(); ++i)
      expected.insert(expected.begin() + c.failing + 1 + static_cast<std::ptrdiff_t>(i),
                      FormatRunReportLine(5, c.named[i], ""));
    EXPECT_EQ(sink.lines, expected);
  }
}

// A crane bar (bar 2, kind "5") with a crane load of the crane given in load case 1, and the crane
// runway beam record the crane step left for it.
void AddCraneLoad(TModel& m, double capacity) {
  TGraphLine crane = m.Bars[0];
  crane.Number = 2;
  crane.StartCode = "5";
  crane.DesignDef.clear();
  TBarLoad load;
  load.Kind = kLoadCraneDmaxAtStart;
  load.Val1 = 0;
  crane.Loads[1].push_back(load);
  m.Bars.push_back(crane);
  m.Cranes.push_back(TCauTruc{"CT", capacity, 0.5, 6, "NHE,TB", "BCT3KP2-G"});
  KieuDCT beam;
  beam.BarNumber = 2;
  beam.CraneIndex = 0;
  beam.Computed = kCraneBeamSized;
  m.CraneBeams.push_back(beam);
}

// The crane loads the model asks for are checked after the nine checks, one failed line per bar
// and crane that cannot have them; the run does not go on then. The crane table is the one the
// program ships (bangtra/CAU TRUC.txt: 5, 10, 15, 20, 30, 50, 75, 100, 125, 150, 200, 250 t).
TEST(Readiness, CraneLoadsThatCannotBeComputedAreNamed) {
  const std::string table = std::string(VEK_BIN_DIR) + "/bangtra/CAU TRUC.txt";
  const std::string notInTable =
      " + Bar 2: crane CT of 8 t is not in the crane table " + table +
      ", which has the capacities 5, 10, 15, 20, 30, 50, 75, 100, 125, 150, 200, 250 t. Its crane "
      "runway beam and crane loads cannot be computed: choose a capacity of the table.";
  const std::string notSized = " + Bar 2: the crane runway beam of crane CT cannot be computed, "
                               "so the frame would lack its crane loads: ";
  struct Case {
    const char* what;
    double capacity;
    std::function<void(TModel&)> change;
    std::string programDir;  // where the crane table is looked for
    std::vector<std::string> named;
  };
  const std::string bin = VEK_BIN_DIR;
  const Case cases[] = {
      {"10 t, sized", 10, [](TModel&) {}, bin, {}},
      {"8 t", 8, [](TModel& m) { m.CraneBeams[0].Computed = kCraneBeamNotSized; }, bin,
       {notInTable}},
      {"12.5 t", 12.5, [](TModel& m) { m.CraneBeams[0].Computed = kCraneBeamNotSized; }, bin,
       {" + Bar 2: crane CT of 12.5 t is not in the crane table " + table +
        ", which has the capacities 5, 10, 15, 20, 30, 50, 75, 100, 125, 150, 200, 250 t. Its "
        "crane runway beam and crane loads cannot be computed: choose a capacity of the table."}},
      {"two loads of one crane on one bar: one line", 8,
       [](TModel& m) {
         m.CraneBeams[0].Computed = kCraneBeamNotSized;
         m.LoadCaseCount = 2;
         m.LoadCaseDefs[2].Kind = kCaseCraneDmin;
         m.Bars[1].Loads[2] = m.Bars[1].Loads[1];
       },
       bin, {notInTable}},
      {"a beam the library could not size, with what it said", 10,
       [](TModel& m) {
         m.CraneBeams[0].Computed = kCraneBeamNotSized;
         m.CraneBeams[0].Problem = "Lỗi! Xin kiểm tra lại số liệu.";
       },
       bin, {notSized + "Lỗi! Xin kiểm tra lại số liệu."}},
      {"a beam never sized", 10, [](TModel& m) { m.CraneBeams.clear(); }, bin,
       {notSized + "the beam has not been sized"}},
      // Without a crane table the capacity is not judged; the beam's own problem names the file.
      {"no crane table, the beam not sized", 8,
       [](TModel& m) {
         m.CraneBeams[0].Computed = kCraneBeamNotSized;
         m.CraneBeams[0].Problem = "cannot read the crane tables x";
       },
       "/nonexistent", {notSized + "cannot read the crane tables x"}},
      {"a crane load outside the case count is not asked for", 8,
       [](TModel& m) {
         m.CraneBeams[0].Computed = kCraneBeamNotSized;
         m.LoadCaseCount = 0;
       },
       bin, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CompleteModel();
    LoadLanguageTable(kTableEnglish);
    AddCraneLoad(Model(), c.capacity);
    c.change(Model());
    SetProgramDirOverride(c.programDir);
    RecordingRunLog sink;
    bool craneLoadsMissing = c.named.empty();  // set by the checks
    const bool goesOn = LogReadinessChecks(&craneLoadsMissing);
    SetProgramDirOverride("");
    // The nine checks pass, but for the loads check when there is no load case at all.
    std::vector<std::string> expected;
    for (int i = 0; i < 9; ++i)
      expected.push_back(i == kLoads && Model().LoadCaseCount == 0
                             ? FormatRunReportLine(5, " + Error! No loads have been entered.", "")
                             : FormatRunReportLine(4, kPassedInEnglish[i], ""));
    for (const std::string& line : c.named) expected.push_back(FormatRunReportLine(5, line, ""));
    EXPECT_EQ(sink.lines, expected);
    EXPECT_EQ(goesOn, c.named.empty() && Model().LoadCaseCount > 0);
    EXPECT_EQ(craneLoadsMissing, !c.named.empty());
  }
}

// Every load case of a combination by kind has a kind: one its name gave is said under the
// checks (case, name, kind, "by its name"); one without (a name that names none, no line in the
// combination section) stops the run, named with where its kind is given. Other modes take no
// kinds.
TEST(Readiness, LoadCasesWithoutAKindAreNamed) {
  const std::string noKind =
      " + Load case 3 \"HOATTAI3\" has no kind: the combination section TOHOPTAI (KTH=1) has no "
      "line for it and its name names none; give its kind there (\"3=TT\", \"3=HT1\", ...) or "
      "in the load case kinds dialog.";
  const std::string byName = " + Load case 2 \"HOATTAI2\": kind HT2, by its name.";
  const struct {
    const char* what;
    TCombinationMode mode;
    TLoadCaseKind third;
    std::vector<std::string> said;  // after the nine checks
    bool goesOn;
  } cases[] = {
      {"a case without a kind", kCombinationByKind, 0, {byName, noKind}, false},
      {"every case with a kind", kCombinationByKind, kCaseWindPlusX, {byName}, true},
      {"load groups", kCombinationLoadGroups, 0, {}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CompleteModel();
    LoadLanguageTable(kTableEnglish);
    TModel& m = Model();
    m.LoadCaseCount = 3;
    m.LoadCases[2].Name = "HOATTAI2";
    m.LoadCaseDefs[2].Kind = kCaseLive2;
    m.LoadKindByName[2] = 1;
    m.LoadCases[3].Name = "HOATTAI3";
    m.LoadCaseDefs[3].Kind = c.third;
    m.CombinationMode = c.mode;
    RecordingRunLog sink;
    std::string first;
    EXPECT_EQ(LogReadinessChecks(nullptr, &first), c.goesOn);
    std::vector<std::string> expected;
    for (int i = 0; i < 9; ++i) expected.push_back(FormatRunReportLine(4, kPassedInEnglish[i], ""));
    for (const std::string& line : c.said)
      expected.push_back(FormatRunReportLine(line == byName ? 4 : 5, line, ""));
    EXPECT_EQ(sink.lines, expected);
    EXPECT_EQ(first, c.goesOn ? "" : noKind.substr(3));
  }
}

// A crane's braking is combined with that crane's wheel loads: a braking case whose crane has no
// DMAX or DMIN case stops the run, named with its kind and crane; a case without its crane bar is
// the first crane's.
TEST(Readiness, BrakingWithoutItsCranesWheelLoadsIsNamed) {
  const std::string named =
      "Load case 3 \"CAUTRUCT1=>\" (THAM1, crane DCT=12) is in no combination: combinations by "
      "load-case kind take a crane's braking with its wheel loads, and no load case is this "
      "crane's DMAX or DMIN; give the crane its DMAX and DMIN cases (DCT=12) or remove this case.";
  const struct {
    const char* what;
    TLoadCaseKind second;  // case 2's kind
    int secondBar, brakingBar;
    bool goesOn;
  } cases[] = {
      {"DMAX of the braking's crane", kCaseCraneDmax, 12, 12, true},
      {"DMIN of the braking's crane", kCaseCraneDmin, 12, 12, true},
      {"DMAX of another crane", kCaseCraneDmax, 14, 12, false},
      {"no wheel loads", kCaseLive1, 0, 12, false},
      {"the wheel loads without their crane bar", kCaseCraneDmax, 0, 12, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CompleteModel();
    LoadLanguageTable(kTableEnglish);
    TModel& m = Model();
    m.CombinationMode = kCombinationByKind;
    m.LoadCaseCount = 3;
    m.LoadCaseDefs[1].Kind = kCaseDead;
    m.LoadCaseDefs[2].Kind = c.second;
    m.LoadCaseDefs[2].CraneBar = static_cast<std::uint16_t>(c.secondBar);
    m.LoadCases[3].Name = "CAUTRUCT1=>";
    m.LoadCaseDefs[3].Kind = kCaseCraneT1Plus;
    m.LoadCaseDefs[3].CraneBar = static_cast<std::uint16_t>(c.brakingBar);
    RecordingRunLog sink;
    std::string first;
    EXPECT_EQ(LogReadinessChecks(nullptr, &first), c.goesOn);
    EXPECT_EQ(first, c.goesOn ? "" : named);
    const bool logged = std::any_of(sink.lines.begin(), sink.lines.end(), [&](const std::string& l) {
      return l == FormatRunReportLine(5, " + " + named, "");
    });
    EXPECT_EQ(logged, !c.goesOn);
  }
}

// In English every line of the checks is English: what passed, what the user must fix and the
// values that fail a check.
TEST(Readiness, LinesInTheUsersLanguage) {
  CompleteModel();
  LoadLanguageTable(kTableEnglish);
  const std::vector<std::string> passed(std::begin(kPassedInEnglish), std::end(kPassedInEnglish));
  {
    RecordingRunLog sink;
    EXPECT_TRUE(LogReadinessChecks());
    ASSERT_EQ(sink.lines.size(), passed.size());
    for (std::size_t i = 0; i < passed.size(); ++i)
      EXPECT_EQ(sink.lines[i], FormatRunReportLine(4, passed[i], ""));
  }
  // Everything missing or unusable.
  TModel& m = Model();
  m.Nodes[1].Z = 0;
  m.Materials[0].TLR = 0;
  m.Nodes[0].SupportCode = 0;
  m.Nodes[1].ConnectionType = 0;
  m.LoadCaseCount = 0;
  m.TerrainType = 0;
  m.CombinationMode = kCombinationNone;
  m.DesignDefs.clear();
  const std::vector<std::string> failed = {
      " + Error! The frame geometry has faults.",
      "   Frame 1: its length is 0.",
      " + Error! The materials have faults.",
      "   Material THEP: the modulus of elasticity and the unit weight must be greater than 0.",
      " + Error! No supports have been entered.",
      " + Note: no connection types have been assigned.",
      " + Error! No loads have been entered.",
      " + Note: no wind load has been defined.",
      " + Error! No load combinations have been set up.",
      " + Error! No design or check definitions have been made.",
      " + Error! No design or check settings have been assigned to the frames.",
      "   Design type \"COT\", given to bars 1, is not defined."};
  RecordingRunLog sink;
  EXPECT_FALSE(LogReadinessChecks());
  ASSERT_EQ(sink.lines.size(), failed.size());
  for (std::size_t i = 0; i < failed.size(); ++i)
    EXPECT_EQ(sink.lines[i], FormatRunReportLine(5, failed[i], ""));
  // A welded check definition without its plates, named in English too.
  CompleteModel();
  LoadLanguageTable(kTableEnglish);
  TKTraThep c;
  c.Name = "KT1";
  c.KTD = "ITH";
  Model().CheckDefs.push_back(c);
  Model().Bars[0].CheckDef = "KT1";
  RecordingRunLog plates;
  EXPECT_FALSE(LogReadinessChecks());
  ASSERT_FALSE(plates.lines.empty());
  EXPECT_EQ(plates.lines.back(),
            FormatRunReportLine(
                5, "   Check definition KT1: the plate sizes must be greater than 0.", ""));
}

// The readiness step judges the model it is given, not the one the program holds: a frame of the
// test's own goes on beside an empty program model, and an empty one of its own is refused for
// its geometry beside a complete program model.
TEST(ReadinessStep, JudgesTheModelItIsGiven) {
  CompleteModel();
  const TModel complete = Model();
  for (const bool ownComplete : {true, false}) {
    SCOPED_TRACE(ownComplete ? "own model complete" : "own model empty");
    const TModel own = ownComplete ? complete : TModel{};
    Model() = ownComplete ? TModel{} : complete;
    RecordingRunLog sink;
    RunState run;
    run.refusalReason = "an earlier run's";
    EXPECT_EQ(RunReadinessStep(run, own), ownComplete);
    EXPECT_EQ(run.refusal, ownComplete ? RunRefusal::None : RunRefusal::Readiness);
    EXPECT_EQ(run.refusalReason, ownComplete ? "" : "Sơ đồ hình học có lỗi");
    EXPECT_EQ(sink.lines.front(),
              FormatRunReportLine(ownComplete ? 4 : 5,
                                  ownComplete ? kPassed[0] : " + Sơ đồ hình học có lỗi.", ""));
  }
}

TEST(Readiness, LoadPresence) {
  CompleteModel();
  bool loads = false, wind = false, cranes = true;
  GetLoadPresence(Model(), loads, wind, cranes);
  EXPECT_TRUE(loads);
  EXPECT_TRUE(wind);
  EXPECT_FALSE(cranes);
  Model().Cranes.push_back(TCauTruc{});
  GetLoadPresence(Model(), loads, wind, cranes);
  EXPECT_TRUE(cranes);
}

// A 24 m portal as a template gives it: bases 1 and 5, knees 2 and 4, ridge 3; a lean-to at the
// right with its column 6-7 on a pinned base and its rafter 7-4 meeting the frame's column at the
// knee; a crane step 8 on the left column's line (the column 1-8-2 in two bars: no joint asked) and
// a bracket bar 8-9 from it (three bars at 8: none asked either).
void PortalWithoutJointTypes() {
  ResetModel();
  using testsupport::AddBar;
  using testsupport::AddNode;
  AddNode(1, 0, 0, 0);
  AddNode(8, 0, 0, 4);
  AddNode(2, 0, 0, 7.5);
  AddNode(3, 12, 0, 8.7);
  AddNode(4, 24, 0, 7.5);
  AddNode(5, 24, 0, 0);
  AddNode(6, 30, 0, 0);
  AddNode(7, 30, 0, 5);
  AddNode(9, 0.8, 0, 4);
  AddBar(1, 1, 8);
  AddBar(2, 8, 2);
  AddBar(3, 2, 3);
  AddBar(4, 3, 4);
  AddBar(5, 5, 4);
  AddBar(6, 6, 7);
  AddBar(7, 7, 4);
  AddBar(8, 8, 9);
  TModel& m = Model();
  m.SupportCodes.push_back("111111");
  m.SupportCodes.push_back("111000");
  for (TGraphPoint& n : m.Nodes)
    if (n.Number == 1 || n.Number == 5) n.SupportCode = 1;
    else if (n.Number == 6) n.SupportCode = 2;
}

// The nodes a run asked for joints names when they have no joint type: supported nodes, and nodes
// where two bars meet at an angle; a node of three or more bars, a straight run of two bars and a
// free bar end are not asked for, and a node given a type leaves the list.
TEST(Readiness, NodesThatWantAJointAndHaveNoType) {
  PortalWithoutJointTypes();
  EXPECT_EQ(NodesWithoutJointType(Model()), (std::vector<int>{1, 2, 3, 5, 6, 7}));
  EXPECT_FALSE(HasConnectionTypes(Model()));
  // Node 4 has three bars (the rafter, the column, the lean-to's rafter); node 9 is a free end.
  for (TGraphPoint& n : Model().Nodes)
    if (n.Number == 3) n.ConnectionType = 2;
    else if (n.Number == 1 || n.Number == 5) n.ConnectionType = 24;
  EXPECT_EQ(NodesWithoutJointType(Model()), (std::vector<int>{2, 6, 7}));
}

// The load cases a run names as holding no load: a case with a node load or a bar load holds one;
// a crane's case gets its loads at the run and is never named.
TEST(Readiness, LoadCasesWithoutLoads) {
  PortalWithoutJointTypes();
  TModel& m = Model();
  m.LoadCaseCount = 4;
  for (TGraphPoint& n : m.Nodes)
    if (n.Number == 2) n.NodeLoads[1].Values[2] = -1.5;
  m.Bars[2].Loads[2].push_back(TBarLoad{});
  m.LoadCases[4].CraneBar = 7;
  EXPECT_EQ(LoadCasesWithoutLoads(m), (std::vector<int>{3}));
  m.Bars[0].Loads[3].push_back(TBarLoad{});
  EXPECT_TRUE(LoadCasesWithoutLoads(m).empty());
}

// A displacement at a point the analysis added is named by the model's bar and the distance from
// its start node (node 111 at z 4.227 on the column 8-2 of the portal: 0.227 m above node 8); a
// node of the model by its number, whatever number the analysis gave it; a point off every bar by
// the nearest node.
TEST(DisplacementPlace, NamedAsTheModelHasIt) {
  PortalWithoutJointTypes();
  TTructure analysis;
  const auto joint = [&analysis](int number, double x, double z) {
    TJoint j;
    j.Number = number;
    j.Coords = {x, 0, z};
    analysis.Joints.push_back(j);
  };
  joint(2, 0, 7.5);
  joint(111, 0, 7.727 - 3.5);   // on bar 2 (8 -> 2), 0.227 m above node 8
  joint(112, 18, 8.1);          // on bar 4 (3 -> 4), halfway
  joint(113, 12.3, 9.2);        // off every bar: nearest node 3
  joint(114, 24, 7.5);          // node 4 under another number
  EXPECT_EQ(PlaceInModel(Model(), analysis, 2), (JointPlace{2, 0, 0, 0, false}));
  const JointPlace onColumn = PlaceInModel(Model(), analysis, 111);
  EXPECT_EQ(onColumn.bar, 2);
  EXPECT_EQ(onColumn.fromNode, 8);
  EXPECT_NEAR(onColumn.along, 0.227, 1e-6);
  const JointPlace onRafter = PlaceInModel(Model(), analysis, 112);
  EXPECT_EQ(onRafter.bar, 4);
  EXPECT_EQ(onRafter.fromNode, 3);
  EXPECT_NEAR(onRafter.along, std::hypot(6.0, 0.6), 1e-6);
  EXPECT_EQ(PlaceInModel(Model(), analysis, 113), (JointPlace{3, 0, 0, 0, true}));
  EXPECT_EQ(PlaceInModel(Model(), analysis, 114), (JointPlace{4, 0, 0, 0, false}));
  EXPECT_EQ(PlaceInEnglish(onColumn, 111, 1), "bar 2, 0.23 m from node 8");
  EXPECT_EQ(PlaceInEnglish(PlaceInModel(Model(), analysis, 113), 113, 100), "near node 3");
  EXPECT_EQ(PlaceInEnglish(JointPlace{}, 111, 1), "node 111");

  // The run log's line of the largest displacement, in each language.
  DesignChecks checks;
  checks.capacity = checks.displacements = true;
  checks.limitX = 5;
  checks.limitY = 10;
  VekDisplacementRecord dx{111, 6.25, 5, "3"};
  VekDisplacementRecord dy{2, -4.5, 10, "1,2"};
  LoadLanguageTable(kTableVietnamese);
  EXPECT_EQ(DisplacementLines(checks, dx, dy, onColumn, JointPlace{2, 0, 0, 0, false}, 1),
            (std::vector<std::string>{
                "   Chuyển vị ngang lớn nhất: thanh 2, cách nút 8 0.23 m, tổ hợp 3: 6.25 cm > DX = "
                "5.00 cm.",
                "   Chuyển vị đứng lớn nhất: nút 2, tổ hợp 1,2: -4.50 cm <= DY = 10.00 cm."}));
  LoadLanguageTable(kTableEnglish);
  EXPECT_EQ(DisplacementLines(checks, dx, dy, onColumn, {}, 1).front(),
            "   Largest horizontal displacement: bar 2, 0.23 m from node 8, combination 3: 6.25 cm "
            "> DX = 5.00 cm.");
  LoadLanguageTable(kTableVietnamese);
}

// A run that checks its members says which displacement a limit of 0 leaves unchecked; a run
// that makes no member checks says nothing of it.
TEST(DisplacementPlace, ALimitOf0IsSaidNotChecked) {
  LoadLanguageTable(kTableVietnamese);
  DesignChecks checks;
  checks.capacity = true;
  checks.displacements = true;
  checks.limitX = 0;
  checks.limitY = 10;
  EXPECT_EQ(UncheckedDisplacementLines(checks),
            (std::vector<std::string>{
                " + Chuyển vị ngang không được kiểm tra: chuyển vị ngang cho phép DX = 0."}));
  checks.limitY = 0;
  EXPECT_EQ(UncheckedDisplacementLines(checks).size(), 2u);
  LoadLanguageTable(kTableEnglish);
  EXPECT_EQ(UncheckedDisplacementLines(checks).back(),
            " + Vertical displacement not checked: the allowed vertical displacement DY is 0.");
  LoadLanguageTable(kTableVietnamese);
  checks.limitX = 5;
  checks.limitY = 10;
  EXPECT_TRUE(UncheckedDisplacementLines(checks).empty());
  checks.limitX = 0;
  checks.capacity = false;
  EXPECT_TRUE(UncheckedDisplacementLines(checks).empty());
}

// The design-check library numbers joints and elements up to 32767: the first number beyond it
// is named, in the program's language, before any pass.
TEST(LibraryLimits, FirstJointOrElementBeyondTheLimitIsNamed) {
  LoadLanguageTable(kTableEnglish);
  TTructure t;
  t.Joints = {{1, {0, 0, 0}}, {32767, {0, 0, 4}}};
  t.Frames.resize(2);
  t.Frames[0].Number = 1;
  t.Frames[1].Number = 32767;
  EXPECT_FALSE(LibraryLimitProblem(t));
  EXPECT_EQ(LibraryLimitProblem(t).Said(), "");
  t.Frames[1].Number = 32768;
  EXPECT_EQ(LibraryLimitProblem(t).Said(), GetText(kMsgTooManyElements) + "32768");
  EXPECT_NE(GetText(kMsgTooManyElements).find("32767 elements"), std::string::npos);
  t.Joints.push_back({40000, {0, 0, 8}});
  t.Joints.push_back({32768, {0, 0, 9}});
  EXPECT_EQ(LibraryLimitProblem(t).Said(), GetText(kMsgTooManyJoints) + "40000");
  LoadLanguageTable(kTableVietnamese);
  EXPECT_NE(LibraryLimitProblem(t).Said().find("tối đa 32767 nút"), std::string::npos);
}

}  // namespace
}  // namespace vek
