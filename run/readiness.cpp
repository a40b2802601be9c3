#include "run/readiness.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/companion.h"
#include "common/cranetables.h"
#include "common/diagnostics.h"
#include "common/programdir.h"
#include "common/realformat.h"
#include "common/idtext.h"
#include "common/runlog.h"
#include "common/texts.h"
#include "model/cranebeamcall.h"
#include "model/cranereactions.h"
#include "model/globalmodel.h"
#include "model/modelupkeep.h"
#include "model/plates.h"
#include "run/members.h"

namespace vek {

namespace {

constexpr double kSpringPresent = 1e-5;

// Crane loads that cannot be computed (text tables): a load naming no crane (%1 bar, %2 crane);
// a crane the crane table lacks (%1 bar, %2 crane, %3 its capacity, %4 the table, %5 the table's
// capacities); a beam not sized (%1 bar, %2 crane, %3 why), and why, when the sizing said nothing.
constexpr int kTextNoCraneOfBeam = 1962;
constexpr int kTextCraneNotInTable = 1963;
constexpr int kTextCraneBeamNotComputed = 1964;
constexpr int kTextBeamNotSized = 1965;
// The values that fail a check, in the user's language: %1 the bar, material or definition.
constexpr IdText kTextZeroLength{3188, "Thanh %1: chiều dài thanh bằng 0."};
constexpr IdText kTextUnusableMaterial{
    3189, "Vật liệu %1: mô đun đàn hồi và trọng lượng riêng phải lớn hơn 0."};
constexpr IdText kTextNoPlateSizes{3190,
                                   "Định nghĩa kiểm tra %1: kích thước các bản thép phải lớn hơn 0."};
// Names that bars give and the model does not define: %1 the name, %2 the bars; and bars that
// name none: %1 the bars.
constexpr IdText kTextUndefinedMaterial{18813, "Vật liệu \"%1\" của thanh %2 chưa được định nghĩa."};
constexpr IdText kTextNoMaterial{18814, "Thanh %1 chưa được gán vật liệu."};
constexpr IdText kTextUndefinedDesignType{
    18815, "Thông số thiết kế \"%1\" của thanh %2 chưa được định nghĩa."};
constexpr IdText kTextNoDesignType{18816, "Thanh %1 chưa được gán thông số thiết kế."};
constexpr IdText kTextUndefinedCheckType{
    18817, "Thông số kiểm tra \"%1\" của thanh %2 chưa được định nghĩa."};
constexpr IdText kTextNoCheckType{18818, "Thanh %1 chưa được gán thông số kiểm tra."};

// Load cases of a combination by load-case kind: a case that has no kind (%1 the case, %2 its
// name), and a case whose kind its name gave (%1, %2, %3 the kind's word).
constexpr IdText kTextCaseWithoutKind{
    3245,
    "Trường hợp tải %1 \"%2\" chưa có loại tải: mục TOHOPTAI (KTH=1) không có dòng của nó và tên "
    "của nó không chỉ loại tải nào; hãy cho loại tải ở đó (\"%1=TT\", \"%1=HT1\", ...) hoặc trong "
    "hộp thoại loại tải trọng."};
constexpr IdText kTextCaseKindByName{3246, " + Trường hợp tải %1 \"%2\": loại %3, theo tên của nó."};
// A crane's braking case (%1 the case, %2 its name, %3 its kind's word, %4 its crane bar) when no
// case is that crane's DMAX or DMIN: the combinations by kind would leave it out.
constexpr IdText kTextBrakingWithoutWheels{
    3255,
    "Trường hợp tải %1 \"%2\" (%3, cầu trục DCT=%4) không vào tổ hợp nào: tổ hợp theo loại tải "
    "lấy lực hãm của cầu trục cùng với áp lực bánh xe của nó, mà không trường hợp tải nào là "
    "DMAX hay DMIN của cầu trục này; hãy cho cầu trục các trường hợp DMAX và DMIN (DCT=%4) hoặc "
    "bỏ trường hợp này."};

template <class Table>
bool NamesEntry(const Table& table, const std::string& name) {
  for (const auto& entry : table)
    if (entry.Name == name) return true;
  return false;
}

// At least one bar has a non-empty name of the kind, and every bar that is not a crane runway
// beam names an entry of the table.
template <class Table, class NameOf>
bool BarsNameDefinitions(const TModel& m, const Table& table, NameOf nameOf) {
  bool anyNamed = false;
  for (const TGraphLine& bar : m.Bars) {
    const std::string& name = nameOf(bar);
    if (!name.empty()) anyNamed = true;
    if (bar.StartCode == kCraneRunwayBar) continue;
    if (!NamesEntry(table, name)) return false;
  }
  return anyNamed;
}

// The names bars give that the table does not hold, each with the bars that give it (in the
// order first given), one line each: `undefined` for a name, `none` for bars that give no name.
// Crane runway beams are skipped where `skipRunways`.
template <class Table, class NameOf>
std::vector<std::string> UndefinedNames(const TModel& m, const Table& table, NameOf nameOf,
                                        bool skipRunways, const IdText& undefined,
                                        const IdText& none) {
  std::vector<std::pair<std::string, std::string>> names;  // the name and its bars
  for (const TGraphLine& bar : m.Bars) {
    if (skipRunways && bar.StartCode == kCraneRunwayBar) continue;
    const std::string& name = nameOf(bar);
    if (NamesEntry(table, name)) continue;
    auto it = std::find_if(names.begin(), names.end(),
                           [&name](const auto& n) { return n.first == name; });
    if (it == names.end()) it = names.insert(names.end(), {name, ""});
    it->second += (it->second.empty() ? "" : ", ") + std::to_string(bar.Number);
  }
  std::vector<std::string> lines;
  for (const auto& [name, bars] : names)
    lines.push_back(name.empty() ? FormatTextOf(none, {bars})
                                 : FormatTextOf(undefined, {name, bars}));
  return lines;
}

}  // namespace

bool HasFrameNodes(const TModel& m) { return m.Nodes.size() >= 2; }

bool HasBars(const TModel& m) { return !m.Bars.empty(); }

bool HasMaterials(const TModel& m) { return !m.Materials.empty(); }

bool BarMaterialsDefined(const TModel& m) {
  bool anyNamed = false;
  for (const TGraphLine& bar : m.Bars) {
    if (!bar.Material.empty()) anyNamed = true;
    if (!NamesEntry(m.Materials, bar.Material)) return false;
  }
  return anyNamed;
}

bool HasSupports(const TModel& m) {
  for (const TGraphPoint& n : m.Nodes) {
    if (n.SupportCode > 0) return true;
    for (double k : n.Springs.Values)
      if (k > kSpringPresent) return true;
  }
  return false;
}

bool HasConnectionTypes(const TModel& m) {
  for (const TGraphPoint& n : m.Nodes)
    if (n.ConnectionType != kNoConnection) return true;
  return false;
}

std::vector<int> NodesWithoutJointType(const TModel& m) {
  std::vector<int> nodes;
  const auto at = [&m](int number) -> const TGraphPoint* {
    for (const TGraphPoint& n : m.Nodes)
      if (n.Number == number) return &n;
    return nullptr;
  };
  for (const TGraphPoint& n : m.Nodes) {
    if (n.ConnectionType != kNoConnection) continue;
    std::vector<std::array<double, 3>> ways;  // unit vectors from the node along its bars
    for (const TGraphLine& b : m.Bars) {
      if (b.StartNode != n.Number && b.EndNode != n.Number) continue;
      const TGraphPoint* o = at(b.StartNode == n.Number ? b.EndNode : b.StartNode);
      if (!o) continue;
      const std::array<double, 3> d{double(o->X) - n.X, double(o->Y) - n.Y, double(o->Z) - n.Z};
      const double length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
      if (length > 0) ways.push_back({d[0] / length, d[1] / length, d[2] / length});
    }
    if (ways.empty()) continue;  // a node no bar reaches is no joint
    bool wanted = n.SupportCode > 0;
    if (ways.size() == 2) {
      const double cosine =
          ways[0][0] * ways[1][0] + ways[0][1] * ways[1][1] + ways[0][2] * ways[1][2];
      wanted = wanted || cosine > -0.9995;  // more than about 1.8 degrees off a straight line
    }
    if (wanted) nodes.push_back(n.Number);
  }
  return nodes;
}

std::vector<int> LoadCasesWithoutLoads(const TModel& m) {
  std::vector<int> cases;
  const auto nonzero = [](const TNodeValueBlock& b) {
    for (double v : b.Values)
      if (v != 0) return true;
    return false;
  };
  for (int k = 1; k <= std::min(m.LoadCaseCount, kMaxLoadCases); ++k) {
    if (m.LoadCases[k].CraneBar != 0) continue;
    bool loaded = false;
    for (const TGraphLine& b : m.Bars) loaded = loaded || !b.Loads[k].empty();
    for (const TGraphPoint& n : m.Nodes)
      loaded = loaded || nonzero(n.NodeLoads[k]) || nonzero(n.NodeDisplacements[k]);
    if (!loaded) cases.push_back(k);
  }
  return cases;
}

void GetLoadPresence(const TModel& m, bool& loads, bool& wind, bool& cranes) {
  loads = m.LoadCaseCount > 0;
  wind = m.TerrainType > 0;
  cranes = !m.Cranes.empty();
}

bool HasCombinations(const TModel& m) { return m.CombinationMode != kCombinationNone; }

bool CheckDefsPresent(const TModel& m) { return !m.CheckDefs.empty(); }

bool DesignDefsPresent(const TModel& m) { return !m.DesignDefs.empty(); }

bool BarCheckDefsAssigned(const TModel& m) {
  return BarsNameDefinitions(m, m.CheckDefs, [](const TGraphLine& b) -> const std::string& {
    return b.CheckDef;
  });
}

bool BarDesignDefsAssigned(const TModel& m) {
  return BarsNameDefinitions(m, m.DesignDefs, [](const TGraphLine& b) -> const std::string& {
    return b.DesignDef;
  });
}

std::vector<std::string> ZeroLengthBars(const TModel& m) {
  std::vector<std::string> found;
  double extent = 0;
  for (const TGraphPoint& n : m.Nodes)
    extent = std::max({extent, std::fabs(double{n.X}), std::fabs(double{n.Y}),
                       std::fabs(double{n.Z})});
  for (const TGraphLine& bar : m.Bars) {
    const std::optional<std::size_t> a = FindNodeIndex(m, bar.StartNode);
    const std::optional<std::size_t> b = FindNodeIndex(m, bar.EndNode);
    if (!a || !b) continue;
    const TGraphPoint& p = m.Nodes[*a];
    const TGraphPoint& q = m.Nodes[*b];
    const double length = std::hypot(double{q.X} - p.X, double{q.Y} - p.Y, double{q.Z} - p.Z);
    if (!(length > 1e-9 * extent) || length == 0)
      found.push_back(FormatTextOf(kTextZeroLength, {std::to_string(bar.Number)}));
  }
  return found;
}

std::vector<std::string> UnusableMaterials(const TModel& m) {
  std::vector<std::string> found;
  for (const TVlThanh& v : m.Materials) {
    if (v.E > 0 && v.TLR > 0) continue;
    const bool used = std::any_of(m.Bars.begin(), m.Bars.end(),
                                  [&v](const TGraphLine& b) { return b.Material == v.Name; });
    if (used)
      found.push_back(FormatTextOf(kTextUnusableMaterial, {v.Name}));
  }
  return found;
}

std::vector<std::string> BarsNamingNoMaterial(const TModel& m) {
  return UndefinedNames(
      m, m.Materials, [](const TGraphLine& b) -> const std::string& { return b.Material; },
      false, kTextUndefinedMaterial, kTextNoMaterial);
}

std::vector<std::string> BarsNamingNoDefinition(const TModel& m) {
  if (m.IsDesignProblem)
    return UndefinedNames(
        m, m.DesignDefs, [](const TGraphLine& b) -> const std::string& { return b.DesignDef; },
        true, kTextUndefinedDesignType, kTextNoDesignType);
  return UndefinedNames(
      m, m.CheckDefs, [](const TGraphLine& b) -> const std::string& { return b.CheckDef; },
      true, kTextUndefinedCheckType, kTextNoCheckType);
}

std::vector<std::string> CheckDefsWithoutPlateSizes(const TModel& m) {
  std::vector<std::string> found;
  for (const TKTraThep& d : m.CheckDefs) {
    if (!IsBuiltUpCheckSection(d) || HasPlateSizes(d)) continue;
    const bool used = std::any_of(m.Bars.begin(), m.Bars.end(), [&d](const TGraphLine& b) {
      return b.StartCode != kCraneRunwayBar && b.CheckDef == d.Name;
    });
    if (used)
      found.push_back(FormatTextOf(kTextNoPlateSizes, {d.Name}));
  }
  return found;
}

std::vector<std::string> CraneLoadProblems(const TModel& m) {
  std::vector<std::string> found;
  std::vector<std::pair<std::uint16_t, int>> named;  // bar and crane, each once
  // The crane table, read when a crane load is met; nothing when it cannot be read (the sizing
  // then failed on it, and the beam's problem says so).
  std::optional<std::vector<double>> capacities;
  bool tableTried = false;
  const std::string table = JoinPath(ProgramDir(), cranebeam::kCraneTablesFile);
  for (int c = 1; c <= std::min(m.LoadCaseCount, kMaxLoadCases); ++c) {
    for (const TGraphLine& bar : m.Bars) {
      for (const TBarLoad& load : bar.Loads[c]) {
        if (!IsCraneLoadKind(load.Kind)) continue;
        const int crane = CraneIndexOfLoad(load);
        const std::pair<std::uint16_t, int> key{bar.Number, crane};
        if (std::find(named.begin(), named.end(), key) != named.end()) continue;
        named.push_back(key);
        const std::string number = std::to_string(bar.Number);
        if (!IsCraneIndex(m, crane)) {
          found.push_back(FormatText(kTextNoCraneOfBeam, {number, std::to_string(crane)}));
          continue;
        }
        const std::optional<std::size_t> beam = FindCraneBeam(m, bar.Number, crane);
        if (beam && m.CraneBeams[*beam].Computed == kCraneBeamSized) continue;
        const TCauTruc& cr = m.Cranes[static_cast<std::size_t>(crane)];
        if (!tableTried) {
          tableTried = true;
          try {
            capacities = cranebeam::CraneTableCapacities(table);
          } catch (const std::exception& e) {
            LogDiagnostic(e.what());
            capacities.reset();
          }
        }
        if (capacities && std::find(capacities->begin(), capacities->end(), cr.SucTruc) ==
                              capacities->end()) {
          std::string list;
          for (double t : *capacities) list += (list.empty() ? "" : ", ") + FormatRealTrimmed(t);
          found.push_back(FormatText(
              kTextCraneNotInTable, {number, cr.Name, FormatRealTrimmed(cr.SucTruc), table, list}));
          continue;
        }
        std::string why = beam ? Say(m.CraneBeams[*beam].Problem) : std::string();
        if (why.empty()) why = GetText(kTextBeamNotSized);
        found.push_back(FormatText(kTextCraneBeamNotComputed, {number, cr.Name, why}));
      }
    }
  }
  return found;
}

std::vector<std::string> LoadCaseKindProblems(const TModel& m) {
  std::vector<std::string> found;
  if (m.CombinationMode != kCombinationByKind) return found;
  for (int c = 1; c <= std::min(m.LoadCaseCount, kMaxLoadCases); ++c) {
    const TLoadCaseKind kind = m.LoadCaseDefs[c].Kind;
    if (kind >= 1 && kind <= kLoadCaseKindCount) continue;
    found.push_back(FormatTextOf(kTextCaseWithoutKind, {std::to_string(c), m.LoadCases[c].Name}));
  }
  // A braking force is combined with its crane's wheel loads (it extends the combinations that
  // hold the crane's DMAX or DMIN): a crane with neither would have its braking combined nowhere,
  // a load of the model left out unseen. A case without its crane bar is the first crane's.
  const int cases = std::min(m.LoadCaseCount, kMaxLoadCases);
  auto craneOf = [&m, cases](int bar) {
    for (int c = 1; bar == 0 && c <= cases; ++c)
      if (IsCraneCaseKind(m.LoadCaseDefs[c].Kind)) bar = m.LoadCaseDefs[c].CraneBar;
    return bar;
  };
  for (int c = 1; c <= cases; ++c) {
    const TLoadCaseDef& braking = m.LoadCaseDefs[c];
    if (braking.Kind < kCaseCraneT1Plus || braking.Kind > kCaseCraneT2Minus) continue;
    bool wheels = false;
    for (int w = 1; w <= cases && !wheels; ++w) {
      const TLoadCaseDef& d = m.LoadCaseDefs[w];
      wheels = (d.Kind == kCaseCraneDmax || d.Kind == kCaseCraneDmin) &&
               craneOf(d.CraneBar) == craneOf(braking.CraneBar);
    }
    if (!wheels)
      found.push_back(FormatTextOf(
          kTextBrakingWithoutWheels,
          {std::to_string(c), m.LoadCases[c].Name, std::string(CombinationKindKeyword(braking.Kind)),
           std::to_string(braking.CraneBar)}));
  }
  return found;
}

std::vector<std::string> LoadCaseKindsByName(const TModel& m) {
  std::vector<std::string> said;
  if (m.CombinationMode != kCombinationByKind) return said;
  for (int c = 1; c <= std::min(m.LoadCaseCount, kMaxLoadCases); ++c) {
    const TLoadCaseKind kind = m.LoadCaseDefs[c].Kind;
    if (m.LoadKindByName[c] == 0 || kind < 1 || kind > kLoadCaseKindCount) continue;
    said.push_back(FormatTextOf(kTextCaseKindByName, {std::to_string(c), m.LoadCases[c].Name,
                                                      std::string(CombinationKindKeyword(kind))}));
  }
  return said;
}

bool LogReadinessChecks(const TModel& m, bool* craneLoadsMissing, std::string* firstBlocking) {
  struct Check {
    bool passed;
    IdText passedLine;
    IdText failedLine;
    bool blocks;
    std::vector<std::string> problems;  // what fails the check, one line each
  };
  bool loads = false, wind = false, cranes = false;
  GetLoadPresence(m, loads, wind, cranes);
  std::vector<std::string> bars = ZeroLengthBars(m);
  std::vector<std::string> materials = BarsNamingNoMaterial(m);
  for (std::string& line : UnusableMaterials(m)) materials.push_back(std::move(line));
  std::vector<std::string> plates;
  if (!BarCheckDefsAssigned(m) && !BarDesignDefsAssigned(m)) plates = BarsNamingNoDefinition(m);
  for (std::string& line : CheckDefsWithoutPlateSizes(m)) plates.push_back(std::move(line));
  const Check checks[] = {
      {HasFrameNodes(m) && HasBars(m) && bars.empty(), {3170, " + Sơ đồ hình học."},
       {3171, " + Sơ đồ hình học có lỗi."}, true, std::move(bars)},
      {HasMaterials(m) && BarMaterialsDefined(m) && materials.empty(),
       {3172, " + Thông số vật liệu."}, {3173, " + Thông số vật liệu có lỗi."}, true,
       std::move(materials)},
      {HasSupports(m), {3174, " + Số liệu về điều kiện biên."},
       {3175, " + Lỗi! Chưa nhập số liệu điều kiện biên."}, true, {}},
      {HasConnectionTypes(m), {3176, " + Số liệu về liên kết."},
       {3177, " + Thông báo: Chưa có số liệu liên kết."}, false, {}},
      {loads, {3178, " + Số liệu về Tải trọng."}, {3179, " + Lỗi! Chưa Nhập tải trọng."}, true,
       {}},
      {wind, {3180, " + Định nghĩa tải trọng gió."},
       {3181, " + Thông báo: Chưa định nghĩa tải trọng gió."}, false, {}},
      {HasCombinations(m), {3182, " + Số liệu về Tổ hợp tải trọng."},
       {3183, " + Lỗi! Chưa có số liệu về tổ hợp tải trọng."}, true, {}},
      {CheckDefsPresent(m) || DesignDefsPresent(m),
       {3184, " + Định nghĩa thông số thiết kế, kiểm tra."},
       {3185, " + Lỗi! Chưa định nghĩa thông số thiết kế, kiểm tra."}, false, {}},
      {(BarCheckDefsAssigned(m) || BarDesignDefsAssigned(m)) && plates.empty(),
       {3186, " + Thông số thiết kế, kiểm tra của thanh."},
       {3187, " + Lỗi! Chưa gán thông số thiết kế, kiểm tra cho thanh."}, true,
       std::move(plates)},
  };
  bool goOn = true;
  std::string first;
  // A line as the reason of a refusal: without its leading blanks and "+".
  const auto reason = [](std::string line) {
    const std::size_t from = line.find_first_not_of(" +");
    line = from == std::string::npos ? std::string() : line.substr(from);
    while (!line.empty() && (line.back() == '.' || line.back() == ' ')) line.pop_back();
    return line;
  };
  for (const Check& c : checks) {
    AddRunReportLine(c.passed ? 4 : 5, TextOf(c.passed ? c.passedLine : c.failedLine));
    // A value that fails the check is named, with its bar, material or definition.
    if (!c.passed)
      for (const std::string& problem : c.problems) AddRunReportLine(5, "   " + problem);
    if (c.blocks && !c.passed) {
      if (goOn) {
        first = reason(TextOf(c.failedLine));
        if (!c.problems.empty()) first += ": " + c.problems.front();
      }
      goOn = false;
    }
  }
  // Every load case of a combination by kind is combined with a kind the file or its name gives;
  // the run says which kinds came from the names.
  if (HasCombinations(m)) {
    for (const std::string& line : LoadCaseKindsByName(m)) AddRunReportLine(4, line);
    const std::vector<std::string> kinds = LoadCaseKindProblems(m);
    for (const std::string& problem : kinds) AddRunReportLine(5, " + " + problem);
    if (!kinds.empty() && goOn) first = kinds.front();
    if (!kinds.empty()) goOn = false;
  }
  // No frame is analysed without the crane loads its model asks for.
  const std::vector<std::string> craneProblems = CraneLoadProblems(m);
  for (const std::string& problem : craneProblems) AddRunReportLine(5, " + " + problem);
  if (!craneProblems.empty() && goOn) first = craneProblems.front();
  if (!craneProblems.empty()) goOn = false;
  if (firstBlocking) *firstBlocking = first;
  if (craneLoadsMissing) *craneLoadsMissing = !craneProblems.empty();
  return goOn;
}

bool LogReadinessChecks(bool* craneLoadsMissing, std::string* firstBlocking) {
  return LogReadinessChecks(Model(), craneLoadsMissing, firstBlocking);
}

std::string LibraryLimitExcess::Said() const {
  return text ? GetText(text) + std::to_string(number) : std::string();
}

LibraryLimitExcess LibraryLimitProblem(const TTructure& model) {
  for (const TJoint& j : model.Joints)
    if (j.Number > kLibraryMaxNumber) return {kMsgTooManyJoints, j.Number};
  for (const TFrame& f : model.Frames)
    if (f.Number > kLibraryMaxNumber) return {kMsgTooManyElements, f.Number};
  return {};
}

LibraryLimitExcess LibraryLimitProblemBeforeDivision(TTructure& model) {
  BuildMembers(model);
  const NumbersBeyond beyond = FirstNumbersBeyond(model, kLibraryMaxNumber);
  // The preparation makes the members again, from the lengths of its tables.
  model.Members = {};
  if (beyond.joint) return {kMsgTooManyJoints, beyond.joint};
  if (beyond.element) return {kMsgTooManyElements, beyond.element};
  return {};
}

}  // namespace vek
