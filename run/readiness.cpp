#include "run/readiness.h"

#include <string>

#include "common/runlog.h"
#include "common/texts.h"
#include "model/globalmodel.h"

namespace vek {

namespace {

constexpr double kSpringPresent = 1e-5;

template <class Table>
bool NamesEntry(const Table& table, const std::string& name) {
  for (const auto& entry : table)
    if (entry.Name == name) return true;
  return false;
}

// At least one bar has a non-empty name of the kind, and every bar that is not a crane runway
// beam names an entry of the table.
template <class Table, class NameOf>
bool BarsNameDefinitions(const Table& table, NameOf nameOf) {
  bool anyNamed = false;
  for (const TGraphLine& bar : Model().Bars) {
    const std::string& name = nameOf(bar);
    if (!name.empty()) anyNamed = true;
    if (bar.StartCode == kCraneRunwayBar) continue;
    if (!NamesEntry(table, name)) return false;
  }
  return anyNamed;
}

}  // namespace

bool HasFrameNodes() { return Model().Nodes.size() >= 2; }

bool HasBars() { return !Model().Bars.empty(); }

bool HasMaterials() { return !Model().Materials.empty(); }

bool BarMaterialsDefined() {
  const TModel& m = Model();
  bool anyNamed = false;
  for (const TGraphLine& bar : m.Bars) {
    if (!bar.Material.empty()) anyNamed = true;
    if (!NamesEntry(m.Materials, bar.Material)) return false;
  }
  return anyNamed;
}

bool HasSupports() {
  for (const TGraphPoint& n : Model().Nodes) {
    if (n.SupportCode > 0) return true;
    for (double k : n.Springs.Values)
      if (k > kSpringPresent) return true;
  }
  return false;
}

bool HasConnectionTypes() {
  for (const TGraphPoint& n : Model().Nodes)
    if (n.ConnectionType != kNoConnection) return true;
  return false;
}

void GetLoadPresence(bool& loads, bool& wind, bool& cranes) {
  const TModel& m = Model();
  loads = m.LoadCaseCount > 0;
  wind = m.TerrainType > 0;
  cranes = !m.Cranes.empty();
}

bool HasCombinations() { return Model().CombinationMode != kCombinationNone; }

bool CheckDefsPresent() { return !Model().CheckDefs.empty(); }

bool DesignDefsPresent() { return !Model().DesignDefs.empty(); }

bool BarCheckDefsAssigned() {
  return BarsNameDefinitions(Model().CheckDefs, [](const TGraphLine& b) -> const std::string& {
    return b.CheckDef;
  });
}

bool BarDesignDefsAssigned() {
  return BarsNameDefinitions(Model().DesignDefs, [](const TGraphLine& b) -> const std::string& {
    return b.DesignDef;
  });
}

bool LogReadinessChecks() {
  struct Check {
    bool passed;
    const char* passedLine;
    const char* failedLine;
    bool blocks;
  };
  bool loads = false, wind = false, cranes = false;
  GetLoadPresence(loads, wind, cranes);
  const Check checks[] = {
      {HasFrameNodes() && HasBars(), " + Sơ đồ hình học.", " + Sơ đồ hình học có lỗi.", true},
      {HasMaterials() && BarMaterialsDefined(), " + Thông số vật liệu.",
       " + Thông số vật liệu có lỗi.", true},
      {HasSupports(), " + Số liệu về điều kiện biên.",
       " + Lỗi! Chưa nhập số liệu điều kiện biên.", true},
      {HasConnectionTypes(), " + Số liệu về liên kết.", " + Thông báo: Chưa có số liệu liên kết.",
       false},
      {loads, " + Số liệu về Tải trọng.", " + Lỗi! Chưa Nhập tải trọng.", true},
      {wind, " + Định nghĩa tải trọng gió.", " + Thông báo: Chưa định nghĩa tải trọng gió.", false},
      {HasCombinations(), " + Số liệu về Tổ hợp tải trọng.",
       " + Lỗi! Chưa có số liệu về tổ hợp tải trọng.", true},
      {CheckDefsPresent() || DesignDefsPresent(), " + Định nghĩa thông số thiết kế, kiểm tra.",
       " + Lỗi! Chưa định nghĩa thông số thiết kế, kiểm tra.", false},
      {BarCheckDefsAssigned() || BarDesignDefsAssigned(),
       " + Thông số thiết kế, kiểm tra của thanh.",
       " + Lỗi! Chưa gán thông số thiết kế, kiểm tra cho thanh.", true},
  };
  bool goOn = true;
  for (const Check& c : checks) {
    AddRunReportLine(c.passed ? 4 : 5, c.passed ? c.passedLine : c.failedLine);
    if (c.blocks && !c.passed) goOn = false;
  }
  return goOn;
}

std::string LibraryLimitProblem(const TTructure& model) {
  for (const TJoint& j : model.Joints)
    if (j.Number > kLibraryMaxNumber) return GetText(kMsgTooManyJoints) + std::to_string(j.Number);
  for (const TFrame& f : model.Frames)
    if (f.Number > kLibraryMaxNumber)
      return GetText(kMsgTooManyElements) + std::to_string(f.Number);
  return "";
}

}  // namespace vek
