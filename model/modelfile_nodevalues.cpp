/*
 * Writes each model node's six values as grouped "F=", "CV=" or "K=" lines. It pairs the values
 * with nodes by index, hands them to EqualValueGroups, and writes the lines from the callback that
 * receives the held groups.
 */
#include "model/modelfile_nodevalues.h"

#include <cmath>
#include <string>

#include "model/globalmodel.h"

namespace vek {

void WriteNodeValueGroups(ModelWriteState& w, NodeValueKey key,
                          const std::vector<std::array<double, 6>>& values) {
  using Six = std::array<double, 6>;
  const bool spring = key == NodeValueKey::Spring;
  const std::string keyText = key == NodeValueKey::Force          ? " F="
                              : key == NodeValueKey::Displacement ? " CV="
                                                                  : " K=";
  auto equal = [spring](const Six& a, const Six& b) {
    for (std::size_t i = 0; i < 6; ++i) {
      // Springs match within 0.0001 per component; the other keys match only when their written
      // text is the same.
      if (spring ? !(std::fabs(a[i] - b[i]) < 1e-4) : !SameWrittenReal(a[i], b[i])) return false;
    }
    return true;
  };
  auto writes = [spring](const Six& v) {
    for (double x : v)
      if (spring ? std::fabs(x) > 1e-5 : x != 0) return true;
    return false;
  };
  EqualValueGroups<Six> groups(equal, [&](const auto& held) {
    for (const auto& g : held) {
      if (!writes(g.value)) continue;
      std::string suffix = keyText;
      for (std::size_t i = 0; i < 6; ++i) {
        if (i > 0) suffix += ',';
        suffix += RealText(g.value[i]);
      }
      WriteListLines(w, g.list, "  ", suffix);
    }
  });
  const auto& nodes = w.Model.Nodes;
  // The loop stops at the shorter of nodes and values, so any extra entries are skipped.
  for (std::size_t i = 0; i < nodes.size() && i < values.size(); ++i)
    groups.Add(nodes[i].Number, values[i]);
  // Writes the groups still held after the last node.
  groups.Finish();
}

}  // namespace vek
