/*
 * Turns one crane bar load into nodal loads on the bar's two end nodes. The load's Val1 picks a
 * crane, and EnsureCraneBeam finds or appends the runway beam record for that bar and crane. The
 * sizing hook then fills in records not yet sized, and CraneReactions maps the record's Dmax, Dmin
 * and T onto the end nodes. The hook is a function pointer held here: SetCraneBeamSizing swaps it,
 * and the registered state reset puts ComputeCraneBeams back. ApplyCraneLoad keeps the order
 * record, sizing, reactions, so the reactions come from a sized record.
 */
#include "model/cranereactions.h"

#include <cmath>
#include <string>

#include "common/globalstate.h"
#include "common/units.h"
#include "model/cranebeamcall.h"
#include "model/modelupkeep.h"

namespace vek {

namespace {

// The program's own sizing through the crane runway beam library; tests replace it.
CraneBeamSizing g_sizing = &ComputeCraneBeams;

void ResetCraneBeamSizing() { g_sizing = &ComputeCraneBeams; }
// Registering during static initialisation ties the hook to every state reset, so a replacement
// left in place by one test does not leak into the next.
[[maybe_unused]] const bool kSizingReset = RegisterStateReset(&ResetCraneBeamSizing);

}  // namespace

CraneBeamSizing SetCraneBeamSizing(CraneBeamSizing sizing) {
  CraneBeamSizing before = g_sizing;
  g_sizing = sizing;
  return before;
}

void SizeCraneBeams(TModel& m) {
  if (g_sizing != nullptr) g_sizing(m);
}

int CraneIndexOfLoad(const TBarLoad& load) {
  const double v = std::nearbyint(load.Val1);
  // Far outside any table: keep it outside without overflowing the conversion.
  if (!(v > -1e9 && v < 1e9)) return -1;
  return static_cast<int>(v);
}

bool IsCraneIndex(const TModel& m, int index) {
  // The sign test comes first, so a negative index is rejected before the size_t cast could wrap
  // it into a huge value.
  return index >= 0 && static_cast<std::size_t>(index) < m.Cranes.size();
}

std::optional<std::size_t> FindCraneBeam(const TModel& m, std::uint16_t barNumber,
                                         int craneIndex) {
  const auto& beams = m.CraneBeams;
  for (std::size_t i = 0; i < beams.size(); ++i)
    if (beams[i].BarNumber == barNumber && beams[i].CraneIndex == craneIndex) return i;
  return std::nullopt;
}

std::size_t EnsureCraneBeam(TModel& m, const TGraphLine& bar, int craneIndex) {
  if (!IsCraneIndex(m, craneIndex))
    throw ModelLimitError("crane load on bar " + std::to_string(bar.Number) + ": crane " +
                          std::to_string(craneIndex + 1) + " is not defined (" +
                          std::to_string(m.Cranes.size()) + " cranes)");
  // Reusing the found record keeps one record per bar and crane, so repeated loads do not append
  // duplicates.
  if (auto found = FindCraneBeam(m, bar.Number, craneIndex)) return *found;
  KieuDCT beam;
  beam.BarNumber = bar.Number;
  beam.Span = BarLength(m, bar);
  beam.SteelName = bar.Material;
  beam.Computed = 0;
  beam.CraneIndex = craneIndex;
  beam.Eccentricity = m.Cranes[static_cast<std::size_t>(craneIndex)].LTam;
  m.CraneBeams.push_back(std::move(beam));
  return m.CraneBeams.size() - 1;
}

CraneReactionList CraneReactions(const TModel& m, const TGraphLine& bar, const KieuDCT& beam,
                                 int kind) {
  CraneReactionList out;
  if (kind < kLoadCraneFirst || kind > kLoadCraneLast) return out;
  const std::size_t si = NodeIndexByNumber(m, bar.StartNode);
  const std::size_t ei = NodeIndexByNumber(m, bar.EndNode);
  const long double f = m.ForceUnitFactor;
  const long double d1 = beam.Dmax / units::kKgPerTonne * f;
  const long double d2 = beam.Dmin / units::kKgPerTonne * f;
  const long double t = beam.T / units::kKgPerTonne * f;
  const long double arm = beam.Eccentricity * static_cast<long double>(m.LengthUnitFactor);
  // With start X 0 and end X 6, s is +1. A vertical bar with equal X values gets -1.
  const long double s = m.Nodes[ei].X > m.Nodes[si].X ? 1.0L : -1.0L;
  auto add = [&out](std::size_t node, int component, long double value) {
    // Four slots suffice: each Dmax kind adds four values, each T kind adds one.
    out.Items[static_cast<std::size_t>(out.Count++)] =
        CraneReaction{node, component, static_cast<double>(value)};
  };
  switch (kind) {
    case kLoadCraneDmaxAtStart:
      add(si, kFZ, -d1);
      add(ei, kFZ, -d2);
      add(si, kMY, s * d1 * arm);
      add(ei, kMY, -s * d2 * arm);
      break;
    case kLoadCraneDmaxAtEnd:
      add(ei, kFZ, -d1);
      add(si, kFZ, -d2);
      add(ei, kMY, -s * d1 * arm);
      add(si, kMY, s * d2 * arm);
      break;
    case kLoadCraneT1PlusX:
      add(si, kFX, t);
      break;
    case kLoadCraneT1MinusX:
      add(si, kFX, -t);
      break;
    case kLoadCraneT2PlusX:
      add(ei, kFX, t);
      break;
    case kLoadCraneT2MinusX:
      add(ei, kFX, -t);
      break;
    default:
      break;
  }
  return out;
}

void ApplyCraneReactions(TModel& m, const CraneReactionList& reactions, int loadCase) {
  for (const CraneReaction& r : reactions) {
    TNodeValueBlock& block = m.Nodes[r.Node].NodeLoads[loadCase];
    block.Mark = 1;
    // This is assignment, not addition, so a later crane load on the same node, case and component
    // replaces the earlier value.
    block.Values[static_cast<std::size_t>(r.Component)] = r.Value;
  }
}

void ApplyCraneLoad(TModel& m, const TGraphLine& bar, const TBarLoad& load, int loadCase) {
  if (!IsCraneLoadKind(load.Kind)) return;
  const std::size_t index = EnsureCraneBeam(m, bar, CraneIndexOfLoad(load));
  // Any library error is thrown from here, before any nodal load is written.
  SizeCraneBeams(m);
  // The sizing may have grown nothing, but take the record afresh after it all the same.
  const KieuDCT beam = m.CraneBeams[index];
  ApplyCraneReactions(m, CraneReactions(m, bar, beam, load.Kind), loadCase);
}

}  // namespace vek
