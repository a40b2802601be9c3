#include "loads/nodeloads.h"

#include "model/cranereactions.h"
#include "model/modelerrors.h"

namespace vek {

namespace {

void Apply(int loadCase, NodeValueAction action, const std::array<double, 6>& values,
           bool nodalLoads) {
  TModel& m = Model();
  NodeCraneShare crane;
  if (nodalLoads && action != NodeValueAction::Add) crane = CraneShareOfCase(loadCase);
  for (std::size_t n = 0; n < m.Nodes.size(); ++n) {
    TGraphPoint& node = m.Nodes[n];
    if (node.Selected == 0) continue;
    TNodeValueBlock& block =
        nodalLoads ? node.NodeLoads[loadCase] : node.NodeDisplacements[loadCase];
    const bool keepsCrane = nodalLoads && block.Mark == 1 && !crane.Assigned.empty();
    for (std::size_t i = 0; i < 6; ++i) {
      const double base = keepsCrane && crane.Assigned[n][i] ? crane.Values[n][i] : 0.0;
      switch (action) {
        case NodeValueAction::Add: block.Values[i] += values[i]; break;
        case NodeValueAction::Replace: block.Values[i] = base + values[i]; break;
        case NodeValueAction::Erase: block.Values[i] = base; break;
      }
    }
    node.Selected = 0;
  }
}

}  // namespace

void ApplyNodeLoads(int loadCase, NodeValueAction action, const std::array<double, 6>& values) {
  Apply(loadCase, action, values, true);
}

void ApplyNodeDisplacements(int loadCase, NodeValueAction action,
                            const std::array<double, 6>& values) {
  Apply(loadCase, action, values, false);
}

NodeCraneShare CraneShareOfCase(int loadCase) { return CraneShareOfCase(Model(), loadCase); }

NodeCraneShare CraneShareOfCase(const TModel& m, int loadCase) {
  NodeCraneShare share;
  const KieuDCT unsized;
  for (const TGraphLine& bar : m.Bars) {
    for (const TBarLoad& load : bar.Loads[loadCase]) {
      if (!IsCraneLoadKind(load.Kind)) continue;
      const int crane = CraneIndexOfLoad(load);
      if (!IsCraneIndex(m, crane)) continue;
      if (share.Assigned.empty()) {
        share.Values.assign(m.Nodes.size(), {});
        share.Assigned.assign(m.Nodes.size(), {});
      }
      const auto beam = FindCraneBeam(m, bar.Number, crane);
      try {
        const CraneReactionList reactions =
            CraneReactions(m, bar, beam ? m.CraneBeams[*beam] : unsized, load.Kind);
        for (const CraneReaction& r : reactions) {
          share.Values[r.Node][static_cast<std::size_t>(r.Component)] = r.Value;
          share.Assigned[r.Node][static_cast<std::size_t>(r.Component)] = true;
        }
      } catch (const ModelLookupError&) {
        // A bar whose end node does not exist puts nothing on the nodes.
      }
    }
  }
  return share;
}

}  // namespace vek
