#include "model/modelupkeep.h"

#include <cmath>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "common/idtext.h"
#include "common/messagesink.h"
#include "common/realformat.h"
#include "common/thuvien.h"

namespace vek {

namespace {

constexpr double kTolerance = 1e-5;

constexpr IdText kNotCollinearMessage{
    18605, "Bạn không thể gộp các thanh không nằm trên một đường thẳng thành một phần tử thanh được!"};

struct Vec3 {
  double x, y, z;
};

Vec3 PointOf(const TGraphPoint& p) { return {p.X, p.Y, p.Z}; }
Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
double Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

void CheckCountFitsNumbers(std::size_t count, const char* what) {
  if (count > kMaxNumber)
    throw ModelLimitError(std::string("cannot number more than 65535 ") + what + " (the model has " +
                          std::to_string(count) + ")");
}

// Re-expresses the positions of a load, given as fractions of a bar whose start lies at tLow and
// whose end lies at tHigh of a longer bar (in fractions of the shorter one).
void MoveLoadOntoLongerBar(TBarLoad& load, double tLow, double tHigh) {
  const auto remap = [&](double& pos) { pos = (pos - tLow) / (tHigh - tLow); };
  if (IsPointLoadKind(load.Kind) || IsPiecewiseLoadKind(load.Kind)) {
    for (int i = 1; i <= 4; ++i) remap(load.Pos(i));
  } else if (IsUniformLoadKind(load.Kind)) {
    remap(load.Pos1);
    remap(load.Pos2);
  }
}

std::uint16_t ParseBarNumber(const std::string& text) {
  const auto v = ParseInt(text);
  if (!v || *v < 0 || *v > kMaxNumber)
    throw ModelLookupError("\"" + text + "\" is not a bar number");
  return static_cast<std::uint16_t>(*v);
}

}  // namespace

void ResetModel() { Model() = EmptiedModel(Model()); }

TModel EmptiedModel(const TModel& m) {
  TModel fresh;
  fresh.LengthUnitFactor = m.LengthUnitFactor;
  fresh.ForceUnitFactor = m.ForceUnitFactor;
  fresh.ProblemKind = m.ProblemKind;
  fresh.ProblemKindText = m.ProblemKindText;
  fresh.ModelTitle = m.ModelTitle;
  fresh.DataFileName = m.DataFileName;
  fresh.BaseName = m.BaseName;
  fresh.TmpFileName = m.TmpFileName;
  return fresh;
}

void SetDefaultConnectionSettings() {
  TModel& m = Model();
  m.SlHan = TSlHan{};
  m.SlBuLong = TSlBuLong{};
  m.SlBuLongNeo = TSlBuLongNeo{};
}

std::optional<std::size_t> FindNodeIndex(const TModel& m, std::uint16_t number) {
  for (std::size_t i = 0; i < m.Nodes.size(); ++i)
    if (m.Nodes[i].Number == number) return i;
  return std::nullopt;
}

std::optional<std::size_t> FindBarIndex(const TModel& m, std::uint16_t number) {
  for (std::size_t i = 0; i < m.Bars.size(); ++i)
    if (m.Bars[i].Number == number) return i;
  return std::nullopt;
}

std::optional<std::size_t> FindNodeIndex(std::uint16_t number) {
  return FindNodeIndex(Model(), number);
}

std::optional<std::size_t> FindBarIndex(std::uint16_t number) {
  return FindBarIndex(Model(), number);
}

std::size_t NodeIndexByNumber(const TModel& m, std::uint16_t number) {
  if (const auto i = FindNodeIndex(m, number)) return *i;
  throw ModelLookupError("node " + std::to_string(number) + " does not exist");
}

std::size_t BarIndexByNumber(const TModel& m, std::uint16_t number) {
  if (const auto i = FindBarIndex(m, number)) return *i;
  throw ModelLookupError("bar " + std::to_string(number) + " does not exist");
}

std::size_t NodeIndexByNumber(std::uint16_t number) { return NodeIndexByNumber(Model(), number); }

std::size_t BarIndexByNumber(std::uint16_t number) { return BarIndexByNumber(Model(), number); }

const TGraphPoint& StartNodeOf(const TModel& m, const TGraphLine& bar) {
  return m.Nodes[NodeIndexByNumber(m, bar.StartNode)];
}

const TGraphPoint& EndNodeOf(const TModel& m, const TGraphLine& bar) {
  return m.Nodes[NodeIndexByNumber(m, bar.EndNode)];
}

const TGraphPoint& StartNodeOf(const TGraphLine& bar) { return StartNodeOf(Model(), bar); }

const TGraphPoint& EndNodeOf(const TGraphLine& bar) { return EndNodeOf(Model(), bar); }

double BarLength(const TModel& m, const TGraphLine& bar) {
  const Vec3 d = PointOf(EndNodeOf(m, bar)) - PointOf(StartNodeOf(m, bar));
  return std::sqrt(Dot(d, d));
}

double BarLength(const TGraphLine& bar) { return BarLength(Model(), bar); }

double NonZeroBarLength(const TGraphLine& bar) {
  const Vec3 d = PointOf(EndNodeOf(bar)) - PointOf(StartNodeOf(bar));
  if (std::fabs(d.x) < kTolerance && std::fabs(d.y) < kTolerance && std::fabs(d.z) < kTolerance)
    throw ZeroLengthBarError("bar " + std::to_string(bar.Number) +
                             " has no length: its end nodes " + std::to_string(bar.StartNode) +
                             " and " + std::to_string(bar.EndNode) + " coincide");
  return std::sqrt(Dot(d, d));
}

std::uint16_t TakeNewNodeNumber() {
  TModel& m = Model();
  if (m.LastNodeNumber >= kMaxNumber)
    throw ModelLimitError("node numbers are used up to 65535");
  return ++m.LastNodeNumber;
}

std::uint16_t TakeNewBarNumber() {
  TModel& m = Model();
  if (m.LastBarNumber >= kMaxNumber) throw ModelLimitError("bar numbers are used up to 65535");
  return ++m.LastBarNumber;
}

void ResetNodeRecord(TGraphPoint& node) {
  node.Visible1 = 1;
  node.Visible2 = 1;
  node.Selected = 0;
  node.SupportCode = 0;
  node.Springs = TNodeValueBlock{};
  node.DiemCoKet = 0;
  node.NodeLoads.Clear();
  node.NodeDisplacements.Clear();
}

void ResetNodeRecord(std::size_t index) { ResetNodeRecord(Model().Nodes.at(index)); }

void ResetBarRecord(TGraphLine& bar) {
  bar.Visible1 = 1;
  bar.Visible2 = 1;
  bar.Selected = 0;
  bar.LocalAxisCode = 0;
  bar.AxisValues = {};
  bar.RigidZones = {};
  bar.StartCode = kNoRelease;
  bar.EndCode = kNoRelease;
  bar.Shape = 0;
  bar.Material.clear();
  bar.Section.clear();
  bar.DesignDef.clear();
  bar.Loads.Clear();
}

void ResetBarRecord(std::size_t index) { ResetBarRecord(Model().Bars.at(index)); }

void RenumberNodesByPosition() {
  TModel& m = Model();
  CheckCountFitsNumbers(m.Nodes.size(), "nodes");
  struct Entry {
    std::size_t index;
    std::uint16_t oldNumber;
    double x, y, z;
  };
  std::vector<Entry> list;
  list.reserve(m.Nodes.size());
  for (std::size_t i = 0; i < m.Nodes.size(); ++i) {
    const auto& n = m.Nodes[i];
    list.push_back({i, n.Number, n.X, n.Y, n.Z});
  }
  // Entry a comes after entry b: higher Z, or Z within the tolerance and higher Y, or Z and Y
  // within the tolerance and higher X. Sorted by exchange, as the numbering has always been.
  const auto comesAfter = [](const Entry& a, const Entry& b) {
    if (a.z > b.z) return true;
    if (std::fabs(a.z - b.z) > kTolerance) return false;
    if (a.y > b.y) return true;
    return std::fabs(a.y - b.y) <= kTolerance && a.x > b.x;
  };
  for (std::size_t i = 0; i + 1 < list.size(); ++i)
    for (std::size_t j = i + 1; j < list.size(); ++j)
      if (comesAfter(list[i], list[j])) std::swap(list[i], list[j]);

  std::unordered_map<std::uint16_t, std::uint16_t> newNumberOf;
  for (std::size_t k = 0; k < list.size(); ++k) {
    const auto number = static_cast<std::uint16_t>(k + 1);
    m.Nodes[list[k].index].Number = number;
    newNumberOf.emplace(list[k].oldNumber, number);  // the first entry of an old number wins
  }
  for (auto& bar : m.Bars) {
    if (const auto it = newNumberOf.find(bar.StartNode); it != newNumberOf.end())
      bar.StartNode = it->second;
    if (const auto it = newNumberOf.find(bar.EndNode); it != newNumberOf.end())
      bar.EndNode = it->second;
  }
}

void RenumberBars() {
  TModel& m = Model();
  CheckCountFitsNumbers(m.Bars.size(), "bars");
  for (std::size_t i = 0; i < m.Bars.size(); ++i)
    m.Bars[i].Number = static_cast<std::uint16_t>(i + 1);
}

bool MergeBars(std::string_view list) {
  TModel& m = Model();
  std::uint16_t count = 0;
  SplitIntoFields(list, ',', count);
  std::vector<std::uint16_t> numbers;
  for (int i = 1; i <= count; ++i) numbers.push_back(ParseBarNumber(FieldBuf[i]));
  if (numbers.empty()) return false;

  const std::size_t first = BarIndexByNumber(numbers[0]);
  const TGraphLine& firstBar = m.Bars[first];
  NonZeroBarLength(firstBar);
  const TGraphPoint& s = StartNodeOf(firstBar);
  const TGraphPoint& e = EndNodeOf(firstBar);

  std::vector<const TGraphLine*> others;
  for (std::size_t i = 1; i < numbers.size(); ++i) {
    const TGraphLine& bar = m.Bars[BarIndexByNumber(numbers[i])];
    if (!IsPointOnLine3D(StartNodeOf(bar), s, e) || !IsPointOnLine3D(EndNodeOf(bar), s, e)) {
      ShowMessageBox(TextOf(kNotCollinearMessage));
      return false;
    }
    others.push_back(&bar);
  }

  // The ends are ordered by their place along the first bar's direction, t = 0 at its start
  // and 1 at its end. Ties keep the earlier node.
  const Vec3 origin = PointOf(s);
  const Vec3 dir = PointOf(e) - origin;
  const double dirSquared = Dot(dir, dir);
  const auto placeOf = [&](const TGraphPoint& p) { return Dot(PointOf(p) - origin, dir) / dirSquared; };
  std::uint16_t low = firstBar.StartNode, high = firstBar.EndNode;
  double tLow = 0.0, tHigh = 1.0;
  for (const TGraphLine* bar : others) {
    for (const std::uint16_t number : {bar->StartNode, bar->EndNode}) {
      const double t = placeOf(m.Nodes[NodeIndexByNumber(number)]);
      if (t > tHigh) {
        tHigh = t;
        high = number;
      } else if (t < tLow) {
        tLow = t;
        low = number;
      }
    }
  }

  TGraphLine merged = firstBar;
  merged.Number = TakeNewBarNumber();
  merged.StartNode = low;
  merged.EndNode = high;
  merged.Selected = 0;
  if (!merged.Loads.Unallocated())
    for (int c = 1; c <= kMaxLoadCases; ++c)
      for (auto& load : merged.Loads[c]) MoveLoadOntoLongerBar(load, tLow, tHigh);
  m.Bars.push_back(std::move(merged));
  return true;
}

bool IsPointOnLine3D(float px, float py, float pz, float ax, float ay, float az, float bx,
                     float by, float bz) {
  const double p[3] = {px, py, pz};
  const double a[3] = {ax, ay, az};
  const double d[3] = {double(bx) - ax, double(by) - ay, double(bz) - az};
  int k = 0;
  while (k < 3 && std::fabs(d[k]) <= kTolerance) ++k;
  if (k == 3) {
    for (int c = 0; c < 3; ++c)
      if (std::fabs(p[c] - a[c]) >= kTolerance) return false;
    return true;
  }
  const double t = (p[k] - a[k]) / d[k];
  for (int c = 0; c < 3; ++c)
    if (std::fabs(p[c] - (a[c] + d[c] * t)) >= kTolerance) return false;
  return true;
}

bool IsPointOnLine3D(const TGraphPoint& p, const TGraphPoint& a, const TGraphPoint& b) {
  return IsPointOnLine3D(p.X, p.Y, p.Z, a.X, a.Y, a.Z, b.X, b.Y, b.Z);
}

bool IntersectBars(std::size_t barA, std::size_t barB, float& x, float& y, float& z) {
  const TModel& m = Model();
  const TGraphLine& ba = m.Bars.at(barA);
  const TGraphLine& bb = m.Bars.at(barB);
  const Vec3 a0 = PointOf(StartNodeOf(ba)), a1 = PointOf(EndNodeOf(ba));
  const Vec3 b0 = PointOf(StartNodeOf(bb)), b1 = PointOf(EndNodeOf(bb));
  const Vec3 dA = a1 - a0, dB = b1 - b0, D = b0 - a0;

  double t = 0, s = 0, det = dA.y * dB.x - dA.x * dB.y;
  if (det != 0) {
    t = (D.y * dB.x - D.x * dB.y) / det;
    s = (D.y * dA.x - D.x * dA.y) / det;
  } else if ((det = dA.z * dB.y - dA.y * dB.z) != 0) {
    t = (D.z * dB.y - D.y * dB.z) / det;
    s = (D.z * dA.y - D.y * dA.z) / det;
  } else if ((det = dA.x * dB.z - dA.z * dB.x) != 0) {
    t = (D.x * dB.z - D.z * dB.x) / det;
    s = (D.x * dA.z - D.z * dA.x) / det;
  } else {
    return false;  // parallel
  }
  const Vec3 p{a0.x + t * dA.x, a0.y + t * dA.y, a0.z + t * dA.z};
  const Vec3 q{b0.x + s * dB.x, b0.y + s * dB.y, b0.z + s * dB.z};
  x = static_cast<float>(p.x);
  y = static_cast<float>(p.y);
  z = static_cast<float>(p.z);
  if (std::fabs(p.x - q.x) >= kTolerance || std::fabs(p.y - q.y) >= kTolerance ||
      std::fabs(p.z - q.z) >= kTolerance)
    return false;
  const auto inside = [](double e0, double e1, double c) { return (e0 - c) * (e1 - c) < 0; };
  return inside(a0.x, a1.x, p.x) || inside(a0.y, a1.y, p.y) || inside(a0.z, a1.z, p.z) ||
         inside(b0.x, b1.x, p.x) || inside(b0.y, b1.y, p.y) || inside(b0.z, b1.z, p.z);
}

}  // namespace vek
