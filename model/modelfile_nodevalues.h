// The node-value lines of the model file: a list of nodes, then "F=" (nodal loads), "CV="
// (prescribed displacements) or "K=" (spring constants) and six numbers joined by ",".
#pragma once
#include <array>
#include <vector>

#include "model/modelfile_items.h"

namespace vek {

enum class NodeValueKey {
  Force,         // " F=", load lines of TAINUT
  Displacement,  // " CV=", load lines of TAINUT
  Spring,        // " K=", support section DKBIEN
};

// Groups the nodes (values[i] belongs to Nodes[i]) by equal values and writes each group as
// lines "  " list key and the six values. At most 20 groups are held at a time; when a 21st is
// needed the held ones are written first. Loads and displacements: values are equal when they
// are written alike, and a group is written when one of its values is not zero. Springs: values
// are equal when each pair differs by less than 0.0001 (the group keeps the first node's
// values), and a group is written when one of its values exceeds 1e-5 in magnitude.
void WriteNodeValueGroups(ModelWriteState& w, NodeValueKey key,
                          const std::vector<std::array<double, 6>>& values);

}  // namespace vek
