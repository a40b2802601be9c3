// Nodal loads and prescribed displacements on the selected nodes: what "Thêm" (add to the stored
// values), "Chèn" (replace them) and "Xoá" (clear them) of the node dialogs do to the global
// model.
//
// A node block of nodal loads may hold crane reactions (its mark is 1): the crane bar loads of
// the case put them there, and the model file keeps only what the node holds beyond them. On
// such a block "Chèn" and "Xoá" act on the node's own part only, so the reactions of the crane
// bar loads stay, as they would after saving and reading the model.
#pragma once
#include <array>
#include <vector>

#include "model/globalmodel.h"

namespace vek {

enum class NodeValueAction { Add, Replace, Erase };

// Applies an action in loadCase (1..LoadCaseCount) to the nodal loads of every selected node of
// the global model in table order and deselects it (values are unused by Erase). The mark of a
// block is not changed.
void ApplyNodeLoads(int loadCase, NodeValueAction action, const std::array<double, 6>& values);

// The same for the prescribed displacements.
void ApplyNodeDisplacements(int loadCase, NodeValueAction action,
                            const std::array<double, 6>& values);

// The crane reactions the crane bar loads of loadCase put on the nodes, as the crane step of the
// model file reader assigns them: per node (index in Nodes) the value and whether it is
// assigned, for each of the six components.
struct NodeCraneShare {
  std::vector<std::array<double, 6>> Values;
  std::vector<std::array<bool, 6>> Assigned;  // empty when the case has no crane bar load
};
NodeCraneShare CraneShareOfCase(const TModel& m, int loadCase);
NodeCraneShare CraneShareOfCase(int loadCase);

}  // namespace vek
