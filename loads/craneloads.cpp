#include "loads/craneloads.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "common/messagesink.h"
#include "common/thuvien.h"
#include "common/texts.h"
#include "common/units.h"
#include "loads/loadcases.h"
#include "loads/nodeloads.h"
#include "model/cranereactions.h"
#include "model/kindsandgrades.h"
#include "model/modelerrors.h"
#include "model/modelupkeep.h"

namespace vek {

const std::array<CraneCaseRow, 6> kCraneCaseRows = {{
    {kLoadKindNames[kCaseCraneDmax - 1], kLoadCraneDmaxAtStart},
    {kLoadKindNames[kCaseCraneDmin - 1], kLoadCraneDmaxAtEnd},
    {kLoadKindNames[kCaseCraneT1Plus - 1], kLoadCraneT1PlusX},
    {kLoadKindNames[kCaseCraneT1Minus - 1], kLoadCraneT1MinusX},
    {kLoadKindNames[kCaseCraneT2Plus - 1], kLoadCraneT2PlusX},
    {kLoadKindNames[kCaseCraneT2Minus - 1], kLoadCraneT2MinusX},
}};

TBarLoad CraneBarLoad(TBarLoadKind kind, int craneIndex) {
  TBarLoad load;
  load.Kind = kind;
  load.Val1 = craneIndex;
  return load;
}

void KeepOwnNodeLoads(TModel& m, const std::function<void()>& change) {
  const int count = std::min(m.LoadCaseCount, kMaxLoadCases);
  std::vector<NodeCraneShare> before(static_cast<std::size_t>(count + 1));
  for (int c = 1; c <= count; ++c) before[static_cast<std::size_t>(c)] = CraneShareOfCase(m, c);
  change();
  for (int c = 1; c <= count; ++c) {
    const NodeCraneShare& was = before[static_cast<std::size_t>(c)];
    const NodeCraneShare now = CraneShareOfCase(m, c);
    if (was.Assigned.empty() && now.Assigned.empty()) continue;
    for (std::size_t n = 0; n < m.Nodes.size(); ++n) {
      TNodeValueBlock& block = m.Nodes[n].NodeLoads[c];
      const bool hadCrane = block.Mark == 1 && !was.Assigned.empty();
      bool hasCrane = false;
      for (std::size_t i = 0; i < 6; ++i) {
        double v = block.Values[i];
        if (hadCrane && was.Assigned[n][i]) v -= was.Values[n][i];
        if (!now.Assigned.empty() && now.Assigned[n][i]) {
          v += now.Values[n][i];
          hasCrane = true;
        }
        block.Values[i] = v;
      }
      if (hasCrane)
        block.Mark = 1;
      else if (hadCrane)
        block.Mark = 0;
    }
  }
}

void EnsureCraneBeamsOfLoads(TModel& m) {
  const int count = std::min(m.LoadCaseCount, kMaxLoadCases);
  bool any = false;
  for (int c = 1; c <= count; ++c) {
    for (const TGraphLine& bar : m.Bars) {
      for (const TBarLoad& load : bar.Loads[c]) {
        if (!IsCraneLoadKind(load.Kind) || !IsCraneIndex(m, CraneIndexOfLoad(load))) continue;
        try {
          EnsureCraneBeam(m, bar, CraneIndexOfLoad(load));
          any = true;
        } catch (const ModelLookupError&) {
          // A bar whose end node does not exist carries no crane runway beam.
        }
      }
    }
  }
  if (any) SizeCraneBeams(m);
}

namespace {

// True when the record no longer describes the bar: another length or another material.
bool IsStale(const TModel& m, const KieuDCT& beam, const TGraphLine& bar) {
  if (beam.SteelName != bar.Material) return true;
  const double length = BarLength(m, bar);
  return std::fabs(beam.Span - length) > 1e-9 * std::max(1.0, std::fabs(length));
}

bool HasCraneLoad(const TBarLoadList& list) {
  for (const TBarLoad& load : list)
    if (IsCraneLoadKind(load.Kind)) return true;
  return false;
}

}  // namespace

void RenewStaleCraneBeam(TModel& m, const TGraphLine& bar, int craneIndex) {
  const auto found = FindCraneBeam(m, bar.Number, craneIndex);
  if (!found || !IsStale(m, m.CraneBeams[*found], bar)) return;
  KeepOwnNodeLoads(m, [&] {
    m.CraneBeams.erase(m.CraneBeams.begin() + static_cast<std::ptrdiff_t>(*found));
    EnsureCraneBeam(m, bar, craneIndex);
    SizeCraneBeams(m);
  });
}

bool TransferCraneLoads(int craneIndex) {
  TModel& m = Model();
  if (!IsCraneIndex(m, craneIndex)) {
    ShowMessageBox(TextOf(kMsgNoCraneChosen));
    return false;
  }
  const std::size_t barCount = m.Bars.size();
  for (std::size_t b = 0; b < barCount; ++b) {
    TGraphLine& bar = m.Bars[b];
    if (bar.Selected == 0 || !IsCraneBar(bar)) continue;
    if (bar.Material.empty()) {
      ShowMessageBox(TextOf(kMsgCraneBarWithoutMaterial) + std::to_string(bar.Number));
      return false;
    }
    if (m.LoadCaseCount + static_cast<int>(kCraneCaseRows.size()) > kMaxLoadCases) {
      ShowMessageBox(GetText(kTextTooManyLoadCases));
      return false;
    }
    RenewStaleCraneBeam(m, bar, craneIndex);
    EnsureCraneBeam(m, bar, craneIndex);
    SizeCraneBeams(m);
    const bool combinationFollows = m.CombinationCaseCount >= m.LoadCaseCount;
    for (const CraneCaseRow& row : kCraneCaseRows) {
      const int n = ++m.LoadCaseCount;
      m.LoadCases[n] = TLoadCase{std::string(row.Name), bar.Number};
      TLoadCaseDef def;
      def.Kind = LoadKindFromName(row.Name);
      SetDefaultCombinationFactors(def);
      def.CraneBar = bar.Number;
      m.LoadCaseDefs[n] = def;
      TBarLoadList& list = bar.Loads[n];
      list.clear();
      list.push_back(CraneBarLoad(row.Kind, craneIndex));
      ApplyCraneLoad(m, bar, list[0], n);
    }
    if (combinationFollows) m.CombinationCaseCount = static_cast<std::uint8_t>(m.LoadCaseCount);
    bar.Selected = 0;
  }
  return true;
}

int CraneBarCaseCount(const TModel& m, std::uint16_t barNumber) {
  int count = 0;
  for (int c = 1; c <= std::min(m.LoadCaseCount, kMaxLoadCases); ++c)
    if (m.LoadCases[c].CraneBar == barNumber) ++count;
  return count;
}

void RemoveCraneBarCases(TModel& m, std::uint16_t barNumber) {
  for (int c = std::min(m.LoadCaseCount, kMaxLoadCases); c >= 1; --c)
    if (m.LoadCases[c].CraneBar == barNumber) RemoveLoadCase(m, c);
}

void EraseBarLoadsInCase(TModel& m, std::size_t b, int loadCase) {
  TBarLoadList& list = m.Bars[b].Loads[loadCase];
  if (!HasCraneLoad(list)) {
    list.clear();
    return;
  }
  KeepOwnNodeLoads(m, [&] { list.clear(); });
}

void InsertCraneLoad(TModel& m, std::size_t b, int loadCase, TBarLoadKind kind, int craneIndex) {
  EraseBarLoadsInCase(m, b, loadCase);
  const TGraphLine& bar = m.Bars[b];
  RenewStaleCraneBeam(m, bar, craneIndex);
  TBarLoadList& list = m.Bars[b].Loads[loadCase];
  list.push_back(CraneBarLoad(kind, craneIndex));
  ApplyCraneLoad(m, bar, list[0], loadCase);
}

bool CraneUsedByLoads(const TModel& m, int craneIndex) {
  for (int c = 1; c <= std::min(m.LoadCaseCount, kMaxLoadCases); ++c)
    for (const TGraphLine& bar : m.Bars)
      for (const TBarLoad& load : bar.Loads[c])
        if (IsCraneLoadKind(load.Kind) && CraneIndexOfLoad(load) == craneIndex) return true;
  return false;
}

namespace {

// The values the sizing of a crane runway beam takes from its crane.
bool SizedAlike(const TCauTruc& a, const TCauTruc& b) {
  return a.SucTruc == b.SucTruc && a.LTam == b.LTam && a.BKhung == b.BKhung &&
         (UpperAscii(a.CDLViec) == "NANG") == (UpperAscii(b.CDLViec) == "NANG");
}

}  // namespace

void CommitCranes(TModel& m, const std::vector<TCauTruc>& cranes, const std::vector<int>& origins) {
  const int oldCount = static_cast<int>(m.Cranes.size());
  // Per old position: the new position (-1 gone) and whether its records must be made anew.
  std::vector<int> to(static_cast<std::size_t>(oldCount), -1);
  std::vector<bool> resize(static_cast<std::size_t>(oldCount), false);
  for (std::size_t i = 0; i < cranes.size() && i < origins.size(); ++i) {
    const int from = origins[i];
    if (from < 0 || from >= oldCount) continue;
    to[static_cast<std::size_t>(from)] = static_cast<int>(i);
    resize[static_cast<std::size_t>(from)] =
        !SizedAlike(m.Cranes[static_cast<std::size_t>(from)], cranes[i]);
  }
  KeepOwnNodeLoads(m, [&] {
    std::vector<KieuDCT> kept;
    for (KieuDCT& beam : m.CraneBeams) {
      const int from = beam.CraneIndex;
      if (from < 0 || from >= oldCount) continue;
      const auto f = static_cast<std::size_t>(from);
      if (to[f] < 0 || resize[f]) continue;
      beam.CraneIndex = to[f];
      kept.push_back(std::move(beam));
    }
    m.CraneBeams = std::move(kept);
    for (int c = 1; c <= std::min(m.LoadCaseCount, kMaxLoadCases); ++c)
      for (TGraphLine& bar : m.Bars)
        for (TBarLoad& load : bar.Loads[c]) {
          if (!IsCraneLoadKind(load.Kind)) continue;
          const int from = CraneIndexOfLoad(load);
          if (from >= 0 && from < oldCount && to[static_cast<std::size_t>(from)] >= 0)
            load.Val1 = to[static_cast<std::size_t>(from)];
        }
    m.Cranes.clear();
    for (const TCauTruc& crane : cranes) m.Cranes.push_back(crane);
    EnsureCraneBeamsOfLoads(m);
  });
  if (m.SelectedCrane > 0) {
    const int from = m.SelectedCrane - 1;
    m.SelectedCrane =
        from < oldCount && to[static_cast<std::size_t>(from)] >= 0
            ? static_cast<std::uint8_t>(to[static_cast<std::size_t>(from)] + 1)
            : 0;
  }
}

void SetCraneColumnValues(TModel& m, double distance, double inertia) {
  for (const TGraphLine& crane : m.Bars) {
    if (crane.Selected == 0 || !IsCraneBar(crane)) continue;
    for (TGraphLine& b : m.Bars) {
      const TGraphPoint* s = nullptr;
      const TGraphPoint* e = nullptr;
      try {
        s = &m.Nodes[NodeIndexByNumber(m, b.StartNode)];
        e = &m.Nodes[NodeIndexByNumber(m, b.EndNode)];
      } catch (const ModelLookupError&) {
        continue;
      }
      if (std::fabs(static_cast<double>(s->X) - e->X) >= 0.001) continue;
      auto atCrane = [&](std::uint16_t n) { return n == crane.StartNode || n == crane.EndNode; };
      const bool under = (atCrane(b.StartNode) && e->Z < s->Z) || (atCrane(b.EndNode) && s->Z < e->Z);
      if (!under) continue;
      b.KCCCT = distance;
      b.ICCT = inertia;
    }
  }
}

std::optional<double> LeastCraneEccentricity(const TModel& m, int craneIndex) {
  const double toMm = units::MillimetresPerUnit(std::max(1, m.LengthUnitFactor));
  // The designed depth (mm) of the column standing under the node, if any.
  const auto columnDepth = [&](std::uint16_t node) -> std::optional<double> {
    const TGraphPoint* at = nullptr;
    for (const TGraphPoint& n : m.Nodes)
      if (n.Number == node) at = &n;
    if (!at) return std::nullopt;
    std::optional<double> depth;
    for (const TGraphLine& b : m.Bars) {
      if (IsCraneBar(b) || b.SectionEnds.empty() || (b.StartNode != node && b.EndNode != node))
        continue;
      const std::uint16_t other = b.StartNode == node ? b.EndNode : b.StartNode;
      const TGraphPoint* far = nullptr;
      for (const TGraphPoint& n : m.Nodes)
        if (n.Number == other) far = &n;
      if (!far || std::fabs(far->X - at->X) > 1e-5 || far->Z >= at->Z) continue;
      const TSectionPoint& end = b.StartNode == node ? b.SectionEnds.front() : b.SectionEnds.back();
      const double h = static_cast<double>(end.Across) * toMm;
      if (h > 0) depth = std::max(depth.value_or(0), h);
    }
    return depth;
  };
  std::optional<double> least;
  for (const KieuDCT& beam : m.CraneBeams) {
    if (beam.CraneIndex != craneIndex) continue;
    const TGraphLine* bar = nullptr;
    for (const TGraphLine& b : m.Bars)
      if (b.Number == beam.BarNumber) bar = &b;
    if (!bar) continue;
    const double flange = beam.Computed != 0 ? static_cast<double>(beam.FlangeWidth) : 0;
    for (const std::uint16_t node : {bar->StartNode, bar->EndNode})
      if (const std::optional<double> h = columnDepth(node))
        least = std::max(least.value_or(0), std::ceil(*h / 2 + flange / 2 + 30 - 1e-9) /
                                                units::kMillimetresPerMetre);
  }
  return least;
}

}  // namespace vek
